// KxRect3PointsDialog: the rectangle through three picked or typed corners, its seven solutions and its storing.

#include "linecons/ui/KxRect3PointsDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/KxFileName.h"
#include "framework/ui/KxWinApp.h"
#include "linecons/KxRect3PointsReport.h"
#include "linecons/KxRect3PointsStore.h"
#include "linecons/ui/KxLineTaskLabel.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <QBrush>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace kxrect3pointsdialog
{
using D = KxRect3PointsDialog;
constexpr int kNameField = 16;
constexpr int kMinArrowPixels = 20;

/// The name laid into a 16-character field, counted on once and trimmed back.
QString IncrementedName(const QString& name)
{
    const QString trimmed = name.trimmed().right(kNameField);
    QString field = QString(kNameField - trimmed.size(), u' ') + trimmed;
    IncrementName(field);
    return field.trimmed();
}

QString East(double value, int fewer)
{
    return KxPointArray::FormatX(value, KxPointArray::kPosition, fewer, u'.', 0);
}

QString North(double value, int fewer)
{
    return KxPointArray::FormatY(value, KxPointArray::kPosition, fewer, u'.', 0);
}

/// The shifts in millimetres show three decimals fewer than coordinates, never fewer than none.
int ShiftFewerDecimals()
{
    return std::min(3, std::max(0, KxCoreServices::Get().GetDecimals(0)));
}

/// A shift (mm) that rounds to zero in its field is shown as 0, never as "-0.0".
double ShiftMillimetres(double metres)
{
    const double mm = metres * 1000.0;
    const int shown = std::max(0, KxCoreServices::Get().GetDecimals(0) - ShiftFewerDecimals());
    return std::abs(mm) < 0.5 * std::pow(10.0, -shown) ? 0.0 : mm;
}

QColor Colour(std::uint32_t colour)
{
    return kxw::ColorFromRef(colour);
}

/// One row of the points group: label, name, east, north, height, the two shift fields and the two radios.
void AddRow(kxw::Dlg& d, int row, const char16_t* label, int y)
{
    using namespace kxw::tpl;
    const int id = D::kRowStep * row;
    d.label(0, label, Group).at(10, y + 2, 10, 9);
    d.edit(D::kName + id).at(22, y, 52, 13);
    d.edit(D::kEast + id).at(77, y, 56, 13);
    d.edit(D::kNorth + id).at(136, y, 56, 13);
    d.edit(D::kHeight + id).at(195, y, 38, 13);
    d.label(D::kShiftEast + id, u"").at(236, y + 2, 26, 9);
    d.label(D::kShiftNorth + id, u"").at(264, y + 2, 26, 9);
    d.radio(D::kMoved + id, u"versch.", Group | TabStop | Disabled).at(294, y + 1, 36, 10);
    d.radio(D::kNew + id, u"neu").at(332, y + 1, 28, 10);
}
} // namespace kxrect3pointsdialog

