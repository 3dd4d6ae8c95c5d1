/*
 * Hands the 3D objects and the measurements of a project to the containers that hold them, along
 * with the sheet, a slice of the progress range and a callback for label space. Both entry points
 * return 1 at once when their container is absent, so the plan continues with its next kind. A 0
 * from a container or from the progress call is passed up as a stop.
 */
#include "plangen/KxPlanObjectsBuilder.h"

#include "api/KxGeo.h"
#include "api/KxObjects3D.h"
#include "coorbase/KxCoorBase.h"
#include "plangen/KxPlanBuild.h"
#include "sheet/KxDensityMap.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

namespace kxplanobjectsbuilder
{
std::function<int(double, double, double, int, double, int)> Places(KxDensityMap* density)
{
    // Without a map the result is an empty std::function, which has to be tested before a call.
    // Otherwise it holds the bare pointer, so the map must outlive the drawing.
    if (!density) return nullptr;
    return [density](double x, double y, double height, int characters, double angle, int alignment) {
        return density->Occupy(x, y, height, characters, angle, alignment);
    };
}
} // namespace kxplanobjectsbuilder

KxPlanObjectsBuilder::KxPlanObjectsBuilder(KxPlanBuild& build, const KxPlanObjectsParams& params)
    : m_build(build), m_params(params)
{}

int KxPlanObjectsBuilder::DrawObjects(double start, double share, KxDensityMap* density)
{
    KxObjects3D* objects = m_build.project.GetObjects3D();
    if (!objects) return 1;
    const std::array<int, 5> selection = objects->GetDrawSelection();
    std::array<double, 5> weights{};
    double total = 0.0;
    for (int kind = 0; kind < 5; ++kind) {
        if (!selection[std::size_t(kind)]) continue;
        // Type counts are asked with numbers from 1, the arrays here run from 0. A deselected kind
        // keeps weight 0 and is skipped below.
        weights[std::size_t(kind)] = kWeights[std::size_t(kind)] * double(objects->GetTypeCount(kind + 1));
        total += weights[std::size_t(kind)];
    }
    // Nothing to draw; leaving here also keeps the division by total valid.
    if (total <= 0.0) return 1;
    using Draw = int (KxObjects3D::*)(const KxObjects3D::PlanDraw&);
    // The order must match the draw selection, kWeights and the layers, as one index serves them
    // all.
    static constexpr Draw kDraws[5] = {&KxObjects3D::DrawLines, &KxObjects3D::DrawPlanes, &KxObjects3D::DrawCircles,
                                       &KxObjects3D::DrawCylinders, &KxObjects3D::DrawSpheres};
    const bool own = m_build.settings.distinguish[KxPlanSettings::Objects3D] != 0;
    double from = start;
    for (int kind = 0; kind < 5; ++kind) {
        const double weight = weights[std::size_t(kind)];
        if (weight <= 0.0) continue;
        // With 100 lines and 10 spheres the weights are 100 and 100, so a share of 20 is split
        // into 10 and 10.
        const double part = share * weight / total;
        const KxObjects3D::PlanDraw plan{m_build.sheet, m_build.planRect, from, part, m_build.feedback,
                                         kxplanobjectsbuilder::Places(density),
                                         own ? nullptr : &m_params.layers[std::size_t(kind)]};
        if (!(objects->*kDraws[kind])(plan)) return 0;
        from += part;
    }
    return m_build.feedback.Progress(start + share) ? 1 : 0;
}

int KxPlanObjectsBuilder::DrawObservations(double start, double share, KxDensityMap* density)
{
    KxGeo* geo = m_build.project.GetGeo();
    if (!geo) return 1;
    if (!geo->DrawObs(m_build.sheet, kxplanobjectsbuilder::Places(density), start, share, m_build.feedback)) return 0;
    return m_build.feedback.Progress(start + share) ? 1 : 0;
}
