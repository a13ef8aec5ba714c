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
    explicit TFbHandle(T *zeiger) : zeiger_(zeiger) {}
    ~TFbHandle() { freigeben(); }

    TFbHandle(TFbHandle &&andere) noexcept : zeiger_(std::exchange(andere.zeiger_, nullptr)) {}
    TFbHandle &operator=(TFbHandle &&andere) noexcept
    {
        if (this != &andere) {
            freigeben();
            zeiger_ = std::exchange(andere.zeiger_, nullptr);
        }
        return *this;
    }
    TFbHandle(const TFbHandle &) = delete;
    TFbHandle &operator=(const TFbHandle &) = delete;

    T *operator->() const { return zeiger_; }
    T *get() const { return zeiger_; }
    explicit operator bool() const { return zeiger_ != nullptr; }

    // After a closing call succeeded: the client has released the interface itself.
    void geschlossen() { zeiger_ = nullptr; }

    void freigeben()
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
