#include "wizard/ui/KxDesignDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxNetFacade.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "rules/KxNetAccuracyRules.h"
#include "rules/KxNetWeightRule.h"
#include "rules/ui/KxStanBlDialog.h"
#include "rules/ui/KxStanDiDialog.h"
#include "rules/ui/KxStanHoDialog.h"
#include "rules/ui/KxStanNiDialog.h"
#include "rules/ui/KxStanRiDialog.h"
#include "rules/ui/KxStanZwDialog.h"
#include "utilities/KxNumbers.h"

#include <QPen>

#include <algorithm>
#include <initializer_list>

KXW_REGISTER_RESOURCES(KxDesignDialog)
{
    using D = KxDesignDialog;
    // The two pages share one area: page 1 the type, title and rules, page 2 the stations and their targets.
    kxw::Dlg d(D::kTemplate, u"Geplantes Netz");
    d.font(u"Microsoft Sans Serif", 8).style(kxw::ws::DsSetFont).size(260, 276);
    d.label(D::kTypeLabel, u"Netz&art:").at(7, 9, 60, 8).dropList(D::kType).at(70, 7, 120, 80);
    d.label(D::kTitleLabel, u"&Titel:").at(7, 25, 60, 8).edit(D::kTitle).at(70, 23, 183, 12);
    d.button(D::kCoordinateSystem, u"&Koordinatensystem...").at(70, 39, 100, 14);
    d.group(D::kStandardErrors, u"Standardabweichungen").at(7, 58, 246, 176);
    const char16_t* rules[6] = {u"&Horizontalstrecken...", u"&Richtungen...",  u"&DH (nivelliert)",
                                u"D&H (sonstige)",         u"&Zenitwinkel...", u"&Basislinien..."};
    for (int i = 0; i < 6; ++i)
        d.button(D::kRuleButton + i, rules[i])
            .at(14, 70 + 21 * i, 90, 13)
            .label(D::kRuleText + i, u"")
            .at(110, 72 + 21 * i, 140, 16);
    d.button(D::kRecalcAll, u"!!").at(14, 198, 20, 13);
    d.label(D::kGyroLabel, u"&Kreisel (mgon)").at(40, 200, 78, 8).edit(D::kGyro).at(120, 198, 50, 12);
    d.label(D::kSlopeLabel, u"&Schrägstrecken (mm)").at(40, 216, 78, 8).edit(D::kSlope).at(120, 214, 50, 12);
    d.end();
    d.label(D::kHint, u"Anschlusskoordinaten:").at(7, 240, 100, 8);
    d.label(D::kHintPath, u"-> Netz / Bearbeiten / Anschlusspunkte...").at(110, 240, 143, 8);
    d.placeholder(D::kStations, kxw::Kind::ListView).at(7, 7, 80, 196);
    d.label(D::kStationLabel, u"&Standpunkt:").at(94, 9, 30, 8).edit(D::kStation).at(126, 7, 70, 12);
    d.button(D::kRecalcStation, u"!!").at(199, 7, 16, 13);
    d.button(D::kNextStation, u">>").at(217, 7, 16, 13);
    d.button(D::kDeleteStation, u"X").at(235, 7, 16, 13);
    d.placeholder(D::kTargets, kxw::Kind::ListView).at(94, 24, 159, 110);
    d.group(D::kTargetGroup, u"Zielpunkt").at(94, 138, 159, 96);
    d.label(D::kTargetLabel, u"&Zielpunkt:").at(100, 151, 30, 8).edit(D::kTarget).at(132, 149, 70, 12);
    d.label(D::kGroupLabel, u"&Gruppe").at(206, 151, 22, 8).edit(D::kGroup).at(230, 149, 16, 12);
    const char16_t* kinds[8] = {u"Horizontalstrecke", u"Richtung",      u"Kreiselazimut", u"DH (nivelliert)",
                                u"DH (sonstige)",     u"Schrägstrecke", u"Zenitwinkel",   u"GNSS-Vektor"};
    for (int i = 0; i < 8; ++i)
        d.check(D::kKindCheck + i, kinds[i]).at(100 + 76 * (i % 2), 166 + 12 * (i / 2), 74, 10);
    d.defButton(IDOK, u">>").at(200, 215, 46, 14);
    d.end();
    d.check(D::kDisplayAll, u"&Alle anzeigen").at(7, 208, 84, 10);
    d.check(D::kWriteReport, u"&Protokoll schreiben").at(7, 221, 84, 10);
    d.button(D::kContinue, u"&Weiter").at(150, 255, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(203, 255, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

namespace kxdesigndialog
{
constexpr int kCells = 12;

/// The first twelve cells of a row text joined by "|" (a trailing separator dropped).
QString Normal(const QString& text)
{
    QStringList cells = text.split(u'|');
    while (cells.size() < kCells)
        cells << QString();
    return cells.mid(0, kCells).join(u'|');
}

QString Cell(const QString& text, int n)
{
    return text.section(u'|', n, n);
}

/// The row cell of each kind box (the GNSS box: the first of its three cells).
int CellOfKind(int kind)
{
    return 2 + kind;
}

/// Turns the reacting switch off for a scope and back to its previous state.
class Quiet
{
public:
    explicit Quiet(bool& reacting) : m_reacting(reacting), m_previous(reacting) { reacting = false; }
    ~Quiet() { m_reacting = m_previous; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    bool& m_reacting;
    bool m_previous;
};
} // namespace kxdesigndialog

KXW_MAP(KxDesignDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELCHANGE, KxDesignDialog::kType, &KxDesignDialog::OnTypeChanged)
    .onControl(kxm::BN_CLICKED, KxDesignDialog::kCoordinateSystem, &KxDesignDialog::OnCoordinateSystem)
    .onControlRange(kxm::BN_CLICKED, KxDesignDialog::kRuleButton, KxDesignDialog::kRuleButton + 5,
                    &KxDesignDialog::OnWeightRule)
    .onControl(kxm::BN_CLICKED, KxDesignDialog::kRecalcAll, &KxDesignDialog::OnRecalcAll)
    .onControl(kxm::BN_CLICKED, KxDesignDialog::kRecalcStation, &KxDesignDialog::OnRecalcStation)
    .onControl(kxm::BN_CLICKED, KxDesignDialog::kDeleteStation, &KxDesignDialog::OnDeleteStation)
    .onControl(kxm::BN_CLICKED, KxDesignDialog::kNextStation, &KxDesignDialog::OnNextStation)
    .onControl(kxm::BN_CLICKED, KxDesignDialog::kContinue, &KxDesignDialog::OnContinue)
    .onControl(kxm::BN_CLICKED, KxDesignDialog::kDisplayAll, &KxDesignDialog::OnDisplayAll)
    .onControl(kxm::EN_KILLFOCUS, KxDesignDialog::kStation, &KxDesignDialog::OnStationKillFocus)
    .onControl(kxm::EN_KILLFOCUS, KxDesignDialog::kTarget, &KxDesignDialog::OnTargetKillFocus)
    .onControl(kxm::EN_KILLFOCUS, KxDesignDialog::kGroup, &KxDesignDialog::OnTargetFieldChanged)
    .onControlRange(kxm::BN_CLICKED, KxDesignDialog::kKindCheck, KxDesignDialog::kKindCheck + 7,
                    &KxDesignDialog::OnTargetFieldChanged)
    .onControl(kxm::EN_SETFOCUS, KxDesignDialog::kStation, &KxDesignDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxDesignDialog::kTarget, &KxDesignDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxDesignDialog::kGroup, &KxDesignDialog::OnFieldFocus)
    .onControlRange(kxm::BN_SETFOCUS, KxDesignDialog::kKindCheck, KxDesignDialog::kKindCheck + 7,
                    &KxDesignDialog::OnFieldFocus)
    .on(kxm::ListClick, &KxDesignDialog::OnListClick);

KxDesignDialog::KxDesignDialog(kxw::Wnd* parent, KxCoorBase* base, KxNetFacade& facade, KxFeedback* feedback)
    : KxTaskDialog(kTemplate, parent), m_facade(facade), m_network(facade.GetNetwork()), m_dialogFeedback(this),
      m_pFeedback(feedback ? feedback : &m_dialogFeedback), m_plan(facade.GetProject(), *m_pFeedback)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    m_plan.SetServices(&KxNetFacade::Services());
    Create(kTemplate, parent);
}

KxDesignDialog::~KxDesignDialog()
{
    if (m_targetList) m_targetList->DestroyWindow();
    if (m_stationList) m_stationList->DestroyWindow();
}

void KxDesignDialog::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_CBIndex(dx, kType, m_typeIndex);
    kxw::DDX_Text(dx, kTitle, m_title);
    kxw::DDX_Text(dx, kGyro, m_gyroText);
    kxw::DDX_Text(dx, kSlope, m_slopeText);
    kxw::DDX_Text(dx, kStation, m_stationText);
    kxw::DDX_Text(dx, kTarget, m_targetText);
    kxw::DDX_Text(dx, kGroup, m_groupText);
    for (int i = 0; i < 8; ++i)
        kxw::DDX_Check(dx, kKindCheck + i, m_kinds[static_cast<std::size_t>(i)]);
    kxw::DDX_Check(dx, kDisplayAll, m_displayAll);
    kxw::DDX_Check(dx, kWriteReport, m_writeReport);
}

// ---- Initialisation and pages ----------------------------------------------------------------------------------

bool KxDesignDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("KSIGMA"), &m_gyroText);
    LoadINI(QStringLiteral("DSIGMA"), &m_slopeText);
    LoadINI(2, QStringLiteral("DesignDialog"));
    for (unsigned type = 1; type <= 3; ++type)
        m_possible[type] = m_plan.IsPossible(type);
    if (m_network) {
        m_type = m_network->GetType();
        m_title = m_network->GetTitle();
    } else {
        m_type = m_possible[2] ? 2 : 1;
        m_title = QStringLiteral("Geplantes Netz");
    }
    m_typeIndex = static_cast<int>(m_type) - 1;
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kType))
        for (const QString& part : QStringLiteral("Höhennetz|Lagenetz|Raumnetz").split(u'|'))
            combo->AddString(part);
    const bool focus = KxTaskDialog::OnInitDialog();
    m_stationList = std::make_unique<KxListCtrl>();
    m_targetList = std::make_unique<KxListCtrl>();
    if (!m_stationList->Create(kStations, this, nullptr) || !m_targetList->Create(kTargets, this, nullptr)) {
        m_stationList.reset();
        m_targetList.reset();
        return false;
    }
    m_stationList->SetTitle(QStringLiteral("Standpunkte"), 1.0);
    m_stationList->SetListMode(0, 0);
    const QString unit = KxNetWeightRule::AngleUnit() == 2 ? QStringLiteral("mgon") : QStringLiteral("\"");
    m_targetList->SetTitle(QStringLiteral("Ziel     |Gr|HD | A | G | L | H |SD | V |dX |dY |dZ |"), 1.0);
    const int limits[12] = {KxPointArray::GetNameMaxLen(), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    m_targetList->EnableEdit(
        QStringLiteral("Zielpunkt|Gruppe 0-9|Std.abw. der Strecke (mm)|Std.abw. der Richtung (%1)|Std.abw. des Kreisel"
                       "azimuts (%1)|Std.abw. des Höhenunterschieds (nivelliert, mm)|Std.abw. des Höhenunterschieds "
                       "(sonstige, mm)|Std.abw. der Schrägstrecke (mm)|Std.abw. des Zenitwinkels (%1)|Std.abw. von "
                       "GNSS-dX (mm)|Std.abw. von GNSS-dY (mm)|Std.abw. von GNSS-dZ (mm)|")
            .arg(unit),
        limits, 0, 1, 1);
    m_targetList->SetListMode(0, 0);
    if (auto* edit = GetDlgItemAs<kxw::Edit>(kStation)) edit->SetLimitText(KxPointArray::GetNameMaxLen());
    if (auto* edit = GetDlgItemAs<kxw::Edit>(kTarget)) edit->SetLimitText(KxPointArray::GetNameMaxLen());
    if (auto* edit = GetDlgItemAs<kxw::Edit>(kGroup)) edit->SetLimitText(1);
    if (KxNetWeightRule::AngleUnit() != 2) SetDlgItemText(kGyroLabel, QStringLiteral("&Kreisel (\")"));
    AddToolTips();
    m_page = 1;
    ShowPage();
    OnTypeChanged();
    SetRuleTexts();
    m_reacting = true;
    return focus;
}

