#pragma once

#include <map>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// nginx as a process of the caller's own, never the system's service: a configuration in a
// temporary folder, its cache, temporary files and logs there too, listening on 127.0.0.1 only.
// Stopped when it goes.
class TNginx final
{
public:
    // httpTeil: the directives of the http block, in which "%ORDNER%" stands for nginx's own folder
    // (writable by its workers). dateien: file name -> content in %ORDNER%/www. vorProgramm: a
    // command that starts nginx, such as taskset with its cores; empty: nginx itself. Returns once
    // nginx takes connections at the port.
    TNginx(const QString &httpTeil, int port, int worker, const std::map<QString, QByteArray> &dateien = {},
           const QStringList &vorProgramm = {});
    ~TNginx();
    TNginx(const TNginx &) = delete;
    TNginx &operator=(const TNginx &) = delete;

    QString Fehlerprotokoll() const;

private:
    QTemporaryDir ordner_;
    QProcess prozess_;
};
