/*
 * Runs a private nginx for the lifetime of one object. The constructor fills the temporary folder,
 * writes the configuration, starts the process and returns only after a connection to the port has
 * succeeded; failures on the way are thrown as std::runtime_error. The destructor ends the process
 * before the members go, and with them the folder nginx works in.
 */
#include "tests/web/Nginx.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

namespace {

// A short write counts as a failure too. The file is closed on return, so its content is flushed
// before nginx is started.
void Schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
        throw std::runtime_error("kann " + pfad.toStdString() + " nicht schreiben");
}

} // namespace

TNginx::TNginx(const QString &httpTeil, int port, int worker, const std::map<QString, QByteArray> &dateien,
               const QStringList &vorProgramm)
{
    // With directories given, only these are searched and PATH is not consulted.
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("nginx"),
                                                            {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (programm.isEmpty())
        throw std::runtime_error("nginx fehlt (Debian-Paket nginx)");
    const QDir ordner(ordner_.path());
    ordner.mkpath(QStringLiteral("www"));
    ordner.mkpath(QStringLiteral("cache"));
    // Started by root, nginx runs its workers as an unprivileged user: they read the files and
    // write the cache. The folder is the caller's own, made for this run.
    const auto lesbar = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // QTemporaryDir makes its folder for the owner alone. The execute bits let other users pass
    // through it to www and cache.
    QFile::setPermissions(ordner.path(), lesbar);
    QFile::setPermissions(ordner.filePath(QStringLiteral("www")), lesbar);
    QFile::setPermissions(ordner.filePath(QStringLiteral("cache")),
                          lesbar | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    // This needs www to exist already, and a name with a subfolder in it would fail to open and
    // throw.
    for (const auto &[name, inhalt] : dateien)
        Schreibe(ordner.filePath(QStringLiteral("www/") + name), inhalt);

    const QString p = ordner.path();
    QString http = httpTeil;
    http.replace(QStringLiteral("%ORDNER%"), p);
    // Both texts go into one arg call, so a "%3" inside the path or the directives is not taken
    // for a placeholder. "daemon off" keeps nginx in the foreground as the process that prozess_
    // started, which the destructor can then stop.
    Schreibe(ordner.filePath(QStringLiteral("nginx.conf")),
             QStringLiteral(R"(
worker_processes %1;
worker_rlimit_nofile 16384;
pid %2/nginx.pid;
error_log %2/error.log warn;
daemon off;
events { worker_connections 8192; }
http {
  access_log off;
  client_body_temp_path %2/cache/tmp-body;
  proxy_temp_path %2/cache/tmp-proxy;
  fastcgi_temp_path %2/cache/tmp-fastcgi;
  uwsgi_temp_path %2/cache/tmp-uwsgi;
  scgi_temp_path %2/cache/tmp-scgi;
%3
}
)")
                 .arg(worker)
                 .arg(p, http)
                 .toUtf8());
    prozess_.setProcessChannelMode(QProcess::ForwardedChannels);
    const QStringList argumente{QStringLiteral("-p"), p,
                                QStringLiteral("-c"), ordner.filePath(QStringLiteral("nginx.conf")),
                                QStringLiteral("-e"), ordner.filePath(QStringLiteral("error.log"))};
    // With vorProgramm {"taskset", "-c", "0"} the command becomes taskset -c 0 nginx -p and so on:
    // the first entry is the program, and the rest precede nginx's path.
    if (vorProgramm.isEmpty())
        prozess_.start(programm, argumente);
    else
        prozess_.start(vorProgramm.front(), vorProgramm.mid(1) + QStringList{programm} + argumente);
    if (!prozess_.waitForStarted(5000))
        throw std::runtime_error("nginx startet nicht");
    // A started process need not be listening yet, so the port is tried up to 50 times, with at
    // most 100 ms for the connection and a pause of 100 ms after a failed try.
    for (int versuch = 0; versuch < 50 && prozess_.state() == QProcess::Running; ++versuch) {
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        if (probe.waitForConnected(100))
            return;
        QThread::msleep(100);
    }
    throw std::runtime_error("nginx nimmt keine Verbindung an: " + Fehlerprotokoll().toStdString());
}

TNginx::~TNginx()
{
    prozess_.terminate(); // SIGTERM: nginx stops its workers and exits
    if (!prozess_.waitForFinished(5000))
        prozess_.kill();
    // After a kill this waits for the process to be gone; if it has already ended, the call
    // returns at once.
    prozess_.waitForFinished(2000);
}

QString TNginx::Fehlerprotokoll() const
{
    QFile protokoll(QDir(ordner_.path()).filePath(QStringLiteral("error.log")));
    return protokoll.open(QIODevice::ReadOnly) ? QString::fromUtf8(protokoll.readAll()) : QString();
}
