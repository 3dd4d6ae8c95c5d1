/*
 * Queues the angle unit's key, then binds it to its section to load it; Save writes nothing while
 * unbound.
 */
#include "files/KxPersistTermSettings.h"

namespace
{
const QString kTermSettingsSection = QStringLiteral("Terms");
}

void KxPersistTermSettings::Load(int* angleUnit)
{
    m_persist.LoadINI(QStringLiteral("ANGLEUNIT"), angleUnit);
    m_persist.LoadINI(1, kTermSettingsSection, m_binding);
}

void KxPersistTermSettings::Save()
{
    if (m_binding.IsBound())
        m_persist.SaveINI(kTermSettingsSection, 0);
}
