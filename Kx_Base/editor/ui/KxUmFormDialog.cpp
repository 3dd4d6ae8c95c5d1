/*
 * Lets the user pick, edit and run line conversions, each a recipe made of an ordered list of
 * partial conversions. The left list holds the data sets of m_pData, the right one the parts of
 * the recipe in m_pSet, and a preview shows the recipe applied to one test line of the editor.
 * Changes go straight into the recipes in memory; ReadyToLeave validates them and offers to save
 * when the dialog closes. With an editor the dialog runs the conversion on OK; with a macro event
 * it only writes the chosen name and range into that event.
 */
#include "editor/ui/KxUmFormDialog.h"

#include "editor/CUmformung.h"
#include "editor/KxEditBase.h"
#include "editor/KxRecordEventDialogs.h"
#include "editor/KxUmfEvent.h"
#include "editor/KxUmformData.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditUmformExec.h"
#include "editor/ui/KxNewUmformDialog.h"
#include "editor/ui/KxTeilUmfDialog.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxSizeBand.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <QWidget>
#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

namespace KxUmFormDialogParts
{
using UFD = KxUmFormDialog;
const QString kFormModule = QStringLiteral("UmForDlg");

// The recipe hangs on the data set as an untyped pointer, so the cast relies on the sets of this
// dialog carrying nothing but CUmformung. A null set gives a null recipe.
CUmformung* RecipeOf(const KxDataSet* set)
{
    return set ? static_cast<CUmformung*>(set->GetData()) : nullptr;
}

// Rows carry the address of their data set as the key, written by FillNameList. The key is valid
// only as long as that set exists, so the list must be refilled after a set is deleted. A row
// outside the list, such as -1 for no selection, gives null.
KxDataSet* SetOfRow(const KxListCtrl& list, int row)
{
    return row < 0 || row >= list.GetItemCount() ? nullptr : reinterpret_cast<KxDataSet*>(list.GetKey(row));
}

void WarningBeep()
{
    Beep::Current().MessageBeep(MB_ICONWARNING);
}

bool ControlDown()
{
    // The high bit of the key state means that the key is down; the low bit is only the toggle
    // state and must not count.
    return (KeyState::Instance().GetKeyState(kxm::VK_CONTROL) & 0x8000) != 0;
}

/// The dialog's command of a key pressed in one of its lists (accelerator table 2580), 0 for none.
unsigned CommandOfKey(const Msg& msg)
{
    if (msg.message != kxm::WM_KEYDOWN) return 0;
    const bool control = ControlDown();
    switch (int(msg.wParam)) {
    // A plain letter gives 0, so it stays with the list; only the combination with Ctrl belongs to
    // the dialog.
    case 'N': return control ? UFD::kNewCommand : 0;
    case 'I': return control ? UFD::kInsertPartialCommand : 0;
    case 'A': return control ? UFD::kAppendPartialCommand : 0;
    case kxm::VK_F2: return UFD::kRenameCommand;
    case kxm::VK_F4: return UFD::kEditPartialCommand;
    // Delete alone leaves the choice between recipe and part to OnDelete, which looks at the
    // focus; with Ctrl it means the whole recipe in either list.
    case kxm::VK_DELETE: return control ? UFD::kDeleteRecipeCommand : UFD::kDeleteCommand;
    default: return 0;
    }
}

/// A list of the dialog: the dialog's keys reach the dialog before the list's own (Ctrl+A would else select
/// every row, Ctrl+I import into the list).
class DialogKeysList : public KxListCtrl
{
public:
    bool PreTranslateMessage(Msg& msg) override
    {
        // For a dialog key the list's own handler is not even called, and false passes the message
        // on, so that KxUmFormDialog::PreTranslateMessage can run the command.
        return CommandOfKey(msg) == 0 && KxListCtrl::PreTranslateMessage(msg);
    }
};
} // namespace KxUmFormDialogParts
using namespace KxUmFormDialogParts;

KXW_REGISTER_RESOURCES(KxUmFormDialog)
{
    Dlg dialog(UFD::kTemplateId, u"Zeilen umformen");
    // The placeholders only reserve id and place; OnInitDialog creates the lists, the preview and
    // the progress bar with the same ids. The Group flag on the first radio button of each box
    // keeps the two sets of buttons independent of each other.
    dialog.font(u"Microsoft Sans Serif", 8).size(320, 244).style(ws::ThickFrame)
        .placeholder(UFD::kNameListId, Kind::ListView).at(7, 7, 150, 96)
        .placeholder(UFD::kPartialListId, Kind::ListView).at(163, 7, 150, 96)
        .group(UFD::kRangeGroupId, u"Bereich").at(7, 106, 150, 50)
        .radio(UFD::kWholeId, u"&Ganze Datei", Group | TabStop).at(14, 117, 136, 10)
        .radio(UFD::kSelectedId, u"&Markierter Bereich").at(14, 129, 136, 10)
        .radio(UFD::kMarkedId, u"Markierte &Zeilen").at(14, 141, 136, 10).end()
        .group(UFD::kScopeGroupId, u"Speicherort").at(163, 106, 150, 50)
        .radio(UFD::RadioOfScope(3), u"&Lokal", Group | TabStop).at(170, 117, 136, 10)
        .radio(UFD::RadioOfScope(2), u"&Regional").at(170, 129, 136, 10)
        .radio(UFD::RadioOfScope(1), u"&Global").at(170, 141, 136, 10).end()
        .label(UFD::kTestLabelId, u"&Testzeile").at(7, 162, 40, 9)
        .edit(UFD::kTestLineId, u"1", Group | TabStop).at(50, 160, 50, 12)
        .spin(UFD::kTestSpinId).at(100, 160, 10, 12)
        .placeholder(UFD::kPreviewId, Kind::Custom).at(7, 176, 306, 36)
        .placeholder(UFD::kProgressId, Kind::Progress).at(7, 216, 200, 10)
        .defButton(IDOK, u"OK", Group | TabStop).at(209, 223, 50, 14)
        .button(IDCANCEL, u"Abbrechen", TabStop).at(263, 223, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), dialog);
}

