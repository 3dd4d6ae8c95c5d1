// Tests of the editor parameters: defaults, sections and keys in the user's settings file, the
// never-stored insert mode, and the list of document positions.

#include "KxTestInstallation.h"
#include "framework/KxEditParams.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using kxtest::ReadAll;
using kxtest::WriteFile;

namespace
{
/// An application whose user folder lies in a temporary folder.
class EditParamsTest : public ::testing::Test
{
protected:
    // The application has to be installed under the folder before a test creates a KxEditParams,
    // because that object takes its stored values from the user's settings file there.
    void SetUp() override
    {
        root = temp.path() + QLatin1Char('/');
        kxtest::InstallUnder(app, root);
        userFile = root + QStringLiteral("usr/KxUser.INI");
    }

    // Declared first and so destroyed last: the folder is still there while the application is
    // taken down.
    QTemporaryDir temp;
    KxWinApp app;
    QString root;
    QString userFile;
};

/// Fills the twelve document positions with "D0" ... "D11" plus the given rest.
void FillDocSets(KxEditParams& params)
{
    // Text parameters have their own numbering beside the numeric ones: 0 and 1 are the font
    // names, 2 to 13 the twelve document positions. The number with index 2 and the text with
    // index 2 are different parameters.
    for (unsigned i = 0; i < 12; ++i)
        params.SetEditParam(2 + i, QStringLiteral("D%1,0,0,0,0,0,0,0").arg(i));
}

QString DocSet(KxEditParams& params, int index)
{
    // Position 0 is the newest entry and lies at text index 2, position 11 at index 13.
    QString text;
    params.GetEditParam(unsigned(2 + index), &text);
    return text;
}
} // namespace

TEST_F(EditParamsTest, DefaultsWithoutSettingsFileAndNothingWritten)
{
    {
        KxEditParams params;
        // Pairs of numeric index and expected default; the list is a selection, not the whole
        // range.
        const std::pair<unsigned, unsigned> defaults[] = {
            {0, 0},         {2, 182},       {4, 1},        {5, 80},  {6, 16},        {9, 4},
            {12, 1},        {14, 2},        {17, 0xFFFFFF}, {20, 0x808000}, {22, 0x0000FF}, {26, 0x0080FF},
            {30, 12},       {31, 1},        {32, 12},      {33, 1},  {36, 0xFFF0F0}, {37, 0xD2D2D2},
            {39, 0},        {40, 1},        {41, 0}};
        for (const auto& [index, value] : defaults)
            EXPECT_EQ(params.GetEditParam(index), value) << "index " << index;
        QString font;
        params.GetEditParam(0u, &font);
        EXPECT_EQ(font, QStringLiteral("Courier New"));
        params.GetEditParam(1u, &font);
        EXPECT_EQ(font, QStringLiteral("Courier New"));
        for (int i = 0; i < 12; ++i)
            EXPECT_TRUE(DocSet(params, i).isEmpty());
        EXPECT_EQ(params.SetEditParam(9, 4), 0);  // the default again: no change
    }
    // Read only after the block has ended, so that the destructor of params has run. Setting a
    // value to what it already is counts as no change, so the file is not even created.
    EXPECT_EQ(ReadAll(userFile), QByteArray("<missing>"));
}

