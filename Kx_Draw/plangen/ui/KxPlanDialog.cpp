// KxPlanDialog: the kinds with their summaries, the scale text and the name proposal, and the plan run.

#include "plangen/ui/KxPlanDialog.h"

#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"
#include "plangen/KxPlanPointsBuilder.h"
#include "plangen/KxPlanSettingsIo.h"
#include "plangen/KxPlanSymsizeParams.h"
#include "plangen/KxPlanTexts.h"
#include "plangen/ui/KxPlanCotesDlg.h"
#include "plangen/ui/KxPlanLinesDlg.h"
#include "plangen/ui/KxPlanOptionDlg.h"
#include "plangen/ui/KxPlanPointsDlg.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "utilities/KxServices.h"
#include "utilities/KxStringList.h"

#include <QDateTime>
#include <cmath>

namespace kxplandialog
{
/// The event loop is pumped when the whole percentage changes or after this many milliseconds.
constexpr std::int64_t kPumpMs = 50;

KxPersistence* Persist()
{
    return KxServices::Get().GetPersist();
}

template <class Params> Params Loaded()
{
    Params params;
    kxplansettingsio::Load(Persist(), Params::kScope, QString::fromUtf16(Params::kSection), params);
    return params;
}
} // namespace kxplandialog

KXW_REGISTER_RESOURCES(KxPlanDialog)
{
    using D = KxPlanDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Plan erstellen");
    d.font(u"Microsoft Sans Serif", 8).size(260, 132).style(kxw::ws::DsSetFont);
    d.check(D::kPointsCheck, u"&Punkte").at(7, 7, 70, 10);
    d.button(D::kPointsOptions, u"&Punkte...").at(80, 5, 55, 13);
    d.label(D::kPointsSummary, u"").at(140, 8, 113, 9);
    d.check(D::kCotesCheck, u"&Höhenkoten").at(7, 21, 70, 10);
    d.button(D::kCotesOptions, u"&Koten...").at(80, 19, 55, 13);
    d.label(D::kCotesSummary, u"").at(140, 22, 113, 9);
    d.check(D::kLinesCheck, u"Poly&linien").at(7, 35, 70, 10);
    d.button(D::kLinesOptions, u"&Linien...").at(80, 33, 55, 13);
    d.label(D::kLinesSummary, u"").at(140, 36, 113, 9);
    d.label(D::kScaleText, u"").at(7, 54, 246, 9);
    d.label(0, u"Plan&name").at(7, 70, 40, 10);
    d.edit(D::kNameId).at(50, 68, 203, 13);
    d.progress(D::kProgressId).at(7, 90, 246, 10);
    d.button(D::kPlanOptions, u"&Optionen...").at(7, 110, 60, 14);
    d.defButton(IDOK, u"OK").at(145, 110, 52, 14);
    d.button(IDCANCEL, u"Abbrechen").at(201, 110, 52, 14);
    r.AddDialog(module, d);
    // The project view's plan command starts the dialog under its class name, on a new plan (the call's index is
    // the active point, not a sheet).
    KxProjectDialogFamily::Register(QStringLiteral("KxPlanDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxPlanDialog(call.project, static_cast<kxw::Wnd*>(call.view), -1) : nullptr;
    });
}

KXW_MAP(KxPlanDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kPointsCheck, &KxPlanDialog::OnKindCheck)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kCotesCheck, &KxPlanDialog::OnKindCheck)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kLinesCheck, &KxPlanDialog::OnKindCheck)
    .onControl(kxm::EN_SETFOCUS, KxPlanDialog::kNameId, &KxPlanDialog::OnNameFocus)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kPointsOptions, &KxPlanDialog::OnPointsOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kCotesOptions, &KxPlanDialog::OnCotesOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kLinesOptions, &KxPlanDialog::OnLinesOptions)
    .onControl(kxm::BN_CLICKED, KxPlanDialog::kPlanOptions, &KxPlanDialog::OnPlanOptions);

KxPlanDialog::KxPlanDialog(KxCoorBase* project, kxw::Wnd* view, int sheetIndex, KxDrawDoc* doc)
    : KxTaskDialog(kTemplateId, view), m_doc(doc), m_ownFeedback(this), m_pFeedback(&m_ownFeedback),
      m_sheetIndex(sheetIndex)
{
    m_pBase = project;
    if (project) {
        KxStringList names(0);
        KxCoreServices::Get().GetObjectTypes()->GetAttributesOfType(names, 1);
        for (std::int64_t i = 0; i < names.GetCount(); ++i)
            m_attributeNames << names.GetString(i);
    }
    Create(kTemplateId, view);
}

