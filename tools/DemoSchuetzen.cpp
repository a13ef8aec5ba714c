/*
 * Invents shooters from a seed by drawing club, names, birth date and result one after the other
 * from a single generator. The club's region picks the name lists, and the birth year, drawn
 * through the category table, decides the age category. Every draw moves the generator on, so
 * adding, dropping or reordering one changes the shooters that follow for the same seed. Changing
 * the length of a name or club list alters what the draws pick as well.
 */
#include "tools/DemoSchuetzen.h"

#include <array>

#include <QRandomGenerator>
#include <QStringList>

namespace {

using TNamen = QStringList;

// Per language region: surnames and first names as they are common in that part of the country.
struct TNamensRegion
{
    TNamen namen;
    TNamen vornamen;
};

// Runs of spaces count as one, so the pieces of a long literal may join anyhow. A name cannot
// contain a space itself; double names need a hyphen.
TNamen Namen(const QString &liste)
{
    return liste.simplified().split(u' ');
}

// The index is TDemoVerein::region, so the order must stay German, French, Italian.
const std::array<TNamensRegion, 3> &NamensRegionen()
{
    static const std::array<TNamensRegion, 3> regionen{{
        {Namen(QStringLiteral("Müller Meier Schmid Keller Weber Huber Schneider Brändli Bärtschi Zürcher Stöckli "
                              "Wüthrich Gfeller Aebischer Hürlimann Bühler Lüthi Rüegg Gähwiler Näf Bösch Fässler "
                              "Küng Jäggi Sutter Baumgartner Zimmermann Frei Ammann Egli")),
         Namen(
             QStringLiteral("Urs Beat Reto Hansjörg Jürg Ueli Köbi Thomas Martin Stefan Lukas Andreas Daniel Simon "
                            "Fabian Nicole Käthi Vreni Ursula Sandra Barbara Jasmin Lea Sämi Rösli Jörg Rüedi Mägi"))},
        {Namen(QStringLiteral("Rochat Favre Perret Jeanneret Dubois Thévenaz Bétrisey Crétin Gétaz Mégroz Chèvre Bovet "
                              "Chappuis Grandjean Cuénod Dupraz Délèze Fragnière Gaillard Mérillat Vuilleumier "
                              "Zufferey Pythoud Rossier")),
         Namen(QStringLiteral("Hélène Anaïs Léa Chloé Noël Gaëlle Jérôme Stéphane André Josée Françoise Cédric "
                              "Sébastien Frédéric Valérie Raphaël Joël Aurélie Mathieu Pierre-Alain Jean-Michel Loïc "
                              "Benoît Zoé"))},
        {Namen(QStringLiteral("Bernasconi Rossi Pedrazzini Cattaneo Galli Ferrari Lurà Dell'Acqua D'Alessandro "
                              "Crivelli Fontana Guscetti Ghisletta Pronzini Quadri Rusconi Zanetti Lepori Corti "
                              "Canevascini")),
         Namen(QStringLiteral("Niccolò Matteo Luca Giorgio Mattia Gianni Elia Andrea Davide Giulia Chiara Francesca "
                              "Sara Noè Tiziano Fabrizio Graziella Ilaria Martina Renzo"))},
    }};
    return regionen;
}

// Age categories with the youngest and oldest age in each and how often they turn up, in percent.
struct TKategorie
{
    const char16_t *name;
    int vonAlter;
    int bisAlter;
    int anteil;
};

// Youngest first and without gaps, which AltersKategorie relies on. The shares add up to 100, so
// that every throw in Jahrgang falls into a category.
constexpr std::array<TKategorie, 6> kategorien{{
    {u"JJ", 12, 16, 6},
    {u"J", 17, 20, 12},
    {u"E", 21, 45, 45},
    {u"S", 46, 59, 20},
    {u"V", 60, 69, 12},
    {u"SV", 70, 86, 5},
}};

// The reference points into the list handed in, which must not be empty.
const QString &Wahl(QRandomGenerator &zufall, const TNamen &namen)
{
    return namen[zufall.bounded(int(namen.size()))];
}

int Jahrgang(QRandomGenerator &zufall)
{
    // The throw is taken down by each share until it falls within one. A throw of 20 becomes 14
    // after JJ and 2 after J, which is below 45: category E, an age from 21 to 45 and a birth year
    // from 1980 to 2004.
    int wurf = zufall.bounded(100);
    for (const TKategorie &k : kategorien) {
        if (wurf < k.anteil)
            return demoJahr - (k.vonAlter + zufall.bounded(k.bisAlter - k.vonAlter + 1));
        wurf -= k.anteil;
    }
    // Reached only if the shares add up to less than 100.
    return demoJahr - 35;
}

// A field shooting programme of 72 points at most: most results in the fifties and sixties, so that
// many shooters share one and the tie-break decides.
int Resultat(QRandomGenerator &zufall)
{
    if (zufall.bounded(100) == 0)
        return 72;
    return 35 + zufall.bounded(11) + zufall.bounded(11) + zufall.bounded(11) + zufall.bounded(9);
}

} // namespace

