#pragma once
// KxRecordData: the editor program's macro, an ordered list of owned steps (KxRecordEvent) with the name of its
// ".CER" file and a modified flag. The main frame owns the current macro; temporary ones run sub-macros and the
// command-line batch run. Every macro writes its file name as "INITFILENAME" of section "MacroRecorder" when it
// is destroyed, so that the next start loads it again.
//
// Macro file: comment lines begin with "!"; the first other line must begin with "VER1.0" (the first step may
// follow on it after one more character and any characters 127); every later line is one step, tried by the
// recorder's and the program's step classes, then by the engine's, else read as plain steps "%d+%d". The writer
// puts a header of three comment lines and "VER1.0" before one line per step, in UTF-8 with a byte-order mark.
//
// Recording: while one view records into the macro, Record appends each step it hands over with a snapshot of the
// view (KxRecordState). The first step of an empty macro brings a preamble ahead of it (clear selection, remove
// line markings, the tab positions, the insert, column-selection, indentation, input-assistance and trace modes),
// so that a replay starts from the editor state of that moment. Undo and Redo take steps back and bring them
// back; steps held before the recording began stay.
//
// Messages go to the feedback given (KxFeedback::Default() unless set). UI thread only.

#include "editor/KxRecordEvent.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxEditView;
class KxFeedback;
class KxRecordShowDialog;
class KxRecordState;
class TaveroView;

class KxRecordData
{
public:
    using Step = std::unique_ptr<KxRecordEvent>;

    static constexpr std::uint8_t kClearSelection = 58;
    static constexpr std::uint8_t kRemoveLineMarks = 60;

    KxRecordData();
    ~KxRecordData();
    KxRecordData(const KxRecordData&) = delete;
    KxRecordData& operator=(const KxRecordData&) = delete;

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxFeedback& Feedback() const;

    // ---- file ---------------------------------------------------------------------------------------------
    /// Reads the macro file: 1 when steps were read without error, else 0 (after its message).
    int Load(const QString& path);
    /// Writes the macro file: 1 when written, else 0.
    int Save(const QString& path);
    /// The save dialog, then Save; 0 when cancelled.
    int SaveAs();
    /// The load command: the open dialog, the question about unsaved changes, Load and CheckSubMacros.
    void LoadFromDialog();
    /// Loads the macro of the last run ("INITFILENAME"); 0 when none is remembered.
    int LoadInitial();
    /// The question about unsaved changes: 1 go on, 0 stop.
    int AskSave();
    /// Offers to correct the paths of sub-macro steps whose files are missing.
    void CheckSubMacros();
    /// A file dialog on macro files starting at start: the chosen path, empty when cancelled.
    static QString ChooseFile(bool open, const QString& start, const QString& title);
    /// The macro editor on this macro and the view; sets modified when it ended with OK and a change.
    void Edit(TaveroView& view);

    // ---- contents -----------------------------------------------------------------------------------------
    QString GetFileName() const { return m_FileName; }
    void SetFileName(const QString& name) { m_FileName = name; }
    /// The file's name without folder and extension; empty without a file name.
    QString GetMacroName() const;
    int IsModified() const { return m_bModified; }
    void SetModified(int modified) { m_bModified = modified; }
    std::int64_t GetCount() const { return std::int64_t(m_Steps.size()); }
    KxRecordEvent* GetAt(std::int64_t index) const { return m_Steps[size_t(index)].get(); }
    /// Appends a step (the macro takes ownership).
    void Add(Step step);
    void RemoveAll();
    void ClearRedo();

    // ---- recording ----------------------------------------------------------------------------------------
    void ResetRecording(KxEditView& view);
    void BeginRecording(KxEditView& view);
    void StopRecording(KxEditView& view);
    /// Closes the recording window (it is deleted once the events of the moment were handled).
    void CloseShowDialog();
    /// Appends a step recorded in the view (the macro takes ownership; a step of another view is dropped).
    void Record(KxEditView& view, KxRecordEvent* step, int beep);
    KxEditView* GetRecordingView() const { return m_pRecordingView; }
    int CanUndo(KxEditView& view) const;
    int CanRedo(KxEditView& view) const;
    /// Takes the last step back: its text-changed flag; *state the state to restore (null when none).
    int Undo(KxEditView& view, const KxRecordState** state);
    int Redo(KxEditView& view, const KxRecordState** state);
    std::int64_t GetPreambleLength() const { return m_PreambleLength; }
    /// The undo position of the recording view's buffer at the last recorded step.
    void SetUndoPos(std::int64_t pos) { m_UndoPos = pos; }
    std::int64_t GetUndoPos() const { return m_UndoPos; }
    std::int64_t GetRedoCount() const { return std::int64_t(m_Redo.size()); }
    /// The recording window while a view records (null otherwise); RefreshShowDialog rebuilds its rows.
    KxRecordShowDialog* GetShowDialog() const { return m_pShowDialog; }
    void RefreshShowDialog();

private:
    /// The step of one line of the file, or null (plain steps go straight into the macro).
    Step ParseStep(const QString& line, int* errors);
    void AddPlainSteps(const QString& line);
    void AddPreamble(KxEditView& view);
    QString DefaultFileName(const QString& name);
    /// The state a step brought (the start state for the preamble and before it).
    const KxRecordState* StateAfterLast() const;

    std::vector<Step> m_Steps;
    std::vector<Step> m_Redo;
    std::int64_t m_FirstUndoable = 0;
    QString m_FileName;
    KxEditView* m_pRecordingView = nullptr;
    int m_bModified = 0;
    std::int64_t m_PreambleLength = 0;
    std::unique_ptr<KxRecordState> m_pStartState;
    QString m_LastSubMacro;
    std::int64_t m_UndoPos = 0;
    KxFeedback* m_pFeedback = nullptr;
    KxRecordShowDialog* m_pShowDialog = nullptr; ///< owned; deleted once its own handlers have returned
};
