// KxDXFWriter: the entity properties of a drawing element (layer, colour index and true colour, line weight, line
// type and its scale) and the geometric entities of the export run - polylines as LINE pieces, 2D or 3D polylines,
// circles and arcs; symbols as POINTs; areas as HATCHes; slopes as polylines in a group; terrain faces.

#include "dxf/KxDXFWriter.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "dtm/KxDtmSimple.h"
#include "dxf/KxDxfStream.h"
#include "dxf/KxDxfStyle.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "objects/KxPattern.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "points/KxPointDtmSubset.h"
#include "utilities/KxFeedback.h"

#include <dxflib/dl_attributes.h>

#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
// Id of the text format for the names of slope groups; WriteSlope fills it with a running number
// that starts at 1.
constexpr unsigned kDxfWriterEntitiesGroupId = 5334;
/// Polyline flags: closed, 3D, continuous line-type pattern.
constexpr int kDxfWriterEntitiesClosed = 1;
// Added to the other two flags: a closed 3D polyline gets 128 + 1 + 8 = 137, an open one 136.
constexpr int kDxfWriterEntities3D = 8;
constexpr int kDxfWriterEntitiesPattern = 128;
/// Validity of the outline's corners in the net of an R12 solid fill: a terrain-model point with x, y and z.
constexpr std::uint32_t kDxfWriterEntitiesNetPoint = 0x87;
/// Vertex flag of a 3D polyline's vertices.
constexpr int kDxfWriterEntities3DVertex = 32;

/// The colour index of the red, green and blue parts of a 0x00BBGGRR colour.
int DxfWriterEntitiesDistance(std::uint32_t a, std::uint32_t b)
{
    // Sums the absolute differences of the three colour bytes and ignores the top byte. The result
    // runs from 0 to 765; 0x0000FF against 0x00FF00 gives 255 + 255 = 510.
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8)
        sum += std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu));
    return sum;
}

/// The colour 0x00BBGGRR as 0xRRGGBB.
int DxfWriterEntitiesRgb(std::uint32_t colour)
{
    // Swaps the outer bytes and keeps green in place, so 0x000000FF becomes 0xFF0000. The top byte
    // is dropped, which leaves a non-negative value for group 420.
    return static_cast<int>(((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu));
}
} // namespace

// Tries the indices 1 to 255 and keeps the nearest; on a tie the lower index stays because the
// comparison is strict. 0 and 256 are no candidates, since in DXF they mean "by block" and "by
// layer".
int KxDXFWriter::GetBestAciColor(std::uint32_t colour)
{
    int best = 1;
    int bestSum = std::numeric_limits<int>::max();
    for (int index = 1; index <= 255; ++index) {
        const int sum = DxfWriterEntitiesDistance(colour & 0x00FFFFFFu, KxDxfStyle::ColorOfIndex(index));
        if (sum < bestSum) {
            best = index;
            bestSum = sum;
        }
    }
    return best;
}

// Turns a pen number into a DXF line weight in hundredths of a millimetre: pen 3 gives 25, that is
// 0.25 mm. A number outside 0 to 9 gives -1, the DXF value for "by layer".
int KxDXFWriter::GetWeightOfPenNr(int pen)
{
    static constexpr int weights[10] = {0, 13, 18, 25, 35, 50, 70, 100, 140, 200};
    return pen >= 0 && pen < 10 ? weights[pen] : -1;
}

// With paper unit 1 a length of 2.5 becomes 25. `force` replaces the paper space condition but not
// the unit condition. Callers add the shift before the call, so that it is scaled along with the
// coordinate; heights are written without this scaling.
double KxDXFWriter::ScaleForPSpace(double value, bool force) const
{
    return (m_inPaperSpace || force) && m_paperUnit == 1 ? value * 10.0 : value;
}

DL_Attributes KxDXFWriter::GetAttributes(const tagDRAWDESC* e)
{
    const bool line = KxDrawDesc::IsLine(e->nType);
    // Only lines with vertices have a line factor after them.
    const double factor = line && KxDrawDesc::VertexCount(e) > 0 ? KxDrawBase::GetLineFactor(e) : 0.0;
    // The resource is a line type for lines only, hence the cast behind the type test. Symbols
    // take a weight from the pen but stay with the layer's line type.
    return PenAttributes(e->pLayer, e->dwPen, line, e->nType == kDrawSymbol,
                         line ? static_cast<const KxLineType*>(e->pResource) : nullptr, factor);
}

