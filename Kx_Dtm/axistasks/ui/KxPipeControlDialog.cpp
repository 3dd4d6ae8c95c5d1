#include "axistasks/ui/KxPipeControlDialog.h"

#include "api/KxDtm.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisDraw.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QPen>

#include <cmath>

namespace kxpipecontroldialog
{
const QString kSection = QStringLiteral("PipeControlDialog");
constexpr unsigned kLeftPress = 1;
/// The preview mode of the object-type buttons: the type's description.
constexpr int kPreviewMode = 2;
/// A parallel closer than this to the alignment (or to the other one) is not drawn (m).
constexpr double kDrawnParallel = 0.001;

double ReadNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? 0.0 : GetDouble(trimmed, 0, 0, 1);
}
} // namespace kxpipecontroldialog

KXW_REGISTER_RESOURCES(KxPipeControlDialog)
{
    using D = KxPipeControlDialog;
    kxw::Dlg d(D::kTemplateId, QStringLiteral("Leitungskontrolle (BRESKE)"));
    d.font(u"Microsoft Sans Serif", 8).size(236, 214);
    d.label(-1, u"&Leitungsachse").at(7, 9, 70, 8).dropList(D::kAxisList).at(80, 7, 149, 80);
    d.label(-1, u"Max. Abstand links (m)").at(7, 27, 90, 8).edit(D::kLeft).at(100, 25, 50, 12);
    d.label(-1, u"Max. Abstand rechts (m)").at(7, 43, 90, 8).edit(D::kRight).at(100, 41, 50, 12);
    d.label(-1, u"Rohrdurchmesser (m)").at(7, 59, 90, 8).edit(D::kDiameter).at(100, 57, 50, 12);
    d.label(-1, u"Mutterbodendicke (m)").at(7, 75, 90, 8).edit(D::kSoil).at(100, 73, 50, 12);
    d.label(-1, u"Toleranz in Lage (m)").at(7, 91, 90, 8).edit(D::kToleranceHz).at(100, 89, 50, 12);
    d.label(-1, u"Toleranz in Höhe (m)").at(7, 107, 90, 8).edit(D::kToleranceVt).at(100, 105, 50, 12);
    d.label(-1, u"Nahtpunkte").at(7, 127, 90, 8).button(D::kSeamType, u"Objektart...").at(100, 124, 129, 14);
    d.radio(D::kPolylines, u"&Polylinien (Objektart)", kxw::tpl::Group | kxw::tpl::TabStop).at(7, 146, 90, 10);
    d.radio(D::kDtm, u"&DGM").at(7, 160, 90, 10);
    d.button(D::kTerrainType, u"Objektart...").at(100, 144, 129, 14);
    d.defButton(IDOK, u"Berechnen").at(7, 193, 70, 14);
    d.button(D::kResult, u"Ergebnis...").at(83, 193, 70, 14);
    d.button(D::kClose, u"Schließen").at(159, 193, 70, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxPipeControlDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxPipeControlDialog::kAxisList, &KxPipeControlDialog::OnAxisSelected)
    .onControl(kxm::EN_CHANGE, KxPipeControlDialog::kLeft, &KxPipeControlDialog::OnRangeChanged)
    .onControl(kxm::EN_CHANGE, KxPipeControlDialog::kRight, &KxPipeControlDialog::OnRangeChanged)
    .onControl(kxm::EN_CHANGE, KxPipeControlDialog::kDiameter, &KxPipeControlDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPipeControlDialog::kToleranceHz, &KxPipeControlDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPipeControlDialog::kToleranceVt, &KxPipeControlDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPipeControlDialog::kSoil, &KxPipeControlDialog::OnValueChanged)
    .onControl(kxm::BN_CLICKED, KxPipeControlDialog::kSeamType, &KxPipeControlDialog::OnSeamType)
    .onControl(kxm::BN_CLICKED, KxPipeControlDialog::kTerrainType, &KxPipeControlDialog::OnTerrainType)
    .onControl(kxm::BN_CLICKED, KxPipeControlDialog::kPolylines, &KxPipeControlDialog::OnTerrainMode)
    .onControl(kxm::BN_CLICKED, KxPipeControlDialog::kDtm, &KxPipeControlDialog::OnTerrainMode)
    .onControl(kxm::BN_CLICKED, KxPipeControlDialog::kResult, &KxPipeControlDialog::OnShowResult)
    .onControl(kxm::BN_CLICKED, KxPipeControlDialog::kClose, &KxPipeControlDialog::OnClose);

KxPipeControlDialog::KxPipeControlDialog(KxCoorBase* project, KxAxesFacade& axes, KxAxis* axis, kxw::Wnd* parent,
                                         KxFeedback* feedback)
    : KxTaskDialog(kTemplateId, parent), m_axes(axes), m_pAxis(axis)
{
    SetFeedback(feedback);
    m_pBase = project;
    m_nWanted = kWantAxis;
    KxObjectTypes::ResetObjInfo(&m_seamType);
    KxObjectTypes::ResetObjInfo(&m_terrainType);
    Create(kTemplateId, parent);
}

KxPipeControlDialog::~KxPipeControlDialog() = default;

KxReports* KxPipeControlDialog::Reports() const
{
    return m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
}

void KxPipeControlDialog::EnableCtrl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxPipeControlDialog::OnInitDialog()
{
    using namespace kxpipecontroldialog;
    LoadINI(QStringLiteral("LEFT"), &m_left);
    LoadINI(QStringLiteral("RIGHT"), &m_right);
    LoadINI(QStringLiteral("DIAMETER"), &m_diameter);
    LoadINI(QStringLiteral("CJOINT"), &m_seamText);
    LoadINI(QStringLiteral("TOLHZ"), &m_toleranceHz);
    LoadINI(QStringLiteral("TOLVT"), &m_toleranceVt);
    LoadINI(QStringLiteral("TERRAINMODE"), &m_terrainMode);
    LoadINI(QStringLiteral("CTERRAIN"), &m_terrainText);
    LoadINI(QStringLiteral("SOIL"), &m_soil);
    LoadINI(2, kSection);
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes()) {
        types->ObjInfoFromString(m_seamText, &m_seamType, 0, 1);
        types->ObjInfoFromString(m_terrainText, &m_terrainType, 0, 1);
    }
    KxTaskDialog::OnInitDialog();
    FillAxes();
    SetAxis(m_pAxis);
    InitDraw(0);
    m_pPreview = std::make_unique<KxObjectTypePreview>(*this);
    ShowTypes();
    EnableCtrl(kResult, false);
    KxProject* project = GetProject();
    const auto* dtm = project ? dynamic_cast<const KxDtm*>(project->GetFacade(KxCoorFacadeKind::Dtm)) : nullptr;
    if (!dtm || !dtm->IsValid()) {
        m_terrainMode = 0;
        EnableCtrl(kDtm, false);
    }
    UpdateData(false);
    m_bStarted = true;
    OnTerrainMode();
    return true;
}

void KxPipeControlDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kLeft, m_left);
    kxw::DDX_Text(dx, kRight, m_right);
    kxw::DDX_Text(dx, kDiameter, m_diameter);
    kxw::DDX_Text(dx, kToleranceHz, m_toleranceHz);
    kxw::DDX_Text(dx, kToleranceVt, m_toleranceVt);
    kxw::DDX_Text(dx, kSoil, m_soil);
    kxw::DDX_Radio(dx, kPolylines, m_terrainMode);
}

void KxPipeControlDialog::FillAxes()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisList);
    if (!box) return;
    for (std::int64_t i = 0; i < m_axes.GetCount(); ++i) {
        KxAxis* axis = m_axes.GetAxis(i);
        if (!axis) continue;
        const int item = box->AddString(axis->GetName());
        if (item < 0) break;
        box->SetItemData(item, std::int64_t(reinterpret_cast<std::intptr_t>(axis)));
    }
}

void KxPipeControlDialog::SetAxis(KxAxis* axis)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisList);
    if (!box) return;
    int chosen = 0;
    for (int item = 0; item < box->GetCount(); ++item)
        if (axis && reinterpret_cast<KxAxis*>(std::intptr_t(box->GetItemData(item))) == axis) chosen = item;
    box->SetCurSel(chosen);
    m_pAxis = GetAxis();
    KxProject* project = GetProject();
    if (project && m_pAxis) project->ActivateAxis(m_axes.GetAxis(m_pAxis));
}

KxAxis* KxPipeControlDialog::GetAxis() const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisList);
    if (!box || box->GetCurSel() < 0) return nullptr;
    return reinterpret_cast<KxAxis*>(std::intptr_t(box->GetItemData(box->GetCurSel())));
}

void KxPipeControlDialog::ShowTypes()
{
    if (!m_pPreview) return;
    m_pPreview->SetPreview(kSeamType, m_seamType, kxpipecontroldialog::kPreviewMode);
    m_pPreview->SetPreview(kTerrainType, m_terrainType, kxpipecontroldialog::kPreviewMode);
}

KxPipeControlOptions KxPipeControlDialog::ReadOptions() const
{
    using kxpipecontroldialog::ReadNumber;
    KxPipeControlOptions options;
    options.left = ReadNumber(GetTextOf(kLeft));
    options.right = ReadNumber(GetTextOf(kRight));
    options.diameter = ReadNumber(GetTextOf(kDiameter));
    options.soil = ReadNumber(GetTextOf(kSoil));
    options.toleranceHz = ReadNumber(GetTextOf(kToleranceHz));
    options.toleranceVt = ReadNumber(GetTextOf(kToleranceVt));
    options.terrainMode = GetCheckOf(kDtm) ? 1 : 0;
    options.seamType = m_seamType;
    options.terrainType = m_terrainType;
    return options;
}

