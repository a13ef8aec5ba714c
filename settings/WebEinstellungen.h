#pragma once

#include <optional>

#include <QString>

#include "settings/RanglisteIni.h"

// The web view: section [Web] of Rangliste.ini. The section being there switches it on; without it
// nothing of the web view runs.
struct TWebEinstellungen
{
    // "Port": the TCP port the ranking is served on.
    int port = 8080;
    // "Adresse": the IP address to listen on; empty: every address of the PC.
    QString adresse;
    // "QR" = "ja": the screen shows a QR code of the page's address.
    bool qr = false;
    // "Verbindungen": connections held at once; "VerbindungenJeAdresse": of them, from one client
    // address (a reverse proxy in front needs many); "Zeitlimit": seconds a client may take to send
    // a request, or stay idle, before its connection is closed.
    int verbindungen = 2000;
    int verbindungenJeAdresse = 64;
    int zeitlimit = 10;
    // "Aktualisierung": seconds between the web view's own reads of the ranking, so that phones are
    // fresh within seconds while the screen keeps its rhythm; 0: the web view serves only what the
    // screen's reloads read.
    int aktualisierung = 30;
};

// A shorter cadence shows a phone nothing sooner than its own poll of a few seconds would, and only
// adds reads on the competition software's database; a longer one is hardly fresher than the screen.
inline constexpr int kuerzesteWebAktualisierung = 5;
inline constexpr int laengsteWebAktualisierung = 600;

// The section [Web] and its keys.
extern const TIniAbschnitt webAbschnitt;

// Reads [Web]; nullopt without the section. An empty value counts as not given. A value of no valid
// form, and a key the section does not know, throws a message that names the file, the key and its value.
std::optional<TWebEinstellungen> LeseWebEinstellungen(const TRanglisteIni &ini);
