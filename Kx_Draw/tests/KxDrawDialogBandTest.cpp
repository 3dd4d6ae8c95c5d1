// Drawing task dialogs drawing over their host: the host's transform, the rubber band (one at a time, to the snap
// point or the mouse, as a line pair or an arc with its sweep, painted inverting over the picture and taken away on
// a move of the dialog or a deactivation), arrowheads on polyline segments, anchor markers, preview elements and
// the device context's colour.

#include "engine/ui/KxDrawDialog.h"

#include "KxDrawViewTestSupport.h"
#include "api/KxDatum.h"
#include "api/KxDatumDialogDecision.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "datum/KxDatumEllipsoids.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "engine/ui/KxDrawCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kxdrawdialogbandtest
{
using kxviewtest::KxPlanViewTest;

constexpr unsigned kBandTemplate = 4894;
constexpr unsigned kDisplayTemplate = 4895;
constexpr std::uint32_t kBlue = 0xFF0000; // COLORREF
constexpr int kImageSize = 200;

class KxBandDialog : public KxDrawDialog
{
public:
    KxBandDialog(kxw::Wnd* parent, KxDrawSheet* sheet) : KxDrawDialog(kBandTemplate, parent) { SetSheet(sheet); }
    using KxDrawDialog::ClearFocus;
    using KxDrawDialog::HasFocus;
    using KxDrawDialog::OnFocus;
    using KxDrawDialog::GetCheckOf;
    using KxDrawDialog::SetCheckOf;
    void SetReduce(int on) { m_bReduce = on; }
    using KxDrawDialog::m_bContrast;
    using KxDrawDialog::m_nPen;
};

/// Plan centimetres equal device pixels, plan y = 0 at the bottom of the image.
const double kPixelView[5] = {0.0, double(kImageSize), 1.0, 1.0, 0.0};

/// A polyline through the points (plan x, y and the bulge of the arc starting there); the caller frees it.
tagDRAWDESC* BandTestLine(const std::vector<std::array<double, 3>>& points)
{
    std::vector<tagPOLYVERTEX> vertices;
    for (const auto& p : points) {
        tagPOLYVERTEX v;
        v.x = p[0];
        v.y = p[1];
        v.bulge = p[2];
        vertices.push_back(v);
    }
    return KxDrawBase::CreateItemFromVertices(vertices, kDrawPolyline, 0);
}

QImage WhiteImage()
{
    QImage image(kImageSize, kImageSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QRgb BandTestRgb(std::uint32_t colour)
{
    return qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

bool IsBlue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

int CountDifferent(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++count;
    return count;
}

class KxDrawDialogBandTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                                    kxw::Dlg(kBandTemplate, u"Zeichenaufgabe")
                                                        .size(120, 60)
                                                        .defButton(IDOK, u"OK")
                                                        .at(10, 40, 50, 14)
                                                        .edit(int(KxDrawDialog::kCurXField))
                                                        .at(10, 10, 50, 12)
                                                        .combo(int(KxDrawDialog::kLayerBox))
                                                        .at(65, 10, 50, 60)
                                                        .check(int(KxDrawDialog::kReduceCheck), u"&Reduktion")
                                                        .at(10, 25, 50, 10)
                                                        .button(int(KxDrawDialog::kDatumButton), u"&Definition...")
                                                        .at(65, 25, 50, 12));
        kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                                    kxw::Dlg(kDisplayTemplate, u"Zeichenaufgabe")
                                                        .size(160, 60)
                                                        .defButton(IDOK, u"OK")
                                                        .at(10, 40, 50, 14)
                                                        .label(int(KxDrawDialog::kAttributeDisplay), u"")
                                                        .at(10, 5, 140, 24)
                                                        .button(int(KxDrawDialog::kStyleButton), u"&Stift...")
                                                        .at(100, 40, 50, 14));
        sheet = AddSheet(QStringLiteral("A"));
        sheet->GetData()->SetSnapMode(0);
        OpenView(sheet);
    }

    /// The band dialog as the view's running task.
    KxBandDialog* StartTask()
    {
        auto dialog = std::make_unique<KxBandDialog>(&view, sheet);
        KxBandDialog* raw = dialog.get();
        view.m_pTaskDialog = std::move(dialog);
        return raw;
    }

    /// The plan point of a client point.
    KxPoint PlanOf(QPoint client) const
    {
        double x = 0.0;
        double y = 0.0;
        view.ClientToPlan(client, &x, &y, 0);
        return KxPoint(x, y);
    }

    void MouseAt(QPoint client) { cursor.SetPos(view.GetWidget()->mapToGlobal(client)); }

    /// The picture after the overlay repaint that the band asked for.
    QImage OverlayPicture()
    {
        QCoreApplication::processEvents();
        return view.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    KxDrawSheet* sheet = nullptr;
};

// The transform of the plan view maps plan points where the view shows them, with the view's scroll origin and
// task colour; a host that is no drawing window gives the identity and the default colour; no host, no transform.
TEST_F(KxDrawDialogBandTest, TransformationIsTheHostsMapping)
{
    KxBandDialog dialog(&view, sheet);
    double transform[5];
    QPoint origin(-7, -7);
    std::uint32_t colour = 0;
    ASSERT_EQ(dialog.GetTransformation(transform, origin, &colour), 1);
    EXPECT_EQ(origin, view.GetScrollPosition());
    EXPECT_EQ(colour, view.GetTaskColor());
    for (const QPoint client : {QPoint(20, 30), QPoint(350, 250)}) {
        const KxPoint plan = PlanOf(client);
        const QPoint device = KxDrawDialog::GetDrawPoint(plan, transform) - origin;
        EXPECT_LE((device - client).manhattanLength(), 1) << client.x() << " " << client.y();
    }

    kxw::Wnd plain;
    plain.Create(new QWidget);
    KxBandDialog other(&plain, sheet);
    origin = QPoint(-7, -7);
    ASSERT_EQ(other.GetTransformation(transform, origin, &colour), 1);
    EXPECT_EQ(origin, QPoint(-7, -7));
    EXPECT_EQ(colour, 0x808000u);
    EXPECT_EQ(std::vector<double>(transform, transform + 5), (std::vector<double>{0.0, 0.0, 1.0, 1.0, 0.0}));

    KxBandDialog orphan(nullptr, nullptr);
    EXPECT_EQ(orphan.GetTransformation(transform, origin, &colour), 0);
}

// The band runs from its start to the mouse, or to the snap point when the view has one; a second band replaces
// the first; taking it away twice is harmless; the end point adds the second line only when it differs.
TEST_F(KxDrawDialogBandTest, OneBandAtATimeToTheSnapPointOrTheMouse)
{
    KxBandDialog* task = StartTask();
    task->DrawRubberBand(KxPoint(), KxPoint(), 1, nullptr, nullptr);
    EXPECT_EQ(task->HasRubberBand(), 0);

    const QPoint origin = view.GetScrollPosition();
    const KxPoint from = PlanOf(QPoint(50, 60));
    MouseAt(QPoint(300, 200));
    task->DrawRubberBand(from, from, 0, nullptr, nullptr);
    ASSERT_EQ(task->HasRubberBand(), 1);
    EXPECT_LE((task->GetBandStart() - origin - QPoint(50, 60)).manhattanLength(), 1);
    EXPECT_EQ(task->GetBandCursor() - origin, QPoint(300, 200));
    EXPECT_EQ(task->GetBandEnd(), task->GetBandStart());
    EXPECT_EQ(task->IsBandArc(), 0);

    const KxPoint snap = PlanOf(QPoint(120, 80));
    view.m_ptSnap = KxSnapPoint{snap.x, snap.y, 0.0, kSnapVertex, QString()};
    task->DrawRubberBand(from, PlanOf(QPoint(10, 10)), 0, nullptr, nullptr);
    EXPECT_EQ(task->HasRubberBand(), 1);
    EXPECT_LE((task->GetBandCursor() - origin - QPoint(120, 80)).manhattanLength(), 1);
    EXPECT_LE((task->GetBandEnd() - origin - QPoint(10, 10)).manhattanLength(), 1);

    task->DrawRubberBand(KxPoint(), KxPoint(), 1, nullptr, nullptr);
    EXPECT_EQ(task->HasRubberBand(), 0);
    task->DrawRubberBand(KxPoint(), KxPoint(), 1, nullptr, nullptr);
    EXPECT_EQ(task->HasRubberBand(), 0);
}

// The band is painted over the picture as a dotted line that inverts what lies below, along the line only; the
// same band drawn twice shows once; once taken away the picture is the one without a band.
TEST_F(KxDrawDialogBandTest, PaintedBandInvertsAlongItsLineAndGoesAgain)
{
    KxBandDialog* task = StartTask();
    const QImage before = OverlayPicture();
    const KxPoint from = PlanOf(QPoint(40, 150));
    MouseAt(QPoint(340, 150));
    task->DrawRubberBand(from, from, 0, nullptr, nullptr);
    task->DrawRubberBand(from, from, 0, nullptr, nullptr);
    const QImage band = OverlayPicture();
    int changed = 0;
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x) {
            if (band.pixel(x, y) == before.pixel(x, y)) continue;
            ++changed;
            EXPECT_TRUE(std::abs(y - 150) <= 1 && x >= 39 && x <= 341) << x << " " << y;
        }
    // Dotted: about every second pixel of the 300 along the line.
    EXPECT_GT(changed, 100);
    EXPECT_LT(changed, 320);

    task->DrawRubberBand(KxPoint(), KxPoint(), 1, nullptr, nullptr);
    EXPECT_EQ(CountDifferent(OverlayPicture(), before), 0);
}

