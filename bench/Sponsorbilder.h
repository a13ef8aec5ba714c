#pragma once

#include <QSize>
#include <QString>

// Writes "Sponsoring1.jpg" to "Sponsoring<anzahl>.jpg" into the folder: photos as a sponsor hands in
// what their camera made, of groesse pixels, each with its number on it, about 3 MB a file.
void LegeSponsorbilderAn(const QString &ordner, int anzahl, QSize groesse);
