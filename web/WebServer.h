#pragma once

#include <atomic>
#include <memory>

#include "settings/WebEinstellungen.h"
#include "web/WebStand.h"

struct TWebServerZustand;

// Serves the web view with libmicrohttpd, in threads of its own: the phone page, the page shown now,
// and the ranking as JSON, all from memory. Requests read the stand last handed over, never
// anything on disk and never the window; the GUI thread only swaps a pointer.
class TWebServer final
{
public:
    // Listens at once; a port that cannot be opened throws a message that names it.
    explicit TWebServer(const TWebEinstellungen &einstellungen);
    ~TWebServer();
    TWebServer(const TWebServer &) = delete;
    TWebServer &operator=(const TWebServer &) = delete;

    // From now on requests are answered from this stand; one being answered keeps its own.
    void Veroeffentliche(std::shared_ptr<const TWebStand> stand);

private:
    std::unique_ptr<TWebServerZustand> zustand_;
};
