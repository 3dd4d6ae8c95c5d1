// The drawing of one profile into the project view (its trace, the station label of a cross section, its points as
// crosses with names), its descriptions, tips and property lines, and its list through the program's templates.
//
// The alignment runs east along y = 500 from (100, 500) to (300, 500), stations 0 to 200, direction 100 gon. The
// view maps 2 pixels to the metre with x = 50 at column 0 and y = 600 at row 0: station s at offset d lies at
// column 100 + 2 s, row 200 + 2 d (offsets are positive to the right, here to the south). The screen has 37.8
// pixels per centimetre.

#include "api/KxProfile.h"

#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterComputationResources.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "geometry/KxRect.h"
#include "platform/KxDC.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxRecordingDC.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kxprofiledrawtest
{
using Op = kxw::RecordingDC::Op;

// The axis is a member whose address goes into each profile made here, so a scene has to outlive
// its profiles. The tests declare the scene first, and locals are destroyed in reverse order.
struct Scene
{
    Scene()
    {
        // Members are built before this body runs, so the axis already exists when the resources
        // are registered and the screen gets its resolution.
        KxDtmRegisterComputationResources();
        screen.SetPixelsPerCm(37.8, 37.8);
    }
    kxw::FakeScreenInfo screen;
    KxAxis axis{QStringLiteral("A"), std::vector<KxPoint>{KxPoint(100, 500), KxPoint(300, 500)}, 0.0};

    /// A cross section at station 50 with complete points at offsets -5, 0 and 5.
    std::unique_ptr<KxProfile> Cross()
    {
        // The 50.0 is the station of the section. In Long() the same argument is the distance from
        // the axis, because its meaning follows the profile type.
        auto profile = std::make_unique<KxProfile>(nullptr, QStringLiteral("A"), KxProfile::kCrossSection, 50.0, &axis);
        profile->AddPoint(QStringLiteral("L"), -5.0, 50.0, 10.0, nullptr, 7);
        profile->AddPoint(QStringLiteral("M"), 0.0, 50.0, 10.5, nullptr, 7);
        profile->AddPoint(QStringLiteral("R"), 5.0, 50.0, 10.0, nullptr, 7);
        return profile;
    }
    /// A longitudinal profile at axis distance 3 with points at stations 20 and 80.
    std::unique_ptr<KxProfile> Long()
    {
        auto profile = std::make_unique<KxProfile>(nullptr, QStringLiteral("A"), KxProfile::kLongSection, 3.0, &axis);
        // Offset and station keep their places in the argument list whatever the type: a cross
        // section varies the offset at one station, this profile varies the station at one offset.
        profile->AddPoint(QStringLiteral("P1"), 3.0, 20.0, 10.0, nullptr, 7);
        profile->AddPoint(QStringLiteral("P2"), 3.0, 80.0, 11.0, nullptr, 7);
        return profile;
    }
};

// Fixes scale and origin for both directions, so a test varies only the text height in millimetres
// and the clip rectangle. For example, station 50 at offset -5 is the point (150, 505) and lands
// on column 2 * (150 - 50) = 200, row 2 * (600 - 505) = 190.
void DrawTrace(KxProfile& profile, kxw::DC& dc, double textHeight, const KxRect* clip = nullptr)
{
    profile.Draw(dc, 2.0, 50.0, 2.0, 600.0, clip, 0.5, 1, textHeight);
}

TEST(KxProfileDraw, ACrossSectionIsItsLineAcrossTheAlignmentLabelledTurnedByItsDirection)
{
    Scene scene;
    const auto profile = scene.Cross();
    // One text height on each side of the limit below which the label is dropped. The trace itself
    // has to appear in both cases.
    const struct
    {
        double textHeight;
        int labels;
    } cases[] = {{2.0, 1}, {0.5, 0}};
    for (const auto& c : cases) {
        // A new recorder for each case, because the operations of the first would otherwise be
        // counted in the second.
        kxw::RecordingDC dc;
        DrawTrace(*profile, dc, c.textHeight);
        const QList<Op> lines = dc.OpsOf(Op::Line);
        ASSERT_EQ(lines.size(), 1) << c.textHeight;
        EXPECT_EQ(lines[0].from, QPoint(200, 190)) << "offset -5, north of the alignment";
        EXPECT_EQ(lines[0].to, QPoint(200, 210));
        const QList<Op> texts = dc.OpsOf(Op::Text);
        ASSERT_EQ(texts.size(), c.labels) << "2 mm give 9 pixels, 0.5 mm 2 pixels: no label";
        // The case without a label ends here, since texts[0] does not exist.
        if (!c.labels) continue;
        EXPECT_EQ(texts[0].text, QStringLiteral("0+050.000"));
        // The escapement counts tenths of a degree, negative for clockwise: 100 gon are 90
        // degrees, hence -900.
        EXPECT_EQ(texts[0].escapement, -900) << "100 gon turn the text down the screen";
        // The base point lies 4.5 pixels beyond the end at offset 5 and 4.5 pixels back against the direction:
        // (196, 215); the recorded cell starts the ascent (10) above the base line.
        EXPECT_EQ(texts[0].from, QPoint(196, 205));
    }
}

TEST(KxProfileDraw, DrawnIntoAnImageTheLabelRunsDownFromTheEndOfTheTrace)
{
    Scene scene;
    const auto profile = scene.Cross();
    QImage image(400, 400, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the count below takes everything that is not white
    // for painted.
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read. The DC is declared after the
        // painter and so goes before it.
        QPainter painter(&image);
        kxw::DC dc(&painter);
        dc.SelectPen(QPen(Qt::blue, 1));
        dc.SetTextColor(Qt::blue);
        // Kept for comparison, because the label needs a turned font and the drawing must leave
        // neither that font nor its escapement behind in the caller's DC.
        const QFont font = dc.GetFont();
        DrawTrace(*profile, dc, 2.0);
        EXPECT_EQ(dc.GetFont(), font) << "the caller's font is selected again";
        EXPECT_EQ(dc.GetTextEscapement(), 0);
    }
    // Counts the pixels that are not white, borders included. QRect::bottom() is top + height - 1,
    // so the loops run with <= and a height of 18 from row 191 covers rows 191 to 208.
    const auto paintedIn = [&](const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        return count;
    };
    // The area stays inside the trace, which runs from row 190 to 210, so the result does not
    // depend on how the end pixels are painted.
    EXPECT_EQ(paintedIn(QRect(200, 191, 1, 18)), 18) << "the trace";
    EXPECT_EQ(paintedIn(QRect(201, 150, 40, 40)), 0);
    // Only a lower bound, since the exact number of glyph pixels depends on the font of the
    // machine.
    EXPECT_GT(paintedIn(QRect(193, 214, 14, 60)), 20) << "the station below the end of the trace";
    EXPECT_EQ(paintedIn(QRect(180, 100, 40, 85)), 0) << "nothing beyond the start of the trace";
    EXPECT_EQ(paintedIn(QRect(210, 214, 60, 60)), 0) << "the text runs down, not across";
}

TEST(KxProfileDraw, ALongitudinalProfileIsTheParallelBetweenItsFirstAndLastStation)
{
    Scene scene;
    const auto profile = scene.Long();
    kxw::RecordingDC dc;
    DrawTrace(*profile, dc, 2.0);
    // Both start values lie outside the view, so the first line replaces them. Should nothing be
    // drawn, they stay and the checks on 140 and 260 fail. The number of segments is left open,
    // only their common extent counts.
    int left = 1000;
    int right = -1000;
    for (const Op& line : dc.OpsOf(Op::Line)) {
        EXPECT_EQ(line.from.y(), 206) << "3 m right of the alignment";
        EXPECT_EQ(line.to.y(), 206);
        left = std::min({left, line.from.x(), line.to.x()});
        right = std::max({right, line.from.x(), line.to.x()});
    }
    EXPECT_EQ(left, 140) << "station 20";
    EXPECT_EQ(right, 260) << "station 80";
    // The same text height gives a cross section its label, so here the type alone decides.
    EXPECT_TRUE(dc.OpsOf(Op::Text).isEmpty());
}

TEST(KxProfileDraw, NothingIsDrawnOfDetailPointsOrOutsideTheClipRectangle)
{
    Scene scene;
    const auto cross = scene.Cross();
    // Clip rectangles are in project metres, not pixels. The section runs at x = 150 from y = 495
    // to 505, far from the first rectangle and inside the second.
    const KxRect away(0.0, 0.0, 50.0, 50.0);
    const KxRect over(140.0, 490.0, 160.0, 510.0);
    kxw::RecordingDC dc;
    DrawTrace(*cross, dc, 2.0, &away);
    cross->DrawPoints(dc, 2.0, 50.0, 2.0, 600.0, &away);
    EXPECT_TRUE(dc.Ops().isEmpty());
    DrawTrace(*cross, dc, 0.5, &over);
    // The recorder is the one used above, so a count of 1 also shows that the clipped calls added
    // no line.
    EXPECT_EQ(dc.OpsOf(Op::Line).size(), 1);

    // Alignment and point are both present and no clip is given, so only the type can keep this
    // profile from being drawn.
    KxProfile detail(nullptr, QStringLiteral("A"), KxProfile::kDetailPoints, 0.0, &scene.axis);
    detail.AddPoint(QStringLiteral("D"), 1.0, 30.0, 10.0, nullptr, 7);
    kxw::RecordingDC none;
    DrawTrace(detail, none, 2.0);
    EXPECT_TRUE(none.Ops().isEmpty());
}

TEST(KxProfileDraw, CanDrawWantsGeometryAndNeverDetailPoints)
{
    Scene scene;
    KxProfile detail(nullptr, QStringLiteral("A"), KxProfile::kDetailPoints, 0.0, &scene.axis);
    KxProfile orphan(nullptr, QStringLiteral("B"), KxProfile::kLongSection, 0.0, nullptr);
    KxProfile lost(nullptr, QStringLiteral("B"), KxProfile::kCrossSection, 10.0, nullptr);
    EXPECT_EQ(detail.CanDraw(), 0) << "even placed on its alignment";
    EXPECT_EQ(orphan.CanDraw(), 0);
    EXPECT_EQ(lost.CanDraw(), 0) << "not placed";
    EXPECT_EQ(scene.Cross()->CanDraw(), 1);
    EXPECT_EQ(scene.Long()->CanDraw(), 1);
}

TEST(KxProfileDraw, PointsAreCrossesWithTheirNamesAndEqualNeighboursAreDrawnOnce)
{
    Scene scene;
    const auto profile = scene.Cross();
    // A second point on top of "R" with another name: equal for the drawing, which does not compare names.
    PTPROF twin = profile->GetPoint(std::int64_t{2});
    // The name is padded with blanks like the stored ones, which the drawing strips. Were the twin
    // drawn, a fourth text "S" would appear.
    twin.name = QStringLiteral("               S");
    profile->AddPoint(twin, -1.0);
    // Makes sure the profile kept the twin, so that the missing fourth cross comes from the
    // drawing and not from AddPoint.
    ASSERT_EQ(profile->GetPointCount(), 4);
    kxw::RecordingDC dc;
    profile->DrawPoints(dc, 2.0, 50.0, 2.0, 600.0, nullptr);
    const QList<Op> lines = dc.OpsOf(Op::Line);
    ASSERT_EQ(lines.size(), 6) << "three crosses of two strokes";
    // The arms reach 2 pixels from the centre (200, 190): one stroke falls from (198, 188) to
    // (202, 192), the other rises from (198, 192) to (202, 188).
    EXPECT_EQ(lines[0].from, QPoint(198, 188));
    EXPECT_EQ(lines[0].to, QPoint(202, 192));
    EXPECT_EQ(lines[1].from, QPoint(198, 192));
    EXPECT_EQ(lines[1].to, QPoint(202, 188));
    const QList<Op> texts = dc.OpsOf(Op::Text);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].text, QStringLiteral("L")) << "without the leading blanks";
    EXPECT_EQ(texts[2].text, QStringLiteral("R"));

    const auto along = scene.Long();
    kxw::RecordingDC longDc;
    along->DrawPoints(longDc, 2.0, 50.0, 2.0, 600.0, nullptr);
    ASSERT_EQ(longDc.OpsOf(Op::Line).size(), 4);
    EXPECT_EQ(longDc.OpsOf(Op::Line)[0].from, QPoint(138, 204)) << "station 20, 3 m right";

    // This profile has a point but no alignment to place it on, so there is no position to draw
    // at.
    KxProfile orphan(nullptr, QStringLiteral("B"), KxProfile::kLongSection, 0.0, nullptr);
    orphan.AddPoint(QStringLiteral("X"), 0.0, 1.0, 1.0, nullptr, 7);
    kxw::RecordingDC none;
    orphan.DrawPoints(none, 2.0, 50.0, 2.0, 600.0, nullptr);
    EXPECT_TRUE(none.Ops().isEmpty());
}

