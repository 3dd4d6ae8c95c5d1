/*
 * Computes set-out points along an alignment, at its main points and at a list of stations, with
 * an optional offset and height, and lets the user list, preview and apply them. Member variables
 * mirror the controls; UpdateChecks and FillHeightModes decide what is enabled or offered, while
 * OnExecute packs the members into options and runs the computation. Its points stay in m_pSetout,
 * where Draw shows them and OnApply hands them to the project. A station sub-task, while open,
 * takes over picks and drawing. The flags m_bStarted and m_bWriting keep notifications caused by
 * the code itself from being treated as user input.
 */
#include "axistasks/ui/KxAxisSetOutDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisDraw.h"
#include "axis/ui/KxStationsDialog.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kxaxissetoutdialog
{
const QString kSection = QStringLiteral("AxisSetOutDialog");
const QString kNamesSection = QStringLiteral("IncrementNames");
constexpr unsigned kLeftPress = 1;
/// The smallest offset whose parallel is drawn (m).
constexpr double kDrawnOffset = 0.001;
/// The preview of a point type on its button: the type's description.
constexpr int kDescription = 2;
// The controls that make sense only with a line to stake out; ShowPolygonGroup shows or hides them
// together.
constexpr int kPolygonControls[] = {KxAxisSetOutDialog::kPolygonProtocol, KxAxisSetOutDialog::kPolygonInfo,
                                    KxAxisSetOutDialog::kForward,         KxAxisSetOutDialog::kBackward,
                                    KxAxisSetOutDialog::kExtendLabel,     KxAxisSetOutDialog::kExtend};

// The position of a text is its height mode, and FillHeightModes uses it that way. Inserting or
// moving an entry would shift the modes, which are also kept in the settings as numbers.
QStringList HeightTexts()
{
    return QStringLiteral("Keine Höhe|Achshöhe|Von Deckenbuch|Über Achse|Über Deckenbuch").split(u'|');
}

// True for the two modes that add an entered height; only for these is the height field enabled.
bool WithHeightAbove(int mode)
{
    return mode == KxStakeOutRequest::kGradientPlus || mode == KxStakeOutRequest::kPavementPlus;
}
} // namespace kxaxissetoutdialog

