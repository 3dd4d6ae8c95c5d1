#pragma once
// KxCommandTable: the commands of the project window (menu 10010, its tool bars and keys) as data: for each
// command id what its handler does and when its item is enabled. The project frame, the project document and the
// main frame route a command through its row: the edit lock first (kLock: a locked project beeps and nothing
// happens), the main view made active (kView), then one handler:
//
//     Task       a task function of the main view (KxTaskFunctions: preconditions, the running task ended,
//                the task's dialog started by a project part or a dialog family)
//     Part       a direct command of a project part (terrain model, network, geodetic data, alignments), shown
//                as the running task on the task bar while it runs; when it reports a change the views refresh
//     Window     an operation that the window does itself (a modal dialog, zooming, printing, a file loader);
//                the window answers whether it has it
//
// The Enabled rule is a predicate over KxProjectFacts; null means always enabled. A row with kMarked shows a
// check mark while the main view's running task has the command's id.
//
// Data only: no window is touched here.

#include "api/KxCoorFacade.h"

#include <cstdint>
#include <span>

struct KxProjectFacts;

/// The state an update pass gives a command's item.
struct KxCommandState
{
    bool enabled = true;
    bool checked = false;
};

enum class KxCommandHandler : std::uint8_t
{
    Task,
    Part,
    Window,
};

struct KxCommandRow
{
    static constexpr unsigned kLock = 0x01;   ///< the edit check comes first
    static constexpr unsigned kView = 0x02;   ///< the main view becomes the active view first
    static constexpr unsigned kMarked = 0x04; ///< checked while the task of the id runs
    static constexpr unsigned kCreate = 0x08; ///< Part: the part is made on demand
    static constexpr unsigned kNoTask = 0x10; ///< Part, Window: not shown as the running task

    unsigned id = 0;
    unsigned flags = 0;
    KxCommandHandler handler = KxCommandHandler::Task;
    /// Task: the task function's name; Part: the part's function; Window: the operation's name.
    const char* function = "";
    int arg = 0;
    /// Part: the part the function belongs to.
    KxCoorFacadeKind part = KxCoorFacadeKind::Dtm;
    /// Part and Window: the refresh hint after a change (0: none) and whether the overview gets it too.
    int hint = 0;
    int hintFlag = 0;
    bool (*enabled)(const KxProjectFacts&) = nullptr;
};

class KxCommandTable
{
public:
    /// Every row: the frame's commands, then the document's. The main frame's tasks over several projects are
    /// KxCrossTasks'.
    static std::span<const KxCommandRow> Rows();
    /// The row of the command, or null when no row handles it.
    static const KxCommandRow* Find(unsigned id);
    /// The item state of the row for the facts.
    static KxCommandState Update(const KxCommandRow& row, const KxProjectFacts& facts);
};
