#pragma once
// TaveroFileDrop: files dropped on the editor's main window open as documents, one after the other in the order the
// drop lists them (a file already open activates its window). Drops over the child frames and their views reach the
// main window as well, since none of them takes drops itself. Only local files are taken; other data is refused.
//
// Install once on the main window (it becomes the filter's parent). UI thread only.

#include <QObject>
#include <QStringList>
#include <functional>

class QMainWindow;
class QMimeData;

class TaveroFileDrop : public QObject
{
public:
    using Opener = std::function<void(const QString& path)>;

    TaveroFileDrop(QMainWindow& window, Opener open);

    /// The local files of a drop, in its order; empty when it carries none.
    static QStringList DroppedFiles(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Opener m_open;
};