// Resolves a pen into DXF attributes, for drawing elements through GetAttributes and for slope
// strokes directly. What the pen or the line type leaves open stays "by layer": colour 256, weight
// -1, line type BYLAYER.
DL_Attributes KxDXFWriter::PenAttributes(const KxLayer* layer, std::uint32_t pen, bool line, bool weighted,
                                         const KxLineType* type, double lineFactor)
{
    int colour = 256;
    int trueColour = -1;
    // The top bit is tested first and wins over an RGB value: the colour becomes 0, "by block".
    if (pen & 0x80000000u) {
        colour = 0;
    } else if (KxLayer::HasRgbColor(pen)) {
        const std::uint32_t rgb = pen & KxLayer::kPenRgbMask;
        // The nearest index is set in every version, because a file without handles gets no true
        // colour. Pure black and pure white also go out by index alone.
        colour = GetBestAciColor(rgb);
        const int value = DxfWriterEntitiesRgb(rgb);
        if (HasHandles() && value != 0x000000 && value != 0xFFFFFF) trueColour = value;
    }
    int weight = -1;
    if (line || weighted) {
        const int number = KxLayer::ExtractWeightInfo(pen);
        if (number >= 0) weight = GetWeightOfPenNr(number);
    }
    std::string lineType = "BYLAYER";
    double scale = 1.0;
    if (line) {
        if (type) lineType = LineTypeName(type->GetName());
        const double xScale = m_pSheet ? m_pSheet->GetXScale() : 0.0;
        // With a line type factor of 0.1, a line factor of 2 and a sheet scale of 0.02 this gives
        // 0.1 / 0.1 * 2 / (0.02 * 100) = 1. If there is no sheet, or one of the values is not
        // positive, the scale stays 1 and no division takes place.
        if (lineFactor > 0.0 && m_lineTypeFactor > 0.0 && xScale > 0.0)
            scale = 0.1 / m_lineTypeFactor * lineFactor / (xScale * 100.0);
    }
    DL_Attributes attributes(LayerName(layer), colour, trueColour, weight, lineType);
    attributes.setLinetypeScale(scale);
    return attributes;
}

// Writes the group codes that entities have in common; the caller appends the specific ones
// directly afterwards. A call takes one handle, also for VERTEX and SEQEND, and returns it, or 0
// in a file without handles.
unsigned KxDXFWriter::WriteEntityHead(const char* name, const DL_Attributes& attributes, const char* subclass)
{
    KxDxfStream& dw = *m_pWriter;
    const bool handles = HasHandles();
    dw.dxfString(0, name);
    unsigned handle = 0;
    if (handles) {
        handle = static_cast<unsigned>(dw.handle());
        dw.dxfString(100, "AcDbEntity");
    }
    // Group 67 marks paper space; without it the entity belongs to model space.
    if (m_inPaperSpace) dw.dxfInt(67, 1);
    dw.dxfString(8, attributes.getLayer());
    const int colour = attributes.getColor();
    // 256 is what a reader assumes when group 62 is absent, so it is left out.
    if (colour != 256) dw.dxfInt(62, colour);
    // A true colour goes out only next to a colour index of the entity's own; "by layer" and "by
    // block" would contradict it.
    if (handles && attributes.getColor24() != -1 && colour != 256 && colour != 0)
        dw.dxfInt(420, attributes.getColor24());
    if (handles) dw.dxfInt(370, attributes.getWidth());
    const std::string lineType = attributes.getLinetype().empty() ? "BYLAYER" : attributes.getLinetype();
    // Without handles a BYLAYER line type is left out as the default; the comparison ignores case.
    if (handles || QByteArray::fromStdString(lineType).toUpper() != "BYLAYER") dw.dxfString(6, lineType);
    if (attributes.getLinetypeScale() != 1.0) dw.dxfReal(48, attributes.getLinetypeScale());
    // The subclass marker has to come last, since the codes the caller writes next belong to that
    // subclass. R12 callers pass a null pointer.
    if (handles && subclass) dw.dxfString(100, subclass);
    return handle;
}

