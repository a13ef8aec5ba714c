#pragma once

// Asks the system for as many open sockets as the web view's connection limit needs.
void ErlaubeVerbindungen(int verbindungen);
