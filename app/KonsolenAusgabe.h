#pragma once

#include <QString>

// The answer to --help or --version, where the person who asked reads it: standard output. On Windows
// the display is a window program, which has no console of its own: the answer goes to the console
// it was started from, as text, or through a pipe in that console's code page, as console programs
// write; into a file written without a console, in the ANSI code page.
void GibAus(const QString &text);
