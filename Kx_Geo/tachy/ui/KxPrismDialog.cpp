/*
 * Lists the prism table in a tree and lets the user add, edit, remove and relocate its records.
 * The handlers work on m_pCurrent, the set behind the selected item, which FillTree resets. A
 * handler that changes the table therefore notes the prism number first, then calls FillTree and
 * SelectPrism, which leads back to MakeCurrent and updates radios, buttons and type text. Changes
 * stay in the table in memory until OnCancel settles whether they are kept or dropped.
 */
#include "tachy/ui/KxPrismDialog.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxBeep.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxTachyTexts.h"
#include "files/ui/KxDataSetTreeCtrl.h"
#include "tachy/ui/KxHiddenPointRodDialog.h"
#include "tachy/ui/KxPrismTargetDialog.h"
#include "tachy/ui/KxScopeRadios.h"
#include "staves/ui/KxTreeImages.h"
#include "utilities/KxNumbers.h"
#include "tachy/ui/KxTachyDialogReports.h"

#include <QPainter>
#include <cmath>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
/// The tree's picture in one size: a prism (a triangle in its round holder).
QImage PrismTreeStrip(int width, int height)
{
    QImage strip(width, height, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(230, 170, 0));
    painter.drawEllipse(QRect(1, 1, width - 3, height - 3));
    // The insets are fixed pixel counts: at 16 by 16 the corners are (8, 3), (12, 12) and (3, 12).
    const QPointF triangle[] = {{width / 2.0, 3.0}, {width - 4.0, height - 4.0}, {3.0, height - 4.0}};
    painter.setBrush(QColor(200, 0, 0));
    painter.drawPolygon(triangle, 3);
    return strip;
}
} // namespace

KXW_REGISTER_RESOURCES(KxPrismDialog)
{
    KxTreeImages::Register(r, QStringLiteral(KXW_MODULE_NAME), KxPrismDialog::kTreeImages, &PrismTreeStrip);
    using D = KxPrismDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 21801, QStringLiteral("Prisma / Zielzeichen"));
    r.AddString(module, 21802, QStringLiteral("Kanalstab"));
    r.AddString(module, 21803, QStringLiteral("Prisma / Zielzeichen"));
    r.AddString(module, 21804, QStringLiteral("00 Standard"));
    r.AddString(module, 21806, QStringLiteral("Das gefragte Prisma %d wurde nicht eingegeben. Soll das Standardprisma "
                                              "verwendet werden?|&Ja|&Nein|&Abbrechen"));
    r.AddString(module, 21850, QStringLiteral("Das Prisma mit der Nummer %d gibt es bereits an diesem Speicherort.\n"
                                              "Verwenden Sie bitte eine andere Nummer."));
    // The radio ids run against the order on screen: Lokal is kScopeRadio + 3 and Global is
    // kScopeRadio + 1. The message map covers exactly this range of three.
    r.AddDialog(module, Dlg(21800, u"Prisma / Zielzeichen").font(u"Microsoft Sans Serif", 8)
                            .placeholder(D::kTreeId, Kind::Tree)
                            .label(D::kTypeId, u"")
                            .group(-1, u"Speicherort")
                                .radio(D::kScopeRadio + 3, u"&Lokal", Group | TabStop)
                                .radio(D::kScopeRadio + 2, u"&Regional").radio(D::kScopeRadio + 1, u"&Global").end()
                            .button(D::kNewPrismId, u"&Neues Prisma...").button(D::kNewRodId, u"Neuer &Kanalstab...")
                            .button(D::kEditId, u"&Bearbeiten...").button(D::kRemoveId, u"&Entfernen")
                            .button(D::kListId, u"&Protokoll...").button(IDCANCEL, u"Schließen"));
}

