#include "results/RanglistenAbfrage.h"

#include <QStringList>

QString RanglistenAbfrage()
{
    const QStringList zeilen{
        QStringLiteral("SELECT Resultat, "),
        QStringLiteral("Name,"),
        QStringLiteral("Vorname,"),
        QStringLiteral("Jahrgang,"),
        QStringLiteral("AltersKat,"),
        QStringLiteral("VereinOrt,"),
        QStringLiteral("VereinName FROM fsschuetzen "),
        QStringLiteral("WHERE Resultat > 0 "),
        QStringLiteral("  ORDER BY Resultat DESC, "),
        QStringLiteral("           Altersrang, Name, Vorname ;"),
    };
    return zeilen.join(QLatin1Char('\n'));
}
