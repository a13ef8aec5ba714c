#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringDecoder>
#include <QStringList>

// The fetched result of the ranking query, held in memory, with the cursor that the pager moves.
// A row's 1-based number is its rank on the display. Every value is text already, made once while
// fetching; the values fill blocks of one size one after the other, so a large event costs little
// more than its text. Blocks of one size, never grown nor copied, are what the allocator hands out
// again for the next reload: a buffer that doubled as it filled left the holes of its smaller
// copies behind, reload after reload.
class TRangliste final
{
public:
    // No result open: no columns, no rows.
    TRangliste() = default;
    explicit TRangliste(QStringList spaltenNamen, std::vector<bool> rechtsbuendig = {});

    bool IstOffen() const { return !spaltenNamen_.isEmpty(); }
    int ZeilenAnzahl() const { return zeilen_; }
    int SpaltenAnzahl() const { return int(spaltenNamen_.size()); }
    const QString &SpaltenName(int spalte) const { return spaltenNamen_[spalte]; }
    bool Rechtsbuendig(int spalte) const;
    // zeile is 0-based here, as in the grid's model.
    QStringView Wert(int zeile, int spalte) const;

    // Cursor: the 1-based number of the current row, 0 when there is none.
    int ZeilenNr() const { return zeilenNr_; }
    void GeheZurErstenZeile();
    void GeheZurLetztenZeile();
    void GeheZurNaechstenZeile();

    // Filling, row by row: each row takes exactly SpaltenAnzahl() values.
    void FuegeWertAn(QStringView text);
    void FuegeWertAn(QLatin1StringView text);
    void FuegeWertAn(QStringDecoder &dekodierer, QByteArrayView bytes);
    // Text in the ANSI code page of the competition software.
    void FuegeAnsiWertAn(QByteArrayView bytes);
    // After the last row: puts the cursor on the first row and gives back spare capacity.
    void SchliesseAb();

    // Characters in a block: more than the longest text a VARCHAR column holds. A longer text (of a
    // text BLOB) keeps its first block's worth.
    static constexpr qsizetype blockZeichen = qsizetype(1) << 17;
    // Ends of values in a block of them.
    static constexpr std::size_t blockEnden = std::size_t(1) << 15;

private:
    // Room for that many characters of the next value, in one block, at the position returned.
    QChar *Platz(qsizetype zeichen);
    void SchliesseWertAb(qsizetype zeichen);
    quint32 Ende(std::size_t index) const;

    QStringList spaltenNamen_;
    std::vector<bool> rechtsbuendig_;
    // Blocks are written once, while the result is fetched; a copy (for the web view) shares them.
    std::vector<std::shared_ptr<QChar[]>> texte_;
    qsizetype belegt_ = 0;                          // characters in all blocks, counted from the first
    qsizetype anfang_ = 0;                          // where the value being added starts
    std::vector<std::shared_ptr<quint32[]>> enden_; // end of each value, counted as belegt_, row by row
    std::size_t werte_ = 0;
    qsizetype werteDerZeile_ = 0; // values of the row being filled
    int zeilen_ = 0;
    int zeilenNr_ = 0;
};

// No cell or title of the grid shows more than a line of its widest column. Longer texts, such as
// 32000 characters of a text column or a megabyte line of a language file, are cut to this many
// characters: eliding them afresh at every paint would freeze the display for a second each time.
inline constexpr qsizetype gezeigteZeichen = 1000;

// A cell's text as the grid shows it; zeile and spalte 0-based.
QStringView GezeigterWert(const TRangliste &rangliste, int zeile, int spalte);
// A column's title as the grid shows it: the title set, or the column's database name where it is empty.
QString GezeigterTitel(const TRangliste &rangliste, int spalte, const QString &titel);
