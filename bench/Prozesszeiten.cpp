/*
 * Starts other programs as child processes and times them on the steady clock. Both timing
 * functions run their program laeufe times in turn, turn a failed run into an exception through a
 * shared wait, and return the median. One counts up to the end of the process, the other up to a
 * moment the child itself reports.
 */
#include "bench/Prozesszeiten.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "results/RanglistenAbfrage.h"

namespace {

using Uhr = std::chrono::steady_clock;

// Sorts a copy, so the caller's order stays. At least one value is needed; an even count gives the
// upper of the two middle ones, so 1, 2, 3, 4 gives 3.
double Median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

// Waits without a time limit. A program that could not be started fails here too, because
// waitForFinished then returns false.
void Warte(QProcess &prozess, const QString &was)
{
    if (!prozess.waitForFinished(-1) || prozess.exitStatus() != QProcess::NormalExit || prozess.exitCode() != 0)
        throw std::runtime_error(was.toStdString()
                                 + " ist gescheitert: " + prozess.readAllStandardError().toStdString());
}

} // namespace

double IsqlSekunden(const QString &ordner, const QString &skriptOrdner, int laeufe)
{
    const QString skript =
        QDir(skriptOrdner).filePath(QStringLiteral("rangliste-%1.sql").arg(QFileInfo(ordner).fileName()));
    QFile datei(skript);
    const QString datenbank = QDir(ordner).filePath(QStringLiteral("fs.fdb"));
    if (!datei.open(QIODevice::WriteOnly)
        || datei.write(QStringLiteral("SET NAMES UTF8;\nCONNECT '%1' USER 'SYSDBA';\n%2\n")
                           .arg(datenbank, RanglistenAbfrage())
                           .toUtf8())
            < 0)
        throw std::runtime_error("Das isql-Skript kann nicht geschrieben werden");
    // Closing flushes the buffered text, so that isql finds the whole script.
    datei.close();

    std::vector<double> zeiten;
    for (int i = 0; i < laeufe; ++i) {
        QProcess isql;
        isql.setStandardOutputFile(QProcess::nullDevice());
        const auto anfang = Uhr::now();
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-i"), skript});
        Warte(isql, QStringLiteral("isql-fb"));
        zeiten.push_back(std::chrono::duration<double>(Uhr::now() - anfang).count());
        // Error text fails the run even when the exit code is 0.
        if (!isql.readAllStandardError().isEmpty())
            throw std::runtime_error("isql-fb meldet einen Fehler");
    }
    return Median(zeiten);
}

double StartSekunden(const QString &programm, const QString &ordner, int erwarteteZeilen, int laeufe)
{
    std::vector<double> zeiten;
    for (int i = 0; i < laeufe; ++i) {
        QProcess anzeige;
        anzeige.setWorkingDirectory(ordner);
        const auto anfang = Uhr::now();
        anzeige.start(programm);
        Warte(anzeige, programm);
        // The display writes the clock when its first page has been painted, and the participants shown.
        const QStringList ausgabe = QString::fromUtf8(anzeige.readAllStandardOutput()).split(QLatin1Char(' '));
        if (ausgabe.size() != 2 || ausgabe[1].trimmed().toInt() != erwarteteZeilen)
            throw std::runtime_error("Die Anzeige zeigt nicht die erwarteten Teilnehmer: "
                                     + ausgabe.join(QLatin1Char(' ')).toStdString());
        // The child prints raw ticks of its steady clock, which on Linux has the same origin in
        // every process, so the parent's start can be subtracted. The child's exit is not counted.
        const Uhr::time_point gezeigt{Uhr::duration{ausgabe[0].toLongLong()}};
        zeiten.push_back(std::chrono::duration<double>(gezeigt - anfang).count());
    }
    return Median(zeiten);
}
