#pragma once

#include <stop_token>

#include <QByteArray>
#include <QByteArrayView>

// gzip (RFC 1952) by zlib, for answers compressed once and served many times. Compressed 256 KiB
// at a time: where halt is asked for meanwhile, nothing (an empty array) comes back.
QByteArray Gzip(QByteArrayView daten, const std::stop_token &halt = {});