void KxDesignDialog::AddToolTips()
{
    m_tips = std::make_unique<KxToolTipCtrl>();
    if (!m_tips->Create(this)) return;
    m_tipTexts =
        QStringLiteral(
            "Nächster Zielpunkt|Alle Standardabweichungen neu berechnen|Standpunkt löschen|Nächster Standpunkt")
            .split(u'|');
    const std::pair<unsigned, int> tools[] = {
        {static_cast<unsigned>(IDOK), 0}, {kRecalcAll, 1}, {kRecalcStation, 1}, {kDeleteStation, 2}, {kNextStation, 3}};
    for (const auto& [id, part] : tools)
        if (kxw::Wnd* control = GetDlgItem(static_cast<int>(id)))
            m_tips->AddWindowTool(control, reinterpret_cast<const char16_t*>(m_tipTexts.at(part).utf16()));
}

void KxDesignDialog::SetRuleTexts()
{
    SetDlgItemText(kRuleText + 0, KxStanDiDialog(std::nullopt, nullptr, false).GetRuleText());
    SetDlgItemText(kRuleText + 1, KxStanRiDialog(std::nullopt, nullptr, false).GetRuleText());
    SetDlgItemText(kRuleText + 2, KxStanNiDialog(std::nullopt, nullptr, false, false).GetRuleText());
    SetDlgItemText(kRuleText + 3, KxStanHoDialog(std::nullopt, nullptr, 1, false).GetRuleText());
    SetDlgItemText(kRuleText + 4, KxStanZwDialog(std::nullopt, nullptr, false).GetRuleText());
    SetDlgItemText(kRuleText + 5, KxStanBlDialog(std::nullopt, nullptr, false).GetRuleText());
}

