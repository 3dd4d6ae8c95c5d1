#pragma once
// KxWmsTaskLink: how the plan view starts the map-service task (a new background, or the edit of a map-service
// element). The map-service dialogs sit above the engine; their family installs the maker, and without one the
// view starts nothing.
//
// UI thread only.

#include <memory>

class KxDrawDialogLink;
class KxDrawSheet;
struct tagDRAWDESC;
namespace kxw
{
class Wnd;
}

class KxWmsTaskLink
{
public:
    /// The task ids: a new background, an edited element.
    static constexpr unsigned kNewTaskId = 33119;
    static constexpr unsigned kEditTaskId = 33069;

    /// Makes the task on the sheet shown by the view (element null: a new background) under the task id.
    using Maker = std::unique_ptr<KxDrawDialogLink> (*)(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* element,
                                                        unsigned taskId);

    /// The task, or null without a maker.
    static std::unique_ptr<KxDrawDialogLink> Start(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* element,
                                                   unsigned taskId);
    /// Installs the maker (null: none); the previous one.
    static Maker Install(Maker maker);
};