KXW_REGISTER_RESOURCES(KxRect3PointsDialog)
{
    using namespace kxw::tpl;
    using D = KxRect3PointsDialog;
    kxw::Dlg d(D::kTemplateId, u"Rechteck durch 3 Punkte");
    d.font(u"Microsoft Sans Serif", 8).size(372, 184).style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    d.group(0, u"Punkte").at(4, 4, 364, 94);
    d.label(0, u"Name").at(22, 16, 52, 9);
    d.label(0, u"Rechtswert").at(77, 16, 56, 9);
    d.label(0, u"Hochwert").at(136, 16, 56, 9);
    d.label(0, u"Höhe").at(195, 16, 38, 9);
    d.label(0, u"Klaffen (mm)").at(236, 16, 54, 9);
    kxrect3pointsdialog::AddRow(d, 0, u"&1", 28);
    kxrect3pointsdialog::AddRow(d, 1, u"&2", 44);
    kxrect3pointsdialog::AddRow(d, 2, u"&3", 60);
    d.label(0, u"&4", Group).at(10, 78, 10, 9);
    d.edit(D::kName4).at(22, 76, 52, 13);
    d.edit(D::kEast4, {}, Style(kxw::ws::EsReadOnly)).at(77, 76, 56, 13);
    d.edit(D::kNorth4, {}, Style(kxw::ws::EsReadOnly)).at(136, 76, 56, 13);
    d.edit(D::kHeight4).at(195, 76, 38, 13);
    d.radio(D::kNew4, u"neu", Group | Disabled).at(332, 77, 28, 10);
    d.end();
    d.group(0, u"").at(4, 100, 364, 62);
    d.label(0, u"&Lösung").at(10, 113, 40, 9);
    d.dropList(D::kSolutions).at(54, 111, 200, 100);
    d.label(0, u"&Name der Linie").at(10, 131, 60, 9);
    d.edit(D::kLineName).at(72, 129, 80, 13);
    d.button(D::kObjectType, u"&Objektart...").at(158, 128, 60, 14);
    d.label(D::kTypeText, u"").at(224, 131, 78, 9);
    d.label(D::kTypePicture, u"").at(306, 128, 56, 14);
    d.check(D::kList, u"&Protokoll erstellen").at(10, 147, 120, 10);
    d.end();
    d.defButton(IDOK, u"OK").at(318, 166, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxRect3PointsDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELCHANGE, KxRect3PointsDialog::kSolutions, &KxRect3PointsDialog::OnSolutionChange)
    .onControl(kxm::EN_SETFOCUS, KxRect3PointsDialog::kName, &KxRect3PointsDialog::OnFocusEdit)
    .onControl(kxm::EN_SETFOCUS, KxRect3PointsDialog::kEast, &KxRect3PointsDialog::OnFocusEdit)
    .onControl(kxm::EN_SETFOCUS, KxRect3PointsDialog::kNorth, &KxRect3PointsDialog::OnFocusEdit)
    .onControl(kxm::EN_SETFOCUS, KxRect3PointsDialog::kHeight, &KxRect3PointsDialog::OnFocusEdit)
    .onControl(kxm::EN_SETFOCUS, KxRect3PointsDialog::kName + 8, &KxRect3PointsDialog::OnFocusEdit)
    .onControl(kxm::EN_SETFOCUS, KxRect3PointsDialog::kEast + 8, &KxRect3PointsDialog::OnFocusEdit)
    .onControl(kxm::EN_SETFOCUS, KxRect3PointsDialog::kNorth + 8, &KxRect3PointsDialog::OnFocusEdit)
    .onControl(kxm::EN_SETFOCUS, KxRect3PointsDialog::kHeight + 8, &KxRect3PointsDialog::OnFocusEdit)
    .onControl(kxm::EN_SETFOCUS, KxRect3PointsDialog::kName + 16, &KxRect3PointsDialog::OnFocusEdit)
    .onControl(kxm::EN_SETFOCUS, KxRect3PointsDialog::kEast + 16, &KxRect3PointsDialog::OnFocusEdit)
    .onControl(kxm::EN_SETFOCUS, KxRect3PointsDialog::kNorth + 16, &KxRect3PointsDialog::OnFocusEdit)
    .onControl(kxm::EN_SETFOCUS, KxRect3PointsDialog::kHeight + 16, &KxRect3PointsDialog::OnFocusEdit)
    .onControl(kxm::EN_CHANGE, KxRect3PointsDialog::kEast, &KxRect3PointsDialog::OnCoords0)
    .onControl(kxm::EN_CHANGE, KxRect3PointsDialog::kNorth, &KxRect3PointsDialog::OnCoords0)
    .onControl(kxm::EN_CHANGE, KxRect3PointsDialog::kEast + 8, &KxRect3PointsDialog::OnCoords1)
    .onControl(kxm::EN_CHANGE, KxRect3PointsDialog::kNorth + 8, &KxRect3PointsDialog::OnCoords1)
    .onControl(kxm::EN_CHANGE, KxRect3PointsDialog::kEast + 16, &KxRect3PointsDialog::OnCoords2)
    .onControl(kxm::EN_CHANGE, KxRect3PointsDialog::kNorth + 16, &KxRect3PointsDialog::OnCoords2)
    .onControl(kxm::BN_CLICKED, KxRect3PointsDialog::kMoved, &KxRect3PointsDialog::OnMoved0)
    .onControl(kxm::BN_CLICKED, KxRect3PointsDialog::kMoved + 8, &KxRect3PointsDialog::OnMoved1)
    .onControl(kxm::BN_CLICKED, KxRect3PointsDialog::kMoved + 16, &KxRect3PointsDialog::OnMoved2)
    .onControl(kxm::BN_CLICKED, KxRect3PointsDialog::kNew, &KxRect3PointsDialog::OnNew0)
    .onControl(kxm::BN_CLICKED, KxRect3PointsDialog::kNew + 8, &KxRect3PointsDialog::OnNew1)
    .onControl(kxm::BN_CLICKED, KxRect3PointsDialog::kNew + 16, &KxRect3PointsDialog::OnNew2)
    .onControl(kxm::BN_CLICKED, KxRect3PointsDialog::kObjectType, &KxRect3PointsDialog::OnObjectTypeClicked);

KxRect3PointsDialog::KxRect3PointsDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxTaskDialog(kTemplateId, parent)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    Create(kTemplateId, parent);
}

