/*
 * Creates check boxes at run time in a dialog and keeps them at fixed distances from its bottom
 * edge. Add stores the geometry of a box together with the button it owns, and KeepAtBottom
 * recomputes the positions from it after a resize. The state of a box is read and set through its
 * id.
 */
#include "coorfiles/ui/KxCoorFileBoxes.h"

#include "framework/ui/KxDialog.h"

#include <QRect>

namespace
{
constexpr int kCoorBoxRightGap = 20;
} // namespace

void KxCoorFileBoxes::Add(KxDialog& dialog, int id, const QString& label, int checked, bool enabled, int left,
                          int gapTop, int gapBottom)
{
    const QRect client = dialog.GetClientRect();
    Box box;
    box.id = id;
    box.left = left;
    box.gapTop = gapTop;
    box.height = gapTop - gapBottom;
    // With a client area of 400 by 300, left 10, gapTop 30 and gapBottom 12, the box stands at x
    // 10, y 270, is 370 wide and 18 high.
    const QRect place(left, client.height() - box.gapTop, client.width() - kCoorBoxRightGap - left, box.height);
    std::uint32_t style = kxw::ws::Child | kxw::ws::Visible | kxw::ws::TabStop | kxw::ws::BsAutoCheckBox;
    if (!enabled) style |= kxw::ws::Disabled;
    box.button = std::make_unique<kxw::Button>(kxw::Kind::Check);
    // A button that could not be created goes with the local box, so GetCheck reports 0 for its
    // id.
    if (!box.button->CreateCtrl(style, place, &dialog, id, label)) return;
    box.button->SetFont(dialog.GetFont());
    box.button->SetCheck(checked ? 1 : 0);
    // The dialog gets a bare pointer; ownership stays here, and the button keeps its address when
    // the vector moves its boxes.
    dialog.AddControl(box.button.get());
    m_boxes.push_back(std::move(box));
}

const KxCoorFileBoxes::Box* KxCoorFileBoxes::Find(int id) const
{
    for (const Box& box : m_boxes)
        if (box.id == id) return &box;
    return nullptr;
}

int KxCoorFileBoxes::GetCheck(int id) const
{
    const Box* box = Find(id);
    return box && box->button->GetCheck() ? 1 : 0;
}

void KxCoorFileBoxes::SetCheck(int id, int checked)
{
    if (const Box* box = Find(id)) box->button->SetCheck(checked ? 1 : 0);
}

void KxCoorFileBoxes::KeepAtBottom(KxDialog& dialog)
{
    const QRect client = dialog.GetClientRect();
    for (const Box& box : m_boxes)
        box.button->MoveWindow(box.left, client.height() - box.gapTop, client.width() - kCoorBoxRightGap - box.left,
                               box.height);
}
