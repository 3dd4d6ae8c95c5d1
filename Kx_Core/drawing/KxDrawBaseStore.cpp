// KxDrawBase: the layer handling of a drawing and the element list operations that read layers.
#include "drawing/KxDrawBase.h"

// No layer can be owned yet: nothing makes a pending or temporary layer before the layer table exists.
void KxOwnedLayerDelete::operator()(KxLayer*) const {}

void KxDrawBase::UpdateLayers() { m_pLayers = nullptr; }

void KxDrawBase::DeletePendingLayer()
{
    if (m_pCurLayer == m_pLayer.get())
        m_pCurLayer = nullptr;
    m_pLayer.reset();
}

std::uint32_t KxDrawBase::TableBackColor() { return 0xFFFFFFu; }

bool KxDrawBase::IsSameLayerName(const KxLayer* a, const KxLayer* b) { return a == b; }
