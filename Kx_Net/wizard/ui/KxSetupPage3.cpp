/*
 * Lets the user choose which kinds of observation enter the network, how they are weighted and
 * whether they are reduced. The network kind decides the rows, and the registered templates and
 * the page's bands are both built from them. The ticks live in m_on, indexed by rule kind; the
 * button handlers read the controls into the members, change these, write them back and only then
 * enable controls. Reduction depends on the datum, or in a vertical network on the parameters
 * fetched by OnOrtho. OnOK checks and settles the members, and FillChoice copies them out.
 */
#include "wizard/ui/KxSetupPage3.h"

#include "api/KxDatum.h"
#include "api/KxGeo.h"
#include "api/KxProject.h"
#include "network/KxNetwork.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "rules/KxNetWeightRule.h"
#include "rules/ui/KxStanBlDialog.h"
#include "rules/ui/KxStanDiDialog.h"
#include "rules/ui/KxStanHoDialog.h"
#include "rules/ui/KxStanNiDialog.h"
#include "rules/ui/KxStanRiDialog.h"
#include "rules/ui/KxStanZwDialog.h"
#include "wizard/KxSetupBlock.h"
#include "wizard/ui/KxAdjustControls.h"
#include "wizard/ui/KxSetupDialog.h"
#include "wizard/ui/KxSetupPageBands.h"

namespace kxsetuppage3
{
using R = KxNetWeightRule;
// Each row ties one rule kind to its three control ids. The ids must differ between rows, as the
// spatial page shows all six, and must stay within 28131 to 28156, the range whose clicks the map
// sends to OnRuleButton.
const KxSetupPage3::Row kDistances{R::kDistances, 28131, 28132, 28133};
const KxSetupPage3::Row kDirections{R::kDirections, 28134, 28135, 28136};
const KxSetupPage3::Row kLevelled{R::kLevelled, 28141, 28142, 28143};
const KxSetupPage3::Row kOther{R::kOtherHeights, 28144, 28145, 28146};
const KxSetupPage3::Row kZenith{R::kZenith, 28151, 28152, 28153};
const KxSetupPage3::Row kBaselines{R::kBaselines, 28154, 28155, 28156};

QString ButtonText(int kind)
{
    switch (kind) {
    case R::kDistances:
        return QStringLiteral("&Strecken...");
    case R::kDirections:
        return QStringLiteral("Richtungen...");
    case R::kLevelled:
        return QStringLiteral("&DH (nivelliert)");
    case R::kOtherHeights:
        return QStringLiteral("D&H (sonstige)");
    case R::kZenith:
        return QStringLiteral("&Zenitwinkel...");
    default:
        return QStringLiteral("&Basislinien...");
    }
}

kxw::Dlg Template(unsigned networkKind)
{
    kxw::Dlg d(KxSetupPage3::TemplateOf(networkKind), u"&Beobachtungen");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    // Rows are 20 units apart: two rows put the reduction line at y = 47, the six spatial ones at
    // 127, where its button ends at 141, still above the markers.
    int y = 7;
    for (const KxSetupPage3::Row& row : KxSetupPage3::RowsOf(networkKind)) {
        d.check(static_cast<int>(row.check), u"").at(7, y + 2, 10, 10);
        d.button(static_cast<int>(row.button), ButtonText(row.kind)).at(20, y, 62, 14);
        d.edit(static_cast<int>(row.text), QString(), kxw::Opt{kxw::ws::EsReadOnly}).at(85, y + 1, 125, 12);
        y += 20;
    }
    if (networkKind == KxNetwork::kVertical) {
        d.check(KxSetupPage3::kReduce, u"").at(7, y + 2, 10, 10);
        d.button(KxSetupPage3::kOrtho, u"&Reduktion...").at(20, y, 62, 14);
        d.label(KxSetupPage3::kOrthoText, u"(auf orthometrische Höhen)").at(85, y + 3, 125, 8);
    } else {
        d.check(KxSetupPage3::kReduce, u"Messwerte &reduzieren").at(7, y + 2, 120, 10);
        KxSetupPageBands::AddMarker(d, KxSetupPage3::kReduceMarker, y + 3);
        d.button(KxSetupPage3::kDefinition, u"&Definition...").at(150, y, 60, 14);
    }
    KxSetupPageBands::AddMarker(d, KxSetupPage3::kGrowMarker, 160);
    KxSetupPageBands::AddMarker(d, KxSetupPage3::kButtonMarker, 170);
    d.defButton(IDOK, u"&Weiter >>").at(150, 168, 60, 14);
    return d;
}
} // namespace kxsetuppage3

