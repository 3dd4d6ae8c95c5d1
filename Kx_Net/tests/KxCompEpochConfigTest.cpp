// The configuration file of the epoch comparison: a fixture written by hand from the file's layout reads into its
// fields (values holding "=" whole, the name height never among them) and is written again byte for byte; a file
// written, read and written again differs in no byte but those of its creator line; unknown keys and comment lines
// go only into the loaded lines; the comparison of the current lines with those loaded.

#include "KxNetRegisterResources.h"
#include "KxTestEnv.h"
#include "deformation/KxCompEpochConfig.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxcompepochconfigtest
{
using Config = KxCompEpochConfig;

// Configuration files are read into optional fields, turned back into values and written again,
// and the results are compared as raw bytes so that line ends and order count too. ValuesOf closes
// the loop between reading and BuildLines, while Bytes and Fixture supply the files' contents and
// path. Line parsing and the check for changes are tested on string lists without a file. Bytes
// answers an empty array for a file that cannot be opened, so a test has to make sure elsewhere
// that the file was there.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Fixture()
{
    return kxtest::DataPath(QStringLiteral("deform/compepoch-config.DAT"));
}

/// What the wizard would write again after reading the file.
Config::Values ValuesOf(const Config::Read& r)
{
    Config::Values v;
    // A key that was absent becomes -1 here, which keeps it apart from a stored 0.
    v.comparison = r.comparison.value_or(-1);
    v.dimension = r.dimension.value_or(-1);
    v.lengthUnit = r.lengthUnit.value_or(-1);
    v.timeUnit = r.timeUnit.value_or(-1);
    v.system = r.system.value_or(-1);
    // The six window numbers mean something only along an alignment, so without an alignment name
    // no window is passed on.
    if (r.axis) {
        double w[6] = {};
        for (std::size_t k = 0; k < 6; ++k)
            w[k] = r.window[k].value_or(QString()).toDouble();
        v.window = Config::Window{*r.axis, w[0], w[1], w[2], w[3], w[4], w[5]};
    }
    v.points = r.points.value_or(QStringList());
    v.allowGap = r.allowGap.value_or(-1);
    v.diagrams = r.diagrams.value_or(std::vector<int>());
    // Copied by position. The slot of the name height stays empty, since reading never fills it.
    v.parameters = r.overrides;
    return v;
}

class KxCompEpochConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxNetRegisterResources();
        // A fatal failure in SetUp keeps the test body from running, so no test writes to a
        // directory that does not exist.
        ASSERT_TRUE(temp.isValid());
    }
    QTemporaryDir temp;
    KxRecordingFeedback feedback;
};

TEST_F(KxCompEpochConfigTest, TheFixtureReadsIntoItsFieldsAndIsWrittenAgainByteForByte)
{
    const std::optional<Config::Read> read = Config::ReadFile(Fixture(), feedback);
    ASSERT_TRUE(read.has_value());
    // The fields are optionals: an empty one is unequal to any number, so these checks also prove
    // that the key was found.
    EXPECT_EQ(read->comparison, 2);
    EXPECT_EQ(read->dimension, 1);
    EXPECT_EQ(read->lengthUnit, 0);
    EXPECT_EQ(read->timeUnit, 6);
    EXPECT_EQ(read->system, 1);
    EXPECT_EQ(read->axis, QStringLiteral("Achse=Nord 1")) << "a value holding \"=\" reads back whole";
    EXPECT_EQ(read->window[2], QStringLiteral("120.0"));
    EXPECT_EQ(read->window[5], QStringLiteral("30.5"));
    EXPECT_EQ(read->points, (QStringList{"A", "C", "P 12"}));
    EXPECT_EQ(read->allowGap, 1);
    EXPECT_EQ(read->diagrams, (std::vector<int>{0, 6, 16}));
    EXPECT_EQ(read->overrides[0], QStringLiteral("500"));
    EXPECT_TRUE(read->overrides[Config::kNameHeight].isEmpty()) << "the name height is not in the file";
    EXPECT_EQ(read->overrides[12], QStringLiteral("/frames/Epochs=Time.FRM"));
    EXPECT_EQ(read->overrides[14], QStringLiteral("0.001"));
    EXPECT_EQ(read->lines.size(), 32 - 3) << "the comment lines have no value";

    const QStringList lines = Config::BuildLines(ValuesOf(*read));
    EXPECT_EQ(lines, read->lines);
    // Counts the parameter lines rebuilt: there are 15 parameters, and the name height is the one
    // left out, which gives 14.
    int parameters = 0;
    for (const QString& line : lines)
        parameters += line.startsWith(QStringLiteral("CE_")) ? 1 : 0;
    EXPECT_EQ(parameters, 14);
    const QString copy = temp.filePath(QStringLiteral("copy.DAT"));
    // Date, time and program text repeat those in the fixture's creator line; with any other
    // values the byte comparison below would fail.
    const QString creator = Config::CreatorLine(QStringLiteral("ORTELA 05/26"), QStringLiteral("03.01.2027"),
                                                QStringLiteral("10:15:00"));
    ASSERT_EQ(Config::Write(copy, creator, lines, feedback), 1);
    EXPECT_EQ(Bytes(copy), Bytes(Fixture()));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxCompEpochConfigTest, WrittenReadAndWrittenAgainOnlyTheCreatorLineDiffers)
{
    Config::Values v;
    v.points = {"      P1", "  B 7"};
    // Every slot gets a value of its own, the name height included. That gives the later check for
    // CE_NSIZE its weight: the value was there and was still not written.
    for (int k = 0; k < Config::kParameterCount; ++k)
        v.parameters[static_cast<std::size_t>(k)] = QString::number(k + 1);
    const QString first = temp.filePath(QStringLiteral("first.DAT"));
    const QString second = temp.filePath(QStringLiteral("second.DAT"));
    ASSERT_EQ(Config::Write(first, Config::CreatorLine("P", "01.01.2027", "08:00:00"), Config::BuildLines(v),
                            feedback), 1);
    const std::optional<Config::Read> read = Config::ReadFile(first, feedback);
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->axis.has_value()) << "no alignment window without an alignment";
    EXPECT_EQ(read->points, (QStringList{"P1", "B 7"})) << "leading blanks go";
    EXPECT_FALSE(read->diagrams.has_value()) << "\"FNSEL=\" has no value";
    ASSERT_EQ(Config::Write(second, Config::CreatorLine("P", "02.01.2027", "09:30:00"),
                            Config::BuildLines(ValuesOf(*read)), feedback), 1);
    // Splitting at the line feed leaves the carriage return on each piece, so the line ends are
    // compared as well.
    QList<QByteArray> a = Bytes(first).split('\n');
    QList<QByteArray> b = Bytes(second).split('\n');
    ASSERT_EQ(a.size(), b.size());
    // Index 1 is the creator line. It is first shown to differ, which proves the second file was
    // really written with its own date, and then taken out of both lists.
    EXPECT_NE(a[1], b[1]);
    a.removeAt(1);
    b.removeAt(1);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(Bytes(first).contains("\r\nFNSEL=\r\n"));
    EXPECT_FALSE(Bytes(first).contains("CE_NSIZE"));
}

