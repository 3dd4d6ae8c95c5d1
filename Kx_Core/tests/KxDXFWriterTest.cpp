// The frame of the DXF writer: the version of each format code, the header section with its patched handle seed
// and extents, unique handles however many entities a file holds, and the code page of its strings.

#include "dxf/KxDXFWriter.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxRect.h"

#include <QByteArrayList>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace
{
/// A text element of height 1 at (x, y).
std::unique_ptr<tagDRAWDESC, void (*)(tagDRAWDESC*)> DxfWriterTestText(const std::u16string& text, double x, double y)
{
    // The element is sized by the UTF-16 length of the text, and the copy further down moves 2
    // bytes per unit without a terminating zero: "Straße" has 6 units, so 12 bytes.
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, static_cast<std::int64_t>(text.size()));
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[KxDrawDesc::kTextHeight] = 1.0;
    d[KxDrawDesc::kTextWidth] = 1.0;
    std::memcpy(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots), text.c_str(), 2 * text.size());
    e->nInfo = 11;
    // The deleter hands the element back to KxDrawBase, which allocated it, with a count of 1; a
    // plain delete would not match AllocElement.
    return {e, [](tagDRAWDESC* element) { KxDrawBase::DeleteDrawItems(element, 1); }};
}

/// Writes a file of the version with the extents and `count` texts "Straße" and returns its lines.
QByteArrayList DxfWriterTestFile(const QString& path, int version, const KxRect& extents, int count)
{
    {
        // The inner block ends the writer's life before the same path is opened for reading, so
        // the lines are taken from the file as it stands once the writer is gone.
        KxDXFWriter writer(path, version);
        EXPECT_EQ(writer.IsOpen(), 1);
        writer.SetExtents(extents);
        EXPECT_EQ(writer.WriteStart(), 1);
        for (int i = 0; i < count; ++i) {
            // The loop index is the x coordinate, so the texts lie side by side at y 0. Each
            // element lives for one round and is freed after WriteText has returned.
            auto text = DxfWriterTestText(u"Straße", i, 0.0);
            EXPECT_EQ(writer.WriteText(text.get()), 1);
        }
        EXPECT_EQ(writer.WriteEnd(), 1);
    }
    QFile file(path);
    // The split is at the line feed alone, so a file ending in one yields an empty last element. A
    // file that can't be opened gives an empty list.
    return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QByteArrayList();
}

/// The lines from the first "SECTION" (with its group-code line) to the first "ENDSEC".
QByteArrayList DxfWriterTestHeader(const QByteArrayList& lines)
{
    // A missing "SECTION" gives -1 - 1 = -2, and one on the very first line gives -1 because no
    // code line precedes it; both end in the empty result. Behind a leading comment pair "SECTION"
    // is at index 3 and the slice starts at 2.
    const qsizetype start = lines.indexOf("SECTION") - 1;
    const qsizetype end = lines.indexOf("ENDSEC");
    return start < 0 || end < 0 ? QByteArrayList() : lines.mid(start, end - start + 1);
}

/// The values of every handle group (5 and the dimension style's 105) of the file, without the $HANDSEED value.
std::vector<QByteArray> DxfWriterTestHandles(const QByteArrayList& lines)
{
    std::vector<QByteArray> handles;
    // Code lines sit at even indices, so stepping by two keeps a value "5" from being taken for a
    // code. Starting at 2 passes over the leading 999 pair and keeps lines.at(i - 1) valid.
    for (qsizetype i = 2; i + 1 < lines.size(); i += 2) {
        const QByteArray code = lines.at(i).trimmed();
        // The seed also stands under code 5. If it were collected, it would be the largest handle
        // itself, and the header test would expect a seed one too high.
        if ((code == "5" || code == "105") && lines.at(i - 1) != "$HANDSEED") handles.push_back(lines.at(i + 1));
    }
    return handles;
}
} // namespace

TEST(KxDXFWriterTest, FormatCodesGiveR12And2004AndOtherwise2012)
{
    // 0 and 1 select R12 and 2004. The pair 2 and 5 shows that the next code and a higher one both
    // end at AC1024.
    const struct
    {
        int format;
        const char* acadver;
    } cases[] = {{0, "AC1009"}, {1, "AC1018"}, {2, "AC1024"}, {5, "AC1024"}};
    for (const auto& c : cases)
        EXPECT_STREQ(KxDXFWriter::AcadVersion(KxDXFWriter::VersionOfFormat(c.format)), c.acadver) << c.format;
}

