// The instrument number dialog as the decision's dialog: it shows the numbers found and takes only 1 to 99.

#include "calib/ui/KxInstrNumberDialog.h"
#include "calib/KxInstrNumberDecision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxBeep.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

// The index into counts is the instrument number, so the entries at 3 and 5 give the list "3, 5",
// and the edit starts with the lower of the two.
TEST(KxInstrNumberDialog, ShowsTheNumbersFoundAndBeepsOutsideOneTo99)
{
    kxw::test::ModalDriver modal;
    kxw::RecordingBeep beep;
    KxInstrNumberDecision::Counts counts{};
    counts[3] = 4;
    counts[5] = 2;
    KxInstrNumberDecision decision(counts);
    modal.onModal(KxInstrNumberDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxInstrNumberDialog::kFound), QStringLiteral("Gefundene Instrumente: 3, 5"));
        EXPECT_EQ(d.text(KxInstrNumberDialog::kNumber), QStringLiteral("3"));
        // 0 and 100 lie just outside the range and -4 stands for negative input. After each
        // refused OK the dialog is still open, so the loop can type the next value.
        for (const char* bad : {"0", "100", "-4"}) {
            d.type(KxInstrNumberDialog::kNumber, QString::fromLatin1(bad));
            d.click(IDOK);
        }
        EXPECT_EQ(beep.Types(),
                  QList<unsigned>({kxw::MB_ICONEXCLAMATION, kxw::MB_ICONEXCLAMATION, kxw::MB_ICONEXCLAMATION}));
        d.type(KxInstrNumberDialog::kNumber, QStringLiteral("5"));
        d.click(IDOK);
    });
    ASSERT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.number, 5);
}

// Index 0 counts data without an instrument number. The edit then shows 0, a value that OK would
// refuse.
TEST(KxInstrNumberDialog, WithoutANumberedInstrumentTheEditShowsZeroAndCancelRefuses)
{
    kxw::test::ModalDriver modal;
    KxInstrNumberDecision::Counts counts{};
    counts[0] = 7;
    KxInstrNumberDecision decision(counts);
    modal.onModal(KxInstrNumberDialog::kTemplate, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxInstrNumberDialog::kFound), QStringLiteral("Gefundene Instrumente: 0"));
        EXPECT_EQ(d.text(KxInstrNumberDialog::kNumber), QStringLiteral("0"));
        // Escape makes Show return false, and the decision keeps number 0.
        d.pressKey(Qt::Key_Escape);
    });
    EXPECT_FALSE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.number, 0);
}
