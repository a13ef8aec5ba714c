#pragma once

#include <QString>

namespace Firebird {
class IMaster;
}

// The client library that a connection loads when no other is configured.
QString StandardClientBibliothek();

// Loads the Firebird client library by name and returns its master interface. Loaded once per name
// and kept until the program ends: its plugins and threads outlive any single connection.
// A library that cannot be loaded is a TDatenbankFehler, reported like any connection failure. Safe to
// call from any thread.
Firebird::IMaster *LadeFbClient(const QString &bibliothek);
