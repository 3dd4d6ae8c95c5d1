/*
 * Finds out whether a WGS export has to ask first: Choose picks the test, Count tallies the
 * points, and Confirm asks only when the tally shows points the test objects to.
 */
#include "gps/KxWgsExportCheck.h"

#include "gps/KxWgsPointTexts.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

namespace
{
constexpr unsigned kWgsExportPicture = 1080;
} // namespace

KxWgsExportCheck::Test KxWgsExportCheck::Choose(int wgs, bool wgsBasedDatum, int kind)
{
    if (wgs && !wgsBasedDatum) return kind == 2 ? kHeights : kComplete;
    return kind == 2 ? kNoTest : kComplete;
}

KxWgsExportCheck::Counts KxWgsExportCheck::Count(const KxPointArray& points, bool selectedOnly)
{
    Counts counts;
    if (!selectedOnly) {
        std::int64_t kinds[3] = {};
        counts.total = points.GetCount(kinds);
        counts.heightless = kinds[0];
        counts.complete = kinds[2];
        return counts;
    }
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        if (!points.IsSelPoint(i)) continue;
        ++counts.total;
        const std::uint32_t validity = points.GetValidity(i);
        // A point without position counts in total alone. With 10 points, 6 complete and 3
        // heightless, kComplete reports 10 - 6 = 4 as incomplete, while kHeights reports just the
        // 3.
        if ((validity & KxPointArray::kPosition) == 0) continue;
        if (validity & KxPointArray::kHeight)
            ++counts.complete;
        else
            ++counts.heightless;
    }
    return counts;
}

// With kNoTest, or with nothing to object to, the export goes on without a question; otherwise any
// answer but 1 stops it.
bool KxWgsExportCheck::Confirm(Test test, const Counts& counts, double siteLevel, unsigned helpId, KxFeedback& feedback)
{
    const QString module = QString::fromLatin1(kxwgs::kModule);
    if (test == kHeights && counts.heightless > 0)
        return feedback.Ask(module, helpId, kWgsExportPicture, 0, kxwgs::Text(kxwgs::kHeightlessPoints),
                            counts.heightless, counts.total, siteLevel) == 1;
    if (test == kComplete && counts.total != counts.complete)
        return feedback.Ask(module, helpId, kWgsExportPicture, 0, kxwgs::Text(kxwgs::kIncompletePoints),
                            counts.total - counts.complete, counts.total) == 1;
    return true;
}
