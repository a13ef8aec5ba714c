#pragma once

#include <optional>

#include "settings/RanglisteIni.h"

// How the display stands on its screen: section [Anzeige] of Rangliste.ini. Without the section the
// window is the designed layout at its designed size, where it opens.
struct TAnzeigeEinstellungen
{
    // The layout's scale factor: "Skalierung" = a number, or "Bildschirm", which leaves it empty:
    // the largest factor at which the whole layout fits the screen.
    std::optional<double> skalierung = 1.0;
    // "Vollbild" = "ja": borderless over the whole screen, the yellow ground around the layout.
    bool vollbild = false;
    // "Bildschirm" = the screen's number, 1 the primary; empty: the screen the window opens on.
    std::optional<int> bildschirm;
};

// Factors outside this range make no display: fonts of a few pixels, or pictures of gigabytes.
inline constexpr double kleinsteSkalierung = 0.5;
inline constexpr double groessteSkalierung = 8.0;

// The section [Anzeige] and its keys.
extern const TIniAbschnitt anzeigeAbschnitt;

// Reads [Anzeige]; an empty value counts as not given. A value of no valid form, and a key the
// section does not know, throws a message that names the file, the key and its value.
TAnzeigeEinstellungen LeseAnzeigeEinstellungen(const TRanglisteIni &ini);
