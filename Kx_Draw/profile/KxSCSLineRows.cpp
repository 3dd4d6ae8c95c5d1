/*
 * Turns the lines of a profile into list rows and the checked rows back into copied points.
 * LinesOf writes the line's identity into the row's code and LineOfRow reads it back by character
 * position, so both depend on the layout of two letters, two digits and, for Elling lines, "_"
 * with the line number. Horizons travel as numbers from 0 up, Elling positions as negative ones.
 * AddParts takes each checked row through LineOfRow, RangeOfRow and the mask lookup before it
 * shifts the points.
 */
#include "profile/KxSCSLineRows.h"

#include "api/KxProfile.h"
#include "api/KxStandardSections.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <memory>

namespace kxscslinerows
{
// Array size for the numbers 0 to 99; the loops start at 1, so number 0 gets no row.
constexpr int kLines = 100;
// One above the highest two-digit number, so it cannot be mistaken for a line that was read.
constexpr int kNoLine = 100;

KxSCSLineRows::Row MakeRow(KxProfile& profile, const QString& code, const QString& typeCode, const QString& project,
                           KxObjectTypes* types)
{
    KxSCSLineRows::Row row;
    row.profile = &profile;
    row.code = code;
    row.project = project;
    // The type is looked up by the code without the line number: the row "EP03_2" takes its
    // meaning and layer from "EP03".
    const KxObjectType* type = types ? types->GetObjectType(typeCode, 1, 1) : nullptr;
    if (type) row.meaning = type->GetDescription();
    const KxLayer* layer = type ? type->GetLayer() : nullptr;
    row.checked = layer && layer->GetVisible();
    if (row.checked) row.visible = QStringLiteral("x");
    return row;
}

QString TwoDigits(int number)
{
    return QString::number(number).rightJustified(2, u'0');
}
} // namespace kxscslinerows

std::vector<KxSCSLineRows::Row> KxSCSLineRows::LinesOf(KxProfile& profile, const QString& project, KxObjectTypes* types)
{
    using namespace kxscslinerows;
    std::vector<Row> rows;
    int counts[kLines] = {};
    profile.GetHorizons(counts, 1);
    for (int n = 1; n < kLines; ++n) {
        if (counts[n] <= 0) continue;
        const QString code = QStringLiteral("HZ") + TwoDigits(n);
        rows.push_back(MakeRow(profile, code, code, project, types));
    }
    // The vector of unique_ptr owns the arrays while the call below gets plain pointers to them;
    // it has to live until the rows are built.
    std::vector<std::unique_ptr<KxIntArray>> owned(kLines);
    std::vector<KxIntArray*> lineSets(kLines);
    for (int n = 0; n < kLines; ++n) {
        owned[std::size_t(n)] = std::make_unique<KxIntArray>();
        lineSets[std::size_t(n)] = owned[std::size_t(n)].get();
    }
    profile.GetEllingPositions(counts, 1, &lineSets, 1);
    for (int n = 1; n < kLines; ++n) {
        if (counts[n] <= 0) continue;
        const KxIntArray& set = *lineSets[std::size_t(n)];
        std::vector<std::int64_t> numbers;
        for (std::int64_t i = 0; i < set.GetSize(); ++i)
            numbers.push_back(set[i]);
        // Sorted as numbers, not as text, so EP03_2 comes before EP03_10.
        std::sort(numbers.begin(), numbers.end());
        const QString code = QStringLiteral("EP") + TwoDigits(n);
        for (const std::int64_t number : numbers)
            rows.push_back(MakeRow(profile, code + u'_' + QString::number(number), code, project, types));
    }
    return rows;
}

QString KxSCSLineRows::RowText(const Row& row)
{
    return QStringList{row.code, row.meaning, row.range, row.visible, row.project}.join(u'|');
}

