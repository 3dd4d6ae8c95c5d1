// KxObjectTypeDlgTable: the object-type table - list, panel, scope buttons, new and deleted types, and OK.

#include "objects/ui/KxObjectTypeDlgTable.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypeRow.h"
#include "objects/KxObjectTypeTableDecision.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectAttribsDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <QWidget>
#include <array>

namespace kxobjecttypedlgtable
{
constexpr unsigned kTitlesId = 6981;
constexpr unsigned kPromptsId = 6982;
constexpr unsigned kTipsId = 6983;
constexpr unsigned kPropertiesId = 6984;
constexpr unsigned kSelectedId = 6985;
constexpr unsigned kNewTypeId = 6986;
constexpr unsigned kNewLayerId = 6987;
constexpr unsigned kTypeOfCodeId = 6954;
constexpr unsigned kAcceptId = 6989;
constexpr unsigned kDefaultTypeId = 6990;
constexpr unsigned kReadOnlyId = 6991;
constexpr unsigned kPictureReadOnly = 1050;
constexpr unsigned kPictureWarn = 1085;
constexpr unsigned kPictureQuestion = 1090;
constexpr unsigned kTextSort = 2;
constexpr unsigned kNumberSort = 3;
constexpr int kColourColumn = 10;
constexpr int kTemporary = 4;
const QString kModule = QStringLiteral("ObjType");
/// The panel's controls that follow the writability of the current type's scope.
constexpr std::array<int, 15> kPanel = {6952, 6953, 6954, 6957, 6959, 6960, 6963, 6967,
                                        6992, 6956, 6962, 6964, 6965, 6968, 6969};

KxObjectType* TypeOf(const KxDataSet* set)
{
    return set ? static_cast<KxObjectType*>(set->GetData()) : nullptr;
}

KxDataSet* SetOfKey(std::uint64_t key)
{
    return reinterpret_cast<KxDataSet*>(static_cast<std::uintptr_t>(key));
}

std::uint64_t KeyOf(const KxDataSet* set)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(set));
}

/// The running core application, whose tables the edited names are looked up in; null without one.
KxCoreServices* Core()
{
    return KxCoreServices::IsInstalled() ? &KxCoreServices::Get() : nullptr;
}

/// The report writer of the running core application; null without one.
KxReports* CoreReports()
{
    KxCoreServices* core = Core();
    return core ? core->GetReports(1) : nullptr;
}
} // namespace kxobjecttypedlgtable