void KxDesignDialog::Enable(unsigned id, bool enable)
{
    if (kxw::Wnd* item = GetDlgItem(static_cast<int>(id))) item->EnableWindow(enable);
}

void KxDesignDialog::Show(unsigned id, bool show)
{
    if (kxw::Wnd* item = GetDlgItem(static_cast<int>(id))) item->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxDesignDialog::ShowPage()
{
    const bool first = m_page == 1;
    for (unsigned id :
         std::initializer_list<unsigned>{kTypeLabel, kType, kTitleLabel, kTitle, kCoordinateSystem, kStandardErrors,
                                         kGyroLabel, kGyro, kSlopeLabel, kSlope, kRecalcAll, kHint, kHintPath})
        Show(id, first);
    for (unsigned i = 0; i < 6; ++i) {
        Show(kRuleButton + i, first);
        Show(kRuleText + i, first);
    }
    for (unsigned id : std::initializer_list<unsigned>{
             kStations, kTargets, kStationLabel, kStation, kRecalcStation, kNextStation, kDeleteStation, kTargetGroup,
             kTargetLabel, kTarget, kGroupLabel, kGroup, static_cast<unsigned>(IDOK), kDisplayAll, kWriteReport})
        Show(id, !first);
    for (unsigned i = 0; i < 8; ++i)
        Show(kKindCheck + i, !first);
    SetDlgItemText(kContinue, QStringLiteral("&Weiter|&Übernehmen").section(u'|', m_page - 1, m_page - 1));
}

void KxDesignDialog::OnTypeChanged()
{
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kType)) m_typeIndex = combo->GetCurSel();
    m_type = static_cast<unsigned>(std::clamp(m_typeIndex, 0, 2) + 1);
    const bool gnss = m_type == 3 && m_plan.HasValidDatum();
    for (unsigned id : std::initializer_list<unsigned>{kRuleButton + 0, kRuleText + 0, kRuleButton + 1, kRuleText + 1,
                                                       kGyroLabel, kGyro})
        Enable(id, m_type != 1);
    for (unsigned id : std::initializer_list<unsigned>{kRuleButton + 2, kRuleText + 2, kRuleButton + 3, kRuleText + 3})
        Enable(id, m_type != 2);
    for (unsigned id : std::initializer_list<unsigned>{kSlopeLabel, kSlope, kRuleButton + 4, kRuleText + 4})
        Enable(id, m_type == 3);
    Enable(kRuleButton + 5, gnss);
    Enable(kRuleText + 5, gnss);
}

