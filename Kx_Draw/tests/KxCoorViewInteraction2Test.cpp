// Tests of the rest of a project view's interaction: the tool-tip sources in their order, snapping to back scenes
// and the snap marker over the plan, clicks and moves for a running task, the object pick list, the context menu
// with its enabling and commands, cursors, the double click and the commands on the active item.

#include "project/KxCoorContextMenu.h"
#include "project/KxCoorPickList.h"
#include "project/KxCoorViewPick.h"
#include "project/KxCoorViewTips.h"

#include "KxCoorDisplayTestSupport.h"
#include "app/KxCoreServices.h"
#include "platform/KxDC.h"
#include "api/KxAxes.h"
#include "api/KxDtm.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "files/KxFileAPI.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "objects/KxLayers.h"
#include "platform/KxCmdUI.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxCoorTaskStarter.h"
#include "project/ui/KxElementsDialog.h"
#include "project/ui/KxMainView.h"
#include "api/ui/KxTaskDialog.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using kxcoordisplaytest::KxTestProject;

namespace
{
// The id ties the template registered in SetUpTestSuite to the constructor of RecordingTask; both
// have to use the same one.
constexpr unsigned kInteraction2TaskTemplate = 4894;

/// A computing part whose tool tip is a fixed text.
template <class Part> class TipPart : public Part
{
public:
    explicit TipPart(QString text) : m_text(std::move(text)) {}
    // The position is ignored, so the part answers everywhere; which tip appears then depends on
    // the order of the sources alone and not on any geometry.
    QString GetTipText(double, double, double, int) const override { return m_text; }

private:
    QString m_text;
};

/// A task that records what the view hands it.
class RecordingTask : public KxTaskDialog
{
public:
    // One call of CatchCoords. The flags tell the event: 0 a move, 1 the left button pressed, 2
    // released, 3 the right button pressed.
    struct Catch
    {
        double x;
        double y;
        unsigned flags;
    };

    RecordingTask() : KxTaskDialog(kInteraction2TaskTemplate, nullptr) {}
    unsigned Wanted() override { return wanted; }
    int AcceptPointSnap() override { return pointSnap; }
    // The coordinates arrive after the view has snapped them, if it did; the third one is not
    // recorded. The test sets the answer beforehand.
    int CatchCoords(double x, double y, double, unsigned flags) override
    {
        catches.push_back({x, y, flags});
        return answer;
    }
    // Points are kept apart from the coordinates, so a test can tell whether a click came as an
    // index or as a position.
    int CatchPoint(std::int64_t index) override
    {
        points.push_back(index);
        return 1;
    }
    int ShowCursor(double, double, double) override { return ownCursor; }
    int IsHidden() override { return hidden; }
    /// A green square of 5 pixels at the plan position `mark`.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t, double) override
    {
        const QPoint at = GetDrawPoint(mark, pixelX, orgX, pixelY, orgY);
        // The square runs from 2 pixels before to 2 pixels after the position in both directions,
        // so the pixel at the position itself is its centre and can be probed.
        dc->FillPolygon(QPolygon(QRect(at - QPoint(2, 2), QSize(5, 5))), QColor(0, 255, 0));
    }
    KxPoint mark;

    // The tests read these lists and set the answers below directly, also while the view already
    // holds the task.
    std::vector<Catch> catches;
    std::vector<std::int64_t> points;
    unsigned wanted = 0;
    int pointSnap = 0;
    int answer = 0;
    int ownCursor = 0;
    int hidden = 0;
};

/// Records the editing tasks the view starts.
class RecordingStarter : public KxCoorTaskStarter
{
public:
    // The starter installs itself for its lifetime and puts the one before it back in the
    // destructor, so nested starters have to end in reverse order. A test turns editing on and off
    // by the scope of this object.
    RecordingStarter() { m_previous = Install(this); }
    ~RecordingStarter() override { Install(m_previous); }

    int EditPoint(KxCoorView&, int newPoint, double x, double y, int atPoint, const QPoint* screen) override
    {
        // The coordinates are written without decimals and the screen point as 1 or 0 for given or
        // not, so "EditPoint 1 120 210 1 1" is a new point at (120, 210) with both a place and a
        // screen position.
        calls.push_back(QStringLiteral("EditPoint %1 %2 %3 %4 %5")
                            .arg(newPoint)
                            .arg(x, 0, 'f', 0)
                            .arg(y, 0, 'f', 0)
                            .arg(atPoint)
                            .arg(screen ? 1 : 0));
        return 1;
    }
    int EditPolyline(KxCoorView&, int newLine, double x, double y, int atPoint) override
    {
        calls.push_back(
            QStringLiteral("EditPolyline %1 %2 %3 %4").arg(newLine).arg(x, 0, 'f', 0).arg(y, 0, 'f', 0).arg(atPoint));
        return 1;
    }
    int EditAxis(KxCoorView&, int existing) override
    {
        calls.push_back(QStringLiteral("EditAxis %1").arg(existing));
        return 1;
    }
    int DivideLine(KxCoorView&) override
    {
        calls.push_back(QStringLiteral("DivideLine"));
        return 1;
    }
    int JoinLine(KxCoorView&) override
    {
        calls.push_back(QStringLiteral("JoinLine"));
        return 1;
    }

    // In the order of the calls; a test with several steps clears it in between.
    QStringList calls;

private:
    KxCoorTaskStarter* m_previous = nullptr;
};

class KxCoorViewInteraction2Test : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once, before the first test of the suite, as the template has to be known when a
        // test makes a RecordingTask.
        kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                                    kxw::Dlg(kInteraction2TaskTemplate, u"Aufgabe").size(120, 60));
    }

    void SetUp() override
    {
        // The cases choose their own starter; the program's installed one stays out.
        installedStarter = KxCoorTaskStarter::Install(nullptr);
        // Points 1 and 41 have type A, 17 and 40 type B. Point 40 is the one without a height,
        // which is why a line that uses it has too few heights for a long section.
        project.AddPoints({{"1", 100.0, 200.0, 50.0, "A"},
                           {"17", 130.0, 215.0, 51.0, "B"},
                           {"40", 190.0, 205.0, 1e100, "B"},
                           {"41", 105.0, 240.0, 49.5, "A"}});
        // L1 runs 90 to the east and 5 to the north, which makes it 90.14 long.
        project.AddLine("L1", "", {project.PointIndex("1"), project.PointIndex("40")});
        ASSERT_TRUE(view.CreateView(nullptr, 0, &project));
        view.GetWidget()->resize(300, 200);
        view.OnSize(300, 200);
        view.RefreshView(7, 0, nullptr);
        // The view must have its size and have been refreshed before the client positions below
        // are taken, since they depend on its mapping.
        target = project.PointIndex("17");
        at = view.UtmToClient(130.0, 215.0);
        // A place on L1 at 60 of its 90 units to the east, so 5 * 60 / 90 = 3.33 north of its
        // start. It is about 30 away from points 17 and 40, so a click there finds the line and no
        // point.
        onLine = view.UtmToClient(160.0, 200.0 + 5.0 * 60.0 / 90.0);
        tolerance = view.GetHitTolerance();
    }
    void TearDown() override
    {
        view.SetTaskDialog(nullptr);
        // Events still queued by the test run while view and project exist; the starter of the
        // program goes back last.
        QCoreApplication::processEvents();
        KxCoorTaskStarter::Install(installedStarter);
    }

    /// The names of the project's points in store order.
    QStringList PointNames() const
    {
        QStringList list;
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
            list << project.GetPointName(i, 0);
        return list;
    }
    // Turns a distance in points into pixels, the hit tolerance counting as 3 points: with a
    // tolerance of 4 pixels, 14 points are 18.67 and become 19 pixels. Client y grows downwards,
    // so the result lies below point 17.
    QPoint BelowTarget(double points) const { return at + QPoint(0, int(std::lround(points * tolerance / 3.0))); }
    std::int64_t Active(unsigned* kind = nullptr) const
    {
        // The kind is optional for the caller, so the project always writes to a local first.
        unsigned k = 0;
        const std::int64_t index = project.GetActiveItem(&k);
        if (kind) *kind = k;
        return index;
    }
    KxPoint Plan(const QPoint& client) const
    {
        // Uses the view's own conversion of whole pixels, so that the tests can compare
        // coordinates exactly with what the view hands on.
        KxPoint p;
        view.ClientToUtm(client, &p.x, &p.y);
        return p;
    }
    void Press(QEvent::Type type, Qt::MouseButton button, const QPoint& client,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The event goes through the widget's normal dispatch, unlike the direct calls of the
        // On... methods. The same button is given as the cause and as the state, which suits
        // presses, double clicks and, with no button, moves.
        QMouseEvent event(type, QPointF(client), view.GetWidget()->mapToGlobal(QPointF(client)), button, button,
                          modifiers);
        QCoreApplication::sendEvent(view.GetWidget(), &event);
    }

    KxTestProject project;
    KxMainView view;
    KxCoorTaskStarter* installedStarter = nullptr;
    std::int64_t target = -1;
    QPoint at;
    QPoint onLine;
    int tolerance = 0;
};