namespace
{
const QString kPrismModule = QStringLiteral("Prism");
/// Values that differ by no more than this (m) count as unchanged.
constexpr double kPrismValueTolerance = 0.00009;

// The cast is unchecked and holds only for sets whose data is a KxPrism. A null set gives null, so
// m_pCurrent can be passed without a test.
KxPrism* PrismOfSet(const KxDataSet* set)
{
    return set ? static_cast<KxPrism*>(set->GetData()) : nullptr;
}
} // namespace

KxPrismDialog::KxPrismDialog(KxPrisms& table, int asked, bool askOnClose, Wnd* parent)
    : KxDialog(kTemplateId, parent)
    , m_table(table)
    , m_asked(asked)
    , m_askOnClose(askOnClose)
{
}

KxPrismDialog::~KxPrismDialog() = default;

std::int64_t KxPrismDialog::RunPrismDialog(KxPrisms& table, int asked, const std::optional<QPoint>& position,
                                           Wnd* parent)
{
    KxPrismDialog dialog(table, asked, true, parent);
    if (position)
        dialog.SetPosition(*position);
    // OnCancel ends the dialog with IDOK even when the changes were dropped, so the result does
    // not tell whether the table changed.
    return dialog.DoModal();
}

bool KxPrismDialog::OnInitDialog()
{
    if (m_position)
        SetTopLeft(m_position->x(), m_position->y(), nullptr);
    m_pTree = std::make_unique<KxDataSetTreeCtrl>();
    ReplaceControl(kTreeId, m_pTree.get());
    m_pRadios = std::make_unique<KxScopeRadios>(*this, kScopeRadio);
    const bool result = KxDialog::OnInitDialog();
    KxTreeImages::Install(*m_pTree, kTreeImages);
    if (m_asked > 0)
        SetWindowText(kxtachy::Text(21803));
    FillTree();
    m_pRadios->Mark(m_table);
    // Needs the filled tree. With no prism asked for (0) this selects the first entry.
    SelectPrism(m_asked);
    return result;
}

void KxPrismDialog::FillTree()
{
    m_pTree->DeleteAllItems();
    // The first argument 1 starts the walk and 0 continues it. The position is kept by the table,
    // so the loop body must not start another walk.
    for (KxDataSet* set = m_table.GetNextDataSet(1, -1); set; set = m_table.GetNextDataSet(0, -1)) {
        const KxPrism* prism = PrismOfSet(set);
        if (!prism)
            continue;
        // Number 0 gets a fixed text; others show two digits and the name, so 7 with the name
        // "Mini" reads "07 Mini".
        const QString text = prism->GetNumber() == 0
                                 ? kxtachy::Text(21804)
                                 : kxw::Format(QStringLiteral("%02d %s"), prism->GetNumber(), prism->GetName());
        m_pTree->SetItemImage(m_pTree->InsertItem(text, set, nullptr), 0, 0);
    }
    // The set it pointed to may be gone, for example after OnRemove. SelectPrism has to follow to
    // set it again.
    m_pCurrent = nullptr;
}

void KxPrismDialog::SelectPrism(int number)
{
    // Takes the first entry whose number is not below the one wanted, which relies on ascending
    // order in the tree. With 0, 1 and 4 listed, 2 selects 4, while 9 finds nothing and falls back
    // to the first entry.
    KxDataSetTreeCtrl::Item chosen = m_pTree->GetRoot(0);
    for (int i = 0; i < m_pTree->GetRootCount(); ++i) {
        const KxPrism* prism = PrismOfSet(m_pTree->GetItemSet(m_pTree->GetRoot(i)));
        if (prism && prism->GetNumber() >= number) {
            chosen = m_pTree->GetRoot(i);
            break;
        }
    }
    // Clearing the selection first makes the next call a real change, so that OnTreeSelChanged
    // runs and sets m_pCurrent.
    m_pTree->SelectItem(nullptr);
    m_pTree->SelectItem(chosen);
    // An empty tree has no item to select, so the buttons and the type text are brought up to date
    // directly.
    if (!chosen)
        MakeCurrent(nullptr);
}

