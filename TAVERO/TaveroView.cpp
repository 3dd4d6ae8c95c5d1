#include "TaveroView.h"

#include "ChildFrame.h"
#include "TaveroDoc.h"
#include "framework/ui/KxWinApp.h"

#include <QMdiSubWindow>

TaveroView::TaveroView(TaveroDoc& doc, QWidget* parent) : KxEditCore(KxWinApp::Current(), parent)
{
    SetEditBase(&doc.GetBase());
    doc.AddView(this);
    setFocusPolicy(Qt::StrongFocus);
}

TaveroView::~TaveroView()
{
    if (KxDocument* doc = GetDocument())
        doc->RemoveView(this);
}

TaveroDoc* TaveroView::GetTaveroDoc() const
{
    return dynamic_cast<TaveroDoc*>(GetDocument());
}

kxw::Wnd* TaveroView::GetParentFrame() const
{
    return m_pFrame;
}

void TaveroView::OnInitialUpdate()
{
    InitView();
    update();
}

void TaveroView::UpdateViews(int64 line)
{
    KxEditCore::UpdateViews(line);
    if (TaveroDoc* doc = GetTaveroDoc())
        doc->TextChanged();
}

void TaveroView::OnUpdate(KxDocView*, long, void*)
{
    update();
}

void TaveroView::ShowTitle(const QString& title)
{
    if (m_pFrame && m_pFrame->GetWidget())
        m_pFrame->GetWidget()->setWindowTitle(title);
}

void TaveroView::ActivateMaximised()
{
    if (!m_pFrame)
        return;
    if (auto* child = qobject_cast<QMdiSubWindow*>(m_pFrame->GetWidget())) {
        child->showMaximized();
        if (QMdiArea* area = child->mdiArea())
            area->setActiveSubWindow(child);
    }
    setFocus();
}
