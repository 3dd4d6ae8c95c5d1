// KxLayerNewDialog: the new drawing layer - the list of layers and the search; the layer dialogs' decisions.

#include "objects/ui/KxLayerNewDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxEditLayerDecision.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxNewLayerDecision.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxlayernewdialog
{
const QString kSection = QStringLiteral("LayerNewDialog");
const QString kListTitle = QStringLiteral("Layersammlung");

// The layer's address serves as the row's key, so TakeRow gets from a row to its layer and
// FillList finds the base layer without comparing names.
std::uint64_t KeyOf(const KxLayer* layer)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(layer));
}
} // namespace kxlayernewdialog

KXW_REGISTER_RESOURCES(KxLayerNewDialog)
{
    using namespace kxw::tpl;
    using D = KxLayerNewDialog;
    // Unlike in the edit dialog, all labels have ids of their own, because AddBands has to name
    // each control it places in a band.
    kxw::Dlg dialog(D::kTemplateId, u"Neuer Zeichnungslayer");
    dialog.font(u"Microsoft Sans Serif", 8)
        .size(265, 190)
        .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
        .label(6910, u"&Name")
        .at(7, 9, 45, 8)
        .edit(D::kNameEdit)
        .at(55, 7, 90, 12)
        .label(6915, u"&Suche:")
        .at(152, 9, 28, 8)
        .edit(D::kSearchEdit)
        .at(182, 7, 76, 12)
        .label(6911, u"Farbe")
        .at(7, 27, 45, 8)
        .button(D::kColorButton, u"&Farbe...")
        .at(55, 25, 50, 14)
        .picture(D::kColorField, kxw::ws::SsBlackFrame, Hidden)
        .at(110, 25, 35, 14)
        .label(D::kStorageLabel, u"Speicherort: Temporär")
        .at(152, 27, 106, 8);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                D::AddStyleControls(dialog)
                    .label(6914, u"&Priorität")
                    .at(152, 82, 35, 8)
                    .edit(D::kPriorityEdit)
                    .at(190, 80, 30, 12)
                    .spin(D::kPrioritySpin, Style(kxw::ws::UdsSetBuddyInt | kxw::ws::UdsAlignRight | kxw::ws::UdsArrowKeys))
                    .at(220, 80, 10, 12)
                    .placeholder(D::kList, kxw::Kind::ListView)
                    .at(7, 98, 251, 66)
                    .defButton(IDOK, u"OK")
                    .at(78, 170, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(137, 170, 50, 14));
}

KXW_MAP(KxLayerNewDialog, KxLayerEditDialog)
    .on(kxm::ListClick, &KxLayerNewDialog::OnListNotify)
    .onControl(kxm::EN_CHANGE, KxLayerNewDialog::kSearchEdit, &KxLayerNewDialog::OnSearchChanged);

// Passing null as the layer makes the base class treat this as a new one: the name can be typed
// and is checked against all drawing layers. `base` only supplies starting values and is not
// changed.
KxLayerNewDialog::KxLayerNewDialog(KxLayers* table, const KxLayer* base, kxw::Wnd* parent)
    : KxLayerEditDialog(kTemplateId, table, nullptr, parent), m_pBase(base)
{
}

KxLayerNewDialog::~KxLayerNewDialog()
{
    // The paint filter calls back into this dialog, so it goes first, while the rest of the object
    // is still intact; the list follows.
    m_pEvents.reset();
    m_pList.reset();
}

// Calls KxDialog::OnInitDialog directly, passing over the edit dialog's version, which would fill
// the controls from m_pLayer. InitControls and FillList do that work here instead.
bool KxLayerNewDialog::OnInitDialog()
{
    // The names are tied to the two fields first; the call with the section then loads them. OnOK
    // stores the new size in the same fields before saving.
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, kxlayernewdialog::kSection);
    AddBands();
    m_bFilling = 1;
    KxDialog::OnInitDialog();
    // Both sizes are 0 until one has been stored, and then the template's size stands.
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(int(m_nWidth), int(m_nHeight));
    InitControls();
    FillList();
    m_bFilling = 0;
    if (auto* name = GetDlgItemAs<kxw::Edit>(kNameEdit)) name->SetSel(0, -1);
    GotoDlgCtrl(kSearchEdit, 0);
    return false;
}

void KxLayerNewDialog::AddBands()
{
    // The name row, its search field taking the width; the property rows as one band, so that they keep their
    // places at the left while the storage text at its end takes the width; the list takes the height.
    const int top = AddResizingBand(0);
    // The captions are listed along with their fields: a control added to the template needs an
    // entry here to take part in the band's layout.
    for (const int id : {6910, int(kNameEdit), 6915})
        AddResizingCtrl(top, unsigned(id), 0);
    AddResizingCtrl(top, kSearchEdit, 2);
    const int properties = AddResizingBand(0);
    for (const int id : {6911, int(kColorButton), int(kColorField), 6912, int(kWeightList), 6913, int(kLineTypeList),
                         int(kLineTypePreview), int(kVisible), int(kPrint), int(kLocked), 6914, int(kPriorityEdit),
                         int(kPrioritySpin)})
        AddResizingCtrl(properties, unsigned(id), 0);
    AddResizingCtrl(properties, kStorageLabel, 2);
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, IDOK, 0);
    AddResizingCtrl(buttons, IDCANCEL, 0);
}

