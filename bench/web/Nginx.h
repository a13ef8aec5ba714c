#pragma once

#include <map>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// nginx as a process of the benchmark's own, never the system's service: a configuration and a
// folder of static files in a temporary folder, on a port of 127.0.0.1. Stopped when it goes.
class TNginx final
{
public:
    // dateien: file name -> content; a name ending in .gz is served by gzip_static for the name without it.
    TNginx(const std::map<QString, QByteArray> &dateien, int port, int worker);
    ~TNginx();
    TNginx(const TNginx &) = delete;
    TNginx &operator=(const TNginx &) = delete;

private:
    QTemporaryDir ordner_;
    QProcess prozess_;
};
