#include "dxf/KxDxfPointImport.h"

#include "app/KxReports.h"
#include "dxf/KxDXFReader.h"
#include "dxf/KxDXFfile.h"
#include "dxf/KxDxfConversion.h"
#include "dxf/KxDxfGeometry.h"
#include "dxf/KxDxfLayer.h"
#include "dxf/KxDxfParser.h"
#include "dxf/KxDxfPointStore.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned kDxfPointFlattenedId = 5315;
constexpr unsigned kDxfPointTiltedArcId = 5318;
constexpr unsigned kDxfPointTiltedCircleId = 5319;
constexpr unsigned kDxfPointSplineId = 5323;
constexpr double kDxfPointSmallCircle = 0.001;

KxDxfPath DxfPointOne(double x, double y, double z)
{
    KxDxfPath path;
    path.Add(x, y, z, 0.0);
    return path;
}
} // namespace

KxDxfPointImport::KxDxfPointImport(KxDxfPointStore& store, const QStringList& names, bool fromBlocks,
                                   KxReports* reports)
    : m_store(store), m_names(names), m_fromBlocks(fromBlocks), m_pReports(reports)
{}

template <class... A> void KxDxfPointImport::Warn(unsigned id, const A&... args)
{
    if (m_pReports)
        m_pReports->WriteError(2, QStringLiteral("DxfRead"), kxw::Format(kxw::StringTable::Load(id), args...));
}

// Names the line that the next successful StoreLine() will store. Callers that warn must take it
// before storing: with m_nextLine at 7 a stored arc moves it to 8, and the warning would name the
// wrong line.
QString KxDxfPointImport::LineName() const
{
    return KxDXFfile::MakeLineName(m_nextLine).trimmed();
}

// The store finds its row by exact layer name, so the name is decoded and trimmed here once for
// the whole entity.
void KxDxfPointImport::BeginEntity()
{
    m_layer = KxDXFReader::DecodeText(attributes.getLayer()).trimmed();
    if (m_layer.isEmpty()) m_layer = QStringLiteral("LAYER0");
}

void KxDxfPointImport::Convert(int type)
{
    switch (type) {
    case kDxfPolyline: PolylineToPoints(); break;
    case kDxfSpline: SplineToPoints(); break;
    case kDxfMLine: MLineToPoints(); break;
    case kDxfInsert: InsertToPoints(); break;
    default: break;
    }
}

// An empty path, or a layer row that is missing or not selected, leaves the number free for the
// next line. The stored lines are thus numbered without gaps, and callers neither warn about nor
// count a line that was not stored.
bool KxDxfPointImport::StoreLine(int kind, int closed, const KxDxfPath& points)
{
    if (points.Size() == 0 || !m_store.StoreEntityPoints(m_layer, m_nextLine, kind, closed, points, nullptr))
        return false;
    ++m_nextLine;
    return true;
}

void KxDxfPointImport::addPoint(const DL_PointData& d)
{
    if (!Begin(kDxfPoint)) return;
    m_type = 0;
    m_store.StoreEntityPoints(m_layer, 0, KxDxfLayer::kPoint, 0, DxfPointOne(d.x, d.y, d.z), nullptr);
}

void KxDxfPointImport::addLine(const DL_LineData& d)
{
    if (!Begin(kDxfLine)) return;
    m_type = 0;
    KxDxfPath line = DxfPointOne(d.x1, d.y1, d.z1);
    line.Add(d.x2, d.y2, d.z2, 0.0);
    StoreLine(KxDxfLayer::kLine, 0, line);
}

void KxDxfPointImport::addArc(const DL_ArcData& d)
{
    // The raw angles are compared, so 90 to 90 is dropped while 0 to 360 differs by 360 and
    // passes.
    if (std::fabs(d.angle1 - d.angle2) < 1e-6 || std::fabs(d.radius) < 1e-6) return;
    if (!Begin(kDxfArc)) return;
    m_type = 0;
    const KxDxfPath arc =
        KxDxfGeometry::Arc(d.cx, d.cy, d.cz, d.radius, d.angle1, d.angle2, m_extrusion, m_fromBlocks);
    const QString name = LineName();
    if (StoreLine(KxDxfLayer::kArc, 0, arc) && arc.approximated && !m_fromBlocks) Warn(kDxfPointTiltedArcId, name);
}

void KxDxfPointImport::addCircle(const DL_CircleData& d)
{
    if (!Begin(kDxfCircle)) return;
    m_type = 0;
    // The centre always, as a point of its own; the outline unless the circle is very small.
    std::vector<double> xs{d.cx}, ys{d.cy}, zs{d.cz};
    if (!KxDxfGeometry::IsUp(m_extrusion)) KxDxfConversion::TransformByExtrusion(m_extrusion, xs, ys, zs, false);
    m_store.StoreEntityPoints(m_layer, 0, KxDxfLayer::kCircle, 0, DxfPointOne(xs[0], ys[0], zs[0]), nullptr);
    // The negated comparison also ends here for a NaN radius; 0.0005 leaves just the centre, 0.001
    // goes on to the outline.
    if (!(d.radius >= kDxfPointSmallCircle) || m_fromBlocks) return;
    const KxDxfPath circle = KxDxfGeometry::Circle(d.cx, d.cy, d.cz, d.radius, m_extrusion);
    const QString name = LineName();
    if (StoreLine(KxDxfLayer::kCircle, 1, circle) && circle.approximated) Warn(kDxfPointTiltedCircleId, name);
}