// The two range entries depend on consecutive ids: whole, selected, marked for the range, and
// scopes 1 to 3 in rising order for the location. OnRange and OnScope get their value by
// subtracting from the id, so renumbering the ids breaks both.
KXW_MAP(KxUmFormDialog, KxColumnToolDialog)
    .on(kxm::ListClick, &KxUmFormDialog::OnListClick)
    .on(kxm::ListCheck, &KxUmFormDialog::OnListCheck)
    .onControlRange(kxm::BN_CLICKED, UFD::kWholeId, UFD::kMarkedId, &KxUmFormDialog::OnRange)
    .onControlRange(kxm::BN_CLICKED, UFD::RadioOfScope(1), UFD::RadioOfScope(3), &KxUmFormDialog::OnScope)
    .onControl(kxm::EN_CHANGE, UFD::kTestLineId, &KxUmFormDialog::OnTestLineChanged)
    .onCommand(UFD::kNoRecipeCommand, &KxUmFormDialog::OnNoRecipe)
    .onCommand(UFD::kSampleCommand, &KxUmFormDialog::OnDrawSample)
    .onCommand(UFD::kNewCommand, &KxUmFormDialog::OnNewRecipe)
    .onCommand(UFD::kRenameCommand, &KxUmFormDialog::OnRenameRecipe)
    .onCommand(UFD::kDeleteRecipeCommand, &KxUmFormDialog::OnDeleteRecipe)
    .onCommand(UFD::kInsertPartialCommand, &KxUmFormDialog::OnInsertPartial)
    .onCommand(UFD::kAppendPartialCommand, &KxUmFormDialog::OnAppendPartial)
    .onCommand(UFD::kEditPartialCommand, &KxUmFormDialog::OnEditPartial)
    .onCommand(UFD::kDeleteCommand, &KxUmFormDialog::OnDelete);

// A null event makes the dialog interactive. Definitions passed in stay with the caller and are
// not loaded again by LoadDefinitions; otherwise the dialog creates and owns its own.
KxUmFormDialog::KxUmFormDialog(KxEditCore* editor, KxUmfEvent* event, Wnd* parent, KxUmformData* definitions)
    : KxColumnToolDialog(kTemplateId, KxUmfEvent::kType, editor, event, parent), m_pData(definitions),
      m_bInteractive(event == nullptr), m_bDefinitionsGiven(definitions != nullptr)
{
    KxEditBase* base = editor ? editor->GetEditBase() : nullptr;
    // The encoding comes from the editor's document; without an editor, as in event mode, 1 is
    // used.
    m_nCodePage = base ? base->GetEncoding() : 1;
    if (!m_pData) {
        m_pOwnData = std::make_unique<KxUmformData>(false, m_nCodePage);
        m_pData = m_pOwnData.get();
    }
    AddBands();
    if (event) {
        m_strSelected = event->GetText(0);
        // The range is used as an offset to the radio button ids, so a recorded value outside 0 to
        // 2 is pulled in: 5 becomes 2 and -1 becomes 0.
        m_nRange = std::clamp(int(event->GetInt(1)), 0, 2);
        // In event mode the name and range come from the step alone; the stored settings and the
        // remembered size are left out.
        return;
    }
    LoadINI(QStringLiteral("SELECTED"), &m_strSelected);
    LoadINI(1, QStringLiteral("UmFormDialog"));
    m_Size.Bind(*this);
    LoadINI(1, QStringLiteral("KxUmFormDialog"));
}

// Sets up four bands from top to bottom. Only the band with the two lists is added as stretching,
// so that extra height goes to the lists while the other rows keep theirs.
void KxUmFormDialog::AddBands()
{
    using Band = KxSizeBand;
    const int lists = AddResizingBand(Band::Stretching);
    AddResizingCtrl(lists, kNameListId, Band::Proportional);
    AddResizingCtrl(lists, kPartialListId, Band::Proportional);
    // Each group's radios before the group, so that the second group's radios move with it.
    const int groups = AddResizingBand(Band::Fixed);
    for (const int id : {kWholeId, kSelectedId, kMarkedId}) AddResizingCtrl(groups, unsigned(id), Band::Fixed);
    AddResizingCtrl(groups, kRangeGroupId, Band::Proportional);
    for (int scope = 3; scope >= 1; --scope) AddResizingCtrl(groups, unsigned(RadioOfScope(scope)), Band::Fixed);
    AddResizingCtrl(groups, kScopeGroupId, Band::Proportional);
    const int test = AddResizingBand(Band::Fixed);
    for (const int id : {kTestLabelId, kTestLineId, kTestSpinId}) AddResizingCtrl(test, unsigned(id), Band::Fixed);
    AddResizingCtrl(test, kPreviewId, Band::Stretching);
    const int bottom = AddResizingBand(Band::Fixed);
    AddResizingCtrl(bottom, kProgressId, Band::Stretching);
    AddResizingCtrl(bottom, IDOK, Band::Fixed);
    AddResizingCtrl(bottom, IDCANCEL, Band::Fixed);
}

