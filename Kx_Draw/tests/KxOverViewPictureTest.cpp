// Tests of the overview's simplified picture: points and polylines in the colours of their object types whatever
// their state (selected, active, hidden type), no labels, every point kept by the per-pixel level of detail,
// alignments and 3D objects drawn over them in the colours of their view items; and the overview's wait while the
// main view draws.

#include "KxCoorDisplayTestSupport.h"
#include "api/KxAxes.h"
#include "coorbase/KxObjectTypePro.h"
#include "api/KxObjects3D.h"
#include "platform/KxDC.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxOverView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <random>

using kxcoordisplaytest::KxTestProject;
using kxcoordisplaytest::PointSpec;

namespace
{
constexpr QRgb kOverPictureWhite = 0xFFFFFFFFu;
/// Object-type colours (0x00BBGGRR) and the pixels (0xAARRGGBB) they give.
constexpr std::uint32_t kOverRed = 0x0000C0u;
constexpr std::uint32_t kOverBlue = 0xC00000u;
constexpr std::uint32_t kOverGreen = 0x00A000u;
// Red and blue change places between the two forms and alpha is set: colour 0x0000C0 becomes pixel
// 0xFFC00000 and 0xC00000 becomes 0xFF0000C0, while the green byte stays where it is.
constexpr QRgb kOverRedPixel = 0xFFC00000u;
constexpr QRgb kOverBluePixel = 0xFF0000C0u;
constexpr QRgb kOverGreenPixel = 0xFF00A000u;

/// What a recording alignment or 3D-object facade was asked to draw.
struct OverLayerCall
{
    // Counts up over all draws since the last reset, whereas the other fields hold the values of
    // the latest draw only.
    int calls = 0;
    std::uint32_t colour = 0;
    KxRect rect;
    std::int64_t active = 0;
    double pixelX = 0.0;
};
// The records are global because the facades are made by plain functions and handed over as
// unique_ptr, so a test holds no facade it could ask. A test has to reset them before the drawing
// it wants to count.
OverLayerCall g_overAxesCall;
OverLayerCall g_overObjectsCall;

/// Draws a horizontal line through the middle of the rectangle in its colour, as a real alignment would draw ink.
void OverLayerInk(kxw::DC* dc, double pixelX, double x0, double pixelY, double y0, std::uint32_t colour,
                  const KxRect& rect, double yFraction)
{
    // Fraction 0 is the bottom of the rectangle and 1 its top. The alignments use 0.25 and the 3D
    // objects 0.75, so their lines fall on different rows and neither hides the other.
    const double y = rect.bottom + (rect.top - rect.bottom) * yFraction;
    // The colour is taken apart from its lowest byte, red, upwards. Pen width 0 is Qt's cosmetic
    // pen, one pixel wide under any transformation.
    dc->SelectPen(QPen(QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu)), 0));
    // Plan y grows upwards and pixel rows grow downwards, hence y0 - y here but left - x0 for the
    // columns. Adding 0.5 before the cut to int rounds to the nearest pixel.
    const int row = int((y0 - y) * pixelY + 0.5);
    dc->MoveTo(QPoint(int((rect.left - x0) * pixelX + 0.5), row));
    dc->LineTo(QPoint(int((rect.right - x0) * pixelX + 0.5), row));
}

class OverRecordingAxes : public KxAxes
{
public:
    std::int64_t GetCount() const override { return 1; }
    int Draw(kxw::DC* dc, double pixelX, double x0, double pixelY, double y0, std::uint32_t colour, int,
             const KxRect* rect, double, std::int64_t active, double, int, int, double) override
    {
        // The values must stand in the order of OverLayerCall's fields. The rectangle is stored by
        // value, so the record does not depend on the caller's rectangle after the call.
        g_overAxesCall = {g_overAxesCall.calls + 1, colour, *rect, active, pixelX};
        OverLayerInk(dc, pixelX, x0, pixelY, y0, colour, *rect, 0.25);
        return 1;
    }
};

class OverRecordingObjects : public KxObjects3D
{
public:
    std::int64_t GetCount() const override { return 1; }
    int Draw(kxw::DC* dc, double pixelX, double x0, double pixelY, double y0, std::uint32_t colour, const KxRect* rect,
             double, std::int64_t active, int) override
    {
        // Kept in a record of its own, so one layer drawn twice cannot make up for the other not
        // being drawn.
        g_overObjectsCall = {g_overObjectsCall.calls + 1, colour, *rect, active, pixelX};
        OverLayerInk(dc, pixelX, x0, pixelY, y0, colour, *rect, 0.75);
        return 1;
    }
};

std::unique_ptr<KxCoorFacade> OverMakeAxes(KxProject&)
{
    return std::make_unique<OverRecordingAxes>();
}

