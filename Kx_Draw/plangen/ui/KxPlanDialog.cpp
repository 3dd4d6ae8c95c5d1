// KxPlanDialog: the target plan, the kinds with their summaries, the scale text and the name proposal, the section
// dialog, the preview and the plan run.

#include "plangen/ui/KxPlanDialog.h"

#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/ui/KxSelectDialog.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "document/KxDrawDocOpenTexts.h"
#include "document/ui/KxDrawFrame.h"
#include "files/KxPersistence.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "plangen/KxPlanPointsBuilder.h"
#include "plangen/KxPlanSettingsIo.h"
#include "plangen/KxPlanSymsizeParams.h"
#include "plangen/KxPlanTexts.h"
#include "plangen/ui/KxPlanCotesDlg.h"
#include "plangen/ui/KxPlanLinesDlg.h"
#include "plangen/ui/KxPlanOptionDlg.h"
#include "plangen/ui/KxPlanPointsDlg.h"
#include "plangen/ui/KxPlanRectDialog.h"
#include "platform/KxBeep.h"
#include "platform/KxClock.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxServices.h"
#include "utilities/KxStringList.h"

#include <QPen>
#include <QPolygon>
#include <array>
#include <cmath>
#include <vector>

namespace kxplandialog
{
/// The event loop is pumped when the whole percentage changes or after this many milliseconds.
constexpr std::int64_t kPumpMs = 50;
/// The section dialog opens this many pixels right of and below the button's upper-left corner.
constexpr int kExtentOffset = 2;
// OnInitDialog reads the name of the last used plan-area file from this section, key LASTFILE, and
// hands it on to the section dialog.
const QString kAreasSection = QStringLiteral("PlanAreas");
constexpr int kAreasScope = 2;

/// The closed outline through the corners (world), on the device.
QPolygon Outline(const std::array<KxPoint, 4>& corners, double pixelX, double orgX, double pixelY, double orgY,
                 QPoint (*map)(const KxPoint&, double, double, double, double))
{
    // Four corners give five points: the first is repeated at the end because a polyline does not
    // close itself. Each corner goes through map on its own, so a rotated rectangle stays rotated
    // on the device.
    QPolygon outline;
    for (const KxPoint& corner : corners)
        outline << map(corner, pixelX, orgX, pixelY, orgY);
    outline << outline.front();
    return outline;
}

/// The world corners of a rectangle in the sheet's plan coordinates, in the order of KxPlanGeometry::Corners.
std::array<KxPoint, 4> SheetCorners(const KxDrawSheet& sheet, const KxRect& plan)
{
    // In plan coordinates the order is lower left, upper left, upper right, lower right, so
    // consecutive points share an edge. Any other order would make Outline draw the diagonals. The
    // conversion is done per corner because the sheet may be rotated against the world axes.
    return {sheet.PlanToUtm(plan.left, plan.bottom), sheet.PlanToUtm(plan.left, plan.top),
            sheet.PlanToUtm(plan.right, plan.top), sheet.PlanToUtm(plan.right, plan.bottom)};
}

KxPersistence* Persist()
{
    // The result can be null; OnInitDialog tests it before calling LoadKey on it.
    return KxServices::Get().GetPersist();
}

template <class Params> Params Loaded()
{
    // Load starts from default-constructed params, so a value it does not set keeps its default.
    // Params has to supply kScope and a UTF-16 kSection. Nothing is cached: each call reads the
    // stored section again.
    Params params;
    kxplansettingsio::Load(Persist(), Params::kScope, QString::fromUtf16(Params::kSection), params);
    return params;
}
} // namespace kxplandialog