// An arc band: radius in pixels from the view's scale, start at the direction to the start point, the sweep
// clockwise for a positive radius and counter-clockwise for a negative one, within one turn.
TEST_F(KxDrawDialogBandTest, ArcBandSweepsByTheSignOfTheRadius)
{
    KxBandDialog* task = StartTask();
    const QPoint centre(200, 150);
    struct Case
    {
        QPoint start;
        QPoint cursor;
        double radiusSign;
        float startAngle;
        float sweep;
    };
    const Case cases[] = {
        {QPoint(260, 150), QPoint(200, 90), 1.0, 0.0f, -270.0f},
        {QPoint(260, 150), QPoint(200, 90), -1.0, 0.0f, 90.0f},
        {QPoint(200, 90), QPoint(260, 150), 1.0, 90.0f, -90.0f},
        {QPoint(200, 90), QPoint(260, 150), -1.0, 90.0f, 270.0f},
        {QPoint(140, 150), QPoint(200, 210), 1.0, 180.0f, -270.0f},
    };
    double transform[5];
    QPoint origin;
    task->GetTransformation(transform, origin, nullptr);
    const KxPoint planCentre = PlanOf(centre);
    for (const Case& c : cases) {
        const KxPoint start = PlanOf(c.start);
        const double radius = c.radiusSign * planCentre.DistTo(start);
        MouseAt(c.cursor);
        task->DrawRubberBand(start, start, 0, &planCentre, &radius);
        ASSERT_EQ(task->IsBandArc(), 1);
        EXPECT_NEAR(task->GetArcStart(), c.startAngle, 1.0) << c.start.x() << " " << c.radiusSign;
        EXPECT_NEAR(task->GetArcSweep(), c.sweep, 1.0) << c.start.x() << " " << c.radiusSign;
        EXPECT_EQ(task->GetArcRadius(), int(std::abs(transform[2] * radius)));
        EXPECT_NEAR(task->GetArcRadius(), 60, 1);
    }
    // No radius or an unset centre: a straight band.
    const KxPoint start = PlanOf(QPoint(260, 150));
    const KxPoint unset;
    const double radius = 10.0;
    task->DrawRubberBand(start, start, 0, &planCentre, nullptr);
    EXPECT_EQ(task->IsBandArc(), 0);
    task->DrawRubberBand(start, start, 0, &unset, &radius);
    EXPECT_EQ(task->IsBandArc(), 0);
}

