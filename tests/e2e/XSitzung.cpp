/*
 * Runs a private Xvfb server and the programs shown on it, and looks at their windows through
 * command-line tools. The constructor returns only when the display number is known, because every
 * later start and tool call passes it on as DISPLAY. Window searches, geometry and screenshots
 * each run one tool to its end and parse its output. A tool that fails yields an empty result,
 * while a server or program that does not start throws.
 */
#include "tests/e2e/XSitzung.h"

#include <csignal>
#include <stdexcept>
#include <thread>

#include <sys/prctl.h>

#include <QRegularExpression>

namespace {

// Milliseconds for each single wait, not for a whole sequence of them.
constexpr int werkzeugFrist = 20000;

} // namespace

// The modifier runs in the child between fork and exec, so it must be set before start(). The
// death signal stays in force across an ordinary exec.
void StirbMitDemTest(QProcess &programm)
{
    programm.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Asks before looking at the clock, so the condition is tested at least once even with a zero
// limit. A slow check can overrun the limit by its own duration.
bool WarteBis(std::chrono::milliseconds frist, const std::function<bool()> &erfuellt)
{
    const auto ende = std::chrono::steady_clock::now() + frist;
    while (!erfuellt()) {
        if (std::chrono::steady_clock::now() >= ende)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

TXSitzung::TXSitzung(QSize bildschirm)
{
    StirbMitDemTest(server_);
    // The server writes the number of the display it found free to the given descriptor, once it
    // accepts connections.
    server_.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("%1x%2x24").arg(bildschirm.width()).arg(bildschirm.height()),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server_.waitForStarted(werkzeugFrist))
        throw std::runtime_error("Xvfb does not start: " + server_.errorString().toStdString());
    QByteArray ausgabe;
    // The number may arrive in pieces; only the line end shows that it is complete. The loop also
    // ends when a wait times out or the server exits.
    while (!ausgabe.contains('\n') && server_.waitForReadyRead(werkzeugFrist))
        ausgabe += server_.readAllStandardOutput();
    bool zahl = false;
    // The output "7\n" becomes 7 and the display ":7"; empty output fails the conversion and
    // throws.
    const int nummer = ausgabe.trimmed().toInt(&zahl);
    if (!zahl)
        throw std::runtime_error("Xvfb reports no display: " + server_.readAllStandardError().toStdString());
    display_ = QStringLiteral(":%1").arg(nummer);
}

TXSitzung::~TXSitzung()
{
    // A polite end first lets the server remove its lock file and socket; it is killed only if it
    // lingers for five seconds.
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

void TXSitzung::Starte(QProcess &programm, const QString &pfad, const QString &arbeitsVerzeichnis,
                       const QProcessEnvironment &zusatz) const
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(zusatz);
    // Set after the caller's variables, so these win over them and the program cannot land on the
    // developer's own screen.
    umgebung.insert(QStringLiteral("DISPLAY"), display_);
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
    programm.setProcessEnvironment(umgebung);
    programm.setWorkingDirectory(arbeitsVerzeichnis);
    StirbMitDemTest(programm);
    programm.start(pfad, {});
    if (!programm.waitForStarted(werkzeugFrist))
        throw std::runtime_error(pfad.toStdString() + " does not start: " + programm.errorString().toStdString());
}

std::optional<QByteArray> TXSitzung::Werkzeug(const QString &name, const QStringList &argumente) const
{
    QProcess programm;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DISPLAY"), display_);
    programm.setProcessEnvironment(umgebung);
    StirbMitDemTest(programm);
    programm.start(name, argumente);
    // A tool that cannot be started fails here too. One still running after the limit is killed
    // when the local QProcess is destroyed.
    if (!programm.waitForFinished(werkzeugFrist) || programm.exitStatus() != QProcess::NormalExit
        || programm.exitCode() != 0)
        return std::nullopt;
    return programm.readAllStandardOutput();
}

std::optional<unsigned long> TXSitzung::SichtbaresFenster(const QString &titel) const
{
    const std::vector<unsigned long> fenster = SichtbareFenster(titel);
    return fenster.empty() ? std::nullopt : std::optional(fenster.front());
}

std::vector<unsigned long> TXSitzung::SichtbareFenster(const QString &titel) const
{
    // xdotool takes the name as a regular expression, so the caption is escaped and anchored;
    // otherwise "Rangliste" would also match a longer caption containing it.
    const QString muster = u'^' + QRegularExpression::escape(titel) + u'$';
    const auto ausgabe = Werkzeug(
        QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), muster});
    std::vector<unsigned long> fenster;
    // A failed run gives an empty list, just like no match. The empty piece after the last line
    // end is no number and is skipped.
    for (const QByteArray &zeile : ausgabe ? ausgabe->split('\n') : QList<QByteArray>()) {
        bool zahl = false;
        const unsigned long nummer = zeile.toULong(&zahl);
        if (zahl)
            fenster.push_back(nummer);
    }
    return fenster;
}

QSize TXSitzung::FensterGroesse(unsigned long fenster) const
{
    return FensterRechteck(fenster).size();
}

QRect TXSitzung::FensterRechteck(unsigned long fenster) const
{
    const auto ausgabe = Werkzeug(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(fenster)});
    // A failed tool gives a 0 x 0 rectangle, whereas a value missing from its output becomes -1.
    if (!ausgabe)
        return {};
    const QString text = QString::fromLocal8Bit(*ausgabe);
    const auto wert = [&](const char *name) {
        const auto treffer = QRegularExpression(QStringLiteral("^\\s*%1:\\s*(-?\\d+)\\s*$").arg(QLatin1String(name)),
                                                QRegularExpression::MultilineOption)
                                 .match(text);
        return treffer.hasMatch() ? treffer.captured(1).toInt() : -1;
    };
    return QRect(wert("Absolute upper-left X"), wert("Absolute upper-left Y"), wert("Width"), wert("Height"));
}

QImage TXSitzung::Bildschirmfoto(unsigned long fenster) const
{
    const auto png = Werkzeug(QStringLiteral("import"),
                              {QStringLiteral("-window"), QString::number(fenster), QStringLiteral("png:-")});
    // The fixed format makes pixels opaque 32-bit values that compare directly with qRgb(),
    // whatever kind of PNG the tool wrote. Undecodable data stays a null picture.
    return png ? QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32) : QImage();
}
