// KxViewKeys: the keys of a project's main plan view.

#include "project/KxViewKeys.h"

#include <Qt>

// Maps key codes to actions without keeping any state: the caller passes in whether a pan or a
// task is running and carries out the action returned. Enter and the arrow keys are decided first,
// so they work whatever navHelp says.
KxViewKeys::Action KxViewKeys::Pressed(int key, bool navHelp, bool panning, bool taskRunning, const QSize& client)
{
    Action action;
    const int quarterX = client.width() / 4;
    const int quarterY = client.height() / 4;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!taskRunning) action.kind = Action::ExecuteTask;
        return action;
    case Qt::Key_Left:
        return {Action::Pan, quarterX, 0};
    case Qt::Key_Right:
        return {Action::Pan, -quarterX, 0};
    case Qt::Key_Down:
        return {Action::Pan, 0, -quarterY};
    case Qt::Key_Up:
        return {Action::Pan, 0, quarterY};
    default:
        break;
    }
    if (!navHelp) return action;
    // A held key repeats its press event; the panning flag keeps those repeats from starting the
    // pan again.
    if (key == Qt::Key_Space && !panning) action.kind = Action::StartPan;
    if (key == Qt::Key_Plus) action.kind = Action::ZoomIn;
    if (key == Qt::Key_Minus) action.kind = Action::ZoomOut;
    return action;
}

KxViewKeys::Action KxViewKeys::Released(int key, bool navHelp, bool panning)
{
    Action action;
    if (navHelp && panning && key == Qt::Key_Space) action.kind = Action::EndPan;
    return action;
}
