'use strict';
// The ranking as the display read it last, from rangliste.json. Every text from the event's data
// goes into the page as text (textContent), never as markup.
(function () {
  const worte = {
    de: { titel: 'Rangliste', suche: 'Name, Vorname, Ort oder Verein', stand: 'Stand', teilnehmer: 'Teilnehmer',
          keine: 'Kein Treffer', warten: 'Die Rangliste wird gelesen …', getrennt: 'Keine Verbindung zur Anzeige', von: 'von' },
    fr: { titel: 'Classement', suche: 'Nom, prénom, lieu ou société', stand: 'État', teilnehmer: 'Participants',
          keine: 'Aucun résultat', warten: 'Lecture du classement …', getrennt: 'Pas de connexion à l’affichage', von: 'sur' },
    it: { titel: 'Classifica', suche: 'Cognome, nome, luogo o società', stand: 'Stato', teilnehmer: 'Partecipanti',
          keine: 'Nessun risultato', warten: 'Lettura della classifica …', getrennt: 'Nessuna connessione al display', von: 'di' },
  };
  // The columns by the names the database gives them: a shooter is found by name, first name, place
  // and club; a row shows the name and the result first, the other columns after them.
  const suchNamen = ['NAME', 'VORNAME', 'VEREINORT', 'VEREINNAME'];
  const hauptNamen = ['NAME', 'VORNAME'];
  const wertName = 'RESULTAT';
  const bildschirm = /\/seite\/?$/.test(location.pathname);
  const abstand = bildschirm ? 2000 : 3000;

  const $ = (id) => document.getElementById(id);
  let wort = worte.de;
  let daten = null;
  let lauf = '';
  let version = -1;
  let zeit = '';
  let zeilen = [];
  let seite = [];
  let getrennt = false;
  let suchSpalten = [];
  let hauptSpalten = [];
  let wertSpalte = -1;
  let weitereSpalten = [];

  function WaehleSpalten(spalten) {
    const stelle = (namen) => namen.map((n) => spalten.indexOf(n)).filter((s) => s >= 0);
    suchSpalten = stelle(suchNamen);
    hauptSpalten = stelle(hauptNamen);
    wertSpalte = spalten.indexOf(wertName);
    weitereSpalten = spalten.map((n, s) => s).filter((s) => s !== wertSpalte && !hauptSpalten.includes(s));
  }

  function Einfach(text) {
    return text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
  }

  function Element(art, klasse, text) {
    const e = document.createElement(art);
    if (klasse) e.className = klasse;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function Verbinde(werte, spalten, trenner) {
    return spalten.filter((s) => s < werte.length).map((s) => werte[s]).filter((t) => t !== '').join(trenner);
  }

  function Zeile(rang, werte, art) {
    const li = Element(art, 'zeile');
    li.append(Element('span', 'rang', String(rang)), Element('span', 'haupt', Verbinde(werte, hauptSpalten, ' ')),
              Element('span', 'wert', wertSpalte >= 0 && wertSpalte < werte.length ? werte[wertSpalte] : ''),
              Element('span', 'neben', Verbinde(werte, weitereSpalten, ' · ')));
    return li;
  }

  function ZeigeStand() {
    const stand = $('stand');
    if (!daten) { stand.textContent = getrennt ? wort.getrennt : wort.warten; return; }
    // "zeit" is ISO 8601 with the display's offset: its clock time is what the screen's PC showed.
    const uhr = zeit ? zeit.substring(11, 19) : '';
    let text = (uhr ? wort.stand + ' ' + uhr + ' · ' : '') + daten.anzahl + ' ' + wort.teilnehmer;
    if (getrennt) text += ' · ' + wort.getrennt;
    stand.textContent = text;
    stand.classList.toggle('alt', getrennt);
  }

  function Filtere() {
    const suche = Einfach($('suche').value.trim());
    let gezeigt = 0;
    for (const z of zeilen) {
      const passt = suche === '' || z.text.includes(suche);
      z.element.hidden = !passt;
      if (passt) ++gezeigt;
    }
    const hinweis = $('hinweis');
    hinweis.hidden = suche === '' || gezeigt > 0;
    hinweis.textContent = wort.keine;
  }

  function ZeigeListe() {
    const kopf = $('spaltenkopf');
    kopf.replaceChildren(...Zeile(daten.rangTitel, daten.titel, 'div').childNodes);
    const liste = document.createDocumentFragment();
    // Row i has rank i + 1.
    zeilen = daten.zeilen.map((werte, i) => {
      const element = Zeile(i + 1, werte, 'li');
      liste.append(element);
      return { element, text: Einfach(Verbinde(werte, suchSpalten, ' ')) };
    });
    // The list is made anew; the search and where the reader stands in it stay.
    const y = window.scrollY;
    $('liste').replaceChildren(liste);
    Filtere();
    window.scrollTo(0, y);
  }

  function ZeigeSeite() {
    const kopf = $('tafelkopf');
    kopf.replaceChildren(Element('th', 'rechts', daten.rangTitel),
                         ...daten.titel.map((t, s) => Element('th', daten.rechtsbuendig[s] ? 'rechts' : '', t)));
    const koerper = document.createDocumentFragment();
    for (const rang of seite) {
      const werte = daten.zeilen[rang - 1];
      if (!werte) continue;
      const tr = Element('tr');
      tr.append(Element('td', 'rechts', String(rang)), ...werte.map((w, s) => Element('td', daten.rechtsbuendig[s] ? 'rechts' : '', w)));
      koerper.append(tr);
    }
    $('tafelzeilen').replaceChildren(koerper);
  }

  function SetzeSprache(sprache) {
    wort = worte[sprache] || worte.de;
    document.documentElement.lang = worte[sprache] ? sprache : 'de';
    document.title = wort.titel;
    $('titel').textContent = wort.titel;
    $('suche').placeholder = wort.suche;
    $('suche').setAttribute('aria-label', wort.suche);
  }

  async function Hole(pfad) {
    // no-cache: the browser asks with its stored ETag and gets 304 while nothing changed.
    const antwort = await fetch(pfad, { cache: 'no-cache' });
    if (!antwort.ok) throw new Error(pfad + ': ' + antwort.status);
    return antwort.json();
  }

  async function Frage() {
    try {
      const stand = await Hole('seite.json');
      zeit = stand.zeit || '';
      // A display started again counts its versions from 1 again: its run tells them apart.
      if (stand.lauf !== lauf || stand.version !== version) {
        daten = await Hole('rangliste.json');
        lauf = daten.lauf;
        version = daten.version;
        SetzeSprache(daten.sprache);
        WaehleSpalten(daten.spalten);
        seite = stand.seite.raenge;
        if (bildschirm) ZeigeSeite(); else ZeigeListe();
      } else if (bildschirm && stand.seite.raenge.join() !== seite.join()) {
        seite = stand.seite.raenge;
        ZeigeSeite();
      }
      getrennt = false;
    } catch (fehler) {
      getrennt = true;
    }
    ZeigeStand();
    setTimeout(Frage, abstand);
  }

  if (bildschirm) document.body.classList.add('bildschirm');
  SetzeSprache(document.documentElement.lang);
  $('suche').addEventListener('input', Filtere);
  ZeigeStand();
  Frage();
})();
