/*
 * Paints the rows of a pane's folder box as an indented list with icon and name, and tells the
 * view how large a row has to be. The constructor fixes the indent step and the image size once,
 * from the application when there is one and from the primary screen otherwise. Painting then asks
 * the pane for the row's icon and its box model for indent and name, both by row number. Icon
 * position, text start and size hint rest on the same step and image size, so a change to one of
 * them shifts the whole row.
 */
#include "dirview/ui/KxDirBoxDelegate.h"

#include "dirview/KxDirBoxModel.h"
#include "dirview/KxDirSpace.h"
#include "framework/ui/KxWinApp.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

namespace KxDirBoxDelegateSize
{
int ScreenResolution()
{
    if (KxWinApp* app = KxWinApp::Current()) return app->GetScreenResolution(1);
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? int(screen->logicalDotsPerInchX()) : 96;
}
} // namespace KxDirBoxDelegateSize

// The step is 18 points in pixels, rounded to the nearest by adding half of the divisor 72: 96 dpi
// gives (1728 + 36) / 72 = 24, and 110 dpi gives 2016 / 72 = 28 for an exact 27.5.
KxDirBoxDelegate::KxDirBoxDelegate(KxDirSpace& pane, QObject* parent)
    : QStyledItemDelegate(parent), m_Pane(pane), m_Step((18 * KxDirBoxDelegateSize::ScreenResolution() + 36) / 72)
{
    if (KxWinApp* app = KxWinApp::Current()) {
        long width = 16;
        long height = 15;
        app->GetImageSize(&width, &height);
        m_Image = QSize(int(width), int(height));
    }
}

// Picks the larger icon set above 16 pixels and scales only when the width differs. The scaling
// fits the picture into a square of the width, so the height of size has no influence.
QPixmap KxDirBoxDelegate::EntryPixmap(int icon, const QSize& size)
{
    const QPixmap pixmap = KxWinApp::IconPixmap(icon, size.width() > 16 ? 1 : 0);
    if (pixmap.width() == size.width()) return pixmap;
    return pixmap.scaled(size.width(), size.width(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPoint KxDirBoxDelegate::IconPosition(int row, const QRect& rect) const
{
    const KxDirBoxModel& box = m_Pane.GetDirBox();
    // A row outside the box counts as indent 0 instead of reading past the entries.
    const int indent = row >= 0 && row < box.GetCount() ? box.GetItem(row).indent : 0;
    return QPoint(rect.left() + KxDirBoxModel::IndentOffset(indent, m_Step, 1), rect.top() + 1);
}

void KxDirBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    if (row < 0 || row >= m_Pane.GetDirBox().GetCount()) return;
    // The entry under the mouse is drawn like the selected one, in the highlight colours.
    const bool selected = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    const QPalette& palette = option.palette;
    painter->save();
    painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
    const QPoint at = IconPosition(row, option.rect);
    painter->drawPixmap(at, EntryPixmap(m_Pane.GetIcon(row), m_Image));
    painter->setFont(option.font);
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    // The name starts one step right of the icon's left edge, whatever the icon's width: with a
    // step of 24 and a 16 pixel icon the gap is 8 pixels.
    const QRect text(at.x() + m_Step, option.rect.top(), option.rect.right() - at.x() - m_Step, option.rect.height());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_Pane.GetDirBox().GetItem(row).DispName);
    painter->restore();
}

QSize KxDirBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    // The twelve extra steps leave width for indent and icon, 288 pixels at a step of 24.
    return QSize(base.width() + 12 * m_Step, m_Image.height() + 4);
}
