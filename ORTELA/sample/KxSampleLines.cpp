// KxSampleLines: the driveway with its arc and the fence with posts measured by position only (see the header).
#include "KxSampleLines.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "utilities/KxStrings.h"

#include <QString>
#include <cmath>

namespace
{
// Numbers are formed as base plus index, so the driveway takes 8001 to 8003 and the fence 8101 to
// 8111. Both ranges must stay apart, because the lines find their points by these numbers.
constexpr int kSampleLinesDrivewayName = 8001;
constexpr int kSampleLinesFenceName = 8101;
constexpr double kSampleLinesPositionNoise = 0.005;
constexpr double kSampleLinesHeightNoise = 0.02;

// Rounds to the nearest millimetre: 385262.0034 becomes 385262.003.
double SampleLinesRound(double value)
{
    return std::round(value * 1e3) / 1e3;
}

/// Starts the line of the code's presentation entry; false when the project refuses it.
bool SampleLinesStart(KxCoorBase& project, const QString& name, const QString& code)
{
    return project.StartLine(int(project.GetObjTypeIndex(code)), &name, QString()) != nullptr;
}

// Looks the point up by its decimal name, so the point must already be stored and a line must be
// open.
void SampleLinesContinue(KxCoorBase& project, int number)
{
    project.ContinueLine(project.GetPointIndex(QString::number(number)));
}
} // namespace

void KxSampleLines::Add(KxCoorBase& project, Height height, const KxSampleSurvey::Noise& noise)
{
    // The order matters for repeatable output: main passes noise drawn from one running sequence,
    // so swapping the two calls would change the coordinates of both lines.
    AddDriveway(project, height, noise);
    AddFence(project, height, noise);
}

// The points go in before the line starts, because each vertex is found by name. When the line is
// refused, the three points stay in the project.
void KxSampleLines::AddDriveway(KxCoorBase& project, Height height, const KxSampleSurvey::Noise& noise)
{
    const QString code = QStringLiteral("BORD");
    for (int i = 0; i < 3; ++i) {
        const double x = kDriveway[i][0];
        const double y = kDriveway[i][1];
        AddMeasured(project, kSampleLinesDrivewayName + i, x, y, height(x, y), true, code, noise);
    }
    if (!SampleLinesStart(project, QStringLiteral("ZUF-1"), code))
        return;
    SampleLinesContinue(project, kSampleLinesDrivewayName);
    // The arc lies on the leg that the next vertex completes.
    project.AddLineRadius(kDrivewayRadius, 0);
    // This vertex completes the leg with the radius. Its chord is sqrt(6² + 14²) = 15.23 m,
    // shorter than the 40 m diameter, so an arc of radius 20 m can span it.
    SampleLinesContinue(project, kSampleLinesDrivewayName + 1);
    SampleLinesContinue(project, kSampleLinesDrivewayName + 2);
    project.EndLine(1);
}

void KxSampleLines::AddFence(KxCoorBase& project, Height height, const KxSampleSurvey::Noise& noise)
{
    const QString code = QStringLiteral("ZAUN");
    for (int i = 0; i < kFencePosts; ++i) {
        const double y = kFenceFirstNorth + i * kFencePostSpacing;
        const bool measuredHeight = i == 0 || i == kFencePosts - 1;
        AddMeasured(project, kSampleLinesFenceName + i, kFenceEast, y, height(kFenceEast, y), measuredHeight, code,
                    noise);
    }
    if (!SampleLinesStart(project, QStringLiteral("ZAUN-1"), code))
        return;
    // The posts without a height are vertices too, joined from south to north.
    for (int i = 0; i < kFencePosts; ++i)
        SampleLinesContinue(project, kSampleLinesFenceName + i);
    project.EndLine(1);
}

void KxSampleLines::AddMeasured(KxCoorBase& project, int number, double x, double y, double z, bool withHeight,
                                const QString& code, const KxSampleSurvey::Noise& noise)
{
    tag_OBJINFO info;
    info.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(code, 1, 0);
    const std::int64_t entry = project.GetObjTypeIndex(&info);
    char16_t name[KxPointArray::kNameLength + 1] = {};
    StrEntry(name, KxPointArray::kNameLength, QString::number(number), 0, 0, 1, 0);
    const std::uint64_t userSlots[6] = {std::uint64_t(entry), 0, 0, 0, 0, 0};
    // East, north and height draw their noise in separate statements, which fixes the order of the
    // draws; inside one argument list C++ would leave it open.
    const double mx = SampleLinesRound(x + noise(kSampleLinesPositionNoise));
    const double my = SampleLinesRound(y + noise(kSampleLinesPositionNoise));
    // A point without a height draws two noise values instead of three, so changing withHeight
    // also shifts the noise of later points. The 0.0 is a placeholder, and the missing kHeight
    // flag below marks it as such.
    const double mz = withHeight ? SampleLinesRound(z + noise(kSampleLinesHeightNoise)) : 0.0;
    const std::uint32_t validity = KxPointArray::kPosition | (withHeight ? KxPointArray::kHeight : 0u);
    project.GetPointArray()->AddPoint(name, validity, mx, my, mz, &info, userSlots, -1, nullptr, 1);
    if (entry >= 0)
        project.SetObjTypeVisibility(entry, 1);
}
