#pragma once

#include "results/VerbindungsDaten.h"
#include "settings/RanglisteIni.h"

// The section [Datenbank] and its keys.
extern const TIniAbschnitt datenbankAbschnitt;

// The connection data from the deployment settings, section [Datenbank] of Rangliste.ini: Server (empty:
// a local connection), Port, Benutzer, Passwort, Clientbibliothek, and the display's limits in whole
// seconds, Verbindungsfrist (to attach) and Antwortfrist (for a reload's answer). What is not given
// keeps its default; without a password the client takes ISC_PASSWORD, and where neither user nor
// password is given and ISC_USER is set, ISC_USER too. An unknown key, a number that is none, or a
// password in a file that other users can read is an error that says what to correct; no message
// repeats the password.
TVerbindungsDaten LeseVerbindungsDaten(const TRanglisteIni &ini);
