#pragma once
// KxDirBoxDelegate: draws the entries of a pane's folder box in its drop-down list, indented like a tree: full
// indent steps up to indent 2, half steps beyond (KxDirBoxModel::IndentOffset), the entry's icon with its overlay
// and the name behind it. The step is 18 points in pixels; each entry is the small image size plus 4 pixels high.
// An entry whose icon is not known yet asks the pane (KxDirSpace::GetIcon), which queues it for the box finder.

#include <QStyledItemDelegate>

class KxDirSpace;

class KxDirBoxDelegate : public QStyledItemDelegate
{
public:
    /// The pane must outlive the delegate.
    KxDirBoxDelegate(KxDirSpace& pane, QObject* parent);

    /// The indent step in pixels: 18 points at the screen's resolution.
    int GetStep() const { return m_Step; }
    /// Where the icon of the entry at row is drawn in a list entry of the rectangle.
    QPoint IconPosition(int row, const QRect& rect) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    KxDirSpace& m_Pane;
    int m_Step;
};
