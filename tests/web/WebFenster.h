#pragma once

#include <QtGlobal>

class TSFSchuetzen;

// Runs the event loop until the window's web view serves the ranking of that reload (its snapshot
// is built in a thread of its own), at most ten seconds; whether it does.
bool WarteAufRangliste(const TSFSchuetzen &fenster, qint64 version);
