#include "bench/Messprozess.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "bench/BenchFenster.h"
#include "bench/Datei.h"
#include "bench/RohAbruf.h"
#include "bench/Speicher.h"
#include "bench/Vergleichsseite.h"
#include "display/FehlerMelder.h"
#include "display/ResultatEingabe.h"
#include "results/DatenbankThread.h"
#include "results/RanglistenModell.h"
#include "tests/support/Ereignisschleife.h"
#include "tests/support/FirebirdServer.h"

namespace {

constexpr int eingewoehnungsZyklen = 10;

// Voluntary and involuntary, of all threads of the process.
qint64 Kontextwechsel()
{
    rusage verbrauch{};
    getrusage(RUSAGE_SELF, &verbrauch);
    return verbrauch.ru_nvcsw + verbrauch.ru_nivcsw;
}

void Schreibe(const char *name, double wert)
{
    std::cout << name << ' ' << qint64(wert) << '\n';
}

// UTF-8 bytes of every value of the ranking, as the database holds them.
qint64 TextBytes(const TRangliste &rangliste)
{
    qint64 bytes = 0;
    for (int zeile = 0; zeile < rangliste.ZeilenAnzahl(); ++zeile)
        for (int spalte = 0; spalte < rangliste.SpaltenAnzahl(); ++spalte)
            bytes += rangliste.Wert(zeile, spalte).toUtf8().size();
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

    fenster->Verbindung().SetzeDatenbank(datenbank);
    LadeNeu(*fenster);
    ArbeiteAb();
    PruefeKeineMeldung(*fenster);
    Schreibe("geladen", ResidenterSpeicher());

    const TRangliste &rangliste = fenster->Modell().Rangliste();
    Schreibe("zeilen", rangliste.ZeilenAnzahl());
    Schreibe("textbytes", double(TextBytes(rangliste)));
    return 0;
}

// An installation whose FCONFIG.DAT names ordner as its database folder and whose Rangliste.ini leads
// to it through a server, with weitere lines after those of [Datenbank].
void SchreibeServerInstallation(const QTemporaryDir &installation, const QString &ordner, const QString &server,
                                const QString &port, const QString &passwort, const QByteArray &weitere = {})
{
    QStringList fconfig(19);
    fconfig[0] = QStringLiteral("1");
    fconfig[5] = fconfig[18] = QStringLiteral("0");
    fconfig[13] = QDir(ordner).absolutePath();
    SchreibeDatei(installation.filePath(QStringLiteral("FCONFIG.DAT")),
                  fconfig.join(QStringLiteral("\r\n")).toLatin1());
    SchreibeDatei(
        installation.filePath(QStringLiteral("Rangliste.ini")),
        QStringLiteral("[Datenbank]\nServer = %1\nPort = %2\nPasswort = %3\n").arg(server, port, passwort).toUtf8()
            + weitere);
}

// The same through the Firebird server that RANGLISTE_FB_SERVER, RANGLISTE_FB_PORT and
// RANGLISTE_FB_PASSWORT name, reload after reload: the engine's cache and sort memory are the server's
// there, what stays in this process is the display's and the client library's (whose own memory
// manager keeps what the remote fetch took).
int ServerSpeicher(const QString &leer, const QString &voll, int reloads)
{
    // The window reaches the server from its start, as an installation with Rangliste.ini: the embedded
    // engine is never loaded, so that what it would free later is not counted against the rows.
    QTemporaryDir installation;
    SchreibeServerInstallation(installation, leer, qEnvironmentVariable("RANGLISTE_FB_SERVER"),
                               qEnvironmentVariable("RANGLISTE_FB_PORT"),
                               qEnvironmentVariable("RANGLISTE_FB_PASSWORT"));
    auto fenster = OeffneFenster(installation.path());
    Schreibe("leer", ResidenterSpeicher());
    fenster->Verbindung().SetzeDatenbank(QDir(voll).absoluteFilePath(QStringLiteral("fs.fdb")));
    for (int reload = 1; reload <= reloads; ++reload) {
        LadeNeu(*fenster);
        ArbeiteAb();
        PruefeKeineMeldung(*fenster);
        if (reload == 1 || reload == eingewoehnungsZyklen || reload == reloads)
            Schreibe(("nach" + std::to_string(reload)).c_str(), ResidenterSpeicher());
    }
    const TRangliste &rangliste = fenster->Modell().Rangliste();
    Schreibe("zeilen", rangliste.ZeilenAnzahl());
    Schreibe("textbytes", double(TextBytes(rangliste)));
    Schreibe("reloads", reloads);
    return 0;
}

// The longest time the window's thread goes without its event loop, over seiten page turns of the
// event in ordner, one every 50 ms as a tick would come on a screen, through a Firebird server of the
// measurement's own that answers, then is frozen (SIGSTOP), then gone behind a port that drops every
// packet. The installation runs unattended ([Betrieb]), with limits of a second: each phase meets a
// few reloads that fail at their limit, and the last ranking pages on. Microseconds.
int Halt(const QString &ordner, int seiten)
{
    TEigenerServer server;
    const TVerbindungsDaten daten = server.VerbindungsDaten();
    QTemporaryDir installation;
    SchreibeServerInstallation(installation, ordner, daten.server, QString::number(daten.port), daten.passwort,
                               "Verbindungsfrist = 1\nAntwortfrist = 1\n[Betrieb]\nWiederanlauf = 10\n");
    auto fenster = OeffneFenster(installation.path());

    const auto blaettere = [&](const char *name) {
        TSchleifenSonde sonde;
        for (int seite = 0; seite < seiten; ++seite) {
            fenster->TimerScrollTimer();
            LaufeFuer(std::chrono::milliseconds(50));
        }
        Schreibe(name, double(std::chrono::microseconds(sonde.LaengsteLuecke()).count()));
    };
    // Until a reload has read the ranking again: the box of the outage then closes by itself.
    const auto erholt = [&] {
        if (!LaufeBis(
                [&] {
                    fenster->TimerScrollTimer();
                    return !fenster->Melder().OffeneMeldung() && fenster->Verbindung().IstOffen();
                },
                std::chrono::minutes(1)))
            throw std::runtime_error("Die Anzeige liest die Rangliste nach dem Ausfall nicht wieder");
    };

    blaettere("normal");
    PruefeKeineMeldung(*fenster);
    server.Friere();
    blaettere("gefroren");
    server.Taue();
    erholt();
    server.Stoppe();
    std::optional<TVerstopfterPort> verstopft(std::in_place, daten.port);
    blaettere("verstopft");
    verstopft.reset();
    server.Starte();
    erholt();
    Schreibe("seiten", seiten);
    return 0;
}

// Counts the timer events the GUI thread delivers.
class TTimerZaehler final : public QObject
{
public:
    qint64 anzahl = 0;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Timer)
            ++anzahl;
        return QObject::eventFilter(objekt, ereignis);
    }
};

