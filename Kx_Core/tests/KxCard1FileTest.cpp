// The CARD/1 point file: the fixtures written from the record's column table (tests/data/card1/make_card1_fixtures.py)
// read with the validity the fields give, a save of what was read written back byte for byte, the header block that
// does not end, codes that are not whole numbers and values too wide for their fields.

#include "card1/KxCard1File.h"

#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxManualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using kxrebtest::Bytes;
using kxrebtest::WriteText;

class KxCard1FileTest : public kxrebtest::FileTest
{
protected:
    std::vector<kxrebtest::ReadPoint> Load(const QString& path)
    {
        KxCard1File file;
        file.SetFeedback(&feedback);
        EXPECT_EQ(file.Open(path, 1), 1) << path.toStdString();
        std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
        file.Close();
        return read;
    }

    /// The suite's clock stands at 3 January 2027, 10:00.
    kxw::ManualClock clock{1'000'000, QDateTime(QDate(2027, 1, 3), QTime(10, 0))};
    KxRecordingFeedback feedback;
};

/// The lines of a written file, the program line of the header replaced by the fixture's (it names the running
/// program and its release) after checking its form.
QList<QByteArray> Card1Lines(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() > 2) {
        const QByteArray program = QStringLiteral("  PROGRAMM \"%1\", \"").arg(KxStdFile::GetProgramName()).toUtf8();
        EXPECT_TRUE(lines[2].startsWith(program)) << lines[2].toStdString();
        EXPECT_TRUE(lines[2].endsWith("\"\r")) << lines[2].toStdString();
        lines[2] = "  PROGRAMM \"ORTELA\", \"01/27\"\r";
    }
    return lines;
}
} // namespace

TEST_F(KxCard1FileTest, TheFixturesReadWithTheValidityTheirFieldsGive)
{
    const std::vector<kxrebtest::ReadPoint> points = Load(kxtest::DataPath(QStringLiteral("card1/points.asc")));
    kxrebtest::ExpectPoints(points,
                            {
                                {u"            1001", 3512060.123, 5805930.25, 45.5, 7, "12|NOTE|A2|A3|A44"},
                                {u"            1002", 3512060.68, 5805931.456, 0.0, 3, "7"},
                                {u"            1003", 0.0, 0.0, -1.25, 4, "0"},
                            },
                            true);
    // Without header block every line is looked at: "NK" is a point record too, a decimal comma in X leaves no
    // position, and a line of another kind is no point.
    const std::vector<kxrebtest::ReadPoint> variants = Load(kxtest::DataPath(QStringLiteral("card1/variants.asc")));
    kxrebtest::ExpectPoints(variants,
                            {
                                {u"            2001", 100.5, 200.25, 3.125, 7, "5"},
                                {u"            2002", 0.0, 0.0, -1.25, 4, "0"},
                                {u"            2003", 1.0, 2.0, 0.0, 3, "0"},
                            },
                            true);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxCard1FileTest, WhatWasReadIsWrittenBackByteForByte)
{
    const QString fixture = kxtest::DataPath(QStringLiteral("card1/points.asc"));
    const std::vector<kxrebtest::ReadPoint> points = Load(fixture);
    ASSERT_EQ(points.size(), 3u);
    const QString path = Path("SAVED.ASC");
    KxCard1File file;
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(path, 4), 1);
    for (const kxrebtest::ReadPoint& p : points)
        EXPECT_EQ(file.Write(reinterpret_cast<const char16_t*>(p.name.utf16()), p.x, p.y, p.z, p.validity, &p.info,
                             nullptr),
                  1);
    ASSERT_EQ(file.Close(), 1);
    EXPECT_EQ(Card1Lines(Bytes(path)), Bytes(fixture).split('\n'));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxCard1FileTest, AHeaderBlockThatDoesNotEndRefusesTheFile)
{
    const QString path = Path("OPEN.ASC");
    WriteText(path, "DATEIHEADER-ANFANG\r\n  VERSION \"3\"\r\nHS 1   1   0 1.0000 2.0000\r\n");
    KxCard1File file;
    file.SetFeedback(&feedback);
    EXPECT_EQ(file.Open(path, 1), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxCard1FileTest, CodesThatAreNoWholeNumbersAreWrittenAsTheirDigitsAndNamedOnce)
{
    const QString path = Path("CODES.ASC");
    KxCard1File file;
    file.SetFeedback(&feedback);
    ASSERT_EQ(kxrebtest::WritePoints(file, path,
                                     {
                                         {u"               1", 1.0, 2.0, 0.0, 3, "A12"},
                                         {u"               2", 1.0, 2.0, 0.0, 3, "B"},
                                         {u"               3", 1.0, 2.0, 0.0, 3, "a12"},
                                         {u"               4", 1.0, 2.0, 0.0, 3, "40"},
                                     }),
              1);
    const QList<QByteArray> lines = Bytes(path).split('\n');
    ASSERT_EQ(lines.size(), 8 + 4 + 1);
    const char* codes[] = {"  12", "   0", "  12", "  40"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(lines[8 + k].mid(112, 4), QByteArray(codes[k])) << k;
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxCard1File::kAlphaCodesText);
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("\nA12, B\n")))
        << feedback.Questions().front().question.Message().toStdString();
}

TEST_F(KxCard1FileTest, AValueTooWideForItsFieldFailsTheSaveAndKeepsTheOldFile)
{
    const QString path = Path("WIDE.ASC");
    WriteText(path, "old content\r\n");
    KxCard1File file;
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(path, 4), 1);
    const tag_OBJINFO info = kxrebtest::Info("");
    EXPECT_EQ(file.Write(u"              P1", 1.0, 2.0, 0.0, 3, &info, nullptr), 1);
    EXPECT_EQ(file.Write(u"              P2", 1.0e13, 2.0, 0.0, 3, &info, nullptr), 1);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(Bytes(path), QByteArray("old content\r\n"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("P2")));
}

TEST_F(KxCard1FileTest, TheRegistryMakesThePointFile)
{
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    KxPointArray store(10, 0);
    std::unique_ptr<KxStdFile> file = registry.CreateStdFile(Path("ANY.ASC"), 43, &store, 0, feedback);
    auto* card1 = dynamic_cast<KxCard1File*>(file.get());
    ASSERT_NE(card1, nullptr);
    EXPECT_EQ(card1->GetType(), 43);
    EXPECT_EQ(card1->HasLoadDialog(), 0);
    EXPECT_EQ(card1->HasSaveDialog(), 0);
    EXPECT_EQ(card1->CanBatch(), 3);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
