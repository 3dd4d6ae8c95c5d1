// KxProjectByPlaneDialog: a new project in the system of a plane of the current one.

#include "objects3d/ui/KxProjectByPlaneDialog.h"

#include "api/KxGeoObject3D.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxObjects3DFacade.h"
#include "api/KxGeoO3DView.h"
#include "objects/KxLayers.h"
#include "facade/KxO3DProjectByPlane.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <QPen>

namespace
{
// Collects the choices for a new project in the system of a plane and hands them to
// KxO3DProjectByPlane. OnInitDialog counts what the current project offers, presets the switches
// accordingly and disables what has nothing to offer; OnSwitchChanged keeps the mode lists in step
// with their boxes. DoDataExchange ties the boxes and the project name to members, so code that
// reads them after user input calls UpdateData(true) first. OnOK turns the members into a Choice,
// fills a newly made project and ends the dialog, while Draw previews the coordinate plane.
constexpr unsigned kProjectByPlaneRefused = 1090;
} // namespace

KXW_REGISTER_RESOURCES(KxProjectByPlaneDialog)
{
    using D = KxProjectByPlaneDialog;
    kxw::Dlg d(D::kTemplate, u"Projekt von Ebene erstellen");
    d.font(u"Microsoft Sans Serif", 8).size(230, 150).style(kxw::ws::DsSetFont);
    d.label(-1, u"Ebene:").at(7, 9, 30, 8);
    d.edit(D::kPlaneName, u"", kxw::tpl::Style(kxw::ws::EsReadOnly)).at(40, 7, 183, 12);
    d.group(-1, u"Übernehme").at(7, 24, 216, 82);
    d.check(D::kPoints, u"&3D-Punkte").at(14, 37, 100, 10);
    d.dropList(D::kPointsMode).at(118, 35, 98, 60);
    d.check(D::kLines, u"&Linien (über 3D-Punkte)").at(14, 53, 100, 10);
    d.dropList(D::kLinesMode).at(118, 51, 98, 60);
    d.check(D::kActivePlane, u"&Aktive Ebene als Horizontalebene").at(14, 67, 200, 10);
    d.check(D::kOtherObjects, u"Alle &weiteren 3D-Objekte").at(14, 79, 200, 10);
    d.check(D::kCoordinatePlane, u"&Koordinatenebene (neu = ...)").at(14, 91, 200, 10);
    d.end();
    d.label(-1, u"&Projektname").at(7, 114, 50, 8);
    d.edit(D::kProjectName, u"").at(60, 112, 163, 12);
    d.defButton(IDOK, u"OK").at(173, 130, 50, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    // String ids and control ids overlap in number, 24621 being both this text and the points box;
    // they are separate kinds of resource. The %s takes the current project's name in
    // OnInitDialog.
    r.AddString(module, int(D::kCoordinatePlaneText), QStringLiteral("Koordinatenebene (neu = %s)"));
    // The order matters here and in the line modes: SelectedOnly takes index 1 to mean the
    // selected ones.
    r.AddString(module, int(D::kPointModes), QStringLiteral("Alle 3D-Punkte|Selektierte 3D-Punkte"));
    r.AddString(module, int(D::kLineModes), QStringLiteral("Alle 3D-Linien|Selektierte 3D-Linien"));
    r.AddString(module, int(D::kEmptyName), QStringLiteral("Ein leerer Name ist nicht erlaubt."));
}

// The boxes for the active plane and the other objects are not mapped, since no other control and
// no preview depends on them; OnOK reads them through UpdateData.
KXW_MAP(KxProjectByPlaneDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxProjectByPlaneDialog::kPoints, &KxProjectByPlaneDialog::OnSwitchChanged)
    .onControl(kxm::BN_CLICKED, KxProjectByPlaneDialog::kLines, &KxProjectByPlaneDialog::OnSwitchChanged)
    .onControl(kxm::BN_CLICKED, KxProjectByPlaneDialog::kCoordinatePlane, &KxProjectByPlaneDialog::OnSwitchChanged);

KxProjectByPlaneDialog::KxProjectByPlaneDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base,
                                               std::int64_t index)
    : KxTaskDialog(kTemplate, parent), m_objects(objects), m_pFeedback(&KxFeedback::Default())
{
    m_pBase = base;
    // An index out of range, or an object that is no plane, leaves m_plane null. The dialog still
    // opens, with an empty plane name, and OnOK then returns without making a project. Resolved
    // ahead of Create so that OnInitDialog finds it.
    if (index >= 0 && index < objects.GetCount()) m_plane = objects.GetObject3D(index);
    if (m_plane && m_plane->GetType() != KxObject3D::kPlane) m_plane = nullptr;
    Create(kTemplate, parent);
    m_nWanted = 0;
}

void KxProjectByPlaneDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    // The two mode lists are not exchanged here; SelectedOnly asks them directly when OnOK builds
    // the choice.
    kxw::DDX_Check(dx, kPoints, m_nPoints);
    kxw::DDX_Check(dx, kLines, m_nLines);
    kxw::DDX_Check(dx, kActivePlane, m_nActivePlane);
    kxw::DDX_Check(dx, kOtherObjects, m_nOtherObjects);
    kxw::DDX_Check(dx, kCoordinatePlane, m_nCoordinatePlane);
    kxw::DDX_Text(dx, kProjectName, m_projectName);
}

void KxProjectByPlaneDialog::Enable(unsigned id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(on);
}

bool KxProjectByPlaneDialog::HasCoordinatePlane() const
{
    KxCoreServices& services = m_objects.GetServices();
    return KxO3DProjectByPlane::HasCoordinatePlane(m_objects, services.GetTolerance(0, 1),
                                                   services.GetTolerance(1, 1), services.GetTolerance(3, 1));
}

void KxProjectByPlaneDialog::FillMode(unsigned combo, unsigned texts, bool offered)
{
    auto* modes = GetDlgItemAs<kxw::ComboBox>(combo);
    if (!modes) return;
    // Without any selected items the choice between all and selected is pointless, so the list is
    // hidden and left empty. SelectedOnly relies on the hiding to report "all".
    if (!offered) {
        modes->ShowWindow(kxm::SW_HIDE);
        return;
    }
    for (const QString& mode : kxo3d::Text(texts).split(u'|')) modes->AddString(mode);
    // Where a selection exists it is the preset, so the user must switch to index 0 to take
    // everything.
    modes->SetCurSel(1);
}

bool KxProjectByPlaneDialog::SelectedOnly(unsigned combo)
{
    auto* modes = GetDlgItemAs<kxw::ComboBox>(combo);
    return modes && modes->IsWindowVisible() && modes->GetCurSel() == 1;
}

bool KxProjectByPlaneDialog::OnInitDialog()
{
    KxProject* project = GetProject();
    // The second argument narrows the count to selected items: false decides here whether the
    // switch is usable, true decides below whether the mode list is shown.
    const bool points = project && KxO3DProjectByPlane::Count3DPoints(*project, false) > 0;
    const bool lines = project && KxO3DProjectByPlane::Count3DLines(*project, false) > 0;
    // The count includes the plane itself, so 1 means there is nothing else to take over.
    const bool others = m_objects.GetCount() > 1;
    m_projectName = m_plane ? m_plane->GetName() : QString();
    m_nPoints = points ? 1 : 0;
    m_nLines = lines ? 1 : 0;
    m_nActivePlane = 0;
    m_nOtherObjects = others ? 1 : 0;
    m_nCoordinatePlane = 0;
    // The start values are set before the base call so that the members are ready when the data
    // exchange fills the controls. The texts set afterwards are not part of that exchange.
    KxTaskDialog::OnInitDialog();
    SetDlgItemText(kPlaneName, m_plane ? m_plane->GetName() : QString());
    SetDlgItemText(kCoordinatePlane,
                   kxw::Format(kxo3d::Text(kCoordinatePlaneText), project ? project->GetName(0) : QString()));
    FillMode(kPointsMode, kPointModes, project && KxO3DProjectByPlane::Count3DPoints(*project, true) > 0);
    FillMode(kLinesMode, kLineModes, project && KxO3DProjectByPlane::Count3DLines(*project, true) > 0);
    Enable(kPoints, points);
    Enable(kPointsMode, points);
    Enable(kLines, lines);
    Enable(kLinesMode, lines);
    Enable(kOtherObjects, others);
    // Offered only while the container has no coordinate plane yet, so that the new project does
    // not receive a second one.
    Enable(kCoordinatePlane, !HasCoordinatePlane());
    return true;
}

