// KxEditTplDialog: the window of the template editor: the command tree, the section list, the
// location radios and the two views (all sections of a command, one section for editing).

#include "reports/ui/KxEditTplDialog.h"

#include "app/KxReportTexts.h"
#include "app/KxReports.h"
#include "app/KxTplData.h"
#include "app/KxTplSection.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTreeCtrl.h"
#include "platform/KxWaitCursor.h"
#include "reports/ui/KxTplView.h"
#include "utilities/KxFrameworkText.h"

#include <QPainter>
#include <QPolygon>
#include <QWidget>

using namespace kxw;
using namespace kxw::tpl;

namespace KxEditTplDialogImages
{
/// The tree images: a strip of a folder shut (0) and open (1), a list page (2) and the page chosen (3), on the
/// background colour that the tree leaves out.
constexpr unsigned kStrip = 5242;
// Lets the user pick a menu command in a tree, see the template sections behind it and view, edit
// or relocate them. A tree selection runs OnTreeSelChanged, which refills m_rows through FillList
// and calls SelectRow to set m_pCurrent, the location radios and the buttons. Both members point
// to data sets of the store m_pData, so FillList must run again whenever another location's set
// becomes the visible one. StoreEditedLines changes the store in memory, and OnCancel writes it
// when the dialog closes. The functions at the top draw the tree's images.
const QColor kBackground(255, 0, 255);

// Sizes derive from the margin m, so one routine serves each strip size. At 16 by 15, m is 2 and
// the body starts 2 pixels in and 5 down, 11 wide and 7 high. The subtracted 1 leaves room for the
// outline, which QPainter draws one pixel beyond the rectangle at the right and bottom.
void DrawFolder(QPainter& painter, int x, int width, int height, bool open)
{
    const int m = std::max(1, width / 8);
    const QRect body(x + m, 2 * m + height / 8, width - 2 * m - 1, height - 3 * m - height / 8 - 1);
    painter.setPen(QColor(128, 96, 0));
    painter.setBrush(QColor(240, 200, 80));
    painter.drawRect(QRect(body.left(), body.top() - m - 1, body.width() / 2, m + 1));
    painter.drawRect(body);
    if (!open) return;
    painter.setBrush(QColor(255, 230, 140));
    // The open folder gets a slanted front flap over the body, its upper edge a third of the
    // body's height below the top.
    const int lift = body.height() / 3;
    painter.drawPolygon(
        QPolygon({QPoint(body.left(), body.bottom()), QPoint(body.left() + lift, body.top() + lift),
                  QPoint(body.right() + 1, body.top() + lift), QPoint(body.right() - lift, body.bottom())}));
}

void DrawPage(QPainter& painter, int x, int width, int height, bool chosen)
{
    const int m = std::max(1, width / 6);
    const QRect page(x + m, 1, width - 2 * m - 1, height - 3);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(chosen ? QColor(200, 225, 255) : QColor(255, 255, 255));
    painter.drawRect(page);
    painter.setPen(chosen ? QColor(0, 64, 160) : QColor(96, 96, 96));
    // The step is at least 2, so the loop ends and the lines stay apart at small sizes. At 16 by
    // 15 the step is 3 and lines fall at y 4, 7 and 10.
    for (int y = page.top() + m + 1; y < page.bottom() - 1; y += std::max(2, height / 5))
        painter.drawLine(page.left() + m, y, page.right() - m, y);
}

// Places four images side by side, each `width` wide, so a width of 16 gives a strip of 64. Their
// order must match the image index constants used when tree items are inserted.
QImage DrawStrip(int width, int height)
{
    QImage strip(4 * width, height, QImage::Format_RGB32);
    strip.fill(kBackground);
    QPainter painter(&strip);
    // Smoothed edges would blend with the background colour, and the blended pixels would no
    // longer match the colour the tree leaves out.
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawFolder(painter, 0, width, height, false);
    DrawFolder(painter, width, width, height, true);
    DrawPage(painter, 2 * width, width, height, false);
    DrawPage(painter, 3 * width, width, height, true);
    return strip;
}
} // namespace KxEditTplDialogImages

