// The ranking as the display read it last, on a phone (/) or on a second screen (/seite). Every
// text from the event's data goes into the page as text (textContent), never as markup.
import { LiesGefolgt, LiesKopie, LiesStand, MerkeAenderung, MerkeGanz, MerkeGefolgt, MerkeStand, UebernimmKopie,
         ZuVieleAenderungen } from './ablage.js';
import { Rangliste, Spalte, keinVergleich } from './daten.js';
import { VirtuelleListe } from './liste.js';
import { Passt, Suchwoerter } from './suche.js';
import { Alter, Fuelle, LiesZeit, Worte, Zeitpunkt } from './worte.js';

const bildschirm = /\/seite\/?$/.test(location.pathname);
// The phone asks every 5 s whether there is news; the second screen follows the big screen's pages.
const abstand = bildschirm ? 2000 : 5000;
const fristStand = 10000;
// A whole ranking of a large event over a weak Wi-Fi takes longer than the small poll.
const fristRangliste = 60000;
// The columns of a row's first line; the others follow on its second.
const hauptNamen = ['NAME', 'VORNAME'];
const wertName = 'RESULTAT';
const kategorieName = 'ALTERSKAT';
// The second screen's columns share its width in these parts; cells too long end in an ellipsis.
const breiten = { RESULTAT: 7, NAME: 16, VORNAME: 13, JAHRGANG: 6, ALTERSKAT: 6, VEREINORT: 15, VEREINNAME: 22 };

const $ = (id) => document.getElementById(id);
let wort = Worte('de');
let rangliste = null;
let seite = [];
let zeit = null;         // when the ranking served now was read, by the display's clock
let fehlerSeit = null;   // since when the display cannot read its database
let getrennt = false;    // the last poll failed or timed out
let ausKopie = false;    // the ranking shown is the phone's own copy, not yet confirmed
let uhrVersatz = 0;      // the server's clock minus the phone's, from the Date header
let gefolgt = LiesGefolgt();
let suche = [];
let kategorie = '';
let treffer = [];        // the rows the search and the filter let through, in rank order
let gesucht = null;      // the search and filter that gave treffer, to narrow them while typing
let liste = null;
let spalten = null;          // the columns by their use (Aufteilung), for the version shown
let letzteAngeheftete = -1;  // the row of the last followed shooter pinned on top, set off below

function Element(art, klasse, text) {
  const e = document.createElement(art);
  if (klasse) e.className = klasse;
  if (text !== undefined) e.textContent = text;
  return e;
}

function Jetzt() {
  return Date.now() + uhrVersatz;
}

// The columns of the ranking as the rows use them: by name, never by place.
function Aufteilung(r) {
  const haupt = hauptNamen.map((n) => Spalte(r.spalten, n)).filter((s) => s >= 0);
  const wert = Spalte(r.spalten, wertName);
  const neben = r.spalten.map((_, s) => s).filter((s) => !haupt.includes(s) && s !== wert);
  return { haupt, wert, neben, kategorie: Spalte(r.spalten, kategorieName) };
}

function Verbinde(werte, auswahl, trenner) {
  return auswahl.map((s) => werte[s] ?? '').filter((t) => t !== '').join(trenner);
}

function Marke(i) {
  const vorher = rangliste.vorher[i];
  if (vorher === keinVergleich) return '';
  if (vorher === 0) return wort.neu;
  const rang = i + 1;
  return vorher > rang ? '▲' + (vorher - rang) : vorher < rang ? '▼' + (rang - vorher) : '';
}

// ---- the phone's list

function NeueZeile() {
  const li = Element('li', 'zeile');
  const stern = Element('button', 'stern');
  stern.type = 'button';
  li.append(Element('span', 'rang'), Element('span', 'haupt'), Element('span', 'wert'), stern,
            Element('span', 'marke'), Element('span', 'neben'));
  return li;
}

// An entry is a row's index; a followed row pinned on top is the same index as -1 - index.
function ZeilenIndex(eintrag) {
  return eintrag < 0 ? -1 - eintrag : eintrag;
}