/// The shown flags of kinds 0 to 20 (all shown but the RGB colour, kind 6) with the given kinds hidden.
std::string Interaction2Shown(std::initializer_list<int> hidden)
{
    std::string flags = "111111011111111111111";
    // The character at index k belongs to kind k, so hiding 12 and 13 clears the 13th and 14th
    // characters. The index is not checked: the kinds must lie between 0 and 20.
    for (int kind : hidden)
        flags[std::size_t(kind)] = '0';
    return flags;
}
} // namespace

// ---- Tool tips ----------------------------------------------------------------------------------------------------

TEST_F(KxCoorViewInteraction2Test, ToolTipTakesTheFirstSourceThatHasATextInItsOrder)
{
    project.SetFacade(KxCoorFacadeKind::Axes, std::make_unique<TipPart<KxAxes>>(QStringLiteral("Achse A")));
    project.SetFacade(KxCoorFacadeKind::Profiles, std::make_unique<TipPart<KxProfiles>>(QStringLiteral("Profil P")));
    project.SetFacade(KxCoorFacadeKind::Objects3D,
                      std::make_unique<TipPart<KxObjects3D>>(QStringLiteral("Raumgerade R")));
    project.SetFacade(KxCoorFacadeKind::Net, std::make_unique<TipPart<KxNet>>(QStringLiteral("Netz N")));
    project.SetFacade(KxCoorFacadeKind::Geo, std::make_unique<TipPart<KxGeo>>(QStringLiteral("Vektor V")));
    project.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<TipPart<KxDtm>>(QStringLiteral("DGM H=12.5")));

    // The place is on point 17, and all six parts answer there as well, so just the order can
    // decide for the point.
    EXPECT_TRUE(view.GetTipText(at).startsWith(QStringLiteral("17"))) << "a point wins over every other source";

    struct Case
    {
        std::initializer_list<int> hidden;
        std::vector<KxCoorFacadeKind> removed;
        const char* tip;
    };
    // Each row takes away the source that won in the row before. The shown flags are set afresh
    // for every row, but a removed part is not put back, so the rows work only in this order.
    const Case cases[] = {
        {{}, {}, "Achse A"},
        {{12}, {}, "Profil P"},
        {{12, 13}, {}, "L1"},
        {{12, 13, 7}, {}, "Raumgerade R"},
        {{12, 13, 7, 15}, {}, "Netz N"},
        {{12, 13, 7, 15}, {KxCoorFacadeKind::Net}, "Vektor V"},
        {{12, 13, 7, 15}, {KxCoorFacadeKind::Net, KxCoorFacadeKind::Geo}, "DGM H=12.5"},
        {{12, 13, 7, 15}, {KxCoorFacadeKind::Net, KxCoorFacadeKind::Geo, KxCoorFacadeKind::Dtm}, ""},
    };
    for (const Case& c : cases) {
        project.SetShown(Interaction2Shown(c.hidden).c_str());
        for (KxCoorFacadeKind kind : c.removed)
            project.SetFacade(kind, nullptr);
        // Taken on the line and away from the points. Just the first line of the tip is compared,
        // because the tip of L1 goes on with its length on a second one.
        const QString tip = view.GetTipText(onLine);
        EXPECT_EQ(tip.section(QStringLiteral("\r\n"), 0, 0), QString::fromUtf8(c.tip)) << c.tip;
    }
}

TEST_F(KxCoorViewInteraction2Test, LineTipShowsItsNameAndLengthAndLongTipsAreCut)
{
    project.SetShown(Interaction2Shown({}).c_str());
    const QString lineTip = view.GetTipText(onLine);
    EXPECT_EQ(lineTip.section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("L1"));
    // The length is the root of 90² + 5², which is 90.14; comparing the beginning leaves the
    // number of decimals and the unit open.
    EXPECT_TRUE(lineTip.section(QStringLiteral("\r\n"), 1, 1).startsWith(QStringLiteral("90.1")))
        << lineTip.toStdString();

    // The text has 70 + 1 + 30 + 2 + 2 = 105 characters. The cut at 79 falls inside the second
    // word and leaves the 70 letters, the blank and 8 more letters.
    const QString longText = QString(70, u'a') + QStringLiteral(" ") + QString(30, u'b') + QStringLiteral("  \r\n");
    project.SetFacade(KxCoorFacadeKind::Axes, std::make_unique<TipPart<KxAxes>>(longText));
    EXPECT_EQ(view.GetTipText(onLine), longText.left(79));
}

TEST_F(KxCoorViewInteraction2Test, TerrainTipsOfOverlayProjectsFollowOnLinesOfTheirOwn)
{
    KxTestProject other;
    other.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<TipPart<KxDtm>>(QStringLiteral("H=7.10")));
    KxTestProject empty;
    // The overlays hold plain pointers, so both projects have to live as long as the list. The
    // second has no tip and must not add a line, not even its name.
    const std::vector<KxCoorViewTips::Overlay> overlays{{QStringLiteral("Nachbar"), &other},
                                                        {QStringLiteral("Leer"), &empty}};
    KxTestProject bare;
    // The project itself has no tip here, so the overlay's line comes first without a line break
    // before it; with a tip of its own, below, the break parts the two.
    EXPECT_EQ(KxCoorViewTips::Compose(bare, 0.0, 0.0, 1.0, 2, overlays), QStringLiteral("Nachbar: H=7.10"));
    bare.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<TipPart<KxDtm>>(QStringLiteral("H=12.50")));
    EXPECT_EQ(KxCoorViewTips::Compose(bare, 0.0, 0.0, 1.0, 2, overlays), QStringLiteral("H=12.50\r\nNachbar: H=7.10"));
}

// ---- Snapping and the marker --------------------------------------------------------------------------------------

