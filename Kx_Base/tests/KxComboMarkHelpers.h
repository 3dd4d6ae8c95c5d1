#pragma once
// Helpers for the boxes with a delete mark: paint the open list with an entry selected (which places
// the mark) and put the cursor on the mark with the primary button held.

#include "framework/ui/KxComboSupport.h"
#include "platform/KxCtrl.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingCursor.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace kxtest
{
/// Paints entry `row` of the box's list as the selected entry of the open list (220 pixels wide).
inline void PaintListWithSelection(kxw::ComboBox& box, int row)
{
    auto* combo = qobject_cast<QComboBox*>(box.GetWidget());
    QImage image(220, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(combo->view());
    option.rect = QRect(0, 0, 220, 24);
    option.state |= QStyle::State_Selected;
    option.font = combo->font();
    combo->itemDelegate()->paint(&painter, option, combo->model()->index(row, 0));
}

/// The cursor on the delete mark (2 pixels left of its right end, below the box) and the button held.
struct HoldOnMark
{
    HoldOnMark(const kxw::ComboBox& box, int markPos)
        : cursor(QPoint(box.GetWindowRect().left() + markPos - 2, box.GetWindowRect().bottom() + 20))
    {
        kxw::KeyState::Instance().SetDown(kxm::VK_LBUTTON, true);
    }
    ~HoldOnMark() { kxw::KeyState::Instance().Reset(); }
    kxw::RecordingCursor cursor;
};

/// Paints entry `row` as the selected one (placing the mark), then runs the box's delete watch with the
/// button held `offset` pixels right of the mark's right end (0: on the mark; -40: beside it).
template <class Box>
void HoldButtonOnMarkOf(Box& box, int row, int offset = 0)
{
    PaintListWithSelection(box, row);
    HoldOnMark hold(box, box.GetDeleteMarkPos() + offset);
    box.OnTimer(KxComboSupport::kDeleteTimer);
}
} // namespace kxtest