void KxDxfPointImport::addEllipse(const DL_EllipseData& d)
{
    if (!Begin(kDxfEllipse)) return;
    m_type = 0;
    StoreLine(KxDxfLayer::kEllipse, 0,
              KxDxfGeometry::Ellipse(d.cx, d.cy, d.cz, d.mx, d.my, d.mz, d.ratio, d.angle1, d.angle2, m_extrusion));
}

void KxDxfPointImport::PolylineToPoints()
{
    if (!PolylineReadable(m_pReports)) return;
    if (m_flags & 64) {
        // One closed line per face, without its first point repeated.
        std::vector<KxDxfPath> faces;
        KxDxfGeometry::PolyfaceFaces(m_vertices, faces);
        for (KxDxfPath& face : faces) {
            // The four arrays shrink together because the store reads them with one index; a face
            // of five points becomes four.
            for (std::vector<double>* values : {&face.xs, &face.ys, &face.zs, &face.bulges})
                if (values->size() > 1) values->pop_back();
            StoreLine(KxDxfLayer::kPoly, 1, face);
        }
        return;
    }
    KxDxfPath path = KxDxfGeometry::Polyline(m_flags, m_vertices, m_extrusion);
    const bool closed = (m_flags & 1) != 0;
    if (m_flags & 8) std::fill(path.bulges.begin(), path.bulges.end(), 0.0);
    if (closed && path.Size() > 1) {
        // The closing vertex is kept only where the closing segment is an arc.
        const std::size_t last = path.Size() - 2;
        // Here last is the vertex before the repeated first one. A closed square has 5 points, so
        // last is 3: with bulge 0 there the fifth point goes and the closed value 1 implies the
        // final side; with bulge 1 it stays as the end of the arc.
        if (path.bulges[last] == 0.0)
            for (std::vector<double>* values : {&path.xs, &path.ys, &path.zs, &path.bulges})
                values->pop_back();
    } else if (!path.bulges.empty()) {
        // No segment follows the last vertex, and a bulge left here would make the store add an
        // arc record after it.
        path.bulges.back() = 0.0;
    }
    const QString name = LineName();
    if (StoreLine(KxDxfLayer::kPoly, closed ? 1 : 0, path) && path.flattened && path.arcVertices > 0 &&
        !m_fromBlocks)
        Warn(kDxfPointFlattenedId, name);
}

void KxDxfPointImport::SplineToPoints()
{
    const QString name = LineName();
    if (StoreLine(KxDxfLayer::kSpline, (m_flags & 1) ? 1 : 0, KxDxfGeometry::SplinePoints(m_vertices, false)))
        Warn(kDxfPointSplineId, name);
}

void KxDxfPointImport::add3dFace(const DL_3dFaceData& d)
{
    if (!Begin(kDxf3dFace)) return;
    m_type = 0;
    StoreLine(KxDxfLayer::kFace, 0, FaceOutline(d));
}

void KxDxfPointImport::MLineToPoints()
{
    KxDxfPath path;
    for (const KxDxfVertex& v : m_vertices)
        path.Add(v.x, v.y, v.z, 0.0);
    if (StoreLine(KxDxfLayer::kMLine, m_flags & 2, path)) ++m_mlines;
}

void KxDxfPointImport::addAttribute(const DL_AttributeData& d)
{
    // The callbacks that convert at once set m_type to 0, so an attribute reported after one of
    // them is ignored.
    if (m_type == kDxfInsert)
        m_attributes.push_back({KxDXFReader::DecodeText(d.tag), KxDXFReader::DecodeText(d.text),
                                extras.attributeFlags});
}

void KxDxfPointImport::InsertToPoints()
{
    if (IsUnusableBlock(m_insert.name)) return;
    const QString block = KxDXFReader::DecodeText(m_insert.name).trimmed();
    std::vector<double> xs{m_insert.ipx}, ys{m_insert.ipy}, zs{m_insert.ipz};
    if (!KxDxfGeometry::IsUp(m_extrusion)) KxDxfConversion::TransformByExtrusion(m_extrusion, xs, ys, zs, false);
    // The list lives only for this call; the store reads it through the pointer before returning.
    const QStringList values = KxDxfInsert::PointValues(m_names, m_attributes, block);
    m_store.StoreEntityPoints(m_layer, 0, KxDxfLayer::kInsert, 0, DxfPointOne(xs[0], ys[0], zs[0]), &values);
}
