// The stake-out report of a LandXML document (tests/data/rawconv/landxml/stakeout.xml, written by
// make_raw_surveys.py) through the program's standard templates: the station of the first set-up and its
// staked-out target are listed; a target that was not staked out, one inside an observation group and the
// targets of a later set-up are not.

#include "KxObsListFiles.h"
#include "KxPtCalcTaskProject.h"
#include "fieldrep/KxReportHeader.h"
#include "fieldrep/KxStakeOutReport.h"

#include <QFile>

namespace
{
class KxStakeOutLandXMLTest : public KxObsListFiles
{
};

TEST_F(KxStakeOutLandXMLTest, TheStakedOutTargetsOfTheFirstSetupAreListed)
{
    KxStakeOutRun run;
    run.file = folders.work + QStringLiteral("stakeout.xml");
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/landxml/stakeout.xml")), run.file));
    run.type = 23;
    KxRecordingFeedback feedback;
    KxPtCalcTaskProject project;
    KxReportHeader header{21005};
    KxStakeOutReport report(Reports(), feedback, &project);
    ASSERT_EQ(report.ListStakeOut(run, header), 1);
    const QString listed = ListTextInWork();
    EXPECT_TRUE(listed.contains(QStringLiteral("Absteckprotokoll der Messdatei stakeout.xml"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QRegularExpression(QStringLiteral("Standpunkt +ST\\b")))) << listed.toStdString();
    // The recorded position of K1 and its standard errors in easting and northing (as written, metres).
    EXPECT_TRUE(listed.contains(QRegularExpression(QStringLiteral("K1 +Soll\\n +Ist +1010\\.250 +5010\\.500 +101\\.125\\n"
                                                                  " +0\\.012 +0\\.008 "))))
        << listed.toStdString();
    for (const char* name : {"K2", "K3"})
        EXPECT_FALSE(listed.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(name)))))
            << name << "\n" << listed.toStdString();
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}
} // namespace
