#pragma once
// KxObsSheetCommand: the command that puts the observations into a drawing - it asks for the kinds (dialog
// "Messwerte" at the mouse position), starts a sheet of the drawing document framed on the observations
// (KxObsSheetDrawing::SheetFrame), draws them with a density map that keeps the point names apart and shows the
// sheet.

class KxGeoFacade;

namespace kxw
{
class Wnd;
}

class KxObsSheetCommand
{
public:
    /// 1 when a sheet was drawn; 0 without stations, on Cancel, when no sheet can be made or the drawing failed.
    static int Run(KxGeoFacade& geo, kxw::Wnd* parent);
};
