#pragma once

#include <optional>

#include <QString>

// The two arguments the display answers itself, before any window or connection to a screen exists,
// so that they work on a PC without a desktop too: "--version" and "--help". Every other argument
// goes to Qt as before (-platform, -geometry, ...).

// What to print and end with, where an argument asks for it.
std::optional<QString> BefehlszeilenAntwort(int argc, const char *const *argv);

// "Rangliste 0.1"
QString VersionsText();
// What the display reads, from where, and the keys of Rangliste.ini.
QString HilfeText();