TEST_F(KxCoorViewInteraction2Test, SnapMarkerIsDrawnWhereThePointSnapsAndGoesWithTheSnap)
{
    view.SetSnapMode(1);
    // Drawn before the mouse moves and so without a marker; it serves as the comparison for both
    // the marker's pixels and its removal.
    const QImage plain = view.Render();
    // 14 points lie within the snap radius and the 16 points further down lie outside it, so the
    // two moves enclose the limit from both sides.
    view.OnMouseMove(0, BelowTarget(14.0));
    ASSERT_EQ(int(view.GetSnappedPoint().kind), KxCoorViewPick::kSnapProjectPoint);
    const QImage marked = view.Render();

    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const std::uint32_t c = project.GetContrast(layers ? layers->GetActiveColor() : 0x0000FFu);
    // The colour value has red in its lowest byte, then green, then blue, so 0x0000FF is pure red;
    // QColor takes the three in the order red, green, blue.
    const QColor colour(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    // The diagonals of the project-point marker end 2 x (size / 3) from the snapped point.
    for (const QPoint& corner : {QPoint(4, 4), QPoint(-4, -4), QPoint(4, -4), QPoint(-4, 4)}) {
        EXPECT_EQ(marked.pixelColor(at + corner), colour) << corner.x() << "," << corner.y();
        // The plain picture must not have the colour there already, or the check of the marked one
        // would prove nothing.
        EXPECT_NE(plain.pixelColor(at + corner), colour) << corner.x() << "," << corner.y();
    }

    // The whole picture is compared, so any leftover pixel of the marker or its label fails the
    // test.
    view.OnMouseMove(0, BelowTarget(16.0));
    EXPECT_EQ(view.Render(), plain) << "leaving the snap radius removes the marker";
}

TEST_F(KxCoorViewInteraction2Test, BackScenesSnapOnlyWithoutPointsOnlyAndANearerSheetWins)
{
    // Two sheets in world coordinates far from the points: vertices 1 m apart near the probe.
    const auto scene = [](double x) {
        // Each call makes a closed sheet with one line from (x, 5) to (x, 30), converted to world
        // coordinates; the two sheets differ in x alone.
        auto sheet = std::make_unique<KxDrawSheet>(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("S"));
        sheet->SetLayers(KxCoreServices::Get().GetLayers());
        double params[8] = {1000.0, 1000.0, 1.0, 0.0, 0.0, 1.0, 60.0, 40.0};
        sheet->Start(params, 0, 1, 1);
        sheet->AddToLine(x, 5.0, 0);
        sheet->AddToLine(x, 30.0, 1);
        sheet->Close();
        sheet->PlanToUtm(1);
        return sheet;
    };
    auto first = scene(10.0);
    auto second = scene(11.0);
    // The world positions of the two vertices are taken now, because the sheets are moved into the
    // project below and the local pointers are null afterwards.
    const KxPoint near1 = first->PlanToUtm(10.0, 5.0);
    const KxPoint near2 = second->PlanToUtm(11.0, 5.0);
    project.AddBackScene(std::move(first));
    project.AddBackScene(std::move(second));
    project.SetShowOfItem(20, 1);
    view.SetSnapMode(1);

    // The tolerance is the sheets' spacing: the search radius is five spacings.
    const double spacing = std::hypot(near2.x - near1.x, near2.y - near1.y);
    ASSERT_GT(spacing, 0.0);
    // The probe is 0.7 spacings from the first vertex and 0.3 from the second. Both are well
    // within the radius of five, so both sheets have a candidate and distance has to decide.
    const double probeX = near1.x + 0.7 * (near2.x - near1.x);
    const double probeY = near1.y + 0.7 * (near2.y - near1.y);
    // With the last argument true the back scenes are left out, and no project point is near, so
    // nothing is found.
    EXPECT_EQ(int(view.GetSnapPoint(spacing, probeX, probeY, true).kind), 0) << "points only";
    const KxSnapPoint snap = view.GetSnapPoint(spacing, probeX, probeY, false);
    EXPECT_EQ(int(snap.kind), int(kSnapVertex));
    EXPECT_NEAR(snap.x, near2.x, 1e-6) << "the second sheet's vertex is nearer";
    EXPECT_NEAR(snap.y, near2.y, 1e-6);

    // Now 0.2 spacings from the first vertex and 0.8 from the second: the sheet searched first has
    // to keep its find although the later one has a candidate too.
    const KxSnapPoint other =
        view.GetSnapPoint(spacing, near1.x + 0.2 * (near2.x - near1.x), near1.y + 0.2 * (near2.y - near1.y), false);
    EXPECT_NEAR(other.x, near1.x, 1e-6) << "a later sheet that is not nearer does not win";

    project.SetShowOfItem(20, 0);
    EXPECT_EQ(int(view.GetSnapPoint(spacing, probeX, probeY, false).kind), 0) << "hidden back scenes";
}

// ---- The running task ---------------------------------------------------------------------------------------------

TEST_F(KxCoorViewInteraction2Test, RunningTaskReceivesMovesAndClicksWithTheirFlags)
{
    RecordingTask task;
    view.SetTaskDialog(&task);
    const QPoint empty(20, 20);
    // The same pixel is used for all four events, so one converted position is the expected value
    // for each of them.
    const KxPoint plan = Plan(empty);
    view.OnMouseMove(0, empty);
    view.OnLButtonDown(kxm::MK_LBUTTON, empty);
    view.OnLButtonUp(0, empty);
    // Set for the right button alone; the three events before it are answered with 0.
    task.answer = 1;
    view.OnRButtonDown(0, empty);
    ASSERT_EQ(task.catches.size(), 4u);
    // The events were sent in the order of their flags, so the index in the list is at the same
    // time the expected flag.
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(task.catches[i].flags, i) << i;
        EXPECT_DOUBLE_EQ(task.catches[i].x, plan.x) << i;
        EXPECT_DOUBLE_EQ(task.catches[i].y, plan.y) << i;
    }

    task.catches.clear();
    // The click is exactly on point 17 with Ctrl held. The running task comes first: it gets the
    // one click, and the selection stays as it was.
    view.OnLButtonDown(kxm::MK_LBUTTON | kxm::MK_CONTROL, at);
    EXPECT_EQ(project.IsSelPoint(target), 0) << "with a task Ctrl-click does not select";
    EXPECT_EQ(task.catches.size(), 1u);
}

TEST_F(KxCoorViewInteraction2Test, TaskThatAcceptsSnappingGetsTheSnappedPoint)
{
    RecordingTask task;
    // Snapping needs both sides: the mode of the view and the consent of the task. Without the
    // consent the mouse position would arrive.
    task.pointSnap = 1;
    view.SetTaskDialog(&task);
    view.SetSnapMode(1);
    view.OnMouseMove(0, BelowTarget(14.0));
    view.OnLButtonDown(kxm::MK_LBUTTON, BelowTarget(14.0));
    ASSERT_EQ(task.catches.size(), 2u);
    // The move and the click both deliver the exact position of point 17 and not the place of the
    // mouse below it.
    for (const RecordingTask::Catch& c : task.catches) {
        EXPECT_DOUBLE_EQ(c.x, 130.0);
        EXPECT_DOUBLE_EQ(c.y, 215.0);
    }
}

TEST_F(KxCoorViewInteraction2Test, TaskWantingPointsGetsTheActivatedPointInsteadOfCoordinates)
{
    RecordingTask task;
    task.wanted = KxTaskDialog::kWantPoint;
    view.SetTaskDialog(&task);
    // Two pixels beside the point is still within the hit tolerance. The task gets the index of
    // the point, and no coordinates come in addition.
    view.OnLButtonDown(kxm::MK_LBUTTON, at + QPoint(2, 0));
    EXPECT_TRUE(task.catches.empty());
    EXPECT_EQ(task.points, std::vector<std::int64_t>{target});

    view.OnLButtonDown(kxm::MK_LBUTTON, QPoint(20, 20));
    EXPECT_EQ(task.catches.size(), 1u) << "no point there: the coordinates";
}

// ---- Pick list ----------------------------------------------------------------------------------------------------

TEST_F(KxCoorViewInteraction2Test, PickListOffersBothPointsAtOneSpotAndActivatesTheChosenOne)
{
    KxTestProject twin;
    // Points 50 and 51 share one position, which gives the list two candidates; 52 stands alone
    // and serves the case with a single one.
    twin.AddPoints({{"50", 160.0, 230.0, 1.0, "A"}, {"51", 160.0, 230.0, 2.0, "B"}, {"52", 100.0, 200.0, 3.0, "A"}});
    KxMainView twinView;
    ASSERT_TRUE(twinView.CreateView(nullptr, 0, &twin));
    twinView.GetWidget()->resize(300, 200);
    twinView.OnSize(300, 200);
    twinView.RefreshView(7, 0, nullptr);
    // Without this a click would activate an item directly and open no list.
    twin.SetElementsSel(1);

    twinView.OnLButtonDown(kxm::MK_LBUTTON, twinView.UtmToClient(160.0, 230.0));
    KxElementsDialog* list = twinView.GetElementsDialog();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCandidates().size(), 2u);
    EXPECT_EQ(list->GetWidget()->windowTitle(), QStringLiteral("Objektauswahl"));
    const std::int64_t second = twin.PointIndex("51");
    EXPECT_EQ(list->GetCandidates()[1].index, second);

    // Rows count from 0, so this is the second candidate, point 51. A plain click could not be
    // told to prefer it, as both points are equally near.
    list->ChooseRow(1);
    list->OnOK();
    // The view acts on the end of the list from the event loop, so the activation and the deletion
    // can be checked only after the events have run; the second round takes what the first one
    // queued.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(twinView.GetElementsDialog(), nullptr) << "the view deletes the list when it ends";
    // Starts with a value that is not expected, so the 0 for a point has to come from the call.
    unsigned kind = 9;
    EXPECT_EQ(twin.GetActiveItem(&kind), second);
    EXPECT_EQ(kind, 0u);

    // A single candidate needs no choice: the list object exists for a moment but has no window,
    // and once the events have run it is gone and point 52 is active.
    twinView.OnLButtonDown(kxm::MK_LBUTTON, twinView.UtmToClient(100.0, 200.0));
    ASSERT_NE(twinView.GetElementsDialog(), nullptr);
    EXPECT_FALSE(twinView.GetElementsDialog()->GetWidget()) << "one object: no window";
    QCoreApplication::processEvents();
    EXPECT_EQ(twinView.GetElementsDialog(), nullptr);
    EXPECT_EQ(twin.GetActiveItem(&kind), twin.PointIndex("52"));
}

