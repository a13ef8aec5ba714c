#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "results/DatenbankFehler.h"

namespace Firebird {
class IAttachment;
class IMaster;
}

class TWaechter;

// One watched stretch of client calls; it ends when the guard is let go or destroyed.
class TWache final
{
public:
    TWache(TWache &&andere) noexcept;
    ~TWache();
    TWache(const TWache &) = delete;
    TWache &operator=(const TWache &) = delete;
    TWache &operator=(TWache &&) = delete;

    // Ends the watch; true when its time ran out meanwhile.
    bool Entlasse();

private:
    friend class TWaechter;
    explicit TWache(TWaechter *waechter)
        : waechter_(waechter)
    {
    }

    TWaechter *waechter_;
};

// Bounds how long a stretch of client calls may take. The calls stay on the caller's thread; a thread
// of the watchdog's own keeps the time. When it is up, the watchdog first hands the stretch's failure
// to whoever waits for its outcome (SetzeBeiAblauf), then aborts the attachment (fb_cancel_abort), if
// there is one. Over the network the client then shuts its socket, so that a call waiting for a
// server that no longer answers (a frozen process, a pulled cable) returns with an error; the embedded
// engine shuts the attachment down. Either way the attachment is dead afterwards and must be made anew.
// An attempt to attach has no attachment to abort: the client holds it as long as it likes, and only
// the failure is handed on in time.
class TWaechter final
{
public:
    using TBeiAblauf = std::function<void(const TDatenbankFehler &fehler)>;

    TWaechter();
    ~TWaechter();
    TWaechter(const TWaechter &) = delete;
    TWaechter &operator=(const TWaechter &) = delete;

    // Called on the watchdog's thread when a watch's time is up, before the attachment is aborted.
    void SetzeBeiAblauf(TBeiAblauf beiAblauf);

    // Watches until the guard is let go; verbindung may be null, before there is an attachment. One
    // watch at a time.
    [[nodiscard]] TWache Bewache(Firebird::IMaster *master, Firebird::IAttachment *verbindung,
                                 std::chrono::milliseconds frist, TDatenbankFehler fehler);

private:
    friend class TWache;
    bool Entlasse();
    void Wache();

    std::mutex sperre_;
    std::condition_variable signal_;
    TBeiAblauf beiAblauf_;
    Firebird::IMaster *master_ = nullptr;
    Firebird::IAttachment *bewacht_ = nullptr; // holds a reference of its own while watched
    std::optional<TDatenbankFehler> fehler_;   // what the watch ends in when its time runs out; set while watching
    std::chrono::steady_clock::time_point frist_;
    std::uint64_t wacheNr_ = 0;
    bool abgelaufen_ = false;
    bool ende_ = false;
    std::thread thread_;
};
