// KxSlopeSectionDialog: the template of the slope-section task, its opening and settings, the height mode, the
// slope sides, the reversal of the polyline and the OK that runs the slope construction in mode 4.

#include "linetasks/ui/KxSlopeSectionDialog.h"

#include "app/KxCoreServices.h"
#include "linetasks/ui/KxSlopeTaskParts.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace kxslopesectiondialog
{
const QString kSection = QStringLiteral("InterSlopeDialog");
// These are string-table ids, numbered apart from the control ids: 16294 is the target text here
// and the height-mode list in the header.
constexpr unsigned kHeightModes = 16293;
constexpr unsigned kTargets = 16294;
constexpr unsigned kSides = 16295;
constexpr unsigned kListTitle = 16291;
constexpr unsigned kColumnTitles = 16292;
} // namespace kxslopesectiondialog

KXW_REGISTER_RESOURCES(KxSlopeSectionDialog)
{
    using namespace kxw::tpl;
    using D = KxSlopeSectionDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // FillDropList splits the text at the bar, and the position of a part is the value kept in
    // m_nHeightMode: 0 for "DGM", 1 for "fester Höhe". Reordering the parts would change the
    // meaning of settings already saved.
    r.AddString(module, int(kxslopesectiondialog::kHeightModes), QString::fromUtf8("DGM|fester Höhe"));
    r.AddString(module, int(kxslopesectiondialog::kTargets), QStringLiteral("aktuelles Projekt|neues Projekt"));
    // Positions 0, 1 and 2 are the values of m_nSlopeSides, the range that LoadSettings and
    // OnSidesChosen accept; a fourth part would need both checks widened.
    r.AddString(module, int(kxslopesectiondialog::kSides),
                QStringLiteral("Einschnitt und Damm|nur Einschnitt|nur Damm"));
    kxw::Dlg d(D::kTemplateId, u"Böschung");
    d.font(u"Microsoft Sans Serif", 8).size(190, 262);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(D::kToolBarPlace, u"Bar").at(4, 4, 16, 120);
    d.group(D::kListPlace, QString()).at(22, 0, 164, 128);
    d.end();
    d.placeholder(KxPolyDialog::kListId, kxw::Kind::ListView).at(26, 10, 156, 114);
    d.label(D::kHeightModeLabel, u"Mit").at(4, 134, 30, 8);
    d.dropList(D::kHeightModeList, TabStop).at(36, 132, 80, 60);
    d.edit(D::kFixedHeightEdit, QString(), TabStop).at(120, 132, 50, 12);
    d.label(D::kMetreLabel, u"m").at(174, 134, 12, 8);
    d.label(D::kSidesLabel, u"Berechne").at(4, 150, 30, 8);
    d.dropList(D::kSidesList, TabStop).at(36, 148, 150, 60);
    d.check(D::kOnlyVisibleCheck, u"&Nur im sichtbaren DGM-Bereich", TabStop).at(4, 164, 182, 10);
    d.label(D::kTargetLabel, u"In").at(4, 180, 30, 8);
    d.dropList(D::kTargetList, TabStop).at(36, 178, 150, 60);
    d.label(D::kStartNameLabel, u"Punktnamen ab").at(4, 196, 60, 8);
    d.edit(D::kStartNameEdit, QString(), TabStop).at(66, 194, 120, 12);
    d.button(D::kObjectTypeButton, u"&Objektart...", TabStop).at(4, 210, 60, 14);
    d.label(D::kObjectTypeSample, QString()).at(66, 210, 120, 14);
    d.progress(D::kProgress).at(4, 228, 182, 10);
    d.label(D::kStatus, QString()).at(4, 244, 120, 10);
    d.defButton(IDOK, u"OK", Group).at(132, 244, 54, 14);
    r.AddDialog(module, d);
}

// The target list has no entry here, so a change of target takes effect only when OnOK reads the
// list.
KXW_MAP(KxSlopeSectionDialog, KxDtmLineDialog)
    .onControl(kxm::CBN_SELENDOK, KxSlopeSectionDialog::kHeightModeList, &KxSlopeSectionDialog::OnHeightModeChosen)
    .onControl(kxm::CBN_SELENDOK, KxSlopeSectionDialog::kSidesList, &KxSlopeSectionDialog::OnSidesChosen)
    .onControl(kxm::EN_CHANGE, KxSlopeSectionDialog::kFixedHeightEdit, &KxSlopeSectionDialog::OnFixedHeightChanged)
    .onNotify(KxPolyDialog::kListId, kxm::LVN_COLUMNCLICK, &KxSlopeSectionDialog::OnColumnClick);