KXW_REGISTER_RESOURCES(KxObjectTypeDlgTable)
{
    using namespace kxobjecttypedlgtable;
    using namespace kxw::tpl;
    using D = KxObjectTypeDlgTable;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kTitlesId),
                QStringLiteral("Code|Bedeutung      |Symb|SG  |SD  |LTyp |SP|Must|MF  |MD  |Farb|LSt |Kurz  "
                               "|Layername      |Tmp|"));
    r.AddString(module, int(kPromptsId),
                QStringLiteral("|Bedeutung|Symbol|Symbolgröße (mm)|Symboldrehung (Grad)|Linienart|Spline (x)|"
                               "Füllmuster|Faktor des Füllmusters|Drehung des Füllmusters (Grad)|Farbe|Linienstärke|"
                               "Kurztext|Layername|"));
    r.AddString(module, int(kTipsId),
                QStringLiteral("Code der Objektart|Bedeutung|Symbol|Symbolgröße (mm)|Symboldrehung (Grad)|Linienart|"
                               "Spline|Füllmuster|Faktor des Füllmusters|Drehung des Füllmusters|Farbe|Linienstärke|"
                               "Kurztext|Layername|Temporär"));
    r.AddString(module, int(kPropertiesId), QStringLiteral("Eigenschaften der Objektart %s"));
    r.AddString(module, int(kSelectedId), QStringLiteral("%d Objektarten gewählt"));
    r.AddString(module, int(kNewTypeId), QStringLiteral("Neue Objektart"));
    r.AddString(module, int(kAcceptId),
                QStringLiteral("Achtung: Wenn Sie die veränderten Objektarten übernehmen, können die bisherigen "
                               "Änderungen in den Projekten nicht mehr rückgängig gemacht werden!|&Akzeptiert|"
                               "A&bbrechen"));
    r.AddString(module, int(kDefaultTypeId),
                QStringLiteral("Achtung: Die Basis-Objektart kann nicht gelöscht werden!"));
    r.AddString(module, int(kReadOnlyId),
                QStringLiteral("Die Objektart %s ist schreibgeschützt. Ihre Eigenschaften können daher nicht verändert "
                               "werden!"));
    kxw::Dlg dialog(D::kTemplateId, u"Tabelle der Objektarten");
    dialog.font(u"Microsoft Sans Serif", 8)
        .size(390, 368)
        .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
        .placeholder(D::kList, kxw::Kind::ListView)
        .at(7, 7, 376, 90)
        .group(D::kScopeGroup, u"Speicherort")
        .at(7, 102, 143, 58)
        .radio(6982, u"&Temporär", Group | TabStop)
        .at(14, 113, 128, 10)
        .radio(6983, u"&Lokal")
        .at(14, 125, 128, 10)
        .radio(6984, u"&Regional")
        .at(14, 137, 128, 10)
        .radio(6985, u"&Global")
        .at(14, 149, 128, 10)
        .end()
        .group(D::kProperties, u"Eigenschaften")
        .at(156, 102, 227, 240)
        .label(6989, u"&Bedeutung")
        .at(163, 115, 50, 8)
        .edit(D::kMeaning)
        .at(215, 113, 161, 12)
        .label(6990, u"&Layer")
        .at(163, 131, 50, 8)
        .dropList(D::kLayer, Style(kxw::ws::CbsSort) | TabStop)
        .at(215, 129, 100, 100)
        .button(D::kNewLayer, u"Neuer &Layer...")
        .at(318, 128, 58, 14)
        .label(6988, u"&Kurztext")
        .at(163, 147, 50, 8)
        .edit(D::kShortText)
        .at(215, 145, 161, 12);
    KxObjectTypeDlg::AddPresentationControls(dialog, 163, 161)
        .end()
        .group(7005, u"Objektart")
        .at(7, 164, 143, 30)
        .button(D::kNew, u"&Neu...")
        .at(14, 175, 60, 14)
        .button(D::kDelete, u"&Löschen")
        .at(80, 175, 60, 14)
        .end()
        .button(D::kReport, u"&Protokoll...")
        .at(7, 347, 60, 14)
        .label(D::kStatus, u"")
        .at(72, 350, 150, 8)
        .defButton(IDOK, u"OK")
        .at(279, 347, 50, 14)
        .button(IDCANCEL, u"Abbrechen")
        .at(333, 347, 50, 14);
    r.AddDialog(module, dialog);
}

KXW_MAP(KxObjectTypeDlgTable, KxObjectTypeDlg)
    .on(kxm::ListClick, &KxObjectTypeDlgTable::OnListClick)
    .on(kxm::ListChanged, &KxObjectTypeDlgTable::OnListChanged)
    .onControlRange(kxm::BN_CLICKED, 6982, 6985, &KxObjectTypeDlgTable::OnScope)
    .onControl(kxm::BN_CLICKED, KxObjectTypeDlgTable::kNew, &KxObjectTypeDlgTable::OnNew)
    .onControl(kxm::BN_CLICKED, KxObjectTypeDlgTable::kDelete, &KxObjectTypeDlgTable::OnDelete)
    .onControl(kxm::BN_CLICKED, KxObjectTypeDlg::kNewLayer, &KxObjectTypeDlgTable::OnNewLayer)
    .onControl(kxm::BN_CLICKED, KxObjectTypeDlgTable::kReport, &KxObjectTypeDlgTable::OnReport);

KxObjectTypeDlgTable::KxObjectTypeDlgTable(KxObjectTypes* table, kxw::Wnd* parent)
    : KxObjectTypeDlg(kTemplateId, parent), m_pTable(table)
{
    SetHelpID(kTemplateId);
}

KxObjectTypeDlgTable::~KxObjectTypeDlgTable() = default;

KxObjectType* KxObjectTypeDlgTable::CurrentType() const
{
    return kxobjecttypedlgtable::TypeOf(m_pCurrent);
}