bool KxPrismDialog::OnTreeSelChanged()
{
    // A selection without a set is ignored here; clearing m_pCurrent is left to FillTree and
    // SelectPrism.
    if (KxDataSet* set = m_pTree->GetItemSet(m_pTree->GetSelectedItem()))
        MakeCurrent(set);
    return false;
}

void KxPrismDialog::MakeCurrent(KxDataSet* set)
{
    m_pCurrent = set;
    if (set) {
        m_pRadios->Check(KxScopeRadios::IndexOf(set->GetScope()));
        // The radios depend on the locations that hold a record under the same key. Without a set
        // they keep their last state.
        m_pRadios->Enable(m_table, m_table.GetScopesOfKey(set->GetName()));
    }
    UpdateEditButtons();
    ShowType();
}

int KxPrismDialog::CurrentNumber() const
{
    const KxPrism* prism = PrismOfSet(m_pCurrent);
    // -1 means no prism and 0 is the standard one, so the handlers shut out both with a test for
    // numbers below 1.
    return prism ? prism->GetNumber() : -1;
}

void KxPrismDialog::ShowType()
{
    const KxPrism* prism = PrismOfSet(m_pCurrent);
    const int count = prism ? prism->GetPrismCount() : 0;
    SetTextOf(kTypeId, count == 1 ? kxtachy::Text(21801) : (count >= 2 ? kxtachy::Text(21802) : QString()));
}

void KxPrismDialog::UpdateEditButtons()
{
    // The standard prism can be neither edited nor removed, and other records only where their
    // location is writable. m_pCurrent is tested first because the last term dereferences it.
    const bool editable = m_pCurrent && CurrentNumber() != 0 && m_table.CanWriteToScope(m_pCurrent->GetScope());
    for (int id : {kEditId, kRemoveId}) {
        if (Wnd* button = GetDlgItem(id))
            button->EnableWindow(editable);
    }
}

void KxPrismDialog::OnScopeRadio(unsigned)
{
    if (!m_pCurrent)
        return;
    const int scope = KxScopeRadios::ScopeOfIndex(m_pRadios->Checked());
    if (scope == m_pCurrent->GetScope())
        return;
    // The same key can exist in several locations. If the chosen one has no such record, nothing
    // changes.
    KxDataSet* chosen = m_table.GetDataSet(m_pCurrent->GetName(), scope);
    if (!chosen)
        return;
    // Read before FillTree, which clears m_pCurrent.
    const int number = CurrentNumber();
    // No record is moved or altered: the switch only changes which of the two is the visible one.
    m_pCurrent->SetVisible(0);
    chosen->SetVisible(1);
    FillTree();
    SelectPrism(number);
}

QPoint KxPrismDialog::EditorPosition() const
{
    return GetWindowRect().topLeft() + QPoint(10, 10);
}

void KxPrismDialog::NewRecord(int prismCount)
{
    auto prism = std::make_unique<KxPrism>();
    // One above the highest number in use, so 8 when 7 is the highest. The user can still change
    // it in the editor.
    const int proposed = m_table.GetMaxNumber() + 1;
    prism->SetNumber(proposed);
    prism->SetPrismCount(prismCount);
    // The set borrows the prism, which stays owned by the unique_ptr, so a cancelled editor or a
    // refused record frees it on return.
    KxDataSet set(KxPrisms::KeyOf(proposed), m_table.GetDefaultScope(0), 1, prism.get(), &m_table);
    const bool ok = prismCount == 1 ? EditPrism(set, true) : EditRod(set, true);
    if (!ok)
        return;
    // Read again after the editor, since the user may have replaced the proposed number.
    const int number = prism->GetNumber();
    if (!m_table.AddDataSet(&set)) {
        QueryBox(kPrismModule, kTemplateId, 1085, 0, kxtachy::Text(21850), number);
        return;
    }
    // Once AddDataSet has succeeded the record belongs to the table. Releasing it earlier would
    // leak it when the number is refused, and not releasing it would leave the table with a
    // deleted prism.
    prism.release();
    m_table.SetModified(1);
    FillTree();
    SelectPrism(number);
}

