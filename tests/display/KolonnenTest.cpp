#include <gmock/gmock.h>

#include <QHeaderView>

#include "settings/AnsiText.h"
#include "tests/display/FensterTest.h"

namespace {

// A language file of the installation: line k reads "Text k" except the ones given.
QByteArray Sprachdatei(int zeilen, const std::map<int, QString> &texte)
{
    QByteArray datei;
    for (int k = 1; k <= zeilen; ++k) {
        const auto text = texte.find(k);
        datei += KodiereAnsi(text != texte.end() ? text->second : QStringLiteral("Text %1").arg(k)).value();
        datei += "\r\n";
    }
    return datei;
}

} // namespace

class Kolonnen : public TFensterTest
{
protected:
    QStringList Titel() const
    {
        QStringList titel;
        for (int spalte = 0; spalte < Gitter()->model()->columnCount(); ++spalte)
            titel.append(Gitter()->model()->headerData(spalte, Qt::Horizontal).toString());
        return titel;
    }
    std::vector<int> Breiten() const
    {
        std::vector<int> breiten;
        for (int spalte = 0; spalte < Gitter()->model()->columnCount(); ++spalte)
            breiten.push_back(Gitter()->columnWidth(spalte));
        return breiten;
    }
    void Zeichne() const { Gitter()->viewport()->grab(); }
};

TEST_F(Kolonnen, TitlesComeFromTheLanguageFileOnceTheCellsArePainted)
{
    verzeichnis.schreibe(QStringLiteral("SPRACH_TABELLE.DEU"),
                         Sprachdatei(600, {{354, QStringLiteral("Name")},
                                           {355, QStringLiteral("Vorname")},
                                           {370, QStringLiteral("Ort")},
                                           {371, QStringLiteral("Gesellschaft")}}));
    LegeEventAn(verzeichnis, Rangfolge(3));
    Oeffne();
    EXPECT_THAT(Titel(), testing::ElementsAre("RESULTAT", "NAME", "VORNAME", "JAHRGANG", "ALTERSKAT", "VEREINORT",
                                              "VEREINNAME"))
        << "a fresh set of columns carries the database's names until its cells paint";
    Zeichne();
    EXPECT_THAT(Titel(), testing::ElementsAre("Res.", "Name", "Vorname", "Jg.", "AK.", "Ort", "Gesellschaft"));
    EXPECT_EQ(Gitter()->horizontalHeader()->font().pixelSize(), 19);
}

TEST_F(Kolonnen, WithoutALanguageFileFourColumnsKeepTheDatabasesNames)
{
    LegeEventAn(verzeichnis, Rangfolge(3));
    Oeffne();
    Zeichne();
    EXPECT_THAT(Titel(), testing::ElementsAre("Res.", "NAME", "VORNAME", "Jg.", "AK.", "VEREINORT", "VEREINNAME"));
}

TEST_F(Kolonnen, AShortLanguageFileTitlesOnlyWhatItHas)
{
    verzeichnis.schreibe(QStringLiteral("SPRACH_TABELLE.DEU"), Sprachdatei(360, {{354, QStringLiteral("Nachname")}}));
    LegeEventAn(verzeichnis, Rangfolge(3));
    Oeffne();
    Zeichne();
    EXPECT_THAT(Titel(), testing::ElementsAre("Res.", "Nachname", "Text 355", "Jg.", "AK.", "VEREINORT", "VEREINNAME"));
}

TEST_F(Kolonnen, AnEmptyRankingPaintsNoCellSoAllColumnsKeepTheDatabasesNames)
{
    verzeichnis.schreibe(QStringLiteral("SPRACH_TABELLE.DEU"), Sprachdatei(600, {}));
    LegeEventAn(verzeichnis, {});
    Oeffne();
    Zeichne();
    EXPECT_THAT(Titel(), testing::ElementsAre("RESULTAT", "NAME", "VORNAME", "JAHRGANG", "ALTERSKAT", "VEREINORT",
                                              "VEREINNAME"));
}

TEST_F(Kolonnen, EveryReloadRestoresTheFixedWidths)
{
    LegeEventAn(verzeichnis, Rangfolge(5));
    Oeffne();
    const std::vector<int> fest{50, 155, 120, 60, 30, 175, 600};
    EXPECT_EQ(Breiten(), fest);
    for (int spalte = 0; spalte < 7; ++spalte)
        Gitter()->setColumnWidth(spalte, 10 + spalte);
    Tick(); // five rows fit one page: every tick reloads
    EXPECT_EQ(Breiten(), fest);
    int summe = 0;
    for (int breite : fest)
        summe += breite;
    EXPECT_GT(summe, Gitter()->viewport()->width()) << "the club name is cut at the grid's edge";
}
