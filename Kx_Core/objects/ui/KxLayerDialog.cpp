// KxLayerDialog: the layer management - the list of data sets, the properties of the current layer, its storage
// place, new, deleted and reset layers, and OK; KxLayers::CreateNewLayer; the decision of the layer management.

#include "objects/ui/KxLayerDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayerTableDecision.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/ui/KxLayerSamples.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxStrings.h"

#include <QPainter>
#include <algorithm>

namespace kxlayerdialog
{
// The module name is the title side of the confirmation in OnOK; the section below holds the
// window size and column factor that OnInitDialog reads back.
const QString kModule = QStringLiteral("Layer");
const QString kSection = QStringLiteral("LayerSettings");
// Nine titles separated by "|". Their order is fixed: RowText builds its cells, CreateList its
// sort kinds and RefreshRow its comparison by the same column numbers 0 to 8, so a new column
// means changing all four places.
const QString kTitles = QStringLiteral("Layer-Name                            |Farbe  |Stärke |L.art  |Drucken|Sperren|"
                                       "Prior. |Referenz |Datei  ");
const QString kSelected = QStringLiteral("%d Layer ausgewählt");
// The part before the first "|" is the question, the rest are the button labels. OnOK goes on only
// for answer 1.
const QString kConfirm = QStringLiteral("Achtung: Wenn Sie die veränderten Layer übernehmen, können die bisherigen "
                                        "Änderungen in den Plänen nicht mehr rückgängig gemacht werden!|&Akzeptiert|"
                                        "A&bbrechen");
const QString kNewLayerCaption = QStringLiteral("Neuer Layer");
// The position in this text is the weight number of a layer: weight 3 picks "0.25", weight 0 picks
// "0".
const QString kShortWeights = QStringLiteral("0|0.13|0.18|0.25|0.35|0.50|0.70|1.0|1.4|2.0");
constexpr unsigned kConfirmPicture = 1085;
// The four storage radios. Index 0 to 3 stands for scope 4 down to 1 throughout the dialog, by 4 -
// index.
constexpr int kStorageCount = 4;
constexpr int kMaxPriority = 9;
/// Sort kinds of the list's columns: text without regard to case, number.
constexpr unsigned kTextSort = 2;
constexpr unsigned kNumberSort = 1;

// The address of the data set serves as the row key, so a row finds its set without a search by
// name. A key is good only while the set lives; after sets are deleted the rows must be rebuilt
// with FillList.
std::uint64_t KeyOf(const KxDataSet* set)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(set));
}

// Inverse of KeyOf. It checks nothing, so it may be given only keys that KeyOf made from sets
// still in the table.
KxDataSet* SetOfKey(std::uint64_t key)
{
    return reinterpret_cast<KxDataSet*>(static_cast<std::uintptr_t>(key));
}

// The cast is unchecked: it relies on the data sets of a layer table carrying KxLayer objects. A
// null set gives null, which lets callers pass m_pCurrent directly.
KxLayer* LayerOfSet(const KxDataSet* set)
{
    return set ? static_cast<KxLayer*>(set->GetData()) : nullptr;
}

// The bit of a scope in the mask from GetScopesOfKey. The temporary scope has its own mask
// constant; the others are shifted, so scope 2 gives 4.
int ScopeMask(int scope)
{
    return scope == KxData::kTempScope ? KxData::kTempMask : 1 << scope;
}

QString Mark(int on)
{
    return on ? QStringLiteral("x") : QString();
}
} // namespace kxlayerdialog

