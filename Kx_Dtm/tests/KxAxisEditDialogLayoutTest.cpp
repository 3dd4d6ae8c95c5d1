// The alignment editor's tool bars and its resizing: element picking and polyline taking are one checkable tool
// button each (commands 16794 and 16810, tips "Abschließen" and "Polylinie holen"; the polyline button only with a
// polyline in the project), pressing one switches its pick mode and the button shows it; the list takes the extra
// width and height of a larger window while the panel keeps its size and moves down with the bottom row.

#include "axistasks/ui/KxAxisEditDialog.h"

#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axistasks/KxAxisPanel.h"
#include "axistasks/ui/KxAxisElementPanel.h"
#include "files/KxPersistence.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxiseditdialoglayouttest
{
using D = KxAxisEditDialog;
using P = KxAxisPanel;
using E = KxAxisElementPanel;

// Asks the project for its facade of kind Axes and narrows the returned pointer; the cast gives
// null if that object is of another class.
KxAxesFacade* AxesOf(KxTestProject& project)
{
    return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
}

/// The tool button that shows the action, null when none does.
QToolButton* ButtonOf(const QAction* action)
{
    // A command without an action ends here as null, so the tests can report a missing button
    // through ASSERT_NE.
    if (!action) return nullptr;
    // An action lists every object it was added to, the tool bar itself as well as the button the
    // bar made for it, so the cast has to pick out the button.
    for (QObject* object : action->associatedObjects())
        if (auto* button = qobject_cast<QToolButton*>(object)) return button;
    return nullptr;
}

/// Where the widget lies in the dialog's client area.
QRect RectIn(const QWidget* widget, const QWidget* dialog)
{
    // mapTo needs the dialog to be an ancestor of the widget. It adds up the offsets of the
    // parents in between, so a tool bar's rectangle can be compared before and after a resize.
    return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
}

// Opens the editor on an alignment with a single 100 m straight in a project that starts without
// polylines; a test that needs one calls AddPolyline before Open.
class KxAxisEditDialogLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        axes = AxesOf(project);
        auto axis = std::make_unique<KxAxis>(QStringLiteral("A1"));
        // Start point (0, 0), direction 100, which is east here, stations 0 to 100, and curvature
        // 0 at both ends, which makes it a straight.
        axis->AddHzElement(0.0, 0.0, 100.0, 0.0, 100.0, 0.0, 0.0, kHzLinear);
        axes->AddAxis(std::move(axis), 0);
    }
    void TearDown() override
    {
        // The dialog refers to the view, the facade and the feedback, so it goes first; the event
        // passes then deliver what its end has posted while those objects still exist.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The fixture keeps ownership and the caller gets a plain pointer, valid until the next Open
    // or TearDown. The feedback is set after construction, so questions and messages of the later
    // steps are recorded.
    D* Open()
    {
        dialog = std::make_unique<D>(project.base(), *axes, axes->GetAxis(std::int64_t{0}), &view);
        dialog->SetFeedback(feedback);
        return dialog.get();
    }
    // Has to stay a void function because ASSERT_GE returns from it. The points and the line are
    // created inside one undo group.
    void AddPolyline()
    {
        int mode = 0;
        std::int64_t points[2];
        project->StartUndoGroup(0, 0);
        // Gives V1 at (0, 50) and V2 at (10, 50); the returned indices are what AddPolyline joins
        // into the line.
        for (int i = 0; i < 2; ++i)
            points[i] = project->AddTaskPoint(QStringLiteral("V%1").arg(i + 1), KxPoint3D(10.0 * i, 50.0, 0.0), 3u,
                                              tag_OBJINFO(), &mode, feedback);
        ASSERT_GE(project->AddPolyline(QStringLiteral("L1"), points, 2), 0);
        project->CloseUndoGroup();
    }

    // Members are destroyed in reverse order, so the dialog stands last, behind everything it
    // refers to.
    KxTaskEndHost view;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    std::unique_ptr<D> dialog;
};

