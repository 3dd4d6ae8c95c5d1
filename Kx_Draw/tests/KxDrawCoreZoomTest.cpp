// Zooming a drawing window: the zoom rectangle (degenerate rectangles ignored), zoom all with the sheet area
// enlarged, the axis fits of section sheets, the scale box, showing another sheet and fitting a peephole focus.

#include "KxDrawCoreInputTestSupport.h"

#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "drawing/KxPeephole.h"
#include "drawing/KxPolyVertex.h"
#include "framework/ui/KxMiniScaleDialog.h"
#include "platform/KxDC.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "utilities/KxFeedback.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace
{
using kxcoreinputtest::KxDrawCoreWindowTest;
using kxcoreinputtest::KxRecordingTask;
using kxw::test::ModalDriver;
using kxw::test::UiProbe;

class KxDrawCoreZoomTest : public KxDrawCoreWindowTest
{
};

/// With an application and a main window, so that message boxes are shown (to the modal driver).
class KxDrawCoreZoomBoxTest : public KxDrawCoreZoomTest
{
protected:
    void SetUp() override
    {
        KxDrawCoreZoomTest::SetUp();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }

    KxCoreApp app;
    kxw::Wnd mainWindow;
    ModalDriver modal;
};

TEST_F(KxDrawCoreZoomTest, ZoomRectangleByMouseCentresAndMagnifies)
{
    const double zoom = core.m_xZoom;
    core.OnZoomIn();
    ASSERT_EQ(core.m_bZoomMode, 1);
    EXPECT_EQ(core.IsZoomInChecked(), 0); // no elements yet
    // A quarter of the window: from (200, 100) to (600, 300), centred at client (400, 200).
    double cx = 0.0;
    double cy = 0.0;
    core.ClientToPlan(QPoint(400, 200), &cx, &cy, 0);
    Mouse(QEvent::MouseButtonPress, QPoint(200, 100));
    Move(QPoint(450, 250), Qt::LeftButton);
    EXPECT_EQ(core.m_rcZoom, QRect(QPoint(200, 100), QPoint(450, 250)));
    // The paint composes the frame over the picture: its one-pixel border inverts, the inside stays.
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        kxw::DC dc(&painter);
        core.PaintInputOverlays(&dc);
    }
    struct Probe
    {
        QPoint at;
        QRgb colour;
    };
    const Probe probes[] = {{{200, 100}, qRgb(0, 0, 0)},       {{450, 250}, qRgb(0, 0, 0)},
                            {{300, 100}, qRgb(0, 0, 0)},       {{200, 200}, qRgb(0, 0, 0)},
                            {{300, 150}, qRgb(255, 255, 255)}, {{451, 251}, qRgb(255, 255, 255)},
                            {{199, 99}, qRgb(255, 255, 255)}};
    for (const Probe& p : probes)
        EXPECT_EQ(picture.pixel(p.at), p.colour) << p.at.x() << " " << p.at.y();
    Mouse(QEvent::MouseButtonRelease, QPoint(600, 300));
    EXPECT_EQ(core.m_bZoomMode, 0);
    EXPECT_TRUE(core.m_rcZoom.isNull());
    EXPECT_DOUBLE_EQ(core.m_xZoom, 2.0 * zoom);
    EXPECT_DOUBLE_EQ(core.m_xCmToPixelFact, core.m_yCmToPixelFact);
    EXPECT_EQ(core.m_nZoomCount, 1);
    const QPoint centre = core.PlanToClient(cx, cy, 0);
    EXPECT_LE(std::abs(centre.x() - 400), 1);
    EXPECT_LE(std::abs(centre.y() - 200), 1);
    EXPECT_EQ(sheet.IsValidView(), 1);
}

TEST_F(KxDrawCoreZoomTest, ZoomRectangleBelowTheToleranceEndsTheModeOnly)
{
    const double zoom = core.m_xZoom;
    core.OnZoomIn();
    Mouse(QEvent::MouseButtonPress, QPoint(200, 100));
    Mouse(QEvent::MouseButtonRelease, QPoint(200 + core.m_nTolPixels - 1, 300));
    EXPECT_EQ(core.m_bZoomMode, 0);
    EXPECT_DOUBLE_EQ(core.m_xZoom, zoom);

    // The zoom key held keeps the mode for the next rectangle.
    kxw::KeyState::Instance().SetDown(KxDrawCore::kZoomKey, true);
    core.OnZoomIn();
    Mouse(QEvent::MouseButtonPress, QPoint(200, 100));
    Mouse(QEvent::MouseButtonRelease, QPoint(600, 300));
    EXPECT_EQ(core.m_bZoomMode, 1);
    EXPECT_DOUBLE_EQ(core.m_xZoom, 2.0 * zoom);
}

