// The seam under the application: kxw::Trace with its sink, KxServices with and without an application, and
// the feedback of computations (the silent default, the dialog feedback that asks through QueryBox, the program's
// feedback that the user interface hands to the objects it keeps; a computation object handed none asks nobody).

#include "files/KxFile.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxProgramFeedback.h"
#include "framework/ui/KxWaitPane.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "platform/KxWnd.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxMathTerm.h"
#include "utilities/KxServices.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

// Exercises tracing, services and feedback first without an application and then with one. The
// trace sink, KxServices::Get and KxFeedback::Default are global lookups whose answers depend on
// what is alive: a KxRecordingTrace or a KxWinApp takes its place when constructed and gives it up
// when destroyed. DialogFeedbackTest keeps an application and a main window alive for each test,
// while a ModalDriver answers and counts the boxes. A question that reaches no user gets the
// answer 2, so the tests check the number of boxes as well as the answer.
TEST(KxTraceSeam, FormatsAndWritesOnlyWhileTheSinkIsOn)
{
    KxRecordingTrace trace;
    kxw::Trace(QStringLiteral("File.Open: %s (%d)"), QStringLiteral("a.KOR"), 12);
    trace.SetOn(false);
    kxw::Trace(QStringLiteral("dropped %d"), 1);
    EXPECT_FALSE(kxw::IsTraceOn());
    // Comparing the whole list checks the filled-in text and also that the second message left no
    // line.
    EXPECT_EQ(trace.Lines(), QStringList{QStringLiteral("File.Open: a.KOR (12)")});
}

TEST(KxTraceSeam, ANestedSinkGivesTheOuterOneBackWhenItEnds)
{
    KxRecordingTrace outer;
    {
        // The inner sink receives the messages until its block ends. The outer list later holds
        // only "outer", so it neither saw "inner" nor stayed disconnected.
        KxRecordingTrace inner;
        kxw::Trace(QStringLiteral("inner"));
        EXPECT_EQ(inner.Lines().size(), 1);
    }
    kxw::Trace(QStringLiteral("outer"));
    EXPECT_EQ(outer.Lines(), QStringList{QStringLiteral("outer")});
}

TEST(KxServicesSeam, WithoutAnApplicationTheDefaultsAnswer)
{
    // An application still alive would answer in place of the defaults, so the test stops here if
    // one is installed.
    ASSERT_FALSE(KxServices::IsInstalled());
    KxServices& services = KxServices::Get();
    QString language;
    EXPECT_EQ(services.GetLanguage(language), 2);
    EXPECT_EQ(language, QStringLiteral("GER"));
    // Folders, settings store and main window are null without an application, so a caller that
    // can run this early has to check them.
    EXPECT_EQ(services.GetFolders(), nullptr);
    EXPECT_EQ(services.GetPersist(), nullptr);
    EXPECT_EQ(services.GetMainWindow(), nullptr);
    EXPECT_EQ(services.GetDateFormatW(), QStringLiteral("%2d-%3B-%4Y"));
    EXPECT_EQ(services.GetTimeFormatW(), QStringLiteral("%2H:%2M "));
    EXPECT_EQ(services.GetDateOrder(), QStringLiteral("dmy"));
    EXPECT_EQ(services.GetTimeOrder(), QStringLiteral("HM"));
}

TEST(KxServicesSeam, TheSilentFeedbackAnswersAsABoxThatCannotBeShownAndTracesTheQuestion)
{
    KxRecordingTrace trace;
    KxFeedback& feedback = KxFeedback::Default();
    // The 3 fills %d, and the text is cut at the first bar before it is traced. The labels Ja and
    // Nein therefore do not appear in the line.
    EXPECT_EQ(feedback.Ask(QStringLiteral("Dtm"), 0, 1075, 0, QStringLiteral("%d Punkte verwerfen?|&Ja|&Nein"), 3), 2);
    EXPECT_TRUE(feedback.Progress(50.0));
    feedback.Note(QStringLiteral("Dtm"), QStringLiteral("Dreieck entartet"));
    // Ask and Note write one line each. Progress writes none and answers true, which means carry
    // on.
    ASSERT_EQ(trace.Lines().size(), 2);
    EXPECT_TRUE(trace.Lines()[0].contains(QStringLiteral("Sender=Dtm Text=3 Punkte verwerfen?")));
    EXPECT_FALSE(trace.Lines()[0].contains(QLatin1Char('|')));
    EXPECT_TRUE(trace.Lines()[1].contains(QStringLiteral("Dreieck entartet")));
}

