// Uniting the set-ups of one station name in the conversion to polar observations: when the distances of the
// united station cannot be averaged, the user is asked once whether to go on; "Nein" ends the run. With the
// program's report writer and with a recording one.

#include "KxObsListFiles.h"
#include "KxTachyTestSupport.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tachy/KxZtoPolarRun.h"
#include "tests/KxRecordingReports.h"

#include <QFile>

namespace kxztopolaruntest
{
/// A station record and its readings to P1 (code, then distance m, direction and zenith gon or height difference
/// m) with prism 1 and 1.500 m.
QStringList StationLines(int first, int ih, const std::vector<std::array<double, 4>>& readings)
{
    QStringList lines{QStringLiteral("%1 10 01%2               S1                                      |")
                          .arg(first, 4)
                          .arg(ih, 5, 10, QChar(u'0'))};
    for (const auto& [code, d, hz, v] : readings)
        lines << QStringLiteral("%1 %2 0101500               P1 %3 %4 %5  |")
                     .arg(first + lines.size(), 4)
                     .arg(static_cast<int>(code))
                     .arg(d, 11, 'f', 4)
                     .arg(hz, 11, 'f', 5)
                     .arg(v, 11, 'f', 5);
    return lines;
}

class KxZtoPolarUniteTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("tachy"), folders.settings));
    }
    QString Write(const QStringList& lines)
    {
        const QString path = folders.work + QStringLiteral("unite.z");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return path;
    }
    KxRecordingReports recording;
};

TEST_F(KxZtoPolarUniteTest, DistancesThatCannotBeAveragedAskOnceWhetherToGoOn)
{
    // The second set-up stands on another point: its levelled height difference to P1 is 1 m off the first
    // set-up's zenith angles, which pull the united distance away from the mean of the distances.
    const QString path = Write(StationLines(1, 1550, {{20, 50.0, 10.0, 90.0}, {20, 50.0, 210.0, 310.0}}) +
                               StationLines(4, 1550, {{70, 0, 0, 8.8}}));
    struct Case
    {
        bool unite;
        std::int64_t answer; ///< to the question, when asked
        KxZtoPolarRun::Status status;
        int asked;
    };
    const Case cases[] = {
        {true, 1, KxZtoPolarRun::kDone, 1},      // "Ja": the run goes on
        {true, 2, KxZtoPolarRun::kCancelled, 1}, // "Nein" ends it
        {false, 1, KxZtoPolarRun::kDone, 0},     // set-ups apart: nothing to average
    };
    for (KxReports* reports : {static_cast<KxReports*>(&recording), &Reports()})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.unite ? c.answer : 0);
            SCOPED_TRACE(reports == &recording ? "recording writer" : "program's writer");
            KxRecordingFeedback asking;
            asking.AnswerNext(c.answer);
            KxRawData data(asking, reports);
            KxZtoPolarRun run(data, asking, reports);
            ASSERT_TRUE(run.Preload(path));
            KxZtoPolarOptions options;
            options.ticked.assign(run.SortedNames().size(), true);
            options.unite = c.unite;
            EXPECT_EQ(run.Run(options), c.status);
            std::vector<unsigned> asked;
            for (const KxRecordingFeedback::Asked& a : asking.Questions())
                asked.push_back(a.question.textId);
            EXPECT_EQ(asked, std::vector<unsigned>(static_cast<size_t>(c.asked), 21877u));
        }
    EXPECT_FALSE(recording.log.filter(QStringLiteral("können nicht korrekt gemittelt")).isEmpty());
    Reports().CloseFiles();
    EXPECT_TRUE(QString::fromUtf8(Read(folders.work + QStringLiteral("ORTELA.ERR")))
                    .contains(QStringLiteral("Standpunkt S1: Strecken zum Zielpunkt P1")));
}
} // namespace kxztopolaruntest
