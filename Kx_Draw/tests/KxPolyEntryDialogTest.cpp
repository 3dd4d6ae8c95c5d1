// The point entry by names of the polyline dialog: each input checked before it is collected (one entry that
// names no point refuses the whole input and is selected), the hand-over of the collected names, the empty
// hand-over, Cancel, the selected-points button, and the polyline dialog that opens it and inserts the points.

#include "polytasks/ui/KxPolyEntryDialog.h"
#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxListFileTestSupport.h"
#include "api/ui/KxPolyDialog.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "polytasks/ui/KxLineSelDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxpolyentrydialogtest
{
/// A window that stands for the view and the owner: it counts the ends of its tasks and the redraw requests.
class EntryProbeWnd : public kxw::Wnd
{
public:
    int ended = 0;
    // The dialog this window deletes when its end is reported. It stays null for the owner of the
    // entry dialog, which the fixture holds in a unique_ptr and which would otherwise be deleted
    // twice.
    KxTaskDialog* task = nullptr;

    kxw::LRESULT OnTaskEnded()
    {
        ++ended;
        if (task) {
            KxTaskDialog* done = task;
            task = nullptr;
            // Deferred because the dialog is still handling the message that led here. The member
            // is cleared beforehand, so TearDown finds null and leaves the dialog to the timer.
            QTimer::singleShot(0, Context(), [done] { delete done; });
        }
        return 0;
    }
    kxw::LRESULT OnTaskDraw() { return 0; }
    KXW_DECLARE_MAP();
};

KXW_MAP(EntryProbeWnd, kxw::Wnd)
    .on(kxm::TaskEnded, &EntryProbeWnd::OnTaskEnded)
    .on(kxm::TaskDraw, &EntryProbeWnd::OnTaskDraw);

/// The least polyline dialog: name and code columns and the tool bar.
class EntryPolyDialog : public KxPolyDialog
{
public:
    static constexpr unsigned kTemplateId = 39921;
    static constexpr int kBarId = 39922;

    EntryPolyDialog(kxw::Wnd* view, KxCoorBase* project) : KxPolyDialog(kTemplateId, view)
    {
        m_pBase = project;
        m_nColumnCount = 2;
        // Project and column count have to be set before this call, as the dialog is initialised
        // while it is being created. The override below is reached because this class's own
        // constructor body is already running; an override in a further derived class would not
        // be.
        Create(kTemplateId, view);
    }
    bool OnInitDialog() override
    {
        KxPolyDialog::OnInitDialog();
        auto list = std::make_unique<KxListCtrl>();
        // The list passes into the dialog's ownership only after its window was created.
        if (list->Create(kListId, this, nullptr)) m_pPointList = std::move(list);
        m_pPointList->SetTitle(QStringLiteral("Punktname|Code"), 1.0);
        m_pPointList->SetListMode(2, 0);
        // The tool bar takes the place of the empty label that the template reserves under this
        // id.
        InitToolBarCtrl(kBarId);
        LineToList(-1);
        ListToLine(0);
        return true;
    }
    using KxPolyDialog::EntryRow;
    using KxPolyDialog::SelectedRow;
};

void RegisterProbeTemplate()
{
    // Must run before the first EntryPolyDialog is built, because Create finds the layout by this
    // id. The bar's strip ends at 4 + 16 = 20, just left of the list, which starts at 22.
    kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral("KxPolyEntryDialogTest"),
                                                kxw::Dlg(EntryPolyDialog::kTemplateId, u"Polylinie")
                                                    .size(190, 200)
                                                    .label(EntryPolyDialog::kBarId, u"")
                                                    .at(4, 4, 16, 150)
                                                    .placeholder(KxPolyDialog::kListId, kxw::Kind::ListView)
                                                    .at(22, 4, 164, 150)
                                                    .defButton(IDOK, u"OK")
                                                    .at(136, 180, 50, 14));
}

class KxPolyEntryDialogTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        // Resources and the probe template come before any dialog is opened, and both windows
        // exist before they are passed to one.
        KxDrawRegisterResources();
        RegisterProbeTemplate();
        view.Create(new QWidget);
        owner.Create(new QWidget);
        std::vector<kxcoortest::PointSpec> specs;
        double x = 0.0;
        // The gaps are deliberate test data: P2, P4 and P6 to P8 don't exist, so a range can skip
        // missing names or hit none at all. The x values run from 10 for 41 to 80 for Q7.
        for (const char* name : {"41", "42", "101", "P1", "P3", "P5", "P9", "Q7"})
            specs.push_back({QString::fromLatin1(name), x += 10.0, 0.0, 0.0, 7, QString(), QString()});
        kxcoortest::AddPoints(project, specs);
    }
    void TearDown() override
    {
        // The entry dialog refers to the project and both windows and goes first. The polyline
        // dialog follows if no end message has removed it, then the waiting events run, and the
        // base fixture is taken down last.
        entry.reset();
        delete view.task;
        view.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }
    KxPolyEntryDialog* Open()
    {
        // Replaces and destroys the dialog of an earlier Open, so pointers and probes from before
        // are invalid afterwards.
        entry = std::make_unique<KxPolyEntryDialog>(QPoint(100, 300), &project, &owner, &view);
        // Sends the dialog's questions to the recorder, where the tests count and inspect them.
        entry->SetFeedback(&feedback);
        return entry.get();
    }
    /// The trimmed names of the points the dialog hands over, blank-separated.
    QString HandedNames() const
    {
        QStringList names;
        // The indices are the expanded form of the collected names: patterns and ranges have
        // already been resolved into single points here.
        for (const std::int64_t index : entry->GetIndices())
            names << project.GetPointName(index, 0).trimmed();
        return names.join(u' ');
    }
    std::int64_t Point(const char* name) const { return project.GetPointIndex(QString::fromLatin1(name)); }

    EntryProbeWnd view;
    EntryProbeWnd owner;
    KxCoorBase project;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
    std::unique_ptr<KxPolyEntryDialog> entry;
};
} // namespace kxpolyentrydialogtest

using namespace kxpolyentrydialogtest;

TEST_F(KxPolyEntryDialogTest, AnInputIsCollectedOnlyWhenEveryEntryNamesAPoint)
{
    struct Case
    {
        QString input;
        QString collected; // after the input; empty: refused
        // Start and end of the selection as offsets into the input, with the end exclusive: in
        // "101;XYZ;P1" the bad entry covers 4 to 7.
        int refusedStart;
        int refusedEnd;
    };
    // A pattern or range passes if at least one point matches, and a trailing separator is no
    // empty entry that would be refused. In the last case the selection starts at 11, on the blank
    // after the semicolon, and ends at 14, the length of the text.
    const Case cases[] = {
        {"4?", "4?", 0, 0},  {"P1-P9", "P1-P9", 0, 0}, {"101; 42 ;", "101; 42 ;", 0, 0},
        {"P6-P8", "", 0, 5}, {"101;XYZ;P1", "", 4, 7}, {"41; P3,P5 ; 7?", "", 11, 14},
    };
    for (const Case& c : cases) {
        KxPolyEntryDialog* dialog = Open();
        kxw::test::UiProbe ui(dialog);
        // The recorder keeps the questions of all cases, so each case is measured against the
        // count before it.
        const qsizetype asked = feedback.Questions().size();
        ui.type(KxPolyEntryDialog::kInputId, c.input);
        ui.click(IDOK);
        // For a refused input this demands an empty list, although "101" and "P1" around the bad
        // entry are valid: nothing is taken over in part.
        EXPECT_EQ(ui.text(KxPolyEntryDialog::kNamesId), c.collected) << c.input.toStdString();
        if (c.collected.isEmpty()) {
            ASSERT_EQ(feedback.Questions().size(), asked + 1) << c.input.toStdString();
            const KxQuestion& question = feedback.Questions().back().question;
            EXPECT_EQ(question.module, QStringLiteral("NameDlg"));
            EXPECT_EQ(question.textId, KxPolyEntryDialog::kInvalidEntryText);
            EXPECT_TRUE(question.Message().startsWith(
                QStringLiteral("Es wird der Name eines existierenden Punktes (ggf. mit '?' oder '*')")))
                << question.Message().toStdString();
            EXPECT_EQ(ui.text(KxPolyEntryDialog::kInputId), c.input) << "the refused input stays";
            int start = -1, end = -1;
            dialog->GetDlgItemAs<kxw::Edit>(KxPolyEntryDialog::kInputId)->GetSel(start, end);
            EXPECT_EQ(start, c.refusedStart) << c.input.toStdString();
            EXPECT_EQ(end, c.refusedEnd) << c.input.toStdString();
        } else {
            EXPECT_EQ(feedback.Questions().size(), asked) << c.input.toStdString();
            EXPECT_EQ(ui.text(KxPolyEntryDialog::kInputId), QString()) << "ready for the next input";
        }
        // OK in this dialog only collects; it doesn't end the task, whether the input was accepted
        // or refused.
        EXPECT_EQ(owner.ended, 0);
    }
}

