#include "tools/DemoEvent.h"

#include <stdexcept>

#include <QDir>

#include "tools/AnsiDatei.h"
#include "tools/DemoDateien.h"
#include "tools/DemoSchuetzen.h"
#include "tools/DemoSponsoren.h"
#include "tools/EventDatenbank.h"
#include "tools/JpegSchreiber.h"

namespace {

QString DatenbankPfad(const QString &verzeichnis)
{
    return QDir(verzeichnis).filePath(QStringLiteral("fs.fdb"));
}

// Equal results are ranked as the competition software ranks them: the older shooter first, and
// between two born on one day the one entered first. It is worked out again after every change.
void SetzeAltersraenge(TEventDatenbank &datenbank)
{
    datenbank.FuehreAus(QStringLiteral(
        "UPDATE fsschuetzen a SET Altersrang = 1 + ("
        "  SELECT COUNT(*) FROM fsschuetzen b WHERE b.Resultat = a.Resultat AND"
        "  (b.Geburtsdatum < a.Geburtsdatum OR (b.Geburtsdatum = a.Geburtsdatum AND b.SchuetzenNr < a.SchuetzenNr)))"
        " WHERE a.Resultat > 0"));
}

} // namespace

std::vector<TSchuetze> DemoSchuetzen()
{
    return ErfindeSchuetzen(demoSchuetzenAnzahl, demoSaat);
}

void LegeDemoEventAn(const QString &verzeichnis)
{
    QDir ziel(verzeichnis);
    if (!ziel.mkpath(QStringLiteral(".")))
        throw std::runtime_error(
            QStringLiteral("Das Verzeichnis %1 lässt sich nicht anlegen").arg(verzeichnis).toStdString());
    if (!ziel.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        throw std::runtime_error(
            QStringLiteral("Das Verzeichnis %1 ist nicht leer; der Demo-Anlass wird nur in ein leeres geschrieben")
                .arg(verzeichnis)
                .toStdString());

    SchreibeAnsiDatei(ziel.filePath(QStringLiteral("FCONFIG.DAT")), DemoEinstellungen(int(DemoVereine().size())));
    for (const TDemoSprachDatei &datei : DemoSprachDateien())
        SchreibeAnsiDatei(ziel.filePath(datei.name), datei.zeilen);
    const std::vector<QImage> sponsoren = ZeichneSponsorbilder();
    for (std::size_t i = 0; i < sponsoren.size(); ++i)
        SchreibeNeueDatei(ziel.filePath(QStringLiteral("Sponsoring%1.jpg").arg(i + 1)), KodiereJpeg(sponsoren[i]));

    auto datenbank = TEventDatenbank::Anlegen(DatenbankPfad(verzeichnis));
    LegeSchuetzenTabelleAn(datenbank);
    FuegeSchuetzenEin(datenbank, DemoSchuetzen());
    SetzeAltersraenge(datenbank);
}

std::vector<TSchuetze> FuegeDemoSchuetzenHinzu(const QString &verzeichnis, int anzahl)
{
    const QString pfad = DatenbankPfad(verzeichnis);
    if (!QFileInfo::exists(pfad))
        throw std::runtime_error(QStringLiteral("In %1 gibt es keine Datenbank fs.fdb").arg(verzeichnis).toStdString());
    TEventDatenbank datenbank(pfad);
    const int ersteNummer =
        int(datenbank.LiesGanzzahl(QStringLiteral("SELECT MAX(SchuetzenNr) FROM fsschuetzen")).value_or(0)) + 1;
    const std::vector<TSchuetze> neue = ErfindeSchuetzen(anzahl, demoSaat + quint32(ersteNummer), true);
    FuegeSchuetzenEin(datenbank, neue, ersteNummer);
    SetzeAltersraenge(datenbank);
    return neue;
}