KXW_REGISTER_RESOURCES(KxEditTplDialog)
{
    using namespace KxEditTplDialogImages;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The three sizes of the application's images: up to 120, up to 144 and above 144 dpi.
    r.Add(module, ResourceType::Bitmap, int(kStrip), DrawStrip(16, 15));
    // The larger strips take the ids after the base, 5243 and 5244. SetTreeImages asks the
    // application for the id and size to use.
    r.Add(module, ResourceType::Bitmap, int(kStrip) + 1, DrawStrip(24, 23));
    r.Add(module, ResourceType::Bitmap, int(kStrip) + 2, DrawStrip(32, 31));
    // The radios are listed from Lokal to Standard while their ids fall from 5287 to 5284. The id
    // thus rises with the scope number, which RadioOfScope and OnScopeRadio rely on.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), Dlg(5280, u"Listen-Vorlage bearbeiten")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .placeholder(5281, Kind::Tree)
                                                     .placeholder(5282, Kind::ListView)
                                                     .group(5283, u"Speicherort")
                                                     .radio(5287, u"&Lokal", Group | TabStop)
                                                     .radio(5286, u"&Regional")
                                                     .radio(5285, u"&Global")
                                                     .radio(5284, u"&Standard")
                                                     .end()
                                                     .button(5288, u"&Alle sehen...")
                                                     .button(5289, u"&Bearbeiten...")
                                                     .button(IDCANCEL, u"Schließen"));
}

namespace
{
const QString kSection = QStringLiteral("EditTplDialog");
const QString kUserPrefix = QStringLiteral("User.");
// Scopes run from 0 to 3: standard, global, regional, local. The same numbers serve as bit
// positions in the masks of GetScopesOfKey.
constexpr int kFileScopes = 4;
constexpr int kFolderImage = 0;
constexpr int kFolderOpenImage = 1;
constexpr int kLeafImage = 2;
constexpr int kLeafChosenImage = 3;

int RadioOfScope(int scope)
{
    return KxEditTplDialog::kScopeRadio + scope;
}

// Passes a null set on as a null section, which callers use to detect a section missing from the
// store. The cast relies on the store's data sets holding KxTplSection objects.
KxTplSection* SectionOf(const KxDataSet* set)
{
    return set ? static_cast<KxTplSection*>(set->GetData()) : nullptr;
}
} // namespace

// The store and the menus are not owned and must live as long as the dialog.
KxEditTplDialog::KxEditTplDialog(KxTplData* data, const Menu* programMenu, const Menu* templateMap, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pData(data), m_pMenu(programMenu), m_pMap(templateMap)
{}

KxEditTplDialog::~KxEditTplDialog() = default;

std::int64_t KxEditTplDialog::EditTemplate(KxReports& reports, const Menu& programMenu, const Menu& templateMap,
                                           Wnd* parent)
{
    KxTplData* data = reports.GetTplData();
    if (!data) return -1;
    KxEditTplDialog dialog(data, &programMenu, &templateMap, parent);
    return dialog.DoModal();
}

// ---- opening ----------------------------------------------------------------------------------------

bool KxEditTplDialog::OnInitDialog()
{
    // The remembered tree and list positions are read first, as they decide the selection at the
    // end of this method.
    LoadINI(QStringLiteral("TREEITEM"), &m_nTreeItem);
    LoadINI(QStringLiteral("LISTITEM"), &m_nListItem);
    LoadINI(1, kSection);
    m_pTree = std::make_unique<kxw::TreeCtrl>();
    ReplaceControl(kTreeId, m_pTree.get());
    SetTreeImages();
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(unsigned(kListId), this, nullptr))
        m_pList->SetTitle(kxframework::Text(5281, QStringLiteral("Abschnitt(e) der Vorlage")), 1);
    else
        m_pList.reset();
    const bool result = KxDialog::OnInitDialog();
    FillTree();
    PrepareRadios();
    kxw::TreeCtrl::Item remembered = m_nTreeItem != kNoCommand ? m_pTree->FindItem(m_nTreeItem) : nullptr;
    // Selecting an item notifies OnTreeSelChanged by itself. When nothing is remembered, the item
    // is gone or it is already selected, no such notice comes, and the call below fills the list
    // instead.
    if (remembered && remembered != m_pTree->GetSelectedItem())
        m_pTree->SelectItem(remembered); // notifies OnTreeSelChanged
    else
        OnTreeSelChanged();
    return result;
}

