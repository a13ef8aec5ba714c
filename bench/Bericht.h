#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <QSize>

#include "bench/Messprozess.h"

// Everything one run of the benchmarks measured. A measurement that failed (its error went to standard
// error) or was not chosen is missing, and so shown.
struct TErgebnisse
{
    std::vector<int> groessen;            // ranked rows of the timed events, in order
    std::map<std::string, double> zeiten; // seconds by run name, e.g. "Neuladen/1000"
    std::map<int, double> isql;           // seconds by ranked rows
    TMesswerte speicher;                  // bytes: leer, warm, geladen; zeilen; textbytes
    TMesswerte serverSpeicher;            // bytes: leer, nach1, nach10, nach100; zeilen; textbytes; reloads
    TMesswerte ruhe;                      // while waiting: timer, wechsel, wechselMaschine; sekunden
    TMesswerte zyklen;                    // bytes: vorher, nachher; zyklen
    TMesswerte halt;                      // µs: normal, gefroren, verstopft; seiten
    int haltZeilen = 0;
    int zyklenZeilen = 0;
    double start = -1; // seconds, with the demo event
    int startZeilen = 0;
    TMesswerte bilder;     // bytes: spitze, gezeichnet; ns per tick: erste, weitere
    TMesswerte ohneBilder; // the same, in the same event without pictures
    int bildAnzahl = 0;
    double startBilder = -1; // seconds, with the pictures and startBilderZeilen ranked rows
    int startBilderZeilen = 0;
    // The page turns' paint by screen ("1262x757"): ns: seite, vergleich; per 1000 turns: wechsel,
    // wechselTabelle; the window's size: breite, hoehe.
    std::vector<QSize> malGroessen{{1262, 757}, {1920, 1080}, {3840, 2160}};
    std::map<std::string, TMesswerte> malen;
};

// The two tables: timings side by side by event size, then memory, start-up and pictures; each against
// its target.
void DruckeBericht(const TErgebnisse &ergebnisse, std::ostream &aus);
