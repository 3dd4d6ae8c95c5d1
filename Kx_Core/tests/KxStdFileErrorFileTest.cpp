// The error file of a point file with format errors, read inside the load's sum report as the load command does:
// after the load the line messages stand in the program's error file on disk while the program runs, and
// "Zeige ERR-Datei" shows that very file, with the messages gathered so far, before the question comes again.

#include "KxReportsTesting.h"
#include "KxTextViewTesting.h"

#include "framework/ui/KxTextView.h"
#include "platform/KxModalLoop.h"
#include "stdfile/KxCorFile.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace
{
using namespace kxtest;

class KxStdFileErrorFileTest : public ReportsFixture
{
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        list = Work(QStringLiteral("liste.K"));
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("P1 4500010.123 5600020.456 101.5\r\n"
                   "            1001 7        1.0000        2.0000      3.00000 |\r\n"
                   "P2 4500030.370 5600040.000 102.25\r\n");
    }

    /// Whether the check's messages about the list's lines 1 and 3 stand in the text (an error block wraps a
    /// long message onto continuation lines).
    static bool HoldsLineMessages(const QString& text)
    {
        const QString flat = QString(text).remove(u'\r').replace(u'\n', u' ').simplified();
        return flat.contains(QStringLiteral("Zeile 1: Falscher Eintrag")) &&
               flat.contains(QStringLiteral("Zeile 3: Falscher Eintrag")) && !flat.contains(QStringLiteral("Zeile 2:"));
    }

    /// Opens the list as a native point file inside a running sum report, as the load command does; the answer
    /// of Open.
    int OpenInsideALoad(KxReports& reports, KxFeedback& feedback) const
    {
        reports.StartSumReport();
        KxCorFile file(0);
        file.SetFeedback(&feedback);
        const int opened = file.Open(list, 1);
        reports.EndSumReport(QString());
        return opened;
    }

    QString list;
};
} // namespace

TEST_F(KxStdFileErrorFileTest, TheLineMessagesStandInTheErrorFileWhileTheProgramRuns)
{
    KxRecordingFeedback feedback;
    feedback.AnswerNext(-2); // Fortfahren
    KxReports* reports = app.GetReports(1);
    ASSERT_NE(reports, nullptr);
    ASSERT_EQ(OpenInsideALoad(*reports, feedback), 1);

    const QString errorFile = reports->GetErrorName();
    EXPECT_EQ(QFileInfo(errorFile).absolutePath(), QFileInfo(Work(QString())).absolutePath());
    const QString written = Lines(errorFile).join(u'\n');
    EXPECT_TRUE(HoldsLineMessages(written)) << written.toStdString();
    const QStringList hidden =
        QDir(QFileInfo(errorFile).absolutePath()).entryList({QStringLiteral(".*.ERR.*")}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(hidden.isEmpty()) << "no message waits in a file beside it";
}

TEST_F(KxStdFileErrorFileTest, ZeigeErrDateiShowsTheErrorFileAndAsksAgain)
{
    KxRecordingFeedback feedback;
    feedback.AnswerNext(1);  // Zeige ERR-Datei
    feedback.AnswerNext(-2); // Fortfahren
    kxw::test::ModalDriver modal;
    QString shownFile;
    QString shownText;
    modal.onModal(KxTextView::kTemplateId, [&](kxw::test::UiProbe& d) {
        auto* view = dynamic_cast<KxTextView*>(d.dialog());
        ASSERT_NE(view, nullptr);
        shownFile = view->GetFileName();
        shownText = kxtest::ViewText(view);
        d.pressKey(Qt::Key_Escape);
    });
    KxReports* reports = app.GetReports(1);
    ASSERT_NE(reports, nullptr);

    ASSERT_EQ(OpenInsideALoad(*reports, feedback), 1);

    EXPECT_EQ(feedback.Questions().size(), 2) << "the question comes again after the file was shown";
    EXPECT_EQ(QFileInfo(shownFile).absoluteFilePath(), QFileInfo(reports->GetErrorName()).absoluteFilePath());
    EXPECT_TRUE(HoldsLineMessages(shownText)) << shownText.toStdString();
}

TEST_F(KxStdFileErrorFileTest, EnterInTheShownErrorFileEndsItAndTheQuestionComesAgain)
{
    // The Enter that answered "Zeige ERR-Datei" may reach the view before its editor has the focus: the view ends
    // as by Escape, the main window is enabled again and the question comes again.
    KxRecordingFeedback feedback;
    feedback.AnswerNext(1);  // Zeige ERR-Datei
    feedback.AnswerNext(-2); // Fortfahren
    kxw::test::ModalDriver modal;
    bool ended = false;
    modal.onModal(KxTextView::kTemplateId, [&](kxw::test::UiProbe& d) {
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        d.pressKey(Qt::Key_Return);
        ended = kxw::ModalLoop::Current() && kxw::ModalLoop::Current()->ended();
    });
    KxReports* reports = app.GetReports(1);
    ASSERT_NE(reports, nullptr);

    ASSERT_EQ(OpenInsideALoad(*reports, feedback), 1);

    EXPECT_TRUE(ended) << "Enter ended the modal view";
    EXPECT_EQ(feedback.Questions().size(), 2) << "the question comes again after the file was shown";
}
