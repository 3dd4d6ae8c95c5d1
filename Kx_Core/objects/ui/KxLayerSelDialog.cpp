// KxLayerSelDialog: the choice of one layer or of layers to become drawing layers; the decision of the choice.

#include "objects/ui/KxLayerSelDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayerSelectDecision.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

namespace kxlayerseldialog
{
// The section is passed to LoadINI in OnInitDialog after the single values have been bound to
// members.
const QString kSection = QStringLiteral("LayerSelect");
const QString kTitles =
    QStringLiteral("Layer-Name                            |Farbe  |Stärke |L.art  |Drucken|Sperren|Prior. ");
const QString kChosen = QStringLiteral("Gewählter Layer: %s");
const QString kOneAvailable = QStringLiteral("Layer %s wird als Zeichnungslayer verfügbar.");
const QString kSomeAvailable = QStringLiteral("%d ausgewählte Layer werden als Zeichnungslayer verfügbar.");
constexpr unsigned kTextSort = 2;
constexpr unsigned kNumberSort = 1;

// The row key is the layer's address, so a row leads back to its layer after any sorting;
// LayerOfKey is the exact reverse. The key owns nothing, so the layers must outlive the list.
std::uint64_t KeyOf(const KxLayer* layer)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(layer));
}

KxLayer* LayerOfKey(std::uint64_t key)
{
    return reinterpret_cast<KxLayer*>(static_cast<std::uintptr_t>(key));
}

QString Mark(int on)
{
    return on ? QStringLiteral("x") : QString();
}
} // namespace kxlayerseldialog

KXW_REGISTER_RESOURCES(KxLayerSelDialog)
{
    using D = KxLayerSelDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Layer auswählen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(300, 120)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(D::kList, kxw::Kind::ListView)
                    .at(7, 7, 286, 86)
                    .label(D::kStatus, u"")
                    .at(7, 101, 230, 8)
                    .defButton(IDOK, u"OK")
                    .at(243, 98, 50, 14));
}

KXW_MAP(KxLayerSelDialog, KxDialog).on(kxm::ListClick, &KxLayerSelDialog::OnListClick);

// Any non-zero severalMode becomes 1. In single mode `layer` is the row to preselect, and OnOK
// replaces it with the result.
KxLayerSelDialog::KxLayerSelDialog(KxLayers* table, KxLayer* layer, int severalMode, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pTable(table), m_pLayer(layer), m_bSeveral(severalMode ? 1 : 0)
{
    SetHelpID(m_bSeveral ? 6901 : 6900);
}

KxLayerSelDialog::~KxLayerSelDialog()
{
    m_pList.reset();
}

bool KxLayerSelDialog::OnInitDialog()
{
    KxLayer::GetWeights(m_weights, false, false);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    // The three members are bound to their names above, before the section is given. SaveINI(1) in
    // OnOK repeats neither names nor section, so it depends on these calls.
    LoadINI(1, kxlayerseldialog::kSection);
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kStatus, 2);
    AddResizingCtrl(bottom, IDOK, 0);
    // With a parent the window opens 3 pixels right of and 2 below its top left corner; without
    // one, as in KxCoreInstallLayerSelectDialog, no position is set here.
    if (kxw::Wnd* parent = GetParent()) {
        const QPoint corner = parent->GetWindowRect().topLeft();
        SetTopLeft(corner.x() + 3, corner.y() + 2, nullptr);
    }
    KxDialog::OnInitDialog();
    // Both values start at 0, so the size is left alone until a stored one has been read.
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(int(m_nWidth), int(m_nHeight));
    SetWindowText(m_bSeveral ? QStringLiteral("Zeichnungslayer von Layersammlung") : QStringLiteral("Layer auswählen"));
    m_pList = std::make_unique<KxListCtrl>();
    // SelectedCount and OnOK test m_pList because of this exit, which leaves the dialog without a
    // list.
    if (!m_pList->Create(unsigned(kList), this, nullptr)) {
        m_pList.reset();
        return true;
    }
    m_pList->SetTitle(kxlayerseldialog::kTitles, m_dFactor);
    m_pList->SetListMode(m_bSeveral ? 2 : 0, 0);
    m_pList->SetColorMode(1, 1);
    using namespace kxlayerseldialog;
    const unsigned sorts[] = {kTextSort, kNumberSort, kNumberSort, kNumberSort, kTextSort, kTextSort, kNumberSort};
    for (int column = 0; column < 7; ++column)
        m_pList->SetSortModus(column, sorts[column], 1);
    FillList();
    ShowStatus();
    return true;
}

