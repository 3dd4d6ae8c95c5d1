// The comparison lists of both wizards: a difference in the chosen length and time units (months of 30 days, years
// of 365.25), the unit captions, the fields of the per-point and per-epoch lists in their order for each mask, a
// point held by the later two of three epochs, and the deformation wizard's lists by the bits of its mask.

#include "KxDeformationFixture.h"
#include "deformation/KxAxisReference.h"
#include "deformation/KxCompareLists.h"
#include "deformation/KxEpochSet.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxcompareliststest
{
using kxdeformationtest::SetProject;

TEST(KxCompareLists, DifferencesInTheChosenUnits)
{
    struct Case
    {
        double value, days;
        int dimension, length, time, decimals;
        bool unit, spatial;
        const char* text;
    } const cases[] = {
        {0.012, 730.5, 1, 0, 6, 7, false, false, "6.000000"}, // 12 mm in two years
        {0.03, 60, 1, 0, 5, 7, false, false, "15.000000"},    // months of 30 days
        {0.014, 14, 1, 1, 4, 7, false, false, "0.700000"},    // cm per week
        {0.0864, 1, 1, 0, 0, 7, false, false, "0.001000"},    // mm per second
        {0.012, 730.5, 0, 0, 6, 7, false, false, "12.000000"},
        {0.012, 0, 1, 0, 3, 7, false, false, "12.000000"}, // no time between: a length
        {-0.0015, 1, 0, 0, 3, 7, false, false, "-1.500000"},
        {0.0123456, 1, 0, 0, 3, 3, false, false, "12.346"},
        {1234, 1, 0, 4, 3, 7, false, false, "1.234000"},
        {0.5, 2, 1, 1, 3, 2, true, true, "25.00 cm/d (3D)"},
        {0.5, 2, 0, 3, 3, 0, true, false, "1 m"},
    };
    for (const Case& c : cases) {
        QString text;
        KxCompareLists::ConvertDisplacement(c.value, c.days, c.dimension, c.length, c.time, &text, c.decimals, c.unit,
                                            c.spatial);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.text;
    }
    EXPECT_DOUBLE_EQ(KxCompareLists::ConvertDisplacement(0.012, 730.5, 1, 0, 6, nullptr, 7, false, false), 6.0);
}

TEST(KxCompareLists, UnitCaptions)
{
    EXPECT_EQ(KxCompareLists::GetUnitText(1, 3, 3, false), QStringLiteral("Meters / Days"));
    EXPECT_EQ(KxCompareLists::GetUnitText(1, 1, 3, true), QStringLiteral("cm/d"));
    EXPECT_EQ(KxCompareLists::GetUnitText(0, 0, 6, false), QStringLiteral("Millimeters"));
    EXPECT_EQ(KxCompareLists::GetUnitText(0, 4, 6, true), QStringLiteral("km"));
    EXPECT_EQ(KxCompareLists::GetUnitText(1, 0, 6, true), QStringLiteral("mm/y"));
}

// Three epochs a year apart: A in all, P only in epochs 1 and 2 (counted from 0).
struct ThreeEpochs
{
    ThreeEpochs()
    {
        for (int i = 0; i < 3; ++i)
            projects.push_back(std::make_unique<SetProject>(QStringLiteral("Epoche%1").arg(i)));
        projects[0]->AddPoints({{"A", 100, 200, 50}});
        projects[1]->AddPoints({{"A", 100.010, 200, 50.002}, {"P", 300, 400, 60}});
        projects[2]->AddPoints({{"A", 100.010, 200.020, 50.004}, {"P", 300.003, 400.004, 59.988}});
        std::vector<KxProject*> faces;
        for (auto& p : projects)
            faces.push_back(p.get());
        set = std::make_unique<KxEpochSet>(faces, feedback);
        set->BuildEpochs({{true, QStringLiteral("01.01.2020"), {}},
                          {true, QStringLiteral("01.01.2021"), {}},
                          {true, QStringLiteral("01.07.2021"), {}}});
        set->SetAllPoints(true);
        set->MatchPoints(7);
    }
    /// The field names and values logged for the list of the template, in order ("key=value").
    QStringList List(const QString& name, int n = 0) const
    {
        QStringList fields;
        int seen = -1;
        bool inside = false;
        for (const QString& line : reports.log) {
            if (line.startsWith(QStringLiteral("Load "))) {
                inside = line.section(u' ', 1, 1) == name && ++seen == n;
                continue;
            }
            if (line.startsWith(QStringLiteral("Output"))) inside = false;
            else if (inside) fields << line;
        }
        return fields;
    }
    std::vector<std::unique_ptr<SetProject>> projects;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    std::unique_ptr<KxEpochSet> set;
};

QStringList Keys(const QStringList& fields)
{
    QStringList keys;
    for (const QString& f : fields)
        keys << f.section(u'=', 0, 0);
    return keys;
}

QString Value(const QStringList& fields, const QString& key, int n = 0)
{
    int seen = 0;
    for (const QString& f : fields)
        if (f.section(u'=', 0, 0) == key && seen++ == n) return f.section(u'=', 1);
    return QStringLiteral("<none>");
}

TEST(KxCompareLists, FieldsOfEachListInTheirOrder)
{
    const QStringList plan = {"$BASE", "$DATE", "$TIME", "EAST", "NORTH", "XDIFF0", "YDIFF0", "XDIFF", "YDIFF",
                              "HZDIST0", "HZDIST"};
    const QStringList height = {"$BASE", "$DATE", "$TIME", "HEIGHT", "DIFF0", "DIFF"};
    const QStringList spatial = {"$BASE", "$DATE", "$TIME", "EAST", "NORTH", "XDIFF0", "YDIFF0", "XDIFF", "YDIFF",
                                 "HEIGHT", "DIFF0", "DIFF", "HZDIST0", "HZDIST", "SLDIST0", "SLDIST"};
    const QStringList planEpoch = {"$NAME", "EAST", "NORTH", "XDIFF0", "YDIFF0", "XDIFF", "YDIFF", "HZDIST0", "HZDIST"};
    const QStringList heightEpoch = {"$NAME", "HEIGHT", "DIFF0", "DIFF"};
    const QStringList spatialEpoch = {"$NAME", "EAST", "NORTH", "HEIGHT", "XDIFF0", "YDIFF0", "DIFF0", "XDIFF",
                                      "YDIFF", "DIFF", "HZDIST0", "HZDIST", "SLDIST0", "SLDIST"};
    struct Case
    {
        int mask;
        const char* perPoint;
        const QStringList* row;
        const char* perEpoch;
        const QStringList* epochRow;
    } const cases[] = {
        {3, "Geo.CompareMulti2", &plan, "Geo.CompareMulti2P", &planEpoch},
        {4, "Geo.CompareMulti3", &height, "Geo.CompareMulti3P", &heightEpoch},
        {7, "Geo.CompareMulti4", &spatial, "Geo.CompareMulti4P", &spatialEpoch},
    };
    for (const Case& c : cases) {
        ThreeEpochs run;
        ASSERT_EQ(run.set->GetRowCount(), 2);
        KxCompareLists lists(KxCompareLists::Variant::kEpochComparison, *run.set, run.reports, {0, 0, 3}, {0, 1});
        ASSERT_EQ(lists.WriteLists(c.mask, QStringLiteral("Setzung"), 0, nullptr, 90, 10), 1);
        EXPECT_EQ(run.List(QStringLiteral("Geo.CompareMulti1")),
                  (QStringList{"$TITLE=Setzung", "$UNIT=Millimeters"}));
        // A: three rows; P: two.
        QStringList expected = {"$NAME", "$UNIT"};
        for (int r = 0; r < 3; ++r)
            expected += *c.row;
        EXPECT_EQ(Keys(run.List(QString::fromLatin1(c.perPoint), 0)), expected) << c.mask;
        ASSERT_EQ(lists.WriteLists(c.mask, QStringLiteral("Setzung"), 1, nullptr, 90, 10), 1);
        // Epoch 0 holds A only, epoch 1 both.
        QStringList epochExpected = {"$BASE", "$DATE", "$TIME", "$UNIT"};
        epochExpected += *c.epochRow;
        epochExpected += *c.epochRow;
        EXPECT_EQ(Keys(run.List(QString::fromLatin1(c.perEpoch), 1)), epochExpected) << c.mask;
    }
}

TEST(KxCompareLists, PointOfTheLaterEpochsHasTwoRowsAndVelocitiesSinceItsFirstEpoch)
{
    ThreeEpochs run;
    // Velocities in mm per year; epoch 1 to 2 is 181 days.
    KxCompareLists lists(KxCompareLists::Variant::kEpochComparison, *run.set, run.reports, {1, 0, 6}, {1});
    ASSERT_EQ(lists.WriteLists(7, QStringLiteral("T"), 0, nullptr, 90, 10), 1);
    const QStringList p = run.List(QStringLiteral("Geo.CompareMulti4"));
    EXPECT_EQ(Value(p, QStringLiteral("$NAME")).trimmed(), QStringLiteral("P"));
    EXPECT_EQ(Value(p, QStringLiteral("$BASE"), 0), QStringLiteral("Epoche1"));
    EXPECT_EQ(Value(p, QStringLiteral("$BASE"), 1), QStringLiteral("Epoche2"));
    EXPECT_EQ(Value(p, QStringLiteral("EAST"), 0), QStringLiteral("300.0000000"));
    EXPECT_EQ(Value(p, QStringLiteral("XDIFF0"), 0), QString()) << "the first row has coordinates only";
    EXPECT_EQ(Value(p, QStringLiteral("SLDIST"), 0), QString());
    const double years = 181.0 / 365.25;
    const QString dx = QString::number(3.0 / years, 'f', 6);
    EXPECT_EQ(Value(p, QStringLiteral("XDIFF0"), 1), dx);
    EXPECT_EQ(Value(p, QStringLiteral("XDIFF"), 1), dx);
    EXPECT_EQ(Value(p, QStringLiteral("HZDIST0"), 1), QString::number(5.0 / years, 'f', 6));
    EXPECT_EQ(Value(p, QStringLiteral("DIFF"), 1), QString::number(-12.0 / years, 'f', 6));
    EXPECT_EQ(Value(p, QStringLiteral("SLDIST0"), 1), QString::number(13.0 / years, 'f', 6));
    EXPECT_EQ(Value(p, QStringLiteral("$UNIT")), QStringLiteral("mm/y"));
    // Per epoch: epoch 1 is P's first, its differences are empty.
    ASSERT_EQ(lists.WriteLists(7, QStringLiteral("T"), 1, nullptr, 90, 10), 1);
    const QStringList epoch1 = run.List(QStringLiteral("Geo.CompareMulti4P"), 1);
    EXPECT_EQ(Value(epoch1, QStringLiteral("$NAME")).trimmed(), QStringLiteral("P"));
    EXPECT_EQ(Value(epoch1, QStringLiteral("XDIFF0")), QString());
    EXPECT_EQ(Value(epoch1, QStringLiteral("HEIGHT")), QStringLiteral("60.0000000"));
    const QStringList epoch2 = run.List(QStringLiteral("Geo.CompareMulti4P"), 2);
    EXPECT_EQ(Value(epoch2, QStringLiteral("XDIFF0")), dx);
}

TEST(KxCompareLists, EmptySelectionWritesTheTitleOnlyAndAMissingTitleNothing)
{
    ThreeEpochs run;
    KxCompareLists lists(KxCompareLists::Variant::kEpochComparison, *run.set, run.reports, {}, {});
    EXPECT_EQ(lists.WriteLists(3, QStringLiteral("T"), 0, nullptr, 90, 10), 1);
    EXPECT_EQ(run.reports.log, (QStringList{"Load Geo.CompareMulti1 1", "$TITLE=T", "$UNIT=Meters", "Output 1"}));
    ThreeEpochs missing;
    missing.reports.failingTemplates << QStringLiteral("Geo.CompareMulti1");
    KxCompareLists none(KxCompareLists::Variant::kEpochComparison, *missing.set, missing.reports, {}, {0, 1});
    EXPECT_EQ(none.WriteLists(3, QStringLiteral("T"), 0, nullptr, 90, 10), 0);
    EXPECT_EQ(missing.reports.log, QStringList{"Load Geo.CompareMulti1 1"});
}

TEST(KxCompareLists, DeformationWizardWritesAListForEachBitOfItsMask)
{
    struct Case
    {
        int mask;
        int grouping;
        QStringList templates;
    } const cases[] = {
        {3, 1, {"Geo.CompareMulti1", "Geo.CompareMulti2P", "Geo.CompareMulti2P", "Geo.CompareMulti2P"}},
        {7, 0,
         {"Geo.CompareMulti1", "Geo.CompareMulti2", "Geo.CompareMulti3", "Geo.CompareMulti4", "Geo.CompareMulti2",
          "Geo.CompareMulti3", "Geo.CompareMulti4"}},
        {4, 0, {"Geo.CompareMulti1", "Geo.CompareMulti3", "Geo.CompareMulti3"}},
    };
    for (const Case& c : cases) {
        ThreeEpochs run;
        KxCompareLists lists(KxCompareLists::Variant::kDeformation, *run.set, run.reports, {}, {0, 1});
        ASSERT_EQ(lists.WriteLists(c.mask, QStringLiteral("T"), c.grouping, nullptr, 90, 10), 1);
        QStringList loaded;
        for (const QString& line : run.reports.log)
            if (line.startsWith(QStringLiteral("Load "))) loaded << line.section(u' ', 1, 1);
        EXPECT_EQ(loaded, c.templates) << c.mask;
    }
}

TEST(KxCompareLists, AlongAnAlignmentStationAndOffsetInTheAForms)
{
    std::vector<std::unique_ptr<SetProject>> projects;
    for (int i = 0; i < 3; ++i)
        projects.push_back(std::make_unique<SetProject>(QStringLiteral("E%1").arg(i)));
    projects[0]->AddPoints({{"Q", 10, -1, 5}});
    projects[1]->AddPoints({{"Q", 10.003, -1, 5}});
    projects[2]->AddPoints({{"Q", 10.003, -9, 5}}); // 9 m right: outside the corridor
    KxRecordingFeedback feedback;
    KxEpochSet set({projects[0].get(), projects[1].get(), projects[2].get()}, feedback);
    set.BuildEpochs({{true, QStringLiteral("01.01.2021"), {}}, {true, QStringLiteral("02.01.2021"), {}},
                     {true, QStringLiteral("03.01.2021"), {}}});
    ASSERT_EQ(set.MatchPoints(7), 1);
    kxdeformationtest::EastAxis axis;
    auto reference = std::make_unique<KxAxisReference>(axis, set, KxAxisReference::Form::kComparison,
                                                       KxCompareLists::Units{});
    reference->SetWindow(0, -5, 5, 0, 0, 0, 0);
    set.SetAxisReference(std::move(reference));
    set.SetAxisMode(1);
    KxRecordingReports reports;
    KxCompareLists lists(KxCompareLists::Variant::kEpochComparison, set, reports, {0, 0, 3}, {0});
    ASSERT_EQ(lists.WriteLists(3, QStringLiteral("T"), 0, nullptr, 90, 10), 1);
    QStringList loaded, east, north, xdiff;
    for (const QString& line : reports.log) {
        if (line.startsWith(QStringLiteral("Load "))) loaded << line.section(u' ', 1, 1);
        if (line.startsWith(QStringLiteral("EAST="))) east << line.mid(5);
        if (line.startsWith(QStringLiteral("NORTH="))) north << line.mid(6);
        if (line.startsWith(QStringLiteral("XDIFF="))) xdiff << line.mid(6);
    }
    EXPECT_EQ(loaded, (QStringList{"Geo.CompareMulti1", "Geo.CompareMulti2A"}));
    EXPECT_EQ(east, (QStringList{"10.0000000", "10.0030000"})) << "the third epoch lies outside: no row";
    EXPECT_EQ(north, (QStringList{"1.0000000", "1.0000000"}));
    EXPECT_EQ(xdiff, (QStringList{"", "3.000000"}));
    // The height lists have no alignment form.
    reports.log.clear();
    ASSERT_EQ(lists.WriteLists(4, QStringLiteral("T"), 1, nullptr, 90, 10), 1);
    EXPECT_EQ(reports.log.filter(QStringLiteral("Load Geo.CompareMulti3P 0")).size(), 3);
}

TEST(KxCompareLists, CancelThroughTheProgressEndsTheRun)
{
    ThreeEpochs run;
    KxRecordingFeedback progress;
    progress.StopAtProgress(1);
    KxCompareLists lists(KxCompareLists::Variant::kEpochComparison, *run.set, run.reports, {}, {0, 1});
    EXPECT_EQ(lists.WriteLists(3, QStringLiteral("T"), 0, &progress, 90, 10), 0);
    EXPECT_EQ(run.reports.log.filter(QStringLiteral("Load Geo.CompareMulti2")).size(), 1);
    EXPECT_EQ(progress.Percents(), QList<double>{95.0});
}
} // namespace kxcompareliststest
