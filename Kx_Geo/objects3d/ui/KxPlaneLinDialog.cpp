// KxPlaneLinDialog: a shifted plane met by the project's spatial lines, the points stored and listed.

#include "objects3d/ui/KxPlaneLinDialog.h"

#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3DPick.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPen>

#include <cmath>

namespace
{
constexpr unsigned kPlaneLinTitles = 24680;
constexpr unsigned kPlaneLinInfo = 1085;
constexpr double kPlaneLinNone = 1e100;
constexpr double kPlaneLinDrawnShift = 0.001;
constexpr int kPlaneLinVirtualControl = 0x11;
const char* const kPlaneLinTitlesText = "Raumgerade         |Schnittpunkt    ";
const char* const kPlaneLinNotMetText = "%d Raumgeraden konnten nicht mit der Ebene geschnitten werden.";
const char* const kPlaneLinPromptText = "|Name des Schnittpunktes";
} // namespace

KXW_REGISTER_RESOURCES(KxPlaneLinDialog)
{
    using D = KxPlaneLinDialog;
    using kxw::tpl::Style;
    kxw::Dlg d(D::kTemplate, u"Ebene mit Raumgeraden schneiden");
    d.font(u"Microsoft Sans Serif", 8).size(231, 182).style(kxw::ws::DsSetFont);
    d.label(24682, u"Ebene:").at(7, 9, 30, 8);
    d.edit(D::kPlaneName, u"", Style(kxw::ws::EsReadOnly)).at(40, 7, 184, 12);
    d.label(24684, u"&Parallel verschieben um (m)").at(7, 25, 120, 8);
    d.edit(D::kPlaneShift).at(164, 23, 60, 12);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 40, 217, 96);
    d.label(24638, u"&Raumgeraden parallel in Höhe versetzen um (m)").at(7, 143, 172, 8);
    d.edit(D::kLineShift).at(182, 141, 42, 12);
    d.button(D::kCompute, u"&Berechnen").at(7, 161, 60, 14);
    d.button(D::kResult, u"&Ergebnis...").at(71, 161, 60, 14);
    d.defButton(D::kToProject, u"&Zum Projekt").at(164, 161, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(kPlaneLinTitles), QString::fromUtf8(kPlaneLinTitlesText));
    r.AddString(module, static_cast<int>(KxPlaneLinDialog::kNotMet), QString::fromUtf8(kPlaneLinNotMetText));
}

KXW_MAP(KxPlaneLinDialog, KxTaskDialog)
    .on(kxm::ListCheck, &KxPlaneLinDialog::OnListCheck)
    .onControl(kxm::BN_CLICKED, KxPlaneLinDialog::kCompute, &KxPlaneLinDialog::OnCompute)
    .onControl(kxm::BN_CLICKED, KxPlaneLinDialog::kResult, &KxPlaneLinDialog::OnResult)
    .onControl(kxm::BN_CLICKED, KxPlaneLinDialog::kToProject, &KxPlaneLinDialog::OnToProject)
    .onControl(kxm::EN_CHANGE, KxPlaneLinDialog::kPlaneShift, &KxPlaneLinDialog::OnPlaneShiftChanged)
    .onControl(kxm::EN_CHANGE, KxPlaneLinDialog::kLineShift, &KxPlaneLinDialog::OnLineShiftChanged);

KxPlaneLinDialog::KxPlaneLinDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base,
                                   std::int64_t index)
    : KxTaskDialog(kTemplate, parent), m_objects(objects), m_pFeedback(&KxFeedback::Default())
{
    m_pBase = base;
    if (index >= 0 && index < m_objects.GetCount())
        m_plane = dynamic_cast<const KxO3Dplane*>(m_objects.GetObject3D(index));
    if (m_plane) m_working = std::make_unique<KxO3Dplane>(*m_plane);
    SetReports(m_objects.GetServices().GetReports(1));
    Create(kTemplate, parent);
    m_nWanted = kWantObject3D;
}

KxPlaneLinDialog::~KxPlaneLinDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

void KxPlaneLinDialog::SetReports(KxReports* reports)
{
    if (m_pReports) m_pReports->CloseAllTmpLists(0);
    m_pReports = reports;
    if (m_pReports) m_pReports->OpenTmpList(1, 0);
}

