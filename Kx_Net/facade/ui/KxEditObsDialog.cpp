#include "facade/ui/KxEditObsDialog.h"

#include "api/KxNetObs.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "facade/ui/KxEditObsImages.h"
#include "framework/KxUndoMemory.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <algorithm>

using namespace kxw::tpl;
using Editor = KxNetObsEditor;
using Item = kxw::TreeCtrl::Item;

KXW_REGISTER_RESOURCES(KxEditObsDialog)
{
    using Dialog = KxEditObsDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Netzbeobachtungen bearbeiten");
    d.font(u"Microsoft Sans Serif", 8).size(330, 206).style(kxw::ws::DsSetFont);
    d.placeholder(Dialog::kTree, kxw::Kind::Tree).at(7, 7, 130, 192);
    d.label(Dialog::kKindText, u"").at(145, 7, 178, 8);
    d.label(Dialog::kFirstLabel, u"&Von Punkt").at(145, 22, 60, 8);
    d.edit(Dialog::kFirstName, u"", TabStop).at(210, 20, 90, 12);
    d.label(Dialog::kSecondLabel, u"&Nach Punkt").at(145, 37, 60, 8);
    d.edit(Dialog::kSecondName, u"", TabStop).at(210, 35, 90, 12);
    d.label(Dialog::kGroupLabel, u"&Gruppe").at(145, 52, 60, 8);
    d.edit(Dialog::kGroupField, u"", TabStop).at(210, 50, 30, 12);
    d.spin(Dialog::kGroupSpin, Style(kxw::ws::UdsSetBuddyInt | kxw::ws::UdsAlignRight | kxw::ws::UdsArrowKeys))
        .at(240, 50, 10, 12);
    d.placeholder(Dialog::kList, kxw::Kind::ListView).at(145, 66, 178, 92);
    d.button(Dialog::kDelete, u"&Löschen", TabStop).at(145, 162, 50, 14);
    d.button(Dialog::kNext, u">>", TabStop).at(200, 162, 30, 14);
    d.radio(Dialog::kPlanned, u"&Geplant", Group | TabStop).at(145, 186, 50, 10);
    d.radio(Dialog::kMeasured, u"&Gemessen").at(200, 186, 60, 10);
    d.defButton(IDOK, u"OK").at(270, 184, 53, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    KxEditObsImages::Register(r, QStringLiteral(KXW_MODULE_NAME));
}

KXW_MAP(KxEditObsDialog, KxTaskDialog)
    .onNotify(KxEditObsDialog::kTree, kxw::TreeCtrl::kSelChanged, &KxEditObsDialog::OnSelChanged)
    .onControl(kxm::BN_CLICKED, KxEditObsDialog::kDelete, &KxEditObsDialog::OnDelete)
    .onControl(kxm::BN_CLICKED, KxEditObsDialog::kNext, &KxEditObsDialog::OnNext)
    .onControl(kxm::EN_SETFOCUS, KxEditObsDialog::kFirstName, &KxEditObsDialog::OnFocusName)
    .onControl(kxm::EN_SETFOCUS, KxEditObsDialog::kSecondName, &KxEditObsDialog::OnFocusName);

namespace kxeditobsdialog
{
bool IsAngle(int kind)
{
    return kind == kxNetDirection || kind == kxNetBearing || kind == kxNetZenith;
}

/// The decimals class of the kind's values.
unsigned DecimalsClass(int kind)
{
    switch (kind) {
    case kxNetFixed:
        return 0;
    case kxNetSlopeDistance:
    case kxNetDistance:
        return 2;
    case kxNetLevelled:
    case kxNetHeight:
        return 4;
    case kxNetBaseline:
        return 5;
    default:
        return 3;
    }
}

/// The first column of values: directions have the target name before them.
int ValueColumn(int kind)
{
    return kind == kxNetDirection ? 1 : 0;
}
} // namespace kxeditobsdialog

using namespace kxeditobsdialog;

/// Releases the project's edit lock while the table is changed and sets it back as it was.
class KxEditObsDialog::Unlocked
{
public:
    explicit Unlocked(KxProject& project) : m_project(project), m_previous(project.LockEdit(0)) {}
    ~Unlocked() { m_project.LockEdit(m_previous); }
    Unlocked(const Unlocked&) = delete;
    Unlocked& operator=(const Unlocked&) = delete;

private:
    KxProject& m_project;
    int m_previous;
};

KxEditObsDialog::KxEditObsDialog(kxw::Wnd* parent, KxNetwork& network, KxCoorBase* base)
    : KxTaskDialog(kTemplate, parent), m_network(network), m_undo(network.GetProject().GetUndoMemory()),
      m_dialogFeedback(this), m_pFeedback(&m_dialogFeedback)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    Create(kTemplate, parent);
}

