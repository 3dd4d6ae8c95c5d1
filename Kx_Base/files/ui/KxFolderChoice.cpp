// KxChooseFolder: the platform's folder choice through the modal loop (scripted in tests).

#include "files/ui/KxFolderChoice.h"

#include "platform/KxModalLoop.h"

#include <QFileDialog>

QString KxChooseFolder(const QString& caption, const QString& start)
{
    kxw::FileDialogRecord record;
    record.kind = kxw::FileDialogRecord::Kind::Folder;
    record.caption = caption;
    record.directory = start;
    // The callback leaves its answer in the record, which is also where the result is read, so a
    // loop that fills the record without running the callback works too.
    const bool chosen = kxw::ModalLoop::FileDialog(record, [&record] {
        record.fileName = QFileDialog::getExistingDirectory(nullptr, record.caption, record.directory);
        return !record.fileName.isEmpty();
    });
    // An empty name counts as cancelled; adding the separator would turn it into "/".
    if (!chosen || record.fileName.isEmpty())
        return QString();
    return record.fileName.endsWith(QLatin1Char('/')) ? record.fileName : record.fileName + QLatin1Char('/');
}