KxRect3PointsDialog::~KxRect3PointsDialog() = default;

void KxRect3PointsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Check(dx, kList, m_bList);
    kxw::DDX_Text(dx, kLineName, m_strLineName);
}

bool KxRect3PointsDialog::OnInitDialog()
{
    m_info = tag_OBJINFO();
    m_strLineName = QStringLiteral("L-000000");
    m_bList = 1;
    LoadINI(QStringLiteral("SOLNO"), &m_nSolution);
    LoadINI(QStringLiteral("LIST"), &m_bList);
    LoadINI(QStringLiteral("LNAME"), &m_strLineName);
    LoadINI(1, QStringLiteral("KxRect3PointsDialog"));
    m_nSolution = std::clamp(m_nSolution, 0, KxRect3Points::kSolutionCount - 1);
    m_strLineName = kxrect3pointsdialog::IncrementedName(m_strLineName);
    KxTaskDialog::OnInitDialog();
    for (int row = 0; row < 3; ++row) {
        SetRowMoved(row, false);
        Enable(Id(kMoved, row), false);
    }
    CheckDlgButton(kNew4, 1);
    const int nameLength = KxPointArray::GetNameMaxLen();
    for (const int id : {kLineName, kName, kName + kRowStep, kName + 2 * kRowStep})
        if (auto* edit = GetDlgItemAs<kxw::Edit>(id)) edit->SetLimitText(nameLength);
    m_typePreview = std::make_unique<KxObjectTypePreview>(*this);
    ShowObjectType();
    Enable(IDOK, false);
    Enable(kSolutions, false);
    RefreshReadOnly();
    m_bReady = true;
    KxProject* project = GetProject();
    if (!project) return true;
    std::vector<std::int64_t> selected;
    for (std::int64_t i = 0; i < project->GetPointCount() && selected.size() <= 3; ++i)
        if (project->IsSelPoint(i)) selected.push_back(i);
    const bool withPositions = std::all_of(selected.begin(), selected.end(), [project](std::int64_t i) {
        return (project->GetPointValidity(i) & KxPointArray::kPosition) == KxPointArray::kPosition;
    });
    if (selected.size() != 3 || !withPositions) return true;
    GotoCtrl(kEast, 0, 0, 0);
    for (const std::int64_t index : selected)
        CatchPoint(index);
    return true;
}