// The codes of y and z lie 10 and 20 above that of x: 10 gives 10, 20, 30 and 210 gives 210, 220,
// 230. Coordinates must arrive already shifted and scaled.
void KxDXFWriter::WritePoint3(int code, double x, double y, double z)
{
    m_pWriter->dxfReal(code, x);
    m_pWriter->dxfReal(code + 10, y);
    m_pWriter->dxfReal(code + 20, z);
}

// Returns 1 if the line was handed on for writing and 0 if the element is missing, is no line or
// has fewer than two vertices. WriteSlope relies on this to decide whether a handle joins the
// group.
int KxDXFWriter::WritePolyline(const tagDRAWDESC* e, int mode, int zeroHeights, int clearance, double shift)
{
    if (!m_pWriter || !e || !KxDrawDesc::IsLine(e->nType)) return 0;
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
    if (vertices.size() < 2) return 0;
    const int bulges = static_cast<int>(std::max<std::int64_t>(KxDrawDesc::BulgeCount(e), 0));
    const bool closed = KxDrawBase::IsClosedLine(e) != 0;
    return WriteVertices(vertices, closed, bulges, mode, zeroHeights, clearance, shift, GetAttributes(e));
}

// Chooses the entity in a fixed order: line pieces, 3D polyline, circle, arc, then a 2D polyline
// in the form the version knows. The list must not be empty, and a closed outline must repeat its
// first vertex at the end. It is passed by value because that vertex is removed here.
int KxDXFWriter::WriteVertices(std::vector<tagPOLYVERTEX> vertices, bool closed, int bulges, int mode,
                               int zeroHeights, int clearance, double shift, const DL_Attributes& attributes)
{
    const double z0 = vertices.front().z;
    const bool level = std::all_of(vertices.begin(), vertices.end(), [z0](const tagPOLYVERTEX& v) { return v.z == z0; });
    // A 2D polyline has one height for all vertices. If they all lie at exactly 12.5 the elevation
    // is 12.5; a single different height makes it 0.
    const double elevation = zeroHeights || !level ? 0.0 : z0;
    const bool gaps = std::any_of(vertices.begin(), vertices.end(), [](const tagPOLYVERTEX& v) { return v.gap > 1e-6; });
    // Free space around symbols needs separate lines, so with `clearance` set a single vertex with
    // a gap overrides the requested polyline mode.
    if (mode == kLinePieces || (gaps && clearance)) {
        if (closed) vertices.pop_back();
        WriteLinePieces(vertices, closed, mode, zeroHeights, clearance, shift, attributes);
        return 1;
    }
    // The shift acts along x only; y is merely scaled.
    const auto x = [this, shift](double value) { return ScaleForPSpace(shift + value); };
    const auto y = [this](double value) { return ScaleForPSpace(value); };
    KxDxfStream& dw = *m_pWriter;
    if (mode == kPolyline3D && !zeroHeights) {
        // The closed flag makes the reader draw the last segment, so the repeated vertex would add
        // one of zero length.
        if (closed) vertices.pop_back();
        const int flags = kDxfWriterEntitiesPattern + (closed ? kDxfWriterEntitiesClosed : 0) + kDxfWriterEntities3D;
        WriteEntityHead("POLYLINE", attributes, "AcDb3dPolyline");
        // Group 66 announces that VERTEX entities follow, up to the SEQEND. The point after it is
        // a dummy whose x and y are zero.
        dw.dxfInt(66, 1);
        WritePoint3(10, 0.0, 0.0, 0.0);
        dw.dxfInt(70, flags);
        for (const tagPOLYVERTEX& v : vertices) {
            WriteEntityHead("VERTEX", attributes, "AcDbVertex");
            if (HasHandles()) dw.dxfString(100, "AcDb3dPolylineVertex");
            WritePoint3(10, x(v.x), y(v.y), v.z);
            dw.dxfInt(70, kDxfWriterEntities3DVertex);
        }
        WriteEntityHead("SEQEND", attributes, nullptr);
        return 1;
    }
    // Two half circles turning the same way make a full circle, one arc an ARC.
    const tagPOLYVERTEX& p = vertices[0];
    // A bulge is the tangent of a quarter of the arc's angle, so a half circle has 1 or -1. 1 + 1
    // and -1 - 1 pass, while 1 - 1 is an S-shape and fails. The test needs the repeated third
    // vertex and so must run before it is removed.
    if (vertices.size() == 3 && bulges == 2 && std::fabs(p.x - vertices[2].x) <= 1e-6 &&
        std::fabs(p.y - vertices[2].y) <= 1e-6 && std::fabs(std::fabs(p.bulge + vertices[1].bulge) - 2.0) <= 1e-8) {
        // The two vertices lie opposite each other: (0, 0) and (10, 0) give the centre (5, 0) and
        // the radius 5.
        const double cx = x((p.x + vertices[1].x) / 2.0);
        const double cy = y((p.y + vertices[1].y) / 2.0);
        // The shift cancels out in the differences while the paper scale stays in, so the radius
        // matches the scaled centre.
        const double radius = std::hypot(x(vertices[1].x) - x(p.x), y(vertices[1].y) - y(p.y)) / 2.0;
        WriteEntityHead("CIRCLE", attributes, "AcDbCircle");
        WritePoint3(10, cx, cy, 0.0);
        dw.dxfReal(40, radius);
        return 1;
    }
    if (vertices.size() == 2 && bulges == 1 && p.bulge != 0.0) {
        double radius = 0.0;
        unsigned large = 0;
        double cx = 0.0;
        double cy = 0.0;
        double start = 0.0;
        double end = 0.0;
        // Computed in unscaled plan units. Centre and radius are scaled on output; the angles do
        // not depend on shift or scale and go out as they are.
        KxDrawBase::BulgeToRadius(p.x, p.y, vertices[1].x, vertices[1].y, p.bulge, &radius, &large, &cx, &cy, nullptr,
                                  &start, &end);
        WriteEntityHead("ARC", attributes, "AcDbCircle");
        WritePoint3(10, x(cx), y(cy), 0.0);
        dw.dxfReal(40, ScaleForPSpace(std::fabs(radius)));
        if (HasHandles()) dw.dxfString(100, "AcDbArc");
        dw.dxfReal(50, start);
        dw.dxfReal(51, end);
        return 1;
    }
    // Done only now, because the circle test above counts the repeated vertex.
    if (closed) vertices.pop_back();
    const int flags = kDxfWriterEntitiesPattern + (closed ? kDxfWriterEntitiesClosed : 0);
    // R12 does not know LWPOLYLINE, so the same outline goes out as POLYLINE, VERTEX and SEQEND,
    // with the elevation in the z of the dummy point.
    if (m_version == kR12) {
        WriteEntityHead("POLYLINE", attributes, nullptr);
        dw.dxfInt(66, 1);
        WritePoint3(10, 0.0, 0.0, std::fabs(elevation) > 1e-10 ? elevation : 0.0);
        dw.dxfInt(70, flags);
        for (const tagPOLYVERTEX& v : vertices) {
            WriteEntityHead("VERTEX", attributes, nullptr);
            WritePoint3(10, x(v.x), y(v.y), 0.0);
            if (std::fabs(v.bulge) > 1e-16) dw.dxfReal(42, v.bulge);
            dw.dxfInt(70, 0);
        }
        WriteEntityHead("SEQEND", attributes, nullptr);
        return 1;
    }
    WriteEntityHead("LWPOLYLINE", attributes, "AcDbPolyline");
    // The count must match the vertices written below, so it is taken after the repeated vertex
    // has gone.
    dw.dxfInt(90, static_cast<int>(vertices.size()));
    dw.dxfInt(70, flags);
    if (std::fabs(elevation) > 1e-10) dw.dxfReal(38, elevation);
    for (const tagPOLYVERTEX& v : vertices) {
        dw.dxfReal(10, x(v.x));
        dw.dxfReal(20, y(v.y));
        if (std::fabs(v.bulge) > 1e-10) dw.dxfReal(42, v.bulge);
    }
    return 1;
}

