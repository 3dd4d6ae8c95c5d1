#pragma once
// KxObsNameTable: the distinct point names of the observations, sorted in the project's name order
// (KxPointArray::CompareName over 16 characters). Names that compare equal under the running name rule are one
// entry, kept as first added. Every name added is found again through a hash of its exact text; other spellings
// by binary search under the name rule.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>

class KxObsData;

class KxObsNameTable
{
public:
    /// Adds the name; call Finish before the first Find.
    void Add(const QString& name) { m_names.append(name); }
    /// Sorts the names and drops doubles.
    void Finish();
    /// Every station and target name of the store, finished.
    static KxObsNameTable OfStore(const KxObsData& store);

    std::int64_t GetCount() const { return m_names.size(); }
    const QString& GetName(std::int64_t index) const { return m_names.at(index); }
    const QStringList& GetNames() const { return m_names; }
    /// The index of the name, -1 when absent.
    std::int64_t Find(const QString& name) const;

private:
    QStringList m_names;
    QHash<QString, std::int64_t> m_index; ///< exact text of every name added -> its entry

};
