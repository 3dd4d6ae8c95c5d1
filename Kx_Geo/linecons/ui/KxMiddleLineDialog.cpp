// KxMiddleLineDialog: the middle line of two polylines with its pairing lists.

#include "linecons/ui/KxMiddleLineDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawArcs.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QPen>
#include <cmath>

namespace kxmiddlelinedialog
{
const QString kSection = QStringLiteral("MiddleLineDialog");
const QString kColumns = QStringLiteral("Punktname     |Zuordnung ");
const QStringList kHeightRules = {QStringLiteral("mittlere Höhe"), QStringLiteral("tiefere Höhe"),
                                  QStringLiteral("höhere Höhe"), QStringLiteral("von Linie 1"),
                                  QStringLiteral("von Linie 2")};
const QString kModule = QStringLiteral("LineDlg");
const QString kTooFewPoints =
    QStringLiteral("Es wurden weniger als zwei Punkte ausgewählt. Bitte treffen Sie erneut die Punktauswahl.");
constexpr unsigned kCautionPicture = 1090;
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kNothingDone = 1004;
/// The user slot of a point that keeps the tick of its row.
constexpr int kTickSlot = 2;
constexpr double kSamePlace = 1e-6;
} // namespace kxmiddlelinedialog

KXW_REGISTER_RESOURCES(KxMiddleLineDialog)
{
    using D = KxMiddleLineDialog;
    using kxw::tpl::Style;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Linie mit mittlerem Abstand")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(300, 194)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .label(D::kLine1Label, u"Linie 1:")
                    .at(7, 8, 30, 9)
                    .dropList(D::kLine1, Style(kxw::ws::CbsSort))
                    .at(40, 6, 105, 120)
                    .label(D::kLine2Label, u"Linie 2:")
                    .at(153, 8, 30, 9)
                    .dropList(D::kLine2, Style(kxw::ws::CbsSort))
                    .at(186, 6, 107, 120)
                    .placeholder(D::kList1, kxw::Kind::ListView)
                    .at(7, 24, 138, 90)
                    .placeholder(D::kList2, kxw::Kind::ListView)
                    .at(153, 24, 140, 90)
                    .label(D::kHeightsLabel, u"&Höhen")
                    .at(7, 120, 40, 9)
                    .dropList(D::kHeights)
                    .at(50, 118, 95, 80)
                    .label(D::kNamesHeading, u"Namen")
                    .at(50, 134, 60, 9)
                    .label(D::kTypesHeading, u"Objektart")
                    .at(118, 134, 60, 9)
                    .label(D::kLineLabel, u"&Linie...")
                    .at(7, 148, 40, 9)
                    .edit(D::kLineName)
                    .at(50, 146, 60, 13)
                    .check(D::kUseLineType, u"")
                    .at(116, 148, 10, 10)
                    .button(D::kLineType, u"Objektart...")
                    .at(128, 146, 60, 14)
                    .label(D::kPointsLabel, u"&Punkte...")
                    .at(7, 164, 40, 9)
                    .edit(D::kPointName)
                    .at(50, 162, 60, 13)
                    .check(D::kUsePointType, u"")
                    .at(116, 164, 10, 10)
                    .button(D::kPointType, u"Objektart...")
                    .at(128, 162, 60, 14)
                    .check(D::kReport, u"&Protokoll erstellen")
                    .at(200, 148, 90, 10)
                    .defButton(IDOK, u"OK")
                    .at(233, 174, 60, 14));
}

KXW_MAP(KxMiddleLineDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxMiddleLineDialog::kLine1, &KxMiddleLineDialog::OnLine1Chosen)
    .onControl(kxm::CBN_SELENDOK, KxMiddleLineDialog::kLine2, &KxMiddleLineDialog::OnLine2Chosen)
    .onControl(kxm::CBN_SELENDOK, KxMiddleLineDialog::kHeights, &KxMiddleLineDialog::OnHeightsChosen)
    .onControl(kxm::CBN_SETFOCUS, KxMiddleLineDialog::kLine1, &KxMiddleLineDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxMiddleLineDialog::kLine2, &KxMiddleLineDialog::OnFocus)
    .onControl(kxm::BN_CLICKED, KxMiddleLineDialog::kLineType, &KxMiddleLineDialog::OnLineTypeClicked)
    .onControl(kxm::BN_CLICKED, KxMiddleLineDialog::kPointType, &KxMiddleLineDialog::OnPointTypeClicked)
    .onControl(kxm::BN_CLICKED, KxMiddleLineDialog::kUseLineType, &KxMiddleLineDialog::OnUseTypeClicked)
    .onControl(kxm::BN_CLICKED, KxMiddleLineDialog::kUsePointType, &KxMiddleLineDialog::OnUseTypeClicked)
    .onNotify(KxMiddleLineDialog::kList1, kxm::LVN_COLUMNCLICK, &KxMiddleLineDialog::OnColumnClick1)
    .onNotify(KxMiddleLineDialog::kList2, kxm::LVN_COLUMNCLICK, &KxMiddleLineDialog::OnColumnClick2)
    .on(kxm::ListClick, &KxMiddleLineDialog::OnListClick)
    .on(kxm::ListCheck, &KxMiddleLineDialog::OnListCheck);

