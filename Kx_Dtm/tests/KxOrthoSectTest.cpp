// The perpendicular distances between two alignments: the rows against the numpy construction of
// tests/data/axistasks/orthosect/orthosect_oracle.py (a double crossing, crossings of the lengthened ends that give
// no row, no crossing), the list, the stored points in one undo step, and the task dialog over it.

#include "axistasks/KxOrthoSect.h"
#include "axistasks/ui/KxAxisOrthoDialog.h"

#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/ui/KxStationsDialog.h"
#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxArrays.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace kxorthosecttest
{
/// East from (0, 0), stations 0..100.
std::unique_ptr<KxAxis> FirstAxis()
{
    // The direction is in gon clockwise from north, so 100 is east. The axis has no vertical
    // element, which is why the heights of the first points are 0 in the rows.
    auto axis = std::make_unique<KxAxis>(QStringLiteral("A1"));
    EXPECT_EQ(axis->AddHzElement(0.0, 0.0, 100.0, 0.0, 100.0, 0.0, 0.0, 1), 1);
    return axis;
}

/// East (35, -10) -> (45, -10), left arc R 10 around (45, 0) to (45, 10), west to (35, 10); gradient 50 m at 0
/// rising 10 %.
std::unique_ptr<KxAxis> SecondAxis()
{
    // Half a circle of radius 10 is 31.416 m long; after the 10 m straight the arc ends at station
    // 41.416 and the whole alignment at 51.416.
    const double arcEnd = 10.0 + std::numbers::pi * 10.0;
    auto axis = std::make_unique<KxAxis>(QStringLiteral("B2"));
    axis->SetDescription(QStringLiteral("Bordstein"));
    EXPECT_EQ(axis->AddHzElement(35.0, -10.0, 100.0, 0.0, 10.0, 0.0, 0.0, 1), 1);
    // The curvature is 1/R with a negative sign for a left curve, so R 10 gives -0.1. Each element
    // starts at the point, direction and station where the previous one ends; 100 gon turned left
    // by 200 gives the 300 gon of the last straight.
    EXPECT_EQ(axis->AddHzElement(45.0, -10.0, 100.0, 10.0, arcEnd, -0.1, -0.1, 1), 1);
    EXPECT_EQ(axis->AddHzElement(45.0, 10.0, 300.0, arcEnd, arcEnd + 10.0, 0.0, 0.0, 1), 1);
    // Height 50 at station 0 and 60 at station 100, so the height at a station s is 50 + 0.1 s.
    EXPECT_EQ(axis->AddVtElement(50.0, 60.0, 0.0, 100.0, 0.0, 0.0), 1);
    return axis;
}

KxDoubleArray Stations(std::initializer_list<double> values)
{
    KxDoubleArray stations;
    for (const double s : values)
        stations.Add(s);
    return stations;
}

// One row: the perpendicular's station on the first alignment, the station where it meets the
// second, the two points moved to their parallels, the distance between these and the height of
// the second point. For 50 the arc is met at (50, -8.660), a turn of 30 degrees, so the other
// station is 10 + 10 pi / 6 = 15.236. The parallel then moves the point towards the centre to (49,
// -6.928), and the height is 50 + 1.524.
struct Expected
{
    double station, otherStation, east1, north1, east2, north2, length, height2;
};
// orthosect_oracle.py with parallel 1 = 1 m and parallel 2 = -2 m at the stations 30, 40, 50 and 80.
const Expected kExpected[] = {
    {40.0, 5.000000000, 40.000000000, -1.000000000, 40.000000000, -8.000000000, 7.000000000, 50.500000000},
    {40.0, 46.415926536, 40.000000000, -1.000000000, 40.000000000, 8.000000000, 9.000000000, 54.641592654},
    {50.0, 15.235987756, 50.000000000, -1.000000000, 49.000000000, -6.928203230, 6.011954220, 51.523598776},
    {50.0, 36.179938780, 50.000000000, -1.000000000, 49.000000000, 6.928203230, 7.991020364, 53.617993878},
};

// Positive parallels lie to the right in the direction of the stations. On the eastbound first
// alignment 1 m right is north -1; on the second, 2 m left is the inner side of the arc, with
// radius 8.
KxOrthoSectOptions Options()
{
    KxOrthoSectOptions options;
    options.parallel1 = 1.0;
    options.parallel2 = -2.0;
    return options;
}

TEST(KxOrthoSect, RowsEqualTheNumpyCrossingsOfThePerpendiculars)
{
    const auto a = FirstAxis();
    const auto b = SecondAxis();
    KxRecordingFeedback feedback;
    KxOrthoSect sect(feedback);
    // 30 meets only the lengthened ends of B, 80 nothing at all.
    ASSERT_EQ(sect.Compute(*a, *b, Stations({30.0, 40.0, 50.0, 80.0}), Options(), nullptr), 4);
    // The order of two crossings at one station is not part of the check, so a copy is sorted by
    // station and then by the other station, the order of kExpected.
    std::vector<KxOrthoSectRow> rows = sect.Rows();
    std::stable_sort(rows.begin(), rows.end(), [](const KxOrthoSectRow& x, const KxOrthoSectRow& y) {
        return x.station != y.station ? x.station < y.station : x.otherStation < y.otherStation;
    });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Expected& e = kExpected[i];
        const KxOrthoSectRow& r = rows[i];
        // Compared exactly, since the station is handed through from the input; the computed
        // values get a tolerance.
        EXPECT_EQ(r.station, e.station) << i;
        EXPECT_NEAR(r.otherStation, e.otherStation, 1e-6) << i;
        EXPECT_NEAR(r.first.east, e.east1, 1e-6) << i;
        EXPECT_NEAR(r.first.north, e.north1, 1e-6) << i;
        // The first alignment has no gradient, and its height is then exactly 0.
        EXPECT_EQ(r.first.height, 0.0) << i;
        EXPECT_NEAR(r.second.east, e.east2, 1e-6) << i;
        EXPECT_NEAR(r.second.north, e.north2, 1e-6) << i;
        EXPECT_NEAR(r.length, e.length, 1e-6) << i;
        EXPECT_NEAR(r.second.height, e.height2, 1e-6) << i;
    }
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "computing asks nothing";
}

