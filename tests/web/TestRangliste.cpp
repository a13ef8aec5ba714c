/*
 * Builds ranking lists with predictable content. TestZeilen makes the rows as text, and
 * TestRangliste feeds them value by value into a TRangliste and closes it.
 */
#include "tests/web/TestRangliste.h"

#include "results/RanglistenAbfrage.h"

namespace {

QStringList Werte(int zeile)
{
    // Row 100 gives 900, "Name 100", "Vorname 100", 1990, "E", "Ort 3" and "Verein 100". Years
    // repeat after 60 rows and places after 97.
    return {QString::number(1000 - zeile),
            QStringLiteral("Name %1").arg(zeile),
            QStringLiteral("Vorname %1").arg(zeile),
            QString::number(1950 + zeile % 60),
            QStringLiteral("E"),
            QStringLiteral("Ort %1").arg(zeile % 97),
            QStringLiteral("Verein %1").arg(zeile)};
}

} // namespace

std::vector<QStringList> TestZeilen(int zeilen)
{
    std::vector<QStringList> werte;
    for (int zeile = 0; zeile < zeilen; ++zeile)
        werte.push_back(Werte(zeile));
    return werte;
}

TRangliste TestRangliste(const std::vector<QStringList> &zeilen)
{
    QStringList namen;
    for (int kolonne = 0; kolonne < kolonnen_anzahl; ++kolonne)
        namen.append(QString(KolonnenName(e_kolonne(kolonne))).toUpper());
    // The two true flags stand at positions 0 and 3, where Werte puts its numbers.
    TRangliste rangliste(namen, {true, false, false, true, false, false, false});
    for (const QStringList &zeile : zeilen)
        for (const QString &wert : zeile)
            rangliste.FuegeWertAn(wert);
    rangliste.SchliesseAb();
    return rangliste;
}

TRangliste TestRangliste(int zeilen)
{
    return TestRangliste(TestZeilen(zeilen));
}
