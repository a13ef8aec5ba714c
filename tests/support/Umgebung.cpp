/*
 * Changes an environment variable for the life of an object and then restores it.
 */
#include "tests/support/Umgebung.h"

#include <QtGlobal>

namespace {

void Setze(const char *name, const std::optional<QByteArray> &wert)
{
    if (wert)
        qputenv(name, *wert);
    else
        qunsetenv(name);
}

} // namespace

TUmgebungsVariable::TUmgebungsVariable(const char *name, const std::optional<QByteArray> &wert)
    : name_(name)
{
    // An unset variable leaves vorher_ empty, so the destructor removes it again instead of
    // setting it to an empty text.
    if (qEnvironmentVariableIsSet(name))
        vorher_ = qgetenv(name);
    Setze(name, wert);
}

TUmgebungsVariable::~TUmgebungsVariable()
{
    Setze(name_, vorher_);
}
