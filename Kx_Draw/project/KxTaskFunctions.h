#pragma once
// KxTaskFunctions: the task functions of a project's main view as data. Each names the family that makes its
// dialog (a project part, the project's own dialog families, or the view's starters), the function it calls
// there, whether the part is made on demand, and its preconditions before and after the running task is ended.
// A toggling function ends its own running task instead of starting it again. KxTaskDispatch runs them.
//
// Data only: no window is touched here.

#include "api/KxCoorFacade.h"

#include <cstdint>

class KxCoorBase;
class KxFeedback;
struct KxProjectFacts;
class KxTaskHost;

/// Who makes a task's dialog.
enum class KxTaskFamily : std::uint8_t
{
    Part,    ///< a project part (terrain model, alignments, profiles, 3D objects, geodetic data, network)
    Dialogs, ///< the dialog classes of the project's point, polyline and click families
    View,    ///< the view's own editing starters (KxTaskHost::StartViewTask)
    None,    ///< no dialog: a part's function works between a task start and end
    Project, ///< no dialog: the project's own work between a task start and end
};

/// What a precondition sees.
struct KxTaskContext
{
    KxCoorBase& project;
    const KxProjectFacts& facts;
    KxFeedback& feedback;
    KxTaskHost& host;
    int arg = 0;
};

struct KxTaskFunction
{
    static constexpr unsigned kToggleAsk = 0x01;  ///< its own running task ends with the question
    static constexpr unsigned kToggleEnd = 0x02;  ///< its own running task ends without a question
    static constexpr unsigned kNoClear = 0x04;    ///< the running task is not ended here
    static constexpr unsigned kNoTaskId = 0x08;   ///< the dialog gets no task id
    static constexpr unsigned kStartFirst = 0x10; ///< the task bar hears of the start before the dialog exists
    static constexpr unsigned kObject3D = 0x20;   ///< the call's index is the active 3D object, whatever the part

    const char* name = "";
    KxTaskFamily family = KxTaskFamily::Part;
    KxCoorFacadeKind part = KxCoorFacadeKind::Geo;
    int create = 1;
    const char* function = "";
    unsigned flags = 0;
    bool (*before)(KxTaskContext&) = nullptr;
    bool (*after)(KxTaskContext&) = nullptr;
    /// The function called for the argument, when it depends on it (null: `function`).
    const char* (*functionFor)(int arg) = nullptr;
    /// The task id for the command and argument, when it is not the command id.
    unsigned (*taskId)(const KxTaskContext&, unsigned commandId) = nullptr;
    /// What runs when the part gave no dialog, with the state it answered in the call's result (0: nothing to do).
    void (*noDialog)(KxTaskContext&, int state) = nullptr;

    /// The function of the name, or null.
    static const KxTaskFunction* Find(const char* name);
};