TEST(KxProfileDraw, DescriptionsTipsAndPropertyLines)
{
    Scene scene;
    const auto cross = scene.Cross();
    const auto along = scene.Long();
    KxProfile detail(nullptr, QStringLiteral("A"), KxProfile::kDetailPoints, 0.0, &scene.axis);
    // The short form of detail points is empty, not a shortened text. The expected strings hold
    // umlauts and are therefore read as UTF-8.
    const struct
    {
        const KxProfile* profile;
        int shortForm;
        const char* text;
    } descriptions[] = {
        {&detail, 0, "Einzelpunkte zur Bezugsachse A"},
        {&detail, 1, ""},
        {along.get(), 0, "Längsprofil (im Abstand 3.000) zur Bezugsachse A"},
        {along.get(), 1, "LP: Abst. 3.000"},
        {cross.get(), 0, "Querprofil in Station 0+050.000"},
        {cross.get(), 1, "QP: 0+050.000"},
    };
    for (const auto& d : descriptions)
        EXPECT_EQ(d.profile->GetDescription(d.shortForm), QString::fromUtf8(d.text));

    EXPECT_EQ(cross->GetTipText(150.0, 500.0, 1.0, 2), QStringLiteral("QP 0+050"));
    // A longitudinal profile answers with the station under the position, x = 170 giving 70, while
    // the cross section above names its own station.
    EXPECT_EQ(along->GetTipText(170.0, 497.0, 1.0, 2), QStringLiteral("LP 0+070.00"));
    EXPECT_EQ(along->GetTipText(250.0, 497.0, 1.0, 2), QString()) << "beyond the profile's last station";
    EXPECT_EQ(detail.GetTipText(150.0, 500.0, 1.0, 2), QString());

    // The index is the kind passed to GetInfo, so the order matters and the loop bound below must
    // equal the number of entries. The length of 10 is the span from offset -5 to 5.
    const char* const lines[] = {"Querprofil 0+050",
                                 "Profil \tQuerprofil 0+050",
                                 "Bezugsachse \tA",
                                 "Profillänge \t10.0000",
                                 "Punktanzahl \t3",
                                 "",
                                 "A",
                                 ""};
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_EQ(cross->GetInfo(kind), QString::fromUtf8(lines[kind])) << kind;
}

