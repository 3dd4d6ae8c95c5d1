// KxDrawBase: the primitives that create single elements: lines and circles, symbols, texts and areas.
#include "drawing/KxDrawBase.h"

#include "drawing/KxDrawResources.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxLayer.h"
#include "platform/KxTrace.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Multiplying by this turns degrees into radians, while kDrawElementsRho holds the degrees in one
// radian and is used as a divisor for the same purpose.
constexpr double kDrawElementsDegree = 3.141592653 / 180.0;
constexpr double kDrawElementsRho = 57.2957795;
// LayerColourPen takes this value to mean that no colour of its own was given, so the layer's pen
// applies.
constexpr std::uint32_t kDrawElementsNoColour = 0xFFFFFFFFu;

/// Copies the text into the record's text textSlots; "~" followed by character 127 becomes CR LF.
void DrawElementsCopyText(char16_t* to, const QString& text, int count)
{
    // A replaced pair reads two characters and writes two, so exactly count characters are written
    // and no terminator is added. count must not exceed the text's length, as at() is called for
    // each index below it.
    for (int i = 0; i < count; ++i) {
        const char16_t c = text.at(i).unicode();
        // The bound on i + 1 keeps the look-ahead inside count: a "~" in last place is copied as
        // it stands.
        if (c == u'~' && i + 1 < count && text.at(i + 1).unicode() == 127) {
            *to++ = u'\r';
            *to++ = u'\n';
            ++i;
        } else {
            *to++ = c;
        }
    }
}

/// hypot(dx, dy) > 1e-5, answered without the hypotenuse where a leg decides it: the hypotenuse is at least the longer
/// leg and, with both legs at most 0.5e-5, below 1e-5.
bool DrawElementsEndsApart(double dx, double dy)
{
    constexpr double kApart = 1e-5;
    const double a = std::fabs(dx);
    const double b = std::fabs(dy);
    if (a > kApart || b > kApart) return true;
    if (a <= 0.5 * kApart && b <= 0.5 * kApart) return false;
    // Only the band between the two quick tests gets here. Legs of 0.8e-5 each give about 1.13e-5,
    // so those ends count as apart although neither leg does alone.
    return std::hypot(dx, dy) > kApart;
}
} // namespace

bool KxDrawBase::SquareInClipWindow(double x, double y, double side) const
{
    // x, y is the centre of the square: a side of 10 at the origin tests the corners at ±5. A size
    // of -1 gives h = -0.5, which names the same corners as a side of 1.
    const double h = side / 2.0;
    return InClipWindow(x - h, y - h) || InClipWindow(x + h, y - h) || InClipWindow(x + h, y + h) ||
           InClipWindow(x - h, y + h);
}

std::uint32_t KxDrawBase::LayerColourPen(std::uint32_t colour)
{
    if (colour == kDrawElementsNoColour) return KxLayer::GetPenOfLayer();
    // The mask drops whatever lies outside the RGB bits before the colour is composed into a pen.
    return KxLayer::ComposeWeightColor(colour & KxLayer::kPenRgbMask, 0, 0, 1, 1);
}

int KxDrawBase::AddLine(double x1, double y1, double x2, double y2, const QString& layer, std::uint32_t colour,
                        int lineType)
{
    return AddLine(x1, y1, 0.0, x2, y2, 0.0, layer, colour, lineType);
}

int KxDrawBase::AddLine(double x1, double y1, double z1, double x2, double y2, double z2, const QString& layer,
                        std::uint32_t colour, int lineType)
{
    tagDRAWDESC* e = AllocElement(kDrawPolyline, 2);
    if (!e) return 0;
    SetVertexCount(e, 2);
    double* d = KxDrawDesc::Slots(e);
    // A vertex takes four slots: x, y, z and a fourth value, here 0.
    const double vertices[8] = {x1, y1, z1, 0.0, x2, y2, z2, 0.0};
    std::memcpy(d, vertices, sizeof(vertices));
    // The line factor's slot depends on the vertex count, so the argument must match the count
    // given to AllocElement and SetVertexCount.
    d[KxDrawDesc::LineFactorSlot(2)] = 1.0;
    e->pLayer = GetLayer(layer);
    e->pResource = KxDrawResources::GetLineType(m_pLineTypes, lineType);
    e->dwPen = LayerColourPen(colour);
    return AddElement(e, 0);
}