KXW_REGISTER_RESOURCES(KxAxisSetOutDialog)
{
    using D = KxAxisSetOutDialog;
    using namespace kxw::tpl;
    // The caption is left empty because OnInitDialog picks it according to whether there is a
    // line.
    kxw::Dlg d(D::kTemplateId, QString());
    d.font(u"Microsoft Sans Serif", 8).size(220, 236);
    d.label(-1, u"&Bezugsachse").at(7, 9, 60, 8).dropList(D::kAxisBox).at(70, 7, 143, 80);
    d.button(D::kStations, u"&Stationen...").at(7, 25, 60, 14);
    d.label(D::kStationsInfo, QString()).at(70, 28, 143, 8);
    d.label(-1, u"&Achsabstand (m)").at(7, 47, 60, 8).edit(D::kOffset).at(70, 45, 60, 12);
    d.label(-1, u"Punkthöhe").at(7, 63, 60, 8).dropList(D::kHeightMode).at(70, 61, 80, 80);
    d.edit(D::kHeightAbove).at(155, 61, 58, 12);
    d.check(D::kMainPoints, u"&Hauptpunkte/TS").at(7, 81, 80, 10);
    d.check(D::kSaveMainPoints, u"Speichern").at(90, 81, 50, 10);
    d.button(D::kMainPointType, u"Punktart...").at(143, 79, 70, 13);
    d.check(D::kStationPoints, u"Stationspunkte").at(7, 96, 80, 10);
    d.check(D::kSaveStationPoints, u"Speichern").at(90, 96, 50, 10);
    d.button(D::kStationPointType, u"Punktart...").at(143, 94, 70, 13);
    d.label(-1, u"&Namensmaske").at(7, 113, 60, 8).edit(D::kMask).at(70, 111, 80, 12);
    d.check(D::kIncrement, u"Na&me inkrementieren").at(70, 127, 100, 10);
    d.check(D::kProtocol, u"&Protokoll erstellen").at(7, 145, 100, 10);
    d.group(-1, u"Absteckung").at(7, 159, 206, 50);
    d.check(D::kPolygonProtocol, u"Protokoll").at(13, 170, 50, 10);
    d.label(D::kPolygonInfo, QString()).at(70, 171, 140, 8);
    // Forward opens the radio group and the label after Backward opens the next one, so the group
    // has exactly two buttons. DDX_Radio therefore gives 0 for forward and 1 for backward, the
    // values m_direction relies on.
    d.radio(D::kForward, u"&Vorwärts", Group | TabStop).at(13, 182, 50, 10);
    d.radio(D::kBackward, u"&Rückwärts").at(70, 182, 60, 10);
    d.label(D::kExtendLabel, u"Seiten verlängern (m)", Group).at(13, 196, 80, 8);
    d.edit(D::kExtend).at(100, 194, 50, 12);
    d.end();
    d.button(D::kExecute, u"Ausführen").at(7, 216, 60, 14);
    d.button(D::kResult, u"&Ergebnis...").at(80, 216, 60, 14);
    d.button(D::kApply, u"Übernehmen").at(153, 216, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// All check boxes and the name mask share UpdateChecks, which works out every dependent state
// anew. The offset field shares OnAxisChanged with the alignment box, since both change the
// previewed parallel.
KXW_MAP(KxAxisSetOutDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxAxisSetOutDialog::kStations, &KxAxisSetOutDialog::OnStations)
    .onControl(kxm::BN_CLICKED, KxAxisSetOutDialog::kMainPointType, &KxAxisSetOutDialog::OnMainPointType)
    .onControl(kxm::BN_CLICKED, KxAxisSetOutDialog::kStationPointType, &KxAxisSetOutDialog::OnStationPointType)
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

// Prepares everything the controls depend on before Create: the project, the reset point types,
// the line and the computation. A null alignment is allowed; OnInitDialog then takes the first one
// of the project.
KxAxisSetOutDialog::KxAxisSetOutDialog(KxCoorBase* project, KxAxis* axis, kxw::Wnd* parent, std::int64_t line)
    : KxTaskDialog(kTemplateId, parent), m_pAxis(axis)
{
    m_pBase = project;
    m_nWanted = kWantAxis;
    KxObjectTypes::ResetObjInfo(&m_mainInfo);
    KxObjectTypes::ResetObjInfo(&m_stationInfo);
    if (const KxProject* owner = GetProject()) m_line = KxStakeOutLine::FromProject(*owner, line);
    m_pSetout = std::make_unique<KxSetoutPoints>(Feedback());
    // Earlier temporary lists are discarded and one new list is opened for the whole life of the
    // dialog, so each run writes to an already open list. OnApply and OnCancel close it.
    if (KxReports* reports = Reports()) {
        reports->CloseAllTmpLists(0);
        reports->OpenTmpList(1, 0);
    }
    Create(kTemplateId, parent);
}

KxAxisSetOutDialog::~KxAxisSetOutDialog() = default;

// Null when there is no project or it has no alignment facade; callers test for it.
KxAxesFacade* KxAxisSetOutDialog::Axes() const
{
    KxProject* project = GetProject();
    return project ? dynamic_cast<KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

// Null without a project or an alignment. The height modes on offer depend on it, so it is asked
// for afresh whenever the alignment changes.
const KxSurface* KxAxisSetOutDialog::Surface() const
{
    const KxProject* project = GetProject();
    return project && m_pAxis ? m_pAxis->GetSurface(*project) : nullptr;
}

KxReports* KxAxisSetOutDialog::Reports() const
{
    return m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
}

void KxAxisSetOutDialog::EnableCtrl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

// Writing text into an edit field raises the same change notification as typing. The flag makes
// the handlers return meanwhile; otherwise they would read controls that are only partly written
// back into the members.
void KxAxisSetOutDialog::WriteControls()
{
    m_bWriting = true;
    UpdateData(false);
    m_bWriting = false;
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxAxisSetOutDialog::OnInitDialog()
{
    // The texts start from the reset point types, the loads below may replace them, and the result
    // is parsed back into the infos afterwards. The infos themselves are never stored, only these
    // texts.
    m_mainInfoText = KxObjectTypes::ObjInfoToString(m_mainInfo);
    m_stationInfoText = KxObjectTypes::ObjInfoToString(m_stationInfo);
    LoadINI(QStringLiteral("DIST"), &m_offsetText);
    LoadINI(QStringLiteral("TYPE1"), &m_bMainPoints);
    LoadINI(QStringLiteral("BASE1"), &m_bSaveMainPoints);
    LoadINI(QStringLiteral("INFO1"), &m_mainInfoText);
    LoadINI(QStringLiteral("BASE2"), &m_bSaveStationPoints);
    LoadINI(QStringLiteral("INFO2"), &m_stationInfoText);
    LoadINI(QStringLiteral("LEVEL"), &m_heightMode);
    LoadINI(QStringLiteral("ABOVE"), &m_aboveText);
    LoadINI(QStringLiteral("STAKE"), &m_bPolygonProtocol);
    LoadINI(QStringLiteral("BACK"), &m_direction);
    LoadINI(QStringLiteral("EXTEND"), &m_extendText);
    LoadINI(QStringLiteral("NAMEINC"), &m_bIncrement);
    LoadINI(1, kxaxissetoutdialog::kSection);
    LoadINI(QStringLiteral("ADDPNAME"), &m_mask);
    // The name mask comes from a section of its own under number 2, apart from the dialog's
    // settings under number 1. OnApply saves with number 1.
    LoadINI(2, kxaxissetoutdialog::kNamesSection);
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes()) {
        if (!m_mainInfoText.isEmpty()) types->ObjInfoFromString(m_mainInfoText, &m_mainInfo, 0, 0);
        if (!m_stationInfoText.isEmpty()) types->ObjInfoFromString(m_stationInfoText, &m_stationInfo, 0, 0);
    }
    // Brings a stored number into the range of the two radio buttons: 0 stays 0, and 5 becomes 1.
    m_direction = m_direction ? 1 : 0;
    // Without a line the protocol starts ticked, with a line it starts unticked. This is not a
    // stored setting.
    m_bProtocol = m_line.IsEmpty() ? 1 : 0;
    KxTaskDialog::OnInitDialog();
    SetWindowText(m_line.IsEmpty() ? QStringLiteral("Stationspunkte") : QStringLiteral("Achsabsteckung"));
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (KxAxesFacade* axes = Axes(); axes && box) {
        for (std::int64_t i = 0; i < axes->GetCount(); ++i) {
            KxAxis* axis = axes->GetAxis(i);
            const int item = box->AddString(axis->GetName());
            if (item < 0) break;
            // The item carries the alignment's address, so the box finds it again even when names
            // are equal. The pointers stay owned by the collection.
            box->SetItemData(item, std::int64_t(reinterpret_cast<std::intptr_t>(axis)));
        }
        if (!m_pAxis && axes->GetCount() > 0) m_pAxis = axes->GetAxis(std::int64_t(0));
    }
    WriteControls();
    // Must come before SelectAxis: GetSelectedAxis returns null until this is set, and SelectAxis
    // would then overwrite m_pAxis with null.
    m_bStarted = true;
    SelectAxis(m_pAxis);
    m_pPreview = std::make_unique<KxObjectTypePreview>(*this);
    // Only types that have a description text get a preview; the other buttons keep the caption
    // from the template.
    for (const auto& [button, info] :
         {std::pair{int(kMainPointType), &m_mainInfo}, std::pair{int(kStationPointType), &m_stationInfo}})
        if (!KxObjectTypes::GetPreviewText(info->pObjType, kxaxissetoutdialog::kDescription).isEmpty())
            ShowPointType(button, *info);
    for (const int id : {int(kStationPoints), int(kSaveStationPoints), int(kStationPointType)})
        EnableCtrl(id, false);
    ShowPolygonGroup();
    // Runs after everything is filled, as it derives the enabled states from the controls. Result
    // and apply are then locked until the first successful run.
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
    kxw::DDX_Check(dx, kPolygonProtocol, m_bPolygonProtocol);
    kxw::DDX_Radio(dx, kForward, m_direction);
    kxw::DDX_Text(dx, kExtend, m_extendText);
}

void KxAxisSetOutDialog::ShowPolygonGroup()
{
    const bool shown = !m_line.IsEmpty();
    for (const int id : kxaxissetoutdialog::kPolygonControls)
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(shown ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (shown) SetTextOf(kPolygonInfo, m_line.Info());
}

// ---- The alignment and the heights ----------------------------------------------------------------------------

KxAxis* KxAxisSetOutDialog::GetSelectedAxis() const
{
    if (!m_bStarted) return nullptr;
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (!box || box->GetCurSel() < 0) return nullptr;
    return reinterpret_cast<KxAxis*>(std::intptr_t(box->GetItemData(box->GetCurSel())));
}

// The one place where the alignment changes, whether from the box, a pick or set-up. An alignment
// that is not in the box falls back to item 0. The selection is read back from the box, then
// activated in the project, and the height modes are refilled because they depend on it.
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

// Rebuilds the box with the modes the current alignment offers and keeps the chosen one if it is
// still there. The first call finds the box empty and uses the mode from the settings.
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
        if (!KxSetoutPoints::OffersHeight(mode, m_pAxis, Surface())) continue;
        const int item = box->AddString(texts[mode]);
        // Skipped modes make item and mode differ, so the mode is stored with the item. If modes 2
        // and 4 are not offered, items 0, 1 and 2 carry modes 0, 1 and 3, and a kept mode 3
        // selects item 2. A kept mode that is gone leaves item 0 selected.
        box->SetItemData(item, mode);
        if (mode == kept) chosen = item;
    }
    box->SetCurSel(chosen);
    m_heightMode = int(box->GetItemData(chosen));
    EnableCtrl(kHeightAbove, kxaxissetoutdialog::WithHeightAbove(m_heightMode));
}

void KxAxisSetOutDialog::OnAxisChanged()
{
    // Also reached when the offset is typed. Reselecting the same alignment then refreshes the
    // view, which redraws the parallel with the new offset.
    if (!m_bStarted || m_bWriting) return;
    SelectAxis(GetSelectedAxis());
    EnableCtrl(kExecute, true);
}

void KxAxisSetOutDialog::OnHeightModeChanged()
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kHeightMode);
    if (!box || box->GetCurSel() < 0) return;
    m_heightMode = int(box->GetItemData(box->GetCurSel()));
    EnableCtrl(kHeightAbove, kxaxissetoutdialog::WithHeightAbove(m_heightMode));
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
    EnableCtrl(kMainPointType, keepMain);
    EnableCtrl(kStationPointType, keepStations && stations);
    EnableCtrl(kSaveMainPoints, m_bMainPoints != 0);
    EnableCtrl(kSaveStationPoints, m_bStationPoints && stations);
    EnableCtrl(kStationPoints, stations);
    EnableCtrl(kExecute, m_bMainPoints || (m_bStationPoints && stations));
    UpdateNameIncrement();
}