TEST(KxOrthoSect, TheCorridorAndTheFirstAlignmentsRangeLimitThePerpendiculars)
{
    const auto a = FirstAxis();
    const auto b = SecondAxis();
    KxRecordingFeedback feedback;
    KxOrthoSect sect(feedback);
    struct Case
    {
        // Signed distances from the first alignment, negative to the left. The northern crossing
        // at -8.66 is therefore limited by left, the southern one at +8.66 by right.
        double left, right;
        std::initializer_list<double> stations;
        std::int64_t rows;
    };
    // At 50 the arc is met at north ±8.66: a corridor to 5 m reaches neither, one from -9 m only the northern one.
    const Case cases[] = {{-20.0, 20.0, {50.0}, 2},
                          {-5.0, 5.0, {50.0}, 0},
                          {-9.0, 5.0, {50.0}, 1},
                          {-20.0, 20.0, {-5.0, 100.5}, 0},
                          {-20.0, 20.0, {}, 0}};
    // One object computes all cases. Each call starts with no rows, otherwise the two rows of the
    // first case would still count in the second. The stations -5 and 100.5 lie just outside the
    // first alignment's range 0 to 100 and give nothing, even with the wide corridor.
    for (const Case& c : cases) {
        KxOrthoSectOptions options;
        options.left = c.left;
        options.right = c.right;
        EXPECT_EQ(sect.Compute(*a, *b, Stations(c.stations), options, nullptr), c.rows) << c.left << " " << c.right;
    }
    // Without a second alignment's element nothing is found.
    KxAxis empty(QStringLiteral("E"));
    // An alignment without elements is valid input and gives 0 rows.
    EXPECT_EQ(sect.Compute(*a, empty, Stations({50.0}), KxOrthoSectOptions(), nullptr), 0);
}

TEST(KxOrthoSect, TheLivePreviewStopsBeyond300Metres)
{
    struct Case
    {
        double p1, p2;
        bool allowed;
    };
    // The limit applies to the magnitude of either parallel and includes 300 itself, on both
    // sides.
    const Case cases[] = {{300.0, 0.0, true}, {300.5, 0.0, false}, {0.0, -300.0, true}, {0.0, -300.5, false}};
    for (const Case& c : cases) {
        KxOrthoSectOptions options;
        options.parallel1 = c.p1;
        options.parallel2 = c.p2;
        EXPECT_EQ(KxOrthoSect::PreviewAllowed(options), c.allowed) << c.p1 << " " << c.p2;
    }
}

