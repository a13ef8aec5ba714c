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

const QDir::Filters alleEintraege = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

// The outermost folder of the path that does not exist yet, which making the path makes; empty when
// the whole path exists.
QString ErsterFehlenderOrdner(const QString &verzeichnis)
{
    QString fehlt;
    for (QFileInfo ordner(QDir::cleanPath(QDir(verzeichnis).absolutePath())); !ordner.exists();
         ordner = QFileInfo(ordner.path()))
        fehlt = ordner.filePath();
    return fehlt;
}

// A run that fails leaves the folder as it found it, so that the next run is not refused for what
// this one left: the folders it made go, and an empty folder it was given is emptied again.
void RaeumeAuf(const QDir &ziel, const QString &angelegt)
{
    if (!angelegt.isEmpty()) {
        QDir(angelegt).removeRecursively();
        return;
    }
    for (const QFileInfo &eintrag : ziel.entryInfoList(alleEintraege)) {
        if (eintrag.isDir() && !eintrag.isSymLink())
            QDir(eintrag.filePath()).removeRecursively();
        else
            QFile::remove(eintrag.filePath());
    }
}

void SchreibeDemoEvent(const QDir &ziel)
{
    SchreibeAnsiDatei(ziel.filePath(QStringLiteral("FCONFIG.DAT")), DemoEinstellungen(int(DemoVereine().size())));
    for (const TDemoSprachDatei &datei : DemoSprachDateien())
        SchreibeAnsiDatei(ziel.filePath(datei.name), datei.zeilen);
    const std::vector<QImage> sponsoren = ZeichneSponsorbilder();
    for (std::size_t i = 0; i < sponsoren.size(); ++i)
        SchreibeNeueDatei(ziel.filePath(QStringLiteral("Sponsoring%1.jpg").arg(i + 1)), KodiereJpeg(sponsoren[i]));

    auto datenbank = TEventDatenbank::Anlegen(DatenbankPfad(ziel.path()));
    LegeSchuetzenTabelleAn(datenbank);
    FuegeSchuetzenEin(datenbank, DemoSchuetzen());
    SetzeAltersraenge(datenbank);
}

} // namespace

std::vector<TSchuetze> DemoSchuetzen()
{
    return ErfindeSchuetzen(demoSchuetzenAnzahl, demoSaat);
}

void LegeDemoEventAn(const QString &verzeichnis)
{
    QDir ziel(verzeichnis);
    const QString angelegt = ErsterFehlenderOrdner(verzeichnis);
    if (!ziel.mkpath(QStringLiteral("."))) {
        if (!angelegt.isEmpty())
            QDir(angelegt).removeRecursively();
        throw std::runtime_error(
            QStringLiteral("Das Verzeichnis %1 lässt sich nicht anlegen").arg(verzeichnis).toStdString());
    }
    // What a folder holds already is never touched, not even when this run fails.
    if (!ziel.isEmpty(alleEintraege))
        throw std::runtime_error(
            QStringLiteral("Das Verzeichnis %1 ist nicht leer; der Demo-Anlass wird nur in ein leeres geschrieben")
                .arg(verzeichnis)
                .toStdString());
    try {
        SchreibeDemoEvent(ziel);
    } catch (...) {
        RaeumeAuf(ziel, angelegt);
        throw;
    }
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
