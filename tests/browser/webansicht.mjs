// Drives Debian's Chromium against the display's web view, as a phone and as a second screen.
// Called by the web view's browser test, which runs the real window: node webansicht.mjs URL GRID
// [BILDER]. GRID is a JSON file of the grid's rows as the window holds them. What only the window
// can do the driver asks for with a line on standard output and waits for the answer on standard
// input: HINZU → "GELADEN <count> <names>" (new shooters read), FEHLER → "KAPUTT" (its database
// fails), NEUSTART → "ZU" (the display closed), AUF → "OFFEN <count>" (the program started again).
// Exits with 0 when every check held.
import { chromium } from 'playwright-core';
import { accessSync, constants, readFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { delimiter, join } from 'node:path';

const [url, gitterDatei, bilder] = process.argv.slice(2);
const gitter = JSON.parse(readFileSync(gitterDatei, 'utf8'));
const frist = 20000;
// The grid's columns, as the window's query orders them.
const kategorieSpalte = 4;

function Chromium() {
  for (const ordner of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      try { accessSync(join(ordner, name), constants.X_OK); return join(ordner, name); } catch { /* next */ }
    }
  }
  throw new Error('chromium is not on PATH');
}

let fehler = 0;
function Pruefe(bedingung, was) {
  console.log((bedingung ? 'ok   ' : 'FEHLT ') + was);
  if (!bedingung) ++fehler;
}

const eingabe = createInterface({ input: process.stdin });
const naechsteZeile = () => new Promise((fertig) => eingabe.once('line', fertig));
async function Bitte(was) {
  console.log(was);
  return (await naechsteZeile()).split(' ');
}

// Every row of the virtual list, scrolled through from top to bottom: only those near the
// viewport are in the document at a time. The place the reader stood at is restored.
function AlleZeilen(seite) {
  return seite.evaluate(async () => {
    const bild = () => new Promise((fertig) => requestAnimationFrame(() => requestAnimationFrame(fertig)));
    const vorher = scrollY;
    const zeilen = new Map();
    for (let y = 0; ; y += Math.floor(innerHeight / 2)) {
      scrollTo(0, y);
      await bild();
      for (const li of document.querySelectorAll('#liste li[data-stelle]')) {
        zeilen.set(Number(li.dataset.stelle), {
          rang: li.querySelector('.rang').textContent, haupt: li.querySelector('.haupt').textContent,
          marke: li.querySelector('.marke').textContent, markeName: li.querySelector('.marke').getAttribute('aria-label'),
          text: li.textContent, klasse: li.className });
      }
      if (y + innerHeight >= document.documentElement.scrollHeight) break;
    }
    scrollTo(0, vorher);
    await bild();
    return [...zeilen.entries()].sort((a, b) => a[0] - b[0]).map((e) => e[1]);
  });
}

// The rows after the pinned ones, that is the search's hits in rank order.
async function Treffer(seite) {
  return (await AlleZeilen(seite)).filter((z) => !z.klasse.includes('angeheftet'));
}

async function Suche(seite, text) {
  await seite.fill('#suche', text);
  return Treffer(seite);
}

// Whether the condition comes true within the time: a check reports it, instead of ending the run.
async function Warte(seite, bedingung, wert, ms = 15000) {
  try {
    await seite.waitForFunction(bedingung, wert, { timeout: ms });
    return true;
  } catch {
    return false;
  }
}

const Version = (seite) => seite.evaluate(() => Number(document.documentElement.dataset.version || 0));
const Lauf = (seite) => seite.evaluate(() => document.documentElement.dataset.lauf || '');
const Meldung = (seite) => seite.textContent('#meldung');