void KxEditTplDialog::SetTreeImages()
{
    KxWinApp* app = KxWinApp::Current();
    // The defaults match the smallest strip and apply when there is no application object.
    long width = 16;
    long height = 15;
    unsigned id = KxEditTplDialogImages::kStrip;
    if (app) {
        app->GetImageSize(&width, &height);
        id = app->GetImageID(id);
    }
    m_pTree->SetImageList(id, QSize(int(width), int(height)), KxEditTplDialogImages::kBackground);
}

void KxEditTplDialog::FillTree()
{
    m_pTree->DeleteAllItems();
    if (m_pMenu && m_pMap) AddMenuNodes(*m_pMenu, nullptr);
    AddUserSections();
}

// Walks the menu recursively and hangs each entry below the given node; null stands for the top
// level. Leaves carry the command id as item data and folders carry kNoCommand, by which
// OnTreeSelChanged tells them apart.
void KxEditTplDialog::AddMenuNodes(const Menu& menu, void* parent)
{
    auto* node = static_cast<kxw::TreeCtrl::Item>(parent);
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        if (const Menu* sub = menu.GetSubMenu(position)) {
            // A submenu without any mapped command is left out, so the tree gets no folder that
            // leads nowhere.
            if (HoldsMappedCommand(*sub))
                AddMenuNodes(*sub, m_pTree->InsertItem(MenuText(menu, position), kNoCommand, node, kFolderImage,
                                                       kFolderOpenImage));
            continue;
        }
        const unsigned id = menu.GetMenuItemID(position);
        // Entries with id 0, such as separators, and commands without sections get no leaf.
        if (id != 0 && !SectionsOfCommand(*m_pMap, id).isEmpty())
            m_pTree->InsertItem(MenuText(menu, position), id, node, kLeafImage, kLeafChosenImage);
    }
}

bool KxEditTplDialog::HoldsMappedCommand(const Menu& menu) const
{
    for (unsigned id : CommandIds(menu)) {
        if (!SectionsOfCommand(*m_pMap, id).isEmpty()) return true;
    }
    return false;
}

// Adds sections named with the prefix "User.", which are reached by name and not through a menu
// command. Their leaves carry the section number in place of a command id, and FillList uses it to
// find the section again.
void KxEditTplDialog::AddUserSections()
{
    kxw::TreeCtrl::Item folder = nullptr;
    // The first argument 1 starts the walk and 0 continues it. The position is kept by the store,
    // so the loop body must not start a walk of its own.
    for (KxDataSet* set = m_pData->GetNextDataSet(1, -1); set; set = m_pData->GetNextDataSet(0, -1)) {
        if (!set->GetName().startsWith(kUserPrefix)) continue;
        // The folder is made at the first match, so it does not appear when there are no user
        // sections.
        if (!folder)
            folder = m_pTree->InsertItem(kxframework::Text(5285, QStringLiteral("Benutzer-definiert")), kNoCommand,
                                         nullptr, kFolderImage, kFolderOpenImage);
        m_pTree->InsertItem(set->GetName(), SectionOf(set)->GetNumber(), folder, kLeafImage, kLeafChosenImage);
    }
}

