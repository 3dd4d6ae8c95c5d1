#pragma once
// KxCrossTasks: the main frame's tasks over several open projects and the four slots that hold one of them while
// it runs: the control-point transformations, the ellipsoid positioning and the replacement of control points
// (the active project is the first project, locked while the task runs, its main view the first view), the
// volumes from cross sections (first project and view, nothing locked) and the epoch, deformation and pipe
// comparisons (the active project is the second project, its main view the second view). The task's dialog comes
// from a part of the active project with the main frame's window as its owner, so that its redraw requests, the
// point names it wants and its end reach the frame, which passes them to the views here.
//
// One task at a time: a new one first ends the one that runs (asking its view, which may refuse). Slots of a
// project that was closed meanwhile are dropped, never touched.
//
// UI thread only; questions through the host's feedback.

#include "project/KxCommandTable.h"

#include <memory>

class KxCoorBase;
class KxCrossHost;
class KxIntArray;
class KxPointArray;
class KxTaskDialog;

class KxCrossTasks
{
public:
    /// The message a transformation dialog posts to the frame to go on with the replacement of control points
    /// (first parameter a KxIntArray* of point indices that the frame takes over, second the target's point
    /// store); also the command of the replacement.
    static constexpr unsigned kReplacePoints = 34256;
    static constexpr unsigned kEllipsoid = 34249;

    explicit KxCrossTasks(KxCrossHost& host) : m_host(host) {}

    /// Whether the command is one of the main frame's tasks over several projects.
    static bool Handles(unsigned id);
    /// The item state of the command for the active project; false (the state left as it is) without an active
    /// project or for another command.
    bool Update(unsigned id, KxCommandState* state);
    /// Runs the command; false for another command.
    bool Execute(unsigned id);

    /// The control-point transformation of the kind (1 heights, 2 Helmert 2D, 3 Helmert 2D+H, 4 7-parameter,
    /// 5 8-parameter, 6 affine 2D) of the active project onto the coordinates of a second one; 1 when it started.
    int TransControlPoints(unsigned kind);
    /// The ellipsoid positioning between the active project and a second one in another reference system.
    int TransEllPos();
    /// The replacement of control points of the active project by those of the project whose point store is
    /// `target` (null, or one of no open project: the user chooses); the indices go to the dialog. 1 when it
    /// started.
    int ReplacePoints(std::shared_ptr<const KxIntArray> indices, const KxPointArray* target);
    /// Whether the volume tasks can run: the active project has alignments with cross sections and some open
    /// project has cross sections along one of its own alignments.
    int CanProfVolume();
    /// The volume tasks 34234, 34219, 34225; 1 when a dialog started.
    int ProfileVolume(unsigned id);
    /// The comparisons 34338, 34315, 34351, 34350, 34352 of the active project with the others; 1 when started.
    int Compare(unsigned id);

    /// A point name for the running task (message 1036): the first view's dialog, else the second view's.
    int CatchPoint(const QString& name);
    /// A redraw request of the running task (message 1044) for every view that is set; the rectangle is not
    /// passed on.
    void PrepareTaskDraw(int mode);
    /// The running task ended (message 1045, or the frame closes): the views end it, the projects are unlocked,
    /// the slots cleared.
    void EndTaskDialog();

    KxCoorBase* GetFirstProject() const { return m_pFirstProject; }
    KxCoorBase* GetSecondProject() const { return m_pSecondProject; }
    KxCoorBase* GetFirstView() const { return m_pFirstView; }
    KxCoorBase* GetSecondView() const { return m_pSecondView; }

private:
    /// The checks common to the tasks on the active project and a target project: the second project, the
    /// geodetic part, the choice of the target and unique names; the target or null.
    KxCoorBase* SelectTarget(KxCoorBase& active, bool needDatum);
    /// Drops the slots of projects that are no longer open.
    void DropClosed();
    /// Ends the running task before a new one starts; false when its view keeps it.
    bool EndRunning();
    /// Starts the dialog of the call through the part (of the kind) with the first project and view set to the
    /// active project, locked while it runs when asked. 1 when a dialog started.
    int StartFirst(KxCoorBase& active, KxCoorFacade& part, KxCoorFacadeKind kind, KxTaskCall& call, bool lock);
    /// Tells the user what the task lacks: its part, or (dialog) the dialog of a part that is there.
    void TellNotAvailable(KxCoorFacadeKind part, bool dialog);

    KxCrossHost& m_host;
    KxCoorBase* m_pFirstProject = nullptr;
    KxCoorBase* m_pSecondProject = nullptr;
    KxCoorBase* m_pFirstView = nullptr;  ///< the project whose main view holds the dialog of the first project
    KxCoorBase* m_pSecondView = nullptr; ///< the project whose main view holds the comparison's dialog
    KxTaskDialog* m_pDialog = nullptr;
};
