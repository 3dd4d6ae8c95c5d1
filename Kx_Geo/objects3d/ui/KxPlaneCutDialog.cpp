// KxPlaneCutDialog: the plane, its shifted working copy, the rows' results and their take-over.

#include "objects3d/ui/KxPlaneCutDialog.h"

#include "api/KxGeoO3DView.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned kPlaneCutWarning = 1085;
// Marks a row without an intersection. ResultPoint compares m_u with it for exact equality, which
// holds because the value is stored as it stands and never calculated.
constexpr double kPlaneCutNone = 1e100;
/// A shift below this (m) is not drawn.
constexpr double kPlaneCutDrawnShift = 0.001;
} // namespace

// The handlers move the dialog between two states. A tick or a new plane shift runs Reset, which
// withdraws the two result buttons; a computation that met the plane gives them back through
// EndComputation. OnResult and OnToProject test m_nComputed again, so a stale click does nothing.
KXW_MAP(KxPlaneCutDialog, KxTaskDialog)
    .on(kxm::ListCheck, &KxPlaneCutDialog::OnListCheck)
    .onControl(kxm::BN_CLICKED, KxPlaneCutDialog::kCompute, &KxPlaneCutDialog::OnComputeClicked)
    .onControl(kxm::BN_CLICKED, KxPlaneCutDialog::kResult, &KxPlaneCutDialog::OnResult)
    .onControl(kxm::BN_CLICKED, KxPlaneCutDialog::kToProject, &KxPlaneCutDialog::OnToProject)
    .onControl(kxm::EN_CHANGE, KxPlaneCutDialog::kPlaneShift, &KxPlaneCutDialog::OnPlaneShiftChanged);

// An index out of range or an object of another kind leaves m_plane and m_working null. The shift
// handler and DrawShiftedPlane test for that; ResultPoint and ListPlane do not, so results may be
// kept only when there is a plane.
KxPlaneCutDialog::KxPlaneCutDialog(unsigned templateId, KxObjects3DFacade& objects, kxw::Wnd* parent,
                                   KxCoorBase* base, std::int64_t plane, int nameColumn)
    : KxTaskDialog(templateId, parent), m_objects(objects), m_pFeedback(&KxFeedback::Default()),
      m_templateId(templateId), m_nameColumn(nameColumn)
{
    m_pBase = base;
    if (plane >= 0 && plane < m_objects.GetCount())
        m_plane = dynamic_cast<const KxO3Dplane*>(m_objects.GetObject3D(plane));
    if (m_plane) m_working = std::make_unique<KxO3Dplane>(*m_plane);
    SetReports(m_objects.GetServices().GetReports(1));
}

KxPlaneCutDialog::~KxPlaneCutDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

void KxPlaneCutDialog::SetReports(KxReports* reports)
{
    // The lists of the previous writer are closed while its pointer is still known. Null is
    // accepted: "&Ergebnis..." then does nothing and the take-over goes on without a list.
    if (m_pReports) m_pReports->CloseAllTmpLists(0);
    m_pReports = reports;
    if (m_pReports) m_pReports->OpenTmpList(1, 0);
}

void KxPlaneCutDialog::AddBands(std::initializer_list<int> kinds, std::initializer_list<BandCtrl> ctrls)
{
    for (const int kind : kinds)
        AddResizingBand(kind);
    for (const BandCtrl& ctrl : ctrls) {
        AddResizingCtrl(ctrl.band, ctrl.id, ctrl.mode);
        // CreateList needs this band number to put the real list in the placeholder's place, so
        // the bands must be added first. Without kList among the controls it stays -1 and the
        // replacement is skipped.
        if (ctrl.id == kList) m_listBand = ctrl.band;
    }
}

void KxPlaneCutDialog::LoadSize(const char* section, double factor, QSize least)
{
    // The members get their defaults before LoadINI receives their addresses, so a key missing
    // from the section leaves the size as opened and the given factor. OnToProject refreshes the
    // same members before SaveINI.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    m_factor = factor;
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(1, QString::fromLatin1(section));
    // QWidget counts in pixels while `least` is in dialog units, hence the conversion. The limit
    // is set before the loaded size is applied.
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(least.width()), yPixel(least.height()));
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
}

bool KxPlaneCutDialog::CreateList(unsigned titles, const QString& prompts, const int* lengths)
{
    auto list = std::make_unique<KxListCtrl>();
    // Ownership passes to m_pList only after Create succeeded; on failure the control is freed
    // here and m_pList stays null, which the handlers test for.
    if (!list->Create(kList, this, nullptr)) return false;
    m_pList = std::move(list);
    // The list replaces its placeholder in the band that stretches.
    if (m_listBand >= 0) SetResizingCtrl(m_listBand, kList, m_pList.get());
    m_pList->SetTitle(titles, m_factor);
    m_pList->SetListMode(1, 1);
    m_pList->ShowTooltips(titles, 1);
    m_pList->EnableEdit(prompts, lengths, 2, 1, 0);
    return true;
}