TEST_F(KxCoorViewInteraction2Test, PickListRestrictsTheKindsAndNamesTheCaption)
{
    struct Case
    {
        unsigned wanted;
        std::size_t found;
        int twoColumns;
        const char* caption;
    };
    // The wanted kinds are bits: 1 for points, 2 for lines, 4 for axes, so 3 asks for points and
    // lines. With one kind wanted the list has two columns and a caption for that kind; with
    // several it needs the kind as a further column.
    const Case cases[] = {{KxCoorPickList::kAllKinds, 2, 0, "Objektauswahl"},
                          {0x01, 1, 1, "Punktauswahl"},
                          {0x02, 1, 1, "Linienauswahl"},
                          {0x04, 0, 1, "Achsauswahl"},
                          {0x03, 2, 0, "Objektauswahl"}};
    // Point 1 is the first vertex of L1: both lie at the click.
    for (const Case& c : cases) {
        EXPECT_EQ(KxCoorPickList::Search(project, 100.0, 200.0, 1.0, c.wanted).size(), c.found) << c.wanted;
        EXPECT_EQ(KxCoorPickList::IsTwoColumns(c.wanted), c.twoColumns) << c.wanted;
        EXPECT_EQ(KxCoorPickList::Caption(c.wanted), QString::fromUtf8(c.caption)) << c.wanted;
    }
    // The point comes before the line in the result, which the indexes below rely on.
    const auto found = KxCoorPickList::Search(project, 100.0, 200.0, 1.0, KxCoorPickList::kAllKinds);
    EXPECT_EQ(KxCoorPickList::RowColumns(project, found[0], KxCoorPickList::kAllKinds).mid(0, 2),
              (QStringList{QStringLiteral("PUNKT"), QStringLiteral("1")}));
    // Asked as a list of lines alone, the row has no column for the kind, so it begins with the
    // name.
    EXPECT_EQ(KxCoorPickList::RowColumns(project, found[1], 0x02).front(), QStringLiteral("L1"));
}

TEST_F(KxCoorViewInteraction2Test, PickedPointGoesToTheTaskAndFreeCoordinatesAsAClick)
{
    RecordingTask task;
    task.wanted = KxTaskDialog::kWantPoint;
    view.SetTaskDialog(&task);
    project.SetElementsSel(1);
    // The list has one candidate, so it ends by itself; the task gets the point once the queued
    // events have run.
    view.OnLButtonDown(kxm::MK_LBUTTON, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(task.points, std::vector<std::int64_t>{target});

    const QPoint empty(20, 20);
    // Nothing lies here, so the list has no candidate. The place then reaches the task as
    // coordinates with the flag 1, as if it had been clicked without the list.
    view.OnLButtonDown(kxm::MK_LBUTTON, empty);
    QCoreApplication::processEvents();
    ASSERT_EQ(task.catches.size(), 1u);
    EXPECT_EQ(task.catches[0].flags, 1u);
    EXPECT_DOUBLE_EQ(task.catches[0].x, Plan(empty).x);
}

// ---- Context menu -------------------------------------------------------------------------------------------------

TEST(KxCoorContextMenuTest, ActiveKindGreysAndInsertsBeforeCancel)
{
    // Reduces a menu to its ids, with 0 for a separator, so that whole menus can be compared as
    // lists of numbers.
    const auto ids = [](const std::vector<KxCoorContextMenu::Item>& items) {
        std::vector<unsigned> out;
        for (const auto& item : items)
            out.push_back(item.id);
        return out;
    };
    const auto greyed = [](const std::vector<KxCoorContextMenu::Item>& items) {
        std::vector<unsigned> out;
        for (const auto& item : items)
            if (!item.enabled) out.push_back(item.id);
        return out;
    };
    using M = KxCoorContextMenu;
    const std::vector<unsigned> base = ids(M::BaseItems());
    const auto withTail = [&base](std::vector<unsigned> tail) {
        // The base items end with the cancel command. It is left out of the copy, the additional
        // items follow, and it is put back as the last one.
        std::vector<unsigned> all(base.begin(), base.end() - 1);
        all.insert(all.end(), tail.begin(), tail.end());
        all.push_back(M::kCancel);
        return all;
    };
    struct Case
    {
        M::State state;
        std::vector<unsigned> ids;
        std::vector<unsigned> greyed;
    };
    // The starting state with nothing active. The states below are copies of it that change just
    // the fields their kind needs, so a new default here reaches all of them.
    M::State none;
    none.pointCount = 5;
    M::State point = none;
    // Copying, duplicating and pasting are all possible here, so nothing is greyed; the two links
    // add two consecutive ids and a separator before the cancel command.
    point.activeKind = 0;
    point.copyType = 0;
    point.duplicateType = 0;
    point.canPaste = 1;
    point.links = QStringList{QStringLiteral("http://a"), QStringLiteral("www.b.de")};
    M::State line = none;
    line.activeKind = 1;
    line.lineCount = 2;
    line.lineCanDraw = 1;
    M::State profile = none;
    profile.activeKind = 4;
    // One point in place of five: this is the one case in which the new line is greyed.
    profile.pointCount = 1;
    M::State dtm = none;
    dtm.activeKind = 2;
    M::State axis = none;
    axis.activeKind = 3;
    axis.axisHasGradient = 1;
    // Each row holds the state, all ids in menu order and the greyed ids. An item that does not
    // fit the active kind is either left out, like the line commands, or kept and greyed, like
    // renaming a profile.
    const Case cases[] = {
        {none, base, {M::kEdit, M::kView, M::kRename, M::kDelete, M::kDuplicate, M::kCopy, M::kPaste}},
        {point, withTail({M::kFirstLink, M::kFirstLink + 1, 0}), {}},
        {line,
         withTail({M::kDivideLine, M::kJoinLine, M::kReverseLine, 0, M::kProfile, 0}),
         {M::kDuplicate, M::kCopy, M::kPaste}},
        {profile, withTail({M::kProfile, 0}), {M::kNewLine, M::kRename, M::kDuplicate, M::kCopy, M::kPaste}},
        {dtm, base, {M::kView, M::kRename, M::kDelete, M::kDuplicate, M::kCopy, M::kPaste}},
        {axis, withTail({M::kProfile, 0}), {M::kDuplicate, M::kCopy, M::kPaste}},
    };
    for (const Case& c : cases) {
        const auto items = M::Build(c.state);
        EXPECT_EQ(ids(items), c.ids) << c.state.activeKind;
        // Sorted on both sides, so the greyed ids may be listed in any order; their places are
        // already covered by the comparison of all ids.
        auto expected = c.greyed;
        auto actual = greyed(items);
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
        EXPECT_EQ(actual, expected) << c.state.activeKind;
    }
    // This is the index at which the cancel command stands in the base menu, and so the place
    // where the first additional item goes.
    EXPECT_EQ(M::Build(point)[M::BaseItems().size() - 1].text, QStringLiteral("http://a"));
}

TEST(KxCoorContextMenuTest, HyperlinksComeFromTheFirstAttributesSplitAtArrows)
{
    // The limit of 2 takes in the first two parts. The first is no link, the second gives two at
    // the arrow, and the third is not looked at because it lies beyond the limit.
    EXPECT_EQ(KxCoorContextMenu::Hyperlinks(QStringLiteral("Baum|http://a.de>www.b.de|mailto:x@y.de"), 2),
              (QStringList{QStringLiteral("http://a.de"), QStringLiteral("www.b.de")}));
    // The limit may be larger than the number of parts; with no link among them the list is empty.
    EXPECT_TRUE(KxCoorContextMenu::Hyperlinks(QStringLiteral("Baum|Eiche"), 5).isEmpty());
}

TEST_F(KxCoorViewInteraction2Test, ContextMenuOnEmptyGroundOffersOnlyTheNewItems)
{
    // Nothing to paste: the process's clipboard may hold what an earlier test copied.
    QGuiApplication::clipboard()->clear();
    // The installed starter is what enables the commands for new items; the menu test with cases
    // below shows them greyed without one.
    RecordingStarter starter;
    kxw::test::ModalDriver modal;
    // The driver answers the menu in place of the user, and the returned id is carried out as the
    // chosen command.
    modal.onMenu([](const kxw::PopupMenuRecord&) { return int(KxCoorContextMenu::kNewPoint); });
    const QPoint empty(20, 20);
    view.OnRButtonDown(0, empty);
    ASSERT_EQ(modal.menus().size(), 1);
    const kxw::PopupMenuRecord& menu = modal.menus().front();
    QStringList enabled;
    QStringList greyed;
    // Separators have no text and are passed over; the others go to one of the two lists by their
    // state.
    for (int i = 0; i < menu.texts.size(); ++i)
        if (!menu.texts[i].isEmpty()) (menu.enabled[i] ? enabled : greyed) << menu.texts[i];
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("Neuer Punkt..."), QStringLiteral("Neue Polylinie..."),
                                    QStringLiteral("Neue Achse..."), QStringLiteral("Abbrechen\tESC")}));
    // Edit, view, rename, delete, duplicate, copy and paste: none of them has an item to work on.
    EXPECT_EQ(greyed.size(), 7);
    EXPECT_EQ(view.IsMenuShown(), 1);
    const KxPoint plan = Plan(empty);
    // The place of the right click becomes the place of the new point, written here without
    // decimals like in the starter; the last 1 says that a screen position came with it.
    EXPECT_EQ(starter.calls,
              QStringList{QStringLiteral("EditPoint 1 %1 %2 1 1").arg(plan.x, 0, 'f', 0).arg(plan.y, 0, 'f', 0)});
}

