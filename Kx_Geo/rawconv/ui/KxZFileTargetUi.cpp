/*
 * Takes a conversion page from its input list to a target Z-file: a name is derived from the first
 * input, the file dialog may replace it and sets mode 4 or 5, and the radio buttons then follow
 * the state of the named file on disk. Path, mode and append flag live in the caller's variables.
 * OverwriteAnswered compares the path taken from Choose with the present one, so the caller has to
 * keep both.
 */
#include "rawconv/ui/KxZFileTargetUi.h"

#include "rawfile/KxRawType.h"

#include "files/KxFileName.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxTextView.h"
#include "platform/KxIds.h"
#include "platform/KxDialog.h"

#include <QFileInfo>

QString KxZFileTargetUi::InputListText(const QStringList& files)
{
    QString text = files.value(0);
    for (qsizetype i = 1; i < files.size(); ++i)
        text += QStringLiteral(", ") + KxFileName(files[i]).GetName();
    return text;
}

QString KxZFileTargetUi::ProposedZFile(const QStringList& files)
{
    // Only the last suffix is replaced: "in/line.01.dat" gives "in/line.01.Z".
    const QFileInfo first(files.value(0));
    return first.path() + u'/' + first.completeBaseName() + QStringLiteral(".Z");
}

void KxZFileTargetUi::UpdateWriteMode(kxw::Dialog& page, int overwriteId, int appendId, const QString& zFile,
                                      int writeMode, int& append)
{
    const QFileInfo info(zFile);
    const bool existing = info.exists() && info.size() > 0;
    for (int id : {overwriteId, appendId})
        if (kxw::Wnd* button = page.GetDlgItem(id))
            button->EnableWindow(existing);
    // Mode 5 on a missing or empty file gives 0, because there is nothing to append to.
    append = existing && writeMode == 5 ? 1 : 0;
    // Only the radio buttons: writing the edit again would notify its change once more.
    page.CheckRadioButton(overwriteId, appendId, append ? appendId : overwriteId);
}

bool KxZFileTargetUi::Choose(kxw::Wnd* parent, const QString& title, QString& zFile, int& writeMode)
{
    const KxRawType types;
    KxFileDialog dialog(0, QString(), zFile, KxFileDialog::kOverwritePrompt,
                        types.GetFilterDesc(0) + u'|' + types.GetFilter(0) + u'|', parent);
    dialog.m_pTitle = title;
    dialog.m_nFilterIndex = 1;
    dialog.m_ExistMode = 0;
    // Cancelling leaves zFile and writeMode as the caller passed them.
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return false;
    zFile = dialog.GetPathName();
    writeMode = dialog.m_SaveMode == KxFileDialog::kSaveAppend ? 5 : 4;
    return true;
}

bool KxZFileTargetUi::OverwriteAnswered(const QString& chosen, const QString& zFile, int writeMode)
{
    return writeMode == 4 && !chosen.isEmpty() && chosen == zFile;
}

void KxZFileTargetUi::ShowFirstFile(kxw::Wnd* parent, const QStringList& files, int viewOnly)
{
    if (files.isEmpty())
        return;
    KxTextView view(QString(), viewOnly, parent, viewOnly ? kViewControls : KxTextView::kAllControls, 0, 0);
    view.LoadFile(files.first());
    view.DoModal(0);
}
