/*
 * Runs nginx as a child process for as long as the object lives. The constructor writes the files,
 * then the configuration, starts the process and returns once the port accepts a connection; a
 * missing program, a failed write or a port that stays closed ends in an exception. The destructor
 * stops the process before the temporary folder goes.
 */
#include "bench/web/Nginx.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

namespace {

void Schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
        throw std::runtime_error("kann " + pfad.toStdString() + " nicht schreiben");
}

} // namespace

TNginx::TNginx(const std::map<QString, QByteArray> &dateien, int port, int worker)
{
    // With folders given, findExecutable searches these alone and not PATH, which often lacks
    // /usr/sbin for ordinary users.
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("nginx"),
                                                            {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (programm.isEmpty())
        throw std::runtime_error("nginx fehlt (Debian-Paket nginx)");
    const QDir ordner(ordner_.path());
    ordner.mkpath(QStringLiteral("www"));
    // Started by root, nginx reads the files as an unprivileged worker.
    const auto lesbar = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // QTemporaryDir creates its folder for the owner alone, which would shut that worker out.
    QFile::setPermissions(ordner.path(), lesbar);
    QFile::setPermissions(ordner.filePath(QStringLiteral("www")), lesbar);
    for (const auto &[name, inhalt] : dateien)
        Schreibe(ordner.filePath(QStringLiteral("www/") + name), inhalt);

    // The same headers as the display's answers, so that both send about as many bytes.
    const QString p = ordner.path();
    // With "daemon off" the started process stays the master, so the destructor's signal reaches
    // it.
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
  client_body_temp_path %2/tmp-body;
  proxy_temp_path %2/tmp-proxy;
  fastcgi_temp_path %2/tmp-fastcgi;
  uwsgi_temp_path %2/tmp-uwsgi;
  scgi_temp_path %2/tmp-scgi;
  sendfile on;
  tcp_nopush on;
  keepalive_requests 1000000;
  keepalive_timeout 10s;
  types { application/json json; }
  server {
    listen 127.0.0.1:%3 backlog=1024;
    root %2/www;
    gzip_static on;
    etag on;
    location / {
      add_header Cache-Control "public, max-age=2";
      add_header X-Content-Type-Options nosniff;
      add_header Referrer-Policy no-referrer;
    }
  }
}
)")
                 .arg(worker)
                 .arg(p)
                 .arg(port)
                 .toUtf8());
    prozess_.setProcessChannelMode(QProcess::ForwardedChannels);
    // -e replaces the built-in error log path, which nginx opens before it reads the
    // configuration.
    prozess_.start(programm,
                   {QStringLiteral("-p"), p, QStringLiteral("-c"), ordner.filePath(QStringLiteral("nginx.conf")),
                    QStringLiteral("-e"), ordner.filePath(QStringLiteral("error.log"))});
    if (!prozess_.waitForStarted(5000))
        throw std::runtime_error("nginx startet nicht");
    // A started process need not listen yet: 50 tries, about 5 s when each is refused at once.
    for (int versuch = 0; versuch < 50; ++versuch) {
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        if (probe.waitForConnected(100))
            return;
        QThread::msleep(100);
    }
    // No destructor of TNginx runs after this throw; prozess_'s own kills the process.
    throw std::runtime_error("nginx nimmt keine Verbindung an");
}

TNginx::~TNginx()
{
    prozess_.terminate(); // SIGTERM: nginx stops its workers and exits
    if (!prozess_.waitForFinished(5000))
        prozess_.kill();
    // Reaps a killed process; after a normal exit it returns at once.
    prozess_.waitForFinished(2000);
}
