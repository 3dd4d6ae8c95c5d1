// KxEditPolyDialog: the line editing task - its window, settings, the object type and the reduction, the
// heights column, the reversal and the commit of the line.

#include "polytasks/ui/KxEditPolyDialog.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "files/KxFileName.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectAttributesPage.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "polytasks/ui/KxAutoLineDialog.h"
#include "polytasks/ui/KxLineSelDialog.h"
#include "polytasks/ui/KxPolyEnterCoordsDlg.h"
#include "utilities/KxNumbers.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kxeditpoly
{
// The last used name has a section of its own, because LoadSettings reads it for new lines only,
// while the window settings are read for both kinds of start.
const QString kSection = QStringLiteral("EditPolyDialog");
const QString kNameSection = QStringLiteral("EditPolyDialog-Name");
// Titles and tips come in pairs that must agree with m_nColumnCount: 4 cells without heights, 5
// with them. The tips keep an empty cell for a column without a tip, so "Name des Punktes|||Radius
// (m)|Bogentyp (x=außen)" still has 5 cells.
constexpr unsigned kTitles = 11511;
constexpr unsigned kTitlesWithHeights = 11512;
constexpr unsigned kTips = 11513;
constexpr unsigned kTipsWithHeights = 11514;
} // namespace kxeditpoly

KXW_REGISTER_RESOURCES(KxEditPolyDialog)
{
    using namespace kxeditpoly;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kTitles), QStringLiteral("Punktname     |Code  |Radius  |Typ "));
    r.AddString(module, int(kTitlesWithHeights), QString::fromUtf8("Punktname     |Höhe   |Code  |Radius  |Typ "));
    r.AddString(module, int(kTips), QString::fromUtf8("Name des Punktes||Radius (m)|Bogentyp (x=außen)"));
    r.AddString(module, int(kTipsWithHeights), QString::fromUtf8("Name des Punktes|||Radius (m)|Bogentyp (x=außen)"));
    r.AddDialog(module,
                kxw::Dlg(KxEditPolyDialog::kTemplateId, u"Linie bearbeiten / neu")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(210, 282)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .label(KxEditPolyDialog::kToolBarId, u"")
                    .at(4, 4, 16, 150)
                    .placeholder(KxPolyDialog::kListId, kxw::Kind::ListView)
                    .at(22, 4, 184, 150)
                    .check(KxEditPolyDialog::kHeightsId, u"Punkt&höhen anzeigen")
                    .at(4, 158, 202, 10)
                    .check(KxEditPolyDialog::kStartActiveId,
                           u"Start mit aktivem Punkt / letztem Punkt der aktiven Linie")
                    .at(4, 170, 202, 10)
                    .group(KxEditPolyDialog::kGroupId, u"Eigenschaften")
                    .at(4, 182, 202, 78)
                    .label(KxEditPolyDialog::kNameLabelId, u"&Name:")
                    .at(10, 196, 40, 8)
                    .edit(KxEditPolyDialog::kNameId)
                    .at(52, 194, 148, 12)
                    .button(KxEditPolyDialog::kObjectTypeId, u"&Objektart...")
                    .at(10, 210, 56, 14)
                    .label(KxEditPolyDialog::kMeaningId, u"")
                    .at(70, 213, 130, 8)
                    .label(KxEditPolyDialog::kTypeLabelId, u"Linientyp:")
                    .at(10, 228, 40, 8)
                    .label(KxEditPolyDialog::kLineTypeId, u"")
                    .at(52, 226, 148, 12)
                    .check(KxEditPolyDialog::kReductionId, u"&Reduktion")
                    .at(10, 244, 60, 10)
                    .button(KxEditPolyDialog::kDefinitionId, u"&Definition...")
                    .at(72, 242, 60, 14)
                    .end()
                    .defButton(IDOK, u"OK")
                    .at(156, 264, 50, 14));
}

