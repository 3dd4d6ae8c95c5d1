// KxProfsEditDialog: the profiles editing task. One undo group of the project encloses the whole run; every change
// of the collection is made with the project's edit lock released and then restored.

#include "profile/ui/KxProfsEditDialog.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxisTexts.h"
#include "framework/KxUndoMemory.h"
#include "framework/ui/KxMiniDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfilesFacade.h"
#include "profile/KxProfsEditStarter.h"
#include "profile/ui/KxProfEditDialog.h"
#include "profile/ui/KxProfilesTree.h"
#include "utilities/KxNumbers.h"

#include <QTreeWidgetItem>

#include <algorithm>

namespace kxprofseditdialog
{
// Runs a modeless editing session over a project's profiles, with the tree's selection as the hub.
// A selection change sets the kind, type and index of the selection, and these three decide the
// info text, the enabled buttons and what copy and edit act on. Clicks in the view take the same
// way, since they only select in the tree. Copying, editing and deleting first change the
// collection, then refill or reread the tree, because profile indices may have shifted, and
// finally announce a profile redraw. The session ends in OnOK, which keeps the changes, or in
// OnCancel, which undoes them; a flag shared with the destructor keeps the undo group from being
// closed twice.
constexpr unsigned kDetailInfo = 17341;
constexpr unsigned kLongInfo = 17342;
constexpr unsigned kCrossInfo = 17343;
constexpr unsigned kDetailGroupInfo = 17344;
constexpr unsigned kAxisInfo = 17345;
constexpr unsigned kNewInfo = 17346;
constexpr unsigned kButtonTexts = 17347;
constexpr unsigned kNewStation = 17348;
constexpr unsigned kStationTaken = 17349;
constexpr unsigned kNewOffset = 17350;
constexpr unsigned kOffsetTaken = 17351;
constexpr unsigned kTakenPicture = 1085;
constexpr unsigned kLeftClick = 1;
/// Redraw modes: after a selection change, after a change of the profiles.
constexpr unsigned kRedrawSelection = 0;
constexpr unsigned kRedrawProfiles = 4;
/// Minimum size (dialog units).
constexpr int kMinWidth = 280;
constexpr int kMinHeight = 220;
const char* const kSection = "ProfsEditDialog";

QString Text(unsigned id)
{
    return kxw::LoadString(id);
}

// Several texts share one string, separated by '|', and part counts from 0: Part(kButtonTexts, 1)
// gives "&Eingabe...". A part beyond the last comes back empty.
QString Part(unsigned id, int part)
{
    return Text(id).section(QLatin1Char('|'), part, part);
}

QString Station(double station)
{
    return KxAxisTexts::FormatStation(station, 3, 1);
}

/// The format with its "%s" filled in order by the texts (the numbers follow with printf's rules).
QString Fill(QString format, const QStringList& texts)
{
    // Each text replaces the first "%s" still left, so their order must follow the format. The
    // other placeholders stay for a later asprintf, which is why the texts themselves must not
    // contain a percent sign there.
    for (const QString& text : texts) {
        const qsizetype at = format.indexOf(QStringLiteral("%s"));
        // Surplus texts are ignored once no placeholder is left.
        if (at < 0) break;
        format.replace(at, 2, text);
    }
    return format;
}

// 0 stands for an alignment, 1 for a group and 2 for an entry below a group; a null item also
// gives 0.
int Depth(QTreeWidgetItem* item)
{
    int depth = 0;
    for (QTreeWidgetItem* up = item ? item->parent() : nullptr; up; up = up->parent())
        ++depth;
    return depth;
}

QTreeWidgetItem* RootOf(QTreeWidgetItem* item)
{
    while (item && item->parent())
        item = item->parent();
    return item;
}

/// The number of children of the group that carry a profile.
int ProfileCount(QTreeWidgetItem* group)
{
    int count = 0;
    // A null group simply counts as 0, and entries without a profile, such as the "Neu" ones, are
    // passed over.
    for (int i = 0; group && i < group->childCount(); ++i)
        if (KxProfileTree::GetItemProfile(group->child(i))) ++count;
    return count;
}

/// Every leaf with a profile below the item (itself for a leaf) in tree order that passes the test.
template <typename Test> void CollectProfiles(QTreeWidgetItem* item, Test&& passes, std::vector<KxProfile*>& profiles)
{
    // A group without children is treated as a leaf too; it drops out here because it carries no
    // profile. The test is asked only for leaves that have one.
    if (item->childCount() == 0) {
        if (KxProfile* profile = KxProfileTree::GetItemProfile(item); profile && passes(item))
            profiles.push_back(profile);
        return;
    }
    for (int i = 0; i < item->childCount(); ++i)
        CollectProfiles(item->child(i), passes, profiles);
}
} // namespace kxprofseditdialog

