#pragma once

#include <memory>

#include <QString>

class TSFSchuetzen;

// The real display window, opened in the event's folder as the program is started there, first page
// shown and painted. Its timers are stopped, the page timer and the web view's cadence: a benchmark
// drives the ticks itself, by calling the handler.
// The rank limit is lifted, so that the pager walks the whole ranking before it reloads.
std::unique_ptr<TSFSchuetzen> OeffneFenster(const QString &ordner);

// Runs what the window has queued (repaints above all) until nothing is left.
void ArbeiteAb();

// Until the database thread has answered what the window asked, and the window has taken the answer
// (shown the reload's first page, say). The answer alone is delivered: repaints stay queued.
void WarteAufDatenbank(TSFSchuetzen &fenster);

// A reload, end to end: asked for, read on the database thread, its first page shown; no repaint.
void LadeNeu(TSFSchuetzen &fenster);

// The next tick advances instead of running the query again.
bool SeiteFolgt(const TSFSchuetzen &fenster);

// An error box means the measurement measured a failure: it is raised as an exception.
void PruefeKeineMeldung(const TSFSchuetzen &fenster);
