#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// A virtual X server of its own, with one screen of the given size, on a display number it picks
// itself, so that tests can run side by side. Programs started here die with the test process, even
// when it is killed.
class TXSitzung final
{
public:
    explicit TXSitzung(QSize bildschirm = QSize(1280, 800));
    ~TXSitzung();
    TXSitzung(const TXSitzung &) = delete;
    TXSitzung &operator=(const TXSitzung &) = delete;

    const QString &Display() const { return display_; }

    // Starts a program on this display in the given working directory, with these variables added
    // to the test's environment.
    void Starte(QProcess &programm, const QString &pfad, const QString &arbeitsVerzeichnis,
                const QProcessEnvironment &zusatz = {}) const;

    // Runs one of the X tools to its end; its standard output, nullopt when it fails.
    std::optional<QByteArray> Werkzeug(const QString &name, const QStringList &argumente) const;

    // The visible window with exactly this caption, once it is there.
    std::optional<unsigned long> SichtbaresFenster(const QString &titel) const;
    // Every visible window with exactly this caption.
    std::vector<unsigned long> SichtbareFenster(const QString &titel) const;
    // The window's inner size, as the X server has it.
    QSize FensterGroesse(unsigned long fenster) const;
    // Where the window's inside stands on the screen, and its size.
    QRect FensterRechteck(unsigned long fenster) const;
    // What the window shows, grabbed from the server.
    QImage Bildschirmfoto(unsigned long fenster) const;

private:
    QProcess server_;
    QString display_;
};

// Asks again every tenth of a second until the answer is yes or the time is up: for what another
// process does in its own time. The last answer.
bool WarteBis(std::chrono::milliseconds frist, const std::function<bool()> &erfuellt);

// Lets the child die with the parent.
void StirbMitDemTest(QProcess &programm);
