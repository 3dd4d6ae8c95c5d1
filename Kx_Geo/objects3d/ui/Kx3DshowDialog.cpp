// Kx3DshowDialog: the project's 3D objects in a tree, edited on copies and handed over on OK.

#include "objects3d/ui/Kx3DshowDialog.h"

#include "api/KxObjects3D.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxObjects3DFacade.h"
#include "framework/ui/KxMiniDialog.h"
#include "objects/KxLayers.h"
#include "facade/KxO3DOverviewSet.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/ui/KxO3DTaskDialogs.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "objects3d/ui/KxPointsToProjectDialog.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <QPen>
#include <QTreeWidgetItem>

namespace
{
// Keeps the whole session on the entries of KxO3DOverviewSet, which the tree mirrors: each leaf
// carries an entry number, and the selected node decides what the commands act on. ShowSelection
// turns that node into m_nEntry and m_nKind and refreshes the buttons and the summary, so every
// change of selection or of the entries has to end there. Clicks in the view arrive through
// CatchObj3D and CatchCoords and end as a tree selection too. Editing and point transfer run in
// child dialogs that report back through OnChildEnded. OnOK commits the set to the container,
// while OnCancel only restores the activation that the constructor cleared.
constexpr unsigned kShowKinds = 24508;
constexpr unsigned kShowRenameTitle = 24721;
constexpr unsigned kShowObjectsItem = 15;

// The resource text is one string of parts split by '|', with the part number equal to the kind:
// part 0 names the root, part 1 the first kind. For "a|b|c", kind 1 gives "b", and a number past
// the last part gives an empty string.
QString ShowKindText(int kind)
{
    return kxo3d::Text(kShowKinds).section(u'|', kind, kind);
}
} // namespace

