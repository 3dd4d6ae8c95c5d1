// The point stack engine's run over one point: filling the plain and the working table from the observation and
// GNSS data, then the position and the height stages; and the position stage on a given table.

#include "ptstack/PtStack.h"

#include "geometry/KxPoint.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTable.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "ptstack/PtStackObs.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace
{
// Number under which the question text is registered below and asked in StackMayContinue; both
// places must use the same one.
constexpr unsigned kStackQuestion = 24208;
constexpr unsigned kStackHelp = 24220;
constexpr unsigned kStackPicture = 1085;

/// Asks question 24208 when a check has switched observations off and the caller's run has not yet chosen to go
/// on; false when the computation is to stop.
bool StackMayContinue(std::int64_t switchedOff, int* continueAnswer, const QString& name, KxFeedback& feedback)
{
    // A null pointer or an earlier "Weiter" passes without a question. The answer lives in the
    // caller's variable, so a caller that hands in the same one for many points is asked no more
    // after the first "Weiter".
    if (switchedOff <= 0 || !continueAnswer || *continueAnswer != 0)
        return true;
    // Any answer but 1 leaves the variable at 0, so the next point with contradicting observations
    // asks again.
    if (feedback.Ask(QString::fromLatin1(PtStack::kModule), kStackHelp, kStackPicture, 0, kStackQuestion,
                     name.trimmed()) != 1)
        return false;
    *continueAnswer = 1;
    return true;
}

/// The count of working records the mask needs at least.
qsizetype StackNeededRecords(unsigned mask)
{
    // Two records for a position and one for a height: mask 7 gives 3, mask 3 gives 2, mask 4
    // gives 1. This is a lower bound only; the stages can still fail with more records.
    if ((mask & 3) && (mask & 4))
        return 3;
    return (mask & 3) ? 2 : 1;
}

/// Adds the observations of the point of the given kinds.
void StackLoad(const KxObsData& obs, const QString& name, std::initializer_list<int> kinds, KxObsTable& table,
               bool reduced, const KxPoint* approx)
{
    for (int kind : kinds)
        obs.LoadPointObs(name, static_cast<unsigned>(kind), table, reduced, approx);
}
} // namespace

KXW_REGISTER_RESOURCES(PtStack)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The %s takes the trimmed point name; the parts after the bars are the answers.
    r.AddString(module, static_cast<int>(kStackQuestion),
                QString::fromUtf8("Bei der Berechnung des Punktes %s wurden Fehler im Datenmaterial "
                                  "gefunden.|&Weiter|&Abbrechen"));
}

int PtStack::GetComponentRange(int& first, int& last, unsigned mask)
{
    // Higher bits are dropped first, so a mask of 12 counts as 4 and gives the range 3..3.
    const unsigned m = mask & 7;
    first = m == 4 ? 3 : 1;
    last = m == 3 ? 2 : 3;
    return first;
}

int PtStack::CalcPosition(const QString& name, KxPointArray& points, KxObsTable& table, unsigned mask,
                          PTSTACKPOS& result, PTSTACKSTAT& stat, int check, const double* tolerances,
                          bool givenSigma, const KxPtCalcTolerances& precision)
{
    // The entry position has to be saved here, because FindApproxPosition overwrites x1 and y1
    // with the largest pool's mean.
    const double referenceX = result.x1;
    const double referenceY = result.y1;
    // The helpers put in the defaults for a null pointer, so the stages below receive a complete
    // pair in any case.
    const double pair[2] = {PtStackObs::PositionTolerance(tolerances), PtStackObs::HeightTolerance(tolerances)};
    const int found = FindApproxPosition(name, points, table, result, mask, pair, precision);
    if (found == 0)
        return 0;
    // The second solution wins only when strictly nearer. With the entry position (100, 100) and
    // the solutions (130, 140) and (103, 104) the distances are 50 and 5, so the second is taken.
    if (found == 2 && std::hypot(result.x2 - referenceX, result.y2 - referenceY) <
                          std::hypot(result.x1 - referenceX, result.y1 - referenceY)) {
        result.x1 = result.x2;
        result.y1 = result.y2;
    }
    // CheckObs marks the contradicting records in the caller's table itself, and AdjustPosition
    // then skips them. The count is not used, so no question is asked on this path.
    if (check) {
        const double position[3] = {result.x1, result.y1, result.z1};
        CheckObs(points, table, position, 3, mask, 1, pair);
    }
    return AdjustPosition(name, result, points, table, stat, mask, givenSigma);
}

