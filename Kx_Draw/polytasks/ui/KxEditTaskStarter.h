#pragma once
// KxEditTaskStarter: the project view's starter of the point and polyline editing tasks - the point edit task
// (new or the active point), the line editing task (a new line, or the active line at its vertex nearest to
// the click or the cursor) and the click tools that divide the active line and join lines to it. The alignment
// editor is not there: the starter does not offer it, so that its command stays greyed or answers that it is not
// available.
//
// Installed once at start-up (KxDrawInstallEditTaskStarter); UI thread only.

#include "project/ui/KxCoorTaskStarter.h"

class KxCoorBase;
class KxCoorView;
class KxTaskDialog;

class KxEditTaskStarter : public KxCoorTaskStarter
{
public:
    /// The task ids the dialogs run under.
    static constexpr unsigned kEditLineTask = 34031;
    static constexpr unsigned kNewLineTask = 34034;
    static constexpr unsigned kEditPointTask = 34053;
    static constexpr unsigned kDivideLineTask = 34015;
    static constexpr unsigned kJoinLineTask = 34030;

    int EditPoint(KxCoorView& view, int newPoint, double x, double y, int atPoint, const QPoint* screenPoint) override;
    int EditPolyline(KxCoorView& view, int newLine, double x, double y, int atPoint) override;
    int EditAxis(KxCoorView& view, int existing) override;
    int DivideLine(KxCoorView& view) override;
    int JoinLine(KxCoorView& view) override;
    int Offers(unsigned command) const override;

private:
    /// The project of a view that can run a task now (its running task ended first); null otherwise.
    static KxCoorBase* ProjectToEdit(KxCoorView& view);
    /// Makes the vertex of the active line nearest to (x, y), or to the cursor without atPoint, the active point.
    static void ActivateNearestVertex(KxCoorView& view, KxCoorBase& project, double x, double y, int atPoint);
    /// The dialog becomes the view's running task under the id.
    static int HandOver(KxCoorView& view, KxTaskDialog* dialog, unsigned taskId);
};

/// Installs the starter for the project views.
void KxDrawInstallEditTaskStarter();