// Moving the shown dialog takes the band away and counts as moved (showing it does not); a deactivation in
// favour of another window takes it away too, one in favour of the dialog itself keeps it.
TEST_F(KxDrawDialogBandTest, MoveAndDeactivationTakeTheBandAway)
{
    KxBandDialog* task = StartTask();
    ASSERT_TRUE(task->Create(kBandTemplate, &view));
    task->ShowWindow(kxm::SW_SHOW);
    QCoreApplication::processEvents();
    EXPECT_EQ(task->WasMoved(), 0);
    const KxPoint from = PlanOf(QPoint(40, 40));
    MouseAt(QPoint(100, 100));
    task->DrawRubberBand(from, from, 0, nullptr, nullptr);
    task->GetWidget()->move(task->GetWidget()->pos() + QPoint(30, 20));
    QCoreApplication::processEvents();
    EXPECT_EQ(task->WasMoved(), 1);
    EXPECT_EQ(task->HasRubberBand(), 0);

    task->DrawRubberBand(from, from, 0, nullptr, nullptr);
    task->OnActivate(0, task);
    EXPECT_EQ(task->HasRubberBand(), 1);
    EXPECT_EQ(task->WasDeactivated(), 0);
    task->OnActivate(0, &view);
    EXPECT_EQ(task->HasRubberBand(), 0);
    EXPECT_EQ(task->WasDeactivated(), 1);
}

