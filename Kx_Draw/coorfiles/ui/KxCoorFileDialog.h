#pragma once
// KxCoorFileDialog: the suite's file dialog narrowed to the file types of one kind of the file-type registry
// (points, lines or vertex files), for loading or for saving, with the proposed type preselected and no entry for
// all files. The point, line and vertex file dialogs derive from it and add their check boxes.
//
// UI thread only.

#include "coorfiles/ui/KxCoorFileBoxes.h"
#include "files/ui/KxFileDialog.h"

#include <QString>
#include <cstdint>

class KxStdType;

class KxCoorFileDialog : public KxFileDialog
{
public:
    /// `load` 1 for an open dialog, 0 for a save dialog; `kind` the registry's category; `type` the proposed type;
    /// `helpId` and the title's string id.
    KxCoorFileDialog(int load, unsigned kind, unsigned helpId, unsigned titleId, const QString& fileName, unsigned type,
                     kxw::Wnd* parent);
    ~KxCoorFileDialog() override;

    /// The type of the chosen filter entry; without one the default type of the kind (load or save).
    unsigned GetChosenType() const;
    /// The entry that was chosen, counted from 0; -1 when none.
    int GetChosenEntry() const { return m_nFilterIndex - 1; }

    KXW_DECLARE_MAP();

protected:
    KxStdType* GetRegistry() const { return m_pRegistry; }
    /// Adds a check box 7 dialog units from the left edge, its top and its bottom the given dialog units above the
    /// bottom edge (after the window grew by the rows of the boxes).
    void AddBox(int id, const QString& label, int checked, bool enabled, int topDlu, int bottomDlu);
    /// While something is selected (`count` > 0) and the box is clear, asks string `textId` (module "ImExDlg") with
    /// the count: the first button ticks the box and goes on, the second goes on; false for any other answer, on
    /// which the dialog stays.
    bool AskOnlySelected(int boxId, unsigned textId, std::int64_t count);
    KxCoorFileBoxes& Boxes() { return m_boxes; }
    const KxCoorFileBoxes& Boxes() const { return m_boxes; }

private:
    void OnSize(int type, kxw::LPARAM size);

    KxStdType* m_pRegistry;
    unsigned m_nKind;
    int m_bLoad;
    KxCoorFileBoxes m_boxes;
};
