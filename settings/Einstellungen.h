#pragma once

#include <functional>

#include <QString>
#include <QtGlobal>

class TSprachTabelle;

// Where db_dir comes from, for the messages that name the database: how far reading got.
enum class TZeile14 {
    nichtErreicht, // reading stopped before line 14, or has not begun
    gelesen,       // line 14 was read, empty or not
    dateiEndet,    // the file ends before line 14
    keineDatei,    // there is no FCONFIG.DAT that can be read
};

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
    TZeile14 zeile14 = TZeile14::nichtErreicht;
};

// Reads "FCONFIG.DAT" of the working directory, its name in any letter case (see TDateiSuche); a
// missing or short file gives the defaults of the lines it lacks. The language code goes to
// sprachTabelle.akt_sprache. Fields are set line by line, and wendeRollBalkenAn (may be empty) is
// called as soon as the scroll-bar line is read, so that when the club count or the save file number
// is not an integer (std::runtime_error, "''text'' ist kein gültiger Integer-Wert"), everything read
// before it is already in effect; zeile14 says whether line 14 was reached. The file is never written.
void LeseEinstellungen(TEinstellungen &einstellungen, TSprachTabelle &sprachTabelle,
                       const std::function<void(bool roll_balken)> &wendeRollBalkenAn);
