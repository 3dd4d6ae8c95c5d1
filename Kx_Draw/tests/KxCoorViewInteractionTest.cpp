// Tests of the interaction of a project plan view: a click activates within the hit tolerance, Ctrl-click toggles
// the selection, snapping catches a point within five tolerances, tool tips and their cut, hyperlinks that must not
// start programs, the Alt key as the zoom key, and the view bar in the project window.

#include "project/KxCoorViewPick.h"

#include "KxCoorDisplayTestSupport.h"
#include "KxProjectWindowTestSupport.h"
#include "files/KxFileAPI.h"
#include "framework/ui/KxToolBar.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxMainView.h"
#include "api/ui/KxTaskDialog.h"
#include "project/ui/KxViewBar.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWidget>

#include <cmath>
#include <memory>

using kxcoordisplaytest::KxTestProject;
using kxcoordisplaytest::PointSpec;

namespace
{
/// Records the keys that reach a window.
class KeyCounter : public QObject
{
public:
    // Holds the keys in the order of arrival, so that a test can check both which key came and how
    // often.
    QList<int> keys;

protected:
    // Returning false lets the event go on to the watched window, which handles the key as it
    // would without the filter.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) keys << static_cast<QKeyEvent*>(event)->key();
        return false;
    }
};

// One project with four points and a view fitted to them. Point 17 is the target of the tests: its
// client position and the view's hit tolerance are measured once, after the fit, and stay valid
// only while the window size and scale don't change.
class KxCoorViewInteractionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.AddPoints({{"1", 100.0, 200.0, 50.0, "A"},
                           {"17", 130.0, 215.0, 51.0, "B"},
                           {"40", 190.0, 205.0, 1e100, "B"},
                           {"41", 105.0, 240.0, 49.5, "A"}});
        // A failed assertion here ends SetUp, and gtest then leaves out the test body, so no test
        // runs on a view without a window.
        ASSERT_TRUE(view.CreateView(nullptr, 0, &project));
        view.GetWidget()->resize(300, 200);
        // OnSize is called directly so that the view knows its size without waiting for a resize
        // event. The size has to be set before the refresh, and the client position of point 17
        // can only be asked after it.
        view.OnSize(300, 200);
        view.RefreshView(7, 0, nullptr);
        target = project.PointIndex("17");
        at = view.UtmToClient(130.0, 215.0);
        tolerance = view.GetHitTolerance();
    }
    // The opener is set through a static function and outlives the test, while the hyperlink
    // test's opener holds a reference to a local list. TearDown also runs after a failed
    // assertion, so that reference never reaches the next test.
    void TearDown() override { KxFileAPI::SetUrlOpener({}); }

    /// The client point that many typographic points (as the view's tolerance counts them) below point 17.
    QPoint BelowTarget(double points) const { return at + QPoint(0, int(std::lround(points * tolerance / 3.0))); }
    // The number of the active item, -1 if there is none. The kind is fetched because the call
    // wants it, but it is dropped, so the tests compare numbers only.
    std::int64_t Active() const
    {
        unsigned kind = 0;
        return project.GetActiveItem(&kind);
    }

    // Declared before the view, which is given its address: members are destroyed in reverse
    // order, so the view goes first.
    KxTestProject project;
    KxMainView view;
    std::int64_t target = -1;
    QPoint at;
    int tolerance = 0;
};
} // namespace

TEST_F(KxCoorViewInteractionTest, ClickActivatesOnlyWithinTheHitTolerance)
{
    // With a tolerance of 1 the second case below would have offset 0 and repeat the first one.
    ASSERT_GE(tolerance, 3);
    struct Case
    {
        int offset;
        std::int64_t active;
    };
    // For a tolerance of 3 the offsets are 0, 2 and 5. The edge itself is left out, since the
    // client position of the point is a whole pixel and may be off by a fraction.
    for (const Case& c : {Case{0, target}, Case{tolerance - 1, target}, Case{tolerance + 2, -1}}) {
        // Without this the second case would pass on the activation left by the first, even if its
        // own click did nothing.
        project.ClearActivated();
        view.OnLButtonDown(kxm::MK_LBUTTON, at + QPoint(c.offset, 0));
        EXPECT_EQ(Active(), c.active) << "offset " << c.offset;
    }
}

TEST_F(KxCoorViewInteractionTest, CtrlClickTogglesTheSelection)
{
    const unsigned ctrl = kxm::MK_LBUTTON | kxm::MK_CONTROL;
    // One pixel off in both directions: selecting needs no exact hit either.
    view.OnLButtonDown(ctrl, at + QPoint(1, 1));
    EXPECT_NE(project.IsSelPoint(target), 0);
    EXPECT_EQ(Active(), target) << "a newly selected point becomes active";

    view.OnLButtonDown(ctrl, at);
    EXPECT_EQ(project.IsSelPoint(target), 0);
    EXPECT_EQ(Active(), -1) << "a deselected point leaves no active item";

    // The previous click has emptied the selection, so a count of zero here means that this click
    // added nothing.
    view.OnLButtonDown(ctrl, QPoint(0, 0));
    EXPECT_EQ(project.GetSelPointCount(), 0) << "Ctrl-click on empty ground selects nothing";
}

