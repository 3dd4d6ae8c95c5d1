#pragma once
// KxZFileTargetUi: what the pages that choose the Z-file of a conversion share: the proposed name beside the
// first input, the input list text, the write-mode radio buttons that follow the Z-file named, and the choice
// of the Z-file in the suite's file dialog, the first input in the text window.

#include <QString>
#include <QStringList>

namespace kxw
{
class Dialog;
class Wnd;
}

class KxZFileTargetUi
{
public:
    /// The first input unchanged, then ", " and the name with extension of each further input.
    static QString InputListText(const QStringList& files);
    /// The first input with the extension "Z".
    static QString ProposedZFile(const QStringList& files);
    /// For an existing non-empty Z-file enables both radio buttons and selects append exactly for mode 5, else
    /// disables them and selects overwrite; `append` receives the selection (1 append).
    static void UpdateWriteMode(kxw::Dialog& page, int overwriteId, int appendId, const QString& zFile, int writeMode,
                                int& append);
    /// The save dialog of the standard Z-file with the title; true when a file was chosen, whose path and write
    /// mode (4 or 5) are taken.
    static bool Choose(kxw::Wnd* parent, const QString& title, QString& zFile, int& writeMode);
    /// Whether the user answered that `zFile` is overwritten: it is the file `chosen` in Choose (whose dialog
    /// asks about an existing file) and the write mode is still 4. The conversion asks otherwise.
    static bool OverwriteAnswered(const QString& chosen, const QString& zFile, int writeMode);
    /// The tool buttons of the text window when it only shows a file: the viewer's reduced set.
    static constexpr unsigned kViewControls = 0x1C408;
    /// The first input file in the text window, modally; read-only with the reduced tool buttons with
    /// `viewOnly`, else editable with all of them.
    static void ShowFirstFile(kxw::Wnd* parent, const QStringList& files, int viewOnly);
};
