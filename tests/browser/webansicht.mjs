// Drives Debian's Chromium against the display's web view, as a phone and as a second screen.
// Called by the web view's browser test, which runs the real window: node webansicht.mjs URL GRID
// [BILDER]. GRID is a JSON file of the grid's rows as the window holds them. When the page has been
// checked, this prints "HINZU" and waits for a line "GELADEN <count>" on standard input: the
// window has read the ranking again with more shooters. Exits with 0 when every check held.
import { chromium } from 'playwright-core';
import { accessSync, constants, readFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { delimiter, join } from 'node:path';

const [url, gitterDatei, bilder] = process.argv.slice(2);
const gitter = JSON.parse(readFileSync(gitterDatei, 'utf8'));
const frist = 20000;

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

const zeilen = createInterface({ input: process.stdin });
const naechsteZeile = () => new Promise((fertig) => zeilen.once('line', fertig));

const browser = await chromium.launch({ executablePath: Chromium(), headless: true, timeout: frist });
try {
  const handy = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const seite = await handy.newPage();
  seite.setDefaultTimeout(frist);
  const probleme = [];
  seite.on('dialog', async (d) => { probleme.push('dialog: ' + d.message()); await d.dismiss(); });
  seite.on('pageerror', (e) => probleme.push('page error: ' + e.message));
  seite.on('console', (m) => { if (m.type() === 'error') probleme.push('console: ' + m.text()); });

  await seite.goto(url);
  await seite.waitForFunction((n) => document.querySelectorAll('#liste li').length === n, gitter.zeilen.length);
  const gezeigt = await seite.$$eval('#liste li', (lis) => lis.map((li) => ({
    rang: li.querySelector('.rang').textContent, text: li.textContent })));
  let gleich = gezeigt.length === gitter.zeilen.length;
  gitter.zeilen.forEach((werte, i) => {
    if (!gleich) return;
    gleich = gezeigt[i].rang === String(i + 1) && werte.every((w) => gezeigt[i].text.includes(w));
    if (!gleich) console.log('row ' + (i + 1) + ': ' + JSON.stringify(gezeigt[i]) + ' vs ' + JSON.stringify(werte));
  });
  Pruefe(gleich, `the page shows the grid's ${gitter.zeilen.length} rows, rank and every value`);
  const kopf = await seite.textContent('#spaltenkopf');
  Pruefe(gitter.titel.every((t) => kopf.includes(t)), 'the column titles are the grid\'s: ' + kopf);
  Pruefe((await seite.textContent('#stand')).includes(gitter.zeilen.length + ' Teilnehmer'), 'the participant count');

  const breite = await seite.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
  Pruefe(breite[0] <= breite[1], `no sideways scrolling at 390 px (${breite[0]} <= ${breite[1]})`);

  const markup = gitter.markup;
  const markupZeile = await seite.$$eval('#liste li', (lis, m) => lis.filter((li) => li.textContent.includes(m)).length, markup);
  Pruefe(markupZeile === 1, 'the club named like markup shows its characters as text');
  Pruefe(await seite.$$eval('#liste img, #liste script', (e) => e.length) === 0, 'and no element came of it');

  await seite.fill('#suche', 'muller');
  const treffer = await seite.$$eval('#liste li:not([hidden])', (lis) => lis.map((li) => li.querySelector('.haupt').textContent));
  Pruefe(treffer.length > 0 && treffer.every((t) => t.toLowerCase().includes('müller') || t.toLowerCase().includes('muller')),
         '"muller" finds the Müllers and only them: ' + treffer.join(', '));
  await seite.fill('#suche', 'MÜLLER');
  Pruefe((await seite.$$eval('#liste li:not([hidden])', (l) => l.length)) === treffer.length, 'case and accents ignored');

  if (bilder) {
    await seite.fill('#suche', '');
    await seite.evaluate(() => window.scrollTo(0, 0));
    await seite.screenshot({ path: join(bilder, 'web-handy.png') });
  }

  // New shooters while the page stays open: it updates itself and keeps the search and the place.
  await seite.fill('#suche', 'e');
  await seite.evaluate(() => { window.scrollTo(0, 400); window.ohneNeuLaden = true; });
  console.log('HINZU');
  const antwort = (await naechsteZeile()).split(' ');
  const neu = Number(antwort[1]);
  await seite.waitForFunction((n) => document.querySelectorAll('#liste li').length === n, neu);
  Pruefe(await seite.evaluate(() => window.ohneNeuLaden === true), `the page shows the ${neu} shooters without being reloaded`);
  Pruefe(await seite.inputValue('#suche') === 'e', 'the search stays');
  Pruefe(await seite.evaluate(() => window.scrollY) === 400, 'the scroll position stays');
  Pruefe((await seite.textContent('#stand')).includes(neu + ' Teilnehmer'), 'the new count');

  // /seite: the page the screen shows now, for a second screen.
  const schirm = await browser.newPage({ viewport: { width: 1280, height: 720 } });
  schirm.setDefaultTimeout(frist);
  await schirm.goto(new URL('seite', url).href);
  await schirm.waitForSelector('#tafelzeilen tr');
  const raenge = await schirm.$$eval('#tafelzeilen tr td:first-child', (tds) => tds.map((td) => Number(td.textContent)));
  const aktuell = (await (await fetch(new URL('seite.json', url))).json()).seite.raenge;
  Pruefe(JSON.stringify(raenge) === JSON.stringify(aktuell), '/seite shows the page the screen shows: ' + raenge.join(','));

  Pruefe(probleme.length === 0, 'nothing ran that should not, no error: ' + probleme.join(' | '));
} finally {
  await browser.close();
  zeilen.close();
}
process.exit(fehler === 0 ? 0 : 1);