// The list is only a placeholder here; CreateList puts the real control in its place. The colour
// field and the line type preview are hidden pictures that merely supply rectangles: PaintSamples
// draws into them and OnLButtonDown tests clicks against the first. The radio ids must stay
// consecutive, because the message map handles them as one range and OnStorage computes the scope
// from the distance to kFirstStorage.
KXW_REGISTER_RESOURCES(KxLayerDialog)
{
    using namespace kxw::tpl;
    using D = KxLayerDialog;
    const auto spinStyle = Style(kxw::ws::UdsSetBuddyInt | kxw::ws::UdsAlignRight | kxw::ws::UdsArrowKeys);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Layer-Verwaltung")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(370, 170)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(D::kList, kxw::Kind::ListView)
                    .at(7, 7, 356, 68)
                    .group(6862, u"Speicherort")
                    .at(7, 78, 74, 68)
                    .end()
                    .group(6867, u"Layer-Eigenschaften")
                    .at(84, 78, 279, 68)
                    .end()
                    .radio(D::kFirstStorage, u"&Temporär", Group | TabStop)
                    .at(12, 89, 66, 10)
                    .radio(D::kFirstStorage + 1, u"&Lokal")
                    .at(12, 105, 66, 10)
                    .radio(D::kFirstStorage + 2, u"&Regional")
                    .at(12, 121, 66, 10)
                    .radio(D::kFirstStorage + 3, u"&Global")
                    .at(12, 133, 66, 10)
                    .label(6868, u"Name", Group)
                    .at(89, 90, 25, 8)
                    .edit(D::kNameEdit, QString(), Style(kxw::ws::EsReadOnly))
                    .at(116, 88, 150, 12)
                    .label(6870, u"&Farbe")
                    .at(272, 90, 25, 8)
                    .picture(D::kColorField, kxw::ws::SsBlackFrame, Hidden)
                    .at(299, 87, 58, 14)
                    .label(6892, u"&Linienart")
                    .at(89, 106, 30, 8)
                    .dropList(D::kLineTypeList)
                    .at(120, 104, 76, 120)
                    .picture(D::kLineTypePreview, kxw::ws::SsBlackFrame, Hidden)
                    .at(199, 104, 67, 12)
                    .label(6874, u"&Stärke")
                    .at(272, 106, 25, 8)
                    .dropList(D::kWeightList)
                    .at(299, 104, 58, 120)
                    .button(D::kDelete, u"&Löschen")
                    .at(89, 127, 45, 14)
                    .check(D::kVisible, u"Sichtbar")
                    .at(139, 122, 42, 10)
                    .check(D::kPrint, u"&Drucken")
                    .at(182, 122, 42, 10)
                    .check(D::kLocked, u"Sperren")
                    .at(225, 122, 42, 10)
                    .label(6876, u"&Priorität 0-9")
                    .at(272, 124, 42, 8)
                    .edit(D::kPriorityEdit)
                    .at(316, 122, 30, 12)
                    .spin(D::kPrioritySpin, spinStyle)
                    .at(346, 122, 10, 12)
                    .button(D::kNewLayer, u"&Neuer Layer...")
                    .at(7, 151, 60, 14)
                    .button(D::kReset, u"&Zurücksetzen")
                    .at(84, 151, 60, 14)
                    .label(6880, u"")
                    .at(149, 154, 100, 8)
                    .defButton(IDOK, u"OK")
                    .at(259, 151, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(313, 151, 50, 14));
}

// The colour field has no command of its own, so a mouse press on the dialog itself is mapped and
// tested against its rectangle.
KXW_MAP(KxLayerDialog, KxDialog)
    .on(kxm::ListClick, &KxLayerDialog::OnListClick)
    .on(kxm::ListCheck, &KxLayerDialog::OnListCheck)
    .on(kxm::WM_LBUTTONDOWN, &KxLayerDialog::OnLButtonDown)
    .onCommandRange(KxLayerDialog::kFirstStorage, KxLayerDialog::kFirstStorage + 3, &KxLayerDialog::OnStorage)
    .onCommand(KxLayerDialog::kVisible, &KxLayerDialog::OnVisible)
    .onCommand(KxLayerDialog::kPrint, &KxLayerDialog::OnPrint)
    .onCommand(KxLayerDialog::kLocked, &KxLayerDialog::OnLocked)
    .onControl(kxm::EN_CHANGE, KxLayerDialog::kPriorityEdit, &KxLayerDialog::OnPriority)
    .onControl(kxm::CBN_SELENDOK, KxLayerDialog::kWeightList, &KxLayerDialog::OnWeight)
    .onControl(kxm::CBN_SELENDOK, KxLayerDialog::kLineTypeList, &KxLayerDialog::OnLineType)
    .onCommand(KxLayerDialog::kDelete, &KxLayerDialog::OnDelete)
    .onCommand(KxLayerDialog::kNewLayer, &KxLayerDialog::OnNewLayer)
    .onCommand(KxLayerDialog::kReset, &KxLayerDialog::OnReset);

