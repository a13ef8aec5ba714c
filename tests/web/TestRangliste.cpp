#include "tests/web/TestRangliste.h"

#include "results/RanglistenAbfrage.h"

namespace {

QStringList Werte(int zeile)
{
    return {QString::number(1000 - zeile),
            QStringLiteral("Name %1").arg(zeile),
            QStringLiteral("Vorname %1").arg(zeile),
            QString::number(1950 + zeile % 60),
            QStringLiteral("E"),
            QStringLiteral("Ort %1").arg(zeile % 97),
            QStringLiteral("Verein %1").arg(zeile)};
}

} // namespace

TRangliste TestRangliste(int zeilen, int ersetzt, const QStringList &werte)
{
    QStringList namen;
    for (int kolonne = 0; kolonne < kolonnen_anzahl; ++kolonne)
        namen.append(QString(KolonnenName(e_kolonne(kolonne))).toUpper());
    TRangliste rangliste(namen, {true, false, false, true, false, false, false});
    for (int zeile = 0; zeile < zeilen; ++zeile)
        for (const QString &wert : zeile == ersetzt ? werte : Werte(zeile))
            rangliste.FuegeWertAn(wert);
    rangliste.SchliesseAb();
    return rangliste;
}

TRangliste TestRangliste(int zeilen)
{
    return TestRangliste(zeilen, -1, {});
}
