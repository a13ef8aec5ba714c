// The ranking the page holds: the rows of one version of one run of the display, with what the page
// derives from them once per version (the search text of each row, each shooter's key, the marks).
// Columns are found by their name in the database, never by their place in the grid.
import { FalteAlle } from './suche.js';

// The values people search by; the result and the rank are left out, they match too much.
const suchNamen = ['NAME', 'VORNAME', 'JAHRGANG', 'ALTERSKAT', 'VEREINORT', 'VEREINNAME'];
// What tells one shooter from another across versions: the result is what changes.
const schluesselNamen = ['NAME', 'VORNAME', 'JAHRGANG', 'VEREINORT', 'VEREINNAME'];

// Marks of a row: the rank it had in the version shown before, 0 when it was not ranked then, and
// keinVergleich when there is nothing to compare with (the first version this page sees of a run).
export const keinVergleich = -1;
const blockZeilen = 1000;

export function Spalte(spalten, name) {
  return spalten.findIndex((s) => String(s).toUpperCase() === name);
}

function Spalten(spalten, namen) {
  return namen.map((n) => Spalte(spalten, n)).filter((s) => s >= 0);
}

export class Rangliste {
  // From a whole answer of /rangliste.json. vorher: the ranking this page showed before, in the same
  // run, to mark what changed since; null when there is none.
  constructor(antwort, vorher) {
    this.lauf = antwort.lauf;
    this.version = antwort.version;
    this.sprache = antwort.sprache;
    this.rangTitel = antwort.rangTitel;
    this.spalten = antwort.spalten;
    this.titel = antwort.titel;
    this.rechtsbuendig = antwort.rechtsbuendig;
    this.zeilen = antwort.zeilen;
    this.suchSpalten = Spalten(this.spalten, suchNamen);
    this.schluesselSpalten = Spalten(this.spalten, schluesselNamen);
    // Folded as time allows (BaueIndex) or when a search needs them (Vollstaendig): the first rows
    // show before 100,000 rows are folded.
    this.texte = new Array(this.zeilen.length);
    // Made when a row is drawn or compared, not all before the first rows show.
    this.schluessel = new Array(this.zeilen.length);
    this.vorher = new Int32Array(this.zeilen.length).fill(keinVergleich);
    if (vorher && vorher.lauf === this.lauf && vorher.GleicheSpalten(this)) {
      const alt = new Map();
      vorher.AlleSchluessel().forEach((s, i) => alt.set(s, i + 1));
      this.AlleSchluessel().forEach((s, i) => { this.vorher[i] = alt.get(s) || 0; });
    }
  }

  // Folds what is not folded yet, a block of rows at a time, each block a short task that leaves the
  // page free to answer a tap between them.
  BaueIndex() {
    if (this.baut) return;
    this.baut = true;
    let i = 0;
    const schritt = () => {
      const ende = performance.now() + 12;
      while (i < this.texte.length && performance.now() < ende) i = this.Falte(i, i + blockZeilen);
      if (i < this.texte.length) setTimeout(schritt, 0); else this.baut = false;
    };
    schritt();
  }

  // Every row folded, at once: a search cannot wait for the slices.
  Vollstaendig() {
    for (let i = 0; i < this.texte.length;) i = this.Falte(i, i + 8 * blockZeilen);
  }

  // Folds the rows from von that are not yet, up to bis; where it ended.
  Falte(von, bis) {
    bis = Math.min(bis, this.texte.length);
    const offen = [];
    for (let i = von; i < bis; ++i) if (this.texte[i] === undefined) offen.push(i);
    if (offen.length === 0) return bis;
    const gefaltet = FalteAlle(offen.map((i) => this.Suchwerte(this.zeilen[i])));
    offen.forEach((i, k) => { this.texte[i] = gefaltet[k]; });
    return bis;
  }

  // A row's searched values in one line; a line break in a value would split the row in two.
  Suchwerte(werte) {
    const text = this.suchSpalten.map((s) => werte[s] ?? '').join(' ');
    return text.includes('\n') ? text.replace(/\n/g, ' ') : text;
  }

  // The key of row i.
  SchluesselVon(i) {
    return this.schluessel[i] ?? (this.schluessel[i] = this.Schluessel(this.zeilen[i]));
  }

  AlleSchluessel() {
    for (let i = 0; i < this.schluessel.length; ++i) this.SchluesselVon(i);
    return this.schluessel;
  }

  Schluessel(werte) {
    return this.schluesselSpalten.map((s) => werte[s] ?? '').join('\u001f');
  }

  GleicheSpalten(andere) {
    return this.spalten.join('\u001f') === andere.spalten.join('\u001f');
  }

  // The next version from a delta answer: kept rows keep their search text and key, only new rows
  // are folded. Marks compare with this version. Throws when the answer does not fit this version.
  Folge(antwort) {
    if (antwort.lauf !== this.lauf || antwort.von !== this.version) throw new Error('Änderungen passen nicht');
    const naechste = Object.create(Rangliste.prototype);
    Object.assign(naechste, this, { version: antwort.version, baut: false });
    const zeilen = [], texte = [], schluessel = [];
    const marke = [];
    const entfernt = new Map();
    let alt = 0;
    for (const schritt of antwort.aenderungen) {
      if (schritt.behalte !== undefined) {
        const bis = alt + schritt.behalte;
        if (!(bis <= this.zeilen.length)) throw new Error('Änderungen passen nicht');
        for (; alt < bis; ++alt) {
          zeilen.push(this.zeilen[alt]);
          texte.push(this.texte[alt]);
          schluessel.push(this.schluessel[alt]);
          marke.push(alt + 1);
        }
      } else if (schritt.entferne !== undefined) {
        const bis = alt + schritt.entferne;
        if (!(bis <= this.zeilen.length)) throw new Error('Änderungen passen nicht');
        for (; alt < bis; ++alt) entfernt.set(this.SchluesselVon(alt), alt + 1);
      } else if (Array.isArray(schritt.neu)) {
        for (const werte of schritt.neu) {
          const s = this.Schluessel(werte);
          zeilen.push(werte);
          texte.push(undefined);
          schluessel.push(s);
          marke.push(null); // a shooter moved or new: known once every removed row is
        }
      } else {
        throw new Error('Änderungen passen nicht');
      }
    }
    if (zeilen.length !== antwort.anzahl) throw new Error('Änderungen passen nicht');
    const vorher = new Int32Array(zeilen.length);
    for (let i = 0; i < zeilen.length; ++i) vorher[i] = marke[i] !== null ? marke[i] : entfernt.get(schluessel[i]) || 0;
    Object.assign(naechste, { zeilen, texte, schluessel, vorher });
    return naechste;
  }
}
