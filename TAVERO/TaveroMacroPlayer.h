#pragma once
// TaveroMacroPlayer: the replay of a macro (KxRecordData) in one editor view: once or a number of passes, or
// repeated while the caret moves towards the end or the start of the text, and the sub-macro steps. Each step runs
// through the view's command or the engine's execute operation of its type code; a step whose move or search is
// impossible fails, which ends its pass. Each pass is one undo group. The caller brackets a run with
// KxEditView::SetReplaying; nothing asks a question during the run except message 30325 of a repetition that makes
// no progress, and only when the caller asks for it.
//
// Guards of this player: sub-macros nest at most kMaxDepth deep (a deeper one fails, so that a macro calling
// itself ends); a repetition without progress pane stops after kMaxUnboundedPasses passes on one line; steps whose
// tool is not part of this program fail instead of being skipped. Waiting messages are let through before a step
// at most every kPumpMs milliseconds, the progress pane at most every 200 ms and once per pass.
//
// UI thread only.

#include <QString>
#include <cstdint>

class KxEditView;
class KxFeedback;
class KxRecordData;
class KxRecordEvent;
class KxRecordExecuteEvent;
class KxWaitPane;
class QWidget;

class TaveroMacroPlayer
{
public:
    static constexpr int kMaxDepth = 16;
    static constexpr std::int64_t kMaxUnboundedPasses = 100000;
    static constexpr std::int64_t kProgressMs = 200;
    static constexpr std::int64_t kPumpMs = 20;

    /// Progress and cancel of one run: the pane (may be null), the caller's cancel flag (may be null) and the
    /// part of the pane's scale the run covers.
    struct Run
    {
        KxWaitPane* pane = nullptr;
        int* cancel = nullptr;
        double start = 0.0;
        double range = 100.0;
    };

    explicit TaveroMacroPlayer(KxEditView& view);

    /// Messages (30325, the sub-macro files' load messages) go here; KxFeedback::Default() unless set.
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    /// The time of the last progress update, set by the caller just before a run with a pane.
    void SetLastProgress(std::int64_t ms) { m_LastProgress = ms; }

    /// 1 when every step of every pass succeeded; 0 for an empty macro, a read-only text or a failed step.
    int ExecuteMacro(const KxRecordData& macro, std::int64_t passes, int noWrap, const Run& run);
    /// Repeats the macro while the caret moves towards the end (start) of the text; message: tell the user
    /// (30325) when the macro makes no progress. 1 when the repetition ended by reaching the end (start).
    int ExecuteMacroUntilEnd(const KxRecordData& macro, int message, const Run& run);
    int ExecuteMacroUntilStart(const KxRecordData& macro, int message, const Run& run);
    /// Runs the macro file of a sub-macro step; 0 only when the nesting is too deep.
    int ExecuteSubMacro(const KxRecordExecuteEvent& step, const Run& run);
    /// The dispatcher: 1 when the step succeeded.
    int ExecuteRecordEvent(const KxRecordEvent& step, int noWrap, const Run& run);

    /// Whether a replay runs in any view (commands that would start another one stay disabled).
    static bool IsRunning() { return s_Running > 0; }

private:
    int Repeat(const KxRecordData& macro, int message, const Run& run, bool towardsEnd);
    int ExecutePlain(std::uint8_t code, std::uint16_t value, int noWrap);
    int ExecuteTool(const KxRecordEvent& step);
    /// Runs an engine command of the view once, or twice when the state read after it differs from the step's.
    void Toggle(std::uint8_t code, std::uint16_t value);
    unsigned ToggleState(std::uint8_t code);
    /// A command of the program's view (insert date, time, file names).
    void ViewCommand(unsigned id);
    void PumpMessages();
    /// Gives the view the focus for a step, unless it kept it since the last step (see m_bFocusKept).
    void FocusView();
    /// Whether a plain step only moves or edits in the view, so that the focus stays where it was.
    static bool KeepsFocus(std::uint8_t code);
    bool ShowProgress(const Run& run, double percent);
    KxFeedback& Feedback() const;

    KxEditView& m_View;
    KxFeedback* m_pFeedback = nullptr;
    std::int64_t m_LastProgress = 0;
    std::int64_t m_LastPump = 0;
    /// The view took the focus for an earlier step of this pass, and since then only steps that keep the focus
    /// ran and no messages were let through; m_pFocusAfter is the application's focus widget just after.
    bool m_bFocusKept = false;
    const QWidget* m_pFocusAfter = nullptr;
    int m_Depth = 0;
    bool m_bDepthExceeded = false;
    static int s_Running;
};
