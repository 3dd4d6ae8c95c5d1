#pragma once
// KxSampleRelief: the background image of the site plan, a shaded relief of the village's terrain as a surveyor
// lays an orthophoto or a relief under the plan: "Relief.png", 280 x 240 pixels of 2 m (the site plan's sheet,
// 385180 to 385740 east, 5712280 to 5712760 north), grey, lit from the north-west at 45 degrees above the
// horizon, with its world file "Relief.pgw". The heights are the terrain's true ones (no noise): the relief shows
// the slope to the north-east and the hollow.

#include <QString>

class KxSampleRelief
{
public:
    /// The ground's height at a position (m).
    using Height = double (*)(double x, double y);

    static constexpr int kWidth = 280;
    static constexpr int kHeight = 240;
    static constexpr double kPixel = 2.0;
    static constexpr double kWest = 385180.0;
    static constexpr double kNorth = 5712760.0;

    /// Writes the picture and its world file into the folder; the picture's path, empty when it cannot be written.
    static QString Write(const QString& folder, Height height);
};