KXW_REGISTER_RESOURCES(KxProfsEditDialog)
{
    using namespace kxw::tpl;
    using D = KxProfsEditDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Profile bearbeiten");
    d.font(u"Microsoft Sans Serif", 8).size(300, 220);
    d.placeholder(D::kTree, kxw::Kind::Tree).at(7, 7, 150, 206);
    d.label(D::kBandLeft, u"", Hidden).at(160, 7, 4, 4);
    d.label(D::kBandRight, u"", Hidden).at(160, 12, 4, 4);
    d.group(D::kAxisBox, u"").at(163, 7, 130, 92);
    d.label(D::kInfo, u"").at(170, 19, 116, 74);
    d.button(D::kCopy, u"&Kopieren ...").at(163, 106, 63, 14);
    d.button(D::kEdit, u"&Bearbeiten...").at(230, 106, 63, 14);
    d.button(D::kReport, u"&Protokoll ...").at(163, 124, 63, 14);
    d.button(D::kListChecked, u"L&iste 0 ...").at(230, 124, 63, 14);
    d.button(D::kDelete, u"&Löschen").at(163, 142, 63, 14);
    d.button(D::kDeleteChecked, u"L&ösche 0").at(230, 142, 63, 14);
    d.defButton(IDOK, u"&Übernehmen").at(230, 199, 63, 14);
    r.AddDialog(module, d);
    using namespace kxprofseditdialog;
    // The argument lists of the asprintf calls in ShowProfileInfo and ShowCounts must match these
    // formats in order and type; the compiler can't check that, because the formats are loaded at
    // run time.
    r.AddString(module, int(kDetailInfo), QStringLiteral("Kleinpunkte %.3f ... %.3f\n%d Punkte"));
    r.AddString(module, int(kLongInfo), QString::fromUtf8("Längsprofil\n%s ... %s\nAchsabstand %.3f\n%d Punkte"));
    r.AddString(module, int(kCrossInfo), QStringLiteral("Querprofil\nStation %s\n%d Punkte"));
    r.AddString(module, int(kDetailGroupInfo), QStringLiteral("Kleinpunkte\n%d Punkte"));
    r.AddString(module, int(kAxisInfo), QString::fromUtf8("%d Kleinpunkte\n%d Längsprofile\n%d Querprofile"));
    // The parts stand in the order of the types 1 to 3, as ShowCounts picks them by type - 1.
    r.AddString(module, int(kNewInfo),
                QString::fromUtf8("Kleinpunkte\n0 Punkte|Neues Längsprofil\n0 Punkte|Neues Querprofil\n0 Punkte"));
    // The parts are edit, enter, list and delete. UpdateButtons and UpdateCountButtons address
    // them by position, and "%ld" is replaced as plain text there, not by printf.
    r.AddString(module, int(kButtonTexts), QString::fromUtf8("&Bearbeiten...|&Eingabe...|L&iste %ld ...|L&ösche %ld"));
    r.AddString(module, int(kNewStation), QStringLiteral("Neue Station"));
    r.AddString(module, int(kStationTaken),
                QStringLiteral("Es gibt bereits ein Querprofil mit der Station %s. Bitte geben Sie eine andere "
                               "Station ein."));
    r.AddString(module, int(kNewOffset), QStringLiteral("Achsabstand"));
    r.AddString(module, int(kOffsetTaken),
                QString::fromUtf8("Es gibt bereits ein Längsprofil im Abstand von %s m. Bitte geben Sie einen "
                                  "anderen Achsabstand ein."));
    // The starter hook creates the task from a call record. The view in it must really be a
    // kxw::Wnd, as the static_cast checks nothing.
    KxProfsEditStarter::SetStarter([](KxTaskCall& call) -> KxTaskDialog* {
        return new KxProfsEditDialog(call.project, static_cast<kxw::Wnd*>(call.view), call.index);
    });
}

KXW_MAP(KxProfsEditDialog, KxTaskDialog)
    .onNotify(KxProfsEditDialog::kTree, kxw::TreeCtrl::kSelChanged, &KxProfsEditDialog::OnTreeSelChanged)
    .onCommand(KxProfsEditDialog::kCopy, &KxProfsEditDialog::OnCopyProfile)
    .onCommand(KxProfsEditDialog::kEdit, &KxProfsEditDialog::OnEditProfile)
    .onCommand(KxProfsEditDialog::kReport, &KxProfsEditDialog::OnReport)
    .onCommand(KxProfsEditDialog::kListChecked, &KxProfsEditDialog::OnListChecked)
    .onCommand(KxProfsEditDialog::kDelete, &KxProfsEditDialog::OnDelete)
    .onCommand(KxProfsEditDialog::kDeleteChecked, &KxProfsEditDialog::OnDeleteChecked);

