#pragma once

#include <QtGlobal>

#include <microhttpd.h>

// How libmicrohttpd's threads wait for their sockets: epoll on Linux, which has it; elsewhere the
// best the library was built with (poll on Windows).
#ifdef Q_OS_LINUX
inline constexpr unsigned int mhdAbfrage = MHD_USE_EPOLL;
#else
inline constexpr unsigned int mhdAbfrage = MHD_USE_AUTO;
#endif