// The flags are set before Create, so they hold when the window is made; m_bOnlyVisible gets a
// mere default, since LoadSettings hands the member to LoadINI.
KxSlopeSectionDialog::KxSlopeSectionDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxDtmLineDialog(kTemplateId, parent, base, dtm, kSlopeSection)
{
    SetHelpID(kTemplateId);
    m_bRubberBandEnabled = 1;
    m_bSnapToModel = 0;
    m_bOnlyVisible = 1;
    Create(kTemplateId, parent);
}

// Defaults go into the members before LoadINI receives their addresses, and the range checks
// follow the last LoadINI call, the one with the section. Moving either step would overwrite
// loaded values or let unchecked ones through.
void KxSlopeSectionDialog::LoadSettings()
{
    m_strDefault1 = QStringLiteral("2 : 3");
    m_strDefault2 = QStringLiteral("1 : 2");
    KxObjectTypes::ResetObjInfo(&m_LineInfo);
    m_strObjType = KxObjectTypes::ObjInfoToString(m_LineInfo);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("VISIBLE"), &m_bVisible);
    LoadINI(QStringLiteral("SLOPEEX"), &m_strDefault1);
    LoadINI(QStringLiteral("SLOPEDP"), &m_strDefault2);
    LoadINI(QStringLiteral("WITH"), &m_nHeightMode);
    LoadINI(QStringLiteral("PREFER"), &m_nSlopeSides);
    LoadINI(QStringLiteral("CUTHEIGHT"), &m_strFixedHeight);
    LoadINI(QStringLiteral("DTMVISIBLE"), &m_bOnlyVisible);
    LoadINI(QStringLiteral("TARGET"), &m_bNewProject);
    LoadINI(QStringLiteral("OBJTYPE"), &m_strObjType);
    LoadINI(2, kxslopesectiondialog::kSection);
    // A value outside the list falls back to the first entry, for example WITH = 5 becomes 0,
    // because FillDropList uses these numbers as list positions.
    if (m_nHeightMode != 0 && m_nHeightMode != 1) m_nHeightMode = 0;
    if (m_bNewProject != 0 && m_bNewProject != 1) m_bNewProject = 0;
    if (m_nSlopeSides < 0 || m_nSlopeSides > 2) m_nSlopeSides = 0;
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes())
        types->ObjInfoFromString(m_strObjType, &m_LineInfo, 0, 0);
}

bool KxSlopeSectionDialog::OnInitDialog()
{
    LoadSettings();
    AddBands();
    KxDtmLineDialog::OnInitDialog();
    m_bEnsureVisibleOn = m_bVisible;
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    CreatePointList();
    FillDropList(kHeightModeList, kxslopesectiondialog::kHeightModes, m_nHeightMode);
    FillDropList(kTargetList, kxslopesectiondialog::kTargets, m_bNewProject);
    FillDropList(kSidesList, kxslopesectiondialog::kSides, m_nSlopeSides);
    InitToolBarCtrl(kToolBarPlace);
    CheckDlgButton(kOnlyVisibleCheck, m_bOnlyVisible);
    SetDlgItemText(kFixedHeightEdit, m_strFixedHeight);
    LineToPointList({});
    UpdateObjectType();
    if (auto* progress = GetDlgItem(kProgress)) progress->ShowWindow(kxm::SW_HIDE);
    // Runs after the controls are filled, since it enables two of them by m_nHeightMode and sets
    // the elevation range.
    ApplyHeightMode();
    return true;
}

