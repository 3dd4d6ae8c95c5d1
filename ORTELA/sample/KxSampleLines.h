#pragma once
// KxSampleLines: two lines of the first parcel north of the village street that the plan's own lines lack, added
// after the terrain models (whose points they do not change):
//
// - "ZUF-1", the driveway's western kerb (code "BORD"): 8001 on the street side at 385262.000 / 5712512.000, an arc
//   of radius 20 m (curving east, centre to the right of the leg) to 8002 at 385268.000 / 5712526.000, then
//   straight on to 8003 at 385268.000 / 5712532.000 before the house front.
// - "ZAUN-1", the fence 0.5 m inside the parcel's western boundary (code "ZAUN"): posts 8101 to 8111 every 10 m
//   on east 385240.500 from north 5712520.000 to 5712620.000; the first and the last post were measured with their
//   heights, the nine between them by position only (no height), as a fence is often taken with a tape.
//
// Positions carry ±5 mm of noise on east and north, heights ±20 mm on the ground's height (as the village's points),
// rounded to the millimetre.

#include "KxSampleSurvey.h"

class KxCoorBase;

class KxSampleLines
{
public:
    /// The ground's height at a position (m).
    using Height = double (*)(double x, double y);

    static constexpr double kDriveway[3][2] = {{385262.0, 5712512.0}, {385268.0, 5712526.0}, {385268.0, 5712532.0}};
    static constexpr double kDrivewayRadius = 20.0;
    static constexpr double kFenceEast = 385240.5;
    static constexpr double kFenceFirstNorth = 5712520.0;
    static constexpr double kFencePostSpacing = 10.0;
    static constexpr int kFencePosts = 11;

    /// Adds the points and both lines to the project.
    static void Add(KxCoorBase& project, Height height, const KxSampleSurvey::Noise& noise);

private:
    static void AddDriveway(KxCoorBase& project, Height height, const KxSampleSurvey::Noise& noise);
    static void AddFence(KxCoorBase& project, Height height, const KxSampleSurvey::Noise& noise);
    /// Stores the measured point of the true position under the number's name with the code; with its height or
    /// by position only.
    static void AddMeasured(KxCoorBase& project, int number, double x, double y, double z, bool withHeight,
                            const QString& code, const KxSampleSurvey::Noise& noise);
};