// The platform's focus window tells the dialog that it lost the activation to the plan view's window.
TEST_F(KxDrawDialogBandTest, ActivatingTheViewsWindowTakesTheBandAway)
{
    KxBandDialog* task = StartTask();
    ASSERT_TRUE(task->Create(kBandTemplate, &view));
    task->ShowWindow(kxm::SW_SHOW);
    task->GetWidget()->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QGuiApplication::focusWindow(), task->GetWidget()->windowHandle());
    const KxPoint from = PlanOf(QPoint(40, 40));
    MouseAt(QPoint(100, 100));
    task->DrawRubberBand(from, from, 0, nullptr, nullptr);
    QWidget* viewWindow = view.GetWidget()->window();
    viewWindow->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QGuiApplication::focusWindow(), viewWindow->windowHandle());
    EXPECT_EQ(task->HasRubberBand(), 0);
    EXPECT_EQ(task->WasDeactivated(), 1);
}

// The field that has the focus is remembered; in an editable combo box its edit line has it, the box counts.
TEST_F(KxDrawDialogBandTest, FocusOfAComboBoxsEditLineCountsForTheBox)
{
    KxBandDialog dialog(&view, sheet);
    ASSERT_TRUE(dialog.Create(kBandTemplate, &view));
    dialog.ShowWindow(kxm::SW_SHOW);
    dialog.GetWidget()->activateWindow();
    QCoreApplication::processEvents();
    auto* edit = dialog.GetDlgItem(int(KxDrawDialog::kLayerBox))->GetWidget()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    dialog.OnFocus();
    EXPECT_EQ(dialog.HasFocus(KxDrawDialog::kLayerBox), 1);
    EXPECT_EQ(dialog.HasFocus(KxDrawDialog::kCurXField), 0);
    dialog.GetDlgItem(int(KxDrawDialog::kCurXField))->GetWidget()->setFocus();
    dialog.OnFocus();
    EXPECT_EQ(dialog.HasFocus(KxDrawDialog::kCurXField), 1);
    dialog.ClearFocus();
    EXPECT_EQ(dialog.HasFocus(KxDrawDialog::kCurXField), 0);
}