// A host that deletes the running editor keeps what was changed, in its undo group.
KxEditObsDialog::~KxEditObsDialog()
{
    if (m_groupOpen) m_network.GetProject().CloseUndoGroup();
    if (m_list) m_list->DestroyWindow();
}

void KxEditObsDialog::SetFeedback(KxFeedback* feedback)
{
    m_pFeedback = feedback ? feedback : &m_dialogFeedback;
    if (m_editor) m_editor->SetFeedback(*m_pFeedback);
}

std::uint64_t KxEditObsDialog::ShownEntry() const
{
    return Editor::EntryData(m_number, m_group, m_kind);
}

void KxEditObsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kPlanned, m_measured);
}

bool KxEditObsDialog::OnInitDialog()
{
    m_measured = m_network.IsMeasured() ? 1 : 0;
    m_editor = std::make_unique<Editor>(m_network, m_undo, *m_pFeedback, KxCoreServices::Get(), kTemplate,
                                        [](double gon, int decimals) { return KxHexEdit::GonToUser(gon, decimals, 1); });
    ReplaceControl(kTree, &m_tree);
    const bool focus = KxTaskDialog::OnInitDialog();
    if (m_undo) m_groupOpen = m_network.GetProject().StartUndoGroup(0, 0) == 1;
    if (auto* tree = qobject_cast<QTreeWidget*>(m_tree.GetWidget())) {
        QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [this](QTreeWidgetItem* i) { OnItemExpanded(i); });
        QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [this](QTreeWidgetItem* i) { OnItemCollapsed(i); });
    }
    m_ready = 0;
    KxEditObsImages::Install(m_tree);
    BuildTree();
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kList, this, nullptr)) m_list.reset();
    m_nameLength = KxPointArray::GetNameMaxLen();
    for (unsigned id : {unsigned(kFirstName), unsigned(kSecondName)})
        if (auto* edit = GetDlgItemAs<kxw::Edit>(id)) edit->SetLimitText(m_nameLength);
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kGroupSpin)) {
        spin->SetRange(0, 9);
        spin->SetPos(0);
    }
    m_kind = kxNetFixed;
    m_group = 0;
    m_number = 0;
    ShowObservation();
    m_ready = 1;
    return focus;
}

// ---- the tree -----------------------------------------------------------------------------------------------

void KxEditObsDialog::BuildTree()
{
    if (m_undo) {
        Unlocked unlocked(m_network.GetProject());
        const int group = m_network.GetProject().StartUndoGroup(0, 0);
        m_network.SortObs(0, m_undo);
        if (group == 1) m_network.GetProject().CloseUndoGroup();
    }
    m_current = nullptr;
    m_tree.DeleteAllItems();
    if (m_network.GetObsCount() == 0) return;
    for (int kind : m_editor->Kinds()) {
        const QStringList texts = Editor::KindTexts(kind);
        Item root = InsertEntry(texts.value(0), kind, nullptr, kind);
        if (kind == kxNetFixed) {
            for (int mark : m_editor->Marks())
                AddPlaceholder(InsertEntry(texts.value(1 + mark), mark * 10 + 1, root, kind));
            continue;
        }
        for (int group = 0; group <= 9; ++group)
            AddPlaceholder(InsertEntry(kxw::Format(texts.value(2), group), kind + group * 10 + 10, root, kind));
    }
}

