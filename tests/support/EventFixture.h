#pragma once

#include <vector>

#include <QString>

#include "results/VerbindungsDaten.h"
#include "tests/support/ArbeitsVerzeichnis.h"
#include "tools/Schuetzentabelle.h"

// n shooters with distinct results, best first: shooter k (1-based) has rank k and is named "Name<k>".
std::vector<TSchuetze> Rangfolge(int n);

// Writes fs.fdb with the results table and the given shooters into the directory, by the embedded
// engine or through the server the data name.
void LegeEventAn(const TArbeitsVerzeichnis &verzeichnis, const std::vector<TSchuetze> &schuetzen,
                 const TVerbindungsDaten &daten = {});
