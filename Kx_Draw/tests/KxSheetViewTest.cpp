// Tests of the sheet list of a plan window: rows in document order with the sheet's name and kind, the current
// sheet following the selection (refused while a task runs), check marks and the chosen sheets, deleting with the
// renumbering of the keys, the context menu (items, commands posted to the frame, removing a sorting), renaming,
// and CheckOnly through the sheet model's interface.

#include "engine/ui/KxSheetView.h"

#include "document/KxDrawDoc.h"
#include "document/KxDrawDocViewLink.h"
#include "document/ui/KxPlanDocument.h"
#include "engine/KxDrawDialogLink.h"
#include "engine/ui/KxRightView.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxBeep.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"
#include "api/KxProfileSet.h"
#include "sheet/ui/KxSheetPropertiesDialog.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <vector>

namespace
{
const double kSheetViewTestParams[8] = {0.0, 0.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};

/// Starts a sheet of the name, draws one line into it and ends it.
KxDrawSheet* AddSheet(KxDrawDoc& doc, const QString& name)
{
    KxDrawSheet* sheet = doc.StartSheet(kSheetViewTestParams, 1, kSheetDrawing, name, -1);
    sheet->SetOldPen(38);
    sheet->AddToLine(1.0, 1.0, 0);
    sheet->AddToLine(5.0, 1.0, 1);
    doc.EndSheet();
    return sheet;
}

/// The window holding the list: records the commands posted to it.
class KxSheetViewTestParent : public kxw::Wnd
{
public:
    bool OnCommand(kxw::WPARAM wParam, kxw::LPARAM) override
    {
        commands.push_back(unsigned(wParam & 0xFFFF));
        return true;
    }
    std::vector<unsigned> commands;
};

/// A task running in the plan view; a profile or multi-plan task lets the sheet change.
class KxSheetViewTestTask : public KxDrawDialogLink
{
public:
    KxSheetViewTestTask(int profile, int multi) : m_profile(profile), m_multi(multi) {}
    unsigned GetTaskID() const override { return 33124; }
    int IsTaskVisible() const override { return 1; }
    int GetMinMaxBox(KxRect*) override { return 0; }
    void Draw(kxw::DC*, const double[5], const QPoint&, std::uint32_t, const QRegion*) override {}
    int GetHotPlace(double*, double*) override { return 0; }
    void ChangeSheet(KxDrawSheet*) override {}
    int IsProfileDialog() const override { return m_profile; }
    int IsMultiDialog() const override { return m_multi; }

private:
    int m_profile;
    int m_multi;
};

/// The profile plan of a cross-profile sheet.
class KxSheetViewTestProfiles : public KxProfileSet
{
public:
    KxSheetViewTestProfiles(int id, int connected) : m_id(id), m_connected(connected) {}
    unsigned GetPlanType() const override { return kSheetCrossSection; }
    QString GetPlanName() const override { return QStringLiteral("Querprofile"); }
    int GetID() const override { return m_id; }
    int NeedRedraw() override { return 0; }
    int Draw(KxDrawSheet*) override { return 1; }
    void GetPlanSize(double* width, double* height) const override
    {
        *width = 42.0;
        *height = 29.7;
    }
    int IsAdditionalItem(const tagDRAWDESC*) const override { return 1; }
    int HasPtrStatus() const override { return m_connected; }
    int PtrToMem() override { return 1; }
    void Undo() override {}
    void Redo() override {}
    int CanRedo() const override { return 0; }
    KxUndoMemory* GetUndo() override { return nullptr; }

private:
    int m_id;
    int m_connected;
};

/// An application whose main window is the list's parent, so that the document's questions are shown (and
/// scripted).
class KxSheetViewTestMainWindow
{
public:
    explicit KxSheetViewTestMainWindow(kxw::Wnd* wnd) { m_app.SetMainWnd(wnd); }
    ~KxSheetViewTestMainWindow() { m_app.SetMainWnd(nullptr); }
    KxSheetViewTestMainWindow(const KxSheetViewTestMainWindow&) = delete;
    KxSheetViewTestMainWindow& operator=(const KxSheetViewTestMainWindow&) = delete;

private:
    KxWinApp m_app;
};

class KxSheetViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(new QWidget));
        parent.GetWidget()->resize(200, 300);
    }

    /// Sheets of the names, each with one line (the sheet at index `empty` emptied again); then the list on them.
    void Make(const std::vector<QString>& names, int empty = -1)
    {
        for (const QString& name : names) AddSheet(doc, name);
        if (empty >= 0) doc.GetSheet(empty)->DeleteContents(1);
        ASSERT_TRUE(list.CreateView(&parent, 1));
        list.GetWidget()->resize(200, 300);
        doc.AddView(&list);
        list.OnInitialUpdate();
    }

    /// The names of the rows in list order.
    std::vector<QString> Names()
    {
        std::vector<QString> names;
        for (int item = 0; item < list.GetItemCount(); ++item) names.push_back(list.GetItemText(item, 0));
        return names;
    }
    std::vector<std::int64_t> Keys()
    {
        std::vector<std::int64_t> keys;
        for (int item = 0; item < list.GetItemCount(); ++item) keys.push_back(std::int64_t(list.GetKey(item)));
        return keys;
    }
    std::vector<std::int64_t> Values(const KxIntArray& array)
    {
        std::vector<std::int64_t> values;
        for (std::int64_t i = 0; i < array.GetSize(); ++i) values.push_back(array[i]);
        return values;
    }

    /// A task in the plan view of the document.
    void RunTask(int profile, int multi)
    {
        doc.AddView(&plan);
        plan.m_pTaskDialog = std::make_unique<KxSheetViewTestTask>(profile, multi);
    }

    /// A right click on the row; the popup menu shown is answered with `choice`.
    kxw::PopupMenuRecord RightClick(int item, int choice)
    {
        kxw::PopupMenuRecord shown;
        modal.onMenu([&shown, choice](const kxw::PopupMenuRecord& menu) {
            shown = menu;
            return choice;
        });
        QRect rect;
        list.GetItemRect(item, &rect, kxw::LVIR_BOUNDS);
        const QPoint at = rect.center();
        list.SendMessage(kxm::WM_RBUTTONDOWN, 0, kxw::LPARAM((at.y() << 16) | (at.x() & 0xFFFF)));
        QCoreApplication::sendPostedEvents();
        return shown;
    }

    KxPlanDocument doc;
    KxSheetViewTestParent parent;
    KxRightView plan;
    KxSheetView list;
    kxw::test::ModalDriver modal;
    kxw::RecordingBeep beep;
};
} // namespace

