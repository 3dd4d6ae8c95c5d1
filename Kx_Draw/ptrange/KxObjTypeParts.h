#pragma once
// KxObjTypeParts: the parts of a project beside its points and polylines whose object types a replacement table
// changes: the profiles and the observations. Counting (apply 0) tells how many object types a part would replace,
// applying (apply 1) replaces them and answers the number replaced; a part that is absent or holds nothing answers
// 0. KxProjectObjTypeParts reaches them through the project's faces; tests hand recording doubles.

#include <QHash>
#include <QString>
#include <cstdint>

class KxCoorBase;

class KxObjTypeParts
{
public:
    virtual ~KxObjTypeParts() = default;
    /// The project has profiles.
    virtual bool HasProfiles() const = 0;
    /// The observations hold terrestrial (kind 2) or GNSS (kind 3) data.
    virtual bool HasObservations() const = 0;
    virtual std::int64_t ReplaceInProfiles(const QHash<QString, QString>& map, int apply) = 0;
    virtual std::int64_t ReplaceInObservations(const QHash<QString, QString>& map, int apply) = 0;
};

/// The profiles and observations of a project through its faces (KxProfiles, KxGeo).
class KxProjectObjTypeParts : public KxObjTypeParts
{
public:
    explicit KxProjectObjTypeParts(KxCoorBase& project) : m_project(project) {}
    bool HasProfiles() const override;
    bool HasObservations() const override;
    std::int64_t ReplaceInProfiles(const QHash<QString, QString>& map, int apply) override;
    std::int64_t ReplaceInObservations(const QHash<QString, QString>& map, int apply) override;

private:
    KxCoorBase& m_project;
};