void KxProjectByPlaneDialog::OnSwitchChanged()
{
    // Brings the clicked state into the members first; the lines below would otherwise act on the
    // state before the click.
    UpdateData(true);
    Enable(kPointsMode, m_nPoints != 0);
    Enable(kLinesMode, m_nLines != 0);
    NotifyChanged(0, nullptr);
}

void KxProjectByPlaneDialog::OnOK()
{
    UpdateData(true);
    KxProject* project = GetProject();
    if (!project || !m_plane) return;
    m_projectName = m_projectName.trimmed();
    // Tested after trimming, so a name of blanks counts as empty. The focus moves to the field
    // before the message, and the dialog stays open with the other choices intact.
    if (m_projectName.isEmpty()) {
        GotoDlgCtrl(int(kProjectName), 0);
        m_pFeedback->Ask(KxO3Ddialog::Module(), kTemplate, kProjectByPlaneRefused, 0, kEmptyName);
        return;
    }
    // Made only after the name has passed, so a refused name leaves no empty project behind.
    KxProject* target = KxProject::MakeEmptyProject();
    if (!target || !target->GetPointArray()) return;
    KxO3DProjectByPlane::Choice choice;
    choice.points = m_nPoints != 0;
    choice.selectedPoints = SelectedOnly(kPointsMode);
    choice.lines = m_nLines != 0;
    choice.selectedLines = SelectedOnly(kLinesMode);
    choice.activePlane = m_nActivePlane != 0;
    choice.otherObjects = m_nOtherObjects != 0;
    choice.coordinatePlane = m_nCoordinatePlane != 0;
    // This is the current project's name, the one the preview in Draw also gives to the coordinate
    // plane. The typed name goes to the target through SetNameExt.
    choice.projectName = project->GetName(0);
    KxO3DProjectByPlane transfer(*project, &m_objects, *m_plane, kTemplate, *m_pFeedback);
    transfer.Transfer(*target, choice);
    target->SetNameExt(m_projectName, 1, 1);
    // Unlocking and refreshing come last, so the new view is drawn with its contents and name
    // complete.
    target->LockView(0);
    target->RefreshView(6);
    EndTask();
    PostNcDestroy();
}

void KxProjectByPlaneDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                  std::uint32_t colour, double)
{
    KxProject* project = GetProject();
    // The order of the tests matters: UpdateData fetches the box's present state before
    // m_nCoordinatePlane is looked at. Drawing therefore also updates the other exchanged members.
    if (!dc || !project || !UpdateData(true) || !m_nCoordinatePlane) return;
    // Built anew for each drawing and released on return; the preview adds nothing to the
    // project's objects.
    const std::unique_ptr<KxO3Dplane> plane = KxO3DProjectByPlane::MakeCoordinatePlane(*project, project->GetName(0));
    KxLayers* layers = m_objects.GetServices().GetLayers();
    const std::uint32_t active = layers ? layers->GetActiveColor() : colour;
    QPen pen(kxw::ColorFromRef(active));
    // In Qt a width of 0 gives a cosmetic pen, one pixel wide at any scale.
    pen.setWidth(0);
    const QPen previous = dc->SelectPen(pen);
    const KxO3DView view{pixelX, orgX, pixelY, orgY, layers};
    plane->Draw(*dc, view, active, nullptr, 1.0, -1);
    dc->SelectPen(previous);
}
