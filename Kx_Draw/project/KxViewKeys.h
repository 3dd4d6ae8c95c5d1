#pragma once
// KxViewKeys: what a key does in the main plan view of a project: Enter without a running task runs the task chosen
// on the task bar; the arrow keys pan by a quarter of the window (left moves the plan to the right, up moves it
// down); with the core setting NAVHELP on, the space bar pans while it is held, "+" zooms in and "-" zooms out by
// 1.2 (a wheel step). The view carries the action out.

#include <QSize>

class KxViewKeys
{
public:
    /// The core setting NAVHELP (index 15, section "BaseSettings").
    static constexpr unsigned kNavHelpSetting = 15;
    struct Action
    {
        enum Kind
        {
            None,        ///< the key is not the view's
            ExecuteTask, ///< the task bar's chosen task runs
            StartPan,    ///< a pan starts at the cursor
            EndPan,      ///< the pan ends at the cursor
            Pan,         ///< the plan moves by (dx, dy) pixels, as a drag by them would move it
            ZoomIn,
            ZoomOut,
        };
        Kind kind = None;
        int dx = 0;
        int dy = 0;
    };

    /// The action of a pressed key (a Qt key code) in a window of the client size.
    static Action Pressed(int key, bool navHelp, bool panning, bool taskRunning, const QSize& client);
    /// The action of a released key.
    static Action Released(int key, bool navHelp, bool panning);
};
