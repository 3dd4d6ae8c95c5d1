// KxCylindProjDlg: the development of a cylinder mantle into a new project.

#include "objects3d/ui/KxCylindProjDlg.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QPen>

#include <cmath>

namespace kxcylindprojdlg
{
// Unrolls the points around a cylinder into a new project that also receives a reference plane,
// and writes a report on request. Each change in the controls runs through ReadSettings into
// m_settings, which the cut line in Draw, the report header and the development all share. OnOK
// checks the name, prepares the target project, collects the usable points, develops them in one
// call and stores the result. It then ends the task, whereupon the owner asks whether something
// was stored.
constexpr unsigned kRefused = 1090;
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
constexpr unsigned kAngleSetting = 45;
constexpr std::uint32_t kSpatial = 7;
constexpr long kNewDocumentHint = 6;
constexpr double kGonPerRadian = 63.66197723675813;
} // namespace kxcylindprojdlg

KXW_REGISTER_RESOURCES(KxCylindProjDlg)
{
    using D = KxCylindProjDlg;
    kxw::Dlg d(D::kTemplate, u"Neues Projekt");
    d.font(u"Microsoft Sans Serif", 8).size(200, 172).style(kxw::ws::DsSetFont);
    d.group(-1, u"Betrachtungsweise im").at(7, 3, 186, 26);
    d.radio(D::kClockwise, u"Uhr&zeigersinn").at(14, 14, 80, 10);
    d.radio(D::kCounterClockwise, u"&Gegenuhrzeigersinn").at(100, 14, 88, 10);
    d.end();
    d.group(-1, u"Mantellinie").at(7, 32, 186, 52);
    d.radio(D::kTop, u"").at(14, 43, 170, 10);
    d.radio(D::kBottom, u"").at(14, 55, 170, 10);
    d.radio(D::kByAngle, u"&Winkel").at(14, 68, 50, 10);
    d.end();
    d.edit(D::kAngle).at(70, 66, 60, 12);
    d.label(-1, u"&Überlappung (gon):").at(7, 92, 80, 8);
    d.edit(D::kOverlap).at(90, 90, 60, 12);
    d.check(D::kInsidePositive, u"&Abstand nach innen positiv").at(7, 108, 150, 10);
    d.label(-1, u"&Name des Projektes").at(7, 124, 80, 8);
    d.edit(D::kProjectName).at(90, 122, 103, 12);
    d.check(D::kReport, u"&Protokoll erstellen").at(7, 140, 100, 10);
    d.defButton(IDOK, u"OK").at(143, 152, 50, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    r.AddString(module, int(D::kTopTexts), QStringLiteral("&Oben (Winkel = 0 gon)|&Oben (Winkel = 0°)"));
    r.AddString(module, int(D::kBottomTexts), QStringLiteral("&Unten (Winkel = 200 gon)|&Unten (Winkel = 180°)"));
    r.AddString(module, int(D::kReportTexts),
                QString::fromUtf8("Im Uhrzeigersinn | Gegen den Uhrzeigersinn | Punktabstand (positiv = innerhalb) | "
                                  "Punktabstand (positiv = außerhalb)"));
}

KXW_MAP(KxCylindProjDlg, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxCylindProjDlg::kTop, &KxCylindProjDlg::OnCutChanged)
    .onControl(kxm::BN_CLICKED, KxCylindProjDlg::kBottom, &KxCylindProjDlg::OnCutChanged)
    .onControl(kxm::BN_CLICKED, KxCylindProjDlg::kByAngle, &KxCylindProjDlg::OnCutChanged)
    .onControl(kxm::BN_CLICKED, KxCylindProjDlg::kClockwise, &KxCylindProjDlg::OnDirectionChanged)
    .onControl(kxm::BN_CLICKED, KxCylindProjDlg::kCounterClockwise, &KxCylindProjDlg::OnDirectionChanged)
    .onControl(kxm::EN_CHANGE, KxCylindProjDlg::kAngle, &KxCylindProjDlg::OnAngleChanged)
    .onControl(kxm::EN_CHANGE, KxCylindProjDlg::kOverlap, &KxCylindProjDlg::OnOverlapChanged);

KxCylindProjDlg::KxCylindProjDlg(kxw::Wnd* parent, kxw::Wnd* owner, KxCoorBase* base, KxObjects3DFacade& objects,
                                 const KxO3Dcylinder& cylinder, int selected, KxFeedback& feedback)
    : KxTaskDialog(kTemplate, parent), m_objects(objects), m_cylinder(cylinder), m_feedback(feedback),
      m_nSelected(selected),
      m_strName(cylinder.GetName())
{
    // Set before the window is created, so that whatever runs during creation already finds the
    // project base.
    m_pBase = base;
    Create(kTemplate, parent);
    SetOwnerWnd(owner);
    m_nWanted = 0;
}

void KxCylindProjDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kClockwise, m_nDirection);
    // DDX_Radio counts from the group's first button: 0 is top, 1 bottom, 2 the typed angle.
    // Reordering the buttons in the template would change what ReadSettings makes of them.
    kxw::DDX_Radio(dx, kTop, m_nCut);
    kxw::DDX_Text(dx, kAngle, m_strAngle);
    kxw::DDX_Text(dx, kOverlap, m_strOverlap);
    kxw::DDX_Check(dx, kInsidePositive, m_nInside);
    kxw::DDX_Text(dx, kProjectName, m_strName);
    kxw::DDX_Check(dx, kReport, m_nReport);
}