KxPlanDialog::~KxPlanDialog() = default;

KxPlanGeometry KxPlanDialog::ProposeGeometry(KxCoorBase& project)
{
    KxRect box;
    project.GetMinMaxBox(&box, 1, 0, 31);
    const double margin = box.Diagonale() * 0.01;
    box.InflateRect(margin, margin);
    KxPlanGeometry geometry{box.left, box.bottom, box.Width(), box.Height(), 0.0, 0.001};
    geometry.scale = KxPlanGeometry::ProposeScale(geometry.width, geometry.height);
    return geometry;
}

KxDrawDoc* KxPlanDialog::DrawDoc(int create)
{
    if (m_doc) return m_doc;
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    if (!app) return nullptr;
    if (create && !app->GetDrawFrame(1)) return nullptr;
    return app->GetDrawDoc(0);
}

void KxPlanDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kPointsCheck, m_points);
    kxw::DDX_Check(dx, kCotesCheck, m_cotes);
    kxw::DDX_Check(dx, kLinesCheck, m_lines);
    kxw::DDX_Text(dx, kNameId, m_name);
}

bool KxPlanDialog::OnInitDialog()
{
    m_ready = false;
    m_nameEdited = false;
    KxCoorBase* project = m_pBase;
    kxplansettingsio::Load(kxplandialog::Persist(), KxPlanSettings::kScope,
                           QString::fromUtf16(KxPlanSettings::kSection), m_settings);
    KxDrawDoc* doc = DrawDoc(0);
    const bool extending = m_sheetIndex >= 0 && doc && doc->GetSheet(m_sheetIndex);
    if (!extending) m_sheetIndex = -1;
    if (extending) {
        double params[8];
        doc->GetSheetTransParams(params, m_sheetIndex);
        m_geometry = KxPlanGeometry::FromSheetParams(params);
        m_name = doc->GetSheetName(m_sheetIndex);
    } else if (project) {
        m_geometry = ProposeGeometry(*project);
    }
    if (project) {
        m_points = project->GetPointCount() > 0 && (project->GetShowOfItem(0) || project->GetShowOfItem(1)) ? 1 : 0;
        m_lines = project->GetShowOfItem(7) && project->GetLineCount(0) > 0 ? 1 : 0;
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
    UpdateData(false);
    RefreshSummaries();
    RefreshScaleText();
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
    m_ready = true;
    return false;
}

void KxPlanDialog::RecalcPointTypes()
{
    if (!m_pBase) return;
    const KxPlanSymsizeParams symbols = kxplandialog::Loaded<KxPlanSymsizeParams>();
    KxPlanTypeTables::CalcPointTypes(m_pointTypes, *m_pBase, symbols.Kind(m_attributeNames),
                                     symbols.Factor(m_attributeNames), m_settings.distinguish[KxPlanSettings::Points],
                                     1);
}

QPoint KxPlanDialog::GetCtrlCorner(int id) const
{
    const kxw::Wnd* control = GetDlgItem(id);
    return control ? control->GetWindowRect().bottomLeft() : QPoint();
}

void KxPlanDialog::OnPointsOptions()
{
    if (!m_pBase) return;
    const QPoint corner = GetCtrlCorner(kPointsCheck);
    KxPlanPointsDlg options(m_geometry.scale, m_pBase, m_pointTypes, m_attributeNames, m_settings, &corner, this,
                            *m_pFeedback);
    if (options.DoModal() != IDOK) return;
    m_settings.distinguish[KxPlanSettings::Points] = options.GetDistinguish();
    m_settings.useMask[KxPlanSettings::Points] = options.GetUseMask();
    for (int i = 0; i < 4; ++i)
        m_settings.masks[size_t(KxPlanSettings::SymbolMask + i)] = options.GetMasks()[size_t(i)];
    m_pointSelection = options.Params().selection;
    CheckDlgButton(kPointsCheck, 1);
    RefreshSummaries();
}

void KxPlanDialog::OnCotesOptions()
{
    if (!m_pBase) return;
    double lowest = 0.0;
    double highest = 0.0;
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
    if (m_pBase->GetLineCount(0) > 0) CheckDlgButton(kLinesCheck, 1);
    RefreshSummaries();
}

void KxPlanDialog::OnPlanOptions()
{
    KxPlanOptionDlg options(this, KxPlanOptionDlg::PlanMode, m_settings, m_pBase, &m_pointTypes, &m_lineTypes);
    if (options.DoModal() != IDOK) return;
    options.WritePlanWide(m_settings);
    if (options.DistinguishChanged() || options.UseMaskChanged() || options.MasksChanged()) RecalcPointTypes();
    RefreshSummaries();
}

void KxPlanDialog::OnKindCheck()
{
    RefreshSummaries();
}

void KxPlanDialog::OnNameFocus()
{
    if (m_ready) m_nameEdited = true;
}

void KxPlanDialog::RefreshSummaries()
{
    KxCoorBase* project = m_pBase;
    if (!project) return;
    m_points = IsDlgButtonChecked(kPointsCheck) == 1 ? 1 : 0;
    m_cotes = IsDlgButtonChecked(kCotesCheck) == 1 ? 1 : 0;
    m_lines = IsDlgButtonChecked(kLinesCheck) == 1 ? 1 : 0;
    std::int64_t counts[3] = {};
    project->GetPointCount(counts);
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
        {kLinesCheck, kLinesSummary, m_lines, project->GetSelLineCount(), kxw::LoadString(kxplantexts::kLinesSummary)},
    };
    for (const auto& kind : kinds) {
        const bool any = kind.count > 0 || (kind.check == kLinesCheck && project->GetLineCount(0) > 0);
        if (kxw::Wnd* check = GetDlgItem(kind.check)) check->EnableWindow(any);
        kxw::Wnd* summary = GetDlgItem(kind.summary);
        if (!summary) continue;
        summary->SetWindowText(kind.count > 0 ? kxw::Format(kind.text, kind.count) : QString());
        summary->EnableWindow(any && kind.ticked);
    }
}