void KxAxisSetOutDialog::UpdateNameIncrement()
{
    const bool keep = (m_bMainPoints && m_bSaveMainPoints) || (m_bStationPoints && m_bSaveStationPoints);
    // The mask is read from the field, because while the user types m_mask still holds the old
    // text.
    EnableCtrl(kIncrement, keep && KxSetoutPoints::CanIncrement(GetTextOf(kMask)));
}

// ---- The station list sub-task --------------------------------------------------------------------------------

void KxAxisSetOutDialog::OnStations()
{
    // One station sub-task at a time, and none without an alignment to place the stations on.
    if (m_stationsTask.Get() || !GetSelectedAxis()) return;
    m_stationsTask.Start(std::make_unique<KxStationsDialog>(m_pBase, GetSelectedAxis(), GetParent(), this, &m_stations));
}

// Takes over the station list when the sub-task ends. If it delivers no array, the previous
// stations and their info text stay; in both cases the sub-task is retired and the check boxes are
// brought up to date.
kxw::LRESULT KxAxisSetOutDialog::OnEndTaskDialog()
{
    if (!m_stationsTask.Get()) return 0;
    if (const KxDoubleArray* stations = m_stationsTask.Get()->GetArray1()) {
        NotifyChanged(1, nullptr);
        // WriteControls below writes every member to the controls, so what the user has typed must
        // first be fetched or it would be overwritten with older values.
        UpdateData(true);
        m_stations.RemoveAll();
        for (const double station : *stations)
            m_stations.Add(station);
        // The stations and the info text are taken while the sub-task still exists; Retire ends
        // its use.
        m_stationsInfo = m_stationsTask.Get()->FormatInfo();
        m_bStationPoints = m_stations.IsEmpty() ? 0 : 1;
        WriteControls();
        for (const int id : {int(kStationPoints), int(kSaveStationPoints), int(kStationPointType)})
            EnableCtrl(id, m_bStationPoints != 0);
    }
    m_stationsTask.Retire();
    SetHotPlace(0.0, 0.0, 0);
    SetFocus();
    UpdateChecks();
    return 0;
}

