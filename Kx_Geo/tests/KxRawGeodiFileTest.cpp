// The Geodimeter reader of the stake-out report: context, station and target items from one label word a line,
// coordinates of the station before a target was seen and of the target after, the stake-out differences with
// their signs reversed, lines without a known label skipped, and files without labels refused.

#include "fieldrep/KxFieldReaders.h"
#include "fieldrep/KxRawGeodiFile.h"

#include "KxRawTestSupport.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
struct ItemCase
{
    unsigned item;
    const char* text;
    int64_t line;
};

void ExpectItems(const KxRawFile& reader, std::initializer_list<ItemCase> cases)
{
    for (const ItemCase& c : cases) {
        int64_t line = 0;
        EXPECT_EQ(reader.GetTargetItem(c.item, &line), QString::fromLatin1(c.text)) << "item " << c.item;
        EXPECT_EQ(line, c.line) << "line of item " << c.item;
    }
}

class KxRawGeodiFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};

TEST_F(KxRawGeodiFileTest, StationsTargetsAndStakeOutDifferencesGiveTheirItems)
{
    const QString path = kxrawtest::WriteText(
        dir, QStringLiteral("STAKE.RAW"),
        {QStringLiteral("50=JOB 7"), QStringLiteral("2=S1"), QStringLiteral("3=1.550"), QStringLiteral("38=1000.000"),
         QStringLiteral("37=2000.000"), QStringLiteral("39=50.000"), QStringLiteral("5=P1"), QStringLiteral("6=1.300"),
         QStringLiteral("38=1000.500"), QStringLiteral("37=2000.123   "), QStringLiteral("39=51.000"),
         QStringLiteral("40=1.2345"), QString(), QStringLiteral("REMARK=5"), QStringLiteral("99=7"),
         QStringLiteral("41=-0.004"), QStringLiteral("42=0.250"), QStringLiteral("4=K 12"), QStringLiteral("5=P2"),
         QStringLiteral("38=1001.000"), QStringLiteral("2=S2"), QStringLiteral("37=3000.000"),
         QStringLiteral("62=R1")});
    std::unique_ptr<KxRawFile> reader = KxFieldReaders::CreateRawFile(path, 2, feedback);
    ASSERT_NE(dynamic_cast<KxRawGeodiFile*>(reader.get()), nullptr);
    ASSERT_EQ(reader->Open(path, 1), 1);
    QString name;

    ASSERT_EQ(reader->ReadNext(name, nullptr), 10u);
    EXPECT_EQ(name.trimmed(), QStringLiteral("S1"));
    ExpectItems(*reader, {{1, "JOB 7", 1}, {10, "S1", 2}, {11, "1.550", 3}, {13, "1000.000", 4}, {14, "2000.000", 5},
                          {15, "50.000", 6}});
    reader->ClearStation();

    // A second name starts the next target; the differences are the negated words rounded to millimetres.
    ASSERT_EQ(reader->ReadNext(name, nullptr), 30u);
    EXPECT_EQ(name.trimmed(), QStringLiteral("P1"));
    ExpectItems(*reader, {{30, "P1", 7}, {31, "1.300", 8}, {50, "1000.500", 9}, {51, "2000.123", 10},
                          {52, "51.000", 11}, {60, "-1.235", 12}, {59, "0.004", 16}, {61, "-0.250", 17},
                          {71, "K 12", 18}, {13, "", 0}, {14, "", 0}});
    reader->ClearTarget();

    // A station name hands the pending target over; coordinates after it belong to the new station.
    ASSERT_EQ(reader->ReadNext(name, nullptr), 30u);
    EXPECT_EQ(name.trimmed(), QStringLiteral("P2"));
    ExpectItems(*reader, {{30, "P2", 19}, {50, "1001.000", 20}, {51, "", 0}, {60, "", 0}});
    reader->ClearTarget();

    ASSERT_EQ(reader->ReadNext(name, nullptr), 10u);
    EXPECT_EQ(name.trimmed(), QStringLiteral("S2"));
    ExpectItems(*reader, {{10, "S2", 21}, {14, "3000.000", 22}, {13, "", 0}, {51, "", 0}});
    reader->ClearStation();

    // The reference object counts as a target, handed over at the end of the file.
    ASSERT_EQ(reader->ReadNext(name, nullptr), 30u);
    EXPECT_EQ(name.trimmed(), QStringLiteral("R1"));
    reader->ClearTarget();
    EXPECT_EQ(reader->ReadNext(name, nullptr), 0u);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxRawGeodiFileTest, StakeOutDifferenceAloneMarksTheTarget)
{
    const QString path = kxrawtest::WriteText(
        dir, QStringLiteral("DIFF.RAW"),
        {QStringLiteral("2=S1"), QStringLiteral("39=12.000"), QStringLiteral("42=-0.0125"), QStringLiteral("39=11.5")});
    KxRawGeodiFile reader(feedback);
    ASSERT_EQ(reader.Open(path, 1), 1);
    QString name;
    EXPECT_FALSE(reader.HasTarget());
    ASSERT_EQ(reader.ReadNext(name, nullptr), 10u);
    ExpectItems(reader, {{15, "12.000", 2}});
    reader.ClearStation();
    EXPECT_TRUE(reader.HasTarget());
    // Without a name the target is handed over as "?", the height after the difference its own.
    ASSERT_EQ(reader.ReadNext(name, nullptr), 30u);
    ExpectItems(reader, {{61, "0.013", 3}, {52, "11.5", 4}, {15, "", 0}});
    EXPECT_EQ(reader.GetTargetItem(30, nullptr), QStringLiteral("?"));
    reader.ClearTarget();
    EXPECT_EQ(reader.ReadNext(name, nullptr), 0u);
}

TEST_F(KxRawGeodiFileTest, FileWithoutLabelsIsRefused)
{
    const QString path = kxrawtest::WriteText(dir, QStringLiteral("TEXT.RAW"),
                                              {QStringLiteral("Protokoll"), QStringLiteral("    5=P1")});
    KxRawGeodiFile reader(feedback);
    EXPECT_EQ(reader.Open(path, 1), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().first(),
              QStringLiteral("Die Datei %1 ist offensichtlich nicht im Geodimeter-Format.").arg(path));
    QString name;
    EXPECT_EQ(reader.ReadNext(name, nullptr), 0u);
}
} // namespace