// The table is edited in place and not copied, so it must outlive the dialog. The first layer may
// belong to another table, since OnInitDialog uses only its name.
KxLayerDialog::KxLayerDialog(KxLayers* edited, KxLayer* current, int confirm, std::vector<std::int64_t> counts,
                             kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pTable(edited), m_pFirst(current), m_bConfirm(confirm),
      m_counts(std::move(counts))
{
    // Without installed services the line types stay null; the line type box then remains empty.
    if (KxCoreServices::IsInstalled()) m_pLineTypes = KxCoreServices::Get().GetLineTypes();
    if (m_pTable) {
        // The drawing names are taken before any editing and handed back to the table in OnOK.
        m_pTable->GetTempNames(m_drawingNames);
        m_crBack = m_pTable->GetBkColor();
    }
}

// The filter goes first, because its callback captures this dialog and paints from its members.
KxLayerDialog::~KxLayerDialog()
{
    m_pEvents.reset();
    m_pList.reset();
}

// ---- Start ------------------------------------------------------------------------------------------------------

bool KxLayerDialog::OnInitDialog()
{
    // The same three members are filled again in OnOK before SaveINI, so their names and the
    // section must match between sessions.
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, kxlayerdialog::kSection);
    AddBands();
    // Filling controls can raise the same notifications as the user does. While this flag is set,
    // the property and list handlers that test it return without writing to a layer.
    m_bFilling = 1;
    KxDialog::OnInitDialog();
    // A stored size counts only when both values are positive; on a first start both are 0 and the
    // template size stays.
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(int(m_nWidth), int(m_nHeight));
    CreateList();
    InitStorageButtons();
    InitCombos();
    m_pEvents = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { PaintSamples(painter); }, true);
    FillList();
    m_bFilling = 0;
    // The layer is looked up by name in the edited table, because the pointer passed in may come
    // from the table it was copied from. When nothing is found, SelectSet falls back to row 0.
    const KxDataSet* first = m_pFirst && m_pTable ? m_pTable->GetDataSet(m_pFirst->GetName(), -1) : nullptr;
    SelectSet(first);
    if (m_pList) m_pList->SetFocus(-1);
    // By the Windows dialog convention, false means that the focus has already been placed and the
    // default control must not take it.
    return false;
}

void KxLayerDialog::AddBands()
{
    // Adds one row of controls as a band. The control named last in the call gets the value 2, the
    // others 0, so each band singles out one member to take up the extra width.
    const auto band = [this](int kind, std::initializer_list<int> ids, int wide) {
        const int index = AddResizingBand(kind);
        for (const int id : ids)
            AddResizingCtrl(index, unsigned(id), id == wide ? 2 : 0);
    };
    band(2, {kList}, kList);
    band(0, {6862, 6867}, 6867);
    band(0, {kFirstStorage, 6868, kNameEdit, 6870, kColorField}, kNameEdit);
    band(0, {kFirstStorage + 1, 6892, kLineTypeList, kLineTypePreview, 6874, kWeightList}, kLineTypePreview);
    // Two radio rows share this band because the delete button beside them, at height 127 to 141,
    // overlaps both the radio at 121 and the one at 133.
    band(0,
         {kFirstStorage + 2, kFirstStorage + 3, kDelete, kVisible, kPrint, kLocked, 6876, kPriorityEdit, kPrioritySpin},
         kLocked);
    // The label 6880 has no text; it is there to be the wide member of the button row.
    band(0, {kNewLayer, kReset, 6880, IDOK, IDCANCEL}, 6880);
}

void KxLayerDialog::CreateList()
{
    using namespace kxlayerdialog;
    m_pList = std::make_unique<KxListCtrl>();
    // When the window cannot be created, the pointer is cleared again, so that later code needs to
    // test only m_pList to know whether there is a list.
    if (!m_pList->Create(unsigned(kList), this, nullptr)) {
        m_pList.reset();
        return;
    }
    m_pList->SetTitle(kTitles, m_dFactor);
    m_pList->SetListMode(3, 0);
    m_pList->SetColorMode(1, 1);
    // The reference column shows use counts when the caller supplied them, otherwise just an "x",
    // so its sort kind has to follow. Sorted as text, 10 would come before 9.
    const unsigned reference = m_counts.empty() ? kTextSort : kNumberSort;
    const unsigned sorts[] = {kTextSort, kNumberSort, kNumberSort, kNumberSort, kTextSort,
                              kTextSort, kNumberSort, reference,   kTextSort};
    for (int column = 0; column < 9; ++column)
        m_pList->SetSortModus(column, sorts[column], 1);
}

