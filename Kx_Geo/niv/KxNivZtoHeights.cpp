/*
 * Turns the options of a conversion into calls on the levelling data. RunZtoHeights opens the
 * data, puts what it learned into a decision and hands that to the feedback; whoever answers can
 * build the limits with BuildParams and convert with Run. Run reads the file in the mode the
 * options ask for before it evaluates. Except for the data passed in, the helpers share no state.
 */
#include "niv/KxNivZtoHeights.h"

#include "api/KxProject.h"
#include "niv/KxNivData.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

namespace kxnivztoheights
{
struct LimitLine
{
    const char* key;
    const char* line;
};
constexpr LimitLine kLimitLines[KxNivZtoHeights::kLineCount] = {
    {"NA07", "| 20.000  |Warning tolerance for sight length difference (leveling I)"},
    {"NA08", "| 5.0000  |Warning tolerance for sight length difference (leveling II)"},
    {"NA11", "| 0.0000  |Check sight lengths at each station (0=no, x=tolerance)"},
};
// One bit of a point's validity, tested with &, so other bits may be set beside it.
constexpr std::uint32_t kHeightValid = 4;
constexpr double kMillimetre = 1000.0;
} // namespace kxnivztoheights

QString KxNivZtoHeights::LineKey(int line)
{
    return QString::fromLatin1(kxnivztoheights::kLimitLines[line].key);
}

// The index must lie in 0 to kLineCount - 1, as nothing checks it here. leftJustified only pads: a
// text longer than kLineWidth would keep its length.
QString KxNivZtoHeights::DefaultLine(int line)
{
    return QString::fromLatin1(kxnivztoheights::kLimitLines[line].line).leftJustified(kLineWidth);
}

NIVPARAMS KxNivZtoHeights::BuildParams(const QString& sumDiff1, const QString& sumDiff2, const QString& setupDiff,
                                       const QString& precision)
{
    NIVPARAMS params;
    params.maxSumDiff[0] = GetDouble(sumDiff1, 0, 0, 1);
    params.maxSumDiff[1] = GetDouble(sumDiff2, 0, 0, 1);
    params.maxSetupDiff = GetDouble(setupDiff, 0, 0, 1);
    // Entered in mm, kept in metres: 0.7 becomes 0.0007. The three limits above are taken over
    // unscaled.
    params.sigmaKm = GetDouble(precision, 0, 0, 1) / kxnivztoheights::kMillimetre;
    return params;
}

bool KxNivZtoHeights::HasPrecision(const NIVPARAMS& params, double heightTolerance)
{
    // With a height tolerance of 0.001 m the smallest usable sigmaKm is 0.0001, an entry of 0.1
    // mm.
    return params.sigmaKm >= 0.1 * heightTolerance;
}

int KxNivZtoHeights::PreloadMode(const KxNivZtoHeightsRun& run)
{
    return (run.longLines ? KxNivData::kLongLines : 0) |
           (run.heightsMode != KxNivZtoHeightsRun::kNoHeights ? KxNivData::kEndAtKnownHeight : 0);
}

int KxNivZtoHeights::Run(KxNivData& data, const KxNivZtoHeightsRun& run, const KxNivLabelMap& labels,
                         KxFeedback& feedback, std::int64_t& warnings)
{
    warnings = 0;
    data.Preload(data.GetFileName(), PreloadMode(run), nullptr, nullptr, nullptr);
    return data.Evaluate(run.params, run.protocol, run.heightDiffs ? 1 : 0, run.heightsMode, run.profiles ? 1 : 0,
                         run.axisTolerance, &warnings, run.sortLines, &labels, &feedback);
}

bool KxNivZtoHeights::HasProjectHeights(const KxProject* project)
{
    if (!project) return false;
    // Stops at the first point with a height, so only a project without heights is scanned to its
    // end.
    for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
        if (project->GetPointValidity(i) & kxnivztoheights::kHeightValid) return true;
    return false;
}

// On false, neither the compare option nor identicalFlag has been touched.
bool KxNivData::RunZtoHeights(bool* identicalFlag)
{
    bool hasProfile = false;
    bool backForeOnly = true;
    bool hasTime = false;
    if (!Open(&hasProfile, &backForeOnly, &hasTime)) return false;
    KxNivZtoHeightsDecision decision(*this);
    decision.hasProjectHeights = KxNivZtoHeights::HasProjectHeights(GetProjectData());
    decision.hasProfile = hasProfile;
    decision.backForeOnly = backForeOnly;
    decision.staves = GetStaves();
    decision.usedStaves = GetUsedStaves();
    // An answered question is not enough: accepted starts false and must have been set by the one
    // who answered.
    if (!GetFeedback().Decide(decision) || !decision.accepted) return false;
    SetCheckOption(decision.compare);
    if (identicalFlag) *identicalFlag = decision.addIdentical;
    return true;
}