TEST(KxServicesSeam, AnApplicationIsTheServicesAndTheTraceSinkWhileItLives)
{
    // The clock is declared outside the block so that it outlives the application.
    kxw::ManualClock clock;
    {
        KxWinApp app;
        EXPECT_TRUE(KxServices::IsInstalled());
        // The services and the sink are two base classes of the same application object, so both
        // lookups must lead to it.
        EXPECT_EQ(&KxServices::Get(), static_cast<KxServices*>(&app));
        EXPECT_EQ(kxw::GetTraceSink(), static_cast<kxw::TraceSink*>(&app));
        EXPECT_NE(KxServices::Get().GetFolders(), nullptr);
        EXPECT_EQ(kxw::IsTraceOn(), app.GetTraceMode() != 0);
    }
    // Leaving the block destroys the application, which must withdraw from both places or the
    // lookups would point to a dead object.
    EXPECT_FALSE(KxServices::IsInstalled());
    EXPECT_EQ(kxw::GetTraceSink(), nullptr);
}

TEST(KxServicesSeam, AQuestionFillsItsFormatOrItsStringWithTheArguments)
{
    const KxQuestion byText{QStringLiteral("File"), 0, 1090, 0, 0, QStringLiteral("Datei %s fehlt.|&Weiter|&Abbrechen"),
                            {kxw::FormatArg(QStringLiteral("a.koo"))}};
    EXPECT_EQ(byText.Formatted(), QStringLiteral("Datei a.koo fehlt.|&Weiter|&Abbrechen"));
    // Message stops at the first bar, while Formatted keeps the button labels for the box.
    EXPECT_EQ(byText.Message(), QStringLiteral("Datei a.koo fehlt."));
    // With an empty text the string id 1053 supplies the wording.
    const KxQuestion byId{QStringLiteral("Time"), 0, 1090, 0, 1053, QString(), {}};
    EXPECT_EQ(byId.Formatted(), kxw::LoadString(1053));
}

namespace
{
/// A running application with a main window, as QueryBox needs one.
class DialogFeedbackTest : public ::testing::Test
{
protected:
    DialogFeedbackTest()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    // The order of these members matters: the application exists before the window is created in
    // the constructor body, and the window is destroyed before the application.
    kxw::ManualClock clock;
    KxWinApp app;
    kxw::Wnd mainWindow;
};
} // namespace

