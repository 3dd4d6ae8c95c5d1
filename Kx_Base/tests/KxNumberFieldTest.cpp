// Number fields that a dialog keeps as their text: which texts count as numbers, the exchange that refuses the
// others with the message for a bad number and keeps the member, and the direct take with its feedback.

#include "framework/ui/KxNumberField.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

using kxw::test::ModalDriver;
using kxw::test::UiProbe;

namespace kxnumberfieldtest
{
constexpr int kHeightField = 4301;
constexpr int kNameField = 4302;

/// A height difference kept as its text and a name behind it.
class HeightTextDialog : public kxw::Dialog
{
public:
    HeightTextDialog()
        : kxw::Dialog(kxw::Dlg(4300, u"Höhe")
                          .size(160, 60)
                          .label(-1, u"&Höhenunterschied (m)")
                          .edit(kHeightField)
                          .label(-1, u"&Name")
                          .edit(kNameField)
                          .defButton(IDOK, u"OK")
                          .button(IDCANCEL, u"Abbrechen"))
    {}
    void DoDataExchange(kxw::DataExchange& dx) override
    {
        DDX_Number(dx, kHeightField, height);
        kxw::DDX_Text(dx, kNameField, name);
    }
    QString height = QStringLiteral("15.0");
    QString name = QStringLiteral("A");
};
} // namespace kxnumberfieldtest

TEST(KxNumberField, NumbersAreWhatGetDoubleReadsWholeWithADigit)
{
    struct Case
    {
        const char* text;
        int commaAllowed;
        bool number;
    } cases[] = {
        {"15.0", 0, true}, {" -0.25 ", 0, true}, {"", 0, true},    {"   ", 0, true},
        {"12-", 0, true}, // the suite's trailing minus
        {"abc", 0, false}, {"12abc", 0, false},  {"d1", 0, false}, {"1 2", 0, false},
        {"1e5", 0, false}, {"-", 0, false},      {".", 0, false},  {"1,5", 0, false},
        {"1,5", 1, true},  {"1.5m", 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxNumberField::IsNumber(QString::fromLatin1(c.text), c.commaAllowed), c.number) << c.text;
}

TEST(KxNumberField, ExchangeRefusesLettersWithTheMessageAndKeepsTheText)
{
    using kxnumberfieldtest::HeightTextDialog;
    ModalDriver modal;
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    HeightTextDialog dialog;
    QString shown;
    int focus = -1;
    modal.onModal(4300, [&](UiProbe& ui) {
        shown = ui.text(kxnumberfieldtest::kHeightField);
        ui.type(kxnumberfieldtest::kHeightField, QStringLiteral("abc"));
        ui.type(kxnumberfieldtest::kNameField, QStringLiteral("B"));
        ui.click(IDOK);
        focus = ui.focusId();
        ui.type(kxnumberfieldtest::kHeightField, QStringLiteral("-2.5"));
        ui.click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, QStringLiteral("15.0"));
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("Dialog"));
    EXPECT_EQ(focus, kxnumberfieldtest::kHeightField);
    EXPECT_EQ(dialog.height, QStringLiteral("-2.5"));
    EXPECT_EQ(dialog.name, QStringLiteral("B"));
}

TEST(KxNumberField, TakeAsksTheFeedbackAndLeavesTheValueOnLetters)
{
    using kxnumberfieldtest::HeightTextDialog;
    HeightTextDialog dialog;
    ASSERT_TRUE(dialog.Create());
    UiProbe ui(&dialog);
    KxRecordingFeedback feedback;
    QString value = QStringLiteral("15.0");
    ui.type(kxnumberfieldtest::kHeightField, QStringLiteral("zwölf"));
    EXPECT_FALSE(KxNumberField::Take(dialog, kxnumberfieldtest::kHeightField, value, feedback));
    EXPECT_EQ(value, QStringLiteral("15.0"));
    EXPECT_EQ(feedback.Messages(), QStringList{kxw::DataExchange::MsgNumber()});
    EXPECT_EQ(ui.focusId(), kxnumberfieldtest::kHeightField);
    ui.type(kxnumberfieldtest::kHeightField, QStringLiteral(" 12.5 "));
    EXPECT_TRUE(KxNumberField::Take(dialog, kxnumberfieldtest::kHeightField, value, feedback));
    EXPECT_EQ(value, QStringLiteral(" 12.5 "));
    EXPECT_EQ(feedback.Messages().size(), 1);
    dialog.DestroyWindow();
}
