// The observation editor hosted by a real project view: while the station target editor runs it blocks no window
// (only the task's own is disabled), and a mouse press on the view reaches it through the task - a press on a
// target's line marks that target. The view may end the task while the editor runs (another command, a closed
// project), and the task may be closed meanwhile: the editor goes with it and the project keeps its observations.
// The task's active and hot points, its edit lock, the layout of both windows and the links of the target list.
//
// The station D of kxobstasktest::AddStationD: its sight to A runs through (100, 50).

#include "KxGeoRegisterResources.h"
#include "KxObsTaskTestSupport.h"
#include "KxPointDialogTestSupport.h"
#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "files/KxFileAPI.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "obstasks/ui/KxObsEditDialog.h"
#include "obstasks/ui/KxObsStatDialog.h"
#include "obstasks/ui/KxObsTargetRow.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxModalLoop.h"
#include "points/KxPointArray.h"
#include "project/ui/KxMainView.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace obseditinviewtest
{
using kxobstasktest::Sight;

class KxObsEditInViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        kxobstasktest::AddStationD(project, *geo->GetObsData(1));
        ASSERT_TRUE(view.CreateView(nullptr, 0, &project));
        view.GetWidget()->resize(400, 300);
        view.OnSize(400, 300);
        view.RefreshView(7, 0, nullptr);
        view.GetWidget()->show();
        view.SetTaskFeedback(&asked);
    }
    void TearDown() override
    {
        view.SetRunningTask(nullptr, 0);
        QCoreApplication::processEvents();
    }
    /// The task as the program starts it: made by the facade with the view as its window, run by the view.
    KxObsEditDialog* Start()
    {
        KxTaskCall call = kxobstasktest::Call("RunObsEditDialog", project, &view, 0);
        auto* dialog = dynamic_cast<KxObsEditDialog*>(geo->RunTask(call));
        if (!dialog) return nullptr;
        view.SetRunningTask(dialog, 0);
        dialog->SetFeedback(feedback);
        return dialog;
    }
    /// A left button press and release on the view at the plan position, as the window system delivers them.
    void PressOnView(double x, double y)
    {
        QWidget* widget = view.GetWidget();
        const QPointF at(view.UtmToClient(x, y));
        const QPointF global(widget->mapToGlobal(at.toPoint()));
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    }
    std::size_t TargetCount() const { return geo->GetObsData(0)->GetStation(0)->targets.size(); }

    KxCoreApp app;
    KxCoorBase project;
    KxMainView view;
    kxw::test::ModalDriver modal;
    KxGeoFacade* geo = nullptr;
    KxRecordingFeedback feedback;
    KxRecordingFeedback asked;
};

TEST_F(KxObsEditInViewTest, ThePressOnTheViewReachesTheRunningTargetEditor)
{
    KxObsEditDialog* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetCurrentRow(), 0);
    int shown = 0;
    modal.onModal(KxObsStatDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        ++shown;
        auto* editor = dynamic_cast<KxObsStatDialog*>(d.dialog());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr) << "the editor blocks no window";
        EXPECT_FALSE(dialog->IsWindowEnabled()) << "the task's own window waits for the editor";
        EXPECT_TRUE(view.GetWidget()->isEnabled());
        ASSERT_EQ(editor->GetMarkedTarget(), 0) << "nothing pressed yet";
        PressOnView(100, 50.5);
        EXPECT_EQ(editor->GetMarkedTarget(), 1) << "the sight to A";
        EXPECT_EQ(editor->GetList()->GetCurSel(), 1);
        EXPECT_EQ(d.text(KxObsStatDialog::kName), QStringLiteral("A"));
        d.click(IDCANCEL);
    });
    kxpointdialogtest::Click(*dialog, KxObsEditDialog::kTargets);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(dialog->IsWindowEnabled());
    EXPECT_EQ(view.GetTaskDialog(), dialog) << "the task runs on";
}

