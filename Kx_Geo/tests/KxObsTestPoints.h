#pragma once
// KxObsTestPoints: a small point table for the observation tests - names in order, each with a network index
// (-1 none) and a position; the reference system (not owned) is null unless a test sets one; the selected points
// are kept as a set of indices, attribute texts by name and point.

#include "obs/KxObsPoints.h"
#include "obs/KxObsTarget.h"

#include <QHash>
#include <QList>
#include <QSet>

class KxObsTestPoints : public KxObsPoints
{
public:
    struct Point
    {
        QString name;
        std::int64_t net;
        double x, y, z;
    };
    explicit KxObsTestPoints(QList<Point> points) : m_points(std::move(points)) {}

    std::int64_t PointCount() const override { return m_points.size(); }
    std::int64_t FindPoint(const QString& name) const override
    {
        for (qsizetype i = 0; i < m_points.size(); ++i) {
            if (m_points[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    QString PointName(std::int64_t index) const override
    {
        return index >= 0 && index < m_points.size() ? m_points[index].name : QString();
    }
    std::int64_t NetIndex(std::int64_t index) const override { return m_points.at(index).net; }
    KxPoint3D Position(std::int64_t index) const override
    {
        const Point& p = m_points.at(index);
        return KxPoint3D(p.x, p.y, p.z);
    }
    bool HasUniqueNames() const override { return unique; }
    KxDatum* Datum() const override { return datum; }
    QString AttributeValue(std::int64_t index, const QString& name) const override
    {
        return attributes.value(name).value(index);
    }
    QString ObjectInfo(std::int64_t index) const override { return infos.value(index); }
    bool SetSelected(std::int64_t index, bool select) const override
    {
        if (selected.contains(index) == select)
            return false;
        if (select)
            selected.insert(index);
        else
            selected.remove(index);
        return true;
    }
    /// The names of the selected points in index order.
    QStringList SelectedNames() const
    {
        QStringList names;
        for (qsizetype i = 0; i < m_points.size(); ++i) {
            if (selected.contains(i))
                names.append(m_points[i].name);
        }
        return names;
    }

    QList<Point> m_points;
    bool unique = true;
    KxDatum* datum = nullptr;
    mutable QSet<std::int64_t> selected;
    /// Attribute texts by attribute name, then by point index.
    QHash<QString, QHash<std::int64_t, QString>> attributes;
    /// Object infos by point index.
    QHash<std::int64_t, QString> infos;
};

/// A target with the values its flags ask for taken from e (m), hz (gon) and dH (m or gon), sigma E as given and
/// sigmas of 0.3 mgon and 1 mm for direction and height difference.
inline KxObsTarget ObsTestTarget(const char* name, uint32_t flags, double e, double hz, double dH = 0,
                                 double sigma = 0.003)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.e = e;
    t.hz = hz;
    t.dH = dH;
    t.sigmaE = sigma;
    t.sigmaHz = 0.0003;
    t.sigmaDH = 0.001;
    return t;
}