KXW_REGISTER_RESOURCES(Kx3DshowDialog)
{
    using D = Kx3DshowDialog;
    kxw::Dlg d(D::kTemplate, u"Verzeichnis der 3D-Objekte");
    d.font(u"Microsoft Sans Serif", 8).size(230, 196).style(kxw::ws::DsSetFont);
    // This only reserves the place; OnInitDialog puts m_pTree here.
    d.placeholder(D::kTree, kxw::Kind::Tree).at(7, 7, 140, 182);
    d.label(D::kSummary, u"").at(153, 7, 70, 60);
    d.button(D::kCopy, u"&Kopieren").at(153, 72, 70, 14);
    d.button(D::kEdit, u"&Bearbeiten...").at(153, 88, 70, 14);
    d.button(D::kRename, u"&Umbenennen...").at(153, 104, 70, 14);
    d.button(D::kDelete, u"&Löschen").at(153, 120, 70, 14);
    d.button(D::kPoints, u"P&unkte...").at(153, 136, 70, 14);
    d.defButton(IDOK, u"OK").at(153, 159, 70, 14);
    d.button(IDCANCEL, u"Abbrechen").at(153, 175, 70, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(Kx3DshowDialog, KxTaskDialog)
    .onNotify(Kx3DshowDialog::kTree, kxw::TreeCtrl::kSelChanged, &Kx3DshowDialog::OnSelChanged)
    .onControl(kxm::BN_CLICKED, Kx3DshowDialog::kCopy, &Kx3DshowDialog::OnCopy)
    .onControl(kxm::BN_CLICKED, Kx3DshowDialog::kDelete, &Kx3DshowDialog::OnDelete)
    .onControl(kxm::BN_CLICKED, Kx3DshowDialog::kEdit, &Kx3DshowDialog::OnEdit)
    .onControl(kxm::BN_CLICKED, Kx3DshowDialog::kRename, &Kx3DshowDialog::OnRename)
    .onControl(kxm::BN_CLICKED, Kx3DshowDialog::kPoints, &Kx3DshowDialog::OnPoints)
    .on(KxPointsToProjectDialog::kObjectChosen, &Kx3DshowDialog::OnPointsObjectChosen)
    .on(kxm::TaskEnded, &Kx3DshowDialog::OnChildEnded);

Kx3DshowDialog::Kx3DshowDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, std::int64_t active)
    : KxTaskDialog(kTemplate, parent), m_objects(objects), m_nActive(active), m_pFeedback(&KxFeedback::Default())
{
    m_pBase = base;
    // An index past the end counts as no active object. This has to be settled before Create,
    // because OnInitDialog selects the tree item from m_nActive.
    if (m_nActive >= m_objects.GetCount()) m_nActive = -1;
    // The tree shows the active object chosen; the project's activation waits for the end of the task.
    if (KxProject* project = GetProject(); project && m_nActive >= 0) project->ClearActivated();
    Create(kTemplate, parent);
    m_nWanted = kWantObject3D;
}

// Defined here, where the types held by unique_ptr are complete; the header only declares them.
// Members are destroyed in reverse order of declaration, so the points dialogs, which hold
// pointers to objects of the set, go before the set.
Kx3DshowDialog::~Kx3DshowDialog() = default;

bool Kx3DshowDialog::OnInitDialog()
{
    // The tree exists before the set, and neither is released before the destructor, so a method
    // that has found m_pSet may use m_pTree. Fill reads m_pSet unchecked and must therefore come
    // last.
    m_pTree = std::make_unique<kxw::TreeCtrl>();
    ReplaceControl(kTree, m_pTree.get());
    KxTaskDialog::OnInitDialog();
    m_pSet = std::make_unique<KxO3DOverviewSet>(m_objects);
    Fill(m_nActive);
    return true;
}

// Finds a kind's node by its item data among the root's children. Null means that no object of
// this kind has been entered since the last Fill, or that its node was deleted.
kxw::TreeCtrl::Item Kx3DshowDialog::KindNode(int kind) const
{
    kxw::TreeCtrl::Item root = m_pTree ? m_pTree->GetRoot(0) : nullptr;
    for (int i = 0; root && i < root->childCount(); ++i)
        if (kxw::TreeCtrl::GetItemData(root->child(i)) == kind) return root->child(i);
    return nullptr;
}

// Hangs an existing entry under its kind node, which must be there already. Without an object or a
// node it returns null and inserts nothing; OnCopy then takes the entry back out of the set.
kxw::TreeCtrl::Item Kx3DshowDialog::AddItem(int entry)
{
    const KxObject3D* object = m_pSet->GetObject3D(entry);
    kxw::TreeCtrl::Item node = object ? KindNode(object->GetType()) : nullptr;
    if (!node) return nullptr;
    // The offset keeps entries apart from kinds in the item data: entry 3 is stored as 103, while
    // 3 alone is a kind node.
    return m_pTree->InsertItem(object->GetName(), kEntryData + entry, node);
}

void Kx3DshowDialog::Fill(std::int64_t active)
{
    if (!m_pTree) return;
    m_pTree->DeleteAllItems();
    kxw::TreeCtrl::Item root = m_pTree->InsertItem(ShowKindText(0), 0, nullptr);
    for (int entry : m_pSet->GetEntries(0)) {
        const int kind = m_pSet->GetObject3D(entry)->GetType();
        // A kind node is made with the first object of its kind, so the tree starts without empty
        // kinds, and AddItem finds its parent.
        if (!KindNode(kind)) m_pTree->InsertItem(ShowKindText(kind), kind, root);
        AddItem(entry);
    }
    kxw::TreeCtrl::Expand(root);
    // The copies are made in the container's order: the active object's entry is its index.
    if (active >= 0)
        SelectEntry(int(active));
    else
        m_pTree->SelectItem(root);
    // Called directly so that m_nEntry, m_nKind, the buttons and the summary are right even if
    // selecting the item sent no notification.
    ShowSelection();
}

// Moves only the tree's selection. An entry without an item leaves the selection as it was.
void Kx3DshowDialog::SelectEntry(int entry)
{
    if (kxw::TreeCtrl::Item item = m_pTree ? m_pTree->FindItem(kEntryData + entry) : nullptr) m_pTree->SelectItem(item);
}

void Kx3DshowDialog::ShowButtons(bool objectChosen)
{
    for (unsigned id : {unsigned(kCopy), unsigned(kEdit), unsigned(kRename)})
        if (kxw::Wnd* button = GetDlgItem(int(id))) button->ShowWindow(objectChosen ? kxm::SW_SHOW : kxm::SW_HIDE);
    // Planes have no points to take; the root and the other kinds have when they hold such objects.
    bool points = false;
    // With kind 0, the root, this runs over the entries of all kinds; one object that is not a
    // plane is enough.
    for (int entry : m_pSet ? m_pSet->GetEntries(m_nKind) : std::vector<int>{})
        points = points || m_pSet->GetObject3D(entry)->GetType() != KxObject3D::kPlane;
    // A chosen object overrides the result for its kind.
    if (m_nEntry >= 0) points = m_pSet->GetObject3D(m_nEntry)->GetType() != KxObject3D::kPlane;
    if (kxw::Wnd* button = GetDlgItem(int(kPoints))) button->EnableWindow(points);
}

// Derives m_nEntry and m_nKind from the selected node. Data 103 gives entry 3 and the kind of that
// object; data 2 gives entry -1 and kind 2; the root, or no selection, gives -1 and 0. The other
// methods read these two members instead of the tree, so they are current only after this has run.
void Kx3DshowDialog::ShowSelection()
{
    kxw::TreeCtrl::Item item = m_pTree ? m_pTree->GetSelectedItem() : nullptr;
    const std::int64_t data = item ? kxw::TreeCtrl::GetItemData(item) : 0;
    m_nEntry = data >= kEntryData ? int(data - kEntryData) : -1;
    const KxObject3D* object = m_pSet ? m_pSet->GetObject3D(m_nEntry) : nullptr;
    m_nKind = object ? object->GetType() : int(data);
    ShowButtons(object != nullptr);
    // An open points dialog follows the tree, but not onto a plane.
    if (m_pPoints && object && object->GetType() != KxObject3D::kPlane) m_pPoints->SelectObject(object);
    SetDlgItemText(kSummary, Summary());
    NotifyChanged(0, nullptr);
}

// For the root there is one line for each kind that has objects, each ended by a line break: three
// objects of kind 1 and two of kind 4 give two lines, starting with 3 and 2. For a node or an
// object it is the count of that one kind without a break, or nothing when the count is 0.
QString Kx3DshowDialog::Summary() const
{
    QString text;
    if (!m_pSet) return text;
    for (int kind = 1; kind <= 5; ++kind) {
        if (m_nKind != 0 && kind != m_nKind) continue;
        const auto count = static_cast<std::int64_t>(m_pSet->GetEntries(kind).size());
        if (count == 0) continue;
        text += kxw::Format(QStringLiteral("%Id %s"), count, ShowKindText(kind));
        if (m_nKind == 0) text += QStringLiteral("\r\n");
    }
    return text;
}

void Kx3DshowDialog::OnSelChanged(kxw::NMHDR*, kxw::LRESULT*)
{
    ShowSelection();
}

void Kx3DshowDialog::OnCopy()
{
    const KxObject3D* object = m_pSet ? m_pSet->GetObject3D(m_nEntry) : nullptr;
    if (!object) return;
    // The set takes ownership of the copy and answers with the number of its new entry.
    const int entry = m_pSet->Add(object->Copy());
    if (kxw::TreeCtrl::Item item = AddItem(entry)) {
        m_pTree->SelectItem(item);
    } else {
        m_pSet->Remove(entry);
    }
    ShowSelection();
}

// Acts on the selected level: one object, a whole kind, or everything. Set and tree are changed
// together, and the set goes first. Deleting a QTreeWidgetItem takes it out of its tree along with
// its children. A kind node stays when its last object is deleted singly.
void Kx3DshowDialog::OnDelete()
{
    if (!m_pTree || !m_pSet) return;
    kxw::TreeCtrl::Item item = m_pTree->GetSelectedItem();
    if (!item) return;
    if (m_nEntry >= 0) {
        m_pSet->Remove(m_nEntry);
        delete item;
    } else if (m_nKind > 0) {
        m_pSet->RemoveKind(m_nKind);
        delete item;
    } else {
        m_pSet->RemoveKind(0);
        // The root itself stays; deleting child 0 moves the next one up until none is left.
        while (item->childCount() > 0)
            delete item->child(0);
    }
    ShowSelection();
}

void Kx3DshowDialog::OnEdit()
{
    const KxObject3D* object = m_pSet ? m_pSet->GetObject3D(m_nEntry) : nullptr;
    if (!object || m_pEdit) return;
    // The previous child was kept past its end message; that message is over by now, so it can be
    // destroyed.
    m_pRetiredEdit.reset();
    m_pEdit.reset(kxo3ddialogs::MakeChildEditDialog(GetParent(), m_pBase, *object));
    if (m_pEdit) {
        m_pEdit->SetOwner(this);
        m_pEdit->SetFeedback(*m_pFeedback);
    }
}

void Kx3DshowDialog::OnRename()
{
    const KxObject3D* object = m_pSet ? m_pSet->GetObject3D(m_nEntry) : nullptr;
    if (!object) return;
    // An object implies a set, and a set implies the tree, so m_pTree needs no test here.
    const QPoint corner = m_pTree->GetWindowRect().topLeft() + QPoint(3, 2);
    KxMiniDialog box(corner, kxw::Format(kxo3d::Text(kShowRenameTitle), ShowKindText(m_nKind)), object->GetName(),
                     this);
    box.SetHelpID(kTemplate);
    if (box.DoModal() == IDOK) Rename(box.GetText());
}

// The item's text is read back from the entry instead of taken from the argument, so the tree
// shows the name the set really holds after its own Rename.
void Kx3DshowDialog::Rename(const QString& name)
{
    if (!m_pSet || !m_pSet->GetObject3D(m_nEntry)) return;
    m_pSet->Rename(m_nEntry, name, *m_pFeedback);
    if (kxw::TreeCtrl::Item item = m_pTree->GetSelectedItem())
        item->setText(0, m_pSet->GetObject3D(m_nEntry)->GetName());
}

void Kx3DshowDialog::OnPoints()
{
    if (m_pEdit || m_pPoints || !m_pSet) return;
    std::vector<const KxObject3D*> objects;
    if (const KxObject3D* object = m_pSet->GetObject3D(m_nEntry))
        objects.push_back(object);
    else
        for (int entry : m_pSet->GetEntries(m_nKind)) objects.push_back(m_pSet->GetObject3D(entry));
    m_pRetiredPoints.reset();
    // The child gets pointers to the set's own objects, not copies. OnPointsObjectChosen depends
    // on this, as it finds the entry by comparing addresses.
    m_pPoints = std::make_unique<KxPointsToProjectDialog>(GetParent(), this, m_pBase, std::move(objects));
    m_pPoints->SetFeedback(*m_pFeedback);
}

kxw::LRESULT Kx3DshowDialog::OnPointsObjectChosen(kxw::WPARAM, kxw::LPARAM lParam)
{
    const auto* chosen = reinterpret_cast<const KxObject3D*>(lParam);
    for (int entry : m_pSet ? m_pSet->GetEntries(0) : std::vector<int>{})
        if (m_pSet->GetObject3D(entry) == chosen) {
            SelectEntry(entry);
            break;
        }
    NotifyChanged(0, nullptr);
    return 0;
}

kxw::LRESULT Kx3DshowDialog::OnChildEnded()
{
    if (m_pPoints) {
        // The child is still in its own end message: it goes later.
        m_pRetiredPoints = std::move(m_pPoints);
        NotifyChanged(1, nullptr);
        return 0;
    }
    if (!m_pEdit) return 0;
    const KxObject3D* edited = m_pEdit->GetObject3D();
    const KxObject3D* object = m_pSet->GetObject3D(m_nEntry);
    // An edit that changes nothing within the container's precision leaves the entry as it is.
    if (edited && object && !edited->IsEqual(*object, m_objects.GetPrecision())) {
        // The set gets a copy because the edited object belongs to the child, which is destroyed
        // later.
        m_pSet->Replace(m_nEntry, edited->Copy());
        if (kxw::TreeCtrl::Item item = m_pTree->GetSelectedItem()) item->setText(0, edited->GetName());
    }
    // The child is still in its own end message: it goes later.
    m_pRetiredEdit = std::move(m_pEdit);
    NotifyChanged(1, nullptr);
    GotoDlgCtrl(IDOK, 0);
    return 0;
}

// Answers 0 while a child dialog holds the end back; OnOK and OnCancel then return without doing
// anything. The points dialog is asked only once the editing dialog has agreed.
int Kx3DshowDialog::MayEnd()
{
    return IsClearSubDialog(m_pEdit.get()) && IsClearSubDialog(m_pPoints.get());
}

void Kx3DshowDialog::OnOK()
{
    if (!MayEnd() || !m_pSet) return;
    KxProject* project = GetProject();
    if (project) project->LockEdit(0);
    // The pointer is fetched before Commit, but its index is looked up only afterwards, because
    // deleted and added objects can change the places in the container.
    const KxObject3D* chosen = m_nEntry >= 0 ? m_pSet->GetCommittedObject(m_nEntry, m_objects) : nullptr;
    m_pSet->Commit(m_objects, project);
    // With the root selected, nothing is activated here. A kind node switches the display on but
    // activates no object, since chosen is null and the index stays -1.
    if (project && m_nKind > 0) {
        project->SetShowOfItem(kShowObjectsItem, 1);
        // The object chosen in the tree is the one the commands of its kind work on next.
        const std::int64_t index = chosen ? m_objects.GetObject3DIndex(chosen) : -1;
        if (index >= 0) project->ActivateObject3D(index);
    }
    EndTask();
    PostNcDestroy();
}

void Kx3DshowDialog::OnCancel()
{
    if (!MayEnd()) return;
    // Nothing was committed, so the index from the start still names the object whose activation
    // the constructor cleared.
    if (KxProject* project = GetProject(); project && m_nActive >= 0) project->ActivateObject3D(m_nActive);
    KxTaskDialog::OnCancel();
}

// An open editing dialog decides what the view should deliver; otherwise an object is wanted.
unsigned Kx3DshowDialog::Wanted()
{
    return m_pEdit ? m_pEdit->Wanted() : unsigned(kWantObject3D);
}

// The index is the container's, so it is matched against each entry's source, not against the
// entry number. An object already deleted in the tree is no longer found and gives 0.
int Kx3DshowDialog::CatchObj3D(std::int64_t index)
{
    if (index < 0 || !m_pSet) return 0;
    for (int entry : m_pSet->GetEntries(0))
        if (m_pSet->GetSource(entry) == index) {
            SelectEntry(entry);
            ShowSelection();
            return 1;
        }
    return 0;
}

int Kx3DshowDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (m_pEdit) return m_pEdit->CatchCoords(x, y, tolerance, flags);
    if (flags != 1 || !m_pSet) return 0;
    double best = 1e20;
    int found = -1;
    // The search runs over the set's objects, so copies and edited shapes can be caught before
    // they are committed. A distance equal to the tolerance still counts, and on a tie the first
    // entry wins: with tolerance 5 and distances 4, 2 and 2, the second is taken.
    for (int entry : m_pSet->GetEntries(0)) {
        const double distance = m_pSet->GetObject3D(entry)->GetNearestPos(x, y, nullptr, nullptr);
        if (distance <= tolerance && distance < best) {
            best = distance;
            found = entry;
        }
    }
    if (found < 0) return 0;
    SelectEntry(found);
    ShowSelection();
    return 1;
}

void Kx3DshowDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                          double size)
{
    // An open child draws in place of this dialog, the editing dialog before the points dialog.
    // Without one, only the selected object is drawn, and nothing for a kind or the root.
    if (m_pEdit) {
        m_pEdit->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    if (m_pPoints) {
        m_pPoints->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    const KxObject3D* object = m_pSet ? m_pSet->GetObject3D(m_nEntry) : nullptr;
    if (!dc || !object) return;
    KxLayers* layers = m_objects.GetServices().GetLayers();
    const std::uint32_t active = layers ? layers->GetActiveColor() : colour;
    const KxO3DView view{pixelX, orgX, pixelY, orgY, layers};
    QPen pen(kxw::ColorFromRef(active));
    pen.setWidth(1);
    const QPen previous = dc->SelectPen(pen);
    object->Draw(*dc, view, active, nullptr, 1.0, -1);
    dc->SelectPen(previous);
}
