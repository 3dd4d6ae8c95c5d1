/*
 * Runs Qt's open or save dialog within the modal loop and turns the outcome into a path or an
 * empty string.
 */
#include "transform/ui/KxTransParamFileDialog.h"

#include "platform/KxModalLoop.h"
#include "utilities/KxFrameworkText.h"

#include <QFileDialog>
#include <QFileInfo>

QString KxTransParam::ChooseFile(const QString& current, bool save)
{
    kxw::FileDialogRecord record;
    record.kind = save ? kxw::FileDialogRecord::Kind::Save : kxw::FileDialogRecord::Kind::Open;
    record.caption = save ? kxframework::Text(6251, QStringLiteral("PARAM.DAT speichern"))
                          : kxframework::Text(6250, QStringLiteral("PARAM.DAT laden"));
    record.directory = QFileInfo(current).absolutePath();
    // The whole current path is the starting point, so the dialog opens in its folder with the
    // file name proposed.
    record.fileName = current;
    record.filter = QStringLiteral("Parameter (*.DAT)");
    // The lambda holds the record by reference: it reads the start path from fileName and puts the
    // choice back there.
    const bool chosen = kxw::ModalLoop::FileDialog(record, [&record, save] {
        record.fileName = save ? QFileDialog::getSaveFileName(nullptr, record.caption, record.fileName, record.filter)
                               : QFileDialog::getOpenFileName(nullptr, record.caption, record.fileName, record.filter);
        return !record.fileName.isEmpty();
    });
    if (!chosen || record.fileName.isEmpty()) return {};
    // Only a file to be read must exist already; a save may create it.
    if (!save && !QFileInfo::exists(record.fileName)) return {};
    return record.fileName;
}