// Registers two things: the dialog template, whose control ids must match the enum in the class,
// and the factory that creates the dialog by its name.
KXW_REGISTER_RESOURCES(KxPlanDialog)
{
    using D = KxPlanDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Plan erstellen");
    d.font(u"Microsoft Sans Serif", 8).size(516, 202).style(kxw::ws::DsSetFont);
    // The kinds stand in rows 14 dialog units apart. Within a row the button starts 2 units above
    // the check box and the summary 1 unit below it: 5, 7, 8 in the first row, 19, 21, 22 in the
    // second.
    d.check(D::kPointsCheck, u"&Punkte").at(7, 7, 70, 10);
    d.button(D::kPointsOptions, u"&Punkte...").at(80, 5, 55, 13);
    d.label(D::kPointsSummary, u"").at(140, 8, 113, 9);
    d.check(D::kCotesCheck, u"&Höhenkoten").at(7, 21, 70, 10);
    d.button(D::kCotesOptions, u"&Koten...").at(80, 19, 55, 13);
    d.label(D::kCotesSummary, u"").at(140, 22, 113, 9);
    d.check(D::kLinesCheck, u"Poly&linien").at(7, 35, 70, 10);
    d.button(D::kLinesOptions, u"&Linien...").at(80, 33, 55, 13);
    d.label(D::kLinesSummary, u"").at(140, 36, 113, 9);
    d.check(D::kDtmLinesCheck, u"D&GM-Linien").at(7, 49, 70, 10);
    d.button(D::kDtmLinesOptions, u"&DGM...").at(80, 47, 55, 13);
    d.label(D::kDtmLinesSummary, u"").at(140, 50, 113, 9);
    d.check(D::kContoursCheck, u"H&öhenlinien").at(7, 63, 70, 10);
    d.button(D::kContoursOptions, u"&Höhenlinien...").at(80, 61, 55, 13);
    d.label(D::kContoursSummary, u"").at(140, 64, 113, 9);
    d.check(D::kStepsCheck, u"Höhens&tufen").at(7, 77, 70, 10);
    d.button(D::kStepsOptions, u"Höhenstufen...").at(80, 75, 55, 13);
    d.label(D::kStepsSummary, u"").at(140, 78, 113, 9);
    d.check(D::kShadingCheck, u"S&chattierung").at(7, 91, 70, 10);
    d.button(D::kShadingOptions, u"&Schattierung...").at(80, 89, 55, 13);
    d.label(D::kShadingSummary, u"").at(140, 92, 113, 9);
    // The second column repeats the first one 256 units further right: 7 becomes 263 for the check
    // box, 80 becomes 336 for the button and 140 becomes 396 for the summary.
    d.check(D::kProfilesCheck, u"Profile").at(263, 7, 70, 10);
    d.button(D::kProfilesOptions, u"P&rofile...").at(336, 5, 55, 13);
    d.label(D::kProfilesSummary, u"").at(396, 8, 113, 9);
    d.check(D::kSurfacesCheck, QString::fromUtf8("Deckenbücher")).at(263, 21, 70, 10);
    d.button(D::kSurfacesOptions, QString::fromUtf8("&Deckenbücher...")).at(336, 19, 55, 13);
    d.label(D::kSurfacesSummary, u"").at(396, 22, 113, 9);
    d.check(D::kMeasurementsCheck, u"Messungen").at(263, 35, 70, 10);
    d.button(D::kMeasurementsOptions, u"&Messungen...").at(336, 33, 55, 13);
    d.label(D::kMeasurementsSummary, u"").at(396, 36, 113, 9);
    d.check(D::kVectorsCheck, u"Vektoren").at(263, 49, 70, 10);
    d.button(D::kVectorsOptions, u"&Vektoren...").at(336, 47, 55, 13);
    d.label(D::kVectorsSummary, u"").at(396, 50, 113, 9);
    d.check(D::kObjectsCheck, u"3D-Objekte").at(263, 63, 70, 10);
    d.button(D::kObjectsOptions, u"&3D-Objekte...").at(336, 61, 55, 13);
    d.label(D::kObjectsSummary, u"").at(396, 64, 113, 9);
    d.check(D::kAxesCheck, u"Achs&en").at(7, 105, 70, 10);
    d.button(D::kAxesOptions, u"A&chsen...").at(80, 103, 55, 13);
    d.label(D::kAxesSummary, u"").at(140, 106, 113, 9);
    d.button(D::kExtentButton, u"&Ausschnitt...").at(7, 121, 60, 14);
    d.label(D::kScaleText, u"").at(72, 124, 181, 9);
    d.label(0, u"Plan&name").at(7, 140, 40, 10);
    d.edit(D::kNameId).at(50, 138, 203, 13);
    d.progress(D::kProgressId).at(7, 160, 246, 10);
    d.button(D::kPlanOptions, u"&Optionen...").at(7, 180, 60, 14);
    d.defButton(IDOK, u"OK").at(145, 180, 52, 14);
    d.button(IDCANCEL, u"Abbrechen").at(201, 180, 52, 14);
    r.AddDialog(module, d);
    // The project view's plan command starts the dialog under its class name, after asking for the target plan
    // (the call's index is the active point, not a sheet).
    KxProjectDialogFamily::Register(QStringLiteral("KxPlanDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        // Tested before the target question, so the user is not asked for a plan when there is no
        // project to draw.
        if (!call.project) return nullptr;
        auto* view = static_cast<kxw::Wnd*>(call.view);
        KxDrawApp* app = KxDrawApp::GetDrawApp();
        int sheet = -1;
        // Cancelling the question gives null, and no dialog is created. Without an application the
        // document is null, nothing is asked, and sheet stays -1, which means a new plan.
        if (!KxPlanDialog::ChooseTargetSheet(app ? app->GetDrawDoc(0) : nullptr, view, &sheet)) return nullptr;
        return new KxPlanDialog(call.project, view, sheet);
    });
}