KXW_MAP(KxEditPolyDialog, KxPolyDialog)
    .onCommand(KxEditPolyDialog::kObjectTypeId, &KxEditPolyDialog::OnObjectType)
    .onCommand(KxEditPolyDialog::kDefinitionId, &KxEditPolyDialog::OnDefinition)
    .onCommand(KxEditPolyDialog::kReductionId, &KxEditPolyDialog::OnReduction)
    .onCommand(KxEditPolyDialog::kHeightsId, &KxEditPolyDialog::OnHeights)
    .onNotify(KxPolyDialog::kListId, kxm::LVN_COLUMNCLICK, &KxEditPolyDialog::OnColumnClick)
    .onNotify(KxDialog::kTabCtrlId, kxm::TCN_SELCHANGE, &KxEditPolyDialog::OnTabSelected);

// The window is created last, since the bands, titles and sizes built at its start read the
// members set here. m_bNewLine must be known before LoadSettings, which prepares a name for new
// lines only.
KxEditPolyDialog::KxEditPolyDialog(kxw::Wnd* view, KxCoorBase* project, KxCoorLine* line)
    : KxPolyDialog(kTemplateId, view)
{
    m_pBase = project;
    m_bBeepButton = 1;
    m_bEnsureVisibleButton = 1;
    m_bArcsEnabled = 1;
    m_bRubberBandEnabled = 1;
    m_nColumnCount = 4;
    m_pDatum = project->GetDatum();
    m_bNewLine = line ? 0 : 1;
    LoadSettings(m_bNewLine);
    if (line) {
        m_nEditIndex = project->GetLineIndex(line);
        m_strLineName = line->GetName(0).trimmed();
        KxObjectTypes::CopyObjInfo(&m_LineInfo, *line->GetCode());
        // An existing line keeps its own object type. For a new line the flag is left alone, so
        // that the first caught point can supply the type.
        m_bTypeFromFirstPoint = 1;
    } else {
        KxObjectTypes::ResetObjInfo(&m_LineInfo);
    }
    Create(kTemplateId, view);
}

KxEditPolyDialog::~KxEditPolyDialog() = default;

void KxEditPolyDialog::LoadSettings(int newLine)
{
    LoadINI(QStringLiteral("BEEP"), &m_bBeepOn);
    LoadINI(QStringLiteral("VISIBLE"), &m_bEnsureVisibleOn);
    LoadINI(QStringLiteral("SHOWELEV"), &m_bShowHeights);
    LoadINI(QStringLiteral("STARTWITHACTIVE"), &m_bStartWithActive);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, kxeditpoly::kSection);
    if (m_bShowHeights) m_nColumnCount = 5;
    // A line being edited shows its own name, so the stored last name is neither read nor counted
    // up.
    if (!newLine) return;
    LoadINI(QStringLiteral("NAME"), &m_strLastName);
    LoadINI(2, kxeditpoly::kNameSection);
    // The name field holds 16 characters; the number in the last name counts up.
    m_strLastName = m_strLastName.left(KxCoorLine::kNameLength);
    IncrementName(m_strLastName);
    m_strLineName = m_strLastName;
}

void KxEditPolyDialog::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Text(dx, kNameId, m_strLineName);
    kxw::DDX_Check(dx, kHeightsId, m_bShowHeights);
    kxw::DDX_Check(dx, kStartActiveId, m_bStartWithActive);
}

// ---- Start ------------------------------------------------------------------------------------------------------

bool KxEditPolyDialog::OnInitDialog()
{
    // The band index returned here is needed again below, when the finished tool bar is attached
    // to the same band as its placeholder.
    const int top = AddBands();
    KxPolyDialog::OnInitDialog();
    if (auto* name = dynamic_cast<kxw::Edit*>(GetDlgItem(kNameId))) name->SetLimitText(KxPointArray::GetNameMaxLen());
    CreatePointList();
    InitToolBarCtrl(kToolBarId);
    SetResizingCtrl(top, kToolBarId, &m_ToolBar);
    CreateTabs();
    RestoreSize();
    m_pPreview = std::make_unique<KxObjectTypePreview>(*this);
    // The list is filled from the project line, then m_pLine is built back from the list.
    // OnReduction and ReverseLine work on m_pLine and do nothing to the list without it.
    LineToList(m_nEditIndex);
    ListToLine(0);
    EnableReduction();
    // EnableReduction has just decided whether the box is usable, so the preset cannot switch on a
    // reduction the project is unable to do. OnReduction reads the box and therefore follows the
    // tick.
    if (GetDlgItem(kReductionId)->IsWindowEnabled() && KxDatum::PresetReduction()) {
        CheckDlgButton(kReductionId, 1);
        OnReduction();
    }
    ShowObjectType();
    // This comes last because CatchPoint needs the list, the line and the object type preview to
    // be in place.
    if (m_bNewLine && m_bStartWithActive) StartWithActive();
    return true;
}

