// TaveroMacroCommands: recording, the replay commands of a view and the runs over several documents.

#include "TaveroMacroCommands.h"

#include "CMainFrame.h"
#include "KxBatchConvertDialog.h"
#include "KxRecordData.h"
#include "KxRecordState.h"
#include "Tavero.h"
#include "TaveroDoc.h"
#include "TaveroDocTemplate.h"
#include "TaveroMacroPlayer.h"
#include "TaveroView.h"
#include "editor/KxEditBase.h"
#include "editor/KxEditUndo.h"
#include "editor/ui/KxEditKeys.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxWaitPane.h"
#include "platform/KxIds.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace TaveroMacroCommandsNs
{
const QString kExecuting = QStringLiteral("Executing macro...");
const QString kExecutions = QStringLiteral("Number of Executions");
// ConvertFiles fills the two %s with the output's file name and its folder, in this order.
const char* const kOverwrite = "The file %s already exists in the output directory %s.\nDo you want to overwrite "
                               "it?|&Yes|&No|Yes, a&ll|N&o, all|&Cancel";

/// The progress pane of a run took the activation; the view's window and the view get it back, so that the
/// menu's keys reach the menu again.
void ReturnFocus(TaveroView& view)
{
    if (QWidget* window = view.window())
        window->activateWindow();
    view.setFocus();
}

// The position in the undo buffer, or 0 without a buffer or undo. Recording compares two of these
// values to learn whether a step changed the text.
std::int64_t UndoPos(TaveroView& view)
{
    KxEditBase* base = view.GetBase();
    KxEditUndo* undo = base ? base->GetUndo() : nullptr;
    return undo ? undo->GetPos() : 0;
}

/// A name beside the target for the new content (the target's folder, so that the rename stays on one device).
QString TempBeside(const QString& target)
{
    // For "/d/out.txt" at millisecond 1700000000000 the name is "/d/.out.txt.1700000000000.tmp".
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".%1.tmp").arg(QDateTime::currentMSecsSinceEpoch());
}
} // namespace TaveroMacroCommandsNs
using namespace TaveroMacroCommandsNs;

