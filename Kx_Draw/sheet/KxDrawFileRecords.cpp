/*
 * Splits a drawing file into sheet blocks in one pass and decodes the fixed-column header lines
 * that open them. The scan keeps the state of one running block, resets it at every header line
 * and stores the block when the next header or the end of the file closes it. Header lines are
 * only located there, not parsed; the header reader chooses the new or the old column layout by
 * the first letter. The number fields go through small helpers that report failure instead of
 * supplying a default.
 */
#include "sheet/KxDrawFileRecords.h"

#include "files/KxFile.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"

#include <string_view>

namespace
{
/// Widest line that the scan looks at whole (layer definitions); longer lines are cut there.
constexpr std::uint64_t kDrawFileScanWidth = 1u << 20;
/// Columns of the header lines.
constexpr qsizetype kHeaderParamsStart = 32;
constexpr qsizetype kHeaderParamWidth = 14;
// First column after the six parameter fields: 32 + 6 x 14 = 116.
constexpr qsizetype kHeaderParamsEnd = 116;
constexpr qsizetype kHeaderNameStart = 120;

/// The field as a number; false when it is cut by the line's end, empty or holds anything but a number.
bool DrawFileHeaderDouble(const QString& line, qsizetype start, qsizetype width, double& value)
{
    // Without this test a field cut by the line's end could pass as a shorter number; the field at
    // column 32 with width 14 needs a line of at least 46 characters.
    if (line.size() < start + width) return false;
    int error = 0;
    value = GetDouble(line, start, width, 0, &error);
    return error == 0;
}

bool DrawFileHeaderInt(const QString& line, qsizetype start, qsizetype width, std::int64_t& value)
{
    if (line.size() < start + width) return false;
    int error = 0;
    value = GetInt(line, start, width, &error);
    return error == 0;
}

// Field i starts at column 32 + 14 x i, the last one at 102. When a field fails, the ones before
// it are already stored in params.
bool DrawFileReadParams(const QString& line, double* params)
{
    for (int i = 0; i < 6; ++i) {
        if (!DrawFileHeaderDouble(line, kHeaderParamsStart + kHeaderParamWidth * i, kHeaderParamWidth, params[i]))
            return false;
    }
    return true;
}

bool DrawFileReadNewHeader(const QString& line, KxDrawFileRecords::Header& header)
{
    std::int64_t number = 0;
    std::int64_t type = 0;
    // The fields adjoin: number in columns 1 to 3, width 4 to 13, height 14 to 23, type 24 to 31.
    // The type is read signed so that a negative one is refused before the cast to unsigned.
    if (!DrawFileHeaderInt(line, 1, 3, number) || !DrawFileHeaderDouble(line, 4, 10, header.params[6]) ||
        !DrawFileHeaderDouble(line, 14, 10, header.params[7]) || !DrawFileHeaderInt(line, 24, 8, type) || type < 0 ||
        !DrawFileReadParams(line, header.params))
        return false;
    header.number = static_cast<int>(number);
    header.type = static_cast<unsigned>(type);
    // A line that ends before column 120 gives an empty name, not a failure.
    header.name = line.mid(kHeaderNameStart);
    return true;
}

// The line length decides how much is read: below 116 characters the parameters, type and name are
// defaults, from 116 to 120 only type and name are, and from 121 on everything comes from the
// line. The type sits behind the parameters here, in columns 116 to 118.
bool DrawFileReadOldHeader(const QString& line, const QString& unnamed, KxDrawFileRecords::Header& header)
{
    std::int64_t number = 0;
    if (!DrawFileHeaderInt(line, 1, 3, number) || !DrawFileHeaderDouble(line, 4, 7, header.params[6]) ||
        !DrawFileHeaderDouble(line, 11, 7, header.params[7]))
        return false;
    header.number = static_cast<int>(number);
    const double identity[6] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0};
    if (line.size() < kHeaderParamsEnd)
        std::copy(identity, identity + 6, header.params);
    else if (!DrawFileReadParams(line, header.params))
        return false;
    if (line.size() < kHeaderNameStart + 1) {
        header.type = kSheetPlanFrame;
        header.name = unnamed;
        return true;
    }
    std::int64_t type = 0;
    if (!DrawFileHeaderInt(line, kHeaderParamsEnd, 3, type) || type < 0) return false;
    header.type = static_cast<unsigned>(type);
    header.name = line.mid(kHeaderNameStart);
    return true;
}
} // namespace

// The prefix is four characters long, the same number that ScanFile skips, so a definition written
// this way is read back unchanged.
QString KxDrawFileRecords::LayerLine(const QString& definition)
{
    return QStringLiteral("a   ") + definition;
}

// Case matters: a lone "e" counts as an element letter and so makes a sheet of an otherwise empty
// block, while "E" only marks the end.
bool KxDrawFileRecords::IsElementLetter(QChar c)
{
    static constexpr std::u16string_view letters = u"PQSTeipqstw";
    return letters.find(c.unicode()) != std::u16string_view::npos;
}

KxDrawFileRecords::Scan KxDrawFileRecords::ScanFile(KxFile& file, unsigned headerless)
{
    Scan scan;
    std::int64_t blockStart = 0; // header line of the running block; 0 before the first header
    bool hasElement = false;
    bool ended = false; // the running block's end record came after its last element line
    std::int64_t number = 1;
    for (;; ++number) {
        std::u16string_view chars;
        if (file.ReadFixed(static_cast<std::uint64_t>(number), kDrawFileScanWidth, chars) < 0) break;
        if (chars.empty()) continue;
        const QChar first(chars.front());
        // Tested before the element letters because "e" is one of them. A later element line takes
        // the mark back, so "e" followed by a "p" line leaves the block not ended.
        if (chars.size() == 1 && (first == u'e' || first == u'E')) ended = true;
        else if (IsElementLetter(first)) ended = false;
        if (IsHeaderLetter(first)) {
            if (hasElement && (blockStart > 0 || headerless)) scan.blocks.push_back({blockStart, number - 1, ended});
            blockStart = number;
            hasElement = false;
            ended = false;
        } else if (IsElementLetter(first)) {
            if (!hasElement && blockStart == 0 && !headerless && scan.strayLine == 0) scan.strayLine = number;
            hasElement = true;
        } else if (first == u'a') {
            const auto length = static_cast<qsizetype>(chars.size());
            // A line of four characters or fewer still adds an empty entry, so the list has one
            // entry per "a" line.
            scan.layerDefinitions << (length > 4 ? QString::fromUtf16(chars.data() + 4, length - 4) : QString());
        }
    }
    // The loop leaves with the number of the first line that could not be read, hence one less;
    // blank lines are counted.
    scan.lineCount = number - 1;
    // No header follows the last block, so it is closed here. With headerless, an empty file
    // yields one block from 0 to 0.
    if (hasElement && (blockStart > 0 || headerless)) {
        scan.blocks.push_back({blockStart, scan.lineCount, ended});
    } else if (headerless && !hasElement) {
        scan.blocks.push_back({0, scan.lineCount, ended});
    }
    return scan;
}

// Use the header only after true: a failing field can leave it partly overwritten.
bool KxDrawFileRecords::ReadHeader(QStringView line, const QString& unnamed, Header& header)
{
    if (line.isEmpty()) return false;
    const QString text = line.toString();
    if (text[0] == u'b') return DrawFileReadNewHeader(text, header);
    if (text[0] == u'B') return DrawFileReadOldHeader(text, unnamed, header);
    return false;
}
