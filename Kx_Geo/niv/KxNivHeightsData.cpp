// The heights of the levelling data: the lines worked through in rounds (two known ends, then one, then lines tied
// to points computed elsewhere), the computed heights taken into the project, and the list of the points reached
// more than once.

#include "niv/KxNivData.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "niv/KxNivEvaluateTexts.h"
#include "niv/KxNivEvaluateTolerance.h"
#include "niv/KxNivHeightsPart.h"
#include "niv/KxNivHeightsRounds.h"
#include "obs/KxObsSet.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <vector>

namespace kxnivheightsdata
{
/// The computed list's block size.
constexpr std::int64_t kListBlock = 1000;
/// Heights that differ from the project's by more than this are told and not written; same-named computed
/// heights within it are merged.
constexpr double kHeightTolerance = 0.1;
constexpr double kMergePlan = 1;
/// The views' hint after points changed.
constexpr long kRefreshPoints = 6;

/// Takes the merged heights into the project in one undo group: a point with a project height is left (told with
/// 22420 when it differs by more than the tolerance); a project point without height gets it; the others are new
/// points with their height alone, then the project's check after a load runs in the same group. Stops at the
/// first point the project refuses.
void StoreHeights(KxProject& project, KxPointArray& merged, KxReports* reports, KxFeedback& feedback)
{
    std::vector<KxProject::TaskPoint> fresh;
    std::vector<tag_OBJINFO> infos(std::size_t(merged.GetCount()));
    std::vector<std::pair<std::int64_t, double>> raised;
    for (std::int64_t i = 0; i < merged.GetCount(); ++i) {
        char16_t name[KxPointArray::kNameLength + 1] = {};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        merged.GetPoint(i, name, &validity, &x, &y, &z, &infos[std::size_t(i)]);
        if (!(validity & KxPointArray::kHeight)) continue;
        const QString text = QString::fromUtf16(name).trimmed();
        const std::int64_t index = project.GetPointIndex(text, nullptr);
        if (index >= 0 && (project.GetPointValidity(index) & KxPointArray::kHeight)) {
            const double held = project.GetPoint3D(index).z;
            if (std::fabs(z - held) > kHeightTolerance) kxnivevaluate::Warn(reports, 22420, text, z, held);
            continue;
        }
        if (index >= 0) {
            raised.emplace_back(index, z);
            continue;
        }
        fresh.push_back({text, KxPoint3D(0, 0, z), KxPointArray::kHeight, &infos[std::size_t(i)]});
    }
    if (fresh.empty() && raised.empty()) return;
    if (!project.StartUndoGroup(std::int64_t(fresh.size() + raised.size()), 0)) return;
    bool stored = true;
    for (const auto& [index, height] : raised)
        if (!(stored = project.SetTaskPointHeight(index, height, feedback) != 0)) break;
    int mode = 0;
    const std::size_t added = stored && !fresh.empty() ? project.AddTaskPoints(fresh, &mode, feedback) : 0;
    // The new points of height only are placed by the check after a load, inside the group, so that one undo
    // takes the placing back with them.
    if (!raised.empty() || added > 0) project.CheckTaskPointsAfterLoad(feedback);
    project.CloseUndoGroup();
    project.RefreshView(kRefreshPoints);
}
} // namespace kxnivheightsdata

int KxNivData::GetKnownHeight(const QString& name, const KxPointArray* list, double* height) const
{
    double z = 0;
    if (m_project) {
        const std::int64_t index = m_project->GetPointIndex(name.trimmed(), nullptr);
        if (index >= 0 && (m_project->GetPointValidity(index) & KxPointArray::kHeight)) {
            if (height) *height = m_project->GetPoint3D(index).z;
            return KxNivPart::kProject;
        }
    }
    // The look-up of a name may order the list's names anew; the heights stay as they are.
    if (list && KxNivHeightsPart::ListHeight(const_cast<KxPointArray&>(*list), name, z)) {
        if (height) *height = z;
        return KxNivPart::kComputed;
    }
    return KxNivPart::kUnknown;
}

std::unique_ptr<KxPointArray> KxNivData::ComputeHeights(bool store, KxFeedback* dialog, double progStart,
                                                        double progRange)
{
    using namespace kxnivheightsdata;
    if (m_lines.empty()) return nullptr;
    MarkLines(true);
    SortLines();
    auto list = std::make_unique<KxPointArray>(kListBlock, 0);
    const KxNivEvaluateTolerance tolerance(m_services.settings);
    if (!KxNivHeightsRounds(*this, *list, tolerance).Run(dialog, progStart, progRange)) return nullptr;
    if (store && m_project && list->GetCount() > 0) {
        if (std::unique_ptr<KxPointArray> merged = list->CopyAndMerge(kMergePlan, kHeightTolerance))
            StoreHeights(*m_project, *merged, GetReports(), dialog ? *dialog : GetFeedback());
    }
    return list;
}

void KxNivData::ListElevations(const KxPointArray& list, std::int64_t count)
{
    KxReports* reports = GetReports();
    if (count <= 0 || !reports) return;
    KxPointArray& points = const_cast<KxPointArray&>(list);
    if (reports->LoadTemplate(QStringLiteral("Niv.ListElevations1"), 0)) reports->OutputList(1);
    std::vector<std::int64_t> indices(std::size_t(points.GetCount()) + 1, -1);
    const std::int64_t repeated = points.GetMultipleNames(indices.data());
    KxObsSet set;
    QString group;
    bool loaded = false;
    for (std::int64_t n = 0; n < repeated; ++n) {
        const std::int64_t index = indices[std::size_t(n)];
        const QString name = points.GetName(index).trimmed();
        if (!loaded || name != group) {
            if (loaded) reports->OutputList(1);
            loaded = reports->LoadTemplate(QStringLiteral("Niv.ListElevations2"), 0) != 0;
            if (!loaded) return;
            set.Empty();
            group = name;
        }
        double x = 0, y = 0, z = 0;
        points.GetPoint(index, &x, &y, &z);
        set.Add(z, 1);
        reports->SetListValue(QStringLiteral("$NAME"), name);
        reports->SetListValue(QStringLiteral("HEIGHT"), z);
        if (set.GetCount() > 1) {
            reports->SetListValue(QStringLiteral("MEAN"), set.GetMean());
            reports->SetListValue(QStringLiteral("SIGMA"), set.GetMeanSigma());
        } else {
            reports->SetListValue(QStringLiteral("MEAN"), QString());
            reports->SetListValue(QStringLiteral("SIGMA"), QString());
        }
    }
    if (loaded) reports->OutputList(1);
}
