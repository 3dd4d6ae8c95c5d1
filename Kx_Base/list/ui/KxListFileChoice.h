#pragma once
// KxListFileChoice: the file dialogs of the list's data files. Asked through
// kxw::ModalLoop::FileDialog (tests answer them with a ModalDriver); the real dialog is Qt's.
// The question for an existing file is the suite's own (QueryBox, tag "File"), so that it reads the same
// whichever dialog chose the file.

#include <QString>

class KxListFileChoice
{
public:
    /// A file to read: the chosen name, empty when cancelled. filter: MFC form "Text (*.X)|*.X||" or empty.
    static QString ChooseOpen(const QString& caption, const QString& initialName, const QString& filter);
    /// A file to write (new or overwritten after the question): the chosen name, empty when cancelled.
    static QString ChooseSave(const QString& caption, const QString& initialName, const QString& filter);
    /// The Qt filter string of an MFC filter ("Listdaten (*.LDX)|*.LDX||" gives "Listdaten (*.LDX)").
    static QString QtFilter(const QString& filter);
};