TEST(KxOrthoSect, PointsOfADoubleCrossingAreStoredWithConsecutiveNumbersInOneUndoStep)
{
    KxTestProject project;
    const auto a = FirstAxis();
    const auto b = SecondAxis();
    KxRecordingFeedback feedback;
    KxOrthoSect sect(feedback);
    // Station 50 alone meets the arc twice, so a single station has to yield two points.
    ASSERT_EQ(sect.Compute(*a, *b, Stations({50.0}), Options(), nullptr), 2);
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    // The points are counted from here, so the test does not depend on what the project already
    // holds.
    const std::int64_t before = project->GetPointCount();
    // The # of the mask becomes the running number. The return value is the number of points
    // stored, one for each row.
    EXPECT_EQ(sect.Store(*project, QStringLiteral("L#"), info), 2u);
    ASSERT_EQ(project->GetPointCount(), before + 2);
    QStringList names;
    // Which crossing comes first is left open: the magnitude of y is compared, and its sign
    // selects the height belonging to the southern or the northern crossing.
    for (std::int64_t i = before; i < before + 2; ++i) {
        names << project->GetPointName(i, 0).trimmed();
        const KxPoint3D p = project->GetPoint3D(i);
        // East 49 is the point on the second alignment's parallel; the points on the first
        // alignment, at east 50, are not stored.
        EXPECT_NEAR(p.x, 49.0, 1e-6);
        EXPECT_NEAR(std::fabs(p.y), 6.928203230, 1e-6);
        EXPECT_NEAR(p.z, p.y < 0.0 ? 51.523598776 : 53.617993878, 1e-6) << "the second alignment's elevation";
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("L1"), QStringLiteral("L2")}));
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), before) << "one undo takes both back";
}

TEST(KxOrthoSect, NamesComeFromTheMaskAndAreCutTo16Characters)
{
    struct Case
    {
        const char* mask;
        double station;
        long long number;
        const char* name;
    };
    // The S places take the digits of the station: 1234.5 in SSS+SSS gives 1+234, the fraction
    // being cut off and not rounded. The long mask loses all behind its sixteenth character P,
    // including the S that would otherwise be a station place.
    const Case cases[] = {
        {"L#", 50.0, 7, "L7"}, {"SSS+SSS", 1234.5, 1, "1+234"}, {"ABCDEFGHIJKLMNOPQRS", 0.0, 1, "ABCDEFGHIJKLMNOP"}};
    for (const Case& c : cases) {
        // Trimmed because unused places of the mask may come back as blanks around the name.
        const QString name = KxOrthoSect::PointName(QLatin1String(c.mask), c.station, c.number).trimmed();
        EXPECT_LE(name.size(), KxOrthoSect::kMaxName) << c.mask;
        EXPECT_EQ(name, QLatin1String(c.name)) << c.mask;
    }
}

TEST(KxOrthoSect, NoIntersectionIsTold)
{
    KxRecordingFeedback feedback;
    KxOrthoSect sect(feedback);
    // Compute itself stays silent when it finds nothing; the message is a separate call left to
    // the caller.
    sect.TellNoIntersection();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().first(), QStringLiteral("Es wurde kein Schnittpunkt gefunden"));
}

using KxOrthoSectList = dtmlistfile::Fixture;

TEST_F(KxOrthoSectList, TheListHoldsBothAlignmentsAndEveryRow)
{
    const auto a = FirstAxis();
    const auto b = SecondAxis();
    KxRecordingFeedback feedback;
    KxOrthoSect sect(feedback);
    // The last argument receives the list. The rows are computed as without it, and station 30
    // again adds none.
    ASSERT_EQ(sect.Compute(*a, *b, Stations({30.0, 50.0}), Options(), app.GetReports(1)), 2);
    const QString list = Written(QStringLiteral("orthosect.lst"));
    // Stations and lengths are printed with three decimals and heights with five: 36.179938780
    // appears as 36.180 and 53.617993878 as 53.61799.
    for (const char* text : {"A1", "B2", "Bordstein", "15.236", "36.180", "6.012", "7.991", "51.52360", "53.61799"})
        EXPECT_TRUE(list.contains(QLatin1String(text))) << text << "\n" << list.toStdString();
    // The north of the first point is -1 in both rows. Counting it together with its leading
    // blanks counts the filled column, not other numbers that end in the same digits.
    EXPECT_EQ(list.count(QStringLiteral("          -1.000")), 2) << "one line per row";
    EXPECT_FALSE(list.contains(QStringLiteral("30.000"))) << "the lengthened ends give no row";
}
} // namespace kxorthosecttest

// ---- The dialog -----------------------------------------------------------------------------------------------

