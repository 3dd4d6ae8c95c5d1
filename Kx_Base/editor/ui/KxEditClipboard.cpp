#include "editor/ui/KxEditClipboard.h"

#include "editor/ui/KxEditCore.h"

KxEditClipboard::KxEditClipboard(KxEditCore& core) : m_core(core) {}

KxEditClipboard::~KxEditClipboard() = default;

KxEditClipboard& KxEditCore::Clipboard()
{
    if (!m_pClipboard) m_pClipboard = std::make_unique<KxEditClipboard>(*this);
    return *m_pClipboard;
}
