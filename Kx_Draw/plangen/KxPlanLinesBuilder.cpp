/*
 * Passes the project's lines one at a time through a chain of tests and lets each line that is
 * left draw itself on the sheet. Draw first prepares what all lines share, the symbol sizes and
 * the name height, then DrawLine settles layer, style and area mode for one line. A skipped line
 * returns 1 just like a drawn one, so only a refused element or a stop at the final progress call
 * yields 0.
 */
#include "plangen/KxPlanLinesBuilder.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxObjectTypePro.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxObjectType.h"
#include "plangen/KxPlanBuild.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

KxPlanLinesBuilder::KxPlanLinesBuilder(KxPlanBuild& build, const KxPlanLinesParams& params)
    : m_build(build), m_params(params)
{
    // Changes the builder's own copy; the caller's settings keep their value.
    if (!m_build.project.HasInvisibleLines()) m_params.all = 0;
}

int KxPlanLinesBuilder::Draw(double start, double share)
{
    KxCoorBase& project = m_build.project;
    std::vector<double> symbolSizes;
    // Indexed by point type, and left empty when no gaps are wanted. The -1 takes the place of a
    // point index, as the size is asked per type here.
    if (m_params.symbolGaps) {
        for (std::size_t type = 0; type < m_build.pointTypes.size(); ++type)
            symbolSizes.push_back(KxPlanTypeTables::PointSymbolSize(m_build.pointTypes[type],
                                                                    static_cast<std::int64_t>(type), project, -1,
                                                                    m_build.attributeNames, m_build.geometry.scale));
    }
    // Millimetres to centimetres: "2.5" gives 0.25, the default "0.0" gives 0 and so no names.
    const double nameHeight = GetDouble(m_params.nameSize) * 0.1;
    const std::int64_t lines = project.GetLineCount(0);
    for (std::int64_t i = 0; i < lines; ++i)
        if (!DrawLine(i, symbolSizes, nameHeight)) return 0;
    return m_build.feedback.Progress(start + share) ? 1 : 0;
}

bool KxPlanLinesBuilder::Reaches(std::int64_t index) const
{
    // The index must name an existing line, since the pointer is used unchecked; DrawLine calls
    // this only after its own null test.
    KxCoorLine* line = m_build.project.GetLine(index);
    const std::int64_t vertices = line->GetVertexCount();
    for (std::int64_t n = 0; n < vertices; ++n) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        line->GetVertex(n, &x, &y, &z, nullptr);
        double u = 0.0;
        double v = 0.0;
        // A vertex that cannot be converted is passed over, and u and v are read only after a
        // successful conversion.
        if (m_build.sheet.UtmToPlan(x, y, &u, &v) && m_build.planRect.PtInRect(u, v)) return true;
    }
    return false;
}

int KxPlanLinesBuilder::DrawLine(std::int64_t index, const std::vector<double>& symbolSizes, double nameHeight)
{
    KxCoorBase& project = m_build.project;
    KxCoorLine* line = project.GetLine(index);
    const int type = line ? line->GetObjType() : -1;
    // A missing line has type -1 and leaves here too, before the type is used as an index.
    if (type < 0 || static_cast<std::size_t>(type) >= m_build.lineTypes.size() ||
        !m_build.lineTypes[static_cast<std::size_t>(type)].draw)
        return 1;
    KxObjectTypePro* entry = project.GetObjType(type);
    KxObjectType* objectType = entry ? entry->GetObjectType() : nullptr;
    if (!objectType || !Reaches(index)) return 1;
    if (!m_params.all && project.IsVisibleLine(index) != 1) return 1;

    const QString base =
        m_build.settings.distinguish[KxPlanSettings::Lines] ? objectType->GetLayerName() : m_params.layer;
    const QString lineLayer = m_build.Layer(KxPlanSettings::Lines, KxPlanSettings::LineMask, base);
    const bool patterned = objectType->HasPattern() && line->IsClosed();
    const int area = patterned ? m_params.area : 0;
    const int turn = patterned ? m_params.areaTurn : 0;
    // Open or unpatterned lines get area 0 and are drawn once as lines. For a closed patterned
    // line with AREA 1, AREAONLY 1 means one pass and AREAONLY 0 a second pass for the border.
    const int border = patterned ? m_params.areaOnly : 1;
    const QString areaLayer = area ? m_build.Layer(KxPlanSettings::Lines, KxPlanSettings::AreaMask, base) : lineLayer;
    const int spline = m_params.spline && objectType->GetSpline() == 1 ? 1 : 0;

    KxDrawSheet& sheet = m_build.sheet;
    const KxLayer* layer = sheet.SetLayer(area ? areaLayer : lineLayer, 0);
    const KxLineType* lineType = objectType->GetLineType(0);
    // The type's line type is passed on only where the layer does not already carry it; otherwise
    // the number stays 0.
    const std::int64_t own = lineType && (!layer || layer->GetStyle() != lineType) ? lineType->GetNumber() : 0;
    const std::int64_t style[2] = {static_cast<std::int64_t>(objectType->GetPen()), own};
    const int transparent = m_build.settings.transparent;
    if (!line->DrawInPlan(&sheet, area, turn, spline, m_params.symbolGaps, &project, symbolSizes, nameHeight, style,
                          transparent))
        return 0;
    if (!area || border) return 1;
    // The border goes over the area on the line layer, with name height 0 so that the name is not
    // written twice.
    sheet.SetLayer(lineLayer, 0);
    return line->DrawInPlan(&sheet, 0, 0, spline, m_params.symbolGaps, &project, symbolSizes, 0.0, style, transparent);
}
