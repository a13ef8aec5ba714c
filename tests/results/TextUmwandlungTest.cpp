/*
 * Checks how the values of a Firebird row become the texts of a ranking list: character sets,
 * NULLs, dates, and scaled or extreme integers. The tests put rows into fs.fdb in a working
 * directory, run the ranking query through a TResultatVerbindung left at its defaults and compare
 * the cells of the TRangliste it returns. The directory object has to come before the query,
 * because the connection knows the file only by its bare name.
 */
#include <array>
#include <iterator>

#include <gmock/gmock.h>

#include "results/RanglistenAbfrage.h"
#include "results/ResultatVerbindung.h"
#include "tests/support/EventFixture.h"
#include "tests/support/QStringDrucken.h"
#include "tools/EventDatenbank.h"

namespace {

// Directory and connection both end with this function while the caller goes on reading the list,
// so a TRangliste must not depend on an open attachment. The connection is declared last and
// therefore destroyed first, while the directory object still exists.
TRangliste EinzigeZeile(const TSchuetze &schuetze)
{
    TArbeitsVerzeichnis verzeichnis;
    LegeEventAn(verzeichnis, {schuetze});
    TResultatVerbindung verbindung;
    return verbindung.FuehreRanglisteAus();
}

} // namespace

TEST(TextUmwandlung, AccentsArriveFromColumnsWithAndWithoutCharacterSet)
{
    TSchuetze s;
    s.resultat = 97;
    s.name = QStringLiteral("Müller-Lüdenscheidt"); // no character set: ANSI bytes
    s.vorname = QStringLiteral("Jérôme");
    s.vereinOrt = QStringLiteral("Zürich");                      // WIN1252
    s.vereinName = QStringLiteral("Société de tir «La Côte» €"); // UTF8
    s.altersKat = QStringLiteral("V");                           // CHAR(3), blank-padded
    s.jahrgang = 1957;

    // The text columns cannot share one decoding: é is the single byte E9 in Windows-1252 but C3
    // A9 in UTF-8, so one rule for the whole row would garble either Jérôme or Société.
    TRangliste r = EinzigeZeile(s);
    ASSERT_EQ(r.ZeilenAnzahl(), 1);
    EXPECT_EQ(r.Wert(0, kolonne_resultat), u"97");
    EXPECT_EQ(r.Wert(0, kolonne_name), u"Müller-Lüdenscheidt");
    EXPECT_EQ(r.Wert(0, kolonne_vorname), u"Jérôme");
    EXPECT_EQ(r.Wert(0, kolonne_jahrgang), u"1957");
    // The column holds V and two blanks; the padding must not reach the text.
    EXPECT_EQ(r.Wert(0, kolonne_alterskat), u"V");
    EXPECT_EQ(r.Wert(0, kolonne_vereinort), u"Zürich");
    EXPECT_EQ(r.Wert(0, kolonne_vereinname), u"Société de tir «La Côte» €");
    EXPECT_TRUE(r.Rechtsbuendig(kolonne_resultat));
    EXPECT_FALSE(r.Rechtsbuendig(kolonne_name));
}