namespace kxorthosecttest
{
using D = KxAxisOrthoDialog;

/// The dialog's keys in the user's settings, set to their starting values and given back afterwards.
class UserSettings
{
public:
    // Keeps the user's value of each key, then writes the starting value. Call it once, before the
    // dialog is created; a second call would append the starting values to m_kept as if they were
    // the user's.
    void Reset()
    {
        KxPersistence* persist = KxServices::Get().GetPersist();
        if (!persist) return;
        for (const auto& [key, initial] : kKeys) {
            // Preset with the starting value, so a key for which LoadKey leaves the text unchanged
            // is given back with that value.
            QString kept = QLatin1String(initial);
            persist->LoadKey(1, kSection, QLatin1String(key), &kept);
            m_kept.push_back(kept);
            QString value = QLatin1String(initial);
            persist->SaveKey(1, kSection, QLatin1String(key), &value);
        }
    }
    // Writes the kept values back. The loop runs over m_kept, not over kKeys, so nothing is
    // written if Reset found no persistence.
    void Restore()
    {
        KxPersistence* persist = KxServices::Get().GetPersist();
        if (!persist) return;
        for (std::size_t i = 0; i < m_kept.size(); ++i)
            persist->SaveKey(1, kSection, QLatin1String(kKeys[i].first), &m_kept[i]);
    }

private:
    const QString kSection = QStringLiteral("AxisOrthoDialog");
    // The order matters: m_kept holds its values by position in this table.
    static constexpr std::pair<const char*, const char*> kKeys[] = {
        {"PAR1", "0.000"}, {"PAR2", "0.000"}, {"LEFT", "-20.000"},      {"RIGHT", "20.000"},
        {"BASE", "0"},     {"INFO", ""},      {"NAME", "SSSSSSSS.sss"}, {"LIST", "1"}};
    // User values in the order of kKeys; empty until Reset has run.
    std::vector<QString> m_kept;
};

class KxOrthoSectDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        // Before Open creates the dialog, so that the tests begin with zero parallels and a
        // corridor of 20 m to either side whatever the user last entered.
        settings.Reset();
        view.Create(new QWidget);
        auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        axes->AddAxis(FirstAxis(), 0);
        axes->AddAxis(SecondAxis(), 0);
        auto far = std::make_unique<KxAxis>(QStringLiteral("C3"));
        // A 50 m straight to the north starting at (1000, 1000). The perpendiculars of A1 also run
        // north, at east 0 to 100, and so never meet it.
        far->AddHzElement(1000.0, 1000.0, 0.0, 0.0, 50.0, 0.0, 0.0, 1);
        axes->AddAxis(std::move(far), 0);
        // Looked up only after all three are added: the project has taken over the axes, and these
        // are plain pointers into it that must not be deleted here.
        first = axes->GetAxis(QStringLiteral("A1"));
        second = axes->GetAxis(QStringLiteral("B2"));
        third = axes->GetAxis(QStringLiteral("C3"));
        // CatchAxis takes an index and not a pointer, so the index is looked up as well.
        thirdIndex = axes->GetAxis(third);
    }
    void TearDown() override
    {
        // The dialog goes first, while view, project and axes still exist. Events still queued are
        // handled next, and the settings are restored last so that nothing the dialog saves while
        // closing remains.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        settings.Restore();
    }
    // Creates the dialog with A1 as the first alignment. Feedback is recorded instead of shown,
    // and no reports are attached.
    D* Open()
    {
        dialog = std::make_unique<D>(project.base(), first, &view);
        dialog->SetFeedback(feedback);
        dialog->SetReports(nullptr);
        return dialog.get();
    }
    /// Stations from `from` to `to` at the step through the station list sub-task.
    void ChooseStations(kxw::test::UiProbe& ui, const char* from, const char* step, const char* to)
    {
        // The station list opens as a sub-task and not as a modal dialog: the click returns at
        // once, and the child is driven through its own probe.
        ui.click(D::kStations);
        ASSERT_NE(dialog->GetStationsDialog(), nullptr);
        kxw::test::UiProbe sub(dialog->GetStationsDialog());
        sub.type(KxStationsDialog::kStart, QLatin1String(from));
        sub.type(KxStationsDialog::kStep, QLatin1String(step));
        sub.type(KxStationsDialog::kEnd, QLatin1String(to));
        sub.click(KxStationsDialog::kAdd);
        // OK hands the stations to the parent and ends the child; the parent's pointer is null
        // again, and the probe must not be used any more.
        sub.click(IDOK);
        EXPECT_EQ(dialog->GetStationsDialog(), nullptr);
    }

    UserSettings settings;
    KxTaskEndHost view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxis* first = nullptr;
    KxAxis* second = nullptr;
    KxAxis* third = nullptr;
    std::int64_t thirdIndex = -1;
    // Declared last and so destroyed first, before the project and the view it works on.
    std::unique_ptr<D> dialog;
};