TEST(KxDXFWriterTest, TheHeaderHoldsTheVersionsVariablesWithThePatchedSeedAndExtents)
{
    QTemporaryDir folder;
    // The fractions .5 and .25 are exact in binary, so six decimals print them without any
    // rounding that could blur the comparison.
    const KxRect extents(385180.0, 5712280.0, 385740.5, 5712760.25);
    // The variables of the header in their order; $HANDSEED and $LWDISPLAY only in files with handles, the
    // extents as "%17.6f".
    const auto expected = [](const char* acadver, bool handles) {
        // The seed's placeholder lands at index 11: eight lines up to the version, then "  9",
        // "$HANDSEED" and "  5" at 8 to 10. The patch of wanted[11] further down relies on this,
        // so a line inserted before it must move that index as well.
        QByteArrayList lines{"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", acadver};
        if (handles)
            lines << "  9"
                  << "$HANDSEED"
                  << "  5"
                  << "seed";
        lines << "  9"
              << "$MEASUREMENT"
              << " 70"
              << "1"
              << "  9"
              << "$LTSCALE"
              << " 40"
              << "1.0"
              << "  9"
              << "$PSLTSCALE"
              << " 70"
              << "1"
              << "  9"
              << "$INSUNITS"
              << " 70"
              << "6"
              << "  9"
              << "$INSBASE"
              << " 10"
              << "0.0"
              << " 20"
              << "0.0"
              << " 30"
              << "0.0";
        // 385180.000000 has 13 characters and gets 4 blanks to reach the width of 17, while
        // 5712280.000000 has 14 and gets 3. The height is a plain "0.0" without padding.
        lines << "  9"
              << "$EXTMIN"
              << " 10"
              << "    385180.000000"
              << " 20"
              << "   5712280.000000"
              << " 30"
              << "0.0";
        lines << "  9"
              << "$EXTMAX"
              << " 10"
              << "    385740.500000"
              << " 20"
              << "   5712760.250000"
              << " 30"
              << "0.0";
        lines << "  9"
              << "$PDMODE"
              << " 70"
              << "0"
              << "  9"
              << "$PDSIZE"
              << " 40"
              << "2.5"
              << "  9"
              << "$LUNITS"
              << " 70"
              << "2"
              << "  9"
              << "$LUPREC"
              << " 70"
              << "3"
              << "  9"
              << "$AUNITS"
              << " 70"
              << "0"
              << "  9"
              << "$AUPREC"
              << " 70"
              << "4";
        if (handles)
            lines << "  9"
                  << "$LWDISPLAY"
                  << "290"
                  << "1";
        lines << "  0"
              << "ENDSEC";
        return lines;
    };
    const struct
    {
        int version;
        const char* acadver;
        bool handles;
    } cases[] = {{KxDXFWriter::k2012, "AC1024", true},
                 {KxDXFWriter::k2004, "AC1018", true},
                 {KxDXFWriter::kR12, "AC1009", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.acadver);
        // The version number goes into the file name, so each round reads a file of its own.
        const QByteArrayList lines =
            DxfWriterTestFile(folder.filePath(QStringLiteral("kopf%1.dxf").arg(c.version)), c.version, extents, 3);
        // This must hold before the handles are collected, because DxfWriterTestHandles skips the
        // first two lines as the comment pair.
        ASSERT_TRUE(lines.first().startsWith("999"));
        QByteArrayList header = DxfWriterTestHeader(lines);
        QByteArrayList wanted = expected(c.acadver, c.handles);
        if (c.handles) {
            // The seed is the next free handle: one above the largest handle of the file, as twelve hex digits.
            unsigned long largest = 0;
            for (const QByteArray& handle : DxfWriterTestHandles(lines))
                largest = std::max(largest, handle.toULong(nullptr, 16));
            // With 2F as the largest handle the wanted seed is 000000000030. QByteArray::number
            // writes lower-case hex digits, hence toUpper before the zeros are filled in.
            wanted[11] = QByteArray::number(static_cast<qulonglong>(largest + 1), 16).toUpper().rightJustified(12, '0');
        }
        EXPECT_EQ(header, wanted) << header.join('\n').toStdString();
    }
}

TEST(KxDXFWriterTest, HandlesStayUniqueInAFileOfManyEntities)
{
    QTemporaryDir folder;
    const QByteArrayList lines =
        DxfWriterTestFile(folder.filePath(QStringLiteral("viele.dxf")), KxDXFWriter::k2012, KxRect(), 40);
    const std::vector<QByteArray> handles = DxfWriterTestHandles(lines);
    std::set<QByteArray> distinct;
    for (const QByteArray& handle : handles)
        EXPECT_TRUE(distinct.insert(handle).second) << "handle " << handle.toStdString() << " given twice";
    // More than 40 handles for 40 texts means that other objects of the file carry handles too. It
    // also keeps the loop above from passing on an empty list.
    EXPECT_GT(handles.size(), 40u);
}

TEST(KxDXFWriterTest, StringsAreUtf8In2012AndAnsiBefore)
{
    QTemporaryDir folder;
    // The literals are broken before the "e" because "e" is a hex digit and would otherwise be
    // read as part of the escape. ß is the two bytes C3 9F in UTF-8 and the single byte DF in the
    // ANSI code page.
    const struct
    {
        int version;
        QByteArray text;
    } cases[] = {{KxDXFWriter::k2012, "Stra\xc3\x9f"
                                      "e"},
                 {KxDXFWriter::k2004, "Stra\xdf"
                                      "e"},
                 {KxDXFWriter::kR12, "Stra\xdf"
                                     "e"}};
    for (const auto& c : cases) {
        const QByteArrayList lines =
            DxfWriterTestFile(folder.filePath(QStringLiteral("text.dxf")), c.version, KxRect(), 1);
        // The list is searched for a whole line equal to the bytes, so a string with anything
        // before or after it would not count.
        EXPECT_TRUE(lines.contains(c.text)) << c.version;
    }
}