TEST_F(KxDrawCoreZoomTest, DegenerateRectanglesAreIgnored)
{
    const double zoom = core.m_xZoom;
    const QPoint scroll = core.GetScrollPosition();
    const QPoint corners[][2] = {
        {{100, 100}, {100, 300}}, // no width
        {{100, 100}, {300, 100}}, // no height
        {{150, 150}, {150, 150}},
    };
    for (const auto& c : corners) {
        core.ZoomToClientRect(c[0], c[1], 1);
        EXPECT_DOUBLE_EQ(core.m_xZoom, zoom);
        EXPECT_TRUE(std::isfinite(core.m_xCmToPixelFact));
        EXPECT_EQ(core.GetScrollPosition(), scroll);
        EXPECT_EQ(core.m_nZoomCount, 0);
    }
    // A plan rectangle without width is ignored as well; one with area zooms.
    core.ZoomToPlanRect(KxRect(10.0, 10.0, 10.0, 40.0), 1);
    EXPECT_DOUBLE_EQ(core.m_xZoom, zoom);
    core.ZoomToPlanRect(KxRect(10.0, 10.0, 30.0, 20.0), 1);
    EXPECT_GT(core.m_xZoom, zoom);
}

TEST_F(KxDrawCoreZoomBoxTest, ZoomAllRefitsAndEnlargesTheSheetAreaOnlyWhenFitted)
{
    AddSymbol(50.0, 25.0);
    const double fitted = core.m_xZoom;
    core.SetZoom(fitted * 3, fitted * 3, 0);
    // A line beyond the sheet: a zoomed view only refits.
    std::vector<tagPOLYVERTEX> vertices(2);
    vertices[0].x = 140.0;
    vertices[0].y = 10.0;
    vertices[1].x = 150.0;
    vertices[1].y = 20.0;
    sheet.AddElement(KxDrawBase::CreateItemFromVertices(vertices, kDrawPolyline, 0), 0);
    sheet.InvalidateMinMax();
    core.OnZoomAll();
    EXPECT_EQ(core.m_nZoomCount, 0);
    EXPECT_EQ(core.GetScrollPosition(), QPoint(0, 0));
    double width = 0.0;
    double height = 0.0;
    sheet.GetSize(&width, &height);
    EXPECT_NEAR(width, 100.0, 1e-4);
    EXPECT_LT(core.m_xZoom, fitted); // the extents now reach the far line

    // On the fitted view the same command makes the area the sheet (the question is answered with yes).
    modal.onAnyBox(1); // the first button, "Ja"
    core.OnZoomAll();
    sheet.GetSize(&width, &height);
    EXPECT_GT(width, 100.5);
    EXPECT_LT(height, 50.0); // the area is now the box of the elements
    KxRect box;
    EXPECT_EQ(sheet.ExceedArea(&box), 0);
    EXPECT_EQ(core.m_nZoomCount, 0);
}

TEST_F(KxDrawCoreZoomTest, AxisFitsChangeOneAxisOfSectionSheets)
{
    KxDrawSheet section(200.0, 40.0, &data, kSheetProfilePlan, QStringLiteral("Längsschnitt"));
    section.SetLayers(&layers);
    double params[8] = {0.0, 0.0, 100.0 / 1000, 0.0, 0.0, 100.0 / 100, 200.0, 40.0};
    section.Start(params, 0, 1, 1);
    section.SetLayer(QStringLiteral("LAYER0"), 0);
    core.SetSheet(&section);
    Fit();
    // Without elements the commands do nothing.
    const double zoom = core.m_xZoom;
    core.OnZoomAllHorz();
    EXPECT_DOUBLE_EQ(core.m_xZoom, zoom);

    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
    KxDrawDesc::Slots(e)[0] = 10.0;
    KxDrawDesc::Slots(e)[1] = 10.0;
    KxDrawDesc::Slots(e)[3] = 1.0;
    section.AddElement(e, 0);
    EXPECT_EQ(core.CanZoomAllAxis(), 1);
    const double factorY = core.m_yCmToPixelFact;
    core.OnZoomAllHorz();
    // The sheet size is the paper's (200 x 40 cm): 800 pixels across, 400 down.
    EXPECT_NEAR(core.m_xZoom, 800.0 / 40.0 / 200.0, 1e-7);
    EXPECT_NEAR(core.m_xCmToPixelFact, 800.0 / 200.0, 1e-6);
    EXPECT_DOUBLE_EQ(core.m_yCmToPixelFact, factorY);
    const double factorX = core.m_xCmToPixelFact;
    core.OnZoomAllVert();
    EXPECT_NEAR(core.m_yCmToPixelFact, 400.0 / 40.0, 1e-5);
    EXPECT_DOUBLE_EQ(core.m_xCmToPixelFact, factorX);
    EXPECT_EQ(core.m_nZoomCount, 0);

    // Site plans have no axis fits.
    core.SetSheet(&sheet);
    AddSymbol(10.0, 10.0);
    EXPECT_EQ(core.CanZoomAllAxis(), 0);
    EXPECT_EQ(core.CanZoomAll(), 1);
}

