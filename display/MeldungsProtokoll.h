#pragma once

#include <chrono>

#include <QDateTime>
#include <QString>

// Every report also goes to the log, one line each, so that a display that ran unattended overnight
// shows in the morning what happened and when (ProtokollZiel.cpp says where the lines go). Nothing is
// written to the installation's folder.
//
// Writing never holds the window: the lines wait in a queue of their own, and a writer thread hands
// them on. A log that nobody reads (a pipe held open and never drained) fills that queue at most;
// the lines that find it full are counted, and the count is written as soon as the log takes lines
// again.

// The line for a report: local date and time, then the message with its line breaks and other control
// characters folded into blanks, so that one report is always one line.
QString ProtokollZeile(const QDateTime &zeit, const QString &meldung);

// Queues the line for a report at this moment.
void Protokolliere(const QString &meldung);

// Lines that wait at most, a few hundred kilobytes.
inline constexpr int wartendeProtokollZeilen = 1000;

// Qt's own messages (warnings of a platform plugin, say) take the same way, so that they cannot hold
// the window either. A fatal one is written at once, before Qt ends the program.
void LeiteQtMeldungenUm();

// At the program's end: waits until the queued lines are written, at most frist; whether they are.
bool LeereProtokoll(std::chrono::milliseconds frist);