void KxLayerDialog::InitStorageButtons()
{
    // "&Lokal", "&Regional", "&Global": " <->" read and written, " <--" only read; hidden when not read.
    for (int index = 1; index < kxlayerdialog::kStorageCount; ++index) {
        // Index 1 gives scope 3, index 3 gives scope 1. The temporary radio, index 0, is left out
        // and keeps its plain text.
        const int scope = 4 - index;
        kxw::Wnd* button = GetDlgItem(kFirstStorage + index);
        if (!button || !m_pTable || !m_pTable->IsDesiredScope(scope)) continue;
        if (!m_pTable->CanReadFromScope(scope)) {
            button->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        button->SetWindowText(button->GetWindowText() +
                              (m_pTable->CanWriteToScope(scope) ? QStringLiteral(" <->") : QStringLiteral(" <--")));
    }
}

void KxLayerDialog::InitCombos()
{
    // The entries are added in weight order, so the index of an entry is the weight number itself.
    // RefreshProperties and OnWeight depend on this; a sorted box would assign wrong weights.
    if (auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeightList)) {
        QString labels;
        const int count = KxLayer::GetWeights(labels, false, false);
        for (int i = 0; i < count; ++i)
            weights->AddString(labels.section(u'|', i, i));
    }
    // The range binds only the arrows. Text typed into the field is checked again in OnPriority.
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kPrioritySpin)) spin->SetRange(0, kxlayerdialog::kMaxPriority);
    if (!SubclassDlgItem(kLineTypeList, &m_boxLineTypes) || !m_pLineTypes) return;
    // The first argument 1 starts the walk and 0 continues it. The table keeps the position, so a
    // second walk over the same table must not be started inside the loop.
    for (KxDataSet* set = m_pLineTypes->GetNextDataSet(1, -1); set; set = m_pLineTypes->GetNextDataSet(0, -1)) {
        // Each entry carries the address of its line type. RefreshProperties finds the entry by
        // that address and OnLineType turns it back into the pointer, so the line types must live
        // as long as the dialog.
        if (const auto* lineType = static_cast<const KxLineType*>(set->GetData()))
            m_boxLineTypes.SetItemData(m_boxLineTypes.AddString(lineType->GetName()),
                                       static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(lineType)));
    }
}

// ---- Rows -------------------------------------------------------------------------------------------------------

QString KxLayerDialog::RowText(const KxLayer& layer)
{
    using namespace kxlayerdialog;
    // The index among the drawing layers selects the use count. With counts {4, 0}, index 0 shows
    // "4" and index 5, beyond the end, shows "0"; a negative index leaves the cell blank.
    const int index = m_pTable ? m_pTable->GetLayerIndex(&layer) : -1;
    QString reference;
    if (index >= 0)
        reference = m_counts.empty()
                        ? QStringLiteral("x")
                        : QString::number(std::size_t(index) < m_counts.size() ? m_counts[size_t(index)] : 0);
    // A layer whose line type is not resolved to an object still shows the name it carries.
    const QString lineType = layer.GetStyle() ? layer.GetStyle()->GetName() : layer.GetStyleName();
    const QStringList cells = {layer.GetName(),
                               QString::number(layer.GetColor()),
                               kShortWeights.section(u'|', layer.GetWeight(), layer.GetWeight()),
                               lineType,
                               Mark(layer.IsForPrint()),
                               Mark(layer.IsLocked()),
                               QString::number(layer.GetPriority()),
                               reference,
                               Mark(m_pTable && m_pTable->IsLayerInFile(&layer))};
    // RefreshRow splits this text at "|" again, so no cell may contain that character.
    return cells.join(u'|');
}

void KxLayerDialog::FillList()
{
    // The rows and their keys are about to be replaced, so the current set is dropped first.
    // Callers select a row afterwards, which sets it again through RefreshProperties.
    m_pCurrent = nullptr;
    if (!m_pList || !m_pTable) return;
    // The sort column is read before the rows go and applied again after filling; a negative
    // value, no sorting yet, becomes column 0. Row numbers can therefore change with every refill.
    const int sorted = m_pList->GetSortedColumn();
    m_pList->DeleteAllItems();
    for (KxDataSet* set = m_pTable->GetNextDataSet(1, -1); set; set = m_pTable->GetNextDataSet(0, -1)) {
        if (const KxLayer* layer = kxlayerdialog::LayerOfSet(set))
            m_pList->InsertItem(m_pList->GetItemCount(), RowText(*layer), kxlayerdialog::KeyOf(set),
                                layer->GetVisible() ? 1 : 0);
    }
    m_pList->Sort(std::max(sorted, 0), 1);
}

int KxLayerDialog::RowOfSet(const KxDataSet* set) const
{
    return m_pList && set ? m_pList->SeekIndexOfKey(kxlayerdialog::KeyOf(set)) : -1;
}