KXW_REGISTER_RESOURCES(KxSetupPage3)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const unsigned kind : {KxNetwork::kVertical, KxNetwork::kPlan, KxNetwork::kSpatial})
        r.AddDialog(module, kxsetuppage3::Template(kind));
    r.AddString(module, KxSetupPage3::kNoObservations,
                QStringLiteral("Ein Netz ohne Beobachtungen kann nicht aufgebaut werden."));
}

KXW_MAP(KxSetupPage3, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxSetupPage3::kDefinition, &KxSetupPage3::OnDefinition)
    .onControl(kxm::BN_CLICKED, KxSetupPage3::kOrtho, &KxSetupPage3::OnOrtho)
    .onControlRange(kxm::BN_CLICKED, 28131, 28156, &KxSetupPage3::OnRuleButton);

std::vector<KxSetupPage3::Row> KxSetupPage3::RowsOf(unsigned networkKind)
{
    using namespace kxsetuppage3;
    // Whatever is neither vertical nor plan counts as spatial, here and in TemplateOf. The two
    // must agree, or the page would address controls that its template lacks.
    if (networkKind == KxNetwork::kVertical) return {kLevelled, kOther};
    if (networkKind == KxNetwork::kPlan) return {kDistances, kDirections};
    return {kDistances, kDirections, kLevelled, kOther, kZenith, kBaselines};
}

unsigned KxSetupPage3::TemplateOf(unsigned networkKind)
{
    if (networkKind == KxNetwork::kVertical) return kVerticalTemplate;
    return networkKind == KxNetwork::kPlan ? kPlanTemplate : kSpatialTemplate;
}

KxSetupPage3::KxSetupPage3(KxSetupDialog& wizard)
    : KxStepPage(TemplateOf(wizard.Kind())), m_wizard(wizard), m_rows(RowsOf(wizard.Kind()))
{
    AddBands();
}

void KxSetupPage3::AddBands()
{
    using Bands = KxSetupPageBands;
    for (const Row& row : m_rows)
        Bands::AddRow(m_sizeBands, Bands::kFixed,
                      {{row.check, Bands::kFixed}, {row.button, Bands::kFixed}, {row.text, Bands::kStretching}});
    if (m_wizard.Kind() == KxNetwork::kVertical)
        Bands::AddRow(m_sizeBands, Bands::kFixed,
                      {{kReduce, Bands::kFixed}, {kOrtho, Bands::kFixed}, {kOrthoText, Bands::kFixed}});
    else
        Bands::AddRow(m_sizeBands, Bands::kFixed,
                      {{kReduce, Bands::kFixed}, {kReduceMarker, Bands::kStretching}, {kDefinition, Bands::kFixed}});
    // The only row that grows in height; it keeps the observation rows together at the top and the
    // button at the bottom.
    Bands::AddRow(m_sizeBands, Bands::kStretching, {{kGrowMarker, Bands::kStretching}});
    Bands::AddRow(m_sizeBands, Bands::kFixed, {{kButtonMarker, Bands::kStretching}, {IDOK, Bands::kFixed}});
}

KxSetupPage3::~KxSetupPage3() = default;

// The text field's id does not match although it lies in the map's range; callers must expect
// null. The pointer leads into m_rows.
const KxSetupPage3::Row* KxSetupPage3::RowOfControl(unsigned id) const
{
    for (const Row& row : m_rows)
        if (row.check == id || row.button == id) return &row;
    return nullptr;
}

bool KxSetupPage3::ProjectHas(int kind) const
{
    const KxGeo* geo = m_wizard.Geo();
    return geo && geo->HasObsType(kind);
}

bool KxSetupPage3::CanReduce() const
{
    if (!m_wizard.Project().CanReduceObs()) return false;
    // Plan and vertical networks need only the project's consent; a spatial one also needs a geo
    // for which HasData(2) holds.
    if (m_wizard.Kind() != KxNetwork::kSpatial) return true;
    const KxGeo* geo = m_wizard.Geo();
    return geo && geo->HasData(2);
}