// Most check boxes share OnKindCheck, which only refreshes the summaries; profiles and pavement
// books have handlers of their own. The name field reports EN_SETFOCUS, not a change of text,
// because the focus alone ends the automatic name. TaskEnded comes from the section dialog.
KXW_MAP(KxPlanDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kPointsCheck, &KxPlanDialog::OnKindCheck)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kCotesCheck, &KxPlanDialog::OnKindCheck)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kLinesCheck, &KxPlanDialog::OnKindCheck)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kDtmLinesCheck, &KxPlanDialog::OnKindCheck)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kContoursCheck, &KxPlanDialog::OnKindCheck)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kStepsCheck, &KxPlanDialog::OnKindCheck)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kShadingCheck, &KxPlanDialog::OnKindCheck)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kProfilesCheck, &KxPlanDialog::OnProfilesCheck)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kSurfacesCheck, &KxPlanDialog::OnSurfacesCheck)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kSurfacesOptions, &KxPlanDialog::OnSurfacesOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kVectorsCheck, &KxPlanDialog::OnKindCheck)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kObjectsCheck, &KxPlanDialog::OnKindCheck)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kMeasurementsCheck, &KxPlanDialog::OnKindCheck)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kAxesCheck, &KxPlanDialog::OnKindCheck)
    .onControl(kxm::EN_SETFOCUS, KxPlanDialog::kNameId, &KxPlanDialog::OnNameFocus)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kPointsOptions, &KxPlanDialog::OnPointsOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kCotesOptions, &KxPlanDialog::OnCotesOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kLinesOptions, &KxPlanDialog::OnLinesOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kDtmLinesOptions, &KxPlanDialog::OnDtmLinesOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kContoursOptions, &KxPlanDialog::OnContoursOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kStepsOptions, &KxPlanDialog::OnStepsOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kShadingOptions, &KxPlanDialog::OnShadingOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kProfilesOptions, &KxPlanDialog::OnProfilesOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kVectorsOptions, &KxPlanDialog::OnVectorsOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kObjectsOptions, &KxPlanDialog::OnObjectsOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kMeasurementsOptions, &KxPlanDialog::OnMeasurementsOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kAxesOptions, &KxPlanDialog::OnAxesOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kPlanOptions, &KxPlanDialog::OnPlanOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kExtentButton, &KxPlanDialog::OnExtent)
    .on(kxm::TaskEnded, &KxPlanDialog::OnExtentEnded);

KxPlanDialog::KxPlanDialog(KxCoorBase* project, kxw::Wnd* view, int sheetIndex, KxDrawDoc* doc)
    : KxTaskDialog(kTemplateId, view), m_doc(doc), m_ownFeedback(this), m_pFeedback(&m_ownFeedback),
      m_sheetIndex(sheetIndex)
{
    m_pBase = project;
    if (project) {
        KxStringList names(0);
        // The attribute names are collected once, in the order the object types give them. The
        // point table, the point options and the run all get this same list, so they agree on it.
        KxCoreServices::Get().GetObjectTypes()->GetAttributesOfType(names, 1);
        for (std::int64_t i = 0; i < names.GetCount(); ++i)
            m_attributeNames << names.GetString(i);
    }
    // Has to come last: OnInitDialog reads m_pBase, m_sheetIndex and m_attributeNames, so they
    // must be set before the window is created.
    Create(kTemplateId, view);
}

KxPlanDialog::~KxPlanDialog() = default;

bool KxPlanDialog::ChooseTargetSheet(KxDrawDoc* doc, kxw::Wnd* parent, int* sheetIndex)
{
    *sheetIndex = -1;
    // A null document counts as one without sheets, so the method returns true with -1 and asks
    // nothing.
    const int sheets = doc ? doc->GetSheetCount(-1) : 0;
    // Maps rows of the list to sheet indices, since other sheet types are left out. If the site
    // plans are sheets 0, 3 and 5, row 0 is the new plan and row 2 gives plans[1], which is sheet
    // 3.
    std::vector<int> plans;
    for (int i = 0; i < sheets; ++i)
        if (doc->GetSheetType(i) == unsigned(kSheetSitePlan)) plans.push_back(i);
    if (plans.empty()) return true;
    KxSelectDialog choice(kxdrawopen::kTargetTitle, parent);
    choice.SetListTitle(kxdrawopen::kTargetListTitle);
    choice.SetInfoText(kxdrawopen::kTargetInfo);
    choice.ShowButtonBar();
    choice.AddItem(kxw::LoadString(kxdrawopen::kTargetNewPlan));
    for (int plan : plans)
        choice.AddItem(doc->GetSheetName(plan));
    choice.SetSelIndex(0);
    if (choice.DoModal() != IDOK) return false;
    const int row = choice.GetSelIndex();
    // OK without a selected row is treated like a cancel; without this test the row -1 would index
    // before the start of plans.
    if (row < 0) return false;
    *sheetIndex = row == 0 ? -1 : plans[size_t(row - 1)];
    return true;
}

