#pragma once

#include <QtGlobal>

// The process's resident memory in bytes, as the kernel counts it (/proc/self/statm).
qint64 ResidenterSpeicher();
// The most it has been so far (VmHWM of /proc/self/status).
qint64 HoechsterResidenterSpeicher();