void KxDesignDialog::OnCoordinateSystem()
{
    kxw::Wnd* box = GetDlgItem(kStandardErrors);
    const QPoint at = box ? box->GetWindowRect().topLeft() + QPoint(2, 1) : QPoint();
    if (GetProject() && GetProject()->QueryDatumPages(&at, 7, 4, *m_pFeedback)) OnTypeChanged();
}

void KxDesignDialog::OnWeightRule(unsigned id)
{
    kxw::Wnd* button = GetDlgItem(static_cast<int>(id));
    const std::optional<QPoint> at =
        button ? std::optional<QPoint>(button->GetWindowRect().topLeft() + QPoint(4, 2)) : std::nullopt;
    std::unique_ptr<KxNetRuleDialog> dialog;
    switch (id - kRuleButton) {
    case 0:
        dialog = std::make_unique<KxStanDiDialog>(at, this, false);
        break;
    case 1:
        dialog = std::make_unique<KxStanRiDialog>(at, this, false);
        break;
    case 2:
        dialog = std::make_unique<KxStanNiDialog>(at, this, false, false);
        break;
    case 3:
        dialog = std::make_unique<KxStanHoDialog>(at, this, 1, false);
        break;
    case 4:
        dialog = std::make_unique<KxStanZwDialog>(at, this, false);
        break;
    default:
        dialog = std::make_unique<KxStanBlDialog>(at, this, false);
        break;
    }
    if (dialog->DoModal() == IDOK) SetDlgItemText(kRuleText + (id - kRuleButton), dialog->GetRuleText());
}

