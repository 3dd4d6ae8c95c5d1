// KxSamplePipeEpochs: the epoch projects of the retaining wall with its inclinometer pipes (see the header).

#include "KxSamplePipeEpochs.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "pipes/KxPipeShift.h"
#include "points/KxPointArray.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <QDir>
#include <cstdio>

namespace
{
// Must equal the number of entries in kSamplePipeDates, which the epoch index addresses directly.
constexpr int kSamplePipeEpochCount = 3;
constexpr int kSamplePipeWallPoints = 12;
// With a length of 20 m this gives one record per metre, so the record number is also its depth in
// metres.
constexpr int kSamplePipeRecords = 20;
constexpr double kSamplePipeWallEast = 385500.0;
constexpr double kSamplePipeWallNorth = 5712290.0;
constexpr double kSamplePipeWallSpacing = 5.0;
constexpr double kSamplePipeLength = 20.0;

struct SamplePipeHead
{
    const char* name;
    double x, y, z;
};
constexpr SamplePipeHead kSamplePipeHeads[] = {{"R1", 385510.0, 5712295.0, 114.300},
                                               {"R2", 385540.0, 5712295.0, 114.600}};

/// Epoch e (0 to 2): its day as the pipe editor writes it and its moment.
struct SamplePipeDate
{
    // The text and the year and month state the same day twice and must be changed together: the
    // pipes take the text, the project's time the numbers.
    const char* text;
    int year, month;
};
constexpr SamplePipeDate kSamplePipeDates[] = {{"01.03.2026", 2026, 3}, {"01.09.2026", 2026, 9}, {"01.03.2027", 2027, 3}};

// k counts from 1 and e from 0, so epoch 0 yields the undisturbed wall. The remainders give
// neighbouring points different movements. M5 in epoch e = 2 has the factors 2, 3 and 2: east
// 385520 + 0.004 = 385520.004, north 5712290 - 0.009 = 5712289.991, height 114.2 - 0.004 =
// 114.196.
void SamplePipeAddWallPoint(KxCoorBase& project, int k, int e)
{
    char16_t name[KxPointArray::kNameLength + 1] = {};
    StrEntry(name, KxPointArray::kNameLength, QStringLiteral("M%1").arg(k), 0, 0, 1, 0);
    const double x = kSamplePipeWallEast + kSamplePipeWallSpacing * (k - 1) + 0.001 * e * (k % 4 + 1);
    const double y = kSamplePipeWallNorth - 0.0015 * e * (k % 3 + 1);
    const double z = 114.0 + 0.05 * (k - 1) - 0.0005 * e * e * (k % 2 + 1);
    project.GetPointArray()->AddPoint(name, KxPointArray::kPosition | KxPointArray::kHeight, x, y, z, nullptr, nullptr,
                                      -1, nullptr, 1);
}

// p counts from 1. For R2 at e = 1 the first record gets the shifts 0.1, 10.0 and -0.15 mm, the
// twentieth 2.0, 0.5 and -3.0 mm. At e = 0 all shifts are zero, which makes that epoch the
// reference.
bool SamplePipeAddPipe(KxCoorBase& project, int p, int e, KxFeedback& feedback)
{
    const SamplePipeHead& head = kSamplePipeHeads[p - 1];
    KxPipeShift pipe(KxCoreServices::Get());
    pipe.SetName(QString::fromLatin1(head.name));
    pipe.SetDate(QString::fromLatin1(kSamplePipeDates[e].text));
    pipe.SetPosition(head.x, head.y, head.z);
    pipe.SetPolar(0.0, 200.0, kSamplePipeLength);
    pipe.SetParams(100.0, 70.0);
    for (int i = 1; i <= kSamplePipeRecords; ++i)
        pipe.AddShift(i, 0.1 * e * i, 0.25 * p * e * (kSamplePipeRecords + 1 - i), -0.15 * e * i);
    // The pipe is a local object, so its data reach the project through this call, which has to
    // follow the last shift.
    return pipe.UpdateCoorBase(&project, feedback) == 1;
}

bool SamplePipeWriteEpoch(const QString& folder, int e, KxFeedback& feedback)
{
    // Each epoch gets a project of its own, so that no points or pipes carry over from the one
    // before.
    KxCoorBase project;
    project.SetNameAlias(QStringLiteral("Stützmauer Lagerplatz, Epoche %1").arg(e + 1));
    KxTime time;
    time.SetTime(kSamplePipeDates[e].year, kSamplePipeDates[e].month, 1, 8, 0, 0);
    project.SetTime(time.GetTime(0));
    project.LockView(1);
    for (int k = 1; k <= kSamplePipeWallPoints; ++k)
        SamplePipeAddWallPoint(project, k, e);
    project.LockView(0);
    // The wall's crown as a polyline: the line the comparison's line diagrams follow.
    const QString wall = QStringLiteral("MAUER-1");
    if (!project.StartLine(int(project.GetObjTypeIndex(QString())), &wall, QString())) return false;
    // Vertices are found by name, so the wall points must be stored before this loop.
    for (int k = 1; k <= kSamplePipeWallPoints; ++k)
        project.ContinueLine(project.GetPointIndex(QStringLiteral("M%1").arg(k)));
    project.EndLine(1);
    for (int p = 1; p <= 2; ++p)
        if (!SamplePipeAddPipe(project, p, e, feedback)) {
            std::fprintf(stderr, "cannot add pipe %d to epoch %d\n", p, e + 1);
            return false;
        }
    const QString path = QDir(folder).filePath(QStringLiteral("Epoche%1.KX").arg(e + 1));
    if (project.SaveDatabase(path, QString(), 1, 0, feedback) != 1) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s: %lld points, %lld lines\n", qPrintable(path),
                static_cast<long long>(project.GetPointArray()->GetCount()), static_cast<long long>(project.GetLineCount()));
    return true;
}
} // namespace

// Stops at the first epoch that fails; the files of earlier epochs remain in the folder.
bool KxSamplePipeEpochs::Write(const QString& folder, KxFeedback& feedback)
{
    QDir().mkpath(folder);
    for (int e = 0; e < kSamplePipeEpochCount; ++e)
        if (!SamplePipeWriteEpoch(folder, e, feedback)) return false;
    return true;
}
