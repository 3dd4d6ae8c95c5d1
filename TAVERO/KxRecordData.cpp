// KxRecordData: the macro's file, its load and save commands and its recording.

#include "KxRecordData.h"

#include "KxRecordDialog.h"
#include "KxRecordExecuteEvent.h"
#include "KxRecordKeyEvent.h"
#include "KxRecordShowDialog.h"
#include "KxRecordState.h"
#include "KxRecordTabStopEvent.h"
#include "KxBOverEvent.h"
#include "KxCaseEvent.h"
#include "KxColPackEvent.h"
#include "KxFreeFormatEvent.h"
#include "TaveroToolExec.h"
#include "TaveroView.h"
#include "editor/KxEditBase.h"
#include "editor/KxRecordEvents.h"
#include "editor/ui/KxEditView.h"
#include "files/KxFile.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxIds.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"
#include "utilities/KxTime.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>

namespace KxRecordDataNs
{
const QString kModule = QStringLiteral("RecorDlg");
const QString kSection = QStringLiteral("MacroRecorder");
// The file last loaded or saved through the commands, offered as the start of the file dialogs.
const QString kFileKey = QStringLiteral("FILENAME");
// The macro held when the object was destroyed, which LoadInitial loads again.
const QString kInitKey = QStringLiteral("INITFILENAME");
const QString kVersion = QStringLiteral("VER1.0");
const QString kFilter = QStringLiteral("All files (*.*)|*.*|Macro recorder (*.CER)|*.CER||");
constexpr unsigned kHelpId = 30540;
// Steps with a higher type code are left out when the macro is saved.
constexpr int kMaxToolCode = 103;

const char* const kSaved = "! The following macro was saved by TAVERO in %1 at %2.";
const char* const kNoMacro =
    "The CER file does not contain a valid macro.\n\nPlease repeat the recording manually and save it again.";
const char* const kBadVersion =
    "The macro file %s contains an invalid version string and will therefore not be loaded.";
const char* const kLoadErrors = "Errors were detected while loading the macro.";
const char* const kAskSave = "The macro was edited or newly created. Would you like to save it?|&Yes|&No|&Cancel";
const char* const kAskSubMacros =
    "One or more sub-macro files were not found. Would you like to correct the macro paths?|&Yes|&No";

// The leading exclamation mark makes Load skip the line as a comment.
QString Rule()
{
    return QLatin1Char('!') + QString(71, QLatin1Char('-'));
}

KxPersistence* Persist()
{
    return KxServices::Get().GetPersist();
}

QString LoadName(const QString& key, const QString& fallback)
{
    QString name = fallback;
    if (KxPersistence* persist = Persist())
        persist->LoadKey(1, kSection, key, &name);
    return name;
}

// The name is taken by value because SaveKey wants a pointer to a string it may modify.
void SaveName(const QString& key, QString name)
{
    if (KxPersistence* persist = Persist())
        persist->SaveKey(1, kSection, key, &name);
}

/// A file dialog on macro files; the chosen path, empty when cancelled.
QString ChooseMacroFile(bool open, const QString& start, const QString& title)
{
    KxFileDialog dialog(open ? 1 : 0, QString(), start,
                        open ? KxFileDialog::kFileMustExist : KxFileDialog::kOverwritePrompt, kFilter, nullptr);
    dialog.m_nFilterIndex = 2;
    dialog.m_pTitle = title;
    const QFileInfo info(start);
    // The start folder is set only if it exists; a bare file name or a vanished folder leaves the
    // dialog's own choice.
    if (info.isAbsolute() && QFileInfo(info.absolutePath()).isDir())
        dialog.m_pInitialDir = info.absolutePath();
    if (dialog.DoModal() != IDOK)
        return QString();
    return dialog.GetPathName();
}

/// One plain step "code+value" of a field (the part before its first character 3).
std::unique_ptr<KxRecordKeyEvent> PlainStep(const QString& field)
{
    const qsizetype remark = field.indexOf(KxRecordEvent::kRemarkSeparator);
    const QString text = field.left(remark < 0 ? field.size() : remark);
    // "65+13" gives code 65 and value 13; "13" without a plus gives code 0 and value 13. Text that
    // is no number counts as 0.
    const qsizetype plus = text.lastIndexOf(QLatin1Char('+'));
    const int code = text.left(plus < 0 ? 0 : plus).toInt();
    const int value = text.mid(plus + 1).toInt();
    return std::make_unique<KxRecordKeyEvent>(std::uint8_t(code & 0xff), std::uint16_t(value & 0xffff));
}
} // namespace KxRecordDataNs
using namespace KxRecordDataNs;

