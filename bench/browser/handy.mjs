// The phone page in Debian's Chromium as a mid-range phone sees it (CPU slowed 4 times through the
// DevTools protocol, 390 x 844), against the real display and its web view on 127.0.0.1
// (rangliste_handy_anzeige), at 10,000 and 100,000 ranked shooters: when the first rows show, how
// long a keystroke in the search takes to its paint, the renderer's memory, and the longest task
// while a new result arrives. Run by scripts/bench --browser:
//
//   node bench/browser/handy.mjs ANZEIGE [ROWS...]
//
// Prints what it measures on standard error and a table, each figure against its target, last.
import { spawn } from 'node:child_process';
import { accessSync, constants, readFileSync, readdirSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { delimiter, join } from 'node:path';

const { chromium } = await import(new URL('../../tests/browser/node_modules/playwright-core/index.mjs', import.meta.url));

const [anzeigeProgramm, ...groessen] = process.argv.slice(2);
if (!anzeigeProgramm) {
  console.error('usage: node bench/browser/handy.mjs ANZEIGE [ROWS...]');
  process.exit(2);
}
const zeilenZahlen = groessen.length > 0 ? groessen.map(Number) : [10000, 100000];
const ziele = {
  10000: { erste: 1000, taste: 100 },
  100000: { erste: 2000, taste: 200, speicherMB: 300, aufgabe: 200 },
};
const drosselung = 4;
const updates = 3;
const frist = 120000;

function Meldung(text) {
  console.error('== ' + text);
}

function Chromium() {
  for (const ordner of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      try { accessSync(join(ordner, name), constants.X_OK); return join(ordner, name); } catch { /* next */ }
    }
  }
  throw new Error('chromium is not on PATH');
}

// The display with its generated event, and its lines on standard output one by one.
function StarteAnzeige(zeilen) {
  const prozess = spawn(anzeigeProgramm, [String(zeilen)], { stdio: ['pipe', 'pipe', 'inherit'],
                                                           env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  const ausgabe = createInterface({ input: prozess.stdout });
  const wartende = [];
  const zeilenPuffer = [];
  ausgabe.on('line', (z) => { if (wartende.length) wartende.shift()(z); else zeilenPuffer.push(z); });
  const naechste = (ms) => new Promise((fertig, fehler) => {
    if (zeilenPuffer.length) { fertig(zeilenPuffer.shift()); return; }
    const uhr = setTimeout(() => fehler(new Error('the display did not answer in time')), ms);
    wartende.push((z) => { clearTimeout(uhr); fertig(z); });
  });
  prozess.on('exit', (code) => { for (const w of wartende.splice(0)) w('ENDE ' + code); });
  return { prozess, naechste };
}

function Elternteil(pid) {
  // The field after the command's name, which is in parentheses and may hold blanks.
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
}

function StammtVonHierAb(pid) {
  for (let p = pid; p > 1; p = Elternteil(p)) if (p === process.pid) return true;
  return false;
}

// The renderers of this script's browser by their proportional share of memory (Pss), largest
// first: the page's is the largest, a spare renderer holds next to nothing.
function RendererSpeicher() {
  const liste = [];
  for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer') || !StammtVonHierAb(Number(pid))) continue;
      const pss = /^Pss:\s+(\d+) kB/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
      if (pss) liste.push(Number(pss[1]) / 1024);
    } catch { /* gone meanwhile */ }
  }
  return liste.sort((a, b) => b - a);
}

// Installed before the page's own scripts: every long task and every input's duration to its paint.
function Beobachter() {
  window.__lange = [];
  window.__ereignisse = [];
  new PerformanceObserver((l) => { for (const e of l.getEntries()) window.__lange.push({ start: e.startTime, dauer: e.duration }); })
    .observe({ type: 'longtask', buffered: true });
  new PerformanceObserver((l) => { for (const e of l.getEntries()) window.__ereignisse.push({ name: e.name, start: e.startTime, dauer: e.duration, id: e.interactionId }); })
    .observe({ type: 'event', durationThreshold: 16, buffered: true });
}

