// The phone page's modules on their own, in node: how a search text is folded and matched, how a
// delta is applied or refused, how the Stand line tells the age and the day. The page in the
// browser, against the real window, is webansicht.mjs.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { Falte, Passt, Suchwoerter } from '../../web/resources/suche.js';
import { Rangliste, keinVergleich } from '../../web/resources/daten.js';
import { Alter, LiesZeit, Worte, Zeitpunkt } from '../../web/resources/worte.js';

test('a search finds by every word in any order, whatever the spelling', () => {
  const zeile = Falte('D’Alessandro Tiziano 1987 SV St. Gallen Schützen-Gesellschaft Œx-Bühl Straße Æbi');
  const faelle = [
    ['tiziano dalessandro', true], ["d'alessandro", true], ['dʼalessandro', true], ['D’ALESSANDRO', true],
    ['st gallen', true], ['st.gallen', true], ['gallen st', true], ['1987 sv', true], ['schutzen gesellschaft', true],
    ['oex buhl', true], ['strasse', true], ['aebi', true], ['tiziano muller', false], ['', true],
  ];
  for (const [frage, passt] of faelle) assert.equal(Passt(zeile, Suchwoerter(frage)), passt, frage);
});

test('rows folded together stay apart', () => {
  assert.deepEqual(Falte('Müller\nMeier').split('\n'), ['muller', 'meier']);
});

const spalten = ['RESULTAT', 'NAME', 'VORNAME', 'JAHRGANG', 'ALTERSKAT', 'VEREINORT', 'VEREINNAME'];
const schuetze = (resultat, name) => [String(resultat), name, 'Anna', '1990', 'SV', 'Thun', 'SG'];
const ganz = (version, zeilen) => ({ lauf: 'a1', version, sprache: 'de', rangTitel: 'Rang', spalten, titel: spalten,
                                     rechtsbuendig: spalten.map(() => false), anzahl: zeilen.length, zeilen });

test('a delta gives the new rows and marks who is new and who moved', () => {
  const alt = new Rangliste(ganz(1, [schuetze(90, 'A'), schuetze(80, 'B'), schuetze(70, 'C'), schuetze(60, 'D')]), null);
  assert.deepEqual([...alt.vorher], [keinVergleich, keinVergleich, keinVergleich, keinVergleich], 'nothing to compare with yet');
  // C improves to first place, E is new in third.
  const neu = alt.Folge({ lauf: 'a1', version: 2, von: 1, anzahl: 5, aenderungen: [
    { neu: [schuetze(95, 'C')] }, { behalte: 2 }, { entferne: 1 }, { neu: [schuetze(65, 'E')] }, { behalte: 1 }] });
  assert.deepEqual(neu.zeilen.map((z) => z[1]), ['C', 'A', 'B', 'E', 'D']);
  assert.deepEqual([...neu.vorher], [3, 1, 2, 0, 4], 'C was third, E was not ranked');
  neu.Vollstaendig();
  assert.ok(Passt(neu.texte[3], ['e', 'anna']));
  assert.equal(alt.zeilen.length, 4, 'the version it came from stays as it was');
});

test('a delta that does not fit the rows held is refused', () => {
  const alt = new Rangliste(ganz(1, [schuetze(90, 'A'), schuetze(80, 'B')]), null);
  const delta = (mehr) => ({ lauf: 'a1', version: 2, von: 1, anzahl: 2, aenderungen: [{ behalte: 2 }], ...mehr });
  for (const [was, antwort] of [
    ['another run', delta({ lauf: 'b2' })], ['another version', delta({ von: 7 })],
    ['more rows kept than held', delta({ anzahl: 3, aenderungen: [{ behalte: 3 }] })],
    ['a count that does not add up', delta({ anzahl: 3 })], ['an unknown step', delta({ aenderungen: [{ tausche: 1 }] })],
    ['no steps', delta({ aenderungen: null })]]) {
    assert.throws(() => alt.Folge(antwort), /passen nicht/, was);
  }
});

test('a whole answer of the same run is compared with the version before, of another run not', () => {
  const alt = new Rangliste(ganz(1, [schuetze(90, 'A'), schuetze(80, 'B')]), null);
  assert.deepEqual([...new Rangliste(ganz(2, [schuetze(95, 'B'), schuetze(90, 'A')]), alt).vorher], [2, 1]);
  const anderer = { ...ganz(1, [schuetze(95, 'B'), schuetze(90, 'A')]), lauf: 'c3' };
  assert.deepEqual([...new Rangliste(anderer, alt).vorher], [keinVergleich, keinVergleich]);
});

test('the Stand line tells the age and, on another day of the display, the date', () => {
  const wort = Worte('de');
  const gelesen = LiesZeit('2026-12-17T23:50:00+01:00');
  const faelle = [
    [5000, 'gerade eben'], [45000, 'vor 45 s'], [180000, 'vor 3 Min.'], [7200000, 'vor 2 Std.'], [3 * 86400000, 'vor 3 Tagen'],
  ];
  for (const [ms, text] of faelle) assert.equal(Alter(wort, ms), text);
  assert.equal(Alter(Worte('fr'), 180000), 'il y a 3 min');
  assert.equal(Alter(Worte('it'), 180000), '3 min fa');
  // Midnight by the display's clock (UTC+1), whatever the zone the phone is in.
  assert.equal(Zeitpunkt(gelesen, Date.parse('2026-12-17T23:59:00+01:00')), '23:50:00');
  assert.equal(Zeitpunkt(gelesen, Date.parse('2026-12-18T00:05:00+01:00')), '17.12.2026 23:50:00');
  assert.equal(LiesZeit('gestern'), null);
});

test('every language has every word', () => {
  const namen = (sprache) => Object.keys(Worte(sprache)).sort();
  assert.deepEqual(namen('fr'), namen('de'));
  assert.deepEqual(namen('it'), namen('de'));
  assert.equal(Worte('en'), Worte('de'), 'a language the page does not know is German');
});
