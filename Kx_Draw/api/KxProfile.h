#pragma once
// KxProfile: one profile of a project (a long section along an alignment or a cross section at a station) - the
// least of it that the project database makes: its alignments, name and kind, and its points in the order of their
// stations (long sections) or offsets (cross sections). The library that builds the profiles works on the same
// class.

#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxAxes;

class KxProfile
{
public:
    /// The kinds of profile.
    enum Type
    {
        kLongSection = 2,
        kCrossSection = 3
    };
    /// A point of the profile: name, offset from the alignment and station (m), height (m), object information and
    /// validity (bits 1 and 2 position, 4 height).
    struct Point
    {
        QString name;
        double offset = 0.0;
        double station = 0.0;
        double height = 0.0;
        tag_OBJINFO info;
        unsigned validity = 0;
    };
    /// Two points within this distance (m) in offset, station and height, of equal validity and name, are one.
    static constexpr double kTolerance = 5e-5;

    KxProfile(KxAxes* axes, const QString& name, int type);
    /// A profile at its place along the alignment - the station of a cross section or the offset of a long
    /// section (m) - and whether it follows the alignment's geometry.
    KxProfile(KxAxes* axes, const QString& name, int type, double position, bool linked);
    virtual ~KxProfile() = default;

    KxAxes* GetAxes() const { return m_axes; }
    const QString& GetName() const { return m_name; }
    int GetType() const { return m_type; }
    /// The station (cross section) or offset (long section) the profile was made at (m); 0 when not given.
    double GetPosition() const { return m_position; }
    /// Whether the profile follows its alignment's geometry.
    bool IsLinked() const { return m_linked; }

    /// Adds a point (the validity masked with 7) at its place: after every point of a station (cross section: an
    /// offset) not above its own, and among points of one offset in a cross section by rising height. A point
    /// equal to one met before that place is not added again; the index of the new or the equal point.
    std::int64_t AddPoint(const QString& name, double offset, double station, double height, const tag_OBJINFO* info,
                          unsigned validity);
    std::int64_t GetPointCount() const { return static_cast<std::int64_t>(m_points.size()); }
    const Point& GetPoint(std::int64_t index) const { return m_points[static_cast<std::size_t>(index)]; }
    /// The index of the first point within the tolerances (m) of the station and the offset; -1 when none.
    std::int64_t GetPointAt(double station, double offset, double stationTolerance, double offsetTolerance) const;

private:
    bool GoesBefore(const Point& point, const Point& existing) const;

    KxAxes* m_axes;
    QString m_name;
    int m_type;
    double m_position = 0.0;
    bool m_linked = false;
    std::vector<Point> m_points;
};