// The reference-system button defines the sheet's system in its sheet at the button, for the extent of the
// sheet's elements; a system that can reduce leaves the reduction box enabled, one that cannot switches the
// reduction off; a cancelled sheet changes nothing.
TEST_F(KxDrawDialogBandTest, ReferenceSystemButtonDefinesTheSystemAndFollowsWithTheReduction)
{
    KxBandDialog dialog(&view, sheet);
    ASSERT_TRUE(dialog.Create(kBandTemplate, &view));
    const int check = int(KxDrawDialog::kReduceCheck);
    struct Case
    {
        const char* what;
        bool confirm;
        bool utm;
        int enabled;
        int checked;
        int reduced;
    };
    const Case cases[] = {
        {"cancelled", false, false, 1, 1, 1},
        {"no reduction", true, false, 0, 0, 0},
        {"reducing system", true, true, 1, 1, 1},
    };
    for (const Case& c : cases) {
        dialog.GetDlgItem(check)->EnableWindow(true);
        dialog.SetCheckOf(check, 1);
        dialog.SetReduce(1);
        std::vector<KxDatumDialogDecision*> shown;
        std::array<double, 4> source{};
        QPoint at;
        KxRecordingFeedback feedback;
        feedback.DecideWith([&](KxDecision& decision) {
            auto* sheetDecision = dynamic_cast<KxDatumDialogDecision*>(&decision);
            if (!sheetDecision) return false;
            shown.push_back(sheetDecision);
            source = sheetDecision->datum.GetSourceRect();
            at = sheetDecision->position;
            if (c.utm) {
                const double p[6] = {0.9996, 9.0, 6.0, 32500000.0, 0.0, 0.0};
                KxDatumSystem system;
                system.name = QStringLiteral("ETRS89");
                system.ellipsoidName = QStringLiteral("14");
                KxDatumEllipsoids::Find(system.ellipsoidName, &system.a, &system.secondEccSq);
                sheetDecision->datum.SetParams(system, 1, p);
            }
            return c.confirm;
        });
        dialog.OnDatum(feedback);
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_EQ(at, dialog.GetDlgItem(int(KxDrawDialog::kDatumButton))->GetWindowRect().topLeft()) << c.what;
        const KxPoint dot = sheet->PlanToUtm(0.1, 0.1);
        EXPECT_TRUE(source[0] < dot.x && dot.x < source[2] && source[1] < dot.y && dot.y < source[3]) << c.what;
        EXPECT_EQ(dialog.GetDlgItem(check)->IsWindowEnabled() ? 1 : 0, c.enabled) << c.what;
        EXPECT_EQ(dialog.GetCheckOf(check), c.checked) << c.what;
        EXPECT_EQ(dialog.IsReduced(), c.reduced) << c.what;
    }
    EXPECT_EQ(sheet->CanReduce(), 2);
}

// The task takes the editing restriction of the drawing window that hosts it; other hosts restrict nothing.
TEST_F(KxDrawDialogBandTest, EditingRestrictionComesFromTheDrawingHost)
{
    view.m_bEditRestricted = 1;
    KxBandDialog restricted(&view, sheet);
    EXPECT_EQ(restricted.IsEditRestricted(), 1);
    view.m_bEditRestricted = 0;
    KxBandDialog free(&view, sheet);
    EXPECT_EQ(free.IsEditRestricted(), 0);
    kxw::Wnd plain;
    plain.Create(new QWidget);
    KxBandDialog other(&plain, sheet);
    EXPECT_EQ(other.IsEditRestricted(), 0);
}

/// A band dialog that counts its deletions.
class KxCountedBandDialog : public KxBandDialog
{
public:
    KxCountedBandDialog(kxw::Wnd* parent, KxDrawSheet* sheet, int* deletions)
        : KxBandDialog(parent, sheet), m_deletions(deletions)
    {
    }
    ~KxCountedBandDialog() override { ++*m_deletions; }

private:
    int* m_deletions;
};

// A drawing control hosts a task as a view does: the task's redraw requests reach it (a preview-only request
// keeps the picture), and at the task's end it forgets the task and deletes it once, later.
TEST(KxDrawDialogOnControl, RedrawRequestsAndTheEndReachTheControl)
{
    constexpr int placeholderId = 10431;
    const double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 10.0, 8.0};
    kxw::Wnd host;
    ASSERT_TRUE(host.Create(new QWidget));
    host.GetWidget()->resize(300, 200);
    kxw::Wnd placeholder;
    ASSERT_TRUE(placeholder.Create(new QWidget(host.GetWidget()), &host, placeholderId));
    placeholder.GetWidget()->setGeometry(10, 20, 200, 150);
    host.GetWidget()->show();
    KxDrawCtrl control;
    ASSERT_TRUE(control.Initialize(placeholderId, &host, 0, 0, 0));
    KxDrawSheet* sheet = control.StartSheet(params, 0, 1);
    kxviewtest::RedLine(sheet, {{1.0, 4.0}, {9.0, 4.0}});
    control.CloseSheet();

    int deletions = 0;
    auto task = std::make_unique<KxCountedBandDialog>(&control, sheet, &deletions);
    KxCountedBandDialog* raw = task.get();
    raw->SetTaskID(33150);
    control.m_pTaskDialog = std::move(task);
    control.m_bEraseBkgnd = 1;
    raw->NotifyChanged(0, nullptr);
    EXPECT_EQ(control.m_bEraseBkgnd, 0);
    raw->NotifyChanged(1, nullptr);
    EXPECT_EQ(control.m_bEraseBkgnd, 1);

    raw->OnOK();
    EXPECT_EQ(control.IsTaskRunning(), 0);
    EXPECT_EQ(deletions, 0);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(deletions, 1);
}

