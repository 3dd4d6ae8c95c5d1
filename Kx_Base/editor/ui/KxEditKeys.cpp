#include "editor/ui/KxEditKeys.h"

#include "editor/ui/KxEditCore.h"

#include <QKeyEvent>

KxEditKeys::KxEditKeys(KxEditCore& core) : m_core(core) {}

KxEditKeys::~KxEditKeys() = default;

KxEditKeys& KxEditCore::Keys()
{
    if (!m_pKeys) m_pKeys = std::make_unique<KxEditKeys>(*this);
    return *m_pKeys;
}

void KxEditCore::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}