KxRecordData::KxRecordData() = default;

KxRecordData::~KxRecordData()
{
    // Asked first, because saving can change m_FileName, which is stored below. The answer cannot
    // stop the destruction.
    AskSave();
    // An empty macro stores an empty name, so LoadInitial then loads nothing.
    if (m_Steps.empty())
        m_FileName.clear();
    SaveName(kInitKey, m_FileName);
    CloseShowDialog();
}

KxFeedback& KxRecordData::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

QString KxRecordData::GetMacroName() const
{
    return m_FileName.isEmpty() ? QString() : QFileInfo(m_FileName).completeBaseName();
}

void KxRecordData::Add(Step step)
{
    m_Steps.push_back(std::move(step));
}

void KxRecordData::RemoveAll()
{
    m_Steps.clear();
}

void KxRecordData::ClearRedo()
{
    m_Redo.clear();
}

// ---- reading -------------------------------------------------------------------------------------------------

KxRecordData::Step KxRecordData::ParseStep(const QString& line, int* errors)
{
    // The parsers are tried in this order and the first to accept the line wins. Tool steps
    // follow, and the general parser comes last as the only one given the error counter.
    Step parsers[] = {std::make_unique<KxRecordExecuteEvent>(), std::make_unique<KxRecordTabStopEvent>(),
                      std::make_unique<KxCaseEvent>(), std::make_unique<KxBOverEvent>(),
                      std::make_unique<KxColPackEvent>(), std::make_unique<KxFreeFormatEvent>()};
    for (Step& step : parsers) {
        // The macro's own path must be set before Parse, which may need it.
        step->SetMainFile(m_FileName);
        if (step->Parse(line))
            return std::move(step);
    }
    if (Step tool = tavero::ParseToolEvent(line, m_FileName)) return tool;
    return KxRecordEvents::ParseRecordEvent(line, errors, m_FileName, Feedback());
}

void KxRecordData::AddPlainSteps(const QString& line)
{
    const qsizetype remarkAt = line.indexOf(KxRecordEvent::kRemarkSeparator);
    // The remark is the text between the first and the second remark separator; every step of the
    // line gets a copy.
    const QString remark = remarkAt < 0 ? QString() : line.mid(remarkAt + 1).section(KxRecordEvent::kRemarkSeparator, 0, 0);
    for (const QString& field : line.split(KxRecordEvent::kFieldSeparator)) {
        // The first empty field ends the list, so a trailing separator adds no step.
        if (field.isEmpty())
            break;
        std::unique_ptr<KxRecordKeyEvent> step = PlainStep(field);
        step->SetRemark(remark);
        m_Steps.push_back(std::move(step));
    }
}

// Returns 1 only for a macro with at least one step and no errors. The modified flag is cleared
// once the lines have been read.
int KxRecordData::Load(const QString& path)
{
    if (path.isEmpty())
        return 0;
    m_FileName = path;
    KxFile file;
    file.SetFeedback(&Feedback());
    if (!file.Open(path, 1, 13, 26))
        return 0;
    // Cleared only after the file is open, so a file that cannot be opened leaves the present
    // steps alone.
    m_Steps.clear();
    int errors = 0;
    bool versionSeen = false;
    QString line;
    // Reading stops at the first line that reports an error.
    for (uint64_t number = 1; errors == 0 && file.Read(line, number, 0) >= 0; ++number) {
        if (line.startsWith(QLatin1Char('!')))
            continue;
        // The first line that is not a comment has to start with the version text; otherwise
        // nothing is loaded.
        if (!versionSeen) {
            if (!line.startsWith(kVersion)) {
                Feedback().Ask(kModule, kHelpId, 1085, 0, QString::fromUtf8(kBadVersion), file.GetName(60));
                file.Close(1);
                return 0;
            }
            versionSeen = true;
            if (line.size() < 8)
                continue;
            // Skips the six characters of "VER1.0" and the one after them, then any further
            // separators. What remains is parsed as the first step, so a step may share the
            // version's line.
            qsizetype start = 7;
            while (start < line.size() && line[start] == KxRecordEvent::kFieldSeparator)
                ++start;
            line = line.mid(start);
        }
        if (Step step = ParseStep(line, &errors))
            m_Steps.push_back(std::move(step));
        else if (line.size() > 2)
            AddPlainSteps(line);
    }
    file.Close(1);
    m_bModified = 0;
    if (!m_Steps.empty() && errors == 0)
        return 1;
    // After an error the steps read so far are dropped, so no half macro is left to run.
    if (!m_Steps.empty())
        m_Steps.clear();
    Feedback().Ask(kModule, kHelpId, 1090, 1, QString::fromUtf8(errors > 0 ? kLoadErrors : kNoMacro));
    return 0;
}

