// KxOkstraLoadPlanPageSlopes: the template, the load and dynamic switches and the one assignment of the slopes page
// of the OKSTRA plan import.

#include "imex/ui/KxOkstraLoadPlanPageSlopes.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// Turns all slopes of the imported file into one assignment, written as a single text record.
// During initialisation the members, which can be preset through the reference accessors, fill the
// controls; after that UpdateFromControls brings each change back into the members. The load and
// dynamic switches decide which controls are enabled. CollectMapping does not call UpdateData
// itself, so it relies on those handlers having stored the last edits.
constexpr unsigned kLoadPlanSlopesFound = 10278;
} // namespace

KXW_REGISTER_RESOURCES(KxOkstraLoadPlanPageSlopes)
{
    using P = KxOkstraLoadPlanPageSlopes;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kLoadPlanSlopesFound, QString::fromUtf8("%d Böschungsobjekte gefunden"));
    kxw::Dlg d(P::kTemplateId, QString::fromUtf8("Böschungen"));
    P::AddOneAssignmentControls(d, 112);
    P::AddField(d, P::kLabel1, QStringLiteral("L&inienart"), P::kLineTypeBox, true, 13, 60, 80, 90);
    d.label(P::kLineTypePreview, u"", kxw::tpl::Hidden).at(187, 60, 60, 12);
    P::AddColourRow(d, P::kLabel2, 13, 74, 80);
    P::AddField(d, P::kLabel3, QString::fromUtf8("&Strichstärke"), P::kWeightBox, true, 13, 88, 80, 70);
    P::AddField(d, P::kLabel4, QString::fromUtf8("&Verhältnis kurz / lang"), P::kRatio, false, 13, 102, 80, 40);
    d.check(P::kDynamic, u"D&ynamische Schraffur").at(13, 118, 90, 10);
    // The check box spans 13 to 103 (13 + 90), so the distance field starting at 105 shares its
    // row. OnInitDialog puts the three controls into one band to match.
    P::AddField(d, P::kLabel5, QStringLiteral("&Abstand der Schraffen (mm)"), P::kDistance, false, 105, 116, 100, 40);
    d.check(P::kEdges, u"Oberkante/ Unterkante sichtbar").at(13, 132, 150, 10);
    r.AddDialog(module, d);
}

KXW_MAP(KxOkstraLoadPlanPageSlopes, KxOkstraLoadPlanPage)
    .onControl(kxm::BN_CLICKED, KxOkstraLoadPlanPageSlopes::kLoad, &KxOkstraLoadPlanPageSlopes::OnLoadSwitch)
    .onControl(kxm::BN_CLICKED, KxOkstraLoadPlanPageSlopes::kDynamic, &KxOkstraLoadPlanPageSlopes::OnDynamicSwitch)
    .onControl(kxm::BN_CLICKED, KxOkstraLoadPlanPageSlopes::kEdges, &KxOkstraLoadPlanPageSlopes::OnChanged)
    .onControl(kxm::EN_CHANGE, KxOkstraLoadPlanPageSlopes::kRatio, &KxOkstraLoadPlanPageSlopes::OnChanged)
    .onControl(kxm::EN_CHANGE, KxOkstraLoadPlanPageSlopes::kDistance, &KxOkstraLoadPlanPageSlopes::OnChanged);

KxOkstraLoadPlanPageSlopes::KxOkstraLoadPlanPageSlopes() : KxOkstraLoadPlanPage(kTemplateId)
{
    // These members belong to the base class, so they are set in the body and not in the
    // initialiser list.
    m_colour = 0x008000u;
    m_nColourMode = 0;
    m_nLineWeight = 0;
}

KxOkstraLoadPlanPageSlopes::~KxOkstraLoadPlanPageSlopes() = default;

void KxOkstraLoadPlanPageSlopes::DoDataExchange(kxw::DataExchange& dx)
{
    KxOkstraLoadPlanPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kLoad, m_nLoad);
    kxw::DDX_Check(dx, kEdges, m_nEdgesVisible);
    kxw::DDX_Check(dx, kDynamic, m_nDynamic);
    // Distance and ratio are kept as strings and go into the mapping in that form; this page does
    // not convert them to numbers.
    kxw::DDX_Text(dx, kDistance, m_strDistance);
    kxw::DDX_Text(dx, kRatio, m_strRatio);
}