KxUmFormDialog::~KxUmFormDialog() = default;

void KxUmFormDialog::InstallEventDialog()
{
    // The lambda captures nothing, as everything it needs comes in with the step. Passing no
    // editor and a non-null event is what switches the dialog to event mode.
    KxRecordEventDialogs::Install(KxUmfEvent::kType, [](KxRecordEvent& step) {
        KxUmFormDialog dialog(nullptr, &static_cast<KxUmfEvent&>(step), nullptr);
        return dialog.DoModal() == IDOK ? 1 : 0;
    });
}

// Returns the number of recipes. The code page is set before the file is loaded, and definitions
// given by the caller are taken as they are, without reading a file.
int KxUmFormDialog::LoadDefinitions()
{
    m_pData->SetCodePage(m_nCodePage);
    if (!m_bDefinitionsGiven) {
        m_pData->SetFeedback(&KxFeedback::Default());
        m_pData->SetFileNames(QStringLiteral("EdiUmf.DAT"), 0, 1);
        m_pData->LoadData(0);
    }
    const auto count = int(m_pData->GetCount(1));
    // Posted, not called, so that the message box and the dialog for a new recipe open only after
    // OnInitDialog has finished.
    if (count == 0 && IsWindow()) PostMessage(kxm::WM_COMMAND, kNoRecipeCommand, 0);
    return count;
}

CUmformung* KxUmFormDialog::FindUmformung(const QString& name)
{
    return m_pData->FindUmformung(name);
}

CUmformung* KxUmFormDialog::Current() const
{
    return RecipeOf(m_pSet);
}

// Falls back to the remembered name when no recipe is selected, so that a step whose recipe was
// not found does not lose its text. The fields match those that the constructor reads: text 0 is
// the name, integer 1 the range.
void KxUmFormDialog::FillEvent(KxRecordEvent& event)
{
    auto& umf = static_cast<KxUmfEvent&>(event);
    umf.SetText(0, Current() ? Current()->GetName() : m_strSelected);
    umf.SetInt(1, m_nRange);
    umf.m_Type = KxUmfEvent::kType;
}

// The order matters: the lists must exist before FillNameList, the definitions must be loaded
// before the names and scopes are shown, and InitRange must set the test line before the spin
// control takes it over.
bool KxUmFormDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    if (const QSize size = m_Size.Restored(*this); m_bInteractive && size.isValid()) SetSize(size.width(), size.height());
    m_pNames = std::make_unique<DialogKeysList>();
    if (m_pNames->Create(kNameListId, this, nullptr)) {
        m_pNames->SetTitle(kxframework::Text(2520, QStringLiteral("Umformung")), 1.0);
        m_pNames->SetSortModus(0, 2, 1);
        m_pNames->SetEditContext(0, 0);
    } else {
        // A list that could not be created is dropped, and the other methods test the pointer, so
        // the dialog still works without it.
        m_pNames.reset();
    }
    m_pPartials = std::make_unique<DialogKeysList>();
    if (m_pPartials->Create(kPartialListId, this, nullptr)) {
        m_pPartials->SetTitle(kxframework::Text(2521, QStringLiteral("Teilumformung")), 1.0);
        m_pPartials->SetListMode(1, 1);
        m_pPartials->SetEditContext(0, 0);
    } else {
        m_pPartials.reset();
    }
    // The preview needs an editor line to work on, so event mode does not create it.
    if (m_bInteractive) m_Preview.Create(kPreviewId, this);
    m_Progress.Create(kProgressId, this, 0);
    m_Progress.SetPos(0);
    m_Tips.Create(this);
    LoadDefinitions();
    FillNameList();
    LabelScopeButtons();
    InitRange();
    if (auto* spin = GetDlgItemAs<SpinCtrl>(kTestSpinId)) {
        spin->SetRange(1, 2147483647);
        // The spin control works with int while line numbers are 64 bits wide, so larger values
        // are capped at 2147483647.
        spin->SetPos(int(std::min<int64>(m_nTestLine, 2147483647)));
    }
    if (!m_bInteractive) {
        SetHelpID(kEventHelpId);
        EnableItem(kTestLineId, false);
    }
    // Set last, because the steps above write into the test line edit, and OnTestLineChanged must
    // ignore such changes until the ranges are known.
    m_bInitialised = true;
    // The first sample is drawn from the message queue, once the dialog is set up. In event mode
    // ShowSample returns at once.
    PostMessage(kxm::WM_COMMAND, kSampleCommand, 0);
    return true;
}

