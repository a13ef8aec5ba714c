#pragma once

#include <chrono>

#include <QString>

#include "results/FbClient.h"

namespace Firebird {
class IXpbBuilder;
class ThrowStatusWrapper;
}

// How long an attempt to attach may take before it is reported as failed, whatever the network does.
constexpr std::chrono::milliseconds standardVerbindungsFrist = std::chrono::seconds(10);
// How long the calls of one reload may take before the watchdog cuts the attachment and the reload is
// reported as failed: a server that stops answering leaves the screen without a word no longer.
constexpr std::chrono::milliseconds standardAntwortFrist = std::chrono::seconds(20);

// How the display reaches the event database. The password is a deployment setting: there is none
// built in, and it is never shown or logged.
struct TVerbindungsDaten
{
    QString server; // empty: a local connection (the embedded engine, or a local server holding the file)
    int port = 3050;
    QString benutzer = QStringLiteral("SYSDBA"); // empty: left to the client, which takes ISC_USER
    QString passwort;                            // empty: left to the client, which takes ISC_PASSWORD
    QString clientBibliothek = StandardClientBibliothek();
    std::chrono::milliseconds verbindungsFrist = standardVerbindungsFrist;
    std::chrono::milliseconds antwortFrist = standardAntwortFrist;

    bool operator==(const TVerbindungsDaten &) const = default;
};

// What the client is asked to attach: the database name as it is, or host/port:name for a server.
QString VerbindungsName(const TVerbindungsDaten &daten, const QString &datenbank);

// The login in a DPB: what is not given is left out, so that the client's own defaults apply.
void FuegeAnmeldungEin(Firebird::ThrowStatusWrapper &status, Firebird::IXpbBuilder *dpb,
                       const TVerbindungsDaten &daten);
