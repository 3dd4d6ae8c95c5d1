/*
 * Draws the chosen line kinds of a terrain model as chains of points, then the triangle numbers if
 * wanted. Draw counts the lines to size the progress step, and DrawKind fetches chains from the
 * model until an empty one comes. The line marks kept in the model are shared by the kinds of one
 * run, so they are cleared before the first kind and again on both ways out.
 */
#include "plangen/KxPlanDtmLinesBuilder.h"

#include "api/KxDtm.h"
#include "objects/KxLayer.h"
#include "plangen/KxPlanBuild.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <vector>

double KxPlanDtmLineParams::TriangleHeight() const
{
    return show[kTriangles] ? GetDouble(triangleSize) : 0.0;
}

KxPlanDtmLinesBuilder::KxPlanDtmLinesBuilder(KxPlanBuild& build, KxDtm& dtm, const KxPlanDtmLineParams& params)
    : m_build(build), m_dtm(dtm), m_params(params)
{}

int KxPlanDtmLinesBuilder::Draw(double start, double share)
{
    const int enable[4] = {m_params.show[0], m_params.show[1], m_params.show[2], m_params.show[3]};
    const std::int64_t count = m_dtm.CountLines(enable);
    const bool numbers = m_params.TriangleHeight() > 0.0;
    // Nothing to draw counts as success. The next test also keeps a count of 0 away from the
    // division below.
    if (count == 0 && !numbers) return 1;
    if (count == 0) return DrawTriangleNumbers(start, share);
    const double lineShare = numbers ? share / 2.0 : share;
    m_dtm.ClearLineMarks();
    double progress = start;
    // Kinds count from 1 in the model, but from 0 in the show and layer arrays.
    for (int kind = 1; kind <= 4; ++kind) {
        if (!m_params.show[std::size_t(kind - 1)]) continue;
        if (!DrawKind(kind, progress, lineShare / double(count))) {
            m_dtm.ClearLineMarks();
            return 0;
        }
    }
    m_dtm.ClearLineMarks();
    if (!numbers) return 1;
    // The numbers go on from the progress the lines really reached.
    return DrawTriangleNumbers(progress, share - lineShare);
}

int KxPlanDtmLinesBuilder::DrawKind(int kind, double& progress, double step)
{
    KxDrawSheet& sheet = m_build.sheet;
    // The layer comes first, as the pen set next refers to it.
    sheet.SetLayer(m_params.layers[std::size_t(kind - 1)], 0);
    sheet.SetPen(KxLayer::GetPenOfLayer());
    sheet.SetLineStyle(0, 1.0);
    std::vector<std::int64_t> chain;
    for (;;) {
        // A 0 from the model is a failure, whereas an empty chain means that the kind is finished.
        if (!m_dtm.GetDtmLines(kind, chain)) return 0;
        if (chain.empty()) return sheet.AddNewPolyLine();
        for (std::size_t i = 0; i < chain.size(); ++i) {
            double x = 0.0;
            double y = 0.0;
            double z = 0.0;
            m_dtm.GetModelPoint(chain[i], &x, &y, &z);
            const KxPoint plan = sheet.UtmToPlan(x, y);
            if (!sheet.AddToLine(plan.x, plan.y, i == 0 ? 0 : 1, z)) return 0;
            // A chain of 5 points holds 4 lines, so its first point adds no progress.
            if (i == 0) continue;
            progress += step;
            if (!m_build.feedback.Progress(progress)) return 0;
        }
    }
}

int KxPlanDtmLinesBuilder::DrawTriangleNumbers(double start, double share)
{
    KxDrawSheet& sheet = m_build.sheet;
    sheet.AddNewPolyLine();
    sheet.SetLayer(m_params.layers[KxPlanDtmLineParams::kTriangles], 0);
    // The text height goes from millimetres to centimetres: 1.8 becomes 0.18.
    return m_dtm.DrawTriNoInPlan(sheet, m_params.TriangleHeight() * 0.1, m_build.feedback, start, share,
                                 m_build.settings.transparent);
}
