#pragma once

#include <map>
#include <string>

#include <QProcessEnvironment>
#include <QStringList>

// A measurement of resident memory needs a process of its own, so that nothing run before it is
// counted. The benchmark starts itself again with "--messung" and these arguments; the child writes
// its results as "name value" lines.
using TMesswerte = std::map<std::string, double>;

// In the parent: runs the child and reads its lines. A child that fails is an exception with its output.
TMesswerte StarteMessprozess(const QString &programm, const QStringList &argumente,
                             const QProcessEnvironment &umgebung = QProcessEnvironment::systemEnvironment());

// In the child: runs the measurement the arguments name and writes its lines to standard output.
//   speicher LEER VOLL       memory after a reload of VOLL, from a window that showed LEER first
//   serverspeicher LEER VOLL ANZAHL   memory after the 1st, 10th and ANZAHLth reload of VOLL through the
//                            server of RANGLISTE_FB_SERVER/_PORT/_PASSWORT, from a window that showed LEER
//   zyklen ORDNER ANZAHL     memory before and after ANZAHL reload-and-page cycles
//   bilder ORDNER ANZAHL     memory and tick times while ANZAHL sponsor pictures (or none) are drawn
//   ruhe ORDNER SEKUNDEN     wake-ups while the display waits for its next page turn, after typing
//   malen ORDNER SEITEN      the repaint of SEITEN page turns and their context switches, each against
//                            its reference, on the screen the process has
//   halt ORDNER SEITEN       the longest hold of the window's thread over SEITEN page turns, through a
//                            server of its own that answers, is frozen and drops every packet
int FuehreMessprozessAus(const QStringList &argumente);
