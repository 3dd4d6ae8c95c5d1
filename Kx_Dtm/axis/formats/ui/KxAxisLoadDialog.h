#pragma once
// KxAxisLoadDialog: the file dialog of loading alignments ("Achsen laden", help 18000): the suite's file dialog over
// the alignment formats of the type registry in their list order, the preset load format (setting 21) chosen;
// several existing files may be chosen. After OK it hands back the code of the chosen format and the paths.
//
// UI thread only.

#include "files/ui/KxFileDialog.h"

#include <QString>
#include <QStringList>

class KxAxisLoadDialog : public KxFileDialog
{
public:
    static constexpr unsigned kTitle = 18000;

    /// Starts at the last alignment file.
    explicit KxAxisLoadDialog(const QString& lastFile, kxw::Wnd* parent = nullptr);

    /// After OK: the format code of the chosen type (2000 to 2019) and the chosen paths in the dialog's order.
    int GetFormat() const;
    QStringList GetPaths() const;
};