// Takes the starting range from the editor's state: the whole file, a selection if there is one,
// and marked lines before both. In event mode the first block is skipped and only the radio
// buttons are set, from the range of the step.
void KxUmFormDialog::InitRange()
{
    if (m_bInteractive && m_pEditor && m_pEditor->GetEditBase()) {
        KxEditCore::SelRecord record;
        const unsigned flags = m_pEditor->GetSelFlags(&record);
        m_nLines = m_pEditor->GetEditBase()->LinesInDoc() + 1;
        m_nFirstLine = 1;
        m_nLastLine = m_nLines;
        m_nRange = 0;
        if (flags & 3u) {
            m_nRange = 1;
            m_nSelFirst = std::min(record.line1, record.line2) + 1;
            m_nSelLast = std::max(record.line1, record.line2) + 1;
            m_nFirstLine = m_nSelFirst;
            m_nLastLine = m_nSelLast;
        } else {
            EnableItem(kSelectedId, false);
        }
        if (flags & 16u) {
            SetTextOf(kMarkedId, Format(kxframework::Text(2523, QStringLiteral("Markierte &Zeilen (%Id)")),
                                        m_pEditor->LineMarkCount()));
            // Assigned after the selection case, so marked lines win when both are present.
            m_nRange = 2;
        } else {
            EnableItem(kMarkedId, false);
        }
        m_nTestLine = m_nFirstLine;
        SetTextOf(kTestLineId, QString::number(m_nTestLine));
    }
    for (int i = 0; i < 3; ++i)
        SetCheckOf(kWholeId + i, i == m_nRange ? 1 : 0);
}

// Gives the names in the order of the rows, which OnDeleteRecipe needs to find the neighbour of a
// deleted recipe.
QStringList KxUmFormDialog::Names() const
{
    QStringList names;
    for (int row = 0; m_pNames && row < m_pNames->GetItemCount(); ++row)
        if (KxDataSet* set = SetOfRow(*m_pNames, row)) names << set->GetName();
    return names;
}

// Rebuilds the left list from the data and selects the recipe named in m_strSelected. Callers that
// want a certain recipe shown set that name first. An unknown name selects the first row.
void KxUmFormDialog::FillNameList()
{
    // Cleared first, because the set may have been deleted or hidden since the last fill.
    m_pSet = nullptr;
    if (!m_pNames) return;
    m_pNames->DeleteAllItems();
    int index = 0;
    // The argument 1 starts the walk and 0 continues it. The position is kept in m_pData, so the
    // body of such a loop must not start another walk and then go on.
    for (KxDataSet* set = m_pData->GetNextDataSet(1, -1); set; set = m_pData->GetNextDataSet(0, -1))
        m_pNames->InsertItem(index++, set->GetName(), reinterpret_cast<std::uint64_t>(set));
    // Without recipes nothing is selected, so the parts, the location buttons and the preview are
    // emptied here instead of in ShowRecipe.
    if (index == 0) {
        if (m_pPartials) m_pPartials->DeleteAllItems();
        for (int scope = 1; scope <= 3; ++scope) EnableItem(RadioOfScope(scope), false);
        m_Preview.Show(QString());
        return;
    }
    int row = 0;
    // The rows are searched through their keys, so the result does not depend on the order in
    // which they were inserted.
    for (int r = 0; r < m_pNames->GetItemCount(); ++r)
        if (m_pData->CompareKeys(SetOfRow(*m_pNames, r)->GetName(), m_strSelected) == 0) row = r;
    m_pNames->SetCurSel(row);
    m_pSet = SetOfRow(*m_pNames, row);
    ShowRecipe();
}

void KxUmFormDialog::ShowRecipe()
{
    CUmformung* recipe = Current();
    if (!recipe) return;
    m_strSelected = m_pSet->GetName();
    // The mask has one bit per scope, at the position of its number. A value of 10 has bits 1 and
    // 3 set: the name exists in scopes 1 and 3, and the button of scope 2 is disabled.
    const int scopes = m_pData->GetScopesOfKey(m_pSet->GetName());
    for (int scope = 1; scope <= 3; ++scope) {
        SetCheckOf(RadioOfScope(scope), scope == m_pSet->GetScope() ? 1 : 0);
        EnableItem(RadioOfScope(scope), (scopes & (1 << scope)) != 0);
    }
    FillPartialList(0);
}

// Rebuilds the right list, with the check mark showing whether a part is active, and then redraws
// the sample, so that callers need not do so after a change.
void KxUmFormDialog::FillPartialList(int selected)
{
    CUmformung* recipe = Current();
    if (!m_pPartials || !recipe) return;
    m_pPartials->DeleteAllItems();
    for (int64 i = 0; i < recipe->Count(); ++i)
        m_pPartials->InsertItem(int(i), recipe->Partial(i).GetName(), std::uint64_t(i),
                                recipe->Partial(i).IsActive() ? 1 : 0);
    // The wanted row may be gone: after the last of three parts is deleted, row 2 is asked for and
    // row 1 selected. An empty recipe is skipped, as the upper bound would be -1, below the lower
    // one.
    if (recipe->Count() > 0) m_pPartials->SetCurSel(std::clamp<int>(selected, 0, int(recipe->Count()) - 1));
    ShowSample();
}

