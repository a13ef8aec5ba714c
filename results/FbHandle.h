#pragma once

#include <utility>

// Owns one reference to a Firebird interface. The client's closing calls (close, commit, detach,
// free) release the interface only when they succeed; on every other path, an exception included,
// the reference is released here.
template <class T>
class TFbHandle final
{
public:
    TFbHandle() = default;
    explicit TFbHandle(T *zeiger)
        : zeiger_(zeiger)
    {
    }
    ~TFbHandle() { GibFrei(); }

    TFbHandle(TFbHandle &&andere) noexcept
        : zeiger_(std::exchange(andere.zeiger_, nullptr))
    {
    }
    TFbHandle &operator=(TFbHandle &&andere) noexcept
    {
        if (this != &andere) {
            GibFrei();
            zeiger_ = std::exchange(andere.zeiger_, nullptr);
        }
        return *this;
    }
    TFbHandle(const TFbHandle &) = delete;
    TFbHandle &operator=(const TFbHandle &) = delete;

    T *operator->() const { return zeiger_; }
    T *get() const { return zeiger_; }
    explicit operator bool() const { return zeiger_ != nullptr; }

    // The interface's closing call: close for a cursor or a blob, free for a statement, commit for a
    // transaction, detach for an attachment. When it succeeds the client has released the interface
    // itself; when it throws, the reference stays here and is released.
    template <class Status>
    void Schliesse(Status &status)
    {
        if constexpr (requires { zeiger_->close(&status); })
            zeiger_->close(&status);
        else if constexpr (requires { zeiger_->free(&status); })
            zeiger_->free(&status);
        else if constexpr (requires { zeiger_->commit(&status); })
            zeiger_->commit(&status);
        else
            zeiger_->detach(&status);
        zeiger_ = nullptr;
    }

    // After a closing call of another kind (a rollback) succeeded.
    void MerkeGeschlossen() { zeiger_ = nullptr; }

    void GibFrei()
    {
        if (!zeiger_)
            return;
        T *zeiger = std::exchange(zeiger_, nullptr);
        // Reference-counted interfaces are released; the few plain ones (builders, status) disposed.
        if constexpr (requires { zeiger->release(); })
            zeiger->release();
        else
            zeiger->dispose();
    }

private:
    T *zeiger_ = nullptr;
};
