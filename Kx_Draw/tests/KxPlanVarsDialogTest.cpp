// The plan text fields dialog offscreen: the fields of the application listed, OK without a change writing
// nothing, a field of the global location alone showing that location with the other two disabled, a new field
// added with its value and made the application's at once, and Cancel after an edit asking 12652, where
// "Abbrechen" keeps the dialog open and "Nein" leaves the fields as they were.

#include "plangen/ui/KxPlanVarsDialog.h"

#include "list/ui/KxListCtrl.h"
#include "plangen/KxPlanVars.h"
#include "platform/KxIds.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QFileInfo>

namespace kxplanvarsdialogtest
{
// Each test writes its field files first and then drives the dialog through Run. What a script
// sees in the dialog has to be copied into locals of the test, because the dialog is gone once Run
// returns.
class KxPlanVarsDialogTest : public KxDataFoldersFixture
{
protected:
    // The shared fields outlive a single test. They are released after the base class has set the
    // folders up, so that the next use loads from this test's files and not from fields an earlier
    // test left in memory.
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        KxPlanVars::ReleaseShared();
    }
    void TearDown() override { KxPlanVars::ReleaseShared(); }
    // The file is closed when the function returns, so the content is on disk before a dialog
    // reads it. A failed ASSERT_TRUE leaves only this helper, not the calling test.
    static void Write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The script runs inside DoModal, when the modal driver meets the dialog's template. The
    // handler holds references to script and dialog, so it has to be registered before DoModal and
    // is valid only during this call. The result is the code the dialog ended with.
    int Run(const std::function<void(kxw::test::UiProbe&, KxPlanVarsDialog&)>& script)
    {
        KxPlanVarsDialog dialog(nullptr, &feedback);
        modal.onModal(KxPlanVarsDialog::kTemplateId, [&](kxw::test::UiProbe& d) { script(d, dialog); });
        return int(dialog.DoModal());
    }
    // Joins the name in column 0 and the value in column 1 with "=", the form of a record in the
    // file, so that expected rows read like file lines.
    static QStringList Rows(KxPlanVarsDialog& dialog)
    {
        QStringList rows;
        for (int row = 0; row < dialog.GetList()->GetItemCount(); ++row)
            rows << dialog.GetList()->GetItemText(row, 0) + u'=' + dialog.GetList()->GetItemText(row, 1);
        return rows;
    }
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
};
} // namespace kxplanvarsdialogtest

using kxplanvarsdialogtest::KxPlanVarsDialogTest;

TEST_F(KxPlanVarsDialogTest, OkWithoutAChangeWritesNothing)
{
    Write(settings + QStringLiteral("PLANVARS.DAT"), "AMT=Vermessung\r\nORT=Musterhausen\r\n");
    QStringList rows;
    EXPECT_EQ(Run([&](kxw::test::UiProbe& d, KxPlanVarsDialog& dialog) {
                  rows = Rows(dialog);
                  // The file lies in the settings folder, which is the local location, so its
                  // radio button is the one checked for the first field.
                  EXPECT_EQ(d.check(KxPlanVarsDialog::kLocalRadio), 1);
                  d.click(IDOK);
              }),
              IDOK);
    EXPECT_EQ(rows, QStringList({QStringLiteral("AMT=Vermessung"), QStringLiteral("ORT=Musterhausen")}));
    // The file was only renamed to its language variant on reading; its content is as written.
    const QString local = KxPlanVars::Shared(0)->GetFileName(3);
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("AMT=Vermessung\r\nORT=Musterhausen\r\n"));
    // Without a change, OK must close the dialog without asking anything.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxPlanVarsDialogTest, AFieldOfTheGlobalLocationAloneShowsOnlyThatLocation)
{
    Write(dat + QStringLiteral("PLANVARS.DAT"), "FIRMA=Ingenieurbüro\r\n");
    Run([&](kxw::test::UiProbe& d, KxPlanVarsDialog& dialog) {
        ASSERT_NE(dialog.CurrentField(), nullptr);
        EXPECT_EQ(dialog.CurrentField()->GetName(), QStringLiteral("FIRMA"));
        EXPECT_EQ(d.check(KxPlanVarsDialog::kGlobalRadio), 1);
        EXPECT_TRUE(d.enabled(KxPlanVarsDialog::kGlobalRadio));
        EXPECT_FALSE(d.enabled(KxPlanVarsDialog::kLocalRadio));
        EXPECT_FALSE(d.enabled(KxPlanVarsDialog::kRegionalRadio));
        // Only the start of the label is compared; what follows the "<" is left open.
        EXPECT_TRUE(d.text(KxPlanVarsDialog::kLocalRadio).startsWith(QStringLiteral("&Lokal <")));
        d.click(IDOK);
    });
}

