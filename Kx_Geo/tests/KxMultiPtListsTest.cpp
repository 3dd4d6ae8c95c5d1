// The lists of the many-point computations through the program's standard templates: the new and changed points
// with a merged group and the differences to the project, and the polar points of one station with its control
// residuals, in gon and in degrees. Every field the computations set has its place, none is left without a value (any
// question of the report writer fails the test, KxObsListFiles), and the lists equal golden text in tests/data/ptcalc/.
//
// Polar fixture: station S1 (not a project point) observes A and B exactly 100 m north and east of
// (1000, 2000) with height differences 0, and the new point N1 at 50 m, 50 gon, 1 m higher: the fit is the shift
// (1000, 2000, 100) without rotation at scale 1, and N1 lies at 1000 + 50 sin 50 gon = 1035.35534, 2035.35534,
// 101.0 (by hand: 50 / sqrt 2 = 35.355339).

#include "KxMultiPtProjectDouble.h"
#include "KxObsListFiles.h"
#include "app/KxCoreServices.h"
#include "facade/KxProjectObsPoints.h"
#include "obs/KxObsData.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxMultiPtMerge.h"
#include "ptcalc/KxPolarPoints.h"
#include "utilities/KxFeedback.h"

namespace kxmultiptliststest
{
void AddComputed(KxPointArray& array, const char16_t* name, std::uint32_t v, double x, double y, double z,
                 std::uint64_t origin)
{
    const std::uint64_t userWords[6] = {origin, 0, 0, 0, 0, 0};
    array.AddPoint(name, v, x, y, z, nullptr, userWords, -1, nullptr, 1);
}

KxObsTarget ListTarget(const char* name, double distance, double direction, double rise)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance | kxObsDirection | kxObsHeight;
    t.e = distance;
    t.hz = direction;
    t.dH = rise;
    return t;
}

class KxMultiPtListsTest : public KxObsListFiles
{
protected:
    static std::string GoldenList(const char* name)
    {
        return QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("ptcalc/") + QString::fromLatin1(name))))
            .toStdString();
    }

    /// The polar points of the fixture's one station, listed in the angle unit (2 gon, 1 degrees).
    QString PolarList(int angleUnit)
    {
        app.SetSetting(angleUnit, KxCoreServices::kAngle);
        project.Add(QStringLiteral("A"), 7, 1000.0, 2100.0, 100.0);
        project.Add(QStringLiteral("B"), 7, 1100.0, 2000.0, 100.0);
        KxProjectObsPoints points(project);
        KxObsData observations(&points);
        KxObsStationRecord s1{QStringLiteral("S1"), QString(), {}, true};
        s1.targets = {ListTarget("A", 100.0, 0.0, 0.0), ListTarget("B", 100.0, 100.0, 0.0),
                      ListTarget("N1", 50.0, 50.0, 1.0)};
        observations.ReplaceStation(-1, s1, -1, nullptr);
        KxMultiPtMerge merge(project, KxFeedback::Silent());
        KxPolarPoints polar(project, points, merge, KxFeedback::Silent());
        KxPolarPoints::Options options;
        options.position = true;
        options.height = true;
        if (Reports().OpenFiles() != 1 || polar.Calculate(observations, options, &Reports()) != 1) return QString();
        Reports().CloseAllTmpLists(1);
        return ListText();
    }

    KxMultiPtProjectDouble project;
};
} // namespace kxmultiptliststest

using kxmultiptliststest::KxMultiPtListsTest;

TEST_F(KxMultiPtListsTest, NewAndChangedPointsWithAMergedGroup)
{
    using kxmultiptliststest::AddComputed;
    // B exists 0.2 m west of its new position; C is new, observed from two stations 0.03 m apart; A is new.
    project.Add(QStringLiteral("B"), 7, 10.0, 20.0, 5.0);
    KxPointArray computed(100, 0);
    AddComputed(computed, u"A", 3, 1.0, 2.0, 0.0, 1);
    AddComputed(computed, u"B", 7, 10.2, 20.0, 5.0, 1);
    AddComputed(computed, u"C", 7, 100.000, 200.0, 50.0, 1);
    AddComputed(computed, u"C", 7, 100.030, 200.0, 50.0, 2);
    KxMultiPtMerge merge(project, KxFeedback::Silent());
    merge.stationName = [](std::uint64_t origin) { return QStringLiteral("S%1").arg(origin); };
    ASSERT_EQ(Reports().OpenFiles(), 1);
    ASSERT_EQ(merge.ReportNewPoints(computed, true, &Reports()), 1);
    EXPECT_EQ(ListText().toStdString(), GoldenList("multipt-newpoints.lst"));
}

TEST_F(KxMultiPtListsTest, PolarPointsOfOneStationInGon)
{
    EXPECT_EQ(PolarList(2).toStdString(), GoldenList("multipt-polar.lst"));
}

TEST_F(KxMultiPtListsTest, PolarPointsOfOneStationInDegrees)
{
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.DEG")),
                            folders.program + QStringLiteral("ORTELA.DEG")));
    EXPECT_EQ(PolarList(1).toStdString(), GoldenList("multipt-polar-deg.lst"));
}