/// The pixels of the rectangle that have the colour.
int CountColour(const QImage& image, const QRect& r, QRgb colour)
{
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) == colour) ++count;
    return count;
}

/// The pixels of the rectangle near the colour (smoothed text edges included).
int CountNear(const QImage& image, const QRect& r, QRgb colour)
{
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                    std::abs(qBlue(p) - qBlue(colour)) < 90)
                ++count;
        }
    return count;
}

// The attribute display: on the background, the text in the contrast colour of the pen's colour, or on a patch of
// that colour in white (dark colours) or black (light ones); a line-type sample under the text when the dialog has
// the line-type button; the display control shows the painted picture.
TEST_F(KxDrawDialogBandTest, AttributeDisplayPaintsTheTextOnThePensColour)
{
    constexpr std::uint32_t kOwn = 0x40000000u;
    const QRgb background = BandTestRgb(KxCoreServices::Get().GetLayers()->GetBkColor());
    const QRect r(0, 0, 160, 40);
    struct Case
    {
        const char* what;
        std::uint32_t pen;
        int contrast;
        QRgb text;
    };
    const Case cases[] = {
        {"dark patch", kOwn | 0x800000, 0, qRgb(255, 255, 255)},
        {"light patch", kOwn | 0x80FFFF, 0, qRgb(0, 0, 0)},
        {"contrast", kOwn | 0x0000FF,  1,
         BandTestRgb(KxCoreServices::Get().GetLayers()->GetContrast(0x0000FF))},
    };
    KxBandDialog dialog(&view, sheet);
    for (const Case& c : cases) {
        dialog.m_nPen = c.pen;
        dialog.m_bContrast = c.contrast;
        QImage image(200, 60, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            kxw::DC dc(&painter);
            dialog.PaintAttributes(&dc, r);
        }
        const QRgb patch = BandTestRgb(c.pen & 0xFFFFFF);
        EXPECT_EQ(image.pixel(1, 1), background) << c.what;
        EXPECT_EQ(image.pixel(180, 10), qRgb(0, 0, 0)) << c.what << ": painted outside the rectangle";
        if (!c.contrast) {
            EXPECT_EQ(image.pixel(8, 5), patch) << c.what;
        }
        EXPECT_GT(CountNear(image, r, c.text), 5) << c.what << ": no text";
    }

    KxBandDialog shown(&view, sheet);
    ASSERT_TRUE(shown.Create(kDisplayTemplate, &view));
    auto* label = qobject_cast<QLabel*>(shown.GetDlgItem(int(KxDrawDialog::kAttributeDisplay))->GetWidget());
    ASSERT_NE(label, nullptr);
    shown.m_nPen = kOwn | 0x800000;
    shown.m_bContrast = 0;
    QImage direct(label->size(), QImage::Format_RGB32);
    {
        QPainter painter(&direct);
        kxw::DC dc(&painter);
        shown.PaintAttributes(&dc, direct.rect());
    }
    shown.UpdateLayers();
    const QImage picture = label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), direct.size());
    EXPECT_EQ(CountDifferent(picture, direct), 0);
    // With the line-type button a sample of the line type runs along the row d3 above the bottom, where without
    // it only the text's descenders reach.
    const int d3 = (3 * KxDrawCore::ScreenDpi(2) + 36) / 72;
    const int row = direct.height() - d3;
    QImage plain(label->size(), QImage::Format_RGB32);
    {
        QPainter painter(&plain);
        kxw::DC dc(&painter);
        dialog.m_nPen = kOwn | 0x800000;
        dialog.m_bContrast = 0;
        dialog.PaintAttributes(&dc, plain.rect());
    }
    const QRgb patch = BandTestRgb(0x800000);
    const QRect line(0, row, direct.width(), 1);
    EXPECT_GT(direct.width() - CountColour(direct, line, patch) - 10, direct.width() / 2);
    EXPECT_LT(plain.width() - CountColour(plain, line, patch) - 10, plain.width() / 4);
}

