#include "TaveroView.h"

#include "ChildFrame.h"
#include "TaveroDoc.h"
#include "framework/ui/KxWinApp.h"

#include <QMdiArea>
#include <QMdiSubWindow>

TaveroView::TaveroView(TaveroDoc& doc) : KxEditView(KxWinApp::Current())
{
    SetEditBase(&doc.GetBase());
    doc.AddView(this);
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

ChildFrame* TaveroView::GetChildFrame() const
{
    return dynamic_cast<ChildFrame*>(GetParentFrame());
}

void TaveroView::OnInitialUpdate()
{
    KxEditView::OnInitialUpdate();
    InitView();
    update();
}

void TaveroView::UpdateViews(int64 hint)
{
    KxEditView::UpdateViews(hint);
    if (TaveroDoc* doc = GetTaveroDoc())
        doc->TextChanged();
}

void TaveroView::ShowTitle(const QString& title)
{
    if (ChildFrame* frame = GetChildFrame())
        if (QWidget* window = frame->GetWidget())
            window->setWindowTitle(title);
}

void TaveroView::ActivateMaximised()
{
    ChildFrame* frame = GetChildFrame();
    auto* child = frame ? qobject_cast<QMdiSubWindow*>(frame->GetWidget()) : nullptr;
    if (!child)
        return;
    child->showMaximized();
    if (QMdiArea* area = child->mdiArea())
        area->setActiveSubWindow(child);
    setFocus();
}