// Must run only once per dialog, since the arrow for read or write access is appended to the text
// that the button already has. A location that cannot be read loses its button altogether.
void KxUmFormDialog::LabelScopeButtons()
{
    for (int scope = 1; scope <= 3; ++scope) {
        Ctrl* radio = GetDlgItem(RadioOfScope(scope));
        if (!radio || !m_pData->IsDesiredScope(scope)) continue;
        if (!m_pData->CanReadFromScope(scope)) {
            radio->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        const bool writable = m_pData->CanWriteToScope(scope) != 0;
        radio->SetWindowText(radio->GetWindowText() + (writable ? QStringLiteral(" <->") : QStringLiteral(" <--")));
        const QString tip = m_pData->GetOriginText(scope, -1);
        m_Tips.AddWindowTool(radio, reinterpret_cast<const char16_t*>(tip.utf16()));
    }
}

// The selection goes through the name: FillNameList looks it up again and sets m_pSet.
void KxUmFormDialog::SelectDataSet(KxDataSet* set)
{
    if (!set) return;
    m_strSelected = set->GetName();
    FillNameList();
}

int KxUmFormDialog::SelectedPartial() const
{
    return m_pPartials ? m_pPartials->GetCurSel() : -1;
}

// Applies the current recipe to the test line and marks the target columns of the selected part in
// the result. The editor is moved to that line as well, so the user sees the line in its
// surroundings.
void KxUmFormDialog::ShowSample()
{
    if (!m_bInteractive || !m_pEditor || !m_pEditor->GetEditBase()) return;
    CUmformung* recipe = Current();
    if (!recipe) {
        m_Preview.Show(QString());
        return;
    }
    // The focus is noted before the editor is moved and given back at the end, so that typing in
    // the test line or moving through a list can go on.
    Wnd* focus = Wnd::GetFocus();
    const int64 line = m_nTestLine - 1;
    m_pEditor->GotoLineCol(line, 0, 0, 0);
    const QString output = KxUmformPreview::Reformatted(*m_pEditor, line, *recipe);
    const int row = SelectedPartial();
    // Without a selected part both ends stay 0.
    int64 from = 0, to = 0;
    if (row >= 0 && row < recipe->Count()) {
        from = recipe->Partial(row).GetTargetStart();
        to = recipe->Partial(row).GetTargetEnd(0);
    }
    m_Preview.Show(output, from, to);
    if (focus) focus->SetFocus();
}

void KxUmFormDialog::OnDrawSample()
{
    ShowSample();
}

void KxUmFormDialog::OnNoRecipe()
{
    // Asked again because the command was posted: by the time it arrives, recipes may exist.
    if (m_pData->GetCount(1) > 0) return;
    QueryBox(kFormModule, GetHelpID(), 1090, 0,
             kxframework::Text(2522, QStringLiteral("Es wurde keine Umformung von Datei EdiUmf.DAT geladen. Sie "
                                                    "müssen daher zunächst eine neue Umformung eingeben.")));
    OnNewRecipe();
}

// Only the selected range narrows the lines allowed for the test. Marked lines may lie anywhere,
// so they use the whole document, as does the whole file.
void KxUmFormDialog::OnRange(unsigned id)
{
    m_nRange = int(id) - kWholeId;
    m_nFirstLine = m_nRange == 1 ? m_nSelFirst : 1;
    m_nLastLine = m_nRange == 1 ? m_nSelLast : m_nLines;
    ClampTestLine();
    ShowSample();
}

void KxUmFormDialog::ClampTestLine()
{
    const int64 asked = GetIntOf(kTestLineId);
    m_nTestLine = std::clamp(asked, m_nFirstLine, m_nLastLine);
    if (m_nTestLine == asked) return;
    WarningBeep();
    SetTextOf(kTestLineId, QString::number(m_nTestLine));
}

void KxUmFormDialog::OnTestLineChanged()
{
    if (!m_bInitialised || !m_bInteractive) return;
    ClampTestLine();
    ShowSample();
}

// A name can exist in several locations. Choosing another one makes that set visible and hides the
// present one, and the refill then shows the recipe as it stands there. Nothing is copied between
// the locations.
void KxUmFormDialog::OnScope(unsigned id)
{
    const int scope = int(id) - RadioOfScope(0);
    if (!m_pSet || scope == m_pSet->GetScope()) return;
    KxDataSet* other = m_pData->GetDataSet(m_pSet->GetName(), scope);
    if (!other) return;
    other->SetVisible(1);
    m_pSet->SetVisible(0);
    m_strSelected = other->GetName();
    FillNameList();
}

LRESULT KxUmFormDialog::OnListClick(WPARAM wParam, LPARAM lParam)
{
    const ListClick click = ListClick::decode(wParam);
    const bool names = m_pNames && lParam == m_pNames->GetSafeHwnd().toLParam();
    const bool partials = m_pPartials && lParam == m_pPartials->GetSafeHwnd().toLParam();
    if (names) {
        // The comparison with m_pSet keeps a second click on the same recipe from refilling the
        // parts, which would put their selection back to the first row. A click beside the rows
        // gives no set and leaves the selection alone.
        if (KxDataSet* set = SetOfRow(*m_pNames, click.row); set && set != m_pSet) {
            m_pSet = set;
            ShowRecipe();
        }
        // The menu comes after the change of recipe, so that its commands act on the row under the
        // mouse.
        if (click.kind == ListClick::Right && m_bInteractive) ShowMenu(true, click.row >= 0);
    } else if (partials) {
        if (click.kind == ListClick::Left) ShowSample();
        // The write access is tested before the menu opens, because ShowMenu does not grey its
        // entries for parts.
        if (click.kind == ListClick::Right && m_bInteractive && Current() &&
            m_pData->CanWriteToScope(m_pSet->GetScope()))
            ShowMenu(false, click.row >= 0);
        if (click.kind == ListClick::DoubleClick) OnEditPartial();
    }
    return 0;
}

// A check mark switches a part on or off in the recipe itself, to try out the sample without it.
// ReadyToLeave switches all parts on again.
LRESULT KxUmFormDialog::OnListCheck(WPARAM wParam, LPARAM lParam)
{
    CUmformung* recipe = Current();
    if (!recipe || !m_pPartials || lParam != m_pPartials->GetSafeHwnd().toLParam()) return 0;
    const ListCheck check = ListCheck::decode(wParam);
    if (check.rangeEnd || check.row < 0 || check.row >= recipe->Count()) return 0;
    recipe->Partial(check.row).SetActive(check.state != 0);
    m_pPartials->SetCurSel(check.row);
    ShowSample();
    return 0;
}

// The flag names selects the menu of the recipes or of the parts; hit tells whether a row lies
// under the mouse. Without one, only the entries that need no row are offered.
void KxUmFormDialog::ShowMenu(bool names, bool hit)
{
    Menu menu;
    menu.CreatePopupMenu();
    const bool writable = m_pSet && m_pData->CanWriteToScope(m_pSet->GetScope());
    if (names) {
        menu.AppendMenu(MF_STRING, kNewCommand, QStringLiteral("Neue Umformung...\tStrg+N"));
        if (hit) {
            const unsigned grey = writable ? 0u : MF_GRAYED;
            menu.AppendMenu(MF_STRING | grey, kRenameCommand, QStringLiteral("Umbenennen...\tF2"));
            menu.AppendMenu(MF_STRING | grey, kDeleteRecipeCommand, QStringLiteral("Löschen\tStrg+Entf"));
        }
    } else {
        if (hit) menu.AppendMenu(MF_STRING, kInsertPartialCommand, QStringLiteral("Teilumformung einfügen...\tStrg+I"));
        menu.AppendMenu(MF_STRING, kAppendPartialCommand, QStringLiteral("Teilumformung anhängen...\tStrg+A"));
        if (hit) {
            menu.AppendMenu(MF_STRING, kEditPartialCommand, QStringLiteral("Bearbeiten...\tF4"));
            menu.AppendMenu(MF_STRING, kDeleteCommand, QStringLiteral("Löschen\tEntf"));
        }
    }
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kCloseMenuCommand, QStringLiteral("Abbrechen\tEsc"));
    const QPoint at = QCursor::pos();
    // With TPM_RETURNCMD the chosen command is the return value and is not sent to the dialog, so
    // it is run by hand below. Dismissing the menu gives 0.
    const int command = menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x(), at.y(), this);
    if (command > 0 && command != kCloseMenuCommand) RunCommand(unsigned(command));
}