// Builds the resizing layout from top to bottom: tool bar and list share the first band, and each
// inner vector below is one row of controls under them. A control added to the template needs an
// entry here too. Returns the index of the first band.
int KxEditPolyDialog::AddBands()
{
    const int top = AddResizingBand(2);
    AddResizingCtrl(top, kToolBarId, 0);
    AddResizingCtrl(top, kListId, 2);
    const std::vector<std::vector<std::pair<unsigned, int>>> bands = {
        {{kHeightsId, 2}},
        {{kStartActiveId, 2}},
        {{kGroupId, 2}},
        {{kNameLabelId, 0}, {kNameId, 2}},
        {{kObjectTypeId, 0}, {kMeaningId, 2}},
        {{kTypeLabelId, 0}, {kLineTypeId, 2}},
        {{kReductionId, 0}, {kDefinitionId, 0}},
        {{unsigned(IDOK), 0}},
    };
    for (const auto& band : bands) {
        const int index = AddResizingBand(0);
        for (const auto& [id, mode] : band)
            AddResizingCtrl(index, id, mode);
    }
    return top;
}

// The active point wins; without one, the last vertex of the active line is taken. With 5 vertices
// that is vertex 4. With no active point and no active line, or one without vertices, start stays
// negative and the list begins empty.
void KxEditPolyDialog::StartWithActive()
{
    std::int64_t start = m_pBase->GetActivePoint();
    KxCoorLine* active = m_pBase->GetActiveLine();
    if (start < 0 && active && active->GetVertexCount() > 0)
        start = active->GetIndexOfVertex(active->GetVertexCount() - 1);
    if (start >= 0) CatchPoint(start);
}

void KxEditPolyDialog::CreatePointList()
{
    auto list = std::make_unique<KxListCtrl>();
    // If creation fails, m_pPointList stays null, which is why several handlers test it before
    // use.
    if (!list->Create(kListId, this, nullptr)) return;
    // The member has to be set before SetTitles, which works on m_pPointList and not on the local
    // pointer.
    m_pPointList = std::move(list);
    m_pPointList->SetDisplayStyle(1);
    SetTitles();
    m_pPointList->ShowTooltips(nullptr, 1);
    m_pPointList->SetListMode(2, 1);
    m_pPointList->SetImageList(&m_ListImages, 0, 0xFFFFFF);
}

void KxEditPolyDialog::RestoreSize()
{
    // Never smaller than what shows every button of the tool bar and the controls below the list, nor than the
    // template itself.
    const int rows =
        20 + m_bProjectMode + 2 * m_bArcsEnabled + m_bEnsureVisibleButton + m_bBeepButton + m_bCloseAllowed;
    // With m_bProjectMode and m_bCloseAllowed at 0 and the other three flags at 1, rows is 20 + 2
    // + 1 + 1 = 24, so the least height is yPixel(312) or the current dialog height, whichever is
    // larger.
    const QSize least = QSize(xPixel(160), yPixel(13 * rows)).expandedTo(GetDialogSizeForSave());
    // The widget can be larger than the size that is saved, so the difference between the two is
    // added to the minimum.
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(least + widget->size() - GetDialogSizeForSave());
    // A stored size that is too small, or still 0, is raised to the least size in each direction
    // separately.
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
}

void KxEditPolyDialog::CreateTabs()
{
    EnableTabMode(QStringLiteral("Darstellung"), 6);
    m_pAttributesPage = std::make_unique<KxObjectAttributesPage>();
    // The page is given the address of m_LineInfo, so the dialog changes that object in place.
    // m_LineInfo and the page must both live as long as the tabs use them.
    m_pAttributesPage->SetObjInfo(&m_LineInfo);
    AddTabPage(m_pAttributesPage.get(), QString(), 1);
}