void KxLayerNewDialog::FillList()
{
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(unsigned(kList), this, nullptr)) {
        // Without a list the dialog still works as a plain form: the defaults are shown, and the
        // handlers for search and clicks return early on the null pointer.
        m_pList.reset();
        ShowValues();
        return;
    }
    m_pList->SetTitle(kxlayernewdialog::kListTitle, 1.0);
    m_pList->SetListMode(2, 1);
    m_pList->SetResizingOfHeader(1);
    const int count = m_pTable ? m_pTable->GetLayerCount(1) : 0;
    for (int i = 0; i < count; ++i) {
        const KxLayer* layer = m_pTable->GetLayer(i, 1);
        if (layer) m_pList->InsertItem(m_pList->GetItemCount(), layer->GetName() + u'|', kxlayernewdialog::KeyOf(layer));
    }
    // A base layer that is not among the listed ones gives a negative index, which is raised to
    // row 0.
    const int row = m_pBase ? std::max(m_pList->SeekIndexOfKey(kxlayernewdialog::KeyOf(m_pBase)), 0) : 0;
    m_pList->SetCurSel(row);
    // Called explicitly, since m_bFilling is still set and OnListNotify would ignore a
    // notification now.
    TakeRow(row);
}

// Turns a row into property values by way of the key. A row outside the list, such as row 0 of an
// empty one, gives a null layer; TakeLayer then changes nothing and the present values are shown
// again.
void KxLayerNewDialog::TakeRow(int row)
{
    const KxLayer* layer = m_pList && row >= 0 && row < m_pList->GetItemCount()
                               ? reinterpret_cast<const KxLayer*>(static_cast<std::uintptr_t>(m_pList->GetKey(row)))
                               : nullptr;
    // TakeLayer overwrites the name, so the typed one is saved before and put back after.
    const QString typed = m_strName;
    TakeLayer(layer);
    if (m_bNameTyped) m_strName = typed;
    ShowValues();
}

// Empty text and text without a match leave the selection and the properties alone.
void KxLayerNewDialog::OnSearchChanged()
{
    if (m_bFilling || !m_pList) return;
    const QString text = GetDlgItemText(kSearchEdit);
    if (text.isEmpty()) return;
    const int row = m_pList->SeekIndexOfText(text);
    if (row < 0) return;
    m_pList->SetCurSel(row);
    TakeRow(row);
}

void KxLayerNewDialog::OnListNotify(kxw::WPARAM click, kxw::LPARAM)
{
    if (!m_pList || m_bFilling) return;
    const kxw::ListClick what = kxw::ListClick::decode(click);
    if (what.kind == kxw::ListClick::Right) return;
    // Brings the typed input into the fields first, so that TakeRow keeps the name as it now
    // stands in the control; the other properties are then replaced by those of the chosen layer.
    UpdateData(true);
    TakeRow(m_pList->GetCurSel());
}

// Creates no layer: the values stay in the fields for the caller, and the window size is saved
// only when the dialog is accepted.
void KxLayerNewDialog::OnOK()
{
    if (!CheckValues()) return;
    const QRect client = GetClientRect();
    m_nWidth = client.width();
    m_nHeight = client.height();
    SaveINI(1);
    EndDialog(IDOK);
}

// Connects the two decisions with their dialogs. Code that needs a decision fills the structure
// and gets true only when the user confirmed with OK.
void KxCoreInstallLayerDecisionDialogs()
{
    KxDecisionDialogs::Install<KxNewLayerDecision>([](KxNewLayerDecision& decision) {
        KxLayerNewDialog dialog(decision.table, decision.base, nullptr);
        // On any other end the decision keeps the values it came with. The getters work after
        // DoModal because the dialog object lives until the end of the lambda.
        if (dialog.DoModal() != IDOK) return false;
        decision.name = dialog.GetName();
        decision.color = dialog.GetColor();
        decision.weight = dialog.GetWeight();
        // Handed over as a name; an empty string stands for no line type.
        decision.lineType = dialog.GetLineType() ? dialog.GetLineType()->GetName() : QString();
        decision.locked = dialog.GetLocked();
        decision.print = dialog.GetPrint();
        decision.visible = dialog.GetVisible();
        decision.priority = dialog.GetPriority();
        return true;
    });
    // Nothing is copied back here, because KxLayerEditDialog::OnOK has already written the values
    // into decision.layer.
    KxDecisionDialogs::Install<KxEditLayerDecision>([](KxEditLayerDecision& decision) {
        KxLayerEditDialog dialog(decision.table, decision.layer, decision.kind, nullptr);
        return dialog.DoModal() == IDOK;
    });
}
