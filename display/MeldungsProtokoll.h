#pragma once

#include <QDateTime>
#include <QString>

// Every report also goes to standard error, one line each, so that a display that ran unattended
// overnight shows in the morning what happened and when; a service manager keeps the lines in its
// journal. Nothing is written to a file: the installation's folder stays as it was.

// The line for a report: local date and time, then the message with its line breaks and other control
// characters folded into blanks, so that one report is always one line.
QString ProtokollZeile(const QDateTime &zeit, const QString &meldung);

// Writes the line for a report at this moment to standard error, in one piece.
void Protokolliere(const QString &meldung);
