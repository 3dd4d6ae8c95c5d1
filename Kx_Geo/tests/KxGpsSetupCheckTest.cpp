// The set-up check of GNSS baselines: set-ups split by a gap of more than 1e-4 day (8.64 s) after the previous
// baseline's end or by antenna heights more than 1 mm apart, the "nicht kontrolliert" marks of the detailed and
// the short list, missing heights and missing times.

#include "gps/KxGpsSetupCheck.h"
#include "KxObsTestPoints.h"
#include "gps/KxGpsData.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxgpssetupchecktest
{
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kStart = 27000.25; // a day count, 06:00

KxGpsTarget SetupBaseline(const QString& rover, double start, double duration, double roverHeight, bool heights = true)
{
    KxGpsTarget t;
    t.name = rover;
    t.flags = kxGpsVector | kxGpsStart | kxGpsDuration | (heights ? kxGpsHeights : 0);
    t.d[0] = 100;
    t.start = start;
    t.duration = duration;
    t.heights[0] = 1.5;
    t.heights[1] = heights ? roverHeight : 0;
    return t;
}

struct SetupProject
{
    explicit SetupProject(const QList<std::pair<QString, KxGpsTarget>>& baselines) : data(&points)
    {
        for (const auto& [name, target] : baselines) {
            KxGpsStationRecord record;
            record.name = name;
            KxGpsStation station(&points, record);
            station.InsertTarget(0, target);
            data.ReplaceStation(-1, station, -1, false);
        }
    }
    KxObsTestPoints points{{}};
    KxGpsData data;
};

QString Value(const KxGpsListRow& row, const QString& field)
{
    for (const auto& [name, value] : row)
        if (name == field) return value;
    return QStringLiteral("<none>");
}

/// The rows of the point: in the detailed list from its named row up to the next named one.
QList<KxGpsListRow> RowsOf(const QList<KxGpsListRow>& rows, const QString& point)
{
    QList<KxGpsListRow> found;
    bool in = false;
    for (const KxGpsListRow& row : rows) {
        const QString name = Value(row, QStringLiteral("$NAME"));
        if (!name.isEmpty()) in = name.trimmed() == point;
        if (in) found.append(row);
    }
    return found;
}

const QString P = QStringLiteral("P"), S1 = QStringLiteral("S1"), S2 = QStringLiteral("S2");
const QString kNotControlled = QStringLiteral("nicht kontrolliert");
} // namespace kxgpssetupchecktest
using namespace kxgpssetupchecktest;

TEST(KxGpsSetupCheck, SetupsSplitByGapAndHeight)
{
    const double hour = 1.0 / 24;
    struct Case
    {
        const char* what;
        double secondStart;
        double secondHeight;
        QStringList remarks;
        int count;
    };
    const Case cases[] = {
        {"5 s after the end: one set-up", kStart + hour + 5 * kSecond, 1.8, {"1. Aufstellung", kNotControlled}, 1},
        {"10 s after the end: two set-ups", kStart + hour + 10 * kSecond, 1.8, {"1. Aufstellung", "2. Aufstellung"}, 2},
        {"overlapping, 2 mm higher: two set-ups", kStart + 0.5 * hour, 1.802, {"1. Aufstellung", "2. Aufstellung"}, 2},
        {"overlapping, 1 mm higher: one set-up", kStart + 0.5 * hour, 1.801, {"1. Aufstellung", kNotControlled}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetupProject project(
            {{S1, SetupBaseline(P, kStart, hour, 1.8)}, {S2, SetupBaseline(P, c.secondStart, hour, c.secondHeight)}});
        KxRecordingFeedback feedback;
        KxGpsSetupCheck check(project.data, feedback);
        const QList<KxGpsListRow> detailed = RowsOf(check.Rows(0), P);
        ASSERT_EQ(detailed.size(), 2);
        EXPECT_EQ(Value(detailed[0], QStringLiteral("$NAME")), P.leftJustified(16));
        EXPECT_EQ(Value(detailed[1], QStringLiteral("$NAME")), QString());
        EXPECT_EQ(Value(detailed[0], QStringLiteral("$OTHER")), S1.leftJustified(16));
        EXPECT_EQ(Value(detailed[0], QStringLiteral("$REMARK")), c.remarks[0]);
        EXPECT_EQ(Value(detailed[1], QStringLiteral("$REMARK")), c.remarks[1]);
        const QList<KxGpsListRow> brief = RowsOf(check.Rows(1), P);
        ASSERT_EQ(brief.size(), 1);
        EXPECT_EQ(Value(brief[0], QStringLiteral("COUNT")), QString::number(c.count));
        EXPECT_EQ(Value(brief[0], QStringLiteral("$REMARK")), c.count == 1 ? kNotControlled : QString());
        EXPECT_TRUE(feedback.Questions().isEmpty());
    }
}

TEST(KxGpsSetupCheck, MissingHeightsCompareTimesOnly)
{
    const double hour = 1.0 / 24;
    SetupProject project({{S1, SetupBaseline(P, kStart, hour, 1.8)},
                          {S2, SetupBaseline(P, kStart + 0.5 * hour, hour, 1.802)},
                          {QStringLiteral("S3"), SetupBaseline(QStringLiteral("Q"), kStart, hour, 0, false)}});
    KxRecordingFeedback feedback;
    KxGpsSetupCheck check(project.data, feedback);
    const QList<KxGpsListRow> brief = RowsOf(check.Rows(1), P);
    ASSERT_EQ(brief.size(), 1);
    EXPECT_EQ(Value(brief[0], QStringLiteral("COUNT")), QStringLiteral("1"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21555u);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("GpsDlgs"));
}

TEST(KxGpsSetupCheck, PointsInDescendingNameOrderAndMissingTimes)
{
    KxGpsTarget noStart = SetupBaseline(P, 0, 0.0625, 1.8);
    noStart.flags &= ~kxGpsStart;
    SetupProject project({{S1, SetupBaseline(P, kStart, 0.01, 1.8)}, {S2, noStart}});
    KxRecordingFeedback feedback;
    KxGpsSetupCheck check(project.data, feedback);
    const QList<KxGpsListRow> rows = check.Rows(0);
    QStringList names;
    for (const KxGpsListRow& row : rows)
        if (!Value(row, QStringLiteral("$NAME")).isEmpty()) names.append(Value(row, QStringLiteral("$NAME")).trimmed());
    EXPECT_EQ(names, QStringList({S2, S1, P}));
    // S2's baseline has a duration but no start: no date and time, the duration as a time of day.
    const QList<KxGpsListRow> s2 = RowsOf(rows, S2);
    ASSERT_EQ(s2.size(), 1);
    EXPECT_EQ(Value(s2[0], QStringLiteral("$DATE1")), QString());
    EXPECT_EQ(Value(s2[0], QStringLiteral("$TIME1")), QString());
    EXPECT_TRUE(Value(s2[0], QStringLiteral("$ELAPS")).contains(QStringLiteral("01:30")))
        << Value(s2[0], QStringLiteral("$ELAPS")).toStdString();
    EXPECT_EQ(Value(s2[0], QStringLiteral("$REMARK")), kNotControlled);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("Fehlende Zeitangaben bei der Basislinie S2 nach P")));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21553u);
}