async function Miss(zeilen) {
  Meldung(`${zeilen} rows: generating the event and opening the display`);
  const anzeige = StarteAnzeige(zeilen);
  const bereit = (await anzeige.naechste(frist)).split(' ');
  if (bereit[0] !== 'BEREIT') throw new Error('the display did not start: ' + bereit.join(' '));
  const url = bereit[1];
  const browser = await chromium.launch({ executablePath: Chromium(), headless: true, timeout: frist });
  try {
    const kontext = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const seite = await kontext.newPage();
    seite.setDefaultTimeout(frist);
    await seite.addInitScript(Beobachter);
    const cdp = await kontext.newCDPSession(seite);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: drosselung });

    await seite.goto(url);
    await seite.waitForFunction(() => performance.getEntriesByName('rangliste-gezeigt').length > 0, null, { timeout: frist });
    const erste = await seite.evaluate(() => performance.getEntriesByName('rangliste-gezeigt')[0].startTime);
    Meldung(`first rows after ${erste.toFixed(0)} ms`);

    // Typed as a person types, a moment after the page has settled: each key to its paint.
    await seite.waitForTimeout(3000);
    const laden = await seite.evaluate(() => Math.max(0, ...window.__lange.map((e) => e.dauer)));
    Meldung(`longest task while loading: ${laden.toFixed(0)} ms`);
    await seite.focus('#suche');
    const tasten = [];
    for (const taste of ['m', 'u', 'l', 'Backspace', 'Backspace', 'Backspace', 'z', 'u']) {
      const vorher = await seite.evaluate(() => window.__ereignisse.length);
      await seite.keyboard.press(taste);
      await seite.waitForTimeout(400);
      const dauer = await seite.evaluate((v) => Math.max(0, ...window.__ereignisse.slice(v).map((e) => e.dauer)), vorher);
      tasten.push(dauer);
    }
    const taste = Math.max(...tasten);
    Meldung(`keystrokes to their paint: ${tasten.map((t) => (t === 0 ? '<16' : t.toFixed(0))).join(', ')} ms`);
    await seite.fill('#suche', '');

    // New results while the page is open: each reaches it within its 5 s poll, as a delta.
    const langeVorher = await seite.evaluate(() => window.__lange.length);
    let version = await seite.evaluate(() => Number(document.documentElement.dataset.version));
    for (let i = 0; i < updates; ++i) {
      anzeige.prozess.stdin.write('NEU\n');
      const antwort = (await anzeige.naechste(frist)).split(' ');
      if (antwort[0] !== 'GELADEN') throw new Error('the display did not read again: ' + antwort.join(' '));
      await seite.waitForFunction((v) => Number(document.documentElement.dataset.version) > v, version, { timeout: 20000 });
      version = Number(antwort[1]);
      await seite.waitForTimeout(500);
    }
    const lange = await seite.evaluate((v) => window.__lange.slice(v).map((e) => e.dauer), langeVorher);
    const aufgabe = Math.max(0, ...lange);
    Meldung(`long tasks during ${updates} updates: ${lange.map((t) => t.toFixed(0)).join(', ') || 'none'}`);

    const speicher = RendererSpeicher();
    const heap = (await cdp.send('Performance.enable'), await cdp.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'JSHeapUsedSize').value / 1048576;
    Meldung(`renderers (Pss): ${speicher.map((m) => m.toFixed(0)).join(', ')} MB; JS heap ${heap.toFixed(0)} MB`);
    return { zeilen, erste, laden, taste, aufgabe, speicher: speicher[0] ?? -1, heap };
  } finally {
    await browser.close();
    anzeige.prozess.stdin.end();
    await new Promise((fertig) => { if (anzeige.prozess.exitCode !== null) fertig(); else anzeige.prozess.on('exit', fertig); });
  }
}

// unter: the least the browser reports (an input under 16 ms, a task under 50 ms is not reported).
function Zelle(wert, ziel, einheit, unter) {
  const text = wert < 0 ? 'missing' : wert === 0 && unter ? `< ${unter} ${einheit}` : `${wert.toFixed(0)} ${einheit}`;
  if (ziel === undefined) return [text, '–', '–'];
  return [text, `< ${ziel} ${einheit}`, wert >= 0 && wert < ziel ? 'met' : 'not met'];
}

const ergebnisse = [];
for (const zeilen of zeilenZahlen) ergebnisse.push(await Miss(zeilen));

const tabelle = [['phone page (CPU slowed 4×, 390 × 844)', 'measured', 'target', 'result']];
for (const e of ergebnisse) {
  const z = ziele[e.zeilen] || {};
  const n = e.zeilen.toLocaleString('en');
  tabelle.push([`${n} rows: first rows after load`, ...Zelle(e.erste, z.erste, 'ms', 0)]);
  tabelle.push([`${n} rows: longest task while loading (parse, first draw)`, ...Zelle(e.laden, undefined, 'ms', 50)]);
  tabelle.push([`${n} rows: keystroke to paint, slowest of 8`, ...Zelle(e.taste, z.taste, 'ms', 16)]);
  tabelle.push([`${n} rows: renderer memory (Pss)`, ...Zelle(e.speicher, z.speicherMB, 'MB')]);
  tabelle.push([`${n} rows: JS heap`, ...Zelle(e.heap, undefined, 'MB')]);
  tabelle.push([`${n} rows: longest task, ${updates} updates`, ...Zelle(e.aufgabe, z.aufgabe, 'ms', 50)]);
}
const breiten = tabelle[0].map((_, s) => Math.max(...tabelle.map((z) => z[s].length)));
for (const [i, z] of tabelle.entries()) {
  console.log('| ' + z.map((t, s) => t.padEnd(breiten[s])).join(' | ') + ' |');
  if (i === 0) console.log('|' + breiten.map((b) => '-'.repeat(b + 2)).join('|') + '|');
}
process.exit(ergebnisse.every((e) => {
  const z = ziele[e.zeilen] || {};
  return (!z.erste || e.erste < z.erste) && (!z.taste || e.taste < z.taste)
      && (!z.speicherMB || (e.speicher >= 0 && e.speicher < z.speicherMB)) && (!z.aufgabe || e.aufgabe < z.aufgabe);
}) ? 0 : 1);
