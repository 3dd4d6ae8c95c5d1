/*
 * Asks for a file to open or save and returns its name, or an empty string when there is no usable
 * choice. Both public choosers fill a FileDialogRecord, with the filter converted by QtFilter, and
 * pass it to AskFile, which runs the Qt dialog inside the modal loop. The open path then requires
 * an existing file, while the save path asks before an existing one is accepted.
 */
#include "list/ui/KxListFileChoice.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxModalLoop.h"

#include <QFileDialog>
#include <QFileInfo>

using kxw::FileDialogRecord;

namespace
{
const char* const kExistsOverwrite = "Ausgabedatei %s gibt es schon.|&Überschreiben|&Abbrechen";

bool AskFile(FileDialogRecord& record)
{
    const bool chosen = kxw::ModalLoop::FileDialog(record, [&record] {
        // Qt's own overwrite question is switched off, because ChooseSave asks it afterwards and
        // the user would otherwise be asked twice.
        if (record.kind == FileDialogRecord::Kind::Save)
            record.fileName = QFileDialog::getSaveFileName(nullptr, record.caption, record.fileName, record.filter,
                                                           nullptr, QFileDialog::DontConfirmOverwrite);
        else
            record.fileName = QFileDialog::getOpenFileName(nullptr, record.caption, record.fileName, record.filter);
        return !record.fileName.isEmpty();
    });
    return chosen && !record.fileName.isEmpty();
}
} // namespace

QString KxListFileChoice::QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|', Qt::SkipEmptyParts);
    QStringList descriptions;
    // Parts alternate between description and pattern, so every second one is taken. "A
    // (*.A)|*.A|B (*.B)|*.B||" gives "A (*.A);;B (*.B)"; Qt reads the patterns from the
    // parentheses.
    for (qsizetype i = 0; i < parts.size(); i += 2)
        descriptions << parts[i];
    return descriptions.join(QStringLiteral(";;"));
}

QString KxListFileChoice::ChooseOpen(const QString& caption, const QString& initialName, const QString& filter)
{
    FileDialogRecord record;
    record.kind = FileDialogRecord::Kind::Open;
    record.caption = caption;
    record.fileName = initialName;
    record.filter = QtFilter(filter);
    if (!AskFile(record) || !QFileInfo(record.fileName).isFile())
        return QString();
    return record.fileName;
}

QString KxListFileChoice::ChooseSave(const QString& caption, const QString& initialName, const QString& filter)
{
    FileDialogRecord record;
    record.kind = FileDialogRecord::Kind::Save;
    record.caption = caption;
    record.fileName = initialName;
    record.filter = QtFilter(filter);
    if (!AskFile(record))
        return QString();
    if (QFileInfo::exists(record.fileName)) {
        const QString name = QFileInfo(record.fileName).fileName();
        // Only answer 1, the first button, accepts the existing file.
        if (QueryBox(QStringLiteral("File"), 0, 1080, 0, QString::fromUtf8(kExistsOverwrite), name) != 1)
            return QString();
    }
    return record.fileName;
}