double KxPlaneCutDialog::PlaneShift() const
{
    return GetDouble(GetDlgItemText(int(kPlaneShift)), 0, 0, 1);
}

void KxPlaneCutDialog::Reset()
{
    // A missing list counts as no tick. With one of three rows ticked "&Berechnen" is enabled,
    // with none it is disabled. The kept u and v are not erased here; it is m_nComputed = 0 that
    // bars them from the list and the project.
    int ticked = 0;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) ticked += m_pList->GetCheck(row) ? 1 : 0;
    if (kxw::Wnd* compute = GetDlgItem(int(kCompute))) compute->EnableWindow(ticked > 0);
    if (kxw::Wnd* list = GetDlgItem(int(kResult))) list->EnableWindow(false);
    if (kxw::Wnd* store = GetDlgItem(int(kToProject))) store->EnableWindow(false);
    m_nComputed = 0;
}

void KxPlaneCutDialog::OnPlaneShiftChanged()
{
    if (!m_nReady || !m_plane) return;
    // The working plane is the stored one moved along its normal; the stored plane stays as it is.
    m_working = std::make_unique<KxO3Dplane>(*m_plane);
    // Starting from a fresh copy keeps shifts from adding up: typing 1 and then 12 leaves the
    // plane 12 m off the stored one, not 13. Reset must follow, because the kept u and v belong to
    // the plane just replaced.
    m_working->SetParallel(PlaneShift());
    Reset();
    NotifyChanged(0, nullptr);
}

void KxPlaneCutDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    // The row number comes with the message and is checked against the list before use. Messages
    // that arrive before m_nReady is set are ignored, so ticks set while the rows are filled do
    // not count as changes.
    if (!m_nReady || check.rangeEnd || !m_pList || check.row < 0 || check.row >= m_pList->GetItemCount()) return;
    if (m_pList->GetCurSel() != check.row) m_pList->SetCurSel(check.row);
    Reset();
    NotifyChanged(0, nullptr);
}

void KxPlaneCutDialog::PrepareResults()
{
    // The places are made once and kept for later computations, so the number of rows must not
    // change after the first one: SetResult indexes without a test.
    if (!m_u.empty()) return;
    const std::size_t rows = std::size_t(m_pList->GetItemCount());
    m_u.assign(rows, kPlaneCutNone);
    m_v.assign(rows, kPlaneCutNone);
}

bool KxPlaneCutDialog::SetResult(int row, const KxPoint& met)
{
    // An invalid point overwrites what an earlier computation left in the row, so a row that no
    // longer meets the plane loses its old result.
    m_u[std::size_t(row)] = met.Valid() ? met.x : kPlaneCutNone;
    m_v[std::size_t(row)] = met.Valid() ? met.y : kPlaneCutNone;
    return met.Valid() != 0;
}

bool KxPlaneCutDialog::EndComputation(int found, int failed)
{
    // With 3 found and 2 failed the results are released and the message still reports 2. With
    // none found and 2 failed only the message appears and the state remains "not computed".
    if (found > 0) {
        if (kxw::Wnd* compute = GetDlgItem(int(kCompute))) compute->EnableWindow(false);
        if (kxw::Wnd* list = GetDlgItem(int(kResult))) list->EnableWindow(true);
        if (kxw::Wnd* store = GetDlgItem(int(kToProject))) store->EnableWindow(true);
        m_nComputed = 1;
        NotifyChanged(0, nullptr);
    }
    if (failed == 0) return false;
    m_pFeedback->Ask(KxO3Ddialog::Module(), m_templateId, kPlaneCutWarning, 0, kNotMet, failed);
    return true;
}

int KxPlaneCutDialog::ResultPoint(int row, double xyz[3]) const
{
    // The size test comes before the access: until the first computation m_u is empty, and each
    // row then answers 0.
    if (!m_pList->GetCheck(row) || std::size_t(row) >= m_u.size() || m_u[std::size_t(row)] == kPlaneCutNone)
        return 0;
    // The third local coordinate 0 puts the point on the working plane, thus on the shifted one.
    // The result is right only while m_working is the plane the row was computed with.
    m_working->LocalToGlobal(m_u[std::size_t(row)], m_v[std::size_t(row)], 0.0, &xyz[0], &xyz[1], &xyz[2]);
    return 1;
}

