// The dialogs of the REB point files as the files open them: for 001 and 030 the sample record and its ruler, the
// line-number controls of the point forms, the refusal of a bad range (6054), the question on the reserved columns
// of 001 (6055), the columns handed to the file, and a cancel; for 080 the items, the refusal of a bad attribute
// number and the slots handed to the file.

#include "reb/ui/KxRebColumnsDialog.h"
#include "KxDataFoldersFixture.h"
#include "KxRebFileTesting.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"
#include "reb/KxDa1File.h"
#include "reb/KxDa30File.h"
#include "reb/KxDa80File.h"
#include "reb/ui/KxDa80FileDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxDecision.h"

#include <gtest/gtest.h>

namespace
{
using kxrebtest::WriteText;

/// A program with folders of its own (the dialogs keep their settings there) and a main window for the boxes.
class KxRebColumnsDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        // Decisions go to the real message boxes, so that the modal driver can answer them and
        // count them.
        feedback.DecideWith([](KxDecision& decision) { return KxDecisionDialogs::Show(decision); });
        WriteText(Path("punkte.d01"), "000 Kopf\r\n"
                                      "001        GEB1001 3512060.123 5805930.456   45.678   7\r\n"
                                      "001        MAU1002 3512061.000 5805931.000   46.000   7\r\n");
    }
    // The cast is unchecked, so use it only in handlers of forms that are a KxRebColumnsDialog;
    // the WSV form is a different class.
    static KxRebColumnsDialog* Dialog(kxw::test::UiProbe& d) { return static_cast<KxRebColumnsDialog*>(d.dialog()); }
    QString Path(const char* name) const { return work + QString::fromUtf8(name); }

    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxRebColumnsDialogTest, TheSampleIsTheTextLineOfTheRecordNumberWithTheRulerBelow)
{
    KxDa1File file(nullptr, 60);
    file.SetFeedback(&feedback);
    // Handlers are registered before Open, because Open itself runs the form and returns only once
    // the handler has ended it.
    modal.onModal(6050, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Zuweisung der Infos auf DA 001"));
        EXPECT_TRUE(d.text(KxRebColumnsDialog::kFileName).endsWith(QStringLiteral("punkte.d01")));
        EXPECT_EQ(d.comboItems(KxRebColumnsDialog::kFields).value(2), QStringLiteral("Attribut 2"));
        // Columns 12-15 code "A", 16-19 name "P", 53-56 line number "L".
        const QString ruler = QString(11, u' ') + "AAAAPPPP" + QString(33, u' ') + "LLLL" + QString(24, u' ');
        // The sample is the record's text, a line break and an 80-character ruler: 11 blanks, 8
        // letters, 33 blanks, 4 letters and 24 blanks.
        EXPECT_EQ(Dialog(d)->GetSampleText(), QStringLiteral("000 Kopf\r\n") + ruler);
        d.type(KxRebColumnsDialog::kRecord, QStringLiteral("3"));
        EXPECT_TRUE(Dialog(d)->GetSampleText().startsWith(QStringLiteral("001        MAU1002")));
        // The ruler follows the typed range before OK is pressed: "1-3" moves the code letters to
        // the front and leaves 12 blanks before the name in column 16.
        d.type(KxRebColumnsDialog::kRange, QStringLiteral("1-3"));
        EXPECT_TRUE(Dialog(d)->GetSampleText().endsWith(QStringLiteral("\r\nAAA") + QString(12, u' ') + "PPPP" +
                                                        QString(33, u' ') + "LLLL" + QString(24, u' ')));
        d.type(KxRebColumnsDialog::kName, QStringLiteral("12-19"));
        d.click(IDOK);
    });
    ASSERT_EQ(file.Open(Path("punkte.d01"), 1), 1);
    EXPECT_EQ(file.GetColumns().nameStart, 11);
    EXPECT_EQ(file.GetColumns().nameWidth, 8);
    const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
    file.Close();
    // The header line counts as a record here, since its validity 0x20 is not the 0 that ReadAll
    // skips; the two points therefore stand at indexes 1 and 2.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].validity, 0x20u);
    // Columns 12-19 hold "GEB1001" and a blank; the name comes back without that blank,
    // right-justified to 16 characters.
    EXPECT_EQ(read[1].name, QStringLiteral("         GEB1001"));
    EXPECT_EQ(KxObjInfoText::ToString(read[1].info), QStringLiteral("001")) << "the code from columns 1-3";
}

TEST_F(KxRebColumnsDialogTest, ABadRangeIsRefusedWithTheMessageAndTheDialogStays)
{
    KxDa1File file(nullptr, 12);
    file.SetFeedback(&feedback);
    const QString refused = QStringLiteral("Bitte korrigieren Sie die Spaltenangabe 'von-bis'.");
    // Three boxes are expected, one for each bad text: "abc" on changing the field, then "70-81"
    // and "15-12" on OK.
    modal.onBoxContaining(refused, 1, 3);
    modal.onModal(6050, [](kxw::test::UiProbe& d) {
        EXPECT_FALSE(d.enabled(KxRebColumnsDialog::kLine)) << "001 points: the line number is disabled";
        d.type(KxRebColumnsDialog::kRange, QStringLiteral("abc"));
        // Choosing another field checks the text of the one being left, so the refusal has to put
        // the selection back as well as the focus.
        d.select(KxRebColumnsDialog::kFields, 1);
        EXPECT_EQ(d.comboSel(KxRebColumnsDialog::kFields), 0) << "the field stays Objektart";
        EXPECT_EQ(d.focusId(), KxRebColumnsDialog::kRange);
        d.type(KxRebColumnsDialog::kRange, QStringLiteral("70-81"));
        d.click(IDOK);
        d.type(KxRebColumnsDialog::kRange, QStringLiteral("15-12"));
        d.click(IDOK);
        EXPECT_TRUE(d.dialog()->GetWidget()->isVisible());
        // Refused OKs leave the form open, so the handler has to close it for Open to return;
        // closing counts as a cancel and yields 0.
        d.close();
    });
    EXPECT_EQ(file.Open(Path("punkte.d01"), 1), 0);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(modal.boxes().size(), 3);
}