void KxLayerSelDialog::FillList()
{
    using namespace kxlayerseldialog;
    // Without a table the count is 0, so neither loop runs and IsOffered, which uses m_pTable
    // unchecked, is not reached.
    const int count = m_pTable ? m_pTable->GetLayerCount(1) : 0;
    bool fileLayers = false;
    // This pass has to finish before rows are added, because its answer sets the rule for all of
    // them in single mode. It stops at the first layer found in a file.
    for (int i = 0; i < count && !fileLayers; ++i)
        fileLayers = m_pTable->IsLayerInFile(m_pTable->GetLayer(i, 1)) != 0;
    for (int i = 0; i < count; ++i) {
        const KxLayer* layer = m_pTable->GetLayer(i, 1);
        if (!layer || !IsOffered(*layer, fileLayers)) continue;
        // A layer whose line type object is absent still shows the line type name stored with it.
        const QString lineType = layer->GetStyle() ? layer->GetStyle()->GetName() : layer->GetStyleName();
        // The cells follow the column order of kTitles. The weight is an index into the '|'
        // separated text in m_weights: weight 1 shows its second field. OnInitDialog must
        // therefore load m_weights before it calls this.
        const QStringList cells = {layer->GetName(),
                                   QString::number(layer->GetColor()),
                                   m_weights.section(u'|', layer->GetWeight(), layer->GetWeight()),
                                   lineType,
                                   Mark(layer->IsForPrint()),
                                   Mark(layer->IsLocked()),
                                   QString::number(layer->GetPriority())};
        m_pList->InsertItem(m_pList->GetItemCount(), cells.join(u'|'), KeyOf(layer));
    }
    m_pList->Sort(0, 1);
    // The row is looked up after sorting, since sorting moves it. A negative index, for a layer
    // that is not listed, is raised to row 0; several mode starts at row 0 as well.
    const int first = m_bSeveral || !m_pLayer ? 0 : std::max(m_pList->SeekIndexOfKey(KeyOf(m_pLayer)), 0);
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(first);
}

// A drawing layer is recognised by its name, not by its address, so a layer whose name the drawing
// already uses is left out in several mode.
bool KxLayerSelDialog::IsOffered(const KxLayer& layer, bool fileLayers) const
{
    const bool drawingLayer = m_pTable->GetLayerIndex(layer.GetName(), 0) >= 0;
    if (m_bSeveral) return !drawingLayer;
    // Without layer files (a fresh installation) the drawing's own layers are the choice.
    return fileLayers ? m_pTable->IsLayerInFile(&layer) != 0 : drawingLayer;
}

int KxLayerSelDialog::SelectedCount() const
{
    int selected = 0;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        selected += m_pList->IsSelected(row) ? 1 : 0;
    return selected;
}

// With nothing selected the old text and the state of the OK button stay as they are; OnOK checks
// the selection itself. In several mode three selected rows give the text with the number 3, one
// row gives its name.
void KxLayerSelDialog::ShowStatus()
{
    using namespace kxlayerseldialog;
    const int selected = SelectedCount();
    if (selected < 1) return;
    const int row = m_pList->GetCurSel();
    const KxLayer* layer = row >= 0 ? LayerOfKey(m_pList->GetKey(row)) : nullptr;
    const QString name = layer ? layer->GetName() : QString();
    QString text;
    if (!m_bSeveral)
        text = kxw::Format(kChosen, name);
    else if (selected == 1)
        text = kxw::Format(kOneAvailable, name);
    else
        text = kxw::Format(kSomeAvailable, selected);
    SetDlgItemText(kStatus, text);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(true);
}

void KxLayerSelDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    ShowStatus();
}

// Single mode hands out the table's own layer, several mode copies that this dialog owns until the
// caller takes them.
void KxLayerSelDialog::OnOK()
{
    if (!m_pList || SelectedCount() < 1) return;
    if (m_bSeveral) {
        m_copies.clear();
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            if (m_pList->IsSelected(row))
                m_copies.push_back(KxLayer::CopyLayer(*kxlayerseldialog::LayerOfKey(m_pList->GetKey(row))));
        // The pointer refers into m_copies. Two or more copies have no single result, so it
        // becomes null and the caller has to use the list of copies.
        m_pLayer = m_copies.size() == 1 ? m_copies.front().get() : nullptr;
    } else {
        m_pLayer = kxlayerseldialog::LayerOfKey(m_pList->GetKey(m_pList->GetCurSel()));
    }
    // The members must hold the present size and column factor before SaveINI, which writes them.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    m_dFactor = m_pList->GetFactor();
    SaveINI(1);
    EndDialog(IDOK);
}

void KxCoreInstallLayerSelectDialog()
{
    // The handler returns false on anything but OK and then leaves the decision unchanged.
    KxDecisionDialogs::Install<KxLayerSelectDecision>([](KxLayerSelectDecision& decision) {
        KxLayerSelDialog dialog(decision.table, decision.layer, decision.severalMode, nullptr);
        if (dialog.DoModal() != IDOK) return false;
        decision.layer = dialog.GetLayer();
        // Moving the vector passes on ownership before the dialog is destroyed. The layer objects
        // do not move with it, so decision.layer stays valid when it points to the one copy.
        decision.copies = std::move(dialog.GetCopies());
        return true;
    });
}
