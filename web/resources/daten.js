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
    const passtNicht = () => new Error('Änderungen passen nicht');
    if (antwort.lauf !== this.lauf || antwort.von !== this.version || !Array.isArray(antwort.aenderungen)) throw passtNicht();
    // Runs of kept rows are copied as slices, a few large copies instead of one step per row:
    // at 100,000 rows an update stays a short task.
    const teile = [];   // [von, bis) of the old rows, or the array of new rows
    const entfernt = new Map();
    let alt = 0, anzahl = 0;
    for (const schritt of antwort.aenderungen) {
      if (Number.isInteger(schritt.behalte) && schritt.behalte >= 0) {
        if (alt + schritt.behalte > this.zeilen.length) throw passtNicht();
        teile.push([alt, alt + schritt.behalte]);
        alt += schritt.behalte;
        anzahl += schritt.behalte;
      } else if (Number.isInteger(schritt.entferne) && schritt.entferne >= 0) {
        if (alt + schritt.entferne > this.zeilen.length) throw passtNicht();
        for (const bis = alt + schritt.entferne; alt < bis; ++alt) entfernt.set(this.SchluesselVon(alt), alt + 1);
      } else if (Array.isArray(schritt.neu) && schritt.neu.every(Array.isArray)) {
        teile.push(schritt.neu);
        anzahl += schritt.neu.length;
      } else {
        throw passtNicht();
      }
    }
    if (anzahl !== antwort.anzahl) throw passtNicht();
    const zeilen = [], texte = [], schluessel = [];
    const vorher = new Int32Array(anzahl);
    let stelle = 0;
    for (const teil of teile) {
      if (Array.isArray(teil[0])) {
        // New or moved shooters: the rank they had, if they were among the rows removed.
        const neueSchluessel = teil.map((werte) => this.Schluessel(werte));
        neueSchluessel.forEach((s, k) => { vorher[stelle + k] = entfernt.get(s) || 0; });
        zeilen.push(teil);
        texte.push(new Array(teil.length));
        schluessel.push(neueSchluessel);
        stelle += teil.length;
      } else {
        const [von, bis] = teil;
        for (let k = 0; k < bis - von; ++k) vorher[stelle + k] = von + k + 1;
        zeilen.push(this.zeilen.slice(von, bis));
        texte.push(this.texte.slice(von, bis));
        schluessel.push(this.schluessel.slice(von, bis));
        stelle += bis - von;
      }
    }
    const naechste = Object.create(Rangliste.prototype);
    return Object.assign(naechste, this, { version: antwort.version, baut: false, vorher, zeilen: [].concat(...zeilen),
                                           texte: [].concat(...texte), schluessel: [].concat(...schluessel) });
  }
}