TEST_F(KxRebColumnsDialogTest, ACodeOverColumnFiveOf001IsAskedAndYesKeepsIt)
{
    // Answer 1 accepts the range and lets the file open; -2 returns to the form, which is then
    // closed, so Open gives 0.
    const struct
    {
        std::int64_t answer;
        int opened;
    } cases[] = {{1, 1}, {-2, 0}};
    for (const auto& c : cases) {
        KxDa1File file(nullptr, 12);
        file.SetFeedback(&feedback);
        // The range "1-5" reaches column 5, one of the reserved columns, so OK raises the question
        // although the range itself is well formed.
        modal.onBoxContaining(QStringLiteral("reserviert für die Koordinatenwertigkeit"), c.answer);
        modal.onModal(6050, [&](kxw::test::UiProbe& d) {
            d.type(KxRebColumnsDialog::kRange, QStringLiteral("1-5"));
            d.click(IDOK);
            // After any answer but 1 the form is still showing and would keep Open waiting.
            if (c.answer != 1) d.close();
        });
        EXPECT_EQ(file.Open(Path("punkte.d01"), 1), c.opened) << c.answer;
        if (c.opened) {
            // Columns 1-5 become start 0 and width 5, which shows that the confirmed range reached
            // the file unchanged.
            EXPECT_EQ(file.GetColumns().starts[0], 0);
            EXPECT_EQ(file.GetColumns().widths[0], 5);
        }
        file.Close();
    }
}

TEST_F(KxRebColumnsDialogTest, The030DialogHidesTheLineNumberOfPointsAndItsCancelRefusesTheFile)
{
    WriteText(Path("punkte.d30"), "30              1001 GEB                          35120601235805930456     45678\r\n");
    KxDa30File file(nullptr, 31);
    file.SetFeedback(&feedback);
    modal.onModal(6070, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Zuweisung der Infos auf DA 030"));
        // For 030 points the line-number control is hidden, whereas the 001 form shows it
        // disabled.
        EXPECT_FALSE(d.visible(KxRebColumnsDialog::kLine));
        EXPECT_EQ(d.text(KxRebColumnsDialog::kName), QStringLiteral("13-20"));
        EXPECT_EQ(d.text(KxRebColumnsDialog::kRange), QStringLiteral("21-24"));
        // The default ranges are left as they are, so the 0 from Open comes from the cancel and
        // not from a refused range.
        d.click(IDCANCEL);
    });
    EXPECT_EQ(file.Open(Path("punkte.d30"), 1), 0);
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(KxRebColumnsDialogTest, TheWsvDialogShowsTheItemsRefusesABadAttributeAndHandsOverTheSlots)
{
    // The header's digits end in 637, the office code expected in the form; the point line ends in
    // 311299, which is read back as an attribute below.
    WriteText(Path("wsv.d80"), QByteArray("   1Ob  030127637 wsv      ORTELA     1\r\n") + "W0001 12" +
                                   QByteArray(12, ' ') + "      1000      2000311299\r\n");
    KxDa80File file(nullptr, 38);
    file.SetFeedback(&feedback);
    modal.onBoxContaining(QStringLiteral("Die Attributnummer #... muss zwischen 1 und 9 liegen."), 1);
    modal.onModal(6072, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("DA 080 (WSV Punktdatei)"));
        EXPECT_EQ(d.text(KxDa80FileDialog::kOffice), QStringLiteral("637")) << "the file's office code";
        EXPECT_EQ(d.text(KxDa80FileDialog::kPrec1), QStringLiteral("2"));
        EXPECT_EQ(d.text(KxDa80FileDialog::kUpdate), QStringLiteral("01"));
        EXPECT_EQ(d.focusId(), KxDa80FileDialog::kDate1);
        // Attribute numbers start at 1, so "#0" is just below the permitted range and brings up
        // the one expected box.
        d.type(KxDa80FileDialog::kMark, QStringLiteral("#0"));
        d.click(IDOK);
        EXPECT_EQ(d.focusId(), KxDa80FileDialog::kMark);
        // The refused text has to be cleared first, or the second OK would stop at it again.
        d.type(KxDa80FileDialog::kMark, QString());
        d.type(KxDa80FileDialog::kDate1, QStringLiteral("#3"));
        d.click(IDOK);
    });
    ASSERT_EQ(file.Open(Path("wsv.d80"), 1), 1);
    const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
    file.Close();
    ASSERT_EQ(read.size(), 1u);
    // The form counts attributes from 1 and GetValueOfAtt from 0: "#3" typed for the date puts
    // 311299 at index 2.
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(read[0].info, 2), QStringLiteral("311299"));
}