bool KxPlaneLinDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    if (m_plane) SetDlgItemText(kPlaneName, m_plane->GetName());
    auto list = std::make_unique<KxListCtrl>();
    if (list->Create(kList, this, nullptr)) {
        m_pList = std::move(list);
        m_pList->SetTitle(kPlaneLinTitles, 1.0);
        m_pList->SetListMode(1, 1);
        m_pList->ShowTooltips(kPlaneLinTitles, 1);
        const int lengths[2] = {0, KxPointArray::GetNameMaxLen()};
        m_pList->EnableEdit(QString::fromUtf8(kPlaneLinPromptText), lengths, 2, 1, 0);
        FillList();
    }
    SetDlgItemText(kPlaneShift, QStringLiteral("0.000"));
    SetDlgItemText(kLineShift, QStringLiteral("0.000"));
    m_nReady = 1;
    Reset();
    InitDraw(0);
    return true;
}

void KxPlaneLinDialog::FillList()
{
    for (std::int64_t i = 0; i < m_objects.GetCount(); ++i) {
        const KxObject3D* object = m_objects.GetObject3D(i);
        if (object->GetType() != KxObject3D::kLine) continue;
        const QString name = object->GetName();
        m_pList->InsertItem(m_pList->GetItemCount(), name + u'|' + name + u'|', std::uint64_t(i), 1);
    }
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
}

const KxO3Dline* KxPlaneLinDialog::LineOfRow(int row) const
{
    return dynamic_cast<const KxO3Dline*>(m_objects.GetObject3D(std::int64_t(m_pList->GetKey(row))));
}

void KxPlaneLinDialog::Reset()
{
    int ticked = 0;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) ticked += m_pList->GetCheck(row) ? 1 : 0;
    if (kxw::Wnd* compute = GetDlgItem(int(kCompute))) compute->EnableWindow(ticked > 0);
    if (kxw::Wnd* list = GetDlgItem(int(kResult))) list->EnableWindow(false);
    if (kxw::Wnd* store = GetDlgItem(int(kToProject))) store->EnableWindow(false);
    m_nComputed = 0;
}

void KxPlaneLinDialog::OnPlaneShiftChanged()
{
    if (!m_nReady || !m_plane) return;
    // The working plane is the stored one moved along its normal; the stored plane stays as it is.
    m_working = std::make_unique<KxO3Dplane>(*m_plane);
    m_working->SetParallel(GetDouble(GetDlgItemText(int(kPlaneShift)), 0, 0, 1));
    Reset();
    NotifyChanged(0, nullptr);
}

void KxPlaneLinDialog::OnLineShiftChanged()
{
    if (!m_nReady) return;
    m_lineShift = GetDouble(GetDlgItemText(int(kLineShift)), 0, 0, 1);
    Reset();
    NotifyChanged(0, nullptr);
}

void KxPlaneLinDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    if (!m_nReady || check.rangeEnd || !m_pList || check.row < 0 || check.row >= m_pList->GetItemCount()) return;
    if (m_pList->GetCurSel() != check.row) m_pList->SetCurSel(check.row);
    Reset();
    NotifyChanged(0, nullptr);
}

void KxPlaneLinDialog::OnCompute()
{
    if (!m_pList || !m_working) return;
    const int rows = m_pList->GetItemCount();
    if (m_u.empty()) {
        m_u.assign(std::size_t(rows), kPlaneLinNone);
        m_v.assign(std::size_t(rows), kPlaneLinNone);
    }
    int found = 0, failed = 0;
    for (int row = 0; row < rows; ++row) {
        if (!m_pList->GetCheck(row)) continue;
        std::unique_ptr<KxObject3D> moved = LineOfRow(row)->Copy();
        auto* line = static_cast<KxO3Dline*>(moved.get());
        line->SetParallel(0.0, m_lineShift);
        const KxPoint met = m_working->IntersectLine(*line);
        m_u[std::size_t(row)] = met.Valid() ? met.x : kPlaneLinNone;
        m_v[std::size_t(row)] = met.Valid() ? met.y : kPlaneLinNone;
        if (met.Valid()) {
            ++found;
            continue;
        }
        ++failed;
        m_pList->SetItemText(row, 1, QStringLiteral("?"));
        m_pList->SetCurSel(row);
    }
    if (found > 0) {
        if (kxw::Wnd* compute = GetDlgItem(int(kCompute))) compute->EnableWindow(false);
        if (kxw::Wnd* list = GetDlgItem(int(kResult))) list->EnableWindow(true);
        if (kxw::Wnd* store = GetDlgItem(int(kToProject))) store->EnableWindow(true);
        m_nComputed = 1;
        NotifyChanged(0, nullptr);
    }
    if (failed > 0) {
        m_pFeedback->Ask(KxO3Ddialog::Module(), kTemplate, kPlaneLinInfo, 0, kNotMet, failed);
        m_pList->SetFocus(-1);
    }
}