// Writes a LINE per segment. The closing vertex must already be removed from a closed outline:
// four corners then give four segments, the last one leading back to the first through the modulo,
// and an open line gives three.
void KxDXFWriter::WriteLinePieces(const std::vector<tagPOLYVERTEX>& v, bool closed, int mode, int zeroHeights,
                                  int clearance, double shift, const DL_Attributes& attributes)
{
    const std::size_t count = v.size();
    const std::size_t segments = closed ? count : count - 1;
    // Also reached in 2D mode when gaps force separate lines, and those then have to stay at
    // height 0.
    const bool flat = zeroHeights || mode == kPolyline2D;
    for (std::size_t i = 0; i < segments; ++i) {
        const tagPOLYVERTEX& a = v[i];
        const tagPOLYVERTEX& b = v[(i + 1) % count];
        // Scaled before the length is taken, so that length and gaps are compared in the same
        // unit.
        double x1 = ScaleForPSpace(shift + a.x);
        double y1 = ScaleForPSpace(a.y);
        double x2 = ScaleForPSpace(shift + b.x);
        double y2 = ScaleForPSpace(b.y);
        double z1 = flat ? 0.0 : a.z;
        double z2 = flat ? 0.0 : b.z;
        const double length = std::hypot(x2 - x1, y2 - y1);
        const double c1 = ScaleForPSpace(a.gap);
        const double c2 = ScaleForPSpace(b.gap);
        // The lower limit on the length also keeps the divisions below away from zero.
        if (length > 1e-6 && clearance && (c1 > 1e-6 || c2 > 1e-6)) {
            // The line stops short of the symbols at its ends by half their free space; a segment that lies
            // wholly inside the free spaces is left out.
            if (length <= (c1 + c2) / 2.0) continue;
            // A length of 10 with gaps of 2 and 4 gives t1 = 0.1 and t2 = 0.8: the line runs from
            // 1 to 8 along the segment.
            const double t1 = c1 / 2.0 / length;
            const double t2 = 1.0 - c2 / 2.0 / length;
            const double dx = x2 - x1;
            const double dy = y2 - y1;
            const double dz = z2 - z1;
            // The end is moved first, because it is measured from the original start; moving the
            // start first would displace the end too.
            x2 = x1 + t2 * dx;
            y2 = y1 + t2 * dy;
            z2 = z1 + t2 * dz;
            x1 += t1 * dx;
            y1 += t1 * dy;
            z1 += t1 * dz;
        }
        WriteEntityHead("LINE", attributes, "AcDbLine");
        WritePoint3(10, x1, y1, z1);
        WritePoint3(11, x2, y2, z2);
    }
}