int PtStack::Calculate(const QString& name, KxPointArray& points, const KxObsData* obs, const GnssLoader* gnss,
                       KxObsTable& plain, KxObsTable& working, int reduce, int geoid, PTSTACKPOS& result,
                       unsigned mask, PTSTACKSTAT& stat, int check, int* continueAnswer, const double* tolerances,
                       KxFeedback& feedback, const KxPtCalcTolerances& precision)
{
    const double pair[2] = {PtStackObs::PositionTolerance(tolerances), PtStackObs::HeightTolerance(tolerances)};
    // Cleared first, so that a point that fails does not carry the values of the point before it.
    result = PTSTACKPOS();
    stat = PTSTACKSTAT();
    std::uint32_t state = 0;
    const std::int64_t index = points.GetIndex(reinterpret_cast<const char16_t*>(name.utf16()));
    if (index >= 0) {
        // The low three bits tell which coordinates the point already has, in the layout of the
        // component mask: 3 for the position, 4 for the height.
        state = points.GetPoint(index, &result.x1, &result.y1, &result.z1) & 7;
        result.x2 = result.x1;
        result.y2 = result.y1;
        result.z2 = result.z1;
    }
    const bool wantsPosition = (mask & 3) != 0;
    const bool wantsHeight = (mask & 4) != 0;
    plain = KxObsTable();
    working = KxObsTable();

    // Without a known position there is nothing to reduce the observations to, so a provisional
    // one is computed from unreduced values. The plain table serves as scratch space here.
    if ((state & 3) != 3) {
        if (obs)
            StackLoad(*obs, name, {kxNetDistance, kxNetDirection, kxNetBearing}, plain, false, nullptr);
        // Both tests are needed: the pointer may be null, and calling an empty std::function
        // throws.
        if (gnss && *gnss)
            (*gnss)(name, mask, plain, geoid);
        if (plain.GetCount() >= 2) {
            // A failure ends the run only when a position is wanted. A height-only run goes on,
            // but then without zenith angles, which are loaded below only when a position is
            // known.
            if (CalcPosition(name, points, plain, mask, result, stat, check, pair, false, precision))
                state |= 3;
            else if (wantsPosition)
                return 0;
        }
        // This also discards the marks the check has set in the scratch records; the real load
        // below starts from fresh ones.
        plain = KxObsTable();
    }

    const bool hasPosition = (state & 3) == 3;
    const KxPoint approx(result.x1, result.y1);
    const KxPoint* at = hasPosition ? &approx : nullptr;
    if (wantsPosition && obs) {
        StackLoad(*obs, name, {kxNetDistance, kxNetDirection, kxNetBearing}, plain, false, nullptr);
        StackLoad(*obs, name, {kxNetDistance, kxNetDirection, kxNetBearing}, working, reduce != 0, at);
    }
    // Height differences need neither a reduction nor a position, so both tables get the same
    // values.
    if (wantsHeight && obs) {
        StackLoad(*obs, name, {kxNetLevelled, kxNetHeight}, plain, false, nullptr);
        StackLoad(*obs, name, {kxNetLevelled, kxNetHeight}, working, false, nullptr);
    }
    // A zenith angle yields a height only together with the horizontal distance to its target,
    // hence the condition on the position.
    if (wantsHeight && obs && hasPosition) {
        StackLoad(*obs, name, {kxNetZenith}, plain, false, at);
        StackLoad(*obs, name, {kxNetZenith}, working, reduce != 0, at);
    }
    if (gnss && *gnss) {
        (*gnss)(name, mask, plain, geoid);
        (*gnss)(name, mask, working, geoid);
    }
    if (working.GetCount() < StackNeededRecords(mask))
        return 0;

    int outcome = 1;
    if (wantsPosition) {
        // Unlike CalcPosition, this keeps both solutions as they come and reports the ambiguity as
        // outcome 2.
        const int found = FindApproxPosition(name, points, working, result, mask, pair, precision);
        if (found == 0)
            return 0;
        if (found == 2)
            outcome = 2;
        if (check) {
            const double position[3] = {result.x1, result.y1, result.z1};
            if (!StackMayContinue(CheckObs(points, working, position, 3, mask, 0, pair), continueAnswer, name,
                                  feedback))
                return 0;
        }
        // Only the first solution is adjusted; a second one stays at its approximate position.
        if (!AdjustPosition(name, result, points, working, stat, mask, false))
            return 0;
        kxw::Trace(QStringLiteral("PtStack.Calculate: HzPos x=%.4f y=%.4f"), result.x1, result.y1);
    }
    // The height comes after the adjustment because CalcHeight works from the position in the
    // result.
    if (wantsHeight) {
        if (!CalcHeight(name, points, working, result, mask, nullptr, pair))
            return 0;
        if (check) {
            const double position[3] = {result.x1, result.y1, result.z1};
            if (!StackMayContinue(CheckObs(points, working, position, mask, mask, 0, pair), continueAnswer, name,
                                  feedback))
                return 0;
        }
        // The first call supplied a height to check against. This one averages again without the
        // records just switched off and also delivers the standard deviation.
        if (!CalcHeight(name, points, working, result, mask, &stat.sigmaZ, pair))
            return 0;
        kxw::Trace(QStringLiteral("PtStack.Calculate: VtPos z=%.4f"), result.z1);
    }
    return outcome;
}
