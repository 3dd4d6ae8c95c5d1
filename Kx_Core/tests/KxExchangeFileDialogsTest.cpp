// The option dialogs of the MAS80, Naumann and KOO/KSD files as the files open them: what they show, the ranges or
// entries they refuse with their messages, and the answer handed to the file.

#include "KxDataFoldersFixture.h"
#include "KxRebFileTesting.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "koo/KxKooLinFile.h"
#include "koo/KxKsdLinFile.h"
#include "koo/ui/KxKooDialog.h"
#include "mas/KxMasFile.h"
#include "mas/ui/KxMasFileDialog.h"
#include "naumann/KxNaumannFile.h"
#include "naumann/ui/KxNaumannDialog.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxDecision.h"

#include <gtest/gtest.h>

namespace
{
/// A program with folders of its own (the dialogs keep their settings there) and a main window for the boxes.
class KxExchangeFileDialogsTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        // Hands each decision a file asks for to the real dialogs, so that the scripts of the
        // modal driver answer it as a user would.
        feedback.DecideWith([](KxDecision& decision) { return KxDecisionDialogs::Show(decision); });
    }
    QString Path(const char* name) const { return work + QString::fromUtf8(name); }

    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
};

TEST_F(KxExchangeFileDialogsTest, TheMasDialogEditsTheRangeOfTheChosenInfoAndRefusesABadRange)
{
    // The columns of this line matter, counted from 1: "3" stands in column 17 and "a1" in columns
    // 31 and 32. A shifted blank would move them out of the ranges set in the dialog.
    kxrebtest::WriteText(Path("in.mas"), "1     G P1      3      10.000 a1                          100.000    200.000\r\n");
    KxMasFile file(1);
    file.SetFeedback(&feedback);
    modal.onBoxContaining(QStringLiteral("MAS80-Bereiche in der Form 'von-nach'"), 1);
    modal.onModal(KxMasFileDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Import MAS80"));
        EXPECT_EQ(d.text(KxMasFileDialog::kName), QStringLiteral("9-16"));
        EXPECT_EQ(d.text(KxMasFileDialog::kEast), QStringLiteral("58-67"));
        const QStringList infos = d.comboItems(KxMasFileDialog::kInfoList);
        ASSERT_EQ(infos.size(), 9);
        EXPECT_EQ(infos.front(), QStringLiteral("Objektart"));
        EXPECT_EQ(infos.back(), QStringLiteral("Attribut 8"));
        EXPECT_EQ(d.text(KxMasFileDialog::kInfoRange), QStringLiteral("17-20"));
        d.select(KxMasFileDialog::kInfoList, 1);
        EXPECT_EQ(d.text(KxMasFileDialog::kInfoRange), QString());
        // One edit field serves all nine infos, so a range must be put away when another info is
        // chosen. Going back to entry 0 must bring back "17-20" and not show the range typed for
        // entry 1.
        d.type(KxMasFileDialog::kInfoRange, QStringLiteral("31-35"));
        d.select(KxMasFileDialog::kInfoList, 0);
        EXPECT_EQ(d.text(KxMasFileDialog::kInfoRange), QStringLiteral("17-20"));
        // This range is refused although it has the from-to form, so the check looks at more than
        // the form. Correcting this one field is enough for the second OK, which shows that the
        // other ranges were accepted.
        d.type(KxMasFileDialog::kEast, QStringLiteral("58-90"));
        d.click(IDOK);
        EXPECT_TRUE(d.visible(KxMasFileDialog::kEast)) << "the dialog stays open";
        d.type(KxMasFileDialog::kEast, QStringLiteral("58-67"));
        d.click(IDOK);
    });
    ASSERT_EQ(file.Open(Path("in.mas"), 1), 1);
    const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
    file.Close();
    ASSERT_EQ(read.size(), 1u);
    // The infos are joined in the order of the list: "3" from columns 17-20, then "a1" from the
    // range 31-35 typed in the dialog. The second part proves that the answer reached the file.
    EXPECT_EQ(KxObjInfoText::ToString(read[0].info), QStringLiteral("3|a1"));
}

