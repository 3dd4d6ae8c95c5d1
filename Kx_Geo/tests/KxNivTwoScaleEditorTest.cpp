// The two-scale levelling editor driven offscreen: readings 1.2345 and 4.2500 on a staff of constant 3.0155 m pass
// ">>" without a question, 4.2503 deviates by 0.0003 m (numpy, tests/data/niv/editors/editor_values.py) and asks
// 22194, where "&Ja" keeps the row and "&Nein" lets it pass; a row without both readings does not pass; "&Paar..."
// with "00120013" gives the sights of a line R, V, R, V the staves 12, 13, 13, 12; the built line holds two-scale
// sights.

#include "KxNivSightGridTestSupport.h"

#include "framework/ui/KxMiniDialog.h"
#include "niv/ui/KxNivTwoScaleEditor.h"
#include "platform/KxIds.h"

namespace kxnivtwoscaleeditortest
{
using E = KxNivTwoScaleEditor;
using kxnivsightgridtest::Cell;
using kxnivsightgridtest::Grid;
using kxnivsightgridtest::KxNivEditorTest;
using kxnivsightgridtest::Line;
using kxnivsightgridtest::Sight;
using R = KxNivSightRules;
using S = NIVSIGHT;
// The fixture takes the driver, the feedback and the staves from its base, so the staves outlive
// the line that a test creates.
class KxNivTwoScaleEditorTest : public KxNivEditorTest
{
};

TEST_F(KxNivTwoScaleEditorTest, ReadingsAreCheckedAgainstTheStaffConstant)
{
    struct Case
    {
        const char* right;
        int boxes;
        // The driver's answer is the button's result: 1 for "&Ja", which stays in the row, and -2
        // for "&Nein", which goes on to the next.
        std::int64_t answer;
        int selectedAfter;
    };
    // numpy: deviation 0.00000 passes; 0.00030 exceeds the test value of 0.2 mm.
    const Case cases[] = {{"4.2500", 0, 0, 1}, {"4.2503", 1, 1, 0}, {"4.2503", 1, -2, 1}, {"", 0, 0, 0}};
    for (const Case& c : cases) {
        auto line = Line({});
        // The staves are linked before the editor is opened on the line, as the check needs the
        // constant of the staff typed below.
        LinkStaves(*line);
        kxw::test::ModalDriver driver;
        // A handler is registered only where a question is expected; the count of boxes below
        // checks both directions.
        if (c.boxes) driver.onBoxId(22194, c.answer);
        int selected = -1;
        QString kind;
        driver.onModal(E::kTemplateId, [&](kxw::test::UiProbe& d) {
            d.type(E::kNameId, QStringLiteral("A"));
            d.type(E::kStaffId, QStringLiteral("1"));
            d.type(E::kLeftId, QStringLiteral("1.2345"));
            d.type(E::kRightId, QString::fromLatin1(c.right));
            d.click(E::kNextId);
            selected = Grid(d).GetCurSel();
            // The last row is read because a passed row is followed by a new one, whose kind is
            // then of interest; where the row is kept, the value is not checked.
            kind = Cell(d, Grid(d).GetItemCount() - 1, R::k2Kind);
            d.close();
        });
        E editor(nullptr, 0, 0, line.get());
        editor.DoModal();
        ASSERT_EQ(driver.boxes().size(), qsizetype(c.boxes)) << c.right;
        EXPECT_EQ(selected, c.selectedAfter) << c.right << " answer " << c.answer;
        if (c.boxes) {
            EXPECT_EQ(driver.boxes()[0].text,
                      QStringLiteral("Die Abweichung gegenüber der Lattenkonstanten (3.01550 m) beträgt 0.00030 m. "
                                     "Wollen Sie einen neuen Versuch?"));
            EXPECT_EQ(driver.boxes()[0].labels, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
        }
        if (c.selectedAfter == 1) EXPECT_EQ(kind, QStringLiteral("V")) << "a fore sight follows the back sight";
    }
}

TEST_F(KxNivTwoScaleEditorTest, AStaffPairGoesToTheSightsInLeapfrogOrder)
{
    // Each second reading is the first plus 3.0155, for example 1.5345 + 3.0155 = 4.5500, so no
    // deviation leads to a question and the check for no boxes at the end can hold.
    auto line = Line({Sight(S::kBack, "A", 20, 1.2345, 4.2500), Sight(S::kFore, "0", 20, 1.3345, 4.3500),
                      Sight(S::kBack, "0", 20, 1.4345, 4.4500), Sight(S::kFore, "B", 20, 1.5345, 4.5500)});
    // The line gets a plain pointer, so the fixture keeps ownership of the staves.
    staves = std::make_unique<KxStaves>(feedback, 0);
    line->SetStaves(staves.get(), nullptr);
    QStringList shownStaves;
    QString offered;
    // Two handlers for the same template answer in the order they were registered: this one sees
    // the first dialog and gives four characters, the next one the repeated dialog with eight.
    modal.onModal(KxMiniDialog::kTemplateId, [&](kxw::test::UiProbe& box) {
        offered = box.text(KxMiniDialog::kEditId);
        box.type(KxMiniDialog::kEditId, QStringLiteral("0012"));
        box.click(IDOK);
    });
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& box) {
        box.type(KxMiniDialog::kEditId, QStringLiteral("00120013"));
        box.click(IDOK);
    });
    modal.onModal(E::kTemplateId, [&](kxw::test::UiProbe& d) {
        // Both pair dialogs run inside this click, so the loop below already reads the assigned
        // staves.
        d.click(E::kPairId);
        for (int row = 0; row < Grid(d).GetItemCount(); ++row)
            shownStaves << Cell(d, row, R::k2Staff);
        d.click(IDOK);
    });
    E editor(nullptr, 0, 0, line.get());
    ASSERT_EQ(editor.DoModal(), IDOK);
    EXPECT_TRUE(offered.isEmpty());
    // "00120013" splits into 0012 and 0013, staves 12 and 13. The staff of a fore sight stays on
    // its point for the next back sight, so 13 appears twice in a row before 12 returns.
    EXPECT_EQ(shownStaves,
              (QStringList{QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("13"), QStringLiteral("12")}))
        << "a pair of fewer than eight characters is asked again";
    // The caller takes over the changed line; it is taken once and kept for all checks below.
    const std::unique_ptr<KxNivLine> built = editor.TakeChangedLine();
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->GetSightCount(), 4);
    const int expected[] = {12, 13, 13, 12};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(built->GetSight(i)->staff, expected[i]) << i;
        EXPECT_EQ(built->GetSight(i)->twoScale, 1) << i;
    }
    EXPECT_DOUBLE_EQ(built->GetSight(3)->reading2, 4.55);
    EXPECT_TRUE(modal.boxes().isEmpty());
}
} // namespace kxnivtwoscaleeditortest
