// The warnings of a conversion run in the program's error file: a warning repeated for a station goes there once
// with the count of its repetitions, and the run counts every one of them.

#include "KxObsListFiles.h"
#include "KxTachyTestSupport.h"
#include "tachy/KxRawData.h"
#include "tachy/KxZtoPolarRun.h"

#include <QFile>

namespace kxztopolarwarningstest
{
class KxZtoPolarWarningsTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("tachy"), folders.settings));
    }
};

TEST_F(KxZtoPolarWarningsTest, ARepeatedWarningIsWrittenOnceWithItsCount)
{
    // Two set-ups of S1 united: the faces of the second disagree with the first by 20 gon in zenith, so every
    // reading of P1 is told about by the check of the readings.
    const QString path = folders.work + QStringLiteral("warn.z");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("   1 10 0101550               S1                                      |\r\n"
                   "   2 20 0101500               P1     50.0000    10.00000   100.00000  |\r\n"
                   "   3 20 0101500               P1     50.0000   210.00000   300.00000  |\r\n"
                   "   4 10 0101550               S1                                      |\r\n"
                   "   5 20 0101500               P1     52.0000    10.00000    80.00000  |\r\n"
                   "   6 20 0101500               P1     52.0000   210.00000   320.00000  |\r\n");
    }
    KxRecordingFeedback feedback;
    KxRawData data(feedback, &Reports());
    KxZtoPolarRun run(data, feedback, &Reports());
    ASSERT_TRUE(run.Preload(path));
    KxZtoPolarOptions options;
    options.ticked.assign(run.SortedNames().size(), true);
    options.unite = true;
    ASSERT_EQ(run.Run(options), KxZtoPolarRun::kDone);
    Reports().CloseFiles();
    const QString errors = QString::fromUtf8(Read(folders.work + QStringLiteral("ORTELA.ERR"))).simplified();
    EXPECT_EQ(errors.count(QStringLiteral("Überprüfen Sie bitte")), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral(
        "Warnung in RawData : Standpunkt S1: Überprüfen Sie bitte die Messungen zum Zielpunkt P1. 4 gleiche Meldungen")));
    EXPECT_TRUE(errors.contains(QStringLiteral("Strecke S1 -> P1: Abweichung 1.0001 m 2 gleiche Meldungen")));
    EXPECT_EQ(run.GetWarningCount(), 8) << "four checks, the circle, two distances, the zenith angle";
}
} // namespace kxztopolarwarningstest
