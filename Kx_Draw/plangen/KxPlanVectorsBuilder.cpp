/*
 * Draws the vectors held by the project's KxGeo as arrows on the plan sheet, with a head symbol
 * and a length label where their sizes allow it. Draw turns the scale number into a factor and
 * passes the vectors one by one to DrawVector, whose result steers the loop: negative skips the
 * vector, 0 ends the drawing as failed, 1 goes on. Paper lengths are centimetres, so the head and
 * text sizes of the parameters are divided by ten.
 */
#include "plangen/KxPlanVectorsBuilder.h"

#include "api/KxGeo.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxLayer.h"
#include "plangen/KxPlanBuild.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxplanvectorsbuilder
{
/// Nothing is drawn of a vector up to this paper length, no head up to this head size, no label below this text
/// height (cm).
constexpr double kMinLength = 0.001;
constexpr double kMinHead = 0.1;
constexpr double kMinLabel = 0.1;
/// The label stands this part of its height left of the arrow, centred.
constexpr double kLabelSide = 0.95;
constexpr int kLabelAlign = 12;
constexpr int kSolid = 1;
} // namespace kxplanvectorsbuilder

KxPlanVectorsBuilder::KxPlanVectorsBuilder(KxPlanBuild& build, const KxPlanArrowsParams& params, LengthText lengthText)
    : m_build(build), m_params(params), m_lengthText(std::move(lengthText))
{}

// Holds one entry for each point type in table order, because DrawVector uses a point's type as
// the index.
std::vector<double> KxPlanVectorsBuilder::SymbolSizes() const
{
    std::vector<double> sizes;
    for (std::size_t type = 0; type < m_build.pointTypes.size(); ++type)
        sizes.push_back(KxPlanTypeTables::PointSymbolSize(m_build.pointTypes[type], static_cast<std::int64_t>(type),
                                                          m_build.project, -1, m_build.attributeNames,
                                                          m_build.geometry.scale));
    return sizes;
}

int KxPlanVectorsBuilder::Draw(double start, double share)
{
    KxGeo* geo = m_build.project.GetGeo();
    const std::int64_t count = geo ? geo->GetVectorCount() : 0;
    // Having no vectors counts as success, so the plan goes on.
    if (count < 1) return 1;
    const double scaleNumber = GetDouble(m_params.scale);
    // A scale that is not a positive number draws nothing rather than arrows of no or infinite length.
    if (!(scaleNumber > 0.0) || !std::isfinite(scaleNumber)) return m_build.feedback.Progress(start + share) ? 1 : 0;
    const double factor = 1.0 / scaleNumber;
    const std::vector<double> sizes = m_params.symbolFree ? SymbolSizes() : std::vector<double>();
    for (std::int64_t i = 0; i < count; ++i) {
        double east = 0.0;
        double north = 0.0;
        double height = 0.0;
        std::uint32_t flags = 0;
        const std::int64_t point = geo->GetVector(i, &east, &north, &height, &flags);
        if (point < 0) continue;
        const int drawn = DrawVector(point, east, north, height, factor, sizes);
        if (drawn < 0) continue;
        // A refused progress call ends the drawing just like a failed vector. The bar stays at
        // half of the share during the loop and gets the rest at its end.
        if (!drawn || !m_build.feedback.Progress(start + share / 2.0)) return 0;
    }
    return m_build.feedback.Progress(start + share) ? 1 : 0;
}

