#pragma once
// KxDtmPointCommands: the project window's commands that put the selected points into the project's terrain
// model or take them out ("P&unkte hinzufügen", "Punkte ent&fernen"). Adding offers each selected point to the
// model inside one undo group of the project and tells how many of them could be built in; the task bar shows
// the command while it runs (through the host). Messages go to the host's feedback.
//
// UI thread only.

class KxTaskHost;

class KxDtmPointCommands
{
public:
    static constexpr unsigned kAddCommand = 34109;
    static constexpr unsigned kRemoveCommand = 34153;

    /// Adds the selected points to the terrain model; the number of points built in (0 when nothing ran).
    static long AddSelectedPoints(KxTaskHost& host);
    /// Removes the selected points that belong to the model; 1 when the model reported a change.
    static int RemoveSelectedPoints(KxTaskHost& host);
};