void KxObjectTypeDlgTable::DoDataExchange(kxw::DataExchange& dx)
{
    if (m_nScopeIndex >= 0) kxw::DDX_Radio(dx, kScopeTemporary, m_nScopeIndex);
    KxObjectTypeDlg::DoDataExchange(dx);
}

bool KxObjectTypeDlgTable::OnInitDialog()
{
    using namespace kxobjecttypedlgtable;
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, QStringLiteral("ObjectTypeDlgTable"));
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    const int buttons = AddResizingBand(0);
    for (const int id : {IDOK, IDCANCEL, int(kReport), int(kStatus)})
        AddResizingCtrl(buttons, unsigned(id), 0);
    m_nScopeIndex = 0;
    KxObjectTypeDlg::OnInitDialog();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(370), yPixel(213));
    SetSize(m_nWidth, m_nHeight);
    FillBoxes();
    MarkScopeButtons();
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kList, this, nullptr)) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_pList->SetTitle(kTitlesId, m_dFactor);
    for (int column = 0; column < KxObjectTypeRow::kCells; ++column) {
        const bool number = (column >= 3 && column <= 4) || (column >= 8 && column <= 11);
        m_pList->SetSortModus(column, number ? kNumberSort : kTextSort, 1);
    }
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(2, 1);
    m_pList->SetColorMode(kColourColumn, 2);
    m_pList->AllowSelMenu(1, nullptr);
    std::array<int, KxObjectTypeRow::kCells> lengths{};
    lengths[6] = 1;
    lengths[13] = 255;
    m_pList->EnableEdit(kPromptsId, lengths.data(), 2, 0, 0);
    m_pList->ShowTooltips(kTipsId, 1);
    FillList();
    Updating([this] { UpdateData(false); });
    SelectRow(0);
    m_pList->SetFocus();
    m_bUpdating = 0;
    ShowCurrent();
    return false;
}

void KxObjectTypeDlgTable::MarkScopeButtons()
{
    if (!m_pTable) return;
    for (int scope = 1; scope <= 4; ++scope) {
        kxw::Wnd* button = GetDlgItem(6986 - scope);
        if (!button || !m_pTable->IsDesiredScope(scope)) continue;
        const int readable = m_pTable->CanReadFromScope(scope);
        button->SetWindowText(ScopeText(button->GetWindowText(), readable, m_pTable->CanWriteToScope(scope)));
        if (!readable) button->ShowWindow(kxm::SW_HIDE);
    }
}

void KxObjectTypeDlgTable::FillList()
{
    const int sorted = m_pList->GetSortedColumn();
    Updating([&] {
        m_pList->DeleteAllItems();
        int row = 0;
        for (KxDataSet* set = m_pTable->GetNextDataSet(1, -1); set; set = m_pTable->GetNextDataSet(0, -1))
            if (const KxObjectType* type = kxobjecttypedlgtable::TypeOf(set))
                m_pList->InsertItem(row++, KxObjectTypeRow::Format(*type, set->GetScope()),
                                    kxobjecttypedlgtable::KeyOf(set));
        m_pCurrent = nullptr;
        m_pList->Sort(std::max(sorted, 0), 1);
    });
}

void KxObjectTypeDlgTable::SelectRow(int row)
{
    const int count = m_pList->GetItemCount();
    if (count == 0) return;
    row = std::clamp(row, 0, count - 1);
    Updating([&] { m_pList->SetCurSel(row); });
}

void KxObjectTypeDlgTable::SelectDataSet(const KxDataSet* set)
{
    const int row = set ? m_pList->SeekIndexOfKey(kxobjecttypedlgtable::KeyOf(set)) : -1;
    SelectRow(std::max(row, 0));
}

