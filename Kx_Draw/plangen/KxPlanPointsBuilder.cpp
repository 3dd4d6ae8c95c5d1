/*
 * Walks through the project points, drops those without a position, outside the plan or not
 * selected, and draws a symbol and labels for the rest. Draw filters with Admits and calls
 * DrawPoint, which draws the symbol first because its final size decides how far right the labels
 * stand. LabelOffsets then places the labels and DrawLabel writes each one, asking the density map
 * for room if there is one. Sizes arrive in millimetres and are turned into centimetres before any
 * placement.
 */
#include "plangen/KxPlanPointsBuilder.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxObjectTypePro.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "plangen/KxPlanBuild.h"
#include "points/KxPointArray.h"
#include "sheet/KxDensityMap.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace kxplanpointsbuilder
{
// Shared by the density map and the sheet, so that the space reserved is the space the text takes.
constexpr int kTextAlign = 11;
// In centimetres; a size up to this counts as not drawn.
constexpr double kNothing = 0.001;

/// A label height in cm: a size switched off (negative) or a label not drawn counts 0.
double LabelHeight(int draw, double size)
{
    return draw && size > 0.0 ? size * 0.1 : 0.0;
}
} // namespace kxplanpointsbuilder

KxPlanPointsBuilder::KxPlanPointsBuilder(KxPlanBuild& build, const KxPlanPointsParams& params)
    : m_build(build), m_params(params)
{}

std::int64_t KxPlanPointsBuilder::CountPoints(KxCoorBase& project, int selection)
{
    // Selection 2 means selected points, 1 visible ones, any other value all points. The plan
    // rectangle is not considered, so fewer points may be drawn than counted.
    if (selection == 2) return project.GetSelPointCount();
    const std::int64_t points = project.GetPointCount();
    if (selection != 1) return points;
    std::int64_t count = 0;
    for (std::int64_t i = 0; i < points; ++i)
        if (project.IsVisiblePoint(i) == 1) ++count;
    return count;
}

QString KxPlanPointsBuilder::NameText(const QString& name, int maxLength)
{
    const QString trimmed = name.trimmed();
    // The second trim is needed because the cut can start at a blank: "AB 12" with length 3 gives
    // " 12", then "12". A negative length is raised to 0, since QString::right would return the
    // whole string for it.
    return trimmed.right(std::max(maxLength, 0)).trimmed();
}

QString KxPlanPointsBuilder::HeightText(double height, int decimals, int sign)
{
    const QString text = FormatDouble(height, std::clamp(decimals, 0, 6));
    // Zero counts as positive here and gets the plus sign too.
    return sign && height >= 0.0 ? QStringLiteral("+") + text : text;
}

KxPlanPointsBuilder::Offsets KxPlanPointsBuilder::LabelOffsets(double symbol, double n, double h, double c)
{
    using kxplanpointsbuilder::kNothing;
    Offsets offsets;
    // Half the symbol plus half the tallest label, which leaves a gap of half that label height
    // beside the symbol.
    offsets.dx = (std::max({n, h, c}) + symbol) * 0.5;
    // Half the height of the stacked block, so that it is centred on the point. With n, h and c
    // all 0.2 the total is 0.4, and the base lines come out at 0.2, -0.1 and -0.4.
    const double total = (n + 1.5 * h + 1.5 * c) * 0.5;
    double y = total;
    if (n > kNothing) {
        y -= n;
        if (h <= kNothing && c <= kNothing) y = -total;
        offsets.name = y;
    }
    if (h > kNothing) {
        y -= 1.5 * h;
        // A height standing alone has no line spacing to allow for: 0.2 would land at -0.15 by the
        // stacking rule, but is centred at -0.1. The code below is treated alike.
        if (n <= kNothing && c < kNothing) y = -0.5 * h;
        offsets.height = y;
    }
    if (c > kNothing) {
        y -= 1.5 * c;
        if (n <= kNothing && h < kNothing) y = -0.5 * c;
        offsets.code = y;
    }
    return offsets;
}

bool KxPlanPointsBuilder::Admits(std::int64_t point, double x, double y, double* u, double* v)
{
    const KxPoint plan = m_build.geometry.PlanFromWorld(x, y);
    // Tests the rectangle before asking the project about the point. The outputs u and v are
    // written only for an admitted point.
    if (!m_build.planRect.PtInRect(plan)) return false;
    if (m_params.selection == 1 && m_build.project.IsVisiblePoint(point) != 1) return false;
    if (m_params.selection == 2 && !m_build.project.IsSelPoint(point)) return false;
    *u = plan.x;
    *v = plan.y;
    return true;
}

int KxPlanPointsBuilder::Draw(double start, double share, KxDensityMap* density)
{
    KxCoorBase& project = m_build.project;
    m_build.sheet.SetTextAlign(kxplanpointsbuilder::kTextAlign);
    const std::int64_t points = project.GetPointCount();
    std::int64_t drawn = 0;
    for (std::int64_t i = 0; i < points; ++i) {
        // Room for 16 characters and the terminator that fromUtf16 relies on; cleared anew for
        // every point.
        char16_t name[17] = {};
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        const std::uint32_t validity = project.GetPoint(i, name, &x, &y, &z, nullptr);
        double u = 0.0;
        double v = 0.0;
        // A point with a height only has no position to stand at.
        if (!(validity & KxPointArray::kPosition) || !Admits(i, x, y, &u, &v)) continue;
        const int hasHeight = (validity & KxPointArray::kHeight) ? 1 : 0;
        const int result = DrawPoint(i, QString::fromUtf16(name), u, v, z, hasHeight, density);
        // Negative means the point has no usable object type: it is skipped and not counted, while
        // 0 ends the whole run.
        if (result < 0) continue;
        if (!result) return 0;
        ++drawn;
        // Counts drawn points against all points, so filtered ones leave a rest: 200 drawn of 1000
        // with share 50 reach start + 10, and the final call covers the remainder.
        if (!m_build.feedback.Progress(start + double(drawn) * share / double(points))) return 0;
    }
    return m_build.feedback.Progress(start + share) ? 1 : 0;
}

