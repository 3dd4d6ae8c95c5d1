/*
 * Works out the offsets one request asks for and shortens a finished list to one line of text.
 * Series only returns values and inserts nothing; Add is the step that keeps a list ascending and
 * free of near duplicates. Nothing is kept between calls.
 */
#include "axistasks/KxOffsetList.h"

#include "axis/KxStationList.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxoffsetlist
{
constexpr double kLeastStep = 1e-4;
constexpr double kSlack = 1e-4;
constexpr double kLeastSpan = 0.001;
constexpr double kZero = 1e-4;

QString Text(double offset)
{
    return FormatDouble(offset, 3);
}
} // namespace kxoffsetlist

std::int64_t KxOffsetList::Add(KxDoubleArray& offsets, double offset)
{
    return KxStationList::Add(offsets, offset, kTolerance);
}

std::vector<double> KxOffsetList::Series(const KxOffsetRequest& request)
{
    using namespace kxoffsetlist;
    std::vector<double> series;
    const double a = request.start;
    const double b = request.end;
    const double c = request.step;
    if (!request.hasStart) {
        if (request.hasEnd) series.push_back(b);
        return series;
    }
    if (request.hasEnd && c > kLeastStep && b > a + c) {
        if (a > b - kLeastSpan) return series;
        // From the left side to the right the series goes through 0.
        const double first = a < 0.0 && 0.0 < b ? -std::floor((kSlack - a) / c) * c : a;
        // From -10 to 10 by 3, floor(10.0001 / 3) = 3 puts the first offset at -9, and the series
        // ends at 9 without either limit. Multiplying by k keeps rounding errors from adding up.
        for (std::int64_t k = 0;; ++k) {
            const double offset = first + double(k) * c;
            // The slack keeps an end that rounding has pushed just past b.
            if (!(offset < b + kSlack)) break;
            series.push_back(offset);
        }
        return series;
    }
    // Reached when the step is too small or does not fit between the limits: the limits alone are
    // given.
    series.push_back(a);
    if (request.hasEnd) series.push_back(b);
    return series;
}

QString KxOffsetList::Summary(const KxDoubleArray& offsets)
{
    using kxoffsetlist::Text;
    const std::int64_t count = offsets.GetSize();
    if (count == 0) return QString();
    std::int64_t zero = -1;
    for (std::int64_t i = 0; i < count; ++i)
        if (std::fabs(offsets[i]) < kxoffsetlist::kZero) zero = i;
    QString text = Text(offsets[0]);
    if (count >= 2) text += QStringLiteral(", ") + Text(offsets[1]);
    if (zero > 1) text += (zero == 2 ? QStringLiteral(", ") : QStringLiteral(" ... ")) + Text(offsets[zero]);
    // Skipped when the zero offset is the last one, which would otherwise appear twice.
    if (count > 2 && zero != count - 1)
        text += (count == zero + 2 ? QStringLiteral(", ") : QStringLiteral(" ... ")) + Text(offsets[count - 1]);
    return text;
}