TEST(TextUmwandlung, NullsAreEmpty)
{
    TArbeitsVerzeichnis verzeichnis;
    {
        // The block ends the creating object's life before the connection under test opens the
        // same file.
        auto datenbank = TEventDatenbank::Anlegen(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        LegeSchuetzenTabelleAn(datenbank);
        // The columns left out of this list are the ones that arrive as NULL.
        datenbank.FuehreAus(QStringLiteral("INSERT INTO fsschuetzen (SchuetzenNr, Resultat) VALUES (1, 50)"));
    }
    TResultatVerbindung verbindung;
    TRangliste r = verbindung.FuehreRanglisteAus();
    ASSERT_EQ(r.ZeilenAnzahl(), 1);
    // Column 0 is the result, 50 in this row, so the check for empty texts starts behind it.
    for (int spalte = 1; spalte < r.SpaltenAnzahl(); ++spalte)
        EXPECT_TRUE(r.Wert(0, spalte).isEmpty()) << spalte;
}

// Another installation's table may declare other types for the same columns.
TEST(TextUmwandlung, DatesTimestampsAndScaledNumbersAreWrittenAsTheGridShowsThem)
{
    TArbeitsVerzeichnis verzeichnis;
    {
        auto datenbank = TEventDatenbank::Anlegen(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        datenbank.FuehreAus(QStringLiteral(
            "CREATE TABLE fsschuetzen (Resultat NUMERIC(6,2), Name CHAR(10) CHARACTER SET UTF8, Vorname BLOB SUB_TYPE "
            "TEXT,"
            " Jahrgang DATE, AltersKat TIMESTAMP, VereinOrt DOUBLE PRECISION, VereinName BIGINT, Altersrang INTEGER)"));
        datenbank.FuehreAus(QStringLiteral("INSERT INTO fsschuetzen VALUES (95.5, 'Känzig', 'Zoë', '1975-03-09', "
                                           "'2026-12-18 09:05:07', 0.5, -42, 1)"));
        // With a scale of 2 the value 0.07 is stored as the integer 7, so the text needs both the
        // zero before the point and the one after it.
        datenbank.FuehreAus(
            QStringLiteral("INSERT INTO fsschuetzen VALUES (0.07, 'Ott', NULL, NULL, NULL, NULL, NULL, 2)"));
    }
    TResultatVerbindung verbindung;
    TRangliste r = verbindung.FuehreRanglisteAus();
    ASSERT_EQ(r.ZeilenAnzahl(), 2);
    EXPECT_EQ(r.Wert(0, 0), u"95.50");
    EXPECT_EQ(r.Wert(0, 1), u"Känzig");
    EXPECT_EQ(r.Wert(0, 2), u"Zoë");
    // Day and month swap places against the SQL literal, and both keep their leading zero:
    // 1975-03-09 is the ninth of March.
    EXPECT_EQ(r.Wert(0, 3), u"09.03.1975");
    EXPECT_EQ(r.Wert(0, 4), u"18.12.2026 09:05:07");
    EXPECT_EQ(r.Wert(0, 5), u"0.5");
    EXPECT_EQ(r.Wert(0, 6), u"-42");
    EXPECT_EQ(r.Wert(1, 0), u"0.07");
    EXPECT_EQ(r.Wert(1, 1), u"Ott");
}

// Every integer type, scaled and plain, at its limits and around zero, where sign and leading zeros go wrong.
TEST(TextUmwandlung, IntegersKeepTheirSignScaleAndExtremes)
{
    struct TFall
    {
        const char *werte; // Name NUMERIC(4,2), Vorname NUMERIC(9,3), Jahrgang NUMERIC(18,4), AltersKat BIGINT,
                           // VereinOrt SMALLINT, VereinName INTEGER
        std::array<const char16_t *, 6> texte;
    };
    // A scaled number is stored as an integer: -0.05 in NUMERIC(4,2) is -5, and dividing by 100
    // gives a whole part of 0 that has lost the sign. The 922337203685477.5807 at scale 4 is the
    // largest 64-bit integer. The smallest BIGINT is written as a subtraction because its digits
    // without the minus sign exceed that range.
    const TFall faelle[] = {
        {"-0.05, -1.5, -922337203685477.5807, -9223372036854775807 - 1, -32768, 0",
         {u"-0.05", u"-1.500", u"-922337203685477.5807", u"-9223372036854775808", u"-32768", u"0"}},
        {"0, 0.001, 922337203685477.5807, 9223372036854775807, 32767, -2147483648",
         {u"0.00", u"0.001", u"922337203685477.5807", u"9223372036854775807", u"32767", u"-2147483648"}},
        {"99.99, -123456.789, 0.0001, 0, -1, 2147483647",
         {u"99.99", u"-123456.789", u"0.0001", u"0", u"-1", u"2147483647"}},
        {"-99.99, 0.01, -0.0001, -1, 7, 10", {u"-99.99", u"0.010", u"-0.0001", u"-1", u"7", u"10"}},
    };

    TArbeitsVerzeichnis verzeichnis;
    {
        auto datenbank = TEventDatenbank::Anlegen(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        datenbank.FuehreAus(
            QStringLiteral("CREATE TABLE fsschuetzen (Resultat INTEGER, Name NUMERIC(4,2), Vorname NUMERIC(9,3), "
                           "Jahrgang NUMERIC(18,4),"
                           " AltersKat BIGINT, VereinOrt SMALLINT, VereinName INTEGER, Altersrang INTEGER)"));
        // Counts down 4, 3, 2, 1 while Altersrang stays 0, so the higher result comes first and
        // the rows return in the order of faelle.
        int resultat = int(std::size(faelle));
        for (const TFall &fall : faelle)
            datenbank.FuehreAus(QStringLiteral("INSERT INTO fsschuetzen VALUES (%1, %2, 0)")
                                    .arg(resultat--)
                                    .arg(QLatin1StringView(fall.werte)));
    }
    TResultatVerbindung verbindung;
    const TRangliste r = verbindung.FuehreRanglisteAus();
    // Must stop the test on a mismatch, since the loop below uses the row number as an index into
    // faelle.
    ASSERT_EQ(r.ZeilenAnzahl(), int(std::size(faelle)));
    for (int zeile = 0; zeile < r.ZeilenAnzahl(); ++zeile)
        for (int spalte = 1; spalte <= 6; ++spalte)
            EXPECT_EQ(r.Wert(zeile, spalte).toString(), QString::fromUtf16(faelle[zeile].texte[spalte - 1]))
                << faelle[zeile].werte << ", column " << spalte;
}
