#include "results/Waechter.h"

#include <utility>

#include <firebird/Interface.h>

TWache::TWache(TWache &&andere) noexcept
    : waechter_(std::exchange(andere.waechter_, nullptr))
{
}

TWache::~TWache()
{
    Entlasse();
}

bool TWache::Entlasse()
{
    TWaechter *waechter = std::exchange(waechter_, nullptr);
    return waechter ? waechter->Entlasse() : false;
}

TWaechter::TWaechter()
    : thread_([this] { Wache(); })
{
}

TWaechter::~TWaechter()
{
    {
        std::lock_guard sperre(sperre_);
        ende_ = true;
    }
    signal_.notify_one();
    thread_.join();
}

void TWaechter::SetzeBeiAblauf(TBeiAblauf beiAblauf)
{
    std::lock_guard sperre(sperre_);
    beiAblauf_ = std::move(beiAblauf);
}

TWache TWaechter::Bewache(Firebird::IMaster *master, Firebird::IAttachment *verbindung, std::chrono::milliseconds frist,
                          TDatenbankFehler fehler)
{
    // The reference keeps the interface valid for a cancel even when the caller lets go of it first.
    if (verbindung)
        verbindung->addRef();
    {
        std::lock_guard sperre(sperre_);
        master_ = master;
        bewacht_ = verbindung;
        fehler_ = std::move(fehler);
        frist_ = std::chrono::steady_clock::now() + frist;
        abgelaufen_ = false;
        ++wacheNr_;
    }
    signal_.notify_one();
    return TWache(this);
}

bool TWaechter::Entlasse()
{
    Firebird::IAttachment *verbindung = nullptr;
    bool abgelaufen = false;
    {
        // Waits for a cancel under way: afterwards the watchdog no longer touches the attachment.
        std::lock_guard sperre(sperre_);
        verbindung = std::exchange(bewacht_, nullptr);
        fehler_.reset();
        abgelaufen = abgelaufen_;
        ++wacheNr_;
    }
    signal_.notify_one();
    if (verbindung)
        verbindung->release();
    return abgelaufen;
}

void TWaechter::Wache()
{
    std::unique_lock sperre(sperre_);
    for (;;) {
        signal_.wait(sperre, [this] { return ende_ || (fehler_ && !abgelaufen_); });
        if (ende_)
            return;
        const std::uint64_t wache = wacheNr_;
        if (signal_.wait_until(sperre, frist_, [&] { return ende_ || wacheNr_ != wache; }))
            continue;
        abgelaufen_ = true;
        // The outcome is handed on before the abort, so that no failure of the aborted call comes first.
        if (beiAblauf_)
            beiAblauf_(*fehler_);
        if (bewacht_) {
            Firebird::IStatus *status = master_->getStatus();
            Firebird::CheckStatusWrapper pruefer(status);
            // Errors are of no interest here: the waiting call reports what happened to the attachment.
            bewacht_->cancelOperation(&pruefer, fb_cancel_abort);
            status->dispose();
        }
    }
}