function FuelleZeile(li, eintrag) {
  const i = ZeilenIndex(eintrag);
  const werte = rangliste.zeilen[i];
  const [rang, haupt, wert, stern, marke, neben] = li.children;
  rang.textContent = String(i + 1);
  haupt.textContent = Verbinde(werte, spalten.haupt, ' ');
  wert.textContent = spalten.wert >= 0 ? werte[spalten.wert] ?? '' : '';
  neben.textContent = Verbinde(werte, spalten.neben, ' · ');
  const text = Marke(i);
  const art = text === wort.neu ? 'neu' : text.startsWith('▲') ? 'auf' : text.startsWith('▼') ? 'ab' : '';
  marke.textContent = text;
  marke.className = 'marke' + (art ? ' ' + art : '');
  // An arrow is read out as what it means.
  if (art === 'auf' || art === 'ab') {
    marke.setAttribute('role', 'img');
    const raenge = text.slice(1);
    marke.setAttribute('aria-label', raenge === '1' ? wort[art + '1'] : Fuelle(wort[art], raenge));
  } else {
    marke.removeAttribute('role');
    marke.removeAttribute('aria-label');
  }
  const folgt = gefolgt.has(rangliste.SchluesselVon(i));
  stern.textContent = folgt ? '★' : '☆';
  stern.setAttribute('aria-pressed', String(folgt));
  stern.setAttribute('aria-label', wort.folgen + ': ' + haupt.textContent);
  li.className = 'zeile' + (i < 3 ? ' podest p' + (i + 1) : '') + (eintrag < 0 ? ' angeheftet' : '')
      + (eintrag < 0 && -1 - eintrag === letzteAngeheftete ? ' letzte' : '');
}

function Kennung(eintrag) {
  return (eintrag < 0 ? 'a' : 'z') + rangliste.SchluesselVon(ZeilenIndex(eintrag));
}

// The rows the search and the filter let through. Typing on narrows the last answer instead of
// searching all rows again.
function Treffer() {
  const frage = { woerter: suche, kategorie };
  const r = rangliste;
  if (suche.length === 0 && kategorie === '') {
    gesucht = null;
    return r.zeilen.map((_, i) => i);
  }
  r.Vollstaendig();
  const enger = gesucht && gesucht.rangliste === r && gesucht.kategorie === kategorie
      && gesucht.woerter.every((w, k) => k < suche.length && suche[k].includes(w)) && gesucht.woerter.length <= suche.length;
  const quelle = enger ? treffer : null;
  const kat = spalten.kategorie;
  const ergebnis = [];
  const pruefe = (i) => (kategorie === '' || r.zeilen[i][kat] === kategorie) && Passt(r.texte[i], suche);
  if (quelle) { for (const i of quelle) if (pruefe(i)) ergebnis.push(i); }
  else for (let i = 0; i < r.zeilen.length; ++i) if (pruefe(i)) ergebnis.push(i);
  gesucht = { ...frage, rangliste: r };
  return ergebnis;
}

function ZeigeListe() {
  treffer = Treffer();
  const angeheftet = [];
  if (gefolgt.size > 0)
    rangliste.AlleSchluessel().forEach((s, i) => { if (gefolgt.has(s)) angeheftet.push(-1 - i); });
  letzteAngeheftete = angeheftet.length > 0 ? -1 - angeheftet[angeheftet.length - 1] : -1;
  liste.Setze(angeheftet.length > 0 ? angeheftet.concat(treffer) : treffer);
  const leer = (suche.length > 0 || kategorie !== '') && treffer.length === 0;
  // A live region: its text changes, it stays in the document, so a screen reader says it.
  $('hinweis').textContent = leer ? wort.keine : '';
}

