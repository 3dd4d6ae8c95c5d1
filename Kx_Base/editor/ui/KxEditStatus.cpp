#include "editor/ui/KxEditStatus.h"

#include "editor/ui/KxEditCore.h"

KxEditStatus::KxEditStatus(KxEditCore& core) : m_core(core) {}

KxEditStatus::~KxEditStatus() = default;

KxEditStatus& KxEditCore::Status()
{
    if (!m_pStatus) m_pStatus = std::make_unique<KxEditStatus>(*this);
    return *m_pStatus;
}
