/*
 * Reads the process's own memory figures from Linux's /proc and converts them to bytes; a figure
 * that cannot be read is an exception.
 */
#include "bench/Speicher.h"

#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include <unistd.h>

qint64 ResidenterSpeicher()
{
    std::ifstream statm("/proc/self/statm");
    qint64 gesamt = 0;
    qint64 resident = 0;
    if (!(statm >> gesamt >> resident))
        throw std::runtime_error("/proc/self/statm kann nicht gelesen werden");
    // The kernel counts pages here: with pages of 4096 bytes, 1000 of them are 4096000 bytes.
    return resident * sysconf(_SC_PAGESIZE);
}

qint64 HoechsterResidenterSpeicher()
{
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        if (name == "VmHWM:") {
            qint64 kb = 0;
            status >> kb;
            return kb * 1024;
        }
        // Skips the rest of the line, so that the next word read is a field name again.
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    throw std::runtime_error("VmHWM fehlt in /proc/self/status");
}
