/*
 * Checks the ranking grid's columns through the real window: where their titles come from, how
 * wide they are, and how cells and titles too wide for them are cut. A test first writes the
 * optional language file and the event into the working folder, then calls Oeffne, which must find
 * both there. Titles change only when cells paint, so tests that expect the final ones call
 * Zeichne before reading them. The two cutting tests compare pixels: one against a cell painted by
 * Zelle, the other against the same title in a wider column.
 */
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStringEncoder>

#include <gmock/gmock.h>

#include "results/RanglistenAbfrage.h"
#include "settings/AnsiText.h"
#include "tests/support/FensterTest.h"

namespace {

// A language file of the installation: line k reads "Text k" except the ones given.
QByteArray Sprachdatei(int zeilen, const std::map<int, QString> &texte)
{
    QByteArray datei;
    // Counts from 1 like the line numbers of the file, so key 354 becomes its 354th line. A key
    // above zeilen is never looked up and leaves no trace.
    for (int k = 1; k <= zeilen; ++k) {
        const auto text = texte.find(k);
        datei += KodiereAnsi(text != texte.end() ? text->second : QStringLiteral("Text %1").arg(k)).value();
        datei += "\r\n";
    }
    return datei;
}

// A cell as the grid must show it: the text 2 pixels inside either edge, the part beyond the cell cut off.
QImage Zelle(QSize groesse, const QFont &schrift, const QColor &grund, Qt::Alignment ausrichtung, const QString &text,
             QImage::Format format)
{
    // Takes the format of the grabbed picture, because QImage compares images of different formats
    // as unequal even where they look the same.
    QImage bild(groesse, format);
    bild.fill(grund);
    QPainter maler(&bild);
    maler.setFont(schrift);
    maler.setPen(Qt::black);
    // TextDontClip lets text run over the 2-pixel margin, so only the image's edge cuts it. In a
    // cell 50 pixels wide the text gets x 2 to 47; if it is longer, left-aligned text loses its
    // end and right-aligned text its beginning.
    maler.drawText(QRect(QPoint(0, 0), groesse).adjusted(2, 0, -2, 0),
                   int(ausrichtung | Qt::AlignVCenter) | Qt::TextDontClip, text);
    return bild;
}

} // namespace

class Kolonnen : public TFensterTest
{
protected:
    // Reads the model's header data, not the painted header, so it shows whether painting the
    // cells has put new titles into the model.
    QStringList Titel() const
    {
        QStringList titel;
        for (int spalte = 0; spalte < Gitter()->model()->columnCount(); ++spalte)
            titel.append(Gitter()->model()->headerData(spalte, Qt::Horizontal).toString());
        return titel;
    }
    // Asks the view, since widths belong to it and not to the model; the order is that of the
    // model's columns, as in Titel.
    std::vector<int> Breiten() const
    {
        std::vector<int> breiten;
        for (int spalte = 0; spalte < Gitter()->model()->columnCount(); ++spalte)
            breiten.push_back(Gitter()->columnWidth(spalte));
        return breiten;
    }
    // The picture is thrown away: grab() paints the viewport at once, without waiting for the
    // event loop, and that painting is what sets the titles.
    void Zeichne() const { Gitter()->viewport()->grab(); }
};

TEST_F(Kolonnen, TitlesComeFromTheLanguageFileOnceTheCellsArePainted)
{
    verzeichnis.Schreibe(QStringLiteral("SPRACH_TABELLE.DEU"),
                         Sprachdatei(600,
                                     {{354, QStringLiteral("Name")},
                                      {355, QStringLiteral("Vorname")},
                                      {370, QStringLiteral("Ort")},
                                      {371, QStringLiteral("Gesellschaft")}}));
    LegeEventAn(verzeichnis, Rangfolge(3));
    Oeffne();
    EXPECT_THAT(Titel(),
                testing::ElementsAre("RESULTAT", "NAME", "VORNAME", "JAHRGANG", "ALTERSKAT", "VEREINORT", "VEREINNAME"))
        << "a fresh set of columns carries the database's names until its cells paint";
    Zeichne();
    // "Res.", "Jg." and "AK." come from no line of this file, whose other lines read "Text k";
    // only the four lines given above show up as titles.
    EXPECT_THAT(Titel(), testing::ElementsAre("Res.", "Name", "Vorname", "Jg.", "AK.", "Ort", "Gesellschaft"));
    EXPECT_EQ(Gitter()->horizontalHeader()->font().pixelSize(), 19);
}