TEST_F(KxAxisEditDialogLayoutTest, TheToolBarsCarryTheCommandsWithTheirTipsAndShowThePickModes)
{
    // The polyline has to be in the project for the enabled check below to hold for both buttons.
    AddPolyline();
    D* d = Open();
    struct ButtonCase
    {
        unsigned command;
        const char* tip;
    };
    for (const ButtonCase& c :
         std::vector<ButtonCase>{{D::kPickElement, "Abschließen"}, {D::kTakePolyline, "Polylinie holen"}}) {
        QAction* action = d->ToolButton(c.command);
        ASSERT_NE(action, nullptr) << c.command;
        EXPECT_EQ(action->data().toUInt(), c.command);
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(c.tip));
        EXPECT_TRUE(action->isCheckable());
        EXPECT_TRUE(action->isEnabled()) << c.command;
        EXPECT_FALSE(action->isChecked());
        // Stops the test before the next line dereferences the button.
        ASSERT_NE(ButtonOf(action), nullptr) << "shown on a tool bar";
        EXPECT_NE(qobject_cast<QToolBar*>(ButtonOf(action)->parentWidget()), nullptr);
    }
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.ctrl(D::kNext)->GetWidget()->toolTip(), QString::fromUtf8("Nächstes Element"));

    // Triggering a checkable action flips its check mark and runs the command, so the dialog's
    // mode and the mark are checked separately: they could drift apart.
    d->ToolButton(D::kPickElement)->trigger();
    EXPECT_TRUE(d->IsPickingElements());
    EXPECT_TRUE(d->ToolButton(D::kPickElement)->isChecked());
    // Element picking stays on meanwhile: its second trigger below ends with the mode off, which a
    // mode already cleared here would not do. With both on, the dialog asks for a line.
    d->ToolButton(D::kTakePolyline)->trigger();
    EXPECT_TRUE(d->IsTakingPolyline());
    EXPECT_TRUE(d->ToolButton(D::kTakePolyline)->isChecked());
    EXPECT_EQ(d->Wanted(), KxTaskDialog::kWantLine);
    // Switched off in the order they were switched on; with neither mode left the dialog wants
    // points again.
    d->ToolButton(D::kPickElement)->trigger();
    d->ToolButton(D::kTakePolyline)->trigger();
    EXPECT_FALSE(d->IsPickingElements());
    EXPECT_FALSE(d->IsTakingPolyline());
    EXPECT_FALSE(d->ToolButton(D::kPickElement)->isChecked());
    EXPECT_FALSE(d->ToolButton(D::kTakePolyline)->isChecked());
    EXPECT_EQ(d->Wanted(), KxTaskDialog::kWantPoint);

    // Escape while polyline taking is on only switches it off, and the button follows.
    d->ToolButton(D::kTakePolyline)->trigger();
    // The first cancel is used up by the pick mode, so the host must not be told of an end and its
    // counter stays 0.
    d->OnCancel();
    EXPECT_FALSE(d->IsTakingPolyline());
    EXPECT_FALSE(d->ToolButton(D::kTakePolyline)->isChecked());
    EXPECT_EQ(view.ended, 0);
}

// The project is left as the fixture made it. The button must still exist, since it is disabled
// and not left out, and element picking does not depend on polylines.
TEST_F(KxAxisEditDialogLayoutTest, WithoutPolylinesThePolylineButtonIsDisabled)
{
    D* d = Open();
    ASSERT_NE(d->ToolButton(D::kTakePolyline), nullptr);
    EXPECT_FALSE(d->ToolButton(D::kTakePolyline)->isEnabled());
    EXPECT_TRUE(d->ToolButton(D::kPickElement)->isEnabled());
}