void KxLayerDialog::SelectSet(const KxDataSet* set)
{
    // A missing set gives row -1, which is raised to 0.
    SelectRow(std::max(RowOfSet(set), 0));
}

void KxLayerDialog::SelectRow(int row)
{
    // Clamping lets OnDelete pass its old row: with four rows left, row 4 becomes row 3. An empty
    // list selects nothing, and the refresh then shows no layer.
    if (m_pList && m_pList->GetItemCount() > 0) m_pList->SetCurSel(std::clamp(row, 0, m_pList->GetItemCount() - 1));
    RefreshProperties();
}

KxLayer* KxLayerDialog::CurrentLayer() const
{
    return kxlayerdialog::LayerOfSet(m_pCurrent);
}

bool KxLayerDialog::Writable() const
{
    // The scope of the data set decides, so two definitions of one name in different scopes can
    // differ in whether they may be edited.
    return m_pCurrent && m_pTable && m_pTable->CanWriteToScope(m_pCurrent->GetScope());
}

bool KxLayerDialog::InUse(const KxLayer& layer)
{
    // Without counts no layer is treated as used, so the delete button then depends on the scope
    // alone. The counts are those handed over at construction and do not follow changes made in
    // the dialog.
    if (m_counts.empty()) return false;
    const int index = m_pTable->GetLayerIndex(&layer);
    return index >= 0 && std::size_t(index) < m_counts.size() && m_counts[size_t(index)] > 0;
}

// ---- Properties -------------------------------------------------------------------------------------------------

void KxLayerDialog::RefreshProperties()
{
    m_pCurrent = nullptr;
    int selected = 0;
    // Finds the current set from the selection. The loop keeps the last selected row and counts
    // them all; unless exactly one is selected the set is dropped again, so with two or more rows
    // the properties are shown empty and locked.
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->IsSelected(row)) continue;
        ++selected;
        m_pCurrent = kxlayerdialog::SetOfKey(m_pList->GetKey(row));
    }
    if (selected != 1) m_pCurrent = nullptr;
    const KxLayer* layer = CurrentLayer();
    const bool writable = layer && Writable();
    // Setting the priority text raises the change notification that OnPriority handles; the flag
    // keeps it from writing back. It is cleared at the end whatever it was before, so a caller
    // cannot keep it set across this call.
    m_bFilling = 1;
    const int mask = layer ? m_pTable->GetScopesOfKey(m_pCurrent->GetName()) : 0;
    for (int index = 0; index < kxlayerdialog::kStorageCount; ++index) {
        const int scope = 4 - index;
        // A radio is offered only when the name has a definition in that scope and the scope can
        // be read. For index 2 the scope is 2, so bit 4 of the mask must be set.
        const bool offered = layer && (mask & kxlayerdialog::ScopeMask(scope)) && m_pTable->CanReadFromScope(scope);
        if (kxw::Wnd* button = GetDlgItem(kFirstStorage + index)) button->EnableWindow(offered);
        SetCheckOf(kFirstStorage + index, layer && m_pCurrent->GetScope() == scope ? 1 : 0);
    }
    // Without a single current layer the name field tells the number of selected rows, for example
    // "3 Layer ausgewählt", and 0 when none is.
    SetDlgItemText(kNameEdit, layer ? layer->GetName() : kxw::Format(kxlayerdialog::kSelected, selected));
    const int visible = layer ? layer->GetVisible() : 0;
    SetCheckOf(kVisible, visible);
    // A hidden layer shows the print box unticked whatever its own flag says. The visible value is
    // nonzero only with a layer, which also protects the pointer here.
    SetCheckOf(kPrint, visible && layer->IsForPrint() ? 1 : 0);
    SetCheckOf(kLocked, layer ? layer->IsLocked() : 0);
    SetDlgItemText(kPriorityEdit, QString::number(layer ? layer->GetPriority() : 0));
    if (auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeightList)) weights->SetCurSel(layer ? layer->GetWeight() : -1);
    // The entry is found by the address of the line type, not by its name. A layer without a
    // resolved line type leaves the box without a selection.
    if (m_boxLineTypes.IsWindow())
        m_boxLineTypes.SetCurSel(layer && layer->GetStyle() ? m_boxLineTypes.FindItemDataPtr(layer->GetStyle()) : -1);
    for (const int id :
         {int(kWeightList), int(kLineTypeList), int(kVisible), int(kLocked), int(kPriorityEdit), int(kPrioritySpin)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(writable);
    if (kxw::Wnd* print = GetDlgItem(kPrint)) print->EnableWindow(writable && visible);
    // Writable implies a layer, so the reference passed to InUse is valid. OnDelete itself tests
    // only the scope; the rule about layers in use is kept by disabling the button here.
    if (kxw::Wnd* remove = GetDlgItem(kDelete)) remove->EnableWindow(writable && !InUse(*layer));
    m_bFilling = 0;
    // The colour and line type samples are painted, not controls, so they need a repaint to follow
    // the current layer.
    Invalidate();
}

void KxLayerDialog::RefreshRow()
{
    const KxLayer* layer = CurrentLayer();
    const int row = RowOfSet(m_pCurrent);
    // A row of 0 or more also proves that the list and the table exist, so both are used below
    // without a test.
    if (!layer || row < 0) return;
    const QString text = RowText(*layer);
    bool changed = false;
    for (int column = 0; column < 9; ++column) {
        const QString cell = text.section(u'|', column, column);
        // Only differing cells are written. Choosing the value already shown thus leaves the row
        // untouched and does not mark the table as modified.
        if (m_pList->GetItemText(row, column) == cell) continue;
        m_pList->SetItemText(row, column, cell);
        changed = true;
    }
    if (m_pList->GetCheck(row) != (layer->GetVisible() ? 1 : 0)) {
        m_pList->SetCheck(row, layer->GetVisible() ? 1 : 0);
        changed = true;
    }
    if (changed) m_pTable->SetModified(1);
}

// ---- Handlers ---------------------------------------------------------------------------------------------------

void KxLayerDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_bFilling) RefreshProperties();
}