Item KxEditObsDialog::InsertEntry(const QString& text, std::int64_t data, Item parent, int kind)
{
    return m_tree.InsertItem(text, data, parent, KxEditObsImages::Normal(kind), KxEditObsImages::Selected(kind));
}

void KxEditObsDialog::AddPlaceholder(Item group)
{
    group->addChild(new QTreeWidgetItem(QStringList{QString()}));
}

void KxEditObsDialog::FillGroup(Item group)
{
    const std::uint64_t data = static_cast<std::uint64_t>(kxw::TreeCtrl::GetItemData(group));
    const int initialised = m_ready;
    m_ready = 0;
    qDeleteAll(group->takeChildren());
    for (const Editor::Entry& entry : m_editor->GroupEntries(Editor::KindOf(data), Editor::GroupOf(data)))
        InsertEntry(entry.label, static_cast<std::int64_t>(entry.data), group, Editor::KindOf(data));
    m_ready = initialised;
}

void KxEditObsDialog::Collapse(Item group)
{
    const int initialised = m_ready;
    m_ready = 0;
    group->setExpanded(false);
    qDeleteAll(group->takeChildren());
    AddPlaceholder(group);
    m_ready = initialised;
}

// The observation numbers of the entries of other groups no longer match the table once records came or went:
// their groups are closed (and filled afresh when opened again).
void KxEditObsDialog::CollapseOthers(Item keep, bool otherKindsOnly)
{
    for (int r = 0; r < m_tree.GetRootCount(); ++r) {
        Item root = m_tree.GetRoot(r);
        if (otherKindsOnly && keep && kxw::TreeCtrl::RootOf(keep) == root) continue;
        for (int c = 0; c < root->childCount(); ++c) {
            Item group = root->child(c);
            if (group != keep && group->isExpanded()) Collapse(group);
        }
    }
}

void KxEditObsDialog::OnItemExpanded(Item item)
{
    if (kxw::TreeCtrl::GetItemData(item) >= 10 && !item->parent()->parent()) FillGroup(item);
}

void KxEditObsDialog::OnItemCollapsed(Item item)
{
    if (kxw::TreeCtrl::GetItemData(item) < 10 || item->parent()->parent()) return;
    if (m_current && GroupItemOf(m_current) == item && m_current != item) {
        m_current = item;
        ReadEntry(item);
        ShowObservation();
    }
    Collapse(item);
}

Item KxEditObsDialog::GroupItemOf(Item item) const
{
    if (!item || !item->parent()) return nullptr;
    return item->parent()->parent() ? item->parent() : item;
}

void KxEditObsDialog::Select(Item item)
{
    const int initialised = m_ready;
    m_ready = 0;
    m_tree.SelectItem(item);
    m_ready = initialised;
    m_current = item;
}

void KxEditObsDialog::ReadEntry(Item item)
{
    const std::uint64_t data = static_cast<std::uint64_t>(kxw::TreeCtrl::GetItemData(item));
    m_kind = Editor::KindOf(data);
    m_group = data < 10 ? 0 : Editor::GroupOf(data);
    m_number = Editor::NumberOf(data);
}

