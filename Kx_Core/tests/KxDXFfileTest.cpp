// KxDXFfile: group pairs read line by line with each code line checked (a damaged one said and -998), the
// pre-scan as the import dialogs take it (appended to what they hold, untouched when stopped), the name helpers:
// table names for DXF 2004 and later (dropped characters, default names, the 255 limit, the caret while typing),
// R12 names, and the names of polylines read from DXF coordinate files.

#include "dxf/KxDXFfile.h"

#include "objects/KxLayer.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace kxdxffiletest
{
// The file is opened without text translation, so the line ends reach the disk as given. The local
// QFile is closed when the function returns, before a reader opens the path.
QString WriteDxfFileCase(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

TEST(KxDXFfileTest, ReadDxfGivesCodeAndValueUpToTheEndOrADamagedCodeLine)
{
    // A case lists the results of successive ReadDxf calls: -999 stands for the end of the file
    // and -998 for a damaged code line.
    struct Case
    {
        const char* what;
        QByteArray text;
        std::vector<std::pair<int, QString>> pairs; ///< what lines 1, 3, 5, ... give, up to a result below -98
        int damagedLine;                            ///< the line the message names, 0 none
    };
    const Case cases[] = {
        {"a whole file",
         "  0\nSECTION\n  2\nENTITIES\n-5\n1O\n  0\nEOF\n",
         {{0, "SECTION"}, {2, "ENTITIES"}, {-5, "1O"}, {0, "EOF"}, {-999, ""}},
         0},
        {"a digit and the letter O", "  0\nSECTION\n1O\nHEADER\n", {{0, "SECTION"}, {-998, ""}}, 3},
        {"a blank between digits", "1 0\nX\n", {{-998, ""}}, 1},
        {"an empty code line", "  0\nLINE\n\n8\n", {{0, "LINE"}, {-998, ""}}, 3},
        {"a code without its value", "  0\nLINE\n  8\n", {{0, "LINE"}, {-999, ""}}, 0},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        KxDXFfile file(&feedback);
        ASSERT_EQ(file.Open(WriteDxfFileCase(dir, QStringLiteral("KAPUTT.DXF"), c.text), 0), 1) << c.what;
        std::uint64_t line = 1;
        for (const auto& [code, value] : c.pairs) {
            char16_t buffer[64] = {};
            const int got = file.ReadDxf(buffer, 64, line);
            EXPECT_EQ(got, code) << c.what << " line " << line;
            // The buffer is compared just for real codes, -5 included; the two failure results
            // come without a value to check.
            if (got > -98) EXPECT_EQ(QString::fromUtf16(buffer), value) << c.what << " line " << line;
            line += 2;
        }
        file.Close();
        // Reaching the end of the file must stay silent, so a case without a damaged line may
        // leave no question behind.
        if (!c.damagedLine) {
            EXPECT_TRUE(feedback.Questions().isEmpty()) << c.what;
            continue;
        }
        ASSERT_EQ(feedback.Questions().size(), 1) << c.what;
        const KxQuestion& asked = feedback.Questions()[0].question;
        EXPECT_EQ(asked.module, QStringLiteral("DxfFile"));
        EXPECT_EQ(asked.helpId, 6001u);
        EXPECT_EQ(asked.picture, 1105u);
        // value(0) gives an empty string when there is no message, so the checks below fail
        // instead of reading past the list.
        const QString message = feedback.Messages().value(0);
        EXPECT_TRUE(message.startsWith(QStringLiteral("Die DXF-Datei "))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("KAPUTT.DXF"))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral(" ist in Zeile %1 besch\u00e4digt. Der Lesevorgang wird abgebrochen.")
                                         .arg(c.damagedLine)))
            << message.toStdString();
    }
}

TEST(KxDXFfileTest, ReadChecksOnlyTheCodeLines)
{
    QTemporaryDir dir;
    KxRecordingFeedback feedback;
    KxDXFfile file(&feedback);
    ASSERT_EQ(file.Open(WriteDxfFileCase(dir, QStringLiteral("A.DXF"), "  8\nL 1\nx8\nL\n"), 0), 1);
    QString text;
    // The 3 equals the length of "  8" and, in the next call, of "L 1".
    EXPECT_EQ(file.Read(text, 1, 0), 3);
    EXPECT_EQ(file.Read(text, 2, 0), 3) << "a value line is not a code";
    EXPECT_EQ(text, QStringLiteral("L 1"));
    char16_t buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 16, 3, 0), -2);
    EXPECT_EQ(file.Read(text, 3, 0), -2);
    EXPECT_EQ(file.Read(text, 5, 0), -1);
    EXPECT_EQ(feedback.Questions().size(), 2);
}