// The two ways a task ends while its editor runs: the view ends it (deleting it; asked first), or the task is closed
// (the editor is cancelled first). Either way the editor's loop ends, the edited rows are dropped and the view runs
// no task afterwards.
TEST_F(KxObsEditInViewTest, TheTaskMayEndWhileItsTargetEditorRuns)
{
    const struct
    {
        bool byView;
        const char* why;
    } cases[] = {{true, "the view ends the task"}, {false, "the task is closed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        KxObsEditDialog* dialog = Start();
        ASSERT_NE(dialog, nullptr);
        QPointer<QWidget> editorWindow;
        modal.onModal(KxObsStatDialog::kTemplate, [&](kxw::test::UiProbe& d) {
            editorWindow = d.dialog()->GetWidget();
            d.click(KxObsStatDialog::kDelete);
            asked.AnswerNext(1);
            if (c.byView) {
                EXPECT_EQ(view.ClearTask(), 1);
            } else {
                dialog->Close();
            }
            ASSERT_NE(kxw::ModalLoop::Current(), nullptr);
            EXPECT_TRUE(kxw::ModalLoop::Current()->ended()) << "the editor's loop ends with the task";
            if (c.byView) {
                EXPECT_FALSE(editorWindow->isVisible()) << "gone from the screen at once";
            }
        });
        kxpointdialogtest::Click(*dialog, KxObsEditDialog::kTargets);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(view.GetTaskDialog(), nullptr);
        EXPECT_TRUE(editorWindow.isNull()) << "the editor's window went";
        EXPECT_EQ(TargetCount(), 2u) << "the deleted row never reached the project";
        EXPECT_EQ(project.IsLocked(), 0) << "the task gave the project free";
        view.SetRunningTask(nullptr, 0);
    }
}
} // namespace obseditinviewtest

namespace obseditinviewtest
{
std::int64_t ActivePoint(const KxCoorBase& project)
{
    unsigned kind = 0;
    return project.GetActiveItem(&kind);
}

// A clicked station row makes the station's point the project's only active point; a point that names no station,
// pressed on the view while a station row is current, becomes the task's hot point and the row stays.
TEST_F(KxObsEditInViewTest, AStationRowActivatesItsPointAndAnotherPointBecomesTheHotPoint)
{
    KxRecordingFeedback added;
    geo->GetObsData(0)->AddStation({QStringLiteral("A"), QString(), {Sight("C", 100, 0)}}, true, added);
    const std::int64_t a = project.GetPointIndex(QStringLiteral("A"), nullptr);
    const std::int64_t c = project.GetPointIndex(QStringLiteral("C"), nullptr);
    const std::int64_t d = project.GetPointIndex(QStringLiteral("D"), nullptr);
    project.ActivatePoint(c);
    KxObsEditDialog* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetList()->GetItemText(1, 1), QStringLiteral("D"));
    dialog->OnListClick(kxw::ListClick{1, 1, kxw::ListClick::Left}, 0);
    EXPECT_EQ(dialog->GetCurrentRow(), 1);
    EXPECT_EQ(ActivePoint(project), d);
    EXPECT_EQ(dialog->GetHotPoint(), d);
    dialog->OnListClick(kxw::ListClick{0, 1, kxw::ListClick::Left}, 0);
    EXPECT_EQ(ActivePoint(project), a);
    EXPECT_EQ(dialog->CatchPoint(c), 1);
    EXPECT_EQ(dialog->GetHotPoint(), c) << "C names no station";
    EXPECT_EQ(dialog->GetCurrentRow(), 0) << "the fields keep station A";
    EXPECT_EQ(dialog->GetDlgItemText(KxObsEditDialog::kName), QStringLiteral("A"));
}

// The task holds the project's edit lock while it runs: an apply refused by the name check leaves it held, the
// hand-over that ends the task frees the project.
TEST_F(KxObsEditInViewTest, TheEditLockIsHeldUntilTheHandOverEndsTheTask)
{
    KxObsEditDialog* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(project.IsLocked(), 1);
    kxpointdialogtest::Type(*dialog, KxObsEditDialog::kName, QStringLiteral("A"));
    kxpointdialogtest::Click(*dialog, KxObsEditDialog::kApply);
    ASSERT_EQ(view.GetTaskDialog(), dialog) << "D renamed A sees its own name among its targets";
    EXPECT_EQ(project.IsLocked(), 1);
    kxpointdialogtest::Type(*dialog, KxObsEditDialog::kName, QStringLiteral("E"));
    kxpointdialogtest::Click(*dialog, KxObsEditDialog::kApply);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    EXPECT_EQ(project.IsLocked(), 0);
    EXPECT_EQ(geo->GetObsData(0)->GetStation(0)->name.trimmed(), QStringLiteral("E"));
}