// Writes the symbol as a POINT and, if an attribute height is set and the symbol has a name, that
// name as a TEXT. Slots 0 to 2 hold the position and slot 4 the angle of the text.
int KxDXFWriter::WritePoint(const tagDRAWDESC* e, double shift)
{
    if (!m_pWriter || !e || e->nType != kDrawSymbol) return 0;
    const double* d = KxDrawDesc::Slots(e);
    DL_Attributes attributes = GetAttributes(e);
    const QString layer = e->pLayer ? e->pLayer->GetName() : QString();
    // An empty or missing mask leaves the layer that GetAttributes has set.
    if (!m_layerMasks.isEmpty() && !m_layerMasks.at(0).isEmpty())
        attributes.setLayer(MaskedLayerName(KxLayer::GetNameFromMask(m_layerMasks.at(0), layer)));
    const double x = ScaleForPSpace(shift + d[0]);
    const double y = ScaleForPSpace(d[1]);
    const double z = m_zeroHeights ? 0.0 : d[2];
    WriteEntityHead("POINT", attributes, "AcDbPoint");
    WritePoint3(10, x, y, z);
    const QString text = KxDrawBase::GetSymbolName(e);
    // Has to stay ahead of the TEXT, so that whatever it writes follows the codes of the POINT.
    WriteHyperlink(e);
    if (std::fabs(m_attrHeight) <= 1e-8 || text.isEmpty()) return 1;
    // The point name goes below right of the point, on the layer of the second mask.
    if (m_layerMasks.size() > 1 && !m_layerMasks.at(1).isEmpty())
        attributes.setLayer(MaskedLayerName(KxLayer::GetNameFromMask(m_layerMasks.at(1), layer)));
    // The text takes the layer's line weight instead of that of the symbol's pen.
    attributes.setWidth(-1);
    const double height = AttributeTextHeight();
    // Half a text height to the right and down, added before scaling: a height of 2 moves the text
    // by 1 and -1 plan units.
    const double tx = ScaleForPSpace(shift + d[0] + height / 2.0);
    const double ty = ScaleForPSpace(d[1] - height / 2.0);
    WriteEntityHead("TEXT", attributes, "AcDbText");
    WritePoint3(10, tx, ty, z);
    m_pWriter->dxfReal(40, ScaleForPSpace(height));
    m_pWriter->dxfString(1, ToDxfText(text));
    m_pWriter->dxfReal(50, d[4]);
    m_pWriter->dxfString(7, "0");
    m_pWriter->dxfInt(72, 0);
    WritePoint3(11, tx, ty, z);
    // A TEXT carries its subclass marker twice, the second time after the alignment data.
    if (HasHandles()) m_pWriter->dxfString(100, "AcDbText");
    return 1;
}

