// KxStoredSettings: a settings section's keys set for a test and given back.

#include "testsupport/KxStoredSettings.h"

#include "files/KxPersistence.h"
#include "utilities/KxServices.h"

#include <utility>

// Reset reads each stored value into a kept slot and then writes the starting value; Restore
// writes the kept slots back. Slots and keys are paired by index, so the lists must keep their
// order and size. Without a persistence service both do nothing and StoredFlag gives -1.
KxStoredSettings::KxStoredSettings(QString section, std::vector<Text> texts, std::vector<Flag> flags)
    : m_section(std::move(section)), m_texts(std::move(texts)), m_flags(std::move(flags)), m_keptTexts(m_texts.size()),
      m_keptFlags(m_flags.size())
{
    // Until the first Reset the slots hold the starting values, so a Restore before it writes
    // those.
    for (std::size_t i = 0; i < m_texts.size(); ++i)
        m_keptTexts[i] = m_texts[i].initial;
    for (std::size_t i = 0; i < m_flags.size(); ++i)
        m_keptFlags[i] = m_flags[i].initial;
}

void KxStoredSettings::Reset()
{
    KxPersistence* persist = KxServices::Get().GetPersist();
    if (!persist) return;
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        // The load must precede the save, or the stored value would be lost. A second Reset
        // without a Restore between them overwrites the kept values.
        persist->LoadKey(1, m_section, m_texts[i].key, &m_keptTexts[i]);
        QString value = m_texts[i].initial;
        persist->SaveKey(1, m_section, m_texts[i].key, &value);
    }
    for (std::size_t i = 0; i < m_flags.size(); ++i) {
        persist->LoadKey(1, m_section, m_flags[i].key, &m_keptFlags[i]);
        int value = m_flags[i].initial;
        persist->SaveKey(1, m_section, m_flags[i].key, &value);
    }
}

void KxStoredSettings::Restore()
{
    KxPersistence* persist = KxServices::Get().GetPersist();
    if (!persist) return;
    for (std::size_t i = 0; i < m_texts.size(); ++i)
        persist->SaveKey(1, m_section, m_texts[i].key, &m_keptTexts[i]);
    for (std::size_t i = 0; i < m_flags.size(); ++i)
        persist->SaveKey(1, m_section, m_flags[i].key, &m_keptFlags[i]);
}

int KxStoredSettings::StoredFlag(const QString& key) const
{
    int value = -1;
    if (KxPersistence* persist = KxServices::Get().GetPersist()) persist->LoadKey(1, m_section, key, &value);
    return value;
}
