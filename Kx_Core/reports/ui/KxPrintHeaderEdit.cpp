// KxPrintHeader: editing the print header file in a modal text window.

#include "reports/KxPrintHeader.h"

#include "files/KxFolders.h"
#include "framework/ui/KxTextView.h"
#include "framework/ui/KxWinApp.h"

#include <QFile>
#include <QFileInfo>

std::int64_t KxPrintHeader::Edit(KxWinApp& app, kxw::Wnd* parent)
{
    KxFolders* folders = app.GetFolders();
    const QString path = folders ? PrepareFile(*folders) : QString();
    if (path.isEmpty())
        return -1;
    // A first header is written where it is edited: the window saves only into a file it has loaded.
    if (!QFileInfo::exists(path)) QFile(path).open(QIODevice::WriteOnly);
    KxTextView view(QString(), 0, parent, KxTextView::kAllControls, 0, 0);
    view.LoadFile(path);
    return view.DoModal(0);
}