TEST_F(KxPlanVarsDialogTest, ANewFieldIsTheApplicationsAtOnceAfterOk)
{
    // Both handlers must be in place before Run, since the click on the new button opens these
    // dialogs from within the script: 3040 takes the name, then 2030 the value.
    modal.onModal(3040, [](kxw::test::UiProbe& d) {
        d.type(3041, QStringLiteral("BEARBEITER"));
        d.click(IDOK);
    });
    modal.onModal(2030, [](kxw::test::UiProbe& d) {
        d.type(2031, QStringLiteral("M. Muster"));
        d.click(IDOK);
    });
    QStringList rows;
    EXPECT_EQ(Run([&](kxw::test::UiProbe& d, KxPlanVarsDialog& dialog) {
                  // No field file was written, so the list starts empty and there is nothing to
                  // edit. The same button is enabled once the new field is in the list.
                  EXPECT_FALSE(d.enabled(KxPlanVarsDialog::kEditButton));
                  d.click(KxPlanVarsDialog::kNewButton);
                  rows = Rows(dialog);
                  EXPECT_TRUE(d.enabled(KxPlanVarsDialog::kEditButton));
                  d.click(IDOK);
              }),
              IDOK);
    EXPECT_EQ(rows, QStringList({QStringLiteral("BEARBEITER=M. Muster")}));
    // The shared fields are not released between OK and this lookup, so the value has to have
    // reached the instance the application uses.
    const QString* value = KxPlanVars::Shared(0)->GetValue(QStringLiteral("BEARBEITER"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, QStringLiteral("M. Muster"));
    EXPECT_EQ(KxPlanVars::GetUserValue(QStringLiteral("<#BEARBEITER>")), QStringLiteral("M. Muster"));
    // A separately built instance finds the field only if OK also wrote it to the file.
    KxPlanVars reread(1);
    ASSERT_NE(reread.GetValue(QStringLiteral("BEARBEITER")), nullptr);
    EXPECT_EQ(*reread.GetValue(QStringLiteral("BEARBEITER")), QStringLiteral("M. Muster"));
}

TEST_F(KxPlanVarsDialogTest, CancelAfterAnEditAsksAndAbbrechenKeepsTheDialog)
{
    Write(settings + QStringLiteral("PLANVARS.DAT"), "AMT=Vermessung\r\n");
    modal.onModal(2030, [](kxw::test::UiProbe& d) {
        d.type(2031, QStringLiteral("Kataster"));
        d.click(IDOK);
    });
    // Answers are used up in order: -3 is "Abbrechen" for the first Escape, -2 is "Nein" for the
    // second.
    feedback.AnswerNext(-3);
    feedback.AnswerNext(-2);
    // Starts as false, so the test also fails if the script never gets as far as the first Escape.
    bool openAfterAbbrechen = false;
    EXPECT_EQ(Run([&](kxw::test::UiProbe& d, KxPlanVarsDialog& dialog) {
                  d.click(KxPlanVarsDialog::kEditButton);
                  EXPECT_EQ(Rows(dialog), QStringList({QStringLiteral("AMT=Kataster")}));
                  // Both Escapes ask, as the edit is still pending after the first answer. Only
                  // the second one ends the dialog, with IDCANCEL, which gives the two questions
                  // counted below.
                  d.pressKey(Qt::Key_Escape);
                  openAfterAbbrechen = d.window()->IsWindowVisible();
                  d.pressKey(Qt::Key_Escape);
              }),
              IDCANCEL);
    EXPECT_TRUE(openAfterAbbrechen);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_TRUE(feedback.Questions()[0].question.Formatted().startsWith(
        QString::fromUtf8("Die Feldfunktionen und ihre Werte wurden verändert.")));
    // The edit showed in the dialog's list but must not have reached the shared fields, which
    // still hold the value read from the file.
    EXPECT_EQ(*KxPlanVars::Shared(0)->GetValue(QStringLiteral("AMT")), QStringLiteral("Vermessung"));
}
