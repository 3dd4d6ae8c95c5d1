// The plan id transfer task: only the other cross-section sheets are listed (none named like the source, no other
// kind of plan), a plan name ticked more than once is refused with 11783 naming it once per later duplicate and
// changes nothing, and OK gives the source's id to the ticked plans, which the sheet list then shows.

#include "profile/ui/KxProfTransferIDDialog.h"

#include "KxEditProfTestSupport.h"
#include "engine/ui/KxSheetView.h"
#include "platform/KxWnd.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using kxeditproftest::KxEditProfileSet;

/// A long section: never a target of the transfer.
class LongSection : public KxEditProfileSet
{
public:
    using KxEditProfileSet::KxEditProfileSet;
    // The type is the sole difference from the cross-section plans of the fixture, so it alone has
    // to keep this plan out of the list.
    int GetType() const override { return 2; }
};

class KxProfTransferIDDialogTest : public kxeditproftest::KxEditProfFixture
{
protected:
    void SetUp() override
    {
        KxEditProfFixture::SetUp();
        ASSERT_TRUE(listParent.Create(new QWidget));
        ASSERT_TRUE(sheetList.CreateView(&listParent, 1));
        // The view joins the document before any plan is added, so it is attached for everything
        // that follows.
        doc.AddView(&sheetList);
        source = AddPlan(QStringLiteral("km 0+100"), 100.0);
        source->id = 42;
        auto longSection = std::make_unique<LongSection>(QStringLiteral("Achse 1"), 0.0);
        // `release` gives up the ownership held here; from this call on the test keeps no pointer
        // to the long section.
        ASSERT_EQ(doc.DrawProfile(longSection.release(), feedback), 1);
        sameName = AddPlan(QStringLiteral("km 0+100"), 100.0);
        second = AddPlan(QStringLiteral("km 0+120"), 120.0);
        third = AddPlan(QStringLiteral("km 0+140"), 140.0);
        // All possible targets start with 3, so the source's 42 on a plan can only come from the
        // transfer.
        for (KxEditProfileSet* set : {sameName, second, third}) set->id = 3;
    }
    void TearDown() override
    {
        dialog.reset();
        // `sheetList` is a member of this class and is destroyed before the members of the base
        // fixture, `doc` among them. Taking it out here keeps the document from holding a view
        // that no longer exists.
        doc.RemoveView(&sheetList);
        KxEditProfFixture::TearDown();
    }
    /// The task on the source, the current sheet.
    void Open()
    {
        sheetList.OnInitialUpdate();
        doc.SetSheetIndex(doc.GetSheetIndex(source->sheet), 1, nullptr, 0);
        dialog = KxProfTransferIDDialog::Start(nullptr, source->sheet, &doc, feedback);
        ASSERT_TRUE(dialog);
        ASSERT_NE(dialog->GetPlanList(), nullptr);
    }
    // One text per row in the form name|id, with "|x" added when the row is ticked.
    QStringList Rows() const
    {
        QStringList rows;
        KxListCtrl* list = dialog->GetPlanList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows << list->GetItemText(row, 0) + u'|' + list->GetItemText(row, 1) +
                        (list->GetCheck(row) ? QStringLiteral("|x") : QString());
        return rows;
    }
    // Finds the first row that begins with the sheet's name, so it suits names that occur once.
    // For "km 0+100", borne by two plans, it could give the other one's row. Without a match the
    // text is empty.
    QString SheetListText(const KxDrawSheet* sheet)
    {
        for (int row = 0; row < sheetList.GetItemCount(); ++row) {
            const QString text = sheetList.GetItemText(row, 0);
            if (text.startsWith(sheet->GetName())) return text;
        }
        return QString();
    }

    kxw::Wnd listParent;
    KxSheetView sheetList;
    KxEditProfileSet* source = nullptr;
    KxEditProfileSet* sameName = nullptr;
    KxEditProfileSet* second = nullptr;
    KxEditProfileSet* third = nullptr;
    std::unique_ptr<KxProfTransferIDDialog> dialog;
};

TEST_F(KxProfTransferIDDialogTest, OnlyTheOtherCrossSectionPlansAreListedTicked)
{
    Open();
    EXPECT_EQ(dialog->GetSourceSheet(), source->sheet);
    EXPECT_EQ(dialog->GetDlgItemText(int(KxProfTransferIDDialog::kSourceText)), QStringLiteral("km 0+100  ( ID: 42 )"));
    // Five plans are in the document and two remain: the source, its namesake and the long section
    // drop out. Both rows come ticked.
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("km 0+120|3|x"), QStringLiteral("km 0+140|3|x")}));
}

TEST_F(KxProfTransferIDDialogTest, OkGivesTheSourceIdToTheTickedPlansAndTheSheetListShowsIt)
{
    Open();
    // Row 1 is "km 0+140", so `third` is the listed plan that must keep its 3.
    dialog->GetPlanList()->SetCheck(1, 0);
    dialog->OnOK();
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(second->id, 42);
    EXPECT_EQ(third->id, 3);
    EXPECT_EQ(sameName->id, 3);
    EXPECT_EQ(source->id, 42);
    EXPECT_EQ(SheetListText(second->sheet), QStringLiteral("km 0+120   ( ID: 42 )"));
    EXPECT_EQ(SheetListText(third->sheet), QStringLiteral("km 0+140   ( ID: 3 )"));
}

TEST_F(KxProfTransferIDDialogTest, APlanNameTickedMoreThanOnceIsRefusedAndNothingChanges)
{
    std::vector<KxEditProfileSet*> twins;
    for (double station : {200.0, 210.0, 220.0}) {
        twins.push_back(AddPlan(QStringLiteral("km 0+200"), station));
        twins.back()->id = 5;
    }
    Open();
    KxListCtrl* list = dialog->GetPlanList();
    // The rows are 120, 140 and the three named "km 0+200". Unticking row 0 leaves four ticked,
    // one of them with a unique name.
    ASSERT_EQ(list->GetItemCount(), 5) << Rows().join(u';').toStdString();
    list->SetCheck(0, 0);
    dialog->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxProfTransferIDDialog::kTwiceText);
    // Each ticked plan adds the name once for every later one of the same name: the first of the
    // three adds two lines, the second one and the last none, which makes three.
    EXPECT_EQ(feedback.Messages()[0],
              QString::fromUtf8("Folgende Pläne wurden mehr als einmal selektiert. Bitte wählen Sie jeweils nur "
                                "einen aus:\n\nkm 0+200\nkm 0+200\nkm 0+200\n"));
    EXPECT_TRUE(dialog->GetSafeHwnd());
    for (KxEditProfileSet* set : twins) EXPECT_EQ(set->id, 5);
    // `third` is ticked and its name is unique, yet it keeps its id: one repeated name holds back
    // the whole transfer.
    EXPECT_EQ(third->id, 3);

    // Rows 2 and 3 are the first two of the namesakes. With row 4 alone left of them, the same
    // dialog goes through, and the count of questions stays at 1.
    list->SetCheck(2, 0);
    list->SetCheck(3, 0);
    dialog->OnOK();
    EXPECT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(third->id, 42);
    EXPECT_EQ(twins[0]->id, 5);
    EXPECT_EQ(twins[2]->id, 42);
    EXPECT_EQ(second->id, 3);
}
} // namespace