// Hides locations that cannot be read and marks the others: "<->" for read and write, "<--" for
// read only. The mark is appended to the present caption, so a second run would add it twice.
// Hidden radios are also left out of the question in AskStoreScope.
void KxEditTplDialog::PrepareRadios()
{
    for (int scope = 0; scope < kFileScopes; ++scope) {
        Wnd* radio = GetDlgItem(RadioOfScope(scope));
        if (!radio) continue;
        if (!m_pData->CanReadFromScope(scope)) {
            radio->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        SetTextOf(RadioOfScope(scope),
                  GetTextOf(RadioOfScope(scope)) +
                      (m_pData->CanWriteToScope(scope) ? QStringLiteral(" <->") : QStringLiteral(" <--")));
        radio->GetWidget()->setToolTip(m_pData->GetOriginText(scope));
        // The radios stay disabled until SelectRow knows which locations hold the chosen section.
        radio->EnableWindow(false);
    }
}

// ---- tree and list ----------------------------------------------------------------------------------

bool KxEditTplDialog::OnTreeSelChanged()
{
    // Clears the list, the rows and the current set first, so that a folder selection leaves no
    // section of the previous command behind for the buttons to act on.
    if (m_pList) m_pList->DeleteAllItems();
    m_rows.clear();
    m_pCurrent = nullptr;
    for (int scope = 0; scope < kFileScopes; ++scope) {
        if (Wnd* radio = GetDlgItem(RadioOfScope(scope))) radio->EnableWindow(false);
    }
    m_selectedCommand = m_pTree ? m_pTree->GetItemData(m_pTree->GetSelectedItem()) : 0;
    if (m_selectedCommand != kNoCommand) {
        FillList();
        // The remembered row applies once, to the first command selected, and only if that is the
        // remembered command. A row past the end falls back to 0, for instance row 4 when the
        // command now has three sections.
        const bool remembered = m_bListItemPending && m_selectedCommand == m_nTreeItem;
        const int row = remembered && m_nListItem < qint64(m_rows.size()) ? int(m_nListItem) : 0;
        m_bListItemPending = false;
        SelectRow(m_rows.empty() ? -1 : row);
    }
    // SelectRow has not run for a folder or an empty list, so the buttons are brought up to date
    // here.
    UpdateButtons();
    return true;
}

void KxEditTplDialog::FillList()
{
    m_rows.clear();
    if (m_pList) m_pList->DeleteAllItems();
    QStringList names = m_pMap ? SectionsOfCommand(*m_pMap, unsigned(m_selectedCommand)) : QStringList();
    // A name from the map may have no data set in the store. Its row is kept with a null set, so
    // the list still shows it and the commands can report it as missing.
    for (const QString& name : names)
        m_rows.push_back(Row{name, m_pData->GetDataSet(name, -1)});
    // No mapped sections means that the selected number is taken for that of a user section, which
    // becomes the single row.
    if (names.isEmpty()) {
        // A user section: the tree carries its number.
        for (KxDataSet* set = m_pData->GetNextDataSet(1, -1); set; set = m_pData->GetNextDataSet(0, -1)) {
            if (set->GetName().startsWith(kUserPrefix) && SectionOf(set)->GetNumber() == m_selectedCommand) {
                m_rows.push_back(Row{set->GetName(), set});
                break;
            }
        }
    }
    // The row index is stored as the key of each list item; OnListClick reads it back to find the
    // entry in m_rows.
    for (std::size_t row = 0; m_pList && row < m_rows.size(); ++row)
        m_pList->InsertItem(int(row), m_rows[row].name, row);
}

// Makes a row current. An index of -1 or past the end changes nothing. A row without a data set
// leaves m_pCurrent null and just updates the buttons.
void KxEditTplDialog::SelectRow(int row)
{
    if (row < 0 || row >= int(m_rows.size())) return;
    if (m_pList && m_pList->GetCurSel() != row) m_pList->SetCurSel(row);
    m_pCurrent = m_rows[std::size_t(row)].set;
    if (!m_pCurrent) {
        UpdateButtons();
        return;
    }
    const int scopes = m_pData->GetScopesOfKey(m_pCurrent->GetName());
    for (int scope = 0; scope < kFileScopes; ++scope) {
        SetCheckOf(RadioOfScope(scope), scope == m_pCurrent->GetScope() ? 1 : 0);
        // The mask has one bit for each location that holds the name. A value of 5 has bits 0 and
        // 2 set and enables Standard and Regional.
        if (Wnd* radio = GetDlgItem(RadioOfScope(scope))) radio->EnableWindow((scopes & (1 << scope)) != 0);
    }
    UpdateButtons();
}

// Finds the row again by its exact name after FillList has rebuilt m_rows; without a match the
// selection stays as it is.
void KxEditTplDialog::SelectName(const QString& name)
{
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].name == name) {
            SelectRow(int(row));
            return;
        }
    }
}

LRESULT KxEditTplDialog::OnListClick(WPARAM wParam, LPARAM)
{
    const ListClick click = ListClick::decode(wParam);
    // Takes the item's key rather than the clicked position, so the right entry of m_rows is found
    // whatever the display order.
    if (click.row >= 0 && m_pList && click.row < m_pList->GetItemCount()) SelectRow(int(m_pList->GetKey(click.row)));
    return 0;
}