TEST_F(KxCoorViewInteraction2Test, ContextMenuOnAPointOrALineEnablesWhatHasAHandler)
{
    struct Case
    {
        bool starter;
        QPoint click;
        std::vector<unsigned> enabled;
    };
    using M = KxCoorContextMenu;
    // The item at the click can be duplicated and copied; with nothing on the clipboard there is nothing to paste.
    const Case cases[] = {
        {false, at, {M::kView, M::kRename, M::kDelete, M::kDuplicate, M::kCopy, M::kCancel}},
        {true,
         at,
         {M::kNewPoint, M::kNewLine, M::kNewAxis, M::kEdit, M::kView, M::kRename, M::kDelete, M::kDuplicate, M::kCopy,
          M::kCancel}},
        {false, onLine, {M::kView, M::kRename, M::kDelete, M::kDuplicate, M::kCopy, M::kReverseLine, M::kCancel}},
    };
    // The clipboard belongs to the whole desktop session, so its text is kept and put back at the
    // end.
    const QString clipboardText = QGuiApplication::clipboard()->text();
    QGuiApplication::clipboard()->clear();
    for (const Case& c : cases) {
        // The starter lives for one turn of the loop, and its destructor leaves none installed for
        // the next case.
        std::unique_ptr<RecordingStarter> starter = c.starter ? std::make_unique<RecordingStarter>() : nullptr;
        kxw::test::ModalDriver modal;
        // Answering 0 chooses nothing, so the menu is looked at without changing the project for
        // the next case.
        modal.onMenu([](const kxw::PopupMenuRecord&) { return 0; });
        view.OnRButtonDown(0, c.click);
        ASSERT_EQ(modal.menus().size(), 1);
        std::vector<unsigned> enabled;
        const kxw::PopupMenuRecord& menu = modal.menus().front();
        // Separators have the command 0 and are passed over. Without a starter, editing, the new
        // items, dividing and joining are not in the result, while reversing a line needs none.
        for (int i = 0; i < menu.commands.size(); ++i)
            if (menu.commands[i] && menu.enabled[i]) enabled.push_back(unsigned(menu.commands[i]));
        EXPECT_EQ(enabled, c.enabled) << c.starter << " " << c.click.x();
    }
    QGuiApplication::clipboard()->setText(clipboardText);
}

TEST_F(KxCoorViewInteraction2Test, ContextMenuOfALineWithHeightsOffersItsLongSection)
{
    // L1 has one vertex with a height: no long section (above). L2 runs over 1 and 41, both with heights.
    project.AddLine("L2", "", {project.PointIndex("1"), project.PointIndex("41")});
    view.RefreshView(7, 0, nullptr);
    kxw::test::ModalDriver modal;
    modal.onMenu([](const kxw::PopupMenuRecord&) { return 0; });
    // The middle of L2, which runs from (100, 200) to (105, 240), away from the points at its ends
    // so that the line is hit.
    view.OnRButtonDown(0, view.UtmToClient(102.5, 220.0));
    ASSERT_EQ(modal.menus().size(), 1);
    const kxw::PopupMenuRecord& menu = modal.menus().front();
    // This local name hides the fixture's position of point 17. Commands, texts and states of the
    // record run in parallel, so the index found here serves all three.
    const auto at = std::find(menu.commands.begin(), menu.commands.end(), int(KxCoorContextMenu::kProfile));
    ASSERT_NE(at, menu.commands.end());
    EXPECT_TRUE(menu.enabled[int(at - menu.commands.begin())]);
    EXPECT_EQ(menu.texts[int(at - menu.commands.begin())], QStringLiteral("Aufriss zeichnen"));
}

TEST_F(KxCoorViewInteraction2Test, ContextMenuCommandsDeleteAndReverseTheItemAtTheClick)
{
    kxw::test::ModalDriver modal;
    modal.onMenu([](const kxw::PopupMenuRecord&) { return int(KxCoorContextMenu::kReverseLine); });
    KxCoorLine* line = project.GetLine(0);
    const std::int64_t first = line->GetIndexOfVertex(0);
    // The right click first makes the line below it the active item, and the chosen command then
    // works on that item.
    view.OnRButtonDown(0, onLine);
    // The line is asked for again after the command; its first vertex is now point 40, the former
    // last one.
    EXPECT_EQ(project.GetLine(0)->GetIndexOfVertex(0), project.PointIndex("40")) << "reversed";
    EXPECT_NE(project.GetLine(0)->GetIndexOfVertex(0), first);

    // Replaces the answer for the next menu. The count is taken before the click, so that exactly
    // one point has to go.
    modal.onMenu([](const kxw::PopupMenuRecord&) { return int(KxCoorContextMenu::kDelete); });
    const std::int64_t points = project.GetPointCount();
    view.OnRButtonDown(0, at);
    EXPECT_EQ(project.GetPointCount(), points - 1);
    EXPECT_LT(project.PointIndex("17"), 0);
}

// ---- Cursor, double click and commands ----------------------------------------------------------------------------

TEST_F(KxCoorViewInteraction2Test, CursorFollowsZoomHotItemsAndTheTask)
{
    QWidget* widget = view.GetWidget();
    // Empty ground and no task: the plain arrow is the starting state for the changes below.
    view.OnSetCursor(QPoint(20, 20));
    EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);
    project.ActivatePoint(target);
    view.OnSetCursor(at);
    EXPECT_EQ(widget->cursor().shape(), Qt::PointingHandCursor) << "over the active point";
    // Same place as before, where the hand was shown: zooming comes before the item under the
    // mouse.
    view.SetZooming(1);
    view.OnSetCursor(at);
    EXPECT_EQ(widget->cursor().shape(), Qt::CrossCursor);
    view.SetZooming(0);

    RecordingTask task;
    task.ownCursor = 1;
    view.SetTaskDialog(&task);
    // A cursor that the view does not set in the steps above. If the view changed the cursor in
    // spite of the task, it would no longer be found.
    widget->setCursor(Qt::WaitCursor);
    view.OnSetCursor(QPoint(20, 20));
    EXPECT_EQ(widget->cursor().shape(), Qt::WaitCursor) << "the task's own cursor stays";
}

