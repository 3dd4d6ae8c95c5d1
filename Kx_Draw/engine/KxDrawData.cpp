/*
 * Keeps the scene layers as a list of pointers without nulls or duplicates. A choice among them is
 * answered from the list while it holds none or one, so the installed chooser runs only from two
 * layers on.
 */
#include "engine/KxDrawData.h"

#include <algorithm>

KxDrawData::KxDrawData() = default;

KxDrawData::~KxDrawData() = default;

void KxDrawData::AddSceneLayer(KxLayer* layer)
{
    if (layer && !IsSceneLayer(layer)) m_arrSceneLayers.push_back(layer);
}

int KxDrawData::IsSceneLayer(const KxLayer* layer) const
{
    if (!layer) return 0;
    return std::find(m_arrSceneLayers.begin(), m_arrSceneLayers.end(), layer) != m_arrSceneLayers.end() ? 1 : 0;
}

KxLayer* KxDrawData::SelectSceneLayer(KxLayer* current) const
{
    if (m_arrSceneLayers.empty()) return nullptr;
    if (m_arrSceneLayers.size() == 1) return m_arrSceneLayers.front();
    return m_sceneLayerChooser ? m_sceneLayerChooser(m_arrSceneLayers, current) : nullptr;
}
