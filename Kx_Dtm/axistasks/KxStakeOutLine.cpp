/*
 * Copies a project polyline with its point names, plan positions and validity bits into an object
 * of its own, so that the set-out can read it without the project.
 */
#include "axistasks/KxStakeOutLine.h"

#include "api/KxProject.h"
#include "geometry/KxPoint3D.h"

KxStakeOutLine KxStakeOutLine::FromProject(const KxProject& project, std::int64_t line)
{
    KxStakeOutLine result;
    if (line < 0 || line >= project.GetLineCount(0)) return result;
    result.m_name = project.GetLineName(line);
    const std::int64_t count = project.GetLineVertexCount(line);
    result.m_vertices.reserve(static_cast<std::size_t>(count));
    for (std::int64_t n = 0; n < count; ++n) {
        const std::int64_t point = project.GetLineVertex(line, n);
        const KxPoint3D position = project.GetPoint3D(point);
        KxStakeOutVertex vertex;
        vertex.name = project.GetPointName(point, 0);
        // Only the plan position is taken over; the validity is passed on as it stands, and no
        // vertex is left out because of it.
        vertex.x = position.x;
        vertex.y = position.y;
        vertex.validity = project.GetPointValidity(point);
        result.m_vertices.push_back(vertex);
    }
    return result;
}

QString KxStakeOutLine::Info() const
{
    return QStringLiteral("Polygon %1 (%2 Punkte)").arg(m_name).arg(static_cast<qint64>(m_vertices.size()));
}
