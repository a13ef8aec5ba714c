/*
 * Turns the results of one benchmark run into two text tables that set measured values beside
 * their targets and verdicts. DruckeBericht builds and prints them in turn: ZeitZeilen fills the
 * first, with a column per event size, and EinzelZeilen, which calls MalZeilen, fills the second
 * with single values. Cells are plain text made by the small formatting helpers, and Erfuellt
 * words the verdict where a row has a limit. The keys read from the TMesswerte maps are the names
 * the measuring processes write, so both sides must change together.
 */
#include "bench/Bericht.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "bench/Tabelle.h"

namespace {

constexpr double zielVerhaeltnis = 1.2;           // reload, through the database thread, against bare fetch
// In µs because the halt values are compared unconverted. The target texts for this limit,
// zielTick, zielStart, zielBilder and erlaubtesWachstum are spelled out in their rows, so a
// changed constant needs its text changed too.
constexpr double zielHalt = 50e3;                 // µs the window's thread may go without its event loop
constexpr double zielTick = 1e-3;                 // seconds
constexpr double zielFlach = 1.5;                 // tick at the largest event against the smallest
constexpr double zielLinear = 1.3;                // growth of the time per row from one size to the next
// Its target text, like that of zielNeuladenMalen, is formatted without decimals: 3.4 would be
// shown as 3.
constexpr double zielSpeicher = 3.0;              // resident bytes per row against its text
constexpr double zielStart = 0.5;                 // seconds
constexpr double zielBilder = 64.0 * 1024 * 1024; // bytes above the display without pictures
// Bytes over all cycles. The allocator and Qt's caches settle in over the first thousand or so cycles
// (some hundred KB, then level); a leak of even 1 % of one reload's result per cycle would exceed this.
constexpr double erlaubtesWachstum = 1024.0 * 1024;
constexpr double zielMalen = 1.5;         // a page turn's paint against the one-painter page
constexpr double zielNeuladenMalen = 2.0; // reload and repaint against bare fetch and one-painter page

// The pattern must hold exactly one conversion, for a double.
std::string Format(const char *muster, double wert)
{
    // Longer results are cut at 63 bytes; "×" and "µ" take two bytes each in UTF-8.
    char text[64];
    std::snprintf(text, sizeof text, muster, wert);
    return text;
}

std::string Zeit(double sekunden)
{
    if (sekunden < 1e-3)
        return Format("%.1f µs", sekunden * 1e6);
    if (sekunden < 1)
        return Format(sekunden < 0.1 ? "%.2f ms" : "%.1f ms", sekunden * 1e3);
    return Format("%.2f s", sekunden);
}

// Expects zero or more, since a minus sign would be counted as a digit.
std::string Anzahl(int n)
{
    const std::string ziffern = std::to_string(n);
    std::string text;
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1234567 has seven, so
        // commas precede the digits at index 1 and 4, giving "1,234,567".
        if (i > 0 && (ziffern.size() - i) % 3 == 0)
            text += ',';
        text += ziffern[i];
    }
    return text;
}

std::string Mb(double bytes)
{
    return Format("%.1f MB", bytes / (1024 * 1024));
}

// Callers build verfehlt before the check, so its text is computed even when the target is met and
// it goes unused.
std::string Erfuellt(bool erfuellt, const std::string &verfehlt)
{
    return erfuellt ? "met" : "missed: " + verfehlt;
}

// How far a value lies above its limit.
std::string Ueber(double wert, double grenze)
{
    // For 1.5 against a limit of 1.2 this is (1.25 - 1) * 100, "25 % over".
    return Format("%.0f %% over", (wert / grenze - 1) * 100);
}

// Looks up without inserting, so an absent run stays distinguishable from a measured zero.
std::optional<double> Wert(const std::map<std::string, double> &werte, const std::string &name)
{
    const auto it = werte.find(name);
    return it == werte.end() ? std::nullopt : std::optional(it->second);
}

