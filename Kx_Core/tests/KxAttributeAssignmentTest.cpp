// The assignment of a computation's named values to attribute slots: the records from their text, the rules of the
// list (the next free slot on a tick, slots outside 1 to MAXATT refused, ticked rows with a slot written back), the
// decision that leaves the records alone unless confirmed, and the dialog itself.

#include "app/KxCoreServices.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxAttributeAssignmentDecision.h"
#include "objects/KxAttributeSlots.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxAssignAttributesDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace kxattributeassignmenttest
{
using Row = KxAttributeSlots::Row;

// Six records without a slot, numbered 1 to 6. In a record the slot counts from 0 and −1 means
// none, while the rows and the dialog show slots from 1; the tests below keep converting between
// the two.
std::vector<tag_ATTRIB> OffsetRecords()
{
    std::vector<tag_ATTRIB> records;
    // Numbers and names alternate, separated by "|".
    KxObjectTypes::BuildAttributeVector(QStringLiteral("1|3D-Linie|2|Lambda|3|Mue|4|Nue|5|HZ-Länge|6|Delta-H"), records);
    return records;
}

TEST(KxAttributeAssignmentTest, RecordsComeFromTheNumberedNamesOfTheText)
{
    const std::vector<tag_ATTRIB> records = OffsetRecords();
    ASSERT_EQ(records.size(), 6u);
    // The position counts from 0 and the number comes from the text, so position 1 holds number 2.
    EXPECT_EQ(records[1].number, 2);
    EXPECT_EQ(records[1].name, QStringLiteral("Lambda"));
    EXPECT_EQ(records[5].name, QStringLiteral("Delta-H"));
    EXPECT_EQ(records[5].index, -1);
    std::vector<tag_ATTRIB> more;
    EXPECT_EQ(KxObjectTypes::BuildAttributeVector(QStringLiteral("7|A||B|9|C"), more), 1) << "an empty number ends";
    EXPECT_EQ(KxObjectTypes::BuildAttributeVector(QStringLiteral("8"), more), 1) << "a number without name is none";
}

// Just ticked rows with a number from 1 to the maximum hold a slot. With "2" ticked and "1"
// unticked, 1 is free and is returned although it stands in the list. If all slots are held the
// maximum is returned, so the result does not tell the caller that none was free.
TEST(KxAttributeAssignmentTest, ATickedRowGetsTheSmallestSlotNoOtherTickedRowHolds)
{
    const struct
    {
        std::vector<Row> rows;
        int maximum;
        // The result is text, as it goes straight into a cell of the list.
        const char* next;
    } cases[] = {
        {{}, 5, "1"},
        {{{true, "1"}, {true, "2"}}, 5, "3"},
        {{{true, "2"}, {false, "1"}}, 5, "1"},      // an unticked row holds nothing
        {{{true, " 1 "}, {true, "x"}}, 5, "2"},     // text that is no number holds nothing
        {{{true, "1"}, {true, "9"}}, 5, "2"},       // nor does a number beyond the maximum
        {{{true, "1"}, {true, "2"}}, 2, "2"},       // all held: the maximum
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxAttributeSlots::NextFree(c.rows, c.maximum), QString::fromLatin1(c.next)) << c.next;
}

TEST(KxAttributeAssignmentTest, SlotsOutsideTheRangeAreCountedAndTheOthersWrittenBack)
{
    // With a maximum of 5 the 0 is too small, the 6 too large and "abc" no number. A ticked row
    // with an empty slot is not counted as an error; Apply treats it as having none.
    const std::vector<Row> rows = {{true, "0"}, {true, "6"}, {true, "abc"}, {false, "9"}, {true, ""}, {true, "5"}};
    EXPECT_EQ(KxAttributeSlots::CountOutOfRange(rows, 5), 3) << "0, 6 and a text; not the unticked or the empty row";
    std::vector<tag_ATTRIB> records = OffsetRecords();
    const std::vector<Row> good = {{true, "3"}, {false, "2"}, {true, ""}, {true, " 1"}, {false, ""}, {true, "5"}};
    KxAttributeSlots::Apply(good, records);
    // Slot "3" becomes 2 and " 1" becomes 0, as blanks are ignored. The unticked row loses its
    // "2", and the ticked empty row gets −1.
    const int expected[] = {2, -1, -1, 0, -1, 4};
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].index, expected[i]) << i;
    // The way back: index 2 is shown as "3" with a tick, −1 as an empty unticked row.
    const std::vector<Row> shown = KxAttributeSlots::RowsOf(records);
    EXPECT_TRUE(shown[0].ticked);
    EXPECT_EQ(shown[0].text, QStringLiteral("3"));
    EXPECT_FALSE(shown[1].ticked);
    EXPECT_TRUE(shown[1].text.isEmpty());
}

TEST(KxAttributeAssignmentTest, OnlyAConfirmedDecisionChangesTheRecords)
{
    std::vector<tag_ATTRIB> records = OffsetRecords();
    // Without a decision function the recording feedback confirms nothing, so the call returns 0
    // and the caller's records stay as they are.
    KxRecordingFeedback refusing;
    EXPECT_EQ(KxObjectTypes::EditAttributeAssignment(records, refusing), 0);
    EXPECT_EQ(records[0].index, -1);
    KxRecordingFeedback confirming;
    confirming.DecideWith([](KxDecision& decision) {
        auto* assignment = dynamic_cast<KxAttributeAssignmentDecision*>(&decision);
        // Any other kind of decision counts as refused, and the check for 1 below would then fail.
        if (!assignment) return false;
        EXPECT_EQ(assignment->records.size(), 6u);
        // The change is made in the records of the decision; the caller's vector has it after the
        // confirmed call.
        assignment->records[0].index = 4;
        return true;
    });
    EXPECT_EQ(KxObjectTypes::EditAttributeAssignment(records, confirming), 1);
    EXPECT_EQ(records[0].index, 4);
}