TEST_F(KxExchangeFileDialogsTest, TheNaumannDialogOffersTheMillionsAndRefusesABadDate)
{
    KxPointArray store(10, 0);
    // The dialog takes its sample and its proposals from this point. The offsets are the whole
    // millions below the coordinates: 3512000 gives 3000000, and 5854000 gives 5000000, not the
    // nearer 6000000.
    store.AddPoint(u"P1", 7, 3512000.0, 5854000.0, 1.0, nullptr, nullptr, -1, nullptr, 1);
    // The file gets the address of the store, so the store is declared first and outlives it.
    KxNaumannFile file(&store);
    file.SetFeedback(&feedback);
    modal.onBoxContaining(QStringLiteral("Die Datumsangabe (TT/MM/JJ) wurde nicht erkannt."), 1);
    modal.onModal(KxNaumannDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Naumann-Format"));
        EXPECT_EQ(d.text(KxNaumannDialog::kXAdd), QStringLiteral("3000000.000"));
        EXPECT_EQ(d.text(KxNaumannDialog::kYAdd), QStringLiteral("5000000.000"));
        EXPECT_EQ(d.text(KxNaumannDialog::kSample), QStringLiteral("P1"));
        EXPECT_EQ(d.text(KxNaumannDialog::kHint),
                  QString::fromUtf8("Festwert eintragen oder #1...#9 für Übernahme aus Info 1-9"));
        EXPECT_TRUE(d.text(KxNaumannDialog::kXLabel).startsWith(QStringLiteral("&Vom Rechtswert 3512000.00")));
        EXPECT_EQ(d.text(KxNaumannDialog::ControlOf(KxNaumannSettings::kSymbol)), QStringLiteral("#1"));
        d.type(KxNaumannDialog::ControlOf(KxNaumannSettings::kDay), QStringLiteral("32"));
        d.click(IDOK);
        // After the refusal the focus is on the field with the bad value, so it can be corrected
        // at once.
        EXPECT_EQ(d.focusId(), KxNaumannDialog::ControlOf(KxNaumannSettings::kDay));
        d.type(KxNaumannDialog::ControlOf(KxNaumannSettings::kDay), QStringLiteral("31"));
        d.click(IDOK);
    });
    ASSERT_EQ(file.Open(Path("out.dby"), 4), 1);
    EXPECT_DOUBLE_EQ(file.GetLayout().xOffset, 3000000.0);
    const tag_OBJINFO info = kxrebtest::Info("12");
    EXPECT_EQ(file.Write(u"              P1", 3512000.0, 5854000.0, 1.0, 7, &info, nullptr), 1);
    // Closing comes before the bytes are read back, so that the record is complete on disk.
    EXPECT_EQ(file.Close(), 1);
    // The day 31 typed in the dialog is at the end of these bytes: the record holds the date as
    // year, month, day, the reverse of the order in the message.
    EXPECT_EQ(kxrebtest::Bytes(Path("out.dby")).mid(54, 7), QByteArray(" 991231"));
}

TEST_F(KxExchangeFileDialogsTest, TheKooLoadDialogProposesTheOffsetsAndTheKsdDialogCannotChangeTheJoining)
{
    kxrebtest::WriteText(Path("in.koo"),
                         "        P1     7     3     1   1000.000    2000.000    100.000\r\n");
    KxKooLinFile file(nullptr);
    file.SetFeedback(&feedback);
    modal.onModal(6500, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("KOO-Linien laden"));
        EXPECT_EQ(d.text(KxKooDialog::kXOffset), QStringLiteral("2500000.000"));
        EXPECT_EQ(d.text(KxKooDialog::kYOffset), QStringLiteral("5600000.000"));
        EXPECT_TRUE(d.enabled(KxKooDialog::kJoinLines));
        // The proposed offset is replaced by a small one with a decimal comma, so the result shows
        // both that the entry is used and that the comma is understood.
        d.type(KxKooDialog::kYOffset, QStringLiteral("0,5"));
        d.click(IDOK);
    });
    ASSERT_EQ(file.Open(Path("in.koo"), 1), 1);
    const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
    file.Close();
    ASSERT_EQ(read.size(), 2u);
    // The one input line gives two entries, and the second carries the coordinates with the
    // offsets added: 1000 + 2500000 = 2501000 with the proposal left as it was, and 2000 + 0.5 =
    // 2000.5 with the typed value.
    EXPECT_DOUBLE_EQ(read[1].x, 2501000.0);
    EXPECT_DOUBLE_EQ(read[1].y, 2000.5);

    KxKsdLinFile ksd(nullptr);
    ksd.SetFeedback(&feedback);
    // Another template with the same control ids: here the box for joining lines is shown
    // unchecked and cannot be changed, while the KOO dialog above leaves it to the user.
    modal.onModal(6520, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("KSD-Linien laden"));
        EXPECT_FALSE(d.enabled(KxKooDialog::kJoinLines));
        EXPECT_EQ(d.check(KxKooDialog::kJoinLines), 0);
        d.click(IDOK);
    });
    EXPECT_EQ(ksd.Open(Path("in.koo"), 1), 1);
    ksd.Close();
}
} // namespace
