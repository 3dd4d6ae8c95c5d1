#pragma once
// KxNoteFileDialog: the suite's file dialog with a note in the place of its encoding row, for the save dialogs of
// files that have no text encoding to choose (frame parameters, profile layouts): the note says what will be saved.
// UI thread only.

#include "files/ui/KxFileDialog.h"

#include <memory>

namespace kxw
{
class Static;
}

class KxNoteFileDialog : public KxFileDialog
{
public:
    using KxFileDialog::KxFileDialog;
    ~KxNoteFileDialog() override;

protected:
    /// Puts the note with the control id into the encoding row, with the room of the row's label while the encoding
    /// box is hidden: it moves with the bottom edge, stretches with the right edge and is as high as its wrapped text
    /// needs; the window grows by the row (at least 19 dialog units). Call after KxFileDialog::OnInitDialog.
    void CreateNote(int id, const QString& text);

private:
    std::unique_ptr<kxw::Static> m_pNote;
};
