#pragma once
// KxPointRenaming: the new names a naming task gives to points, and their commit as one renaming step of the
// project (new names, old names and point indices; undo kind 8), which takes back every old name at once. The
// commit goes through KxNameCutCheck: when cutting the names to the usable length of point names would give
// different points the same name, the user is told and nothing is renamed.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxCoorBase;
class KxFeedback;

class KxPointRenaming
{
public:
    void Clear();
    /// The point (store index) is to get the name (trimmed).
    void Add(std::int64_t point, const QString& name);
    std::int64_t GetCount() const { return static_cast<std::int64_t>(m_points.size()); }
    const std::vector<std::int64_t>& GetPoints() const { return m_points; }
    const QStringList& GetNames() const { return m_names; }

    /// Renames the points in one undo step after releasing the edit lock; questions carry the help id. 0 when
    /// there is nothing to rename, when cut names clash (the user is told through the feedback) or when the
    /// project refuses.
    int Apply(KxCoorBase& base, unsigned helpId, KxFeedback& feedback) const;

private:
    std::vector<std::int64_t> m_points;
    QStringList m_names;
};
