// KxDtmFacade: height grids of the model into a new project of the program or a DXF file of 3D faces.

#include "facade/KxDtmFacade.h"

#include "api/KxProject.h"
#include "display/KxDtmGrid.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

namespace kxdtmfacadegrids
{
/// The project's display items: the point names, the point symbols and the points.
constexpr unsigned kNames = 0;
constexpr unsigned kSymbols = 1;
constexpr unsigned kPoints = 3;
/// From this many points on a new project starts with its points hidden.
constexpr std::int64_t kManyPoints = 250000;
/// The view hint of a project whose points changed.
constexpr long kPointsChanged = 6;
} // namespace kxdtmfacadegrids

int KxDtmFacade::CalcGridPoints(const KxDtmGridDefinition& grid, bool insideOnly, double shift,
                                const KxDtmGridSurface& surface, const tag_OBJINFO* info, KxFeedback& feedback)
{
    KxDtmBase* base = ValidBase();
    if (!base || !grid.IsUsable()) return 0;
    KxProject* target = KxProject::MakeEmptyProject();
    if (!target || !target->GetPointArray()) return 0;
    target->LockView(1);
    const int result =
        KxDtmGrid::CalcGridPoints(*base, grid, insideOnly, shift, surface, info, *target->GetPointArray(), feedback);
    target->LockView(0);
    using namespace kxdtmfacadegrids;
    target->SetShowOfItem(kSymbols, 0);
    const bool many = target->GetPointCount() >= kManyPoints;
    if (many) {
        target->SetShowOfItem(kNames, 0);
        target->SetShowOfItem(kPoints, 0);
    } else {
        target->SetShowOfItem(kPoints, 1);
    }
    target->RefreshView(kPointsChanged);
    return result;
}

int KxDtmFacade::DrawDxfGrid(const QString& path, const KxDtmGridDefinition& grid, bool insideOnly,
                             const KxDtmGridSurface& surface, double exaggeration, KxFeedback& feedback)
{
    KxDtmBase* base = ValidBase();
    if (!base) return 0;
    return KxDtmGrid::DrawDxfGrid(*base, path, grid, insideOnly, surface, exaggeration, feedback);
}
