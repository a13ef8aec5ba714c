#include <map>
#include <set>

#include <QFile>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include "results/Bereitstellung.h"
#include "settings/AnzeigeEinstellungen.h"
#include "settings/BetriebsEinstellungen.h"
#include "settings/RanglisteIni.h"
#include "settings/WebEinstellungen.h"
#include "tests/support/IniFaelle.h"
#include "tests/support/QStringDrucken.h"
#include "tests/support/Umgebung.h"

namespace {

QStringList BeispielZeilen()
{
    QFile beispiel(QStringLiteral(RANGLISTE_BEISPIEL_INI));
    EXPECT_TRUE(beispiel.open(QIODevice::ReadOnly));
    return QString::fromUtf8(beispiel.readAll()).split(QLatin1Char('\n'));
}

// A key or a section behind the comment sign, as the example gives them: "; Port = 3050", "; [Web]".
const QRegularExpression auskommentiert(QStringLiteral("^; (\\[[A-Za-z]+\\]|[A-Za-z]+ =.*)$"));

// What each section's reader makes of the file, in a form that compares: as a file without the
// section gives it, where the example sets only defaults.
struct TGelesen
{
    QStringList datenbank;
    QStringList anzeige;
    std::optional<int> wiederanlauf;
    std::optional<QStringList> web;
    bool operator==(const TGelesen &) const = default;
};

TGelesen Lies(const QByteArray &inhalt)
{
    const TRanglisteIni ini = RanglisteIniAus(inhalt);
    const TVerbindungsDaten daten = LeseVerbindungsDaten(ini);
    const TAnzeigeEinstellungen anzeige = LeseAnzeigeEinstellungen(ini);
    TGelesen gelesen{
        {daten.server, QString::number(daten.port), daten.benutzer, daten.passwort, daten.clientBibliothek},
        {anzeige.skalierung ? QString::number(*anzeige.skalierung) : QStringLiteral("Bildschirm"),
         QString::number(anzeige.vollbild), QString::number(anzeige.bildschirm.value_or(0))},
        LeseBetriebsEinstellungen(ini).wiederanlauf,
        std::nullopt};
    if (const std::optional<TWebEinstellungen> web = LeseWebEinstellungen(ini))
        gelesen.web = QStringList{QString::number(web->port),
                                  web->adresse,
                                  QString::number(web->qr),
                                  QString::number(web->verbindungen),
                                  QString::number(web->verbindungenJeAdresse),
                                  QString::number(web->zeitlimit),
                                  QString::number(web->aktualisierung)};
    return gelesen;
}

} // namespace

// The example the package ships is one a volunteer may copy as it stands: it sets nothing, not even
// the web view, and every key of every section stands in it behind ";" with its default, so that
// taking the ";" away changes nothing until the value is changed.
TEST(BeispielIni, EveryKeyStandsInItCommentedOutWithItsDefaultAndNoneIsSet)
{
    const TUmgebungsVariable benutzer("ISC_USER", std::nullopt);
    const QStringList zeilen = BeispielZeilen();
    QByteArray wieGeliefert;
    QByteArray alleGesetzt;
    std::map<QString, std::set<QString>> schluessel;
    QString abschnitt;
    for (const QString &zeile : zeilen) {
        const bool kommentar = zeile.startsWith(QLatin1Char(';'));
        EXPECT_TRUE(zeile.isEmpty() || kommentar
                    || QStringList({"[Datenbank]", "[Anzeige]", "[Betrieb]"}).contains(zeile))
            << "set in the example: " << zeile.toStdString();
        wieGeliefert += zeile.toUtf8() + '\n';
        const QRegularExpressionMatch eintrag = auskommentiert.match(zeile);
        const QString gesetzt = eintrag.hasMatch() ? eintrag.captured(1) : zeile;
        if (gesetzt.startsWith(QLatin1Char('[')))
            abschnitt = gesetzt.mid(1, gesetzt.size() - 2);
        else if (eintrag.hasMatch())
            schluessel[abschnitt].insert(gesetzt.section(QLatin1Char(' '), 0, 0));
        alleGesetzt += gesetzt.toUtf8() + '\n';
    }

    const TGelesen ohneDatei = Lies(QByteArray());
    EXPECT_EQ(Lies(wieGeliefert), ohneDatei) << "the example as shipped sets nothing";
    TGelesen mitWeb = ohneDatei;
    mitWeb.web = Lies("[Web]\n").web;
    EXPECT_EQ(Lies(alleGesetzt), mitWeb) << "every key given is its default; the section [Web] switches it on";

    const TIniAbschnitt *abschnitte[] = {&datenbankAbschnitt, &anzeigeAbschnitt, &betriebsAbschnitt, &webAbschnitt};
    for (const TIniAbschnitt *bekannt : abschnitte)
        EXPECT_EQ(schluessel[QString(bekannt->name)],
                  std::set<QString>(bekannt->schluessel.begin(), bekannt->schluessel.end()))
            << bekannt->name.toString().toStdString();
    EXPECT_EQ(schluessel.size(), std::size(abschnitte)) << "no keys outside the known sections";
}