void KxObjectTypeDlgTable::EnableControls(bool enable)
{
    for (const int id : kxobjecttypedlgtable::kPanel)
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

void KxObjectTypeDlgTable::ShowCurrent()
{
    using namespace kxobjecttypedlgtable;
    int selected = 0;
    int row = -1;
    for (int i = 0; i < m_pList->GetItemCount(); ++i)
        if (m_pList->IsSelected(i)) {
            ++selected;
            row = i;
        }
    m_pCurrent = selected == 1 ? SetOfKey(m_pList->GetKey(row)) : nullptr;
    m_nScopeIndex = -1;
    const KxObjectType* type = CurrentType();
    Updating([&] {
        if (type) {
            const int scope = m_pCurrent->GetScope();
            EnableControls(m_pTable->CanWriteToScope(scope) != 0);
            m_nScopeIndex = 4 - scope;
            const int scopes = m_pTable->GetScopesOfKey(type->GetCode());
            for (int s = 1; s <= 4; ++s)
                if (kxw::Wnd* button = GetDlgItem(6986 - s))
                    button->EnableWindow(m_pTable->CanReadFromScope(s) && (scopes & (1 << s)) != 0);
            SetDlgItemText(kProperties, kxw::Format(kxw::StringTable::Load(kPropertiesId), type->GetCode()));
            m_fields.TakeFrom(*type);
            m_fields.code = type->GetCode();
            UpdateAttributeButton();
            SelectBoxes();
            UpdateData(false);
        } else {
            EnableControls(false);
            for (int s = 1; s <= 4; ++s)
                if (kxw::Wnd* button = GetDlgItem(6986 - s)) button->EnableWindow(false);
            SetDlgItemText(kProperties, kxw::Format(kxw::StringTable::Load(kSelectedId), selected));
            SetCheckOf(kSpline, 0);
        }
        if (kxw::Wnd* remove = GetDlgItem(kDelete)) remove->EnableWindow(CanDelete());
    });
    Invalidate();
}

bool KxObjectTypeDlgTable::CanDelete()
{
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->IsSelected(row)) continue;
        const KxDataSet* set = kxobjecttypedlgtable::SetOfKey(m_pList->GetKey(row));
        const KxObjectType* type = kxobjecttypedlgtable::TypeOf(set);
        if (type && !type->IsDefault() && m_pTable->CanWriteToScope(set->GetScope())) return true;
    }
    return false;
}

void KxObjectTypeDlgTable::RefreshRow(int row, const KxObjectType& type, const KxDataSet& set)
{
    const QString text = KxObjectTypeRow::Format(type, set.GetScope());
    Updating([&] {
        for (int column = 1; column < KxObjectTypeRow::kCells - 1; ++column) {
            const QString cell = StrPart(text, column, u'|');
            if (m_pList->GetItemText(row, column) != cell) m_pList->SetItemText(row, column, cell);
        }
    });
}

void KxObjectTypeDlgTable::WriteControls(KxObjectType& type)
{
    type.ClearAttributes();
    for (std::size_t slot = 0; slot < m_fields.attTypes.size(); ++slot)
        if (m_fields.attTypes[slot] >= 0) type.AddAttribute(m_fields.attNames[slot], m_fields.attTypes[slot]);
    type.SetShortDesc(m_fields.shortText);
    type.SetDescription(m_fields.meaning);
    if (m_boxLayer.GetCurSel() >= 0)
        type.SetLayer(
            reinterpret_cast<KxLayer*>(static_cast<std::intptr_t>(m_boxLayer.GetItemData(m_boxLayer.GetCurSel()))));
    const int weight = m_fields.weight;
    type.SetPen(KxLayer::ComposeWeightColor(m_fields.colour, m_fields.colourByLayer, weight < 0 ? 0 : weight,
                                            weight < 0 ? 1 : 0, 1));
    if (m_boxLineType.GetCurSel() >= 0) {
        auto* lineType = reinterpret_cast<KxLineType*>(
            static_cast<std::intptr_t>(m_boxLineType.GetItemData(m_boxLineType.GetCurSel())));
        type.SetLineType(lineType ? lineType->GetName() : QString(), lineType);
    }
    type.SetSpline(m_fields.spline);
    type.SetSymbol(m_fields.symbolName, m_fields.symbolSize / 10, m_fields.symbolRotation);
    const bool noPattern = m_boxPattern.GetCurSel() <= 0;
    type.SetPattern(noPattern ? QString() : m_fields.patternName, m_fields.patternFactor, m_fields.patternRotation);
}

