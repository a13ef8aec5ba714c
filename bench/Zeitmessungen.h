#pragma once

#include <map>
#include <string>
#include <vector>

#include <QString>

// One generated event: its folder, holding "fs.fdb", and how many shooters it ranks.
struct TVeranstaltung
{
    int rangiert = 0;
    QString ordner;
};

// Registers, for every event, the timed runs of one process: the bare fetch (Abruf/N), the display's
// fetch with its text (Abfrage/N), the window's reload (Neuladen/N: SchuetzenRangliste), the same with
// the repaint it causes (NeuladenMalen/N), and the tick
// that only advances (Tick/N: TimerScrollTimer), also with the repaint it causes (TickMalen/N).
void RegistriereZeitmessungen(const std::vector<TVeranstaltung> &veranstaltungen);

// Runs what is registered (and what --benchmark_filter leaves of it), with Google Benchmark's own report
// on standard error, and returns the real time of every run by name, in seconds: its fastest repetition. Afterwards
// no window and no attachment is left open.
std::map<std::string, double> FuehreZeitmessungenAus();
