// The frame parameters of the single-pipe diagrams: the defaults, the column form and the separator form of a
// parameter line (a comma as decimal point, numbers outside 1 to 66 and other lines passed over), and a file that
// cannot be opened.

#include "pipecomp/KxPipeFrameParams.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(KxPipeFrameParams, DefaultsOfTheDiagramFrame)
{
    const KxPipeFrameParams::Values r = KxPipeFrameParams::Defaults();
    const std::pair<int, double> expected[] = {{1, 0},     {2, 1.5},  {4, 0},   {5, 1.5},  {6, 0.5},   {7, 0},
                                               {11, 2},    {14, 28},  {16, 14.85}, {19, 68}, {21, -18}, {22, -25.5},
                                               {25, 0.18}, {33, 1},   {34, 0.1}, {35, 28},  {37, 38},   {38, 0.25},
                                               {65, 12},   {66, 28},  {64, 0}};
    for (const auto& [number, value] : expected)
        EXPECT_DOUBLE_EQ(r[static_cast<std::size_t>(number)], value) << "R" << number;
}

TEST(KxPipeFrameParams, ParameterLinesInBothForms)
{
    struct Case
    {
        const char* line;
        bool read;
        int number;
        double value;
    } const cases[] = {
        {"R021 -20", true, 21, -20},
        {"R022 -28", true, 22, -28},
        {"r005 2,5", true, 5, 2.5},
        {"R1|1.5", true, 1, 1.5}, // not R11
        {"R21|-20,5", true, 21, -20.5},
        {"R066 3", true, 66, 3},
        {"R0|V1.0", false, 0, 0},
        {"R067 5", false, 0, 0},
        {"R12", false, 0, 0},
        {"X021 5", false, 0, 0},
        {"! R021 5", false, 0, 0},
    };
    for (const Case& c : cases) {
        KxPipeFrameParams::Values values = KxPipeFrameParams::Defaults();
        const KxPipeFrameParams::Values before = values;
        EXPECT_EQ(KxPipeFrameParams::ReadLine(QString::fromLatin1(c.line), values), c.read) << c.line;
        for (int n = 0; n <= KxPipeFrameParams::kCount; ++n) {
            const double expected = c.read && n == c.number ? c.value : before[static_cast<std::size_t>(n)];
            EXPECT_DOUBLE_EQ(values[static_cast<std::size_t>(n)], expected) << c.line << " R" << n;
        }
    }
}

TEST(KxPipeFrameParams, AFileSetsItsParametersOverTheDefaults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("PIPE.FRM"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("R021 -20\r\nR022 -28\r\n");
    file.close();
    KxRecordingFeedback feedback;
    const auto read = KxPipeFrameParams::Load(path, feedback);
    ASSERT_TRUE(read.has_value());
    KxPipeFrameParams::Values expected = KxPipeFrameParams::Defaults();
    expected[21] = -20;
    expected[22] = -28;
    EXPECT_EQ(*read, expected);
    EXPECT_FALSE(KxPipeFrameParams::Load(dir.filePath(QStringLiteral("FEHLT.FRM")), feedback).has_value());
}