TEST(KxDXFfileTest, PreScanAppendsItsFindingsAndFallsBackOnTheExtents)
{
    QTemporaryDir dir;
    // No header extents, no limits, no active viewport; a layer table with "A".
    const QString path = WriteDxfFileCase(
        dir, QStringLiteral("VORLAUF.DXF"),
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nA\n70\n0\n62\n1\n6\nCONTINUOUS\n0\nENDTAB\n"
        "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n8\nA\n10\n2\n20\n3\n30\n0\n11\n12\n21\n8\n31\n0\n"
        "0\nPOINT\n8\nB\n10\n4\n20\n1\n30\n0\n0\nENDSEC\n0\nEOF\n");
    KxRecordingFeedback feedback;
    KxRect extents, header, view;
    std::vector<std::unique_ptr<KxLayer>> layers;
    // The containers start with an entry each, so the test can tell appending from replacing:
    // whatever was there must still be in front afterwards.
    layers.push_back(std::make_unique<KxLayer>(QStringLiteral("VORHER"), 0));
    std::map<int, QString> names{{7, QStringLiteral("VORHER")}};
    QStringList tags{QStringLiteral("VORHER")};
    int layerTable = -1;
    std::vector<KxDxfEntityCount> statistics(1);
    // The block name lists are optional and passed as null here; the next test passes real ones.
    ASSERT_EQ(KxDXFfile::PreScan(path, feedback, &extents, &header, &view, layers, names, tags, layerTable, nullptr,
                                 nullptr, &statistics),
              1);
    // The LINE runs from (2, 3) to (12, 8) and the POINT lies at (4, 1), so the lowest y comes
    // from the point and the other three bounds from the line.
    EXPECT_EQ(extents.IsEqual(KxRect(2, 1, 12, 8)), 1);
    EXPECT_EQ(header.IsEqual(extents), 1);
    EXPECT_EQ(view.IsEqual(extents), 1);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0]->GetName(), QStringLiteral("VORHER"));
    EXPECT_EQ(layers[1]->GetName(), QStringLiteral("A"));
    // "B" has no entry in the layer table. It is known from the POINT alone and is appended behind
    // the layers of the table.
    EXPECT_EQ(layers[2]->GetName(), QStringLiteral("B"));
    EXPECT_EQ(names.size(), 3u);
    // The new names must take keys other than 7, or the earlier entry would be overwritten and the
    // size would be 2.
    EXPECT_EQ(names[7], QStringLiteral("VORHER"));
    EXPECT_EQ(tags, QStringList{QStringLiteral("VORHER")});
    EXPECT_EQ(layerTable, 1);
    // One entry was there before, and the LINE on "A" and the POINT on "B" add one each. A line
    // counts 2 points, its start and its end.
    ASSERT_EQ(statistics.size(), 3u);
    EXPECT_EQ(statistics[1].layer, QStringLiteral("A"));
    EXPECT_EQ(statistics[1].entity, QStringLiteral("LINE"));
    EXPECT_EQ(statistics[1].points, 2);
    EXPECT_TRUE(feedback.Texts().contains(QStringLiteral("Analysiere DXF-Datei...")));
    EXPECT_EQ(feedback.EndProgressCalls(), 1);
}

TEST(KxDXFfileTest, APreScanStoppedOrOfAMissingFileLeavesEveryArgumentAsItWas)
{
    QTemporaryDir dir;
    QByteArray points;
    for (int i = 0; i < 60; ++i)
        points += "0\nPOINT\n8\nP\n10\n3\n20\n4\n30\n0\n";
    const QString path = WriteDxfFileCase(dir, QStringLiteral("HALT.DXF"),
                                          "0\nSECTION\n2\nENTITIES\n" + points + "0\nENDSEC\n0\nEOF\n");
    // Both failures go through the same checks: a scan broken off halfway and a file that isn't
    // there.
    for (const QString& file : {path, dir.filePath(QStringLiteral("FEHLT.DXF"))}) {
        // A new feedback for each file restarts the count of progress calls, on which both the
        // stop and the EndProgress check depend.
        KxRecordingFeedback feedback;
        feedback.StopAtProgress(2); // the first progress call after the text
        // The points of the file lie at (3, 4), outside this rectangle, so any extents written
        // before the stop would show as a difference.
        const KxRect before(-1, -1, 1, 1);
        KxRect extents = before, header = before, view = before;
        std::vector<std::unique_ptr<KxLayer>> layers;
        std::map<int, QString> names;
        QStringList tags, blocks, referenced;
        int layerTable = -1;
        std::vector<KxDxfEntityCount> statistics;
        EXPECT_EQ(KxDXFfile::PreScan(file, feedback, &extents, &header, &view, layers, names, tags, layerTable, &blocks,
                                     &referenced, &statistics),
                  0);
        // IsEqual gives 1 for a match, so the sum is 3 just when all three rectangles are
        // unchanged.
        EXPECT_EQ(extents.IsEqual(before) + header.IsEqual(before) + view.IsEqual(before), 3);
        EXPECT_TRUE(layers.empty() && names.empty() && tags.isEmpty() && statistics.empty());
        EXPECT_EQ(layerTable, -1);
        EXPECT_EQ(feedback.EndProgressCalls(), 1) << "the wait text goes";
    }
}

