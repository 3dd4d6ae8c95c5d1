// TaveroView: the command tables of the view (the editing steps and their key event codes, the commands passed to
// the engine, the update handlers) and the view's own commands: undo and redo while recording, tab positions, the
// inserted file names, dates and times, the page break, printing, the display switches and the context menu.

#include "TaveroView.h"

#include "CMainFrame.h"
#include "Tavero.h"
#include "TaveroCaseTools.h"
#include "TaveroDoc.h"
#include "TaveroRecordHook.h"
#include "TaveroToolCommands.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/ui/KxEditMouse.h"
#include "editor/ui/KxSyntaxColorDialog.h"
#include "files/KxFileName.h"
#include "framework/CPrintParams.h"
#include "framework/ui/KxFontDialog.h"
#include "platform/KxCmdUI.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <array>

namespace TaveroViewCommandParts
{
/// An editing step: the command, the engine's command that carries it out (0: the view's own) and its key event.
struct Step
{
    // The id that arrives from a key, a menu or the context menu. Several ids may share one step:
    // 1816 and 30037 both lead to engine command 1816 and code 6.
    unsigned id;
    // A row with 0 here needs a case for its code in RunStep; without one the default branch would
    // hand command 0 to the engine.
    unsigned engine;
    // RunStep branches on this code, not on the id, so a new code must not collide with one that
    // has its own case there.
    int code;
};

// clang-format off
constexpr std::array kSteps{
    Step{1829, 1829, 1},  Step{1872, 1872, 2},  Step{30084, 1872, 2},  Step{30075, 0, 5},
    Step{1816, 1816, 6},  Step{30037, 1816, 6}, Step{1818, 1818, 7},   Step{30038, 1818, 7},
    Step{1810, 1810, 8},  Step{30039, 1810, 8}, Step{1871, 1871, 9},   Step{30049, 1871, 9},
    Step{1809, 1809, 10}, Step{1821, 1821, 11}, Step{1822, 1822, 12},  Step{1828, 1828, 13},
    Step{1834, 1834, 14}, Step{1859, 1859, 15}, Step{1865, 1865, 16},  Step{1868, 1868, 17},
    Step{1853, 1853, 18}, Step{1855, 1855, 19}, Step{1801, 1801, 21},  Step{1819, 1819, 22},
    Step{1802, 1802, 23}, Step{1863, 1863, 24}, Step{1806, 1806, 25},  Step{30053, 1806, 25},
    Step{1804, 1804, 26}, Step{30052, 1804, 26}, Step{1807, 1807, 27}, Step{30054, 1807, 27},
    Step{1803, 1803, 28}, Step{30051, 1803, 28}, Step{30102, 0, 29},   Step{30103, 0, 30},
    Step{1840, 1840, 31}, Step{1837, 1837, 32}, Step{1839, 1839, 33},  Step{1838, 1838, 34},
    Step{1814, 1814, 35}, Step{57634, 1814, 35}, Step{1817, 1817, 36}, Step{57635, 1817, 36},
    Step{1845, 1845, 37}, Step{57637, 1845, 37}, Step{1881, 1881, 38}, Step{1883, 1883, 39},
    Step{1870, 1870, 40}, Step{1873, 1873, 41}, Step{1874, 1874, 42},  Step{1875, 1875, 43},
    Step{1876, 1876, 44}, Step{1877, 1877, 45}, Step{30066, 1877, 45}, Step{1887, 1887, 48},
    Step{1890, 1890, 49}, Step{1889, 1889, 50}, Step{1805, 1805, 51},  Step{1808, 1808, 52},
    Step{1843, 1843, 53}, Step{1850, 1850, 54}, Step{1842, 1842, 55},  Step{30071, 1842, 55},
    Step{1849, 1849, 56}, Step{30072, 1849, 56}, Step{30094, 0, 57},   Step{1886, 1886, 58},
    Step{30046, 1886, 58}, Step{1820, 1820, 59}, Step{30060, 1820, 59}, Step{1878, 1878, 60},
    Step{30070, 1878, 60}, Step{30064, 0, 61},  Step{1836, 1836, 62},  Step{30056, 1836, 62},
    Step{1835, 1835, 63}, Step{30055, 1835, 63}, Step{1833, 1833, 64}, Step{30059, 1833, 64},
    Step{1832, 1832, 65}, Step{30058, 1832, 65}, Step{1854, 1854, 67}, Step{1856, 1856, 68},
    Step{1882, 1882, 69}, Step{1884, 1884, 70}, Step{30100, 0, 71},   Step{30101, 0, 72},
};

/// Menu commands the engine carries out under its own command id.
constexpr std::array<std::array<unsigned, 2>, 12> kEngineAliases{{
    {30036, 1815}, {30044, 1869}, {30045, 1885}, {30063, 1866}, {30088, 1813}, {30081, 1800},
    {30082, 1825}, {30077, 1811}, {30074, 1862}, {30073, 1827}, {30043, 1826}, {57607, 1852},
}};

/// The view's other commands (undo, redo, tab positions, printing, display, tools of the engine).
constexpr std::array kOwn{
    57636u, 57641u, 30048u, 57643u, 57644u, 30086u, 30087u, 30013u, 30014u, 30015u, 30016u, 30017u, 30018u, 30019u, 30020u, 30021u,
    57609u, 30025u, 30026u, 30027u, 30028u, 30029u, 30030u, 30031u, 30032u, 30033u, 30078u, 30067u, 30083u,
    30011u, 30090u, 30093u, 30047u, 30041u, 30130u, 30143u, 30136u, 30134u, 30132u, 30133u, 30148u, 30139u, 30141u,
    30144u, 30145u, 30091u, 30096u, 30097u, 30061u, 30099u, 30062u, 30098u, 30042u, 30068u, 30065u,
    30050u, 30079u, 30085u, 30080u,
};
// clang-format on

using Update = void (KxEditView::*)(kxw::CmdUI*);
struct UpdateRow
{
    Update handler;
    // An initializer_list does not own its elements. The rows have to stay in the static array
    // that was initialised with them; a row built in a temporary and copied out would point to
    // dead ids.
    std::initializer_list<unsigned> ids;
};

// Built once, on the first call. The array size is fixed at 30: an additional row needs a larger
// number to compile, and a number that is too large leaves rows without ids, which match nothing.
const std::array<UpdateRow, 30>& UpdateRows()
{
    static const std::array<UpdateRow, 30> rows{{
        {&KxEditView::OnUpdateExistUI,
         {30012, 57607, 30043, 30044, 30042, 30063, 30068, 30062, 30061, 30053, 30080, 30085, 30098, 30096, 30099,
          30091, 30094, 1852}},
        {&KxEditView::OnUpdateAlwaysUI, {30011, 30130, 30143, 30136, 30142}},
        {&KxEditView::OnUpdateCutUI, {57635}},
        {&KxEditView::OnUpdateCopyUI, {57634}},
        {&KxEditView::OnUpdateCopy4XlsUI, {30036}},
        {&KxEditView::OnUpdateCutPlusUI, {30038}},
        {&KxEditView::OnUpdateCopyPlusUI, {30037}},
        {&KxEditView::OnUpdatePasteUI, {57637}},
        {&KxEditView::OnUpdateReplaceUI, {57641}},
        {&KxEditView::OnUpdateReplTabUI, {30048}},
        {&KxEditView::OnUpdateFindUI, {57636}},
        {&KxEditView::OnUpdateFlyMarkUI, {30046}},
        {&KxEditView::OnUpdateRecallUI, {30045}},
        {&KxEditView::OnUpdateBraceUI, {30039, 30049}},
        {&KxEditView::OnUpdateSortUI, {30074}},
        {&KxEditView::OnUpdateLineMarxUI, {30050, 30070}},
        {&KxEditView::OnUpdateLineMarkUI, {30067, 30066, 30064}},
        {&KxEditView::OnUpdateLine2UI, {30065}},
        {&KxEditView::OnUpdateMarkedLinUI, {30071, 30072, 30073, 30056, 30055, 30060}},
        {&KxEditView::OnUpdateLinCutPlusUI, {30059}},
        {&KxEditView::OnUpdateLinCpyPlusUI, {30058}},
        {&KxEditView::OnUpdateBookmarkUI, {30052, 30054, 30051}},
        {&KxEditView::OnUpdateTraceUI, {30075}},
        {&KxEditView::OnUpdateColSumUI, {30088, 30081, 30082, 30077, 30078, 30079}},
        {&KxEditView::OnUpdateTabStopsUI, {30087}},
        {&KxEditView::OnUpdateIndentUI, {30083}},
        {&KxEditView::OnUpdateBinUI, {30134}},
        {&KxEditView::OnUpdateMaxWidthUI, {30132}},
        {&KxEditView::OnUpdateEolUI, {30133}},
        {&KxEditView::OnUpdateUnixUI, {30148}},
    }};
    return rows;
}

const Step* FindStep(unsigned id)
{
    const auto* step = std::find_if(kSteps.begin(), kSteps.end(), [id](const Step& row) { return row.id == id; });
    // The pointer leads into the constant table and stays valid for the whole run of the program.
    return step == kSteps.end() ? nullptr : step;
}

unsigned EngineAlias(unsigned id)
{
    for (const auto& alias : kEngineAliases)
        if (alias[0] == id) return alias[1];
    // 0 can stand for "no alias" because the engine's ids begin at 1800.
    return 0;
}

template <class List> bool Holds(const List& list, unsigned id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool IsEngineCommand(unsigned id)
{
    // The whole range counts, including ids without a row in kSteps; those not caught earlier in
    // RunCommand end in its final call of OnEditCommand.
    return id >= 1800 && id <= 1890;
}

/// The stored print set-up of a command of the print menus: 0 the dialog, 1 to 8 a configuration, -1 none.
int PrintConfiguration(unsigned id, bool* preview)
{
    *preview = id >= 30025 && id <= 30033;
    // 30016 gives 3 with preview false; 30027 gives 2 with preview true. The flag is written in
    // every case, also when the result is -1.
    if (id >= 30013 && id <= 30021) return int(id - 30013);
    if (*preview) return int(id - 30025);
    return -1;
}

// The same index as kShowPagesParam, which PagePaneText reads. Both have to change together, or
// the menu entry would switch a setting that the page pane does not look at.
constexpr unsigned kPagesParam = 28;     // "PRINTPAGE": page breaks shown
constexpr unsigned kFixedFontParam = 29; // "FIXEDFONT"
constexpr unsigned kFontSizeParam = 30;  // "FONTSIZE"
constexpr unsigned kFontBoldParam = 31;  // "FONTBOLD"
} // namespace TaveroViewCommandParts
using namespace TaveroViewCommandParts;

// ---- the command tables ----------------------------------------------------------------------------------------

bool TaveroView::IsViewCommand(unsigned id)
{
    // The gate for both UpdateCommand and RunCommand: a new command must be entered in one of the
    // tables, or its case further down is never reached.
    return IsEngineCommand(id) || FindStep(id) || EngineAlias(id) || Holds(kOwn, id);
}

bool TaveroView::IsCommandEnabled(unsigned id)
{
    // Runs the ordinary update code against a test object, so menus and execution share one rule
    // for what is enabled.
    kxw::TestCmdUI ui;
    ui.m_nID = id;
    return UpdateCommand(id, &ui) && ui.enabled;
}

bool TaveroView::UpdateCommand(unsigned id, kxw::CmdUI* ui)
{
    // A false answer leaves ui untouched.
    if (!IsViewCommand(id)) return false;
    // Enabled is the starting state, so a command with neither a row nor a case below stays
    // available.
    ui->Enable(true);
    // The rows are searched before the switch, and a hit returns at once. A case for an id that
    // also stands in a row would therefore never run.
    for (const UpdateRow& row : UpdateRows())
        if (std::find(row.ids.begin(), row.ids.end(), id) != row.ids.end()) {
            (this->*row.handler)(ui);
            return true;
        }
    switch (id) {
    case 57643:
        OnUpdateUndoUI(ui);
        break;
    case 57644:
        OnUpdateRedoUI(ui);
        break;
    case 30084:
        // Column mode can be switched only on a text that holds characters; the check mark shows
        // the view's own copy of the mode.
        ui->Enable(m_pBase && m_pBase->CharsInDoc() > 0);
        ui->SetCheck(m_bColumnMode ? 1 : 0);
        break;
    case 30139:
        ui->SetCheck(EditParam(kPagesParam) ? 1 : 0);
        break;
    case 30145:
        ui->SetCheck(m_pBase && m_pBase->IsSyntaxColorActivated() ? 1 : 0);
        break;
    case 30097:
        ui->Enable(tavero::IsToolCommandEnabled(*this, id));
        break;
    default:
        // Reached by many commands that have nothing to do with printing; UpdatePrintText leaves
        // those unchanged.
        UpdatePrintText(id, ui);
        break;
    }
    return true;
}

void TaveroView::UpdatePrintText(unsigned id, kxw::CmdUI* ui)
{
    bool preview = false;
    const int n = PrintConfiguration(id, &preview);
    // Leaves out both -1, no print command, and 0, the dialog entry, which keeps its menu text.
    if (n < 1) return;
    const QString keys = preview ? QStringLiteral("...\tCtrl+Shift+%1") : QStringLiteral("...\tCtrl+%1");
    // The name is loaded anew at each update, so a renamed configuration shows up. For 30016 the
    // text ends in "Ctrl+3", for 30028 in "Ctrl+Shift+3"; the part behind the tab is the shortcut
    // column of the menu.
    ui->SetText(CPrintParams::LoadCfgName(n) + keys.arg(n));
}

// ---- carrying out a command ------------------------------------------------------------------------------------

bool TaveroView::RunCommand(unsigned id)
{
    // Keys come here without passing a menu, so the enabled state is tested again; a shortcut thus
    // obeys the same limits as a greyed entry.
    if (!IsViewCommand(id) || !IsCommandEnabled(id)) return false;
    // Steps are looked up first, so an id in kSteps never gets to the switch. The answer is true
    // whatever the engine made of the step.
    if (const Step* step = FindStep(id)) {
        RunStep(step->engine, step->code);
        return true;
    }
    // From here on the engine's id counts: 57607 becomes 1852 and is taken by RunPrintCommand,
    // while 30036 becomes 1815 and goes on to OnEditCommand.
    if (const unsigned engine = EngineAlias(id)) id = engine;
    switch (id) {
    // Both the menu's and the engine's id lead to OnUndoRedo. Sent straight to the engine, 1867
    // would bypass the recorder, which has to take back its step as well.
    case 57643:
    case 1867:
        OnUndoRedo(false);
        return true;
    case 57644:
    case 1857:
        OnUndoRedo(true);
        return true;
    case 30086:
    case 1864:
        ToggleTabStop();
        return true;
    case 30087:
        RemoveTabStops();
        return true;
    case 30041:
        OnFindPrev();
        return true;
    case 57636:
        Keys().OnEditFind();
        return true;
    case 57641:
        Keys().OnEditReplace();
        return true;
    case 30048:
        OnEditReplTab();
        return true;
    case 30047:
        // Opened from the keyboard, the menu appears at the caret: line start plus column gives
        // the text position, which is turned into a screen point.
        ShowContextMenuAt(mapToGlobal(GetCharPos(m_pBase ? m_pBase->LineStart(m_Line) + m_Col : 0)));
        return true;
    case 30091:
        TaveroCaseTools::RunCaseCommand(*this);
        return true;
    case 30096:
        TaveroCaseTools::RunBOverCommand(*this);
        return true;
    default:
        break;
    }
    // Each helper answers false for ids that are not its own, so the chain goes on until one of
    // them takes the command.
    if (RunPrintCommand(id) || RunDisplayCommand(id) || RunEngineTool(id)) return true;
    return IsEngineCommand(id) && OnEditCommand(int(id)) != 0;
}

void TaveroView::RunStep(unsigned engineId, int code)
{
    // Cases that return do their own recording, because they pass a parameter or record under a
    // condition. Cases that break fall through to RecordKey below; mixing the two up would record
    // a step twice or not at all.
    switch (code) {
    case 1:
        ToggleInsertMode();
        return;
    case 2:
        ToggleColumnMode();
        return;
    case 5:
        ToggleTraceEdit();
        return;
    case 29:
    case 30:
    case 71:
    case 72:
        // Turns the code back into the menu id that InsertNamed expects; its counterpart stands at
        // the end of InsertNamed, and both have to agree with kSteps.
        InsertNamed(code == 29 ? 30102 : code == 30 ? 30103 : code == 71 ? 30100 : 30101);
        return;
    case 57:
        InsertPageBreak();
        return;
    case 61:
        Keys().OnLineMarkInvert();
        break;
    default:
        OnEditCommand(int(engineId));
        break;
    }
    // Recorded after the operation, with 0 because these steps need no parameter.
    RecordKey(code, 0);
}

namespace TaveroViewCommandParts
{
/// The toggles are recorded only behind a first step of the macro.
bool RecordsToggle(const TaveroView& view)
{
    const TaveroRecordHook* hook = TaveroView::GetRecordHook();
    // With no step recorded yet, the toggle still takes effect in the view but leaves no event.
    return view.IsRecording() && hook && hook->RecordedCount() > 0;
}
} // namespace TaveroViewCommandParts

void TaveroView::ToggleInsertMode()
{
    OnEditCommand(1829);
    // Read after the command, so the event carries the resulting state and not merely the fact of
    // a toggle.
    if (RecordsToggle(*this)) RecordKey(1, int(EditParam(12)));
}

void TaveroView::ToggleColumnMode()
{
    // The frame's mode is copied in first because this view's copy may be out of date. With the
    // frame on and the copy off, toggling the copy would give on again and the command would seem
    // to do nothing. Copying back then makes the new mode available to the other views.
    CopyColumnMode(true);
    OnEditCommand(1872);
    CopyColumnMode(false);
    if (RecordsToggle(*this)) RecordKey(2, m_bColumnMode);
}

void TaveroView::ToggleTraceEdit()
{
    OnTraceEdit();
    // The new trace state is the parameter; without a text there is no state to record.
    if (RecordsToggle(*this) && m_pBase) RecordKey(5, int(m_pBase->GetTraceEdit()));
}

void TaveroView::OnUndoRedo(bool redo)
{
    TaveroRecordHook* hook = GetRecordHook();
    // Without a recording, undo and redo go straight to the engine.
    if (!m_bRecording || !hook) {
        OnEditCommand(redo ? 1857 : 1867);
        return;
    }
    const int taken = hook->TakeBackStep(*this, redo);
    // The hook decides how far to go: at 1 the engine undoes or redoes and the step's state is
    // then restored, at 0 only the state is restored, and below 0 nothing happens.
    if (taken == 1) OnEditCommand(redo ? 1857 : 1867);
    if (taken >= 0) hook->ReturnToStepState(*this);
}

void TaveroView::ToggleTabStop()
{
    // Kept before the call, so the search below looks for the column the command was given at,
    // even if the caret moves.
    const int64 column = m_Col;
    OnTabStop();
    bool isStop = false;
    // The list is searched after the toggle: a stop now found at the column was set and is
    // recorded as 0, one no longer found was removed and is recorded as 1.
    for (int64 i = 0; i < GetTabStopCount(); ++i)
        isStop = isStop || GetTabStop(i, 0) == column;
    if (m_bRecording && GetRecordHook()) GetRecordHook()->RecordTabStop(*this, column, isStop ? 0 : 1);
}

void TaveroView::RemoveTabStops()
{
    OnTabStopsRemove();
    // 2 stands for the removal of all stops; the column is passed along only because the call asks
    // for one.
    if (m_bRecording && GetRecordHook()) GetRecordHook()->RecordTabStop(*this, m_Col, 2);
}

// ---- inserted names, dates and times, page breaks ----------------------------------------------------------------

void TaveroView::InsertNamed(unsigned id)
{
    const TaveroDoc* doc = GetTaveroDoc();
    // Without a document, or with one that has no path yet, the path is empty, and so is the text
    // for both file name commands.
    const QString path = doc ? doc->GetPathName() : QString();
    QString text;
    switch (id) {
    case 30100:
        text = path.isEmpty() ? QString() : KxFileName(path).GetName();
        break;
    case 30101:
        text = path;
        break;
    case 30102:
        text = KxTime().FormatDate();
        break;
    default:
        // The time, for 30103, the one id that RunStep passes besides the three above.
        text = KxTime().FormatTime();
        break;
    }
    InsertAtSelection(text);
    const int code = id == 30100 ? 71 : id == 30101 ? 72 : id == 30102 ? 29 : 30;
    // The event holds the code alone, not the inserted text.
    RecordKey(code, 0);
}

void TaveroView::InsertAtSelection(const QString& text)
{
    if (!m_pBase) return;
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    GetSel(&line1, &column1, &line2, &column2);
    int64 lineDelta = 0;
    // The length counts UTF-16 units, which is what QString::size returns. The pointer belongs to
    // text and is valid only as long as that string is unchanged. If the replacement fails, caret
    // and display stay as they were.
    if (!ReplaceRange(line1, column1, line2, column2, reinterpret_cast<const char16_t*>(text.utf16()), text.size(), 1,
                      &lineDelta))
        return;
    ResetSel();
    // Ten characters inserted at column 5 put the caret at column 15. The sum holds for text
    // without line breaks.
    GotoLineCol(line1, column1 + text.size(), 1, 1);
    update();
    // Goes through this class's override, so the document also hears of the change and can refresh
    // its title.
    UpdateViews(line1);
    UpdateVScroll(0, 1);
}

void TaveroView::InsertPageBreak()
{
    // On an empty text there is just the beep and nothing is recorded.
    if (!m_pBase || m_pBase->CharsInDoc() == 0) {
        WarningBeep();
        return;
    }
    Keys().OnInsertFF();
    // Recorded here because RunStep returns right after this method; the early exit above
    // therefore leaves no event.
    RecordKey(57, 0);
}

// ---- printing, display and the engine's tools -------------------------------------------------------------------

bool TaveroView::RunPrintCommand(unsigned id)
{
    bool preview = false;
    const int n = PrintConfiguration(id, &preview);
    if (id == 1852 || id == 57609 || n >= 0) {
        // 0 opens the dialog and 1 to 8 name a configuration; 1852 and 57609 belong to no
        // configuration and pass -1.
        const int configuration = n >= 0 ? n : -1;
        // 57609 lies outside the range that sets preview, so it is named here as well.
        if (preview || id == 57609)
            DoFilePrintPreview(configuration);
        else
            DoFilePrint(configuration);
        return true;
    }
    return false;
}

bool TaveroView::RunDisplayCommand(unsigned id)
{
    switch (id) {
    case 30130:
        SetFontBigger();
        return true;
    case 30143:
        SetFontSmaller();
        return true;
    case 30134:
        OnViewBin();
        return true;
    case 30132:
        OnViewMaxWidth();
        return true;
    case 30133:
        OnViewEol();
        return true;
    case 30148:
        OnViewUnix();
        return true;
    case 30141:
        OnRepaint();
        return true;
    case 30144:
        // The condition is m_pBase, not app: without the program object the dialog still opens,
        // only without a parent window.
        if (Tavero* app = Tavero::GetTavero(); m_pBase)
            KxSyntaxColorDialog::EditSyntaxColors(*m_pBase, app ? app->GetMainFrameWnd() : nullptr);
        RedrawView(0);
        return true;
    case 30145:
        // Passing the current state as the lock flips it: active colouring gets locked, locked
        // colouring is released. A text without a colouring method is only redrawn.
        if (m_pBase && m_pBase->GetSyntaxColorMethod()) m_pBase->LockSyntaxColor(m_pBase->IsSyntaxColorActivated());
        RedrawView(0);
        return true;
    case 30083:
        OnIndent();
        return true;
    case 30136:
        ChooseViewFont();
        return true;
    case 30139:
        // Stored before the redraw, so that painting already sees the new value. With the program
        // object all views follow, else only this one.
        StoreEditParam(kPagesParam, EditParam(kPagesParam) ? 0 : 1);
        if (Tavero* app = Tavero::GetTavero())
            app->RedrawViews(0);
        else
            RedrawView(0);
        return true;
    default:
        return false;
    }
}

bool TaveroView::RunEngineTool(unsigned id)
{
    switch (id) {
    case 30078:
        Keys().OnEditColSum();
        return true;
    case 30067:
        Keys().OnMarkLines();
        return true;
    case 30011:
        OnFileImport();
        return true;
    case 30090:
        Keys().OnBinChar();
        return true;
    case 30093:
        Keys().OnExtChar();
        return true;
    case 30097:
    case 30061:
    case 30099:
    case 30062:
    case 30098:
    case 30042:
    case 30079:
    case 30085:
    case 30080:
        // The one branch that passes on an answer instead of a fixed true, so RunCommand returns
        // false when the tool reports failure.
        return tavero::RunToolCommand(*this, id, KxFeedback::Default());
    case 30068:
        OnEditLineUmb();
        return true;
    case 30065:
        OnMarkLine2();
        return true;
    case 30050:
        OnAutoInsert();
        return true;
    default:
        return false;
    }
}

void TaveroView::ShowContextMenuAt(const QPoint& screen)
{
    if (!m_pBase) return;
    kxw::Menu menu;
    Mouse().BuildContextMenu(KxEditMouse::Cell{m_Line, m_Col}, menu);
    // TPM_RETURNCMD makes the call return the chosen id instead of posting a command; 0 means that
    // the menu was closed without a choice.
    const int command = menu.TrackPopupMenu(kxw::TPM_LEFTALIGN | kxw::TPM_RIGHTBUTTON | kxw::TPM_RETURNCMD, screen.x(),
                                            screen.y(), nullptr);
    // Sent through RunCommand, so a chosen entry is tested and recorded like one from the main
    // menu.
    if (command > 0) RunCommand(unsigned(command));
}

void TaveroView::ChooseViewFont()
{
    Tavero* app = Tavero::GetTavero();
    tavero::CMainFrame* frame = app ? app->GetMainFrameWnd() : nullptr;
    KxFontDialog dialog(frame, m_FontName, m_FontSize, int(EditParam(kFixedFontParam)));
    dialog.SetBold(m_FontBold);
    // Cancelling leaves the view's font and the stored parameters as they were.
    if (dialog.DoModal() != IDOK) return;
    QString name;
    // One call gives two results: the size is returned and the name written through the pointer.
    // An empty name keeps the former font.
    m_FontSize = dialog.GetFontName(&name);
    if (!name.isEmpty()) m_FontName = name;
    m_FontBold = dialog.GetBold();
    StoreEditParam(kFontSizeParam, unsigned(m_FontSize));
    StoreEditParam(kFontBoldParam, unsigned(m_FontBold));
    StoreEditParam(kFixedFontParam, unsigned(dialog.GetFixedForDialogs()));
    if (!app) return;
    // The name is text and goes to the program's parameters at index 0, while size, weight and the
    // fixed font flag are stored as numbers above.
    app->SetEditParam(0, m_FontName);
    if (frame) frame->SetFontName(m_FontName);
    // The font box tells outline fonts by its TrueType bit (no bits: no font picked in the box); the engine's comment
    // takes bit 1 for TrueType and bit 0 for a font of the ANSI character set, which every font of this platform has.
    if (const unsigned type = dialog.GetFontType()) CommentFontType((type & KxFontBox::kTypeTrueType ? 2u : 0u) | 1u);
    // Last, so that every view is redrawn with all the new settings in place.
    app->RedrawViews(1);
}