// Setting the selection from code sends no TCN_SELCHANGE, so the page change and the redraw of the
// line type are called by hand. Does nothing when the first tab already shows.
void KxEditPolyDialog::SelectFirstTab()
{
    kxw::TabCtrl* tabs = GetTabCtrl();
    if (!tabs || GetCurrentTab() == 0) return;
    tabs->SetCurSel(0);
    OnTabChanged(nullptr, nullptr);
    ShowObjectType();
}

void KxEditPolyDialog::SetTitles()
{
    using namespace kxeditpoly;
    // The column count is set before the titles and the edit lengths, as both depend on it.
    // RowText, AppendEntryRow and RefillList use the same count, so a list with rows must be
    // emptied before the titles change.
    m_nColumnCount = m_bShowHeights ? 5 : 4;
    m_pPointList->SetTitle(m_bShowHeights ? kTitlesWithHeights : kTitles, m_dFactor);
    // One entry per column: the name takes up to GetNameMaxLen() characters and the last column
    // one, the "x" of the arc type. With heights the array is {max, 0, 0, 0, 1}.
    std::vector<int> lengths(std::size_t(m_nColumnCount), 0);
    lengths[0] = KxPointArray::GetNameMaxLen();
    lengths.back() = 1;
    m_pPointList->EnableEdit(m_bShowHeights ? kTipsWithHeights : kTips, lengths.data(), 2, 1, 0);
}

void KxEditPolyDialog::EnableReduction()
{
    const int canReduce = m_pBase->CanReduceObs();
    // The datum is fetched again because the definition dialog may have changed it. When the
    // project cannot reduce, the previous pointer stays and the check box is disabled.
    if (canReduce) m_pDatum = m_pBase->GetDatum();
    GetDlgItem(kReductionId)->EnableWindow(canReduce != 0);
}

void KxEditPolyDialog::ShowObjectType()
{
    // The preview object is made late in OnInitDialog; calls that come before it are ignored.
    if (!m_pPreview) return;
    m_pPreview->SetPreview(kMeaningId, m_LineInfo, 2);
    // The line type is drawn on the dialog's face: only while the first tab shows.
    const kxw::TabCtrl* tabs = GetTabCtrl();
    // The cast picks the overload for an object type, since a bare nullptr would not say which one
    // is meant.
    if (tabs && tabs->GetCurSel() > 0)
        m_pPreview->SetPreview(kLineTypeId, static_cast<const KxObjectType*>(nullptr), 7);
    else
        m_pPreview->SetPreview(kLineTypeId, m_LineInfo, 7);
}

bool KxEditPolyDialog::OnTabSelected()
{
    // TCN_SELCHANGE arrives after the selection has moved, so ShowObjectType already sees the new
    // tab.
    ShowObjectType();
    // The tab change itself is the dialog base's.
    return false;
}

// ---- Clicks -----------------------------------------------------------------------------------------------------

int KxEditPolyDialog::CatchPoint(std::int64_t index)
{
    // While a sub-dialog is open the point goes straight to the base class; it neither sets the
    // line's type nor causes the warning beep.
    if (GetLineSelDialog() || GetCoordsDialog() || GetAutoLineDialog()) return KxPolyDialog::CatchPoint(index);
    if (!KxPolyDialog::CatchPoint(index)) return 0;
    // Must run before the codes are compared: the first point of a new line hands over its type
    // here, so it does not beep against the empty type the line had before.
    TakeTypeOfFirstPoint();
    tag_OBJINFO info;
    m_pBase->GetPointArray()->GetInfo(index, &info);
    const QString pointCode = info.pObjType ? info.pObjType->GetCode() : QString();
    const QString lineCode = m_LineInfo.pObjType ? m_LineInfo.pObjType->GetCode() : QString();
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    // A differing code is only a warning. The point has already been accepted and 1 is returned
    // either way.
    if (m_bBeepOn && types && types->CompareKeys(pointCode, lineCode) != 0)
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
    return 1;
}

void KxEditPolyDialog::TakeTypeOfFirstPoint()
{
    // The list holds the point and the entry row.
    if (m_bTypeFromFirstPoint || !m_pPointList || m_pPointList->GetItemCount() != 2) return;
    const std::int64_t point = GetPtIndex(0, 0);
    // The flag is still unset on this return, so a later call can try again.
    if (point < 0) return;
    tag_OBJINFO info;
    m_pBase->GetPointArray()->GetInfo(point, &info);
    // Only the type is inherited; the point's attribute values do not belong to the line.
    info.attributes.clear();
    KxObjectTypes::CopyObjInfo(&m_LineInfo, info);
    UpdateObjectType();
    m_bTypeFromFirstPoint = 1;
}

int KxEditPolyDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // Calls with flags bring the point list to the front first; calls with flags 0 leave the tab
    // as it is.
    if (flags != 0) SelectFirstTab();
    return KxPolyDialog::CatchCoords(x, y, tolerance, flags);
}

void KxEditPolyDialog::UpdateObjectType()
{
    // The attribute fields are named by the new object type.
    if (m_pAttributesPage) m_pAttributesPage->RefreshAttributeNames();
    ShowObjectType();
    Invalidate(false);
}

// ---- Commands ---------------------------------------------------------------------------------------------------

void KxEditPolyDialog::OnObjectType()
{
    // The field is read directly, because m_strLineName otherwise lags behind the typing until
    // UpdateData(true) runs in OnOK.
    m_strLineName = GetTextOf(kNameId);
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    KxDialogFeedback feedback(this);
    if (!types || !types->QueryLineInfos(m_strLineName, &m_LineInfo, feedback)) return;
    // A type chosen by hand must not be overwritten by the first caught point.
    m_bTypeFromFirstPoint = 1;
    UpdateObjectType();
}

void KxEditPolyDialog::OnDefinition()
{
    if (GetCoordsDialog() || GetLineSelDialog()) return;
    const QPoint at = ClientToScreen(GetRectOf(kDefinitionId).topLeft()) + QPoint(2, 1);
    KxDialogFeedback feedback(this);
    if (!m_pBase->QueryDatum(QString(), &at, 7, 4, feedback)) return;
    if (m_pBase->CanReduceObs()) {
        EnableReduction();
        return;
    }
    // The new datum no longer allows a reduction. The box is cleared first, so OnReduction refills
    // the list with unreduced radii, and then the box is disabled.
    CheckDlgButton(kReductionId, 0);
    OnReduction();
    EnableReduction();
}

void KxEditPolyDialog::OnReduction()
{
    // RefillList reads m_bReduction, so it is set first. The reduction affects the radii shown in
    // the list; the radius held in m_pLine is not changed here.
    m_bReduction = GetCheckOf(kReductionId);
    if (m_pLine) {
        // RefillList selects the active point's row or the first one, so a selected entry row has
        // to be remembered and selected again.
        const int entry = EntryRowSelected();
        RefillList(*m_pLine);
        if (entry) SelectRow(m_pPointList->GetItemCount() - 1);
    }
    if (KxPolyEnterCoordsDlg* coords = GetCoordsDialog()) coords->SetReduction(m_pDatum, m_bReduction);
}

void KxEditPolyDialog::OnHeights()
{
    m_bShowHeights = GetCheckOf(kHeightsId);
    if (!m_pPointList) return;
    const int selected = m_pPointList->GetCurSel();
    std::unique_ptr<KxCoorLine> kept;
    // More than one row means at least one point besides the entry row. The line built from the
    // list is moved out of m_pLine and carries the points over while the list is emptied for its
    // new columns.
    if (m_pPointList->GetItemCount() > 1 && ListToLine(0)) kept = std::move(m_pLine);
    const int initialised = KxDialog::m_nInitialised;
    KxDialog::m_nInitialised = 0;
    m_pPointList->DeleteAllItems();
    SetTitles();
    // The entry row follows SetTitles, because its number of empty cells comes from the new column
    // count.
    AppendEntryRow();
    SelectRow(0);
    KxDialog::m_nInitialised = initialised;
    MarkListChanged(0);
    if (kept) {
        KxPointArray* points = m_pBase->GetPointArray();
        for (std::int64_t n = 0; n < kept->GetVertexCount(); ++n)
            points->SetUserData(kept->GetIndexOfVertex(n), 1, 2);
        LoadLinePart(kept.get(), 0);
    }
    // The old selection can be -1 or beyond the end. The entry row guarantees at least one row, so
    // the upper bound is never below 0.
    SelectRow(std::clamp(selected, 0, m_pPointList->GetItemCount() - 1));
}

