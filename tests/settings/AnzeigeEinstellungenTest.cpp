/*
 * Checks how the [Anzeige] section of the ini text becomes scale factor, full-screen flag and
 * screen number. Each case passes ini text through RanglisteIniAus() to the reader, and the tests
 * cover the defaults, accepted spellings and rejected values in turn. An empty factor in the
 * result means that the scale is to follow the screen, while a section that says nothing gives the
 * factor 1.
 */
#include "settings/AnzeigeEinstellungen.h"

#include <gmock/gmock.h>

#include "settings/RanglisteIni.h"
#include "tests/support/IniFaelle.h"

namespace {

// Takes the ini text straight from memory, so these cases need no file on disk.
TAnzeigeEinstellungen Lies(const QByteArray &inhalt)
{
    return LeseAnzeigeEinstellungen(RanglisteIniAus(inhalt));
}

} // namespace

// Without the section, or with its values empty, the window is the designed one where it opens.
TEST(AnzeigeEinstellungen, WithoutTheSectionTheWindowIsTheDesignedLayoutWhereItOpens)
{
    // Four ways to say nothing: no text at all, only another section, an empty section, and keys
    // without values. An empty value counts like an absent key, not as a bad value.
    for (const QByteArray &inhalt :
         {QByteArray(), QByteArray("[Datenbank]\nServer=localhost\n"), QByteArray("[Anzeige]\n"),
          QByteArray("[Anzeige]\nSkalierung =\nVollbild=\nBildschirm=\n")}) {
        const TAnzeigeEinstellungen anzeige = Lies(inhalt);
        // An empty optional would not equal 1.0, so this also rules out scaling to the screen as
        // the default.
        EXPECT_EQ(anzeige.skalierung, 1.0) << inhalt.constData();
        EXPECT_FALSE(anzeige.vollbild);
        EXPECT_EQ(anzeige.bildschirm, std::nullopt);
    }
    // An ini file that does not exist is no error either.
    EXPECT_EQ(LeseAnzeigeEinstellungen(TRanglisteIni(QStringLiteral("gibt-es-nicht.ini"))).skalierung, 1.0);
}

TEST(AnzeigeEinstellungen, ReadsFactorFullScreenAndScreen)
{
    struct TFall
    {
        const char *inhalt;
        // Empty for the word Bildschirm, in contrast to the default 1.0 of an absent key.
        std::optional<double> skalierung;
        bool vollbild;
        std::optional<int> bildschirm;
    };
    // Point and comma both serve as decimal sign, 0.5 and 8 are the limits and still allowed, and
    // section names, keys and words may be in any letter case. The screen number is passed on as
    // written, so 2 stays 2.
    const TFall faelle[] = {
        {"[Anzeige]\nSkalierung = 1.5\n", 1.5, false, std::nullopt},
        {"[Anzeige]\nSkalierung=1,25\n", 1.25, false, std::nullopt},
        {"[Anzeige]\nSkalierung=2\nVollbild=ja\n", 2.0, true, std::nullopt},
        {"[Anzeige]\nSkalierung=0.5\n", 0.5, false, std::nullopt},
        {"[Anzeige]\nSkalierung=8\n", 8.0, false, std::nullopt},
        {"[Anzeige]\nSkalierung=Bildschirm\nVollbild=ja\nBildschirm=2\n", std::nullopt, true, 2},
        {"[anzeige]\nskalierung=bildschirm\nvollbild=NEIN\nbildschirm=1\n", std::nullopt, false, 1},
        {"[Anzeige]\nVollbild=Ja\n", 1.0, true, std::nullopt},
    };
    for (const TFall &fall : faelle) {
        const TAnzeigeEinstellungen anzeige = Lies(fall.inhalt);
        // Comparing doubles exactly is fine here: 0.5, 1.25, 1.5 and the whole numbers have exact
        // binary forms.
        EXPECT_EQ(anzeige.skalierung, fall.skalierung) << fall.inhalt;
        EXPECT_EQ(anzeige.vollbild, fall.vollbild) << fall.inhalt;
        EXPECT_EQ(anzeige.bildschirm, fall.bildschirm) << fall.inhalt;
    }
}

TEST(AnzeigeEinstellungen, ABadValueOrAnUnknownKeyIsAnErrorNamingTheKey)
{
    // 0.4 and 8.5 lie just outside the range. The others fail by their form: 1.5x has a tail, 1e1
    // uses an exponent, and yes or 1 is not taken for ja. The first case of each key spells the
    // message from the file name on, the later ones only the part with the bad value. The last
    // case shows that a valid key beside it does not excuse a misspelt one.
    ErwarteAbgelehnt(
        [](const TRanglisteIni &ini) { LeseAnzeigeEinstellungen(ini); },
        {
            {"[Anzeige]\nSkalierung=gross\n",
             "Rangliste.ini, [Anzeige]: Skalierung \"gross\" ist weder ein Faktor von 0.5 bis 8 wie 1.5 noch "
             "Bildschirm"},
            {"[Anzeige]\nSkalierung=0\n", "[Anzeige]: Skalierung \"0\" ist weder ein Faktor"},
            {"[Anzeige]\nSkalierung=0.4\n", "Skalierung \"0.4\" ist weder ein Faktor"},
            {"[Anzeige]\nSkalierung=8.5\n", "Skalierung \"8.5\" ist weder ein Faktor"},
            {"[Anzeige]\nSkalierung=-1\n", "Skalierung \"-1\" ist weder ein Faktor"},
            {"[Anzeige]\nSkalierung=1.5x\n", "Skalierung \"1.5x\" ist weder ein Faktor"},
            {"[Anzeige]\nSkalierung=1e1\n", "Skalierung \"1e1\" ist weder ein Faktor"},
            {"[Anzeige]\nVollbild=yes\n", "Rangliste.ini, [Anzeige]: Vollbild \"yes\" ist weder ja noch nein"},
            {"[Anzeige]\nVollbild=1\n", "Vollbild \"1\" ist weder ja noch nein"},
            {"[Anzeige]\nBildschirm=0\n", "Rangliste.ini, [Anzeige]: Bildschirm \"0\" ist keine Bildschirmnummer ab 1"},
            {"[Anzeige]\nBildschirm=zwei\n", "Bildschirm \"zwei\" ist keine Bildschirmnummer"},
            {"[Anzeige]\nBildschirm=1.5\n", "Bildschirm \"1.5\" ist keine Bildschirmnummer"},
            {"[Anzeige]\nBildschirm=-1\n", "Bildschirm \"-1\" ist keine Bildschirmnummer"},
            {"[Anzeige]\nVollbild=ja\nSkalieren=2\n",
             "Rangliste.ini, [Anzeige]: unbekannter Schlüssel Skalieren (bekannt sind Skalierung, Vollbild, "
             "Bildschirm)"},
        });
}