// Writes the outline first if the area asks for it, then the fill. The order of the group codes in
// the HATCH is prescribed by the format, so new codes cannot simply go at the end.
int KxDXFWriter::WriteHatch(const tagDRAWDESC* area, double shift, int noRotation)
{
    if (!m_pWriter || !area || area->nType != kDrawArea) return 0;
    const std::int64_t count = KxDrawDesc::VertexCount(area);
    // Three corners plus the repeated first one are the least that encloses an area.
    if (count < 4) return 0;
    const std::int64_t after = KxDrawDesc::LineFactorSlot(count);
    const double* d = KxDrawDesc::Slots(area);
    // This slot behind the vertices holds an integer flag in the place of a double, so its bits
    // are read instead of its value being converted.
    if (*reinterpret_cast<const std::int64_t*>(d + after + 1))
        WritePolyline(area, m_polylineMode, m_zeroHeights, m_symbolClearance, shift);
    const KxPattern* pattern = KxDrawBase::GetAreaPattern(area);
    const QString name = pattern ? pattern->GetName().trimmed() : QString();
    // A missing pattern gives an empty name, so the right-hand side is not evaluated with a null
    // pointer. For the same reason `pattern` is valid wherever `solid` is false.
    const bool solid = name.isEmpty() || pattern->HasSolidStyle();
    // R12 has no HATCH: a solid fill goes out as SOLID triangles, a pattern leaves the outline alone.
    if (m_version == kR12) return solid ? WriteHatchAsSolids(area, shift) : 1;
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(area, vertices, 1);
    if (vertices.size() > 1 && vertices.front().x == vertices.back().x && vertices.front().y == vertices.back().y)
        vertices.pop_back();
    if (vertices.size() < 3) return 0;
    const double size = d[after + 3];
    // A size of 50.8 gives the pattern scale 2.
    const double scale = size / 25.4;
    const double angle = d[after + 4] + (noRotation || !m_pSheet ? 0.0 : m_pSheet->GetDxfAngle(0.0));
    DL_Attributes attributes = GetAttributes(area);
    // The fill keeps the area's layer and colour, but not a line type that would break up the
    // pattern lines.
    attributes.setLinetype("CONTINUOUS");
    attributes.setLinetypeScale(1.0);
    KxDxfStream& dw = *m_pWriter;
    WriteEntityHead("HATCH", attributes, "AcDbHatch");
    WritePoint3(10, 0.0, 0.0, 0.0);
    WritePoint3(210, 0.0, 0.0, 1.0);
    dw.dxfString(2, solid ? std::string("SOLID") : ToDxfText(KxPattern::MakeDxfName(name)));
    dw.dxfInt(70, solid ? 1 : 0);
    dw.dxfInt(71, 0);
    // One boundary path, of the polyline kind (92), with bulges (72) and closed (73). Since bulges
    // are announced, group 42 follows for each vertex even when it is zero, unlike in the
    // LWPOLYLINE.
    dw.dxfInt(91, 1);
    dw.dxfInt(92, 2);
    dw.dxfInt(72, 1);
    dw.dxfInt(73, 1);
    dw.dxfInt(93, static_cast<int>(vertices.size()));
    for (const tagPOLYVERTEX& v : vertices) {
        dw.dxfReal(10, ScaleForPSpace(shift + v.x));
        dw.dxfReal(20, ScaleForPSpace(v.y));
        dw.dxfReal(42, v.bulge);
    }
    // No source objects, in keeping with the 0 in group 71, which marks the hatch as not
    // associative.
    dw.dxfInt(97, 0);
    dw.dxfInt(75, 0);
    dw.dxfInt(76, 1);
    if (!solid) {
        dw.dxfReal(52, angle);
        dw.dxfReal(41, scale);
        dw.dxfInt(77, 0);
        // The pattern is anchored at the centre of the drawing's extents, or at the origin if they
        // are empty.
        const KxRect extents = m_extents.IsRectEmpty() ? KxRect(0.0, 0.0, 0.0, 0.0) : m_extents;
        pattern->WriteToDxf(this, extents.Center(), angle, size);
    }
    dw.dxfInt(98, 0);
    return 1;
}

