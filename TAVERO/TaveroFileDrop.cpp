/*
 * Filters the drag and drop events of the main window: DroppedFiles picks the usable paths, a drag
 * is accepted or refused by whether there are any, and a drop hands each path to the opener.
 */
#include "TaveroFileDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMimeData>
#include <QUrl>
#include <utility>

TaveroFileDrop::TaveroFileDrop(QMainWindow& window, Opener open) : QObject(&window), m_open(std::move(open))
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

QStringList TaveroFileDrop::DroppedFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    // isFile leaves out folders and paths that do not exist.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files.append(url.toLocalFile());
    return files;
}

bool TaveroFileDrop::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (DroppedFiles(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        // A refused drag is consumed as well, so the window's own handling cannot change the
        // answer.
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = DroppedFiles(drop->mimeData());
        if (files.isEmpty())
            return QObject::eventFilter(watched, event);
        drop->acceptProposedAction();
        if (auto* window = qobject_cast<QMainWindow*>(watched))
            window->activateWindow();
        for (const QString& path : files)
            m_open(path);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
