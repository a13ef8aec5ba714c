#pragma once

#include <optional>

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "results/VerbindungsDaten.h"

class TArbeitsVerzeichnis;

// The Firebird server the test run provides (scripts/test starts it on 127.0.0.1 and names it in
// RANGLISTE_FB_SERVER, RANGLISTE_FB_PORT and RANGLISTE_FB_PASSWORT): SYSDBA with the run's password.
// nullopt when the run provides none.
std::optional<TVerbindungsDaten> TestServer();

// A port on 127.0.0.1 that nothing listens on at the moment.
int FreierPort();

// Writes Rangliste.ini, for its owner only, with the server, port and password of the data.
void SchreibeBereitstellung(const TArbeitsVerzeichnis &verzeichnis, const TVerbindungsDaten &daten);

// A server process of one test's own, for tests that stop, freeze and restart it: a root folder of its own
// made from the run's template (RANGLISTE_FB_VORLAGE), on a free port, a child of the test that dies
// with it. Stopped and removed when it goes out of scope, frozen or not.
class TEigenerServer final
{
public:
    // Started; throws when the run provides no template or the server does not come up.
    TEigenerServer();
    ~TEigenerServer();
    TEigenerServer(const TEigenerServer &) = delete;
    TEigenerServer &operator=(const TEigenerServer &) = delete;

    static bool IstVerfuegbar();

    // SYSDBA with the run's password, on this server's port.
    TVerbindungsDaten VerbindungsDaten() const;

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
