// KxSpatialOffsetDialog: the project's points related to a spatial line, listed and dropped onto it.

#include "objects3d/ui/KxSpatialOffsetDialog.h"

#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "controls/ui/KxHexEdit.h"
#include "linecons/ui/KxAddNadirDialog.h"
#include "objects/KxObjectType.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "objects3d/ui/KxPlaneOffsetDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointCoordTexts.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPen>

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned kSpatialOffsetRedFlash = 1095;
constexpr unsigned kSpatialOffsetInformation = 1050;
// All three low bits must be set for a point to take part: validity 3 gives 3 & 7 = 3 and is left
// out, 15 gives 7 and is taken.
constexpr unsigned kSpatialOffsetValid = 7;
// Marks a value that does not exist. It is compared with ==, so it has to be assigned as this very
// constant and never be the outcome of a calculation.
constexpr double kSpatialOffsetUnset = 1e100;
/// The dotted extensions reach 5 % beyond the farthest station.
constexpr double kSpatialOffsetReach = 1.05;

// Gives null for an index out of range and for an object that is not a spatial line. The dialog
// still opens then, with an empty description, and ListOffsets and Draw return early.
const KxO3Dline* SpatialOffsetLine(KxObjects3DFacade& objects, std::int64_t index)
{
    if (index < 0 || index >= objects.GetCount()) return nullptr;
    return dynamic_cast<const KxO3Dline*>(objects.GetObject3D(index));
}

KxO3DOffsets SpatialOffsetFrame(const KxO3Dline* line)
{
    // Without a line the frame gets a vertical unit line, so that it still has a direction. No
    // result comes from it, since the methods that use the frame check m_line first.
    double start[3] = {0.0, 0.0, 0.0}, end[3] = {0.0, 0.0, 1.0};
    if (line) {
        line->GetStartingPoint(start);
        line->GetEndPoint(end);
    }
    return KxO3DOffsets(start, end);
}

/// A value of the row, empty where it has none.
void SetSpatialOffsetValue(KxReports& reports, const char* key, double value)
{
    if (value == kSpatialOffsetUnset)
        reports.SetListValue(QString::fromLatin1(key), QString());
    else
        reports.SetListValue(QString::fromLatin1(key), value);
}
} // namespace

KXW_REGISTER_RESOURCES(KxSpatialOffsetDialog)
{
    kxw::Dlg d(KxSpatialOffsetDialog::kTemplate, u"Lote Punkte auf Raumgerade");
    // The controls are those of the plane dialog, which is why the map, the data exchange and
    // SetButtons use KxPlaneOffsetDialog's ids.
    KxPlaneOffsetDialog::BuildTemplate(d);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxSpatialOffsetDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxPlaneOffsetDialog::kAllPoints, &KxSpatialOffsetDialog::OnSelectionChanged)
    .onControl(kxm::BN_CLICKED, KxPlaneOffsetDialog::kSelectedPoints, &KxSpatialOffsetDialog::OnSelectionChanged)
    .onControl(kxm::BN_CLICKED, KxPlaneOffsetDialog::kPreview, &KxSpatialOffsetDialog::OnPreviewChanged)
    .onControl(kxm::BN_CLICKED, KxPlaneOffsetDialog::kShowList, &KxSpatialOffsetDialog::OnShowList)
    .onControl(kxm::BN_CLICKED, KxPlaneOffsetDialog::kWriteAttributes, &KxSpatialOffsetDialog::OnWriteAttributes)
    .onControl(kxm::BN_CLICKED, KxPlaneOffsetDialog::kAttributes, &KxSpatialOffsetDialog::OnAttributes)
    .onControl(kxm::BN_CLICKED, KxPlaneOffsetDialog::kFootPoints, &KxSpatialOffsetDialog::OnFootPoints);

// m_frame is built from m_line, so m_line must stay declared before it in the class. The line
// belongs to the container and has to outlive the dialog.
KxSpatialOffsetDialog::KxSpatialOffsetDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base,
                                             std::int64_t index)
    : KxTaskDialog(kTemplate, parent), m_objects(objects), m_line(SpatialOffsetLine(objects, index)),
      m_frame(SpatialOffsetFrame(m_line)), m_results(kResultLabels), m_pFeedback(&KxFeedback::Default()),
      m_pReports(objects.GetServices().GetReports(1))
{
    m_pBase = base;
    // The end points are copied before the window is created, because the description set in
    // OnInitDialog takes the bearing from them.
    if (m_line) {
        m_line->GetStartingPoint(m_start);
        m_line->GetEndPoint(m_end);
    }
    Create(kTemplate, parent);
    m_nWanted = kWantPoint;
}

