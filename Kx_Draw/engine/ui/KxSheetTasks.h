#pragma once
// KxSheetTasks: the task dialogs that the plan view's menu commands start on the shown sheet - constructions,
// batch edits, measuring and dimensioning, selections - each by the command id it runs under. The view closes a
// running task first and keeps the one started; a starter that cannot start (nothing suitable selected, a refusal
// already told through the feedback) gives null.
//
// UI thread only.

#include <memory>
#include <vector>

class KxDrawDialogLink;
class KxDrawSheet;
class KxDrawView;
class KxFeedback;
class KxPeephole;
struct tagDRAWDESC;

/// What a starter gets: the view and its shown sheet, the cursor's plan position and where messages go.
struct KxSheetTaskCall
{
    KxDrawView* view = nullptr;
    KxDrawSheet* sheet = nullptr;
    double x = 0.0;
    double y = 0.0;
    KxFeedback* feedback = nullptr;
    /// The viewport a task on a frame works in: the focused one, else the sheet's only one, else null.
    KxPeephole* viewport = nullptr;
    /// Whether a viewport of the document shows the sheet.
    bool shownInViewports = false;
};

class KxSheetTasks
{
public:
    using Starter = std::unique_ptr<KxDrawDialogLink> (*)(const KxSheetTaskCall& call);

    /// The starter of the command, or null when the command starts no sheet task.
    static Starter Find(unsigned command);
    /// Whether the command, given again while its task runs, only ends it (the hidden click tools).
    static bool EndsItsOwnTask(unsigned command);
    /// The task of the command started on the call's sheet; null when none started.
    static std::unique_ptr<KxDrawDialogLink> Start(unsigned command, const KxSheetTaskCall& call);
    /// Every command with a starter, ascending.
    static std::vector<unsigned> Commands();
    /// The dialog that edits an element of a kind without an element dialog of the view (images, slopes); null
    /// for another kind.
    static std::unique_ptr<KxDrawDialogLink> EditElement(tagDRAWDESC* element, const KxSheetTaskCall& call);
};