KxMiddleLineDialog::KxMiddleLineDialog(kxw::Wnd* parent, KxCoorBase* base) : KxTaskDialog(kTemplateId, parent)
{
    m_pBase = base;
    m_nWanted = kWantPoint | kWantLine;
    Create(kTemplateId, parent);
}

KxMiddleLineDialog::~KxMiddleLineDialog()
{
    for (auto& list : m_pList)
        if (list) list->DeleteAllItems();
}

KxFeedback& KxMiddleLineDialog::Feedback()
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// ---- Start ------------------------------------------------------------------------------------------------------

bool KxMiddleLineDialog::OnInitDialog()
{
    using namespace kxmiddlelinedialog;
    KxObjectTypes::ResetObjInfo(&m_lineType);
    KxObjectTypes::ResetObjInfo(&m_pointType);
    m_strLType = KxObjectTypes::ObjInfoToString(m_lineType);
    m_strPType = KxObjectTypes::ObjInfoToString(m_pointType);
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("ZMODE"), &m_nZMode);
    LoadINI(QStringLiteral("LNAME"), &m_strLName);
    LoadINI(QStringLiteral("PNAME"), &m_strPName);
    LoadINI(QStringLiteral("LTYPE"), &m_strLType);
    LoadINI(QStringLiteral("PTYPE"), &m_strPType);
    LoadINI(QStringLiteral("USELTYP"), &m_nUseLType);
    LoadINI(QStringLiteral("USEPTYP"), &m_nUsePType);
    LoadINI(QStringLiteral("REPORT"), &m_nReport);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR1"), &m_dFactor[0]);
    LoadINI(QStringLiteral("FACTOR2"), &m_dFactor[1]);
    LoadINI(1, kSection);
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes()) {
        types->ObjInfoFromString(m_strLType, &m_lineType, 0, 1);
        types->ObjInfoFromString(m_strPType, &m_pointType, 0, 1);
    }
    const int lines = AddResizingBand(0);
    AddResizingCtrl(lines, kLine1Label, 0);
    AddResizingCtrl(lines, kLine2Label, 0);
    AddResizingCtrl(lines, kLine1, 2);
    AddResizingCtrl(lines, kLine2, 2);
    const int lists = AddResizingBand(2);
    AddResizingCtrl(lists, kList1, 2);
    AddResizingCtrl(lists, kList2, 2);
    for (const std::vector<unsigned>& row :
         std::vector<std::vector<unsigned>>{{kHeightsLabel, kHeights},
                                            {kNamesHeading, kTypesHeading},
                                            {kLineLabel, kLineName, kUseLineType, kLineType},
                                            {kPointsLabel, kPointName, kUsePointType, kPointType},
                                            {kReport},
                                            {unsigned(IDOK)}}) {
        const int band = AddResizingBand(0);
        for (const unsigned id : row)
            AddResizingCtrl(band, id, 0);
    }
    m_bReady = false;
    KxTaskDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);
    for (const unsigned id : {kLineName, kPointName})
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id))) edit->SetLimitText(KxPointArray::GetNameMaxLen());
    EnableTypeButtons();
    m_pTypePreview = std::make_unique<KxObjectTypePreview>(*this);
    ShowTypePreview(kLineType, m_lineType);
    ShowTypePreview(kPointType, m_pointType);
    KxProject* project = GetProject();
    for (int n = 0; n < 2; ++n) {
        auto list = std::make_unique<KxListCtrl>();
        if (!list->Create(n == 0 ? kList1 : kList2, this, nullptr)) return true;
        list->SetTitle(kColumns, m_dFactor[n]);
        list->SetDisplayStyle(1);
        list->SetListMode(3, 0);
        m_pList[n] = std::move(list);
    }
    if (kxw::ComboBox* heights = Box(kHeights)) {
        for (const QString& rule : kHeightRules)
            heights->AddString(rule);
        heights->SetCurSel(m_nZMode >= 0 && m_nZMode < int(kHeightRules.size()) ? m_nZMode : 0);
    }
    FillLineBox(kLine1, -1);
    const std::int64_t active = project ? project->GetActiveLineIndex() : -1;
    if (!SelectLine(kLine1, active) && Box(kLine1) && Box(kLine1)->GetCount() > 0) Box(kLine1)->SetCurSel(0);
    m_bReady = true;
    OnLine1Chosen();
    UpdateData(false);
    InitDraw(1);
    if (project && active >= 0) {
        project->ActivateLineAt(active);
        GotoCtrl(kLine2, 0, 0, 0);
    }
    return true;
}

void KxMiddleLineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Text(dx, kLineName, m_strLName);
    kxw::DDX_Text(dx, kPointName, m_strPName);
    kxw::DDX_Check(dx, kUseLineType, m_nUseLType);
    kxw::DDX_Check(dx, kUsePointType, m_nUsePType);
    kxw::DDX_Check(dx, kReport, m_nReport);
}

kxw::ComboBox* KxMiddleLineDialog::Box(unsigned id) const
{
    return dynamic_cast<kxw::ComboBox*>(GetDlgItem(id));
}

std::int64_t KxMiddleLineDialog::SelectedLine(unsigned id) const
{
    const kxw::ComboBox* box = Box(id);
    const int item = box ? box->GetCurSel() : -1;
    return item < 0 ? -1 : box->GetItemData(item);
}

bool KxMiddleLineDialog::SelectLine(unsigned id, std::int64_t line)
{
    kxw::ComboBox* box = Box(id);
    if (!box || line < 0) return false;
    for (int item = 0; item < box->GetCount(); ++item)
        if (box->GetItemData(item) == line) {
            box->SetCurSel(item);
            return true;
        }
    return false;
}

void KxMiddleLineDialog::FillLineBox(unsigned id, std::int64_t without)
{
    kxw::ComboBox* box = Box(id);
    KxProject* project = GetProject();
    if (!box || !project) return;
    box->ResetContent();
    for (std::int64_t k = 0; k < project->GetLineCount(0); ++k) {
        if (k == without || !KxMiddleLine::IsFull2D(*project, k)) continue;
        const int item = box->AddString(project->GetLineName(k).trimmed());
        if (item >= 0) box->SetItemData(item, k);
    }
}

bool KxMiddleLineDialog::ChooseLine(int n, std::int64_t line)
{
    if (!SelectLine(n == 1 ? kLine1 : kLine2, line)) return false;
    if (n == 1)
        OnLine1Chosen();
    else
        OnLine2Chosen();
    return true;
}

// ---- The two lines ----------------------------------------------------------------------------------------------

void KxMiddleLineDialog::OnLine1Chosen()
{
    if (!m_bReady) return;
    UpdateData(true);
    const std::int64_t line = SelectedLine(kLine1);
    if (line == m_nLine[0]) return;
    m_nLine[0] = line;
    m_bReverse[0] = false;
    LoadLine(0);
    FillList(0);
    const std::int64_t previous = m_nLine[1];
    FillLineBox(kLine2, line);
    if (!SelectLine(kLine2, previous) && Box(kLine2) && Box(kLine2)->GetCount() > 0) Box(kLine2)->SetCurSel(0);
    m_nLine[1] = -1;
    OnLine2Chosen();
    GotoCtrl(kLine2, 0, 0, 0);
    NotifyChanged(0, nullptr);
}

void KxMiddleLineDialog::OnLine2Chosen()
{
    if (!m_bReady) return;
    m_nLine[1] = SelectedLine(kLine2);
    m_bReverse[1] = false;
    LoadLine(1);
    m_bReverse[1] = KxMiddleLine::RunsAgainst(m_vertices[0], m_vertices[1]);
    if (m_bReverse[1]) m_vertices[1] = KxMiddleLine::Reversed(m_vertices[1]);
    FillList(1);
    NotifyChanged(0, nullptr);
}

void KxMiddleLineDialog::LoadLine(int n)
{
    KxProject* project = GetProject();
    m_vertices[n] = project && m_nLine[n] >= 0 ? KxMiddleLine::FromProject(*project, m_nLine[n])
                                               : std::vector<KxMiddleLine::Vertex>();
    if (m_bReverse[n]) m_vertices[n] = KxMiddleLine::Reversed(m_vertices[n]);
}

