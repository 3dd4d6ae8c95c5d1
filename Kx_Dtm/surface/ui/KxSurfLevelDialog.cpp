/*
 * Lets the user choose which points get heights from a pavement book and runs the interpolation on
 * OK. Registering the resources also installs Start as the starter of the kLevel task, which opens
 * the dialog only if a start alignment is found. OnInitDialog registers and loads the settings,
 * picks the scope, starts the base and then the shared part; OnOK reads the controls, computes,
 * and saves the settings in the reverse direction.
 */
#include "surface/ui/KxSurfLevelDialog.h"

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "surface/KxSurface.h"
#include "surface/KxSurfaceTasks.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace kxsurfleveldialog
{
const QString kModule = QStringLiteral("Surface");
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
/// The precision class of heights.
constexpr unsigned kHeights = 1;

// A null result means that no start alignment was found and no dialog was created.
KxTaskDialog* Start(KxTaskCall& call)
{
    const KxAxis* start = KxSurfTaskDialog::StartAxis(call);
    return start ? new KxSurfLevelDialog(call.project, start, static_cast<kxw::Wnd*>(call.view)) : nullptr;
}
} // namespace kxsurfleveldialog

KXW_REGISTER_RESOURCES(KxSurfLevelDialog)
{
    using D = KxSurfLevelDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, QString::fromUtf8("Deckenbuchhöhen interpolieren"));
    d.font(u"Microsoft Sans Serif", 8).size(220, 170);
    d.label(-1, u"&Bezugsachse").at(7, 9, 90, 8).dropList(D::kAxisBox).at(100, 7, 113, 80);
    d.label(-1, QString::fromUtf8("&Höhenverschiebung der Decke (m)")).at(7, 25, 120, 8);
    d.edit(D::kShift).at(140, 23, 73, 12);
    d.label(-1, u"&Seitlich extrapolieren um (m)").at(7, 41, 120, 8).edit(D::kExtension).at(140, 39, 73, 12);
    d.group(-1, u"Anwendungsbereich").at(7, 56, 206, 50);
    // The Group style opens the radio group, and the order of its three buttons defines m_scope: 0
    // selected, 1 without height, 2 all. OnOK casts this number to PointChoice, so buttons and
    // enumeration must keep the same order.
    d.radio(D::kSelected, u"&Selektierte Punkte", kxw::tpl::Group | kxw::tpl::TabStop).at(14, 68, 190, 10);
    d.radio(D::kWithoutHeight, QString::fromUtf8("Alle Punkte &ohne Höhe")).at(14, 80, 190, 10);
    d.radio(D::kAll, u"&Alle Punkte").at(14, 92, 190, 10);
    d.end();
    d.check(D::kList, u"&Protokoll erstellen").at(7, 112, 120, 10);
    d.check(D::kWriteAttributes, u"Ergebnisse").at(7, 128, 60, 10);
    d.button(D::kAttributes, u"In &Attribute...").at(70, 126, 70, 14);
    d.defButton(IDOK, u"OK").at(163, 149, 50, 14);
    r.AddDialog(module, d);
    KxSurfaceTasks::SetStarter(KxSurfaceTasks::kLevel, &kxsurfleveldialog::Start);
}

KxSurfLevelDialog::KxSurfLevelDialog(KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent)
    : KxSurfHeightsDialog(kTemplateId, base, start, parent)
{
    Create(kTemplateId, parent);
}

KxSurfLevelDialog::~KxSurfLevelDialog() = default;

void KxSurfLevelDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxSurfHeightsDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kSelected, m_scope);
}

bool KxSurfLevelDialog::OnInitDialog()
{
    RegisterSettings();
    // The keys must be registered before this call, and StartShared needs the loaded values
    // afterwards.
    LoadINI(1, QStringLiteral("SurfLevelDialog"));
    // Selected points are the default scope only while there are some.
    m_scope = 1;
    if (const KxProject* project = GetProject())
        for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
            if (project->IsSelPoint(i)) {
                // One selected point is enough, so the search stops here; without a project or a
                // selection the scope stays 1, the points without a height. The scope is not among
                // the registered settings and is chosen anew at each start.
                m_scope = 0;
                break;
            }
    KxSurfHeightsDialog::OnInitDialog();
    StartShared();
    return true;
}

void KxSurfLevelDialog::OnOK()
{
    using namespace kxsurfleveldialog;
    // If the exchange fails or no book is selected, the dialog stays open and nothing is computed
    // or saved.
    if (!UpdateData(true)) return;
    KxSurface* book = SelectedBook();
    if (!book) return;
    if (KxProject* project = GetProject()) project->LockEdit(0);
    const double tolerance = KxCoreServices::Get().GetTolerance(kHeights, 0);
    // The computation makes its changes one undo step.
    if (book->InterpolateElevations(static_cast<KxSurface::PointChoice>(std::clamp(m_scope, 0, 2)), Extension(),
                                    Shift(), tolerance, ListReports(), Feedback(), WrittenAttributes()) == 0)
        Feedback().Ask(kModule, 0, kInfoPicture, 0, kNothingDoneText);
    EndTask();
    StoreAssignment();
    SaveINI(1);
    KxTaskDialog::OnOK();
}