void KxPlaneCutDialog::OnToProject()
{
    if (!m_nComputed || !m_pList) return;
    std::vector<KxProject::TaskPoint> points;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        double xyz[3];
        if (!ResultPoint(row, xyz)) continue;
        // A row named "?" (or any name the store refuses) stops the take-over before anything changes.
        const QString name = m_pList->GetItemText(row, m_nameColumn).left(16);
        if (!KxPointArray::CheckName(name, 1, *m_pFeedback)) {
            m_pList->SetCurSel(row);
            return;
        }
        points.push_back({name, KxPoint3D(xyz[0], xyz[1], xyz[2]), 7, PointType()});
    }
    // All names have passed by now. Without a project or without points no undo group is opened,
    // but the task still ends below.
    KxProject* project = GetProject();
    if (project && !points.empty()) {
        int mode = 0;
        project->LockEdit(0);
        project->StartUndoGroup(std::int64_t(points.size()), 0);
        project->AddTaskPoints(points, &mode, *m_pFeedback);
        project->CloseUndoGroup();
    }
    // The rows must be written before the lists are closed. The close takes 1 here, where OnCancel
    // passes 0.
    if (m_nComputed && m_pReports) WriteList();
    if (m_pReports) m_pReports->CloseAllTmpLists(1);
    // Size and factor are read from the window and the list, so this comes before EndTask.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_factor = m_pList->GetFactor();
    SaveINI(1);
    EndTask();
    PostNcDestroy();
}

bool KxPlaneCutDialog::BeginList(const QString& name)
{
    // The callers must have checked m_pReports. Closing and reopening the temporary list lets a
    // second "&Ergebnis..." start from an empty list.
    KxReports& reports = *m_pReports;
    reports.CloseAllTmpLists(0);
    reports.OpenTmpList(1, 0);
    if (reports.LoadTemplate(name, 1) != 1) return false;
    reports.SetListValue(QStringLiteral("PARAL"), PlaneShift());
    return true;
}

bool KxPlaneCutDialog::ListPlane()
{
    KxReports& reports = *m_pReports;
    // Puts out the row of the template loaded by BeginList. Further values for that template have
    // to be set between the two calls, because the next LoadTemplate takes its place.
    reports.OutputList(1);
    if (reports.LoadTemplate(QStringLiteral("O3D.ListPlane2"), 0) != 1) return false;
    KxProject* project = GetProject();
    reports.SetListValue(QStringLiteral("$BASE"), project ? project->GetName(0) : QString());
    reports.OutputList(1);
    m_plane->Report(reports, 0, 0);
    return true;
}

void KxPlaneCutDialog::OnResult()
{
    if (!m_pList || !m_nComputed || !m_pReports) return;
    WriteList();
    m_pReports->ShowListReport();
}

void KxPlaneCutDialog::OnCancel()
{
    if (m_pReports) m_pReports->CloseAllTmpLists(0);
    KxTaskDialog::OnCancel();
}

void KxPlaneCutDialog::DrawShiftedPlane(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                                        std::uint32_t colour) const
{
    // The amount counts, not the sign: -0.5 is drawn, 0.0005 is not.
    if (!m_working || std::fabs(PlaneShift()) <= kPlaneCutDrawnShift) return;
    const QPen previous = dc.SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    m_working->Draw(dc, KxO3DView{pixelX, orgX, pixelY, orgY, m_objects.GetServices().GetLayers()}, colour,
                    nullptr, 1.0, -1);
    dc.SelectPen(previous);
}

void KxPlaneCutDialog::DrawResults(kxw::DC& dc, std::uint32_t colour, double pixelX, double orgX, double pixelY,
                                   double orgY, double size) const
{
    QPainter* painter = dc.GetPainter();
    if (!painter) return;
    painter->save();
    painter->setPen(QPen(kxw::ColorFromRef(colour), 1));
    // Arial of 8 points times the text scale; below 2 pixels no labels.
    const int height = int(8.0 * painter->device()->logicalDpiY() / 72.0 * size + 0.5);
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Medium);
    font.setPixelSize(std::max(height, 1));
    painter->setFont(font);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        double xyz[3];
        if (!ResultPoint(row, xyz)) continue;
        const QPoint at = GetDrawPoint(xyz[0], xyz[1], pixelX, orgX, pixelY, orgY);
        // A box of 5 pixels starting 2 to the left and above has the point at its centre.
        painter->drawEllipse(QRect(at.x() - 2, at.y() - 2, 5, 5));
        // drawText takes the baseline, so the text height is added to bring the label below and to
        // the right of the circle.
        if (height >= 2) painter->drawText(at + QPoint(4, 2 + height), m_pList->GetItemText(row, m_nameColumn));
    }
    painter->restore();
}