bool KxEditObsDialog::OnSelChanged()
{
    if (!m_ready || m_reverting) return true;
    Item item = m_tree.GetSelectedItem();
    if (!item || item == m_current || kxw::TreeCtrl::GetItemData(item) == 0) return true;
    // Storing may rebuild the tree: the chosen entry is found again by its number afterwards (its group entry
    // when the group was closed meanwhile).
    const std::int64_t wanted = kxw::TreeCtrl::GetItemData(item);
    const std::int64_t wantedGroup = kxw::TreeCtrl::GetItemData(GroupItemOf(item) ? GroupItemOf(item) : item);
    if (m_number != 0 && m_current && !ApplyObservation()) {
        m_reverting = true;
        Select(m_current);
        m_reverting = false;
        return true;
    }
    if (m_list) m_list->DeleteAllItems();
    Item chosen = m_tree.FindItem(wanted);
    Select(chosen ? chosen : m_tree.FindItem(wantedGroup));
    ReadEntry(m_current);
    ShowObservation();
    if (m_number != 0 && !m_editor->IsNew(m_kind, m_number)) {
        m_nHotPoint = m_network.GetPointIndex(m_editor->Station(m_kind, m_number));
        NotifyChanged(0, nullptr);
    }
    return true;
}

// ---- the form -----------------------------------------------------------------------------------------------

void KxEditObsDialog::ShowControls(bool observation)
{
    const bool names = observation && m_kind != kxNetFixed && m_kind != kxNetDirection;
    const bool group = observation && m_kind != kxNetFixed;
    const auto show = [this](unsigned id, bool visible) {
        if (kxw::Wnd* w = GetDlgItem(id)) w->ShowWindow(visible ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    show(kFirstLabel, observation);
    show(kFirstName, observation);
    show(kDelete, observation);
    show(kNext, observation);
    show(kSecondLabel, names);
    show(kSecondName, names);
    show(kGroupLabel, group);
    show(kGroupField, group);
    show(kGroupSpin, group);
}

void KxEditObsDialog::ShowObservation()
{
    ClearFocus();
    const QStringList texts = Editor::KindTexts(m_kind);
    if (m_number == 0) {
        SetDlgItemText(kKindText, texts.value(0));
        ShowControls(false);
        if (m_list) m_list->DeleteAllItems();
        return;
    }
    SetDlgItemText(kKindText, texts.value(1));
    SetDlgItemText(kFirstLabel, Editor::FirstLabel(m_kind));
    ShowControls(true);
    m_new = m_editor->IsNew(m_kind, m_number) ? 1 : 0;
    SetDlgItemText(kFirstName, m_editor->StationName(m_kind, m_number));
    SetDlgItemText(kSecondName, m_editor->TargetName(m_kind, m_number));
    for (unsigned id : {unsigned(kGroupField), unsigned(kGroupSpin)})
        if (kxw::Wnd* w = GetDlgItem(id)) w->EnableWindow(!m_new);
    SetDlgItemText(kGroupField, QString::number(m_kind == kxNetFixed ? 0 : std::max(m_group - 1, 0)));
    FillList();
}

QString KxEditObsDialog::CellText(int column, double value) const
{
    const int decimals = KxCoreServices::Get().GetDecimals(DecimalsClass(m_kind)) + (column > ValueColumn(m_kind));
    if (m_kind == kxNetFixed) return FormatDouble(value, KxCoreServices::Get().GetDecimals(0));
    if (IsAngle(m_kind)) return KxHexEdit::GonToUser(value, decimals, 0);
    return FormatDouble(value, decimals);
}

double KxEditObsDialog::CellValue(int column, const QString& text) const
{
    if (IsAngle(m_kind) && column >= ValueColumn(m_kind)) return KxHexEdit::UserToGon(text);
    return GetDouble(text);
}

void KxEditObsDialog::FillList()
{
    if (!m_list) return;
    m_list->DeleteAllItems();
    m_list->SetTitle(Editor::Titles(m_kind), 1.0);
    std::vector<int> lengths;
    switch (m_kind) {
    case kxNetFixed:
        lengths = {8};
        break;
    case kxNetSlopeDistance:
    case kxNetDistance:
        lengths = {13, 9};
        break;
    case kxNetDirection:
        lengths = {m_nameLength, 11, 9};
        break;
    case kxNetBaseline:
        lengths = {14, 8};
        break;
    default:
        lengths = {11, 9};
        break;
    }
    const bool directions = m_kind == kxNetDirection;
    m_list->EnableEdit(Editor::Titles(m_kind), lengths.data(), 2, 1, directions ? 1 : 0);
    for (int c = 0; c < m_list->GetColumnCount(); ++c)
        m_list->SetSortModus(c, directions ? 3 : 0, 1);
    const std::vector<Editor::Row> rows = m_editor->Rows(m_kind, m_number);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Editor::Row& row = rows[r];
        QString text;
        if (m_new) {
            text = directions ? QStringLiteral("||") : m_kind == kxNetFixed ? QString() : QStringLiteral("|");
        } else if (m_kind == kxNetFixed) {
            text = CellText(0, row.sigma);
        } else {
            const int v = ValueColumn(m_kind);
            text = CellText(v, row.value) + u'|' + CellText(v + 1, row.sigma);
            if (directions) text = row.target + u'|' + text;
        }
        m_list->InsertItem(static_cast<int>(r), text, row.key);
    }
    m_list->ShowTooltips(nullptr, 1);
}

bool KxEditObsDialog::ReadForm(Editor::Form& form)
{
    bool ok = true;
    const int group = GetDlgItemText(kGroupField).trimmed().toInt(&ok);
    if (!ok && m_kind != kxNetFixed) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return false;
    }
    form.kind = m_kind;
    form.group = m_group;
    form.number = m_number;
    form.from = GetDlgItemText(kFirstName);
    form.to = GetDlgItemText(kSecondName);
    form.groupField = ok ? group : 0;
    if (!m_list) return true;
    const int v = ValueColumn(m_kind);
    for (int r = 0; r < m_list->GetItemCount(); ++r) {
        Editor::Row row;
        row.key = m_list->GetKey(r);
        if (m_kind == kxNetFixed) {
            row.sigma = CellValue(0, m_list->GetItemText(r, 0));
        } else {
            if (m_kind == kxNetDirection) row.target = m_list->GetItemText(r, 0).trimmed();
            row.value = CellValue(v, m_list->GetItemText(r, v));
            row.sigma = CellValue(v + 1, m_list->GetItemText(r, v + 1));
        }
        form.rows.push_back(row);
    }
    return true;
}

