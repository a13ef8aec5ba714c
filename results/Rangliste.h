#pragma once

#include <vector>

#include <QString>
#include <QStringDecoder>
#include <QStringList>

// The fetched result of the ranking query, held in memory, with the cursor that the pager moves.
// A row's 1-based number is its rank on the display. Every value is text already, made once while
// fetching; all values share one buffer, so a large event costs little more than its text.
class TRangliste final
{
public:
    // No result open: no columns, no rows.
    TRangliste() = default;
    explicit TRangliste(QStringList spaltenNamen, std::vector<bool> rechtsbuendig = {});

    bool istOffen() const { return !spaltenNamen_.isEmpty(); }
    int zeilenAnzahl() const { return zeilen_; }
    int spaltenAnzahl() const { return int(spaltenNamen_.size()); }
    const QString &spaltenName(int spalte) const { return spaltenNamen_[spalte]; }
    bool rechtsbuendig(int spalte) const;
    // zeile is 0-based here, as in the grid's model.
    QStringView wert(int zeile, int spalte) const;

    // Cursor: the 1-based number of the current row, 0 when there is none.
    int zeilenNr() const { return zeilenNr_; }
    void ersteZeile();
    void letzteZeile();
    void naechsteZeile();

    // Filling, row by row: each row takes exactly spaltenAnzahl() values.
    void fuegeWertAn(QStringView text);
    void fuegeWertAn(QLatin1StringView text);
    void fuegeWertAn(QStringDecoder &dekodierer, QByteArrayView bytes);
    // Text in the ANSI code page of the competition software.
    void FuegeAnsiWertAn(QByteArrayView bytes);
    // After the last row: puts the cursor on the first row and gives back spare capacity.
    void abschliessen();

private:
    void wertFertig();

    QStringList spaltenNamen_;
    std::vector<bool> rechtsbuendig_;
    QString texte_;
    std::vector<quint32> enden_; // end of each value in texte_, row by row
    qsizetype werteDerZeile_ = 0; // values of the row being filled
    int zeilen_ = 0;
    int zeilenNr_ = 0;
};