// The feedback, the facade and the undo group are set up before Create, because OnInitDialog
// already deletes empty profiles: it needs the first two, and the deletions must fall into the
// group so that cancelling brings them back. Without a project m_pProfiles stays null, which the
// handlers test for.
KxProfsEditDialog::KxProfsEditDialog(KxCoorBase* base, kxw::Wnd* parent, std::int64_t index)
    : KxTaskDialog(kTemplateId, parent), m_nSelected(index)
{
    m_pBase = base;
    m_nWanted = kWantProfile;
    m_pFeedback = &m_feedback;
    if (KxProject* project = GetProject()) {
        m_pProfiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        project->StartUndoGroup(0, 0);
    }
    Create(kTemplateId, parent);
}

// Covers a dialog destroyed without OnOK or OnCancel: the group is closed but not undone, so the
// changes stay. After either of them this does nothing.
KxProfsEditDialog::~KxProfsEditDialog()
{
    CloseGroup();
}

// Only the address is kept, so the object must outlive the dialog. A tree that doesn't exist yet
// gets it in OnInitDialog.
void KxProfsEditDialog::SetFeedback(KxFeedback& feedback)
{
    m_pFeedback = &feedback;
    if (m_pTree) m_pTree->SetFeedback(m_pFeedback);
}

// LockEdit hands back the former state, which is put back afterwards instead of a fixed value; a
// nested call therefore restores the released state and leaves the real restoring to the outer
// one. Without a project the change still runs.
template <typename F> void KxProfsEditDialog::Unlocked(F&& change)
{
    KxProject* project = GetProject();
    const int locked = project ? project->LockEdit(0) : 0;
    change();
    if (project) project->LockEdit(locked);
}

void KxProfsEditDialog::CloseGroup()
{
    // The flag makes repeated calls harmless: OnOK closes the group, and the destructor calls this
    // again.
    if (m_bGroupClosed) return;
    m_bGroupClosed = true;
    if (KxProject* project = GetProject()) project->CloseUndoGroup();
}

// The order matters: sizes and bands first, then the base class, then the clean-up of empty
// profiles, and the tree last, so that it is filled with the indices that remain.
bool KxProfsEditDialog::OnInitDialog()
{
    using namespace kxprofseditdialog;
    // The size from the template is put into the members first, so it stays in force when no saved
    // value is found.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, QString::fromLatin1(kSection));
    const int top = AddResizingBand(0);
    AddResizingCtrl(top, kBandLeft, 2);
    AddResizingCtrl(top, kInfo, 0);
    const int middle = AddResizingBand(2);
    AddResizingCtrl(middle, kTree, 2);
    AddResizingCtrl(middle, kAxisBox, 0);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kBandRight, 2);
    for (int id : {kCopy, kEdit, kReport, kListChecked, kDelete, kDeleteChecked, int(IDOK)})
        AddResizingCtrl(bottom, unsigned(id), 0);
    KxTaskDialog::OnInitDialog();
    // The minimum is given in dialog units but the saved size in pixels, hence the mapping. If 280
    // units come to 420 pixels, a saved width of 300 is raised to 420.
    const QSize least = MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size();
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));

    // The profile to select, followed through the removal of the empty profiles.
    const KxProfile* wanted = m_pProfiles && m_nSelected >= 0 && m_nSelected < m_pProfiles->GetCount()
                                  ? m_pProfiles->GetProfile(m_nSelected)
                                  : nullptr;
    RemoveEmptyProfiles();
    // The index is looked up again by pointer: with the wanted profile at 5 and empty ones at 2
    // and 3 removed, it is now 3.
    m_nSelected = wanted && m_pProfiles ? m_pProfiles->GetProfileIndex(wanted) : -1;

    m_pTree = std::make_unique<KxProfilesTree>();
    m_pTree->SetFeedback(m_pFeedback);
    // Without a tree the dialog still opens. The handlers that use the tree test m_pTree for null.
    if (!m_pTree->CreateInPlace(kTree, this)) {
        m_pTree.reset();
        return true;
    }
    // Installed before the tree is filled, so that checks changed during filling reach the buttons
    // as well. Capturing this is fine because the dialog owns the tree.
    m_pTree->SetChecksChangedHandler([this] { UpdateCountButtons(-2); });
    // Filling the tree can run OnTreeSelChanged, which overwrites m_nSelected. The copy keeps the
    // wish, and the member tells afterwards whether a profile really ended up selected; if not,
    // the first alignment is selected instead.
    const std::int64_t selected = m_nSelected;
    m_pTree->FillProfiles(m_pProfiles, selected);
    if (selected < 0 || m_nSelected < 0) {
        m_pTree->SelectItem(m_pTree->GetRoot(0));
        UpdateItemInfo();
        UpdateButtons();
        return true;
    }
    m_nSelKind = 1;
    UpdateButtons();
    return true;
}