std::unique_ptr<KxCoorFacade> OverMakeObjects(KxProject&)
{
    return std::make_unique<OverRecordingObjects>();
}

class KxOverViewPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.AddPoints(points);
        project.SetObjTypeColor(project.GetObjTypeIndex(QStringLiteral("A")), kOverRed);
        project.SetObjTypeColor(project.GetObjTypeIndex(QStringLiteral("B")), kOverBlue);
        // This line at y = 240 lies above the other points, which end at 230, so its middle is
        // free of their ink. It also raises the project's extent to 200 to 240 in y.
        project.AddPoints({{"50", 100.0, 240.0, 0.0, "C"}, {"51", 130.0, 240.0, 0.0, "C"}});
        project.AddLine("L1", "C", {project.PointIndex("50"), project.PointIndex("51")});
        project.SetObjTypeColor(project.GetObjTypeIndex(QStringLiteral("C")), kOverGreen);
        // Names large enough for the main view to label its points.
        project.SetSizeOfItem(1, 8.0);
        // The views start without a project, so a test can add points or layers before Attach fits
        // the views to them.
        MakeView(main);
        MakeView(over);
        main.SetPeerView(&over);
        over.SetPeerView(&main);
        main.RefreshView(7, 0, nullptr);
    }

    static void MakeView(KxCoorView& view)
    {
        ASSERT_TRUE(view.CreateView(nullptr, 0, nullptr));
        // Both views get the same size, so they fit the project at the same scale and one pixel
        // offset means the same in both pictures.
        view.GetWidget()->resize(300, 200);
        view.OnSize(300, 200);
    }

    void Attach()
    {
        main.SetBase(&project);
        over.SetBase(&project);
        // Runs after both views have the project, since this one refresh has to fit the overview
        // too: tests read over.m_dPixelX right after Attach without refreshing the overview
        // themselves.
        main.RefreshView(7, 0, nullptr);
    }

    /// The overview's picture of the project, drawn anew, without the main view's rectangle.
    QImage OverPicture()
    {
        // Tests change the project without telling the overview, so its cached picture has to be
        // dropped; otherwise Render could hand back the picture from before the change.
        over.InvalidatePlan();
        over.Render();
        return over.GetPicture();
    }

    static int Inked(const QImage& image, const QRect& box)
    {
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                count += image.rect().contains(x, y) && image.pixel(x, y) != kOverPictureWhite ? 1 : 0;
        return count;
    }

    const std::vector<PointSpec> points{{"1", 100.0, 200.0, 50.0, "A"},
                                        {"2", 160.0, 230.0, 1e100, "A"},
                                        {"17", 130.0, 215.0, 51.0, "B"},
                                        {"40", 190.0, 205.0, 1e100, "B"}};
    // Members are destroyed in reverse order, so both views are gone before the project they point
    // to.
    KxTestProject project;
    KxMainView main;
    KxOverView over;
};
} // namespace

TEST_F(KxOverViewPictureTest, PointsAndLinesTakeTheirTypesColourWhateverTheirState)
{
    struct Case
    {
        const char* state;
        const char* point;
        QRgb pixel;
    } const cases[] = {{"plain", "1", kOverRedPixel},
                       {"selected", "17", kOverBluePixel},
                       {"active", "40", kOverBluePixel},
                       {"type hidden", "2", kOverRedPixel}};
    Attach();
    project.SelectPoint(project.PointIndex("17"));
    project.SetActive(project.PointIndex("40"), 0);
    // Hides both points of type A, 1 and 2. Point 1 at (100, 200) is the one looked up in the main
    // view's picture further down.
    project.GetObjType(project.GetObjTypeIndex(QStringLiteral("A")))->SetVisibility(0);
    // Drops what the main view may have drawn before the selection, the active point and the
    // hidden type were set.
    main.InvalidatePlan();
    const QImage mainImage = main.Render();
    const QImage image = OverPicture();
    for (const Case& c : cases) {
        // Each name in cases has to occur in points, because the iterator found is dereferenced
        // straight away.
        const PointSpec& p = *std::find_if(points.begin(), points.end(),
                                           [&](const PointSpec& s) { return QLatin1String(s.name) == c.point; });
        EXPECT_EQ(c.pixel, image.pixel(over.UtmToClient(p.x, p.y))) << c.state;
    }
    EXPECT_EQ(kOverPictureWhite, mainImage.pixel(main.UtmToClient(100.0, 200.0)))
        << "the main view leaves the hidden type out, the overview shows the whole project";
    EXPECT_NE(image.pixel(over.UtmToClient(130.0, 215.0)), mainImage.pixel(main.UtmToClient(130.0, 215.0)))
        << "the main view marks the selected point";
    // The polyline has a type of its own; its middle lies on its pixels.
    const QPoint middle = over.UtmToClient(115.0, 240.0);
    // Rounding may put the line one pixel beside the computed middle, so the 3 x 3 pixels around
    // it are searched, and one in the exact type colour is enough.
    int green = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            green += image.pixel(middle + QPoint(dx, dy)) == kOverGreenPixel ? 1 : 0;
    EXPECT_GT(green, 0);
}

