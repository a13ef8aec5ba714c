/*
 * Gives connection tests three counterparts: the server of the test run, read from the
 * environment, a server process of their own, and a port that leaves connection attempts hanging.
 * TEigenerServer has the script prepare a root folder, runs the script's server as a child process
 * and takes it as up once its port accepts a connection. Stopping and starting again keep the
 * folder and the port, while freezing and thawing only send signals to the running process. Its
 * login data are those of the test run with the port exchanged, so it needs the run's variables to
 * stay set.
 */
#include "tests/support/FirebirdServer.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>

#include "settings/RanglisteIni.h"
#include "tests/support/ArbeitsVerzeichnis.h"

namespace {

const QString skript = QStringLiteral(RANGLISTE_FB_TESTSERVER);

QString Umgebung(const char *name)
{
    return qEnvironmentVariable(name);
}

// Port and address go into the structure in network byte order; the address is always the loopback
// one.
sockaddr_in Adresse(int port)
{
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(quint16(port));
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return adresse;
}

// The connect blocks, but a loopback port without a listener refuses at once, so the start-up loop
// can call this again and again.
bool NimmtVerbindungenAn(int port)
{
    const int sockel = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in adresse = Adresse(port);
    const bool verbunden = ::connect(sockel, reinterpret_cast<const sockaddr *>(&adresse), sizeof adresse) == 0;
    ::close(sockel);
    return verbunden;
}

// Whether an attempt to connect completes within the time, either way.
bool WirdBeantwortet(int port, int millisekunden)
{
    // Non-blocking, so connect() returns at once with the attempt still under way, and the waiting
    // is left to poll() with its time limit.
    const int sockel = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in adresse = Adresse(port);
    bool beantwortet = ::connect(sockel, reinterpret_cast<const sockaddr *>(&adresse), sizeof adresse) == 0;
    if (!beantwortet) {
        pollfd warten{sockel, POLLOUT, 0};
        // A refusal wakes poll() too, since errors are reported without being asked for; 0 means
        // that the time ran out in silence.
        beantwortet = ::poll(&warten, 1, millisekunden) > 0;
    }
    ::close(sockel);
    return beantwortet;
}

} // namespace

std::optional<TVerbindungsDaten> TestServer()
{
    // Server and password are both required. The port is not checked: without its variable,
    // toInt() gives 0.
    if (Umgebung("RANGLISTE_FB_SERVER").isEmpty() || Umgebung("RANGLISTE_FB_PASSWORT").isEmpty())
        return std::nullopt;
    TVerbindungsDaten daten;
    daten.server = Umgebung("RANGLISTE_FB_SERVER");
    daten.port = Umgebung("RANGLISTE_FB_PORT").toInt();
    daten.passwort = Umgebung("RANGLISTE_FB_PASSWORT");
    return daten;
}

