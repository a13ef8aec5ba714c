#pragma once

#include <QString>

#include "results/Rangliste.h"

// A ranking as the query returns it, built in memory: the seven columns with their database names,
// row i (0-based) the shooter of rank i + 1, "Name i" of "Verein i", result 1000 - i.
TRangliste TestRangliste(int zeilen);

// The same, with the values of row zeile replaced by werte (all seven).
TRangliste TestRangliste(int zeilen, int zeile, const QStringList &werte);
