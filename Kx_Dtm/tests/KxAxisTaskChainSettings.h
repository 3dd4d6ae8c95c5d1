#pragma once
// Keys of one settings section of the whole chain (scope 2, the project file before the user's) set to a test's
// starting values and given back afterwards, for the dialogs that keep their values in the chain.

#include "files/KxPersistence.h"
#include "utilities/KxServices.h"

#include <QString>

#include <utility>
#include <vector>

namespace axistasksettings
{
class ChainSettings
{
public:
    ChainSettings(QString section, std::vector<std::pair<QString, QString>> keys)
        : m_section(std::move(section)), m_keys(std::move(keys))
    {}
    void Reset()
    {
        KxPersistence* persist = KxServices::Get().GetPersist();
        if (!persist) return;
        m_kept.clear();
        for (auto& [key, initial] : m_keys) {
            QString kept = initial;
            persist->LoadKey(2, m_section, key, &kept);
            m_kept.push_back(kept);
            QString value = initial;
            persist->SaveKey(2, m_section, key, &value);
        }
    }
    void Restore()
    {
        KxPersistence* persist = KxServices::Get().GetPersist();
        if (!persist) return;
        for (std::size_t i = 0; i < m_kept.size(); ++i)
            persist->SaveKey(2, m_section, m_keys[i].first, &m_kept[i]);
    }
    /// The stored text of the key, empty when none.
    QString Stored(const QString& key) const
    {
        QString value;
        if (KxPersistence* persist = KxServices::Get().GetPersist()) persist->LoadKey(2, m_section, key, &value);
        return value;
    }

private:
    QString m_section;
    std::vector<std::pair<QString, QString>> m_keys;
    std::vector<QString> m_kept;
};
} // namespace axistasksettings