void KxUmFormDialog::RunCommand(unsigned command)
{
    switch (command) {
    case kNewCommand: OnNewRecipe(); break;
    case kRenameCommand: OnRenameRecipe(); break;
    case kDeleteRecipeCommand: OnDeleteRecipe(); break;
    case kInsertPartialCommand: OnInsertPartial(); break;
    case kAppendPartialCommand: OnAppendPartial(); break;
    case kEditPartialCommand: OnEditPartial(); break;
    case kDeleteCommand: OnDelete(); break;
    default: break;
    }
}

// Handles three things before the controls see them: a right click on a location button, a right
// click into an empty list, and the dialog's keys while a list has the focus.
bool KxUmFormDialog::PreTranslateMessage(Msg& msg)
{
    // The time of the press is remembered so that the same click, should it pass here again, does
    // not open the location editing twice.
    if (msg.message == kxm::WM_RBUTTONDOWN && m_bInteractive && m_pSet && msg.time != m_nLastPress) {
        for (int scope = 1; scope <= 3; ++scope) {
            Wnd* radio = GetDlgItem(RadioOfScope(scope));
            QWidget* widget = radio ? radio->GetWidget() : nullptr;
            // The test uses only visibility and position, so a disabled location button reacts to
            // the right click too.
            if (!widget || !widget->isVisible() || !widget->rect().contains(widget->mapFromGlobal(msg.pt))) continue;
            m_nLastPress = msg.time;
            if (m_pData->EditLocation(m_pSet->GetName(), scope, msg.pt, this)) FillNameList();
            return true;
        }
    }
    // A right click into an empty list reports no row; its menu then offers what needs none.
    if (msg.message == kxm::WM_RBUTTONDOWN && m_bInteractive) {
        for (KxListCtrl* list : {m_pNames.get(), m_pPartials.get()}) {
            QWidget* widget = list ? list->GetWidget() : nullptr;
            if (!widget || list->GetItemCount() > 0 || !widget->rect().contains(widget->mapFromGlobal(msg.pt))) continue;
            // The name list offers its menu even without a recipe, since a new one can be created
            // there; the menu for parts needs a recipe in a writable location.
            if (list == m_pNames.get() || (m_pSet && m_pData->CanWriteToScope(m_pSet->GetScope())))
                ShowMenu(list == m_pNames.get(), false);
            return true;
        }
    }
    // The key's window: a list, or a part of one.
    const Wnd* target = Wnd::FromHandle(msg.hwnd);
    const bool inList = target && (target->GetDlgCtrlID() == kNameListId || target->GetDlgCtrlID() == kPartialListId);
    if (msg.message != kxm::WM_KEYDOWN || !inList) return KxColumnToolDialog::PreTranslateMessage(msg);
    const unsigned command = CommandOfKey(msg);
    if (!command) return KxColumnToolDialog::PreTranslateMessage(msg);
    RunCommand(command);
    return true;
}

