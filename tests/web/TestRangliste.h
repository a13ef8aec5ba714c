#pragma once

#include <vector>

#include <QStringList>

#include "results/Rangliste.h"

// The rows of a ranking: row i (0-based) the shooter of rank i + 1, "Name i" of "Verein i", result
// 1000 - i, each with its seven values.
std::vector<QStringList> TestZeilen(int zeilen);

// A ranking as the query returns it, built in memory: the seven columns with their database names.
TRangliste TestRangliste(const std::vector<QStringList> &zeilen);
TRangliste TestRangliste(int zeilen);
