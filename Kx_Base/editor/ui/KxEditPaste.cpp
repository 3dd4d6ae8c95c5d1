#include "editor/ui/KxEditPaste.h"

#include "editor/ui/KxEditCore.h"

KxEditPaste::KxEditPaste(KxEditCore& core) : m_core(core) {}

KxEditPaste::~KxEditPaste() = default;

KxEditPaste& KxEditCore::Pasting()
{
    if (!m_pPaste) m_pPaste = std::make_unique<KxEditPaste>(*this);
    return *m_pPaste;
}