bool KxDesignDialog::ReadRules()
{
    OnTypeChanged();
    if (!m_plan.ReadRules(m_type, m_gyroText, m_slopeText)) {
        if (kxw::Wnd* type = GetDlgItem(kType)) type->SetFocus();
        return false;
    }
    // The existing network becomes the first plan once; a later reading keeps the stations as edited.
    if (m_network && !m_page2Reached && m_stations.empty()) m_stations = m_plan.ImportNetwork(*m_network);
    m_edit.reset();
    FillStationList();
    return true;
}

void KxDesignDialog::FillStationList()
{
    if (!m_stationList) return;
    kxdesigndialog::Quiet quiet(m_reacting);
    m_stationList->DeleteAllItems();
    int row = 0;
    for (const KxDesignStation& s : m_stations)
        m_stationList->InsertItem(row++, m_plan.NameOf(s.point), static_cast<std::uint64_t>(s.point));
    m_stationList->InsertItem(row, QStringLiteral("Neu"), 0);
}

void KxDesignDialog::StartDesign()
{
    UpdateData(true);
    int first = 0;
    unsigned kind = 1;
    const std::int64_t active = GetProject() ? GetProject()->GetActiveItem(&kind) : -1;
    if (kind == 0 && active >= 0)
        for (std::size_t i = 0; i < m_stations.size(); ++i)
            if (m_stations[i].point == active) {
                first = static_cast<int>(i);
                break;
            }
    if (!m_page2Reached) {
        m_facade.GetViewShow(m_savedNetShow);
        const int none[11] = {};
        m_facade.SetViewShow(none);
        m_page2Reached = true;
    }
    m_page = 2;
    ShowPage();
    EnableKinds();
    GotoStation(m_network ? first : static_cast<int>(m_stations.size()));
    NotifyChanged(1, nullptr);
    SaveINI(1);
}

void KxDesignDialog::EnableKinds()
{
    const bool gnss = m_type == 3 && m_plan.HasValidDatum();
    const bool enabled[8] = {m_type != 1, m_type != 1, m_type != 1, m_type != 2,
                             m_type != 2, m_type == 3, m_type == 3, gnss};
    for (unsigned i = 0; i < 8; ++i)
        Enable(kKindCheck + i, enabled[i]);
}

// ---- Stations --------------------------------------------------------------------------------------------------

std::int64_t KxDesignDialog::StationPoint() const
{
    return m_edit ? m_edit->point : m_plan.PointOf(GetDlgItemText(kStation));
}

void KxDesignDialog::Beep() const
{
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
}

void KxDesignDialog::GotoStation(int n)
{
    const int count = static_cast<int>(m_stations.size());
    if (n < 0 || n > count || !m_targetList) return;
    {
        kxdesigndialog::Quiet quiet(m_reacting);
        const QString text = n == count ? QString() : m_plan.NameOf(m_stations[static_cast<std::size_t>(n)].point);
        SetDlgItemText(kStation, text);
        m_stationText = text;
        m_stationList->SetCurSel(n);
        m_current = n;
        m_targetList->DeleteAllItems();
        if (n == count) {
            OnOK();
        } else {
            int row = 0;
            for (const KxDesignTarget& t : m_stations[static_cast<std::size_t>(n)].targets)
                InsertRow(row++, m_plan.FormatTarget(t));
            m_targetList->SetCurSel(0);
        }
        LoadTargetFields(0);
        BuildEditStation(true);
        if (kxw::Wnd* field = GetDlgItem(text.isEmpty() ? kStation : kTarget)) field->SetFocus();
        Enable(kRecalcStation, true);
    }
    NotifyChanged(0, nullptr);
}

QStringList KxDesignDialog::TargetRows() const
{
    QStringList rows;
    for (int row = 0; m_targetList && row < m_targetList->GetItemCount(); ++row)
        rows << GetRowText(row);
    return rows;
}

bool KxDesignDialog::BuildEditStation(bool checks)
{
    m_edit.reset();
    if (!m_targetList || m_targetList->GetItemCount() == 0) return true;
    const KxDesignPlan::Built built = m_plan.BuildStation(GetDlgItemText(kStation), TargetRows(), checks);
    if (built.failed) {
        if (built.failedRow >= 0) {
            LoadTargetFields(built.failedRow);
            m_targetList->SetCurSel(built.failedRow);
        }
        return false;
    }
    m_edit = built.station;
    return true;
}

