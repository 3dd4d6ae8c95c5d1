#pragma once
// KxCoorTaskStarter: how a project view starts the editing tasks that its context menu, its keys and the double
// click ask for - the point entry and edit, the polyline entry and edit, the alignment editor and the polyline
// division and extension. The dialogs belong to the point-editing, polyline and alignment families; the family
// that builds them installs a starter, which creates the dialog and hands it to the view as its running task
// (KxCoorView::SetTaskDialog). Without a starter these commands are greyed and start nothing; so are those whose task
// the starter does not offer.
//
// UI thread only.

#include <QPoint>

class KxCoorView;

class KxCoorTaskStarter
{
public:
    virtual ~KxCoorTaskStarter() = default;

    /// A new point (at the screen point when given) or, without newPoint, the active point; 1 when started.
    virtual int EditPoint(KxCoorView& view, int newPoint, double x, double y, int atPoint,
                          const QPoint* screenPoint) = 0;
    /// A new polyline or the active one (its vertex at (x, y) with atPoint); 1 when started.
    virtual int EditPolyline(KxCoorView& view, int newLine, double x, double y, int atPoint) = 0;
    /// The alignment editor: the project's alignment with existing, else a new one; 1 when started.
    virtual int EditAxis(KxCoorView& view, int existing) = 0;
    /// Division and extension of the active polyline; 1 when started.
    virtual int DivideLine(KxCoorView& view) = 0;
    virtual int JoinLine(KxCoorView& view) = 0;
    /// 1 when the task of the command is there (the commands of the context menu and of the project window:
    /// new point 34053, new line 34034, line edit 34031, new alignment 34174, division 34015, joining 34030);
    /// a command it does not offer stays greyed or answers that it is not available.
    virtual int Offers(unsigned /*command*/) const { return 1; }

    /// The installed starter, or null.
    static KxCoorTaskStarter* Get();
    /// Installs a starter (null: none); the previous one.
    static KxCoorTaskStarter* Install(KxCoorTaskStarter* starter);
};