void KxPrismDialog::TakeEdit(KxDataSet& set, KxPrism& prism, int number, const QString& name, bool isNew,
                             bool changed)
{
    prism.SetName(name);
    // Key and number are set together from the same value, so that they keep matching. An existing
    // record keeps both, because its number is not editable.
    if (isNew) {
        set.SetName(KxPrisms::KeyOf(number));
        prism.SetNumber(number);
    }
    // A new record marks the table when it is added; a refused one leaves it as it was.
    if (changed && !isNew)
        m_table.SetModified(1);
}

bool KxPrismDialog::EditPrism(KxDataSet& set, bool isNew)
{
    KxPrism* prism = PrismOfSet(&set);
    if (!prism)
        return false;
    KxPrismTargetDialog::Values values;
    // The record holds metres and the editor works in millimetres: 0.0175 is shown as 17.5 and
    // divided by 1000 again on the way back.
    for (int i = 0; i < 4; ++i)
        values[size_t(i)] = prism->GetValue(i) * 1000;
    KxPrismTargetDialog editor(prism->GetNumber(), values, prism->GetName(), isNew, this);
    editor.SetPosition(EditorPosition());
    if (editor.DoModal() != IDOK)
        return false;
    // The old name is compared here, before TakeEdit overwrites it.
    bool changed = m_table.CompareKeys(editor.GetName(), prism->GetName()) != 0;
    for (int i = 0; i < 4; ++i) {
        const double metres = editor.GetValues()[size_t(i)] / 1000;
        // Must come before SetValue, which replaces the old value. Going from 17.5 to 17.6 mm
        // differs by 0.0001 m and counts as a change; 17.55 differs by 0.00005 m and does not.
        changed = changed || std::fabs(metres - prism->GetValue(i)) > kPrismValueTolerance;
        prism->SetValue(i, metres);
    }
    TakeEdit(set, *prism, editor.GetNumber(), editor.GetName(), isNew, changed);
    return true;
}

bool KxPrismDialog::EditRod(KxDataSet& set, bool isNew)
{
    KxPrism* prism = PrismOfSet(&set);
    if (!prism)
        return false;
    // For a rod only the addition constant, the prism count, the name and, for a new one, the
    // number are edited; the record's other values stay untouched.
    KxHiddenPointRodDialog editor(prism->GetNumber(), prism->GetPrismCount(),
                                  prism->GetValue(KxPrism::kAddConst) * 1000, prism->GetName(), isNew, this);
    editor.SetPosition(EditorPosition());
    if (editor.DoModal() != IDOK)
        return false;
    const double addition = GetDouble(editor.GetAdditionText(), 0, 0, 1) / 1000;
    // Worked out before the setters below, which would make old and new equal.
    const bool changed = m_table.CompareKeys(editor.GetName(), prism->GetName()) != 0 ||
                         std::fabs(addition - prism->GetValue(KxPrism::kAddConst)) > kPrismValueTolerance ||
                         editor.GetPrismCount() != prism->GetPrismCount();
    prism->SetValue(KxPrism::kAddConst, addition);
    prism->SetPrismCount(editor.GetPrismCount());
    TakeEdit(set, *prism, editor.GetNumber(), editor.GetName(), isNew, changed);
    return true;
}

void KxPrismDialog::OnEdit()
{
    const int number = CurrentNumber();
    const KxPrism* prism = PrismOfSet(m_pCurrent);
    // The button is disabled for the standard prism too; the test keeps the handler right however
    // it is reached. A prism count of 0 has no editor.
    if (number < 1 || !prism || prism->GetPrismCount() == 0)
        return;
    if (prism->GetPrismCount() == 1)
        EditPrism(*m_pCurrent, false);
    else
        EditRod(*m_pCurrent, false);
    // Refilled even after a cancelled editor; the tree text contains the name, which may have
    // changed.
    FillTree();
    SelectPrism(number);
}