// Triangulates the corners, sets the outline as the net's boundary and writes the triangles that
// remain visible. The refusals all come before the first SOLID, so a return of 0 means that
// nothing was written here.
int KxDXFWriter::WriteHatchAsSolids(const tagDRAWDESC* area, double shift)
{
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(area, vertices, 0);
    if (vertices.size() > 1 && vertices.front().x == vertices.back().x && vertices.front().y == vertices.back().y)
        vertices.pop_back();
    const auto count = static_cast<std::int64_t>(vertices.size());
    if (count < 3) return 0;
    // The outline's corners in a store of their own, in thousandths so that the net's tolerances fit plan units.
    KxFeedback& quiet = KxFeedback::Silent();
    KxPointArray store(1000, 0);
    store.InitFastLoad();
    for (std::int64_t k = 0; k < count; ++k) {
        const tagPOLYVERTEX& v = vertices[static_cast<std::size_t>(k)];
        const std::u16string name = QString::number(k).toStdU16String();
        // The shift goes into the stored coordinates, so it must not be added again when the
        // triangles are written.
        store.AddPoint(name.c_str(), (v.x + shift) * 1000.0, v.y * 1000.0, v.z * 1000.0, kDxfWriterEntitiesNetPoint,
                       nullptr, nullptr);
    }
    store.FinishFastLoad(quiet);
    KxDtmSimple net(&store);
    // Each corner must have become a point of the net; with a different count the boundary could
    // not follow the outline.
    if (store.DtmSubset().GetCount() != count || !net.TriangulateAll(1, quiet, 0.001, 0)) return 0;
    std::vector<std::int64_t> boundary;
    // Runs one step past the last corner to close the ring: four corners give the points of 0, 1,
    // 2, 3 and 0 again, the count + 1 numbers passed to SetBoundary.
    for (std::int64_t k = 0; k <= count; ++k) {
        const tagPOLYVERTEX& v = vertices[static_cast<std::size_t>(k % count)];
        // The point is looked up by position instead of assuming that the net keeps the outline's
        // order. The index gets 1 added to become a point number; 0 or less means that none was
        // found.
        const std::int64_t number = store.DtmSubset().GetNearestPoint((v.x + shift) * 1000.0, v.y * 1000.0, 1e-3) + 1;
        if (number <= 0) return 0;
        boundary.push_back(number);
    }
    // An outline that crosses itself is refused here.
    if (!net.SetBoundary(boundary.data(), count + 1, quiet)) return 0;
    DL_Attributes attributes = GetAttributes(area);
    attributes.setLinetype("CONTINUOUS");
    attributes.setLinetypeScale(1.0);
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::int64_t c = 0;
    // `restart` is 1 for the first call and 0 afterwards, so that the walk begins anew once and
    // then continues.
    for (int restart = 1; net.GetNextTriangle(&a, &b, &c, restart, nullptr); restart = 0) {
        // The triangles come with model indices from 0, the visibility asks for point numbers from 1.
        if (net.IsInvisibleTriangle(a + 1, b + 1, c + 1)) continue;
        WriteEntityHead("SOLID", attributes, "AcDbTrace");
        // A SOLID has four corners; repeating the third one makes it a triangle.
        const std::int64_t corners[4] = {a, b, c, c};
        for (int k = 0; k < 4; ++k) {
            double x = 0.0;
            double y = 0.0;
            double z = 0.0;
            net.GetPoint(corners[k], &x, &y, &z, nullptr, nullptr);
            // Back from thousandths to plan units; x already contains the shift.
            WritePoint3(10 + k, ScaleForPSpace(x * 0.001), ScaleForPSpace(y * 0.001), z * 0.001);
        }
    }
    return 1;
}

