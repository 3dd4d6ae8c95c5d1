// KxDtmFacade: one contour of the model as points and polylines of the project, in one undo group.

#include "facade/KxDtmFacade.h"

#include "api/KxProject.h"
#include "display/KxDtmContours.h"
#include "facade/KxDtmContourLineDecision.h"
#include "geometry/KxPoint3D.h"
#include "model/KxDtmBase.h"
#include "objects/KxObjectType.h"
#include "utilities/KxFeedback.h"

#include <vector>

namespace kxdtmfacadecontours
{
/// Position and height.
constexpr std::uint32_t kPointValidity = 0x7;
/// The decision on a point name that exists: asked afresh.
constexpr int kAskOnClash = 10;
/// The string of the message that nothing was done.
constexpr unsigned kNothingDone = 1004;
} // namespace kxdtmfacadecontours

int KxDtmFacade::ContourToLine(KxFeedback& feedback)
{
    KxDtmBase* base = ValidBase();
    double lowest = 0.0, highest = 0.0;
    if (!base || !m_pProject || !base->GetMinMaxElevation(&lowest, &highest)) return 0;
    KxDtmContourLineDecision decision(lowest, highest, m_pProject);
    feedback.Decide(decision);
    if (!decision.accepted || decision.level < lowest || decision.level > highest ||
        KxDtmContourLineDecision::PointName(decision.mask, 1).isEmpty())
        return 0;
    const std::vector<std::vector<double>> polylines = KxDtmContours::GetContourPolylines(*base, decision.level);
    if (polylines.empty()) {
        feedback.Ask(QStringLiteral("LineDlg"), 0, 1050, 0, kxdtmfacadecontours::kNothingDone);
        return 0;
    }
    std::int64_t vertices = 0;
    for (const std::vector<double>& line : polylines)
        vertices += static_cast<std::int64_t>(line.size() / 2);
    if (!m_pProject->StartUndoGroup(vertices + static_cast<std::int64_t>(polylines.size()), 0)) return 0;
    // Points first, numbered across all polylines; a point the project refuses ends the creation, and the
    // polylines keep the points made so far.
    int mode = kxdtmfacadecontours::kAskOnClash;
    std::int64_t number = 0;
    std::vector<std::vector<std::int64_t>> lines;
    for (const std::vector<double>& line : polylines) {
        std::vector<std::int64_t>& points = lines.emplace_back();
        for (std::size_t k = 0; k + 1 < line.size(); k += 2) {
            const KxPoint3D position(line[k], line[k + 1], decision.level);
            const std::int64_t index =
                m_pProject->AddTaskPoint(KxDtmContourLineDecision::PointName(decision.mask, ++number), position,
                                         kxdtmfacadecontours::kPointValidity, decision.info, &mode, feedback);
            if (index < 0) break;
            points.push_back(index);
        }
        if (points.size() < line.size() / 2) break;
    }
    for (const std::vector<std::int64_t>& points : lines)
        m_pProject->AddNamedTaskPolyline(decision.name, points.data(), static_cast<std::int64_t>(points.size()),
                                         decision.info);
    m_pProject->CloseUndoGroup();
    return 1;
}
