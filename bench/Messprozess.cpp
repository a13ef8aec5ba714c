#include "bench/Messprozess.h"

#include <chrono>
#include <iostream>
#include <stdexcept>

#include <QDir>
#include <QProcess>

#include "bench/BenchFenster.h"
#include "bench/RohAbruf.h"
#include "bench/Speicher.h"
#include "display/ResultatEingabe.h"
#include "results/RanglistenModell.h"

namespace {

constexpr int eingewoehnungsZyklen = 10;

void Schreibe(const char *name, double wert)
{
    std::cout << name << ' ' << qint64(wert) << '\n';
}

// UTF-8 bytes of every value of the ranking, as the database holds them.
qint64 TextBytes(const TRangliste &rangliste)
{
    qint64 bytes = 0;
    for (int zeile = 0; zeile < rangliste.zeilenAnzahl(); ++zeile)
        for (int spalte = 0; spalte < rangliste.spaltenAnzahl(); ++spalte)
            bytes += rangliste.wert(zeile, spalte).toUtf8().size();
    return bytes;
}

// What a large reload leaves resident. The embedded engine runs in this process, and its page cache
// and sort memory would be counted as the display's: a display beside a server has them in the
// server. So the same query is run once by another attachment first, which keeps the engine warm.
int Speicher(const QString &leer, const QString &voll)
{
    auto fenster = OeffneFenster(leer);
    Schreibe("leer", ResidenterSpeicher());

    const QString datenbank = QDir(voll).filePath(QStringLiteral("fs.fdb"));
    TRohAbruf waermer(datenbank);
    waermer.Abrufen();
    ArbeiteAb();
    Schreibe("warm", ResidenterSpeicher());

    fenster->verbindung().setzeDatenbank(datenbank);
    fenster->SchuetzenRangliste();
    ArbeiteAb();
    PruefeKeineMeldung(*fenster);
    Schreibe("geladen", ResidenterSpeicher());

    const TRangliste &rangliste = fenster->modell().rangliste();
    Schreibe("zeilen", rangliste.zeilenAnzahl());
    Schreibe("textbytes", double(TextBytes(rangliste)));
    return 0;
}

// One cycle is what a night of paging does: a reload, then every page to the last, then the next reload.
void Zyklus(TSFSchuetzen &fenster)
{
    do
        fenster.TimerScrollTimer();
    while (SeiteFolgt(fenster));
    fenster.TimerScrollTimer();
    ArbeiteAb();
}

int Zyklen(const QString &ordner, int anzahl)
{
    auto fenster = OeffneFenster(ordner);
    for (int i = 0; i < eingewoehnungsZyklen; ++i)
        Zyklus(*fenster);
    Schreibe("vorher", ResidenterSpeicher());
    for (int i = eingewoehnungsZyklen; i < anzahl; ++i)
        Zyklus(*fenster);
    PruefeKeineMeldung(*fenster);
    Schreibe("nachher", ResidenterSpeicher());
    Schreibe("zyklen", anzahl - eingewoehnungsZyklen);
    return 0;
}

// The sponsor pictures: the window in a folder with anzahl pictures or none. A tick draws the next
// picture, so anzahl ticks draw every one once, decoding each; the ticks after them draw pictures
// already decoded. The ticks' times are per tick, in nanoseconds, without the repaint.
int Bilder(const QString &ordner, int anzahl)
{
    using Uhr = std::chrono::steady_clock;
    auto fenster = OeffneFenster(ordner);
    Schreibe("spitze", HoechsterResidenterSpeicher());
    auto ticks = [&](int n) {
        const auto anfang = Uhr::now();
        for (int i = 0; i < n; ++i)
            fenster->TimerScrollTimer();
        const auto dauer = std::chrono::duration_cast<std::chrono::nanoseconds>(Uhr::now() - anfang);
        ArbeiteAb();
        PruefeKeineMeldung(*fenster);
        return double(dauer.count()) / n;
    };
    Schreibe("erste", ticks(anzahl));
    Schreibe("gezeichnet", ResidenterSpeicher());
    Schreibe("weitere", ticks(2 * anzahl));
    return 0;
}

} // namespace

TMesswerte StarteMessprozess(const QString &programm, const QStringList &argumente)
{
    QProcess kind;
    kind.start(programm, argumente);
    if (!kind.waitForFinished(-1) || kind.exitStatus() != QProcess::NormalExit || kind.exitCode() != 0)
        throw std::runtime_error("Die Messung " + argumente.join(QLatin1Char(' ')).toStdString()
                                 + " ist gescheitert: " + kind.readAllStandardError().toStdString());
    TMesswerte werte;
    const QStringList zeilen = QString::fromUtf8(kind.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &zeile : zeilen) {
        const QStringList teile = zeile.split(QLatin1Char(' '));
        if (teile.size() == 2)
            werte[teile[0].toStdString()] = teile[1].toDouble();
    }
    return werte;
}

int FuehreMessprozessAus(const QStringList &argumente)
{
    try {
        const QString art = argumente.value(0);
        if (art == QLatin1String("speicher") && argumente.size() == 3)
            return Speicher(argumente[1], argumente[2]);
        if (art == QLatin1String("zyklen") && argumente.size() == 3)
            return Zyklen(argumente[1], argumente[2].toInt());
        if (art == QLatin1String("bilder") && argumente.size() == 3)
            return Bilder(argumente[1], argumente[2].toInt());
        std::cerr << "Unbekannte Messung: " << argumente.join(QLatin1Char(' ')).toStdString() << '\n';
    } catch (const std::exception &fehler) {
        std::cerr << fehler.what() << '\n';
    }
    return 1;
}