// Writes the edge lines if slot 3 is 1, then the strokes, and collects their handles for a group.
// The return value is 1 even if there are no strokes.
int KxDXFWriter::WriteSlope(tagDRAWDESC* e, int mode, int zeroHeights, double shift)
{
    if (!m_pWriter || !e || e->nType != kDrawSlope) return 0;
    const double* d = KxDrawDesc::Slots(e);
    std::vector<unsigned> members;
    if (d[3] == 1.0) {
        for (int which = 1; which <= 2; ++which) {
            tagDRAWDESC* edge = KxDrawBase::GetSlopeLine(e, which);
            if (!edge) continue;
            // GetAttributes reads these fields, so the edge goes out with the slope's layer, pen
            // and line type.
            edge->pLayer = e->pLayer;
            edge->dwPen = e->dwPen;
            edge->pResource = e->pResource;
            // Read before writing, because the next entity head takes this handle. For a POLYLINE
            // it is thus the handle of the polyline itself, not of a VERTEX.
            const auto handle = static_cast<unsigned>(m_pWriter->getNextHandle());
            if (WritePolyline(edge, mode, zeroHeights, 0, shift)) members.push_back(handle);
            // The edge is released here, after its last use.
            KxDrawBase::DeleteDrawItems(edge, 0);
        }
    }
    // The strokes, as two-vertex polylines of the slope's layer, pen, line type and line factor.
    const DL_Attributes attributes = PenAttributes(e->pLayer, e->dwPen, true, false,
                                                   static_cast<const KxLineType*>(e->pResource),
                                                   KxDrawBase::GetSlopeFactor(e));
    // One slot holds the index of the stroke count, and six coordinates per stroke follow that
    // count. If the count is in slot 20, the first stroke occupies slots 21 to 26 and the second
    // 27 to 32.
    const auto countSlot = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeIHSlot]);
    const auto strokes = static_cast<std::int64_t>(d[countSlot]);
    const double* s = d + countSlot + 1;
    for (std::int64_t i = 0; i < strokes; ++i, s += 6) {
        std::vector<tagPOLYVERTEX> vertices(2);
        vertices[0].x = s[0];
        vertices[0].y = s[1];
        vertices[0].z = s[2];
        vertices[1].x = s[3];
        vertices[1].y = s[4];
        vertices[1].z = s[5];
        const auto handle = static_cast<unsigned>(m_pWriter->getNextHandle());
        WriteVertices(vertices, false, 0, mode, zeroHeights, 0, shift, attributes);
        members.push_back(handle);
    }
    // A group refers to its members by handle, so without handles none is recorded. Both lists
    // must grow together: a name belongs to the member list at the same index.
    if (HasHandles()) {
        m_groupMembers.push_back(std::move(members));
        m_groupNames.push_back(kxw::Format(kxw::StringTable::Load(kDxfWriterEntitiesGroupId),
                                           static_cast<int>(m_groupNames.size() + 1)));
    }
    return 1;
}

// Takes the layer by name and leaves colour, weight and line type to it. The four corners go out
// under the codes 10 to 13; the heights stay unscaled.
int KxDXFWriter::Write3DFace(const tagFACE3D* face, const QString& layer)
{
    if (!m_pWriter || !face) return 0;
    const DL_Attributes attributes(MaskedLayerName(layer), 256, -1, -1, "BYLAYER");
    WriteEntityHead("3DFACE", attributes, "AcDbFace");
    for (int k = 0; k < 4; ++k)
        WritePoint3(10 + k, ScaleForPSpace(face->x[k]), ScaleForPSpace(face->y[k]), face->z[k]);
    // Group 70 with 0 leaves all four edges visible.
    m_pWriter->dxfInt(70, 0);
    return 1;
}