// ---- writing -------------------------------------------------------------------------------------------------

int KxRecordData::Save(const QString& path)
{
    if (path.isEmpty())
        return 0;
    m_FileName = path;
    KxFile file;
    file.SetFeedback(&Feedback());
    if (!file.Open(path, 4, 13, 26))
        return 0;
    file.SetEncoding(1);
    SaveName(kFileKey, path);
    KxTime now;
    now.SetTime(std::int64_t(QDateTime::currentSecsSinceEpoch()));
    // The comment lines come first and the version follows as the first line that Load does not
    // skip.
    QStringList lines{Rule(), QString::fromUtf8(kSaved).arg(now.FormatDate(), now.FormatTime()), Rule(), kVersion};
    for (const Step& step : m_Steps) {
        if (step->m_Type > kMaxToolCode)
            continue;
        // Has to precede Format, so that a step is written with the new file as its main file.
        step->SetMainFile(path);
        const QString text = step->Format();
        if (!text.isEmpty())
            lines.append(text);
    }
    int written = 1;
    for (const QString& text : lines)
        written = written && file.Write(text, 2) != 0;
    // Close stands first so that it runs even after a failed write. On failure the modified flag
    // stays as it was, and AskSave can ask again.
    if (!file.Close(1) || !written)
        return 0;
    m_bModified = 0;
    return 1;
}

// ---- commands ------------------------------------------------------------------------------------------------

QString KxRecordData::DefaultFileName(const QString& name)
{
    // The folder and default name are used only while the macro has no name; they serve as the
    // fallback for the stored path.
    if (m_FileName.isEmpty()) {
        KxFolders* folders = KxServices::Get().GetFolders();
        m_FileName = (folders ? folders->GetDatFolder(1) : QString()) + name;
    }
    return LoadName(kFileKey, m_FileName);
}

int KxRecordData::SaveAs()
{
    m_FileName = DefaultFileName(QStringLiteral("TEST.CER"));
    const QString path = ChooseMacroFile(false, m_FileName, QStringLiteral("Save Macro"));
    return path.isEmpty() ? 0 : Save(path);
}

void KxRecordData::LoadFromDialog()
{
    m_FileName = DefaultFileName(QStringLiteral("Test.CER"));
    const QString path = ChooseMacroFile(true, m_FileName, QStringLiteral("Load Macro"));
    // The file is chosen before the question about unsaved changes, so cancelling the dialog
    // leaves everything unasked and unsaved.
    if (path.isEmpty() || !AskSave())
        return;
    // Saving in AskSave may have put another path into both the name and the stored key, so both
    // are set to the chosen file.
    m_FileName = path;
    SaveName(kFileKey, path);
    Load(path);
    CheckSubMacros();
}

int KxRecordData::LoadInitial()
{
    m_FileName = LoadName(kInitKey, QString());
    if (KxPersistence* persist = Persist())
        persist->Release(kSection);
    return m_FileName.isEmpty() ? 0 : Load(m_FileName);
}

// Returns 1 when the caller may go on and 0 when it should stop.
int KxRecordData::AskSave()
{
    if (!m_bModified)
        return 1;
    const std::int64_t answer = Feedback().Ask(kModule, kHelpId, 1100, 1, QString::fromUtf8(kAskSave));
    if (answer == 1)
        return SaveAs();
    return answer == -2 ? 1 : 0;
}

