// The station list's tool bar and its resizing: the two delete commands are tool buttons with the tips "Lösche
// selektierte" and "Lösche alle", enabled while the list holds stations; a larger window gives the list the extra
// width and height, the fields and check boxes beside it keep to the right edge and the buttons below it keep to the
// bottom; the window cannot be made smaller than its template.

#include "axis/ui/KxStationsDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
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

namespace kxstationsdialoglayouttest
{
using D = KxStationsDialog;

// Walks the objects the action is associated with and gives the first one that is a tool button.
// The result is null for a null action as well as for one that no tool button shows, so a null
// does not tell which of the two happened.
QToolButton* ButtonOf(const QAction* action)
{
    if (!action) return nullptr;
    for (QObject* object : action->associatedObjects())
        if (auto* button = qobject_cast<QToolButton*>(object)) return button;
    return nullptr;
}

// The dialog gets raw pointers to the hosts and the axis. TearDown therefore destroys it first,
// while view, owner and project still exist.
class KxStationsDialogLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        owner.Create(new QWidget);
        auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"),
                                               std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(100.0, 0.0)}),
                      0);
        // The typed zero selects the lookup by number, since GetAxis can also be called with a
        // name.
        axis = axes->GetAxis(std::int64_t(0));
    }
    void TearDown() override
    {
        dialog.reset();
        // Events still queued after the dialog is gone run here, before the hosts go. Several
        // rounds also catch events that an earlier round posted.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The stations are handed over in a local array that ends with this call. The new dialog is
    // built before the assignment destroys the old one, so a pointer from an earlier Open is dead
    // once this returns.
    D* Open(const std::vector<double>& initial)
    {
        KxDoubleArray stations;
        for (const double s : initial)
            stations.Add(s);
        dialog = std::make_unique<D>(project.base(), axis, &view, &owner, &stations);
        dialog->SetFeedback(feedback);
        return dialog.get();
    }

    KxTaskEndHost view;
    KxTaskEndHost owner;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxis* axis = nullptr;
    std::unique_ptr<D> dialog;
};

TEST_F(KxStationsDialogLayoutTest, TheDeleteCommandsAreToolButtonsEnabledWhileTheListHoldsStations)
{
    struct ButtonCase
    {
        unsigned command;
        const char* tip;
    };
    const std::vector<ButtonCase> cases = {{D::kDelete, "Lösche selektierte"}, {D::kDeleteAll, "Lösche alle"}};
    D* empty = Open({});
    for (const ButtonCase& c : cases) {
        QAction* action = empty->ToolButton(c.command);
        ASSERT_NE(action, nullptr) << c.command;
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(c.tip));
        EXPECT_FALSE(action->isEnabled()) << "an empty list";
        ASSERT_NE(ButtonOf(action), nullptr);
        // The button's direct parent has to be a tool bar; a tool button placed straight on the
        // window would pass the check above but not this one.
        EXPECT_NE(qobject_cast<QToolBar*>(ButtonOf(action)->parentWidget()), nullptr);
    }
    D* filled = Open({10.0, 20.0});
    for (const ButtonCase& c : cases)
        EXPECT_TRUE(filled->ToolButton(c.command)->isEnabled()) << c.command;
}

TEST_F(KxStationsDialogLayoutTest, TheListTakesTheExtraSizeTheFieldsKeepRightAndTheButtonsKeepDown)
{
    D* d = Open({10.0, 20.0});
    kxw::test::UiProbe ui(d);
    QWidget* window = d->GetWidget();
    ASSERT_NE(window, nullptr);
    const QSize initial = window->size();
    struct Follow
    {
        int id;
        bool right, down;
    };
    // Each row says which edges a control follows: the range fields move sideways, load and save
    // move down, and the add, OK and Cancel buttons move both ways with the corner.
    const std::vector<Follow> controls = {
        {D::kRangeGroup, true, false},    {D::kStart, true, false}, {D::kMainPoints, true, false},
        {D::kCrossSections, true, false}, {D::kAdd, true, true},    {IDOK, true, true},
        {IDCANCEL, true, true},           {D::kLoad, false, true},  {D::kSave, false, true},
    };
    std::vector<QRect> before;
    // The rectangles have to be read before the resize, as they are the base of the expected
    // positions.
    for (const Follow& c : controls)
        before.push_back(ui.rect(c.id));
    const QRect list = ui.rect(D::kList);
    const QWidget* bar = ButtonOf(d->ToolButton(D::kDelete))->parentWidget();
    // Mapped to the window, so the position stays comparable whatever widget is the bar's parent.
    const QPoint barAt = bar->mapTo(window, QPoint(0, 0));

    // Two different amounts, so that width and height taken for each other would show.
    const QSize extra(120, 90);
    window->resize(initial + extra);
    QCoreApplication::processEvents();

    EXPECT_EQ(ui.rect(D::kList), QRect(list.topLeft(), list.size() + extra));
    // A translated rectangle keeps its size, so this also checks that no control grows. The add
    // button moves by (120, 90), the start field by (120, 0) and the load button by (0, 90).
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(ui.rect(controls[i].id),
                  before[i].translated(controls[i].right ? extra.width() : 0, controls[i].down ? extra.height() : 0))
            << "control " << controls[i].id;
    EXPECT_EQ(bar->mapTo(window, QPoint(0, 0)), barAt + QPoint(0, extra.height())) << "the tool bar keeps down";

    window->resize(initial);
    QCoreApplication::processEvents();
    // The way back must end exactly at the start; a layout that added up rounding errors or moved
    // controls one way would fail here.
    EXPECT_EQ(ui.rect(D::kList), list) << "back at the template's size";
    EXPECT_EQ(window->minimumSize(), initial) << "the template's size is the smallest";
}
} // namespace kxstationsdialoglayouttest
