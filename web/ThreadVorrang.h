#pragma once

// Lowers the priority of the calling thread, so that the window's thread goes first: a thousand
// clients of the web view must not delay a page turn.
void SenkeVorrangDiesesThreads();