// Lets the event loop wait for sekunden, as between two page turns; returns the context switches
// of all threads meanwhile.
qint64 Warte(int sekunden)
{
    const qint64 vorher = Kontextwechsel();
    QEventLoop schleife;
    QTimer::singleShot(std::chrono::seconds(sekunden), &schleife, &QEventLoop::quit);
    schleife.exec();
    return Kontextwechsel() - vorher - 1; // the wake-up that ends the wait
}

// Between page turns, once the operator has typed into "Rollen nach" and left the focus there: the
// timer events of the GUI thread and the context switches of the process, against the same wait of
// a process that holds only an attachment of the embedded engine.
int Ruhe(const QString &ordner, int sekunden)
{
    auto fenster = OeffneFenster(ordner);
    fenster->activateWindow();
    QApplication::setActiveWindow(fenster.get());
    auto *feld = fenster->findChild<QLineEdit *>(QStringLiteral("ScrollZeit"));
    feld->setFocus(Qt::OtherFocusReason);
    for (const char *taste : {"4", "5"}) {
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(taste));
        QApplication::sendEvent(feld, &druck);
    }
    ArbeiteAb();
    TTimerZaehler zaehler;
    qApp->installEventFilter(&zaehler);
    Schreibe("wechsel", double(Warte(sekunden)));
    Schreibe("timer", double(zaehler.anzahl - 1));
    qApp->removeEventFilter(&zaehler);
    fenster.reset();
    ArbeiteAb();
    TRohAbruf nurMaschine(QDir(ordner).filePath(QStringLiteral("fs.fdb")));
    nurMaschine.Abrufen();
    Schreibe("wechselMaschine", double(Warte(sekunden)));
    Schreibe("sekunden", sekunden);
    return 0;
}

