// KxLineSetDialog: set-up, picking, preview, list messages, settings and the end of the line-set tasks.

#include "polytasks/ui/KxLineSetDialog.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"

#include <QPen>
#include <QWidget>
#include <unordered_map>

// Drives a dialog around one list whose rows carry the address of a line as their key, and keeps
// list, project and preview in step. Clicks in the list and picks in the plan both end in
// MakeCurrent followed by NotifyChanged, while Draw reads the current row and the check marks
// straight from the list, which is the only place the marks are kept. The list exists only after
// CreateList has succeeded in OnInitDialog. OK runs Commit before it ends the task; both ways out
// save the settings.
KXW_MAP(KxLineSetDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxLineSetDialog::OnListClick)
    .on(kxm::ListCheck, &KxLineSetDialog::OnListCheck);

KxLineSetDialog::KxLineSetDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* project, Frame frame)
    : KxTaskDialog(templateId, parent), m_dFactor(frame.factor), m_frame(std::move(frame))
{
    m_pBase = project;
    m_nWanted = kWantLine;
}

KxLineSetDialog::~KxLineSetDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

bool KxLineSetDialog::OnInitDialog()
{
    // The present size is the starting value for WIDTH and HEIGHT. These calls pass the members'
    // addresses, and SaveSettings later updates the same members before its SaveINI(1), which
    // names no keys.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    if (m_frame.keepsFactor) LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    RegisterKeys();
    LoadINI(1, m_frame.section);
    SetUpBands();
    KxTaskDialog::OnInitDialog();
    if (QWidget* widget = GetWidget(); widget && m_frame.minWidth > 0)
        widget->setMinimumSize(xPixel(m_frame.minWidth), yPixel(m_frame.minHeight));
    SetSize(m_nWidth, m_nHeight);
    CreateList();
    // Without a list the dialog still opens, but rows, first choice and drawing are skipped; later
    // handlers therefore test m_pList themselves.
    if (!m_pList) return true;
    FillRows();
    ChooseFirstCurrent();
    AfterFill();
    InitDraw(1);
    return true;
}

void KxLineSetDialog::SetUpBands()
{
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kListId, 2);
    const int bottom = AddResizingBand(0);
    for (const unsigned id : m_frame.bottomControls)
        AddResizingCtrl(bottom, id, 1);
}

std::unique_ptr<KxListCtrl> KxLineSetDialog::MakeList()
{
    return std::make_unique<KxListCtrl>();
}

void KxLineSetDialog::CreateList()
{
    std::unique_ptr<KxListCtrl> list = MakeList();
    // On failure the local pointer destroys the list and m_pList stays null. It is set before
    // SetUpList runs, so that step can already use it.
    if (!list || !list->Create(kListId, this, nullptr)) return;
    m_pList = std::move(list);
    SetUpList();
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(m_frame.listMode, 1);
    m_pList->AllowSelMenu(1, nullptr);
}

void KxLineSetDialog::ChooseFirstCurrent()
{
    if (m_pList->GetItemCount() < 1) return;
    // An active line that has a row is just shown as current. If there is none, or it is not
    // listed (RowOfLine gives -1), row 0 is taken and activated in the project.
    const int row = RowOfLine(m_pBase->GetActiveLineIndex());
    if (row >= 0) MakeCurrent(row, false);
    else MakeCurrent(0, true);
}

int KxLineSetDialog::RowOfLine(std::int64_t index) const
{
    KxCoorLine* line = index >= 0 && m_pList ? m_pBase->GetLine(index) : nullptr;
    // The search compares addresses, so a row is found only if its key is the project's own line
    // object. A negative index or a missing list gives -1, which also covers the callers' use of
    // m_pList.
    return line ? m_pList->SeekIndexOfKey(std::uint64_t(reinterpret_cast<std::uintptr_t>(line))) : -1;
}

KxCoorLine* KxLineSetDialog::LineOfRow(int row) const
{
    return m_pList ? reinterpret_cast<KxCoorLine*>(std::uintptr_t(m_pList->GetKey(row))) : nullptr;
}

// Needs an existing list. With `activate` the project's active line follows and the hot place
// moves to the first vertex; a line without vertices leaves the hot place alone.
void KxLineSetDialog::MakeCurrent(int row, bool activate)
{
    m_pList->SetCurSel(row);
    OnCurrentChanged(row);
    if (!activate) return;
    if (const KxCoorLine* projectLine = ProjectLineOfRow(row)) m_pBase->ActivateLine(projectLine);
    KxCoorLine* line = LineOfRow(row);
    if (!line || line->GetVertexCount() < 1) return;
    const KxPoint3D first = m_pBase->GetPoint3D(line->GetIndexOfVertex(0));
    SetHotPlace(first.x, first.y, 1);
}

