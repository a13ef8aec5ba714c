// What the page keeps on the phone: the shooters followed (localStorage, small), and the last
// ranking (IndexedDB, large), so that a phone without its Wi-Fi still shows its list. The ranking is
// kept as the answers' text: a whole answer and the deltas since, which costs no serializing.
// Where the browser refuses storage (private mode, a full disk), the page works without it.
const gefolgtSchluessel = 'rangliste.gefolgt';
const datenbankName = 'rangliste';
const ablageName = 'letzte';
// Past this many deltas the next whole answer replaces them; until then each costs only its own size.
export const hoechstensAenderungen = 50;

export function LiesGefolgt() {
  try {
    const liste = JSON.parse(localStorage.getItem(gefolgtSchluessel) || '[]');
    return new Set(Array.isArray(liste) ? liste.filter((s) => typeof s === 'string') : []);
  } catch {
    return new Set();
  }
}

export function MerkeGefolgt(gefolgt) {
  try { localStorage.setItem(gefolgtSchluessel, JSON.stringify([...gefolgt])); } catch { /* kept for this visit only */ }
}

// When the ranking kept was read, as the display said: { lauf, version, zeit }, small enough for localStorage.
const standSchluessel = 'rangliste.stand';

export function MerkeStand(stand) {
  try { localStorage.setItem(standSchluessel, JSON.stringify(stand)); } catch { /* the copy shows no time then */ }
}

export function LiesStand() {
  try { return JSON.parse(localStorage.getItem(standSchluessel) || 'null'); } catch { return null; }
}

let datenbank = null;
function Datenbank() {
  if (!datenbank) {
    datenbank = new Promise((fertig, fehler) => {
      if (!self.indexedDB) { fehler(new Error('kein IndexedDB')); return; }
      const anfrage = indexedDB.open(datenbankName, 1);
      anfrage.onupgradeneeded = () => anfrage.result.createObjectStore(ablageName);
      anfrage.onsuccess = () => fertig(anfrage.result);
      anfrage.onerror = () => fehler(anfrage.error);
    });
    datenbank.catch(() => {});
  }
  return datenbank;
}

function Schritt(art, was) {
  return Datenbank().then((db) => new Promise((fertig, fehler) => {
    const ablage = db.transaction(ablageName, art).objectStore(ablageName);
    const anfrage = was(ablage);
    anfrage.onsuccess = () => fertig(anfrage.result);
    anfrage.onerror = () => fehler(anfrage.error);
  }));
}

// The kept ranking: { ganz: text of a whole answer, aenderungen: [text of each delta since] }, or
// null. The two are kept apart so that a delta writes only itself; the mark of the whole answer they
// follow tells a set of deltas of another answer.
export async function LiesKopie() {
  try {
    const ganz = await Schritt('readonly', (a) => a.get('ganz'));
    if (!ganz || typeof ganz.text !== 'string') return null;
    const aenderungen = await Schritt('readonly', (a) => a.get('aenderungen'));
    const passend = aenderungen && aenderungen.marke === ganz.marke && Array.isArray(aenderungen.texte);
    return { marke: ganz.marke, ganz: ganz.text, aenderungen: passend ? aenderungen.texte : [] };
  } catch {
    return null;
  }
}

let kopie = null;
let schreibt = Promise.resolve();
// Writes go one after the other, in the order the answers came.
function Schreibe(schluessel, wert) {
  schreibt = schreibt.then(() => Schritt('readwrite', (a) => a.put(wert, schluessel))).catch(() => {});
  return schreibt;
}

// marke: what names this whole answer (its run and version).
export function MerkeGanz(marke, text) {
  kopie = { marke, aenderungen: [] };
  Schreibe('aenderungen', { marke, texte: [] });
  return Schreibe('ganz', { marke, text });
}

export function MerkeAenderung(text) {
  if (!kopie) return schreibt;
  kopie.aenderungen.push(text);
  return Schreibe('aenderungen', { marke: kopie.marke, texte: kopie.aenderungen.slice() });
}

// Whether the next answer should be a whole one, so the kept deltas do not pile up.
export function ZuVieleAenderungen() {
  return kopie !== null && kopie.aenderungen.length >= hoechstensAenderungen;
}

// Continues from a kept copy: later deltas add to it.
export function UebernimmKopie(gelesen) {
  kopie = { marke: gelesen.marke, aenderungen: gelesen.aenderungen.slice() };
}
