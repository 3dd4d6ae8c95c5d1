// The code selection: rows with the known types' descriptions and layers, the preselection in single and
// multiple choice, what OK hands back (a first OK without a tick only ticks the current row, no choice at all is
// refused with 7081), and the object-type table's decision that the dialog answers.

#include "objects/ui/KxSelectCodeDialog.h"

#include "KxDataFoldersFixture.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "utilities/KxFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectCodeDecision.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

namespace
{
class KxSelectCodeDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        if (HasFatalFailure()) return;
        KxObjectTypes& types = *app.GetObjectTypes();
        std::unique_ptr<KxObjectType> tree = types.CreateNewObjectType(QStringLiteral("BAUM"));
        tree->SetDescription(QStringLiteral("Laubbaum"));
        tree->SetLayer(QStringLiteral("VEGETATION"));
        ASSERT_TRUE(types.AddObjectType(std::move(tree), 3));
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty());
        app.SetMainWnd(nullptr);
    }

    static KxSelectCodeDialog* Dialog(kxw::test::UiProbe& d) { return static_cast<KxSelectCodeDialog*>(d.dialog()); }
    /// The row texts in the list's order.
    static QStringList Rows(KxListCtrl& list)
    {
        QStringList rows;
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows << list.GetItemText(row, 0) + u'|' + list.GetItemText(row, 1) + u'|' + list.GetItemText(row, 2);
        return rows;
    }

    kxw::test::ModalDriver modal;
    const QStringList codes = {QStringLiteral("ZAUN"), QStringLiteral("BAUM"), QStringLiteral("MAST")};
};
} // namespace

TEST_F(KxSelectCodeDialogTest, SingleChoiceShowsTheKnownTypesSortedAndReturnsTheCurrentRow)
{
    modal.onModal(KxSelectCodeDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        KxListCtrl& list = *Dialog(d)->GetList();
        EXPECT_EQ(d.caption(), QStringLiteral("Wählen"));
        EXPECT_EQ(Rows(list), (QStringList{QStringLiteral("BAUM|Laubbaum|VEGETATION"), QStringLiteral("MAST||"),
                                           QStringLiteral("ZAUN||")}));
        ASSERT_GE(list.GetCurSel(), 0);
        EXPECT_EQ(list.GetKey(list.GetCurSel()), 2u) << "the preselected code is current";
        list.SetCurSel(0);
        d.click(IDOK);
    });
    KxSelectCodeDialog dialog(QStringLiteral("Wählen"), codes, {2}, nullptr, nullptr, 0);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetSelection(), (std::vector<std::int64_t>{1}));
}

TEST_F(KxSelectCodeDialogTest, MultipleChoiceTicksThePreselectionAndAFirstOkWithoutTickTicksTheCurrentRow)
{
    modal.onModal(KxSelectCodeDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        KxListCtrl& list = *Dialog(d)->GetList();
        int ticked = 0;
        for (int row = 0; row < list.GetItemCount(); ++row)
            ticked += list.GetCheck(row) ? 1 : 0;
        EXPECT_EQ(ticked, 2);
        EXPECT_EQ(list.GetKey(list.GetCurSel()), 0u) << "the first preselected index ends current";
        d.click(IDOK);
    });
    KxSelectCodeDialog several(QStringLiteral("Wählen"), codes, {0, 1}, nullptr, nullptr, 1);
    ASSERT_EQ(several.DoModal(), IDOK);
    EXPECT_EQ(several.GetSelection(), (std::vector<std::int64_t>{1, 0})) << "in the list's order: BAUM, ZAUN";

    modal.onModal(KxSelectCodeDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        KxListCtrl& list = *Dialog(d)->GetList();
        list.SetCurSel(1);
        d.click(IDOK);
        EXPECT_EQ(list.GetCheck(1), 1) << "the first OK ticks the current row and keeps the dialog open";
        d.click(IDOK);
    });
    KxSelectCodeDialog none(QStringLiteral("Wählen"), codes, {}, nullptr, nullptr, 1);
    ASSERT_EQ(none.DoModal(), IDOK);
    EXPECT_EQ(none.GetSelection(), (std::vector<std::int64_t>{2}));
}

TEST_F(KxSelectCodeDialogTest, NoChoiceAtAllIsRefusedAndTheDialogStaysOpen)
{
    modal.onBoxId(7081, 1);
    modal.onModal(KxSelectCodeDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        Dialog(d)->GetList()->SetCurSel(-1);
        d.click(IDOK);
        d.close();
    });
    KxSelectCodeDialog dialog(QStringLiteral("Wählen"), codes, {}, nullptr, nullptr, 0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("ObjType"));
    EXPECT_EQ(modal.boxes()[0].text, QStringLiteral("Es wurde keine Objektart ausgewählt."));
}

TEST_F(KxSelectCodeDialogTest, TheTableAsksThroughTheDialogAndAnEmptyListAsksNothing)
{
    modal.onModal(KxSelectCodeDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        KxListCtrl& list = *Dialog(d)->GetList();
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == QStringLiteral("MAST")) list.SetCurSel(row);
        d.click(IDOK);
    });
    struct DialogFeedback : KxSilentFeedback
    {
        bool Decide(KxDecision& decision) override { return KxDecisionDialogs::Show(decision); }
    } feedback;
    std::vector<std::int64_t> selection;
    KxObjectTypes& types = *app.GetObjectTypes();
    EXPECT_EQ(types.SelectCode(QStringLiteral("Wählen"), codes, &selection, 0, feedback), 1);
    EXPECT_EQ(selection, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(types.SelectCode(QStringLiteral("Wählen"), QStringList(), &selection, 0, feedback), 0);
}