TEST_F(Kolonnen, WithoutALanguageFileFourColumnsKeepTheDatabasesNames)
{
    LegeEventAn(verzeichnis, Rangfolge(3));
    Oeffne();
    Zeichne();
    // The three short titles need no file and appear with the first painted cell; the other four
    // stay as the query named them.
    EXPECT_THAT(Titel(), testing::ElementsAre("Res.", "NAME", "VORNAME", "Jg.", "AK.", "VEREINORT", "VEREINNAME"));
}

TEST_F(Kolonnen, AShortLanguageFileTitlesOnlyWhatItHas)
{
    // 360 lines hold 354 and 355 but end before 370 and 371, so the name columns get titles and
    // the two club columns do not.
    verzeichnis.Schreibe(QStringLiteral("SPRACH_TABELLE.DEU"), Sprachdatei(360, {{354, QStringLiteral("Nachname")}}));
    LegeEventAn(verzeichnis, Rangfolge(3));
    Oeffne();
    Zeichne();
    EXPECT_THAT(Titel(), testing::ElementsAre("Res.", "Nachname", "Text 355", "Jg.", "AK.", "VEREINORT", "VEREINNAME"));
}

TEST_F(Kolonnen, AnEmptyRankingPaintsNoCellSoAllColumnsKeepTheDatabasesNames)
{
    // Each line reads "Text k", so a title wrongly taken from the file would stand out, for
    // example as "Text 354".
    verzeichnis.Schreibe(QStringLiteral("SPRACH_TABELLE.DEU"), Sprachdatei(600, {}));
    LegeEventAn(verzeichnis, {});
    Oeffne();
    Zeichne();
    // Even the three titles that need no language file wait for a painted cell.
    EXPECT_THAT(
        Titel(),
        testing::ElementsAre("RESULTAT", "NAME", "VORNAME", "JAHRGANG", "ALTERSKAT", "VEREINORT", "VEREINNAME"));
}

TEST_F(Kolonnen, EveryReloadRestoresTheFixedWidths)
{
    LegeEventAn(verzeichnis, Rangfolge(5));
    Oeffne();
    const std::vector<int> fest{50, 155, 120, 60, 30, 175, 600};
    EXPECT_EQ(Breiten(), fest);
    // Sets 10 to 16 pixels, none of which is a fixed width, so a column the reload leaves alone is
    // noticed.
    for (int spalte = 0; spalte < 7; ++spalte)
        Gitter()->setColumnWidth(spalte, 10 + spalte);
    Tick(); // five rows fit one page: every tick reloads
    EXPECT_EQ(Breiten(), fest);
    int summe = 0;
    for (int breite : fest)
        summe += breite;
    // The fixed widths add up to 1190 pixels.
    EXPECT_GT(summe, Gitter()->viewport()->width()) << "the club name is cut at the grid's edge";
}

