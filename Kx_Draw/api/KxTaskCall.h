#pragma once
// KxTaskCall: one call of a task function of a project part (terrain model, alignments, profiles, 3D objects,
// geodetic data, network) or of the project's own dialog families: the function's name as the part offers it
// ("RunPolarDialog", "Check", ...), the command it runs under and its arguments. A dialog-starting function
// answers the modeless task dialog it made (null: none); a direct command answers its result in `result`. A part
// that does not offer the function leaves `available` at false, and the caller tells the user.

#include <QString>
#include <cstdint>
#include <memory>

class KxCoorBase;
class KxFeedback;
class KxIntArray;
class KxProject;
class KxTaskDialog;

struct KxTaskCall
{
    QString function;        ///< the name of the function, e.g. "RunPolarDialog"
    unsigned taskId = 0;     ///< the command id the task runs under
    int arg = 0;             ///< the function's kind or flag argument (kind, new, polar, toDxf, ...)
    std::int64_t index = -1; ///< an item index (active point, 3D object, terrain-model line); -1 none
    KxCoorBase* project = nullptr;
    void* view = nullptr; ///< the window that hosts the task (the project's main view), opaque here
    /// Tasks over two projects (the main frame's window hosts them): the project with the target coordinates, the
    /// indices of the control points in the project and, pairwise, in the second one (the replacement of control
    /// points: the points to replace), and the message the dialog posts to its owner to go on (0: none).
    KxCoorBase* second = nullptr;
    std::shared_ptr<const KxIntArray> indices;
    std::shared_ptr<const KxIntArray> secondIndices;
    unsigned message = 0;
    /// The second project as the upper libraries see it (null without one).
    KxProject* SecondProject() const;
    /// Who is asked and told during the call (the task host's feedback; not owned; null: the silent one).
    KxFeedback* feedback = nullptr;
    bool available = true; ///< false: the part does not offer the function
    /// The result of a direct command (non-zero: something changed); of a dialog-starting function that gives no
    /// dialog, its state (the network set-up: non-zero when the observations must be computed first).
    int result = 0;
};
