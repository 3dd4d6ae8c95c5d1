// The frame parameters of the single-pipe diagrams: the defaults, the column form and the separator form of a
// parameter line (a comma as decimal point, numbers outside 1 to 66 and other lines passed over), and a file that
// cannot be opened.

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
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

TEST(KxPipeFrameParams, TheFilesDrawingPartBecomesThePlanHead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char* name;
        const char* content;
        std::vector<QString> texts; ///< the head's texts afterwards, in order
    };
    const Case cases[] = {
        {"parameters only", "R021 -20\r\nR022 -28\r\n", {}},
        {"with a text", "R021 -20\r\nt      1.00000   2.00000   0.00000   0.25000   0.000<#PIPENAME>\r\n",
         {QStringLiteral("<#PIPENAME>")}},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".FRM"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        KxDrawBase head;
        head.AddText(0, 0, 0.35, QStringLiteral("alt"));
        head.Close();
        KxRecordingFeedback feedback;
        const auto read = KxPipeFrameParams::Load(path, feedback, &head);
        ASSERT_TRUE(read.has_value()) << c.name;
        EXPECT_DOUBLE_EQ((*read)[21], -20) << c.name;
        std::vector<QString> texts;
        int elements = 0;
        for (tagDRAWDESC* e = head.GetElements(); e; e = e->pNext, ++elements) {
            if (e->nType != kDrawText) continue;
            const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
            texts.push_back(text ? QString::fromUtf16(text) : QString());
            EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(e)[0], 1) << c.name << ": paper cm as the file gives them";
            EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(e)[1], 2) << c.name;
        }
        EXPECT_EQ(texts, c.texts) << c.name;
        EXPECT_EQ(elements, static_cast<int>(c.texts.size())) << c.name << ": the old head is gone";
    }
    KxDrawBase kept;
    kept.AddText(0, 0, 0.35, QStringLiteral("alt"));
    kept.Close();
    KxRecordingFeedback feedback;
    EXPECT_FALSE(KxPipeFrameParams::Load(dir.filePath(QStringLiteral("FEHLT.FRM")), feedback, &kept).has_value());
    EXPECT_NE(kept.GetElements(), nullptr) << "a file that cannot be opened leaves the head";
}
