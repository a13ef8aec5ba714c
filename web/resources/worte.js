// The page's own words, in the display's language, and how it tells the age of what it shows.
export const worte = {
  de: {
    titel: 'Rangliste', suche: 'Suchen', sucheHilfe: 'Name, Ort, Verein …',
    stand: 'Stand', teilnehmer: 'Teilnehmer', keine: 'Kein Treffer', warten: 'Die Rangliste wird gelesen …',
    getrennt: 'Keine Verbindung zur Anzeige', alt: 'nicht aktuell', fehlerSeit: 'Die Anzeige kann die Datenbank seit {} nicht lesen',
    kopie: 'Gespeicherte Rangliste', alle: 'Alle Kategorien', kategorie: 'Kategorie', link: 'Link zu dieser Suche',
    folgen: 'Folgen', gefolgt: 'Gefolgt', neu: 'neu', jetzt: 'gerade eben', auf: '{} Ränge besser', ab: '{} Ränge zurück', auf1: '1 Rang besser', ab1: '1 Rang zurück',
    sekunden: 'vor {} s', minuten: 'vor {} Min.', stunden: 'vor {} Std.', tage: 'vor {} Tagen',
  },
  fr: {
    titel: 'Classement', suche: 'Rechercher', sucheHilfe: 'Nom, lieu, société …',
    stand: 'État', teilnehmer: 'Participants', keine: 'Aucun résultat', warten: 'Lecture du classement …',
    getrennt: 'Pas de connexion à l’affichage', alt: 'pas à jour', fehlerSeit: 'L’affichage ne peut pas lire la base de données depuis {}',
    kopie: 'Classement enregistré', alle: 'Toutes les catégories', kategorie: 'Catégorie', link: 'Lien vers cette recherche',
    folgen: 'Suivre', gefolgt: 'Suivi', neu: 'nouveau', jetzt: 'à l’instant', auf: 'gagne {} rangs', ab: 'perd {} rangs', auf1: 'gagne 1 rang', ab1: 'perd 1 rang',
    sekunden: 'il y a {} s', minuten: 'il y a {} min', stunden: 'il y a {} h', tage: 'il y a {} jours',
  },
  it: {
    titel: 'Classifica', suche: 'Cerca', sucheHilfe: 'Cognome, luogo, società …',
    stand: 'Stato', teilnehmer: 'Partecipanti', keine: 'Nessun risultato', warten: 'Lettura della classifica …',
    getrennt: 'Nessuna connessione al display', alt: 'non aggiornato', fehlerSeit: 'Il display non riesce a leggere la banca dati dalle {}',
    kopie: 'Classifica salvata', alle: 'Tutte le categorie', kategorie: 'Categoria', link: 'Link a questa ricerca',
    folgen: 'Segui', gefolgt: 'Seguito', neu: 'nuovo', jetzt: 'adesso', auf: 'sale di {} posizioni', ab: 'scende di {} posizioni', auf1: 'sale di 1 posizione', ab1: 'scende di 1 posizione',
    sekunden: '{} s fa', minuten: '{} min fa', stunden: '{} h fa', tage: '{} giorni fa',
  },
};

export function Worte(sprache) {
  return worte[sprache] || worte.de;
}

export function Fuelle(text, wert) {
  return text.replace('{}', String(wert));
}

const zeitMuster = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::(\d{2}))?/;

// A time as the display wrote it ("2026-12-18T14:03:21+01:00"): its own clock's date and time,
// and the moment. The page shows the display's time of day, whatever the phone's time zone.
export function LiesZeit(text) {
  const teile = zeitMuster.exec(text || '');
  const moment = Date.parse(text || '');
  if (!teile || Number.isNaN(moment)) return null;
  const [, jahr, monat, tag, stunde, minute, sekunde] = teile;
  return { moment, datum: `${tag}.${monat}.${jahr}`, uhrzeit: `${stunde}:${minute}:${sekunde || '00'}`,
           versatz: Date.UTC(+jahr, +monat - 1, +tag, +stunde, +minute, +(sekunde || 0)) - moment };
}

// "vor 3 Min.": how long ago, in the largest unit that is at least one.
export function Alter(wort, ms) {
  const s = Math.max(0, Math.floor(ms / 1000));
  if (s < 10) return wort.jetzt;
  if (s < 60) return Fuelle(wort.sekunden, s);
  if (s < 3600) return Fuelle(wort.minuten, Math.floor(s / 60));
  if (s < 86400) return Fuelle(wort.stunden, Math.floor(s / 3600));
  return Fuelle(wort.tage, Math.floor(s / 86400));
}

// The time of a reading as the Stand line gives it: the time, with the date when it is not today
// on the display's own calendar.
export function Zeitpunkt(zeit, jetzt) {
  const heute = new Date(jetzt + zeit.versatz).toISOString().slice(0, 10).split('-').reverse().join('.');
  return heute === zeit.datum ? zeit.uhrzeit : zeit.datum + ' ' + zeit.uhrzeit;
}