TEST_F(KxOrthoSectDialogTest, OkBeforeAnyStationTellsNoIntersectionAndStaysOpen)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Senkrechte Abstände"));
    EXPECT_EQ(ui.text(D::kFirstName), QStringLiteral("A1"));
    EXPECT_EQ(ui.comboItems(D::kSecondAxis), (QStringList{QStringLiteral("B2"), QStringLiteral("C3")}))
        << "every other alignment";
    // The first entry of the list is preselected, without a click on an alignment.
    EXPECT_EQ(d->GetSecondAxis(), second);
    // Saving needs stations, and the point type in turn needs saving to be switched on, so both
    // controls start disabled.
    EXPECT_FALSE(ui.enabled(D::kSavePoints)) << "no stations yet";
    EXPECT_FALSE(ui.enabled(D::kPointType));
    const std::int64_t before = project->GetPointCount();
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().first(), QStringLiteral("Es wurde kein Schnittpunkt gefunden"));
    EXPECT_EQ(view.ended, 0) << "the task stays open";
    EXPECT_EQ(project->GetPointCount(), before);
}

TEST_F(KxOrthoSectDialogTest, StationsFromTheSubTaskGiveThePreviewAndOkStoresADoubleCrossingInOneUndoStep)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ui.type(D::kParallel1, QStringLiteral("1"));
    ui.type(D::kParallel2, QStringLiteral("-2"));
    ChooseStations(ui, "40", "10", "50");
    EXPECT_EQ(ui.text(D::kStationsInfo), QStringLiteral("0+040, 0+050"));
    ASSERT_EQ(d->Computation().Rows().size(), 4u) << "the preview after the sub-task";
    EXPECT_TRUE(ui.enabled(D::kSavePoints));
    EXPECT_TRUE(ui.enabled(IDOK));
    // A click toggles the box, so it is clicked only if the current state is the wrong one.
    if (!ui.check(D::kSavePoints)) ui.click(D::kSavePoints);
    EXPECT_TRUE(ui.enabled(D::kPointType));
    if (ui.check(D::kProtocol)) ui.click(D::kProtocol);
    ui.type(D::kMask, QStringLiteral("L#"));
    const std::int64_t before = project->GetPointCount();
    ui.click(IDOK);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // Two stations with two crossings each, numbered through in station order: L1 and L2 belong to
    // 40, L3 and L4 to 50.
    ASSERT_EQ(project->GetPointCount(), before + 4);
    for (std::int64_t i = 0; i < 4; ++i)
        EXPECT_EQ(project->GetPointName(before + i, 0).trimmed(), QStringLiteral("L%1").arg(i + 1));
    // Station 50 meets the arc twice: points 3 and 4 lie on its parallel at 8 m from the centre.
    for (const std::int64_t i : {before + 2, before + 3}) {
        const KxPoint3D p = project->GetPoint3D(i);
        EXPECT_NEAR(std::hypot(p.x - 45.0, p.y), 8.0, 1e-6);
        EXPECT_NEAR(p.x, 49.0, 1e-6);
    }
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), before) << "one undo takes all four back";
}

TEST_F(KxOrthoSectDialogTest, WithoutSavingOkStoresNothing)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    // Equal start and end give the single station 50; the step has no effect.
    ChooseStations(ui, "50", "10", "50");
    if (ui.check(D::kSavePoints)) ui.click(D::kSavePoints);
    EXPECT_FALSE(ui.enabled(D::kPointType));
    if (ui.check(D::kProtocol)) ui.click(D::kProtocol);
    const std::int64_t before = project->GetPointCount();
    // The preview has rows, so the unchanged point count after OK is due to the switched-off box
    // and not to a missing crossing.
    ASSERT_EQ(d->Computation().Rows().size(), 2u);
    ui.click(IDOK);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(project->GetPointCount(), before);
}

