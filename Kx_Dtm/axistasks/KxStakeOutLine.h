#pragma once
// KxStakeOutLine: the base polyline of a set-out against a polygon, taken from a polyline of the project: its name
// and its vertices with the names and positions of their points, in vertex order. The set-out lists every side of
// it with the set-out points near that side (KxAxis::StakeOut, "Axis.StakeOut2" and "Axis.StakeOut3").
// UI thread only.

#include "axis/KxAxisOffsetPoints.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxProject;

class KxStakeOutLine
{
public:
    KxStakeOutLine() = default;
    /// The polyline at the index of the project; an empty line for an index the project does not hold.
    static KxStakeOutLine FromProject(const KxProject& project, std::int64_t line);

    bool IsEmpty() const { return m_vertices.empty(); }
    const QString& Name() const { return m_name; }
    const std::vector<KxStakeOutVertex>& Vertices() const { return m_vertices; }
    /// "Polygon <name> (<vertex count> Punkte)".
    QString Info() const;

private:
    QString m_name;
    std::vector<KxStakeOutVertex> m_vertices;
};