TEST_F(KxCoorViewInteractionTest, SnappingCatchesAPointWithinFiveTolerances)
{
    view.SetSnapMode(1);
    // The tolerance counts as 3 points, so the snap radius of five tolerances is 15 points. With a
    // tolerance of 4 pixels, 14 points are 18.67, rounded to 19 pixels, inside the radius of 20;
    // 16 points are 21 pixels and outside.
    view.OnMouseMove(0, BelowTarget(14.0));
    KxSnapPoint snap = view.GetSnappedPoint();
    EXPECT_EQ(int(snap.kind), KxCoorViewPick::kSnapProjectPoint);
    EXPECT_EQ(snap.text.trimmed(), QStringLiteral("17"));
    // The snapped position is that of the point itself with its height, not the place under the
    // cursor.
    EXPECT_DOUBLE_EQ(snap.x, 130.0);
    EXPECT_DOUBLE_EQ(snap.z, 51.0);

    // A plain click there takes the snapped point.
    view.OnLButtonDown(kxm::MK_LBUTTON, BelowTarget(14.0));
    // The click is about 4.7 tolerances away, too far for a direct hit. The point can only become
    // active through the snap of the preceding mouse move.
    EXPECT_EQ(Active(), target);

    view.OnMouseMove(0, BelowTarget(16.0));
    EXPECT_EQ(int(view.GetSnappedPoint().kind), 0) << "16 points is outside the snap radius";

    view.SetSnapMode(0);
    // The same place caught the point above, so the snap mode is the only difference. The move is
    // repeated because the snapped point is that of the latest mouse move.
    view.OnMouseMove(0, BelowTarget(14.0));
    EXPECT_EQ(int(view.GetSnappedPoint().kind), 0) << "no snapping while it is off";
}

TEST_F(KxCoorViewInteractionTest, ToolTipNamesThePointUnderTheCursor)
{
    // Only the start is compared, as further text may follow the point number.
    EXPECT_TRUE(view.GetTipText(at).startsWith(QStringLiteral("17")));
    EXPECT_TRUE(view.GetTipText(at + QPoint(tolerance + 2, 0)).isEmpty());
    EXPECT_TRUE(view.GetTipText(QPoint(-5, -5)).isEmpty()) << "outside the client";
}

TEST(KxCoorViewPickTest, TipTextsLoseTrailingBlanksAndAreCutTo79Characters)
{
    const QString long80(80, u'x');
    struct Case
    {
        QString text;
        QString expected;
    };
    // The third text has 81 characters with its line end, yet keeps all 79 letters: the line end
    // costs none of the allowed length. A text of blanks only becomes empty, and a null QString
    // compares equal to an empty one.
    for (const Case& c :
         {Case{QStringLiteral("17 51.000  \r\n"), QStringLiteral("17 51.000")}, Case{long80, long80.left(79)},
          Case{QString(79, u'y') + QStringLiteral("\r\n"), QString(79, u'y')},
          Case{QStringLiteral(" \r\n"), QString()}})
        EXPECT_EQ(KxCoorViewPick::CutTipText(c.text), c.expected) << c.text.toStdString();
}

TEST(KxCoorViewPickTest, ToleranceAndTipLevelFollowTheScale)
{
    // 4 at a scale of 2.0 gives 2.0. A scale of zero must give 0, where a plain division would
    // give infinity.
    EXPECT_DOUBLE_EQ(KxCoorViewPick::Tolerance(4, 2.0), 2.0);
    EXPECT_DOUBLE_EQ(KxCoorViewPick::Tolerance(4, 0.0), 0.0) << "no scale";
    EXPECT_DOUBLE_EQ(KxCoorViewPick::SnapRadius(2.0), 10.0);
    // A limit belongs to the higher level: 0.99 is still level 1, 1.0 is already level 2.
    const std::pair<double, int> levels[] = {{0.05, 0}, {0.1, 1}, {0.99, 1}, {1.0, 2}, {9.9, 2}, {10.0, 3}};
    for (const auto& [pixelX, level] : levels)
        EXPECT_EQ(KxCoorViewPick::TipLevel(pixelX), level) << pixelX;
}