int KxPlanVectorsBuilder::DrawVector(std::int64_t point, double east, double north, double height, double factor,
                                     const std::vector<double>& sizes)
{
    using namespace kxplanvectorsbuilder;
    KxCoorBase& project = m_build.project;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    char16_t name[17] = {};
    const std::uint32_t validity = project.GetPoint(point, name, &x, &y, &z, nullptr);
    // All bits of the position mask must be set; a point with only part of them has no place on
    // the plan.
    if ((validity & KxPointArray::kPosition) != KxPointArray::kPosition) return -1;
    KxDrawSheet& sheet = m_build.sheet;
    const KxPoint start = sheet.UtmToPlan(x, y);
    // Only the foot of the arrow is tested, so its tip may lie outside the plan rectangle.
    if (!m_build.planRect.PtInRect(start)) return -1;
    sheet.SetLayer(m_params.layer, 0);
    sheet.SetPen(KxLayer::GetPenOfLayer());
    sheet.SetLineStyle(kSolid, 1.0);
    const double horizontal = std::hypot(east, north);
    // 0.2 m at a vector scale number of 10 gives 0.2 * 100 * 0.1 = 2 cm on paper.
    const double length = horizontal * 100.0 * factor;
    // Also protects the divisions by length further down.
    if (length <= kMinLength) return 1;
    double clearance = 0.0;
    if (m_params.symbolFree) {
        int entry = -1;
        project.GetPointObjType(point, &entry);
        // The point's symbol size, turned into centimetres. A point without a known type keeps the
        // clearance 0.
        if (entry >= 0 && static_cast<std::size_t>(entry) < sizes.size()) clearance = sizes[std::size_t(entry)] * 0.1;
    }
    const double scale = m_build.geometry.scale;
    // The tip is computed in nature and mapped like the foot: with a factor of 0.1 and a plan
    // scale of 0.002, 0.2 m becomes 10 m in nature, which is the same 2 cm on paper.
    const KxPoint end = sheet.UtmToPlan(x + east * factor / scale, y + north * factor / scale);
    sheet.AddToLine(start.x, start.y, 0, z, clearance);
    sheet.AddToLine(end.x, end.y, 1, z);
    // The head never gets longer than the arrow itself.
    const double head = std::min(length, GetDouble(m_params.arrow) / 10.0);
    if (!(head > kMinHead)) return 1;
    const double tx = (end.x - start.x) / length;
    const double ty = (end.y - start.y) / length;
    const double angle = ArcTan(ty, tx, 1, 1);
    // The symbol is placed by its centre, half a head behind the tip: 1.8 cm from the foot for a
    // length of 2 and a head of 0.4.
    double hx = start.x + (length - head / 2.0) * tx;
    double hy = start.y + (length - head / 2.0) * ty;
    double headAngle = angle;
    if (m_params.reverse) {
        // Reversed, the head sits at the foot and points to it, moved out by half the symbol size.
        // With a clearance of 0.3 its centre is 0.2 + 0.15 = 0.35 cm from the foot.
        hx = end.x - (length - head / 2.0 - clearance / 2.0) * tx;
        hy = end.y - (length - head / 2.0 - clearance / 2.0) * ty;
        headAngle = ArcTan(-ty, -tx, 1, 1);
    }
    if (!sheet.AddSymbol(kHeadSymbol, hx, hy, head, headAngle, z)) return 0;
    const double textHeight = GetDouble(m_params.size) / 10.0;
    if (!(textHeight >= kMinLabel)) return 1;
    // The height enters only the label; the arrow keeps its horizontal length. 3 across and 4 in
    // height are labelled 5.
    const double value = m_params.spatial ? std::sqrt(horizontal * horizontal + height * height) : horizontal;
    const QString text = m_lengthText ? m_lengthText(value, m_params.decimals, m_params.unit)
                                      : QString::number(value, 'f', std::clamp(m_params.decimals, 0, 6));
    // Shifts the label from the middle of the arrow at a right angle to its left; for an arrow
    // pointing along x that is straight up.
    const double mx = 0.5 * (start.x + end.x) - kLabelSide * textHeight * ty;
    const double my = 0.5 * (start.y + end.y) + kLabelSide * textHeight * tx;
    sheet.SetTextAlign(kLabelAlign);
    sheet.AddText(mx, my, textHeight, text, angle, 0, z, m_build.settings.transparent, 0);
    return 1;
}