bool KxCylindProjDlg::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    // Each caption text holds a gon and a degree version split by a bar; this index picks the
    // section, with gon for any setting other than 1.
    const int degrees = m_objects.GetServices().GetSetting(kxcylindprojdlg::kAngleSetting) == 1 ? 1 : 0;
    SetDlgItemText(int(kTop), kxo3d::Text(kTopTexts).section(u'|', degrees, degrees));
    SetDlgItemText(int(kBottom), kxo3d::Text(kBottomTexts).section(u'|', degrees, degrees));
    // Until here the change handlers return at once. The direct call then reads the first
    // settings, sets the state of the angle field and draws the cut line.
    m_bReady = true;
    OnCutChanged();
    return true;
}

double KxCylindProjDlg::AngleOf(const QString& text)
{
    // An empty field counts as 0 instead of going to the converter.
    return text.trimmed().isEmpty() ? 0.0 : KxHexEdit::UserToGon(text);
}

void KxCylindProjDlg::ReadSettings()
{
    UpdateData(true);
    // All cuts end up in gon: top is 0, bottom 200, and only the third choice reads the angle
    // field.
    m_settings.cutAngle = m_nCut == 0 ? 0.0 : m_nCut == 1 ? 200.0 : AngleOf(m_strAngle);
    m_settings.overlap = AngleOf(m_strOverlap);
    m_settings.counterClockwise = m_nDirection;
    m_settings.insidePositive = m_nInside;
}

void KxCylindProjDlg::Redraw()
{
    // The cut line is drawn through the owner's Draw, so the owner has to be told; without a task
    // dialog as owner this dialog notifies for itself.
    if (auto* owner = dynamic_cast<KxTaskDialog*>(GetOwnerWnd()))
        owner->NotifyChanged(0, nullptr);
    else
        NotifyChanged(0, nullptr);
}

void KxCylindProjDlg::OnCutChanged()
{
    if (!m_bReady) return;
    ReadSettings();
    // The angle can be typed only while the third choice is active.
    if (kxw::Wnd* angle = GetDlgItem(int(kAngle))) angle->EnableWindow(m_nCut == 2);
    Redraw();
}

void KxCylindProjDlg::OnDirectionChanged()
{
    if (!m_bReady) return;
    ReadSettings();
    Redraw();
}

void KxCylindProjDlg::OnAngleChanged()
{
    OnDirectionChanged();
}