int KxPlanPointsBuilder::DrawPoint(std::int64_t point, const QString& name, double u, double v, double z, int hasHeight,
                                   KxDensityMap* density)
{
    using kxplanpointsbuilder::kNothing;
    using kxplanpointsbuilder::LabelHeight;
    KxCoorBase& project = m_build.project;
    int entry = -1;
    KxObjectTypePro* type = project.GetPointObjType(point, &entry);
    // The entry is the row in the point-type table, so it is checked against the table size before
    // use.
    if (!type || !type->GetObjectType() || entry < 0 || static_cast<std::size_t>(entry) >= m_build.pointTypes.size())
        return -1;
    const PlanPointType& row = m_build.pointTypes[static_cast<std::size_t>(entry)];
    const std::uint32_t pen = type->GetObjectType()->GetPen();
    const int distinguish = m_build.settings.distinguish[KxPlanSettings::Points];
    const QString base = distinguish ? type->GetLayerName() : m_params.layer;
    KxDrawSheet& sheet = m_build.sheet;

    double s = 0.0;
    if (m_params.drawSymbol) {
        tag_OBJINFO info;
        project.GetPointInfo(point, &info);
        // Must come before the attribute text is built, as that text is made from the changed
        // info.
        KxCoorBase::ReplaceLocalLinks(&info, m_build.projectPath, QString(), project.Services());
        const QString attributes = KxObjectTypes::ObjInfoToString(info);
        double rotation = 0.0;
        const QString symbol = type->GetSymbol(nullptr, &rotation);
        s = KxPlanTypeTables::PointSymbolSize(row, entry, project, point, m_build.attributeNames,
                                              m_build.geometry.scale) *
            0.1;
        if (!symbol.isEmpty() && s > kNothing) {
            sheet.SetLayer(m_build.Layer(KxPlanSettings::Points, KxPlanSettings::SymbolMask, base), 0);
            sheet.SetPen(pen);
            const QString pointName = name.trimmed();
            if (!sheet.AddSymbol(symbol, u, v, s, rotation, z, &pointName, &attributes)) return 0;
        } else {
            // No symbol was drawn, so its size must not push the labels away: with labels of 0.2 a
            // leftover 0.4 would give dx 0.3 instead of 0.1.
            s = 0.0;
        }
    }
    const double nameSize = distinguish ? row.nameSize : m_params.nameSize;
    const double heightSize = distinguish ? row.heightSize : m_params.heightSize;
    const double codeSize = distinguish ? row.codeSize : m_params.codeSize;
    const QString code = type->GetCode();
    const double n = LabelHeight(m_params.drawName, nameSize);
    // A point without a valid height gets no height label, and the remaining labels close up
    // because its size is 0.
    const double h = LabelHeight(m_params.drawHeight && hasHeight, heightSize);
    const double c = LabelHeight(m_params.drawCode && !code.isEmpty(), codeSize);
    const Offsets at = LabelOffsets(s, n, h, c);
    if (n > kNothing && !DrawLabel(NameText(name, m_params.maxLength), u, v, u + at.dx, v + at.name, n, z,
                                   m_build.Layer(KxPlanSettings::Points, KxPlanSettings::NameMask, base), pen, density))
        return 0;
    if (h > kNothing &&
        !DrawLabel(HeightText(z, m_params.decimals, m_params.heightSign), u, v, u + at.dx, v + at.height, h, z,
                   m_build.Layer(KxPlanSettings::Points, KxPlanSettings::HeightMask, base), pen, density))
        return 0;
    if (c > kNothing && !DrawLabel(code, u, v, u + at.dx, v + at.code, c, z,
                                   m_build.Layer(KxPlanSettings::Points, KxPlanSettings::CodeMask, base), pen, density))
        return 0;
    return 1;
}

int KxPlanPointsBuilder::DrawLabel(const QString& text, double u, double v, double x, double y, double size, double z,
                                   const QString& layer, std::uint32_t pen, KxDensityMap* density)
{
    KxDrawSheet& sheet = m_build.sheet;
    const int length = static_cast<int>(text.size());
    // Occupy is asked only when there is a map; without one every label goes to its own layer.
    if (density && !density->Occupy(x, y, size, length, 0.0, kxplanpointsbuilder::kTextAlign))
        sheet.SetLayer(QString(), KxDrawBase::kLayerInvisible);
    else
        sheet.SetLayer(layer, 0);
    sheet.SetPen(pen);
    sheet.SetTextAlign(kxplanpointsbuilder::kTextAlign);
    // The text stands at x, y, while u, v, z carry the position of the point it belongs to.
    return sheet.AddText(x, y, size, text, 0.0, 0, z, m_build.settings.transparent, 0, &u, &v, &z) ? 1 : 0;
}