TEST_F(KxCompEpochConfigTest, UnknownKeysAreKeptOnlyAmongTheLoadedLines)
{
    // Dropped are the comment, the line without a key ("=7") and the one without a value
    // ("POINTSEL="). A second "=" belongs to the value, so "FUTURE=1=2" stays whole.
    const Config::Read read = Config::ReadLines(
        {"! comment", "CE_NSIZE=4", "FUTURE=1=2", "VALID=x", "=7", "POINTSEL=", "ALLOWGAP=1"});
    EXPECT_EQ(read.lines, (QStringList{"CE_NSIZE=4", "FUTURE=1=2", "VALID=x", "ALLOWGAP=1"}));
    EXPECT_TRUE(read.overrides[Config::kNameHeight].isEmpty()) << "the name height is read from the settings only";
    // A malformed number is therefore not the same as a missing key: the field holds 0 instead of
    // being empty.
    EXPECT_EQ(read.comparison, 0) << "the integer parser's answer for a malformed number";
    EXPECT_FALSE(read.points.has_value());
    EXPECT_EQ(read.allowGap, 1);
    EXPECT_FALSE(Config::ReadFile(temp.filePath(QStringLiteral("missing.DAT")), feedback).has_value());
}

TEST_F(KxCompEpochConfigTest, ChangedWhenACurrentLineDiffersFromTheLoadedOne)
{
    const QStringList loaded = {"VALID=2", "POINTSEL=A", "ALLOWGAP=0", "CE_SCALE=1000"};
    // The comparison is one-sided. A current line with a value that the loaded lines lack, such as
    // CE_LOG=0, is a change; a current line without a value, such as "FNSEL=", is passed over;
    // surplus loaded lines do not count.
    struct Case
    {
        const char* what;
        QStringList current;
        bool changed;
    } const cases[] = {
        {"the same", {"VALID=2", "POINTSEL=A", "ALLOWGAP=0", "CE_SCALE=1000"}, false},
        {"no diagrams on either side", {"VALID=2", "POINTSEL=A", "ALLOWGAP=0", "FNSEL=", "CE_SCALE=1000"}, false},
        {"a value changed", {"VALID=2", "POINTSEL=A|B", "ALLOWGAP=0", "CE_SCALE=1000"}, true},
        {"case counts", {"VALID=2", "POINTSEL=a", "ALLOWGAP=0", "CE_SCALE=1000"}, true},
        {"a current line more", {"VALID=2", "POINTSEL=A", "ALLOWGAP=0", "CE_SCALE=1000", "CE_LOG=0"}, true},
        {"loaded lines more", {"VALID=2", "POINTSEL=A"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Config::Changed(c.current, loaded), c.changed) << c.what;
}
} // namespace kxcompepochconfigtest