void KxPlanDialog::RefreshScaleText()
{
    if (kxw::Wnd* text = GetDlgItem(kScaleText)) text->SetWindowText(m_geometry.ScaleText());
    if (m_sheetIndex >= 0 || m_nameEdited) return;
    m_name = m_geometry.NameProposal();
    if (kxw::Wnd* name = GetDlgItem(kNameId)) name->SetWindowText(m_name);
}

int KxPlanDialog::ShowProcess(double percent)
{
    if (!IsProcessRunning()) return 1;
    const int whole = static_cast<int>(std::lround(percent));
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    if (whole == m_lastPercent && now - m_lastPump < kxplandialog::kPumpMs) return GetContinueFlag();
    m_lastPercent = whole;
    m_lastPump = now;
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgressId)) bar->SetPos(whole);
    return KxTaskDialog::ShowProcess(percent);
}

void KxPlanDialog::OnOK()
{
    if (IsProcessRunning()) {
        ConfirmAbort(1);
        return;
    }
    if (!UpdateData(true) || !m_pBase) return;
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
    request.cotes = kxplandialog::Loaded<KxPlanCotesParams>();
    request.lines = kxplandialog::Loaded<KxPlanLinesParams>();
    request.attributeNames = m_attributeNames;
    request.projectPath = m_pBase->GetOwnPath();
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetWindowText(kxw::LoadString(kxplantexts::kAbortButton));
    StartProcess(kxplantexts::kAbortQuestion, 0);
    m_lastPercent = -1;
    KxPlanRun run(*m_pBase, *doc, m_pointTypes, m_lineTypes, *m_pFeedback);
    const KxPlanRun::Result result = run.Run(request);
    EndProcess(0);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetWindowText(QStringLiteral("OK"));
    if (result == KxPlanRun::NotStarted) return;
    m_drawnSheet = run.GetSheetIndex();
    kxplansettingsio::Save(kxplandialog::Persist(), KxPlanSettings::kScope,
                           QString::fromUtf16(KxPlanSettings::kSection), m_settings, *m_pFeedback);
    if (m_drawnSheet >= 0 && !m_doc) {
        if (KxDrawApp* app = KxDrawApp::GetDrawApp())
            if (KxDrawFrame* frame = app->GetDrawFrame(0)) frame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);
    }
    KxTaskDialog::OnOK();
}

void KxPlanDialog::OnCancel()
{
    if (IsProcessRunning()) {
        ConfirmAbort(1);
        return;
    }
    KxTaskDialog::OnCancel();
}