class KxProfileListTest : public dtmlistfile::Fixture
{
};

TEST_F(KxProfileListTest, ACrossSectionListsItsPointsThroughItsTemplate)
{
    KxDtmRegisterComputationResources();
    KxAxis axis(QStringLiteral("A"), std::vector<KxPoint>{KxPoint(100, 500), KxPoint(300, 500)}, 0.0);
    KxProfile cross(nullptr, QStringLiteral("A"), KxProfile::kCrossSection, 50.0, &axis);
    cross.AddPoint(QStringLiteral("L"), -5.0, 50.0, 10.0, nullptr, 7);
    // Flags 3 instead of 7 make this an incomplete point, so the listing covers both sorts.
    cross.AddPoint(QStringLiteral("M"), 0.25, 50.0, 10.5, nullptr, 3);
    KxReports& reports = *KxCoreServices::Get().GetReports(1);
    const int attributes = KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt);
    EXPECT_EQ(cross.List(reports, attributes), 1);
    KxProfile empty(nullptr, QStringLiteral("A"), KxProfile::kLongSection, 0.0, &axis);
    EXPECT_EQ(empty.List(reports, attributes), 1) << "nothing to list";
    KxProfile odd(nullptr, QStringLiteral("A"), 0, 0.0, &axis);
    // Without a point this profile would count as empty and return 1 like the one above, and the
    // unknown type would not be reached.
    odd.AddPoint(QStringLiteral("X"), 0.0, 0.0, 1.0, nullptr, 7);
    EXPECT_EQ(odd.List(reports, attributes), 0) << "no template for the type";
    // Both sides are converted to std::string so that a failure prints readable text.
    EXPECT_EQ(Written(QStringLiteral("profile-cross.lst")).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("profile/draw_cross.lst"))).toStdString());
}
} // namespace kxprofiledrawtest