/// A shown main window for the dialog and its message boxes.
struct AssignWindow
{
    AssignWindow()
    {
        main.Create(new QWidget);
        main.GetWidget()->show();
        app.SetMainWnd(&main);
    }
    // The window is declared after the application object and so is destroyed first; the pointer
    // is taken back before that, so the application never points to a destroyed window.
    ~AssignWindow() { app.SetMainWnd(nullptr); }
    // A copy would leave the application pointing to the window of the other object.
    AssignWindow(const AssignWindow&) = delete;
    AssignWindow& operator=(const AssignWindow&) = delete;
    KxWinApp app;
    kxw::Wnd main;
};

KxListCtrl* ListOf(kxw::test::UiProbe& probe)
{
    auto* dialog = dynamic_cast<KxAssignAttributesDialog*>(probe.dialog());
    // Null if the probe stands on another dialog; the scripts assert on it before they use the
    // list.
    return dialog ? dialog->GetList() : nullptr;
}

TEST(KxAttributeAssignmentTest, TheDialogShowsTheSlotsGivesTheNextOnATickAndWritesThemBack)
{
    AssignWindow window;
    std::vector<tag_ATTRIB> records = OffsetRecords();
    // Indexes 0 and 2 are the slots 1 and 3, so the dialog opens with rows 1 and 3 ticked and slot
    // 2 as the smallest free one.
    records[1].index = 0;
    records[3].index = 2;
    kxw::test::ModalDriver modal;
    // The script has to be registered before the call below, which does not return until the
    // dialog closes; the function runs while it is open.
    modal.onModal(KxAssignAttributesDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        KxListCtrl* list = ListOf(d);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 6);
        EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("Lambda"));
        EXPECT_EQ(list->GetItemText(1, 1), QStringLiteral("1"));
        EXPECT_EQ(list->GetCheck(1), 1);
        EXPECT_EQ(list->GetCheck(0), 0);
        // Ticked: the smallest slot that 1 and 3 leave free; then another one; one unticked again.
        list->SetCheck(0, 1);
        EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("2"));
        list->SetCheck(5, 1);
        // By now 1, 2 and 3 are held by ticked rows, so the next one is 4.
        EXPECT_EQ(list->GetItemText(5, 1), QStringLiteral("4"));
        list->SetCheck(3, 0);
        EXPECT_TRUE(list->GetItemText(3, 1).isEmpty());
        // A slot typed into a selected row ticks it; an emptied one unticks it.
        list->SetCurSel(2);
        list->SetItemText(2, 1, QStringLiteral("6"));
        // Setting the text is followed by the change message of the list, which is what makes the
        // dialog compare text and tick. Ticking with SetCheck above needs no such message.
        d.window()->SendMessage(kxm::ListChanged, kxw::ListChange{kxw::ListChange::Changed}.encode(), 0);
        EXPECT_EQ(list->GetCheck(2), 1);
        list->SetItemText(2, 1, QString());
        d.window()->SendMessage(kxm::ListChanged, kxw::ListChange{kxw::ListChange::Changed}.encode(), 0);
        EXPECT_EQ(list->GetCheck(2), 0);
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    ASSERT_EQ(KxObjectTypes::EditAttributeAssignment(records, feedback), 1);
    // A script left over would mean that the dialog was never shown.
    EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    // Row 0 keeps slot 2, row 1 slot 1 and row 5 slot 4, each less one. Row 3 lost its slot with
    // its tick, and row 2 was emptied again.
    const int expected[] = {1, 0, -1, -1, -1, 3};
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].index, expected[i]) << i;
}

TEST(KxAttributeAssignmentTest, TheDialogRefusesASlotOutsideTheRangeAndCancelKeepsTheRecords)
{
    AssignWindow window;
    std::vector<tag_ATTRIB> records = OffsetRecords();
    // The limit is a setting, so the test takes it from there and does not assume a number.
    const int maximum = KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt);
    kxw::test::ModalDriver modal;
    modal.onModal(KxAssignAttributesDialog::kTemplateId, [&modal, maximum](kxw::test::UiProbe& d) {
        KxListCtrl* list = ListOf(d);
        ASSERT_NE(list, nullptr);
        // The tick comes first because it fills in a free slot, which the next line overwrites
        // with one beyond the limit.
        list->SetCheck(2, 1);
        list->SetItemText(2, 1, QString::number(maximum + 1));
        // The answer to the message box is registered before the click on OK, since the box opens
        // inside that click and waits for it.
        modal.onBoxContaining(QStringLiteral("In 1 Zeilen der Liste liegt der Attributindex außerhalb des erlaubten "
                                             "Bereichs von 1 bis %1.")
                                  .arg(maximum),
                              1);
        d.click(IDOK);
        EXPECT_TRUE(d.window()->IsWindow()) << "the dialog stays open";
        // Closing without OK counts as cancel, so the call returns 0 and row 2 keeps its −1.
        d.close();
    });
    KxDialogFeedback feedback;
    EXPECT_EQ(KxObjectTypes::EditAttributeAssignment(records, feedback), 0);
    EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    EXPECT_EQ(records[2].index, -1);
}
} // namespace kxattributeassignmenttest
