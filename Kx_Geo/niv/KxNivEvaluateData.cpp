// The evaluation of the levelling data of a file: the sections loaded, the heights computed, every line evaluated
// in its own sum report whose warnings are counted, the profiles and the list of the computed heights.

#include "niv/KxNivData.h"

#include "app/KxReports.h"
#include "points/KxPointArray.h"
#include "points/KxPointReports.h"
#include "utilities/KxFeedback.h"

#include <memory>

namespace kxnivevaluatedata
{
/// Percent of the run's progress: loading the sections, the heights, naming the profile points, the lines.
constexpr double kLoadShare = 50;
constexpr double kHeightsShare = 5;
constexpr double kProfileStart = 55;
constexpr double kProfileShare = 5;
constexpr double kLinesStart = 60;
constexpr double kLinesShare = 40;
/// The tolerances of the critical computed heights: any plan position, 0.1 m in height.
constexpr double kCriticalPlan = 1e20;
constexpr double kCriticalHeight = 0.1;

/// The warnings the running sum report gathered, and its end.
std::int64_t EndSum(KxReports* reports)
{
    if (!reports) return 0;
    const std::int64_t count = reports->GetSumCount(2);
    reports->EndSumReport(QString());
    return count;
}
} // namespace kxnivevaluatedata

int KxNivData::Evaluate(const NIVPARAMS& params, int reportType, int importDiffs, int heightsMode, int importProfiles,
                        double axisDist, std::int64_t* warnings, bool sorted, const QMap<int, QString>* labels,
                        KxFeedback* dialog)
{
    using namespace kxnivevaluatedata;
    std::int64_t count = 0;
    if (warnings) *warnings = 0;
    if (!LoadParts(dialog, 0, kLoadShare, &params)) return 0;
    std::unique_ptr<KxPointArray> heights;
    if (importDiffs && heightsMode) {
        heights = ComputeHeights(heightsMode == 2, dialog, kLoadShare, kHeightsShare);
        if (!heights) return 0;
    }
    if (importProfiles && !NameProfileSights(dialog, kProfileStart, kProfileShare)) return 0;
    if (sorted) SortLines();
    KxReports* reports = GetReports();
    const std::int64_t lines = GetLineCount();
    const double share = lines > 0 ? kLinesShare / double(lines) : 0;
    bool listed = false;
    for (std::int64_t i = 0; i < lines; ++i) {
        KxNivLine& line = *GetLine(sorted ? GetSortedIndex(i) : i);
        if (dialog && !dialog->Progress(line.GetName().trimmed())) return 0;
        line.SetStartListed(listed);
        if (reports) reports->StartSumReport();
        const double start = kLinesStart + share * double(i);
        const int done =
            line.Evaluate(importDiffs, heightsMode, GetFileName(), reportType, labels, dialog, start, share);
        count += EndSum(reports);
        if (warnings) *warnings = count;
        listed = line.SetStartListed(false);
        if (!done) return 0;
    }
    if (importProfiles) {
        if (reports) reports->StartSumReport();
        const bool imported = ImportProfiles(axisDist, listed, dialog, kLinesStart + kLinesShare, 0);
        count += EndSum(reports);
        if (warnings) *warnings = count;
        if (!imported) return 0;
    }
    if (heights) {
        ListElevations(*heights, heights->GetMultipleNames(nullptr));
        KxFeedback& feedback = dialog ? *dialog : GetFeedback();
        const std::unique_ptr<KxPointArray> critical =
            KxPointReports(*heights).ExtractCriticalPoints(kCriticalPlan, kCriticalHeight, feedback, 0, 100);
        if (critical) {
            ++count;
            KxPointReports(*critical).ListCriticalPoints(0, kCriticalHeight, 0, 0);
        }
    }
    if (warnings) *warnings = count;
    return 1;
}
