/*
 * Builds the filter list from the registry, runs the file dialog and maps the chosen filter back
 * to a type. Path and type change only on success, so cancelling or a refused choice leaves the
 * caller's values as they were.
 */
#include "fieldrep/ui/KxFieldFileChoice.h"

#include "fieldrep/KxFieldRepTexts.h"
#include "rawfile/KxFileTypeRegistry.h"

#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxIds.h"

bool KxFieldFileChoice::Choose(kxw::Wnd* parent, const KxFileTypeRegistry& types, unsigned helpId,
                               unsigned refusalText, QString& path, unsigned& type)
{
    const unsigned current = type ? type : types.GetDefaultType();
    QString filter;
    for (int i = 0; i < types.GetTypeCount(); ++i)
        filter += types.GetFilterDesc(i) + u'|' + types.GetFilter(i) + u'|';
    KxFileDialog dialog(1, QString(), path, 0, filter, parent);
    dialog.m_pTitle = kxfieldrep::Text(21023);
    dialog.m_nFileBuffer = 4096;
    dialog.m_bAllFiles = 0;
    // The dialog counts filters from 1 and the registry from 0, hence the + 1 here and the - 1
    // after the dialog.
    dialog.m_nFilterIndex = types.GetIndex(current) + 1;
    if (dialog.DoModal() != IDOK)
        return false;
    const int index = dialog.m_nFilterIndex - 1;
    if (index <= 0) {
        QueryBox(kxfieldrep::StakeOutModule(), helpId, 1055, 0, refusalText);
        return false;
    }
    path = dialog.GetPathName();
    type = types.GetType(index);
    return true;
}