TEST_F(KxCoorViewInteraction2Test, DoubleClickEditsTheItemThereUnlessATaskRunsOrTheProjectIsLocked)
{
    RecordingStarter starter;
    // The press goes first, as it does with a real mouse; it makes the item active, and the double
    // click then edits the active item.
    Press(QEvent::MouseButtonPress, Qt::LeftButton, at);
    Press(QEvent::MouseButtonDblClick, Qt::LeftButton, at);
    // All zeros: an existing point is edited, so no position and no screen point are handed over.
    EXPECT_EQ(starter.calls, QStringList{QStringLiteral("EditPoint 0 0 0 0 0")});

    starter.calls.clear();
    Press(QEvent::MouseButtonPress, Qt::LeftButton, onLine);
    Press(QEvent::MouseButtonDblClick, Qt::LeftButton, onLine);
    // A line is edited at a place, so the position of the double click goes along and the last
    // value is 1.
    const KxPoint plan = Plan(onLine);
    EXPECT_EQ(starter.calls,
              QStringList{QStringLiteral("EditPolyline 0 %1 %2 1").arg(plan.x, 0, 'f', 0).arg(plan.y, 0, 'f', 0)});

    starter.calls.clear();
    kxw::RecordingBeep beep;
    // With the lock on, the double click on the line gives the exclamation beep and starts no
    // editing.
    project.LockEdit(1);
    view.OnLButtonDblClk(0, onLine);
    EXPECT_TRUE(starter.calls.isEmpty());
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
    // Taken off before the next step, so that the running task alone can be the reason why nothing
    // starts.
    project.LockEdit(0);

    RecordingTask task;
    view.SetTaskDialog(&task);
    view.OnLButtonDblClk(0, onLine);
    EXPECT_TRUE(starter.calls.isEmpty()) << "ignored while a task runs";
}

TEST_F(KxCoorViewInteraction2Test, DeleteUndoAndRedoOfTheActivePoint)
{
    kxw::RecordingBeep beep;
    KxRecordingFeedback feedback;
    // With nothing active the command gives one beep and changes nothing.
    project.ClearActivated();
    view.OnDelete(feedback);
    EXPECT_EQ(beep.Count(), 1) << "nothing active";

    project.ActivatePoint(target);
    view.OnDelete(feedback);
    EXPECT_LT(project.PointIndex("17"), 0);
    view.Undo();
    // Looked up by name again, since the index from before the deletion need not hold after the
    // undo.
    const std::int64_t back = project.PointIndex("17");
    ASSERT_GE(back, 0);
    EXPECT_EQ(Active(), back) << "the point brought back is shown";
    view.Redo();
    EXPECT_LT(project.PointIndex("17"), 0);
}

TEST_F(KxCoorViewInteraction2Test, RenameGivesThePointTheNewNameAndSkipsTheSameName)
{
    kxw::test::ModalDriver modal;
    // Template 2030 is the box that asks for a name and 2031 its input field. The script has to be
    // there before the command runs, because the box is modal.
    modal.onModal(2030, [](kxw::test::UiProbe& box) {
        box.type(2031, QStringLiteral("17A"));
        box.click(IDOK);
    });
    KxRecordingFeedback feedback;
    project.ActivatePoint(target);
    view.OnRename(feedback);
    EXPECT_EQ(project.GetPointName(target, 0), QStringLiteral("17A"));
    EXPECT_LT(project.PointIndex("17"), 0);

    // The second box is closed without an answer, so the name from the first renaming has to
    // remain.
    modal.onModal(2030, [](kxw::test::UiProbe& box) { box.close(); });
    project.ActivatePoint(target);
    view.OnRename(feedback);
    EXPECT_EQ(project.GetPointName(target, 0), QStringLiteral("17A")) << "cancel keeps the name";
}

TEST_F(KxCoorViewInteraction2Test, ContextMenuDuplicatesCopiesAndPastesThePointAtTheClick)
{
    const QString clipboardText = QGuiApplication::clipboard()->text();
    kxw::test::ModalDriver modal;
    modal.onModal(2030, [](kxw::test::UiProbe& box) {
        box.type(2031, QStringLiteral("17D"));
        box.click(IDOK);
    });
    modal.onMenu([](const kxw::PopupMenuRecord&) { return int(KxCoorContextMenu::kDuplicate); });
    // The command asks for the name of the new point, which the script above answers. The copy
    // gets the position of its original and becomes the active item.
    view.OnRButtonDown(0, at);
    const std::int64_t copy = project.PointIndex("17D");
    ASSERT_GE(copy, 0);
    EXPECT_EQ(project.GetPoint(copy).x, project.GetPoint(target).x);
    EXPECT_EQ(Active(), copy);

    // Copy the copy, delete it, paste it back; the paste is one undo step.
    modal.onMenu([](const kxw::PopupMenuRecord&) { return int(KxCoorContextMenu::kCopy); });
    view.OnRButtonDown(0, at);
    // Point 17 and its copy 17D now lie at the same spot. The beginning "17" holds for either of
    // them, so it does not matter which one the click finds.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("17")));
    // The selection is cleared and the copy made active, so that the deletion works on the copy
    // alone.
    project.ClearPointSel();
    project.ActivatePoint(copy);
    KxRecordingFeedback feedback;
    feedback.SetDefaultAnswer(1);
    view.OnDelete(feedback);
    ASSERT_LT(project.PointIndex("17D"), 0);
    project.ActivatePoint(target);
    // A known text in place of what the copying left: name, east and north parted by tabs, one
    // point in a line.
    QGuiApplication::clipboard()->setText(QStringLiteral("17D\t130\t215\r\n"));
    EXPECT_EQ(view.CanPaste(), 1);
    view.OnPaste(feedback);
    EXPECT_GE(project.PointIndex("17D"), 0);
    // A single undo has to take the whole paste back.
    project.Undo();
    EXPECT_LT(project.PointIndex("17D"), 0);
    QGuiApplication::clipboard()->setText(clipboardText);
}

TEST_F(KxCoorViewInteraction2Test, EditMenuCopiesTheActiveItemOrTheSelectionByItsOwnCommand)
{
    const QString clipboardText = QGuiApplication::clipboard()->text();
    // Asks the view for the state of a command in the way a menu or toolbar does, through the
    // update message, and returns what the view set.
    const auto enabled = [this](unsigned id) {
        kxw::TestCmdUI ui;
        ui.m_nID = id;
        EXPECT_TRUE(view.OnCmdMsg(id, kxw::CN_UPDATE_COMMAND_UI, &ui)) << id;
        return ui.enabled;
    };
    using M = KxCoorContextMenu;
    project.ClearPointSel();
    project.ActivatePoint(target);
    // The two copy commands are judged separately: an active item enables the one, a selected
    // point the other.
    EXPECT_TRUE(enabled(M::kCopyActive));
    EXPECT_FALSE(enabled(M::kCopySelection)) << "nothing selected";

    const std::int64_t other = project.PointIndex("1");
    // Point 1 is selected while 17 stays active, so each command has a different point to copy.
    project.SetPointSel(other, 1);
    EXPECT_TRUE(enabled(M::kCopySelection));
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(view.OnCmdMsg(M::kCopyActive, kxw::CN_COMMAND));
    // The tab after the name matters: without it the "1" expected below would also match a text
    // that starts with 17.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("17\t")))
        << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(view.OnCmdMsg(M::kCopySelection, kxw::CN_COMMAND));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("1\t")))
        << QGuiApplication::clipboard()->text().toStdString();
    QGuiApplication::clipboard()->setText(clipboardText);
}

TEST_F(KxCoorViewInteraction2Test, DuplicateAsksAgainWhileTheNameIsNotValid)
{
    kxw::test::ModalDriver modal;
    int asked = 0;
    // Each turn adds one script, and the boxes use them in this order. The text is captured by
    // value, as the script runs long after its turn of the loop.
    for (const QString& typed : {QStringLiteral("17;1"), QStringLiteral("17E")})
        modal.onModal(2030, [&asked, typed](kxw::test::UiProbe& box) {
            ++asked;
            box.type(2031, typed);
            box.click(IDOK);
        });
    KxRecordingFeedback feedback;
    project.ActivatePoint(target);
    const std::int64_t points = project.GetPointCount();
    view.OnDuplicate(QPoint(10, 10), feedback);
    // The name with the semicolon is refused with one message, and the box comes again. The second
    // name is accepted, and just one point is added.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(feedback.Questions().size(), 1) << "the invalid name is reported";
    EXPECT_GE(project.PointIndex("17E"), 0);
    EXPECT_EQ(project.GetPointCount(), points + 1);
}