bool KxDesignDialog::CommitStation(int n)
{
    if (!BuildEditStation(true)) return false;
    const int count = static_cast<int>(m_stations.size());
    if (n < count) {
        if (!m_edit) {
            Beep();
            return false;
        }
        KxDesignStation& stored = m_stations[static_cast<std::size_t>(n)];
        if (!m_edit->IsEqual(stored, &KxNetFacade::Services())) stored = std::move(*m_edit);
        m_edit.reset();
        return true;
    }
    if (!m_edit) return true;
    m_stations.push_back(std::move(*m_edit));
    m_edit.reset();
    kxdesigndialog::Quiet quiet(m_reacting);
    m_stationList->SetItemText(n, 0, m_plan.NameOf(m_stations.back().point));
    m_stationList->SetKey(n, static_cast<std::uint64_t>(m_stations.back().point));
    m_stationList->InsertItem(n + 1, QStringLiteral("Neu"), 0);
    return true;
}

void KxDesignDialog::OnStationChosen(int row)
{
    if (CommitStation(m_current))
        GotoStation(row);
    else
        m_stationList->SetCurSel(m_current);
}

void KxDesignDialog::OnNextStation()
{
    if (CommitStation(m_current)) GotoStation(m_current + 1);
}

void KxDesignDialog::OnDeleteStation()
{
    if (m_current >= static_cast<int>(m_stations.size())) {
        Beep();
        return;
    }
    m_stations.erase(m_stations.begin() + m_current);
    {
        kxdesigndialog::Quiet quiet(m_reacting);
        m_stationList->DeleteItem(m_current);
    }
    m_edit.reset();
    GotoStation(m_current);
}

void KxDesignDialog::OnStationKillFocus()
{
    if (!m_reacting || !m_stationList) return;
    const QString text = GetDlgItemText(kStation);
    if (m_current < static_cast<int>(m_stations.size())) m_stationList->SetItemText(m_current, 0, text.trimmed());
    const bool named = m_plan.PointOf(text) >= 0;
    Enable(kRecalcStation, named);
    if (named) BuildEditStation(false);
}

// ---- Target rows -----------------------------------------------------------------------------------------------

QString KxDesignDialog::GetRowText(int row) const
{
    QStringList cells;
    for (int c = 0; c < kxdesigndialog::kCells; ++c)
        cells << m_targetList->GetItemText(row, c);
    return cells.join(u'|');
}

QString KxDesignDialog::GetFieldsText()
{
    if (!UpdateData(true)) return QString();
    const std::int64_t station = StationPoint();
    const std::int64_t target = m_plan.PointOf(m_targetText);
    QStringList cells{m_targetText, m_groupText};
    for (int kind = 0; kind < 7; ++kind) {
        const KxDesignTarget::Planned slot = KxDesignPlan::kRowSlots[static_cast<std::size_t>(kind)];
        cells << (m_kinds[static_cast<std::size_t>(kind)] && target >= 0 ? m_plan.SigmaText(station, target, slot)
                                                                         : QString());
    }
    for (int c = 0; c < 3; ++c) {
        const auto slot = static_cast<KxDesignTarget::Planned>(KxDesignTarget::kBaselineX + c);
        cells << (m_kinds[7] && target >= 0 ? m_plan.SigmaText(station, target, slot) : QString());
    }
    return cells.join(u'|');
}

void KxDesignDialog::LoadTargetFields(int row)
{
    if (!m_targetList || row < 0 || row >= m_targetList->GetItemCount()) return;
    const QString text = GetRowText(row);
    if (!m_plan.IsValidRow(text)) return;
    kxdesigndialog::Quiet quiet(m_reacting);
    m_targetText = kxdesigndialog::Cell(text, 0);
    m_groupText = kxdesigndialog::Cell(text, 1);
    for (int kind = 0; kind < 8; ++kind) {
        const int cell = kxdesigndialog::CellOfKind(kind);
        const KxDesignTarget::Planned slot = KxDesignPlan::kRowSlots[static_cast<std::size_t>(cell - 2)];
        const QString value = kxdesigndialog::Cell(text, cell);
        m_kinds[static_cast<std::size_t>(kind)] =
            !value.trimmed().isEmpty() &&
            KxDesignPlan::CellValue(value, slot) > KxDesignTarget::Tolerance(slot, &KxNetFacade::Services());
    }
    UpdateData(false);
}

void KxDesignDialog::InsertRow(int row, const QString& text)
{
    m_targetList->InsertItem(row, kxdesigndialog::Normal(text));
}

