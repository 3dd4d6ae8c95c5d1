#pragma once
// A project double for the geodetic facade's tests: named points with plan positions and heights (a point without
// a position is unset), an optional reference system and an optional network part.

#include "KxPointsOnlyProject.h"

#include "api/KxCoorFacade.h"
#include "geometry/KxPoint3D.h"
#include "obs/KxObsTarget.h"

#include <QList>
#include <QString>

class KxGeoFacadeTestProject : public KxPointsOnlyProject
{
public:
    struct Point
    {
        QString name;
        double x, y, z;
        bool placed = true; ///< false: the point has no coordinates
    };
    QList<Point> points;
    KxDatum* datum = nullptr;
    KxCoorFacade* net = nullptr;

    void Add(const char* name, double x, double y, double z = 0) { points.append({QString::fromLatin1(name), x, y, z}); }
    void AddUnplaced(const char* name) { points.append({QString::fromLatin1(name), 0, 0, 0, false}); }

    std::int64_t GetPointCount() const override { return points.size(); }
    KxPoint3D GetPoint3D(std::int64_t index) const override
    {
        if (index < 0 || index >= points.size() || !points[index].placed)
            return KxPoint3D();
        const Point& p = points[index];
        return KxPoint3D(p.x, p.y, p.z);
    }
    std::uint32_t GetPointValidity(std::int64_t index) const override
    {
        return index >= 0 && index < points.size() && points[index].placed ? 7 : 0;
    }
    QString GetPointName(std::int64_t index, int) const override
    {
        return index >= 0 && index < points.size() ? points[index].name : QString();
    }
    std::int64_t GetPointIndex(const QString& name, std::int64_t range[2]) const override
    {
        std::int64_t found = -1;
        for (std::int64_t i = 0; i < points.size() && found < 0; ++i)
            found = points[i].name == name ? i : -1;
        if (range)
            range[0] = range[1] = found;
        return found;
    }
    KxPointArray* GetPointArray() override { return nullptr; }
    KxDatum* GetDatum() const override { return datum; }
    KxCoorFacade* GetFacade(KxCoorFacadeKind kind) const override
    {
        return kind == KxCoorFacadeKind::Net ? net : nullptr;
    }
};

/// A target with the values of the flags (distance e in m, direction hz in gon, height difference dh in m) and
/// standard deviations for each.
inline KxObsTarget KxGeoFacadeTestTarget(const char* name, std::uint32_t flags, double e, double hz, double dh = 0)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.e = e;
    t.hz = hz;
    t.dH = dh;
    t.sigmaE = 0.003;
    t.sigmaHz = 0.0003;
    t.sigmaDH = 0.001;
    return t;
}
