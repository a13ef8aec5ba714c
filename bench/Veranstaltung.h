#pragma once

#include <vector>

#include <QString>

#include "tools/Schuetzentabelle.h"

// A field of shooters as a cantonal event has it: names, clubs and towns of Swiss length and spelling
// (umlauts in the ANSI columns and in the UTF8 one), results with ties that the tie-break orders,
// and a share of shooters who have not shot yet. The same count always gives the same field.
// rangiert shooters have a result above 0; a further twentieth have none or 0.
std::vector<TSchuetze> Schuetzenfeld(int rangiert);

// Writes "fs.fdb" with that field into the folder (which must exist and hold no such file yet).
void LegeVeranstaltungAn(const QString &ordner, int rangiert);
