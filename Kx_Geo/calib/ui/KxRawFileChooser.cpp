/*
 * Runs a modal file dialog filtered by the raw file types and returns the selected path, or an
 * empty string on any result but IDOK.
 */
#include "calib/ui/KxRawFileChooser.h"

#include "files/ui/KxFileDialog.h"
#include "platform/KxIds.h"
#include "rawfile/KxRawType.h"

QString KxRawFileChooser::Choose(kxw::Wnd* parent)
{
    const KxRawType types;
    KxFileDialog dialog(1, QString(), QString(), 0, types.GetFilterDesc(0) + u'|' + types.GetFilter(0) + u'|', parent);
    dialog.m_nFilterIndex = 1;
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : QString();
}
