#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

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

    // Ends the watch; true when the time ran out and the attachment was aborted meanwhile.
    bool Entlasse();

private:
    friend class TWaechter;
    explicit TWache(TWaechter *waechter)
        : waechter_(waechter)
    {
    }

    TWaechter *waechter_;
};

// Bounds how long the client calls on one attachment may take. The calls stay on the caller's thread;
// a thread of the watchdog's own only aborts the attachment when its time is up (fb_cancel_abort).
// Over the network the client then shuts its socket, so that a call waiting for a server that no longer
// answers (a frozen process, a pulled cable) returns with an error; the embedded engine shuts the
// attachment down. Either way the attachment is dead afterwards and must be made anew.
class TWaechter final
{
public:
    TWaechter();
    ~TWaechter();
    TWaechter(const TWaechter &) = delete;
    TWaechter &operator=(const TWaechter &) = delete;

    // Watches the attachment until the guard is let go. One watch at a time.
    [[nodiscard]] TWache Bewache(Firebird::IMaster *master, Firebird::IAttachment *verbindung,
                                 std::chrono::milliseconds frist);

private:
    friend class TWache;
    bool Entlasse();
    void Wache();

    std::mutex sperre_;
    std::condition_variable signal_;
    Firebird::IMaster *master_ = nullptr;
    Firebird::IAttachment *bewacht_ = nullptr; // holds a reference of its own while watched
    std::chrono::steady_clock::time_point frist_;
    std::uint64_t wacheNr_ = 0;
    bool abgebrochen_ = false;
    bool ende_ = false;
    std::thread thread_;
};
