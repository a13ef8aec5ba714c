#pragma once

#include <QIcon>

// The window's icon: a shooting target, rings and cross-hair, drawn at every size a desktop asks for.
QIcon ZielscheibenSymbol();