// ---- Point types ----------------------------------------------------------------------------------------------

void KxAxisSetOutDialog::OnMainPointType()
{
    ChoosePointType(kMainPointType, QStringLiteral("Hauptpunkte"), m_mainInfo);
}

void KxAxisSetOutDialog::OnStationPointType()
{
    ChoosePointType(kStationPointType, QStringLiteral("Stationspunkte"), m_stationInfo);
}

void KxAxisSetOutDialog::ChoosePointType(int button, const QString& title, tag_OBJINFO& info)
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    // The query works on a copy, so a declined query leaves the type and its preview as they were.
    tag_OBJINFO chosen = info;
    if (!types || !types->QueryPointInfos(title, &chosen, Feedback())) return;
    info = chosen;
    ShowPointType(button, info);
}

void KxAxisSetOutDialog::ShowPointType(int button, const tag_OBJINFO& info)
{
    if (m_pPreview) m_pPreview->SetPreview(button, info, kxaxissetoutdialog::kDescription);
}

// ---- Computing and applying -----------------------------------------------------------------------------------

void KxAxisSetOutDialog::OnExecute()
{
    if (!UpdateData(true)) return;
    // With the station sub-task still open its list is not final, so nothing is computed.
    if (m_stationsTask.Get()) {
        IsClearSubDialog(m_stationsTask.Get());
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
    // The tick alone is not enough: UpdateNameIncrement disables the box when the mask cannot be
    // incremented or no points are saved, and a disabled tick must not count.
    options.increment = m_bIncrement && increment && increment->IsWindowEnabled();
    options.protocol = m_bProtocol != 0;
    options.mainInfo = &m_mainInfo;
    options.stationInfo = &m_stationInfo;
    options.surface = Surface();
    // The sides are listed only when there is a line and its protocol is ticked; otherwise the
    // computation gets a null line.
    const bool sides = m_bPolygonProtocol && !m_line.IsEmpty();
    options.line = sides ? &m_line : nullptr;
    options.backwards = m_direction == 1;
    options.extension = GetDouble(m_extendText, 0, 0, 1);
    std::vector<double> stations(m_stations.begin(), m_stations.end());
    const int stored = m_pSetout->Run(*axis, stations, options, Reports());
    // A negative count means failure and leaves all buttons as they were. Zero is a valid run that
    // merely stored no points, and it goes on to applying.
    if (stored < 0) return;
    if (options.increment) {
        // An incrementing run moves the mask on in the options. Writing it back makes the next run
        // continue from there.
        m_mask = options.mask;
        WriteControls();
    }
    if (stored > 0 && (options.saveMainPoints || options.saveStationPoints)) NotifyChanged(0, nullptr);
    // Locks a repeat with unchanged input; changing the alignment, offset, height mode, a tick or
    // the mask can unlock it.
    EnableCtrl(kExecute, false);
    EnableCtrl(kResult, options.protocol || sides);
    EnableCtrl(kApply, true);
    GotoDlgCtrl(kApply, 0);
}

void KxAxisSetOutDialog::OnShowResult()
{
    if (KxReports* reports = Reports()) reports->ShowListReport();
}

// Applies the points if there are any, then keeps the listing, saves the settings and closes the
// dialog. The temporary lists are closed with 1 here and with 0 in OnCancel.
void KxAxisSetOutDialog::OnApply()
{
    UpdateData(true);
    if (KxProject* project = GetProject(); project && m_pSetout->Points()) {
        m_pSetout->Apply(*project);
        EndTask();
    }
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(1);
    // The settings hold the point types as text, so the texts must be renewed from the chosen
    // types before SaveINI.
    m_mainInfoText = KxObjectTypes::ObjInfoToString(m_mainInfo);
    m_stationInfoText = KxObjectTypes::ObjInfoToString(m_stationInfo);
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
    return m_stationsTask.Get() ? m_stationsTask.Get()->Wanted() : unsigned(kWantAxis);
}

// Returns 1 when the pick was used and 0 for an unknown index. SelectAxis does not touch the
// execute button, so it is set here by the same rule as in UpdateChecks.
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
    if (m_stationsTask.Get()) return m_stationsTask.Get()->CatchCoords(x, y, tolerance, flags);
    if (flags != kxaxissetoutdialog::kLeftPress) return 0;
    KxAxesFacade* axes = Axes();
    // Without alignments, or with none within the tolerance, the index is negative and the click
    // is left unused.
    const std::int64_t nearest = axes ? axes->GetNearestAxis(x, y, tolerance, -1) : -1;
    return nearest < 0 ? 0 : CatchAxis(nearest);
}

