#pragma once
// KxPlanLegend: the legends of a project on A4 page sheets of the program's pages (KxPlanPages) - the point list
// with plane coordinates or with heights, the object types used by points and lines (symbol, line, pattern and
// texts), and the colour legends of the terrain model (height steps and slope classes, drawn by the model itself).
// Every legend starts its own series of pages, numbered from 1, in the free rectangle (x0, y0, x1, y1) that
// StartPage hands back (2, 1, 20, 27.7 on an A4 portrait sheet). All lengths are sheet centimetres; texts have the
// height h and the angle 0. The dialog that asks for the values is KxLegendDialog (plangen/ui).
//
// The point list formats every name and coordinate once, takes the column widths in the same pass and draws the
// rows from that table, so that 10^6 points cost about as much as adding their texts.

#include <QString>

class KxCoorBase;
class KxDrawBase;
class KxPlanPages;

class KxPlanLegend
{
public:
    /// The five legends in the order of the dialog's list.
    enum Kind : int
    {
        kPointList = 0,
        kPointListWithHeights = 1,
        kObjectTypes = 2,
        kHeightSteps = 3,
        kSlopeClasses = 4,
        kKinds = 5,
    };

    /// The page titles of the legends.
    static QString PointTitle();
    static QString ObjectTypeTitle();
    static QString HeightStepTitle();
    static QString SlopeTitle();

    /// Neither is owned; both outlive the legend.
    KxPlanLegend(KxCoorBase& project, KxPlanPages& pages, const QString& layer);

    /// Point lists hold only the selected points.
    void SetSelectedOnly(bool selectedOnly) { m_selectedOnly = selectedOnly; }

    /// The point list in name order: text height h (cm), decimals of east and north, of heights, and whether the
    /// heights are listed. The pages made; 0 when the first page cannot be started, else at least 1 (a page with
    /// the head and an empty box when no point is listed).
    int DrawPointList(double h, int eastDecimals, int heightDecimals, bool withHeights);
    /// The object types used by points or lines, one row each, rows g (cm) apart; with fixed the symbols get the
    /// size s (cm); with onObjectLayer each row goes onto its type's layer with the type's pen, else onto the
    /// legend layer with the pen made explicit from the type's layer. Every symbol is cut to 0.95 g. The pages
    /// made; 0 when the first page cannot be started.
    int DrawObjectTypes(double h, double g, bool fixed, double s, bool onObjectLayer);
    /// The terrain model's height-step colours (steps per row, decimals) and slope classes (angle step in gon,
    /// decimals), rows g (cm) apart. The pages the model made; 0 without a valid terrain model.
    int DrawHeightSteps(double h, double g, int stepsPerRow, int decimals);
    int DrawSlopeClasses(double h, double g, double angleStep, int decimals);

    /// The displayed east or north value of a point: the formatted value, and when the position is not fully valid
    /// one character (1 decimal) or two (2 or more) shorter in parentheses - "(1234.5)" for 1234.567 with 3.
    static QString CoordinateText(const QString& formatted, int decimals, bool validPosition);

private:
    KxCoorBase& m_project;
    KxPlanPages& m_pages;
    QString m_layer;
    bool m_selectedOnly = false;
};