void KxProfsEditDialog::RemoveEmptyProfiles()
{
    if (!m_pProfiles) return;
    Unlocked([this] {
        // Runs from the end, so that a deletion doesn't shift the indices still to be visited.
        for (std::int64_t i = m_pProfiles->GetCount() - 1; i >= 0; --i) {
            if (m_pProfiles->GetProfile(i)->GetPointCount(0, -100, -100) != 0) continue;
            // A refused deletion ends the clean-up; the empty profiles below this index stay.
            if (!m_pProfiles->DeleteProfile(i, 1, *m_pFeedback)) break;
        }
    });
}

// The result of GetPosition is passed on as the validity of the place, so a profile without a
// position doesn't mark the point 0, 0.
void KxProfsEditDialog::MarkProfile(KxProfile& profile)
{
    double x = 0.0;
    double y = 0.0;
    const int valid = profile.GetPosition(x, y, 0.5);
    SetHotPlace(x, y, valid);
}

// Resets the selection to "no profile" first, because UpdateItemInfo only ever raises the kind
// from 0 to 2 and relies on starting from 0. A profile sets kind 1 and its index.
void KxProfsEditDialog::OnTreeSelChanged()
{
    if (!m_pTree) return;
    m_nSelKind = 0;
    m_nSelected = -1;
    const std::int64_t index = m_pTree->GetItemProfileIndex();
    if (index < 0) {
        UpdateItemInfo();
    } else {
        KxProfile* profile = m_pProfiles->GetProfile(index);
        MarkProfile(*profile);
        ShowProfileInfo(*profile);
        if (KxProject* project = GetProject()) project->ActivateProfile(index);
        m_nSelKind = 1;
        NotifyChanged(kxprofseditdialog::kRedrawSelection, nullptr);
        // Set after the redraw has been announced, so code reached from there still sees -1, but
        // before UpdateButtons, which needs the index to enable copying.
        m_nSelected = index;
    }
    UpdateButtons();
}

// Handles entries without a profile. The alignment is found by the text of the root item and the
// type by the text of the group, so both texts must stay exactly the alignment name and the words
// of KxProfileTree.
void KxProfsEditDialog::UpdateItemInfo()
{
    using namespace kxprofseditdialog;
    QTreeWidgetItem* item = m_pTree ? m_pTree->GetSelectedItem() : nullptr;
    if (!item) return;
    QTreeWidgetItem* root = RootOf(item);
    const QString name = KxBoxTree::GetItemText(root);
    SetDlgItemText(kAxisBox, name);
    const int depth = Depth(item);
    if (depth == 0) {
        m_nSelType = 0;
    } else {
        QTreeWidgetItem* group = depth == 1 ? item : item->parent();
        const QString word = KxBoxTree::GetItemText(group);
        // Type 3 is what remains when neither word fits: a group reading Word(0) gives 1, Word(1)
        // gives 2, anything else 3.
        m_nSelType = 3;
        for (unsigned type = 1; type <= 2; ++type)
            if (word == KxProfileTree::Word(int(type) - 1)) m_nSelType = type;
        if (depth >= 2 && KxProfilesTree::IsNewEntry(item)) m_nSelKind = 2;
    }
    // Comes after the type and kind are settled, since ShowCounts reads both.
    ShowCounts(item);
    ActivateAxisByName(name);
}

