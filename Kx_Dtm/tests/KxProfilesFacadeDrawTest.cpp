// The profiles of a project in the project view: all of them and the pavement books, or one profile alone; the
// colours of colour mode 1 and the profiles of a hidden alignment; the progress test that stops a redraw; the extent,
// tips, selection and type texts; the slope text; whether the profile overview can be drawn.
//
// The alignment "A" runs east along y = 500 from (100, 500) to (300, 500), stations 0 to 200; cross sections at 20,
// 50 and 80 have points at offsets -5 and 5. The view maps 2 pixels to the metre with x = 50 at column 0 and y = 600
// at row 0: station s lies at column 100 + 2 s.

#include "profile/KxProfilesFacade.h"

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "geometry/KxRect.h"
#include "surface/KxSurface.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace kxprofilesfacadedrawtest
{
using Op = kxw::RecordingDC::Op;

// The last argument is the station at the start, so station s lies at x = 100 + s and the
// alignment is 200 m long. The caller hands the result over to the alignments' facade.
std::unique_ptr<KxAxis> Straight(const QString& name, double y)
{
    return std::make_unique<KxAxis>(name, std::vector<KxPoint>{KxPoint(100, y), KxPoint(300, y)}, 0.0);
}

/// A project with its alignments and its profiles, made through the project as the program makes them.
struct Project
{
    // Both facades come from the project, and neither is deleted here. A cast that fails leaves a
    // null pointer, which the first test asserts against before it uses them.
    Project()
    {
        KxDtmRegisterComputationResources();
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    }
    /// The cross section of the alignment at the station with points at offsets -5 and 5.
    KxProfile* Cross(const QString& axis, double station)
    {
        // The last argument 1 makes the profile when there is none yet; 0, used further down, only
        // looks it up.
        KxProfile* profile = profiles->GetProfile(axis, KxProfile::kCrossSection, station, 1);
        // Negative offsets lie left of the alignment. It runs east, so offset -5 is y = 505 and
        // offset 5 is y = 495.
        profile->AddPoint(QStringLiteral("L"), -5.0, station, 10.0, nullptr, 7);
        profile->AddPoint(QStringLiteral("R"), 5.0, station, 10.0, nullptr, 7);
        return profile;
    }
    /// The alignment "A" with its three cross sections.
    void Road()
    {
        axes->AddAxis(Straight(QStringLiteral("A"), 500.0), 0);
        // The order fixes the indices the tests use: 0 is station 20, 1 is station 50, 2 is
        // station 80.
        for (double station : {20.0, 50.0, 80.0})
            Cross(QStringLiteral("A"), station);
    }

    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    KxProfilesFacade* profiles = nullptr;
};

/// The columns of the vertical lines drawn (the traces of cross sections).
std::set<int> TraceColumns(const kxw::RecordingDC& dc)
{
    // Cross sections stand at right angles to an alignment running east, so their traces keep one
    // column while the row changes. The set drops repeated columns and sorts the rest, so neither
    // the number nor the order of strokes matters. Station 20 gives column 100 + 2 * 20 = 140.
    std::set<int> columns;
    for (const Op& line : dc.OpsOf(Op::Line))
        if (line.from.x() == line.to.x() && line.from.y() != line.to.y()) columns.insert(line.from.x());
    return columns;
}

// Draws with the view described at the top. The argument only is the index of the one profile to
// draw, or -1 for all of them with the pavement books. The result is 1 for a complete drawing and
// 0 for one that was stopped.
int DrawAll(KxProfilesFacade& profiles, kxw::DC& dc, std::int64_t only, KxFeedback& feedback)
{
    return profiles.Draw(dc, 2.0, 50.0, 2.0, 600.0, nullptr, only, 0.5, 0, 2.0, feedback);
}

TEST(KxProfilesFacadeDraw, AllProfilesThenThePavementBooksOrOneProfileAlone)
{
    Project p;
    ASSERT_TRUE(p.axes && p.profiles);
    p.Road();
    // The 1 makes the pavement book. It gets the same offset of 3.5 at both ends of the alignment,
    // so its edge is a level line on the screen.
    KxSurface* book = p.profiles->GetSurface(QStringLiteral("A"), 1);
    ASSERT_NE(book, nullptr);
    book->AddPoint(1, 3.5, 0.0, -2.5, 7, 0.0, 0.0);
    book->AddPoint(1, 3.5, 200.0, -2.5, 7, 0.0, 0.0);
    KxRecordingFeedback feedback;

    kxw::RecordingDC all;
    EXPECT_EQ(DrawAll(*p.profiles, all, -1, feedback), 1);
    EXPECT_EQ(TraceColumns(all), (std::set<int>{140, 200, 260}));
    // Counts the lines lying on row 207. The edge is at y = 500 - 3.5 = 496.5, and (600 - 496.5) *
    // 2 = 207.
    const auto horizontal = [](const kxw::RecordingDC& dc) {
        int count = 0;
        for (const Op& line : dc.OpsOf(Op::Line))
            count += line.from.y() == 207 && line.to.y() == 207 ? 1 : 0;
        return count;
    };
    EXPECT_GT(horizontal(all), 0) << "the lane's outer edge 3.5 m right of the alignment";
    // Three profiles and one book make 4 reports.
    EXPECT_EQ(feedback.Percents().size(), 4) << "after each profile and each pavement book";

    kxw::RecordingDC one;
    EXPECT_EQ(DrawAll(*p.profiles, one, 2, feedback), 1);
    // Index 2 is station 80, hence column 100 + 2 * 80 = 260.
    EXPECT_EQ(TraceColumns(one), (std::set<int>{260})) << "only the third profile";
    EXPECT_EQ(horizontal(one), 0) << "and no pavement book";
}

TEST(KxProfilesFacadeDraw, TheProgressTestStopsTheRedrawAndWhatWasDrawnStays)
{
    Project p;
    p.Road();
    KxRecordingFeedback feedback;
    // Progress is reported after a profile has been drawn. Stopping at the second report therefore
    // leaves stations 20 and 50 on the screen, columns 140 and 200, and station 80 is never
    // reached.
    feedback.StopAtProgress(2);
    kxw::RecordingDC dc;
    EXPECT_EQ(DrawAll(*p.profiles, dc, -1, feedback), 0);
    EXPECT_EQ(TraceColumns(dc), (std::set<int>{140, 200}));
    KxRecordingFeedback stopPoints;
    stopPoints.StopAtProgress(1);
    kxw::RecordingDC points;
    EXPECT_EQ(p.profiles->DrawPoints(points, 2.0, 50.0, 2.0, 600.0, nullptr, stopPoints), 0);
    // The stop comes after the first profile, whose two points L and R give one text each.
    EXPECT_EQ(points.OpsOf(Op::Text).size(), 2) << "the points of the first profile";
}

TEST(KxProfilesFacadeDraw, ColourModeOneTakesTheAlignmentsColourAndHidesWithIt)
{
    Project p;
    p.Road();
    p.axes->AddAxis(Straight(QStringLiteral("B"), 400.0), 0);
    // The fourth profile of the project and the only one on B, which is hidden below.
    p.Cross(QStringLiteral("B"), 50.0);
    KxAxisViewParams hidden;
    hidden.shown = 0;
    p.axes->GetEntry(1)->draw.SetViewParameters(hidden);
    KxAxisViewParams green;
    green.colour = 0x00C000;
    p.axes->GetEntry(0)->draw.SetViewParameters(green);
    KxRecordingFeedback feedback;

    // The arguments are the colour, the stations and the colour mode. The red part sits in the
    // lowest byte, so 0x0000C0 is read back as QColor(0xC0, 0, 0).
    p.profiles->SetViewParameters(0x0000C0, 0, 0);
    kxw::RecordingDC uniform;
    DrawAll(*p.profiles, uniform, -1, feedback);
    // Each profile gives one line here: three on A and one on B. Mode 0 takes no notice of the
    // hidden alignment.
    ASSERT_EQ(uniform.OpsOf(Op::Line).size(), 4) << "both alignments' profiles in colour mode 0";
    EXPECT_EQ(uniform.OpsOf(Op::Line)[0].color, QColor(0xC0, 0, 0));

    p.profiles->SetViewParameters(0x0000C0, 0, 1);
    kxw::RecordingDC own;
    DrawAll(*p.profiles, own, -1, feedback);
    // Of the 4 lines the one on B is gone, and the rest have the green of A in place of the
    // uniform colour.
    ASSERT_EQ(own.OpsOf(Op::Line).size(), 3) << "the profiles of the hidden alignment are not drawn";
    EXPECT_EQ(own.OpsOf(Op::Line)[0].color, QColor(0, 0xC0, 0));
    std::uint32_t colour = 0;
    // The start values differ from the expected ones, so the call must really have written each
    // result.
    int stations = -1;
    int mode = -1;
    p.profiles->GetViewParameters(&colour, &stations, &mode);
    EXPECT_EQ(colour, 0x0000C0u);
    EXPECT_EQ(stations, 0);
    EXPECT_EQ(mode, 1);
}

TEST(KxProfilesFacadeDraw, ExtentTipsSelectionAndTypeTexts)
{
    Project p;
    KxRect box;
    // Without profiles there is no extent, and the answer is 0.
    EXPECT_EQ(p.profiles->GetMinMaxBox(box), 0);
    p.Road();
    EXPECT_EQ(p.profiles->GetMinMaxBox(box), 1);
    // The points run from station 20 to 80, x = 120 to 180, and 5 m to either side of y = 500. The
    // box is widened by a millimetre on each side.
    EXPECT_NEAR(box.left, 120.0 - 0.001, 1e-9);
    EXPECT_NEAR(box.right, 180.0 + 0.001, 1e-9);
    EXPECT_NEAR(box.bottom, 495.0 - 0.001, 1e-9);
    EXPECT_NEAR(box.top, 505.0 + 0.001, 1e-9);

    // The position is 0.4 m from the trace at x = 150, inside the 1 m allowed. At x = 165 the
    // nearest traces, at 150 and 180, are 15 m away.
    EXPECT_EQ(p.profiles->GetTipText(150.4, 502.0, 1.0, 2), QStringLiteral("QP 0+050"));
    EXPECT_EQ(p.profiles->GetTipText(165.0, 502.0, 1.0, 2), QString()) << "no profile within a metre";

    p.profiles->GetProfile(0)->Select(1);
    p.profiles->GetProfile(2)->Select(1);
    EXPECT_EQ(p.profiles->GetSelCount(), 2);
    p.profiles->ClearSel();
    EXPECT_EQ(p.profiles->GetSelCount(), 0);

    KxProfile* along = p.profiles->GetProfile(QStringLiteral("A"), KxProfile::kLongSection, 0.0, 1);
    KxProfile* detail = p.profiles->GetProfile(QStringLiteral("A"), KxProfile::kDetailPoints, 0.0, 1);
    EXPECT_EQ(KxProfilesFacade::GetProfileTypeDesc(detail), QStringLiteral("Kleinpunkte"));
    EXPECT_EQ(KxProfilesFacade::GetProfileTypeDesc(along), QString::fromUtf8("Längsprofil"));
    // Given an index, the text for a cross section includes its station. The 0 finds the existing
    // section at 80 and makes no new one.
    EXPECT_EQ(p.profiles->GetProfileTypeDesc(p.profiles->GetProfileIndex(
                  p.profiles->GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, 80.0, 0))),
              QStringLiteral("Querprofil 0+080"));
}