// Guards the changes to an existing recipe. True also promises that m_pSet is not null, which the
// callers rely on when they use it without a further test.
bool KxUmFormDialog::CanChange()
{
    if (m_bInteractive && m_pSet && m_pData->CanWriteToScope(m_pSet->GetScope())) return true;
    WarningBeep();
    return false;
}

// Does not use CanChange, because a new recipe needs neither a selected one nor write access to
// the location of that one.
void KxUmFormDialog::OnNewRecipe()
{
    if (!m_bInteractive) {
        WarningBeep();
        return;
    }
    KxNewUmformDialog dialog(*m_pData, Names(), this, m_nCodePage);
    if (dialog.DoModal() != IDOK) return;
    m_strSelected = dialog.GetName();
    FillNameList();
}

void KxUmFormDialog::OnRenameRecipe()
{
    if (!CanChange()) return;
    QString name = m_pSet->GetName();
    const QPoint at = m_pNames && m_pNames->GetWidget() ? m_pNames->GetWidget()->mapToGlobal(QPoint(10, 2)) : QPoint();
    // Asks until the name is accepted or the user gives up; the next round starts with the
    // rejected text. Cancel, an empty name and an unchanged name all leave without a change.
    for (;;) {
        KxMiniDialog box(at, kxframework::Text(2525, QStringLiteral("Neuer Name")), name, this);
        if (box.DoModal() != IDOK) return;
        name = box.GetText().trimmed();
        if (name.isEmpty() || name == m_pSet->GetName()) return;
        if (m_pData->RenameDataSet(m_pSet, name)) break;
        QueryBox(kFormModule, GetHelpID(), 1085, 0,
                 kxframework::Text(2580, QStringLiteral("Eine Umformung mit dem Namen %s gibt es bereits am "
                                                        "Speicherort. Ändern Sie bitte den Namen.")),
                 name);
    }
    // The name is held twice, in the data set and in the recipe. FillEvent reads the one in the
    // recipe, so both must follow.
    Current()->SetName(name);
    m_strSelected = name;
    // ReadyToLeave tests this flag beside GetModified, so that a rename alone also leads to the
    // question about saving.
    m_bNameChanged = true;
    FillNameList();
}

void KxUmFormDialog::OnDeleteRecipe()
{
    if (!m_bInteractive || !m_pSet) {
        WarningBeep();
        return;
    }
    const QString name = m_pSet->GetName();
    if (!m_pData->CanWriteToScope(m_pSet->GetScope())) {
        QueryBox(kFormModule, GetHelpID(), 1090, 0,
                 kxframework::Text(2526, QStringLiteral("Sie haben keinen Schreibzugriff auf den aktuellen "
                                                        "Herkunftsort der Umformung %s.")),
                 name);
        return;
    }
    // An empty recipe is deleted without asking.
    if (Current()->Count() > 0 &&
        QueryBox(kFormModule, GetHelpID(), 1075, 0,
                 kxframework::Text(2527, QStringLiteral("Wollen Sie wirklich die gesamte Umformung %s "
                                                        "löschen?|&Ja|&Nein")),
                 name) != 1)
        return;
    const QStringList names = Names();
    // The row is taken before the deletion, as the name can no longer be found in the list
    // afterwards.
    const auto row = int(names.indexOf(name));
    m_pData->DeleteDataSet(m_pSet, 1);
    m_pSet = nullptr;
    // If the name still exists in another location, it stays selected. Otherwise the neighbour is
    // taken: of A, B and C, deleting B selects C, and deleting C selects B.
    if (m_pData->GetScopesOfKey(name) == 0 && row >= 0)
        m_strSelected = row + 1 < names.size() ? names[row + 1] : row > 0 ? names[row - 1] : QString();
    FillNameList();
}

// Inserts the new part before the selected one, or at the end when appending or when no part is
// selected. With three parts and row 1 selected the index is 1 for inserting and 3 for appending.
void KxUmFormDialog::NewPartial(bool append)
{
    if (!CanChange()) return;
    KxTeilUmfDialog dialog(nullptr, m_nTestLine, m_nFirstLine, m_nLastLine, m_nCodePage, this);
    dialog.SetTarget(m_pEditor);
    if (dialog.DoModal() != IDOK) return;
    CUmformung* recipe = Current();
    const int row = SelectedPartial();
    const int64 index = append || row < 0 ? recipe->Count() : row;
    recipe->InsertTeilUmformung(index, dialog.TakeResult());
    // The test line may have been changed in the dialog for the part, so it is taken over to keep
    // both dialogs on the same line.
    m_nTestLine = dialog.GetTestLine();
    SetTextOf(kTestLineId, QString::number(m_nTestLine));
    FillPartialList(int(index));
}

void KxUmFormDialog::OnInsertPartial()
{
    NewPartial(false);
}

void KxUmFormDialog::OnAppendPartial()
{
    NewPartial(true);
}

