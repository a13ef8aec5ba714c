#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "tools/Schuetzentabelle.h"

// The year the demo event is shot in: ages and age categories are counted from it, not from today,
// so that the same seed gives the same event in any year.
inline constexpr int demoJahr = 2025;

// A club of the demo event, from one of the three language regions.
struct TDemoVerein
{
    QString ort;
    QString name;
    int region; // 0 German, 1 French, 2 Italian
};

const std::vector<TDemoVerein> &DemoVereine();

// The age category of a shooter born in jahrgang, counted in the demo event's year.
QString AltersKategorie(int jahrgang);

// Invents anzahl shooters of Swiss clubs, the same ones for the same seed on every machine. Most have a
// result, many of them equal; unless nurMitResultat, some have 0 (gave up) or none yet (NULL). The
// tie-break Altersrang is left at 0: the event's database sets it, as the competition software does.
std::vector<TSchuetze> ErfindeSchuetzen(int anzahl, quint32 saat, bool nurMitResultat = false);
