#pragma once

#include <QtGlobal>

class TSFSchuetzen;

// Runs the event loop until the window's web view serves the ranking it was handed nr-th (its snapshot
// is built in a thread of its own), at most ten seconds; whether it does.
bool WarteAufRangliste(const TSFSchuetzen &fenster, qint64 nr);