KxSpatialOffsetDialog::~KxSpatialOffsetDialog()
{
    // A list that still matches the options goes into the list file; an outdated one is discarded.
    if (m_pReports) m_pReports->CloseAllTmpLists(m_nListed);
}

void KxSpatialOffsetDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    // The radio group yields 0 for all points and 1 for the selected ones; IsChosen and
    // ListOffsets test for that 1.
    kxw::DDX_Radio(dx, KxPlaneOffsetDialog::kAllPoints, m_nSelection);
    kxw::DDX_Check(dx, KxPlaneOffsetDialog::kPreview, m_nPreview);
    kxw::DDX_Check(dx, KxPlaneOffsetDialog::kWriteAttributes, m_results.Writing());
}

QString KxSpatialOffsetDialog::Description() const
{
    if (!m_line) return QString();
    const double bearing = ArcTan(m_end[0] - m_start[0], m_end[1] - m_start[1], KxAngleGon, 1);
    return kxw::Format(kxo3d::Text(kDescriptionText), m_line->GetName(),
                       KxStdFile::FormatDist(m_line->GetLength(), 1, u'.', 0)) +
           KxHexEdit::GonToUser(bearing, -11, 1);
}

bool KxSpatialOffsetDialog::OnInitDialog()
{
    m_nPreview = 0;
    KxProject* project = GetProject();
    m_nSelection = 0;
    // One selected point is enough to preset "selected only", and the loop stops there. Without a
    // project or a selection the mode stays at all points.
    for (std::int64_t i = 0; project && i < project->GetPointCount() && !m_nSelection; ++i)
        m_nSelection = project->IsSelPoint(i) ? 1 : 0;
    // The results are registered before the settings are loaded and applied afterwards, so that
    // Apply works with the loaded values.
    m_results.Register(*this);
    LoadINI(2, QStringLiteral("SpatialOffsetDialog"));
    m_results.Apply();
    KxTaskDialog::OnInitDialog();
    SetDlgItemText(KxPlaneOffsetDialog::kObjectText, Description());
    // Called last because it reads the controls back, which the base class has to fill first. It
    // sets the state of the attributes button and, through Reset, that of the other three.
    OnWriteAttributes();
    return true;
}

void KxSpatialOffsetDialog::OnCancel()
{
    // Keep comes before SaveINI, the counterpart of LoadINI followed by Apply.
    m_results.Keep();
    SaveINI(1);
    KxTaskDialog::OnCancel();
}

// m_nListed decides between two states: without a current list only computing is possible, with
// one only showing it and storing the foot points. Whoever changes m_nListed while the dialog
// stays open has to call this.
void KxSpatialOffsetDialog::SetButtons()
{
    if (kxw::Wnd* compute = GetDlgItem(IDOK)) compute->EnableWindow(!m_nListed);
    if (kxw::Wnd* list = GetDlgItem(int(KxPlaneOffsetDialog::kShowList))) list->EnableWindow(m_nListed);
    if (kxw::Wnd* feet = GetDlgItem(int(KxPlaneOffsetDialog::kFootPoints))) feet->EnableWindow(m_nListed);
}

// Declares the last list outdated without closing it. The next ListOffsets discards it, or the
// destructor does, which passes on m_nListed as 0.
void KxSpatialOffsetDialog::Reset()
{
    m_nListed = 0;
    SetButtons();
    NotifyChanged(0, nullptr);
}

void KxSpatialOffsetDialog::OnSelectionChanged()
{
    UpdateData(true);
    Reset();
}

// Unlike the other options, the preview changes only the drawing, so the list stays valid and
// Reset is not called.
void KxSpatialOffsetDialog::OnPreviewChanged()
{
    UpdateData(true);
    NotifyChanged(0, nullptr);
}

void KxSpatialOffsetDialog::OnShowList()
{
    if (m_pReports) m_pReports->ShowListReport();
}

void KxSpatialOffsetDialog::OnWriteAttributes()
{
    UpdateData(true);
    if (kxw::Wnd* attributes = GetDlgItem(int(KxPlaneOffsetDialog::kAttributes)))
        attributes->EnableWindow(m_results.IsWriting());
    // The offsets do not depend on this box, but the attributes are written only during a
    // computation. Reset enables "&Berechnen" again, so that a newly ticked box can take effect.
    Reset();
}

void KxSpatialOffsetDialog::OnAttributes()
{
    m_results.Edit(*m_pFeedback);
    Reset();
}

// The project is not checked here; ListOffsets and Draw do so before they call. Both use this one
// test, so the preview shows the same points as the list.
int KxSpatialOffsetDialog::IsChosen(std::int64_t index) const
{
    const KxProject* project = GetProject();
    if (m_nSelection == 1 && !project->IsSelPoint(index)) return 0;
    return (project->GetPointValidity(index) & kSpatialOffsetValid) == kSpatialOffsetValid ? 1 : 0;
}

