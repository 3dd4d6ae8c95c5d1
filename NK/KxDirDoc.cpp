/*
 * Makes each pane model on first request and keeps it for the document's lifetime.
 */
#include "KxDirDoc.h"

#include "dirview/KxDirSpace.h"

KxDirDoc::KxDirDoc() = default;
// Defined here because unique_ptr needs the complete KxDirSpace to delete it.
KxDirDoc::~KxDirDoc() = default;

KxDirSpace* KxDirDoc::GetLeftSpace()
{
    if (!m_pLeft)
        m_pLeft = std::make_unique<KxDirSpace>();
    return m_pLeft.get();
}

KxDirSpace* KxDirDoc::GetRightSpace()
{
    if (!m_pRight) {
        m_pRight = std::make_unique<KxDirSpace>();
        // The getter makes a missing left model, which the next line relies on.
        GetLeftSpace()->SetOtherDirSpace(m_pRight.get());
        m_pRight->SetOtherDirSpace(m_pLeft.get());
    }
    return m_pRight.get();
}

void KxDirDoc::LinkSpaces(int unlink)
{
    if (unlink) {
        GetLeftSpace()->SetOtherDirSpace(nullptr);
        return;
    }
    if (m_pRight)
        GetLeftSpace()->SetOtherDirSpace(m_pRight.get());
}
