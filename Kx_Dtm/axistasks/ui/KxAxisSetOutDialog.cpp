#include "axistasks/ui/KxAxisSetOutDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/ui/KxStationsDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QObject>
#include <QPen>
#include <QStringList>
#include <QTimer>

#include <cmath>

namespace kxaxissetoutdialog
{
const QString kSection = QStringLiteral("AxisSetOutDialog");
const QString kNamesSection = QStringLiteral("IncrementNames");
constexpr unsigned kLeftPress = 1;

QStringList HeightTexts()
{
    return QStringLiteral("Keine Höhe|Achshöhe|Von Deckenbuch|Über Achse|Über Deckenbuch").split(u'|');
}

/// Height modes: 1 and 3 need a gradient; 2 and 4 a road surface, which is not offered here yet.
bool Offered(int mode, const KxAxis* axis)
{
    if (mode == KxStakeOutRequest::kNoHeight) return true;
    const bool gradient = axis && axis->GetVtElementCount() > 0;
    return gradient && (mode == KxStakeOutRequest::kGradient || mode == KxStakeOutRequest::kGradientPlus);
}
} // namespace kxaxissetoutdialog

KXW_REGISTER_RESOURCES(KxAxisSetOutDialog)
{
    using D = KxAxisSetOutDialog;
    kxw::Dlg d(D::kTemplateId, QString());
    d.font(u"Microsoft Sans Serif", 8).size(220, 196);
    d.label(-1, u"&Bezugsachse").at(7, 9, 60, 8).dropList(D::kAxisBox).at(70, 7, 143, 80);
    d.button(D::kStations, u"&Stationen...").at(7, 25, 60, 14);
    d.label(D::kStationsInfo, QString()).at(70, 28, 143, 8);
    d.label(-1, u"&Achsabstand (m)").at(7, 47, 60, 8).edit(D::kOffset).at(70, 45, 60, 12);
    d.label(-1, u"Punkthöhe").at(7, 63, 60, 8).dropList(D::kHeightMode).at(70, 61, 80, 80);
    d.edit(D::kHeightAbove).at(155, 61, 58, 12);
    d.check(D::kMainPoints, u"&Hauptpunkte/TS").at(7, 81, 80, 10);
    d.check(D::kSaveMainPoints, u"Speichern").at(100, 81, 60, 10);
    d.check(D::kStationPoints, u"Stationspunkte").at(7, 95, 80, 10);
    d.check(D::kSaveStationPoints, u"Speichern").at(100, 95, 60, 10);
    d.label(-1, u"&Namensmaske").at(7, 113, 60, 8).edit(D::kMask).at(70, 111, 80, 12);
    d.check(D::kIncrement, u"Na&me inkrementieren").at(70, 127, 100, 10);
    d.check(D::kProtocol, u"&Protokoll erstellen").at(7, 145, 100, 10);
    d.button(D::kExecute, u"Ausführen").at(7, 175, 60, 14);
    d.button(D::kResult, u"&Ergebnis...").at(80, 175, 60, 14);
    d.button(D::kApply, u"Übernehmen").at(153, 175, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAxisSetOutDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxAxisSetOutDialog::kStations, &KxAxisSetOutDialog::OnStations)
    .onControl(kxm::BN_CLICKED, KxAxisSetOutDialog::kMainPoints, &KxAxisSetOutDialog::UpdateChecks)
    .onControl(kxm::BN_CLICKED, KxAxisSetOutDialog::kSaveMainPoints, &KxAxisSetOutDialog::UpdateChecks)
    .onControl(kxm::BN_CLICKED, KxAxisSetOutDialog::kStationPoints, &KxAxisSetOutDialog::UpdateChecks)
    .onControl(kxm::BN_CLICKED, KxAxisSetOutDialog::kSaveStationPoints, &KxAxisSetOutDialog::UpdateChecks)
    .onControl(kxm::BN_CLICKED, KxAxisSetOutDialog::kProtocol, &KxAxisSetOutDialog::UpdateChecks)
    .onControl(kxm::BN_CLICKED, KxAxisSetOutDialog::kIncrement, &KxAxisSetOutDialog::UpdateChecks)
    .onControl(kxm::EN_CHANGE, KxAxisSetOutDialog::kMask, &KxAxisSetOutDialog::UpdateChecks)
    .onControl(kxm::BN_CLICKED, KxAxisSetOutDialog::kExecute, &KxAxisSetOutDialog::OnExecute)
    .onControl(kxm::BN_CLICKED, KxAxisSetOutDialog::kResult, &KxAxisSetOutDialog::OnShowResult)
    .onControl(kxm::BN_CLICKED, KxAxisSetOutDialog::kApply, &KxAxisSetOutDialog::OnApply)
    .onControl(kxm::CBN_SELENDOK, KxAxisSetOutDialog::kAxisBox, &KxAxisSetOutDialog::OnAxisChanged)
    .onControl(kxm::EN_CHANGE, KxAxisSetOutDialog::kOffset, &KxAxisSetOutDialog::OnAxisChanged)
    .onControl(kxm::CBN_SELENDOK, KxAxisSetOutDialog::kHeightMode, &KxAxisSetOutDialog::OnHeightModeChanged)
    .on(kxm::TaskEnded, &KxAxisSetOutDialog::OnEndTaskDialog);

KxAxisSetOutDialog::KxAxisSetOutDialog(KxCoorBase* project, KxAxis* axis, kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_pAxis(axis)
{
    m_pBase = project;
    m_nWanted = kWantAxis;
    m_pSetout = std::make_unique<KxSetoutPoints>(Feedback());
    if (KxReports* reports = Reports()) {
        reports->CloseAllTmpLists(0);
        reports->OpenTmpList(1, 0);
    }
    Create(kTemplateId, parent);
}

KxAxisSetOutDialog::~KxAxisSetOutDialog() = default;

KxAxesFacade* KxAxisSetOutDialog::Axes() const
{
    KxProject* project = GetProject();
    return project ? dynamic_cast<KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

KxFeedback& KxAxisSetOutDialog::Feedback()
{
    return m_pFeedback ? *m_pFeedback : m_feedback;
}

KxReports* KxAxisSetOutDialog::Reports() const
{
    return m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
}

void KxAxisSetOutDialog::EnableCtrl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

void KxAxisSetOutDialog::WriteControls()
{
    m_bWriting = true;
    UpdateData(false);
    m_bWriting = false;
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxAxisSetOutDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("DIST"), &m_offsetText);
    LoadINI(QStringLiteral("TYPE1"), &m_bMainPoints);
    LoadINI(QStringLiteral("BASE1"), &m_bSaveMainPoints);
    LoadINI(QStringLiteral("BASE2"), &m_bSaveStationPoints);
    LoadINI(QStringLiteral("LEVEL"), &m_heightMode);
    LoadINI(QStringLiteral("ABOVE"), &m_aboveText);
    LoadINI(QStringLiteral("NAMEINC"), &m_bIncrement);
    LoadINI(1, kxaxissetoutdialog::kSection);
    LoadINI(QStringLiteral("ADDPNAME"), &m_mask);
    LoadINI(2, kxaxissetoutdialog::kNamesSection);
    m_bProtocol = 1;
    KxTaskDialog::OnInitDialog();
    SetWindowText(QStringLiteral("Stationspunkte"));
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (KxAxesFacade* axes = Axes(); axes && box) {
        for (std::int64_t i = 0; i < axes->GetCount(); ++i) {
            KxAxis* axis = axes->GetAxis(i);
            const int item = box->AddString(axis->GetName());
            if (item < 0) break;
            box->SetItemData(item, std::int64_t(reinterpret_cast<std::intptr_t>(axis)));
        }
        if (!m_pAxis && axes->GetCount() > 0) m_pAxis = axes->GetAxis(std::int64_t(0));
    }
    WriteControls();
    m_bStarted = true;
    SelectAxis(m_pAxis);
    for (const int id : {int(kStationPoints), int(kSaveStationPoints)})
        EnableCtrl(id, false);
    UpdateChecks();
    EnableCtrl(kResult, false);
    EnableCtrl(kApply, false);
    return true;
}

void KxAxisSetOutDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kStationsInfo, m_stationsInfo);
    kxw::DDX_Text(dx, kOffset, m_offsetText);
    kxw::DDX_Check(dx, kMainPoints, m_bMainPoints);
    kxw::DDX_Check(dx, kSaveMainPoints, m_bSaveMainPoints);
    kxw::DDX_Check(dx, kStationPoints, m_bStationPoints);
    kxw::DDX_Check(dx, kSaveStationPoints, m_bSaveStationPoints);
    kxw::DDX_Text(dx, kHeightAbove, m_aboveText);
    kxw::DDX_Text(dx, kMask, m_mask);
    kxw::DDX_Check(dx, kIncrement, m_bIncrement);
    kxw::DDX_Check(dx, kProtocol, m_bProtocol);
}

