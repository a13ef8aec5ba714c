#pragma once

#include <microhttpd.h>

// Ends a connection in both directions without closing its socket: libmicrohttpd then sees the
// connection end, and closes the socket in its own thread.
void BrichVerbindungAb(MHD_socket socket);
