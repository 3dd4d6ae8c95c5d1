#pragma once
// KxAxisVtLoadDialog: the file dialog of loading a gradient ("Gradiente laden", help 18000 unless the caller sets
// its own): the suite's file dialog for one existing file over the gradient formats of the type registry, the preset
// gradient format (setting 22) chosen. After OK it hands back the gradient format code and the path.
//
// UI thread only.

#include "files/ui/KxFileDialog.h"

#include <QString>

class KxAxisVtLoadDialog : public KxFileDialog
{
public:
    static constexpr unsigned kTitle = 18054;
    static constexpr unsigned kHelp = 18000;

    /// Starts at the gradient dialog's last file.
    explicit KxAxisVtLoadDialog(const QString& lastFile, kxw::Wnd* parent = nullptr);

    /// After OK: the gradient format code of the chosen type (2100 to 2113) and the path.
    int GetFormat() const;
    QString GetPath() const { return GetPathName(); }
};