// Chooses among four texts: zeros for an empty collection, totals per type for an alignment, the
// number of points for detail points, and otherwise the number of profiles in the group or the
// text for a new one.
void KxProfsEditDialog::ShowCounts(QTreeWidgetItem* item)
{
    using namespace kxprofseditdialog;
    const QString words[3] = {KxProfileTree::Word(0), KxProfileTree::Word(1), KxProfileTree::Word(2)};
    QString text;
    if (!m_pProfiles || m_pProfiles->GetCount() == 0) {
        text = QStringLiteral("0 %1\n0 %2\n0 %3").arg(words[0], words[1], words[2]);
    } else if (Depth(item) == 0) {
        QTreeWidgetItem* details = KxProfilesTree::GroupOf(item, 1);
        const KxProfile* detail = details ? KxProfileTree::GetItemProfile(details->child(0)) : nullptr;
        // Detail points form a single profile, the first child of their group, so they count as 1
        // or 0 here while the other two types are counted by entries.
        const int withPoints = detail && detail->GetPointCount() > 0 ? 1 : 0;
        text = QString::asprintf(Text(kAxisInfo).toUtf8().constData(), withPoints,
                                 ProfileCount(KxProfilesTree::GroupOf(item, 2)),
                                 ProfileCount(KxProfilesTree::GroupOf(item, 3)));
    } else {
        QTreeWidgetItem* group = Depth(item) == 1 ? item : item->parent();
        const bool isNew = m_nSelKind == 2;
        // A "Neu" entry shows its own text with 0 points even when its group already holds
        // profiles.
        const int count = isNew ? 0 : ProfileCount(group);
        if (m_nSelType == 1) {
            const KxProfile* detail = isNew ? nullptr : KxProfileTree::GetItemProfile(group->child(0));
            const int points = detail ? static_cast<int>(detail->GetPointCount()) : 0;
            text = QString::asprintf(Text(kDetailGroupInfo).toUtf8().constData(), points);
        } else if (count == 0) {
            // Type 1 was dealt with above, so only parts 1 and 2 are used here: type 2 gives
            // "Neues Längsprofil" with 0 points.
            text = Part(kNewInfo, int(m_nSelType) - 1);
        } else {
            // Three cross sections give "3" followed by Word(2).
            text = QStringLiteral("%1 %2").arg(count).arg(words[m_nSelType - 1]);
        }
    }
    SetDlgItemText(kInfo, text);
}

// Besides filling the texts it sets the type and kind of the selection, so callers needn't do so.
// It leaves m_nSelected alone; that is up to them.
void KxProfsEditDialog::ShowProfileInfo(const KxProfile& profile)
{
    using namespace kxprofseditdialog;
    SetDlgItemText(kAxisBox, profile.GetAxisName());
    double from = 0.0;
    double to = 0.0;
    profile.GetMinMaxStation(from, to);
    // Narrowed to int because "%d" reads exactly an int from the argument list.
    const int points = static_cast<int>(profile.GetPointCount());
    QString text;
    switch (profile.GetType()) {
    case KxProfile::kDetailPoints:
        text = QString::asprintf(Text(kDetailInfo).toUtf8().constData(), from, to, points);
        break;
    case KxProfile::kLongSection:
        // Two steps: Fill puts the two stations in as text, which leaves "%.3f" and "%d" for the
        // axis distance and the number of points.
        text = QString::asprintf(Fill(Text(kLongInfo), {Station(from), Station(to)}).toUtf8().constData(),
                                 profile.GetAxisDist(), points);
        break;
    default:
        text = QString::asprintf(Fill(Text(kCrossInfo), {Station(profile.GetStation())}).toUtf8().constData(), points);
        break;
    }
    SetDlgItemText(kInfo, text);
    m_nSelType = profile.GetType();
    m_nSelKind = 1;
}

// Must run after kind, type and index are set. A "Neu" entry (kind 2) leaves only the edit button
// among the selection's buttons, with the text for entering; an alignment or group can be listed
// and deleted but not edited.
void KxProfsEditDialog::UpdateButtons()
{
    using namespace kxprofseditdialog;
    SetDlgItemText(kEdit, Part(kButtonTexts, m_nSelKind == 2 ? 1 : 0));
    auto enable = [this](int id, bool on) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
    };
    enable(kEdit, m_nSelKind == 1 || m_nSelKind == 2);
    enable(kReport, m_nSelKind == 0 || m_nSelKind == 1);
    enable(kDelete, m_nSelKind == 0 || m_nSelKind == 1);
    // Detail points can't be copied: a copy needs a station or an axis distance of its own to tell
    // it from its source.
    enable(kCopy,
           m_nSelected >= 0 && (m_nSelType == KxProfile::kLongSection || m_nSelType == KxProfile::kCrossSection));
    UpdateCountButtons(-2);
}