// Arrowheads: a filled triangle in the colour on the middle of the segment pointing along it (on an arc in the
// middle of the arc), on the prolongations before the first and beyond the last vertex; nothing for a segment
// shorter than 20 pixels, a prolongation of coinciding vertices or a negative segment; beyond the last an error.
TEST(KxDrawDialogArrow, TriangleOnTheMiddleOfTheSegment)
{
    struct Case
    {
        const char* what;
        std::vector<std::array<double, 3>> points;
        std::int64_t segment;
        QPoint inside;  // device pixel inside the triangle (none when the point is (-1, -1))
        QPoint outside; // device pixel behind the tip
    };
    const Case cases[] = {
        {"segment", {{{10, 150, 0}}, {{110, 150, 0}}}, 1, QPoint(62, 50), QPoint(70, 50)},
        {"reverse", {{{110, 150, 0}}, {{10, 150, 0}}}, 1, QPoint(58, 50), QPoint(50, 50)},
        {"arc", {{{10, 150, 0.5}}, {{110, 150, 0}}}, 1, QPoint(62, 75), QPoint(62, 50)},
        {"before first", {{{50, 150, 0}}, {{150, 150, 0}}}, 0, QPoint(40, 50), QPoint(48, 50)},
        {"beyond last", {{{50, 150, 0}}, {{150, 150, 0}}}, 2, QPoint(162, 50), QPoint(170, 50)},
        {"short", {{{10, 150, 0}}, {{29, 150, 0}}}, 1, QPoint(-1, -1), QPoint(20, 50)},
        {"coinciding", {{{50, 150, 0}}, {{50, 150, 0}}, {{150, 150, 0}}}, 0, QPoint(-1, -1), QPoint(40, 50)},
        {"negative", {{{10, 150, 0}}, {{110, 150, 0}}}, -1, QPoint(-1, -1), QPoint(62, 50)},
    };
    for (const Case& c : cases) {
        tagDRAWDESC* e = BandTestLine(c.points);
        QImage image = WhiteImage();
        {
            QPainter painter(&image);
            kxw::DC dc(&painter);
            KxDrawDialog::DrawArrow(e, c.segment, &dc, kPixelView, QPoint(), kBlue, nullptr);
        }
        if (c.inside.x() >= 0) {
            EXPECT_TRUE(IsBlue(image.pixel(c.inside))) << c.what;
        } else {
            EXPECT_EQ(CountDifferent(image, WhiteImage()), 0) << c.what;
        }
        EXPECT_FALSE(IsBlue(image.pixel(c.outside))) << c.what;
        KxDrawBase::FreeElement(e);
    }

    tagDRAWDESC* e = BandTestLine({{{10, 150, 0}}, {{110, 150, 0}}});
    QImage image = WhiteImage();
    QPainter painter(&image);
    kxw::DC dc(&painter);
    EXPECT_THROW(KxDrawDialog::DrawArrow(e, 3, &dc, kPixelView, QPoint(), kBlue, nullptr), std::out_of_range);
    KxDrawBase::FreeElement(e);
}

