#pragma once
// KxObsPoints: what the observation store needs of its project's points - lookup by name, names, network indices,
// positions and attribute values, the selection of points, and the project's reference system for the reductions.
// The geodetic facade hands the project's point store through it; tests hand a small table.

#include "geometry/KxPoint3D.h"

#include <QString>
#include <cstdint>

class KxDatum;

class KxObsPoints
{
public:
    KxObsPoints() = default;
    virtual ~KxObsPoints() = default;
    KxObsPoints(const KxObsPoints&) = delete;
    KxObsPoints& operator=(const KxObsPoints&) = delete;

    /// The number of points.
    virtual std::int64_t PointCount() const = 0;
    /// The index of the first point of the name, -1 when none.
    virtual std::int64_t FindPoint(const QString& name) const = 0;
    /// The point's name without trailing blanks; empty for an index out of range.
    virtual QString PointName(std::int64_t index) const = 0;
    /// The 0-based network index of the point, -1 when it takes no part in the network.
    virtual std::int64_t NetIndex(std::int64_t index) const = 0;
    /// The point's position (m, x east, y north, z height); unset components 1e100.
    virtual KxPoint3D Position(std::int64_t index) const = 0;
    /// False when two points share a name, so that observations cannot be bound to points.
    virtual bool HasUniqueNames() const = 0;
    /// The text of the named attribute of the point's object information; empty when it has none.
    virtual QString AttributeValue(std::int64_t /*index*/, const QString& /*name*/) const { return QString(); }
    /// The point's object type and attributes in the object-type text form; empty when it has none.
    virtual QString ObjectInfo(std::int64_t /*index*/) const { return QString(); }
    /// Selects or deselects the project point (the project's selection, not this table); true when it changed.
    virtual bool SetSelected(std::int64_t /*index*/, bool /*select*/) const { return false; }
    /// The project's reference system (not owned), null when it has none.
    virtual KxDatum* Datum() const { return nullptr; }
};