KxPlanGeometry KxPlanDialog::ProposeGeometry(KxCoorBase& project)
{
    KxRect box;
    project.GetMinMaxBox(&box, 1, 0, 31);
    // The margin is taken from the diagonal before the box grows. A box of 300 by 400 has the
    // diagonal 500 and so the margin 5, which gives 310 by 410.
    const double margin = box.Diagonale() * 0.01;
    box.InflateRect(margin, margin);
    // The values are given by position and depend on the member order of KxPlanGeometry:
    // lower-left corner, width, height, rotation, scale. The scale 0.001 (1 : 1000) only fills the
    // place until the next line sets the proposed one.
    KxPlanGeometry geometry{box.left, box.bottom, box.Width(), box.Height(), 0.0, 0.001};
    geometry.scale = KxPlanGeometry::ProposeScale(geometry.width, geometry.height);
    return geometry;
}

KxDrawDoc* KxPlanDialog::DrawDoc(int create)
{
    // A document passed to the constructor wins, and the application is then not touched at all.
    if (m_doc) return m_doc;
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    if (!app) return nullptr;
    // With create set, the drawing frame must exist before the document is fetched. OnInitDialog
    // and Draw pass 0, so that showing the dialog or its preview opens no drawing window; only
    // OnOK passes 1.
    if (create && !app->GetDrawFrame(1)) return nullptr;
    return app->GetDrawDoc(0);
}

void KxPlanDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // Seven of the kinds and the name are exchanged here; the remaining kinds' checks are not. A
    // kind added to this list also needs its member set before UpdateData(false) in OnInitDialog.
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kPointsCheck, m_points);
    kxw::DDX_Check(dx, kCotesCheck, m_cotes);
    kxw::DDX_Check(dx, kLinesCheck, m_lines);
    kxw::DDX_Check(dx, kDtmLinesCheck, m_dtmLines);
    kxw::DDX_Check(dx, kContoursCheck, m_contours);
    kxw::DDX_Check(dx, kStepsCheck, m_steps);
    kxw::DDX_Check(dx, kShadingCheck, m_shading);
    kxw::DDX_Text(dx, kNameId, m_name);
}

bool KxPlanDialog::OnInitDialog()
{
    // While m_ready is false, OnNameFocus ignores the focus. Otherwise a focus change during the
    // setup would count as an edit and switch the name proposal off.
    m_ready = false;
    m_nameEdited = false;
    KxCoorBase* project = m_pBase;
    if (KxPersistence* persist = kxplandialog::Persist())
        persist->LoadKey(kxplandialog::kAreasScope, kxplandialog::kAreasSection, QStringLiteral("LASTFILE"),
                         &m_areaFile);
    // Must be loaded before RecalcPointTypes below, which reads the distinguish flag of the points
    // from m_settings.
    kxplansettingsio::Load(kxplandialog::Persist(), KxPlanSettings::kScope,
                           QString::fromUtf16(KxPlanSettings::kSection), m_settings);
    KxDrawDoc* doc = DrawDoc(0);
    // An index that the document does not have, or a missing document, falls back to a new plan.
    // From here on m_sheetIndex >= 0 means that the sheet existed when the dialog opened.
    const bool extending = m_sheetIndex >= 0 && doc && doc->GetSheet(m_sheetIndex);
    if (!extending) m_sheetIndex = -1;
    if (extending) {
        // The sheet fills eight values. Entries 6 and 7 are the extent of the sheet in plan
        // coordinates, as Draw uses them.
        double params[8];
        doc->GetSheetTransParams(params, m_sheetIndex);
        m_geometry = KxPlanGeometry::FromSheetParams(params);
        m_name = doc->GetSheetName(m_sheetIndex);
    } else if (project) {
        m_geometry = ProposeGeometry(*project);
    }
    if (project) {
        // The first ticks follow the project view: a kind is ticked when the project shows it and
        // has something of it to draw. For points, one of the two show items is enough. The spot
        // heights are not set here and start unticked.
        m_points = project->GetPointCount() > 0 && (project->GetShowOfItem(0) || project->GetShowOfItem(1)) ? 1 : 0;
        m_lines = project->GetShowOfItem(7) && project->GetLineCount(0) > 0 ? 1 : 0;
        // All four terrain kinds need a valid model; a show flag alone does not tick them.
        const bool dtm = ValidDtm() != nullptr;
        m_dtmLines = dtm && project->GetShowOfItem(8) ? 1 : 0;
        m_contours = dtm && project->GetShowOfItem(9) ? 1 : 0;
        m_steps = dtm && project->GetShowOfItem(10) ? 1 : 0;
        m_shading = dtm && project->GetShowOfItem(11) ? 1 : 0;
        // Only the selection is needed here: RefreshSummaries uses it to count the points and to
        // choose the summary text.
        m_pointSelection = kxplandialog::Loaded<KxPlanPointsParams>().selection;
        RecalcPointTypes();
        m_lineTypes = KxPlanTypeTables::BuildLineTable(*project);
    }
    KxTaskDialog::OnInitDialog();
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgressId)) {
        bar->SetRange(0, 100);
        bar->SetPos(0);
    }
    if (auto* name = GetDlgItemAs<kxw::Edit>(kNameId)) name->SetReadOnly(extending);
    // The members must reach the controls before RefreshSummaries runs, because that reads the
    // check boxes back into the members. In the other order the ticks worked out above would be
    // lost.
    UpdateData(false);
    RefreshSummaries();
    RefreshScaleText();
    InitDraw(0);
    // The focus is set here, and false tells the framework to leave it there. This happens before
    // m_ready becomes true, so that no focus change of the setup can mark the name as edited.
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
    m_ready = true;
    return false;
}