void KxSpatialOffsetDialog::SetRowValues(KxReports& reports, std::int64_t index, const KxO3DLineOffset& o) const
{
    const KxProject* project = GetProject();
    const KxPoint3D p = project->GetPoint3D(index);
    const unsigned validity = project->GetPointValidity(index);
    const tag_OBJINFO info = project->GetPointObjInfo(index);
    reports.SetListValue(QStringLiteral("$NAME"), project->GetPointName(index, 0).trimmed());
    reports.SetListValue(QStringLiteral("EAST"), KxPointCoordTexts::FormatX(p.x, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH"), KxPointCoordTexts::FormatY(p.y, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("HEIGHT"), KxPointCoordTexts::FormatZ(p.z, validity, 0, u'.', 0));
    const std::pair<const char*, double> values[] = {
        {"LAM", o.lambda}, {"MUE", o.mu}, {"NUE", o.nu}, {"LAMHZ", o.lamhz}, {"RADIUS", o.radius}};
    for (const auto& [key, value] : values) reports.SetListValue(QString::fromLatin1(key), value);
    // A point without an object type gets an empty code.
    reports.SetListValue(QStringLiteral("$INFO"), info.pObjType ? info.pObjType->GetCode() : QString());
    reports.SetListValue(QStringLiteral("$TEXT"), info.attributes);
    reports.SetListValue(QStringLiteral("$LAYER"), QString());
    // The direction belongs to the line, not to the point, and so is the same in every row.
    const double* e = m_frame.Along();
    reports.SetListValue(QStringLiteral("XVECT"), e[0]);
    reports.SetListValue(QStringLiteral("YVECT"), e[1]);
    reports.SetListValue(QStringLiteral("ZVECT"), e[2]);
    // A vertical line has no plan direction: its station and height above the line stay empty.
    SetSpatialOffsetValue(reports, "STATHZ", o.stathz);
    SetSpatialOffsetValue(reports, "HDIFF", o.hdiff);
}

// Writes the line's own block with "Geo.SpatialLine3", then one row per chosen point with
// "Geo.SpatialLine4", and on the way collects the indices in m_points for OnFootPoints. The
// attributes are written in the same pass.
int KxSpatialOffsetDialog::ListOffsets()
{
    KxProject* project = GetProject();
    if (!project || !m_line || !m_pReports) return 0;
    if (m_nSelection == 1) {
        bool any = false;
        for (std::int64_t i = 0; i < project->GetPointCount() && !any; ++i) any = project->IsSelPoint(i) != 0;
        // This return comes before the old lists are closed, so a missing selection leaves them
        // untouched.
        if (!any) {
            m_pFeedback->Ask(KxO3Ddialog::Module(), kTemplate, kSpatialOffsetRedFlash, 0,
                             KxPlaneOffsetDialog::kNothingSelected);
            return 0;
        }
    }
    KxReports& reports = *m_pReports;
    // Discards the list of an earlier run; otherwise OnFootPoints, which lists again, would work
    // on top of the one from OnOK.
    reports.CloseAllTmpLists(0);
    reports.OpenTmpList(1, 0);
    if (reports.LoadTemplate(QStringLiteral("Geo.SpatialLine3"), 1) != 1) return 0;
    reports.OutputList(1);
    if (!m_line->Report(reports, 0, 1)) return 0;
    if (reports.LoadTemplate(QStringLiteral("Geo.SpatialLine4"), 0) != 1) return 0;
    m_points.clear();
    const bool writing = m_results.IsWriting();
    // The edit lock is released only when attributes are to be written, and its former state is
    // kept for the end. The loop must not be left by a return, or the undo group would stay open
    // and the lock would not be restored.
    const int locked = writing ? project->LockEdit(0) : 0;
    if (writing) project->StartUndoGroup(project->GetPointCount(), 0);
    for (std::int64_t i = 0; i < project->GetPointCount(); ++i) {
        if (!IsChosen(i)) continue;
        const KxPoint3D p = project->GetPoint3D(i);
        // The offsets are calculated once and serve both the row and the attributes, so the two
        // cannot differ.
        const KxO3DLineOffset o = m_frame.OfLine(p.x, p.y, p.z);
        SetRowValues(reports, i, o);
        m_points.push_back(i);
        // The values are passed by position: lambda, mu, nu, stathz, hdiff. The list shows lamhz
        // and radius as well, but these are not handed over here.
        if (writing) m_results.Write(*project, i, m_line->GetName(), {o.lambda, o.mu, o.nu, o.stathz, o.hdiff});
    }
    if (writing) {
        // The group is closed while editing is still unlocked, in the reverse order of the
        // opening.
        project->CloseUndoGroup();
        project->LockEdit(locked);
    }
    // Reached even with points selected, when none of them has all three validity bits, for
    // example a selection of points without a height.
    if (m_points.empty()) {
        m_pFeedback->Ask(KxO3Ddialog::Module(), kTemplate, kSpatialOffsetInformation, 1,
                         KxPlaneOffsetDialog::kNoValidPoint);
        return reports.OutputList(0);
    }
    return reports.OutputList(1);
}

// The base class is not called, so the dialog stays open after computing. A project without points
// leaves list and buttons as they were.
void KxSpatialOffsetDialog::OnOK()
{
    UpdateData(true);
    KxProject* project = GetProject();
    if (!project || project->GetPointCount() < 1) return;
    m_nListed = ListOffsets() ? 1 : 0;
    SetButtons();
}

void KxSpatialOffsetDialog::OnFootPoints()
{
    // Listing again makes m_points match the project as it is now. With "Ergebnisse" ticked this
    // run also writes the attributes again, as an undo step of its own.
    if (!ListOffsets()) return;
    KxAddNadirDialog store(GetProject(), {m_start[0], m_start[1], m_start[2]}, {m_end[0], m_end[1], m_end[2]}, 1,
                           m_points, nullptr, this);
    store.SetFeedback(*m_pFeedback);
    // If storing is cancelled, the dialog stays open with its new list and the button can be used
    // again.
    if (store.DoModal() != IDOK) return;
    // The list goes into the list file here. Setting m_nListed to 0 afterwards keeps the
    // destructor from asking for that a second time; OnCancel then saves the settings as
    // "Schließen" does.
    m_pReports->CloseAllTmpLists(1);
    m_nListed = 0;
    EndTask();
    OnCancel();
}

// Gives 0 for every point: the dialog works on all or the selected points and takes none singly.
int KxSpatialOffsetDialog::CatchPoint(std::int64_t)
{
    return 0;
}

// Stations are lengths from the start, negative before it. From (10, 20, 5) with direction (0.6,
// 0, 0.8), station 5 is (13, 20, 9).
void KxSpatialOffsetDialog::AtStation(double lambda, double point[3]) const
{
    const double* e = m_frame.Along();
    for (int k = 0; k < 3; ++k) point[k] = m_start[k] + lambda * e[k];
}

void KxSpatialOffsetDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                 std::uint32_t colour, double)
{
    const KxProject* project = GetProject();
    // The controls are read first, so that the drawing follows the current choice of points and
    // preview.
    if (!dc || !project || !m_line || !UpdateData(true)) return;
    QPen pen(kxw::ColorFromRef(colour));
    pen.setWidth(1);
    const QPen previous = dc->SelectPen(pen);
    // Only x and y are drawn. The feet are perpendicular in space, so on a sloping line the drawn
    // segment need not meet it at a right angle: a point straight above the line gives a segment
    // lying along it.
    const auto segment = [&](const double* a, const double* b) {
        dc->MoveTo(GetDrawPoint(a[0], a[1], pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(b[0], b[1], pixelX, orgX, pixelY, orgY));
    };
    segment(m_start, m_end);
    if (m_nPreview) {
        double smallest = 0.0, largest = 0.0;
        bool any = false;
        for (std::int64_t i = 0; i < project->GetPointCount(); ++i) {
            if (!IsChosen(i)) continue;
            const KxPoint3D p = project->GetPoint3D(i);
            const double lambda = m_frame.OfLine(p.x, p.y, p.z).lambda;
            // The first point sets both limits, later ones widen them.
            smallest = any ? std::min(smallest, lambda) : lambda;
            largest = any ? std::max(largest, lambda) : lambda;
            any = true;
            double foot[3];
            AtStation(lambda, foot);
            const double point[3] = {p.x, p.y, p.z};
            segment(point, foot);
        }
        pen.setWidth(2);
        pen.setStyle(Qt::DotLine);
        dc->SelectPen(pen);
        double reach[3];
        // An extension is drawn only where a point lies beyond that end. A smallest station of -4
        // draws from the start to -4.2.
        if (any && smallest < 0.0) {
            AtStation(kSpatialOffsetReach * smallest, reach);
            segment(m_start, reach);
        }
        // The factor applies to the whole station, not to the part beyond the end: on a line of 10
        // m, a farthest station of 12 draws from 10 to 12.6.
        if (any && largest > m_line->GetLength()) {
            AtStation(kSpatialOffsetReach * largest, reach);
            segment(m_end, reach);
        }
    }
    // The caller's pen is put back on the one way out after it was replaced; a return added above
    // would leave the dotted pen selected.
    dc->SelectPen(previous);
}
