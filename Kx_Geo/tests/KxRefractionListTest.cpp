// The list of the refraction determination through the program's standard templates: one block per computed pair
// of the synthetic reciprocal survey (data/refraction/), none for the pairs that give no coefficient.

#include "KxObsListFiles.h"
#include "KxTachyTestSupport.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRefractionDetermination.h"

#include <QRegularExpression>

namespace
{
class KxRefractionListTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("refraction"), folders.settings));
    }
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxRefractionListTest, EachComputedPairIsListedWithItsReadings)
{
    ASSERT_EQ(Reports().OpenFiles(), 1);
    KxRawData data(feedback, &Reports());
    ASSERT_EQ(data.Preload(kxtest::DataPath(QStringLiteral("refraction/refraction.z")), 1, nullptr, nullptr, nullptr, 1),
              1);
    KxRefractionDetermination run(data, &Reports());
    ASSERT_EQ(run.Evaluate(0, 0), KxRefractionDetermination::kDone);
    Reports().CloseAllTmpLists(1);
    const QString text = ListText();
    const QStringList heads = text.split(u'\n').filter(QStringLiteral("Standpunkt"));
    ASSERT_EQ(heads.size(), 4) << text.toStdString();
    // Station, target and k (scipy: 0.0926, 0.1321, 0.1632, 0.0911).
    const char* expected[][3] = {{"A1", "B1", "0.0926"}, {"A2", "B2", "0.1321"}, {"A3", "B3", "0.1632"},
                                 {"A4", "B4", "0.0911"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(heads[i].toStdString());
        const QRegularExpression head(QStringLiteral("Standpunkt %1 .*Zielpunkt %2 .*k = +%3")
                                          .arg(QLatin1String(expected[i][0]), QLatin1String(expected[i][1]),
                                               QLatin1String(expected[i][2])));
        EXPECT_TRUE(head.match(heads[i]).hasMatch());
    }
    // The first pair's block: the candidate, its distance alone (its zenith angle is used), the second forward
    // zenith angle with its distance and the two reverse ones.
    const int first = text.indexOf(QStringLiteral("A1"));
    const int second = text.indexOf(QStringLiteral("Standpunkt"), first);
    const QString block = text.mid(first, second - first);
    const auto rows = [&block](const char* pattern) {
        return block.count(QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::MultilineOption));
    };
    EXPECT_EQ(rows("^ +08:00 +H +1 +1 +1\\.5320 +1\\.5000 +D +812\\.470[38]0 +98\\.884040$"), 2)
        << block.toStdString();
    EXPECT_EQ(rows("^ +H +1 +1 +1\\.5320 +1\\.5000 +D +812\\.47030$"), 1) << block.toStdString();
    EXPECT_EQ(rows("^ +08:06 +R +1 +1 +1\\.7000 +1\\.6110 +D +812\\.4(697|702)0 +101\\.118[89]10$"), 2)
        << block.toStdString();
}