namespace tavero
{
KxRecordData* TaveroMacroCommands::Macro()
{
    Tavero* app = Tavero::GetTavero();
    CMainFrame* frame = app ? app->GetMainFrameWnd() : nullptr;
    return frame ? frame->GetRecordData() : nullptr;
}

bool TaveroMacroCommands::AnyRecording()
{
    KxRecordData* macro = Macro();
    return macro && macro->GetRecordingView();
}

// While a replay runs every command is disabled. The player lets events through between steps, and
// a command arriving that way must not start a second replay or a recording on the same macro.
bool TaveroMacroCommands::IsEnabled(unsigned id, TaveroView* view)
{
    KxRecordData* macro = Macro();
    if (!view || !macro || TaveroMacroPlayer::IsRunning())
        return false;
    const bool recording = macro->GetRecordingView() != nullptr;
    switch (id) {
    case kStart:
        return !recording && !view->IsRecording();
    case kContinue:
        return !recording && !view->IsRecording() && macro->GetCount() > 0;
    case kStop:
        // The view's own flag and the macro's recording view must agree, so another view cannot
        // stop this recording.
        return view->IsRecording() && macro->GetRecordingView() == view;
    case kExecuteOnce:
    case kExecuteRepeatedly:
    case kExecuteUntilEnd:
    case kExecuteUntilStart:
        // An empty macro does not disable the replay commands, since Execute then offers to load
        // one.
        return !recording;
    default:
        return false;
    }
}

bool TaveroMacroCommands::Run(unsigned id, TaveroView& view)
{
    if (!IsEnabled(id, &view))
        return false;
    KxRecordData* macro = Macro();
    switch (id) {
    case kStart:
        // Starting is continuing after a reset, hence the fall through into the next case.
        macro->ResetRecording(view);
        [[fallthrough]];
    case kContinue:
        view.m_bRecording = 1;
        macro->BeginRecording(view);
        // Sets the baseline for RecordEvent. Without it the first step would be compared with a
        // position from before the recording and could be marked as a text change by mistake.
        macro->SetUndoPos(UndoPos(view));
        return true;
    case kStop:
        view.m_bRecording = 0;
        macro->StopRecording(view);
        return true;
    default:
        Execute(id, view);
        return true;
    }
}

// Owns the event from the call on: it goes to the macro, or is deleted when there is none. The
// text-changed flag comes from the undo position: if it was 7 after the previous step and is 8
// now, the step changed the text; if it is still 7, it only moved or selected. UndoOrRedo later
// depends on this bookkeeping to keep text and macro in step.
void TaveroMacroCommands::RecordEvent(TaveroView& view, KxRecordEvent* event, int beep)
{
    KxRecordData* macro = Macro();
    if (!event)
        return;
    if (!macro) {
        delete event;
        return;
    }
    const std::int64_t pos = UndoPos(view);
    event->m_bTextChanged = pos != macro->GetUndoPos() ? 1 : 0;
    macro->SetUndoPos(pos);
    macro->Record(view, event, beep);
}

bool TaveroMacroCommands::RecorderUndo(TaveroView& view)
{
    return UndoOrRedo(view, true);
}

bool TaveroMacroCommands::RecorderRedo(TaveroView& view)
{
    return UndoOrRedo(view, false);
}

// Returns true whenever the view records, even if there was no step to take back. The caller must
// then leave the buffer's own undo alone, because it would change text that the macro still counts
// as recorded.
bool TaveroMacroCommands::UndoOrRedo(TaveroView& view, bool undo)
{
    KxRecordData* macro = Macro();
    if (!macro || !view.IsRecording())
        return false;
    const KxRecordState* state = nullptr;
    // A true result from the macro means that the step had changed the text, so the buffer has to
    // follow with its own undo or redo.
    if (undo ? macro->Undo(view, &state) : macro->Redo(view, &state)) {
        if (undo)
            view.Keys().OnEditUndo();
        else
            view.Keys().OnEditRedo();
    }
    // Restored after the text has changed, since the undo or redo above can itself move the cursor
    // and selection. The pointer stays null when the macro supplies no state.
    if (state)
        state->Restore(view);
    // The undo or redo moved the position; without a new baseline the next recorded step would be
    // blamed for that move.
    macro->SetUndoPos(UndoPos(view));
    return true;
}

// Expects to come through Run, whose IsEnabled check has made sure that the macro exists.
void TaveroMacroCommands::Execute(unsigned id, TaveroView& view)
{
    KxRecordData* macro = Macro();
    if (macro->GetCount() == 0)
        macro->LoadFromDialog();
    // Still empty when the load dialog brought no steps.
    if (macro->GetCount() == 0)
        return;
    view.CaptureScreen();
    std::int64_t passes = 1;
    if (id == kExecuteRepeatedly) {
        const QPoint at(view.width() / 3, view.height() / 2);
        KxMiniDialog box(view.mapToGlobal(at), kExecutions, QStringLiteral("1"), nullptr);
        if (box.DoModal() != IDOK)
            return;
        // A count of zero or less replays nothing, as the loop in ExecuteMacro is then never
        // entered.
        passes = GetInt(box.GetText());
    }
    KxWaitPane pane(kExecuting, nullptr, 0, 0);
    pane.ShowProcess(0.0);
    // Shared by address with the player, which sets it when the pane reports a cancel, also from
    // within a sub-macro.
    int cancel = 0;
    TaveroMacroPlayer player(view);
    player.SetLastProgress(QDateTime::currentMSecsSinceEpoch());
    const TaveroMacroPlayer::Run run{&pane, &cancel, 0.0, 100.0};
    // Set only around the replay and cleared on the single path that follows, whatever the player
    // returned.
    view.SetReplaying(1);
    if (id == kExecuteUntilEnd)
        player.ExecuteMacroUntilEnd(*macro, 1, run);
    else if (id == kExecuteUntilStart)
        player.ExecuteMacroUntilStart(*macro, 1, run);
    else
        player.ExecuteMacro(*macro, passes, 0, run);
    view.SetReplaying(0);
    std::int64_t column = 0;
    view.LineScroll(view.GetCurrentLine(&column) - view.GetFirstVisibleLine(), 0, 1, 0);
    view.update();
    pane.DestroyWindow();
    ReturnFocus(view);
}

void TaveroMacroCommands::ExecuteAllFiles()
{
    Tavero* app = Tavero::GetTavero();
    KxRecordData* macro = Macro();
    if (!app || !macro || app->GetTextDocCount() < 2)
        return;
    // The macro is settled before the loop, so that the load dialog appears at most once for all
    // documents.
    if (macro->GetCount() == 0)
        macro->LoadFromDialog();
    if (macro->GetCount() == 0)
        return;
    KxWaitPane pane(kExecuting, nullptr, -1, 0);
    pane.ShowProcess(0.0);
    int cancel = 0;
    const int count = app->GetTextDocCount();
    // The player's result is not looked at: a failed step ends the replay in its own document and
    // the next one still gets its turn. Only a cancel ends the loop.
    for (int i = 0; i < count && !cancel; ++i) {
        TaveroView* view = app->GetTextDoc(i)->GetFirstEditView();
        if (!view)
            continue;
        view->CaptureScreen();
        TaveroMacroPlayer player(*view);
        player.SetLastProgress(QDateTime::currentMSecsSinceEpoch());
        view->SetReplaying(1);
        // Each document gets an equal slice of the bar. With four documents the one at index 1
        // runs from 25 to 50; a document without a view leaves its slice unused.
        player.ExecuteMacro(*macro, 1, 0, TaveroMacroPlayer::Run{&pane, &cancel, 100.0 * i / count, 100.0 / count});
        view->SetReplaying(0);
        view->update();
    }
    pane.DestroyWindow();
    if (TaveroView* active = app->GetActiveEditView())
        ReturnFocus(*active);
}

int TaveroMacroCommands::RunBatch(TaveroDoc& doc, const QString& macroFile, const QString& output)
{
    TaveroView* view = doc.GetFirstEditView();
    if (!view)
        return 0;
    // A macro of its own, so the main frame's macro and a recording in it stay untouched. Both it
    // and the player get the silent feedback.
    KxRecordData macro;
    macro.SetFeedback(&KxFeedback::Silent());
    if (macro.Load(macroFile) != 1)
        return 0;
    TaveroMacroPlayer player(*view);
    player.SetFeedback(&KxFeedback::Silent());
    view->SetReplaying(1);
    // The empty Run carries neither pane nor cancel flag, so this replay shows no progress and
    // cannot be cancelled.
    const int done = player.ExecuteMacro(macro, 1, 0, TaveroMacroPlayer::Run{});
    view->SetReplaying(0);
    if (!done)
        return 0;
    return SaveResult(doc, output.isEmpty() ? doc.GetPathName() : output);
}

// Until the rename the target keeps its former content, so a write that breaks off midway costs
// only the temporary file. The document takes the new name and its unmodified state after the
// rename, so after a failure it still counts as it did before.
int TaveroMacroCommands::SaveResult(TaveroDoc& doc, const QString& output)
{
    const QString target = QFileInfo(output).absoluteFilePath();
    const QString temp = TempBeside(target);
    // Turned off for the write alone and back on before the result is examined, so the failure
    // path leaves it on as well.
    doc.GetBase().SetNotifyUser(0);
    const int written = doc.GetBase().WriteFile(temp, -1);
    doc.GetBase().SetNotifyUser(1);
    if (!written || std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temp);
        return -1;
    }
    doc.SetPathName(target, false);
    doc.GetBase().SetModified(0);
    doc.TextChanged();
    return 1;
}