void KxEditPolyDialog::OnColumnClick(kxw::NMHDR* header)
{
    const auto* click = reinterpret_cast<const kxw::NMLISTVIEW*>(header);
    // Column 0 is the point name; a click on another title has no effect here.
    if (click && click->iSubItem == 0) ReverseLine();
}

void KxEditPolyDialog::ReverseLine()
{
    if (!KxDialog::m_nInitialised || !m_pPointList || !m_pLine || m_pLine->GetVertexCount() < 2) return;
    const int entry = EntryRowSelected();
    // The list is refilled from the reversed line before ListToLine builds m_pLine anew from the
    // list, so the line must not be rebuilt earlier. The preview then shows the new line.
    m_pLine->Reverse();
    RefillList(*m_pLine);
    if (entry) SelectRow(m_pPointList->GetItemCount() - 1);
    ListToLine(0);
    UpdatePreview();
}

// ---- The list from a line ---------------------------------------------------------------------------------------

QString KxEditPolyDialog::RowText(std::int64_t point) const
{
    KxPointArray* points = m_pBase->GetPointArray();
    const QChar separator(m_pPointList->GetSeparator());
    // The cells must match the columns in number and order. A point "P1" with code "100" gives P1,
    // 100 and two empty cells, and with heights the height stands second.
    QStringList cells{points->GetName(point).trimmed()};
    if (m_bShowHeights) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        const std::uint32_t validity = points->GetPoint(point, &x, &y, &z);
        cells << KxPointArray::FormatZ(z, validity, 2, u'.', 0);
    }
    tag_OBJINFO info;
    points->GetInfo(point, &info);
    // Radius and arc type stay empty: an arc entry of the line fills them in.
    cells << (info.pObjType ? info.pObjType->GetCode().trimmed() : QString()) << QString() << QString();
    return cells.join(separator);
}

void KxEditPolyDialog::AppendEntryRow()
{
    // One separator fewer than columns: 4 columns need 3 separators for 4 empty cells. The item
    // value 0 marks the row as holding no point.
    const QString empty(m_nColumnCount - 1, QChar(m_pPointList->GetSeparator()));
    m_pPointList->InsertItem(m_pPointList->GetItemCount(), empty, 0, 0, 0);
}

// Values of 0 and above are point indices, values of -2 and below are arc entries. The sequence 4,
// -3, 7 gives row 0 with point 4 and the arc's radius and type, row 1 with point 7, and the entry
// row as row 2.
void KxEditPolyDialog::RefillList(KxCoorLine& line)
{
    // The list's change notifications stay muted while it is refilled.
    const int initialised = KxDialog::m_nInitialised;
    KxDialog::m_nInitialised = 0;
    m_pPointList->DeleteAllItems();
    std::int64_t previous = -1;
    int row = 0;
    const std::int64_t active = m_pBase->GetActivePoint();
    int activeRow = -1;
    // An arc entry stands between the points of its segment; it goes into the row of the point before it.
    for (std::int64_t i = 0; i < line.GetCountInArray(); ++i) {
        const std::int64_t value = line.GetValueInArray(i);
        if (value >= 0) {
            // The first occurrence counts, as a point may appear in the line more than once.
            if (value == active && activeRow < 0) activeRow = row;
            // The index is stored plus one, so that point 0 is kept as 1 and stays distinct from
            // the entry row's 0.
            m_pPointList->InsertItem(row++, RowText(value), std::uint64_t(value + 1), 0, 0);
            previous = value;
            continue;
        }
        // A value of -1 is skipped, and so is an arc entry with no point row before it to write
        // into.
        if (value > -2 || row == 0) continue;
        unsigned kind = 0;
        double radius = line.GetRadius(i, &kind);
        // Without a point directly after the arc, next is negative and the radius is shown
        // unreduced, since ReduceDist needs both end points.
        const std::int64_t next = i + 1 < line.GetCountInArray() ? line.GetValueInArray(i + 1) : -1;
        if (m_bReduction && next >= 0) radius = ReduceDist(previous, next, radius, 0);
        // Radius and type are the last two columns in both layouts: 2 and 3 without heights, 3 and
        // 4 with them.
        m_pPointList->SetItemText(row - 1, m_nColumnCount - 2, QString::number(radius, 'f', 6));
        m_pPointList->SetItemText(row - 1, m_nColumnCount - 1, kind ? QStringLiteral("x") : QString());
    }
    AppendEntryRow();
    SelectRow(activeRow >= 0 ? activeRow : 0);
    // The earlier value is restored rather than 1, so a caller that had already muted the
    // notifications stays muted. The change is then reported once for the whole refill.
    KxDialog::m_nInitialised = initialised;
    MarkListChanged(0);
    UpdateButtons();
}

