#pragma once

#include <QByteArray>
#include <QString>

// Writes a file of the benchmarks' own, readable by its owner only (as a Rangliste.ini with a
// password must be); a failure is an exception.
void SchreibeDatei(const QString &pfad, const QByteArray &inhalt);
