// KxSetLayerDialog: one object type for the points of a range.

#include "ptrange/ui/KxSetLayerDialog.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxResourceRegistry.h"
#include "ptrange/KxRangeEdits.h"

KXW_REGISTER_RESOURCES(KxSetLayerDialog)
{
    using D = KxSetLayerDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, QStringLiteral("Objektart zuweisen"));
    d.font(u"Microsoft Sans Serif", 8).size(204, 104);
    d.group(-1, QStringLiteral("Objektart")).at(7, 7, 190, 32);
    d.edit(D::kCodeEdit).at(15, 19, 50, 12);
    d.dropList(D::kTypeList, TabStop).at(70, 19, 120, 80);
    d.end();
    KxEditRangeDialog::AddRangeGroup(d, 7, 42, 190);
    d.button(D::kTableButton, u"&Objektarten...").at(7, 84, 60, 14);
    d.defButton(IDOK, u"OK").at(90, 84, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(147, 84, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Edit and drop-down follow each other: typing a code moves the list to its entry, and choosing an
// entry writes its code into the edit.
KXW_MAP(KxSetLayerDialog, KxEditRangeDialog)
    .onControl(kxm::EN_CHANGE, KxSetLayerDialog::kCodeEdit, &KxSetLayerDialog::OnCodeChanged)
    .onControl(kxm::CBN_SELCHANGE, KxSetLayerDialog::kTypeList, &KxSetLayerDialog::OnTypeChosen)
    .onCommand(KxSetLayerDialog::kTableButton, &KxSetLayerDialog::OnEditTable);

namespace kxsetlayer
{
// One editor for all instances of the dialog; null until SetTableEditor installs one.
KxSetLayerDialog::TableEditor g_tableEditor = nullptr;

// The list keeps a pointer to the type as item data of each entry. A negative entry, meaning no
// selection, and a missing box both give null. The pointers are borrowed, so the list must be
// refilled whenever the table of types is replaced.
KxObjectType* TypeOfEntry(const kxw::ComboBox* box, int entry)
{
    return entry < 0 || !box ? nullptr : reinterpret_cast<KxObjectType*>(box->GetItemData(entry));
}
} // namespace kxsetlayer

// Has to run before the dialog opens for the button to be enabled, since OnInitDialog tests the
// pointer just once.
void KxSetLayerDialog::SetTableEditor(TableEditor editor)
{
    kxsetlayer::g_tableEditor = editor;
}

KxSetLayerDialog::KxSetLayerDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxEditRangeDialog(kTemplateId, parent, project)
{}

KxSetLayerDialog::~KxSetLayerDialog() = default;

void KxSetLayerDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditRangeDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kCodeEdit, m_code);
}

// The stored code is loaded first, because both the lookup of the chosen type and the filling of
// the list start from it.
bool KxSetLayerDialog::OnInitDialog()
{
    m_code.clear();
    LoadINI(QStringLiteral("CODE"), &m_code);
    LoadINI(1, QStringLiteral("SetLayerDialog"));
    KxEditRangeDialog::OnInitDialog();
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    m_pChosen = types ? types->GetObjectType(m_code, 0, 1) : nullptr;
    FillTypes();
    const auto* box = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(kTypeList));
    // A list with at most one entry offers no real choice, so the code shown is "?", which
    // TypeToApply later reads as an empty code.
    if (!box || box->GetCount() <= 1) m_code = QStringLiteral("?");
    SetTextOf(kCodeEdit, m_code);
    if (kxw::Wnd* button = GetDlgItem(kTableButton)) button->EnableWindow(kxsetlayer::g_tableEditor != nullptr);
    return true;
}

// The code in the edit takes precedence; m_code steps in while the edit is blank.
void KxSetLayerDialog::FillTypes()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kTypeList));
    if (types && box)
        types->FillTextBox(box, GetTextOf(kCodeEdit).trimmed().isEmpty() ? m_code : GetTextOf(kCodeEdit).trimmed(), 1);
}

// Once the editor reports a change, m_pChosen and the pointers in the list refer to the old table.
// The type is therefore looked up again by its code before anything uses it, then the list is
// refilled and its selection set from the code.
void KxSetLayerDialog::OnEditTable()
{
    if (!kxsetlayer::g_tableEditor || !kxsetlayer::g_tableEditor()) return;
    // The application holds a new table: the chosen type is the new table's type of the code.
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    const QString code = GetTextOf(kCodeEdit).trimmed();
    if (m_pChosen && types) m_pChosen = types->GetObjectType(code, 1, 1);
    FillTypes();
    OnCodeChanged();
}

void KxSetLayerDialog::OnCodeChanged()
{
    if (!IsRangeReady()) return;
    auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kTypeList));
    const KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!box || !types) return;
    const int entry = types->GetBoxIndex(box, GetTextOf(kCodeEdit).trimmed());
    if (entry < 0) return;
    box->SetCurSel(entry);
    m_pChosen = kxsetlayer::TypeOfEntry(box, entry);
}

// An entry without a type cannot be chosen: OnCodeChanged then sets the list back to the entry of
// the code in the edit.
void KxSetLayerDialog::OnTypeChosen()
{
    const auto* box = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(kTypeList));
    KxObjectType* type = kxsetlayer::TypeOfEntry(box, box ? box->GetCurSel() : -1);
    if (!type) {
        OnCodeChanged();
        return;
    }
    m_pChosen = type;
    SetTextOf(kCodeEdit, type->GetCode());
}

// Reads m_code, so UpdateData(true) must have run. A chosen type wins at once; otherwise a new
// type is created, edited and added to the table. A cancelled editor or a refused addition ends in
// the default type.
KxObjectType* KxSetLayerDialog::TypeToApply()
{
    if (m_pChosen) return m_pChosen;
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!types) return nullptr;
    const QString code = m_code.trimmed() == QStringLiteral("?") ? QString() : m_code.trimmed();
    std::unique_ptr<KxObjectType> created = types->CreateNewObjectType(code);
    // Filled in by the editor and handed on to AddObjectType.
    int scope = -1;
    if (!created || !created->Edit(0, &scope, Feedback())) return types->GetDefObjectType(1);
    // Taken after the editor, which may have changed the code, and before std::move, which leaves
    // the pointer empty.
    const QString newCode = created->GetCode();
    if (!types->AddObjectType(std::move(created), scope)) return types->GetDefObjectType(1);
    KxObjectType* added = types->GetObjectType(newCode, 0, 1);
    return added ? added : types->GetDefObjectType(1);
}

// The type is settled only after the input and range checks, so the editor for a new type does not
// open for a range that is then refused. Without any type the dialog stays open.
void KxSetLayerDialog::OnOK()
{
    if (!UpdateData(true) || !m_pBase || !CheckRange()) return;
    tag_OBJINFO info;
    info.pObjType = TypeToApply();
    if (!info.pObjType) return;
    std::int64_t count = 0;
    const std::unique_ptr<std::int64_t[]> list = GetRangeIndices(0, &count);
    KxRangeEdits(*m_pBase, Feedback()).SetObjectType(list.get(), list ? count : 0, info);
    SaveINI(1);
    EndDialog(IDOK);
}

// Closes without assigning a type or saving CODE. A table already changed through OnEditTable is
// not put back.
void KxSetLayerDialog::OnCancel()
{
    KxDialog::OnCancel();
}