function ZeigeKopf() {
  const kopf = $('spaltenkopf');
  const titel = rangliste.titel;
  kopf.replaceChildren(Element('span', 'rang', rangliste.rangTitel), Element('span', 'haupt', Verbinde(titel, spalten.haupt, ' ')),
                       Element('span', 'wert', spalten.wert >= 0 ? titel[spalten.wert] : ''), Element('span', 'stern'),
                       Element('span', 'neben', Verbinde(titel, spalten.neben, ' · ')));
}

// The categories of this version, in the order people expect (SV before U21, V, ...), the one chosen kept.
function ZeigeKategorien() {
  const auswahl = $('kategorie');
  const werte = new Set();
  if (spalten.kategorie >= 0) for (const z of rangliste.zeilen) if (z[spalten.kategorie]) werte.add(z[spalten.kategorie]);
  if (kategorie !== '') werte.add(kategorie);
  const sortiert = [...werte].sort((a, b) => a.localeCompare(b, undefined, { numeric: true }));
  const jetzt = [...auswahl.options].slice(1).map((o) => o.value);
  if (jetzt.join('\u001f') !== sortiert.join('\u001f')) {
    auswahl.replaceChildren(Element('option', '', wort.alle), ...sortiert.map((k) => Object.assign(Element('option', '', k), { value: k })));
    auswahl.options[0].value = '';
  }
  auswahl.options[0].textContent = wort.alle;
  auswahl.value = kategorie;
  auswahl.hidden = spalten.kategorie < 0;
}

// ---- the second screen

function ZeigeSeite() {
  const r = rangliste;
  const teile = r.spalten.map((n) => breiten[String(n).toUpperCase()] || 10);
  const summe = teile.reduce((a, b) => a + b, 0) + 6;
  const spalte = (anteil) => Object.assign(Element('col'), { style: `width:${(100 * anteil) / summe}%` });
  $('tafelspalten').replaceChildren(spalte(6), ...teile.map(spalte));
  $('tafelkopf').replaceChildren(Element('th', 'rechts', r.rangTitel),
                                 ...r.titel.map((t, s) => Element('th', r.rechtsbuendig[s] ? 'rechts' : '', t)));
  const koerper = document.createDocumentFragment();
  for (const rang of seite) {
    const werte = r.zeilen[rang - 1];
    if (!werte) continue;
    const tr = Element('tr', rang <= 3 ? 'podest p' + rang : '');
    tr.append(Element('td', 'rechts', String(rang)), ...werte.map((w, s) => Element('td', r.rechtsbuendig[s] ? 'rechts' : '', w)));
    for (const td of tr.children) td.title = td.textContent; // the whole of a cut cell, on hover
    koerper.append(tr);
  }
  $('tafelzeilen').replaceChildren(koerper);
}

// ---- the Stand line and the notices

function ZeigeStand() {
  const stand = $('stand');
  const meldung = $('meldung');
  if (!rangliste) {
    stand.textContent = getrennt ? wort.getrennt : wort.warten;
    meldung.textContent = '';
    return;
  }
  const teile = [];
  if (zeit) teile.push(wort.stand + ' ' + Zeitpunkt(zeit, Jetzt()) + ' (' + Alter(wort, Jetzt() - zeit.moment) + ')');
  teile.push(rangliste.zeilen.length + ' ' + wort.teilnehmer);
  stand.textContent = teile.join(' · ');
  const hinweise = [];
  if (getrennt) hinweise.push(wort.getrennt);
  else if (ausKopie) hinweise.push(wort.kopie);
  if (fehlerSeit) hinweise.push(Fuelle(wort.fehlerSeit, Zeitpunkt(fehlerSeit, Jetzt())));
  if (hinweise.length > 0) hinweise.push(wort.alt);
  const text = hinweise.join(' – ');
  if (meldung.textContent !== text) meldung.textContent = text;
  document.body.classList.toggle('veraltet', hinweise.length > 0);
}

function SetzeSprache(sprache) {
  wort = Worte(sprache);
  document.documentElement.lang = ['de', 'fr', 'it'].includes(sprache) ? sprache : 'de';
  document.title = wort.titel;
  $('titel').textContent = wort.titel;
  $('suchtitel').textContent = wort.suche;
  $('suche').placeholder = wort.sucheHilfe;
  $('kategorie').setAttribute('aria-label', wort.kategorie);
  $('link').textContent = wort.link;
}

