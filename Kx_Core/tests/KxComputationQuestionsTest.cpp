// Computations ask through the feedback they were handed, never through a dialog of their own: the open of a
// missing file and a fatal report, each with a recording feedback and no application object (the name clash of
// the point store: KxPointMultiDlgTest).

#include "app/KxReports.h"
#include "files/KxFile.h"
#include "files/KxFileChoiceDecision.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(KxComputationQuestionsTest, AMissingFileAsksAndLetsTheFeedbackChooseAnother)
{
    QTemporaryDir dir;
    const QString missing = dir.path() + QStringLiteral("/missing.txt");
    KxRecordingFeedback feedback;
    KxFile file;
    file.SetFeedback(&feedback);
    EXPECT_EQ(file.Open(missing, 2, 13, 26), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().at(0).question.module, QStringLiteral("File"));
    EXPECT_EQ(feedback.Questions().at(0).question.helpId, 1130u);
    EXPECT_EQ(feedback.Messages(), QStringList{QStringLiteral("Datei ") + missing + QStringLiteral(" nicht gefunden")});
    EXPECT_EQ(feedback.Decisions(), QStringList{QStringLiteral("1130: Wahl der neuen Datei")});

    const QString other = dir.path() + QStringLiteral("/other.txt");
    QFile writer(other);
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    writer.write("anders\r\n");
    writer.close();
    feedback.DecideWith([&](KxDecision& decision) {
        auto& choice = dynamic_cast<KxFileChoiceDecision&>(decision);
        EXPECT_EQ(choice.path, missing);
        choice.path = other;
        return true;
    });
    EXPECT_EQ(file.Open(missing, 2, 13, 26), 1);
    EXPECT_EQ(file.GetName(), other);
    file.Close(0);
}

TEST(KxComputationQuestionsTest, AFatalReportReachesTheProgramsSinkAndTheCallReturns)
{
    KxReports reports;
    QStringList fatal;
    KxReports::SetFatalSink([&](const QString& sender, const QString& message) { fatal << sender + u'|' + message; });
    EXPECT_EQ(reports.WriteError(3, QStringLiteral("Geo"), QStringLiteral("Speicher erschöpft")), 0);
    KxReports::SetFatalSink(nullptr);
    ASSERT_EQ(fatal.size(), 1);
    EXPECT_TRUE(fatal.at(0).startsWith(QStringLiteral("Geo|"))) << fatal.at(0).toStdString();
    EXPECT_TRUE(fatal.at(0).contains(QStringLiteral("Speicher erschöpft")));
    // Without a sink the report is traced and the process goes on.
    EXPECT_EQ(reports.WriteError(3, QStringLiteral("Geo"), QStringLiteral("Speicher erschöpft")), 0);
}