TEST_F(KxSheetViewTest, RowsInDocumentOrderAndTheFirstSheetCurrent)
{
    Make({QStringLiteral("Lageplan"), QStringLiteral("Zeichnung"), QStringLiteral("Rahmen")});
    EXPECT_EQ(Names(), (std::vector<QString>{"Lageplan", "Zeichnung", "Rahmen"}));
    EXPECT_EQ(Keys(), (std::vector<std::int64_t>{0, 1, 2}));
    for (int item = 0; item < 3; ++item) {
        EXPECT_EQ(list.GetCheck(item), 0);
        EXPECT_EQ(list.GetImageNo(item), int(kSheetDrawing));
    }
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(list.GetCurIndex(), 0);
    EXPECT_EQ(doc.GetSheetIndex(), 0);

    // A sheet added at the end (hint 1) gets its row; another hint follows the document's current sheet.
    AddSheet(doc, QStringLiteral("Neu"));
    list.OnUpdate(nullptr, 1, nullptr);
    EXPECT_EQ(Names().back(), QStringLiteral("Neu"));
    EXPECT_EQ(list.GetKey(3), 3u);
    doc.SetSheet(2);
    list.OnUpdate(nullptr, 4, nullptr);
    EXPECT_EQ(list.GetCurSel(), 2);
}