// ---- the address of a search, to share

function LiesAdresse() {
  const parameter = new URLSearchParams(location.search);
  $('suche').value = parameter.get('suche') || '';
  kategorie = parameter.get('kategorie') || '';
  suche = Suchwoerter($('suche').value);
}

function Adresse() {
  const parameter = new URLSearchParams();
  const text = $('suche').value.trim();
  if (text !== '') parameter.set('suche', text);
  if (kategorie !== '') parameter.set('kategorie', kategorie);
  const abfrage = parameter.toString();
  return location.pathname + (abfrage ? '?' + abfrage : '');
}

// The link at once; the address bar when typing pauses, a history entry being dearer than a key.
let adresseSpaeter = 0;
function ZeigeAdresse() {
  const adresse = Adresse();
  const link = $('link');
  link.href = adresse;
  link.hidden = adresse === location.pathname;
  clearTimeout(adresseSpaeter);
  adresseSpaeter = setTimeout(() => {
    if (adresse !== location.pathname + location.search) history.replaceState(null, '', adresse);
  }, 300);
}

// ---- what the server answers

async function Hole(pfad, frist) {
  const abbruch = new AbortController();
  const uhr = setTimeout(() => abbruch.abort(), frist);
  try {
    // no-cache: the browser asks with its stored ETag and gets 304 while nothing changed.
    const antwort = await fetch(pfad, { cache: 'no-cache', signal: abbruch.signal });
    if (!antwort.ok) throw new Error(pfad + ': ' + antwort.status);
    const text = await antwort.text();
    const datum = Date.parse(antwort.headers.get('Date') || '');
    return { text, datum };
  } finally {
    clearTimeout(uhr);
  }
}

function Uebernimm(neu) {
  const erste = !rangliste;
  const andereSpalten = !rangliste || !rangliste.GleicheSpalten(neu) || rangliste.sprache !== neu.sprache;
  rangliste = neu;
  if (andereSpalten) {
    spalten = Aufteilung(rangliste);
    SetzeSprache(rangliste.sprache);
  }
  if (bildschirm) {
    ZeigeSeite();
  } else {
    if (andereSpalten) ZeigeKopf();
    ZeigeKategorien();
    ZeigeListe();
    rangliste.BaueIndex();
  }
  // What tests and benchmarks wait for: the version shown, and when the first rows stood.
  document.documentElement.dataset.lauf = rangliste.lauf;
  document.documentElement.dataset.version = String(rangliste.version);
  if (erste) performance.mark('rangliste-gezeigt');
}

async function LadeGanz() {
  const { text } = await Hole('rangliste.json', fristRangliste);
  const antwort = JSON.parse(text);
  Uebernimm(new Rangliste(antwort, rangliste));
  MerkeGanz(antwort.lauf + '.' + antwort.version, text);
}

async function LadeAenderungen() {
  if (ZuVieleAenderungen()) return LadeGanz();
  const { text } = await Hole(`rangliste.json?von=${encodeURIComponent(rangliste.lauf + '.' + rangliste.version)}`, fristRangliste);
  const antwort = JSON.parse(text);
  if (!Array.isArray(antwort.aenderungen)) {
    Uebernimm(new Rangliste(antwort, rangliste));
    MerkeGanz(antwort.lauf + '.' + antwort.version, text);
    return;
  }
  let neu;
  try {
    neu = rangliste.Folge(antwort);
  } catch {
    return LadeGanz(); // a delta that does not fit what the page holds: the whole instead
  }
  Uebernimm(neu);
  MerkeAenderung(text);
}

let naechsteFrage = 0;
let fragt = false;