// ---- The alignment and the heights ----------------------------------------------------------------------------

KxAxis* KxAxisSetOutDialog::GetSelectedAxis() const
{
    if (!m_bStarted) return nullptr;
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (!box || box->GetCurSel() < 0) return nullptr;
    return reinterpret_cast<KxAxis*>(std::intptr_t(box->GetItemData(box->GetCurSel())));
}

void KxAxisSetOutDialog::SelectAxis(KxAxis* axis)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (!box) return;
    int chosen = 0;
    for (int item = 0; item < box->GetCount(); ++item)
        if (reinterpret_cast<KxAxis*>(std::intptr_t(box->GetItemData(item))) == axis) chosen = item;
    box->SetCurSel(chosen);
    m_pAxis = GetSelectedAxis();
    KxAxesFacade* axes = Axes();
    if (KxProject* project = GetProject(); project && axes && m_pAxis) {
        project->ActivateAxis(axes->GetAxis(m_pAxis));
        project->RefreshView(5);
    }
    FillHeightModes();
}

void KxAxisSetOutDialog::FillHeightModes()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kHeightMode);
    if (!box) return;
    const int kept =
        box->GetCount() > 0 && box->GetCurSel() >= 0 ? int(box->GetItemData(box->GetCurSel())) : m_heightMode;
    box->ResetContent();
    const QStringList texts = kxaxissetoutdialog::HeightTexts();
    int chosen = 0;
    for (int mode = 0; mode < int(texts.size()); ++mode) {
        if (!kxaxissetoutdialog::Offered(mode, m_pAxis)) continue;
        const int item = box->AddString(texts[mode]);
        box->SetItemData(item, mode);
        if (mode == kept) chosen = item;
    }
    box->SetCurSel(chosen);
    m_heightMode = int(box->GetItemData(chosen));
    EnableCtrl(kHeightAbove,
               m_heightMode == KxStakeOutRequest::kGradientPlus || m_heightMode == KxStakeOutRequest::kPavementPlus);
}