TEST_F(EditParamsTest, ChangedValuesAreWrittenAtTheEndInsertModeNever)
{
    {
        KxEditParams params;
        EXPECT_EQ(params.SetEditParam(9, 8), 1);
        EXPECT_EQ(params.SetEditParam(9, 8), 0);
        // Setting the insert mode reports a change like other values, but it stays in memory; the
        // second object below starts with 1 again.
        EXPECT_EQ(params.SetEditParam(KxEditParams::kInsertMode, 0), 1);
        EXPECT_EQ(params.SetEditParam(32, 10), 1);
        EXPECT_EQ(params.SetEditParam(1u, QStringLiteral("Liberation Mono")), 1);
        EXPECT_EQ(params.SetEditParam(1u, QStringLiteral("Liberation Mono")), 0);
        EXPECT_EQ(params.SetEditParam(1u, QStringLiteral("liberation mono")), 1);  // compared with case
        EXPECT_EQ(params.SetEditParam(14u, QStringLiteral("x")), 0);               // no such type
    }
    // The changes reach the file when params is destroyed at the end of the block, so the file is
    // read behind it.
    const QByteArray file = ReadAll(userFile);
    const qsizetype core = file.indexOf("[KxEditCore]");
    const qsizetype control = file.indexOf("[KxEditControl]");
    // indexOf gives -1 for a missing section, which would make the comparisons of positions below
    // meaningless.
    ASSERT_GE(core, 0);
    ASSERT_GT(control, core);
    // Both sections use keys such as FONTSIZE, so the position in the file tells which one a value
    // went to: index 9 belongs to "KxEditCore", 32 and the second font name to "KxEditControl".
    EXPECT_GT(file.indexOf("TABSIZE=8\r\n"), core);
    EXPECT_LT(file.indexOf("TABSIZE=8\r\n"), control);
    EXPECT_GT(file.indexOf("FONTSIZE=10\r\n"), control);
    EXPECT_GT(file.indexOf("FONTNAME=liberation mono\r\n"), control);

    KxEditParams again;
    EXPECT_EQ(again.GetEditParam(9), 8u);
    EXPECT_EQ(again.GetEditParam(KxEditParams::kInsertMode), 1u);  // not stored: the default
    // Index 30 is FONTSIZE of the other section and keeps its default although 32 was stored as
    // 10.
    EXPECT_EQ(again.GetEditParam(30), 12u);
    EXPECT_EQ(again.GetEditParam(32), 10u);
}

TEST_F(EditParamsTest, StoredValuesReplaceDefaultsSectionBySection)
{
    // The file has to be there before the object is created. FONTBOLD stands only in the first
    // section, to show that the second does not borrow it.
    WriteFile(userFile, "[KxEditCore]\r\nFONTSIZE=10\r\nFONTBOLD=0\r\nFONTNAME1=Liberation Mono\r\n"
                        "DOCSET02=/a/b.txt,1,2,3,0,4,5,6\r\nCOLOR_TEXT=255\r\n"
                        "[KxEditControl]\r\nFONTSIZE=9\r\nFONTNAME=DejaVu Sans Mono\r\n");
    KxEditParams params;
    EXPECT_EQ(params.GetEditParam(30), 10u);
    EXPECT_EQ(params.GetEditParam(31), 0u);
    EXPECT_EQ(params.GetEditParam(32), 9u);
    EXPECT_EQ(params.GetEditParam(33), 1u);  // missing in "KxEditControl": the default
    EXPECT_EQ(params.GetEditParam(18), 255u);
    QString text;
    params.GetEditParam(0u, &text);
    EXPECT_EQ(text, QStringLiteral("Liberation Mono"));
    params.GetEditParam(1u, &text);
    EXPECT_EQ(text, QStringLiteral("DejaVu Sans Mono"));
    // The keys count from 1 and the positions from 0, so DOCSET02 is position 1.
    EXPECT_EQ(DocSet(params, 1), QStringLiteral("/a/b.txt,1,2,3,0,4,5,6"));
    EXPECT_EQ(params.SeekDocSet(QStringLiteral("/A/B.TXT")), 1);
}