void KxPlanDialog::OnExtent()
{
    // Only one section dialog can be open. A second press beeps and brings the open one to the
    // front, so its unfinished input is kept.
    if (m_pRectDialog) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        m_pRectDialog->SetFocus();
        return;
    }
    m_pEndedRect.reset();
    const kxw::Wnd* button = GetDlgItem(kExtentButton);
    const QPoint at = (button ? button->GetWindowRect().topLeft() : QPoint()) +
                      QPoint(kxplandialog::kExtentOffset, kxplandialog::kExtentOffset);
    const KxPlanRectDialog::Extent extent = {m_geometry.x0, m_geometry.y0, m_geometry.width, m_geometry.height,
                                             m_geometry.rotation};
    // The section dialog works with the scale number, the reciprocal of the scale: 0.002 becomes
    // 500. Without a scale it gets 0, which avoids a division by zero; OnExtentEnded converts back
    // the same way.
    const double number = m_geometry.scale > 0.0 ? 1.0 / m_geometry.scale : 0.0;
    m_pRectDialog = std::make_unique<KxPlanRectDialog>(GetParent(), this, at, m_pBase, extent, number, m_areaFile,
                                                       m_areaIndex, m_sheetIndex < 0);
}

kxw::LRESULT KxPlanDialog::OnExtentEnded(kxw::WPARAM, kxw::LPARAM)
{
    // A message that arrives when no section dialog is held is ignored.
    if (!m_pRectDialog) return 0;
    KxPlanRectDialog::Extent extent{};
    double number = 0.0;
    // When GetResult returns false, section, scale and name stay as they were.
    if (m_pRectDialog->GetResult(&extent, &number)) {
        m_geometry.x0 = extent[0];
        m_geometry.y0 = extent[1];
        m_geometry.width = extent[2];
        m_geometry.height = extent[3];
        m_geometry.rotation = extent[4];
        // A scale number of 0 (or less) gives no scale; the run refuses it with its message.
        m_geometry.scale = number > 0.0 ? 1.0 / number : 0.0;
        // The scale text and the name proposal; a name the user typed stays.
        RefreshScaleText();
    }
    m_areaFile = m_pRectDialog->GetAreaFile(&m_areaIndex);
    // After the move m_pRectDialog is null, so Draw, CatchCoords and the other forwarding methods
    // stop using the ended dialog. This has to happen before NotifyChanged, so that whoever reacts
    // to it no longer finds the section open.
    m_pEndedRect = std::move(m_pRectDialog);
    SetFocus();
    NotifyChanged(1, nullptr);
    return 0;
}

void KxPlanDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                        double size)
{
    using kxplandialog::Outline;
    if (!dc) return;
    // The view's own pen is kept and selected again at the end; a return added in between would
    // leave the view drawing with the wrong pen.
    const QPen viewPen = dc->GetPen();
    const QColor own = kxw::ColorFromRef(colour);
    // Fetched anew for each drawing instead of being stored. If the sheet can no longer be found,
    // only the requested area is drawn.
    KxDrawDoc* doc = m_sheetIndex >= 0 ? DrawDoc(0) : nullptr;
    const KxDrawSheet* sheet = doc ? doc->GetSheet(m_sheetIndex) : nullptr;
    if (sheet) {
        double params[8];
        doc->GetSheetTransParams(params, m_sheetIndex);
        dc->SelectPen(QPen(own, 1, Qt::DotLine));
        // When extending, two dotted outlines come first: the union of old sheet and requested
        // area, then the old sheet itself from (0, 0) to its width and height. The wider solid pen
        // then sets the requested area apart from both.
        const KxRect united = KxPlanRun::UnitedExtent(*sheet, params, m_geometry);
        dc->Polyline(Outline(kxplandialog::SheetCorners(*sheet, united), pixelX, orgX, pixelY, orgY, &GetDrawPoint));
        dc->Polyline(Outline(kxplandialog::SheetCorners(*sheet, KxRect(0.0, 0.0, params[6], params[7])), pixelX, orgX,
                             pixelY, orgY, &GetDrawPoint));
        dc->SelectPen(QPen(own, 2));
    }
    // For a new plan no pen has been selected up to here, so the outline takes the pen the view
    // had set.
    dc->Polyline(Outline(m_geometry.Corners(), pixelX, orgX, pixelY, orgY, &GetDrawPoint));
    if (m_pRectDialog) {
        KxLayers* layers = KxCoreServices::Get().GetLayers();
        // The open section is dotted in the active layer colour, or in the passed colour when
        // there are no layers.
        dc->SelectPen(QPen(kxw::ColorFromRef(layers ? layers->GetActiveColor(colour) : colour), 1, Qt::DotLine));
        m_pRectDialog->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
    }
    dc->SelectPen(viewPen);
}

int KxPlanDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // 0 without a section dialog: this task itself takes no clicks.
    return m_pRectDialog ? m_pRectDialog->CatchCoords(x, y, tolerance, flags) : 0;
}

int KxPlanDialog::ShowCursor(double x, double y, double tolerance)
{
    return m_pRectDialog ? m_pRectDialog->ShowCursor(x, y, tolerance) : 0;
}

int KxPlanDialog::AcceptPointSnap()
{
    // Unlike the two methods above, this falls back to the base class when no section dialog is
    // open.
    return m_pRectDialog ? m_pRectDialog->AcceptPointSnap() : KxTaskDialog::AcceptPointSnap();
}

void KxPlanDialog::RecalcPointTypes()
{
    if (!m_pBase) return;
    // The symbol sizes are read from the stored settings at each call, but the distinguish flag
    // comes from m_settings. A caller that changes the flag must therefore write it to m_settings
    // first.
    const KxPlanSymsizeParams symbols = kxplandialog::Loaded<KxPlanSymsizeParams>();
    KxPlanTypeTables::CalcPointTypes(m_pointTypes, *m_pBase, symbols.Kind(m_attributeNames),
                                     symbols.Factor(m_attributeNames), m_settings.distinguish[KxPlanSettings::Points],
                                     1);
}

QPoint KxPlanDialog::GetCtrlCorner(int id) const
{
    const kxw::Wnd* control = GetDlgItem(id);
    // An id without a control gives (0, 0), the upper-left corner of the screen.
    return control ? control->GetWindowRect().bottomLeft() : QPoint();
}

void KxPlanDialog::OnPointsOptions()
{
    if (!m_pBase) return;
    const QPoint corner = GetCtrlCorner(kPointsCheck);
    KxPlanPointsDlg options(m_geometry.scale, m_pBase, m_pointTypes, m_attributeNames, m_settings, &corner, this,
                            *m_pFeedback);
    // Up to here nothing has been written back, so a cancelled option dialog leaves settings,
    // selection and check box alone.
    if (options.DoModal() != IDOK) return;
    m_settings.distinguish[KxPlanSettings::Points] = options.GetDistinguish();
    m_settings.useMask[KxPlanSettings::Points] = options.GetUseMask();
    // The four masks of the points lie next to each other from SymbolMask on and in the order of
    // GetMasks; reordering that enum would mix them up.
    for (int i = 0; i < 4; ++i)
        m_settings.masks[size_t(KxPlanSettings::SymbolMask + i)] = options.GetMasks()[size_t(i)];
    m_pointSelection = options.Params().selection;
    // Ticked before the refresh, because RefreshSummaries takes the state of the kind from the
    // check box.
    CheckDlgButton(kPointsCheck, 1);
    RefreshSummaries();
}

void KxPlanDialog::OnCotesOptions()
{
    if (!m_pBase) return;
    double lowest = 0.0;
    double highest = 0.0;
    // Without any heights the option dialog still opens, with 0 for both limits unless the project
    // changed them. Its settings are taken over on OK, but the kind is then not ticked.
    const bool heights = m_pBase->GetMinMaxHeight(&lowest, &highest) != 0;
    const QPoint corner = GetCtrlCorner(kCotesCheck);
    KxPlanCotesDlg options(lowest, highest, &corner, this, m_settings, *m_pFeedback);
    if (options.DoModal() != IDOK) return;
    m_settings.distinguish[KxPlanSettings::Cotes] = options.GetDistinguish();
    m_settings.useMask[KxPlanSettings::Cotes] = options.GetUseMask();
    m_settings.masks[KxPlanSettings::CoteMask] = options.GetMask();
    if (heights) CheckDlgButton(kCotesCheck, 1);
    RefreshSummaries();
}