// Samples the arc at n + 1 points and adds it as a chain of chords, or as a symbol when it is a
// full circle. Angles are in degrees. The result is 1 also when there is nothing to draw; 0 means
// that adding failed.
int KxDrawBase::AddCircle(double cx, double cy, double rx, double ry, double rotation, double start, double end)
{
    if (std::hypot(rx, ry) < 1e-5) return 1;
    const double sweep = end - start;
    // One chord covers roughly 0.1 radian. A sweep of 360 gives 62.83 + 1.5, so 64 chords; 90
    // gives 17. The 1.5 keeps n at 1 or more even for a sweep of 0, which the division by n below
    // relies on.
    const int n = static_cast<int>(std::floor(std::fabs(sweep) / kDrawElementsRho / 0.1 + 1.5));
    const double r = rotation * kDrawElementsDegree;
    std::vector<double> xs(static_cast<std::size_t>(n) + 1), ys(xs.size());
    bool inside = false;
    for (int k = 0; k <= n; ++k) {
        const double t = (start + k * sweep / n) * kDrawElementsDegree;
        // The point is taken on the unrotated ellipse and then turned by r about the centre.
        xs[k] = cx + rx * std::cos(t) * std::cos(r) - ry * std::sin(t) * std::sin(r);
        ys[k] = cy + rx * std::cos(t) * std::sin(r) + ry * std::sin(t) * std::cos(r);
        inside = inside || InClipWindow(xs[k], ys[k]);
    }
    if (!inside) return 1;
    // With equal radii and a full turn in either direction, start angle and rotation no longer
    // affect the shape, so symbol -1 with the diameter as its size replaces the chords.
    if (std::fabs(std::fabs(sweep) - 360.0) < 1e-5 && std::fabs(rx - ry) < 1e-5)
        return AddSymbol(-1, cx, cy, 2.0 * rx, 0.0, 0.0);
    if (!AddNewPolyLine()) return 0;
    int result = AddToLine(xs[0], ys[0], 0);
    // AddToLine stands left of the && so that it still runs for the remaining points after one has
    // failed; a single failure makes the result 0.
    for (int k = 1; k <= n; ++k)
        result = AddToLine(xs[k], ys[k], 1) && result;
    return result;
}

int KxDrawBase::AddSymbol(int number, double x, double y, double size, double angle, double z, const QString* name,
                          const QString* objInfo)
{
    // Numbers outside -99 to 999, and 0, are skipped and reported as 1, not as an error.
    if (number == 0 || number < -99 || number > 999) return 1;
    // A negative number is kept only if the symbol under its positive number has a centre. For -5,
    // symbol 5 is looked up; if it has none, 5 is drawn instead.
    if (number < 0 && !KxDrawResources::HasCenter(KxDrawResources::GetSymbol(GetSymbols(), -number))) number = -number;
    return AddSymbol(KxDrawResources::GetSymbol(GetSymbols(), number), x, y, size, angle, z, name, objInfo);
}

int KxDrawBase::AddSymbol(const QString& symbolName, double x, double y, double size, double angle, double z,
                          const QString* name, const QString* objInfo)
{
    return AddSymbol(KxDrawResources::GetSymbol(GetSymbols(), symbolName.trimmed()), x, y, size, angle, z, name,
                     objInfo);
}

int KxDrawBase::AddSymbol(KxSymbol* symbol, double x, double y, double size, double angle, double z,
                          const QString* name, const QString* objInfo)
{
    // A failed symbol lookup arrives here as null from the two overloads above and counts as
    // nothing to draw.
    if (!symbol) return 1;
    // -1 is the one size below 1e-5 that counts: a symbol of fixed size on the device.
    if (size < 1e-5 && std::fabs(size + 1.0) > 1e-6) return 1;
    // The insertion point is tested besides the corners because a large symbol can have it in the
    // window while its four corners lie outside.
    if (!m_rcClip.IsRectEmpty() && !InClipWindow(x, y) && !SquareInClipWindow(x, y, size)) return 1;
    if (!AddNewPolyLine()) return 0;
    return AddNewSymbol(symbol, x, y, size, angle, z, name, objInfo);
}

