#pragma once
// KxProjectDialogFamily: the task dialogs of the project's own families (points, polylines, clicks), reached by
// the main view's task functions through their class names ("KxEditLineListDlg", ...). Each family registers
// the dialogs it has; a name without a dialog leaves the call unavailable, and the task says so.
//
// UI thread only.

#include "api/KxCoorFacade.h"

#include <QString>
#include <functional>

class KxProjectDialogFamily : public KxCoorFacade
{
public:
    /// Makes the modeless dialog of the call (null: none, the call stays available).
    using Maker = std::function<KxTaskDialog*(KxTaskCall& call)>;

    /// The family the task dispatch uses; installed once.
    static KxProjectDialogFamily& Instance();
    /// Registers (or replaces) the dialog of the class name.
    static void Register(const QString& name, Maker maker);

    KxTaskDialog* RunTask(KxTaskCall& call) override;
};
