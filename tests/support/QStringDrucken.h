#pragma once

#include <ostream>

#include <QString>

// Lets GoogleTest show a QString that differs as its text instead of as raw bytes.
void PrintTo(const QString &text, std::ostream *aus);