void KxEditPolyDialog::UpdateButtons()
{
    // The entry row does not count as a point, hence more than one row.
    const int points = m_pPointList->GetItemCount() > 1 ? 1 : 0;
    EnableToolBar(kDeleteButton, points);
    EnableToolBar(kDeleteAllButton, points);
    EnableToolBar(kAutoLineButton, points);
    EnableToolBar(kEndLineButton, CanEndLine());
}

int KxEditPolyDialog::EntryRowSelected() const
{
    return m_pPointList && m_pPointList->GetCurSel() == m_pPointList->GetItemCount() - 1 ? 1 : 0;
}

void KxEditPolyDialog::SelectRow(int row)
{
    m_pPointList->SetCurSel(row);
}

// ---- Commit -----------------------------------------------------------------------------------------------------

void KxEditPolyDialog::StoreSizeAndSave()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pPointList) m_dFactor = m_pPointList->GetFactor();
    // The next new line counts up from this name. Editing an existing line leaves the stored name
    // alone.
    if (m_bNewLine) m_strLastName = m_strLineName;
    SaveINI(1);
}

int KxEditPolyDialog::CommitLine()
{
    const std::int64_t type = m_pBase->GetObjTypeIndex(&m_LineInfo);
    // Nothing has been changed yet and m_pLine still owns the line, so the dialog can stay open
    // and OK can be tried again.
    if (type < 0) return 0;
    // From here the dialog no longer owns the line; the raw pointer goes to the project and
    // m_pLine is null.
    KxCoorLine* line = m_pLine.release();
    m_pBase->LockEdit(0);
    m_pBase->SetObjTypeVisibility(type, 1);
    // Index -1 adds a new line; otherwise the line at m_nEditIndex is replaced.
    m_pBase->ReplaceLine(m_bNewLine ? -1 : m_nEditIndex, line, -1, 1);
    m_pBase->ActivateLine(line);
    kxw::TraceLine(QStringLiteral("PolyDlg.OnOK: OldIndex=%1 pLine=%2 ObjTypeNo=%3")
                       .arg(m_bNewLine ? -1 : m_nEditIndex)
                       .arg(quintptr(line), 0, 16)
                       .arg(type));
    return 1;
}

void KxEditPolyDialog::OnOK()
{
    // The attributes typed on the second tab are taken when it is left.
    SelectFirstTab();
    // Takes the typed name into m_strLineName, which is trimmed before the check so that blanks at
    // the ends do not count.
    UpdateData(true);
    m_strLineName = m_strLineName.trimmed();
    KxDialogFeedback feedback(this);
    if (!KxCoorLine::CheckName(m_strLineName, 1, feedback, m_pBase->Services())) return;
    // A sub-dialog that feeds points must end first.
    if (!IsClearSubDialog(GetLineSelDialog()) || !IsClearSubDialog(GetAutoLineDialog())) return;
    // The relative-coordinates dialog is closed: its points are in the list already.
    if (GetCoordsDialog()) OnEnterCoords();
    if (!ListToLine(1)) return;
    if (!m_bNewLine) {
        // Runs before the comparison, so that the rebuilt line is compared in its updated state.
        m_pLine->UpdatePoints(-1, 0);
        // An unchanged line is not written to the project: the settings are saved and the dialog
        // leaves by way of Cancel.
        if (KxCoorLine::IsEqual(m_pLine.get(), m_pBase->GetLine(m_nEditIndex))) {
            StoreSizeAndSave();
            OnCancel();
            return;
        }
    }
    if (!CommitLine()) return;
    // Size and column factor are read from the live window and list, so they are stored before the
    // task ends and the base class closes the dialog.
    StoreSizeAndSave();
    EndTask();
    KxPolyDialog::OnOK();
}
