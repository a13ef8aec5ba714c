#pragma once

#include <QString>
#include <QStringList>

// Writes a new text file the way the competition software's Windows programs write theirs: each line
// in the ANSI code page, ended by CR LF. A file that exists already is never overwritten, and a text
// the code page cannot hold is an error rather than a question mark in the file.
void SchreibeAnsiDatei(const QString &pfad, const QStringList &zeilen);

// Writes a new file with the given bytes; an existing file is never overwritten.
void SchreibeNeueDatei(const QString &pfad, const QByteArray &inhalt);