void KxPrismDialog::OnRemove()
{
    // The number is needed after the deletion, when m_pCurrent can no longer be read. SelectPrism
    // then moves on to the next higher number: with 1, 2 and 4, removing 2 selects 4.
    const int number = CurrentNumber();
    if (number < 1)
        return;
    m_table.DeleteDataSet(m_pCurrent, 1);
    m_table.SetModified(1);
    FillTree();
    SelectPrism(number);
}

void KxPrismDialog::OnList()
{
    m_table.ListPrisms(kxtachy::DialogReports(), nullptr);
}

bool KxPrismDialog::PreTranslateMessage(Msg& msg)
{
    // Until OnInitDialog has created the radios, and while no prism is current, messages go
    // straight to the base class.
    if (msg.message != kxm::WM_RBUTTONDOWN || !m_pCurrent || !m_pRadios)
        return KxDialog::PreTranslateMessage(msg);
    if (!m_pRadios->IsNewPress(msg.time, msg.pt))
        return KxDialog::PreTranslateMessage(msg);
    const int number = CurrentNumber();
    // The standard prism has no other location: a click on a location radio (enabled or not) only beeps.
    if (number < 1) {
        if (m_pRadios->ScopeAt(msg.pt, false) != 0)
            Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
        return KxDialog::PreTranslateMessage(msg);
    }
    const int scope = m_pRadios->ScopeAt(msg.pt);
    if (scope == 0)
        return KxDialog::PreTranslateMessage(msg);
    // False leaves the tree as it is and passes the click on. After a successful edit the tree is
    // rebuilt and true marks the click as handled.
    if (!m_table.EditLocation(m_pCurrent->GetName(), scope, msg.pt, this))
        return KxDialog::PreTranslateMessage(msg);
    FillTree();
    SelectPrism(number);
    return true;
}

void KxPrismDialog::OnCancel()
{
    // If the prism the caller asked for is still undefined, any answer but 1 keeps the dialog
    // open, so that it can be entered.
    if (m_askOnClose && m_asked > 0 && !m_table.IsPrismDefined(m_asked) &&
        QueryBox(kPrismModule, kTemplateId, 1090, 0, kxtachy::Text(21806), m_asked) != 1)
        return;
    const int saved = KxScopeRadios::DecideOnClose(m_table);
    // -3 keeps the dialog open with its changes. -2 drops them by emptying the table and loading
    // it again, in that order, so that no edited record is left among the loaded ones. Other
    // results just close.
    if (saved == -3)
        return;
    if (saved == -2) {
        m_table.RemoveAll(1);
        m_table.LoadPrisms();
    }
    EndDialog(IDOK);
}

// The three radios share one handler, which ignores the id it receives and asks m_pRadios which
// one is checked.
KXW_MAP(KxPrismDialog, KxDialog)
    .onNotify(KxPrismDialog::kTreeId, KxDataSetTreeCtrl::kSelChanged, &KxPrismDialog::OnTreeSelChanged)
    .onControlRange(kxm::BN_CLICKED, KxPrismDialog::kScopeRadio + 1, KxPrismDialog::kScopeRadio + 3,
                    &KxPrismDialog::OnScopeRadio)
    .onCommand(KxPrismDialog::kNewPrismId, &KxPrismDialog::OnNewPrism)
    .onCommand(KxPrismDialog::kNewRodId, &KxPrismDialog::OnNewRod)
    .onCommand(KxPrismDialog::kEditId, &KxPrismDialog::OnEdit)
    .onCommand(KxPrismDialog::kRemoveId, &KxPrismDialog::OnRemove)
    .onCommand(KxPrismDialog::kListId, &KxPrismDialog::OnList);
