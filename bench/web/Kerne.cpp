/*
 * Reads and sets the calling thread's CPU affinity through the kernel's core mask, and turns a
 * list of cores into text.
 */
#include "bench/web/Kerne.h"

#include <sched.h>

#include <QStringList>

std::vector<int> ErlaubteKerne()
{
    cpu_set_t menge;
    CPU_ZERO(&menge);
    std::vector<int> kerne;
    // Fails, for one, where the kernel's mask is larger than cpu_set_t; the caller then gets an
    // empty list.
    if (sched_getaffinity(0, sizeof menge, &menge) != 0)
        return kerne;
    for (int kern = 0; kern < CPU_SETSIZE; ++kern)
        if (CPU_ISSET(kern, &menge))
            kerne.push_back(kern);
    return kerne;
}

void BindeAn(const std::vector<int> &kerne)
{
    cpu_set_t menge;
    CPU_ZERO(&menge);
    for (const int kern : kerne)
        CPU_SET(kern, &menge);
    sched_setaffinity(0, sizeof menge, &menge);
}

QString KernListe(const std::vector<int> &kerne)
{
    QStringList liste;
    for (const int kern : kerne)
        liste.append(QString::number(kern));
    return liste.join(QLatin1Char(','));
}
