#pragma once
// KxRawHeaderUnits: the units that the header record of Sokkia SDR and Trimble DC files names in columns 41 to
// 46 (1-based): 41 angles ("1" degrees, "3" mil, else gon), 42 distances ("2" international feet, with
// `usFeet` also "3" US survey feet, else metres), 43 pressure ("1" mm of mercury, "2" inches of mercury, else
// hPa), 44 temperature ("2" Fahrenheit), 46 the sense of angles ("2" the other way: the angle factor negated).

#include <QString>

struct KxRawHeaderUnits
{
    double angle = 1.0;    ///< to gon
    double distance = 1.0; ///< to metres
    double pressure = 1.0; ///< to hPa
    bool fahrenheit = false;

    void Read(const QString& header, bool usFeet);
    /// The temperature in degrees Celsius.
    double Celsius(double temperature) const;
};
