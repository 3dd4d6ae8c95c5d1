#pragma once
// KxGridPlanSheets: what the planarity check's grid plan needs of the program's drawing document - its plan sheets
// (type 0) with their frames, a sheet to draw the grid on (a new one, or a plan sheet that takes a larger frame
// while its elements keep their world positions) and the sheet shown once it is drawn. The program installs it
// while its drawing document can be made; without it no grid plan is made.
//
// UI thread only.

#include <QString>
#include <QStringList>

class KxDrawBase;

class KxGridPlanSheets
{
public:
    virtual ~KxGridPlanSheets() = default;

    /// 1 when the drawing window (made when missing) and the drawing document are there.
    virtual int HasDrawing() = 0;
    /// The names of the plan sheets in sheet order.
    virtual QStringList GetPlanSheetNames() = 0;
    /// The frame of the plan sheet at the position of that list: origin east and north (m), the four
    /// coefficients from world metres to paper centimetres, the width and height (cm); 0 when there is none.
    virtual int GetPlanSheetFrame(int position, double frame[8]) = 0;
    /// Begins the grid's sheet with the frame (as GetPlanSheetFrame gives it) and title: a new plan sheet for a
    /// negative position (given the reference system's definition when it is not empty), else the plan sheet at
    /// the position, whose elements are carried into the new frame. Its element store; null when none is made.
    virtual KxDrawBase* BeginGridSheet(const double frame[8], const QString& title, int position,
                                       const QString& datum) = 0;
    /// Ends the sheet begun: a sheet without elements is deleted, else it is shown in the drawing window. The
    /// sheet's index, -1 when it was deleted.
    virtual int EndGridSheet() = 0;

    /// The program's drawing; null without it.
    static KxGridPlanSheets* Get() { return Current(); }
    static void Set(KxGridPlanSheets* sheets) { Current() = sheets; }

private:
    static KxGridPlanSheets*& Current()
    {
        static KxGridPlanSheets* sheets = nullptr;
        return sheets;
    }
};