void KxCylindProjDlg::OnOverlapChanged()
{
    OnDirectionChanged();
}

void KxCylindProjDlg::WriteHeader(KxReports& reports)
{
    // The parts are picked by position: 0 and 1 name the viewing direction, 2 and 3 the sign of
    // the distance. Counterclockwise with outside positive therefore takes parts 1 and 3.
    const QStringList parts = kxo3d::Text(kReportTexts).split(u'|');
    reports.SetListValue(QStringLiteral("$VIEWPOINT"), parts.value(m_settings.counterClockwise ? 1 : 0).trimmed());
    reports.SetListValue(QStringLiteral("OVERLAP"), m_settings.overlap);
    reports.SetListValue(QStringLiteral("$DISTANCE"), parts.value(m_settings.insidePositive ? 2 : 3).trimmed());
    reports.SetListValue(QStringLiteral("ANGLE"), m_settings.cutAngle);
    reports.SetListValue(QStringLiteral("$PROJ"), m_strName);
}

void KxCylindProjDlg::OnOK()
{
    using namespace kxcylindprojdlg;
    ReadSettings();
    KxProject* source = GetProject();
    if (!source) return;
    // Tested before the project is made, so an empty name leaves nothing behind and the dialog
    // open.
    if (m_strName.trimmed().isEmpty()) {
        GotoDlgCtrl(int(kProjectName), 0);
        m_feedback.Ask(KxO3Ddialog::Module(), kTemplate, kRefused, 0, kEmptyName);
        return;
    }
    KxProject* target = KxProject::MakeEmptyProject();
    // Only a project without points is accepted as target, so the development is never mixed into
    // existing points.
    if (!target || target->GetPointCount() > 0) return;
    target->SetNameExt(m_strName, 0, 0);
    KxObjects3DFacade* objects = KxO3Ddialog::GetObjects3D(target);
    // The plane definition uses the new project's own precision. The 3 merely bridges a missing
    // facade, which ends the method two lines below.
    const int decimals = objects ? objects->GetPrecision().decimals[2] : 3;
    auto plane = std::make_unique<KxO3Dplane>(KxO3DCylinderDevelopment::PlaneDefinition(m_cylinder, decimals), nullptr);
    if (!objects || !plane->IsValid()) return;
    // Ownership of the plane passes to the new project; the local pointer is empty afterwards.
    objects->ReplaceObject3D(-1, std::move(plane), -1, 0);
    // Null without the tick, otherwise the writer handed in, or the program's if there is none.
    KxReports* reports = m_nReport ? (m_pReports ? m_pReports : m_objects.GetServices().GetReports(1)) : nullptr;
    if (reports && reports->LoadTemplate(QStringLiteral("O3D.OffsetCylinder1"), 1) == 1) {
        reports->OutputList(1);
        m_cylinder.Report(*reports, 0, 1);
    }
    // If this second list cannot be loaded, the writer is dropped: the rows below are skipped, but
    // the project is still made.
    if (reports && reports->LoadTemplate(QStringLiteral("O3D.OffsetCylinder4"), 1) == 1)
        WriteHeader(*reports);
    else
        reports = nullptr;
    std::vector<std::int64_t> chosen;
    std::vector<double> x, y, z;
    for (std::int64_t i = 0; i < source->GetPointCount(); ++i) {
        if (m_nSelected && !source->IsSelPoint(i)) continue;
        // All three bits must be set: a validity of 3 gives 3 & 7 = 3 and the point is left out.
        if ((source->GetPointValidity(i) & kSpatial) != kSpatial) continue;
        const KxPoint3D p = source->GetPoint3D(i);
        // Keeps the way back from the dense arrays to the source project: if points 4 and 9
        // qualify, a developed point with source 1 belongs to chosen[1], which is 9.
        chosen.push_back(i);
        x.push_back(p.x);
        y.push_back(p.y);
        z.push_back(p.z);
    }
    const std::vector<KxO3DDevelopedPoint> developed = KxO3DCylinderDevelopment::Develop(
        m_cylinder, m_settings, x.data(), y.data(), z.data(), std::int64_t(x.size()));
    std::vector<tag_OBJINFO> infos;
    // Required, not just faster: points keeps addresses of elements in infos, and a reallocation
    // during the loop would leave them dangling.
    infos.reserve(developed.size());
    std::vector<KxProject::TaskPoint> points;
    for (const KxO3DDevelopedPoint& d : developed) {
        const std::int64_t index = chosen[std::size_t(d.source)];
        infos.push_back(source->GetPointObjInfo(index));
        const QString name = source->GetPointName(index, 0).trimmed();
        points.push_back({name, KxPoint3D(d.east, d.north, d.height), kSpatial, &infos.back()});
        if (!reports) continue;
        reports->SetListValue(QStringLiteral("$NAME"), name);
        reports->SetListValue(QStringLiteral("EAST"), d.east);
        reports->SetListValue(QStringLiteral("NORTH"), d.north);
        reports->SetListValue(QStringLiteral("HEIGHT"), d.height);
        reports->SetListValue(QStringLiteral("$INFO"), infos.back().pObjType ? infos.back().pObjType->GetCode() : QString());
        reports->SetListValue(QStringLiteral("$TEXT"), infos.back().attributes);
        reports->SetListValue(QStringLiteral("$LAYER"), QString());
        reports->OutputList(1);
    }
    // Reached when no point qualified or none was developed; the dialog stays open and nothing is
    // marked as stored.
    if (points.empty()) {
        m_feedback.Ask(KxO3Ddialog::Module(), kTemplate, kNothingDonePicture, 0, kNothingDoneText);
        return;
    }
    // A development repeats names in its overlap bands: the new project takes each point without a question.
    target->StartUndoGroup(std::int64_t(points.size()), 0);
    // Both vectors must still be alive here, since each point refers to its entry in infos. The
    // undo group around the call makes the whole transfer one step.
    target->AddTaskPoints(points, nullptr, m_feedback);
    target->CloseUndoGroup();
    // Set before EndTask, because the owner reads it when the end message arrives and closes
    // itself only if it is 1.
    m_nStored = 1;
    target->LockView(0);
    target->SetModified(1, nullptr, 0);
    target->RefreshView(kNewDocumentHint);
    // The owner handles the end by keeping this object instead of deleting it, so the call that
    // follows still has a live object.
    EndTask();
    PostNcDestroy();
}