void KxMiddleLineDialog::OnHeightsChosen()
{
    if (const kxw::ComboBox* heights = Box(kHeights)) m_nZMode = std::max(0, heights->GetCurSel());
    NotifyChanged(0, nullptr);
}

void KxMiddleLineDialog::ReverseList(int n)
{
    KxListCtrl* list = GetList(n);
    if (!m_bReady || !m_pList[0] || !m_pList[1] || list->GetItemCount() < 2) return;
    const int selected = list->GetCurSel();
    m_bReverse[n - 1] = !m_bReverse[n - 1];
    m_vertices[n - 1] = KxMiddleLine::Reversed(m_vertices[n - 1]);
    FillList(n - 1);
    if (selected >= 0) ClickRow(n - 1, list->GetItemCount() - selected - 1, false);
    NotifyChanged(0, nullptr);
}

bool KxMiddleLineDialog::OnColumnClick1()
{
    ReverseList(1);
    return true;
}

bool KxMiddleLineDialog::OnColumnClick2()
{
    ReverseList(2);
    return true;
}

// ---- The lists ----------------------------------------------------------------------------------------------------

void KxMiddleLineDialog::FillList(int n)
{
    KxListCtrl* list = m_pList[n].get();
    KxProject* project = GetProject();
    if (!list || !project) return;
    const bool ready = m_bReady;
    m_bReady = false;
    list->DeleteAllItems();
    m_nHotPoint = -1;
    m_rowVertex[n].clear();
    const QChar separator(list->GetSeparator());
    for (std::size_t v = 0; v < m_vertices[n].size(); ++v) {
        const KxMiddleLine::Vertex& vertex = m_vertices[n][v];
        if (vertex.point < 0) continue;
        const int row = list->InsertItem(list->GetItemCount(), vertex.name + separator, std::uint64_t(vertex.point), 1);
        if (row >= 0) m_rowVertex[n].push_back(int(v));
    }
    m_bReady = ready;
    NumberPairs(n);
    if (list->GetItemCount() > 0) ClickRow(n, 0, false);
}

std::vector<bool> KxMiddleLineDialog::Kept(int n) const
{
    std::vector<bool> keep(m_vertices[n].size(), true);
    KxListCtrl* list = m_pList[n].get();
    if (!list) return keep;
    for (int row = 0; row < list->GetItemCount() && row < int(m_rowVertex[n].size()); ++row)
        keep[std::size_t(m_rowVertex[n][std::size_t(row)])] = list->GetCheck(row) != 0;
    return keep;
}

std::vector<KxMiddleLine::Pair> KxMiddleLineDialog::Pairs() const
{
    return KxMiddleLine::PairUp(KxMiddleLine::Kept(m_vertices[0], Kept(0)), KxMiddleLine::Kept(m_vertices[1], Kept(1)),
                                m_nZMode);
}

void KxMiddleLineDialog::NumberPairs(int n)
{
    KxListCtrl* list = m_pList[n].get();
    KxListCtrl* other = m_pList[1 - n].get();
    if (!list) return;
    int number = 0;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const bool ticked = list->GetCheck(row) != 0;
        list->SetItemText(row, kPairColumn, ticked ? QString::number(++number) : QString());
        if (!ticked || !list->IsSelected(row) || !other) continue;
        for (int r = 0; r < other->GetItemCount(); ++r)
            if (other->GetItemText(r, kPairColumn) == QString::number(number)) other->SetCurSel(r);
    }
}

int KxMiddleLineDialog::ListOf(kxw::LPARAM lParam) const
{
    for (int n = 0; n < 2; ++n)
        if (m_pList[n] && lParam == m_pList[n]->GetSafeHwnd().toLParam()) return n;
    return -1;
}

void KxMiddleLineDialog::ClickRow(int n, int row, bool toggle)
{
    KxListCtrl* list = m_pList[n].get();
    KxProject* project = GetProject();
    if (!list || !project || row < 0 || row >= list->GetItemCount()) return;
    const bool ready = m_bReady;
    m_bReady = false;
    list->SetCurSel(row);
    if (toggle) list->SetCheck(row, list->GetCheck(row) ? 0 : 1);
    m_bReady = ready;
    const std::int64_t point = std::int64_t(list->GetKey(row));
    if (point == m_nHotPoint) {
        NumberPairs(n);
        if (!toggle) return;
    } else {
        m_nHotPoint = point;
        project->ActivatePointAt(point);
        NumberPairs(n);
    }
    NotifyChanged(0, nullptr);
}

void KxMiddleLineDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    const int n = ListOf(lParam);
    if (!m_bReady || click.row < 0 || n < 0) return;
    ClickRow(n, click.row, kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0);
}

void KxMiddleLineDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    const int n = ListOf(lParam);
    KxProject* project = GetProject();
    if (!m_bReady || n < 0 || check.rangeEnd || !project) return;
    KxListCtrl* list = m_pList[n].get();
    if (check.row < 0 || check.row >= list->GetItemCount()) return;
    if (KxPointArray* points = project->GetPointArray())
        points->SetUserData(std::int64_t(list->GetKey(check.row)), std::uint64_t(list->GetCheck(check.row)),
                            kxmiddlelinedialog::kTickSlot);
    m_nHotPoint = -1;
    NumberPairs(n);
    NotifyChanged(0, nullptr);
}

// ---- Object types -------------------------------------------------------------------------------------------------

void KxMiddleLineDialog::EnableTypeButtons()
{
    if (kxw::Wnd* button = GetDlgItem(kLineType)) button->EnableWindow(IsDlgButtonChecked(kUseLineType) != 0);
    if (kxw::Wnd* button = GetDlgItem(kPointType)) button->EnableWindow(IsDlgButtonChecked(kUsePointType) != 0);
}

void KxMiddleLineDialog::OnUseTypeClicked()
{
    m_nUseLType = IsDlgButtonChecked(kUseLineType) ? 1 : 0;
    m_nUsePType = IsDlgButtonChecked(kUsePointType) ? 1 : 0;
    EnableTypeButtons();
}

void KxMiddleLineDialog::OnLineTypeClicked()
{
    KxProject* project = GetProject();
    tag_OBJINFO chosen = m_lineType;
    if (!project || !project->QueryLineType(GetDlgItemText(kLineName), chosen, Feedback())) return;
    m_lineType = chosen;
    m_strLType = KxObjectTypes::ObjInfoToString(m_lineType);
    ShowTypePreview(kLineType, m_lineType);
}

void KxMiddleLineDialog::OnPointTypeClicked()
{
    KxProject* project = GetProject();
    tag_OBJINFO chosen = m_pointType;
    if (!project || !project->QueryPointType(GetDlgItemText(kPointName), chosen, Feedback())) return;
    m_pointType = chosen;
    m_strPType = KxObjectTypes::ObjInfoToString(m_pointType);
    ShowTypePreview(kPointType, m_pointType);
}

void KxMiddleLineDialog::ShowTypePreview(unsigned button, const tag_OBJINFO& info)
{
    if (!m_pTypePreview) return;
    if (info.pObjType && !info.pObjType->GetShortDesc().isEmpty())
        m_pTypePreview->SetPreview(int(button), info, 2);
    else
        SetDlgItemText(int(button), QStringLiteral("Objektart..."));
}

// ---- Picks in the view --------------------------------------------------------------------------------------------

int KxMiddleLineDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    if (!project || index < 0 || (m_nLine[0] < 0 && m_nLine[1] < 0)) return 0;
    const KxPoint3D picked = project->GetPoint3D(index);
    for (int n = 0; n < 2; ++n) {
        for (std::size_t row = 0; row < m_rowVertex[n].size(); ++row) {
            const KxMiddleLine::Vertex& v = m_vertices[n][std::size_t(m_rowVertex[n][row])];
            if (std::hypot(v.x - picked.x, v.y - picked.y) > kxmiddlelinedialog::kSamePlace) continue;
            m_pList[n]->SetFocus(-1);
            ClickRow(n, int(row), false);
            break;
        }
    }
    return 1;
}

int KxMiddleLineDialog::CatchLine(std::int64_t index)
{
    KxProject* project = GetProject();
    const unsigned box = HasFocus(kLine1) ? unsigned(kLine1) : HasFocus(kLine2) ? unsigned(kLine2) : 0u;
    if (!project || !box || !SelectLine(box, index)) return 0;
    project->ActivateLineAt(index);
    if (box == kLine1)
        OnLine1Chosen();
    else
        OnLine2Chosen();
    NotifyChanged(0, nullptr);
    return 1;
}

int KxMiddleLineDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    KxProject* project = GetProject();
    if (flags != 1 || !project) return 0;
    const std::int64_t line = project->FindNearestLine(x, y, tolerance);
    return line >= 0 ? CatchLine(line) : 0;
}