TEST_F(KxPolyEntryDialogTest, TakingOverHandsTheCollectedNamesInTheirOrder)
{
    KxPolyEntryDialog* dialog = Open();
    kxw::test::UiProbe ui(dialog);
    // A range written backwards is valid and keeps its direction, which is why the points come out
    // as P9 P5 P3.
    ui.type(KxPolyEntryDialog::kInputId, QStringLiteral("P9-P3"));
    ui.click(IDOK);
    ui.type(KxPolyEntryDialog::kInputId, QStringLiteral("4?"));
    ui.click(IDOK);
    EXPECT_EQ(ui.text(KxPolyEntryDialog::kNamesId), QStringLiteral("P9-P3;4?"));
    // The input still in the line is added before the hand-over.
    ui.type(KxPolyEntryDialog::kInputId, QStringLiteral("101"));
    ui.click(KxPolyEntryDialog::kTakeOverId);
    EXPECT_EQ(owner.ended, 1);
    EXPECT_EQ(view.ended, 0) << "the end goes to the owner, not the view";
    // The dialog can still be read after its end, because this owner has no task to delete and the
    // fixture keeps the object. The texts are joined as typed; only the indices are expanded.
    EXPECT_EQ(dialog->GetNameList(), QStringLiteral("P9-P3;4?;101"));
    EXPECT_EQ(HandedNames(), QStringLiteral("P9 P5 P3 41 42 101"));
}