void KxSetupPage3::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    // Only the rows of this page are exchanged. Entries of m_on for other kinds keep their value,
    // and FillChoice passes them on as well.
    for (const Row& row : m_rows)
        kxw::DDX_Check(dx, static_cast<int>(row.check), m_on[static_cast<std::size_t>(row.kind)]);
    kxw::DDX_Check(dx, kReduce, m_reduction);
}

bool KxSetupPage3::OnInitDialog()
{
    const bool vertical = m_wizard.Kind() == KxNetwork::kVertical;
    // The members are set before the base class initialises the dialog, so an exchange from there
    // on finds the real start values. Kinds the project lacks start unticked.
    for (const Row& row : m_rows)
        m_on[static_cast<std::size_t>(row.kind)] = ProjectHas(row.kind) ? 1 : 0;
    // The whole && chain is the condition. A vertical network starts at 0, because its reduction
    // first needs a mode from OnOrtho.
    m_reduction = !vertical && m_wizard.Project().CanReduceObs() && KxDatum::PresetReduction() ? 1 : 0;
    const bool focus = KxStepPage::OnInitDialog();
    const KxDatum* datum = m_wizard.Project().GetDatum();
    for (const Row& row : m_rows) {
        ShowRuleText(row);
        // A missing datum locks the baselines just as one that fails IsValid(1) does.
        const bool baselinesLocked = row.kind == KxNetWeightRule::kBaselines && !(datum && datum->IsValid(1));
        EnableRow(row, ProjectHas(row.kind) && !baselinesLocked);
    }
    EnableReduction();
    return focus;
}

bool KxSetupPage3::OnSetActive()
{
    if (m_wizard.Kind() != KxNetwork::kVertical && !m_wizard.Project().CanReduceObs()) m_reduction = 0;
    const bool active = KxStepPage::OnSetActive();
    if (m_wizard.Kind() == KxNetwork::kVertical) {
        // Levelling lines between nodes leave no room for other height differences.
        const bool nodes = m_wizard.GetNodeOption() != 0;
        // Cleared before UpdateData(false) shows it and EnableRow reads it. If the node option is
        // withdrawn later, the row becomes usable again but stays unticked.
        if (nodes) m_on[KxNetWeightRule::kOtherHeights] = 0;
        UpdateData(false);
        EnableRow(kxsetuppage3::kOther, !nodes && ProjectHas(KxNetWeightRule::kOtherHeights));
    }
    EnableReduction();
    return active;
}

void KxSetupPage3::ShowRuleText(const Row& row)
{
    KxNetWeightRule rule(row.kind, true, false);
    SetDlgItemText(static_cast<int>(row.text), rule.GetRuleText());
}

void KxSetupPage3::EnableRow(const Row& row, bool available)
{
    KxAdjustControls::Enable(*this, {row.check, row.button}, available);
    // Reads m_on, not the check box, so the member must be current. An available row with m_on at
    // 0 has a live check box and button but a disabled text.
    KxAdjustControls::Enable(*this, {row.text}, available && m_on[static_cast<std::size_t>(row.kind)]);
}

void KxSetupPage3::EnableReduction()
{
    // Only the check box is switched. The kOrtho button stays usable, so that a vertical page
    // whose m_orthoMode is below 0 can still obtain a mode.
    const bool enable = m_wizard.Kind() == KxNetwork::kVertical ? m_orthoMode >= 0 : CanReduce();
    KxAdjustControls::Enable(*this, {kReduce}, enable);
}

bool KxSetupPage3::RunRuleDialog(int kind, const QPoint& position)
{
    kxw::Wnd* parent = this;
    const bool levelled = ProjectHas(KxNetWeightRule::kLevelled);
    switch (kind) {
    case KxNetWeightRule::kDistances:
        return KxStanDiDialog(position, parent, true).DoModal() == IDOK;
    case KxNetWeightRule::kDirections:
        return KxStanRiDialog(position, parent, true).DoModal() == IDOK;
    case KxNetWeightRule::kLevelled:
        return KxStanNiDialog(position, parent, m_wizard.GetNodeOption() != 0, true).DoModal() == IDOK;
    case KxNetWeightRule::kOtherHeights:
        return KxStanHoDialog(position, parent, levelled ? 1 : 0, true).DoModal() == IDOK;
    case KxNetWeightRule::kZenith:
        return KxStanZwDialog(position, parent, true).DoModal() == IDOK;
    default:
        return KxStanBlDialog(position, parent, true).DoModal() == IDOK;
    }
}