bool KxOkstraLoadPlanPageSlopes::OnInitDialog()
{
    // Each inner list is one row of the template. A control marked 2 takes up the extra width, one
    // marked 0 keeps its size.
    AddBands({
        {{kCount, 2}},
        {{kLoad, 0}, {kGroup, 2}},
        {{kLayerLabel, 0}, {kLayerBox, 2}, {kBar, 0}},
        {{kLabel1, 0}, {kLineTypeBox, 2}, {kLineTypePreview, 0}},
        {{kLabel2, 0}, {kColourBox, 2}, {kSwatch, 0}},
        {{kLabel3, 0}, {kWeightBox, 2}},
        {{kLabel4, 0}, {kRatio, 2}},
        {{kDynamic, 0}, {kLabel5, 0}, {kDistance, 2}},
        {{kEdges, 2}}});
    const bool focus = KxOkstraLoadPlanPage::OnInitDialog();
    // Without counts the page stops here, so Counts()->begin() below is not reached and the boxes
    // are not filled.
    if (!HasCounts()) {
        ShowNoData({kCount, kGroup, kLoad, kLayerLabel, kLayerBox, kBar, kLabel1, kLineTypeBox, kLabel2, kColourBox,
                    kLabel3, kWeightBox, kLabel4, kRatio, kDynamic, kLabel5, kDistance, kEdges});
        return focus;
    }
    // Only the first entry of the count map is shown: a value of 12 gives "12 Böschungsobjekte
    // gefunden".
    SetTextOf(kCount, kxw::Format(kxw::LoadString(kLoadPlanSlopesFound), Counts()->begin()->second));
    SelectLayer(m_strLayerName);
    FillLineTypeBox();
    SelectLineType(m_strLineTypeName);
    FillColourBox();
    FillWeightBox();
    OnDynamicSwitch();
    // Has to follow the Fill and Select calls. Run earlier, it would replace the preset layer and
    // line type with whatever the unfilled boxes hold.
    UpdateFromControls();
    OnLoadSwitch();
    return focus;
}

void KxOkstraLoadPlanPageSlopes::OnChanged()
{
    // The edits are filled from the members while the page is made: no change of the user's.
    if (IsInitialised()) UpdateFromControls();
}

void KxOkstraLoadPlanPageSlopes::EnableDistance()
{
    // A distance applies only to loaded, non-dynamic hatching: load 1 and dynamic 0 enable it,
    // load 1 and dynamic 1 do not. Both callers run UpdateData(true) first, so the two members are
    // current here.
    const bool on = m_nLoad != 0 && m_nDynamic == 0;
    // kDistance comes from this class's enum and kLabel5 from the base; the casts give the braced
    // list the single element type it needs.
    for (unsigned id : {unsigned(kLabel5), unsigned(kDistance)})
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(on);
}

void KxOkstraLoadPlanPageSlopes::OnLoadSwitch()
{
    UpdateData(true);
    // kLoad is left out, so the user can switch loading on again. The distance is left to
    // EnableDistance because it also depends on the dynamic switch.
    for (unsigned id : {unsigned(kLayerBox), unsigned(kBar), unsigned(kLineTypeBox), unsigned(kColourBox),
                        unsigned(kWeightBox), unsigned(kRatio), unsigned(kDynamic), unsigned(kEdges)})
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(m_nLoad != 0);
    EnableDistance();
    Invalidate();
}

void KxOkstraLoadPlanPageSlopes::OnDynamicSwitch()
{
    UpdateData(true);
    EnableDistance();
    Invalidate();
}

void KxOkstraLoadPlanPageSlopes::UpdateFromControls()
{
    UpdateData(true);
    ReadBoxes();
    // Copied only after UpdateData and ReadBoxes, so that the kept names take the values just
    // read.
    m_strLayerName = m_strLayer;
    m_strLineTypeName = LineTypeText();
    Invalidate();
}

int KxOkstraLoadPlanPageSlopes::CollectMapping()
{
    // Returns 1 here too: a page without counts or without a target adds nothing but does not
    // report a different result.
    if (!HasCounts() || !Result()) return 1;
    // Eight fields in a fixed order, separated by '|'. With the default members the record begins
    // with "LAYER0|" and ends with "|0.5|1|2.0|1": ratio, dynamic, distance, edges.
    const QString mapping =
        kxw::Format(QStringLiteral("%s|%s|%u|%s|%s|%d|%s|%d"), m_strLayerName, m_strLineTypeName, GetColourCode(),
                    WeightText(), m_strRatio, m_nDynamic ? 1 : 0, m_strDistance, m_nEdgesVisible ? 1 : 0);
    // The record is handed over even when loading is switched off; the flag beside it is then
    // false.
    Result()->emplace(QStringLiteral("OKSTRA_BOESCHUNG"), std::make_pair(mapping, m_nLoad == 1));
    return 1;
}
