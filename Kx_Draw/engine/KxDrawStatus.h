#pragma once
// The texts of a drawing window's status panes and of its symbol information: the cursor coordinates (map
// coordinates of the sheet, or plan centimetres; station and height on section sheets) with as many decimals as
// the ground size of one screen pixel warrants, and the screen scale. Plain functions over the view mapping and
// the sheet, so that the drawing engine's update handlers only fetch the cursor and set the text.

#include "sheet/KxSnapPoint.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

class KxDrawSheet;
class KxViewMapping;
struct tagDRAWDESC;

namespace kxdrawstatus
{
/// The shift and scales of the peephole through which a point is seen (identity: none).
struct KxPeepholeView
{
    double dx = 0.0;
    double dy = 0.0;
    double sx = 1.0;
    double sy = 1.0;
};

/// The decimals of a shown value for the ground size of one pixel: on section sheets 0 from 5, 1 from 0.5, 2
/// from 0.05, else 3; on other sheets 0 from 10, 1 from 1, 2 from 0.1, else 3.
int CoordDecimals(double pixelSize, int sectionSheet);
/// The value with the decimals; with 0 the nearest integer.
QString FormatCoord(double value, int decimals);
/// "  (" + the sheet datum's name, for a zone system a blank and the central meridian in degrees, + ")"; empty
/// without a valid datum.
QString DatumInfo(KxDrawSheet* sheet);
/// The ground length of one screen pixel at client (100, 100) towards (101, 100) (horizontal) or (100, 101):
/// plan points without the focus, through the peephole's shift and scales, then map coordinates of the sheet
/// unless planCoor.
double PixelSize(const KxViewMapping& mapping, KxDrawSheet* sheet, const KxPeepholeView& view, int planCoor,
                 int horizontal);
/// The coordinate text of plan point (x, y) of the sheet; a set snap point is shown instead of the point. Empty
/// when the sheet cannot convert to map coordinates.
QString CursorCoordsText(const KxViewMapping& mapping, KxDrawSheet* sheet, double x, double y,
                         const KxPeepholeView& view, int planCoor, const KxSnapPoint& snap);
/// The coordinate pane's text for the cursor at a client point of frameSheet (the focus peephole's frame sheet or
/// the shown sheet): through the first peephole with a child sheet whose border holds the point, else of the
/// frame sheet. Null (leave the pane) without a factor, without a sheet or outside the client rectangle.
QString CoordsPaneText(const KxViewMapping& mapping, KxDrawSheet* frameSheet, const QPoint& cursor, const QRect& client,
                       int planCoor, const KxSnapPoint& snap);
/// The scale pane's text: "Maßstab 1 : n" on site plans, "Maßstab 1 : h / 1 : v" on other sheets. Null (leave the
/// pane) without a sheet, a factor or a sheet scale.
QString ScalePaneText(const KxViewMapping& mapping, KxDrawSheet* sheet);

/// The lines of a symbol's information popup and its position in map coordinates.
struct KxSymbolInfo
{
    std::array<QString, 4> lines; ///< point name or symbol name, coordinates, height, layer
    double east = 0.0;
    double north = 0.0;
};
KxSymbolInfo SymbolInfo(KxDrawSheet* sheet, tagDRAWDESC* symbol);
} // namespace kxdrawstatus
