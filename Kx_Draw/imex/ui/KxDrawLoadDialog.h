#pragma once
// KxDrawLoadDialog: the open dialog of drawings ("Pläne laden"): the suite's file dialog with the drawing file
// types (string 10152: 1 drawing files and archives, 2 DXF, 3 NAS-XML, 4 OKSTRA), one file or several.
//
// UI thread only.

#include "files/ui/KxFileDialog.h"

#include <QStringList>

class KxDrawLoadDialog : public KxFileDialog
{
public:
    /// `name` the file to start with, `type` the file type selected at the start (1..4), `multiple` several
    /// files may be chosen.
    KxDrawLoadDialog(const QString& name, int type, int multiple, kxw::Wnd* parent = nullptr);

    /// The file type the user chose; 1 when none.
    int GetChosenFileType() const { return m_nFilterIndex > 0 ? m_nFilterIndex : 1; }
    /// The chosen paths in the dialog's order.
    QStringList GetChosenPaths() const;
};