// Each band stands for one row of the template, from top to bottom, and its index must be passed
// with the controls of that row. A control added to the template needs its entry here as well.
void KxSlopeSectionDialog::AddBands()
{
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kToolBarPlace, 0);
    AddResizingCtrl(list, kListPlace, 2);
    AddResizingCtrl(list, kListId, 2);
    const int height = AddResizingBand(0);
    AddResizingCtrl(height, kHeightModeLabel, 0);
    AddResizingCtrl(height, kHeightModeList, 2);
    AddResizingCtrl(height, kFixedHeightEdit, 0);
    AddResizingCtrl(height, kMetreLabel, 0);
    const int sides = AddResizingBand(0);
    AddResizingCtrl(sides, kSidesLabel, 0);
    AddResizingCtrl(sides, kSidesList, 2);
    const int visible = AddResizingBand(0);
    AddResizingCtrl(visible, kOnlyVisibleCheck, 2);
    const int target = AddResizingBand(0);
    AddResizingCtrl(target, kTargetLabel, 0);
    AddResizingCtrl(target, kTargetList, 2);
    const int name = AddResizingBand(0);
    AddResizingCtrl(name, kStartNameLabel, 0);
    AddResizingCtrl(name, kStartNameEdit, 2);
    const int type = AddResizingBand(0);
    AddResizingCtrl(type, kObjectTypeButton, 0);
    AddResizingCtrl(type, kObjectTypeSample, 2);
    const int progress = AddResizingBand(0);
    AddResizingCtrl(progress, kProgress, 2);
    const int ok = AddResizingBand(0);
    AddResizingCtrl(ok, kStatus, 2);
    AddResizingCtrl(ok, IDOK, 0);
}

void KxSlopeSectionDialog::CreatePointList()
{
    // m_pPointList is replaced only on success, so a failed creation leaves the earlier pointer,
    // possibly null; ReverseLine tests for that.
    if (auto list = KxSlopeTaskParts::MakePointList(kListId, this, Text(kxslopesectiondialog::kListTitle),
                                                    Text(kxslopesectiondialog::kColumnTitles), &m_ListImages))
        m_pPointList = std::move(list);
}

// The selection counts the parts of the text from 0: kTargets with 1 shows "neues Projekt". A
// missing control is passed over.
void KxSlopeSectionDialog::FillDropList(int id, unsigned textId, int selection)
{
    auto* list = GetDlgItemAs<kxw::ComboBox>(id);
    if (!list) return;
    for (const QString& item : Text(textId).split(u'|'))
        list->AddString(item);
    list->SetCurSel(selection);
}

void KxSlopeSectionDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDtmLineDialog::DoDataExchange(dx);
    if (GetDlgItem(kFixedHeightEdit)) kxw::DDX_Text(dx, kFixedHeightEdit, m_strFixedHeight);
    if (GetDlgItem(kOnlyVisibleCheck)) kxw::DDX_Check(dx, kOnlyVisibleCheck, m_bOnlyVisible);
}

void KxSlopeSectionDialog::ApplyHeightMode()
{
    const bool fixed = m_nHeightMode == 1;
    // A fixed height and the restriction to the visible model exclude each other, so one of the
    // two controls is enabled and the other is not.
    if (auto* edit = GetDlgItem(kFixedHeightEdit)) edit->EnableWindow(fixed);
    if (auto* check = GetDlgItem(kOnlyVisibleCheck)) check->EnableWindow(!fixed);
    if (fixed) {
        // Equal ends describe a horizontal plane: a text evaluated as 120 gives 120 for lowest and
        // highest.
        m_dLowest = m_dHighest = GetDoubleExp(m_strFixedHeight);
    } else if (!m_pModel || !m_pModel->GetMinMaxElevation(&m_dLowest, &m_dHighest)) {
        // Reached without a model or when the model has no points; the range is zeroed so that no
        // earlier fixed height remains in it.
        m_dLowest = m_dHighest = 0.0;
    }
    NotifyChanged(0, nullptr);
}

void KxSlopeSectionDialog::OnHeightModeChosen()
{
    if (auto* list = GetDlgItemAs<kxw::ComboBox>(kHeightModeList)) m_nHeightMode = list->GetCurSel() == 1 ? 1 : 0;
    ApplyHeightMode();
}

void KxSlopeSectionDialog::OnFixedHeightChanged()
{
    // Setting the text from the program, as OnInitDialog does, also raises EN_CHANGE; before the
    // dialog is initialised the handler leaves the loaded height alone.
    if (!KxDialog::m_nInitialised) return;
    m_strFixedHeight = GetDlgItemText(kFixedHeightEdit);
    // The mode is not tested here; the code relies on ApplyHeightMode, which leaves the edit
    // enabled only at a fixed height.
    m_dLowest = m_dHighest = GetDoubleExp(m_strFixedHeight);
    NotifyChanged(0, nullptr);
}

