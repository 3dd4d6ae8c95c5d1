// The additional-unknowns dialog offscreen: its preselection from the groups' current numbers, the enabled
// choices, the question texts, and the unknown number each choice gives; shown for the set-up's decision.

#include "adjust/ui/KxNetUnknownDialog.h"
#include "KxNetRegisterResources.h"
#include "adjust/KxNetUnknownDecision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace kxnetunknowndialogtest
{
using Dialog = KxNetUnknownDialog;
using Numbers = std::array<std::int64_t, 10>;

// One row of the table: the state the dialog must open in, an optional click, and the unknown
// number expected after OK.
struct PreselectionCase
{
    const char* what;
    int group;
    // Indexed by group, each entry the number of the unknown that group uses. 0 means none is
    // determined, and groups left out of the braces are zero too.
    Numbers numbers;
    int checked;        // the radio selected at the start
    QString equalGroup; // the edit's text at the start
    bool individually;  // 28051 enabled
    bool equal;         // 28052 enabled
    int click;          // the radio chosen before OK (0: none)
    // Equal groups share one number, and a new individual unknown gets the next free one: with {1,
    // 2, 2} group 2 starts as equal to group 1, and choosing individually gives 3.
    std::int64_t result;
};

TEST(KxNetUnknownDialogTest, PreselectionsAndResults)
{
    KxNetRegisterResources();
    // In the last two rows the asked group has number 0. With {1, 2, 0} no earlier group has 0, so
    // "not determined" is preselected. With {0, 1, 0} group 0 has it as well, so "equal to group
    // 0" is preselected, and the result is still 0.
    const PreselectionCase cases[] = {
        {"group 0 with its own unknown", 0, {1}, Dialog::kIndividualId, QStringLiteral("0"), true, true, 0, 1},
        {"group 3 equal to group 1", 3, {1, 2, 3, 2}, Dialog::kEqualId, QStringLiteral("1"), true, true, 0, 2},
        {"group 2 individually after 1 and 2",
         2,
         {1, 2, 2},
         Dialog::kEqualId,
         QStringLiteral("1"),
         true,
         true,
         Dialog::kIndividualId,
         3},
        {"a group without a number", 2, {1, 2, 0}, Dialog::kNotDeterminedId, QStringLiteral("0"), false, false, 0, 0},
        {"a group without a number after another one",
         2,
         {0, 1, 0},
         Dialog::kEqualId,
         QStringLiteral("0"),
         false,
         true,
         0,
         0},
    };
    for (const PreselectionCase& c : cases) {
        kxw::test::ModalDriver modal;
        // The handler has to be registered before DoModal, which returns only once the handler has
        // closed the dialog.
        modal.onModal(Dialog::kTemplateId, [&c](kxw::test::UiProbe& ui) {
            EXPECT_EQ(ui.check(c.checked), 1) << c.what;
            EXPECT_EQ(ui.text(Dialog::kGroupEditId), c.equalGroup) << c.what;
            EXPECT_EQ(ui.enabled(Dialog::kIndividualId), c.individually) << c.what;
            EXPECT_EQ(ui.enabled(Dialog::kEqualId), c.equal) << c.what;
            EXPECT_TRUE(ui.enabled(Dialog::kNotDeterminedId)) << c.what;
            EXPECT_EQ(ui.text(Dialog::kIndividualId), QStringLiteral("&Einzeln in Gruppe %1").arg(c.group));
            // Without a click, OK confirms the preselection itself, so the row also checks that an
            // unchanged dialog gives back the group's current number.
            if (c.click) ui.click(c.click);
            ui.click(IDOK);
        });
        Dialog dialog(1, c.group, c.numbers, nullptr);
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.what;
        EXPECT_EQ(dialog.GetResult(), c.result) << c.what;
    }
}

TEST(KxNetUnknownDialogTest, TheQuestionNamesTheGroupAndTheKind)
{
    KxNetRegisterResources();
    kxw::test::ModalDriver modal;
    modal.onModal(Dialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Zusatzunbekannte"));
        EXPECT_EQ(
            ui.text(Dialog::kQuestionId),
            QStringLiteral("Gruppe 3: Wie soll die Unbekannte 'Maßstab der Horizontalstrecken' bestimmt werden?"));
        ui.click(IDOK);
    });
    // Kind 1 selects the horizontal distance scale named in the question, and group 3 supplies its
    // number.
    Dialog dialog(1, 3, {1, 1, 1, 1}, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(KxNetUnknownDialogTest, TheGroupEditFollowsTheChoiceAndItsRange)
{
    KxNetRegisterResources();
    kxw::test::ModalDriver modal;
    // Group 0: the up-down stays at 0.
    modal.onModal(Dialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        ui.kickIdle();
        EXPECT_FALSE(ui.enabled(Dialog::kGroupEditId)) << "individually chosen";
        // Group 0 has no earlier group to equal, so a step up must leave the text unchanged.
        ui.spin(Dialog::kGroupSpinId, 1);
        EXPECT_EQ(ui.text(Dialog::kGroupEditId), QStringLiteral("0"));
        ui.click(IDOK);
    });
    Dialog first(0, 0, {1}, nullptr);
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.GetResult(), 1);
    // Group 4: equal to group 6, typed after the asked group, takes that group's number; 10 is refused first.
    modal.onModal(Dialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        ui.click(Dialog::kEqualId);
        ui.kickIdle();
        EXPECT_TRUE(ui.enabled(Dialog::kGroupEditId));
        ui.type(Dialog::kGroupEditId, QStringLiteral("10"));
        // This OK must leave the dialog open, because the handler goes on typing into the same
        // edit. 10 is one past the last group, 9.
        ui.click(IDOK);
        ui.type(Dialog::kGroupEditId, QStringLiteral("6"));
        ui.click(IDOK);
    });
    modal.onAnyBox(1);
    Dialog later(0, 4, {1, 2, 3, 4, 5, 6, 7}, nullptr);
    ASSERT_EQ(later.DoModal(), IDOK);
    EXPECT_EQ(modal.boxes().size(), 1) << "the range check's message for 10";
    // Group 6 holds the seventh entry of the numbers, 7.
    EXPECT_EQ(later.GetResult(), 7);
}

TEST(KxNetUnknownDialogTest, TheDecisionOfTheSetUpIsShownInTheDialog)
{
    KxNetRegisterResources();
    kxw::test::ModalDriver modal;
    modal.onModal(Dialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        ui.click(Dialog::kNotDeterminedId);
        ui.click(IDOK);
    });
    KxNetUnknownDecision decision(0, 1, {1, 1});
    // 5 is a marker that no choice here produces: confirming must overwrite it with 0, while the
    // cancelled decision below must keep it.
    decision.result = 5;
    EXPECT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.result, 0);
    modal.onModal(Dialog::kTemplateId, [](kxw::test::UiProbe& ui) { ui.pressKey(Qt::Key_Escape); });
    KxNetUnknownDecision cancelled(0, 1, {1, 1});
    cancelled.result = 5;
    EXPECT_FALSE(KxDecisionDialogs::Show(cancelled));
    EXPECT_EQ(cancelled.result, 5);
}
} // namespace kxnetunknowndialogtest