void KxObjectTypeDlgTable::ApplyControls()
{
    KxObjectType* type = CurrentType();
    if (m_bUpdating || !type || !m_pTable->CanWriteToScope(m_pCurrent->GetScope())) return;
    const int row = m_pList->SeekIndexOfKey(kxobjecttypedlgtable::KeyOf(m_pCurrent));
    if (row < 0) return;
    std::unique_ptr<KxObjectType> before(KxObjectType::Copy(type));
    WriteControls(*type);
    if (type->CompareTo(*before) == 0) return;
    m_pTable->SetModified(1);
    RefreshRow(row, *type, *m_pCurrent);
}

// ---- List -------------------------------------------------------------------------------------------------------

kxw::LRESULT KxObjectTypeDlgTable::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_bUpdating) ShowCurrent();
    return 0;
}

kxw::LRESULT KxObjectTypeDlgTable::OnListChanged(kxw::WPARAM wParam, kxw::LPARAM)
{
    using namespace kxobjecttypedlgtable;
    if (m_bUpdating || !m_pList || kxw::ListChange::decode(wParam).code != kxw::ListChange::Changed) return 0;
    const int row = m_pList->GetCurSel();
    KxDataSet* set = row >= 0 ? SetOfKey(m_pList->GetKey(row)) : nullptr;
    KxObjectType* type = TypeOf(set);
    if (!type) return 0;
    if (!m_pTable->CanWriteToScope(set->GetScope())) {
        RefreshRow(row, *type, *set);
        QueryBox(kModule, GetHelpID(), kPictureReadOnly, 0, kReadOnlyId, type->GetCode());
        return 0;
    }
    QStringList cells;
    for (int column = 0; column < KxObjectTypeRow::kCells; ++column)
        cells << m_pList->GetItemText(row, column);
    if (KxObjectTypeRow::Apply(cells, *type, Core())) {
        m_pTable->SetModified(1);
        ShowCurrent();
    }
    RefreshRow(row, *type, *set);
    return 0;
}

// ---- Buttons ----------------------------------------------------------------------------------------------------

void KxObjectTypeDlgTable::OnScope()
{
    KxObjectType* type = CurrentType();
    if (m_bUpdating || !type) return;
    const int index = GetRadioOf(kScopeTemporary);
    const int scope = 4 - index;
    if (index < 0 || scope == m_pCurrent->GetScope()) return;
    KxDataSet* other = m_pTable->GetDataSet(type->GetCode(), scope);
    if (!other) return;
    m_pCurrent->SetVisible(0);
    other->SetVisible(1);
    m_pTable->InvalidateLookup();
    m_pTable->SetModified(1);
    FillList();
    SelectDataSet(other);
    ShowCurrent();
}

void KxObjectTypeDlgTable::OnNew()
{
    using namespace kxobjecttypedlgtable;
    const KxObjectType* current = CurrentType();
    std::unique_ptr<KxDataSet> set =
        m_pTable->QueryNewDataSet(kxw::StringTable::Load(kNewTypeId), current ? current->GetCode() : QString(), -1,
                                  &KxObjectType::ConvertName, nullptr, this);
    if (!set) return;
    const QString code = set->GetName();
    std::unique_ptr<KxObjectType> type =
        current ? std::unique_ptr<KxObjectType>(KxObjectType::Copy(current)) : m_pTable->CreateNewObjectType(code);
    if (!type) return;
    type->SetCode(code, 0, 1);
    type->SetShortDesc(code);
    type->SetDescriptionFromCode(code);
    const int scope = set->GetScope();
    m_pTable->AddObjectType(std::move(type), scope);
    FillList();
    SelectDataSet(m_pTable->GetDataSet(code, -1));
    ShowCurrent();
}

