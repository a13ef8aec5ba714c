#pragma once

#include <optional>

#include <QByteArray>

// Sets or clears one environment variable of the test process while it lives; the old value comes back.
class TUmgebungsVariable final
{
public:
    TUmgebungsVariable(const char *name, const std::optional<QByteArray> &wert);
    ~TUmgebungsVariable();
    TUmgebungsVariable(const TUmgebungsVariable &) = delete;
    TUmgebungsVariable &operator=(const TUmgebungsVariable &) = delete;

private:
    const char *name_;
    std::optional<QByteArray> vorher_;
};