void KxProfsEditDialog::UpdateCountButtons(std::int64_t count)
{
    using namespace kxprofseditdialog;
    // -2 asks for the number to be read from the tree; any other negative count leaves the buttons
    // as they are. A count of 3 gives "L&ösche 3" and enables both buttons, 0 disables them.
    if (count == -2) count = m_pTree ? m_pTree->GetCheckedCount() : 0;
    if (count < 0) return;
    const QByteArray number = QByteArray::number(static_cast<qlonglong>(count));
    SetDlgItemText(kDeleteChecked, Part(kButtonTexts, 3).replace(QStringLiteral("%ld"), QString::fromLatin1(number)));
    SetDlgItemText(kListChecked, Part(kButtonTexts, 2).replace(QStringLiteral("%ld"), QString::fromLatin1(number)));
    for (int id : {kDeleteChecked, kListChecked})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(count > 0);
}

void KxProfsEditDialog::ActivateAxisByName(const QString& name)
{
    KxProject* project = GetProject();
    const auto* axes = m_pProfiles ? dynamic_cast<const KxAxesFacade*>(m_pProfiles->GetAxes()) : nullptr;
    if (project) {
        // The project wants an index, so the name is turned into the alignment and that into its
        // index. When any step fails, the activation is cleared, so no earlier alignment stays
        // active beside the new selection.
        const KxAxis* axis = axes ? axes->GetAxis(name) : nullptr;
        const std::int64_t index = axis ? axes->GetAxis(axis) : -1;
        if (index < 0 || !project->ActivateAxis(index)) project->ClearActivated();
    }
    NotifyChanged(kxprofseditdialog::kRedrawSelection, nullptr);
}

// Returns 1 for every index from 0 up once the tree exists, whether or not the tree could select
// it.
int KxProfsEditDialog::CatchProf(std::int64_t index)
{
    if (index < 0 || !m_pTree) return 0;
    if (m_pTree->SelectProfileIndex(index)) m_nSelected = index;
    // Comes after the selection, so that a place marked by OnTreeSelChanged on the way is replaced
    // by one with validity 0.
    SetHotPlace(0.0, 0.0, 0);
    NotifyChanged(kxprofseditdialog::kRedrawSelection, nullptr);
    return 1;
}

int KxProfsEditDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // The flags must be exactly 1; a click combined with any other flag is not taken.
    if (flags != kxprofseditdialog::kLeftClick || !m_pProfiles || !m_pTree) return 0;
    const auto* axes = dynamic_cast<const KxAxesFacade*>(m_pProfiles->GetAxes());
    if (!axes || axes->GetCount() == 0) return 0;
    const std::int64_t axis = axes->GetNearestAxis(x, y, tolerance, -1);
    // Selecting the alignment doesn't count for the result: with an alignment in reach but no
    // profile, its entry is selected and 0 is returned by CatchProf.
    if (axis >= 0) m_pTree->SelectTreeItem(axes->GetName(axis), 0, nullptr, 0);
    return CatchProf(m_pProfiles->GetNearestProfile(x, y, tolerance, -1));
}

// The first proposal is the source's own value, which is taken, so confirming it unchanged leads
// to the message and a new round. The value may hold a rejected input when false is returned, so
// callers must use it only on true.
bool KxProfsEditDialog::AskFreeValue(const KxProfile& profile, unsigned type, double& value)
{
    using namespace kxprofseditdialog;
    const bool cross = type == KxProfile::kCrossSection;
    QString text = cross ? Station(profile.GetStation()) : FormatDouble(profile.GetAxisDist(), 3, 0, 0);
    QPoint position;
    if (kxw::Wnd* button = GetDlgItem(kCopy)) {
        const QRect rect = button->GetWindowRect();
        // Places the small box just inside the upper left corner of the copy button; without the
        // button it stays at 0, 0.
        position = QPoint(rect.left() + 3, rect.top() + 2);
    }
    for (;;) {
        KxMiniDialog box(position, cross ? kNewStation : kNewOffset, text, this);
        if (box.DoModal() != IDOK) return false;
        // Kept across the rounds, so the user corrects the last input instead of starting over.
        text = box.GetText();
        // A station is read as stations are written ("0+012.5" as well as "12.5").
        value = cross ? KxAxisTexts::ReadStation(text) : GetDouble(text);
        // No profile of this type at that value on the same alignment means the value is free.
        if (!m_pProfiles->GetProfile(profile.GetAxisName(), type, value, 0)) return true;
        m_pFeedback->Ask(QStringLiteral("ProfEdit"), kTemplateId, kTakenPicture, 0,
                         Fill(Text(cross ? kStationTaken : kOffsetTaken), {text}));
    }
}

