#include "sheet/KxProfileRows.h"

#include "files/KxPersistence.h"
#include "platform/KxFormat.h"
#include "sheet/KxFrameGeometry.h"
#include "sheet/KxFrameValues.h"
#include "sheet/KxParams.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxprofilerows
{
using kxframevalues::R;

const QString kSection = QStringLiteral("ProfileLayout");
constexpr int kScope = 2;
const QString kSummary = QStringLiteral("%Id Reihen mit %s Profilen %s");
const QString kAligned = QStringLiteral(" - ausgerichtet");
/// Heights below this give no usable factor.
constexpr double kNoHeight = 1e-9;
constexpr double kNoMaximum = 0.001;

QString CountKey(std::size_t row)
{
    return QStringLiteral("PERROW%1").arg(row + 1);
}

QString HeightKey(std::size_t row)
{
    return QStringLiteral("HROW%1").arg(row + 1);
}

/// The sheets of one row: [first, first + count) of the remaining sheets.
struct RowTake
{
    int first = 0;
    int count = 0;
    double height = 0.0; ///< the row's height before the factor
};

std::vector<RowTake> TakeSheets(const std::vector<PROFROW>& rows, const std::vector<KxProfileRows::SheetSize>& sheets,
                                int* automaticSheets)
{
    std::vector<RowTake> takes;
    int next = 0;
    *automaticSheets = 0;
    for (const PROFROW& row : rows) {
        RowTake take;
        take.first = next;
        take.count = std::clamp(row.nCount, 0, int(sheets.size()) - next);
        next += take.count;
        if (row.IsAutomatic()) {
            *automaticSheets += take.count;
            for (int k = 0; k < take.count; ++k)
                take.height = std::max(take.height, sheets[std::size_t(take.first + k)].h);
        } else {
            take.height = row.dHeight;
        }
        takes.push_back(take);
    }
    return takes;
}

double RowFactor(double sum, const KxParams& params, double maxHeight)
{
    if (sum < kNoHeight) return 1.0;
    if (KxFrameGeometry::IsFixedHeight(params)) return std::fabs(R(params, 22)) / sum;
    const double borders = R(params, 5) + R(params, 6);
    if (maxHeight > kNoMaximum && maxHeight < borders + sum && maxHeight > borders) return (maxHeight - borders) / sum;
    return 1.0;
}
} // namespace kxprofilerows

int KxProfileRows::LoadRows(KxPersistence& persist, std::vector<PROFROW>& rows)
{
    using namespace kxprofilerows;
    int count = 1;
    persist.LoadKey(kScope, kSection, QStringLiteral("ROWS"), &count);
    for (std::size_t i = 0; i < std::size_t(std::max(count, 0)); ++i) {
        int profiles = 1;
        QString height = QStringLiteral("0.00");
        persist.LoadKey(kScope, kSection, CountKey(i), &profiles);
        persist.LoadKey(kScope, kSection, HeightKey(i), &height);
        rows.push_back(PROFROW{profiles, GetDouble(height)});
    }
    return std::max(count, 0);
}

int KxProfileRows::SaveRows(KxPersistence& persist, const std::vector<PROFROW>& rows, KxFeedback& feedback)
{
    using namespace kxprofilerows;
    int count = int(rows.size());
    int saved = persist.SaveKey(kScope, kSection, QStringLiteral("ROWS"), &count, feedback);
    for (std::size_t i = 0; i < rows.size() && saved; ++i) {
        int profiles = rows[i].nCount;
        QString height = QString::asprintf("%.2f", rows[i].dHeight);
        saved = persist.SaveKey(kScope, kSection, CountKey(i), &profiles, feedback) &&
                persist.SaveKey(kScope, kSection, HeightKey(i), &height, feedback);
    }
    return saved ? 1 : 0;
}

