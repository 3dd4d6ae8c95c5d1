// KxNetAdjustment: the epoch adjustment of the deformation analysis - the network of the temporary mode (no control
// record, unknown number = slot) built as full normal equations and inverted whole, so that the datum defect of the
// free network is found by the inversion (k independent rows, c = u - k) instead of being fixed by condition rows.

#include "adjust/KxNetAdjustment.h"

#include "adjust/KxNetAdjustTexts.h"
#include "adjust/KxNetCheck.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace kxnetadjustmentepoch
{
const QString kModule = QStringLiteral("Network");
} // namespace kxnetadjustmentepoch

std::int64_t KxNetAdjustment::BuildFullNmatrix(const EpochOptions& options, double start, double range,
                                               KxFeedback& feedback)
{
    using namespace kxnetadjustmentepoch;
    if (options.reportProgress && (!feedback.Progress(start) || !feedback.Progress(kxnetadjust::Text(29400))))
        return -1;
    const std::int64_t u = m_unknowns.SlotCount() - m_unknowns.FixedCount();
    if (u < 1) {
        feedback.Ask(kModule, 0, 1055, 0, kNoUnknownsText);
        return -1;
    }
    if (!m_full.Start(u, m_input.sigma0)) {
        feedback.Ask(kModule, 0, 1105, 1, 1000u, u * (u + 1) / 2 + 2 * u);
        return -1;
    }
    const double records =
        static_cast<double>(std::max<std::int64_t>(1, static_cast<std::int64_t>(m_input.obs.size())));
    std::int64_t observed = 0;
    const bool built = WalkRows(m_provisional, [&](std::int64_t record, const KxNetObsRow& row, double dl) {
        m_full.AddToFullNormals(row, m_input.obs[static_cast<std::size_t>(record)].sigma, dl);
        return !options.reportProgress || feedback.Progress(start + static_cast<double>(++observed) * range / records);
    });
    if (!built) return -1;
    if (m_full.Pll() < 0) {
        m_full.SetPll(0);
        feedback.Note(kModule, kxw::LoadString(kNegativePllText));
    }
    m_linearisedAt = m_provisional;
    return u;
}

int KxNetAdjustment::AdjustWhole(const EpochOptions& options, KxFeedback& feedback)
{
    if (!m_input.temporary) return 0;
    m_runs = 0;
    m_whole = true;
    m_wholeDefect = 0;
    m_solution.Clear();
    m_normals.Allocate(0, 0);
    m_unknowns.Reset(m_input);
    m_unknowns.SetAdditionalUnknown(m_input, false, 0, 8);
    if (!CopyProvisionalCoordinates() || (options.prepare && !options.prepare()) ||
        !m_unknowns.SetupAdditionalUnknowns(m_input, feedback))
        return 0;
    const double a = options.progressStart;
    const double b = options.progressRange;
    const std::int64_t u = BuildFullNmatrix(options, a, 0.2 * b, feedback);
    if (u <= 0) return 0;
    m_state = kBuilt;
    // Until the inversion has counted the independent rows, the check counts the defect the datum search expects.
    m_wholeDefect = FindDatumDefects().Count();
    m_redundancy = CalcRedundancy();
    if (!KxNetCheck::CheckNmatrix(*this, options.reportProgress, feedback)) return 0;
    m_full.SaveRightHandSide();
    if (options.reportProgress && !feedback.Progress(kxnetadjust::Text(29406))) return 0;
    std::vector<double> inverse;
    const KxNetFullNormals::Progress progress = [&](double percent) {
        return !options.reportProgress || feedback.Progress(percent);
    };
    const std::int64_t k = m_full.Invert(inverse, progress, a + 0.25 * b, 0.65 * b);
    if (k <= 0) return 0;
    m_wholeDefect = u - k;
    m_redundancy = CalcRedundancy();
    std::vector<double> x = m_full.Solve(inverse);
    double pvv = m_full.Pll();
    for (std::int64_t i = 0; i < u; ++i)
        pvv -= m_full.RightHandSide(i) * x[static_cast<std::size_t>(i)];
    m_pvv = std::max(pvv, 0.0);
    m_solution.TakeInverse(std::move(x), std::move(inverse));
    m_state = kUpdating;
    UpdateCoordinates();
    m_state = kAdjusted;
    ++m_runs;
    return 1;
}

void KxNetAdjustment::RestartFromPointStore()
{
    if (!m_whole || m_full.Unknowns() == 0) return;
    const int state = m_state;
    CopyProvisionalCoordinates();
    m_state = state;
    m_full.RestoreRightHandSide();
}