void KxAxisSetOutDialog::DrawParallel(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY)
{
    const KxAxis* axis = GetSelectedAxis();
    // Read from the field and not from m_offsetText, which is only refreshed by a full data
    // exchange; the preview so follows the typing.
    const double offset = m_bStarted ? GetDouble(GetTextOf(kOffset), 0, 0, 1) : 0.0;
    // An offset of 0.0005 would lie on the alignment itself and is not drawn, while 0.5 or -0.5
    // is. The negated comparison also rejects a NaN.
    if (!axis || !(std::fabs(offset) > kxaxissetoutdialog::kDrawnOffset)) return;
    KxAxisDraw::Options options;
    options.offset = offset;
    KxAxisDraw::Draw(dc, *axis, KxAxisViewParams(), KxAxisDraw::Transform{pixelX, orgX, pixelY, orgY}, options);
}

// An open sub-task draws alone. Otherwise the parallel comes first, even before any run, followed
// by a circle and the name for each computed point.
void KxAxisSetOutDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double size)
{
    if (m_stationsTask.Get()) {
        m_stationsTask.Get()->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    if (!dc) return;
    DrawParallel(*dc, pixelX, orgX, pixelY, orgY);
    const KxPointArray* points = m_pSetout->Points();
    if (!points || points->GetCount() == 0) return;
    const QPen previousPen = dc->GetPen();
    const QFont previousFont = dc->GetFont();
    KxWinApp* app = KxWinApp::Current();
    const int dpi = app ? app->GetScreenResolution(1) : 96;
    QFont font(QStringLiteral("Arial"));
    // Converts 8 points to pixels, scaled and rounded: at 96 dpi and size 1 this is 10.67 + 0.5,
    // cut to 11. A size of 0 or less counts as 1, and the lower bound of 1 is there because Qt
    // does not accept a pixel size of 0.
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
        // The odd width keeps the mark centred on the point's pixel: a radius of 3 gives 7 pixels,
        // three on each side.
        dc->Ellipse(
            QRect(at.x() - m_nMarkRadius, at.y() - m_nMarkRadius, 2 * m_nMarkRadius + 1, 2 * m_nMarkRadius + 1));
        dc->ExtTextOut(at.x() + 4, at.y() + 4, 0, QRect(), points->GetName(i));
    }
    // Font and pen are restored for whoever uses the device context next.
    dc->SelectFont(previousFont);
    dc->SelectPen(previousPen);
}
