// KxDtmFacade: the difference model of a cut-and-fill run as a new project, and its signed colour gradient.

#include "facade/KxDtmFacade.h"

#include "api/KxCoorFacade.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "display/KxDtmContours.h"
#include "display/KxDtmGradient.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmDifference.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <numeric>

namespace kxdtmfacadedifference
{
/// The project's display items: the point symbols, the points and the terrain model's gradient.
constexpr unsigned kSymbolsItem = 1;
constexpr unsigned kPointsItem = 3;
constexpr unsigned kGradientItem = 10;
/// The view hint of a project whose points and model changed.
constexpr long kAllChanged = 0;
/// Gradient levels closer than this (m) to the lowest or highest height are left out.
constexpr double kLevelMargin = 0.00005;
/// The smallest step (m) of a difference model's ramp.
constexpr double kSmallestStep = 0.001;
/// The message of a run whose forcings failed somewhere.
const QString kMeshErrors = QStringLiteral("Bei der Vermaschung des Differenzmodells sind Fehler aufgetreten. Bitte "
                                           "prüfen Sie die Vermaschung.");

/// Unlocks the new project's view and refreshes it on every way out.
class ViewLock
{
public:
    explicit ViewLock(KxProject& project) : m_project(project) { m_project.LockView(1); }
    ViewLock(const ViewLock&) = delete;
    ViewLock& operator=(const ViewLock&) = delete;
    ~ViewLock()
    {
        m_project.LockView(0);
        m_project.RefreshView(kAllChanged);
    }

private:
    KxProject& m_project;
};
} // namespace kxdtmfacadedifference

int KxDtmFacade::MakeDifferenceModel(KxDtmDifference& difference, bool listed, KxFeedback& feedback)
{
    using namespace kxdtmfacadedifference;
    KxProject* project = KxProject::MakeEmptyProject();
    if (!project || !project->GetPointArray()) return 0;
    auto* model = dynamic_cast<KxDtmFacade*>(project->MakeFacade(KxCoorFacadeKind::Dtm));
    if (!model || !model->GetDtmBase()) return 0;
    project->SetNameExt(listed ? QStringLiteral("Volumenmodell") : QStringLiteral("Differenzmodell"), 1, 0);
    KxPointArray& points = *project->GetPointArray();
    {
        const ViewLock lock(*project);
        points.DtmSubset().SetRound(1);
        if (!difference.AddPoints(points, feedback)) return 0;
        KxDtmDifference::MergePoints(points, Services().GetTolerance(0, 0), feedback);
        std::vector<std::int64_t> all(static_cast<std::size_t>(points.GetCount()));
        std::iota(all.begin(), all.end(), 0);
        if (model->SelectDtmPoints(0, feedback) <= 2 ||
            !model->Triangulate(all.data(), static_cast<std::int64_t>(all.size()), 0, feedback))
            return 0;
        KxReports* reports = Services().GetReports(1);
        if (reports) reports->StartSumReport();
        const std::int64_t failed = difference.Shape(*model->GetDtmBase(), feedback);
        if (reports) reports->EndSumReport(failed > 0 || reports->GetSumCount(2) > 0 ? kMeshErrors : QString());
        model->SetModified(1);
        project->SetModified(1, nullptr, 0);
        project->SetShowOfItem(kPointsItem, 1);
        project->SetShowOfItem(kGradientItem, 1);
        project->SetShowOfItem(kSymbolsItem, 0);
        model->SetColorGradient();
    }
    return 1;
}

void KxDtmFacade::SetColorGradient()
{
    using namespace kxdtmfacadedifference;
    KxDtmBase* base = ValidBase();
    if (!base) return;
    double first = 0.0, lowest = 0.0, highest = 0.0;
    const double step = KxDtmContours::GetAutoInterval(*base, 1.0, &first, &lowest, &highest);
    m_view.gradientLevels.clear();
    m_view.gradientColors.clear();
    if (m_view.shadingMode != 2) m_view.shadingMode = 0;
    if (highest <= 0.0 || lowest >= 0.0 || step <= 0.0) {
        m_view.gradientTableMode = 0;
        m_view.gradientStep = std::max(step, kSmallestStep);
        return;
    }
    m_view.gradientTableMode = 1;
    const auto base0 = static_cast<std::uint32_t>(m_view.gradientColor);
    auto add = [this](std::int32_t color, double level) {
        m_view.gradientColors.push_back(color);
        m_view.gradientLevels.push_back(level);
    };
    add(-1, lowest);
    if (first < lowest + kLevelMargin) first += step;
    for (std::int64_t k = 0;; ++k) {
        const double level = first + static_cast<double>(k) * step;
        if (level >= highest - kLevelMargin ||
            static_cast<int>(m_view.gradientLevels.size()) > KxDtmViewSettings::kMaxGradientEntries)
            break;
        add(static_cast<std::int32_t>(KxDtmGradient::GetRampColor(base0, lowest, highest, level, true)), level);
    }
    const auto top = static_cast<std::int32_t>(KxDtmGradient::GetRampColor(base0, lowest, highest, highest, true));
    add(top, highest);
    m_view.gradientColor = top;
}