TEST_F(KxOrthoSectDialogTest, AParallelBeyond300MetresStopsThePreview)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ui.type(D::kParallel1, QStringLiteral("0"));
    ChooseStations(ui, "50", "10", "50");
    ASSERT_EQ(d->Computation().Rows().size(), 2u);
    EXPECT_NEAR(d->Computation().Rows()[0].first.north, 0.0, 1e-6);
    // 300.5 exceeds the limit, so typing it leaves the rows of parallel 0 in place.
    ui.type(D::kParallel1, QStringLiteral("300.5"));
    EXPECT_NEAR(d->Computation().Rows()[0].first.north, 0.0, 1e-6) << "not recomputed";
    ui.type(D::kParallel1, QStringLiteral("300"));
    // The corridor of 20 m applies to the crossing on the second alignment, at 8.66 m from the
    // first, and not to the moved point. Both rows therefore remain although their first points
    // lie 300 m to the south.
    ASSERT_EQ(d->Computation().Rows().size(), 2u);
    EXPECT_NEAR(d->Computation().Rows()[0].first.north, -300.0, 1e-6) << "300 still computes";
}

TEST_F(KxOrthoSectDialogTest, AClickedOrListedAlignmentBecomesTheSecondOne)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ChooseStations(ui, "50", "10", "50");
    ASSERT_EQ(d->Computation().Rows().size(), 2u);
    // A click on an alignment does the same as choosing it in the list: it becomes the second one,
    // the list follows to entry 1, and the preview is computed again at once.
    EXPECT_EQ(d->CatchAxis(thirdIndex), 1);
    EXPECT_EQ(d->GetSecondAxis(), third);
    EXPECT_EQ(ui.comboSel(D::kSecondAxis), 1);
    EXPECT_TRUE(d->Computation().Rows().empty()) << "C3 lies far away";
    // -1 is no alignment and is refused with 0.
    EXPECT_EQ(d->CatchAxis(-1), 0);
    ui.select(D::kSecondAxis, 0);
    EXPECT_EQ(d->GetSecondAxis(), second) << "the list's choice";
    EXPECT_EQ(d->Computation().Rows().size(), 2u);
    ui.select(D::kSecondAxis, 1);
    // Stations are chosen this time but C3 gives no row, which leads to the same message as having
    // no stations.
    ui.click(IDOK);
    // value(0) gives an empty text if no message was recorded, so the check fails normally instead
    // of reading past the list.
    EXPECT_EQ(feedback.Messages().value(0), QStringLiteral("Es wurde kein Schnittpunkt gefunden"));
}
TEST_F(KxOrthoSectDialogTest, ThePreviewDrawsEveryPairAndTheCorridorAndTheChildDrawsWhileItRuns)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ui.type(D::kParallel1, QStringLiteral("0"));
    ui.type(D::kParallel2, QStringLiteral("0"));
    // Every call draws into a new recorder, so the counts belong to one drawing and can be
    // compared.
    const auto lines = [&] {
        kxw::RecordingDC dc;
        d->Draw(&dc, 1.0, 0.0, 1.0, 0.0, 0x0000ff, 1.0);
        return std::pair(dc.OpsOf(kxw::RecordingDC::Op::Line).size(), dc.OpsOf(kxw::RecordingDC::Op::Polyline).size());
    };
    // The reference drawing: with both parallels at 0 and no stations it holds neither parallels
    // nor pairs.
    const auto [bareLines, bareShapes] = lines();
    EXPECT_GT(bareLines + bareShapes, 0) << "the corridor and the second alignment";
    ChooseStations(ui, "40", "10", "50");
    ASSERT_EQ(d->Computation().Rows().size(), 4u);
    EXPECT_EQ(lines().first, bareLines + 4) << "one line per pair";
    ui.type(D::kParallel1, QStringLiteral("1"));
    ui.type(D::kParallel2, QStringLiteral("-2"));
    // Lines and polylines are added up, so it does not matter as which of the two a parallel is
    // drawn.
    const auto [withLines, withShapes] = lines();
    EXPECT_GT(withLines + withShapes, bareLines + 4 + bareShapes) << "the two parallels as well";

    ui.click(D::kStations);
    ASSERT_NE(d->GetStationsDialog(), nullptr);
    // While the station list is open, the parent passes on what the child wants and leaves the
    // drawing to it. The four pairs still exist but are not drawn, hence no lines.
    EXPECT_EQ(d->Wanted(), d->GetStationsDialog()->Wanted());
    kxw::RecordingDC dc;
    d->Draw(&dc, 1.0, 0.0, 1.0, 0.0, 0x0000ff, 1.0);
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Line).size(), 0) << "the station list draws its marks only";
    // Ends the sub-task before TearDown destroys its parent.
    kxw::test::UiProbe(d->GetStationsDialog()).click(IDCANCEL);
}
} // namespace kxorthosecttest