async function Frage() {
  clearTimeout(naechsteFrage);
  fragt = true;
  try {
    const { text, datum } = await Hole('seite.json', fristStand);
    if (!Number.isNaN(datum)) uhrVersatz = datum - Date.now();
    const stand = JSON.parse(text);
    if (!rangliste || stand.lauf !== rangliste.lauf) {
      // A display started anew: its ranking from scratch, nothing compared with the old run's.
      await LadeGanz();
    } else if (stand.version !== rangliste.version) {
      await LadeAenderungen();
    }
    zeit = LiesZeit(stand.zeit);
    fehlerSeit = stand.fehlerSeit ? LiesZeit(stand.fehlerSeit) : null;
    if (!bildschirm && rangliste && stand.version === rangliste.version)
      MerkeStand({ lauf: stand.lauf, version: stand.version, zeit: stand.zeit });
    getrennt = false;
    ausKopie = false;
    const raenge = stand.seite && Array.isArray(stand.seite.raenge) ? stand.seite.raenge : [];
    if (bildschirm && rangliste && raenge.join() !== seite.join()) {
      seite = raenge;
      ZeigeSeite();
    }
  } catch {
    getrennt = true;
  }
  ZeigeStand();
  fragt = false;
  naechsteFrage = setTimeout(Frage, abstand);
}

// A phone woken up or back on the Wi-Fi asks at once rather than at the next turn.
function FrageGleich() {
  if (!fragt && document.visibilityState === 'visible') Frage();
}

// The copy this phone kept of the last ranking it showed: shown at once, marked as not current,
// until the display answers; then what changed since comes as a delta.
async function ZeigeKopie() {
  // Without the time of a kept ranking there is none: a first visit does not wait for IndexedDB.
  if (!LiesStand()) return;
  const kopie = await LiesKopie();
  if (!kopie) return;
  try {
    let r = new Rangliste(JSON.parse(kopie.ganz), null);
    for (const text of kopie.aenderungen) r = r.Folge(JSON.parse(text));
    UebernimmKopie(kopie);
    ausKopie = true;
    const gelesen = LiesStand();
    if (gelesen && gelesen.lauf === r.lauf && gelesen.version === r.version) zeit = LiesZeit(gelesen.zeit);
    Uebernimm(r);
  } catch {
    rangliste = null; // a copy that does not hold together is not shown
  }
}

function Suche() {
  suche = Suchwoerter($('suche').value);
  ZeigeAdresse();
  if (rangliste) ZeigeListe();
}

// A tap on a star follows the shooter, or no longer.
function FolgenUmschalten(ereignis) {
  const stern = ereignis.target.closest('.stern');
  const zeile = stern && stern.closest('[data-stelle]');
  if (!zeile || zeile.eintrag === undefined || !rangliste) return;
  const schluessel = rangliste.SchluesselVon(ZeilenIndex(zeile.eintrag));
  if (gefolgt.has(schluessel)) gefolgt.delete(schluessel); else gefolgt.add(schluessel);
  MerkeGefolgt(gefolgt);
  ZeigeListe();
}

async function Starte() {
  SetzeSprache('de');
  if (bildschirm) {
    document.body.classList.add('bildschirm');
  } else {
    liste = new VirtuelleListe($('liste'), NeueZeile, FuelleZeile, Kennung, [$('kopf'), $('spaltenkopf')]);
    LiesAdresse();
    ZeigeAdresse();
    $('suche').addEventListener('input', Suche);
    $('kategorie').addEventListener('change', () => { kategorie = $('kategorie').value; ZeigeAdresse(); if (rangliste) ZeigeListe(); });
    $('liste').addEventListener('click', FolgenUmschalten);
    // Offline, a reload of the page comes from the service worker, where the browser allows one.
    if (navigator.serviceWorker && isSecureContext) navigator.serviceWorker.register('dienst.js').catch(() => {});
    await ZeigeKopie();
  }
  ZeigeStand();
  setInterval(ZeigeStand, 10000); // the age goes on while no poll answers
  document.addEventListener('visibilitychange', FrageGleich);
  addEventListener('online', FrageGleich);
  Frage();
}

Starte();