TEST_F(KxOverViewPictureTest, ShortLinesAreDrawnDownToAFewPixels)
{
    Attach();
    // The plan length of one overview pixel. It stays valid after the new points are added,
    // because they lie inside the extent and leave the scale alone.
    const double pixel = 1.0 / over.m_dPixelX;
    // Lines of type C between points of type A, two to five pixels long, in an empty part of the project.
    struct Case
    {
        const char* from;
        const char* to;
        double pixels;
    } const cases[] = {{"60", "61", 2.0}, {"62", "63", 3.0}, {"64", "65", 5.0}};
    // The check below starts from the same y and takes the same steps of 4 pixels, which keep each
    // line's symbols clear of the next line's.
    double y = 222.0;
    for (const Case& c : cases) {
        project.AddPoints({{c.from, 170.0, y, 0.0, "A"}, {c.to, 170.0 + c.pixels * pixel, y, 0.0, "A"}});
        project.AddLine(c.from, "C", {project.PointIndex(c.from), project.PointIndex(c.to)});
        y += 4.0 * pixel;
    }
    const QImage image = OverPicture();
    y = 222.0;
    for (const Case& c : cases) {
        const QPoint start = over.UtmToClient(170.0, y);
        // The end points are of type A and cover the ends of the line. On the 2 pixel line they
        // sit at offsets 0 and 2, so offset 1 is where the line itself must show.
        EXPECT_EQ(kOverGreenPixel, image.pixel(start + QPoint(1, 0))) << c.pixels << " pixels";
        y += 4.0 * pixel;
    }
}

TEST_F(KxOverViewPictureTest, NamesAreLeftOut)
{
    Attach();
    // The label box below is worked out from overview pixels and then used on both pictures, which
    // is right only if the scales are equal.
    ASSERT_EQ(main.m_dPixelX, over.m_dPixelX) << "both views fit the project alike";
    const QImage mainImage = main.Render();
    const QImage image = OverPicture();
    for (const PointSpec& p : points) {
        // The label lies right of the symbol.
        const QPoint at = over.UtmToClient(p.x, p.y);
        // Covers 4 to 19 pixels right of the point and from 8 above to 3 below it, which leaves
        // the symbol's own pixels out.
        const QRect label(at.x() + 4, at.y() - 8, 16, 12);
        // Proves that a label does fall into this box in the main view; without it, an empty box
        // in the overview would say nothing.
        ASSERT_GT(Inked(mainImage, label), 0) << p.name << ": the main view labels its points";
        EXPECT_EQ(0, Inked(image, label)) << p.name;
    }
}

TEST_F(KxOverViewPictureTest, ThePointsOwnSymbolSizeIsNotUsed)
{
    Attach();
    const QImage before = OverPicture();
    for (const char* code : {"A", "B"})
        project.GetObjType(project.GetObjTypeIndex(QString::fromLatin1(code)))->SetSymbolSize(40.0);
    // OverPicture draws anew each time, so this compares two separate drawings and not a cached
    // picture with itself.
    EXPECT_EQ(before, OverPicture());
}

TEST_F(KxOverViewPictureTest, EveryPointOfADenseProjectKeepsItsPixel)
{
    // 20000 points on about 60 x 40 pixels: most pixels carry many points, each point's pixel must be inked.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coordinate(0.0, 1.0);
    std::vector<PointSpec> dense;
    std::vector<QByteArray> names;
    // names keeps the bytes behind constData alive for as long as dense is used. The names start
    // at 1000, clear of the fixture's own point names.
    names.reserve(20000);
    for (int i = 0; i < 20000; ++i) {
        names.push_back(QByteArray::number(1000 + i));
        // The coordinates stay within 100 to 190 and 200 to 240, the extent the fixture already
        // has, and the types alternate between A and B.
        dense.push_back({names.back().constData(), 100.0 + 90.0 * coordinate(random), 200.0 + 40.0 * coordinate(random),
                         0.0, i % 2 ? "A" : "B"});
    }
    project.AddPoints(dense);
    Attach();
    const QImage image = OverPicture();
    int missing = 0;
    for (const PointSpec& p : dense)
        missing += image.pixel(over.UtmToClient(p.x, p.y)) == kOverPictureWhite ? 1 : 0;
    EXPECT_EQ(0, missing);
}

