#pragma once

#include <QString>

// Asks a window to close the way a window manager does when its close button is pressed: the
// WM_DELETE_WINDOW message of the ICCCM. Without a window manager on the server no tool sends it,
// and destroying the window instead would leave its program running.
void SchliesseFenster(const QString &display, unsigned long fenster);
