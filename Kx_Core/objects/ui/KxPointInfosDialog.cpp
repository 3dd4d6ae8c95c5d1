/*
 * Lets the user pick the object type of a point by code or by description, and optionally a line
 * code. Edit field and list are kept in step: a change in either looks up the other and sets the
 * chosen type, from which layer name and symbol are refreshed. A flag mutes the edit handler while
 * the program itself writes the fields. OK with no type chosen tries to create one from the typed
 * code, else takes the table's default. The installer at the end connects the dialog to the
 * decision it answers.
 */
#include "objects/ui/KxPointInfosDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPointInfosDecision.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

namespace kxpointinfos
{
/// Names longer than this are the whole caption.
constexpr int kCaptionNameLength = 16;
/// The symbol preview mode.
constexpr int kSymbolMode = 6;
const QString kNoType = QStringLiteral("?");

// Null while the core services are not installed, so each caller tests the result before using it.
KxObjectTypes* Table()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetObjectTypes() : nullptr;
}

kxw::Dlg Template(unsigned id, bool lineForm)
{
    using Dialog = KxPointInfosDialog;
    kxw::Dlg d(id, u"Objektart für Punkt");
    d.font(u"Microsoft Sans Serif", 8).size(162, lineForm ? 134 : 104);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    d.group(-1, u"Objektart").at(7, 4, 148, 70);
    d.edit(Dialog::kCode).at(14, 18, 40, 12);
    d.dropList(Dialog::kTypes, kxw::tpl::Style(kxw::ws::CbsSort)).at(58, 18, 90, 90);
    d.picture(Dialog::kSymbol, kxw::ws::SsBlackFrame, kxw::tpl::Hidden).at(14, 36, 32, 32);
    d.label(-1, u"Layer:").at(52, 44, 26, 8);
    d.label(Dialog::kLayer, u"").at(80, 44, 68, 8);
    d.end();
    if (lineForm) {
        d.group(-1, u"").at(7, 78, 148, 30);
        d.label(-1, u"Liniencode (Wert)").at(14, 92, 62, 8);
        d.edit(Dialog::kLineCode).at(80, 90, 68, 12);
        d.end();
    }
    // The line form needs room for its extra group, which ends at 78 + 30 = 108, so the button
    // moves from 82 down to 114.
    d.defButton(IDOK, u"OK").at(56, lineForm ? 114 : 82, 50, 14);
    return d;
}
} // namespace kxpointinfos

KXW_REGISTER_RESOURCES(KxPointInfosDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Shares its id with the smaller template; the caption of both forms is built from this
    // string.
    r.AddString(module, int(KxPointInfosDialog::kTemplateId), QStringLiteral("Objektart für Punkt %s"));
    r.AddDialog(module, kxpointinfos::Template(KxPointInfosDialog::kTemplateId, false));
    r.AddDialog(module, kxpointinfos::Template(KxPointInfosDialog::kLineTemplateId, true));
}

KXW_MAP(KxPointInfosDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxPointInfosDialog::kCode, &KxPointInfosDialog::OnCodeChanged)
    .onControl(kxm::CBN_SELENDOK, KxPointInfosDialog::kTypes, &KxPointInfosDialog::OnTypeChosen);

// The types are held as plain pointers and never deleted here, so they must outlive the dialog. A
// line code is dropped unless the line form is shown.
KxPointInfosDialog::KxPointInfosDialog(const QString& pointName, KxObjectType* current, bool lineForm,
                                       const QString& lineCode, kxw::Wnd* parent, kxw::Wnd* position)
    : KxDialog(lineForm ? kLineTemplateId : kTemplateId, parent), m_strPointName(pointName.trimmed()),
      m_pPosition(position), m_pType(current), m_pPrevious(current),
      m_strCode(current ? current->GetCode() : QString()), m_strLineCode(lineForm ? lineCode : QString()),
      m_bLineForm(lineForm)
{}

KxPointInfosDialog::~KxPointInfosDialog() = default;

bool KxPointInfosDialog::OnInitDialog()
{
    if (m_pPosition) {
        const QPoint corner = m_pPosition->GetWindowRect().topLeft();
        SetTopLeft(corner.x(), corner.y(), nullptr);
    }
    // Filling the fields below must not count as user input, or the change handler would replace
    // the type passed in by the caller.
    m_bUpdating = true;
    KxDialog::OnInitDialog();
    // A name of 16 characters is still put into the caption string; one of 17 stands alone.
    SetWindowText(m_strPointName.size() > kxpointinfos::kCaptionNameLength
                      ? m_strPointName
                      : kxw::Format(kxw::StringTable::Load(kTemplateId), m_strPointName));
    KxObjectTypes* table = kxpointinfos::Table();
    // Has to precede the filling of the list, which selects its row by this code.
    if (!table || table->GetCount(1) == 0) m_strCode = kxpointinfos::kNoType;
    FillTypes();
    UpdateData(false);
    m_bUpdating = false;
    m_pPreview = std::make_unique<KxObjectTypePreview>(*this);
    RefreshLayer();
    m_bInitialised = true;
    return true;
}

void KxPointInfosDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kCode, m_strCode);
    if (m_bLineForm) kxw::DDX_Text(dx, kLineCode, m_strLineCode);
}

void KxPointInfosDialog::FillTypes()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kTypes);
    KxObjectTypes* table = kxpointinfos::Table();
    if (!box) return;
    box->ResetContent();
    // The list sorts itself, so the row of an entry is known only from what AddString returns.
    // Item data 0 marks the "?" row.
    box->SetItemData(box->AddString(kxpointinfos::kNoType), 0);
    for (KxDataSet* set = table ? table->GetNextDataSet(1, -1) : nullptr; set; set = table->GetNextDataSet(0, -1))
        if (auto* type = static_cast<KxObjectType*>(set->GetData()))
            box->SetItemData(box->AddString(type->GetDescription()), reinterpret_cast<std::int64_t>(type));
    box->SetCurSel(BoxIndexOf(m_strCode));
}

// Returns the row whose type has this code, else the "?" row recognised by its null item data,
// else -1. The table's own key comparison decides what counts as equal.
int KxPointInfosDialog::BoxIndexOf(const QString& code) const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kTypes);
    KxObjectTypes* table = kxpointinfos::Table();
    if (!box) return -1;
    int none = -1;
    for (int i = 0; i < box->GetCount(); ++i) {
        const auto* type = reinterpret_cast<const KxObjectType*>(box->GetItemData(i));
        if (!type) {
            if (none < 0) none = i;
            continue;
        }
        if (table && table->CompareKeys(type->GetCode(), code.trimmed()) == 0) return i;
    }
    return none;
}

void KxPointInfosDialog::RefreshLayer()
{
    const KxLayer* layer = m_pType ? m_pType->GetLayer() : nullptr;
    SetDlgItemText(kLayer, layer ? layer->GetName() : QString());
    if (m_pPreview) m_pPreview->SetPreview(kSymbol, m_pType, kxpointinfos::kSymbolMode);
}

// Runs on each edit of the code. If only "12" exists, typing "120" passes through "?" at "1", the
// type at "12" and "?" again at "120", where the type becomes null. The typed text stays, since OK
// may need it for a new type.
void KxPointInfosDialog::OnCodeChanged()
{
    if (!m_bInitialised || m_bUpdating) return;
    m_pPrevious = m_pType;
    const int entry = BoxIndexOf(GetDlgItemText(kCode));
    auto* box = GetDlgItemAs<kxw::ComboBox>(kTypes);
    if (entry < 0 || !box) return;
    box->SetCurSel(entry);
    m_pType = reinterpret_cast<KxObjectType*>(box->GetItemData(entry));
    RefreshLayer();
}

void KxPointInfosDialog::OnTypeChosen()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kTypes);
    const int entry = box ? box->GetCurSel() : -1;
    if (!m_bInitialised || entry < 0) return;
    // Writing the code field triggers its change handler, which without this flag would overwrite
    // the previous type with the one just chosen.
    m_bUpdating = true;
    m_pPrevious = m_pType;
    m_pType = reinterpret_cast<KxObjectType*>(box->GetItemData(entry));
    if (m_pType) {
        m_strCode = m_pType->GetCode();
        SetDlgItemText(kCode, m_strCode);
        RefreshLayer();
    }
    m_bUpdating = false;
}

void KxPointInfosDialog::OnOK()
{
    if (!UpdateData(true)) return;
    KxObjectTypes* table = kxpointinfos::Table();
    if (!m_pType && table) {
        const QString code = m_strCode.trimmed();
        // A code that no type has becomes a new type that the user completes in the single object-type dialog;
        // without a code, when the user refuses it or the table does, the default type is taken.
        std::unique_ptr<KxObjectType> type = code == kxpointinfos::kNoType ? nullptr : table->CreateNewObjectType(code);
        // Taken before the move below empties the unique pointer; it stays usable only if the
        // table accepts the object. If the edit is refused, the new type is destroyed at the end
        // of this block.
        KxObjectType* made = type.get();
        int scope = -1;
        if (type && type->Edit(0, &scope, KxFeedback::Default()) && table->AddObjectType(std::move(type), scope))
            m_pType = made;
        else
            m_pType = table->GetDefObjectType(1);
    }
    // Without even a default type the dialog stays open, so IDOK always comes with a type.
    if (!m_pType) return;
    EndDialog(IDOK);
}

void KxCoreInstallPointInfosDialog()
{
    KxDecisionDialogs::Install<KxPointInfosDecision>([](KxPointInfosDecision& decision) {
        KxPointInfosDialog dialog(decision.GetText(), decision.type, decision.lineInfo, decision.lineCode, nullptr,
                                  nullptr);
        // On cancel the decision keeps its type and line code as they were.
        if (dialog.DoModal() != IDOK) return false;
        decision.type = dialog.GetObjectType();
        decision.lineCode = dialog.GetLineCode();
        return true;
    });
}