KxRect KxProfileRows::LayoutRows(const std::vector<PROFROW>& rows, const std::vector<SheetSize>& sheets,
                                 const KxParams& params, double maxHeight, int alignColumns,
                                 std::vector<KxRect>& placements)
{
    using namespace kxprofilerows;
    placements.clear();
    int automaticSheets = 0;
    const std::vector<RowTake> takes = TakeSheets(rows, sheets, &automaticSheets);
    double sum = 0.0;
    for (const RowTake& take : takes)
        sum += take.height;
    const double factor = RowFactor(sum, params, maxHeight);

    std::vector<double> columns;
    double innerHeight = 0.0, widestRow = 0.0;
    for (const RowTake& take : takes) {
        innerHeight += take.height * factor;
        double width = 0.0;
        for (int k = 0; k < take.count; ++k) {
            const double w = sheets[std::size_t(take.first + k)].w;
            width += w;
            if (columns.size() <= std::size_t(k)) columns.push_back(0.0);
            columns[std::size_t(k)] = std::max(columns[std::size_t(k)], w);
        }
        widestRow = std::max(widestRow, width);
    }
    double innerWidth = widestRow;
    if (alignColumns) {
        innerWidth = 0.0;
        for (const double c : columns)
            innerWidth += c;
    }
    const bool fixedWidth = KxFrameGeometry::IsFixedWidth(params) != 0;
    const bool fixedHeight = KxFrameGeometry::IsFixedHeight(params) != 0;
    if (fixedWidth) innerWidth = -R(params, 21);
    if (fixedHeight) innerHeight = -R(params, 22);
    const double x0 = R(params, 4) + R(params, 2);
    const double y0 = R(params, 7) + R(params, 6);

    const int placed = takes.empty() ? 0 : takes.back().first + takes.back().count;
    // Row by row from the top: a row's bottom lies on the sum of the rows below it.
    double top = y0;
    for (const RowTake& take : takes)
        top += take.height * factor;
    for (const RowTake& take : takes) {
        const double rowHeight = take.height * factor;
        const double bottom = top - rowHeight;
        double x = x0;
        for (int k = 0; k < take.count; ++k) {
            const SheetSize& sheet = sheets[std::size_t(take.first + k)];
            const double h = std::min(sheet.h, rowHeight);
            KxRect place(x, bottom, x + sheet.w, bottom + h);
            // Centring every placement of a fuller page would lay them over each other.
            if (automaticSheets == 1 && placed == 1) {
                const double dx = fixedWidth ? x0 + (innerWidth - sheet.w) / 2.0 - place.left : 0.0;
                const double dy = fixedHeight ? y0 + (innerHeight - h) / 2.0 - place.bottom : 0.0;
                place.OffsetRect(dx, dy);
            }
            placements.push_back(place);
            x += alignColumns ? columns[std::size_t(k)] : sheet.w;
        }
        top = bottom;
    }
    return KxRect(x0, y0, x0 + innerWidth, y0 + innerHeight);
}

KxRect KxProfileRows::GetPlanRect(const KxRect& frame, const KxParams& params, int outer)
{
    using kxframevalues::R;
    const double w = frame.Width(), h = frame.Height();
    const double r1 = R(params, 1), r2 = R(params, 2), r4 = R(params, 4);
    const double r5 = R(params, 5), r6 = R(params, 6), r7 = R(params, 7);
    if (outer) return KxRect(0.0, 0.0, w + r4 + r2 + r4 + r1, r7 + r5 + h + r7 + r6);
    return KxRect(r4 + r2, r7 + r6, w + r4 + r2, h + r7 + r6);
}

QString KxProfileRows::FormatRows(const std::vector<PROFROW>& rows, int aligned)
{
    using namespace kxprofilerows;
    int low = 0, high = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        low = i == 0 ? rows[i].nCount : std::min(low, rows[i].nCount);
        high = i == 0 ? rows[i].nCount : std::max(high, rows[i].nCount);
    }
    const QString counts = low == high ? QString::number(low) : QStringLiteral("%1-%2").arg(low).arg(high);
    return kxw::Format(kSummary, static_cast<long long>(rows.size()), counts, aligned ? kAligned : QString());
}

int KxProfileRows::PlacedCount(const std::vector<PROFROW>& rows, int available)
{
    int placed = 0;
    for (const PROFROW& row : rows)
        placed += std::clamp(row.nCount, 0, available - placed);
    return placed;
}