void KxEditObsDialog::SendTo(const Editor::Outcome& outcome)
{
    switch (outcome.focus) {
    case Editor::Focus::kFirst:
        GotoCtrl(kFirstName, 0, 0, 0);
        break;
    case Editor::Focus::kSecond:
        GotoCtrl(kSecondName, 0, 0, 0);
        break;
    case Editor::Focus::kRow:
        if (m_list && m_list->GetItemCount() > 0)
            m_list->SetCurSel(std::clamp(outcome.row, 0, m_list->GetItemCount() - 1));
        break;
    case Editor::Focus::kNone:
        break;
    }
}

bool KxEditObsDialog::ApplyObservation()
{
    if (!m_ready) return false;
    if (m_number == 0) return true;
    Editor::Form form;
    if (!ReadForm(form)) return false;
    Editor::Outcome outcome;
    {
        Unlocked unlocked(m_network.GetProject());
        outcome = m_editor->Apply(form);
    }
    if (!outcome.ok) {
        SendTo(outcome);
        return false;
    }
    if (outcome.stored > 0) UpdateTree(outcome);
    return true;
}

void KxEditObsDialog::UpdateTree(const Editor::Outcome& outcome)
{
    const int initialised = m_ready;
    m_ready = 0;
    Item group = GroupItemOf(m_current);
    const bool wasNew = m_new != 0;
    if (outcome.movedGroup) {
        FillGroup(group);
        CollapseOthers(group, false);
        m_number = 0;
        Select(group);
        ReadEntry(group);
        ShowObservation();
    } else {
        // Records inserted at the end of a kind's block move the later kinds only; a direction set that changed
        // its size moves the later sets of every group as well.
        if (outcome.shift != 0) CollapseOthers(group, m_kind != kxNetDirection || wasNew);
        FillGroup(group);
        Item stored = m_tree.FindItem(static_cast<std::int64_t>(outcome.entry));
        if (wasNew && m_kind != kxNetFixed && Editor::GroupOf(outcome.entry) != m_group) stored = nullptr;
        Select(stored ? stored : group);
        ReadEntry(m_current);
        m_new = m_editor->IsNew(m_kind, m_number) ? 1 : 0;
    }
    m_ready = initialised;
}