// Each row has a title, one cell per size, the target and the result, matching the column string
// DruckeBericht builds. e.groessen must hold at least one size, because the tick row takes its
// front and back.
void ZeitZeilen(const TErgebnisse &e, TTabelle &tabelle)
{
    std::vector<std::string> kopf{"measurement"};
    for (int n : e.groessen)
        kopf.push_back(Anzahl(n) + " rows");
    kopf.insert(kopf.end(), {"target", "result"});
    tabelle.FuegeZeileAn(kopf);

    // Asks zelle for the text of each size; an empty optional becomes "missing" in that cell
    // alone, and the rest of the row still prints.
    auto zeile = [&](const std::string &titel, auto zelle, const std::string &ziel, const std::string &ergebnis) {
        std::vector<std::string> z{titel};
        for (int n : e.groessen) {
            const std::optional<std::string> text = zelle(n);
            z.push_back(text ? *text : "missing");
        }
        z.insert(z.end(), {ziel, ergebnis});
        tabelle.FuegeZeileAn(z);
    };
    auto lauf = [&](const char *art, int n) { return Wert(e.zeiten, std::string(art) + "/" + std::to_string(n)); };
    auto zeitZelle = [&](const char *art) {
        // art is copied because this lambda is called after zeitZelle has returned and its
        // parameter is gone; lauf lives in the enclosing function and can be held by reference.
        return [&, art](int n) -> std::optional<std::string> {
            const auto t = lauf(art, n);
            return t ? std::optional(Zeit(*t)) : std::nullopt;
        };
    };
    auto verhaeltnis = [&](int n) -> std::optional<double> {
        const auto neu = lauf("Neuladen", n), roh = lauf("Abruf", n);
        return neu && roh ? std::optional(*neu / *roh) : std::nullopt;
    };

    zeile("bare fetch (OO API, buffer discarded)", zeitZelle("Abruf"), "floor", "");
    zeile("fetch and text (FuehreRanglisteAus)", zeitZelle("Abfrage"), "", "");
    zeile("reload end to end (SchuetzenRangliste to its first page)", zeitZelle("Neuladen"), "", "");

    // The verdict rests on the worst size: ratios of 1.10, 1.15 and 1.32 give "missed: 1.32×, 10 %
    // over". A size without both timings adds 0, which cannot raise the maximum, but makes the
    // verdict "incomplete".
    double schlechtestes = 0;
    bool vollstaendig = true;
    for (int n : e.groessen) {
        const auto v = verhaeltnis(n);
        vollstaendig = vollstaendig && v.has_value();
        schlechtestes = std::max(schlechtestes, v.value_or(0));
    }
    zeile(
        "reload ÷ bare fetch",
        [&](int n) -> std::optional<std::string> {
            const auto v = verhaeltnis(n);
            return v ? std::optional(Format("%.2f×", *v)) : std::nullopt;
        },
        Format("≤ %.1f×", zielVerhaeltnis),
        vollstaendig ? Erfuellt(schlechtestes <= zielVerhaeltnis,
                                Format("%.2f×, ", schlechtestes) + Ueber(schlechtestes, zielVerhaeltnis))
                     : "incomplete");

    // Compares the time per row of neighbouring sizes and keeps the largest growth. With 1,000
    // rows in 2 ms and 10,000 in 25 ms, 2 µs per row become 2.5 µs, a growth of 1.25, within the
    // limit of 1.3. A single size has no neighbour and leaves 0.
    double wachstum = 0;
    for (std::size_t i = 1; i < e.groessen.size(); ++i) {
        const auto vorher = lauf("Neuladen", e.groessen[i - 1]), jetzt = lauf("Neuladen", e.groessen[i]);
        // vollstaendig carries over from the ratio loop, so a missing bare fetch makes this
        // verdict "incomplete" as well.
        vollstaendig = vollstaendig && vorher && jetzt;
        if (vorher && jetzt)
            wachstum = std::max(wachstum, (*jetzt / e.groessen[i]) / (*vorher / e.groessen[i - 1]));
    }
    zeile(
        "reload per ranked row",
        [&](int n) -> std::optional<std::string> {
            const auto t = lauf("Neuladen", n);
            return t ? std::optional(Format("%.2f µs", *t / n * 1e6)) : std::nullopt;
        },
        "linear in N",
        vollstaendig
            ? Erfuellt(wachstum <= zielLinear, Format("per-row time grows %.2f× from one size to the next", wachstum))
            : "incomplete");

    const auto tickKlein = lauf("Tick", e.groessen.front()), tickGross = lauf("Tick", e.groessen.back());
    // Both conditions must hold. 200 µs at the smallest size and 320 µs at the largest stay under
    // 1 ms, yet miss the target because the tick grew 1.60×.
    const bool tickGut = tickKlein && tickGross && *tickGross < zielTick && *tickGross <= zielFlach * *tickKlein;
    zeile("tick that advances (TimerScrollTimer)", zeitZelle("Tick"), "< 1 ms, flat in N",
          tickKlein && tickGross
              ? Erfuellt(tickGut, Zeit(*tickGross) + Format(", %.2f× the smallest", *tickGross / *tickKlein))
              : "incomplete");
    zeile("the same tick with its repaint", zeitZelle("TickMalen"), "", "");

    zeile(
        "isql-fb -q -i, output discarded",
        [&](int n) -> std::optional<std::string> {
            // These times are keyed by the row count itself, not by a run name, so lauf cannot
            // find them.
            const auto it = e.isql.find(n);
            return it == e.isql.end() ? std::nullopt : std::optional(Zeit(it->second));
        },
        "peer", "");
}

