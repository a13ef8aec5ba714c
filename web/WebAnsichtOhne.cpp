#include <stdexcept>

#include "web/WebAnsicht.h"

// Built without libmicrohttpd: the section is reported once, and the display runs without it.
TWebAnsicht::TWebAnsicht(const TWebEinstellungen &, std::function<void(const QString &)>)
{
    throw std::runtime_error("Dieses Programm wurde ohne Webansicht gebaut; der Abschnitt [Web] in Rangliste.ini "
                             "bleibt ohne Wirkung");
}
TWebAnsicht::~TWebAnsicht() = default;
qint64 TWebAnsicht::NeueRangliste(TWebRangliste)
{
    return 0;
}
void TWebAnsicht::LesenFehlgeschlagen(const QDateTime &) {}
void TWebAnsicht::NeueSeite(std::vector<int>) {}
void TWebAnsicht::SetzeRollenBis(int) {}
