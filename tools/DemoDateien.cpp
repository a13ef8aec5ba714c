/*
 * Supplies the text of the demo's settings and language files as lists of lines, without writing
 * anything. The settings are a fixed list with the club count put in. The language files come from
 * a table with one entry per language: filler goes on every line first, then the column titles
 * replace four of them.
 */
#include "tools/DemoDateien.h"

#include <array>

#include "settings/SprachTabelle.h"

// A value's place in the list is its line number in the file, so adding or dropping an entry
// shifts all that follow.
QStringList DemoEinstellungen(int anzahlVereine)
{
    // Lines the display does not read hold plausible values of the demo's own.
    return {
        QStringLiteral("1"),                          // 1 language: German
        QStringLiteral("Demo-Feldschiessen 2025"),    // 2
        QStringLiteral("300"),                        // 3
        QStringLiteral("72"),                         // 4
        QStringLiteral("0"),                          // 5
        QString::number(anzahlVereine),               // 6 club count
        QStringLiteral("N"),                          // 7
        QStringLiteral("N"),                          // 8
        QStringLiteral("C:\\Schiessen\\Sicherung\\"), // 9 save folder
        QStringLiteral("0"),                          // 10
        QStringLiteral("0"),                          // 11
        QStringLiteral("Y"),                          // 12
        QStringLiteral("N"),                          // 13
        QString(),                                    // 14 database folder: the working directory
        QStringLiteral("1"),                          // 15
        QStringLiteral("2"),                          // 16
        QStringLiteral("N"),                          // 17 scroll bars
        QStringLiteral("0"),                          // 18
        QStringLiteral("1"),                          // 19 save file number
        QStringLiteral("Ende"),                       // 20
    };
}

namespace {

struct TSprache
{
    const char *datei;
    const char *fuellText;             // %1: the line number
    std::array<const char *, 4> titel; // lines 354, 355, 370, 371
};

constexpr std::array<int, 4> titelZeilen{354, 355, 370, 371};

constexpr std::array<TSprache, 3> sprachen{{
    {"SPRACH_TABELLE.DEU", "Demo-Text %1", {"Name", "Vorname", "Ort", "Verein"}},
    {"SPRACH_TABELLE.FRA", "Texte de démonstration %1", {"Nom", "Prénom", "Localité", "Société"}},
    {"SPRACH_TABELLE.ITA", "Testo dimostrativo %1", {"Cognome", "Nome", "Località", "Società"}},
}};

} // namespace

std::vector<TDemoSprachDatei> DemoSprachDateien()
{
    std::vector<TDemoSprachDatei> dateien;
    for (const TSprache &sprache : sprachen) {
        TDemoSprachDatei datei{QString::fromUtf8(sprache.datei), {}};
        // The filler must come first, since it gives the list the length that the titles below
        // write into.
        for (int k = 1; k <= sprach_tabelle_laenge; ++k)
            datei.zeilen.append(QString::fromUtf8(sprache.fuellText).arg(k));
        for (std::size_t i = 0; i < titelZeilen.size(); ++i)
            datei.zeilen[titelZeilen[i] - 1] = QString::fromUtf8(sprache.titel[i]);
        dateien.push_back(std::move(datei));
    }
    return dateien;
}