TEST(KxCoorViewPickTest, RelativeLinksStartFromTheProjectFolder)
{
    struct Case
    {
        const char* link;
        const char* folder;
        const char* expected;
    };
    // Only a relative path is joined to the folder. Backslashes become slashes and ".." is
    // resolved, so "..\b.pdf" from C:\p\x drops the x and gives C:/p/b.pdf. Absolute paths, links
    // with a scheme and www names stay as they are, blanks included, and so does a relative path
    // when the folder is empty.
    const Case cases[] = {
        {"doc/a.pdf", "/p/x", "/p/x/doc/a.pdf"},        {"..\\b.pdf", "C:\\p\\x", "C:/p/b.pdf"},
        {"/abs/c.pdf", "/p/x", "/abs/c.pdf"},           {"http://host/a b", "/p/x", "http://host/a b"},
        {"www.example.org", "/p/x", "www.example.org"}, {"doc/a.pdf", "", "doc/a.pdf"}};
    for (const Case& c : cases)
        EXPECT_EQ(KxCoorViewPick::CompleteLink(QString::fromUtf8(c.link), QString::fromUtf8(c.folder)),
                  QString::fromUtf8(c.expected))
            << c.link;
}

TEST_F(KxCoorViewInteractionTest, HyperlinksNeverStartProgramsOrLaunchers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each file gets the same script text, so the cases differ only in name and execute
    // permission; plan.pdf has to open in spite of its content.
    const auto make = [&dir](const char* name, bool executable) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        if (executable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    };
    QStringList opened;
    // Takes the place of the real opener: it notes the link and reports success, so nothing is
    // started on the machine running the test.
    KxFileAPI::SetUrlOpener([&opened](const QString& url) {
        opened << url;
        return true;
    });
    struct Case
    {
        QString link;
        // Serves as the expected return value and as the expected number of calls to the opener.
        int result;
    };
    const Case cases[] = {{make("run", true), 0},
                          {make("start.desktop", false), 0},
                          {QStringLiteral("file://") + make("tool.desktop", false), 0},
                          {make("plan.pdf", false), 1},
                          {QStringLiteral("www.example.org"), 1}};
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        opened.clear();
        EXPECT_EQ(view.OpenHyperlink(c.link, feedback), c.result) << c.link.toStdString();
        EXPECT_EQ(opened.size(), c.result) << c.link.toStdString();
        if (c.result == 0) {
            // An assertion, because front() on an empty list is undefined.
            ASSERT_EQ(feedback.Notes().size(), 1) << c.link.toStdString();
            EXPECT_TRUE(feedback.Notes().front().contains(QStringLiteral("konnte nicht geöffnet werden")));
        }
    }
}

TEST_F(KxCoorViewInteractionTest, AltKeyStartsTheZoomRectangleMode)
{
    // sendEvent delivers at once and doesn't take ownership, so the event can live on the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(QCoreApplication::sendEvent(view.GetWidget(), &press));
    EXPECT_EQ(view.IsZooming(), 1);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(view.GetWidget(), &other);
    EXPECT_EQ(view.IsZooming(), 1) << "other keys leave the mode alone";
}

TEST_F(KxCoorViewInteractionTest, KeysGoOnToTheRunningTaskDialog)
{
    constexpr unsigned kTemplate = 4893;
    // The template has to be registered before Create looks it up by its number.
    kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                                kxw::Dlg(kTemplate, u"Aufgabe").size(120, 60));
    KxTaskDialog dialog(kTemplate, nullptr);
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    KeyCounter counter;
    dialog.GetWidget()->installEventFilter(&counter);
    view.SetTaskDialog(&dialog);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(view.GetWidget(), &key);
    // Comparing the whole list also shows that the key arrived just once.
    EXPECT_EQ(counter.keys, QList<int>{Qt::Key_A});

    // The view is a fixture member and outlives the local dialog, so the pointer has to be taken
    // back before the test ends. The counter stays installed, so a key still forwarded would be
    // counted.
    view.SetTaskDialog(nullptr);
    QCoreApplication::sendEvent(view.GetWidget(), &key);
    EXPECT_EQ(counter.keys.size(), 1) << "without a task nothing is forwarded";
    dialog.GetWidget()->removeEventFilter(&counter);
}

TEST(KxCoorViewInteractionFrameTest, ProjectWindowCarriesTheViewBar)
{
    kxprojecttest::ProjectWindows windows;
    kxprojecttest::OpenProject& project = windows.Open(QStringLiteral("a"));
    KxViewBar* bar = project.frame.GetViewBar();
    ASSERT_NE(bar, nullptr);
    // Both ways to the bar must lead to the same object; the cast brings the two pointers to one
    // type.
    EXPECT_EQ(static_cast<KxToolBar*>(bar), project.frame.GetToolBar(KxCoorFrame::kViewBarIndex));
    // qobject_cast gives null for a widget of another class, so the next assertion checks the type
    // as well.
    auto* widget = qobject_cast<QToolBar*>(bar->GetWidget());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), project.frame.GetInnerWindow());
    EXPECT_EQ(project.frame.GetInnerWindow()->toolBarArea(widget), Qt::TopToolBarArea);
    EXPECT_EQ(widget->windowTitle(), QStringLiteral("Ansichtssteuerung"));
    EXPECT_EQ(bar->GetItemBox().GetCount(), 22);
    EXPECT_EQ(project.frame.GetMainView()->GetItemForView(), 0) << "the bar names its kind to the main view";
    // Runs the queued events while the window and its bar still exist.
    QCoreApplication::processEvents();
}