/// A new symbol record: insertion point, size and rotation in its five slots, the text (name and object
/// information) after them.
static tagDRAWDESC* DrawElementsSymbolRecord(KxSymbol* symbol, std::uint32_t pen, const std::array<double, 5>& data,
                                             const QString& text)
{
    // The text gets one place more than it has characters; the copy below fills only the
    // characters. Without text no extra slots are requested.
    const std::int64_t textSlots = text.isEmpty() ? 0 : text.size() + 1;
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, textSlots);
    if (!e) return nullptr;
    e->pResource = symbol;
    e->dwPen = pen;
    // The five values go in as they come, so callers must pass them in the order x, y, z, size,
    // angle.
    std::memcpy(KxDrawDesc::Slots(e), data.data(), sizeof(double) * data.size());
    if (textSlots) std::memcpy(KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots), text.utf16(), 2 * text.size());
    return e;
}

int KxDrawBase::AddNewSymbol(KxSymbol* symbol, double x, double y, double size, double angle, double z,
                             const QString* name, const QString* objInfo)
{
    // With the pen off nothing is recorded, and the call still counts as successful.
    if (m_bPenOff) return 1;
    // The name is cut to 16 characters before trimming, so leading blanks use up part of that
    // limit.
    QString text = name ? name->left(16).trimmed() : QString();
    // The bar is written even without a name: "P1" with "A" gives "P1|A", no name with "A" gives
    // "|A".
    if (objInfo) text += u'|' + *objInfo;
    tagDRAWDESC* e = DrawElementsSymbolRecord(symbol, m_dwPen, {x, y, z, size, angle}, text);
    if (!e) return 0;
    return AddElement(e, 1);
}

int KxDrawBase::AddShowSymbol(const QString& symbolName, double x, double y, int scope, double size, double angle,
                              double z, const QString* pointName)
{
    if (!m_rcClip.IsRectEmpty() && !SquareInClipWindow(x, y, size)) return 1;
    QString text;
    // The name ends at the first null character within its first 16, so anything behind it in a
    // fixed-length field is dropped.
    if (pointName) text = pointName->left(16).section(QChar(0), 0, 0).trimmed();
    const QString key = symbolName.trimmed();
    // A negative scope uses the general lookup; 0 and above pass the scope on to the data set
    // lookup.
    KxSymbol* symbol = scope < 0 ? KxDrawResources::GetSymbol(GetSymbols(), key)
                                 : KxDrawResources::GetSymbolDataSet(GetSymbols(), key, scope);
    if (!symbol) return 1;
    tagDRAWDESC* e = DrawElementsSymbolRecord(symbol, m_dwPen, {x, y, z, size, angle}, text);
    if (!e) return 0;
    // The record already exists at this point, so it must be freed when the polyline call fails.
    if (!AddNewPolyLine()) {
        FreeElement(e);
        return 0;
    }
    return AddElement(e, 1);
}

// Estimates the text's outline as a parallelogram and reports whether one of its corners falls in
// the clip window. An empty clip rectangle means no clipping.
bool KxDrawBase::TextInClipWindow(double x, double y, double height, double angle, int count) const
{
    if (m_rcClip.IsRectEmpty()) return true;
    // A character is taken as 0.65 of the height wide: 10 characters of height 2 at width factor 1
    // give a length of 13.
    const double length = count * 0.65 * height * m_dWidthFactor;
    // The tens digit of the alignment sets the vertical position, the units digit the horizontal
    // one: 1 starts at the insertion point, 2 centres on it, 3 ends there. Alignment 22 with
    // height 2, length 13 and no slant puts the lower left corner at v = -6.5, u = -1.
    const double u = (1 - m_nTextAlign / 10 % 10) * height / 2.0;
    const double v = (1 - m_nTextAlign % 10) * length / 2.0 + u * m_dSlantCos;
    const double lean = height * m_dSlantCos;
    // The upper corners are shifted by lean against the lower ones, which follows the slant of the
    // letters.
    const double corners[4][2] = {{v, u}, {v + lean, u + height}, {v + length, u}, {v + length + lean, u + height}};
    const double c = std::cos(angle * kDrawElementsDegree);
    const double s = std::sin(angle * kDrawElementsDegree);
    // The corners are offsets from the insertion point, so they are turned by the text angle first
    // and then moved to x, y.
    for (const auto& corner : corners)
        if (InClipWindow(x + corner[0] * c - corner[1] * s, y + corner[0] * s + corner[1] * c)) return true;
    return false;
}