std::unique_ptr<KxProfile> KxProfsEditDialog::CopyCrossSection(const KxProfile& profile)
{
    double station = 0.0;
    if (!AskFreeValue(profile, KxProfile::kCrossSection, station)) return nullptr;
    auto copy =
        std::make_unique<KxProfile>(profile.GetAxes(), profile.GetAxisName(), KxProfile::kCrossSection, station);
    // The points are shifted by the difference, not set to the new station, so deviations survive:
    // copying from 100 to 112.5 moves a point at 100.02 to 112.52. Offset and elevation stay.
    const double shift = station - profile.GetStation();
    for (std::int64_t i = 0; i < profile.GetPointCount(); ++i) {
        PTPROF point;
        profile.GetPoint(i, point, 0);
        point.station += shift;
        if (copy->AddPoint(point, KxProfile::kTolerance) < 0) break;
    }
    return copy;
}

std::unique_ptr<KxProfile> KxProfsEditDialog::CopyLongitudinalProfile(const KxProfile& profile)
{
    // Checked before asking, so that the user doesn't enter a distance for nothing.
    if (!profile.GetAxes()) return nullptr;
    double offset = 0.0;
    if (!AskFreeValue(profile, KxProfile::kLongSection, offset)) return nullptr;
    auto copy = std::make_unique<KxProfile>(profile.GetAxes(), profile.GetAxisName(), KxProfile::kLongSection, offset);
    // Same scheme across the axis: from 3 to -2.5 the shift is -5.5, and a point at 3.1 goes to
    // -2.4. The stations stay.
    const double shift = offset - profile.GetAxisDist();
    for (std::int64_t i = 0; i < profile.GetPointCount(); ++i) {
        PTPROF point;
        profile.GetPoint(i, point, 0);
        point.offset += shift;
        if (copy->AddPoint(point, KxProfile::kTolerance) < 0) break;
    }
    return copy;
}

// Adds the copy to the collection and makes it both the only marked profile and the tree's
// selection. A cancelled input leaves copy null and changes nothing.
void KxProfsEditDialog::OnCopyProfile()
{
    if (!m_pProfiles || !m_pTree || m_nSelected < 0 || m_nSelected >= m_pProfiles->GetCount()) return;
    const KxProfile* source = m_pProfiles->GetProfile(m_nSelected);
    const unsigned type = source->GetType();
    std::unique_ptr<KxProfile> copy;
    if (type == KxProfile::kCrossSection) copy = CopyCrossSection(*source);
    if (type == KxProfile::kLongSection) copy = CopyLongitudinalProfile(*source);
    if (!copy) return;
    // The plain pointer is taken before the move, as copy is empty afterwards; the collection owns
    // the profile from then on.
    KxProfile* added = copy.get();
    const QString name = source->GetAxisName();
    Unlocked([&] { m_pProfiles->ReplaceProfile(-1, std::move(copy), -1, 1); });
    m_pProfiles->ClearSel();
    added->Select(1);
    // Taken before the tree is refilled, because it depends on the caret in the old tree; the
    // depth is used to select again below.
    const int depth = m_pTree->SelectProfilesOfCaret();
    RefreshTree(-2);
    // Set after RefreshTree, which can overwrite the type with that of another selected profile.
    m_nSelType = type;
    m_pTree->SelectTreeItem(name, type, added, depth);
    if (QWidget* widget = m_pTree->GetWidget()) widget->setFocus();
    NotifyChanged(kxprofseditdialog::kRedrawProfiles, nullptr);
}

void KxProfsEditDialog::OnEditProfile()
{
    if (!m_pProfiles || !m_pTree) return;
    // Name, type and index are copied before the dialog runs, since refilling the tree later can
    // change the members. An index of -1 tells the edit dialog that there is no existing profile
    // to edit.
    const QString axisName = GetDlgItemText(kAxisBox);
    const unsigned type = m_nSelType;
    const std::int64_t index = m_nSelKind == 1 ? m_nSelected : -1;
    std::int64_t result = 0;
    // The whole modal dialog runs with the lock released, because it changes the profiles while it
    // is open.
    Unlocked([&] {
        KxProfEditDialog dialog(m_pProfiles, this, type, axisName, index);
        result = dialog.DoModal();
    });
    if (result != IDOK) return;
    m_pTree->FillProfiles(m_pProfiles, -2);
    // The profile to show is recognised by its selection mark, the first one in collection order.
    // Without any, the alignment and type from before the edit are selected.
    const KxProfile* chosen = nullptr;
    for (std::int64_t i = 0; !chosen && i < m_pProfiles->GetCount(); ++i)
        if (m_pProfiles->GetProfile(i)->IsSelected()) chosen = m_pProfiles->GetProfile(i);
    m_nSelType = type;
    m_pTree->SelectTreeItem(chosen ? chosen->GetAxisName() : axisName, type, chosen, 3);
    NotifyChanged(kxprofseditdialog::kRedrawProfiles, nullptr);
}