void KxRect3PointsDialog::Enable(int id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

KxPoint KxRect3PointsDialog::RowPoint(int row) const
{
    const QString east = GetDlgItemText(Id(kEast, row)), north = GetDlgItemText(Id(kNorth, row));
    if (east.isEmpty() || north.isEmpty()) return KxPoint();
    return KxPoint(GetDouble(east), GetDouble(north));
}

int KxRect3PointsDialog::FocusedRow() const
{
    for (int row = 0; row < 3; ++row)
        for (const int first : {kName, kEast, kNorth, kHeight})
            if (HasFocus(unsigned(Id(first, row)))) return row;
    return -1;
}

void KxRect3PointsDialog::SetRowMoved(int row, bool moved)
{
    CheckDlgButton(Id(kMoved, row), moved ? 1 : 0);
    CheckDlgButton(Id(kNew, row), moved ? 0 : 1);
}

void KxRect3PointsDialog::RefreshReadOnly()
{
    for (int row = 0; row < 3; ++row)
        if (auto* edit = GetDlgItemAs<kxw::Edit>(Id(kName, row))) edit->SetReadOnly(IsMoved(row));
}

void KxRect3PointsDialog::FillRow(int row)
{
    KxProject* project = GetProject();
    const std::int64_t index = m_picked[row];
    if (!project || index < 0 || index >= project->GetPointCount()) return;
    const KxPoint3D p = project->GetPoint3D(index);
    const std::uint32_t validity = project->GetPointValidity(index);
    SetDlgItemText(Id(kEast, row), KxPointArray::FormatX(p.x, validity, 0, u'.', 0));
    SetDlgItemText(Id(kNorth, row), KxPointArray::FormatY(p.y, validity, 0, u'.', 0));
    SetDlgItemText(Id(kHeight, row),
                   (validity & KxPointArray::kHeight) ? KxPointArray::FormatY(p.z, validity, 0, u'.', 0) : QString());
    SetDlgItemText(Id(kName, row), m_pickedName[row]);
}

int KxRect3PointsDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    if (!project || index < 0 || index >= project->GetPointCount()) return 0;
    if ((project->GetPointValidity(index) & KxPointArray::kPosition) != KxPointArray::kPosition) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return 0;
    }
    if (m_bTakeType) {
        m_bTakeType = false;
        m_info = project->GetPointObjInfo(index);
        ShowObjectType();
    }
    const int row = FocusedRow();
    if (row < 0) return 1;
    m_bReady = false;
    m_picked[row] = index;
    m_pickedName[row] = project->GetPointName(index, 0).trimmed();
    Enable(Id(kMoved, row), true);
    SetRowMoved(row, true);
    FillRow(row);
    GotoCtrl(unsigned(row < 2 ? Id(kName, row + 1) : kName4), 0, 0, 0);
    if (row == 2 && GetDlgItemText(kName4).trimmed().isEmpty())
        SetDlgItemText(kName4, kxrect3pointsdialog::IncrementedName(m_pickedName[2]));
    RefreshReadOnly();
    m_bReady = true;
    Recompute();
    return 1;
}

void KxRect3PointsDialog::OnFocusEdit()
{
    OnFocus();
}

void KxRect3PointsDialog::OnCoordsEdited(int row)
{
    if (!m_bReady) return;
    if (m_picked[row] >= 0 && IsMoved(row)) {
        m_bReady = false;
        SetRowMoved(row, false);
        SetDlgItemText(Id(kName, row), QString());
        m_bReady = true;
    }
    Recompute();
}

void KxRect3PointsDialog::OnMovedClicked(int row)
{
    if (!m_bReady || m_picked[row] < 0) return;
    m_bReady = false;
    SetRowMoved(row, true);
    FillRow(row);
    m_bReady = true;
    Recompute();
}

void KxRect3PointsDialog::OnNewClicked(int row)
{
    if (!m_bReady) return;
    m_bReady = false;
    SetRowMoved(row, false);
    SetDlgItemText(Id(kName, row), QString());
    RefreshReadOnly();
    m_bReady = true;
}

void KxRect3PointsDialog::OnSolutionChange()
{
    if (m_bReady) Recompute();
}

void KxRect3PointsDialog::Recompute()
{
    if (!m_bReady) return;
    const KxPoint points[3] = {RowPoint(0), RowPoint(1), RowPoint(2)};
    FillSolutions(points);
    ShowResult(points);
    RefreshReadOnly();
    NotifyChanged(0, nullptr);
}

void KxRect3PointsDialog::FillSolutions(const KxPoint points[3])
{
    auto* list = GetDlgItemAs<kxw::ComboBox>(kSolutions);
    if (!list) return;
    if (list->GetCount() > 1 && list->GetCurSel() >= 0) m_nSolution = list->GetCurSel();
    list->ResetContent();
    const bool set = points[0].Valid() && points[1].Valid() && points[2].Valid();
    list->EnableWindow(set);
    if (!set) return;
    for (const QString& label : KxRect3Points::Labels(kxw::StringTable::Load(kTemplateId), points))
        list->AddString(label);
    list->SetCurSel(m_nSolution);
}

void KxRect3PointsDialog::ShowResult(const KxPoint points[3])
{
    using namespace kxrect3pointsdialog;
    const bool set = points[0].Valid() && points[1].Valid() && points[2].Valid();
    m_result = set ? KxRect3Points::Compute(m_nSolution, points, Feedback()) : std::nullopt;
    Enable(IDOK, m_result.has_value());
    if (!m_result) {
        for (const int id : {kEast4, kNorth4})
            SetDlgItemText(id, QString());
        for (int row = 0; row < 3; ++row) {
            SetDlgItemText(Id(kShiftEast, row), QString());
            SetDlgItemText(Id(kShiftNorth, row), QString());
        }
        return;
    }
    SetDlgItemText(kEast4, East(m_result->fourth.x, 0));
    SetDlgItemText(kNorth4, North(m_result->fourth.y, 0));
    const int fewer = ShiftFewerDecimals();
    for (int row = 0; row < 3; ++row) {
        const KxLine* shift = KxRect3Points::ShiftOf(*m_result, points[row]);
        SetDlgItemText(Id(kShiftEast, row), shift ? East(ShiftMillimetres(shift->End().x - shift->Start().x), fewer)
                                                  : QStringLiteral("0.0"));
        SetDlgItemText(Id(kShiftNorth, row), shift ? North(ShiftMillimetres(shift->End().y - shift->Start().y), fewer)
                                                   : QStringLiteral("0.0"));
    }
}

void KxRect3PointsDialog::ShowObjectType()
{
    if (!m_typePreview) return;
    m_typePreview->SetPreview(kTypeText, m_info, 2);
    m_typePreview->SetPreview(kTypePicture, m_info, 7);
}

void KxRect3PointsDialog::OnObjectTypeClicked()
{
    KxProject* project = GetProject();
    tag_OBJINFO info = m_info;
    if (!project || !project->QueryLineType(GetDlgItemText(kLineName).trimmed(), info, Feedback())) return;
    m_info = info;
    ShowObjectType();
}

bool KxRect3PointsDialog::CheckNames()
{
    KxProject* project = GetProject();
    for (const int id : {kName, kName + kRowStep, kName + 2 * kRowStep, kName4}) {
        if (KxPointArray::CheckName(GetDlgItemText(id).trimmed(), 1, Feedback())) continue;
        GotoCtrl(unsigned(id), 0, 0, 0);
        return false;
    }
    if (project && !project->CheckLineName(m_strLineName, Feedback())) {
        GotoCtrl(kLineName, 0, 0, 0);
        return false;
    }
    return true;
}

void KxRect3PointsDialog::OnOK()
{
    KxProject* project = GetProject();
    if (!UpdateData(true) || !m_result || !project || !CheckNames()) return;
    const KxPoint points[3] = {RowPoint(0), RowPoint(1), RowPoint(2)};
    KxRect3PointsStore::Corner corners[4];
    for (int row = 0; row < 3; ++row) {
        corners[row].name = GetDlgItemText(Id(kName, row));
        corners[row].typed = points[row];
        corners[row].heightText = GetDlgItemText(Id(kHeight, row));
        corners[row].picked = IsMoved(row) ? m_picked[row] : -1;
    }
    corners[3].name = GetDlgItemText(kName4);
    corners[3].typed = m_result->fourth;
    corners[3].heightText = GetDlgItemText(kHeight4);
    const KxRect3PointsStore::Stored stored = KxRect3PointsStore::Store(
        *project, corners, *m_result, m_strLineName.trimmed(), m_info, kTemplateId, Feedback());
    if (stored.outcome != KxRect3PointsStore::Outcome::Stored) return;
    if (m_bList) WriteList(points);
    if (auto* list = GetDlgItemAs<kxw::ComboBox>(kSolutions); list && list->GetCurSel() >= 0)
        m_nSolution = list->GetCurSel();
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}