TEST(KxDXFfileTest, ConvertNameDropsTheForbiddenCharactersAndTrims)
{
    // The cases keep pointers to these two strings, so both must outlive the table.
    const QString empty;
    const QString fallback = QStringLiteral("Vorgabe");
    struct Case
    {
        QString name;
        // There are three ways for a blank name to end: null gives "L", a pointer to an empty
        // string gives an empty name, and any other string is taken itself.
        const QString* defaultName;
        QString result;
    };
    // The default is for names that are blank from the start: "**" loses all its characters and
    // stays empty even with null. The 255 limit counts kept characters: cutting the 260 asterisks
    // plus "abc" before dropping would leave nothing.
    const Case cases[] = {
        {QStringLiteral("Layer: A/B"), nullptr, QStringLiteral("Layer AB")},
        {QStringLiteral("  "), nullptr, QStringLiteral("L")},
        {QStringLiteral("  "), &empty, QString()},
        {QStringLiteral("  "), &fallback, fallback},
        {QStringLiteral("**"), nullptr, QString()},
        {QStringLiteral(" Stra\u00dfe \u00e9t\u00e9 "), nullptr, QStringLiteral("Stra\u00dfe \u00e9t\u00e9")},
        {QStringLiteral("a\"*,/:;<=>?\\`|b"), nullptr, QStringLiteral("ab")},
        {QString(300, u'x'), nullptr, QString(255, u'x')},
        {QString(260, u'*') + QStringLiteral("abc"), nullptr, QStringLiteral("abc")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxDXFfile::ConvertName(c.name, c.defaultName, nullptr), c.result) << c.name.toStdString();
    // The two wrappers differ in the blank name: MakeDxfName falls back on "L", and MakeDxfNameSup
    // leaves it empty.
    EXPECT_EQ(KxDXFfile::MakeDxfName(QStringLiteral("  ")), QStringLiteral("L"));
    EXPECT_EQ(KxDXFfile::MakeDxfNameSup(QStringLiteral("  ")), QString());
    EXPECT_EQ(KxDXFfile::MakeDxfNameSup(QStringLiteral("A|B")), QStringLiteral("AB"));
}

TEST(KxDXFfileTest, TheCaretFollowsTheKeptCharacters)
{
    struct Case
    {
        const char* name;
        int caret;
        int moved;
    };
    // Positions count from 1; the caret on a dropped character stays where it was.
    const Case cases[] = {{"ab:c", 4, 3}, {"ab:c", 2, 2}, {"ab:c", 3, 3}, {"::ab", 4, 2}, {"ab", 0, 0}};
    for (const Case& c : cases) {
        // ConvertName writes the new position back through the pointer, so it gets a copy and the
        // case stays constant.
        int caret = c.caret;
        KxDXFfile::ConvertName(QString::fromLatin1(c.name), nullptr, &caret);
        EXPECT_EQ(caret, c.moved) << c.name << ' ' << c.caret;
    }
}

TEST(KxDXFfileTest, ConvertNameToR12)
{
    struct Case
    {
        QString name;
        QString result;
    };
    // Letters become capitals, ß becomes "SZ", ö "OE" and a blank "_". Characters without a
    // substitute, such as é and the brackets, are dropped, and "L" steps in when nothing is left.
    // Trailing blanks go before the replacement: "$1  " does not end in underscores. Umlauts are
    // spelled out before the cut at 31.
    const Case cases[] = {
        {QStringLiteral("Stra\u00dfe 1-a"), QStringLiteral("STRASZE_1-A")},
        {QStringLiteral("H\u00f6he (m)"), QStringLiteral("HOEHE_M")},
        {QStringLiteral("%%%"), QStringLiteral("L")},
        {QStringLiteral("Caf\u00e9 $1  "), QStringLiteral("CAF_$1")},
        {QString(40, u'a'), QString(31, u'A')},
        {QString(30, u'a') + QStringLiteral("\u00e4"), QString(30, u'A') + QStringLiteral("A")}, // "AE" cut after "A"
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxDXFfile::ConvertNameToR12(c.name), c.result) << c.name.toStdString();
}

TEST(KxDXFfileTest, LineNamesKeepSixteenCharactersAndStayDistinct)
{
    struct Case
    {
        std::int64_t number;
        const char* name;
    };
    // Up to 9999 the number has four digits behind a hyphen. From 10000 on the hyphen gives way to
    // the fifth digit, and later digits take up leading blanks. 123456 and 223456 differ in the
    // first digit alone, so a name built from the last five digits would collide.
    const Case cases[] = {
        {1, "        DXF-0001"},     {7, "        DXF-0007"},     {123, "        DXF-0123"},
        {9999, "        DXF-9999"},  {10000, "        DXF10000"}, {12345, "        DXF12345"},
        {123456, "       DXF123456"}, {223456, "       DXF223456"},
    };
    QSet<QString> names;
    for (const Case& c : cases) {
        const QString name = KxDXFfile::MakeLineName(c.number);
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.number;
        EXPECT_EQ(name.size(), 16) << c.number;
        names.insert(name);
    }
    // The set drops duplicates, so it has as many names as there are cases just when no two are
    // equal.
    EXPECT_EQ(names.size(), static_cast<qsizetype>(std::size(cases)));
}
} // namespace kxdxffiletest
