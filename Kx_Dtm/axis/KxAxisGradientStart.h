#pragma once
// KxAxisGradientStart: the project view's command that shows the gradient of an alignment - a new sheet of the
// drawing document at 1 : 1000 horizontally and 1 : 100 vertically with the drawing's standard layout parameters
// (KxAxisSheetParams): frame, title box, gradient line, its points with their elevations and stations, and the
// switched-on bands, the crossfall and width bands with the alignment's road surface in the project. The collection
// chooses the alignment (KxAxesFacade::GradientAxis).
//
// The drawing document is reached through the sheet output the user interface installs (a new sheet, then its
// end); without one the command is not available.
//
// UI thread only.

class KxAxis;
class KxDrawBase;
class KxProject;
class QString;

class KxAxisGradientStart
{
public:
    /// Begins a new sheet: params x0, y0, a, b, c, d (world to plan), width and height (cm); the title. The element
    /// store to draw into, or null when no sheet can be made.
    using StartSheet = KxDrawBase* (*)(const double params[8], const QString& title);
    /// Ends the sheet begun last: kept when it has elements, then made the current one and shown.
    using EndSheet = void (*)();

    /// Installs the sheet output (nulls: none).
    static void SetOutput(StartSheet start, EndSheet end);
    /// The installed sheet output (nulls: none).
    static void GetOutput(StartSheet& start, EndSheet& end);
    /// 1 when a sheet output is installed.
    static int HasOutput();

    /// Draws the gradient of the alignment as a new sheet (the road surface, when the crossfall band is on, from the
    /// project, or none without one); 1 done, 0 when the alignment has no gradient, no output is installed or the
    /// sheet cannot be started.
    static int DrawGradient(const KxAxis& axis, const KxProject* project = nullptr);
};
