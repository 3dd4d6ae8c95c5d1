// The feedback of a transformation dialog's run: percentages on the dialog's process bar, whose false answer stops the
// run, and texts, questions, notes and decisions on to the feedback the dialog was given.

#include "filetrans/ui/KxProcessBarFeedback.h"
#include "framework/ui/KxDialog.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxDecision.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxprocessbarfeedbacktest
{
/// A dialog whose process bar records the percentages and answers as told.
class BarDialog : public KxDialog
{
public:
    int ShowProcess(double percent) override
    {
        percents.push_back(percent);
        return answer;
    }
    std::vector<double> percents;
    int answer = 1;
};
} // namespace kxprocessbarfeedbacktest

using namespace kxprocessbarfeedbacktest;

TEST(KxProcessBarFeedback, PercentagesGoToTheBarAndStopWithItEverythingElseGoesOn)
{
    BarDialog dialog;
    KxRecordingFeedback outer;
    KxProcessBarFeedback feedback(dialog, outer);

    EXPECT_TRUE(feedback.Progress(25.0));
    dialog.answer = 0;
    EXPECT_FALSE(feedback.Progress(60.0)) << "the bar's stop stops the run";
    EXPECT_EQ(dialog.percents, (std::vector<double>{25.0, 60.0}));
    EXPECT_TRUE(outer.Percents().isEmpty());

    outer.StopAtProgress(2);
    EXPECT_TRUE(feedback.Progress(QStringLiteral("Datei 1")));
    EXPECT_FALSE(feedback.Progress(QStringLiteral("Datei 2"))) << "a text's answer is the outer feedback's";
    EXPECT_EQ(outer.Texts(), (QStringList{QStringLiteral("Datei 1"), QStringLiteral("Datei 2")}));

    outer.AnswerNext(3);
    KxQuestion question;
    question.text = QStringLiteral("Datei überschreiben?|&Ja|&Nein|&Abbrechen");
    EXPECT_EQ(feedback.Ask(question), 3);
    ASSERT_EQ(outer.Questions().size(), 1);
    EXPECT_EQ(outer.Questions().front().question.text, question.text);

    feedback.Note(QStringLiteral("Trans"), QStringLiteral("Zeile 4 übergangen"));
    EXPECT_EQ(outer.Notes(), QStringList{QStringLiteral("Trans: Zeile 4 übergangen")});

    outer.DecideWith([](KxDecision&) { return true; });
    KxDecision decision(4711, QStringLiteral("Höhen"));
    EXPECT_TRUE(feedback.Decide(decision));
    EXPECT_EQ(outer.Decisions(), QStringList{QStringLiteral("4711: Höhen")});
    EXPECT_EQ(dialog.percents.size(), 2u) << "nothing but percentages reaches the bar";
}