void KxObjectTypeDlgTable::OnDelete()
{
    using namespace kxobjecttypedlgtable;
    int first = -1;
    std::vector<const KxDataSet*> doomed;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->IsSelected(row)) continue;
        const KxDataSet* set = SetOfKey(m_pList->GetKey(row));
        const KxObjectType* type = TypeOf(set);
        if (!type) continue;
        if (type->IsDefault()) {
            QueryBox(kModule, GetHelpID(), kPictureQuestion, 0, kDefaultTypeId, type->GetCode());
            continue;
        }
        if (!m_pTable->CanWriteToScope(set->GetScope())) continue;
        if (first < 0) first = row;
        doomed.push_back(set);
    }
    for (const KxDataSet* set : doomed)
        m_pTable->DeleteDataSet(set, 1);
    if (!doomed.empty()) m_pTable->InvalidateLookup();
    FillList();
    SelectRow(std::max(first, 0));
    m_pList->SetFocus();
    ShowCurrent();
}

void KxObjectTypeDlgTable::OnReport()
{
    if (m_pTable) m_pTable->Report(1, kxobjecttypedlgtable::CoreReports());
}

void KxObjectTypeDlgTable::OnNewLayer()
{
    using namespace kxobjecttypedlgtable;
    KxLayers* layers = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetLayers() : nullptr;
    if (!layers) return;
    const KxObjectType* current = CurrentType();
    const QString proposal = current ? kxw::Format(kxw::StringTable::Load(kTypeOfCodeId), current->GetCode())
                                     : kxw::StringTable::Load(kNewLayerId);
    std::unique_ptr<KxDataSet> set =
        layers->QueryNewDataSet(kxw::StringTable::Load(kNewLayerId), proposal, -1, nullptr, nullptr, this);
    if (!set) return;
    auto layer = std::make_unique<KxLayer>(set->GetName(), KxLayer::kPlain);
    if (!layers->EditLayer(layer.get(), set->GetScope(), KxFeedback::Default())) return;
    const QString name = layer->GetName();
    layers->AddLayer(std::move(layer), set->GetScope());
    FillLayerBox();
    Updating([&] { m_boxLayer.SelectString(-1, name); });
    m_fields.layerName = name;
    m_fields.layerChosen = 1;
    Invalidate();
    ApplyControls();
}

void KxObjectTypeDlgTable::OnAttributes()
{
    const KxObjectType* type = CurrentType();
    if (!type) return;
    KxObjectAttribsDialog dialog(*type, this);
    if (dialog.DoModal() != IDOK) return;
    dialog.GetAttributes(m_fields.attNames, m_fields.attTypes);
    UpdateAttributeButton();
    ApplyControls();
}

void KxObjectTypeDlgTable::OnLButtonDown(kxw::WPARAM wParam, kxw::LPARAM point)
{
    if (!m_pCurrent || !m_pTable->CanWriteToScope(m_pCurrent->GetScope())) return;
    KxObjectTypeDlg::OnLButtonDown(wParam, point);
}

// ---- OK and Cancel ----------------------------------------------------------------------------------------------

void KxObjectTypeDlgTable::SaveSize()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
}

void KxObjectTypeDlgTable::OnOK()
{
    using namespace kxobjecttypedlgtable;
    if (!UpdateData(true)) return;
    if (m_pTable->MakeVisibilityPersistent() == -3) return;
    KxObjectTypes* application = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetObjectTypes() : nullptr;
    if (application && application->IsEqual(*m_pTable, 1)) {
        OnCancel();
        return;
    }
    if (m_bWarn && QueryBox(kModule, GetHelpID(), kPictureWarn, 0, kAcceptId) != 1) return;
    if (!application || !application->IsEqual(*m_pTable, 0)) {
        if (!m_pTable->SaveData(0)) return;
    }
    KxLayers* layers = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetLayers() : nullptr;
    if (layers && layers->GetModified()) layers->SaveData();
    SaveSize();
    EndDialog(IDOK);
}

void KxObjectTypeDlgTable::OnCancel()
{
    SaveSize();
    KxObjectTypeDlg::OnCancel();
}

/// Shows the dialogs for every KxObjectTypeTableDecision of a dialog feedback.
void KxCoreInstallObjectTypeTableDialog()
{
    KxDecisionDialogs::Install<KxObjectTypeTableDecision>([](KxObjectTypeTableDecision& decision) {
        if (!decision.table) return false;
        KxObjectTypeDlgTable dialog(decision.table, nullptr);
        dialog.SetWarnOnAccept(decision.warn);
        return dialog.DoModal() == IDOK;
    });
}
