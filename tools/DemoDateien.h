#pragma once

#include <vector>

#include <QString>
#include <QStringList>

// The demo installation's settings file: 20 lines in the installation's layout. German is chosen
// (line 1), the database folder (line 14) is empty so that the display opens "fs.fdb" in its working
// directory, and the scroll-bar option (line 17) is off.
QStringList DemoEinstellungen(int anzahlVereine);

// One language file of the demo installation: its name and its 600 lines, with the demo's own column
// titles on lines 354, 355, 370 and 371 and numbered filler text everywhere else.
struct TDemoSprachDatei
{
    QString name;
    QStringList zeilen;
};

std::vector<TDemoSprachDatei> DemoSprachDateien();