// Records the rectangles at the initial size, enlarges the window by a known amount and compares
// each control with the shift or growth expected of it.
TEST_F(KxAxisEditDialogLayoutTest, TheListTakesTheExtraSizeAndThePanelMovesDownWithTheBottomRow)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    QWidget* window = d->GetWidget();
    ASSERT_NE(window, nullptr);
    const QSize initial = window->size();
    // The bar is reached as the parent of the button, which the first test proves to be a
    // QToolBar.
    const QWidget* pickBar = ButtonOf(d->ToolButton(D::kPickElement))->parentWidget();
    const QRect list = ui.rect(D::kList);
    const QRect bar = RectIn(pickBar, window);
    // These controls keep their size and their x position and move down by the extra height.
    const std::vector<int> moved = {E::kType, E::IdOf(P::kStartX), E::IdOf(P::kEndDirection), D::kName};
    // These are tied to the right edge as well, so they move by the extra width and the extra
    // height.
    const std::vector<int> right = {IDOK, IDCANCEL, D::kNext};
    // Holds the rectangles of both groups one after the other: with four entries in moved, IDOK is
    // found at index 4, hence the offset moved.size() below.
    std::vector<QRect> before;
    for (const int id : moved)
        before.push_back(ui.rect(id));
    for (const int id : right)
        before.push_back(ui.rect(id));
    const QRect description = ui.rect(D::kDescription);

    const QSize extra(200, 150);
    // Different amounts for width and height, so that a mix-up of the two directions shows.
    window->resize(window->size() + extra);
    QCoreApplication::processEvents();

    EXPECT_EQ(ui.rect(D::kList).size(), list.size() + extra) << "the list stretches both ways";
    EXPECT_EQ(ui.rect(D::kList).topLeft(), list.topLeft());
    for (std::size_t i = 0; i < moved.size(); ++i)
        EXPECT_EQ(ui.rect(moved[i]), before[i].translated(0, extra.height())) << "control " << moved[i];
    for (std::size_t i = 0; i < right.size(); ++i)
        EXPECT_EQ(ui.rect(right[i]), before[moved.size() + i].translated(extra.width(), extra.height()))
            << "control " << right[i];
    // Unlike the name field, which only moves, the description also grows by the extra width.
    EXPECT_EQ(ui.rect(D::kDescription).width(), description.width() + extra.width());
    EXPECT_EQ(RectIn(pickBar, window).topLeft(), bar.topLeft() + QPoint(0, extra.height()))
        << "the tool bars follow the bottom row";

    // The smallest window is 385 x 200 dialog units: as wide as the template (385 x 250), four fifths as high.
    EXPECT_NEAR(window->minimumSize().width(), initial.width(), 1.0);
    // 200 / 250 = 0.8, so a window 500 pixels high may shrink to 400; the tolerance of 2 takes up
    // the rounding from dialog units to pixels.
    EXPECT_NEAR(window->minimumSize().height(), initial.height() * 200.0 / 250.0, 2.0);
    // At the smallest size the list has given up the most height, so an overlap with the panel
    // would show here.
    window->resize(window->minimumSize());
    QCoreApplication::processEvents();
    EXPECT_GT(ui.rect(D::kList).height(), 0);
    EXPECT_LT(ui.rect(D::kList).bottom(), ui.rect(E::kType).top()) << "the list still ends above the panel";
}
// With the program's settings: WIDTH and HEIGHT of section "KxAxisEditDialog" hold the window's client size.
class KxAxisEditDialogSizeTest : public dtmlistfile::Fixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because app, used two lines below, belongs to it.
        dtmlistfile::Fixture::SetUp();
        KxDtmRegisterResources();
        app.GetPersist()->ResetChain();
        view.Create(new QWidget);
        axes = AxesOf(project);
        auto axis = std::make_unique<KxAxis>(QStringLiteral("A1"));
        axis->AddHzElement(0.0, 0.0, 100.0, 0.0, 100.0, 0.0, 0.0, kHzLinear);
        axes->AddAxis(std::move(axis), 0);
    }
    void TearDown() override
    {
        // The dialog and its posted events have to be finished before the base fixture takes down
        // the environment they use.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        dtmlistfile::Fixture::TearDown();
    }
    // On a second call the new dialog is built before the assignment destroys the old one, so
    // whatever it reads from the settings must have been written before the old dialog's
    // destructor runs.
    D* Open()
    {
        dialog = std::make_unique<D>(project.base(), *axes, axes->GetAxis(std::int64_t{0}), &view);
        return dialog.get();
    }

    KxTaskEndHost view;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    std::unique_ptr<D> dialog;
};

TEST_F(KxAxisEditDialogSizeTest, TheNextOpeningTakesTheSizeTheWindowWasLeftAt)
{
    D* d = Open();
    const QSize initial = d->GetWidget()->size();
    // An odd growth in both directions, so the result can be neither the initial size nor a
    // default.
    const QSize larger = initial + QSize(60, 45);
    d->GetWidget()->resize(larger);
    QCoreApplication::processEvents();
    // No pick mode is on, so this cancel ends the dialog at once and the host counts one end. The
    // size is kept although the edit is dropped.
    d->OnCancel();
    EXPECT_EQ(view.ended, 1);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    // Compared exactly: a size stored with the window frame and applied to the client area would
    // grow at every opening.
    D* next = Open();
    EXPECT_EQ(next->GetWidget()->size(), larger) << "the client size, not grown by a frame";
}
} // namespace kxaxiseditdialoglayouttest
