#pragma once

#include <QString>

// The answer to --help or --version, where the person who asked reads it: standard output. On Windows
// the display is a window program, which has none of its own when started from a console: there the
// answer goes to the console it was started from, in that console's own characters.
void GibAus(const QString &text);