TEST_F(KxSheetViewTest, CrossProfileRowShowsTheProfileIdUntilRenamed)
{
    Make({QStringLiteral("Plan"), QStringLiteral("QP 1")});
    KxSheetViewTestProfiles profiles(7, 1);
    doc.GetSheet(1)->SetProfileSet(&profiles);
    list.Refresh();
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("QP 1   ( ID: 7 )"));
    EXPECT_EQ(list.GetImageNo(1), int(kSheetCrossSection));

    list.SetSheetIndex(1);
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& box) {
        EXPECT_EQ(box.text(KxMiniBaseDialog::kEditId), QStringLiteral("QP 1"));
        box.type(KxMiniBaseDialog::kEditId, QStringLiteral("Station 0+100"));
        box.click(IDOK);
    });
    EXPECT_EQ(list.RenameSheet(), 1);
    EXPECT_EQ(doc.GetSheet(1)->GetName(), QStringLiteral("Station 0+100"));
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("Station 0+100"));
    doc.GetSheet(1)->SetProfileSet(nullptr);
}

TEST_F(KxSheetViewTest, OnlyRowOrSelectedRowIsRenamed)
{
    Make({QStringLiteral("Einzig")});
    list.SetCurSel(-1);
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& box) { box.close(); });
    EXPECT_EQ(list.RenameSheet(), 1); // one row: that row, also after Cancel
    EXPECT_EQ(doc.GetSheet(0)->GetName(), QStringLiteral("Einzig"));

    KxSheetView two;
    KxPlanDocument other;
    AddSheet(other, QStringLiteral("A"));
    AddSheet(other, QStringLiteral("B"));
    ASSERT_TRUE(two.CreateView(&parent, 2));
    other.AddView(&two);
    two.OnInitialUpdate();
    two.SetCurSel(-1);
    EXPECT_EQ(two.RenameSheet(), 0);
    EXPECT_EQ(two.EditSheetProperties(), 0);
    other.RemoveView(&two);
}

TEST_F(KxSheetViewTest, PropertiesOfTheOnlyRowKeepTheMapPositionsUnderANewScale)
{
    Make({QStringLiteral("Plan")});
    list.SetCurSel(-1);
    KxDrawSheet* sheet = doc.GetSheet(0);
    const tagDRAWDESC* line = sheet->GetNextOf(nullptr);
    ASSERT_NE(line, nullptr);
    double east = 0.0;
    double north = 0.0;
    sheet->PlanToUtm(KxDrawDesc::Slots(line)[0], KxDrawDesc::Slots(line)[1], &east, &north);
    modal.onModal(KxSheetPropertiesDialog::kTemplateId, [](kxw::test::UiProbe& dialog) {
        dialog.type(KxSheetPropertiesDialog::kName, QStringLiteral("Plan 1 : 1000"));
        dialog.type(KxSheetPropertiesDialog::kScale, QStringLiteral("1000"));
        dialog.click(IDOK);
    });
    EXPECT_EQ(list.EditSheetProperties(), 1);
    EXPECT_EQ(sheet->GetName(), QStringLiteral("Plan 1 : 1000"));
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("Plan 1 : 1000"));
    EXPECT_NEAR(sheet->GetHzScale(), 0.001, 1e-12);
    line = sheet->GetNextOf(nullptr);
    double eastAfter = 0.0;
    double northAfter = 0.0;
    sheet->PlanToUtm(KxDrawDesc::Slots(line)[0], KxDrawDesc::Slots(line)[1], &eastAfter, &northAfter);
    EXPECT_NEAR(eastAfter, east, 1e-6);
    EXPECT_NEAR(northAfter, north, 1e-6);
    EXPECT_NEAR(KxDrawDesc::Slots(line)[0], 0.5, 1e-9); // 1 cm at 1 : 500 is 0.5 cm at 1 : 1000
    EXPECT_EQ(sheet->CanUndo(), 1);

    modal.onModal(KxSheetPropertiesDialog::kTemplateId, [](kxw::test::UiProbe& dialog) { dialog.close(); });
    EXPECT_EQ(list.EditSheetProperties(), 0);
}