void TaveroMacroCommands::BatchProcess()
{
    Tavero* app = Tavero::GetTavero();
    KxRecordData* macro = Macro();
    if (!app || !macro)
        return;
    if (macro->GetCount() == 0)
        macro->LoadFromDialog();
    if (macro->GetCount() == 0)
        return;
    // A modified macro no longer matches its file, so the dialog gets an empty name instead of the
    // file's.
    KxBatchConvertDialog dialog(macro->IsModified() ? QString() : macro->GetFileName(), app->GetMainFrameWnd());
    QStringList open;
    for (int i = 0; i < app->GetTextDocCount(); ++i)
        open.append(app->GetTextDoc(i)->GetPathName());
    dialog.SetOpenFiles(open);
    if (dialog.DoModal() != IDOK)
        return;
    QStringList inputs;
    QStringList outputs;
    dialog.GetFiles(inputs, outputs);
    ConvertFiles(*macro, inputs, outputs, KxFeedback::Default());
}

int TaveroMacroCommands::ConvertFiles(const KxRecordData& macro, const QStringList& inputs, const QStringList& outputs,
                                      KxFeedback& feedback)
{
    // Outputs belong to inputs by index, so outputs must be at least as long as inputs.
    Tavero* app = Tavero::GetTavero();
    if (!app || inputs.isEmpty())
        return 0;
    // All questions are asked before the first file is opened, so cancelling one of them leaves
    // every file as it was.
    QList<int> chosen;
    int forAll = 0; // 1 yes to all, 2 no to all
    for (int i = 0; i < inputs.size(); ++i) {
        if (!QFileInfo::exists(outputs[i]) || forAll == 1) {
            chosen.append(i);
            continue;
        }
        if (forAll == 2)
            continue;
        const QFileInfo out(outputs[i]);
        const std::int64_t answer = feedback.Ask(QStringLiteral("MainFrm"), 30550, 1075, 1, QString::fromUtf8(kOverwrite),
                                                 out.fileName(), out.absolutePath());
        // 1 is yes and -3 yes to all, -2 is no and -4 no to all. Any other answer gives up the
        // whole conversion.
        if (answer == 1 || answer == -3)
            chosen.append(i);
        else if (answer != -2 && answer != -4)
            return 0;
        // After -3 later existing outputs are accepted unasked; after -4 they are skipped, while
        // outputs that do not exist yet are still converted.
        forAll = answer == -3 ? 1 : (answer == -4 ? 2 : 0);
    }
    KxWaitPane pane(kExecuting, nullptr, 0, 0);
    pane.ShowProcess(0.0);
    int cancel = 0;
    int saved = 0;
    // Counts all inputs, not only the chosen ones, because the start below is computed from the
    // input's index: with four inputs, index 2 starts at 50 even if index 1 was skipped.
    const double share = 100.0 / double(inputs.size());
    for (int i : chosen) {
        TaveroDoc* doc = app->OpenTextFile(inputs[i]);
        TaveroView* view = doc ? doc->GetFirstEditView() : nullptr;
        if (!view)
            continue;
        view->CaptureScreen();
        TaveroMacroPlayer player(*view);
        player.SetFeedback(&feedback);
        player.SetLastProgress(QDateTime::currentMSecsSinceEpoch());
        view->SetReplaying(1);
        const int done = player.ExecuteMacro(macro, 1, 0, TaveroMacroPlayer::Run{&pane, &cancel, share * i, share});
        view->SetReplaying(0);
        // A failed step or save leaves the file out of the count, and the loop goes on with the
        // next one.
        if (done && !cancel && SaveResult(*doc, outputs[i]) == 1)
            ++saved;
        // Cleared also when nothing was saved, so the document reaches CloseDocument as
        // unmodified.
        doc->GetBase().SetModified(0);
        doc->TextChanged();
        app->GetTextTemplate()->CloseDocument(doc);
        // Tested after closing, so a cancelled run does not leave its current document open.
        if (cancel)
            break;
    }
    return saved;
}

} // namespace tavero
