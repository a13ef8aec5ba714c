#pragma once

#include <optional>

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "results/VerbindungsDaten.h"
#include "tests/support/FreierPort.h"

class TArbeitsVerzeichnis;

// The Firebird server the test run provides (scripts/test starts it on 127.0.0.1 and names it in
// RANGLISTE_FB_SERVER, RANGLISTE_FB_PORT and RANGLISTE_FB_PASSWORT): SYSDBA with the run's password.
// nullopt when the run provides none.
std::optional<TVerbindungsDaten> TestServer();

// A port on 127.0.0.1 that drops every attempt to connect, as a firewall does with a port it was not
// told about, or a PC that has gone from the network: its listener's accept queue is full, one
// connection that nobody accepts in a queue of none, and Linux drops the SYN of every further attempt.
// The client's kernel sends it again and again, for about two minutes, before connect() gives up.
class TVerstopfterPort final
{
public:
    // On that port, or else on a free one; throws when attempts are not dropped after all.
    explicit TVerstopfterPort(int port = 0);
    ~TVerstopfterPort();
    TVerstopfterPort(const TVerstopfterPort &) = delete;
    TVerstopfterPort &operator=(const TVerstopfterPort &) = delete;

    int Port() const { return port_; }
    // Closes the listener: a waiting attempt's next SYN reaches whatever listens on the port then, or
    // is refused.
    void GibFrei();

private:
    int port_ = 0;
    int lauscher_ = -1;
    int fuellung_ = -1;
};

// Writes Rangliste.ini, for its owner only, with the server, port and password of the data, and
// weitere lines after them.
void SchreibeBereitstellung(const TArbeitsVerzeichnis &verzeichnis, const TVerbindungsDaten &daten,
                            const QByteArray &weitere = {});

// A server process of one test's own, for tests that stop, freeze and restart it: a root folder of its own
// made from the run's template (RANGLISTE_FB_VORLAGE), on a free port, a child of the test that dies
// with it. Stopped and removed when it goes out of scope, frozen or not.
class TEigenerServer final
{
public:
    // Started, on that port or else on a free one; throws when the run provides no template or the
    // server does not come up.
    explicit TEigenerServer(int port = 0);
    ~TEigenerServer();
    TEigenerServer(const TEigenerServer &) = delete;
    TEigenerServer &operator=(const TEigenerServer &) = delete;

    static bool IstVerfuegbar();

    // SYSDBA with the run's password, on this server's port.
    TVerbindungsDaten VerbindungsDaten() const;
    int Port() const { return port_; }
    // The server's working folder, where it looks for a database name without a folder.
    QString Ordner() const { return wurzel_.path(); }

    void Starte();
    // As an operator stops it: the server ends its attachments and exits.
    void Stoppe();
    // SIGSTOP: the process is there, its port accepts connections, but nothing answers.
    void Friere();
    void Taue();

private:
    bool StarteEinmal(QString &protokoll);

    QTemporaryDir wurzel_;
    int port_ = 0;
    QProcess prozess_;
};
