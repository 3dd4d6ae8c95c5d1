/*
 * Reads prism records in the layout with bars and in the old fixed columns, writes them back, and
 * checks the table's lookups, its file and the subtense-bar defaults, all without a dialog.
 * Records and GetPrismValues carry lengths in millimetres, while KxPrism::GetValue and
 * GetSubtenseBar give metres. The tests of single records and of the table in memory need no
 * files. Those on KxPrismFiles use the settings folder of KxTachyFiles, where one table saves and
 * a second one reads the result.
 */
#include "tachy/KxPrisms.h"

#include "KxTachyTestSupport.h"
#include "KxTestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using KxPrismFiles = KxTachyFiles;
} // namespace

TEST(KxPrism, RecordLayoutsRead)
{
    struct Case
    {
        const char* line;
        int number;
        double addConst; // m
        double t1;       // m
        int count;
        const char* name;
    };
    // Lengths are divided by 1000, so -34.4 becomes -0.0344 m. Without bars the position of the
    // characters counts: "09 30 50" gives number 9, 0.030 and 0.050, and the line starting with
    // +11 uses wider columns.
    const Case cases[] = {
        {"3|-34.4|120.0|0.0|0.0|1|Mini", 3, -0.0344, 0.120, 1, "Mini"},
        // A count outside 2..9 reads as a single prism.
        {"5|10.0|0|0|0|12|Rod", 5, 0.010, 0, 1, "Rod"},
        {"6|0|0|0|0|3|Kanal", 6, 0, 0, 3, "Kanal"},
        // Fewer parts leave the rest 0 and the name empty.
        {"8|2.5", 8, 0.0025, 0, 1, ""},
        // The old fixed columns; shorter than 17 characters, so no count and no name.
        {"07 30  0  0  0", 7, 0.030, 0, 1, ""},
        {"09 30 50  0  0  4 Alt", 9, 0.030, 0.050, 4, "Alt"},
        {"+11  -30  100    0    0    2 Plus", 11, -0.030, 0.100, 2, "Plus"},
    };
    for (const Case& c : cases) {
        KxPrism prism;
        prism.ParseRecord(QString::fromUtf8(c.line));
        EXPECT_EQ(prism.GetNumber(), c.number) << c.line;
        EXPECT_NEAR(prism.GetValue(KxPrism::kAddConst), c.addConst, 1e-12) << c.line;
        EXPECT_NEAR(prism.GetValue(KxPrism::kT1), c.t1, 1e-12) << c.line;
        EXPECT_EQ(prism.GetPrismCount(), c.count) << c.line;
        EXPECT_EQ(prism.GetName(), QString::fromUtf8(c.name)) << c.line;
    }
}

TEST(KxPrism, WritesTheBarLayoutAndKeepsItReadable)
{
    KxPrism prism;
    prism.ParseRecord(QStringLiteral("3|-34.4|120.0|0.0|0.0|1|Mini"));
    EXPECT_EQ(prism.FormatRecord(), QStringLiteral("3|-34.4|120.0|0.0|0.0|1|Mini"));
    // The bar separates the parts of a record, so one inside a name would break it when read back.
    // SetName replaces it with an exclamation mark.
    prism.SetName(QStringLiteral("a|b"));
    EXPECT_EQ(prism.GetName(), QStringLiteral("a!b"));
    KxPrism other;
    other.Copy(prism);
    other.SetPrismCount(5);
    EXPECT_EQ(prism.Compare(other, 0), 0); // the prism count is not compared
}

TEST(KxPrisms, UndefinedNumbersGiveTheStandardPrism)
{
    KxPrisms table(1);
    // Handed over to the table by AddDataSet and not deleted here.
    auto* rod = new KxPrism;
    rod->ParseRecord(QStringLiteral("4|-17.5|0|100.0|20.0|3|Kanalstab"));
    ASSERT_EQ(table.AddDataSet(KxPrisms::KeyOf(4), 3, rod, 1), 1);
    KxPrisms::Values values;
    // The five values are the addition constant, t1, t2, t3 and the prism count.
    EXPECT_EQ(table.GetPrismValues(4, values), QStringLiteral("Kanalstab"));
    EXPECT_DOUBLE_EQ(values[0], -17.5);
    EXPECT_DOUBLE_EQ(values[2], 100.0);
    EXPECT_DOUBLE_EQ(values[3], 20.0);
    EXPECT_DOUBLE_EQ(values[4], 3.0);
    EXPECT_EQ(table.GetMaxNumber(), 4);
    EXPECT_FALSE(table.IsPrismDefined(42));
    EXPECT_TRUE(table.IsPrismDefined(0));
    // The array still holds the rod's values from above, so the zeros prove that an undefined
    // number overwrites all five, the count included.
    EXPECT_EQ(table.GetPrismValues(42, values), QString());
    for (double v : values)
        EXPECT_EQ(v, 0.0);
}

TEST_F(KxPrismFiles, StandardPrismIsNeverWrittenAndTheFileReadsBack)
{
    {
        // Lives in a block of its own, so it is gone before the file is examined and a second
        // table reads it.
        KxPrisms table(1);
        table.SetFeedback(&feedback);
        auto* prism = new KxPrism;
        prism->ParseRecord(QStringLiteral("3|-34.4|120.0|0.0|0.0|1|Mini"));
        ASSERT_EQ(table.AddDataSet(KxPrisms::KeyOf(3), 3, prism, 1), 1);
        // Marks the table as changed, so that SaveData has something to write.
        table.SetModified(1);
        ASSERT_EQ(table.SaveData(), 1);
    }
    QFile file(folders.settings + QStringLiteral("PRISMA.DAT"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.contains("3|-34.4|120.0|0.0|0.0|1|Mini"));
    EXPECT_TRUE(written.contains("! 7.Eintrag: Name"));
    // Would be the start of a record for number 0. Prism 3 cannot match by chance: its zeros are
    // followed by the count 1.
    EXPECT_FALSE(written.contains("0|0.0|0.0|0.0|0.0"));

    KxPrisms reread(1);
    EXPECT_TRUE(reread.IsPrismDefined(3));
    KxPrisms::Values values;
    reread.GetPrismValues(0, values);
    EXPECT_EQ(values[0], 0.0);
    // Prism 3 from the file and the standard prism, which the table adds itself.
    EXPECT_EQ(reread.GetCount(1), 2);
}

TEST_F(KxPrismFiles, SubtenseBarDefaultsWithoutSettings)
{
    // Nothing has been stored yet, so the defaults apply: a length of 2 m and no addition
    // constant.
    const std::array<double, 2> bar = KxPrisms::GetSubtenseBar();
    EXPECT_DOUBLE_EQ(bar[0], 2.0);
    EXPECT_DOUBLE_EQ(bar[1], 0.0);
}
