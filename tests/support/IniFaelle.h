#pragma once

#include <functional>
#include <initializer_list>
#include <utility>

#include <QByteArray>

#include "settings/RanglisteIni.h"

// Rangliste.ini of this content, read in a working directory of its own that is gone again when this
// returns: for the readers of sections that need nothing but the values.
TRanglisteIni RanglisteIniAus(const QByteArray &inhalt);

// Each content is refused by the section's reader, with a message that holds the text given with it.
void ErwarteAbgelehnt(const std::function<void(const TRanglisteIni &)> &lies,
                      std::initializer_list<std::pair<const char *, const char *>> faelle);