TEST_F(Kolonnen, ACellTooNarrowForItsTextShowsItCutAtTheEdgeNeverElided)
{
    std::vector<TSchuetze> schuetzen = Rangfolge(3);
    TSchuetze &lang = schuetzen[1]; // not the current row, which carries the focus frame
    lang.name = QStringLiteral("Ausserordentlich-Langername-Bindestr");
    lang.vorname = QStringLiteral("Maximiliane-Josefine");
    lang.altersKat = QStringLiteral("SV");
    lang.vereinOrt = QStringLiteral("Niederbipp-Oberbipp-Wolfisberg");
    lang.vereinName = QStringLiteral("Schützengesellschaft der Stadt Langenthal und Landschaft Oberaargau");
    LegeEventAn(verzeichnis, schuetzen);
    Oeffne();
    // One picture serves all seven cases, so every cell is judged in the same state of the grid.
    const QImage sicht = Gitter()->viewport()->grab().toImage();
    const QColor grund = Gitter()->palette().color(QPalette::Base);
    struct TFall
    {
        int spalte;
        QString text;
        // Decides which end of a long text is lost: the beginning where aligned right, the end
        // where aligned left.
        Qt::Alignment ausrichtung;
    };
    const TFall faelle[] = {
        {0, QStringLiteral("99998"), Qt::AlignRight}, // wider than its 50 pixels: its end shows
        {1, lang.name, Qt::AlignLeft},
        {2, lang.vorname, Qt::AlignLeft},
        {3, QStringLiteral("1980"), Qt::AlignRight},
        {4, QStringLiteral("SV"), Qt::AlignLeft}, // the 30-pixel column shows the category whole
        {5, lang.vereinOrt, Qt::AlignLeft},
        {6, lang.vereinName, Qt::AlignLeft}, // cut by the grid's edge as well
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.spalte);
        const QRect zelle = Gitter()->visualRect(Gitter()->model()->index(1, fall.spalte));
        // The last column reaches beyond the viewport, so only the part of it that was painted can
        // be compared.
        const QRect sichtbar = zelle & sicht.rect();
        // copy() takes a null rectangle as the whole image, so a cell out of sight must stop the
        // test here.
        ASSERT_FALSE(sichtbar.isEmpty());
        // Painted at the cell's full size and cut afterwards, so that the alignment refers to the
        // whole cell; the shift turns viewport coordinates into the cell's own.
        const QImage erwartet = Zelle(zelle.size(), Gitter()->font(), grund, fall.ausrichtung, fall.text,
                                      sicht.format())
                                    .copy(sichtbar.translated(-zelle.topLeft()));
        EXPECT_TRUE(sicht.copy(sichtbar) == erwartet) << fall.text.toStdString();
    }
}

// A title wider than its column starts at the column's left, as its cells do, and is cut at the
// right edge: the 155 pixels of the name column show what the title shows in a column wide enough
// for it, neither shifted to its middle nor shortened to "…".
TEST_F(Kolonnen, ATitleTooWideForItsColumnIsDrawnFromTheLeftAndCutAtTheRightEdge)
{
    const QString titel = QStringLiteral("Familienname des Schützen");
    verzeichnis.Schreibe(QStringLiteral("SPRACH_TABELLE.DEU"), Sprachdatei(600, {{354, titel}}));
    LegeEventAn(verzeichnis, Rangfolge(3));
    Oeffne();
    Zeichne();
    QHeaderView *kopf = Gitter()->horizontalHeader();
    // Makes sure the long title has arrived; otherwise the comparison below would pass on a short
    // one.
    ASSERT_EQ(kopf->model()->headerData(kolonne_name, Qt::Horizontal).toString(), titel);
    const int breite = Gitter()->columnWidth(kolonne_name);
    ASSERT_GT(QFontMetrics(kopf->font()).horizontalAdvance(titel), breite) << "the title must be too wide";
    // Grabs breite pixels from the section's left edge, even after the column is widened, because
    // breite keeps the old width. Both pictures therefore have the same size.
    const auto abschnitt = [&] {
        return kopf->viewport()
            ->grab(QRect(kopf->sectionViewportPosition(kolonne_name), 0, breite, kopf->height()))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage geschnitten = abschnitt();

    // Twice the title's width leaves room for all of it, so this drawing shows the title's start
    // as it looks uncut.
    Gitter()->setColumnWidth(kolonne_name, 2 * QFontMetrics(kopf->font()).horizontalAdvance(titel));
    const QImage ganz = abschnitt();
    // The column's right edge carries its line; what lies left of it is the title's.
    const QRect text(0, 0, breite - 2, kopf->height());
    EXPECT_TRUE(geschnitten.copy(text) == ganz.copy(text));
}