void KxSetupPage3::OnRuleButton(unsigned id)
{
    const Row* row = RowOfControl(id);
    if (!row) return;
    if (id == row->check) {
        OnTick(id);
        return;
    }
    QPoint corner;
    if (kxw::Ctrl* button = GetDlgItem(static_cast<int>(id))) corner = button->GetWindowRect().topLeft() + QPoint(4, 2);
    if (!RunRuleDialog(row->kind, corner)) return;
    // UpdateData(false) below rewrites every check box, so the controls are read first; otherwise
    // a fresh kReduce tick, which has no click handler, would be lost. Confirming a rule also
    // ticks its row, while cancelling leaves the page as it was.
    UpdateData(true);
    m_on[static_cast<std::size_t>(row->kind)] = 1;
    ShowRuleText(*row);
    UpdateData(false);
    EnableRow(*row, true);
    if (m_wizard.Kind() == KxNetwork::kVertical) EnableReduction();
}

void KxSetupPage3::OnTick(unsigned id)
{
    const Row* row = RowOfControl(id);
    if (!row) return;
    UpdateData(true);
    // Check box and button stay enabled, so that the row can be ticked again.
    KxAdjustControls::Enable(*this, {row->text}, m_on[static_cast<std::size_t>(row->kind)] != 0);
}

void KxSetupPage3::OnDefinition()
{
    QPoint corner = GetWindowRect().topLeft() + QPoint(10, 10);
    if (!m_wizard.Project().QueryDatumPages(&corner, 7, 4, m_wizard.Feedback())) return;
    UpdateData(true);
    // The tick is only taken away here; a datum that newly permits reduction enables the box but
    // does not tick it.
    if (!m_wizard.Project().CanReduceObs()) m_reduction = 0;
    UpdateData(false);
    EnableReduction();
}

void KxSetupPage3::OnOrtho()
{
    KxGeo* geo = m_wizard.Geo();
    if (!geo) return;
    UpdateData(true);
    // Local buffers keep a query that returns a negative mode from touching the stored parameters:
    // with mode 1 stored and -1 returned, mode 1, its values and the tick remain. The tick is
    // cleared only when no mode was ever obtained.
    double params[4] = {};
    std::int64_t value = 0;
    const int mode = geo->GetOrthoParameters(params, &value);
    if (mode >= 0) {
        m_orthoMode = mode;
        m_orthoValue = value;
        std::copy(params, params + 4, m_orthoParams);
        m_reduction = 1;
    }
    if (m_orthoMode < 0) m_reduction = 0;
    UpdateData(false);
    EnableReduction();
}

void KxSetupPage3::OnOK()
{
    if (!UpdateData(true)) return;
    bool any = false;
    for (const Row& row : m_rows)
        any = any || m_on[static_cast<std::size_t>(row.kind)] != 0;
    // Returning without the base class call keeps the page open. m_rows.front() is valid because
    // RowsOf returns at least two rows for each kind.
    if (!any) {
        m_wizard.Feedback().Ask(QStringLiteral("SetupDlg"), GetTemplateId(), 1085, 1, unsigned(kNoObservations));
        if (m_wizard.Kind() == KxNetwork::kPlan) GotoDlgCtrl(GetDlgItem(static_cast<int>(m_rows.front().check)));
        return;
    }
    if (m_wizard.Kind() == KxNetwork::kVertical) {
        const KxDatum* datum = m_wizard.Project().GetDatum();
        // Vertical reduction survives only with levelled differences ticked, a datum that passes
        // IsValid(1) and an obtained mode. If just the other height differences are ticked,
        // m_reduction becomes 0 even though the box was ticked.
        const bool keep = IsOn(KxNetWeightRule::kLevelled) && datum && datum->IsValid(1) && m_orthoMode >= 0;
        if (!keep) m_reduction = 0;
    }
    KxStepPage::OnOK();
}

void KxSetupPage3::FillChoice(KxSetupChoice& choice) const
{
    // Copies the members, not the controls, so the values are those of the last UpdateData(true)
    // and of the corrections in OnOK. choice.on needs at least as many entries as m_on, and
    // orthoParams at least four.
    for (std::size_t k = 0; k < m_on.size(); ++k)
        choice.on[k] = m_on[k] != 0;
    choice.reduction = m_reduction;
    choice.orthoMode = m_orthoMode;
    choice.orthoValue = m_orthoValue;
    std::copy(m_orthoParams, m_orthoParams + 4, choice.orthoParams.begin());
}