// In unit 0 slopes below 30 percent are written in percent and steeper ones as a ratio: 2.999 on
// 10 gives 29.99 %, while 3 on 10 gives 1 : 3.33. From 100 percent on the larger number leads, so
// 20 on 10 is 2 : 1. Percentages keep the sign of rise over distance, ratios drop it. Unit 1 stays
// with percent even at 50, and units 2 and 7 give per mille.
TEST(KxProfilesFacadeDraw, FormatGradientWritesPercentRatiosAndPerMille)
{
    const struct
    {
        double distance;
        double rise;
        // The most decimals to write; trailing zeros are dropped, so 5 percent with two decimals
        // is "5 %".
        int decimals;
        int unit;
        const char* text;
    } cases[] = {
        {10, 0.00005, 2, 0, "0 %"},   {10, -2.9, 1, 0, "-29 %"}, {10, 3, 2, 0, "1 : 3.33"},
        {10, 3, 2, 2, "300 \u2030"},  {10, 0.5, 2, 0, "5 %"},    {10, 5, 2, 0, "1 : 2"},
        {10, 20, 2, 0, "2 : 1"},      {10, -5, 2, 0, "1 : 2"},   {-10, 2.9, 2, 0, "-29 %"},
        {10, 2.999, 3, 0, "29.99 %"}, {10, 5, 1, 1, "50 %"},     {10, 0.25, 1, 7, "25 \u2030"},
        {4, 1.3, 2, 0, "1 : 3.08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxProfilesFacade::FormatGradient(c.distance, c.rise, c.decimals, c.unit), QString::fromUtf8(c.text))
            << c.distance << " " << c.rise << " unit " << c.unit;
}

TEST(KxProfilesFacadeDraw, TheOverviewNeedsCrossSectionsAndUniqueNamesInTheOtherProjects)
{
    Project p;
    EXPECT_EQ(p.profiles->CanOverview(0), 0) << "no cross section";
    p.Road();
    EXPECT_EQ(p.profiles->CanOverview(0), 1);

    Project other;
    // Two alignments share a name on purpose. This matters only once a cross section refers to it.
    other.axes->AddAxis(Straight(QStringLiteral("C"), 500.0), 0);
    other.axes->AddAxis(Straight(QStringLiteral("C"), 400.0), 0);
    // The list of open projects is shared by all tests and holds plain pointers. It is emptied at
    // the end, before both projects are destroyed.
    KxTestProject::SetOpenProjects({&p.project, &other.project});
    KxRecordingFeedback feedback;
    // The argument 1 includes the other open projects, 0 looks at this one alone.
    EXPECT_EQ(p.profiles->CanOverview(1, feedback), 1) << "the other project holds no cross section";
    other.Cross(QStringLiteral("C"), 10.0);
    EXPECT_EQ(p.profiles->CanOverview(1, feedback), 0);
    // The count covers both calls so far, so it also shows that the accepted one asked nothing.
    EXPECT_EQ(feedback.Questions().size(), 1) << "the alignments tell which names repeat";
    EXPECT_EQ(p.profiles->CanOverview(0, feedback), 1) << "this project alone";
    KxTestProject::SetOpenProjects({});
}
} // namespace kxprofilesfacadedrawtest
