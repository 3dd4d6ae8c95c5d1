// KxMDIChildWnd: a sub-window of the frame's MDI area.

#include "framework/ui/KxMDIChildWnd.h"

#include "framework/ui/KxPersMDIFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>

// Places a content widget in a sub-window of the frame's MDI area and binds this object to that
// sub-window.
KxMDIChildWnd::KxMDIChildWnd()
{
    KxWinApp* app = KxWinApp::Current();
    if (app && app->GetTraceMode())
        app->Trace(QStringLiteral("MDIChildWnd.Constructor this=%p"), static_cast<const void*>(this));
}

KxMDIChildWnd::~KxMDIChildWnd() = default;

bool KxMDIChildWnd::CreateChild(KxPersMDIFrame* frame, QWidget* content, const QString& title)
{
    QMdiArea* area = frame ? frame->GetMdiArea() : nullptr;
    if (!area) {
        // The content belongs to this call even on failure, so the caller must not use it after a
        // false result.
        delete content;
        return false;
    }
    auto* child = new QMdiSubWindow;
    // From here the sub-window owns the content.
    child->setWidget(content);
    child->setWindowTitle(title);
    area->addSubWindow(child);
    if (!Create(child, frame))
        return false;
    child->show();
    return true;
}