void KxRecordData::CheckSubMacros()
{
    bool ask = true;
    for (const Step& step : m_Steps) {
        auto* sub = step->m_Type == KxRecordExecuteEvent::kType ? dynamic_cast<KxRecordExecuteEvent*>(step.get())
                                                               : nullptr;
        if (!sub)
            continue;
        if (!QFileInfo(sub->GetPath()).isFile() && !m_LastSubMacro.isEmpty()) {
            // A missing macro is looked for beside the last one handled: D:/old/b.CER becomes
            // E:/m/b.CER after E:/m/a.CER.
            const QString beside =
                QFileInfo(m_LastSubMacro).absolutePath() + QLatin1Char('/') + QFileInfo(sub->GetPath()).fileName();
            if (QFileInfo(beside).isFile()) {
                sub->SetPath(beside);
                m_bModified = 1;
            }
        }
        if (!QFileInfo(sub->GetPath()).isFile()) {
            // The question is put once per call; after a yes, each further missing file goes
            // straight to the file dialog.
            if (ask && Feedback().Ask(kModule, kHelpId, 1085, 0, QString::fromUtf8(kAskSubMacros)) != 1)
                return;
            ask = false;
            const QString chosen = ChooseMacroFile(
                true, sub->GetPath(), QStringLiteral("Macro %1").arg(QFileInfo(sub->GetPath()).fileName()));
            // Cancelling one file dialog ends the check for all remaining steps too.
            if (chosen.isEmpty())
                return;
            sub->SetPath(chosen);
            m_bModified = 1;
        }
        // Remembered so that the next missing macro can be sought in the same folder.
        m_LastSubMacro = sub->GetPath();
    }
}

// ---- recording -----------------------------------------------------------------------------------------------

void KxRecordData::ResetRecording(KxEditView& view)
{
    // Steps, redo list and both counters are reset together, since the counters are positions in
    // the step list. The state taken at the end is what undoing everything returns to.
    m_Steps.clear();
    m_Redo.clear();
    m_bModified = 0;
    m_PreambleLength = 0;
    m_FirstUndoable = 0;
    CloseShowDialog();
    m_pStartState = std::make_unique<KxRecordState>(view);
}

void KxRecordData::BeginRecording(KxEditView& view)
{
    if (m_pRecordingView)
        return;
    m_pRecordingView = &view;
    m_Redo.clear();
    // Steps present before this recording cannot be undone in it.
    m_FirstUndoable = GetCount();
    // A state already taken by ResetRecording or an earlier recording is kept.
    if (!m_pStartState)
        m_pStartState = std::make_unique<KxRecordState>(view);
    if (auto* tavero = dynamic_cast<TaveroView*>(&view)) {
        m_pShowDialog = new KxRecordShowDialog(*this, *tavero);
        if (!m_pShowDialog->Create(static_cast<kxw::Wnd*>(nullptr)))
            CloseShowDialog();
    }
    // Typing should reach the view again after the step window was created.
    view.setFocus();
}

void KxRecordData::StopRecording(KxEditView& view)
{
    if (m_pRecordingView != &view)
        return;
    m_pRecordingView = nullptr;
    CloseShowDialog();
}

void KxRecordData::CloseShowDialog()
{
    // The member is emptied before the window is destroyed, so a refresh arriving meanwhile finds
    // no dialog.
    KxRecordShowDialog* dialog = std::exchange(m_pShowDialog, nullptr);
    if (!dialog)
        return;
    dialog->DestroyWindow();
    delete dialog;
}

void KxRecordData::RefreshShowDialog()
{
    if (m_pShowDialog)
        m_pShowDialog->Refresh();
}

// Writes the view's present settings as steps ahead of the first recorded one, so that playback
// can start from the same settings. Record calls it only while the list is empty.
void KxRecordData::AddPreamble(KxEditView& view)
{
    const unsigned flags = view.GetSelFlags();
    if ((flags & 0xf) == 0)
        m_Steps.push_back(std::make_unique<KxRecordKeyEvent>(kClearSelection));
    if ((flags & 16) == 0)
        m_Steps.push_back(std::make_unique<KxRecordKeyEvent>(kRemoveLineMarks));
    m_Steps.push_back(std::make_unique<KxRecordTabStopEvent>(2));
    for (std::int64_t i = 0; i < view.GetTabStopCount(); ++i)
        m_Steps.push_back(std::make_unique<KxRecordTabStopEvent>(0, view.GetTabStop(i, 0)));
    const unsigned trace = view.GetBase() ? view.GetBase()->GetTraceEdit() : 0;
    const unsigned modes[] = {view.EditParam(KxRecordState::kInsertParam), unsigned(view.m_bColumnMode), view.EditParam(KxRecordState::kIndentParam),
                              view.EditParam(KxRecordState::kColAssistParam), trace};
    // The code is also the position in modes plus one, so the order of that array must not change.
    // Values are reduced to 0 or 1.
    for (std::uint8_t code = 1; code <= 5; ++code)
        m_Steps.push_back(std::make_unique<KxRecordKeyEvent>(code, std::uint16_t(modes[code - 1] ? 1 : 0)));
    // Without selection and line marks and with three tab stops this is 2 + 1 + 3 + 5 = 11.
    m_PreambleLength = GetCount();
}

