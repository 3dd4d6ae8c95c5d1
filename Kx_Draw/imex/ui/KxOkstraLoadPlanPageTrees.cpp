// KxOkstraLoadPlanPageTrees: the template, the load switch and the one assignment of the trees page of the OKSTRA
// plan import.

#include "imex/ui/KxOkstraLoadPlanPageTrees.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// Gives all trees of the imported file one common symbol assignment and hands it over as a single
// text record. OnInitDialog fills the controls from the kept names, and UpdateFromControls reads
// the boxes back into those names. The load switch enables or disables the controls and sets the
// flag that CollectMapping passes on beside the record.
constexpr unsigned kLoadPlanTreesFound = 10275;
} // namespace

KXW_REGISTER_RESOURCES(KxOkstraLoadPlanPageTrees)
{
    using P = KxOkstraLoadPlanPageTrees;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kLoadPlanTreesFound, QStringLiteral("%d Baumobjekte gefunden"));
    kxw::Dlg d(P::kTemplateId, QString::fromUtf8("Bäume"));
    P::AddOneAssignmentControls(d, 90);
    d.label(P::kSymbolPreview, u"", kxw::tpl::Hidden).at(270, 46, 34, 34);
    P::AddField(d, P::kLabel1, QStringLiteral("&Symbol"), P::kSymbolBox, true, 13, 62, 50, 90);
    P::AddColourRow(d, P::kLabel2, 13, 76, 50);
    P::AddField(d, P::kLabel3, QString::fromUtf8("&Größe (mm)"), P::kSizeEdit, false, 13, 90, 50, 40);
    P::AddField(d, P::kLabel4, QString::fromUtf8("&Drehung (°)"), P::kRotationEdit, false, 13, 104, 50, 40);
    r.AddDialog(module, d);
}

KXW_MAP(KxOkstraLoadPlanPageTrees, KxOkstraLoadPlanPage)
    .onControl(kxm::BN_CLICKED, KxOkstraLoadPlanPageTrees::kLoad, &KxOkstraLoadPlanPageTrees::OnLoadSwitch);

KxOkstraLoadPlanPageTrees::KxOkstraLoadPlanPageTrees() : KxOkstraLoadPlanPage(kTemplateId)
{
    // Inherited members, therefore set in the body; the dialog can replace them through Colour()
    // and ColourMode().
    m_colour = 0x008000u;
    m_nColourMode = 0;
}

KxOkstraLoadPlanPageTrees::~KxOkstraLoadPlanPageTrees() = default;

void KxOkstraLoadPlanPageTrees::DoDataExchange(kxw::DataExchange& dx)
{
    KxOkstraLoadPlanPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kLoad, m_nLoad);
    kxw::DDX_Text(dx, kSizeEdit, m_strSymbolSize);
    kxw::DDX_Text(dx, kRotationEdit, m_strSymbolRotation);
}

bool KxOkstraLoadPlanPageTrees::OnInitDialog()
{
    AddBands({{{kCount, 2}},
        {{kLoad, 0}, {kGroup, 2}},
        {{kSymbolPreview, 0}, {kLayerLabel, 0}, {kLayerBox, 2}, {kBar, 0}},
        {{kLabel1, 0}, {kSymbolBox, 2}},
        {{kLabel2, 0}, {kColourBox, 2}, {kSwatch, 0}},
        {{kLabel3, 0}, {kSizeEdit, 2}},
        {{kLabel4, 0}, {kRotationEdit, 2}}});
    const bool focus = KxOkstraLoadPlanPage::OnInitDialog();
    // The early return also protects the dereference of Counts()->begin() below.
    if (!HasCounts()) {
        ShowNoData({kCount, kGroup, kLoad, kLayerLabel, kLayerBox, kBar, kLabel1, kSymbolBox, kLabel2, kColourBox,
                    kLabel3, kSizeEdit, kLabel4, kRotationEdit});
        return focus;
    }
    SetTextOf(kCount, kxw::Format(kxw::LoadString(kLoadPlanTreesFound), Counts()->begin()->second));
    SelectLayer(m_strLayerName);
    // The working value starts from the kept one, "84" by default, before the box is filled.
    // UpdateFromControls later copies m_strSymbol back into m_strSymbolName, so a stale working
    // value could otherwise reach the settings.
    m_strSymbol = m_strSymbolName;
    FillSymbolBox();
    SelectSymbol(m_strSymbolName);
    FillColourBox();
    UpdateFromControls();
    // Runs after the boxes are filled and read, so that a page whose loading is switched off opens
    // with its controls disabled.
    OnLoadSwitch();
    return focus;
}

void KxOkstraLoadPlanPageTrees::OnLoadSwitch()
{
    // A click changes only the check box; m_nLoad has to be fetched before it can decide the state
    // of the other controls.
    UpdateData(true);
    // The load check box is not in the list, so it stays usable for switching the page on again.
    for (unsigned id : {kLayerBox, kBar, kSymbolBox, kColourBox, kSizeEdit, kRotationEdit})
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(m_nLoad != 0);
    Invalidate();
}

void KxOkstraLoadPlanPageTrees::UpdateFromControls()
{
    UpdateData(true);
    ReadBoxes();
    // m_strLayer and m_strSymbol are the working values of the base page; they are copied after
    // ReadBoxes so that the kept names match the boxes.
    m_strLayerName = m_strLayer;
    m_strSymbolName = m_strSymbol;
    Invalidate();
}

int KxOkstraLoadPlanPageTrees::CollectMapping()
{
    if (!HasCounts() || !Result()) return 1;
    // Five fields in a fixed order: layer, symbol, colour code, size, rotation. With the default
    // names the record begins "LAYER0|84|".
    const QString mapping = kxw::Format(QStringLiteral("%s|%s|%u|%s|%s"), m_strLayerName, m_strSymbolName,
                                        GetColourCode(), m_strSymbolSize, m_strSymbolRotation);
    // A switched-off page still delivers its record, marked false.
    Result()->emplace(QStringLiteral("OKSTRA_BAUM"), std::make_pair(mapping, m_nLoad == 1));
    return 1;
}
