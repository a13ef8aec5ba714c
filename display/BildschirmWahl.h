#pragma once

#include <optional>

#include <QList>

class QScreen;

// The screens as the settings number them: 1 is the primary, then the others in the order the
// window system lists them.
QList<QScreen *> NummerierteBildschirme();

// The screen of that number where it is connected; else sonst, where it is still connected; else the
// primary screen.
QScreen *WaehleBildschirm(std::optional<int> nummer, QScreen *sonst);