void KxSlopeSectionDialog::OnSidesChosen()
{
    if (auto* list = GetDlgItemAs<kxw::ComboBox>(kSidesList)) {
        const int sides = list->GetCurSel();
        // No selection (-1) counts as 0, both sides.
        m_nSlopeSides = sides >= 0 && sides <= 2 ? sides : 0;
    }
    NotifyChanged(0, nullptr);
}

void KxSlopeSectionDialog::OnColumnClick(kxw::NMHDR* header)
{
    const auto* click = reinterpret_cast<const kxw::NMLISTVIEW*>(header);
    if (click && click->iSubItem == 0) ReverseLine();
}

// Emptying the list loses the slope cells, so they are kept aside as text and written back in
// reverse. Rows A, B, C with the cut slopes 1 : 1, 1 : 2, 1 : 3 become C, B, A with 1 : 3, 1 : 2,
// 1 : 1.
void KxSlopeSectionDialog::ReverseLine()
{
    if (!KxDialog::m_nInitialised || !m_pPointList || PointRowCount() < 3) return;
    const int selected = SelectedRow();
    // The key finds the selected point again after its row has changed: of three rows, row 0 ends
    // up as row 2. A selection beyond the point rows is taken as the last one.
    const std::uint64_t key = m_pPointList->GetKey(selected < PointRowCount() ? selected : PointRowCount() - 1);
    std::vector<std::pair<QString, QString>> slopes;
    // Rows without a point name are left out, so that the saved slopes pair with the vertices.
    for (int row = 0; row < PointRowCount(); ++row)
        if (!Cell(row, 0).trimmed().isEmpty()) slopes.emplace_back(Cell(row, 1), Cell(row, 2));
    ListToLine(0);
    std::vector<std::int64_t> line = LineVertices();
    std::reverse(line.begin(), line.end());
    m_pPointList->DeleteAllItems();
    LineToPointList(line);
    // The smaller count keeps the unsigned index below from wrapping; with three saved pairs row 0
    // takes pair 2 and row 2 takes pair 0.
    const int rows = std::min(PointRowCount(), int(slopes.size()));
    for (int row = 0; row < rows; ++row) {
        const auto& [cut, fill] = slopes[slopes.size() - 1 - std::size_t(row)];
        m_pPointList->SetItemText(row, 1, cut);
        m_pPointList->SetItemText(row, 2, fill);
    }
    // The first ListToLine ran before the reversal, so the slopes just written into the cells need
    // this second one.
    MarkListChanged(0);
    ListToLine(0);
    const int again = m_pPointList->SeekIndexOfKey(key);
    SelectRow(again >= 0 ? again : 0);
    UpdatePreview();
}

int KxSlopeSectionDialog::CatchPoint(std::int64_t index)
{
    return KxSlopeTaskParts::TakesPoint(m_pPoints, index) ? KxDtmLineDialog::CatchPoint(index) : 0;
}

void KxSlopeSectionDialog::OnOK()
{
    KxDtmLineDialog::OnOK();
    if (IsProcessRunning() || !m_pModel) return;
    if (auto* list = GetDlgItemAs<kxw::ComboBox>(kHeightModeList)) m_nHeightMode = list->GetCurSel() == 1 ? 1 : 0;
    // The choice of target enters the member only here, ahead of the construction and of the
    // saving of the settings.
    if (auto* list = GetDlgItemAs<kxw::ComboBox>(kTargetList)) m_bNewProject = list->GetCurSel() == 1 ? 1 : 0;
    m_strObjType = KxObjectTypes::ObjInfoToString(m_LineInfo);
    // On failure the task stays open and the steps below, from saving the settings to deleting the
    // polyline, are left out.
    if (!RunSlopeConstruction(nullptr, nullptr, nullptr, nullptr, nullptr)) return;
    // The live switch goes back into m_bVisible, the member tied to VISIBLE, before
    // SaveWindowSettings runs.
    m_bVisible = m_bEnsureVisibleOn;
    SaveWindowSettings();
    DeleteLine();
    EndTask();
    // Calls the OnOK of KxPolyDialog directly, because KxDtmLineDialog::OnOK has already run at
    // the top.
    KxPolyDialog::OnOK();
}
