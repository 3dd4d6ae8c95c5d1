#include "dxf/KxDxfEntityCollector.h"

#include "app/KxReports.h"
#include "dxf/KxDxfParser.h"
#include "platform/KxStringTable.h"

#include <cmath>

namespace
{
constexpr unsigned kDxfCollectorMeshId = 5316;
constexpr unsigned kDxfCollectorEmptyPolylineId = 5317;
} // namespace

void KxDxfEntityCollector::addBlock(const DL_BlockData& d)
{
    Flush();
    if ((d.flags & 3) == 1 || (d.flags & 0x1C)) m_unusableBlocks.insert(d.name);
}

bool KxDxfEntityCollector::Begin(int type)
{
    Flush();
    // Only visible entities of model space are converted; the others are passed over with their vertices.
    if (sectionName != "ENTITIES" || attributes.isInPaperSpace() || extras.visibility > 0) return false;
    m_type = type;
    const double* n = getExtrusion()->getDirection();
    m_extrusion = {n[0], n[1], n[2]};
    m_elevation = getExtrusion()->getElevation();
    BeginEntity();
    return true;
}

void KxDxfEntityCollector::Flush()
{
    const int type = m_type;
    m_type = 0;
    if (type == kDxfPolyline || type == kDxfSpline || type == kDxfMLine || type == kDxfInsert ||
        type == kDxfMText || type == kDxfHatch)
        Convert(type);
    m_vertices.clear();
    ClearEntity();
}

void KxDxfEntityCollector::addPolyline(const DL_PolylineData& d)
{
    if (Begin(kDxfPolyline)) m_flags = d.flags;
}

void KxDxfEntityCollector::addVertex(const DL_VertexData& d)
{
    if (m_type == kDxfPolyline) m_vertices.push_back(VertexOf(d));
}

void KxDxfEntityCollector::addSpline(const DL_SplineData& d)
{
    if (Begin(kDxfSpline)) m_flags = d.flags;
}

void KxDxfEntityCollector::addControlPoint(const DL_ControlPointData& d)
{
    if (m_type == kDxfSpline) m_vertices.push_back(KxDxfVertex::At(d.x, d.y, d.z));
}

void KxDxfEntityCollector::addMLine(const KxDxfMLineData& d)
{
    if (Begin(kDxfMLine)) m_flags = d.flags;
}

void KxDxfEntityCollector::addMLineVertex(const KxDxfMLineVertexData& d)
{
    if (m_type != kDxfMLine) return;
    // Of coincident vertices the first stays.
    if (!m_vertices.empty()) {
        const KxDxfVertex& last = m_vertices.back();
        if (std::hypot(std::hypot(last.x - d.x, last.y - d.y), last.z - d.z) < 1e-5) return;
    }
    m_vertices.push_back(KxDxfVertex::At(d.x, d.y, d.z));
}

void KxDxfEntityCollector::addInsert(const DL_InsertData& d)
{
    if (Begin(kDxfInsert)) m_insert = d;
}

bool KxDxfEntityCollector::PolylineReadable(KxReports* reports) const
{
    const unsigned id = (m_flags & 16) ? kDxfCollectorMeshId : m_vertices.empty() ? kDxfCollectorEmptyPolylineId : 0;
    if (id && reports) reports->WriteError(2, QStringLiteral("DxfRead"), kxw::StringTable::Load(id));
    return id == 0;
}

KxDxfPath KxDxfEntityCollector::FaceOutline(const DL_3dFaceData& d)
{
    KxDxfPath face;
    for (int i = 0; i < 3; ++i)
        face.Add(d.x[i], d.y[i], d.z[i], 0.0);
    if (d.x[3] != d.x[2] || d.y[3] != d.y[2] || d.z[3] != d.z[2]) face.Add(d.x[3], d.y[3], d.z[3], 0.0);
    face.Add(d.x[0], d.y[0], d.z[0], 0.0);
    return face;
}
