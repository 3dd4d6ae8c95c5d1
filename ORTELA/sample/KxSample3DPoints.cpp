// KxSample3DPoints: the points measured in 3D on a wall, a pillar and a sphere target (see the header).

#include "KxSample3DPoints.h"

#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "utilities/KxStrings.h"

#include <QString>
#include <cmath>
#include <numbers>

namespace
{
constexpr int kSample3DWallName = 7001;
constexpr int kSample3DPillarName = 7101;
constexpr int kSample3DSphereName = 7201;

// Rounds metres to 0.1 mm: 116.50047 becomes 1165004.7, then 1165005, then 116.5005.
double Sample3DRound(double value)
{
    return std::round(value * 1e4) / 1e4;
}

// A full circle has 400 gon, so 100 gon gives pi/2.
double Sample3DRadians(double gon)
{
    return gon * std::numbers::pi / 200.0;
}
} // namespace

void KxSample3DPoints::Add(KxCoorBase& project, const KxSampleSurvey::Noise& noise)
{
    // Brackets all additions; an early return before LockView(0) would skip the closing call.
    project.LockView(1);
    AddWall(project, noise);
    AddPillar(project, noise);
    AddSphere(project, noise);
    project.LockView(0);
}

void KxSample3DPoints::AddWall(KxCoorBase& project, const KxSampleSurvey::Noise& noise)
{
    // The face runs east-west (its normal points south): along it 0, 10/3, 20/3 and 10 m, up it 0, 1.5 and 3 m.
    int number = kSample3DWallName;
    // Numbers run west to east and then upwards: 7001 to 7004 lie at 115.0 m, 7005 to 7008 at
    // 116.5 m, 7009 to 7012 at 118.0 m.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            AddMeasured(project, number++, kWallPoint[0] - 5.0 + col * 10.0 / 3.0, kWallPoint[1],
                        kWallPoint[2] - 1.5 + row * 1.5, noise);
}

void KxSample3DPoints::AddPillar(KxCoorBase& project, const KxSampleSurvey::Noise& noise)
{
    // Twelve steps of 33.33 gon make one turn while the height climbs 0.2 m a step; the last
    // point, i = 11, is at 366.67 gon and 2.5 m. Bearings count clockwise from north, hence sine
    // for east and cosine for north.
    for (int i = 0; i < 12; ++i) {
        const double bearing = Sample3DRadians(i * 100.0 / 3.0);
        AddMeasured(project, kSample3DPillarName + i, kPillarFoot[0] + kPillarRadius * std::sin(bearing),
                    kPillarFoot[1] + kPillarRadius * std::cos(bearing), kPillarFoot[2] + 0.3 + i * 0.2, noise);
    }
}

void KxSample3DPoints::AddSphere(KxCoorBase& project, const KxSampleSurvey::Noise& noise)
{
    for (int i = 0; i < 10; ++i) {
        const double bearing = Sample3DRadians(i * 40.0);
        const double elevation = Sample3DRadians(10.0 + i * 9.0);
        // Horizontal distance from the sphere's vertical axis; it shrinks from about 0.099 m at 10
        // gon to 0.014 m at 91 gon, which keeps each point on the surface.
        const double across = kSphereRadius * std::cos(elevation);
        AddMeasured(project, kSample3DSphereName + i, kSphereCentre[0] + across * std::sin(bearing),
                    kSphereCentre[1] + across * std::cos(bearing),
                    kSphereCentre[2] + kSphereRadius * std::sin(elevation), noise);
    }
}

void KxSample3DPoints::AddMeasured(KxCoorBase& project, int number, double x, double y, double z,
                                   const KxSampleSurvey::Noise& noise)
{
    // One character longer than the longest name and zeroed, so there is room for the terminator.
    char16_t name[KxPointArray::kNameLength + 1] = {};
    StrEntry(name, KxPointArray::kNameLength, QString::number(number), 0, 0, 1, 0);
    // Separate statements fix the order of the noise calls as x, y, z; as arguments of one call
    // their order would be unspecified.
    const double mx = Sample3DRound(x + noise(kNoise));
    const double my = Sample3DRound(y + noise(kNoise));
    const double mz = Sample3DRound(z + noise(kNoise));
    int mode = 0;
    project.GetPointArray()->AddPoint(name, KxPointArray::kPosition | KxPointArray::kHeight, mx, my, mz, nullptr,
                                      nullptr, -1, &mode, 1);
}