void KxLayerDialog::OnListCheck(kxw::WPARAM check, kxw::LPARAM)
{
    if (m_bFilling || !m_pList) return;
    const kxw::ListCheck what = kxw::ListCheck::decode(check);
    // Notifications that end a range, and rows outside the list, carry no single layer to change.
    if (what.rangeEnd || what.row < 0 || what.row >= m_pList->GetItemCount()) return;
    // State 2 is no visibility: the list is repainted and the layer keeps its value.
    if (what.state == 2) {
        m_pList->Invalidate();
        return;
    }
    KxDataSet* set = kxlayerdialog::SetOfKey(m_pList->GetKey(what.row));
    KxLayer* layer = kxlayerdialog::LayerOfSet(set);
    if (!layer) return;
    // The layer of the ticked row is changed, which need not be the selected one. The properties
    // are refreshed only when it is.
    layer->SetVisible(what.state ? 1 : 0);
    m_pTable->SetModified(1);
    if (set == m_pCurrent) RefreshProperties();
}

void KxLayerDialog::OnStorage(unsigned id)
{
    const int index = int(id) - kFirstStorage;
    if (m_bFilling || !m_pCurrent) return;
    // Looks for the definition of the same name in the chosen scope; radio index 1 asks for scope
    // 3. A missing one, or the one already shown, ends the handler before anything changes.
    KxDataSet* shown = m_pTable->GetDataSet(m_pCurrent->GetName(), 4 - index);
    if (!shown || shown == m_pCurrent) return;
    // This is the visibility of the data set, which decides which definition of the name is in
    // effect, not the on/off state of the layer. Exactly one of the pair is switched on as the
    // other goes off, and since the list holds only visible sets it has to be filled anew.
    m_pCurrent->SetVisible(0);
    shown->SetVisible(1);
    m_pTable->SetModified(1);
    m_bFilling = 1;
    FillList();
    m_bFilling = 0;
    SelectSet(shown);
}

void KxLayerDialog::OnVisible()
{
    KxLayer* layer = CurrentLayer();
    if (m_bFilling || !layer) return;
    layer->SetVisible(GetCheckOf(kVisible));
    if (!layer->GetVisible()) SetCheckOf(kPrint, 0);
    if (kxw::Wnd* print = GetDlgItem(kPrint)) print->EnableWindow(Writable() && layer->GetVisible());
    RefreshRow();
}

void KxLayerDialog::OnPrint()
{
    if (KxLayer* layer = CurrentLayer(); layer && !m_bFilling) {
        layer->SetForPrint(GetCheckOf(kPrint));
        RefreshRow();
    }
}

void KxLayerDialog::OnLocked()
{
    if (KxLayer* layer = CurrentLayer(); layer && !m_bFilling) {
        layer->SetLock(GetCheckOf(kLocked));
        RefreshRow();
    }
}