TEST_F(KxSheetViewTest, SelectingARowMakesItsSheetCurrentUnlessATaskForbidsIt)
{
    Make({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    list.SetCurSel(2);
    list.SendMessage(kxm::ListClick, kxw::ListClick{2, 0, kxw::ListClick::Left}.encode(), 0);
    EXPECT_EQ(doc.GetSheetIndex(), 2);
    EXPECT_EQ(list.GetCurIndex(), 2);
    list.SelectPrev();
    EXPECT_EQ(doc.GetSheetIndex(), 1);
    list.SelectNext();
    list.SelectNext(); // the last row: stays
    EXPECT_EQ(doc.GetSheetIndex(), 2);
    EXPECT_EQ(beep.Count(), 0);

    RunTask(0, 0);
    list.SetSheetIndex(0);
    EXPECT_EQ(doc.GetSheetIndex(), 2);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
    list.SendMessage(kxm::WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(beep.Count(), 2);
    EXPECT_EQ(list.GetCurSel(), 2);

    plan.m_pTaskDialog = std::make_unique<KxSheetViewTestTask>(1, 0);
    list.SetSheetIndex(0);
    EXPECT_EQ(doc.GetSheetIndex(), 0);
    plan.m_pTaskDialog = std::make_unique<KxSheetViewTestTask>(0, 1);
    list.SetSheetIndex(1);
    EXPECT_EQ(doc.GetSheetIndex(), 1);
    plan.m_pTaskDialog.reset();
    doc.RemoveView(&plan);
}

TEST_F(KxSheetViewTest, CheckedSheetsWithAndWithoutTheCurrentOne)
{
    Make({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")},
         3);
    struct Case
    {
        std::vector<int> checked;
        int selected;
        int includeCurrent;
        int onlyWithElements;
        std::vector<std::int64_t> expected;
    };
    const Case cases[] = {
        {{1, 3}, 2, 1, 0, {1, 2, 3}}, // the selected sheet is checked too
        {{1, 3}, 2, 0, 0, {1, 3}},    {{1, 3}, 2, 0, 1, {1}}, // sheet 3 is empty
        {{}, 3, 1, 1, {3}},           // nothing checked: the selected sheet, even empty
        {{}, -1, 1, 0, {}},
        {{3}, 0, 0, 1, {0}}, // the only checked sheet is empty: the selected one instead
    };
    for (const Case& c : cases) {
        list.CheckOnly(-1);
        for (int item : c.checked) list.SetCheck(item, 1);
        list.SetCurSel(c.selected);
        KxIntArray indices;
        EXPECT_EQ(list.GetCheckedSheets(&indices, c.includeCurrent, c.onlyWithElements), int(c.expected.size()));
        EXPECT_EQ(Values(indices), c.expected) << c.selected << " " << c.includeCurrent << c.onlyWithElements;
    }
    list.CheckOnly(1);
    list.SetCurSel(2);
    KxIntArray indices;
    list.GetCheckedSheets(&indices, 1, 0);
    EXPECT_EQ(list.GetCheckedCount(), 2);
    EXPECT_EQ(list.IsSheetChecked(doc.GetSheet(2)), 1);
    EXPECT_EQ(list.GetAllSheets(&indices, 1), 4);
    EXPECT_EQ(Values(indices), (std::vector<std::int64_t>{0, 1, 2, 4}));
}

TEST_F(KxSheetViewTest, CheckOnlyFollowsTheKeysInAnyListOrder)
{
    Make({QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")});
    list.Sort(0);
    ASSERT_EQ(Keys(), (std::vector<std::int64_t>{1, 2, 0}));
    KxSheetViewLink* link = &list;
    link->CheckOnly(0);
    EXPECT_EQ(list.GetCheck(2), 1);
    EXPECT_EQ(list.GetCheckedCount(), 1);
    list.SetSheetCheck(doc.GetSheet(1), 1);
    list.CheckOnlySheet(doc.GetSheet(2));
    EXPECT_EQ(list.GetCheck(1), 1);
    EXPECT_EQ(list.GetCheckedCount(), 1);
    // The rebuild keeps the check by key, in document order again.
    list.Refresh();
    EXPECT_EQ(Keys(), (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(list.GetCheck(2), 1);
    EXPECT_EQ(list.GetCheckedCount(), 1);
}

TEST_F(KxSheetViewTest, TheChecksOfManySheetsAreSetByTheirKeysAndTheOthersCleared)
{
    Make({QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("B")});
    list.Sort(0);
    ASSERT_EQ(Keys(), (std::vector<std::int64_t>{1, 3, 0, 2}));
    list.SetCheck(0, 1);
    KxDrawDocViewLink* link = KxDrawDocViewLink::Get();
    ASSERT_NE(link, nullptr);
    link->SetSheetChecks(doc, {doc.GetSheet(2), doc.GetSheet(3)});
    std::vector<int> checks;
    for (int item = 0; item < list.GetItemCount(); ++item) checks.push_back(list.GetCheck(item));
    EXPECT_EQ(checks, (std::vector<int>{0, 1, 0, 1})) << "B and D ticked, A cleared";
}

TEST_F(KxSheetViewTest, DeletingRenumbersTheKeysAndKeepsTheSelectedSheet)
{
    Make({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")});
    list.SetSheetIndex(4);
    KxIntArray indices;
    indices.Add(1);
    indices.Add(3);
    list.DeleteSheets(indices);
    EXPECT_EQ(Names(), (std::vector<QString>{"A", "C", "E"}));
    EXPECT_EQ(Keys(), (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(doc.GetSheetCount(-1), 3);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(doc.GetSheet(-1)->GetName(), QStringLiteral("E"));

    // Command 33016 asks before it deletes the checked sheets: "Nein" keeps them, "Ja" deletes.
    const KxSheetViewTestMainWindow main(&parent);
    list.SetCheck(0, 1);
    list.SetCheck(1, 1);
    modal.onBoxContaining(QStringLiteral("2"), 2);
    list.SendMessage(kxm::WM_COMMAND, KxSheetView::kDeleteCheckedCommand, 0);
    EXPECT_EQ(Names(), (std::vector<QString>{"A", "C", "E"}));
    ASSERT_EQ(modal.boxes().size(), 1);
    modal.onBoxContaining(QStringLiteral("2"), 1);
    list.SendMessage(kxm::WM_COMMAND, KxSheetView::kDeleteCheckedCommand, 0);
    EXPECT_EQ(Names(), (std::vector<QString>{"E"}));
    EXPECT_EQ(Keys(), (std::vector<std::int64_t>{0}));
    EXPECT_EQ(modal.boxes().size(), 2);

    // Deleting the only sheet clears the document.
    list.CheckOnly(0);
    modal.onBoxContaining(QStringLiteral("1"), 1);
    list.OnDeleteChecked();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(doc.GetSheetCount(-1), 0);
    EXPECT_EQ(list.GetCurIndex(), -1);
}

TEST_F(KxSheetViewTest, ContextMenuItemsPostTheirCommandsToTheFrame)
{
    Make({QStringLiteral("A"), QStringLiteral("B")});
    const kxw::PopupMenuRecord menu = RightClick(1, KxSheetView::kMenuDeletePlan);
    const QList<int> expected{KxSheetView::kMenuNewSheet, KxSheetView::kMenuLoad, 0,
                              KxSheetView::kMenuProperties, KxSheetView::kMenuDeletePlan,
                              KxSheetView::kMenuDeleteSelected, KxSheetView::kMenuRemoveAll, 0,
                              KxSheetView::kMenuCheckAll, KxSheetView::kMenuUncheckAll,
                              KxSheetView::kMenuInvertChecks, 0, 0};
    EXPECT_EQ(menu.commands, expected);
    EXPECT_EQ(menu.texts.first(), QStringLiteral("&Neuer Plan...\tStrg+N"));
    EXPECT_EQ(menu.texts.last(), QStringLiteral("Abbrechen\tESC"));
    EXPECT_FALSE(menu.enabled[5]); // nothing checked: "Ausgewählte löschen" grayed
    EXPECT_TRUE(menu.enabled[4]);
    // The click selected the row and made its sheet current; the chosen item reached the frame.
    EXPECT_EQ(doc.GetSheetIndex(), 1);
    EXPECT_EQ(parent.commands, std::vector<unsigned>{KxSheetView::kDeletePlanCommand});

    RightClick(0, KxSheetView::kMenuInvertChecks);
    EXPECT_EQ(list.GetCheckedCount(), 2);
    RightClick(0, KxSheetView::kMenuNewSheet);
    EXPECT_EQ(parent.commands.back(), KxSheetView::kNewSheetCommand);
}

TEST_F(KxSheetViewTest, RemovingTheSortingRestoresDocumentOrderAndKeepsTheCurrentSheet)
{
    Make({QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")});
    list.Sort(0);
    ASSERT_EQ(Names(), (std::vector<QString>{"A", "B", "C"}));
    const kxw::PopupMenuRecord menu = RightClick(1, KxSheetView::kMenuRemoveSorting);
    EXPECT_TRUE(menu.commands.contains(int(KxSheetView::kMenuRemoveSorting)));
    EXPECT_EQ(Names(), (std::vector<QString>{"C", "A", "B"}));
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(doc.GetSheet(-1)->GetName(), QStringLiteral("B"));
    EXPECT_EQ(list.GetSortedColumn(), 0);
    // In document order the item is not offered.
    EXPECT_FALSE(RightClick(0, 0).commands.contains(int(KxSheetView::kMenuRemoveSorting)));
}

TEST_F(KxSheetViewTest, CurrentRowAfterSortingStillMakesItsSheetCurrent)
{
    Make({QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")});
    list.SetSheetIndex(1);
    ASSERT_EQ(doc.GetSheetIndex(), 1);
    list.Sort(0); // row 1 now holds sheet 2 ("B")
    list.SetSheetIndex(1);
    EXPECT_EQ(doc.GetSheetIndex(), 2);
}

TEST_F(KxSheetViewTest, ProfilePlansAreCheckedByTheirConnection)
{
    Make({QStringLiteral("Plan"), QStringLiteral("QP verbunden"), QStringLiteral("QP getrennt")});
    KxSheetViewTestProfiles connected(3, 1);
    KxSheetViewTestProfiles separate(4, 0);
    doc.GetSheet(1)->SetProfileSet(&connected);
    doc.GetSheet(2)->SetProfileSet(&separate);
    list.SetCheck(0, 1);
    list.CheckProfiles(1);
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_EQ(list.GetCheck(1), 1);
    EXPECT_EQ(list.GetCheck(2), 0);
    list.CheckProfiles(0);
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_EQ(list.GetCheck(2), 1);
    doc.GetSheet(1)->SetProfileSet(nullptr);
    doc.GetSheet(2)->SetProfileSet(nullptr);
}

TEST_F(KxSheetViewTest, DeleteKeysAreTheListsOwn)
{
    Make({QStringLiteral("A")});
    kxw::Msg key{list.GetSafeHwnd(), kxm::WM_KEYDOWN, kxm::VK_DELETE, 0, 0, QPoint()};
    EXPECT_TRUE(list.PreTranslateMessage(key));
    kxw::Msg other{list.GetSafeHwnd(), kxm::WM_KEYDOWN, 'Q', 0, 0, QPoint()};
    EXPECT_FALSE(list.PreTranslateMessage(other));
}

// After a sort the checked rows stand in another order than their sheets; the sheets named are deleted, whatever
// the order and however often an index is given.
TEST_F(KxSheetViewTest, DeletingAfterASortDeletesTheCheckedSheets)
{
    Make({QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("B")});
    list.Sort(0);
    ASSERT_EQ(Names(), (std::vector<QString>{"A", "B", "C", "D"}));
    list.SetCheck(0, 1); // "A", sheet 1
    list.SetCheck(2, 1); // "C", sheet 0
    const KxSheetViewTestMainWindow main(&parent);
    modal.onAnyBox(1);
    list.SendMessage(kxm::WM_COMMAND, KxSheetView::kDeleteCheckedCommand, 0);
    EXPECT_EQ(Names(), (std::vector<QString>{"B", "D"}));
    ASSERT_EQ(doc.GetSheetCount(-1), 2);
    EXPECT_EQ(doc.GetSheet(0)->GetName(), QStringLiteral("D"));
    EXPECT_EQ(doc.GetSheet(1)->GetName(), QStringLiteral("B"));
    EXPECT_EQ(Keys(), (std::vector<std::int64_t>{1, 0}));

    // Indices given descending and repeated: one sheet goes, not all of them.
    KxIntArray repeated;
    repeated.Add(1);
    repeated.Add(1);
    list.DeleteSheets(repeated);
    EXPECT_EQ(Names(), (std::vector<QString>{"D"}));
    ASSERT_EQ(doc.GetSheetCount(-1), 1);
    EXPECT_EQ(doc.GetSheet(0)->GetName(), QStringLiteral("D"));
}
