#pragma once

#include <QString>

// Writes "fs.fdb" into the folder (which must exist and hold no such file yet): rangiert shooters with
// a result, invented as the demo event invents them (the same ones for the same count), and a
// twentieth more who have none or 0 and are left out of the ranking.
void LegeVeranstaltungAn(const QString &ordner, int rangiert);
