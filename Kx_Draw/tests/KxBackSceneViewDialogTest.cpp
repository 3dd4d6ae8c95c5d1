// The view dialog of the back scenes: the last scene first, a default colour shown and written back as the
// contrast colour of the back-scene item, the arrows by the selected row, OK making the row order the drawing
// order with the rows' values, cancel changing nothing; nothing without back scenes.

#include "KxProjectTestSupport.h"

#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "project/ui/KxBackSceneViewDialog.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace kxbacksceneviewdialogtest
{
using Dialog = KxBackSceneViewDialog;

// Scripts the modal view dialog against three scenes A, B and C whose view values differ, then
// compares the project's vector and values after the call. Rows stand in reverse of the vector, so
// C is row 0. Unlike in the management dialog, a row's check mark here is the scene's visibility,
// and the column with "x" is the own value: B, invisible with own set, reads "B|x|255 0".
class KxBackSceneViewDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 0xFFFFFFFF is the default colour: the row shows the contrast colour in its place, and OK
        // stores that number.
        AddScene(QStringLiteral("A"), 0xFFFFFFFFu, 1, 0);
        AddScene(QStringLiteral("B"), 255, 0, 1);
        AddScene(QStringLiteral("C"), 65280, 1, 0);
    }
    void AddScene(const QString& name, std::uint32_t colour, int visible, int own)
    {
        auto sheet = std::make_unique<KxDrawSheet>(60.0, 40.0, nullptr, kSheetSitePlan, name);
        // The fourth value, the mark, starts at 1, so a test can tell OK, which clears it, from
        // closing, which leaves it.
        sheet->SetViewParameters(colour, visible, own, 1);
        base.GetBackScene().push_back(std::move(sheet));
    }
    QStringList SceneNames()
    {
        QStringList names;
        for (const auto& scene : base.GetBackScene())
            names << scene->GetName();
        return names;
    }
    static KxListCtrl* ListOf(kxw::test::UiProbe& d) { return static_cast<Dialog*>(d.dialog())->GetList(); }
    // Gives name, own and colour as texts, followed by the check state, here the visibility.
    static QStringList Rows(KxListCtrl* list)
    {
        QStringList rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows << QStringLiteral("%1|%2|%3 %4")
                        .arg(list->GetItemText(row, 0), list->GetItemText(row, 1), list->GetItemText(row, 2))
                        .arg(list->GetCheck(row));
        return rows;
    }

    KxProjectTestApp app;
    KxCoorBase base;
    kxw::test::ModalDriver modal;
};

TEST_F(KxBackSceneViewDialogTest, OkMakesTheRowOrderTheDrawingOrder)
{
    // Worked out from the project's own colours, so the expected rows hold whatever colour is set
    // there.
    const QString contrast = QString::number(base.GetContrast(base.GetColor(20)));
    modal.onModal(Dialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxListCtrl* list = ListOf(d);
        EXPECT_EQ(Rows(list), (QStringList{QStringLiteral("C||65280 1"), QStringLiteral("B|x|255 0"),
                                           QStringLiteral("A||%1 1").arg(contrast)}));
        EXPECT_FALSE(d.enabled(Dialog::kUpId)) << "the first row cannot go up";
        EXPECT_TRUE(d.enabled(Dialog::kDownId));
        // C starts selected in row 0. The first move gives B, C, A with row 1 selected, the second
        // B, A, C with row 2 selected, where only the way up is left.
        d.click(Dialog::kDownId);
        EXPECT_EQ(list->GetCurSel(), 1) << "the moved row stays selected";
        EXPECT_TRUE(d.enabled(Dialog::kUpId));
        EXPECT_TRUE(d.enabled(Dialog::kDownId));
        d.click(Dialog::kDownId);
        EXPECT_FALSE(d.enabled(Dialog::kDownId)) << "the last row cannot go down";
        EXPECT_EQ(Rows(list).join(u','), QStringLiteral("B|x|255 0,A||%1 1,C||65280 1").arg(contrast));
        // Row 0 is now B, whose visibility goes from 0 to 1; the last entry of the expected values
        // below relies on it.
        list->SetCheck(0, 1);
        d.click(IDOK);
    });
    ASSERT_EQ(base.SetBackSceneColors(), 1);
    // Rows B, A, C from the top: C is drawn first, B last.
    EXPECT_EQ(SceneNames(), (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    struct Expected
    {
        std::uint32_t colour;
        int visible, own;
    };
    // In vector order C, A, B: A now holds the contrast colour instead of 0xFFFFFFFF, and B is
    // visible through the check mark set in the dialog.
    const Expected expected[] = {{65280, 1, 0}, {base.GetContrast(base.GetColor(20)), 1, 0}, {255, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        std::uint32_t colour = 0;
        int visible = -1, own = -1, check = -1;
        base.GetBackScene()[size_t(i)]->GetViewParameters(&colour, &visible, &own, &check);
        EXPECT_EQ(colour, expected[i].colour) << i;
        EXPECT_EQ(visible, expected[i].visible) << i;
        EXPECT_EQ(own, expected[i].own) << i;
        EXPECT_EQ(check, 0) << "the mark is cleared";
    }
}

TEST_F(KxBackSceneViewDialogTest, ClosingChangesNothing)
{
    modal.onModal(Dialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // Row 1 is B; checking it and moving C down gives closing two different changes to
        // discard, a value and an order.
        ListOf(d)->SetCheck(1, 1);
        d.click(Dialog::kDownId);
        d.close();
    });
    EXPECT_EQ(base.SetBackSceneColors(), 0);
    EXPECT_EQ(SceneNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    std::uint32_t colour = 0;
    int visible = -1, own = -1, check = -1;
    base.GetBackScene()[1]->GetViewParameters(&colour, &visible, &own, &check);
    // Still invisible and still marked, as AddScene made it: neither the check in the row nor the
    // clearing of marks reached the scene.
    EXPECT_EQ(visible, 0);
    EXPECT_EQ(check, 1);
}

TEST_F(KxBackSceneViewDialogTest, OneRowCannotMoveAndNoScenesNoDialog)
{
    // Drops B and C; the only row left is first and last at once, so both arrows are off.
    base.GetBackScene().resize(1);
    modal.onModal(Dialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_FALSE(d.enabled(Dialog::kUpId));
        EXPECT_FALSE(d.enabled(Dialog::kDownId));
        d.click(IDOK);
    });
    EXPECT_EQ(base.SetBackSceneColors(), 1);
    EXPECT_EQ(SceneNames(), QStringList{QStringLiteral("A")});

    base.GetBackScene().clear();
    // The same 0 as for a closed dialog, so the return value alone does not tell the two apart.
    EXPECT_EQ(base.SetBackSceneColors(), 0);
    // The one dialog counted is the one-row run above.
    EXPECT_TRUE(modal.dialogs().size() == 1) << "no dialog without back scenes";
}
} // namespace kxbacksceneviewdialogtest
