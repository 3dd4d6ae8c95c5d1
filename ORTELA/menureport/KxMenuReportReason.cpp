// KxMenuReportReason: what a greyed command waits for, from the command table's rules and the update handlers.

#include "KxMenuReportReason.h"

#include "ORTELA.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "engine/ui/KxRightView.h"
#include "drawing/KxDrawDesc.h"
#include "framework/KxRecentFileList.h"
#include "pipes/KxPipeShift.h"
#include "platform/KxCmdTarget.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCommandRouter.h"
#include "platform/KxIds.h"
#include "project/KxCommandNeeds.h"
#include "project/KxCommandTable.h"
#include "project/KxProjectFacts.h"
#include "project/KxTaskDispatch.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxCoorFrameTaskHost.h"
#include "project/ui/KxCoorDoc.h"
#include "sheet/KxDrawSheet.h"

namespace
{
/// Whether what a command waits for is there: yes, no, or not to be seen from outside its window.
enum class ReasonPresent
{
    No,
    Yes,
    Unknown
};

ReasonPresent ReasonIf(bool present)
{
    return present ? ReasonPresent::Yes : ReasonPresent::No;
}

/// The current plan of the drawing, null without one.
KxDrawSheet* ReasonSheet(ORTELA& app)
{
    KxDrawFrame* frame = app.GetDrawFrame(0);
    return frame ? frame->GetCurrentSheet() : nullptr;
}

/// One command, or a range of them, that an update handler outside the command table greys: what the handler
/// waits for, and how the report sees whether it is there (null: it cannot).
struct ReasonHandler
{
    unsigned first;
    unsigned last;
    const char* waits;
    ReasonPresent (*present)(ORTELA& app, unsigned id);
};

/// The project of the active project window, null in another window.
KxCoorBase* ReasonProject(ORTELA& app)
{
    auto* frame = dynamic_cast<KxCoorFrame*>(app.GetActiveFrame());
    return frame ? frame->GetBase() : nullptr;
}

ReasonPresent ReasonActivePointOrLine(ORTELA& app, unsigned id)
{
    KxCoorBase* project = ReasonProject(app);
    unsigned kind = 0;
    const bool active = project && project->GetActiveItem(&kind) >= 0 &&
                        (kind == KxCoorBase::kActivePoint || kind == KxCoorBase::kActiveLine);
    // Duplicating changes the project: a locked one does not take it.
    return ReasonIf(active && (id != 34446 || !project->IsLocked()));
}

ReasonPresent ReasonPointsHereAndElsewhere(ORTELA& app, unsigned)
{
    KxCoorBase* project = ReasonProject(app);
    bool elsewhere = false;
    for (int i = 0; i < app.GetCoorDocCount(); ++i)
        if (KxCoorBase* other = app.GetCoorDoc(i)->GetBase(); other != project && other->GetPointCount() > 0) elsewhere = true;
    return ReasonIf(project && project->GetPointCount() > 0 && elsewhere);
}

/// A second open project, and points (a pipe's too) in one of them.
ReasonPresent ReasonSecondProjectAndPoints(ORTELA& app, unsigned)
{
    bool points = false;
    for (int i = 0; i < app.GetCoorDocCount(); ++i)
        points = points || app.GetCoorDoc(i)->GetBase()->GetPointCount() > 0;
    return ReasonIf(app.GetCoorDocCount() > 1 && points);
}

/// An open project that holds a pipe.
ReasonPresent ReasonPipes(ORTELA& app, unsigned)
{
    bool pipes = false;
    for (int i = 0; i < app.GetCoorDocCount(); ++i)
        pipes = pipes || KxPipeShift::GetPipeNames(app.GetCoorDoc(i)->GetBase(), nullptr) > 0;
    return ReasonIf(pipes);
}

/// A site plan or a drawing, on which plans are transformed and sheet cuts made.
ReasonPresent ReasonSitePlanSheet(ORTELA& app, unsigned)
{
    KxDrawSheet* sheet = ReasonSheet(app);
    return ReasonIf(sheet && (sheet->GetType() == kSheetSitePlan || sheet->GetType() == kSheetDrawing));
}

ReasonPresent ReasonProfileSheet(ORTELA& app, unsigned)
{
    KxDrawSheet* sheet = ReasonSheet(app);
    const bool profile = sheet && (sheet->GetType() == kSheetProfilePlan || sheet->GetType() == kSheetCrossSection);
    return ReasonIf(profile && sheet->HasElements(1));
}

/// Without the profile bar (no cross section tied to the projects' profiles is shown) the command surely waits;
/// with it, it may wait for more (a profile line or point under the cursor), which is not seen from outside.
ReasonPresent ReasonProfileBar(ORTELA& app, unsigned)
{
    const KxDrawDoc* drawing = app.GetDrawDoc(0);
    return drawing && drawing->IsProfileBar() ? ReasonPresent::Unknown : ReasonPresent::No;
}

ReasonPresent ReasonPlanSelection(ORTELA& app, unsigned)
{
    const KxDrawSheet* sheet = ReasonSheet(app);
    return ReasonIf(sheet && sheet->GetSelectedCount(nullptr, 0, 0) > 0);
}

// The conditions of the handlers named in each row's comment.
// clang-format off
const ReasonHandler kReasonHandlers[] = {
    // ORTELA::OnUpdateOpenIntoProject: the project window's loader of the kind.
    {34067, 34068, "ein Projektfenster, das die Daten lädt", nullptr},
    {34148, 34148, "ein Projektfenster, das die Daten lädt", nullptr},
    {34177, 34177, "ein Projektfenster, das die Daten lädt", nullptr},
    {34227, 34227, "ein Projektfenster, das die Daten lädt", nullptr},
    {34367, 34367, "ein Projektfenster, das die Daten lädt", nullptr},
    {34386, 34386, "ein Projektfenster, das die Daten lädt", nullptr},
    // KxPersMDIFrame::OnUpdateRecentFile.
    {unsigned(ID_FILE_MRU_FIRST), unsigned(ID_FILE_MRU_LAST), "zuletzt geöffnete Dateien",
     [](ORTELA& app, unsigned id) { return ReasonIf(int(id - unsigned(ID_FILE_MRU_FIRST)) < app.GetRecentFileList().GetSize()); }},
    // KxOverFrame::OnUpdateMoreThanOneProject.
    {34023, 34023, "ein zweites offenes Projekt", [](ORTELA& app, unsigned) { return ReasonIf(app.GetCoorDocCount() > 1); }},
    {34025, 34025, "ein zweites offenes Projekt", [](ORTELA& app, unsigned) { return ReasonIf(app.GetCoorDocCount() > 1); }},
    // KxMainView::OnUpdateCopyActiveUI, OnUpdatePasteUI, OnUpdateDuplicateUI.
    {34011, 34011, "ein aktiver Punkt oder eine aktive Linie", ReasonActivePointOrLine},
    {34446, 34446, "ein aktiver Punkt oder eine aktive Linie", ReasonActivePointOrLine},
    {34071, 34071, "Projektdaten in der Zwischenablage",
     [](ORTELA& app, unsigned) { KxCoorBase* p = ReasonProject(app); return ReasonIf(p && !p->IsLocked() && p->CanPaste()); }},
    // KxCrossTasks::Update: the tasks over several open projects.
    {34234, 34234, "Achsen mit Querprofilen hier und Querprofile in einem offenen Projekt", nullptr},
    {34219, 34219, "Achsen mit Querprofilen hier und Querprofile in einem offenen Projekt", nullptr},
    {34225, 34225, "Achsen mit Querprofilen hier und Querprofile in einem offenen Projekt", nullptr},
    {34338, 34338, "Punkte hier und in einem zweiten offenen Projekt", ReasonPointsHereAndElsewhere},
    {34315, 34315, "Punkte hier und in einem zweiten offenen Projekt", ReasonPointsHereAndElsewhere},
    {34351, 34351, "ein Netz hier und eines derselben Art in einem zweiten offenen Projekt", nullptr},
    {34350, 34350, "ein zweites offenes Projekt und Punkte oder Rohre in einem", ReasonSecondProjectAndPoints},
    {34352, 34352, "Rohre in einem offenen Projekt", ReasonPipes},
    // KxDrawFrame::RouteUpdate of the peephole list.
    {33133, 33133, "ein Durchblick im Plan, oder der Plan in einem Durchblick", nullptr},
    // KxPlanDocument::OnUpdateHasSelectedUI: the plans checked in the plan list.
    {33107, 33107, "angehakte Pläne in der Planliste",
     [](ORTELA& app, unsigned) { KxDrawDoc* doc = app.GetDrawDoc(0); return ReasonIf(doc && doc->CountSelectedSheets() > 0); }},
    // KxRightView::OnUpdateEditCopy, KxDrawCore::OnUpdateSelectNone, KxDrawCore::OnUpdateToggleDeselect.
    {33010, 33010, "ausgewählte Elemente im Plan", ReasonPlanSelection},
    {33014, 33014, "ausgewählte Elemente im Plan", ReasonPlanSelection},
    {33037, 33037, "ausgewählte Elemente im Plan", ReasonPlanSelection},
    {33053, 33053, "ausgewählte Elemente im Plan", ReasonPlanSelection},
    {33006, 33006, "ausgewählte Elemente im Plan", ReasonPlanSelection},
    {33144, 33144, "ausgewählte Elemente im Plan", ReasonPlanSelection},
    // KxRightView::OnUpdateSplines, KxDrawCore::OnUpdateSaveWorldFiles.
    {33130, 33130, "eine ausgewählte Polylinie im Plan",
     [](ORTELA& app, unsigned) { const KxDrawSheet* s = ReasonSheet(app); return ReasonIf(s && s->HasSelType(kDrawPolyline)); }},
    {33073, 33073, "ein ausgewähltes Rasterbild im Plan",
     [](ORTELA& app, unsigned) { const KxDrawSheet* s = ReasonSheet(app); return ReasonIf(s && s->HasSelType(kDrawImage)); }},
    // KxDrawCore::OnUpdateEditUndo, OnUpdateEditRedo.
    {33142, 33142, "Rückgängig-Schritte im Plan",
     [](ORTELA& app, unsigned) { const KxDrawSheet* s = ReasonSheet(app); return ReasonIf(s && s->CanUndo()); }},
    {33100, 33100, "Wiederherstellen-Schritte im Plan",
     [](ORTELA& app, unsigned) { const KxDrawSheet* s = ReasonSheet(app); return ReasonIf(s && s->CanRedo()); }},
    // KxRightView::OnUpdateEditPasteGlobal, OnUpdateEditPasteSheet.
    {33078, 33078, "Planelemente in der Zwischenablage", nullptr},
    {33038, 33038, "Planelemente in der Zwischenablage", nullptr},
    // KxDrawCore's drops, enabled as the pastes; OnUpdateReverseLine, OnUpdateMapWorldFile.
    {33054, 33055, "Planelemente in der Zwischenablage", nullptr},
    {33206, 33207, "Planelemente in der Zwischenablage", nullptr},
    {33050, 33050, "eine Polylinie als Fokuselement im Plan",
     [](ORTELA& app, unsigned) {
         const KxDrawSheet* s = ReasonSheet(app);
         const tagDRAWDESC* focus = s ? s->GetFocusElement() : nullptr;
         return ReasonIf(focus && focus->nType == kDrawPolyline);
     }},
    {33071, 33071, "ein ausgewähltes Kartendienst-Bild im Plan",
     [](ORTELA& app, unsigned) { const KxDrawSheet* s = ReasonSheet(app); return ReasonIf(s && s->HasSelType(kDrawWMS)); }},
    // KxDrawCore::OnUpdateZoomAllAxis: a profile plan or cross section with elements.
    {33150, 33150, "ein Längs- oder Querprofilplan mit Elementen", ReasonProfileSheet},
    {33156, 33156, "ein Längs- oder Querprofilplan mit Elementen", ReasonProfileSheet},
    // KxPlanDocument::OnUpdateRemSceneUI, OnUpdateSaveFrameUI.
    {33108, 33108, "ein Hintergrundbild im Plan",
     [](ORTELA& app, unsigned) { const KxDrawSheet* s = ReasonSheet(app); return ReasonIf(s && s->HasScene()); }},
    {33111, 33111, "ein Plan mit Rahmen",
     [](ORTELA& app, unsigned) { const KxDrawSheet* s = ReasonSheet(app); return ReasonIf(s && s->HasFrameLayout()); }},
    // KxRightView::OnUpdateActiveElement: one selected element, or a peephole with nothing selected.
    {33028, 33028, "ein einzeln ausgewähltes Element oder ein Durchblick", nullptr},
    // KxRightView::OnUpdateAngleInPolyline.
    {33188, 33188, "eine einzeln ausgewählte Polylinie mit mehr als zwei Punkten",
     [](ORTELA& app, unsigned) {
         const KxDrawSheet* s = ReasonSheet(app);
         const tagDRAWDESC* focus = s ? s->GetFocusElement() : nullptr;
         return ReasonIf(focus && focus->nType == kDrawPolyline && KxDrawDesc::VertexCount(focus) > 2);
     }},
    // KxRightView::OnUpdatePeepholeEdit, OnUpdateFixPeephole, OnUpdatePeepholeExists, OnUpdatePeepholeScale.
    {33080, 33082, "ein Durchblick im Plan", nullptr},
    {33085, 33085, "ein Durchblick im Plan", nullptr},
    {33091, 33091, "ein Durchblick im Plan", nullptr},
    {34443, 34443, "ein Durchblick im Plan", nullptr},
    // KxRightView::OnUpdateNewPeephole, OnUpdateProfileFrame.
    {33084, 33084, "ein Plan, in dem ein Durchblick angelegt werden kann", nullptr},
    {33092, 33092, "Profilpläne", nullptr},
    // KxDrawView's profile tasks and KxPlanDocument's profile commands: a profile plan with its profile bar.
    {33160, 33177, "ein Profilplan mit Profilleiste", ReasonProfileBar},
    {33191, 33200, "ein Profilplan mit Profilleiste", ReasonProfileBar},
    // KxDrawView::OnUpdateTransformUI, KxRightView::OnUpdateSheetCuts: a site plan or a drawing.
    {33201, 33202, "ein Lageplan oder eine Zeichnung als Plan", ReasonSitePlanSheet},
    {33089, 33089, "ein Lageplan oder eine Zeichnung als Plan", ReasonSitePlanSheet},
    {33093, 33093, "ein Lageplan oder eine Zeichnung als Plan", ReasonSitePlanSheet},
    // KxRightView::OnUpdateNewFrame: a plan without peepholes that is no profile plan or cross section.
    {33061, 33061, "ein Plan ohne Durchblicke, der kein Profilplan ist",
     [](ORTELA& app, unsigned) {
         const KxDrawSheet* s = ReasonSheet(app);
         return ReasonIf(s && s->GetPeepholeCount() == 0 && s->GetType() != kSheetProfilePlan &&
                         s->GetType() != kSheetCrossSection);
     }},
    // KxPlanDocument::OnUpdateSaveLayoutUI: a profile layout template.
    {33112, 33112, "eine Profilvorlage als Plan",
     [](ORTELA& app, unsigned) { const KxDrawSheet* s = ReasonSheet(app); return ReasonIf(s && s->CanSaveAsLayout()); }},
};
// clang-format on

const ReasonHandler* ReasonFindHandler(unsigned id)
{
    for (const ReasonHandler& handler : kReasonHandlers)
        if (id >= handler.first && id <= handler.last) return &handler;
    return nullptr;
}

bool ReasonTargetHasHandler(kxw::CmdTarget* target, unsigned id)
{
    for (int code : {int(kxw::CN_COMMAND), int(kxw::CN_UPDATE_COMMAND_UI)}) {
        kxw::CmdHandlerInfo info;
        if (target->OnCmdMsg(id, code, nullptr, &info)) return true;
    }
    return false;
}

/// Whether the window's routing has a command or an update handler for the id. The plan window hands most of
/// its commands to its plan view and greys those the view does not have.
bool ReasonHasHandler(ORTELA& app, unsigned id)
{
    if (auto* frame = dynamic_cast<KxDrawFrame*>(app.GetActiveFrame()))
        if (KxRightView* plan = frame->GetPlanView(); plan && KxDrawFrame::NeedsPlanViewHandler(id))
            return ReasonTargetHasHandler(plan, id);
    for (kxw::CmdTarget* target : kxw::CommandRouter::CurrentChain().Ordered())
        if (ReasonTargetHasHandler(target, id)) return true;
    return false;
}

KxMenuReportReason::Answer ReasonOfRow(KxCoorFrame& frame, const KxCommandRow& row)
{
    KxCoorFrameTaskHost host(frame);
    if (!KxTaskDispatch::CanRun(row, host))
        return {QStringLiteral("noch nicht gebaut: %1").arg(QString::fromLatin1(row.function)), false, {}};
    const KxProjectFacts facts = host.GetFacts();
    if (KxCommandNeeds::Holds(row, facts))
        return {KxMenuReportReason::FaultMarker() + QStringLiteral(": gegraut, obwohl seine Bedingung erfüllt ist"), true, {}};
    const QStringList needs = KxCommandNeeds::Of(row, facts);
    if (needs.isEmpty()) return {QStringLiteral("wartet darauf, dass etwas fehlt"), false, {}};
    return {QStringLiteral("wartet auf: ") + needs.join(QStringLiteral(", ")), false, needs};
}
} // namespace

QString KxMenuReportReason::FaultMarker()
{
    return QStringLiteral("FEHLER");
}

KxMenuReportReason::Answer KxMenuReportReason::Of(ORTELA& app, unsigned id)
{
    auto* frame = dynamic_cast<KxCoorFrame*>(app.GetActiveFrame());
    if (const KxCommandRow* row = KxCommandTable::Find(id); row && frame && frame->GetBase())
        return ReasonOfRow(*frame, *row);
    if (const ReasonHandler* handler = ReasonFindHandler(id)) {
        const QString waits = QString::fromUtf8(handler->waits);
        const ReasonPresent present = handler->present ? handler->present(app, id) : ReasonPresent::Unknown;
        if (present == ReasonPresent::Yes)
            return {FaultMarker() + QStringLiteral(": gegraut, obwohl da ist: ") + waits, true, {}};
        return {QStringLiteral("wartet auf: ") + waits + (present == ReasonPresent::Unknown ? QStringLiteral(" (nicht geprüft)") : QString()),
                false, {waits}};
    }
    if (!ReasonHasHandler(app, id)) return {QStringLiteral("kein Befehl dahinter"), false, {}};
    return {QStringLiteral("Bedingung nicht benannt"), false, {}};
}