void KxAxisSetOutDialog::OnAxisChanged()
{
    if (!m_bStarted || m_bWriting) return;
    SelectAxis(GetSelectedAxis());
    EnableCtrl(kExecute, true);
}

void KxAxisSetOutDialog::OnHeightModeChanged()
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kHeightMode);
    if (!box || box->GetCurSel() < 0) return;
    m_heightMode = int(box->GetItemData(box->GetCurSel()));
    EnableCtrl(kHeightAbove,
               m_heightMode == KxStakeOutRequest::kGradientPlus || m_heightMode == KxStakeOutRequest::kPavementPlus);
    EnableCtrl(kExecute, true);
}

// ---- Check boxes ----------------------------------------------------------------------------------------------

void KxAxisSetOutDialog::UpdateChecks()
{
    if (!m_bStarted || m_bWriting) return;
    m_bMainPoints = GetCheckOf(kMainPoints);
    m_bStationPoints = GetCheckOf(kStationPoints);
    m_bSaveMainPoints = GetCheckOf(kSaveMainPoints);
    m_bSaveStationPoints = GetCheckOf(kSaveStationPoints);
    m_bProtocol = GetCheckOf(kProtocol);
    const bool stations = !m_stations.IsEmpty();
    const bool keepMain = m_bMainPoints && m_bSaveMainPoints;
    const bool keepStations = m_bStationPoints && m_bSaveStationPoints;
    EnableCtrl(kMask, keepMain || keepStations);
    EnableCtrl(kSaveMainPoints, m_bMainPoints != 0);
    EnableCtrl(kSaveStationPoints, m_bStationPoints && stations);
    EnableCtrl(kStationPoints, stations);
    EnableCtrl(kExecute, m_bMainPoints || (m_bStationPoints && stations));
    UpdateNameIncrement();
}

void KxAxisSetOutDialog::UpdateNameIncrement()
{
    const bool keep = (m_bMainPoints && m_bSaveMainPoints) || (m_bStationPoints && m_bSaveStationPoints);
    EnableCtrl(kIncrement, keep && KxSetoutPoints::CanIncrement(GetTextOf(kMask)));
}

// ---- The station list sub-task --------------------------------------------------------------------------------

void KxAxisSetOutDialog::OnStations()
{
    if (m_pStationsDlg || !GetSelectedAxis()) return;
    m_pStationsDlg = std::make_unique<KxStationsDialog>(m_pBase, GetSelectedAxis(), GetParent(), this, &m_stations);
}

kxw::LRESULT KxAxisSetOutDialog::OnEndTaskDialog()
{
    if (!m_pStationsDlg) return 0;
    if (const KxDoubleArray* stations = m_pStationsDlg->GetArray1()) {
        NotifyChanged(1, nullptr);
        UpdateData(true);
        m_stations.RemoveAll();
        for (const double station : *stations)
            m_stations.Add(station);
        m_stationsInfo = m_pStationsDlg->FormatInfo();
        m_bStationPoints = m_stations.IsEmpty() ? 0 : 1;
        WriteControls();
        for (const int id : {int(kStationPoints), int(kSaveStationPoints)})
            EnableCtrl(id, m_bStationPoints != 0);
    }
    // The sub-task is still on the stack of its own end message: it is deleted once that has returned.
    m_endedStations.push_back(std::move(m_pStationsDlg));
    if (!m_pReaper) m_pReaper = std::make_unique<QObject>();
    QTimer::singleShot(0, m_pReaper.get(), [this] { m_endedStations.clear(); });
    SetHotPlace(0.0, 0.0, 0);
    SetFocus();
    UpdateChecks();
    return 0;
}