TEST_F(KxDrawCoreZoomBoxTest, ScaleBoxSetsTheZoomOrRefusesTheEntry)
{
    AddSymbol(50.0, 25.0);
    core.SetZoom(1.0, 1.0, 0);
    modal.onModal(KxMiniScaleDialog::kTemplateId, [](UiProbe& ui) {
        EXPECT_EQ(ui.text(KxMiniScaleDialog::kEditId), QStringLiteral("500"));
        ui.type(KxMiniScaleDialog::kEditId, QStringLiteral("250"));
        ui.click(IDOK);
    });
    core.OnViewScale();
    EXPECT_DOUBLE_EQ(core.m_xZoom, 2.0);
    EXPECT_DOUBLE_EQ(core.m_yZoom, 2.0);

    modal.onModal(KxMiniScaleDialog::kTemplateId, [](UiProbe& ui) {
        ui.type(KxMiniScaleDialog::kEditId, QStringLiteral("0"));
        ui.click(IDOK);
    });
    modal.onBox(QStringLiteral("Maßstabsangabe nicht erkannt (Beispiel: 1 : 100)"), IDOK);
    core.OnViewScale();
    EXPECT_DOUBLE_EQ(core.m_xZoom, 2.0);
    EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
}

TEST_F(KxDrawCoreZoomTest, SetSheetTellsTheTaskOnlyOfAnotherSheet)
{
    std::vector<kxcoreinputtest::Click> clicks;
    auto task = std::make_unique<KxRecordingTask>(1, &clicks);
    KxRecordingTask* seen = task.get();
    core.m_pTaskDialog = std::move(task);
    core.m_bInitialZoom = 0;
    core.SetSheet(&sheet);
    EXPECT_TRUE(seen->changedTo.empty());
    EXPECT_EQ(core.m_bInitialZoom, 0);

    KxDrawData otherData(KxCoreServices::Get(), &layers);
    KxDrawSheet other(30.0, 20.0, &otherData, kSheetDrawing, QStringLiteral("Zweites"));
    core.SetSheet(&other);
    ASSERT_EQ(seen->changedTo.size(), 1u);
    EXPECT_EQ(seen->changedTo[0], &other);
    EXPECT_EQ(core.m_pSheet, &other);
    EXPECT_EQ(core.m_pDrawData, &otherData);
    EXPECT_EQ(core.m_bInitialZoom, 1);
    core.SetSheet(nullptr);
    EXPECT_EQ(core.m_pDrawData, nullptr);
}

/// A plan frame with one loose peephole (border 0..40 x 0..20 cm in the frame) onto a 100 x 50 cm child sheet.
class KxDrawCoreFocusTest : public KxDrawCoreZoomTest
{
protected:
    void SetUp() override
    {
        KxDrawCoreZoomTest::SetUp();
        frame.SetLayers(&layers);
        double params[8] = {0.0, 0.0, 100.0 / 500, 0.0, 0.0, 100.0 / 500, 100.0, 50.0};
        frame.Start(params, 0, 1, 1);
        frame.SetLayer(QStringLiteral("LAYER0"), 0);
        peephole = std::make_unique<KxPeephole>(&frame, &sheet);
        std::vector<tagPOLYVERTEX> vertices(5);
        const double xy[5][2] = {{0.0, 0.0}, {40.0, 0.0}, {40.0, 20.0}, {0.0, 20.0}, {0.0, 0.0}};
        for (int i = 0; i < 5; ++i) {
            vertices[i].x = xy[i][0];
            vertices[i].y = xy[i][1];
        }
        peephole->SetBorder(KxDrawBase::CreateItemFromVertices(vertices, kDrawPolyline, 0));
        peephole->SetTransParams(5.0, 2.0, 0.25, 0.25, 0.0);
        ASSERT_EQ(peephole->SetFixed(0, KxFeedback::Default()), 1);
        core.SetSheet(&frame);
        Fit();
        core.StartPeepholeFocus(peephole.get());
        ASSERT_EQ(core.IsFreeFocus(), 1);
        ASSERT_EQ(core.m_pSheet, &sheet);
    }
    void TearDown() override
    {
        core.EndPeepholeFocus();
        KxDrawCoreZoomTest::TearDown();
    }