void KxLayerDialog::OnPriority()
{
    KxLayer* layer = CurrentLayer();
    if (m_bFilling || !layer) return;
    bool ok = false;
    // Values that are no number from 0 to 9 are ignored while typing: for "", "x" or "12" the
    // layer keeps its old priority, and the field is left as typed.
    const int priority = GetDlgItemText(kPriorityEdit).trimmed().toInt(&ok);
    if (!ok || priority < 0 || priority > kxlayerdialog::kMaxPriority) return;
    layer->SetPriority(priority);
    RefreshRow();
}

void KxLayerDialog::OnWeight()
{
    KxLayer* layer = CurrentLayer();
    auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeightList);
    if (m_bFilling || !layer || !weights || weights->GetCurSel() < 0) return;
    layer->SetWeight(weights->GetCurSel());
    RefreshRow();
}

void KxLayerDialog::OnLineType()
{
    KxLayer* layer = CurrentLayer();
    const int entry = m_boxLineTypes.GetCurSel();
    if (m_bFilling || !layer || entry < 0) return;
    auto* lineType = reinterpret_cast<KxLineType*>(static_cast<std::intptr_t>(m_boxLineTypes.GetItemData(entry)));
    if (!lineType) return;
    // The pointer and the name are set together, because RowText and others use the name when the
    // pointer is null; setting one alone could leave them naming different line types.
    layer->SetStyle(lineType);
    layer->SetStyleName(lineType->GetName());
    RefreshRow();
    Invalidate();
}

void KxLayerDialog::OnColor()
{
    KxLayer* layer = CurrentLayer();
    KxWinApp* app = KxWinApp::Current();
    // The colour field is a painted area and cannot be disabled like the other controls, so the
    // write permission is tested here.
    if (!layer || !Writable() || !app) return;
    std::uint32_t colour = layer->GetColor();
    if (app->QueryColor(&colour, 0, nullptr, this) != 1) return;
    layer->SetColor(colour);
    RefreshRow();
    Invalidate();
}

void KxLayerDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // The low word is x, the next one y: 0x0014000A gives 10 and 20. The cast to short keeps the
    // sign of coordinates left of or above the dialog.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    if (GetRectOf(kColorField).contains(at)) OnColor();
}

void KxLayerDialog::OnDelete()
{
    if (!m_pCurrent || !Writable()) return;
    // The row must be read before the deletion, while the set still exists. Selecting the same
    // number afterwards moves on to the following row, or to the last one at the end of the list.
    const int row = RowOfSet(m_pCurrent);
    m_pTable->DeleteDataSet(m_pCurrent, 1);
    FillList();
    SelectRow(row);
}

void KxLayerDialog::OnNewLayer()
{
    const KxLayer* current = CurrentLayer();
    std::unique_ptr<KxDataSet> set = m_pTable->CreateNewLayer(current ? current->GetName() : QString(), this);
    if (!set) return;
    auto* layer = static_cast<KxLayer*>(set->GetData());
    if (current) layer->SetProperties(*current);
    // Name and scope are noted before the set is handed over. The local set is destroyed on
    // return, so the row is selected through the set that the table holds under them.
    const QString name = set->GetName();
    const int scope = set->GetScope();
    if (!m_pTable->AddDataSet(set.get())) {
        // When the table refuses the set, nothing else will release the layer, so it is freed
        // here.
        m_pTable->DeleteData(layer);
        return;
    }
    // Makes OnOK treat the table as changed whatever the comparison says. It stays set even if the
    // new layer is deleted again.
    m_bCreated = 1;
    FillList();
    SelectSet(m_pTable->GetDataSet(name, scope));
}

void KxLayerDialog::OnReset()
{
    // FillList clears the current set, so its name and scope are noted to find it again
    // afterwards.
    const QString currentName = m_pCurrent ? m_pCurrent->GetName() : QString();
    const int currentScope = m_pCurrent ? m_pCurrent->GetScope() : -1;
    for (KxDataSet* set = m_pTable->GetNextDataSet(1, KxData::kTempScope); set;
         set = m_pTable->GetNextDataSet(0, KxData::kTempScope)) {
        KxLayer* layer = kxlayerdialog::LayerOfSet(set);
        if (!set->GetVisible() || !layer) continue;
        // The scopes are searched from just below the temporary one down to 0 and the first
        // definition found wins: stored in scopes 3 and 1, the layer takes that of scope 3. A
        // layer stored nowhere keeps its temporary definition.
        for (int scope = KxData::kTempScope - 1; scope >= 0; --scope) {
            const KxLayer* stored = kxlayerdialog::LayerOfSet(m_pTable->GetDataSet(set->GetName(), scope));
            if (!stored) continue;
            // The on/off state is carried across the new definition, so a reset does not show or
            // hide layers.
            const int visible = layer->GetVisible();
            layer->SetDefinition(stored->GetDefinition());
            layer->SetVisible(visible);
            break;
        }
    }
    m_pTable->SetModified(1);
    FillList();
    SelectSet(currentName.isEmpty() ? nullptr : m_pTable->GetDataSet(currentName, currentScope));
}