TEST_F(KxPolyEntryDialogTest, AnEmptyListIsNotTakenOverAndCancelHandsNothing)
{
    kxw::RecordingBeep beep;
    KxPolyEntryDialog* dialog = Open();
    kxw::test::UiProbe ui(dialog);
    ui.click(IDOK);
    ui.click(KxPolyEntryDialog::kTakeOverId);
    // One beep for OK with an empty input line and one for the hand-over with nothing collected.
    // Neither asks a question or ends the dialog.
    EXPECT_EQ(beep.Types(), (QList<unsigned>{kxw::MB_ICONEXCLAMATION, kxw::MB_ICONEXCLAMATION}));
    EXPECT_EQ(owner.ended, 0);

    ui.type(KxPolyEntryDialog::kInputId, QStringLiteral("P1"));
    ui.click(IDOK);
    ui.type(KxPolyEntryDialog::kInputId, QStringLiteral("P3"));
    // At this point P1 is collected and P3 is still in the input line. Cancel has to drop both, so
    // an owner that reads the dialog after the end message gets nothing.
    dialog->SendMessage(kxm::WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(owner.ended, 1);
    EXPECT_TRUE(dialog->GetNameList().isEmpty());
    EXPECT_TRUE(dialog->GetIndices().empty());
}

TEST_F(KxPolyEntryDialogTest, ClickedAndSelectedPointsGoIntoTheInputLine)
{
    // Selected before Open, so the button's state is already judged on this point when the dialog
    // appears. One selected point isn't enough, the second one added below is.
    project.SetPointSel(Point("P5"), 1);
    KxPolyEntryDialog* dialog = Open();
    ASSERT_NE(dialog->GetToolBar().FindButton(KxPolyEntryDialog::kSelectedId), nullptr);
    EXPECT_FALSE(dialog->GetToolBar().FindButton(KxPolyEntryDialog::kSelectedId)->isEnabled()) << "one selected point";
    // Opening the entry leaves the project unlocked, so the plan stays usable for the clicks that
    // follow.
    EXPECT_FALSE(project.IsLocked());
    kxw::test::UiProbe ui(dialog);
    dialog->CatchPoint(Point("Q7"));
    dialog->CatchPoint(Point("P1"));
    // Clicks are appended with a semicolon in the order they were made. They stay in the input
    // line, where they can still be edited, until OK collects them.
    EXPECT_EQ(ui.text(KxPolyEntryDialog::kInputId), QStringLiteral("Q7;P1"));
    EXPECT_EQ(ui.text(KxPolyEntryDialog::kNamesId), QString());

    project.SetPointSel(Point("41"), 1);
    KxPolyEntryDialog* second = Open();
    ASSERT_TRUE(second->GetToolBar().FindButton(KxPolyEntryDialog::kSelectedId)->isEnabled());
    second->SendMessage(kxm::WM_COMMAND, KxPolyEntryDialog::kSelectedId, 0);
    // P5 was selected before 41 and still comes second, so the order of selecting doesn't decide
    // the order of the names.
    EXPECT_EQ(kxw::test::UiProbe(second).text(KxPolyEntryDialog::kInputId), QStringLiteral("41;P5"));
}

TEST_F(KxPolyEntryDialogTest, ThePolylineDialogInsertsTheEnteredPointsBeforeTheSelectedRow)
{
    auto* poly = new EntryPolyDialog(&view, &project);
    // Hands the dialog to the view, which deletes it on its end message; otherwise TearDown does.
    view.task = poly;
    // With no entry dialog open, a clicked point goes straight into the list: Q7 becomes row 0,
    // and the empty entry row moves to row 1.
    ASSERT_TRUE(poly->CatchPoint(Point("Q7")));
    ASSERT_TRUE(poly->GetToolBar().FindButton(KxPolyDialog::kInsertCommand)->isEnabled());
    poly->SendMessage(kxm::WM_COMMAND, KxPolyDialog::kInsertCommand, 0);
    KxPolyEntryDialog* dialog = poly->GetPointEntryDialog();
    ASSERT_NE(dialog, nullptr);
    // The entry opens 10 to the left of the polyline dialog's left edge and 140 above its bottom
    // edge.
    EXPECT_EQ(dialog->GetWindowRect().topLeft(),
              QPoint(poly->GetWindowRect().left() - 10, poly->GetWindowRect().bottom() - 140));
    poly->SendMessage(kxm::WM_COMMAND, KxPolyDialog::kImportCommand, 0);
    EXPECT_EQ(poly->GetLineSelDialog(), nullptr) << "one sub-dialog at a time";

    // A click in the plan goes to the entry's input line, not into the list.
    EXPECT_EQ(poly->CatchPoint(Point("101")), 1);
    kxw::test::UiProbe ui(dialog);
    EXPECT_EQ(ui.text(KxPolyEntryDialog::kInputId), QStringLiteral("101"));
    ui.click(IDOK);
    ui.type(KxPolyEntryDialog::kInputId, QStringLiteral("P1-P5"));
    // 101 is already collected, while P1-P5 is still in the input line and is added by this click.
    // The polyline dialog reads the points and drops its pointer before the click returns, so
    // neither dialog nor ui may be used afterwards.
    ui.click(KxPolyEntryDialog::kTakeOverId);
    EXPECT_EQ(poly->GetPointEntryDialog(), nullptr);

    KxListCtrl* list = poly->GetPointList();
    QStringList rows;
    // Stops one row short, since the last row is the empty one for new input and holds no point.
    for (int row = 0; row + 1 < list->GetItemCount(); ++row)
        rows << list->GetItemText(row, 0);
    EXPECT_EQ(rows.join(u' '), QStringLiteral("Q7 101 P1 P3 P5"));
    // Row keys are the point index plus one, so the point with index 0 doesn't get the key 0.
    EXPECT_EQ(list->GetKey(1), std::uint64_t(Point("101") + 1));
    EXPECT_EQ(poly->SelectedRow(), poly->EntryRow());
    ASSERT_NE(poly->GetLine(), nullptr);
    // One clicked point, 101 and the three from the range make five vertices; the empty entry row
    // isn't counted.
    EXPECT_EQ(poly->GetLine()->GetVertexCount(), 5);
}

TEST_F(KxPolyEntryDialogTest, ThePointEntryOpensAgainAfterALineSelection)
{
    kxcoortest::AddLine(project, QStringLiteral("L1"), QString(), {QStringLiteral("P1"), QStringLiteral("P3")});
    auto* poly = new EntryPolyDialog(&view, &project);
    view.task = poly;
    QAction* insert = poly->GetToolBar().FindButton(KxPolyDialog::kInsertCommand);
    poly->SendMessage(kxm::WM_COMMAND, KxPolyDialog::kImportCommand, 0);
    ASSERT_NE(poly->GetLineSelDialog(), nullptr);
    // The insert button is locked while the other sub-dialog is open, the counterpart to the
    // refused import in the test before.
    EXPECT_FALSE(insert->isEnabled()) << "while the line selection is open";
    // The polyline dialog must handle the end message of its sub-dialog within this call: both the
    // cleared pointer and the enabled button are checked without processing events in between.
    poly->GetLineSelDialog()->SendMessage(kxm::WM_COMMAND, IDCANCEL, 0);
    ASSERT_EQ(poly->GetLineSelDialog(), nullptr);
    EXPECT_TRUE(insert->isEnabled());
    poly->SendMessage(kxm::WM_COMMAND, KxPolyDialog::kInsertCommand, 0);
    EXPECT_NE(poly->GetPointEntryDialog(), nullptr);
}
