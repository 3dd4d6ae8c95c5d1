// The GEOgraf polyline file: the records of polylines on one line and over several, arcs, comments, empty polylines
// and the lower-case "r"; the lines of a save and the names it cannot give back.

#include "geograf/KxHhkPolFile.h"

#include "KxRebFileTesting.h"
#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

/// A record as "flags name code x" (name and code trimmed).
std::vector<QString> HhkRecords(KxHhkPolFile& file)
{
    std::vector<QString> records;
    // Records count from 1, and the first negative result of Read ends the list.
    for (std::int64_t record = 1;; ++record) {
        char16_t name[KxStdFile::kNameLength];
        std::uint32_t validity = 0;
        // The start values of -1 make the checks of y and z below show that Read has set both to
        // 0, for headers, vertices and arcs alike.
        double x = -1, y = -1, z = -1;
        tag_OBJINFO info;
        if (file.Read(name, &validity, record, &x, &y, &z, &info, nullptr) < 0)
            break;
        EXPECT_EQ(y, 0.0);
        EXPECT_EQ(z, 0.0);
        // An empty name or code leaves its separators standing, so a vertex gives "4 P1  0" with
        // two blanks and an arc "1   12.5" with three. The name is taken at its full fixed length,
        // without relying on a terminator.
        records.push_back(QStringLiteral("%1 %2 %3 %4")
                              .arg(validity, 0, 16)
                              .arg(QString::fromUtf16(name, KxStdFile::kNameLength).trimmed(),
                                   KxObjectTypes::CodeFromObjInfo(info))
                              .arg(x));
        // Stops a Read that never reports the end. The overlong list then fails the comparison
        // instead of hanging the test.
        if (records.size() > 100)
            break;
    }
    return records;
}

class KxHhkPolFileTest : public kxrebtest::FileTest
{
protected:
    KxRecordingFeedback feedback;
};

TEST_F(KxHhkPolFileTest, PolylinesReadWithTheirCodesVerticesAndArcs)
{
    const QString path = Path("LINES.LNE");
    // P0 and P00 stand before the first bracket and P4 after a closing one, so none of them gives
    // a record. "r" does not mark an arc here: it joins the next word, even across the line end,
    // into the vertex name "r 7". The last polyline has no code and no closing bracket and is
    // still read.
    kxrebtest::WriteText(path, "P0 P00\r\n"
                    "MAUER ( P1 P2 R 12.5 P3 ) P4\r\n"
                    "ZAUN ( )\r\n"
                    "0 ( \r\n"
                    "Q1\r\n"
                    "* Q9 is a comment\r\n"
                    "  Q2   r\r\n"
                    "7\r\n"
                    " )\r\n"
                    "( A1\r\n");
    KxHhkPolFile file;
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(path, 1), 1);
    const std::vector<QString> expected = {
        "20 POL_1 MAUER 0", "4 P1  0", "4 P2  0", "1   12.5", "4 P3  0", "20 POL_2 ZAUN 0", "20 POL_3 0 0",
        "4 Q1  0",          "4 Q2  0", "4 r 7  0", "20 POL_4  0", "4 A1  0",
    };
    EXPECT_EQ(HhkRecords(file), expected);
    // The loader reads a line file twice: record 1 starts again at the first polyline.
    EXPECT_EQ(HhkRecords(file), expected);
    EXPECT_EQ(file.Close(), 1);
    EXPECT_TRUE(file.GetPolylines().empty());
}

TEST_F(KxHhkPolFileTest, ASaveWritesCodeLinesVertexLinesAndClosesEachPolyline)
{
    const QString path = Path("OUT.LNE");
    KxHhkPolFile file;
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(path, 4), 1);
    EXPECT_EQ(file.Write(u"              P1", 0, 0, 0, 3, nullptr, nullptr), 0) << "a vertex before any polyline";
    const tag_OBJINFO mauer = kxrebtest::Info("MAUER");
    const tag_OBJINFO none;
    EXPECT_GT(file.Write(u"           POL_1", 0, 0, 0, 0x20, &mauer, nullptr), 0);
    EXPECT_EQ(file.Write(u"              P1", 1, 2, 3, 7, nullptr, nullptr), 1);
    // The arc record is accepted with 1, yet the bytes compared below hold no line for it.
    EXPECT_EQ(file.Write(u"                ", 12.5, 0, 0, 1, nullptr, nullptr), 1);
    EXPECT_EQ(file.Write(u"           P 2  ", 1, 2, 3, 7, nullptr, nullptr), 1);
    EXPECT_GT(file.Write(u"           POL_2", 0, 0, 0, 0x20, &none, nullptr), 0);
    EXPECT_EQ(file.Write(u"              *3", 1, 2, 3, 4, nullptr, nullptr), 1);
    EXPECT_EQ(file.Write(u"               R", 1, 2, 3, 4, nullptr, nullptr), 1);
    EXPECT_EQ(file.Write(u"              Q4", 1, 2, 3, 4, nullptr, nullptr), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(file.Close(), 1);
    // Names lose their outer blanks but keep inner ones, coordinates are not written, and an empty
    // info becomes code 0. The second header closes the first polyline, and Close closes the last.
    EXPECT_EQ(kxrebtest::Bytes(path), QByteArray("MAUER ( \r\nP1\r\nP 2\r\n )\r\n0 ( \r\n*3\r\nR\r\nQ4\r\n )\r\n"));
    // The unreadable names "P 2", "*3" and "R" are reported together in one question at Close; the
    // writes themselves asked nothing.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxHhkPolFile::kUnreadableNamesText);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("3 Punktnamen")));

    // "P 2" comes back as two vertices, "*3" as a comment and "R" as the arc mark that takes Q4 as its radius.
    KxHhkPolFile reread;
    ASSERT_EQ(reread.Open(path, 1), 1);
    EXPECT_EQ(HhkRecords(reread), (std::vector<QString>{"20 POL_1 MAUER 0", "4 P1  0", "4 P  0", "4 2  0",
                                                         "20 POL_2 0 0", "1   4"}));
}

TEST_F(KxHhkPolFileTest, NamesThatCannotBeReadBack)
{
    // Blanks count only inside the name, a star only at its start, and R or r only when it is the
    // whole name.
    const struct
    {
        const char* name;
        bool unreadable;
    } cases[] = {{"P1", false}, {"  P1  ", false}, {"P 1", true}, {"P(1", true}, {"P)", true},
                 {"*P", true},  {"P*", false},      {"R", true},   {"r", true},    {"R1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(KxHhkPolFile::IsUnreadableName(QString::fromUtf8(c.name)), c.unreadable) << c.name;
}

TEST_F(KxHhkPolFileTest, TheRegistryMakesTheFileWithUniqueNames)
{
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    // Declared before the file that receives its address, so it is destroyed after it.
    KxPointArray store(10, 0);
    std::unique_ptr<KxStdFile> file = registry.CreateStdFile(Path("ANY.LNE"), KxHhkPolFile::kType, &store, 0, feedback);
    ASSERT_NE(dynamic_cast<KxHhkPolFile*>(file.get()), nullptr);
    EXPECT_EQ(file->CheckUniquePointNames(), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace
