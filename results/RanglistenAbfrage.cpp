#include "results/RanglistenAbfrage.h"

#include <array>

#include <QStringList>

namespace {

// The columns' names in the table, by e_kolonne.
constexpr std::array<const char *, kolonnen_anzahl> kolonnenNamen{
    "Resultat", "Name", "Vorname", "Jahrgang", "AltersKat", "VereinOrt", "VereinName",
};

} // namespace

QString RanglistenAbfrage()
{
    // One column a line, as the competition software writes the query.
    QStringList zeilen;
    zeilen.append(QStringLiteral("SELECT %1, ").arg(QLatin1StringView(kolonnenNamen[kolonne_resultat])));
    for (int kolonne = kolonne_name; kolonne < kolonne_vereinname; ++kolonne)
        zeilen.append(QLatin1StringView(kolonnenNamen[kolonne]) + QLatin1Char(','));
    zeilen.append(QStringLiteral("%1 FROM fsschuetzen ").arg(QLatin1StringView(kolonnenNamen[kolonne_vereinname])));
    zeilen.append(QStringLiteral("WHERE Resultat > 0 "));
    zeilen.append(QStringLiteral("  ORDER BY Resultat DESC, "));
    zeilen.append(QStringLiteral("           Altersrang, Name, Vorname ;"));
    return zeilen.join(QLatin1Char('\n'));
}