TEST_F(DialogFeedbackTest, QuestionsAreTheQueryBoxesOfTheirArguments)
{
    kxw::test::ModalDriver modal;
    // The answers are scripted in the order of the questions below, the first matched by its
    // filled-in text and the second by its string id.
    modal.onBox(QStringLiteral("12 Punkte löschen?"), -2).onBoxId(1053, 1);
    KxDialogFeedback feedback;
    EXPECT_EQ(feedback.Ask(QStringLiteral("Points"), 7, 1075, 11, QStringLiteral("%d Punkte löschen?|&Ja|&Nein"), 12),
              -2);
    // A number in place of the text is a string id, and the box record keeps it as textId.
    EXPECT_EQ(feedback.Ask(QStringLiteral("Time"), 0, 1090, 0, 1053u), 1);
    ASSERT_EQ(modal.boxes().size(), 2);
    const kxw::MessageBoxRecord& box = modal.boxes()[0];
    EXPECT_EQ(box.tag, QStringLiteral("Points"));
    EXPECT_EQ(box.helpId, 7u);
    EXPECT_EQ(box.picture, 1075u);
    EXPECT_EQ(box.flags, 11u);
    EXPECT_EQ(box.labels, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    EXPECT_EQ(modal.boxes()[1].textId, 1053u);
}

TEST_F(DialogFeedbackTest, TheApplicationsDefaultFeedbackAsksThroughQueryBoxAndNeverStopsWithoutADialog)
{
    kxw::test::ModalDriver modal;
    modal.onBox(QStringLiteral("Weiter?"), 1);
    KxFeedback& feedback = KxFeedback::Default();
    EXPECT_TRUE(feedback.Progress(10.0));
    EXPECT_TRUE(feedback.Progress(QStringLiteral("Lese Punkte")));
    EXPECT_EQ(feedback.Ask(QStringLiteral("Dtm"), 0, 1075, 0, QStringLiteral("Weiter?|&Ja|&Nein")), 1);
    // Two progress calls and one question give one box, so progress alone never asked anything.
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(DialogFeedbackTest, OffTheApplicationsThreadTheDefaultFeedbackAsksNobody)
{
    kxw::test::ModalDriver modal;
    // The worker writes both variables and the test reads them after join, so they need no lock.
    KxFeedback* onWorker = nullptr;
    std::int64_t answer = 0;
    std::thread worker([&] {
        // The lookup depends on the calling thread: here it yields another object than on the
        // application's thread, and that one answers 2 without a box.
        onWorker = &KxFeedback::Default();
        answer = onWorker->Ask(QStringLiteral("Dtm"), 0, 1075, 0, QStringLiteral("Weiter?|&Ja|&Nein"));
    });
    worker.join();
    EXPECT_NE(onWorker, &KxFeedback::Default());
    EXPECT_EQ(answer, 2);
    EXPECT_TRUE(modal.boxes().empty());
}

TEST_F(DialogFeedbackTest, AComputationHandedNoFeedbackAsksNobodyWhileTheApplicationRuns)
{
    kxw::test::ModalDriver modal;
    QTemporaryDir dir;
    struct Case
    {
        const char* what;
        QString box;  ///< a part of the question's text
        // The feedback is a parameter so that the same failing operation can run once with none
        // and once with the program's.
        std::function<void(KxFeedback* feedback)> ask;
    };
    const Case cases[] = {
        {"a missing file opened with its question", QStringLiteral("nicht gefunden"),
         [&](KxFeedback* feedback) {
             KxFile file;
             file.SetFeedback(feedback);
             // Open answers 0 in both runs, so the missing feedback changes who is asked but not
             // the result.
             EXPECT_EQ(file.Open(dir.path() + QStringLiteral("/missing.txt"), 1, 13, 26), 0);
         }},
        {"a formula with a bracket left open", QStringLiteral("Zu viele öffnende Klammern"),
         [](KxFeedback* feedback) {
             KxMathTerm term;
             term.SetFeedback(feedback);
             EXPECT_EQ(term.SetTerm(QStringLiteral("(1+2"), 0, 1), 0);
         }},
    };
    // The driver is shared by the cases, so this running total goes from 0 to 1 to 2.
    qsizetype shown = 0;
    for (const Case& c : cases) {
        // A new trace for each case ensures that the line found below comes from this case's
        // silent run.
        KxRecordingTrace trace;
        c.ask(nullptr);
        EXPECT_EQ(modal.boxes().size(), shown) << c.what << ": no box without a feedback";
        EXPECT_FALSE(trace.Lines().filter(QStringLiteral("Feedback.Ask: not shown")).isEmpty())
            << c.what << ": the question is kept in the trace";

        // The answer is scripted only after the silent run, so that run has none to use up.
        modal.onBoxContaining(c.box, 2);
        c.ask(&KxProgramFeedback::Get());
        // The macro evaluates its arguments once, so the increment inside it counts exactly one
        // new box.
        ASSERT_EQ(modal.boxes().size(), ++shown) << c.what << ": the program's feedback shows the box";
        EXPECT_TRUE(modal.boxes().back().text.contains(c.box)) << c.what;
    }
}

TEST_F(DialogFeedbackTest, TheProgramsFeedbackAsksThroughTheDialogsOnTheApplicationsThreadOnly)
{
    kxw::test::ModalDriver modal;
    const QString question = QStringLiteral("Weiter?|&Ja|&Nein");
    modal.onBox(QStringLiteral("Weiter?"), 1);
    EXPECT_EQ(KxProgramFeedback::Get().Ask(QStringLiteral("Dtm"), 0, 1075, 0, question), 1);
    std::int64_t onWorker = 0;
    // The same object is asked as above; only the thread differs, and the box count stays at 1.
    std::thread worker([&] { onWorker = KxProgramFeedback::Get().Ask(QStringLiteral("Dtm"), 0, 1075, 0, question); });
    worker.join();
    EXPECT_EQ(onWorker, 2) << "a worker's question is answered as a box that cannot be shown";
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(DialogFeedbackTest, TheApplicationHandsItsSettingsStoreTheProgramsFeedback)
{
    ASSERT_NE(app.GetPersist(), nullptr);
    EXPECT_EQ(&app.GetPersist()->Feedback(), &KxProgramFeedback::Get());
    // Only the address of the feedback is compared, as the temporary store is gone after this
    // statement.
    EXPECT_EQ(&KxPersistence().Feedback(), &KxFeedback::Silent()) << "a store of its own asks nobody";
}

TEST_F(DialogFeedbackTest, WithoutADialogAProgressTextOpensAWaitPaneUntilTheProgressEnds)
{
    KxDialogFeedback feedback;
    // The percentage has to come before the first text, because a text opens the pane and would
    // hide whether a percentage does.
    EXPECT_TRUE(feedback.Progress(20.0));
    EXPECT_EQ(feedback.GetWaitPane(), nullptr) << "percentages alone show nothing";
    EXPECT_TRUE(feedback.Progress(QStringLiteral("Datei a.KOR")));
    ASSERT_NE(feedback.GetWaitPane(), nullptr);
    EXPECT_EQ(feedback.GetWaitPane()->GetWindowText(), QStringLiteral("Datei a.KOR"));
    EXPECT_TRUE(feedback.Progress(40.0));
    // The pane stays through further percentages and is taken away by this call.
    feedback.EndProgress();
    EXPECT_EQ(feedback.GetWaitPane(), nullptr);
}

TEST_F(DialogFeedbackTest, ADialogStopsTheWorkOnlyWhenTheUserStopsItsProcess)
{
    kxw::test::ModalDriver modal;
    modal.onBox(QStringLiteral("Berechnung abbrechen?"), 1);
    KxDialog dialog(0u);
    KxDialogFeedback feedback(&dialog);
    EXPECT_TRUE(feedback.Progress(50.0)) << "no process runs: nothing asked to stop";
    EXPECT_TRUE(feedback.Progress(QStringLiteral("Dreiecke")));
    dialog.StartProcess(QStringLiteral("Berechnung abbrechen?"), 0);
    EXPECT_TRUE(feedback.Progress(60.0));
    // Cancelling while a process runs asks the question given to StartProcess, and the scripted
    // answer 1 confirms the stop.
    dialog.OnCancel();
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_FALSE(feedback.Progress(70.0)) << "the user stopped the running process";
    // The stop holds for percentages and texts alike until EndProcess clears it; after that,
    // progress answers true again.
    EXPECT_FALSE(feedback.Progress(QStringLiteral("Dreiecke")));
    dialog.EndProcess(0);
    EXPECT_TRUE(feedback.Progress(80.0));
}

TEST(KxRecordingFeedbackDouble, AnswersInTheScriptedOrderThenTheDefaultAndStopsAtTheChosenCall)
{
    KxRecordingFeedback feedback;
    feedback.AnswerNext(-2);
    feedback.SetDefaultAnswer(1);
    // Both kinds of progress share one count. Call 1 goes on, call 2 (the text) stops, and call 3
    // stays stopped.
    feedback.StopAtProgress(2);
    EXPECT_EQ(feedback.Ask(QStringLiteral("A"), 0, 0, 0, QStringLiteral("eins")), -2);
    EXPECT_EQ(feedback.Ask(QStringLiteral("A"), 0, 0, 0, QStringLiteral("zwei %d"), 2), 1);
    EXPECT_TRUE(feedback.Progress(1.0));
    EXPECT_FALSE(feedback.Progress(QStringLiteral("x")));
    EXPECT_FALSE(feedback.Progress(3.0));
    EXPECT_EQ(feedback.Messages(), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei 2")}));
    // The text call counts towards the stop but leaves no percentage, so 1.0 and 3.0 remain.
    EXPECT_EQ(feedback.Percents(), (QList<double>{1.0, 3.0}));
}