void KxRect3PointsDialog::WriteList(const KxPoint points[3])
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports || !m_result) return;
    KxRect3PointsReport::Row rows[4];
    for (int row = 0; row < 3; ++row)
        rows[row] = {GetDlgItemText(Id(kName, row)), points[row]};
    rows[3] = {GetDlgItemText(kName4), m_result->fourth};
    KxRect3PointsReport::Write(*reports, rows, *m_result, KxCoreServices::Get().GetDecimals(0));
}

void KxRect3PointsDialog::OnCancel()
{
    EndTask();
    KxTaskDialog::OnCancel();
}

void KxRect3PointsDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                               std::uint32_t colour, double size)
{
    using namespace kxrect3pointsdialog;
    if (!dc) return;
    const auto at = [&](const KxPoint& p) { return GetDrawPoint(p, pixelX, orgX, pixelY, orgY); };
    if (m_result) {
        const KxPoint* c = m_result->corners;
        dc->MoveTo(at(c[0]));
        for (const int k : {1, 2, 3, 0})
            dc->LineTo(at(c[k]));
        QPen dotted(Colour(colour), 1);
        dotted.setStyle(Qt::DotLine);
        const QPen previousPen = dc->SelectPen(dotted);
        for (const KxLine& shift : m_result->shifts) {
            if (!shift.Valid()) continue;
            const KxPoint end = shift.Start() + (shift.End() - shift.Start()) * size;
            const QPoint from = at(shift.Start()), to = at(end);
            dc->MoveTo(from);
            dc->LineTo(to);
            const double dx = to.x() - from.x(), dy = to.y() - from.y(), length = std::hypot(dx, dy);
            if (length < kMinArrowPixels) continue;
            const double ux = dx / length, uy = dy / length;
            const double bx = to.x() - 15.0 * ux, by = to.y() - 15.0 * uy;
            QPolygon head;
            head << to << QPoint(int(std::lround(bx - 4.5 * uy)), int(std::lround(by + 4.5 * ux)))
                 << QPoint(int(std::lround(bx + 4.5 * uy)), int(std::lround(by - 4.5 * ux)));
            const QPen dottedPen = dc->SelectPen(QPen(Colour(colour), 1));
            const QBrush previousBrush = dc->SelectBrush(QBrush(Colour(colour)));
            dc->Polygon(head);
            dc->SelectBrush(previousBrush);
            dc->SelectPen(dottedPen);
        }
        dc->SelectPen(previousPen);
    }
    const QFont previousFont = dc->SelectFont(KxLineTaskLabel::Font(24.0));
    const unsigned previousAlign = dc->SetTextAlign(kxw::TA_BOTTOM);
    const int previousMode = dc->SetBkMode(kxw::TRANSPARENT);
    const QColor previousText = dc->SetTextColor(Colour(colour));
    const auto label = [&](const KxPoint& p, const QString& text) {
        const QPoint q = at(p);
        dc->Ellipse(QRect(q.x() - 5, q.y() - 5, 11, 11));
        dc->ExtTextOut(q.x(), q.y(), 0, QRect(), text);
    };
    for (int row = 0; row < 3; ++row)
        if (const KxPoint p = RowPoint(row); p.Valid()) label(p, QString::number(row + 1));
    if (m_result) label(m_result->fourth, QStringLiteral("4"));
    dc->SetTextColor(previousText);
    dc->SetBkMode(previousMode);
    dc->SetTextAlign(previousAlign);
    dc->SelectFont(previousFont);
}
