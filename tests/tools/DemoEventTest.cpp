/*
 * Checks the demo event by reading it back, partly as raw bytes and partly through the classes the
 * display itself uses for settings, language tables, pictures and the ranking. The fixture writes
 * a new event for each test into a working directory of its own. The ranking from the database is
 * compared with one sorted here from the generated shooters, which works only because
 * DemoSchuetzen() gives the same shooters on each call and their order matches their numbers in
 * the table. The remaining tests cover the seed, later additions and the folders that are refused.
 */
#include "tools/DemoEvent.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <set>
#include <tuple>

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gmock/gmock.h>

#include "bilder/JpegBild.h"
#include "bilder/SponsorBilder.h"
#include "results/RanglistenAbfrage.h"
#include "results/ResultatVerbindung.h"
#include "settings/Einstellungen.h"
#include "settings/SprachTabelle.h"
#include "tests/support/ArbeitsVerzeichnis.h"
#include "tests/support/QStringDrucken.h"
#include "tools/DemoSchuetzen.h"
#include "tools/EventDatenbank.h"

using testing::Gt;
using testing::SizeIs;

namespace {

// A file that cannot be opened fails the test but does not end it; the caller then gets empty
// contents.
QByteArray Inhalt(const QString &pfad)
{
    QFile datei(pfad);
    EXPECT_TRUE(datei.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return datei.readAll();
}

// The lines of a file whose every line ends in CR LF; a bare CR or LF anywhere fails the test.
QList<QByteArray> CrLfZeilen(const QByteArray &inhalt)
{
    EXPECT_TRUE(inhalt.endsWith("\r\n"));
    // Splitting at LF leaves an empty piece after the last line end: "1\r\n2\r\n" gives "1\r",
    // "2\r" and "". That piece is checked and dropped, and the CR is then cut from the others.
    QList<QByteArray> zeilen = inhalt.split('\n');
    EXPECT_TRUE(zeilen.back().isEmpty());
    zeilen.removeLast();
    for (QByteArray &zeile : zeilen) {
        EXPECT_TRUE(zeile.endsWith('\r')) << "line without CR: " << zeile.toStdString();
        zeile.chop(1);
        EXPECT_FALSE(zeile.contains('\r'));
    }
    return zeilen;
}

// A shooter as the ranking shows him: result, surname, first name.
using TRangZeile = std::tuple<QString, QString, QString>;

// The ranking the display must show for these shooters (numbered from 1 in this order): results
// above 0, best first, equal results by age, the older first, then by number.
std::vector<TRangZeile> ErwarteteRangliste(const std::vector<TSchuetze> &schuetzen)
{
    // Positions are sorted instead of shooters, because the position is the last tie-break.
    std::vector<std::size_t> reihe;
    for (std::size_t i = 0; i < schuetzen.size(); ++i) {
        // A missing result and a result of 0 both drop out here, which is what allows the
        // comparison below to dereference resultat. It dereferences geburtsdatum as well, so each
        // shooter with a result needs one.
        if (schuetzen[i].resultat.value_or(0) > 0)
            reihe.push_back(i);
    }
    // Tuples compare element by element in ascending order, so the negated result puts the highest
    // first. With results 90, 95 and 95 at positions 0, 1 and 2, and the shooter at 2 older than
    // the one at 1, the order is 2, 1, 0.
    std::sort(reihe.begin(), reihe.end(), [&](std::size_t a, std::size_t b) {
        return std::tuple(-*schuetzen[a].resultat, *schuetzen[a].geburtsdatum, a)
            < std::tuple(-*schuetzen[b].resultat, *schuetzen[b].geburtsdatum, b);
    });
    std::vector<TRangZeile> zeilen;
    for (std::size_t i : reihe)
        zeilen.emplace_back(QString::number(*schuetzen[i].resultat), schuetzen[i].name, schuetzen[i].vorname);
    return zeilen;
}

// Gives the rows the same form as ErwarteteRangliste(), the result as text too, so that the two
// lists can be compared directly.
std::vector<TRangZeile> Rangliste(TRangliste &&rangliste)
{
    std::vector<TRangZeile> zeilen;
    for (int z = 0; z < rangliste.ZeilenAnzahl(); ++z)
        zeilen.emplace_back(rangliste.Wert(z, kolonne_resultat).toString(), rangliste.Wert(z, kolonne_name).toString(),
                            rangliste.Wert(z, kolonne_vorname).toString());
    return zeilen;
}

// The demo event, written into the test's working directory, where the display would run.
class DemoEventVerzeichnis : public testing::Test
{
protected:
    void SetUp() override { LegeDemoEventAn(verzeichnis.Pfad()); }

    // Each call opens a new connection and sets no database folder, so the event is found as the
    // display finds it, from the working directory.
    std::vector<TRangZeile> RanglisteDerDatenbank() const
    {
        TResultatVerbindung verbindung;
        return Rangliste(verbindung.FuehreRanglisteAus());
    }

    qint64 ZeilenDerTabelle() const
    {
        TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        // -1 stands for a query without a value and can never equal an expected count.
        return datenbank.LiesGanzzahl(QStringLiteral("SELECT COUNT(*) FROM fsschuetzen")).value_or(-1);
    }

    TArbeitsVerzeichnis verzeichnis;
};

TEST_F(DemoEventVerzeichnis, SettingsFileHasTwentyCrLfLinesThatLeadTheDisplayToItsWorkingDirectory)
{
    const QList<QByteArray> zeilen = CrLfZeilen(Inhalt(verzeichnis.Pfad(QStringLiteral("FCONFIG.DAT"))));
    ASSERT_THAT(zeilen, SizeIs(20));
    EXPECT_EQ(zeilen[13], QByteArray()) << "line 14, the database folder";
    EXPECT_EQ(zeilen[16], "N") << "line 17, the scroll-bar option";

    // The same file is now read by the display's own reader, so a value on the wrong line shows up
    // even if the raw lines look right.
    TEinstellungen einstellungen;
    TSprachTabelle sprachTabelle;
    LeseEinstellungen(einstellungen, sprachTabelle, {});
    EXPECT_EQ(sprachTabelle.akt_sprache, sprache_deutsch);
    EXPECT_EQ(einstellungen.anzahl_vereine, qint32(DemoVereine().size()));
    EXPECT_FALSE(einstellungen.save_dir.isEmpty());
    EXPECT_EQ(einstellungen.save_file_nr, 1);
    EXPECT_FALSE(einstellungen.roll_balken);

    TResultatVerbindung verbindung;
    verbindung.SetzeDatenbankOrt(einstellungen.db_dir);
    EXPECT_EQ(verbindung.Datenbank(), "fs.fdb");
    EXPECT_GT(verbindung.FuehreRanglisteAus().ZeilenAnzahl(), 0);
}

struct TSprachFall
{
    const char *datei;
    e_sprache sprache;
    std::array<const char *, 4> titel; // lines 354, 355, 370, 371
};

void PrintTo(const TSprachFall &fall, std::ostream *aus)
{
    *aus << fall.datei;
}

// Combines the event directory with a parameter, so the event is written anew for each language.
class DemoSprachDatei : public DemoEventVerzeichnis, public testing::WithParamInterface<TSprachFall>
{
};

TEST_P(DemoSprachDatei, Holds600AnsiLinesWithTheColumnTitlesOnTheirLines)
{
    const TSprachFall &fall = GetParam();
    const QByteArray inhalt = Inhalt(verzeichnis.Pfad(QString::fromLatin1(fall.datei)));
    const QList<QByteArray> zeilen = CrLfZeilen(inhalt);
    ASSERT_THAT(zeilen, SizeIs(sprach_tabelle_laenge));
    // In UTF-8 the letters ü, é and à all begin with the byte 0xC3; in windows-1252 that byte
    // alone is Ã, which these texts do not use.
    EXPECT_FALSE(inhalt.contains("\xC3")) << "no UTF-8 sequences: the installation writes windows-1252";

    TSprachTabelle tabelle;
    tabelle.LadeSprachTabelle(fall.sprache);
    // FeldText is indexed by line number from 1, so these numbers need no shift by one, unlike the
    // list of raw lines.
    const std::array<int, 4> titelZeilen{354, 355, 370, 371};
    std::set<QString> titel;
    for (std::size_t i = 0; i < titelZeilen.size(); ++i) {
        EXPECT_EQ(tabelle.FeldText[titelZeilen[i]], QString::fromUtf8(fall.titel[i])) << "line " << titelZeilen[i];
        titel.insert(tabelle.FeldText[titelZeilen[i]]);
    }
    // The first and last lines and the direct neighbours of the titles: a table shifted by one
    // line would put a title on one of them.
    for (int k : {1, 353, 356, 369, 372, 600}) {
        EXPECT_FALSE(tabelle.FeldText[k].isEmpty()) << "line " << k;
        EXPECT_FALSE(titel.contains(tabelle.FeldText[k])) << "line " << k;
    }
}

// Each case is named after the file's extension, DEU, FRA or ITA, because GoogleTest does not
// accept a dot in a test name.
INSTANTIATE_TEST_SUITE_P(
    Sprachen, DemoSprachDatei,
    testing::Values(TSprachFall{"SPRACH_TABELLE.DEU", sprache_deutsch, {"Name", "Vorname", "Ort", "Verein"}},
                    TSprachFall{"SPRACH_TABELLE.FRA", sprache_franzoesisch, {"Nom", "Prénom", "Localité", "Société"}},
                    TSprachFall{"SPRACH_TABELLE.ITA", sprache_italienisch, {"Cognome", "Nome", "Località", "Società"}}),
    [](const auto &info) { return QString::fromLatin1(info.param.datei).section(u'.', 1).toStdString(); });

TEST_F(DemoEventVerzeichnis, SponsorPicturesAreJpegsOfDifferentShapesThatTheDisplayLoadsAndDraws)
{
    int anzahl = 0;
    std::set<std::pair<int, int>> formen;
    // Counts upwards from 1 and stops at the first missing number; the display's own count is
    // compared with the result at the end.
    while (QFile::exists(verzeichnis.Pfad(QStringLiteral("Sponsoring%1.jpg").arg(anzahl + 1)))) {
        ++anzahl;
        SCOPED_TRACE(anzahl);
        TJpegBild bild = TJpegBild::Lade(verzeichnis.Pfad(QStringLiteral("Sponsoring%1.jpg").arg(anzahl)));
        // Must end the test on an empty picture, since a size of 0 by 0 would make the divisor
        // below 0.
        ASSERT_FALSE(bild.Groesse().isEmpty());
        // Reduces the size to its proportions, so that pictures of 800 by 600 and 400 by 300 would
        // both count as 4 by 3, one shape.
        const int ggt = std::gcd(bild.Groesse().width(), bild.Groesse().height());
        formen.emplace(bild.Groesse().width() / ggt, bild.Groesse().height() / ggt);

        QImage flaeche(339, 78, QImage::Format_RGB32);
        flaeche.fill(Qt::yellow);
        QPainter maler(&flaeche);
        bild.Zeichne(maler, flaeche.rect());
        // The painter has to be finished before the image's pixels are read.
        maler.end();
        std::set<QRgb> farben;
        // Every third pixel in both directions is enough: 113 by 26, or 2938 samples, for more
        // than 20 colours.
        for (int y = 0; y < flaeche.height(); y += 3)
            for (int x = 0; x < flaeche.width(); x += 3)
                farben.insert(flaeche.pixel(x, y));
        EXPECT_GT(farben.size(), 20u) << "a drawn picture, not a plain area";
    }
    EXPECT_GE(anzahl, 4);
    EXPECT_GE(formen.size(), 4u) << "pictures of different proportions";

    TSponsorBilder sponsoren;
    sponsoren.LadeSponsorBilder();
    EXPECT_EQ(sponsoren.MaxImageNr(), anzahl);
}

TEST_F(DemoEventVerzeichnis, RankingHasEveryShooterWithAResultInTheTieBreakOrder)
{
    const std::vector<TSchuetze> schuetzen = DemoSchuetzen();
    ASSERT_THAT(schuetzen, SizeIs(demoSchuetzenAnzahl));
    EXPECT_EQ(ZeilenDerTabelle(), demoSchuetzenAnzahl);
    const std::vector<TRangZeile> erwartet = ErwarteteRangliste(schuetzen);
    // Makes sure the demo data has shooters the ranking must leave out; otherwise the comparison
    // below would not test that.
    EXPECT_LT(erwartet.size(), schuetzen.size()) << "some have no result yet or 0";
    EXPECT_GT(erwartet.size(), schuetzen.size() / 2);
    EXPECT_EQ(RanglisteDerDatenbank(), erwartet);
}

TEST_F(DemoEventVerzeichnis, ShootersAreARealisticFieldOfTheThreeLanguageRegions)
{
    const std::vector<TSchuetze> schuetzen = DemoSchuetzen();
    int ohneResultat = 0;
    int nullResultat = 0;
    // Number of shooters for each result above 0; an entry above 1 is a tie.
    std::map<int, int> proResultat;
    std::set<QString> kategorien;
    std::set<int> regionen;
    for (const TSchuetze &s : schuetzen) {
        if (!s.resultat)
            ++ohneResultat;
        else if (*s.resultat == 0)
            ++nullResultat;
        else
            ++proResultat[*s.resultat];
        kategorien.insert(s.altersKat);
        EXPECT_EQ(s.altersKat, AltersKategorie(s.jahrgang));
        // Name and place must both match, so a shooter whose club is not in the list adds no
        // region.
        for (const TDemoVerein &verein : DemoVereine()) {
            if (verein.name == s.vereinName && verein.ort == s.vereinOrt)
                regionen.insert(verein.region);
        }
    }
    EXPECT_GT(ohneResultat, 0);
    EXPECT_GT(nullResultat, 0);
    EXPECT_GT(std::count_if(proResultat.begin(), proResultat.end(), [](const auto &p) { return p.second > 1; }), 5)
        << "results shared by several shooters, so that the tie-break decides";
    EXPECT_GE(kategorien.size(), 5u);
    // Equality, not just inclusion: all three regions occur and no other number does.
    EXPECT_EQ(regionen, (std::set<int>{0, 1, 2}));

    // The letters arrive through the database as the display shows them.
    QString texte;
    // Only ranked shooters are searched, so each letter has to occur in the name of someone with a
    // result above 0.
    for (const auto &[resultat, name, vorname] : RanglisteDerDatenbank())
        texte += name + vorname;
    for (const QChar zeichen : {u'ü', u'ä', u'ö', u'é', u'è', u'ë', u'ò', u'à'})
        EXPECT_TRUE(texte.contains(zeichen)) << QString(zeichen).toStdString();
}

TEST(DemoSchuetzen, AreTheSameForTheSameSeedAndOthersForAnother)
{
    // Makes the fields comparable as plain tuples. A missing result becomes -1, which keeps it
    // apart from a result of 0, and the birth date is joined to the first name, so it must be set
    // for every invented shooter.
    const auto namen = [](const std::vector<TSchuetze> &schuetzen) {
        std::vector<TRangZeile> zeilen;
        for (const TSchuetze &s : schuetzen)
            zeilen.emplace_back(QString::number(s.resultat.value_or(-1)), s.name, s.vorname + *s.geburtsdatum);
        return zeilen;
    };
    EXPECT_EQ(namen(ErfindeSchuetzen(50, 7)), namen(ErfindeSchuetzen(50, 7)));
    EXPECT_NE(namen(ErfindeSchuetzen(50, 7)), namen(ErfindeSchuetzen(50, 8)));
}

TEST_F(DemoEventVerzeichnis, AddedShootersAllAppearInTheRankingInTheirPlaces)
{
    std::vector<TSchuetze> alle = DemoSchuetzen();
    // The three rounds add to the same database, so it holds 1, 21 and then 28 shooters more than
    // at the start, and the second and third rounds also test adding after earlier additions.
    for (const int anzahl : {1, 20, 7}) {
        SCOPED_TRACE(anzahl);
        const std::vector<TSchuetze> neue = FuegeDemoSchuetzenHinzu(verzeichnis.Pfad(), anzahl);
        ASSERT_THAT(neue, SizeIs(anzahl));
        for (const TSchuetze &s : neue)
            EXPECT_THAT(s.resultat.value_or(0), Gt(0));
        const std::size_t vorher = ErwarteteRangliste(alle).size();
        // New shooters go to the end, as they must get higher numbers than those already there; on
        // equal result and age they rank behind them.
        alle.insert(alle.end(), neue.begin(), neue.end());
        const std::vector<TRangZeile> erwartet = ErwarteteRangliste(alle);
        // Holds because each added shooter has a result above 0, so none of them is left out of
        // the ranking.
        EXPECT_EQ(erwartet.size(), vorher + anzahl);
        EXPECT_EQ(RanglisteDerDatenbank(), erwartet);
        EXPECT_EQ(ZeilenDerTabelle(), qint64(alle.size()));
    }
}

TEST(DemoEvent, NeverWritesIntoAFolderThatHoldsAnything)
{
    TArbeitsVerzeichnis verzeichnis;
    // A single file is enough to make the folder count as used; afterwards it must be unchanged
    // and no database may have appeared beside it.
    verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"), "2\r\n");
    EXPECT_THROW(LegeDemoEventAn(verzeichnis.Pfad()), std::runtime_error);
    EXPECT_EQ(Inhalt(verzeichnis.Pfad(QStringLiteral("FCONFIG.DAT"))), "2\r\n");
    EXPECT_FALSE(QFile::exists(verzeichnis.Pfad(QStringLiteral("fs.fdb"))));
}

TEST(DemoEvent, MakesAFolderThatIsMissingAndAddsOnlyToOneWithADatabase)
{
    TArbeitsVerzeichnis verzeichnis;
    const QString anlass = verzeichnis.Pfad(QStringLiteral("neu/anlass"));
    // The refused addition must leave nothing behind, or the creation that follows would find a
    // folder that is not empty. That creation also has to make both missing levels, neu and
    // anlass.
    EXPECT_THROW(FuegeDemoSchuetzenHinzu(anlass, 3), std::runtime_error);
    LegeDemoEventAn(anlass);
    EXPECT_TRUE(QFile::exists(anlass + QStringLiteral("/fs.fdb")));
    EXPECT_THAT(FuegeDemoSchuetzenHinzu(anlass, 3), SizeIs(3));
}

} // namespace