void KxDesignDialog::ReplaceRow(int row, const QString& text)
{
    const QString normal = kxdesigndialog::Normal(text);
    for (int c = 0; c < kxdesigndialog::kCells; ++c)
        m_targetList->SetItemText(row, c, kxdesigndialog::Cell(normal, c));
}

void KxDesignDialog::OnFieldFocus()
{
    OnFocus();
}

void KxDesignDialog::OnTargetKillFocus()
{
    if (!m_reacting || !m_targetList) return;
    const int row = m_targetList->GetCurSel();
    if (row < 0 || !HasFocus(kTarget)) return;
    const QString fields = GetFieldsText();
    if (fields != GetRowText(row)) ReplaceRow(row, fields);
    OnFocus();
}

void KxDesignDialog::OnTargetFieldChanged()
{
    if (!m_reacting || !m_targetList) return;
    if (m_targetList->GetItemCount() == 0) {
        kxdesigndialog::Quiet quiet(m_reacting);
        InsertRow(0, QString());
        m_targetList->SetCurSel(0);
    }
    const int row = m_targetList->GetCurSel();
    if (row >= 0) {
        const QString fields = GetFieldsText();
        if (fields != GetRowText(row)) ReplaceRow(row, fields);
    }
    OnFocus();
}

void KxDesignDialog::OnTargetSelected()
{
    if (!m_reacting || !m_targetList) return;
    const int row = m_targetList->GetCurSel();
    if (row < 0) return;
    if (GetRowText(row) != GetFieldsText() && BuildEditStation(false)) LoadTargetFields(row);
    NotifyChanged(0, nullptr);
}

kxw::LRESULT KxDesignDialog::OnListClick(kxw::ListClick click, kxw::LPARAM list)
{
    if (!m_reacting || !m_stationList || !m_targetList) return 0;
    if (list == m_stationList->GetSafeHwnd().toLParam()) {
        if (click.row >= 0 && click.row != m_current) OnStationChosen(click.row);
    } else if (list == m_targetList->GetSafeHwnd().toLParam()) {
        OnTargetSelected();
    }
    return 0;
}

void KxDesignDialog::OnOK()
{
    if (m_page != 2 || !m_targetList) return;
    const int rows = m_targetList->GetItemCount();
    if (rows > 0) {
        if (m_plan.PointOf(GetDlgItemText(kStation)) < 0) {
            Beep();
            if (kxw::Wnd* field = GetDlgItem(kStation)) field->SetFocus();
            if (rows >= 2) NotifyChanged(0, nullptr);
            return;
        }
        OnTargetFieldChanged();
        const int selected = m_targetList->GetCurSel();
        if (selected < 0 || !m_plan.IsValidRow(GetRowText(selected))) {
            Beep();
            if (kxw::Wnd* field = GetDlgItem(kTarget)) field->SetFocus();
            if (rows >= 2) NotifyChanged(0, nullptr);
            return;
        }
    }
    const int next = m_targetList->GetCurSel() + 1;
    if (next >= m_targetList->GetItemCount()) {
        kxdesigndialog::Quiet quiet(m_reacting);
        InsertRow(next, QString());
        m_targetText.clear();
        SetDlgItemText(kTarget, QString());
    } else if (BuildEditStation(false)) {
        LoadTargetFields(next);
    }
    m_targetList->SetCurSel(next);
    if (kxw::Wnd* field = GetDlgItem(kTarget)) field->SetFocus();
    BuildEditStation(false);
    NotifyChanged(0, nullptr);
}

int KxDesignDialog::CatchPoint(std::int64_t index)
{
    if (!m_reacting || m_page != 2 || !GetProject()) return 0;
    const QString name = GetProject()->GetPointName(index, 1).trimmed();
    if (HasFocus(kStation)) {
        SetDlgItemText(kStation, name);
        OnStationKillFocus();
        GotoCtrl(kTarget, 0, 0, 0);
        OnFocus();
        return 1;
    }
    bool target = HasFocus(kTarget) || HasFocus(kGroup);
    for (unsigned i = 0; i < 8; ++i)
        target = target || HasFocus(kKindCheck + i);
    if (!target) return 1;
    const int row = m_targetList->GetCurSel();
    if (row >= 0) m_targetList->SetItemText(row, 0, name);
    SetDlgItemText(kTarget, name);
    OnTargetFieldChanged();
    BuildEditStation(false);
    GotoCtrl(IDOK, 0, 0, 0);
    NotifyChanged(0, nullptr);
    return 1;
}

