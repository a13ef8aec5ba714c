#pragma once

#include <vector>

#include <QString>

// The cores this process may run on, in order.
std::vector<int> ErlaubteKerne();

// Binds the calling thread, and every thread and process it starts later, to these cores.
void BindeAn(const std::vector<int> &kerne);

// The cores as taskset's -c list, such as "0,1,2,3".
QString KernListe(const std::vector<int> &kerne);