void SchreibeBereitstellung(const TArbeitsVerzeichnis &verzeichnis, const TVerbindungsDaten &daten,
                            const QByteArray &weitere)
{
    const QString datei = TRanglisteIni::StandardDatei();
    verzeichnis.Schreibe(datei,
                         QStringLiteral("[Datenbank]\nServer=%1\nPort=%2\nPasswort=%3\n")
                                 .arg(daten.server)
                                 .arg(daten.port)
                                 .arg(daten.passwort)
                                 .toUtf8()
                             + weitere);
    // The permissions can be set only once the file exists, hence after the writing.
    QFile::setPermissions(verzeichnis.Pfad(datei), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool TEigenerServer::IstVerfuegbar()
{
    return TestServer() && !Umgebung("RANGLISTE_FB_VORLAGE").isEmpty();
}

TEigenerServer::TEigenerServer(int port)
{
    if (!IstVerfuegbar())
        throw std::runtime_error("the test run provides no Firebird server template (RANGLISTE_FB_VORLAGE)");
    // The child dies with the test, however the test ends.
    prozess_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    prozess_.setProcessChannelMode(QProcess::MergedChannels);
    QString protokoll;
    for (int versuch = 0; versuch < 5; ++versuch) {
        // A port the caller chose is tried again unchanged. Otherwise each attempt looks for a new
        // one, because a port found free can be taken before the server binds it; the instance is
        // then prepared again with the new number.
        port_ = port ? port : FreierPort();
        if (QProcess::execute(
                skript,
                {QStringLiteral("instance"), Umgebung("RANGLISTE_FB_VORLAGE"), wurzel_.path(), QString::number(port_)})
            != 0)
            throw std::runtime_error("firebird-testserver instance failed");
        if (StarteEinmal(protokoll))
            return;
    }
    throw std::runtime_error("the Firebird test server does not start: " + protokoll.toStdString());
}

TEigenerServer::~TEigenerServer()
{
    // A frozen process does not act on SIGTERM until it continues; without the thaw, Stoppe()
    // would wait its full ten seconds and then kill it.
    Taue();
    Stoppe();
}

TVerbindungsDaten TEigenerServer::VerbindungsDaten() const
{
    // The constructor has thrown unless TestServer() had a value, so it is taken here without a
    // test.
    TVerbindungsDaten daten = *TestServer();
    daten.port = port_;
    return daten;
}

bool TEigenerServer::StarteEinmal(QString &protokoll)
{
    prozess_.start(skript, {QStringLiteral("run"), wurzel_.path()});
    if (!prozess_.waitForStarted(10000))
        return false;
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < bis) {
        // waitForFinished(0) lets QProcess notice an exit although no event loop runs here;
        // state() alone could go on saying Running.
        if (prozess_.state() != QProcess::Running || prozess_.waitForFinished(0)) {
            protokoll = QString::fromLocal8Bit(prozess_.readAll());
            return false; // the port was taken meanwhile
        }
        if (NimmtVerbindungenAn(port_))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    protokoll = QStringLiteral("no answer on port %1").arg(port_);
    // A server that never answered is ended and waited for, because QProcess does not start again
    // while its process is running.
    prozess_.kill();
    prozess_.waitForFinished();
    return false;
}

void TEigenerServer::Starte()
{
    // The port was just given up by the same server; should it still be held, it is tried again.
    QString protokoll;
    for (int versuch = 0; versuch < 20; ++versuch) {
        if (StarteEinmal(protokoll))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    throw std::runtime_error("the Firebird test server does not start again: " + protokoll.toStdString());
}

void TEigenerServer::Stoppe()
{
    if (prozess_.state() == QProcess::NotRunning)
        return;
    // SIGTERM first, so that the server can shut down in order; SIGKILL only after ten seconds.
    prozess_.terminate();
    if (!prozess_.waitForFinished(10000)) {
        prozess_.kill();
        prozess_.waitForFinished();
    }
}

void TEigenerServer::Friere()
{
    // Without a process processId() is 0, and kill() with 0 would stop the test's whole process
    // group.
    if (prozess_.state() != QProcess::NotRunning)
        ::kill(pid_t(prozess_.processId()), SIGSTOP);
}

void TEigenerServer::Taue()
{
    if (prozess_.state() != QProcess::NotRunning)
        ::kill(pid_t(prozess_.processId()), SIGCONT);
}

TVerstopfterPort::TVerstopfterPort(int port)
{
    lauscher_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Lets bind() succeed on a port that still has old connections in TIME_WAIT.
    const int ja = 1;
    ::setsockopt(lauscher_, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    sockaddr_in adresse = Adresse(port);
    // For port 0 the system chooses; getsockname() writes the number chosen back into adresse,
    // from where port_ is taken.
    socklen_t laenge = sizeof adresse;
    if (::bind(lauscher_, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse) != 0
        || ::getsockname(lauscher_, reinterpret_cast<sockaddr *>(&adresse), &laenge) != 0
        || ::listen(lauscher_, 0) != 0)
        throw std::runtime_error("no listener on 127.0.0.1 port " + std::to_string(port));
    port_ = ntohs(adresse.sin_port);
    // This connection has to stay open, never accepted, for as long as the port is to be blocked.
    fuellung_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in ziel = Adresse(port_);
    if (::connect(fuellung_, reinterpret_cast<const sockaddr *>(&ziel), sizeof ziel) != 0)
        throw std::runtime_error("the listener's queue cannot be filled");
    // Proves on the running kernel that one more attempt gets neither acceptance nor refusal
    // within 300 ms.
    if (WirdBeantwortet(port_, 300))
        throw std::runtime_error("the kernel answers attempts to a full accept queue: nothing is dropped");
}

TVerstopfterPort::~TVerstopfterPort()
{
    GibFrei();
}

void TVerstopfterPort::GibFrei()
{
    // Setting each descriptor to -1 makes a second call, such as the destructor's after an
    // explicit one, do nothing; otherwise it could close a number that has been given out again.
    for (int *sockel : {&fuellung_, &lauscher_})
        if (*sockel >= 0)
            ::close(std::exchange(*sockel, -1));
}
