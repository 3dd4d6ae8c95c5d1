#pragma once
// KxDirBoxDelegate: draws the entries of a pane's folder box in its drop-down list, indented like a tree: full
// indent steps up to indent 2, half steps beyond (KxDirBoxModel::IndentOffset), the entry's icon with its overlay
// and the name behind it. The step is 18 points in pixels; the icons have the application's image size (16, 24 or
// 32 pixels by the screen's resolution) and each entry is the image height plus 4 pixels high.
// An entry whose icon is not known yet asks the pane (KxDirSpace::GetIcon), which queues it for the box finder.

#include <QPixmap>
#include <QStyledItemDelegate>

class KxDirSpace;

class KxDirBoxDelegate : public QStyledItemDelegate
{
public:
    /// The pane must outlive the delegate.
    KxDirBoxDelegate(KxDirSpace& pane, QObject* parent);

    /// The indent step in pixels: 18 points at the screen's resolution.
    int GetStep() const { return m_Step; }
    /// The size of the box's icons: the application's image size (16 without an application).
    QSize GetImageSize() const { return m_Image; }
    /// The icon of a folder-box entry at the box's image size.
    static QPixmap EntryPixmap(int icon, const QSize& size);
    /// Where the icon of the entry at row is drawn in a list entry of the rectangle.
    QPoint IconPosition(int row, const QRect& rect) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    KxDirSpace& m_Pane;
    int m_Step;
    QSize m_Image{16, 15}; ///< width and height of the images as the application gives them
};