// Anchor markers: a ring of 3 pixels in the snap colour filled with the background colour at a point, at the first
// coordinate pair of a symbol; nothing for a polyline.
TEST_F(KxDrawDialogBandTest, AnchorMarkerAtThePointAndOfSymbolsOnly)
{
    KxBandDialog dialog(&view, sheet);
    const QRgb ring = BandTestRgb(sheet->GetData()->GetSnapColor());
    const QRgb fill = BandTestRgb(KxCoreServices::Get().GetLayers()->GetBkColor());
    ASSERT_NE(ring, fill);
    tagDRAWDESC* symbol = KxDrawBase::AllocElement(kDrawSymbol, 0);
    KxDrawDesc::Slots(symbol)[0] = 80.0;
    KxDrawDesc::Slots(symbol)[1] = 120.0;
    tagDRAWDESC* line = BandTestLine({{{10, 150, 0}}, {{110, 150, 0}}});
    QImage image(kImageSize, kImageSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        kxw::DC dc(&painter);
        dialog.DrawAnchorPoint(&dc, 40.0, 160.0, kPixelView, 0);
        dialog.DrawAnchorPoint(symbol, &dc, kPixelView, 0);
        dialog.DrawAnchorPoint(line, &dc, kPixelView, 0);
    }
    for (const QPoint centre : {QPoint(40, 40), QPoint(80, 80)}) {
        EXPECT_EQ(image.pixel(centre), fill) << centre.x();
        EXPECT_EQ(image.pixel(centre + QPoint(0, -3)), ring) << centre.x();
        EXPECT_EQ(image.pixel(centre + QPoint(-3, 0)), ring) << centre.x();
        EXPECT_EQ(image.pixel(centre + QPoint(-5, 0)), qRgb(0, 0, 0)) << centre.x();
    }
    // Nothing of the polyline.
    for (int x = 0; x < kImageSize; ++x)
        EXPECT_EQ(image.pixel(x, 50), qRgb(0, 0, 0)) << x;
    KxDrawBase::FreeElement(symbol);
    KxDrawBase::FreeElement(line);
}

// SetDcColor selects pen, brush and text colour in one colour; a second call undoes the first, so that one
// RestoreDcColor brings back what was there before both; without one in force RestoreDcColor answers 0.
TEST_F(KxDrawDialogBandTest, DeviceContextColourIsGivenBackAsFound)
{
    KxBandDialog dialog(&view, sheet);
    QImage image = WhiteImage();
    QPainter painter(&image);
    kxw::DC dc(&painter);
    const QPen pen(Qt::green, 3);
    dc.SelectPen(pen);
    dc.SelectBrush(QBrush(Qt::yellow));
    dc.SetTextColor(Qt::magenta);
    EXPECT_EQ(dialog.RestoreDcColor(&dc), 0);
    EXPECT_EQ(dialog.SetDcColor(&dc, 0x0000FF), 1);
    EXPECT_EQ(dc.GetPen().color(), QColor(Qt::red));
    EXPECT_EQ(dc.GetPen().width(), 1);
    EXPECT_EQ(dc.GetBrush().color(), QColor(Qt::red));
    EXPECT_EQ(dc.GetTextColor(), QColor(Qt::red));
    EXPECT_EQ(dialog.SetDcColor(&dc, kBlue), 1);
    EXPECT_EQ(dc.GetPen().color(), QColor(Qt::blue));
    EXPECT_EQ(dialog.RestoreDcColor(&dc), 1);
    EXPECT_EQ(dc.GetPen(), pen);
    EXPECT_EQ(dc.GetBrush().color(), QColor(Qt::yellow));
    EXPECT_EQ(dc.GetTextColor(), QColor(Qt::magenta));
    EXPECT_EQ(dialog.RestoreDcColor(&dc), 0);
}

// A preview polyline is drawn with the host's line types in the selected pen; without drawing data nothing is.
TEST_F(KxDrawDialogBandTest, PreviewElementIsDrawnOnlyWithDrawingData)
{
    KxBandDialog dialog(&view, sheet);
    KxBandDialog unbound(&view, nullptr);
    tagDRAWDESC* line = BandTestLine({{{10, 150, 0}}, {{190, 150, 0}}});
    line->pLayer = kxviewtest::ViewLayer(sheet);
    for (KxBandDialog* d : {&unbound, &dialog}) {
        QImage image = WhiteImage();
        {
            QPainter painter(&image);
            kxw::DC dc(&painter);
            d->SetDcColor(&dc, kBlue);
            d->DrawElement(line, &dc, kPixelView, QPoint(), kBlue, nullptr);
            d->RestoreDcColor(&dc);
        }
        if (d == &unbound) {
            EXPECT_EQ(CountDifferent(image, WhiteImage()), 0);
            continue;
        }
        for (const int x : {20, 100, 180})
            EXPECT_TRUE(IsBlue(image.pixel(x, 50))) << x;
        EXPECT_EQ(image.pixel(100, 60), qRgb(255, 255, 255));
    }
    KxDrawBase::FreeElement(line);
}
} // namespace kxdrawdialogbandtest