int KxDrawBase::AddText(double x, double y, double height, const QString& text, double angle, int count, double z,
                        int background, int refLine, const double* refX, const double* refY, const double* refZ,
                        const double* gap, const std::uint32_t* colour)
{
    if (height < 1e-5 || text.trimmed().isEmpty()) return 1;
    // Never more characters than the text holds.
    count = count < 1 ? static_cast<int>(text.size()) : std::min(count, static_cast<int>(text.size()));
    if (!TextInClipWindow(x, y, height, angle, count)) return 1;
    if (!AddNewPolyLine()) return 0;
    return AddNewText(x, y, z, height, text, angle, count, background, refLine, refX, refY, refZ, gap, colour);
}

// Writes the text record without checking height, clip window or count; AddText does that
// beforehand. A direct caller must keep count within the text's length.
int KxDrawBase::AddNewText(double x, double y, double z, double height, const QString& text, double angle, int count,
                           int background, int refLine, const double* refX, const double* refY, const double* refZ,
                           const double* gap, const std::uint32_t* colour)
{
    using namespace KxDrawDesc;
    if (m_bPenOff) return 1;
    kxw::Trace(QStringLiteral("DrawBase.AddNewText: x=%.4f y=%.4f %s"), x, y, text.left(count));
    tagDRAWDESC* e = AllocElement(kDrawText, count);
    if (!e) return 0;
    e->dwPen = m_dwPen & ~kPenInfo;
    SetFontCode(e, static_cast<unsigned>(m_nFontCode));
    e->nInfo = static_cast<std::uint32_t>(m_nTextAlign);
    double* d = Slots(e);
    d[kTextX] = x;
    d[kTextX + 1] = y;
    d[kTextX + 2] = z;
    d[kTextHeight] = height;
    d[kTextAngle] = angle;
    d[kTextWidth] = m_dWidthFactor;
    d[kTextSlant] = m_dSlant;
    // Mode 2 replaces 0 only when no background colour is given; with a colour, 0 is kept as
    // passed.
    d[kTextBackMode] = background == 0 && !colour ? 2 : background;
    d[kTextRefFlag] = refLine;
    // Reference coordinates that are not given fall back to the insertion point, one by one.
    d[kTextRefX] = refX ? *refX : x;
    d[kTextRefX + 1] = refY ? *refY : y;
    d[kTextRefX + 2] = refZ ? *refZ : z;
    d[kTextRefGap] = gap ? *gap : 0.0;
    if (colour) d[kTextBackColor] = *colour;
    DrawElementsCopyText(TextAt(e, kTextSlots), text, count);
    if (!AddNewPolyLine()) {
        FreeElement(e);
        return 0;
    }
    return AddElement(e, 1);
}

KxPattern* KxDrawBase::GetPattern(const QString& name) const
{
    // A blank name selects the SOLID pattern.
    const QString key = name.trimmed();
    return KxDrawResources::GetPattern(key.isEmpty() ? QStringLiteral("SOLID") : key, -1);
}

// Builds a closed area record from the outline and returns it to the caller, who must add or free
// it. Null means that no record was made.
tagDRAWDESC* KxDrawBase::CreateArea(const double* xs, const double* ys, std::int64_t count, const QString& layer,
                                    const QString& pattern, double factor, double angle, int outline, int patternScope,
                                    int layerPen, const double* bulges)
{
    using namespace KxDrawDesc;
    if (count < 1) return nullptr;
    std::vector<tagPOLYVERTEX> list(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].x = xs[i];
        list[i].y = ys[i];
        list[i].bulge = bulges ? bulges[i] : 0.0;
    }
    tagDRAWDESC* created = CreateItemFromVertices(list, kDrawArea, 0);
    if (!created) return nullptr;
    // The closed copy is a record of its own, so the first one is freed whether or not the copy
    // succeeded.
    tagDRAWDESC* e = CopyAndClose(created);
    FreeElement(created);
    // An outline with bulges is exchanged for its approximation. This has to come before the
    // vertex count is read and the slots behind the vertices are filled, since both belong to the
    // final record.
    if (e && GetBulgeCount(e) > 0) {
        tagDRAWDESC* approximated = ApproxItem(e, m_dXScale);
        FreeElement(e);
        e = approximated;
    }
    if (!e || !m_pLineTypes) {
        FreeElement(e);
        return nullptr;
    }
    e->pLayer = GetLayer(layer);
    e->pResource = KxDrawResources::GetLineType(m_pLineTypes, 1);
    // A nonzero layerPen selects the layer's pen, 0 the current one.
    e->dwPen = layerPen ? KxLayer::GetPenOfLayer() : m_dwPen;
    const std::int64_t v = VertexCount(e);
    double* d = Slots(e);
    d[LineFactorSlot(v)] = 1.0;
    *IntSlot(e, LineFactorSlot(v) + 1) = outline;
    KxPattern* hatch = KxDrawResources::GetPattern(pattern, patternScope);
    // The slot holds the bytes of the pattern pointer itself, not a number converted from it, so
    // it must be read back by copying bytes too.
    std::memcpy(d + LineFactorSlot(v) + 2, &hatch, sizeof(hatch));
    d[LineFactorSlot(v) + 3] = factor;
    d[LineFactorSlot(v) + 4] = angle;
    return e;
}