// One cycle is what a night of paging does: a reload, then every page to the last, then the next reload.
void Zyklus(TSFSchuetzen &fenster)
{
    do
        fenster.TimerScrollTimer();
    while (SeiteFolgt(fenster));
    fenster.TimerScrollTimer();
    WarteAufDatenbank(fenster);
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

// The texts the window shows: its title row and 22 rows of the rank and the seven values.
std::vector<QStringList> GezeigteSeite(const TSFSchuetzen &fenster)
{
    const auto *gitter = fenster.findChild<QTableView *>(QStringLiteral("DBGridSF"));
    const auto *raenge = fenster.findChild<QTableWidget *>(QStringLiteral("RangNr"));
    const TRanglistenModell &modell = fenster.Modell();
    std::vector<QStringList> zeilen;
    QStringList titel{raenge->horizontalHeaderItem(0)->text()};
    for (int spalte = 0; spalte < modell.columnCount(); ++spalte)
        titel.append(modell.headerData(spalte, Qt::Horizontal, Qt::DisplayRole).toString());
    zeilen.push_back(titel);
    const int erste = gitter->verticalScrollBar()->value();
    for (int i = 0; i < Lage::tabellenZeilen && erste + i < modell.rowCount(); ++i) {
        QStringList zeile{raenge->item(i, 0)->text()};
        for (int spalte = 0; spalte < modell.columnCount(); ++spalte)
            zeile.append(modell.data(modell.index(erste + i, spalte), Qt::DisplayRole).toString());
        zeilen.push_back(zeile);
    }
    return zeilen;
}

double Median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.empty() ? 0 : werte[werte.size() / 2];
}

// Page turns of the window in the event's folder, on the screen this process was started with: the
// repaint that follows each (the tick itself is not timed), against the one-painter page of the same
// size painting the same texts; and the context switches of a whole turn, against those of the
// one-painter page's. Reloads happen between the turns measured.
int Seitenmalen(const QString &ordner, int seiten)
{
    using Uhr = std::chrono::steady_clock;
    auto fenster = OeffneFenster(ordner);
    TVergleichsseite vergleich(fenster->Layout(), fenster->size());
    vergleich.show();
    ArbeiteAb();

    std::vector<double> fensterZeiten, vergleichZeiten;
    qint64 fensterWechsel = 0, vergleichWechsel = 0;
    constexpr int eingewoehnung = 5;
    for (int seite = 0; seite < eingewoehnung + seiten; ++seite) {
        if (!SeiteFolgt(*fenster)) {
            fenster->TimerScrollTimer();
            WarteAufDatenbank(*fenster);
            ArbeiteAb();
        }
        const qint64 vorher = Kontextwechsel();
        fenster->TimerScrollTimer();
        auto anfang = Uhr::now();
        ArbeiteAb();
        const double fensterZeit = std::chrono::duration<double>(Uhr::now() - anfang).count();
        const qint64 fensterTurn = Kontextwechsel() - vorher;

        const qint64 vergleichVorher = Kontextwechsel();
        vergleich.ZeigeSeite(GezeigteSeite(*fenster));
        anfang = Uhr::now();
        ArbeiteAb();
        const double vergleichZeit = std::chrono::duration<double>(Uhr::now() - anfang).count();
        const qint64 vergleichTurn = Kontextwechsel() - vergleichVorher;
        if (seite < eingewoehnung)
            continue;
        fensterZeiten.push_back(fensterZeit);
        vergleichZeiten.push_back(vergleichZeit);
        fensterWechsel += fensterTurn;
        vergleichWechsel += vergleichTurn;
    }
    PruefeKeineMeldung(*fenster);
    Schreibe("breite", fenster->width());
    Schreibe("hoehe", fenster->height());
    Schreibe("seite", Median(fensterZeiten) * 1e9);
    Schreibe("vergleich", Median(vergleichZeiten) * 1e9);
    Schreibe("wechsel", double(fensterWechsel) * 1000 / seiten);
    Schreibe("wechselVergleich", double(vergleichWechsel) * 1000 / seiten);
    return 0;
}

} // namespace

TMesswerte StarteMessprozess(const QString &programm, const QStringList &argumente, const QProcessEnvironment &umgebung)
{
    QProcess kind;
    kind.setProcessEnvironment(umgebung);
    kind.start(programm, argumente);
    if (!kind.waitForFinished(-1) || kind.exitStatus() != QProcess::NormalExit || kind.exitCode() != 0)
        throw std::runtime_error("Die Messung " + argumente.join(QLatin1Char(' ')).toStdString()
                                 + " ist gescheitert: " + kind.readAllStandardError().toStdString());
    TMesswerte werte;
    const QStringList zeilen =
        QString::fromUtf8(kind.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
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
        if (art == QLatin1String("serverspeicher") && argumente.size() == 4)
            return ServerSpeicher(argumente[1], argumente[2], argumente[3].toInt());
        if (art == QLatin1String("ruhe") && argumente.size() == 3)
            return Ruhe(argumente[1], argumente[2].toInt());
        if (art == QLatin1String("malen") && argumente.size() == 3)
            return Seitenmalen(argumente[1], argumente[2].toInt());
        if (art == QLatin1String("halt") && argumente.size() == 3)
            return Halt(argumente[1], argumente[2].toInt());
        std::cerr << "Unbekannte Messung: " << argumente.join(QLatin1Char(' ')).toStdString() << '\n';
    } catch (const std::exception &fehler) {
        std::cerr << fehler.what() << '\n';
    }
    return 1;
}
