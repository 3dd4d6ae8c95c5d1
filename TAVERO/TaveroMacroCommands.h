#pragma once
// TaveroMacroCommands: the recorder and replay commands of an editor view (start, continue and stop recording,
// execute once, repeatedly, until the end and until the start) and their enabling, on the main frame's macro,
// and the runs of the macro over several documents (all open files, the batch conversion, the command-line batch
// run). The main frame offers them in its Macro menu for the active view.
//
// A conversion never saves over a file after a failed step: the result is written beside its target and renamed
// over it only when every step succeeded.
//
// UI thread only.

#include <QString>
#include <QStringList>

class KxFeedback;
class KxRecordData;
class KxRecordEvent;
class TaveroDoc;
class TaveroView;

namespace tavero
{
class TaveroMacroCommands
{
public:
    static constexpr unsigned kStart = 30112;
    static constexpr unsigned kContinue = 30113;
    static constexpr unsigned kExecuteOnce = 30114;
    static constexpr unsigned kExecuteRepeatedly = 30115;
    static constexpr unsigned kStop = 30117;
    static constexpr unsigned kExecuteUntilEnd = 30118;
    static constexpr unsigned kExecuteUntilStart = 30119;

    /// The main frame's macro (null without a main frame).
    static KxRecordData* Macro();
    /// Whether a view records into the macro.
    static bool AnyRecording();

    /// Whether the command is enabled for the view (null: no active view).
    static bool IsEnabled(unsigned id, TaveroView* view);
    /// Runs one of the commands above on the view; false for another id or a disabled command.
    static bool Run(unsigned id, TaveroView& view);
    /// A step that the view recorded (taken over): its text-changed flag, then the macro's Record.
    static void RecordEvent(TaveroView& view, KxRecordEvent* event, int beep);

    /// The undo (redo) command while the view records: takes the last step back (brings one back), with the
    /// buffer's own undo (redo) when that step changed the text, and restores the editing state after it. False
    /// when the view does not record (the buffer's undo or redo is meant).
    static bool RecorderUndo(TaveroView& view);
    static bool RecorderRedo(TaveroView& view);

    /// Replays the macro once in the first view of every document (command 30120), with a progress pane.
    static void ExecuteAllFiles();
    /// Replays the macro file once on the document and saves the result under output (empty: over the document's
    /// file). The result is written beside the target first and renamed over it, and only when every step
    /// succeeded; 1 when saved, 0 when the macro did not load or a step failed (nothing written), -1 when writing
    /// failed.
    static int RunBatch(TaveroDoc& doc, const QString& macroFile, const QString& output);

    /// The batch conversion command (30122): the dialog, then ConvertFiles.
    static void BatchProcess();
    /// Converts each input whose output does not exist, or whose overwriting the user agreed to (message 30560,
    /// "&Cancel" converts nothing): open, replay the macro once, save under the output (beside it first, renamed
    /// over it, and only when every step succeeded), close. Cancel on the progress pane stops. The number of
    /// files saved.
    static int ConvertFiles(const KxRecordData& macro, const QStringList& inputs, const QStringList& outputs,
                            KxFeedback& feedback);

private:
    /// Writes the document's text beside the target and renames it over the target: 1 saved, -1 not.
    static int SaveResult(TaveroDoc& doc, const QString& target);
    /// The replay commands: offers the load dialog for an empty macro, then runs with a progress pane.
    static void Execute(unsigned id, TaveroView& view);
    static bool UndoOrRedo(TaveroView& view, bool undo);
};
} // namespace tavero