const browser = await chromium.launch({ executablePath: Chromium(), headless: true, timeout: frist });
try {
  const handy = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const seite = await handy.newPage();
  seite.setDefaultTimeout(frist);
  const probleme = [];
  // Failed requests while the display is away are what those steps are about, not a fault.
  const beobachte = (p) => {
    p.on('dialog', async (d) => { probleme.push('dialog: ' + d.message()); await d.dismiss(); });
    p.on('pageerror', (e) => probleme.push('page error: ' + e.message));
    p.on('console', (m) => { if (m.type() === 'error' && !/Failed to load resource|ERR_|Failed to fetch/.test(m.text())) probleme.push('console: ' + m.text()); });
  };
  beobachte(seite);

  await seite.goto(url);
  await seite.waitForFunction(() => document.documentElement.dataset.version);
  const gezeigt = await AlleZeilen(seite);
  let gleich = gezeigt.length === gitter.zeilen.length;
  gitter.zeilen.forEach((werte, i) => {
    if (!gleich) return;
    gleich = gezeigt[i].rang === String(i + 1) && werte.every((w) => gezeigt[i].text.includes(w));
    if (!gleich) console.log('row ' + (i + 1) + ': ' + JSON.stringify(gezeigt[i]) + ' vs ' + JSON.stringify(werte));
  });
  Pruefe(gleich, `the page shows the grid's ${gitter.zeilen.length} rows, rank and every value`);
  Pruefe(await seite.$$eval('#liste li', (l) => l.length) < 60, 'only the rows near the viewport are in the document');
  const kopf = await seite.textContent('#spaltenkopf');
  Pruefe(gitter.titel.every((t) => kopf.includes(t)), 'the column titles are the grid\'s: ' + kopf);
  const stand = await seite.textContent('#stand');
  Pruefe(stand.includes(gitter.zeilen.length + ' Teilnehmer'), 'the participant count');
  Pruefe(/Stand \d\d:\d\d:\d\d \((gerade eben|vor \d+ s)\)/.test(stand), 'the Stand line gives the time and the age: ' + stand);

  const breite = await seite.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
  Pruefe(breite[0] <= breite[1], `no sideways scrolling at 390 px, the 80-character club included (${breite[0]} <= ${breite[1]})`);

  const markup = gitter.markup;
  Pruefe(gezeigt.filter((z) => z.text.includes(markup)).length === 1, 'the club named like markup shows its characters as text');
  Pruefe(await seite.$$eval('img, script:not([src])', (e) => e.length) === 0, 'and no element came of it');

  Pruefe(gezeigt.slice(0, 3).every((z) => z.klasse.includes('podest')) && !gezeigt[3].klasse.includes('podest'), 'the top three are set off');
  const rangPasst = await seite.evaluate(() => {
    const rang = document.querySelector('#liste li .rang');
    const alt = rang.textContent;
    rang.textContent = '100000';
    const passt = rang.scrollWidth <= rang.clientWidth;
    rang.textContent = alt;
    return passt;
  });
  Pruefe(rangPasst, 'a six-digit rank fits its column');
  const masse = await seite.evaluate(() => {
    const groesse = (e) => { const r = e.getBoundingClientRect(); return [Math.round(r.width), Math.round(r.height)]; };
    const suche = document.getElementById('suche');
    return { stern: groesse(document.querySelector('#liste .stern')), suche: groesse(suche), kategorie: groesse(document.getElementById('kategorie')),
             label: [...suche.labels].map((l) => l.textContent).join(), region: document.getElementById('hinweis').getAttribute('role') };
  });
  Pruefe(masse.stern[0] >= 44 && masse.stern[1] >= 44 && masse.suche[1] >= 44 && masse.kategorie[1] >= 44,
         'tap targets of 44 px: star, search field, category ' + JSON.stringify(masse));
  Pruefe(masse.label === 'Suchen', 'the search field has a real label: ' + masse.label);

  // What people type, and whom it must find: words in any order, apostrophes, ligatures,
  // punctuation, category and year.
  const muller = await Suche(seite, 'muller');
  Pruefe(muller.length > 0 && muller.every((t) => /m(ü|u)ller/i.test(t.haupt)), '"muller" finds the Müllers and only them: ' + muller.map((t) => t.haupt).join(', '));
  Pruefe((await Suche(seite, 'MÜLLER')).length === muller.length, 'case and accents ignored');
  for (const [frage, name] of [['tiziano d\'alessandro', 'D’Alessandro Tiziano'], ['dʼalessandro tiziano', 'D’Alessandro Tiziano'],
                               ['oexle lea', 'Œxle Léa'], ['STRASSER', 'Straßer Jürg'], ['st gallen tiziano', 'D’Alessandro Tiziano'],
                               ['1987 sv jurg', 'Straßer Jürg']]) {
    const treffer = await Suche(seite, frage);
    Pruefe(treffer.length >= 1 && treffer.every((t) => t.haupt === name), `"${frage}" finds ${name}: ${treffer.map((t) => t.haupt).join(', ')}`);
  }
  await seite.fill('#suche', 'qqxzzq');
  Pruefe(masse.region === 'status' && await seite.textContent('#hinweis') === 'Kein Treffer', 'no hit is said in a live region');

  // A link that opens a search, for a club to share.
  await seite.fill('#suche', 'oexle');
  const link = await seite.getAttribute('#link', 'href');
  Pruefe(await seite.isVisible('#link') && link.endsWith('?suche=oexle'), 'the link to this search: ' + link);
  const geteilt = await handy.newPage();
  beobachte(geteilt);
  geteilt.setDefaultTimeout(frist);
  await geteilt.goto(new URL(link, url).href);
  await geteilt.waitForFunction(() => document.documentElement.dataset.version);
  const geteilteTreffer = await Treffer(geteilt);
  Pruefe(await geteilt.inputValue('#suche') === 'oexle' && geteilteTreffer.length === 1 && geteilteTreffer[0].haupt === 'Œxle Léa',
         'the link opens the page with the search made');
  await geteilt.close();

  // A filter by category.
  await seite.fill('#suche', '');
  await seite.selectOption('#kategorie', 'SV');
  const sv = await Treffer(seite);
  const svErwartet = gitter.zeilen.filter((z) => z[kategorieSpalte] === 'SV').length;
  Pruefe(sv.length === svErwartet && sv.every((z) => z.text.includes('SV')), `the category SV shows its ${svErwartet} shooters: ${sv.length}`);
  Pruefe(await Warte(seite, () => location.search.includes('kategorie=SV'), null, 3000), 'and the address says so');
  await seite.selectOption('#kategorie', '');

  // Following a shooter: a star, the row pinned on top, kept on the phone.
  await seite.fill('#suche', 'strasser');
  await seite.click('#liste li .stern');
  await seite.fill('#suche', '');
  const oben = (await AlleZeilen(seite))[0];
  Pruefe(oben.klasse.includes('angeheftet') && oben.haupt === 'Straßer Jürg' && oben.text.includes('★'), 'a followed shooter is pinned on top: ' + oben.haupt);
  await seite.reload();
  await seite.waitForFunction(() => document.documentElement.dataset.version);
  Pruefe((await AlleZeilen(seite))[0].haupt === 'Straßer Jürg', 'and stays followed after a reload');

  if (bilder) {
    await seite.evaluate(() => window.scrollTo(0, 0));
    await seite.screenshot({ path: join(bilder, 'web-handy.png') });
  }

  // The phone's clock two days ahead: the age still comes from the display's, by its Date header.
  // A poll that does not come back within 10 s marks the page as not current.
  {
    const kontext = await browser.newContext({ viewport: { width: 390, height: 844 }, serviceWorkers: 'block' });
    const uhr = await kontext.newPage();
    beobachte(uhr);
    uhr.setDefaultTimeout(frist);
    await uhr.clock.install({ time: Date.now() + 2 * 86400000 });
    await uhr.goto(url);
    await uhr.waitForFunction(() => /Stand/.test(document.getElementById('stand').textContent));
    const stand = await uhr.textContent('#stand');
    Pruefe(/Stand \d\d:\d\d:\d\d \((gerade eben|vor \d+ s)\)/.test(stand), 'a phone with a wrong clock still sees the right age: ' + stand);
    await uhr.route('**/seite.json', () => { /* never answered */ });
    await uhr.clock.runFor(5000);
    await uhr.clock.runFor(10500);
    await uhr.waitForFunction(() => document.getElementById('meldung').textContent !== '');
    const meldung = await Meldung(uhr);
    Pruefe(meldung === 'Keine Verbindung zur Anzeige – nicht aktuell', 'a poll that times out says so: ' + meldung);
    await kontext.close();
  }

  // New shooters while the page stays open: it updates itself, keeps the search and the place,
  // and marks what is new and who moved.
  await seite.fill('#suche', 'e');
  await seite.evaluate(() => {
    window.scrollTo(0, 400);
    window.ohneNeuLaden = true;
    document.querySelector('#liste li.angeheftet .stern').focus({ preventScroll: true });
  });
  const version = await Version(seite);
  const [, anzahl, ...namenTeile] = await Bitte('HINZU');
  const neu = Number(anzahl);
  await seite.waitForFunction((v) => Number(document.documentElement.dataset.version) > v, version);
  Pruefe(await seite.evaluate(() => window.ohneNeuLaden === true), `the page shows the ${neu} shooters without being reloaded`);
  Pruefe(await seite.inputValue('#suche') === 'e', 'the search stays');
  Pruefe(await seite.evaluate(() => document.activeElement.matches('.stern')
                              && document.activeElement.closest('li').querySelector('.haupt').textContent === 'Straßer Jürg'),
         'the focus stays on the star it was on');
  Pruefe(await seite.evaluate(() => window.scrollY) === 400, 'the scroll position stays');
  Pruefe((await seite.textContent('#stand')).includes(neu + ' Teilnehmer'), 'the new count');
  await seite.fill('#suche', '');
  const nachher = await Treffer(seite);
  const namen = JSON.parse(namenTeile.join(' '));
  const neuMarken = nachher.filter((z) => z.marke === 'neu').map((z) => z.haupt);
  Pruefe(nachher.length === neu && namen.every((n) => neuMarken.includes(n)) && neuMarken.length === namen.length,
         `the ${namen.length} new shooters are marked "neu": ${neuMarken.join(', ')}`);
  // A shooter marked ▼n stood n ranks higher before; checked for those whose name is theirs alone.
  const gefallen = nachher.filter((z) => /^▼\d+$/.test(z.marke));
  const einmalig = gefallen.filter((z) => gezeigt.filter((g) => g.haupt === z.haupt).length === 1);
  Pruefe(einmalig.length > 0 && einmalig.every((z) => Number(gezeigt.find((g) => g.haupt === z.haupt).rang) === Number(z.rang) - Number(z.marke.slice(1))),
         `who moved down is marked by how far (${gefallen.length} rows)`);
  Pruefe(gefallen.every((z) => z.markeName === (z.marke === '▼1' ? '1 Rang zurück' : `${z.marke.slice(1)} Ränge zurück`)),
         'and a screen reader says so in words: ' + gefallen[0]?.markeName);

  // Offline: the service worker brings the page, the phone's copy the ranking, marked as old.
  await seite.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null);
  await handy.setOffline(true);
  await seite.reload();
  await seite.waitForFunction(() => document.documentElement.dataset.version);
  await Warte(seite, () => /Keine Verbindung/.test(document.getElementById('meldung').textContent));
  const offline = await seite.textContent('#stand');
  Pruefe(offline.includes(neu + ' Teilnehmer') && /^Stand \d\d:\d\d:\d\d \(/.test(offline) && (await Treffer(seite)).length === neu,
         `offline, a reload shows the kept ranking with its time: ${offline} – ${await Meldung(seite)}`);
  await handy.setOffline(false);
  Pruefe(await Warte(seite, () => document.getElementById('meldung').textContent === ''), 'back online, the notice goes');

  // /seite: the page the screen shows now, for a second screen, landscape and portrait.
  const schirm = await browser.newPage({ viewport: { width: 1280, height: 720 } });
  beobachte(schirm);
  schirm.setDefaultTimeout(frist);
  await schirm.goto(new URL('seite', url).href);
  await schirm.waitForSelector('#tafelzeilen tr');
  const raenge = await schirm.$$eval('#tafelzeilen tr td:first-child', (tds) => tds.map((td) => Number(td.textContent)));
  const aktuell = (await (await fetch(new URL('seite.json', url), { signal: AbortSignal.timeout(5000) })).json()).seite.raenge;
  Pruefe(JSON.stringify(raenge) === JSON.stringify(aktuell), '/seite shows the page the screen shows: ' + raenge.join(','));
  await schirm.setViewportSize({ width: 1080, height: 1920 });
  const hochkant = await schirm.evaluate(() => {
    const rechts = Math.max(...[...document.querySelectorAll('#tafelkopf th')].map((th) => th.getBoundingClientRect().right));
    const zellen = [...document.querySelectorAll('#tafelzeilen td')];
    const lang = zellen.find((td) => td.textContent.length > 70);
    return { rechts, breite: innerWidth, seitlich: document.documentElement.scrollWidth - document.documentElement.clientWidth,
             geschnitten: lang ? lang.scrollWidth > lang.clientWidth && getComputedStyle(lang).textOverflow === 'ellipsis' : null };
  });
  Pruefe(hochkant.rechts <= hochkant.breite && hochkant.seitlich <= 0, `/seite in portrait shows every column: ${JSON.stringify(hochkant)}`);
  Pruefe(hochkant.geschnitten === true, 'and cuts the long club with an ellipsis');
  if (bilder) await schirm.screenshot({ path: join(bilder, 'web-seite-hochkant.png') });
  await schirm.close();

  // The display cannot read its database: the page says since when.
  await Bitte('FEHLER');
  await Warte(seite, () => /Datenbank seit/.test(document.getElementById('meldung').textContent));
  Pruefe(/seit \d\d:\d\d:\d\d nicht lesen – nicht aktuell$/.test(await Meldung(seite)), 'a display that cannot read its database: ' + await Meldung(seite));

  // A display started anew: while it is away the page says so, then it starts afresh.
  const lauf = await Lauf(seite);
  await Bitte('NEUSTART');
  await Warte(seite, () => /^Keine Verbindung/.test(document.getElementById('meldung').textContent));
  Pruefe(/^Keine Verbindung zur Anzeige/.test(await Meldung(seite)), 'a display that is gone makes the page say so: ' + await Meldung(seite));
  const [, wiederAnzahl] = await Bitte('AUF');
  const neuerLauf = await Warte(seite, (l) => document.documentElement.dataset.lauf !== l, lauf, 30000);
  const neuGestartet = await Treffer(seite);
  Pruefe(neuerLauf && neuGestartet.length === Number(wiederAnzahl) && neuGestartet.every((z) => z.marke === ''),
         `after a restart the page starts afresh, ${neuGestartet.length} rows, with no marks of the old run`);
  Pruefe(await Meldung(seite) === '', 'and the notice goes');

  Pruefe(probleme.length === 0, 'nothing ran that should not, no error: ' + probleme.join(' | '));
} finally {
  await browser.close();
  eingabe.close();
}
process.exit(fehler === 0 ? 0 : 1);
