// KxDXFLoadPage2: the layer and element lists of the DXF import of drawings.

#include "imex/ui/KxDXFLoadPage2.h"

#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"

namespace
{
constexpr unsigned kDxfLoadPage2LayerTitleId = 10180;
constexpr unsigned kDxfLoadPage2ElementTitleId = 10181;
constexpr unsigned kDxfLoadPage2Picture = 1085;
constexpr int kDxfLoadPage2HelpId = 10180;
} // namespace

KXW_REGISTER_RESOURCES(KxDXFLoadPage2)
{
    using P = KxDXFLoadPage2;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The bar separates the two columns, the layer's name and its "x"; ReadChoices relies on the
    // name being column 0.
    r.AddString(module, kDxfLoadPage2LayerTitleId, QStringLiteral("Layer                          |Ein"));
    r.AddString(module, kDxfLoadPage2ElementTitleId, QStringLiteral("Elemente"));
    r.AddString(module, P::kNoLayerId, QStringLiteral("Es muss mindestens ein Layer ausgewählt sein."));
    r.AddString(module, P::kNoElementId, QStringLiteral("Es muss mindestens ein Element ausgewählt sein."));
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, u"Filter")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(228, 220)
                            .placeholder(P::kLayerList, kxw::Kind::ListView)
                            .at(4, 4, 130, 212)
                            .placeholder(P::kElementList, kxw::Kind::ListView)
                            .at(138, 4, 86, 212));
}

KxDXFLoadPage2::KxDXFLoadPage2() : KxPropertyPage(kTemplateId) {}

// The layer rows hold raw pointers to the copies in m_layers as keys, so the rows are removed
// while those copies still exist.
KxDXFLoadPage2::~KxDXFLoadPage2()
{
    if (m_pLayers) m_pLayers->DeleteAllItems();
    if (m_pElements) m_pElements->DeleteAllItems();
}

// Copies the layers, so the page does not depend on how long the caller's list lives; null entries
// are skipped. Call it before the page is created: the list is filled once in OnInitDialog, and
// its rows would keep pointers to the copies cleared here.
void KxDXFLoadPage2::SetLayers(const std::vector<std::unique_ptr<KxLayer>>& layers)
{
    m_layers.clear();
    for (const std::unique_ptr<KxLayer>& layer : layers)
        if (layer) m_layers.push_back(KxLayer::CopyLayer(*layer));
    StartChoices();
}

// Also resets the element kinds, so SetLayers and SetNameMap can be called in either order.
void KxDXFLoadPage2::StartChoices()
{
    // Before the page is shown: the visible layers and every element kind.
    m_chosenLayers.clear();
    for (const std::unique_ptr<KxLayer>& layer : m_layers)
        if (layer->GetVisible()) m_chosenLayers << layer->GetName();
    m_chosenTypes = m_types;
}

// Builds both lists from the stored layers and kinds. A list that cannot be created leaves its
// pointer null, and ReadChoices then keeps the starting choices for that half.
bool KxDXFLoadPage2::OnInitDialog()
{
    const int lists = AddResizingBand(2);
    AddResizingCtrl(lists, kLayerList, 1);
    AddResizingCtrl(lists, kElementList, 1);
    const bool focus = KxPropertyPage::OnInitDialog();
    auto layers = std::make_unique<KxListCtrl>();
    if (layers->Create(kLayerList, this, nullptr)) {
        m_pLayers = std::move(layers);
        m_pLayers->SetTitle(kDxfLoadPage2LayerTitleId, 1.0);
        m_pLayers->SetListMode(1, 0);
        m_pLayers->ShowTooltips(nullptr, 1);
        int row = 0;
        for (const std::unique_ptr<KxLayer>& layer : m_layers) {
            // Serves twice: as the "x" in the second column and as the tick the row starts with.
            const int visible = layer->GetVisible() ? 1 : 0;
            const QString text = layer->GetName() + m_pLayers->GetSeparator() + (visible ? QStringLiteral("x") : QString());
            m_pLayers->InsertItem(row, text, reinterpret_cast<std::uint64_t>(layer.get()), visible);
            ++row;
        }
    }
    auto elements = std::make_unique<KxListCtrl>();
    if (elements->Create(kElementList, this, nullptr)) {
        m_pElements = std::move(elements);
        m_pElements->SetTitle(kDxfLoadPage2ElementTitleId, 1.0);
        m_pElements->SetListMode(1, 0);
        m_pElements->ShowTooltips(nullptr, 1);
        int row = 0;
        // The type code goes along as the row's key, because ReadChoices needs it to rebuild the
        // map from the ticked rows.
        for (const auto& [code, name] : m_types)
            m_pElements->InsertItem(row++, name, static_cast<std::uint64_t>(code), 1);
    }
    return focus;
}

// Rebuilds the choices from the ticks, each list on its own. Names and codes come from the row
// itself and not from its position in m_layers or m_types. Call it, or CheckInput, before the
// getters, which return the stored choices and do not look at the lists.
void KxDXFLoadPage2::ReadChoices()
{
    if (m_pLayers) {
        m_chosenLayers.clear();
        for (int row = 0; row < m_pLayers->GetItemCount(); ++row)
            if (m_pLayers->GetCheck(row) == 1) m_chosenLayers << m_pLayers->GetItemText(row, 0);
    }
    if (m_pElements) {
        m_chosenTypes.clear();
        for (int row = 0; row < m_pElements->GetItemCount(); ++row)
            if (m_pElements->GetCheck(row) == 1)
                m_chosenTypes[static_cast<int>(m_pElements->GetKey(row))] = m_pElements->GetItemText(row, 0);
    }
}

// Works without the page ever having been shown, on the starting choices: a file whose layers are
// all hidden then fails with the layer message. Layers are tested first, so one message appears at
// a time.
bool KxDXFLoadPage2::CheckInput()
{
    ReadChoices();
    if (m_chosenLayers.isEmpty()) {
        QueryBox(QStringLiteral("DrawImEx"), kDxfLoadPage2HelpId, kDxfLoadPage2Picture, 0, kNoLayerId);
        return false;
    }
    if (m_chosenTypes.empty()) {
        QueryBox(QStringLiteral("DrawImEx"), kDxfLoadPage2HelpId, kDxfLoadPage2Picture, 0, kNoElementId);
        return false;
    }
    return true;
}
