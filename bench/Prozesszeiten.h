#pragma once

#include <QString>

// Wall-clock times of whole programs, the median of a few runs, in seconds.

// isql-fb running the ranking query on the event in ordner, its output discarded: what a user would
// run instead of the display. The script file goes to skriptOrdner.
double IsqlSekunden(const QString &ordner, const QString &skriptOrdner, int laeufe);

// From starting the program (the display as the start-up measurer builds it) in the event's folder to
// its first page painted. The first page must show erwarteteZeilen participants.
double StartSekunden(const QString &programm, const QString &ordner, int erwarteteZeilen, int laeufe);
