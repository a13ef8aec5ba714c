// Finding a shooter as people type: every word, in any order, as a part of any searched value;
// case, accents, apostrophes, ligatures and punctuation never decide.

// Letters that no Unicode decomposition takes apart, written as people type them.
const ersatz = { æ: 'ae', œ: 'oe', ß: 'ss', ø: 'o', ł: 'l', đ: 'd', ð: 'd', þ: 'th', ı: 'i', ŀ: 'l' };
// ’ (a phone keyboard's), ' and ʼ, and the other marks that stand for one: "d’Alessandro" is "dalessandro".
const apostrophe = /['’ʼ‘`´]/g;

// A character beyond ASCII as it is searched: without its marks, a ligature spelt out, a
// punctuation mark a blank. Worked out once per character: a large event has few distinct ones.
const gefaltet = new Map();
function FalteZeichen(zeichen) {
  let f = gefaltet.get(zeichen);
  if (f === undefined) {
    f = zeichen.normalize('NFKD').replace(/\p{M}/gu, '').replace(/[æœßøłđðþıŀ]/g, (z) => ersatz[z])
      .replace(apostrophe, '').replace(/[^\p{L}\p{N}]/gu, ' ');
    gefaltet.set(zeichen, f);
  }
  return f;
}

// The searchable form of a text, in passes over the whole text rather than over each character,
// so that a whole ranking is folded at once: lower case, every character beyond ASCII folded, ASCII
// punctuation a blank, the apostrophe gone. Line breaks stay: they part the rows of a ranking.
export function Falte(text) {
  return text.toLowerCase()
    .replace(/[^\x00-\x7f]+/g, (z) => (z.length === 1 ? FalteZeichen(z) : Array.from(z, FalteZeichen).join('')))
    .replace(/[\x00-\x09\x0b-\x1f\x21-\x26\x28-\x2f\x3a-\x40\x5b-\x60\x7b-\x7f]+/g, ' ')
    .replace(/'/g, '');
}

// The folded texts of many rows in one go.
export function FalteAlle(texte) {
  return Falte(texte.join('\n')).split('\n');
}

// The words of a search, each folded; empty when nothing is asked.
export function Suchwoerter(eingabe) {
  return Falte(eingabe.replace(/\n/g, ' ')).split(' ').filter((w) => w !== '');
}

// Whether a row's folded text holds every word.
export function Passt(text, woerter) {
  for (const wort of woerter) if (!text.includes(wort)) return false;
  return true;
}
