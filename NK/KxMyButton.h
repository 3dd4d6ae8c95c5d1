#pragma once
// KxMyButton: one program button of the launcher: title, cell of the grid (column + 10 × row, -1 while new),
// program path, parameter template ("%" stands for the selected files), tool tip, icon bitmap file, whether
// the program exists, and its push button. Stored as "path|title|icon|tooltip|cell|parameters"; a record
// without the parameters part gets "%".

#include <QPointer>
#include <QRect>
#include <QString>

class QPushButton;

class KxMyButton
{
public:
    QString Format() const;
    /// Reads a record; a record with fewer than five separators gets the parameters "%".
    void Parse(const QString& record);
    /// Tests whether the program exists (a network path: an existing program file).
    void CheckProgram();
    /// The button's rectangle for the origin of its cell; with iconArea the icon place left of it counts.
    QRect GetRect(int x, int y, double sx, double sy, int iconArea) const;

    QString title;
    int cell = -1;
    QString path;
    QString parameters = QStringLiteral("%");
    QString toolTip;
    QString iconFile;
    int programExists = 0;
    QPointer<QPushButton> window;
};