// ---- Preview -------------------------------------------------------------------------------------------------------

void KxMiddleLineDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double)
{
    KxProject* project = GetProject();
    if (!dc || !project) return;
    const QPen previous = dc->GetPen();
    for (const std::int64_t line : m_nLine)
        if (line >= 0) project->DrawLine(dc, line, pixelX, orgX, pixelY, orgY);
    std::uint32_t active = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) active = layers->GetActiveColor();
    const std::vector<KxMiddleLine::Pair> pairs = Pairs();
    const int r = std::max(m_nMarkRadius, 1);
    dc->SelectPen(QPen(kxw::ColorFromRef(active), 1, Qt::DotLine));
    for (int n = 0; n < 2; ++n)
        for (const KxMiddleLine::Vertex& v : KxMiddleLine::Kept(m_vertices[n], Kept(n))) {
            const QPoint p = GetDrawPoint(v.x, v.y, pixelX, orgX, pixelY, orgY);
            dc->Ellipse(QRect(p.x() - r, p.y() - r, 2 * r + 1, 2 * r + 1));
        }
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    for (const KxMiddleLine::Pair& p : pairs) {
        dc->MoveTo(GetDrawPoint(p.first.x, p.first.y, pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(p.second.x, p.second.y, pixelX, orgX, pixelY, orgY));
    }
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DashDotLine));
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
        const KxMiddleLine::Vertex& a = pairs[i].middle;
        const KxMiddleLine::Vertex& b = pairs[i + 1].middle;
        dc->MoveTo(GetDrawPoint(a.x, a.y, pixelX, orgX, pixelY, orgY));
        int count = 0;
        const std::vector<double> chord =
            a.bulge != 0.0 ? KxDrawArcs::ApproxBulge(a.x, a.y, 0.0, b.x, b.y, 0.0, a.bulge, &count, 0.0)
                           : std::vector<double>();
        for (int k = 1; k < count; ++k)
            dc->LineTo(GetDrawPoint(chord[std::size_t(k)], chord[std::size_t(count + k)], pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(b.x, b.y, pixelX, orgX, pixelY, orgY));
    }
    dc->SelectPen(previous);
}

// ---- Construct and end --------------------------------------------------------------------------------------------

void KxMiddleLineDialog::OnOK()
{
    using namespace kxmiddlelinedialog;
    UpdateData(true);
    KxProject* project = GetProject();
    KxFeedback& feedback = Feedback();
    const std::vector<bool> kept[2] = {Kept(0), Kept(1)};
    const auto ticked = [](const std::vector<bool>& keep) { return std::count(keep.begin(), keep.end(), true); };
    if (!project || m_vertices[0].empty() || m_vertices[1].empty() || ticked(kept[0]) < 2 || ticked(kept[1]) < 2) {
        feedback.Ask(kModule, kTemplateId, kCautionPicture, 0, kTooFewPoints);
        return;
    }
    KxMiddleLineBuild::Settings settings;
    settings.lineMask = m_strLName;
    settings.pointMask = m_strPName;
    settings.useLineType = m_nUseLType != 0;
    settings.lineType = m_lineType;
    settings.usePointType = m_nUsePType != 0;
    settings.pointType = m_pointType;
    settings.heightRule = m_nZMode;
    settings.report = m_nReport != 0;
    settings.heightText = kHeightRules.value(m_nZMode);
    KxMiddleLineBuild build(*project, feedback);
    if (m_writer) build.SetLineWriter(m_writer);
    m_result = build.Run({m_nLine[0], m_nLine[1]}, Pairs(), settings, KxCoreServices::Get().GetReports(1));
    if (m_result.outcome != KxMiddleLineBuild::Outcome::Built) {
        // The project is as before the click; the user may change the choice and try again.
        feedback.Ask(kModule, kTemplateId, kInfoPicture, 0, kNothingDone);
        return;
    }
    m_strLName = settings.lineMask;
    m_strPName = settings.pointMask;
    SetDlgItemText(kLineName, m_strLName);
    SetDlgItemText(kPointName, m_strPName);
    TakeSizes();
    SaveINI(1);
    KxTaskDialog::OnOK();
}

void KxMiddleLineDialog::TakeSizes()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    for (int n = 0; n < 2; ++n)
        if (m_pList[n]) m_dFactor[n] = m_pList[n]->GetFactor();
}

void KxMiddleLineDialog::OnCancel()
{
    UpdateData(true);
    TakeSizes();
    SaveINI(1);
    KxTaskDialog::OnCancel();
}