// ---- buttons and clicks ---------------------------------------------------------------------------------------

void KxEditObsDialog::OnDelete()
{
    if (m_number == 0 || m_editor->IsNew(m_kind, m_number)) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        ShowObservation();
        return;
    }
    const std::int64_t deleted = m_number;
    {
        Unlocked unlocked(m_network.GetProject());
        m_editor->Delete(m_kind, m_number);
    }
    Item group = GroupItemOf(m_current);
    const int initialised = m_ready;
    m_ready = 0;
    CollapseOthers(group, false);
    FillGroup(group);
    if (m_list) m_list->DeleteAllItems();
    Item next = nullptr;
    for (int c = 0; c < group->childCount() && !next; ++c)
        if (Editor::NumberOf(static_cast<std::uint64_t>(kxw::TreeCtrl::GetItemData(group->child(c)))) == deleted)
            next = group->child(c);
    if (!next) next = group->child(group->childCount() - 1);
    Select(next);
    m_ready = initialised;
    ReadEntry(next);
    ShowObservation();
}

void KxEditObsDialog::OnNext()
{
    if (!ApplyObservation() || !m_current) return;
    Item parent = m_current->parent();
    if (parent) {
        const int at = parent->indexOfChild(m_current);
        if (at + 1 < parent->childCount()) Select(parent->child(at + 1));
    }
    ReadEntry(m_current);
    ShowObservation();
    if (m_number != 0 && !m_editor->IsNew(m_kind, m_number))
        m_nHotPoint = m_network.GetPointIndex(m_editor->Station(m_kind, m_number));
    NotifyChanged(0, nullptr);
}

void KxEditObsDialog::OnFocusName()
{
    OnFocus();
}

int KxEditObsDialog::CatchPoint(std::int64_t index)
{
    const std::int64_t net = m_network.GetNetIndexOfPoint(index);
    if (net < 0) return 0;
    const QString name = m_network.GetNetPointName(net).trimmed();
    if (HasFocus(kFirstName))
        SetDlgItemText(kFirstName, name);
    else if (HasFocus(kSecondName))
        SetDlgItemText(kSecondName, name);
    if (m_kind == kxNetDirection && m_list)
        for (int r = 0; r < m_list->GetItemCount(); ++r)
            if (m_list->GetItemText(r, 0).trimmed() == name) {
                m_list->SetCurSel(r);
                break;
            }
    return 1;
}

void KxEditObsDialog::OnOK()
{
    if (!ApplyObservation()) return;
    UpdateData(true);
    {
        Unlocked unlocked(m_network.GetProject());
        if (m_measured != m_network.IsMeasured()) m_network.SetMeasured(m_measured);
        m_network.SortObs(0, m_undo);
        m_network.CleanObs(m_undo);
        if (m_groupOpen) m_network.GetProject().CloseUndoGroup();
        m_groupOpen = false;
    }
    EndTask();
    KxTaskDialog::OnOK();
}

void KxEditObsDialog::OnCancel()
{
    {
        Unlocked unlocked(m_network.GetProject());
        if (m_groupOpen && m_network.GetProject().CloseUndoGroup() == 1 && m_undo) m_undo->Undo();
        m_groupOpen = false;
    }
    KxTaskDialog::OnCancel();
}
