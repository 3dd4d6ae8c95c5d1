/*
 * Collects the options for comparing point heights with a pavement book and hands them to
 * KxSurface::Check in one call. Start opens the dialog when a start alignment is found; the base
 * class supplies the alignment, shift, extension, list and attribute choices, and this class adds
 * the extrapolation kind, the scope and the optional new project. OnOK does the whole run: it
 * reads the fields, prepares the target project, checks, closes the undo group and only then ends
 * the task and saves the settings.
 */
#include "surface/ui/KxSurfCheckDialog.h"

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "surface/KxSurface.h"
#include "surface/KxSurfaceTasks.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace kxsurfcheckdialog
{
const QString kModule = QStringLiteral("Surface");
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kNothingDoneText = 1004;

// Null when no start alignment is found, so no dialog object is made at all.
KxTaskDialog* Start(KxTaskCall& call)
{
    const KxAxis* start = KxSurfTaskDialog::StartAxis(call);
    return start ? new KxSurfCheckDialog(call.project, start, static_cast<kxw::Wnd*>(call.view)) : nullptr;
}
} // namespace kxsurfcheckdialog

KXW_REGISTER_RESOURCES(KxSurfCheckDialog)
{
    using D = KxSurfCheckDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(D::kProjectName), QStringLiteral("Deckenbuchkontrolle"));
    kxw::Dlg d(D::kTemplateId, QString::fromUtf8("Höhenkontrolle zum Deckenbuch"));
    d.font(u"Microsoft Sans Serif", 8).size(230, 206);
    d.label(-1, u"&Bezugsachse").at(7, 9, 90, 8).dropList(D::kAxisBox).at(110, 7, 113, 80);
    d.label(-1, QString::fromUtf8("&Höhenverschiebung der Decke (m)")).at(7, 25, 120, 8);
    d.edit(D::kShift).at(150, 23, 73, 12);
    d.label(-1, u"&Seitlich extrapolieren um (m)").at(7, 41, 120, 8).edit(D::kExtension).at(150, 39, 73, 12);
    d.radio(D::kInCrossfall, u"&In Querneigung", kxw::tpl::Group | kxw::tpl::TabStop).at(14, 55, 90, 10);
    d.radio(D::kLevel, u"Hori&zontal").at(110, 55, 90, 10);
    d.group(-1, QString::fromUtf8("Höhenvergleich")).at(7, 70, 216, 40);
    d.radio(D::kSelected, u"&In selektierten Punkten", kxw::tpl::Group | kxw::tpl::TabStop).at(14, 82, 200, 10);
    d.radio(D::kAllWithHeight, QString::fromUtf8("In &allen Punkten mit Höhe")).at(14, 94, 200, 10);
    d.end();
    d.check(D::kList, u"&Protokoll erstellen").at(7, 116, 120, 10);
    d.check(D::kWriteAttributes, u"Ergebnisse").at(7, 132, 60, 10);
    d.button(D::kAttributes, u"In &Attribute...").at(70, 130, 70, 14);
    d.check(D::kNewProject, QString::fromUtf8("&Neues Projekt mit Kontrollpunkten (Höhendifferenzen) anlegen"))
        .at(7, 150, 216, 20);
    d.defButton(IDOK, u"OK").at(173, 185, 50, 14);
    r.AddDialog(module, d);
    KxSurfaceTasks::SetStarter(KxSurfaceTasks::kCheck, &kxsurfcheckdialog::Start);
}

KxSurfCheckDialog::KxSurfCheckDialog(KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent)
    : KxSurfHeightsDialog(kTemplateId, base, start, parent)
{
    // The window is created here, so constructing the object is enough to open this modeless
    // dialog.
    Create(kTemplateId, parent);
}

KxSurfCheckDialog::~KxSurfCheckDialog() = default;

void KxSurfCheckDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxSurfHeightsDialog::DoDataExchange(dx);
    // A radio index counts from the first button of its group: kInCrossfall gives 0, kLevel gives
    // 1. The scope works the same way, with 0 for selected points and 1 for all with a height.
    kxw::DDX_Radio(dx, kInCrossfall, m_kind);
    kxw::DDX_Radio(dx, kSelected, m_scope);
    kxw::DDX_Check(dx, kNewProject, m_bNewProject);
}

bool KxSurfCheckDialog::OnInitDialog()
{
    RegisterSettings();
    LoadINI(QStringLiteral("EXTTYPE"), &m_kind);
    LoadINI(1, QStringLiteral("SurfCheckDialog"));
    // The stored number may be anything, but the group has two buttons: a stored 5 becomes 1, a
    // stored -3 becomes 0.
    m_kind = std::clamp(m_kind, 0, 1);
    KxSurfHeightsDialog::OnInitDialog();
    StartShared();
    return true;
}

// Succeeds only with an undo group left open in the new project; the caller has to close it after
// the points have been added.
KxProject* KxSurfCheckDialog::MakeTarget(const KxAxis& axis)
{
    KxProject* target = KxProject::MakeEmptyProject();
    if (!target) return nullptr;
    target->SetNameExt(kxw::LoadString(kProjectName), 2, 1);
    auto* axes = dynamic_cast<KxAxesFacade*>(target->MakeFacade(KxCoorFacadeKind::Axes));
    if (!axes) return nullptr;
    axes->AddAxis(KxAxis::CopyAxis(axis, 1, 0.0), 1);
    target->StartUndoGroup(0, 0);
    return target;
}

void KxSurfCheckDialog::OnOK()
{
    using namespace kxsurfcheckdialog;
    if (!UpdateData(true)) return;
    const KxAxis* axis = SelectedAxis();
    const KxSurface* book = SelectedBook();
    if (!axis || !book) return;
    KxProject* target = nullptr;
    if (m_bNewProject) {
        target = MakeTarget(*axis);
        if (!target) return;
    }
    // A result of 0 means nothing was done and is reported to the user; the task still ends
    // normally afterwards. The target is null when no new project was asked for.
    if (book->Check(m_scope, Extension(), m_kind, Shift(), ListReports(), target, Feedback(), nullptr,
                    WrittenAttributes()) == 0)
        Feedback().Ask(kModule, 0, kInfoPicture, 0, kNothingDoneText);
    // Pairs with StartUndoGroup in MakeTarget and also runs when the check did nothing, so the
    // group does not stay open.
    if (target) target->CloseUndoGroup();
    EndTask();
    StoreAssignment();
    SaveINI(1);
    KxTaskDialog::OnOK();
}