// ---- Computing and applying -----------------------------------------------------------------------------------

void KxAxisSetOutDialog::OnExecute()
{
    if (!UpdateData(true)) return;
    if (m_pStationsDlg) {
        IsClearSubDialog(m_pStationsDlg.get());
        return;
    }
    KxAxis* axis = GetSelectedAxis();
    if (!axis) return;
    KxSetoutOptions options;
    options.offset = GetDouble(m_offsetText, 0, 0, 1);
    options.heightMode = m_heightMode;
    options.heightAbove = GetDouble(m_aboveText, 0, 0, 1);
    options.mainPoints = m_bMainPoints != 0;
    options.stationPoints = m_bStationPoints != 0;
    options.saveMainPoints = m_bSaveMainPoints != 0;
    options.saveStationPoints = m_bSaveStationPoints != 0;
    options.mask = m_mask;
    const kxw::Wnd* increment = GetDlgItem(kIncrement);
    options.increment = m_bIncrement && increment && increment->IsWindowEnabled();
    options.protocol = m_bProtocol != 0;
    std::vector<double> stations(m_stations.begin(), m_stations.end());
    const int stored = m_pSetout->Run(*axis, stations, options, Reports());
    if (stored < 0) return;
    if (options.increment) {
        m_mask = options.mask;
        WriteControls();
    }
    if (stored > 0 && (options.saveMainPoints || options.saveStationPoints)) NotifyChanged(0, nullptr);
    EnableCtrl(kExecute, false);
    EnableCtrl(kResult, options.protocol);
    EnableCtrl(kApply, true);
    GotoDlgCtrl(kApply, 0);
}

void KxAxisSetOutDialog::OnShowResult()
{
    if (KxReports* reports = Reports()) reports->ShowListReport();
}

void KxAxisSetOutDialog::OnApply()
{
    UpdateData(true);
    if (KxProject* project = GetProject(); project && m_pSetout->Points()) {
        m_pSetout->Apply(*project);
        EndTask();
    }
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(1);
    SaveINI(1);
    KxTaskDialog::OnOK();
}

void KxAxisSetOutDialog::OnCancel()
{
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(0);
    KxTaskDialog::OnCancel();
}

// ---- Picks and the preview ------------------------------------------------------------------------------------

unsigned KxAxisSetOutDialog::Wanted()
{
    return m_pStationsDlg ? m_pStationsDlg->Wanted() : unsigned(kWantAxis);
}

int KxAxisSetOutDialog::CatchAxis(std::int64_t index)
{
    KxAxesFacade* axes = Axes();
    if (index < 0 || !axes || !axes->GetAxis(index)) return 0;
    SelectAxis(axes->GetAxis(index));
    EnableCtrl(kExecute, m_bMainPoints || (m_bStationPoints && !m_stations.IsEmpty()));
    SetFocus();
    return 1;
}

int KxAxisSetOutDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (m_pStationsDlg) return m_pStationsDlg->CatchCoords(x, y, tolerance, flags);
    if (flags != kxaxissetoutdialog::kLeftPress) return 0;
    KxAxesFacade* axes = Axes();
    const std::int64_t nearest = axes ? axes->GetNearestAxis(x, y, tolerance, -1) : -1;
    return nearest < 0 ? 0 : CatchAxis(nearest);
}

void KxAxisSetOutDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double size)
{
    if (m_pStationsDlg) {
        m_pStationsDlg->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    const KxPointArray* points = m_pSetout->Points();
    if (!dc || !points || points->GetCount() == 0) return;
    const QPen previousPen = dc->GetPen();
    const QFont previousFont = dc->GetFont();
    KxWinApp* app = KxWinApp::Current();
    const int dpi = app ? app->GetScreenResolution(1) : 96;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(int(8.0 * dpi / 72.0 * (size > 0.0 ? size : 1.0) + 0.5), 1));
    font.setWeight(QFont::Medium);
    dc->SelectFont(font);
    const QColor pen = kxw::ColorFromRef(colour);
    dc->SelectPen(QPen(pen, 1));
    dc->SetTextColor(pen);
    for (std::int64_t i = 0; i < points->GetCount(); ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        points->GetPoint(i, &x, &y, &z);
        const QPoint at = GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
        dc->Ellipse(
            QRect(at.x() - m_nMarkRadius, at.y() - m_nMarkRadius, 2 * m_nMarkRadius + 1, 2 * m_nMarkRadius + 1));
        dc->ExtTextOut(at.x() + 4, at.y() + 4, 0, QRect(), points->GetName(i));
    }
    dc->SelectFont(previousFont);
    dc->SelectPen(previousPen);
}