void KxLayerDialog::PaintSamples(QPainter& painter)
{
    const KxLayer* layer = CurrentLayer();
    const QRect field = GetRectOf(kColorField);
    const QRect preview = GetRectOf(kLineTypePreview);
    if (!layer) {
        // Nothing current: a diagonal cross over the colour and a horizontal hatch over the preview.
        const QColor hatch(0x64, 0x64, 0xC8);
        painter.fillRect(field, QBrush(hatch, Qt::DiagCrossPattern));
        painter.fillRect(preview, QBrush(hatch, Qt::HorPattern));
        return;
    }
    // The colour returned here contrasts with the field and is passed on to the line type preview,
    // so the colour field must be painted first.
    const QColor contrast = KxLayerSamples::PaintColorField(painter, field, layer->GetColor(), m_crBack);
    KxLayerSamples::PaintLineType(painter, preview, m_pLineTypes, layer->GetStyle(), contrast, m_crBack, 5);
}

// ---- OK ---------------------------------------------------------------------------------------------------------

void KxLayerDialog::OnOK()
{
    using namespace kxlayerdialog;
    // The result -3 keeps the dialog open with nothing saved; other results go on.
    if (!m_pTable || m_pTable->MakeVisibilityPersistent(0) == -3) return;
    m_pTable->SetTempNames(m_drawingNames);
    KxLayers* application = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetLayers() : nullptr;
    // A missing application table counts as a change, as does a created layer. This comparison
    // decides on the question and on the result of the dialog.
    const bool changed = m_bCreated || !application || !application->IsEqual(*m_pTable, 1);
    if (changed) {
        if (m_bConfirm && QueryBox(kModule, GetHelpID(), kConfirmPicture, 0, kConfirm) != 1) return;
        // The second comparison uses another mode and decides only on saving: a change that shows
        // up just in the first one is taken over without writing files. A failed save leaves the
        // dialog open.
        if ((!application || !application->IsEqual(*m_pTable, 0)) && !m_pTable->SaveData(0)) return;
    }
    // The cursor row is used and not m_pCurrent, so a name is returned even when several rows are
    // selected. Without a row it is empty.
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    const KxLayer* layer = row >= 0 ? LayerOfSet(SetOfKey(m_pList->GetKey(row))) : nullptr;
    m_strResult = layer ? layer->GetName() : QString();
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
    // Without a change the result is IDCANCEL, so the caller installs nothing, although the name
    // and the window settings have been stored.
    EndDialog(changed ? IDOK : IDCANCEL);
}

// ---- The table's entry points -------------------------------------------------------------------------------------

std::unique_ptr<KxDataSet> KxLayers::CreateNewLayer(const QString& name, kxw::Wnd* parent)
{
    // The function passed in turns the typed name into its DXF form. A null result means that no
    // layer was named, and nothing has been allocated yet.
    std::unique_ptr<KxDataSet> set = QueryNewDataSet(
        kxlayerdialog::kNewLayerCaption, name, -1, [](const QString& typed) { return KxLayer::MakeDxfName(typed); },
        nullptr, parent);
    if (!set) return nullptr;
    auto* layer = new KxLayer(set->GetName(), KxLayer::kPlain);
    // The layer may have adjusted the name, so the set takes it back from the layer; lookups by
    // name need both to agree.
    set->SetName(layer->GetName());
    // The layer was created with new and is now reachable only through the set. A caller that
    // fails to add the set must free the layer, as OnNewLayer does.
    set->SetData(layer);
    return set;
}

void KxCoreInstallLayerTableDialog()
{
    // Registers how a layer table decision is answered: the dialog runs on the edited table inside
    // the decision. The name is copied before the result is looked at, so a chosen layer reaches
    // the caller even when OK ended without a change.
    KxDecisionDialogs::Install<KxLayerTableDecision>([](KxLayerTableDecision& decision) {
        KxLayerDialog dialog(decision.edited, decision.current, decision.confirm, decision.counts, nullptr);
        const bool confirmed = dialog.DoModal() == IDOK;
        decision.name = dialog.GetResultName();
        return confirmed;
    });
}
