#pragma once
// KxSamplePavement: the pavement book (Fahrbahnbuch) of the village street A1, the same over its whole length
// (stations 0 and 340 m): on each side of the alignment a lane of 3.00 m at a crossfall of -2.5 % (falling
// outwards) and a high kerb (Hochbord) of 0.15 m width standing 0.12 m above the lane's edge. The lane edges lie
// 3.00 m either side of A1, where the kerb lines of the survey run (3.25 m from the street's centre).

class KxCoorBase;

class KxSamplePavement
{
public:
    /// The width (m) and crossfall (%) of each lane, the width (m) and height (m) of each kerb.
    static constexpr double kLaneWidth = 3.00;
    static constexpr double kLaneCrossfall = -2.5;
    static constexpr double kKerbWidth = 0.15;
    static constexpr double kKerbHeight = 0.12;

    /// Adds the pavement book of A1 to the project's profiles (saved with them). False without the alignment.
    static bool Build(KxCoorBase& project);
};
