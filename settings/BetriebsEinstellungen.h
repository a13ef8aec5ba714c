#pragma once

#include <optional>

#include "settings/RanglisteIni.h"

// How the display runs when nobody watches it: section [Betrieb] of Rangliste.ini. Without the section
// a failed start-up stays failed and every error box waits for the operator.
struct TBetriebsEinstellungen
{
    // "Wiederanlauf" = seconds: a failed start-up runs again after that long, until it passes, and a
    // box that reports a database failure closes once a reload succeeds. Empty: neither.
    std::optional<int> wiederanlauf;
};

// Shorter than a server's restart makes only noise; longer than an hour leaves a display dark for
// most of a morning.
inline constexpr int kuerzesterWiederanlauf = 10;
inline constexpr int laengsterWiederanlauf = 3600;

// The section [Betrieb] and its keys.
extern const TIniAbschnitt betriebsAbschnitt;

// Reads [Betrieb]; an empty value counts as not given. A value of no valid form, and a key the section
// does not know, throws a message that names the file, the key and its value.
TBetriebsEinstellungen LeseBetriebsEinstellungen(const TRanglisteIni &ini);
