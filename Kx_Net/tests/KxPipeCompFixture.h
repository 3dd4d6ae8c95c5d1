#pragma once
// Epoch projects of the pipe comparison tests: real project databases whose points go straight into the point store
// (user slot 2 of every point holds a mark that the comparison must leave alone) and whose pipes are written by the
// pipe model itself, as the pipe editor writes them. The three epochs of Survey() are the comparison's standard
// site: 40 points P1..P40 with heights, P7 only in the first and the last epoch, P9 without height in the second,
// and the pipes R1 and R2 of 20 records each, R2 missing in the second epoch.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectTypes.h"
#include "pipes/KxPipeShift.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <QString>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace kxpipecompfixture
{
constexpr std::uint64_t kSlotMark = 77;

/// A project database with a name of its own (a database without a document has none).
class EpochBase : public KxCoorBase
{
public:
    explicit EpochBase(QString name) : m_name(std::move(name)) {}
    QString GetName(int) const override { return m_name; }

private:
    QString m_name;
};

class EpochProject
{
public:
    explicit EpochProject(const QString& name) : base(name)
    {
        base.GetPointArray();
        KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
        const int edit = types->EditNewObjectTypes(0);
        info.pObjType = types->GetObjectType(QStringLiteral("MAUER"), 1, 0);
        types->EditNewObjectTypes(edit);
        entry = static_cast<int>(base.GetObjTypeIndex(info.pObjType, 1));
    }

    /// Appends a point (x east, y north, z height in m); its index.
    std::int64_t Add(const QString& name, double x, double y, double z, std::uint32_t validity = 7)
    {
        char16_t stored[17] = {};
        const QString aligned = name.rightJustified(16, u' ');
        for (int i = 0; i < 16; ++i)
            stored[i] = aligned[i].unicode();
        const std::uint64_t userSlots[6] = {static_cast<std::uint64_t>(entry), 0, kSlotMark, 0, 0, 0};
        int mode = 10;
        const std::int64_t index =
            base.GetPointArray()->AddPoint(stored, validity, x, y, z, &info, userSlots, -1, &mode, 1);
        base.LockView(0);
        return index;
    }

    /// Appends a polyline through the points of the names.
    void Line(const QString& name, const std::vector<QString>& points)
    {
        auto* line = new KxCoorLine(entry, name, base.GetPointArray(), &info, 0);
        for (const QString& point : points)
            line->AddPoint(Index(point));
        line->EndLine(nullptr, 1, nullptr);
        base.ReplaceLine(-1, line, -1, 0);
    }

    /// Writes a pipe at the head (x, y, z) bearing 50 gon, vertical, 30 m long, with its records (station m;
    /// shifts mm along, A, B); 1 when written.
    int AddPipe(const QString& name, double x, double y, double z, const std::vector<std::array<double, 4>>& records)
    {
        KxPipeShift pipe;
        pipe.SetName(name);
        pipe.SetDate(QStringLiteral("01.01.2020"));
        pipe.SetPosition(x, y, z);
        pipe.SetPolar(50.0, 200.0, 30.0);
        pipe.SetParams(100.0, 70.0);
        for (const auto& r : records)
            pipe.AddShift(r[0], r[1], r[2], r[3]);
        KxRecordingFeedback feedback;
        return pipe.UpdateCoorBase(&base, feedback);
    }

    std::int64_t Index(const QString& name) const { return base.GetPointIndex(name, nullptr); }

    EpochBase base;
    tag_OBJINFO info;
    int entry = 0;
};

inline double DayCount(int year, int month, int day, int hour)
{
    KxTime t;
    t.SetTime(year, month, day, hour, 0, 0);
    return t.GetTime(0);
}

/// The coordinates of point k (1..40) in epoch e (0..2): a grid of 10 m with shifts of a few millimetres that
/// grow with the epoch.
inline std::array<double, 3> SurveyPoint(int k, int e)
{
    return {1000.0 + 10.0 * (k % 8) + 0.001 * e * (k % 5), 2000.0 + 10.0 * (k / 8) - 0.002 * e * (k % 3),
            300.0 + 0.5 * k + 0.0015 * e * e * (k % 4)};
}

/// The records of pipe number p (0, 1) in epoch e: 20 stations 1 m apart, shifts growing with depth and epoch.
inline std::vector<std::array<double, 4>> SurveyRecords(int p, int e)
{
    std::vector<std::array<double, 4>> records;
    for (int i = 0; i < 20; ++i)
        records.push_back({1.0 + i, 0.1 * e * i, (p + 1) * 0.25 * e * (20 - i), -0.15 * e * i});
    return records;
}

/// The three epochs of the standard site, dated 1 January 2020, 1 July 2020 12:00 and 1 January 2021.
inline std::vector<std::unique_ptr<EpochProject>> Survey()
{
    std::vector<std::unique_ptr<EpochProject>> epochs;
    for (int e = 0; e < 3; ++e) {
        auto p = std::make_unique<EpochProject>(QStringLiteral("Epoche%1").arg(e + 1));
        for (int k = 1; k <= 40; ++k) {
            if (k == 7 && e == 1) continue;
            const std::array<double, 3> at = SurveyPoint(k, e);
            p->Add(QStringLiteral("P%1").arg(k), at[0], at[1], at[2], k == 9 && e == 1 ? 3u : 7u);
        }
        p->AddPipe(QStringLiteral("R1"), 1005.0, 2005.0, 310.0, SurveyRecords(0, e));
        if (e != 1) p->AddPipe(QStringLiteral("R2"), 1045.0, 2025.0, 305.0, SurveyRecords(1, e));
        epochs.push_back(std::move(p));
    }
    return epochs;
}
} // namespace kxpipecompfixture