void KxPlanDialog::OnLinesOptions()
{
    if (!m_pBase) return;
    const QPoint corner = GetCtrlCorner(kLinesCheck);
    KxPlanLinesDlg options(m_pBase, m_geometry.scale, &corner, this, m_settings, m_pointTypes, m_lineTypes,
                           *m_pFeedback);
    if (options.DoModal() != IDOK) return;
    m_settings.distinguish[KxPlanSettings::Lines] = options.GetDistinguish();
    m_settings.useMask[KxPlanSettings::Lines] = options.GetUseMask();
    m_settings.masks[KxPlanSettings::LineMask] = options.GetLineMask();
    m_settings.masks[KxPlanSettings::AreaMask] = options.GetAreaMask();
    // The options can be set without any polyline, but the kind is ticked only when there is one
    // to draw.
    if (m_pBase->GetLineCount(0) > 0) CheckDlgButton(kLinesCheck, 1);
    RefreshSummaries();
}

void KxPlanDialog::OnPlanOptions()
{
    KxPlanOptionDlg options(this, KxPlanOptionDlg::PlanMode, m_settings, m_pBase, &m_pointTypes, &m_lineTypes);
    if (options.DoModal() != IDOK) return;
    options.WritePlanWide(m_settings);
    // Comes after WritePlanWide, because RecalcPointTypes reads the new flag from m_settings. This
    // dialog ticks no kind.
    if (options.DistinguishChanged() || options.UseMaskChanged() || options.MasksChanged()) RecalcPointTypes();
    RefreshSummaries();
}

void KxPlanDialog::OnKindCheck()
{
    RefreshSummaries();
}

void KxPlanDialog::OnNameFocus()
{
    // The focus alone counts as an edit, even if nothing is typed; from then on RefreshScaleText
    // leaves the name alone.
    if (m_ready) m_nameEdited = true;
}

void KxPlanDialog::RefreshSummaries()
{
    KxCoorBase* project = m_pBase;
    if (!project) return;
    // The buttons are read directly instead of through UpdateData, so a refresh does not touch the
    // name. Any state other than 1 counts as unticked.
    m_points = IsDlgButtonChecked(kPointsCheck) == 1 ? 1 : 0;
    m_cotes = IsDlgButtonChecked(kCotesCheck) == 1 ? 1 : 0;
    m_lines = IsDlgButtonChecked(kLinesCheck) == 1 ? 1 : 0;
    std::int64_t counts[3] = {};
    project->GetPointCount(counts);
    // The points text holds one variant per selection, separated by '|': from "a|b|c" the
    // selection 1 takes "b", and an index beyond the last variant gives an empty text. The spot
    // heights are the sum of two of the point counts.
    const struct
    {
        int check;
        int summary;
        int ticked;
        std::int64_t count;
        QString text;
    } kinds[] = {
        {kPointsCheck, kPointsSummary, m_points, KxPlanPointsBuilder::CountPoints(*project, m_pointSelection),
         kxw::LoadString(kxplantexts::kPointsSummary).section(u'|', m_pointSelection, m_pointSelection)},
        {kCotesCheck, kCotesSummary, m_cotes, counts[1] + counts[2], kxw::LoadString(kxplantexts::kCotesSummary)},
        // Every polyline is drawn whatever the project's line selection, which the dialog leaves as it is.
        {kLinesCheck, kLinesSummary, m_lines, project->GetLineCount(0), kxw::LoadString(kxplantexts::kLinesSummary)},
    };
    for (const auto& kind : kinds) {
        const bool any = kind.count > 0;
        if (kxw::Wnd* check = GetDlgItem(kind.check)) check->EnableWindow(any);
        kxw::Wnd* summary = GetDlgItem(kind.summary);
        if (!summary) continue;
        // The number is shown even for an unticked kind, only greyed; a kind with nothing to draw
        // has an empty summary and a disabled check box.
        summary->SetWindowText(kind.count > 0 ? kxw::Format(kind.text, kind.count) : QString());
        summary->EnableWindow(any && kind.ticked);
    }
    RefreshTerrainSummaries();
    RefreshProfileSummaries();
    RefreshObjectSummaries();
    RefreshSurfaceSummary();
    RefreshAxesSummary();
}