// The dialog starts from the present part and hands back a new one, which replaces it only after
// OK.
void KxUmFormDialog::OnEditPartial()
{
    if (!CanChange()) return;
    CUmformung* recipe = Current();
    const int row = SelectedPartial();
    if (row < 0 || row >= recipe->Count()) return;
    KxTeilUmfDialog dialog(&recipe->Partial(row), m_nTestLine, m_nFirstLine, m_nLastLine, m_nCodePage, this);
    dialog.SetTarget(m_pEditor);
    if (dialog.DoModal() != IDOK) return;
    std::unique_ptr<CTeilUmformung> partial = dialog.TakeResult();
    // The active state is copied from the old part before it is replaced, so that editing does not
    // change the check mark.
    partial->SetActive(recipe->Partial(row).IsActive());
    recipe->ReplaceTeilUmformung(row, std::move(partial));
    m_nTestLine = dialog.GetTestLine();
    SetTextOf(kTestLineId, QString::number(m_nTestLine));
    FillPartialList(row);
}

// Delete means the recipe while the name list has the focus, and the selected part otherwise.
void KxUmFormDialog::OnDelete()
{
    Wnd* focus = Wnd::GetFocus();
    if (focus && focus->GetDlgCtrlID() == kNameListId) {
        OnDeleteRecipe();
        return;
    }
    OnDeletePartial();
}

void KxUmFormDialog::OnDeletePartial()
{
    if (!CanChange()) return;
    const int row = SelectedPartial();
    if (row < 0 || row >= Current()->Count()) return;
    if (QueryBox(kFormModule, GetHelpID(), 1080, 0,
                 kxframework::Text(2528, QStringLiteral("Soll die gewählte Teil-Umformung gelöscht werden?|&Ja|&Nein"))) != 1)
        return;
    Current()->RemoveTeilUmformung(row);
    // The same row number now belongs to the part that followed, so repeated deletion works
    // downwards.
    FillPartialList(row);
}

// Decides whether the dialog may close, for OK and for Cancel alike. The steps are: switch all
// parts on, validate the recipes, then ask about saving.
bool KxUmFormDialog::ReadyToLeave(bool ok)
{
    CUmformung* recipe = Current();
    if (ok && !recipe) return false;
    // Parts can be switched off only for a trial. With OK the dialog stays open once, so that the
    // user sees the full result before running it; with Cancel the checks go on.
    if (recipe && !recipe->IsAllActive()) {
        recipe->ActivateAll();
        for (int row = 0; m_pPartials && row < m_pPartials->GetItemCount(); ++row) m_pPartials->SetCheck(row, 1);
        GotoDlgCtrl(kPartialListId, 0);
        WarningBeep();
        ShowSample();
        if (ok) return false;
    }
    // Cancel checks only the recipes changed here: one that cannot run but was only read (perhaps from a
    // location that cannot be written) must not keep the user in the dialog.
    for (KxDataSet* set = m_pData->GetNextDataSet(1, -1); set; set = m_pData->GetNextDataSet(0, -1)) {
        if (!ok && !RecipeOf(set)->IsModified()) continue;
        if (RecipeOf(set)->Validate(KxFeedback::Default())) continue;
        SelectDataSet(set);
        // SelectDataSet starts a new walk through the sets in FillNameList, so this loop cannot
        // continue after it. The dialog stays open and shows the recipe that failed.
        return false;
    }
    const bool changed = m_bNameChanged || m_pData->GetModified();
    if (!changed || m_pData->GetCount(1) == 0) return true;
    const int answer = QueryBox(kFormModule, GetHelpID(), 1100, 1,
                                kxframework::Text(2530, QStringLiteral("Sie haben Änderungen an den Umformungen "
                                                                       "vorgenommen. Sollen die geänderten Umformungen "
                                                                       "gesichert werden?|&Sichern|&Vergessen|&Abbrechen")));
    // If saving fails, the dialog stays open and the changes are still in memory. Answer 2
    // discards them, and every other answer returns to the dialog.
    if (answer == 1) return m_pData->SaveData() != 0;
    return answer == 2;
}

void KxUmFormDialog::OnOK()
{
    // Comes first, because OK may be pressed while a conversion is running; nothing may be checked
    // or started a second time then.
    if (AbortAsked()) return;
    if (!ReadyToLeave(true)) return;
    // In event mode nothing is converted: the step takes over the name and range, and the dialog
    // closes.
    if (!m_bInteractive) {
        FillEvent(*m_pEvent);
        EndDialog(IDOK);
        return;
    }
    m_strSelected = m_pSet ? m_pSet->GetName() : m_strSelected;
    m_Size.Remember(*this);
    CUmformung* recipe = Current();
    const QString question =
        kxframework::Text(2531, QStringLiteral("Soll die Umformung der Zeilen vorzeitig beendet werden?|&Ja|&Nein"));
    // The recipe is captured as a pointer into m_pData, so the definitions must outlive the run.
    // The range 0 to 2 is translated into the editor's flags by RangeFlags.
    RunAndClose(question, [this, recipe](KxFeedback& progress) {
        return KxEditUmformExec(*m_pEditor, KxFeedback::Default())
            .ExecuteLineUmform(KxEditUmformExec::RangeFlags(m_nRange), recipe, &progress, 0.0, 100.0, 1, nullptr);
    });
}

void KxUmFormDialog::OnCancel()
{
    // During a conversion the base class handles Cancel, and the dialog does not close here.
    if (IsProcessRunning()) {
        KxColumnToolDialog::OnCancel();
        return;
    }
    if (!ReadyToLeave(false)) return;
    if (m_bInteractive) {
        if (m_pSet) m_strSelected = m_pSet->GetName();
        // The settings are stored only in interactive use, so that editing a macro step does not
        // change the user's last choice.
        SaveINI(1);
    }
    EndDialog(IDCANCEL);
}