// Adds one paint row per screen size, and for the window size 1262 x 757 also the context switches
// and the reload with its repaint. Rows have the four cells of the table EinzelZeilen fills.
void MalZeilen(const TErgebnisse &e, TTabelle &tabelle)
{
    for (const QSize groesse : e.malGroessen) {
        const std::string name = std::to_string(groesse.width()) + " x " + std::to_string(groesse.height());
        // The key has no spaces around the x, unlike the name shown in the table.
        const auto it = e.malen.find(std::to_string(groesse.width()) + "x" + std::to_string(groesse.height()));
        // "seite" stands for the whole measurement: Seitenmalen writes it together with the other
        // values, which are then read with at() and would throw if absent.
        if (it == e.malen.end() || !it->second.count("seite")) {
            tabelle.FuegeZeileAn(
                {"a page turn's paint at " + name, "missing", Format("≤ %.1f× one painter", zielMalen), ""});
            continue;
        }
        const TMesswerte &m = it->second;
        // Nanoseconds become seconds, the unit Zeit expects and the one e.zeiten uses in the sum
        // below.
        const double seite = m.at("seite") * 1e-9, vergleich = m.at("vergleich") * 1e-9;
        const std::string art = groesse == QSize(1262, 757) ? "" : ", full screen";
        tabelle.FuegeZeileAn({"a page turn's paint at " + name + art + ", median; the one-painter page",
                              Zeit(seite) + " ; " + Zeit(vergleich) + Format(" = %.2f×", seite / vergleich),
                              Format("≤ %.1f× one painter", zielMalen),
                              Erfuellt(seite <= zielMalen * vergleich, Ueber(seite, zielMalen * vergleich))});
        if (groesse == QSize(1262, 757)) {
            // The one-painter page is the floor: a turn of the window should wake no thread it does not.
            const double wechsel = m.at("wechsel") / 1000, vergleich_ = m.at("wechselVergleich") / 1000;
            tabelle.FuegeZeileAn({"context switches per page turn at " + name + " (all threads); the one-painter page",
                                  Format("%.1f", wechsel) + Format(" ; %.1f", vergleich_), "no more than one painter",
                                  Erfuellt(wechsel <= vergleich_, Format("%.1f more", wechsel - vergleich_))});
            const int n = e.groessen.front();
            const auto neu = Wert(e.zeiten, "NeuladenMalen/" + std::to_string(n));
            const auto roh = Wert(e.zeiten, "Abruf/" + std::to_string(n));
            // Without both timings this row is left out, not shown as missing.
            if (neu && roh) {
                // A bare fetch of 4 ms and a one-painter page of 1 ms allow 2 * 5 = 10 ms; a
                // reload with repaint of 12 ms is then "20 % over".
                const double grenze = zielNeuladenMalen * (*roh + vergleich);
                tabelle.FuegeZeileAn({"reload and its repaint, " + Anzahl(n) + " rows; bare fetch + one-painter page",
                                      Zeit(*neu) + " ; " + Zeit(*roh + vergleich),
                                      Format("≤ %.0f× the sum", zielNeuladenMalen),
                                      Erfuellt(*neu <= grenze, Ueber(*neu, grenze))});
            }
        }
    }
}

