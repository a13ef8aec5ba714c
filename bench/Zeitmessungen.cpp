#include "bench/Zeitmessungen.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include <QDir>

#include <benchmark/benchmark.h>

#include "bench/BenchFenster.h"
#include "bench/RohAbruf.h"
#include "display/ResultatEingabe.h"
#include "results/RanglistenModell.h"
#include "results/ResultatVerbindung.h"

namespace {

// Each run is repeated, and the fastest repetition counts: on a machine that others share, the slower
// ones measure the neighbours as well. Short runs get many short repetitions, so that one of them
// finds the machine quiet; a run of the largest event takes most of a repetition's time by itself.
struct TWiederholung
{
    double sekunden; // at least, per repetition
    int anzahl;
};

TWiederholung Wiederholung(int rangiert)
{
    return rangiert >= 100000 ? TWiederholung{0.2, 5} : TWiederholung{0.05, 20};
}

// One window per event, opened by the first run that needs it: opening one runs a reload itself.
std::map<int, std::unique_ptr<TSFSchuetzen>> fenster;

TSFSchuetzen &FensterFuer(const TVeranstaltung &v)
{
    auto &f = fenster[v.rangiert];
    if (!f)
        f = OeffneFenster(v.ordner);
    return *f;
}

template <class Lauf>
void Registriere(const char *art, const TVeranstaltung &v, Lauf lauf)
{
    const std::string name = std::string(art) + "/" + std::to_string(v.rangiert);
    benchmark::RegisterBenchmark(name.c_str(),
                                 [v, lauf](benchmark::State &state) {
                                     try {
                                         lauf(state, v);
                                     } catch (const std::exception &fehler) {
                                         state.SkipWithError(fehler.what());
                                     }
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->MinTime(Wiederholung(v.rangiert).sekunden)
        ->Repetitions(Wiederholung(v.rangiert).anzahl)
        ->ComputeStatistics(
            "min", [](const std::vector<double> &zeiten) { return *std::min_element(zeiten.begin(), zeiten.end()); })
        ->ReportAggregatesOnly(true);
}

void Abruf(benchmark::State &state, const TVeranstaltung &v)
{
    TRohAbruf abruf(QDir(v.ordner).filePath(QStringLiteral("fs.fdb")));
    for (auto _ : state) {
        if (abruf.Abrufen() != v.rangiert) {
            state.SkipWithError("Der Abruf liefert eine falsche Zeilenzahl");
            break;
        }
    }
}

// Between the two: the display's fetch with its text, without the window.
void Abfrage(benchmark::State &state, const TVeranstaltung &v)
{
    TResultatVerbindung verbindung;
    verbindung.SetzeDatenbank(QDir(v.ordner).filePath(QStringLiteral("fs.fdb")));
    for (auto _ : state)
        benchmark::DoNotOptimize(verbindung.FuehreRanglisteAus());
}

// End to end: asked for on the window's thread, read on the database thread, the first page shown when
// the answer arrives. The repaint that follows is left queued: it is the same as a tick's and measured
// there, and it would leave the reload to start with caches it had evicted, which the bare fetch does
// not have to.
void Neuladen(benchmark::State &state, const TVeranstaltung &v)
{
    TSFSchuetzen &f = FensterFuer(v);
    for (auto _ : state)
        LadeNeu(f);
    ArbeiteAb();
    PruefeKeineMeldung(f);
    if (f.Modell().Rangliste().ZeilenAnzahl() != v.rangiert)
        state.SkipWithError("Die Rangliste hat eine falsche Zeilenzahl");
}

// The same with the repaint of the first page that the reload shows, as the operator sees it.
void NeuladenMalen(benchmark::State &state, const TVeranstaltung &v)
{
    TSFSchuetzen &f = FensterFuer(v);
    for (auto _ : state) {
        LadeNeu(f);
        ArbeiteAb();
    }
    PruefeKeineMeldung(f);
}

// Every tick measured advances: the one that would reload instead is preceded by a reload outside the clock.
void Tick(benchmark::State &state, const TVeranstaltung &v, bool malen)
{
    TSFSchuetzen &f = FensterFuer(v);
    for (auto _ : state) {
        if (!SeiteFolgt(f)) {
            state.PauseTiming();
            LadeNeu(f);
            ArbeiteAb();
            state.ResumeTiming();
        }
        f.TimerScrollTimer();
        if (malen)
            ArbeiteAb();
    }
    PruefeKeineMeldung(f);
}

// Google Benchmark's report goes on as usual; the fastest repetitions are kept for the summary.
class TSammler final : public benchmark::ConsoleReporter
{
public:
    TSammler() { SetOutputStream(&std::cerr); }

    std::map<std::string, double> schnellste;

    void ReportRuns(const std::vector<Run> &laeufe) override
    {
        ConsoleReporter::ReportRuns(laeufe);
        for (const Run &lauf : laeufe)
            if (lauf.run_type == Run::RT_Aggregate && lauf.aggregate_name == "min" && !lauf.error_occurred)
                schnellste[lauf.run_name.function_name] = lauf.GetAdjustedRealTime()
                    / benchmark::GetTimeUnitMultiplier(lauf.time_unit);
    }
};

} // namespace

void RegistriereZeitmessungen(const std::vector<TVeranstaltung> &veranstaltungen)
{
    for (const TVeranstaltung &v : veranstaltungen) {
        Registriere("Abruf", v, Abruf);
        Registriere("Abfrage", v, Abfrage);
        Registriere("Neuladen", v, Neuladen);
        Registriere("NeuladenMalen", v, NeuladenMalen);
        Registriere("Tick", v, [](benchmark::State &state, const TVeranstaltung &w) { Tick(state, w, false); });
        Registriere("TickMalen", v, [](benchmark::State &state, const TVeranstaltung &w) { Tick(state, w, true); });
    }
}

std::map<std::string, double> FuehreZeitmessungenAus()
{
    TSammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    fenster.clear();
    return sammler.schnellste;
}
