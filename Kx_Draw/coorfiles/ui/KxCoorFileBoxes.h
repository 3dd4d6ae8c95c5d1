#pragma once
// KxCoorFileBoxes: the check boxes that the point, line and vertex file dialogs add below the file list of the
// suite's file dialog. The dialog grows its window by the rows of all its boxes first; each box then stands at the
// given distance from the left edge and 20 pixels short of the right one, its top and its bottom the given
// distances above the bottom edge. On a resize the boxes keep their distance from the bottom edge.
//
// UI thread only.

#include "platform/KxCtrl.h"

#include <QString>
#include <memory>
#include <vector>

class KxDialog;

class KxCoorFileBoxes
{
public:
    /// Adds an auto check box with the id and label, `left` pixels from the left edge, its top `gapTop` and its
    /// bottom `gapBottom` pixels above the bottom edge of the dialog's client area, ticked or not, enabled or not.
    void Add(KxDialog& dialog, int id, const QString& label, int checked, bool enabled, int left, int gapTop,
             int gapBottom);
    /// The state of the box (0 when it does not exist).
    int GetCheck(int id) const;
    /// Ticks or clears the box, when it exists.
    void SetCheck(int id, int checked);
    /// Moves every box so that it keeps its distance from the bottom edge of the dialog's client area.
    void KeepAtBottom(KxDialog& dialog);

private:
    struct Box
    {
        int id = 0;
        int left = 0;
        int gapTop = 0; ///< distance of the top from the bottom edge (pixels)
        int height = 0;
        std::unique_ptr<kxw::Button> button;
    };
    const Box* Find(int id) const;

    std::vector<Box> m_boxes;
};
