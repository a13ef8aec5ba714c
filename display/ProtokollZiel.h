#pragma once

#include <QByteArrayView>

// Where a line of the display's log goes: standard error, which a service manager keeps in its journal;
// on Windows also a file in the user's %LOCALAPPDATA%\Rangliste, bounded in size (ProtokollDatei.h).
// Called on the log's writer thread only, never on the window's: it may block as long as the line's
// reader takes.
void SchreibeProtokollZeile(QByteArrayView zeile);