    /// The frame point of a child-sheet point under the current focus.
    KxPoint Frame(double x, double y) const
    {
        double fx = 0.0;
        double fy = 0.0;
        core.FocusToFrame(x, y, &fx, &fy);
        return KxPoint(fx, fy);
    }

    KxDrawSheet frame{100.0, 50.0, &data, kSheetPlanFrame, QStringLiteral("Rahmen")};
    std::unique_ptr<KxPeephole> peephole;
};

TEST_F(KxDrawCoreFocusTest, FitFocusToRectPutsTheRectangleIntoThePeephole)
{
    KxRect rect(20.0, 10.0, 60.0, 30.0); // 40 x 20: scale 1 fills the 40 x 20 box
    core.FitFocusToRect(rect, 0);
    EXPECT_DOUBLE_EQ(core.m_dFocusScaleX, 1.0);
    EXPECT_DOUBLE_EQ(core.m_dFocusScaleY, 1.0);
    const KxPoint low = Frame(20.0, 10.0);
    const KxPoint high = Frame(60.0, 30.0);
    EXPECT_NEAR(low.x, 0.0, 1e-12);
    EXPECT_NEAR(low.y, 0.0, 1e-12);
    EXPECT_NEAR(high.x, 40.0, 1e-12);
    EXPECT_NEAR(high.y, 20.0, 1e-12);
    // The peephole keeps the new transformation.
    double params[5];
    peephole->GetTransParams(&params[0], &params[1], &params[2], &params[3], &params[4]);
    EXPECT_DOUBLE_EQ(params[0], core.m_dFocusShiftX);
    EXPECT_DOUBLE_EQ(params[2], 1.0);
    // The view's own zoom is left alone.
    EXPECT_EQ(core.m_nZoomCount, 0);
}

TEST_F(KxDrawCoreFocusTest, ZoomInAFreeFocusKeepsTheAnchorAndTheWindowZoom)
{
    const double windowZoom = core.m_xZoom;
    const QPoint anchor = core.PlanToClient(20.0, 10.0, 1);
    cursor.SetPos(widget->mapToGlobal(anchor));
    double px = 0.0;
    double py = 0.0;
    core.ClientToPlan(anchor, &px, &py, 1);
    const KxPoint before = Frame(px, py);
    core.SetZoom(core.m_xZoom * 1.2, core.m_yZoom * 1.2, 1);
    EXPECT_DOUBLE_EQ(core.m_xZoom, windowZoom);
    EXPECT_DOUBLE_EQ(core.m_dFocusScaleX, 0.25 * 1.2);
    const KxPoint after = Frame(px, py);
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
}

TEST_F(KxDrawCoreFocusTest, ZoomRectangleInAFreeFocusFitsTheCorners)
{
    core.OnZoomIn();
    const QPoint a = core.PlanToClient(10.0, 20.0, 1);
    const QPoint b = core.PlanToClient(50.0, 40.0, 1);
    Mouse(QEvent::MouseButtonPress, a);
    Mouse(QEvent::MouseButtonRelease, b);
    // The clicked rectangle (about 40 x 20 child cm) now fills the 40 x 20 cm peephole.
    EXPECT_NEAR(core.m_dFocusScaleX, 1.0, 0.05);
    const KxPoint centre = Frame(30.0, 30.0);
    EXPECT_NEAR(centre.x, 20.0, 0.5);
    EXPECT_NEAR(centre.y, 10.0, 0.5);
    EXPECT_EQ(core.m_nZoomCount, 0);
}

TEST_F(KxDrawCoreFocusTest, ScrollingInAFreeFocusMovesTheFocus)
{
    const double shiftX = core.m_dFocusShiftX;
    const double shiftY = core.m_dFocusShiftY;
    const QPoint origin = core.m_ptFocusOrg;
    core.ScrollToPosition(origin + QPoint(30, -20), 1, 1);
    EXPECT_NEAR(core.m_dFocusShiftX, shiftX - 30 / core.m_xCmToPixelFact, 1e-9);
    EXPECT_NEAR(core.m_dFocusShiftY, shiftY - 20 / core.m_yCmToPixelFact, 1e-9);
}
} // namespace
