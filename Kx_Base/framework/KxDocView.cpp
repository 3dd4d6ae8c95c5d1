// KxDocView: a view leaves its document when it goes.

#include "framework/KxDocView.h"

#include "framework/KxDocument.h"

KxDocView::~KxDocView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void KxDocView::OnUpdate(KxDocView*, long, void*) {}
