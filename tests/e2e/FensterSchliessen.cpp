/*
 * Sends the close request over a short-lived X connection of its own. It returns once the server
 * has taken the event, not once the program has reacted, so callers wait for the exit themselves.
 */
#include "tests/e2e/FensterSchliessen.h"

#include <stdexcept>

#include <X11/Xlib.h>

void SchliesseFenster(const QString &display, unsigned long fenster)
{
    ::Display *verbindung = XOpenDisplay(display.toLocal8Bit().constData());
    if (!verbindung)
        throw std::runtime_error("cannot open X display " + display.toStdString());
    XEvent ereignis{};
    ereignis.xclient.type = ClientMessage;
    ereignis.xclient.window = fenster;
    ereignis.xclient.message_type = XInternAtom(verbindung, "WM_PROTOCOLS", False);
    ereignis.xclient.format = 32;
    ereignis.xclient.data.l[0] = long(XInternAtom(verbindung, "WM_DELETE_WINDOW", False));
    ereignis.xclient.data.l[1] = CurrentTime;
    // With no event mask the server delivers the event to the client that created the window.
    XSendEvent(verbindung, fenster, False, NoEventMask, &ereignis);
    XSync(verbindung, False);
    XCloseDisplay(verbindung);
}
