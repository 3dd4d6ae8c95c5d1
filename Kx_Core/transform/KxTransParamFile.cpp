/*
 * Walks a text file of parameter records by line number, and answers which stored types a
 * transformation may load, overwrite, or overwrite only after a question. ScanRecords starts at a
 * title, reads the type and the residual count below it, and derives from them where the next
 * title stands. The three answers share InRelation, which tests one bit in a table of masks
 * indexed by the transformation's own type. CopyCollocation stands apart: it rebuilds a residual
 * interpolation inside another transformation.
 */
#include "transform/KxTransParamFile.h"

#include "files/KxFile.h"
#include "transform/KxCollocation.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

namespace
{
// One bit per stored type 1 to 9, by the type of the transformation (index 0 to 9).
constexpr unsigned Bits(std::initializer_list<unsigned> types)
{
    unsigned bits = 0;
    for (unsigned t : types)
        bits |= 1u << t;
    return bits;
}

// Row 1 holds bits 1, 3, 6, 8 and 9, which is 842: shifted right by 3 it is odd, so a stored type
// 3 is offered; shifted by 2 it is even, so type 2 is not. The zero rows 0 and 6 match no stored
// type.
constexpr unsigned kLoad[10] = {0,
                                Bits({1, 3, 6, 8, 9}),
                                Bits({2, 3, 9}),
                                Bits({2, 3, 9}),
                                Bits({3, 4, 6, 8, 9}),
                                Bits({5, 6}),
                                0,
                                Bits({2, 3, 5, 6, 7, 8, 9}),
                                Bits({1, 2, 3, 5, 6, 7, 8, 9}),
                                Bits({9})};
// Not the same relation as loading: types 7 and 8 can load a stored type 2 but overwrite only
// types 7 and 8.
constexpr unsigned kSave[10] = {0,
                                Bits({1, 2, 3, 5, 6, 7, 8}),
                                Bits({1, 2, 3}),
                                Bits({1, 2, 3}),
                                Bits({3, 4, 6, 8, 9}),
                                Bits({5, 6}),
                                0,
                                Bits({7, 8}),
                                Bits({7, 8}),
                                Bits({9})};
constexpr unsigned kAsk[10] = {0,
                               Bits({1, 3, 6, 8, 9}),
                               Bits({2, 3}),
                               Bits({1, 2, 3}),
                               Bits({3, 4, 6, 8, 9}),
                               Bits({5, 6}),
                               0,
                               Bits({7, 8}),
                               Bits({7, 8}),
                               Bits({9})};
constexpr unsigned kAnyType = 99;

bool InRelation(const unsigned (&relation)[10], unsigned own, unsigned stored)
{
    // The limits are tested first because own indexes ten rows and stored, a shift count, comes
    // from the file.
    return own <= 9 && stored <= 9 && (relation[own] >> stored & 1u);
}

QString Line(KxFile& file, std::int64_t line)
{
    QString text;
    file.Read(text, static_cast<std::uint64_t>(line), 0);
    return text;
}
} // namespace

namespace KxTransParam
{
std::vector<KxParamRecord> ScanRecords(KxFile& file)
{
    std::vector<KxParamRecord> records;
    QString title;
    for (std::int64_t line = 1; file.Read(title, static_cast<std::uint64_t>(line), 0) >= 0;) {
        KxParamRecord record;
        record.title = title.left(80).trimmed();
        record.firstLine = line;
        const QString first = Line(file, line + 1);
        record.type = static_cast<unsigned>(GetInt(first, 0, 2));
        record.residuals = first.startsWith(u'+');
        record.markersZero = GetInt(Line(file, line + 2), 0, 2) == 0 && GetInt(Line(file, line + 3), 0, 2) == 0;
        record.lineCount = 4;
        // A negative count is taken as 0, so it cannot shorten the record.
        if (record.residuals)
            record.lineCount += 1 + std::max<std::int64_t>(GetInt(Line(file, line + 4), 2, 6), 0);
        line += record.lineCount;
        records.push_back(record);
    }
    return records;
}

std::vector<KxParamRecord> ScanRecords(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).size() <= 0)
        return {};
    KxFile file;
    if (!file.Open(path, 0, 13, 26))
        return {};
    std::vector<KxParamRecord> records = ScanRecords(file);
    file.Close(1);
    return records;
}

QStringList ReadLines(const QString& path)
{
    QStringList lines;
    if (path.isEmpty() || QFileInfo(path).size() <= 0)
        return lines;
    KxFile file;
    if (!file.Open(path, 0, 13, 26))
        return lines;
    QString text;
    for (std::uint64_t line = 1; file.Read(text, line, 0) >= 0; ++line)
        lines << text;
    file.Close(1);
    return lines;
}

void CopyCollocation(const KxCollocation& from, KxTransformation& to)
{
    // `from` must not be the interpolation that `to` holds, because SetCollocation destroys that
    // one first. With no control points SetCollocation succeeds but creates nothing, hence the
    // second test.
    const std::int64_t count = from.GetCtrlCount();
    if (!to.SetCollocation(count, 2, from.GetMethod()) || !to.GetCollocation())
        return;
    KxCollocation* copy = to.GetCollocation();
    for (std::int64_t i = 0; i < count; ++i) {
        copy->SetCtrlPoint(from.GetCtrlPoint(i), i);
        copy->SetCtrlValue(from.GetCtrlValue(i, 0), i, 0);
        copy->SetCtrlValue(from.GetCtrlValue(i, 1), i, 1);
    }
}

bool OfferedForLoad(unsigned requested, unsigned stored)
{
    // 99 lies outside the table, so InRelation would refuse it.
    if (requested == kAnyType)
        return stored >= 1 && stored <= 9;
    return InRelation(kLoad, requested, stored);
}

bool OfferedForSave(unsigned own, unsigned stored)
{
    return InRelation(kSave, own, stored);
}

bool AsksBeforeOverwrite(unsigned own, unsigned stored)
{
    return InRelation(kAsk, own, stored);
}
} // namespace KxTransParam