// Each region must be a valid index into NamensRegionen. The list is made on the first call and
// lives until the program ends, so references to its entries stay valid.
const std::vector<TDemoVerein> &DemoVereine()
{
    static const std::vector<TDemoVerein> vereine{
        {QStringLiteral("Zürich"), QStringLiteral("Schützengesellschaft der Stadt Zürich"), 0},
        {QStringLiteral("Bülach"), QStringLiteral("Feldschützen Bülach"), 0},
        {QStringLiteral("Wädenswil"), QStringLiteral("Schützenverein Wädenswil"), 0},
        {QStringLiteral("Köniz"), QStringLiteral("Sportschützen Köniz"), 0},
        {QStringLiteral("Münsingen"), QStringLiteral("Feldschützengesellschaft Münsingen"), 0},
        {QStringLiteral("Brienz"), QStringLiteral("Schützenverein Brienz am See"), 0},
        {QStringLiteral("Männedorf"), QStringLiteral("Militärschützen Männedorf"), 0},
        {QStringLiteral("St. Gallen"), QStringLiteral("Stadtschützen St. Gallen"), 0},
        {QStringLiteral("Genève"), QStringLiteral("Les Mousquetaires de Genève"), 1},
        {QStringLiteral("Neuchâtel"), QStringLiteral("Tir sportif de Neuchâtel"), 1},
        {QStringLiteral("Delémont"), QStringLiteral("Société de tir de Delémont"), 1},
        {QStringLiteral("Gruyères"), QStringLiteral("Tireurs de la Gruyère"), 1},
        {QStringLiteral("Château-d'Œx"), QStringLiteral("Carabiniers du Pays-d'Enhaut"), 1},
        {QStringLiteral("Yverdon-les-Bains"), QStringLiteral("Société de tir d'Yverdon"), 1},
        {QStringLiteral("Lugano"), QStringLiteral("Società tiratori della Città di Lugano"), 2},
        {QStringLiteral("Bellinzona"), QStringLiteral("Tiro a segno Bellinzona"), 2},
        {QStringLiteral("Locarno"), QStringLiteral("Carabinieri Locarnesi"), 2},
        {QStringLiteral("Poschiavo"), QStringLiteral("Tiratori Valposchiavo"), 2},
    };
    return vereine;
}

QString AltersKategorie(int jahrgang)
{
    const int alter = demoJahr - jahrgang;
    // Only the upper limits are compared, so the first category that reaches the age wins. Born in
    // 1965 means 60, which is past 59 for S and within 69 for V. Anyone younger than 12 counts as
    // JJ, and anyone older than 86 gets the last category.
    for (const TKategorie &k : kategorien) {
        if (alter <= k.bisAlter)
            return QString::fromUtf16(k.name);
    }
    return QString::fromUtf16(kategorien.back().name);
}

std::vector<TSchuetze> ErfindeSchuetzen(int anzahl, quint32 saat, bool nurMitResultat)
{
    QRandomGenerator zufall(saat);
    const auto &vereine = DemoVereine();
    const auto &regionen = NamensRegionen();
    std::vector<TSchuetze> schuetzen;
    schuetzen.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i) {
        const TDemoVerein &verein = vereine[zufall.bounded(int(vereine.size()))];
        // Clubs near the language borders have members from the other side, too.
        const TNamensRegion &namen = regionen[zufall.bounded(100) < 85 ? verein.region : zufall.bounded(3)];
        TSchuetze s;
        s.name = Wahl(zufall, namen.namen);
        s.vorname = Wahl(zufall, namen.vornamen);
        s.jahrgang = Jahrgang(zufall);
        // Days stop at 28 so that every month has them. Month and day are padded to two digits, as
        // in 1984-03-07.
        s.geburtsdatum = QStringLiteral("%1-%2-%3")
                             .arg(s.jahrgang)
                             .arg(1 + zufall.bounded(12), 2, 10, QLatin1Char('0'))
                             .arg(1 + zufall.bounded(28), 2, 10, QLatin1Char('0'));
        s.altersKat = AltersKategorie(s.jahrgang);
        s.vereinOrt = verein.ort;
        s.vereinName = verein.name;
        // 100 lies past both limits below, so a result is certain. Otherwise 7 in 100 have not
        // shot and 4 in 100 gave up. With nurMitResultat this draw is left out, so the same seed
        // gives different shooters from there on.
        const int stand = nurMitResultat ? 100 : zufall.bounded(100);
        if (stand < 7)
            s.resultat = std::nullopt; // not shot yet
        else if (stand < 11)
            s.resultat = 0; // started but gave up
        else
            s.resultat = Resultat(zufall);
        schuetzen.push_back(s);
    }
    return schuetzen;
}