TEST_F(EditParamsTest, InsertDocSetMovesTheNewerEntries)
{
    KxEditParams params;
    FillDocSets(params);
    // "d5" is found as D5 at position 5 without regard to case. The entry moves to the front in
    // its new spelling, D0 to D4 move down by one, and D6 to D11 stay where they are.
    params.InsertDocSet(QStringLiteral("d5"), QStringLiteral(",9,9,9,0,0,0,0"));
    EXPECT_EQ(DocSet(params, 0), QStringLiteral("d5,9,9,9,0,0,0,0"));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(DocSet(params, i).section(QLatin1Char(','), 0, 0), QStringLiteral("D%1").arg(i - 1));
    for (int i = 6; i < 12; ++i)
        EXPECT_EQ(DocSet(params, i).section(QLatin1Char(','), 0, 0), QStringLiteral("D%1").arg(i));

    // A name not in the list moves all entries down, so the one at position 11 falls out.
    params.InsertDocSet(QStringLiteral("NEW"), QStringLiteral(",1,1,1,0,0,0,0"));
    EXPECT_EQ(DocSet(params, 0), QStringLiteral("NEW,1,1,1,0,0,0,0"));
    EXPECT_EQ(DocSet(params, 1), QStringLiteral("d5,9,9,9,0,0,0,0"));
    EXPECT_EQ(DocSet(params, 11).section(QLatin1Char(','), 0, 0), QStringLiteral("D10"));  // D11 dropped
    EXPECT_EQ(params.SeekDocSet(QStringLiteral("D11")), -1);

    // Found at position 0, the entry is replaced there and nothing else moves.
    params.InsertDocSet(QStringLiteral("new"), QStringLiteral(",2,2,2,0,0,0,0"));  // already newest
    EXPECT_EQ(DocSet(params, 0), QStringLiteral("new,2,2,2,0,0,0,0"));
    EXPECT_EQ(DocSet(params, 1), QStringLiteral("d5,9,9,9,0,0,0,0"));
}

TEST_F(EditParamsTest, SeekDocSetComparesTheWholeNameWithoutCase)
{
    KxEditParams params;
    params.SetEditParam(2u, QStringLiteral("C:\\A.TXT2,0,0,0,0,0,0,0"));
    params.SetEditParam(3u, QStringLiteral("c:\\a.txt,0,0,0,0,0,0,0"));
    params.SetEditParam(4u, QStringLiteral("/home/x/a,b.txt,0,0,0,0,0,0,0"));
    // A common beginning is not enough: "C:\A.TXT" passes over "C:\A.TXT2" at position 0. Nor does
    // a name end at its first comma, so "/home/x/a" does not find "a,b.txt". An empty name does
    // not match the unused positions.
    const std::pair<const char*, int> cases[] = {
        {"C:\\A.TXT", 1}, {"C:\\A.TXT2", 0}, {"C:\\A.TX", -1}, {"/home/x/a,b.txt", 2}, {"/home/x/a", -1}, {"", -1}};
    for (const auto& [name, index] : cases)
        EXPECT_EQ(params.SeekDocSet(QString::fromUtf8(name)), index) << name;
}

TEST_F(EditParamsTest, ParseDocSetReadsCaretAndSelection)
{
    KxEditParams params;
    // The entry inserted first ends up at position 1, behind the one inserted next.
    params.InsertDocSet(QStringLiteral("/p/short.txt"), QStringLiteral(",12,7,3"));
    // The numbers are top line, caret line, column, selection kind, start, end and text length;
    // the length is beyond 32 bits on purpose.
    params.InsertDocSet(QStringLiteral("/p/a,b.txt"), KxEditParams::FormatDocSet(5, 9, 2, 1, 100, 250, 9000000000));

    int64_t top = -1, column = -1, start = -1, end = -1, length = -1;
    // The result is the caret line; the top line and the column come back through the pointers.
    EXPECT_EQ(params.ParseDocSetCaret(0, &top, &column), 9);
    EXPECT_EQ(top, 5);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(params.ParseDocSetSel(0, &start, &end, &length), 1);
    EXPECT_EQ(start, 100);
    EXPECT_EQ(end, 250);
    EXPECT_EQ(length, 9000000000);

    EXPECT_EQ(params.ParseDocSetCaret(1, &top, &column), 12);  // caret line 7 raised to the top line
    EXPECT_EQ(top, 12);
    EXPECT_EQ(column, 3);
    // The variables still hold 100, 250 and 9000000000 from position 0, so the zeros show that
    // missing fields are written too.
    EXPECT_EQ(params.ParseDocSetSel(1, &start, &end, &length), 0);  // missing fields read as 0
    EXPECT_EQ(start, 0);
    EXPECT_EQ(length, 0);
}