int KxPlaneLinDialog::ResultPoint(int row, double xyz[3]) const
{
    if (!m_pList->GetCheck(row) || std::size_t(row) >= m_u.size() || m_u[std::size_t(row)] == kPlaneLinNone)
        return 0;
    m_working->LocalToGlobal(m_u[std::size_t(row)], m_v[std::size_t(row)], 0.0, &xyz[0], &xyz[1], &xyz[2]);
    return 1;
}

void KxPlaneLinDialog::OnToProject()
{
    if (!m_nComputed || !m_pList) return;
    std::vector<KxProject::TaskPoint> points;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        double xyz[3];
        if (!ResultPoint(row, xyz)) continue;
        // A row still named "?" (or any name the store refuses) stops the take-over before anything changes.
        const QString name = m_pList->GetItemText(row, 1).left(16);
        if (!KxPointArray::CheckName(name, 1, *m_pFeedback)) {
            m_pList->SetCurSel(row);
            return;
        }
        points.push_back({name, KxPoint3D(xyz[0], xyz[1], xyz[2]), 7, nullptr});
    }
    KxProject* project = GetProject();
    if (project && !points.empty()) {
        int mode = 0;
        project->LockEdit(0);
        project->StartUndoGroup(std::int64_t(points.size()), 0);
        project->AddTaskPoints(points, &mode, *m_pFeedback);
        project->CloseUndoGroup();
    }
    WriteList();
    if (m_pReports) m_pReports->CloseAllTmpLists(1);
    EndTask();
    PostNcDestroy();
}

void KxPlaneLinDialog::WriteList()
{
    if (!m_pList || !m_nComputed || !m_pReports) return;
    KxReports& reports = *m_pReports;
    reports.CloseAllTmpLists(0);
    reports.OpenTmpList(1, 0);
    if (reports.LoadTemplate(QStringLiteral("O3D.IntersectPlaneLine1"), 1) != 1) return;
    reports.SetListValue(QStringLiteral("PARAL"), GetDouble(GetDlgItemText(int(kPlaneShift)), 0, 0, 1));
    reports.SetListValue(QStringLiteral("SHIFT"), m_lineShift);
    reports.OutputList(1);
    if (reports.LoadTemplate(QStringLiteral("O3D.ListPlane2"), 0) != 1) return;
    KxProject* project = GetProject();
    reports.SetListValue(QStringLiteral("$BASE"), project ? project->GetName(0) : QString());
    reports.OutputList(1);
    m_plane->Report(reports, 0, 0);
    if (reports.LoadTemplate(QStringLiteral("O3D.IntersectPlaneLine2"), 0) != 1) return;
    reports.OutputList(1);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        double xyz[3];
        if (!ResultPoint(row, xyz)) continue;
        if (reports.LoadTemplate(QStringLiteral("O3D.IntersectPlaneLine3"), 0) != 1) return;
        const KxO3Dline& line = *LineOfRow(row);
        double start[3], end[3], base[5], lambda[3], s[3], e[3];
        line.GetStartingPoint(start);
        line.GetEndPoint(end);
        line.GetBaseParameters(base);
        line.GlobalToLocal(xyz[0], xyz[1], xyz[2], &lambda[0], &lambda[1], &lambda[2]);
        m_working->GlobalToLocal(start[0], start[1], start[2], &s[0], &s[1], &s[2]);
        m_working->GlobalToLocal(end[0], end[1], end[2], &e[0], &e[1], &e[2]);
        reports.SetListValue(QStringLiteral("$NAME"), line.GetName());
        reports.SetListValue(QStringLiteral("$PNAME"), m_pList->GetItemText(row, 1));
        const std::pair<const char*, double> values[] = {
            {"EAST1", start[0]}, {"NORTH1", start[1]}, {"HEIGHT1", start[2]}, {"EAST2", end[0]},
            {"NORTH2", end[1]}, {"HEIGHT2", end[2]}, {"BEARING", base[3]}, {"ZENITH", base[4]},
            {"LENGTH", line.GetLength()}, {"EAST", xyz[0]}, {"NORTH", xyz[1]}, {"HEIGHT", xyz[2]},
            {"LAMBDA", lambda[2]}, {"UVALUE", m_u[std::size_t(row)]}, {"VVALUE", m_v[std::size_t(row)]},
            {"VBEAR", ArcTan(e[0] - s[0], e[1] - s[1], 2, 1)},
            {"WZENI", ArcTan(std::hypot(e[0] - s[0], e[1] - s[1]), e[2] - s[2], 2, 1)}};
        for (const auto& [name, value] : values) reports.SetListValue(QString::fromLatin1(name), value);
        reports.OutputList(1);
    }
}

