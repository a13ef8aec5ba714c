#pragma once

#include <QString>

// Everyone with a result above 0, best first; equal results in the tie-break order the competition
// software keeps in Altersrang, then by name. Built afresh for every run.
QString RanglistenAbfrage();
