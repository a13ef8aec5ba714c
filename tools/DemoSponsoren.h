#pragma once

#include <vector>

#include <QImage>

// The demo event's sponsor pictures, in the order of their numbers: invented sponsors, drawn here, in
// sizes and shapes as they come from real sponsors (one of exactly the display's size, larger ones,
// a square, a narrow banner), since the display stretches each one into its picture area.
std::vector<QImage> ZeichneSponsorbilder();