void KxSCSLineRows::LineOfRow(const Row& row, int& line, int& index)
{
    const QString code = row.code.left(4);
    const int number = int(GetInt(code, 2, 2));
    if (code.startsWith(QLatin1String("EP"))) {
        line = -number;
        index = int(GetInt(row.code.mid(5)));
        return;
    }
    line = number;
    index = 0;
}

QString KxSCSLineRows::RangeOfRow(const Row& row)
{
    const QString range = row.range.trimmed();
    if (!range.isEmpty()) return range;
    return row.code.startsWith(QLatin1String("EP")) ? QStringLiteral("S1-E1") : QStringLiteral("L1-R1");
}

void KxSCSLineRows::ParseLineText(const QString& text, int& line, int& index)
{
    // Case and outer blanks do not count: " ep03_2 " gives line -3 and index 2. The number after
    // "_" must be above 0, so "EP03_0" ends as kNoLine with the index untouched.
    const QString upper = text.trimmed().toUpper();
    const bool elling = upper.startsWith(QLatin1String("EP"));
    const bool horizon = upper.startsWith(QLatin1String("HZ"));
    const int number = upper.length() >= 4 ? int(GetInt(upper, 2, 2)) : 0;
    const bool digits = upper.length() >= 4 && upper.at(2).isDigit() && upper.at(3).isDigit();
    if (upper == QLatin1String("*")) {
        line = 0;
    } else if (upper.length() == 4 && digits && horizon) {
        line = number;
        index = -1;
    } else if (upper.length() == 4 && digits && elling) {
        line = -number;
        index = 1;
    } else if ((upper.length() == 6 || upper.length() == 7) && digits && elling && upper.at(4) == u'_' &&
               upper.mid(5).toInt() > 0) {
        line = -number;
        index = upper.mid(5).toInt();
    } else if (upper.length() != 4) {
        line = kxscslinerows::kNoLine;
    }
}

bool KxSCSLineRows::ReferencePoint(KxProfile& profile, int line, int index, const QString& mask, double& offset,
                                   double& elevation)
{
    if (!profile.HasProfileLine(line, index)) return false;
    KxIntArray indices;
    profile.GetPointsFromMask(mask, line, index, indices, nullptr);
    if (indices.GetSize() == 0) return false;
    // Where the mask addresses several points, the first index decides; offset and elevation are
    // written only on success.
    const PTPROF& point = profile.GetPoint(indices[0]);
    offset = point.offset;
    elevation = point.elevation;
    return true;
}

int KxSCSLineRows::AddParts(KxSCS& section, const std::vector<Row>& rows, double w, double c, QStringList& messages,
                            QString& rowsWithMessages)
{
    int added = 0;
    for (const Row& row : rows) {
        if (!row.checked || !row.profile) continue;
        int line = 0;
        int index = 0;
        LineOfRow(row, line, index);
        const QString range = RangeOfRow(row);
        KxIntArray indices;
        QStringList found;
        // A row with messages is not skipped: its line is added with the points that were found,
        // so the result counts the checked rows that have a profile.
        row.profile->GetPointsFromMask(range, line, index, indices, &found);
        if (!found.isEmpty()) {
            messages += found;
            if (!rowsWithMessages.isEmpty()) rowsWithMessages += u'\n';
            rowsWithMessages += row.code + QStringLiteral(": ") + range;
        }
        auto profile = std::make_unique<KxProfile>(row.project);
        for (std::int64_t i = 0; i < indices.GetSize(); ++i) {
            PTPROF point;
            // The shift works on a copy, so the source profile keeps its coordinates. With w = 10,
            // a point at offset 12.5 is stored at 2.5.
            KxProfile::CopyPoint(&point, row.profile->GetPoint(indices[i]));
            point.offset -= w;
            point.elevation -= c;
            profile->AddPoint(point, KxProfile::kTolerance);
        }
        KxStandardSections::AddLine(section, row.code.left(4), row.project, std::move(profile));
        ++added;
    }
    return added;
}
