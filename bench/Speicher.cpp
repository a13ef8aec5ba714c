#include "bench/Speicher.h"

#include <fstream>
#include <stdexcept>

#include <unistd.h>

qint64 ResidenterSpeicher()
{
    std::ifstream statm("/proc/self/statm");
    qint64 gesamt = 0;
    qint64 resident = 0;
    if (!(statm >> gesamt >> resident))
        throw std::runtime_error("/proc/self/statm kann nicht gelesen werden");
    return resident * sysconf(_SC_PAGESIZE);
}