void KxPlaneLinDialog::OnResult()
{
    WriteList();
    if (m_pReports && m_nComputed) m_pReports->ShowListReport();
}

void KxPlaneLinDialog::OnCancel()
{
    if (m_pReports) m_pReports->CloseAllTmpLists(0);
    KxTaskDialog::OnCancel();
}

void KxPlaneLinDialog::MakeCurrent(int row, bool toggle)
{
    if (toggle) m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
    m_pList->SetCurSel(row);
    NotifyChanged(0, nullptr);
}

int KxPlaneLinDialog::CatchObj3D(std::int64_t index)
{
    if (index < 0 || index >= m_objects.GetCount() || !m_pList) return 0;
    if (m_objects.GetObject3D(index)->GetType() != KxObject3D::kLine) return 0;
    const int row = m_pList->SeekIndexOfKey(std::uint64_t(index));
    if (row < 0) return 0;
    MakeCurrent(row, kxw::KeyState::Instance().GetKeyState(kPlaneLinVirtualControl) < 0);
    return 1;
}

int KxPlaneLinDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1) return 0;
    const std::int64_t nearest = kxo3dpick::Nearest(m_objects, x, y, tolerance, KxObject3D::kLine);
    if (nearest >= 0) CatchObj3D(nearest);
    return 1;
}

void KxPlaneLinDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                            std::uint32_t colour, double)
{
    if (!dc || !m_pList) return;
    KxLayers* layers = m_objects.GetServices().GetLayers();
    const KxO3DView view{pixelX, orgX, pixelY, orgY, layers};
    const std::uint32_t active = layers ? layers->GetActiveColor() : colour;
    const std::uint32_t selected = layers ? layers->GetSelColor() : colour;
    const auto drawWith = [&](const KxObject3D& object, std::uint32_t penColour, Qt::PenStyle style) {
        QPen pen(kxw::ColorFromRef(penColour));
        pen.setWidth(1);
        pen.setStyle(style);
        const QPen previous = dc->SelectPen(pen);
        object.Draw(*dc, view, penColour, nullptr, 1.0, -1);
        dc->SelectPen(previous);
    };
    if (m_working && std::fabs(GetDouble(GetDlgItemText(int(kPlaneShift)), 0, 0, 1)) > kPlaneLinDrawnShift)
        drawWith(*m_working, active, Qt::DotLine);
    const int current = m_pList->GetCurSel();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const bool ticked = m_pList->GetCheck(row) != 0;
        if (row == current) drawWith(*LineOfRow(row), active, ticked ? Qt::SolidLine : Qt::DotLine);
        else drawWith(*LineOfRow(row), ticked ? selected : colour, Qt::SolidLine);
    }
    if (!m_nComputed) return;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        double xyz[3];
        if (!ResultPoint(row, xyz)) continue;
        const QPoint at = GetDrawPoint(xyz[0], xyz[1], pixelX, orgX, pixelY, orgY);
        dc->Ellipse(QRect(at.x() - 2, at.y() - 2, 5, 5));
    }
}
