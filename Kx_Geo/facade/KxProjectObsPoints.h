#pragma once
// KxProjectObsPoints: the project's points as the observation store sees them, over the project face KxProject.
// Points are counted in the project's point store where it has one (the project's own count is that of its views, 0
// while they are locked), network indices come from the store's network subset; the face offers no check of unique
// names yet, so names count as unique.

#include "obs/KxObsPoints.h"

class KxProject;

class KxProjectObsPoints : public KxObsPoints
{
public:
    explicit KxProjectObsPoints(KxProject& project) : m_project(project) {}

    std::int64_t PointCount() const override;
    std::int64_t FindPoint(const QString& name) const override;
    QString PointName(std::int64_t index) const override;
    std::int64_t NetIndex(std::int64_t index) const override;
    KxPoint3D Position(std::int64_t index) const override;
    bool HasUniqueNames() const override;
    QString AttributeValue(std::int64_t index, const QString& name) const override;
    QString ObjectInfo(std::int64_t index) const override;
    bool SetSelected(std::int64_t index, bool select) const override;
    KxDatum* Datum() const override;

private:
    KxProject& m_project;
};