// Viewing needs a current set. Editing depends on its location: a standard section by the other
// locations that hold the name, any other section by write access to its own location.
void KxEditTplDialog::UpdateButtons()
{
    Wnd* showAll = GetDlgItem(kShowAllId);
    Wnd* edit = GetDlgItem(kEditId);
    if (!showAll || !edit) return;
    showAll->EnableWindow(m_pCurrent != nullptr);
    if (!m_pCurrent) {
        edit->EnableWindow(false);
        return;
    }
    if (m_pCurrent->GetScope() == 0) {
        // A standard section is edited only where no other location holds the name.
        edit->EnableWindow(m_pData->GetScopesOfKey(m_pCurrent->GetName()) == 1);
        if (Wnd* close = GetDlgItem(IDCANCEL)) close->SetFocus();
        return;
    }
    edit->EnableWindow(m_pData->CanWriteToScope(m_pCurrent->GetScope()) != 0);
}

// ---- locations --------------------------------------------------------------------------------------

void KxEditTplDialog::OnScopeRadio(unsigned id)
{
    const int scope = int(id) - kScopeRadio;
    // A click on the location already in use changes nothing.
    if (!m_pCurrent || scope == m_pCurrent->GetScope()) return;
    KxDataSet* chosen = m_pData->GetDataSet(m_pCurrent->GetName(), scope);
    if (!chosen) return;
    const QString name = m_pCurrent->GetName();
    // Visibility moves from the old set to the chosen one before FillList looks up the names
    // without a fixed location. The rows still point to the old set until then, and SelectName
    // restores the selection afterwards.
    m_pCurrent->SetVisible(0);
    chosen->SetVisible(1);
    m_pCurrent = chosen;
    FillList();
    SelectName(name);
}

// ---- views ------------------------------------------------------------------------------------------

QString KxEditTplDialog::CurrentName() const
{
    // Reads the name from the list row, so it is available even when the row has no data set and
    // m_pCurrent is null.
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    return row >= 0 && row < int(m_rows.size()) ? m_rows[std::size_t(row)].name : QString();
}

KxTplSection* KxEditTplDialog::CurrentSection() const
{
    return SectionOf(m_pCurrent);
}

void KxEditTplDialog::ShowMissing(const QString& name)
{
    QueryBox(kxreports::Module(), GetHelpID(), 1085, 1, kxreports::Text(5268), name);
}

void KxEditTplDialog::OnShowAll()
{
    QStringList lines;
    std::vector<std::int64_t> headers;
    for (const Row& row : m_rows) {
        const KxTplSection* section = SectionOf(row.set);
        // One missing section ends the whole display after a message that names it, and no partial
        // text is shown.
        if (!section) {
            ShowMissing(row.name);
            return;
        }
        // Taken before the header is appended, the line count is the index of that header. With a
        // first section of three lines, the headers stand at 0 and 4.
        headers.push_back(lines.size());
        lines.append(HeaderLine(*section));
        lines.append(section->GetLines());
    }
    const QString title = Format(kxframework::Text(5283, QStringLiteral("Listen-Vorlage zur Funktion '%s'")),
                                 m_pMenu ? MenuPath(*m_pMenu, unsigned(m_selectedCommand)) : QString());
    KxTplView view(title, 1, this);
    view.SetText(lines.join(QStringLiteral("\r\n")), headers);
    view.DoModal(0);
}

void KxEditTplDialog::OnEdit()
{
    KxTplSection* section = CurrentSection();
    if (m_selectedCommand == kNoCommand || !section) {
        Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
        // With m_pCurrent null there is no section to ask for its name, so it comes from the list.
        if (!section) ShowMissing(CurrentName());
        return;
    }
    const QString title = Format(kxframework::Text(5282, QStringLiteral("Listen-Vorlage bearbeiten, Abschnitt [%s]")),
                                 section->GetName());
    KxTplView view(title, 0, this);
    view.SetText(EditText(*section));
    view.DoModal(0);
}

