#pragma once
// KxSample3DPoints: points measured in full 3D on three bodies beside the first house north of the village street,
// as a reflectorless total station or a scanner gives them, computed from the bodies' true shapes with the
// generator's noise:
//
// - 7001 to 7012 on the house's south wall face, a vertical plane through 385278.000 / 5712533.000 / 116.500 with
//   the outward normal (0, -1, 0): a grid of 4 x 3 points over 10 m (east 385273 to 385283) and 3 m (heights
//   115.000 to 118.000).
// - 7101 to 7112 on a gate pillar, a vertical cylinder of radius 0.25 m whose axis stands on 385292.000 /
//   5712525.000 / 114.800: a spiral round the pillar from 0.3 m to 2.5 m above the foot.
// - 7201 to 7210 on a sphere target of radius 0.10 m centred at 385280.000 / 5712527.000 / 116.300: a spiral over
//   its upper hemisphere from 10 gon to 91 gon above the equator.
//
// Noise: each coordinate ±1 mm (uniform), the measured coordinates rounded to 0.1 mm as the point file keeps them.
// The points carry no object type: no code of the object-type table means a wall, a pillar or a target, and a point
// without one stays out of the terrain model.

#include "KxSampleSurvey.h"

class KxCoorBase;

class KxSample3DPoints
{
public:
    /// The true bodies (metres).
    static constexpr double kWallPoint[3] = {385278.0, 5712533.0, 116.5};
    static constexpr double kWallNormal[3] = {0.0, -1.0, 0.0};
    static constexpr double kPillarFoot[3] = {385292.0, 5712525.0, 114.8};
    static constexpr double kPillarRadius = 0.25;
    static constexpr double kSphereCentre[3] = {385280.0, 5712527.0, 116.3};
    static constexpr double kSphereRadius = 0.10;
    /// The noise's amplitude on each coordinate (m).
    static constexpr double kNoise = 0.001;

    /// Adds the 34 measured points to the project.
    static void Add(KxCoorBase& project, const KxSampleSurvey::Noise& noise);

private:
    static void AddWall(KxCoorBase& project, const KxSampleSurvey::Noise& noise);
    static void AddPillar(KxCoorBase& project, const KxSampleSurvey::Noise& noise);
    static void AddSphere(KxCoorBase& project, const KxSampleSurvey::Noise& noise);
    /// Stores the point measured at the true position (x, y, z) under the number's name.
    static void AddMeasured(KxCoorBase& project, int number, double x, double y, double z,
                            const KxSampleSurvey::Noise& noise);
};