void KxPlanDialog::RefreshScaleText()
{
    if (kxw::Wnd* text = GetDlgItem(kScaleText)) text->SetWindowText(m_geometry.ScaleText());
    // The scale text above is updated in every case, the name only for a new plan whose name field
    // has not had the focus. Member and field are set together so that they stay equal.
    if (m_sheetIndex >= 0 || m_nameEdited) return;
    m_name = m_geometry.NameProposal();
    if (kxw::Wnd* name = GetDlgItem(kNameId)) name->SetWindowText(m_name);
}

int KxPlanDialog::ShowProcess(double percent)
{
    // Outside a run the answer is 1, go on, and the progress bar is left alone.
    if (!IsProcessRunning()) return 1;
    const int whole = static_cast<int>(std::lround(percent));
    const std::int64_t now = kxw::Clock::Current().Milliseconds();
    // 41.6 and 41.9 both round to 42, so the second call within 50 ms only returns the current
    // flag. A call 60 ms later goes on to the base class, so Cancel still responds while the
    // percentage stands still.
    if (whole == m_lastPercent && now - m_lastPump < kxplandialog::kPumpMs) return GetContinueFlag();
    m_lastPercent = whole;
    m_lastPump = now;
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgressId)) bar->SetPos(whole);
    return KxTaskDialog::ShowProcess(percent);
}

void KxPlanDialog::OnOK()
{
    // During a run this button is the abort button. The method is then entered a second time from
    // the event loop that the run pumps, and it must not start another run.
    if (IsProcessRunning()) {
        ConfirmAbort(1);
        return;
    }
    if (!UpdateData(true) || !m_pBase) return;
    // Only now is a missing drawing window opened, after the input has been read without error.
    KxDrawDoc* doc = DrawDoc(1);
    if (!doc) return;
    KxPlanRun::Request request;
    request.geometry = m_geometry;
    request.sheetIndex = m_sheetIndex;
    request.name = m_name;
    request.checks[KxPlanRun::Points] = m_points;
    request.checks[KxPlanRun::Cotes] = m_cotes;
    request.checks[KxPlanRun::Lines] = m_lines;
    request.settings = m_settings;
    // The point options combine their stored settings and list file with the point-type table, as when shown.
    request.points =
        KxPlanPointsDlg::ApplyStored(m_geometry.scale, m_pBase, m_pointTypes, m_attributeNames, m_settings, this);
    // These options come from their stored sections, not from members of this dialog.
    request.cotes = kxplandialog::Loaded<KxPlanCotesParams>();
    request.lines = kxplandialog::Loaded<KxPlanLinesParams>();
    FillTerrainRequest(request);
    FillProfileRequest(request);
    FillObjectRequest(request);
    FillSurfaceRequest(request);
    FillAxesRequest(request);
    request.attributeNames = m_attributeNames;
    request.projectPath = m_pBase->GetOwnPath();
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetWindowText(kxw::LoadString(kxplantexts::kAbortButton));
    StartProcess(kxplantexts::kAbortQuestion, 0);
    // No whole percentage equals -1, so the first progress call of the new run is not held back,
    // whatever the previous run ended with.
    m_lastPercent = -1;
    KxPlanRun run(*m_pBase, *doc, m_pointTypes, m_lineTypes, *m_pFeedback);
    const KxPlanRun::Result result = run.Run(request);
    EndProcess(0);
    // Restored before the result is looked at, because the dialog stays open after NotStarted and
    // the button must then start a run again.
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetWindowText(QStringLiteral("OK"));
    // A run that did not start leaves the dialog open and the settings unsaved. Every other result
    // saves them and ends the task.
    if (result == KxPlanRun::NotStarted) return;
    m_drawnSheet = run.GetSheetIndex();
    kxplansettingsio::Save(kxplandialog::Persist(), KxPlanSettings::kScope,
                           QString::fromUtf16(KxPlanSettings::kSection), m_settings, *m_pFeedback);
    // The frame is brought forward only when a sheet was drawn into the application's document; a
    // document passed to the constructor may have no such frame.
    if (m_drawnSheet >= 0 && !m_doc) {
        if (KxDrawApp* app = KxDrawApp::GetDrawApp())
            if (KxDrawFrame* frame = app->GetDrawFrame(0)) frame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);
    }
    // Closed before this task ends, since the section dialog reports its end to this window.
    // OnExtentEnded clears m_pRectDialog, so the pointer must not be used after Close.
    if (m_pRectDialog) m_pRectDialog->Close();
    KxTaskDialog::OnOK();
}

void KxPlanDialog::OnCancel()
{
    // During a run Cancel only asks whether to abort. The dialog must stay, because OnOK is still
    // executing further up the call stack.
    if (IsProcessRunning()) {
        ConfirmAbort(1);
        return;
    }
    // The section dialog ends with the task (its 1045 comes back here).
    if (m_pRectDialog) m_pRectDialog->Close();
    KxTaskDialog::OnCancel();
}