// Both windows: not smaller than their templates, the list takes the extra height and the rows below it move down,
// the plain fields take as many characters as their values need.
TEST_F(KxObsEditInViewTest, TheListsGrowWithTheWindowsAndTheFieldsAreLimited)
{
    KxObsEditDialog* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    const auto grows = [](kxw::Dialog& window, QSize least, unsigned list, unsigned below) {
        QWidget* widget = window.GetWidget();
        EXPECT_EQ(widget->minimumSize(), least);
        const QRect listBefore = window.GetDlgItem(int(list))->GetWidget()->geometry();
        const QRect belowBefore = window.GetDlgItem(int(below))->GetWidget()->geometry();
        const QSize opened = widget->size();
        widget->resize(opened + QSize(40, 100));
        QCoreApplication::processEvents();
        EXPECT_EQ(window.GetDlgItem(int(list))->GetWidget()->height(), listBefore.height() + 100);
        const QRect belowAfter = window.GetDlgItem(int(below))->GetWidget()->geometry();
        EXPECT_EQ(belowAfter.top(), belowBefore.top() + 100);
        EXPECT_EQ(belowAfter.size(), belowBefore.size());
        widget->resize(opened); // the size a window closes with is kept for the next opening
    };
    const auto limit = [](kxw::Dialog& window, unsigned id) {
        auto* edit = dynamic_cast<kxw::Edit*>(window.GetDlgItem(int(id)));
        return edit ? edit->GetLimitText() : -1;
    };
    {
        SCOPED_TRACE("the task");
        grows(*dialog, dialog->MapDialogRect(QRect(0, 0, 240, 180)).size(), KxObsEditDialog::kList,
              KxObsEditDialog::kApply);
        EXPECT_EQ(limit(*dialog, KxObsEditDialog::kName), KxPointArray::GetNameMaxLen());
    }
    modal.onModal(KxObsStatDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        SCOPED_TRACE("the target editor");
        grows(*d.dialog(), d.dialog()->MapDialogRect(QRect(0, 0, 238, 198)).size(), KxObsStatDialog::kList, IDOK);
        const int distance = KxCoreServices::Get().GetDecimals(2), height = KxCoreServices::Get().GetDecimals(4);
        const std::pair<unsigned, int> limits[] = {{KxObsStatDialog::kName, KxPointArray::GetNameMaxLen()},
                                                   {KxObsStatDialog::kFirst, distance + 5},
                                                   {KxObsStatDialog::kHeight, height + 5},
                                                   {KxObsStatDialog::kSigma1, distance + 3},
                                                   {KxObsStatDialog::kSigma3Height, height + 3}};
        for (const auto& [id, chars] : limits)
            EXPECT_EQ(limit(*d.dialog(), id), chars) << id;
        d.click(IDCANCEL);
    });
    kxpointdialogtest::Click(*dialog, KxObsEditDialog::kTargets);
}
} // namespace obseditinviewtest

namespace obseditinviewtest
{
// A target's attribute value that is a link opens from the target list when the user's setting makes attribute
// values links; without the setting the cell is plain text.
TEST_F(KxObsEditInViewTest, AnAttributeLinkOpensFromTheTargetList)
{
    KxObsTarget linked = Sight("C", 100, 0);
    linked.objInfo = QStringLiteral("BAUM|https://example.org/baum.png");
    KxRecordingFeedback added;
    geo->GetObsData(0)->AddStation({QStringLiteral("A"), QString(), {linked}}, true, added);
    QStringList opened;
    KxFileAPI::SetUrlOpener([&](const QString& url) {
        opened << url;
        return true;
    });
    const int before = app.GetSetting(KxCoreServices::kListHyperlinks);
    for (const int links : {0, 1}) {
        SCOPED_TRACE(links);
        app.SetSetting(links, KxCoreServices::kListHyperlinks);
        opened.clear();
        KxObsEditDialog* dialog = Start();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->GetList()->GetItemText(0, 1), QStringLiteral("A"));
        modal.onModal(KxObsStatDialog::kTemplate, [&](kxw::test::UiProbe& d) {
            auto* editor = dynamic_cast<KxObsStatDialog*>(d.dialog());
            ASSERT_NE(editor, nullptr);
            const int column = KxObsTargetRow::kFixedCells;
            ASSERT_EQ(editor->GetList()->GetItemText(0, column), QStringLiteral("https://example.org/baum.png"));
            EXPECT_EQ(editor->GetList()->IsHyperlinkColumn(column) != 0, links == 1);
            editor->OnListClick(kxw::ListClick{0, column, kxw::ListClick::Left}, 0);
            d.click(IDCANCEL);
        });
        kxpointdialogtest::Click(*dialog, KxObsEditDialog::kTargets);
        EXPECT_EQ(opened, links ? QStringList{QStringLiteral("https://example.org/baum.png")} : QStringList());
        view.SetRunningTask(nullptr, 0);
    }
    app.SetSetting(before, KxCoreServices::kListHyperlinks);
    KxFileAPI::SetUrlOpener({});
}
} // namespace obseditinviewtest