// ---- Changes --------------------------------------------------------------------------------------------------

void KxPipeControlDialog::Due()
{
    EnableCtrl(IDOK, true);
    EnableCtrl(kResult, false);
}

void KxPipeControlDialog::OnAxisSelected()
{
    if (!m_bStarted) return;
    SetAxis(GetAxis());
    Due();
    InitDraw(0);
}

void KxPipeControlDialog::OnRangeChanged()
{
    if (!m_bStarted) return;
    InitDraw(0);
    Due();
}

void KxPipeControlDialog::OnValueChanged()
{
    if (m_bStarted) Due();
}

void KxPipeControlDialog::OnSeamType()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    tag_OBJINFO chosen = m_seamType;
    if (!types || !types->QueryPointInfos(QStringLiteral("Hauptpunkte"), &chosen, Feedback())) return;
    m_seamType = chosen;
    ShowTypes();
    Due();
}

void KxPipeControlDialog::OnTerrainType()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    tag_OBJINFO chosen = m_terrainType;
    if (!types || !types->QueryLineInfos(QStringLiteral("Stationspunkte"), &chosen, Feedback())) return;
    m_terrainType = chosen;
    ShowTypes();
    Due();
}

void KxPipeControlDialog::OnTerrainMode()
{
    m_terrainMode = GetCheckOf(kDtm) ? 1 : 0;
    EnableCtrl(kTerrainType, m_terrainMode == 0);
    if (m_bStarted) Due();
}

// ---- Computing and ending -------------------------------------------------------------------------------------

void KxPipeControlDialog::OnOK()
{
    if (!UpdateData(true)) return;
    const KxPipeControlOptions options = ReadOptions();
    m_pControl = std::make_unique<KxPipeControl>(Feedback());
    const KxPipeControl::Refusal refusal = m_pControl->Check(m_pAxis, options);
    if (refusal != KxPipeControl::kAccepted) {
        GotoDlgCtrl(refusal == KxPipeControl::kBadBand ? kLeft : kAxisList, 0);
        return;
    }
    KxProject* project = GetProject();
    if (!project || !m_pControl->Compute(*project, *m_pAxis, options, Reports())) return;
    EnableCtrl(IDOK, false);
    EnableCtrl(kResult, true);
    GotoDlgCtrl(kResult, 0);
}

void KxPipeControlDialog::OnShowResult()
{
    if (KxReports* reports = Reports()) reports->ShowListReport();
    SetFocus();
}

void KxPipeControlDialog::OnClose()
{
    UpdateData(true);
    m_seamText = KxObjectTypes::ObjInfoToString(m_seamType);
    m_terrainText = KxObjectTypes::ObjInfoToString(m_terrainType);
    SaveINI(1);
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(1);
    EndTask();
    KxTaskDialog::OnOK();
}

void KxPipeControlDialog::OnCancel()
{
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(0);
    KxTaskDialog::OnCancel();
}

// ---- Clicks and the preview -----------------------------------------------------------------------------------

int KxPipeControlDialog::CatchAxis(std::int64_t index)
{
    KxAxis* axis = index >= 0 ? m_axes.GetAxis(index) : nullptr;
    if (!axis) return 0;
    SetAxis(axis);
    Due();
    InitDraw(0);
    SetFocus();
    return 1;
}

int KxPipeControlDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != kxpipecontroldialog::kLeftPress) return 0;
    const std::int64_t nearest = m_axes.GetNearestAxis(x, y, tolerance, -1);
    return nearest < 0 ? 0 : CatchAxis(nearest);
}

void KxPipeControlDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                               std::uint32_t colour, double)
{
    using namespace kxpipecontroldialog;
    if (!dc || !m_pAxis || !m_bStarted) return;
    const KxPipeControlOptions options = ReadOptions();
    KxAxisDraw::Options line;
    line.markSize = 0.0;
    const QPen previousPen = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    const auto parallel = [&](double offset) {
        line.offset = offset;
        KxAxisDraw::Draw(*dc, *m_pAxis, KxAxisViewParams(), KxAxisDraw::Transform{pixelX, orgX, pixelY, orgY}, line);
    };
    if (std::fabs(options.left) > kDrawnParallel) parallel(options.left);
    if (std::fabs(options.right) > kDrawnParallel && std::fabs(options.right - options.left) > kDrawnParallel)
        parallel(options.right);
    dc->SelectPen(previousPen);
}
