#include "settings/Einstellungen.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "settings/SprachTabelle.h"
#include "tests/support/ArbeitsVerzeichnis.h"
#include "tests/support/FconfigDatei.h"
#include "tests/support/QStringDrucken.h"

namespace {

// An installation's file as the competition software writes it.
struct TEinstellungsFall
{
    const char *name;
    // Empty means that no file is written, which is not the same as a file without content: the
    // two give different values of zeile14.
    std::optional<QByteArray> inhalt;
    // Kept as int because the cases also expect codes such as 255.
    int sprache;
    qint32 anzahl_vereine;
    QString save_dir;
    QString db_dir;
    bool roll_balken;
    qint32 save_file_nr;
    TZeile14 zeile14 = TZeile14::gelesen; // how far the file reaches, for the messages about the database
};

// GoogleTest finds this by its name and parameter types and then prints the case name instead of
// the raw contents of the struct.
void PrintTo(const TEinstellungsFall &fall, std::ostream *aus)
{
    *aus << fall.name;
}

// Everything one reading leaves behind. It is filled by reference, so the partial state can still
// be inspected after an exception.
struct TGelesen
{
    TEinstellungen einstellungen;
    TSprachTabelle sprachTabelle;
    std::vector<bool> rollBalkenAufrufe;
    // A copy of the settings at each callback call, which shows what was already read at that
    // moment.
    std::vector<TEinstellungen> standBeimAufruf;
};

// Starts from values no line gives, so that a field the reader did not reach keeps them.
void Lese(TGelesen &gelesen)
{
    gelesen.einstellungen = {false, -99, -98, "vorher9", "vorher14"};
    gelesen.sprachTabelle.akt_sprache = static_cast<e_sprache>(99);
    LeseEinstellungen(gelesen.einstellungen, gelesen.sprachTabelle, [&gelesen](bool roll_balken) {
        gelesen.rollBalkenAufrufe.push_back(roll_balken);
        gelesen.standBeimAufruf.push_back(gelesen.einstellungen);
    });
}

// GoogleTest builds a new fixture for each case, so no FCONFIG.DAT is left over from the one
// before.
class EinstellungenLesen : public ::testing::TestWithParam<TEinstellungsFall>
{
protected:
    TArbeitsVerzeichnis verzeichnis;
};

TEST_P(EinstellungenLesen, FillsTheFields)
{
    const TEinstellungsFall &fall = GetParam();
    // Without content the directory stays empty, which is the case of a missing file.
    if (fall.inhalt)
        verzeichnis.Schreibe("FCONFIG.DAT", *fall.inhalt);

    TGelesen gelesen;
    ASSERT_NO_THROW(Lese(gelesen));

    EXPECT_EQ(int(gelesen.sprachTabelle.akt_sprache), fall.sprache);
    EXPECT_EQ(gelesen.einstellungen.anzahl_vereine, fall.anzahl_vereine);
    EXPECT_EQ(gelesen.einstellungen.save_dir, fall.save_dir);
    EXPECT_EQ(gelesen.einstellungen.db_dir, fall.db_dir);
    EXPECT_EQ(gelesen.einstellungen.roll_balken, fall.roll_balken);
    EXPECT_EQ(gelesen.einstellungen.save_file_nr, fall.save_file_nr);
    EXPECT_EQ(gelesen.einstellungen.zeile14, fall.zeile14);

    // Exactly one call, even without a file. It is fatal because front() below needs an entry.
    ASSERT_EQ(gelesen.rollBalkenAufrufe, std::vector<bool>{fall.roll_balken});
    const TEinstellungen &stand = gelesen.standBeimAufruf.front();
    EXPECT_EQ(stand.roll_balken, fall.roll_balken);
    EXPECT_EQ(stand.db_dir, fall.db_dir);
    EXPECT_EQ(stand.save_file_nr, -98);
}

const QString standardSaveDir = QStringLiteral("i:\\");
const QString sicherung = QStringLiteral("C:\\Sicherung");
const QString schiessen = QStringLiteral("D:\\Schiessen");

// The language keeps only the low byte of the code: 258 - 256 = 2, -1 becomes 255, and $103 is 259
// and gives 3. A word that is no integer gives 0 without an error, and so does 4294967298,
// although its low byte would be 2. The long code loses its final 3 to the cut after 32 bytes and
// reads as 2. Numbers accept leading blanks and hexadecimal, so $10 is 16 and 0x20 is 32. Byte
// 0x1A ends the file, and lines after 19 are not examined.
INSTANTIATE_TEST_SUITE_P(
    Dateien, EinstellungenLesen,
    ::testing::Values(
        TEinstellungsFall{"keine_datei", std::nullopt, 0, 0, standardSaveDir, "", false, 0, TZeile14::keineDatei},
        TEinstellungsFall{"leere_datei", "", 0, 0, standardSaveDir, "", false, 0, TZeile14::dateiEndet},
        TEinstellungsFall{"nur_leerraum", " \r\n\t\r\n\r\n", 0, 0, standardSaveDir, "", false, 0, TZeile14::dateiEndet},
        TEinstellungsFall{"nur_zwei", "2", 2, 0, standardSaveDir, "", false, 0, TZeile14::dateiEndet},
        TEinstellungsFall{"nur_zwei_mit_zeilenende", "2\r\n", 2, 0, standardSaveDir, "", false, 0,
                          TZeile14::dateiEndet},
        TEinstellungsFall{"typisch", FconfigDatei(), 1, 12, sicherung, schiessen, true, 4},
        TEinstellungsFall{"typisch_mit_lf", FconfigDatei({}, 20, "\n"), 1, 12, sicherung, schiessen, true, 4},
        TEinstellungsFall{"leerzeilen_vor_dem_code", "\r\n\r\n  \t\r\n" + FconfigDatei({{1, "  1 Deutsch"}}), 1, 12,
                          sicherung, schiessen, true, 4},
        TEinstellungsFall{"fuenfundzwanzig_zeilen", FconfigDatei({{21, "kein Integer"}}, 25), 1, 12, sicherung,
                          schiessen, true, 4},
        TEinstellungsFall{"zwanzig_zeilen_ohne_letztes_zeilenende", FconfigDatei().chopped(2), 1, 12, sicherung,
                          schiessen, true, 4},
        TEinstellungsFall{"fuenf_zeilen", FconfigDatei({}, 5), 1, 0, standardSaveDir, "", false, 0,
                          TZeile14::dateiEndet},
        TEinstellungsFall{"zehn_zeilen", FconfigDatei({}, 10), 1, 12, sicherung, "", false, 0, TZeile14::dateiEndet},
        TEinstellungsFall{"achtzehn_zeilen", FconfigDatei({}, 18), 1, 12, sicherung, schiessen, true, 0},
        TEinstellungsFall{"ctrl_z_vor_zeile_10", FconfigDatei({}, 9) + "\x1A" + FconfigDatei(), 1, 12, sicherung, "",
                          false, 0, TZeile14::dateiEndet},
        TEinstellungsFall{"code_zwei", FconfigDatei({{1, "2"}}), 2, 12, sicherung, schiessen, true, 4},
        TEinstellungsFall{"code_mit_wort", FconfigDatei({{1, "3 Italiano"}}), 3, 12, sicherung, schiessen, true, 4},
        TEinstellungsFall{"code_258", FconfigDatei({{1, "258"}}), 2, 12, sicherung, schiessen, true, 4},
        TEinstellungsFall{"code_minus_eins", FconfigDatei({{1, "-1"}}), 255, 12, sicherung, schiessen, true, 4},
        TEinstellungsFall{"code_hexadezimal", FconfigDatei({{1, "$103"}}), 3, 12, sicherung, schiessen, true, 4},
        TEinstellungsFall{"code_300m", FconfigDatei({{1, "300m"}}), 0, 12, sicherung, schiessen, true, 4},
        TEinstellungsFall{"code_1_komma_5", FconfigDatei({{1, "1,5"}}), 0, 12, sicherung, schiessen, true, 4},
        TEinstellungsFall{"code_zu_gross", FconfigDatei({{1, "4294967298"}}), 0, 12, sicherung, schiessen, true, 4},
        TEinstellungsFall{"code_nach_32_bytes_abgeschnitten", FconfigDatei({{1, "000000000000000000000000000000023"}}),
                          2, 12, sicherung, schiessen, true, 4},
        TEinstellungsFall{"werte_nicht_getrimmt", FconfigDatei({{9, "  C:\\Sicherung  "}, {14, " D:\\Schiessen "}}), 1,
                          12, "  C:\\Sicherung  ", " D:\\Schiessen ", true, 4},
        TEinstellungsFall{"leere_ordner", FconfigDatei({{9, ""}, {14, ""}}), 1, 12, "", "", true, 4},
        TEinstellungsFall{"ordner_mit_ansi_buchstaben",
                          FconfigDatei({{14,
                                         "D:\\Sch\xFCtzen\\Schie\xDF"
                                         "en"}}),
                          1, 12, sicherung, QStringLiteral("D:\\Schützen\\Schießen"), true, 4},
        TEinstellungsFall{"posix_ordner", FconfigDatei({{14, "/srv/schiessen"}}), 1, 12, sicherung, "/srv/schiessen",
                          true, 4},
        TEinstellungsFall{"zahlen_mit_blanks_davor", FconfigDatei({{6, "  12"}, {19, " -3"}}), 1, 12, sicherung,
                          schiessen, true, -3},
        TEinstellungsFall{"zahlen_hexadezimal", FconfigDatei({{6, "$10"}, {19, "0x20"}}), 1, 16, sicherung, schiessen,
                          true, 32}),
    [](const auto &info) { return std::string(info.param.name); });

struct TRollBalkenFall
{
    const char *name;
    QByteArray zeile17;
    bool roll_balken;
};

void PrintTo(const TRollBalkenFall &fall, std::ostream *aus)
{
    *aus << fall.name;
}

class EinstellungenRollBalken : public ::testing::TestWithParam<TRollBalkenFall>
{
protected:
    TArbeitsVerzeichnis verzeichnis;
};

TEST_P(EinstellungenRollBalken, OnlyAYAloneSwitchesThemOn)
{
    // The bytes are passed without a line end, which FconfigDatei() adds.
    verzeichnis.Schreibe("FCONFIG.DAT", FconfigDatei({{17, GetParam().zeile17}}));
    TGelesen gelesen;
    Lese(gelesen);
    EXPECT_EQ(gelesen.einstellungen.roll_balken, GetParam().roll_balken);
    // The callback must get the same value as the field, also when it is false.
    EXPECT_EQ(gelesen.rollBalkenAufrufe, std::vector<bool>{GetParam().roll_balken});
}

// The comparison is exact: a small y, a blank on either side or a second letter leaves the bars
// off. The last case still counts as Y because a CR ends the value and does not belong to it.
INSTANTIATE_TEST_SUITE_P(Zeile17, EinstellungenRollBalken,
                         ::testing::Values(TRollBalkenFall{"gross_y", "Y", true},
                                           TRollBalkenFall{"klein_y", "y", false}, TRollBalkenFall{"yes", "Yes", false},
                                           TRollBalkenFall{"y_mit_blank_danach", "Y ", false},
                                           TRollBalkenFall{"y_mit_blank_davor", " Y", false},
                                           TRollBalkenFall{"yy", "YY", false}, TRollBalkenFall{"n", "N", false},
                                           TRollBalkenFall{"leer", "", false},
                                           TRollBalkenFall{"y_mit_cr_in_der_zeile", "Y\r", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Einstellungen, AYOnTheLastLineEndedByACrCounts)
{
    TArbeitsVerzeichnis verzeichnis;
    verzeichnis.Schreibe("FCONFIG.DAT", FconfigDatei({}, 16) + "Y\r");
    TGelesen gelesen;
    Lese(gelesen);
    EXPECT_TRUE(gelesen.einstellungen.roll_balken);
    EXPECT_EQ(gelesen.einstellungen.save_file_nr, 0);
}

// A file with one bad number, the message expected for it and the line where the reading breaks
// off.
struct TFehlerFall
{
    const char *name;
    QByteArray inhalt;
    QString meldung;
    // Either 6 or 19, the two lines that must be integers; it selects which fields may have
    // changed.
    int fehlerZeile;
};

void PrintTo(const TFehlerFall &fall, std::ostream *aus)
{
    *aus << fall.name;
}

class EinstellungenFehler : public ::testing::TestWithParam<TFehlerFall>
{
protected:
    TArbeitsVerzeichnis verzeichnis;
};

TEST_P(EinstellungenFehler, ANonIntegerStopsTheReading)
{
    const TFehlerFall &fall = GetParam();
    verzeichnis.Schreibe("FCONFIG.DAT", fall.inhalt);
    TGelesen gelesen;
    try {
        Lese(gelesen);
        // Reached only when nothing was thrown. FAIL() leaves the test at once, so the checks
        // below run only after an exception.
        FAIL() << "kein Fehler";
    } catch (const std::runtime_error &fehler) {
        EXPECT_EQ(QString::fromUtf8(fehler.what()), fall.meldung);
    }

    const TEinstellungen &e = gelesen.einstellungen;
    EXPECT_EQ(gelesen.sprachTabelle.akt_sprache, sprache_deutsch);
    EXPECT_EQ(e.zeile14, fall.fehlerZeile == 6 ? TZeile14::nichtErreicht : TZeile14::gelesen);
    if (fall.fehlerZeile == 6) {
        EXPECT_EQ(e.anzahl_vereine, -99);
        EXPECT_EQ(e.save_dir, "vorher9");
        EXPECT_EQ(e.db_dir, "vorher14");
        EXPECT_FALSE(e.roll_balken);
        EXPECT_TRUE(gelesen.rollBalkenAufrufe.empty());
    } else {
        EXPECT_EQ(e.anzahl_vereine, 12);
        EXPECT_EQ(e.save_dir, sicherung);
        EXPECT_EQ(e.db_dir, schiessen);
        EXPECT_TRUE(e.roll_balken);
        EXPECT_EQ(gelesen.rollBalkenAufrufe, std::vector<bool>{true});
    }
    // In both cases the file number stays untouched: the conversion fails before anything is
    // stored.
    EXPECT_EQ(e.save_file_nr, -98);
}

INSTANTIATE_TEST_SUITE_P(Zeilen6Und19, EinstellungenFehler,
                         ::testing::Values(TFehlerFall{"zeile6_wort", FconfigDatei({{6, "zw\xF6lf"}}),
                                                       QStringLiteral("''zwölf'' ist kein gültiger Integer-Wert"), 6},
                                           TFehlerFall{"zeile6_blank_danach", FconfigDatei({{6, "12 "}}),
                                                       QStringLiteral("''12 '' ist kein gültiger Integer-Wert"), 6},
                                           TFehlerFall{"zeile6_leer", FconfigDatei({{6, ""}}),
                                                       QStringLiteral("'''' ist kein gültiger Integer-Wert"), 6},
                                           TFehlerFall{"zeile6_zu_gross", FconfigDatei({{6, "2147483648"}}),
                                                       QStringLiteral("''2147483648'' ist kein gültiger Integer-Wert"),
                                                       6},
                                           TFehlerFall{"zeile6_letzte_zeile", FconfigDatei({{6, "x"}}, 6),
                                                       QStringLiteral("''x'' ist kein gültiger Integer-Wert"), 6},
                                           TFehlerFall{"zeile19_wort", FconfigDatei({{19, "vier"}}),
                                                       QStringLiteral("''vier'' ist kein gültiger Integer-Wert"), 19},
                                           TFehlerFall{"zeile19_komma", FconfigDatei({{19, "1,5"}}),
                                                       QStringLiteral("''1,5'' ist kein gültiger Integer-Wert"), 19},
                                           TFehlerFall{"zeile19_leer_als_letzte_zeile", FconfigDatei({}, 18) + "\r\n",
                                                       QStringLiteral("'''' ist kein gültiger Integer-Wert"), 19}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Einstellungen, TheFileStaysUnchanged)
{
    TArbeitsVerzeichnis verzeichnis;
    const QByteArray inhalt = FconfigDatei();
    verzeichnis.Schreibe("FCONFIG.DAT", inhalt);
    TGelesen gelesen;
    Lese(gelesen);
    // Opened only after the reading, to compare the bytes on disk with those written before.
    QFile datei(verzeichnis.Pfad("FCONFIG.DAT"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), inhalt);
}

TEST(Einstellungen, AnEmptyCallbackIsAllowed)
{
    TArbeitsVerzeichnis verzeichnis;
    verzeichnis.Schreibe("FCONFIG.DAT", FconfigDatei());
    TEinstellungen einstellungen;
    TSprachTabelle sprachTabelle;
    LeseEinstellungen(einstellungen, sprachTabelle, {});
    EXPECT_TRUE(einstellungen.roll_balken);
    EXPECT_EQ(einstellungen.save_file_nr, 4);
}

} // namespace
