#pragma once
// KxMyGroup: one titled box of the launcher that groups buttons of one column: title, top cell (-1 while new),
// number of rows, and its group box. Stored as "title|top cell|rows".

#include <QPointer>
#include <QRect>
#include <QString>

class QGroupBox;

class KxMyGroup
{
public:
    QString Format() const;
    void Parse(const QString& record);
    /// The box for the origin of its top cell; the hit variant has its top 6 units lower.
    QRect GetRect(int x, int y, double sx, double sy, int hitVariant) const;
    int BottomCell() const { return cell + 10 * (rows - 1); }
    /// Whether the cell lies between the top and the bottom row of the box, in its column.
    bool Covers(int otherCell) const;

    QString title;
    int cell = -1;
    int rows = 0;
    QPointer<QGroupBox> window;
};