void KxCylindProjDlg::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double)
{
    if (!dc) return;
    // The angle runs from local v towards u: cut 0 gives (0, r), 100 gon gives (r, 0) and 200 gon
    // gives (0, -r). The line joins that spot at both ends of the axis.
    const double a = m_settings.cutAngle / kxcylindprojdlg::kGonPerRadian, r = m_cylinder.GetRadius();
    double x0, y0, z0, x1, y1, z1;
    m_cylinder.LocalToGlobal(r * std::sin(a), r * std::cos(a), 0.0, &x0, &y0, &z0);
    m_cylinder.LocalToGlobal(r * std::sin(a), r * std::cos(a), m_cylinder.GetLength(), &x1, &y1, &z1);
    const QPen previous = dc->GetPen();
    KxLayers* layers = m_objects.GetServices().GetLayers();
    // Without layers a white background is assumed, so that the pen still gets a contrasting
    // colour.
    const std::uint32_t background = layers ? layers->GetBkColor() : 0xFFFFFFu;
    dc->SelectPen(QPen(kxw::ColorFromRef(KxLayer::GetContrast(colour, background)), 0));
    dc->MoveTo(GetDrawPoint(x0, y0, pixelX, orgX, pixelY, orgY));
    dc->LineTo(GetDrawPoint(x1, y1, pixelX, orgX, pixelY, orgY));
    // The device context belongs to the caller, so its pen is put back.
    dc->SelectPen(previous);
}
