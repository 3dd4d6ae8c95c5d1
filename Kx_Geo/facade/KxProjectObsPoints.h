#pragma once
// KxProjectObsPoints: the project's points as the observation store sees them, over the project face KxProject.
// The face offers no network indices and no check of unique names yet: every point counts as outside the network
// and names as unique, until the project answers them.

#include "obs/KxObsPoints.h"

class KxProject;

class KxProjectObsPoints : public KxObsPoints
{
public:
    explicit KxProjectObsPoints(const KxProject& project) : m_project(project) {}

    std::int64_t PointCount() const override;
    std::int64_t FindPoint(const QString& name) const override;
    QString PointName(std::int64_t index) const override;
    std::int64_t NetIndex(std::int64_t index) const override;
    KxPoint3D Position(std::int64_t index) const override;
    bool HasUniqueNames() const override;

private:
    const KxProject& m_project;
};