TEST_F(KxCoorViewInteraction2Test, CommandsAreEnabledByTheActiveItemAndSnapData)
{
    EXPECT_EQ(view.CanViewActive(), 0);
    project.ActivatePoint(target);
    EXPECT_EQ(view.CanViewActive(), 1);
    EXPECT_EQ(view.CanRenameActive(), 1);
    EXPECT_EQ(view.CanEditActive(), 0) << "no editing task without a starter";
    {
        // Editing is possible only while this object lives; its destructor at the end of the block
        // leaves no starter installed.
        RecordingStarter starter;
        EXPECT_EQ(view.CanEditActive(), 1);
    }
    project.ActivateItem(unsigned(KxCoorBase::kActiveProfile), 0);
    EXPECT_EQ(view.CanRenameActive(), 0) << "profiles are not renamed";

    view.SetSnapMode(1);
    EXPECT_EQ(view.CanSnapPoint(), 1);
    // A project without points or back scenes and a view that has no window: the question needs
    // just the project.
    KxTestProject bare;
    KxMainView bareView;
    bareView.SetBase(&bare);
    bareView.SetSnapMode(1);
    // The question has a side effect: finding nothing to snap to, it also sets the snap mode back
    // to 0, which the next check reads.
    EXPECT_EQ(bareView.CanSnapPoint(), 0);
    EXPECT_EQ(bareView.GetSnapMode(), 0) << "no points and no back scenes switch snapping off";

    // The command is a switch: the first call turns the pick list on and the second one off again.
    view.OnSelectElements();
    EXPECT_EQ(project.GetElementsSel(), 1);
    view.OnSelectElements();
    EXPECT_EQ(project.GetElementsSel(), 0);
}

TEST_F(KxCoorViewInteraction2Test, SelectAllVisiblePointsAndDeleteTheSelection)
{
    // Points 1 and 41 have the object type A, which is hidden.
    project.SetObjTypeVisibility(project.GetObjTypeIndex(project.PointIndex("41")), 0);
    view.SelectAllVisiblePoints();
    // Points 17 and 40 of type B are left. The hidden points 1 and 41 must not be selected, since
    // the deletion below would take them along unseen.
    EXPECT_EQ(project.GetSelPointCount(), 2);
    EXPECT_EQ(project.IsSelPoint(project.PointIndex("41")), 0);
    EXPECT_EQ(project.IsSelPoint(target), 1);
    QString text;
    project.GetSelPointCount(&text);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(view.GetResultText(), text) << "without a task the selection is the result";

    KxRecordingFeedback feedback;
    // Every question of the deletion is answered with 1, so that it goes through without a user.
    feedback.SetDefaultAnswer(1);
    view.DeleteSelected(feedback);
    EXPECT_LT(project.PointIndex("17"), 0);
    EXPECT_LT(project.PointIndex("40"), 0);
    // Point 41 was not selected and survives, although it belongs to the same project.
    EXPECT_GE(project.PointIndex("41"), 0);

    const std::int64_t left = project.GetPointCount();
    view.DeleteSelected(feedback);
    EXPECT_EQ(project.GetPointCount(), left) << "nothing selected: nothing done";
}

TEST_F(KxCoorViewInteraction2Test, KeysOfTheViewRunItsCommands)
{
    const auto key = [this](int qtKey) {
        // A QKeyEvent starts out accepted, and a widget that has no use for the key ignores it.
        // The result therefore tells whether the view took the key.
        QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(view.GetWidget(), &event);
        return event.isAccepted();
    };
    project.ActivatePoint(target);
    EXPECT_TRUE(key(Qt::Key_Delete));
    EXPECT_LT(project.PointIndex("17"), 0) << "Delete deletes the active point";
    EXPECT_FALSE(key(Qt::Key_A)) << "other keys are left to the window";

    kxw::RecordingBeep beep;
    // Point 17 has just been deleted, so nothing is active. The key respects the greyed command in
    // place of running it into the beep.
    key(Qt::Key_F4);
    EXPECT_EQ(beep.Count(), 0) << "F4 with nothing active is greyed: no edit, no beep";
    RecordingStarter starter;
    project.ActivatePoint(project.PointIndex("41"));
    key(Qt::Key_F4);
    EXPECT_EQ(starter.calls, QStringList{QStringLiteral("EditPoint 0 0 0 0 0")});
}

TEST_F(KxCoorViewInteraction2Test, RightClickWithAltFitsAndAHiddenTaskIsClosedInsteadOfAMenu)
{
    kxw::test::ModalDriver modal;
    // Zooms in first, so that fitting the whole project has to make the scale smaller again.
    view.OnMouseWheel(120, QPoint(150, 100));
    const double zoomed = view.GetScale();
    // The key state is shared by the whole process, so Alt is released directly after the click;
    // otherwise the next right click would fit again.
    kxw::KeyState::Instance().SetDown(kxm::VK_MENU, true);
    view.OnRButtonDown(0, QPoint(150, 100));
    kxw::KeyState::Instance().SetDown(kxm::VK_MENU, false);
    EXPECT_LT(view.GetScale(), zoomed) << "Alt and the right button fit the whole project";

    RecordingTask task;
    // Hidden and answering 0 to the right button: the task still gets the click with the flag 3,
    // and no menu may follow it.
    task.hidden = 1;
    task.answer = 0;
    view.SetTaskDialog(&task);
    view.OnRButtonDown(0, QPoint(20, 20));
    ASSERT_EQ(task.catches.size(), 1u);
    EXPECT_EQ(task.catches[0].flags, 3u);
    EXPECT_TRUE(modal.menus().isEmpty()) << "the hidden task is closed, no menu";
}

TEST_F(KxCoorViewInteraction2Test, ContextMenuOffersThePointsHyperlinksAndOpensTheChosenOne)
{
    KxCoreServices& services = KxCoreServices::Get();
    // The settings belong to the shared services, so the old values are kept here and put back at
    // the end.
    const int oldLinks = services.GetSetting(KxCoreServices::kListHyperlinks);
    const int oldParts = services.GetSetting(KxCoreServices::kMaxAtt);
    services.SetSetting(1, KxCoreServices::kListHyperlinks);
    // The limit of 3 reaches far enough to take in attribute 2, which holds the links.
    services.SetSetting(3, KxCoreServices::kMaxAtt);
    project.SetPointAttribute(target, 1, QStringLiteral("Schacht"));
    // One attribute with two links, parted by the arrow, which become two menu items.
    project.SetPointAttribute(target, 2, QStringLiteral("http://kanal.example/s17>www.example.org"));
    QStringList opened;
    // Takes the place of opening a browser: the address is recorded. The function captures a local
    // list by reference, so it has to be taken out before the test ends.
    KxFileAPI::SetUrlOpener([&opened](const QString& url) {
        opened << url;
        return true;
    });

    kxw::test::ModalDriver modal;
    // The links have consecutive ids, so this one is the second link.
    modal.onMenu([](const kxw::PopupMenuRecord&) { return int(KxCoorContextMenu::kFirstLink + 1); });
    view.OnRButtonDown(0, at);
    ASSERT_EQ(modal.menus().size(), 1);
    const kxw::PopupMenuRecord& menu = modal.menus().front();
    const int first = int(menu.commands.indexOf(int(KxCoorContextMenu::kFirstLink)));
    ASSERT_GE(first, 0);
    // The two links follow each other directly, and the third, empty text is the separator after
    // them.
    EXPECT_EQ(menu.texts.mid(first, 3),
              (QStringList{QStringLiteral("http://kanal.example/s17"), QStringLiteral("www.example.org"), QString()}));
    EXPECT_EQ(menu.commands.last(), int(KxCoorContextMenu::kCancel)) << "links come before \"Abbrechen\"";
    ASSERT_EQ(opened.size(), 1) << "the second link was chosen";
    // Compared at the end, so that a prefix before the address is allowed.
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("www.example.org"))) << opened[0].toStdString();

    KxFileAPI::SetUrlOpener({});
    services.SetSetting(oldLinks, KxCoreServices::kListHyperlinks);
    services.SetSetting(oldParts, KxCoreServices::kMaxAtt);
}

TEST_F(KxCoorViewInteraction2Test, RenameToTheSameNameInAnotherCaseDoesNothingWhenTheStoreIgnoresCase)
{
    // The test makes sense only if names differing in case count as equal, so this is checked
    // first and stops the test if it does not hold.
    ASSERT_EQ(KxPointArray::CompareName(QStringLiteral("17A"), QStringLiteral("17a")), 0) << "the store ignores case";
    KxRecordingFeedback feedback;
    const auto rename = [&](const QString& name) {
        // Each call has a driver of its own with one script for the name box.
        kxw::test::ModalDriver modal;
        modal.onModal(2030, [name](kxw::test::UiProbe& box) {
            box.type(2031, name);
            box.click(IDOK);
        });
        project.ActivatePoint(target);
        view.OnRename(feedback);
    };
    rename(QStringLiteral("17A"));
    // The typed name equals the present one for the store, so it is taken as no change and the
    // spelling with the capital letter stays.
    rename(QStringLiteral("17a"));
    EXPECT_EQ(project.GetPointName(target, 0), QStringLiteral("17A"));
}