void KxDesignDialog::OnRecalcStation()
{
    if (!m_targetList) return;
    const std::int64_t station = StationPoint();
    for (int row = 0; row < m_targetList->GetItemCount(); ++row) {
        const QString text = GetRowText(row);
        const QString rebuilt = kxdesigndialog::Normal(m_plan.Recalculate(text, station));
        if (rebuilt != text) ReplaceRow(row, rebuilt);
    }
    OnFocus();
}

void KxDesignDialog::OnRecalcAll()
{
    UpdateData(true);
    if (!ReadRules()) return;
    {
        kxdesigndialog::Quiet quiet(m_reacting);
        bool changed = false;
        for (KxDesignStation& station : m_stations) {
            SetDlgItemText(kStation, m_plan.NameOf(station.point));
            for (KxDesignTarget& target : station.targets) {
                const QString text = kxdesigndialog::Normal(m_plan.FormatTarget(target));
                const QString rebuilt = kxdesigndialog::Normal(m_plan.Recalculate(text, station.point));
                if (rebuilt == text) continue;
                target = m_plan.ParseTarget(rebuilt);
                changed = true;
            }
        }
        if (!changed) m_pFeedback->Ask(KxDesignPlan::Module(), 0, 1050, 0, 1004u);
    }
    StartDesign();
}

void KxDesignDialog::OnDisplayAll()
{
    UpdateData(true);
    NotifyChanged(0, nullptr);
}

// ---- Apply and end -----------------------------------------------------------------------------------------------

void KxDesignDialog::OnContinue()
{
    if (m_page == 1) {
        UpdateData(true);
        if (ReadRules()) StartDesign();
        return;
    }
    if (!UpdateData(true) || !CommitStation(m_current)) return;
    if (m_stations.empty()) {
        m_pFeedback->Ask(KxDesignPlan::Module(), 0, 1085, 0,
                         QStringLiteral("Es gibt keinen Beobachtungsplan, der übernommen werden könnte."));
        return;
    }
    if (!m_facade.CreatePlan(m_type, m_stations, m_title, *m_pFeedback)) return;
    m_network = nullptr; // replaced by the planned network
    if (m_writeReport) WriteReport();
    EndTask();
    KxTaskDialog::OnOK();
}

void KxDesignDialog::WriteReport()
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports || !GetProject()) return;
    if (!ListAccuracyRules(*reports, QStringLiteral("Network.CreatePlan1"), m_title, m_type, m_plan.GyroSigma(),
                           m_plan.SlopeSigma()))
        return;
    for (const KxDesignStation& station : m_stations)
        if (!station.ListPlan(*reports, *GetProject(), KxCoreServices::Get())) return;
}

void KxDesignDialog::PostNcDestroy()
{
    if (m_page2Reached) {
        m_facade.SetViewShow(m_savedNetShow);
        m_page2Reached = false;
    }
    KxTaskDialog::PostNcDestroy();
}

// ---- Drawing -----------------------------------------------------------------------------------------------------

void KxDesignDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                          double)
{
    SetHotPlace(0, 0, 0);
    KxProject* project = GetProject();
    if (!dc || m_page != 2 || !project || !m_targetList) return;
    KxPointArray& points = *project->GetPointArray();
    auto at = [&](std::int64_t point) {
        KxPoint p;
        double z = 0;
        points.GetPoint(point, &p, &z);
        return GetDrawPoint(p, pixelX, orgX, pixelY, orgY);
    };
    auto line = [&](std::int64_t from, std::int64_t to) {
        dc->MoveTo(at(from));
        dc->LineTo(at(to));
    };
    if (m_displayAll)
        for (const KxDesignStation& s : m_stations)
            for (const KxDesignTarget& t : s.targets)
                line(s.point, t.point);
    const std::int64_t station = m_plan.PointOf(GetDlgItemText(kStation));
    if (!m_edit || station < 0) return;
    std::uint32_t active = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) active = layers->GetActiveColor(colour);
    const QPen previous = dc->GetPen();
    QPen pen(kxw::ColorFromRef(active), 1);
    pen.setStyle(Qt::DotLine);
    dc->SelectPen(pen);
    for (int row = 0; row < m_targetList->GetItemCount(); ++row) {
        const std::int64_t target = m_plan.PointOf(m_targetList->GetItemText(row, 0));
        if (target >= 0) line(station, target);
    }
    const int selected = m_targetList->GetCurSel();
    const std::int64_t current = selected >= 0 ? m_plan.PointOf(m_targetList->GetItemText(selected, 0)) : -1;
    if (current >= 0) {
        dc->SelectPen(QPen(kxw::ColorFromRef(active), 1));
        line(station, current);
    }
    dc->SelectPen(previous);
}