int KxDrawBase::AddArea(const double* xs, const double* ys, std::int64_t count, double factor, double angle,
                        const QString& layer, std::int64_t outline)
{
    // The short form uses the STANDARD pattern with scope -1, the layer's pen and no bulges.
    return AddArea(xs, ys, count, layer, QStringLiteral("STANDARD"), factor, angle, static_cast<int>(outline), -1, 1,
                   nullptr);
}

int KxDrawBase::AddArea(const double* xs, const double* ys, std::int64_t count, const QString& layer,
                        const QString& pattern, double factor, double angle, int outline, int patternScope,
                        int layerPen, const double* bulges)
{
    // Called before the area is built, so a failure here leaves no record to free.
    if (!AddNewPolyLine()) return 0;
    tagDRAWDESC* area =
        CreateArea(xs, ys, count, layer, pattern, factor, angle, outline, patternScope, layerPen, bulges);
    // An area that could not be created gives 0, which includes a count below 1; AddSolid returns
    // 1 for such a count.
    return area ? AddElement(area, 0) : 0;
}

int KxDrawBase::AddSolid(const double* xs, const double* ys, const double* zs, std::int64_t count, const QString& layer,
                         std::uint32_t colour, int outline)
{
    // Checked before GetSolidTarget so that an empty outline triggers no lookups.
    if (count < 1) return 1;
    return AddSolid(xs, ys, zs, count, GetSolidTarget(layer), colour, outline);
}

// Gathers layer, line type and pattern in one value, so that a caller with many solids for one
// layer can look them up once and reuse them.
KxDrawBase::SolidTarget KxDrawBase::GetSolidTarget(const QString& layer)
{
    SolidTarget target;
    target.layer = GetLayer(layer);
    target.lineType = KxDrawResources::GetLineType(m_pLineTypes, 1);
    target.pattern = GetPattern(QStringLiteral("SOLID"));
    return target;
}

int KxDrawBase::AddSolid(const double* xs, const double* ys, const double* zs, std::int64_t count,
                         const SolidTarget& target, std::uint32_t colour, int outline)
{
    using namespace KxDrawDesc;
    // This overload can be called directly, and the index of the last point needs at least one
    // point.
    if (count < 1) return 1;
    const std::size_t last = static_cast<std::size_t>(count - 1);
    // An open outline gets one more vertex to close it: a square of 4 points gives 5, one that
    // already repeats its first point stays at 5. Only x and y are compared, not z.
    const std::int64_t v = count + (DrawElementsEndsApart(xs[0] - xs[last], ys[0] - ys[last]) ? 1 : 0);
    tagDRAWDESC* e = AllocElement(kDrawArea, v);
    if (!e) return 0;
    SetVertexCount(e, static_cast<int>(v));
    double* d = Slots(e);
    for (std::int64_t i = 0; i < v; ++i) {
        // The index past the input, present only for an open outline, goes back to point 0.
        const std::size_t k = i < count ? static_cast<std::size_t>(i) : 0;
        d[4 * i] = xs[k];
        d[4 * i + 1] = ys[k];
        d[4 * i + 2] = zs ? zs[k] : 0.0;
    }
    e->pLayer = target.layer;
    e->pResource = target.lineType;
    e->dwPen = LayerColourPen(colour);
    // The slots behind the vertices follow the same layout as in CreateArea: line factor, outline,
    // pattern pointer, pattern factor and angle. Change both together.
    d[LineFactorSlot(v)] = 1.0;
    *IntSlot(e, LineFactorSlot(v) + 1) = outline;
    std::memcpy(d + LineFactorSlot(v) + 2, &target.pattern, sizeof(target.pattern));
    d[LineFactorSlot(v) + 3] = 1.0;
    d[LineFactorSlot(v) + 4] = 0.0;
    return AddElement(e, 0);
}
