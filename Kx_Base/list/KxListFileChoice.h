#pragma once
// KxListFileChoice: the file dialogs of the list's data files, import and export. Asked through
// kxw::ModalLoop::FileDialog (tests answer them with a ModalDriver); the real dialog is Qt's.
// The question for an existing file is the suite's own (QueryBox, tag "File"), so that it reads the same
// whichever dialog chose the file.

#include <QString>

class KxListFileChoice
{
public:
    /// Open modes of KxFile that a save choice results in.
    static constexpr int kCreateMode = 4;
    static constexpr int kAppendMode = 5;

    /// A file to read: the chosen name, empty when cancelled. filter: MFC form "Text (*.X)|*.X||" or empty.
    static QString ChooseOpen(const QString& caption, const QString& initialName, const QString& filter);
    /// A file to write into `chosen`: kCreateMode (new or overwrite), kAppendMode (only with allowAppend,
    /// when the user chose "&Daten anhängen" for an existing file), or 0 when cancelled.
    static int ChooseSave(const QString& caption, const QString& initialName, const QString& filter, bool allowAppend,
                          QString& chosen);
    /// The Qt filter string of an MFC filter ("Listdaten (*.LDX)|*.LDX||" gives "Listdaten (*.LDX)").
    static QString QtFilter(const QString& filter);
};
