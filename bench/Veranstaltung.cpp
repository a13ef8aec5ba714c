#include "bench/Veranstaltung.h"

#include <array>
#include <cstdint>
#include <map>

#include <QDir>

#include "tools/EventDatenbank.h"

namespace {

constexpr std::array namen{u"Müller", u"Meier", u"Schmid", u"Keller", u"Weber", u"Huber", u"Schneider", u"Meyer",
                           u"Steiner", u"Fischer", u"Gerber", u"Brunner", u"Baumann", u"Frei", u"Zimmermann",
                           u"Moser", u"Widmer", u"Wyss", u"Graf", u"Roth", u"Bühler", u"Rüegg", u"Studer",
                           u"Zürcher", u"Hofstetter", u"Wälchli", u"Rossi", u"Bianchi", u"Favre", u"Chevalley"};
constexpr std::array vornamen{u"Hans", u"Peter", u"Urs", u"Beat", u"Markus", u"Daniel", u"Thomas", u"René",
                              u"Jürg", u"Andreas", u"Ruedi", u"Christian", u"Stefan", u"Monika", u"Ursula",
                              u"Barbara", u"Sandra", u"Käthi", u"Jean-François", u"Luca", u"Noémie", u"Sämi"};
constexpr std::array orte{u"Zürich", u"Bern", u"Luzern", u"Thun", u"Biel/Bienne", u"Winterthur", u"Frauenfeld",
                          u"Schaffhausen", u"Küsnacht", u"Münsingen", u"Oberägeri", u"Gümligen", u"Neuchâtel",
                          u"Bellinzona", u"St. Gallen", u"Rapperswil-Jona"};
constexpr std::array vereine{u"Schützengesellschaft", u"Feldschützen", u"Sportschützen", u"Militärschiessverein",
                             u"Schützenverein", u"Tir sportif", u"Société de tir", u"Pistolenclub"};
constexpr std::array kategorien{u"E", u"V", u"SV", u"J", u"JJ", u"S"};

// The same sequence on every platform and compiler: the benchmark's data must not depend on the library.
class TZufall final
{
public:
    unsigned zahl(unsigned grenze)
    {
        zustand_ = zustand_ * 6364136223846793005ull + 1442695040888963407ull;
        return unsigned((zustand_ >> 33) % grenze);
    }

private:
    std::uint64_t zustand_ = 0x5EED;
};

template <class Liste>
QString Wahl(TZufall &zufall, const Liste &liste)
{
    return QString::fromUtf16(liste[zufall.zahl(unsigned(liste.size()))]);
}

} // namespace

std::vector<TSchuetze> Schuetzenfeld(int rangiert)
{
    TZufall zufall;
    std::vector<TSchuetze> feld;
    std::map<int, int> gleichstand; // result -> shooters with it so far, for the tie-break
    const int ohneResultat = rangiert / 20;
    feld.reserve(rangiert + ohneResultat);
    for (int k = 0; k < rangiert + ohneResultat; ++k) {
        TSchuetze s;
        s.name = Wahl(zufall, namen);
        s.vorname = Wahl(zufall, vornamen);
        s.jahrgang = 1940 + int(zufall.zahl(65));
        s.altersKat = Wahl(zufall, kategorien);
        const QString ort = Wahl(zufall, orte);
        s.vereinOrt = ort;
        s.vereinName = Wahl(zufall, vereine) + QLatin1Char(' ') + ort;
        if (k < rangiert) {
            s.resultat = 300 + int(zufall.zahl(301));
            s.altersrang = ++gleichstand[*s.resultat];
        } else if (k % 2 == 0) {
            s.resultat = 0;
        }
        feld.push_back(s);
    }
    return feld;
}

void LegeVeranstaltungAn(const QString &ordner, int rangiert)
{
    auto datenbank = TEventDatenbank::Anlegen(QDir(ordner).filePath(QStringLiteral("fs.fdb")));
    LegeSchuetzenTabelleAn(datenbank);
    FuegeSchuetzenEin(datenbank, Schuetzenfeld(rangiert));
}
