#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "tools/Schuetzentabelle.h"

inline constexpr int demoSchuetzenAnzahl = 320;
inline constexpr quint32 demoSaat = 20250607;

// The shooters of a freshly made demo event, in the order of their numbers from 1.
std::vector<TSchuetze> DemoSchuetzen();

// Writes a complete event working directory, as the competition software leaves it, into verzeichnis:
// fs.fdb with the demo's shooters, FCONFIG.DAT, the three language files and the sponsor pictures.
// The folder is made when it is missing; one that holds anything already is refused, so that no
// file of a real installation is ever overwritten. A run that fails leaves nothing behind: the
// folders it made go again, and an empty folder it was given is empty again.
void LegeDemoEventAn(const QString &verzeichnis);

// Adds anzahl shooters to the demo event in verzeichnis, all of them with a result: shooters who
// have finished since. They differ from those added before, since the numbers go on. Returns them.
std::vector<TSchuetze> FuegeDemoSchuetzenHinzu(const QString &verzeichnis, int anzahl);
