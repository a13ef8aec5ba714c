#include "results/RanglistenAbfrage.h"

#include <QStringList>

QLatin1StringView KolonnenName(e_kolonne kolonne)
{
    switch (kolonne) {
    case kolonne_resultat:
        return QLatin1StringView("Resultat");
    case kolonne_name:
        return QLatin1StringView("Name");
    case kolonne_vorname:
        return QLatin1StringView("Vorname");
    case kolonne_jahrgang:
        return QLatin1StringView("Jahrgang");
    case kolonne_alterskat:
        return QLatin1StringView("AltersKat");
    case kolonne_vereinort:
        return QLatin1StringView("VereinOrt");
    case kolonne_vereinname:
        return QLatin1StringView("VereinName");
    case kolonnen_anzahl:
        break;
    }
    return {};
}

QString RanglistenAbfrage()
{
    QStringList kolonnen;
    for (int kolonne = 0; kolonne < kolonnen_anzahl; ++kolonne)
        kolonnen.append(KolonnenName(e_kolonne(kolonne)));
    // One column a line, as the competition software writes the query: the first shares its line
    // with SELECT, which, like every line that begins a clause, ends in a blank.
    const QString erste = kolonnen.takeFirst();
    return QStringLiteral("SELECT %1, \n"
                          "%2 FROM fsschuetzen \n"
                          "WHERE Resultat > 0 \n"
                          "  ORDER BY Resultat DESC, \n"
                          "           Altersrang, Name, Vorname ;")
        .arg(erste, kolonnen.join(QStringLiteral(",\n")));
}
