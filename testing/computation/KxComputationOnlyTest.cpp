// A program linked against the computation archives and Qt Core only: it asks every question of these
// computations through the feedback it hands them, never through a dialog, and a fatal report returns to it. A
// call that went back into a user-interface body would not link here; the build of this program is the check.

#include "KxCoreRegisterComputationResources.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/KxFile.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

namespace
{
class KxComputationOnlyTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { KxCoreRegisterComputationResources(); }
};

TEST_F(KxComputationOnlyTest, APointUnderATakenNameIsDecidedByTheFeedback)
{
    // The core settings ask for unique point names.
    KxCoreServices services;
    KxCoreServices* previous = KxCoreServices::Install(&services);
    services.SetSetting(1, KxCoreServices::kUnique);
    KxRecordingFeedback feedback;
    {
        KxPointArray store(1000, 0);
        store.SetFeedback(&feedback);
        store.AskUniqueNames(1);
        EXPECT_GE(store.AddPoint(u"A", 3, 10.0, 20.0, 0.0, nullptr, nullptr, -1, nullptr, 0), 0);
        int mode = 0;
        // Nobody decides: the new point is refused and the old one stays.
        EXPECT_EQ(store.AddPoint(u"A", 3, 11.0, 20.0, 0.0, nullptr, nullptr, -1, &mode, 0), -1);
        EXPECT_EQ(store.GetCount(), 1);
    }
    KxCoreServices::Install(previous);
    EXPECT_EQ(feedback.Decisions(), QStringList{QStringLiteral("5430: A")});
}

TEST_F(KxComputationOnlyTest, AMissingFileAsksTheFeedbackAndOffersAnotherFile)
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
}

TEST_F(KxComputationOnlyTest, AFatalReportReachesTheSinkAndTheProgramGoesOn)
{
    KxReports reports;
    QStringList fatal;
    KxReports::SetFatalSink([&](const QString& sender, const QString& message) { fatal << sender + u'|' + message; });
    EXPECT_EQ(reports.WriteError(3, QStringLiteral("Geo"), QStringLiteral("Speicher erschöpft")), 0);
    KxReports::SetFatalSink(nullptr);
    ASSERT_EQ(fatal.size(), 1);
    EXPECT_TRUE(fatal.at(0).startsWith(QStringLiteral("Geo|"))) << fatal.at(0).toStdString();
    EXPECT_TRUE(fatal.at(0).contains(QStringLiteral("Speicher erschöpft")));
    // Without a sink the report is traced and the call returns.
    EXPECT_EQ(reports.WriteError(3, QStringLiteral("Geo"), QStringLiteral("Speicher erschöpft")), 0);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