TEST_F(KxOverViewPictureTest, AlignmentsAndObjectsAreDrawnOverThePointsInTheirItemsColours)
{
    KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Axes, OverMakeAxes);
    KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Objects3D, OverMakeObjects);
    // The first request for each layer has to come while the makers are set. The project goes on
    // using the recording facades after the makers are removed.
    ASSERT_NE(project.GetAxes(1), nullptr);
    ASSERT_NE(project.GetObjects3D(1), nullptr);
    // The makers are static and would otherwise supply recording facades to projects of later
    // tests.
    KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Axes, nullptr);
    KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Objects3D, nullptr);
    project.SetColor(15, 0x00C0C0u);
    // The single call expected below is counted from here, over Attach and one OverPicture.
    g_overAxesCall = {};
    g_overObjectsCall = {};
    Attach();
    const QImage image = OverPicture();

    KxRect extent;
    ASSERT_EQ(1, over.GetMinMaxBox(&extent, 1, 0, 0));
    struct Case
    {
        const char* layer;
        const OverLayerCall& call;
        unsigned item;
        double yFraction;
    } const cases[] = {{"alignments", g_overAxesCall, KxOverView::kAxesItem, 0.25},
                       {"3D objects", g_overObjectsCall, KxOverView::kObjects3DItem, 0.75}};
    for (const Case& c : cases) {
        EXPECT_EQ(1, c.call.calls) << c.layer;
        EXPECT_EQ(project.GetColor(c.item), c.call.colour) << c.layer;
        EXPECT_EQ(-1, c.call.active) << c.layer << ": nothing is active in the overview";
        EXPECT_TRUE(c.call.rect.IsEqual(extent)) << c.layer;
        EXPECT_EQ(over.m_dPixelX, c.call.pixelX) << c.layer;
        const std::uint32_t colour = c.call.colour;
        // The conversion from 0x00BBGGRR to a pixel: 0x00C0C0 gives red C0, green C0 and blue 00,
        // so 0xFFC0C000.
        const QRgb pixel = 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
        // Must be the same formula as in OverLayerInk, or the wrong row is read.
        const double y = extent.bottom + (extent.top - extent.bottom) * c.yFraction;
        EXPECT_EQ(pixel, image.pixel(over.UtmToClient(extent.Center().x, y))) << c.layer;
    }
}

namespace
{
/// A main view whose drawing lets the overview try to paint in the middle of it.
class OverNestingMainView : public KxMainView
{
public:
    int DrawGrid(QPainter& painter, double orgX, double orgY, const KxRect* rect, int pass) override
    {
        // One pass is enough to try the nested paint. The black fill makes anything the overview
        // paints visible, and the pending state is read while the main view is still drawing.
        if (pass == 0 && nested) {
            nestedImage.fill(Qt::black);
            QPainter overPainter(&nestedImage);
            nested->OnDraw(overPainter, nestedImage.rect());
            pendingDuringDraw = IsOverviewPending();
        }
        return KxMainView::DrawGrid(painter, orgX, orgY, rect, pass);
    }

    KxOverView* nested = nullptr;
    QImage nestedImage{40, 30, QImage::Format_RGB32};
    int pendingDuringDraw = 0;
};
} // namespace

TEST(KxOverViewNestingTest, TheOverviewWaitsWhileTheMainViewDraws)
{
    KxTestProject project;
    project.AddPoints({{"1", 0.0, 0.0, 0.0, "A"}, {"2", 50.0, 30.0, 0.0, "A"}});
    OverNestingMainView main;
    KxOverView over;
    ASSERT_TRUE(main.CreateView(nullptr, 0, &project));
    ASSERT_TRUE(over.CreateView(nullptr, 0, &project));
    // The casts give both list entries one type; from two different pointer types the loop's list
    // could not be deduced.
    for (KxCoorView* view : {static_cast<KxCoorView*>(&main), static_cast<KxCoorView*>(&over)}) {
        view->GetWidget()->resize(120, 80);
        view->OnSize(120, 80);
    }
    main.SetPeerView(&over);
    over.SetPeerView(&main);
    main.nested = &over;
    main.RefreshView(7, 0, nullptr);
    main.Render();
    EXPECT_EQ(1, main.pendingDuringDraw);
    EXPECT_EQ(QColor(Qt::black).rgb(), main.nestedImage.pixel(20, 15)) << "the overview painted nothing";
    EXPECT_EQ(0, main.IsOverviewPending()) << "the main view repainted the overview afterwards";
    EXPECT_EQ(0, main.IsDrawing());
    // Unhooked before the last Render, so a draw of the main view cannot start another nested
    // paint.
    main.nested = nullptr;
    EXPECT_NE(QColor(Qt::black).rgb(), over.Render().pixel(1, 1)) << "outside the main view's drawing it paints";
}