TEST_F(KxCoorViewInteraction2Test, RenameOfAPointFollowsTheNameRulesAndTheSnapLabelShowsTheResult)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> typed; ///< one entry per rename box; null closes it
        int unique;
        int clashBoxes;     ///< clash dialogs shown, each cancelled
        QStringList names;  ///< the project's points in store order afterwards
        int refusals;       ///< messages about an invalid name
        const char* label;  ///< the snap label over the renamed point
    };
    // The points in store order: 1, 17 (the target, snapped), 40, 41.
    const Case cases[] = {
        {"a free name", {"17A"}, 0, 0, {"1", "17A", "40", "41"}, 0, "17A"},
        {"a taken name without unique names, clash cancelled", {"40"}, 0, 1, {"1", "17", "40", "41"}, 0, "17"},
        {"a taken name, unique names, clash cancelled", {"40"}, 1, 1, {"1", "17", "40", "41"}, 0, "17"},
        {"the same name", {"17"}, 1, 0, {"1", "17", "40", "41"}, 0, "17"},
        {"an empty name is refused and asked again", {"", nullptr}, 1, 0, {"1", "17", "40", "41"}, 1, "17"},
    };
    const QStringList initial{"1", "17", "40", "41"};
    // The picture of a view opened afresh on the project, snapped to the target like the renaming view.
    const auto freshPicture = [&] {
        KxMainView fresh;
        fresh.CreateView(nullptr, 0, &project);
        fresh.GetWidget()->resize(300, 200);
        fresh.OnSize(300, 200);
        fresh.RefreshView(7, 0, nullptr);
        fresh.SetSnapMode(1);
        // The marker and its label belong to the mouse position, so the new view needs a move to
        // the target too before the pictures can be equal.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), fresh.GetWidget()->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(fresh.GetWidget(), &move);
        return fresh.Render();
    };
    view.SetSnapMode(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxCoreServices::Get().SetSetting(c.unique, KxCoreServices::kUnique);
        kxw::test::ModalDriver modal;
        for (const char* typed : c.typed)
            modal.onModal(2030, [typed](kxw::test::UiProbe& box) {
                // A null entry ends the box without an answer; any other one is typed and
                // confirmed.
                if (!typed) return box.close();
                box.type(2031, QString::fromUtf8(typed));
                box.click(IDOK);
            });
        for (int i = 0; i < c.clashBoxes; ++i)
            modal.onModal(5430, [](kxw::test::UiProbe& box) { box.click(IDCANCEL); });
        // Snaps to the target before the renaming. No move follows afterwards, so the view itself
        // has to bring the label up to date.
        Press(QEvent::MouseMove, Qt::NoButton, at);
        ASSERT_EQ(view.GetSnappedPoint().text, QStringLiteral("17"));
        KxRecordingFeedback feedback;
        // Hands the clash decision to the real dialog, which the script for 5430 then answers.
        feedback.DecideWith(&KxDecisionDialogs::Show);
        project.ActivatePoint(target);
        view.OnRename(feedback);
        // Set back directly after the command, as the setting is shared and the checks below do
        // not need it.
        KxCoreServices::Get().SetSetting(0, KxCoreServices::kUnique);
        // Each expected box was shown and no other: the name boxes plus the clash boxes, so 2 for
        // the refused empty name and 2 for a cancelled clash.
        EXPECT_EQ(modal.dialogs().size(), qsizetype(c.typed.size() + std::size_t(c.clashBoxes)));
        EXPECT_EQ(PointNames(), c.names);
        EXPECT_EQ(feedback.Questions().size(), c.refusals);
        EXPECT_EQ(view.GetSnappedPoint().text.toStdString(), c.label) << "the label follows without a move";
        // A name drawn earlier and not renewed would make this picture differ from the one of the
        // new view.
        EXPECT_TRUE(view.Render() == freshPicture()) << "the plan and its snap label as a new view draws them";
        // A cancelled or refused renaming leaves no step behind; undoing then would take back
        // something older.
        if (PointNames() != initial) project.Undo();
        ASSERT_EQ(PointNames(), initial);
    }
}

TEST_F(KxCoorViewInteraction2Test, RenamingOntoANameInUseAsksTheClashDecisionAlsoWithoutUniqueNames)
{
    // The user names this one point: a name that another point holds brings the clash decision whether or not the
    // project demands unique names, and no answer leaves two points of the name. "17" (130, 215, 51) is renamed
    // "40", which the point at (190, 205) without height holds.
    using Probe = kxw::test::UiProbe;
    struct Case
    {
        const char* what;
        std::function<void(Probe&)> answer;
        QStringList names; ///< the project's points in store order afterwards
        double eastOf40;   ///< of the one point "40" afterwards
    };
    // The position and the height of the old (5441, 5450) or of the new point (5442, 5451).
    const auto values = [](int position, int height) {
        // Builds the answer for a merge: one choice for the position, one for the height, then OK.
        // The two ids are captured by value, as the answer outlives this call.
        return [position, height](Probe& box) {
            box.click(position);
            box.click(height);
            box.click(IDOK);
        };
    };
    // After a merge one point "40" is left, and its easting tells whose position won: 190 is that
    // of the existing point, 130 that of the renamed one.
    const Case cases[] = {
        {"cancelled: both keep their names", [](Probe& box) { box.click(IDCANCEL); }, {"1", "17", "40", "41"}, 190.0},
        {"the existing point is kept, the renamed one gives way", values(5441, 5450), {"1", "40", "41"}, 190.0},
        {"the renamed point takes the existing one's place", values(5442, 5451), {"1", "40", "41"}, 130.0},
        {"the renamed point gets another name",
         [](Probe& box) {
             // Chooses another name for the renamed point and types it; both points then remain,
             // and "40" is not moved.
             box.click(5444);
             box.type(5431, QStringLiteral("17B"));
             box.click(IDOK);
         },
         {"1", "17B", "40", "41"},
         190.0},
    };
    const QStringList initial{"1", "17", "40", "41"};
    // Every case runs with both settings and has the same expected result, which is the point of
    // the test.
    for (const int unique : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", UNIQUE " << unique);
            KxCoreServices::Get().SetSetting(unique, KxCoreServices::kUnique);
            kxw::test::ModalDriver modal;
            modal.onModal(2030, [](Probe& box) {
                box.type(2031, QStringLiteral("40"));
                box.click(IDOK);
            });
            modal.onModal(5430, c.answer);
            KxRecordingFeedback feedback;
            feedback.DecideWith(&KxDecisionDialogs::Show);
            // Looked up by name in each turn, because a merge takes the point away and the undo
            // brings it back.
            project.ActivatePoint(project.PointIndex("17"));
            view.OnRename(feedback);
            KxCoreServices::Get().SetSetting(0, KxCoreServices::kUnique);
            EXPECT_EQ(modal.dialogs().size(), 2) << "the name box and the clash decision";
            EXPECT_EQ(PointNames(), c.names);
            ASSERT_GE(project.PointIndex("40"), 0);
            // The position is copied and not computed, so an exact comparison is fine.
            EXPECT_EQ(project.GetPoint(project.PointIndex("40")).x, c.eastOf40);
            if (PointNames() != initial) project.Undo();
            ASSERT_EQ(PointNames(), initial) << "one undo step";
            // The undo has to restore the position as well as the names, since a merge may have
            // moved the point.
            EXPECT_EQ(project.GetPoint(project.PointIndex("40")).x, 190.0);
        }
    }
}

namespace
{
TEST_F(KxCoorViewInteraction2Test, TheRunningTasksPreviewIsDrawnOverThePlan)
{
    RecordingTask task;
    // The mark is the position of point 17, so the preview covers the pixel that the fixture keeps
    // for this point.
    task.mark = KxPoint(130.0, 215.0);
    const QColor green(0, 255, 0);
    // Without a task this pixel must not be green, or the check after it would prove nothing.
    EXPECT_NE(view.Render().pixelColor(at), green);
    view.SetTaskDialog(&task);
    EXPECT_EQ(view.Render().pixelColor(at), green) << "the preview at the task's plan position";
    view.SetTaskDialog(nullptr);
    EXPECT_NE(view.Render().pixelColor(at), green) << "no task, no preview";
}
} // namespace