void KxProfsEditDialog::OnReport()
{
    ListProfiles(false);
}

void KxProfsEditDialog::OnListChecked()
{
    ListProfiles(true);
}

// Writes the list head with the number of profiles, then each profile, then shows the report. A
// missing template or a failed head ends it without a report.
void KxProfsEditDialog::ListProfiles(bool checked)
{
    if (!m_pProfiles || !m_pTree) return;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    const std::int64_t count = checked ? m_pTree->GetCheckedCount() : m_pProfiles->GetSelCount();
    if (!reports || !reports->LoadTemplate(QStringLiteral("Profile.List"), 1)) return;
    // Has to be set before OutputList, which writes the list head with it.
    reports->SetListValue(QStringLiteral("PCOUNT"), count);
    if (!reports->OutputList(1)) return;
    std::vector<KxProfile*> listed;
    QTreeWidgetItem* selected = m_pTree->GetSelectedItem();
    // Checked mode walks all alignments and takes leaves with check state 2; otherwise only the
    // part below the selected item is walked, and any state but 0 will do.
    if (checked) {
        for (int i = 0; i < m_pTree->GetRootCount(); ++i)
            kxprofseditdialog::CollectProfiles(
                m_pTree->GetRoot(i), [](QTreeWidgetItem* item) { return KxBoxTree::GetCheckState(item) == 2; }, listed);
    } else if (selected) {
        kxprofseditdialog::CollectProfiles(
            selected, [](QTreeWidgetItem* item) { return KxBoxTree::GetCheckState(item) != 0; }, listed);
    }
    const int maxAttributes = KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt);
    // The first profile that can't be listed ends the loop, but what was written so far is still
    // shown.
    for (KxProfile* profile : listed)
        if (!profile->List(*reports, maxAttributes)) break;
    reports->ShowListReport();
}

void KxProfsEditDialog::OnDelete()
{
    if (m_pTree && m_pTree->GetSelectedItem()) DeleteItems(m_pTree->GetSelectedItem(), true);
}

void KxProfsEditDialog::OnDeleteChecked()
{
    // No start item and all = false: the check marks decide, not the selection.
    DeleteItems(nullptr, false);
}

void KxProfsEditDialog::DeleteItems(QTreeWidgetItem* start, bool all)
{
    if (!m_pTree) return;
    Unlocked([&] { m_pTree->DeleteCheckedItems(start, all); });
    UpdateCountButtons(-2);
    // Called directly, so that index, info text and buttons are read anew from what is left, even
    // if the tree reported no change of selection.
    OnTreeSelChanged();
    NotifyChanged(kxprofseditdialog::kRedrawProfiles, nullptr);
}

void KxProfsEditDialog::RefreshTree(std::int64_t index)
{
    if (!m_pTree) return;
    m_pTree->FillProfiles(m_pProfiles, index);
    // The index is read back from the tree, not taken from the parameter, which may be a special
    // value such as -2. Without a selected profile the selection members stay as they were.
    const std::int64_t selected = m_pTree->GetItemProfileIndex();
    if (selected < 0 || selected >= m_pProfiles->GetCount()) return;
    KxProfile* profile = m_pProfiles->GetProfile(selected);
    MarkProfile(*profile);
    ShowProfileInfo(*profile);
    m_nSelKind = 1;
    m_nSelected = selected;
}

void KxProfsEditDialog::OnOK()
{
    // The lock is released for good here, not restored as in Unlocked, because the task ends.
    if (KxProject* project = GetProject()) project->LockEdit(0);
    CloseGroup();
    EndTask();
    // The size is read and saved before the base class closes the dialog. Cancelling doesn't save
    // it.
    const QSize now = GetDialogSizeForSave();
    m_nWidth = now.width();
    m_nHeight = now.height();
    SaveINI(1);
    KxTaskDialog::OnOK();
}

void KxProfsEditDialog::OnCancel()
{
    KxProject* project = GetProject();
    if (project) project->LockEdit(0);
    if (!m_bGroupClosed && project) {
        // Closes the group itself instead of through CloseGroup, since the result is needed;
        // setting the flag keeps the destructor from closing again.
        m_bGroupClosed = true;
        // Only a result of 1 leads to an undo; otherwise the last undo step could belong to work
        // done before this dialog. The activation is cleared first, so that it doesn't point to a
        // profile the undo takes away.
        if (project->CloseUndoGroup() == 1) {
            project->ClearActivated();
            if (KxUndoMemory* undo = project->GetUndoMemory()) undo->Undo();
        }
    }
    KxTaskDialog::OnCancel();
}