bool KxEditTplDialog::StoreEditedLines(const QStringList& lines)
{
    if (!m_pCurrent || !CurrentSection()) return false;
    // Standard sections are not changed in place. The user chooses a location, a copy is added
    // there, and the lines then go into that copy. Cancelling the question stores nothing.
    if (m_pCurrent->GetScope() == 0) {
        const int scope = AskStoreScope(m_pCurrent->GetName());
        if (scope < 0) return false;
        const QString name = m_pCurrent->GetName();
        void* copy = m_pData->CopyData(CurrentSection());
        if (!m_pData->AddDataSet(name, scope, copy, 1)) {
            // The copy belongs to this method until the store accepts it, so a refused one must be
            // deleted here.
            m_pData->DeleteData(copy);
            return false;
        }
        const int row = m_pList ? m_pList->GetCurSel() : 0;
        // Reading the list again makes the new copy current. The check below confirms that
        // m_pCurrent is in the chosen location; without it the lines could end up in the standard
        // section.
        FillList();
        SelectRow(row);
        if (!m_pCurrent || m_pCurrent->GetScope() != scope) return false;
    }
    SetEditedLines(*CurrentSection(), lines);
    // Marks the store as changed, which makes OnCancel write it.
    m_pData->SetModified(1);
    return true;
}

// Offers the locations that are visible, writable and do not yet hold the name, and returns the
// chosen scope or -1 when cancelled.
int KxEditTplDialog::AskStoreScope(const QString& name)
{
    // The locations in the order of the question: Lokal, Regional, Global.
    static const char16_t* const labels[] = {u"&Global", u"&Regional", u"&Lokal"};
    const int held = m_pData->GetScopesOfKey(name);
    // Only the question itself is kept from the text, up to the first bar; the answers are rebuilt
    // to match the locations on offer.
    QString question = kxframework::Text(5286, QStringLiteral("Wo soll der bearbeitete Abschnitt gespeichert werden?"
                                                              "|&Lokal|&Regional|&Global|&Abbrechen"))
                           .section(u'|', 0, 0);
    std::vector<int> offered;
    // Runs from local down to global, so `offered` has the same order as the answers in the
    // question. The labels are indexed by scope - 1.
    for (int scope = 3; scope >= 1; --scope) {
        const Wnd* radio = GetDlgItem(RadioOfScope(scope));
        if (!radio || !radio->IsWindowVisible() || !m_pData->CanWriteToScope(scope) || (held & (1 << scope))) continue;
        question += u'|' + QString::fromUtf16(labels[scope - 1]);
        offered.push_back(scope);
    }
    question += QStringLiteral("|&Abbrechen");
    const std::int64_t answer = QueryBox(kxreports::Module(), GetHelpID(), 1100, 1, question);
    // The first answer comes back as 1 and the later ones as -2, -3 and so on. With Lokal and
    // Global on offer, 1 gives index 0 and -2 gives index 1, the global scope 1. Abbrechen is then
    // -3, whose index 2 lies past the end and yields -1.
    const std::int64_t index = answer == 1 ? 0 : (answer <= -2 ? -answer - 1 : -1);
    return index >= 0 && index < std::int64_t(offered.size()) ? offered[std::size_t(index)] : -1;
}

// ---- closing ----------------------------------------------------------------------------------------

void KxEditTplDialog::OnCancel()
{
    // The selection is copied into the members tied to the settings before SaveINI writes them.
    // Without a selected row, row 0 is remembered.
    m_nTreeItem = m_selectedCommand;
    m_nListItem = m_pList ? std::max(0, m_pList->GetCurSel()) : 0;
    SaveINI(0);
    // A result of -3 keeps the dialog open and leaves the changes in memory unsaved.
    if (m_pData->MakeVisibilityPersistent() == -3) return;
    // The store is written only after a change, and its values are reset once it has been saved.
    if (m_pData->GetModified()) {
        kxw::WaitCursor wait;
        m_pData->SaveData();
        m_pData->ResetValues();
    }
    KxDialog::OnCancel();
}

// The four location radios share one handler, which receives the id and derives the scope from its
// distance to kScopeRadio.
KXW_MAP(KxEditTplDialog, KxDialog)
    .onNotify(KxEditTplDialog::kTreeId, kxw::TreeCtrl::kSelChanged, &KxEditTplDialog::OnTreeSelChanged)
    .on(kxm::ListClick, &KxEditTplDialog::OnListClick)
    .onControlRange(kxm::BN_CLICKED, KxEditTplDialog::kScopeRadio, KxEditTplDialog::kScopeRadio + 3,
                    &KxEditTplDialog::OnScopeRadio)
    .onCommand(KxEditTplDialog::kShowAllId, &KxEditTplDialog::OnShowAll)
    .onCommand(KxEditTplDialog::kEditId, &KxEditTplDialog::OnEdit);