void KxRecordData::Record(KxEditView& view, KxRecordEvent* step, int beep)
{
    // Takes ownership at once, so the step is freed on the early returns below.
    Step owned(step);
    if (!owned)
        return;
    if (&view != m_pRecordingView) {
        view.WarningBeep();
        return;
    }
    if (m_Steps.empty())
        AddPreamble(view);
    // The view's state is kept with the step, so that Undo and Redo can hand it back later.
    owned->m_pState = std::make_unique<KxRecordState>(view);
    m_Steps.push_back(std::move(owned));
    // A new step makes the undone ones unusable, as they followed a different history.
    m_Redo.clear();
    m_bModified = 1;
    if (beep && view.EditParam(KxRecordState::kSoundParam))
        view.WarningBeep();
    RefreshShowDialog();
}

int KxRecordData::CanUndo(KxEditView& view) const
{
    if (&view != m_pRecordingView || !view.IsRecording() || GetCount() <= m_FirstUndoable)
        return 0;
    // A step that changed the text can be undone only if the text itself has something to undo.
    if (m_Steps.back()->m_bTextChanged)
        return view.GetBase() && view.GetBase()->CanUndo() ? 1 : 0;
    return 1;
}

int KxRecordData::CanRedo(KxEditView& view) const
{
    return &view == m_pRecordingView && view.IsRecording() && !m_Redo.empty() ? 1 : 0;
}

const KxRecordState* KxRecordData::StateAfterLast() const
{
    // Within the preamble no step carries a state, so the one from the start of recording is used.
    if (GetCount() <= m_PreambleLength)
        return m_pStartState.get();
    return dynamic_cast<const KxRecordState*>(m_Steps.back()->m_pState.get());
}

int KxRecordData::Undo(KxEditView& view, const KxRecordState** state)
{
    if (!CanUndo(view))
        return 0;
    // The preamble goes as a whole. With 11 preamble steps and 12 in all, the first undo leaves 11
    // and the second leaves 0.
    const std::int64_t keep = GetCount() == m_PreambleLength ? 0 : GetCount() - 1;
    int changed = 0;
    while (GetCount() > keep) {
        changed = m_Steps.back()->m_bTextChanged;
        // Steps are stacked last first, so Redo brings them back in their original order.
        m_Redo.push_back(std::move(m_Steps.back()));
        m_Steps.pop_back();
    }
    if (state)
        *state = StateAfterLast();
    RefreshShowDialog();
    // Tells the caller whether the step moved last had changed the text, as Redo does.
    return changed;
}

int KxRecordData::Redo(KxEditView& view, const KxRecordState** state)
{
    if (!CanRedo(view))
        return 0;
    // An empty list gets the whole preamble back in one go; the minimum of 1 covers a recording
    // without one.
    const std::int64_t count = m_Steps.empty() ? std::max<std::int64_t>(m_PreambleLength, 1) : 1;
    int changed = 0;
    for (std::int64_t i = 0; i < count && !m_Redo.empty(); ++i) {
        changed = m_Redo.back()->m_bTextChanged;
        m_Steps.push_back(std::move(m_Redo.back()));
        m_Redo.pop_back();
    }
    if (state)
        *state = StateAfterLast();
    RefreshShowDialog();
    return changed;
}

void KxRecordData::Edit(TaveroView& view)
{
    KxRecordDialog dialog(*this, view);
    // The flag is only ever set here, so cancelling keeps an earlier unsaved change marked.
    if (dialog.DoModal() == IDOK && dialog.GetModified())
        m_bModified = 1;
}

QString KxRecordData::ChooseFile(bool open, const QString& start, const QString& title)
{
    return ChooseMacroFile(open, start, title);
}
