#pragma once

#include <functional>

#include <QString>
#include <QtGlobal>

class TSprachTabelle;

// What the display takes from the installation's settings file, as the window keeps it. The start
// values are those of a window whose settings were not read yet; reading gives each field the
// file's value or the default of its line.
struct TEinstellungen
{
    bool roll_balken = false;
    qint32 anzahl_vereine = 0;
    qint32 save_file_nr = 0;
    QString save_dir;
    QString db_dir;
};

// Reads "FCONFIG.DAT" of the working directory, its name in any letter case (see TDateiSuche); a
// missing or short file gives the defaults of the lines it lacks. The language code goes to
// sprachTabelle.akt_sprache. Fields are set line by line, and wendeRollBalkenAn (may be empty) is
// called as soon as the scroll-bar line is read, so that when the club count or the save file number
// is not an integer (std::runtime_error, "''text'' ist kein gültiger Integer-Wert"), everything read
// before it is already in effect. The file is never written.
void LeseEinstellungen(TEinstellungen &einstellungen, TSprachTabelle &sprachTabelle,
                       const std::function<void(bool roll_balken)> &wendeRollBalkenAn);
