#pragma once
// KxDrawTaskStarter: how the drawing engine starts the task dialogs that its mouse and keyboard input opens - the
// move task of the selection, the dynamic-scale task and the element-selection pick list. The dialogs belong to
// the element-editing and selection families; the family that builds them installs a starter, and without one the
// engine starts nothing (the input then goes on as when a dialog cannot be created).
//
// UI thread only.

#include <memory>

class KxDrawDialogLink;
class KxDrawSheet;
class KxElementsSelLink;
struct tagDRAWDESC;
namespace kxw
{
class Wnd;
}

class KxDrawTaskStarter
{
public:
    virtual ~KxDrawTaskStarter() = default;

    /// The hidden click task that moves the selected elements (with start set they hang on the cursor from
    /// (x, y)), running under taskId; null when it cannot be made.
    virtual std::unique_ptr<KxDrawDialogLink> StartShiftSel(kxw::Wnd* window, KxDrawSheet* sheet, int start, double x,
                                                            double y, int drop, unsigned taskId) = 0;
    /// The task that scales and turns the selection by the wheel or keys, running under taskId; null when it
    /// cannot be made.
    virtual std::unique_ptr<KxDrawDialogLink> StartDynScaleSel(kxw::Wnd* window, KxDrawSheet* sheet, int flag,
                                                               unsigned taskId) = 0;
    /// The pick list of the elements near (x, y) within the radius: with none found it posts 1056 and 1057 to the
    /// window; with exactly one it gives it through `found` (selecting it outside task mode) and posts 1057; with
    /// several it opens. The list is owned by the window's message handling (ended by 1057); null when it cannot
    /// be made.
    virtual KxElementsSelLink* StartElementsSel(kxw::Wnd* window, KxDrawSheet* sheet, double x, double y, double radius,
                                                unsigned wanted, int taskMode, int snapValid, tagDRAWDESC** found) = 0;

    /// The installed starter, or null.
    static KxDrawTaskStarter* Get();
    /// Installs a starter (null: none); the previous one.
    static KxDrawTaskStarter* Install(KxDrawTaskStarter* starter);
};