// Each block tests one or two keys to learn whether its measurement exists, then reads the others
// with at(), which throws on an absent key. A missing measurement still gets a row.
void EinzelZeilen(const TErgebnisse &e, TTabelle &tabelle)
{
    tabelle.FuegeZeileAn({"measurement", "value", "target", "result"});
    MalZeilen(e, tabelle);

    const auto &s = e.speicher;
    // The row count is a divisor below, so zero rows are treated as missing.
    if (s.count("geladen") && s.count("zeilen") && s.at("zeilen") > 0) {
        const double zeilen = s.at("zeilen");
        const double text = s.at("textbytes") / zeilen;
        // Subtracting "warm" leaves out what the engine already held. With leer 50,000,000, warm
        // 60,000,000, geladen 63,000,000 and 10,000 rows, anteil is 300 B and mitMaschine 1300 B;
        // against 120 B of text, 300 B is 2.50× and meets the target.
        const double anteil = (s.at("geladen") - s.at("warm")) / zeilen;
        const double mitMaschine = (s.at("geladen") - s.at("leer")) / zeilen;
        const std::string titel = " per ranked row after a reload of " + Anzahl(int(zeilen)) + " rows";
        tabelle.FuegeZeileAn({"resident memory" + titel,
                              Format("%.0f B", anteil) + Format(" = %.2f× text", anteil / text),
                              Format("≤ %.0f× text", zielSpeicher),
                              Erfuellt(anteil <= zielSpeicher * text,
                                       Format("%.2f×, ", anteil / text) + Ueber(anteil, zielSpeicher * text))});
        tabelle.FuegeZeileAn({"text (UTF-8 of the seven values)" + titel, Format("%.0f B", text), "", ""});
        tabelle.FuegeZeileAn({"the same, with the embedded engine's cache and sort", Format("%.0f B", mitMaschine), "",
                              "counted in the server's process when there is one"});
    } else {
        tabelle.FuegeZeileAn({"resident memory per ranked row", "missing", "", ""});
    }

    const auto &v = e.serverSpeicher;
    // ServerSpeicher writes "reloads" last, so its presence implies the other values.
    if (v.count("reloads") && v.at("zeilen") > 0) {
        const double zeilen = v.at("zeilen"), text = v.at("textbytes") / zeilen;
        const int reloads = int(v.at("reloads"));
        // The last key depends on the number of reloads, which must be at least 10 for "nach10" to
        // exist; at exactly 10 both keys are the same and the growth is 0.
        const std::string letzte = "nach" + std::to_string(reloads);
        const double erste = (v.at("nach1") - v.at("leer")) / zeilen, zehnte = (v.at("nach10") - v.at("leer")) / zeilen;
        const double ende = (v.at(letzte) - v.at("leer")) / zeilen;
        // Total bytes, not per row, counted from reload 10 so that the settling-in of the first
        // reloads is not taken for a leak.
        const double wachstum = v.at(letzte) - v.at("nach10");
        tabelle.FuegeZeileAn(
            {"resident memory per ranked row through a server, after reload 1, 10 and " + std::to_string(reloads)
                 + " of " + Anzahl(int(zeilen)) + " rows",
             Format("%.0f B", erste) + Format(", %.0f B", zehnte) + Format(", %.0f B", ende)
                 + Format(" = %.2f× text", ende / text),
             Format("≤ %.0f× text", zielSpeicher),
             Erfuellt(ende <= zielSpeicher * text, Format("%.2f×, ", ende / text) + Ueber(ende, zielSpeicher * text))});
        tabelle.FuegeZeileAn({"the same, growth from reload 10 to " + std::to_string(reloads),
                              Format("%+.0f KB", wachstum / 1024), "no growth (< 1 MB)",
                              Erfuellt(wachstum <= erlaubtesWachstum, Format("grows %.0f KB", wachstum / 1024))});
    } else {
        tabelle.FuegeZeileAn({"resident memory per ranked row through a server", "missing", "",
                              "needs the server scripts/bench starts"});
    }

    const auto &h = e.halt;
    if (h.count("seiten")) {
        // One phase over the limit misses the target: 12000, 30000 and 60000 µs are judged by
        // 60000, "20 % over".
        const double schlechteste = std::max({h.at("normal"), h.at("gefroren"), h.at("verstopft")});
        tabelle.FuegeZeileAn({"longest hold of the window's thread over " + Anzahl(int(h.at("seiten")))
                                  + " page turns through a server, " + Anzahl(e.haltZeilen)
                                  + " rows: answering ; frozen ; dropping every packet",
                              Zeit(h.at("normal") * 1e-6) + " ; " + Zeit(h.at("gefroren") * 1e-6) + " ; "
                                  + Zeit(h.at("verstopft") * 1e-6),
                              "< 50 ms each", Erfuellt(schlechteste < zielHalt, Ueber(schlechteste, zielHalt))});
    } else {
        tabelle.FuegeZeileAn({"longest hold of the window's thread over 100 page turns", "missing", "< 50 ms each",
                              "needs the server template scripts/bench prepares"});
    }

    const auto &r = e.ruhe;
    if (r.count("sekunden")) {
        const std::string dauer = Format("%.0f s", r.at("sekunden"));
        tabelle.FuegeZeileAn({"timer events in " + dauer + " between page turns, after typing into \"Rollen nach\"",
                              Format("%.0f", r.at("timer")), "none",
                              Erfuellt(r.at("timer") == 0, Format("%.0f", r.at("timer")))});
        tabelle.FuegeZeileAn(
            {"context switches of the process meanwhile; of one holding only the embedded engine's attachment",
             Format("%.0f", r.at("wechsel")) + Format(" ; %.0f", r.at("wechselMaschine")), "no more than the engine's",
             Erfuellt(r.at("wechsel") <= r.at("wechselMaschine"),
                      Format("%.0f more", r.at("wechsel") - r.at("wechselMaschine")))});
    } else {
        tabelle.FuegeZeileAn({"wake-ups between page turns", "missing", "", ""});
    }

    const auto &z = e.zyklen;
    if (z.count("nachher")) {
        // "vorher" is taken after the settling-in cycles, which the "zyklen" count leaves out too.
        const double wachstum = z.at("nachher") - z.at("vorher");
        tabelle.FuegeZeileAn({"resident memory over " + Anzahl(int(z.at("zyklen"))) + " reload-and-page cycles, "
                                  + Anzahl(e.zyklenZeilen) + " rows",
                              Mb(z.at("vorher")) + " → " + Mb(z.at("nachher")) + Format(" (%+.0f KB)", wachstum / 1024),
                              "no growth (< 1 MB)",
                              Erfuellt(wachstum <= erlaubtesWachstum, Format("grows %.0f KB", wachstum / 1024))});
    } else {
        tabelle.FuegeZeileAn({"resident memory over reload-and-page cycles", "missing", "", ""});
    }

    tabelle.FuegeZeileAn({"start-up to first page shown, demo event (" + Anzahl(e.startZeilen) + " ranked rows)",
                          e.start < 0 ? "missing" : Zeit(e.start), "< 0.5 s",
                          e.start < 0 ? "" : Erfuellt(e.start < zielStart, Ueber(e.start, zielStart))});

    const auto &b = e.bilder, &o = e.ohneBilder;
    // These rows are differences between a run with pictures and one without, so both must be
    // there.
    if (b.count("weitere") && o.count("weitere")) {
        const std::string bilder = std::to_string(e.bildAnzahl) + " sponsor pictures of 12 MP";
        const double mehr = b.at("gezeichnet") - o.at("gezeichnet");
        tabelle.FuegeZeileAn({"resident memory once each of " + bilder + " was drawn, above the display without them",
                              Mb(mehr), "< 64 MB", Erfuellt(mehr < zielBilder, Ueber(mehr, zielBilder))});
        tabelle.FuegeZeileAn(
            {"peak resident memory at start-up with them (files kept until first drawn), above the same",
             Mb(b.at("spitze") - o.at("spitze")), "", ""});
        tabelle.FuegeZeileAn({"one rotation step: a tick that draws a decoded picture, less one without pictures",
                              Zeit((b.at("weitere") - o.at("weitere")) * 1e-9), "", ""});
        // First ticks are set against first ticks, so that costs they have even without pictures
        // cancel out.
        tabelle.FuegeZeileAn({"a tick that draws a picture for the first time (decoding it), less one without",
                              Zeit((b.at("erste") - o.at("erste")) * 1e-9), "", ""});
        if (e.startBilder >= 0)
            tabelle.FuegeZeileAn(
                {"start-up to first page shown with them, " + Anzahl(e.startBilderZeilen) + " ranked rows",
                 Zeit(e.startBilder), "", ""});
    } else {
        tabelle.FuegeZeileAn({"sponsor pictures", "missing", "< 64 MB", ""});
    }
}

} // namespace

// Each table is filled completely before it is printed, with a blank line between the two.
void DruckeBericht(const TErgebnisse &ergebnisse, std::ostream &aus)
{
    // One letter per cell of a row: three sizes give "lrrrll", six columns.
    TTabelle zeiten(std::string("l").append(ergebnisse.groessen.size(), 'r').append("ll"));
    ZeitZeilen(ergebnisse, zeiten);
    zeiten.Drucke(aus);
    aus << '\n';
    TTabelle einzeln("lrll");
    EinzelZeilen(ergebnisse, einzeln);
    einzeln.Drucke(aus);
}