void KxLineSetDialog::OnLinePicked(int, bool byClick)
{
    if (byClick) SetFocus();
}

int KxLineSetDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1 || !m_pList) return 0;
    const std::int64_t index = m_pBase->GetNearestLine(x, y, tolerance, -1);
    if (index < 0) return 0;
    // The nearest line becomes active even when it has no row here; the pick then returns 0 and
    // leaves list and marks untouched.
    m_pBase->ActivateLine(m_pBase->GetLine(index));
    const int row = RowOfLine(index);
    if (row < 0) return 0;
    // A negative key state means Ctrl is down. The mark is turned before NotifyChanged, so whoever
    // reacts sees the new state.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0)
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
    MakeCurrent(row, false);
    OnLinePicked(row, true);
    NotifyChanged(0, nullptr);
    return 1;
}

int KxLineSetDialog::CatchLine(std::int64_t index)
{
    const int row = RowOfLine(index);
    if (row < 0) return 0;
    // The view hands a Ctrl+click on a line here after its pick list: Ctrl toggles as on a click.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0)
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
    // Unlike CatchCoords, this path does not set the project's active line, and it passes false to
    // OnLinePicked, so the base version leaves the focus where it is.
    MakeCurrent(row, false);
    OnLinePicked(row, false);
    NotifyChanged(0, nullptr);
    return 1;
}

void KxLineSetDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                           std::uint32_t colour, double)
{
    if (!dc || !m_pList) return;
    std::uint32_t active = colour, selection = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) {
        active = layers->GetActiveColor(colour);
        selection = layers->GetSelColor();
    }
    const QPen previous = dc->GetPen();
    const QPen selectionPen(kxw::ColorFromRef(selection), 1);
    const QPen activePen(kxw::ColorFromRef(active), 1);
    QPen dottedPen = activePen;
    dottedPen.setStyle(Qt::DotLine);
    // A checked current row is always solid in the active colour. With checkedDotted, other
    // checked rows are dotted and an unchecked current row is solid in the selection colour;
    // without it these two pens swap. Unchecked rows that are not current are not drawn.
    const QPen checkedPen = m_frame.checkedDotted ? dottedPen : selectionPen;
    const QPen uncheckedCurrentPen = m_frame.checkedDotted ? selectionPen : dottedPen;
    const auto draw = [&](int row, bool current) {
        KxCoorLine* line = LineOfRow(row);
        if (!line) return;
        QPen pen = checkedPen;
        if (current) pen = m_pList->GetCheck(row) ? activePen : uncheckedCurrentPen;
        dc->SelectPen(pen);
        line->Draw(dc, pixelX, orgX, pixelY, orgY, nullptr, 0.0, nullptr, nullptr, nullptr, 1, 0, nullptr);
    };
    const int current = m_pList->GetCurSel();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        // Drawing the current line last keeps other lines from covering it. With rows 1 and 3
        // checked and row 1 current, the order is 3, 1 instead of 1, 3.
        if (row == current && DrawsCurrentLast()) continue;
        if (row == current || m_pList->GetCheck(row)) draw(row, row == current);
    }
    if (current >= 0 && DrawsCurrentLast()) draw(current, true);
    dc->SelectPen(previous);
}

void KxLineSetDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0 || !m_pList) return;
    MakeCurrent(click.row, true);
    NotifyChanged(0, nullptr);
}

void KxLineSetDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    NotifyChanged(0, nullptr);
}

void KxLineSetDialog::SaveSettings()
{
    // Size and factor are read from the live window and list, so this must run before the base
    // class closes the dialog. TakeSettings comes before SaveINI so that values it updates are
    // written too.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    TakeSettings();
    SaveINI(1);
}

std::vector<std::int64_t> KxLineSetDialog::CheckedLineIndices() const
{
    std::unordered_map<const KxCoorLine*, std::int64_t> indexOf;
    for (std::int64_t k = 0; k < m_pBase->GetLineCount(); ++k)
        indexOf.emplace(m_pBase->GetLine(k), k);
    std::vector<std::int64_t> lines;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        const auto found = indexOf.find(ProjectLineOfRow(row));
        if (found != indexOf.end()) lines.push_back(found->second);
    }
    return lines;
}

void KxLineSetDialog::OnOK()
{
    // If the data exchange fails, Commit is not called; if either fails, the dialog stays open
    // with the task running and nothing saved.
    if (!UpdateData(true) || !Commit()) return;
    EndTask();
    SaveSettings();
    KxTaskDialog::OnOK();
}

void KxLineSetDialog::OnCancel()
{
    SaveSettings();
    KxTaskDialog::OnCancel();
}

void KxLineSetDialog::PostNcDestroy()
{
    if (m_pList) m_pList->DeleteAllItems();
    KxTaskDialog::PostNcDestroy();
}
