// KxFileDialog: the favourite and last-folder boxes (controls 1150 and 1165).
//
// Row item values: 0 a stored folder, 1 to 5 a folder kind of KxFolders::GetFavorite (favourites only),
// 6 the placeholder "Bitte wählen..." that stands as row 0 while the list is closed.

#include "files/KxFileDialog.h"

#include "files/KxFileAPI.h"
#include "files/KxFileDlgNames.h"
#include "files/KxFolders.h"
#include "files/KxPathName.h"
#include "framework/KxFrameworkText.h"
#include "framework/KxWinApp.h"
#include "platform/KxCtrl.h"

using namespace kxw;

namespace
{
// Fills the two folder boxes, turns a chosen row into the folder to show, and reads the stored
// rows back as list strings. The item value of a row, not its text, decides how FolderOfRow finds
// the folder, so a row gets its value right after it is inserted. The placeholder follows the
// state of the list: OnComboDropDown takes it out and OnComboClosed puts it back, which moves the
// other rows by one. The Fav and Last handlers just pick the box and, where needed, its dropped
// flag.
constexpr std::int64_t kStoredRow = 0;
constexpr std::int64_t kPlaceholderRow = 6;
constexpr int kFavouriteKinds = 5;

KxFolders* FoldersFileDialogFolders()
{
    KxWinApp* app = KxWinApp::Current();
    return app ? app->GetFolders() : nullptr;
}

// "/home/" becomes "/home", the form in which OnComboSelected compares with the list's folder. A
// lone "/" stays, since cutting it would leave nothing.
QString WithoutSeparatorFileDialogFolders(const QString& folder)
{
    return folder.size() > 1 && folder.endsWith(QLatin1Char('/')) ? folder.left(folder.size() - 1) : folder;
}
} // namespace

// Appends to what the box already holds; nothing is cleared first.
void KxFileDialog::FillFolderRows(ComboBox* box, const QString& list)
{
    for (const QString& folder : KxFileDlgNames::SplitFolderList(list)) {
        const int row = box->AddString(folder);
        box->SetItemData(row, kStoredRow);
    }
    RemoveMissingRows(box);
}

void KxFileDialog::RemoveMissingRows(ComboBox* box)
{
    // Runs from the bottom up, because a deletion moves the rows below it and an upward count
    // would skip one.
    for (int row = box->GetCount() - 1; row >= 0; --row) {
        const QString folder = FolderOfRow(box, row);
        // The placeholder yields an empty folder and so stays. A missing folder for which
        // IsDriveToG gives 0 stays as well.
        if (!folder.isEmpty() && KxPathName::IsDriveToG(folder) && !KxFileAPI::IsExisting(folder))
            box->DeleteString(row);
    }
}

void KxFileDialog::InsertPlaceholder(ComboBox* box)
{
    box->InsertString(0, kxframework::Text(1149, QStringLiteral("Bitte wählen...")));
    box->SetItemData(0, kPlaceholderRow);
    box->SetCurSel(0);
}

void KxFileDialog::SetFavorites(const QString& favorites)
{
    auto* box = GetDlgItemAs<ComboBox>(1150);
    if (!box)
        return;
    FillFolderRows(box, favorites);
    int inserted = 0;
    KxFolders* folders = FoldersFileDialogFolders();
    // The folder kinds go in above the stored rows in the order 1 to 5; a kind without a label is
    // left out and leaves no gap.
    for (int kind = 1; folders && kind <= kFavouriteKinds; ++kind) {
        QString label;
        QString folder;
        if (folders->GetFavorite(kind, 1, &label) != 1)
            continue;
        folders->GetFavorite(kind, 2, &folder);
        box->InsertString(inserted, label + QStringLiteral(" (") + folder + QLatin1Char(')'));
        box->SetItemData(inserted, kind);
        ++inserted;
    }
    // Must come last: the insertions above count from row 0, which the placeholder takes over
    // here.
    InsertPlaceholder(box);
}

QString KxFileDialog::GetFavorites()
{
    QStringList stored;
    if (auto* box = GetDlgItemAs<ComboBox>(1150)) {
        for (int row = 0; row < box->GetCount(); ++row) {
            // Folder kinds and the placeholder are left out, so the result can go back into
            // SetFavorites without doubling them.
            if (box->GetItemData(row) == kStoredRow)
                stored.append(box->GetLBText(row));
        }
    }
    return KxFileDlgNames::JoinFolderList(stored);
}

// Counts the placeholder too while it is present. As these rows stand above the stored ones, the
// count is also the index of the first stored row: placeholder and five kinds give 6.
int KxFileDialog::CountGlobalFav() const
{
    auto* box = GetDlgItemAs<ComboBox>(1150);
    int count = 0;
    for (int row = 0; box && row < box->GetCount(); ++row) {
        if (box->GetItemData(row) != kStoredRow)
            ++count;
    }
    return count;
}

void KxFileDialog::SetLast(const QString& last)
{
    auto* box = GetDlgItemAs<ComboBox>(1165);
    if (!box)
        return;
    FillFolderRows(box, last);
    InsertPlaceholder(box);
}

void KxFileDialog::GetLatest()
{
    QStringList rows;
    if (auto* box = GetDlgItemAs<ComboBox>(1165)) {
        for (int row = 0; row < box->GetCount(); ++row) {
            if (box->GetItemData(row) == kStoredRow)
                rows.append(box->GetLBText(row));
        }
    }
    // The box itself is not changed; only m_Last takes the new order with m_Folder in front.
    m_Last = KxFileDlgNames::JoinFolderList(KxFileDlgNames::AddLastFolder(rows, m_Folder));
}

void KxFileDialog::OnFavAdd()
{
    auto* box = GetDlgItemAs<ComboBox>(1150);
    const QString folder = m_List.GetFolderName(0);
    if (!box || folder.isEmpty() || box->FindStringExact(-1, folder) >= 0)
        return;
    const int row = box->InsertString(CountGlobalFav(), folder);
    box->SetItemData(row, kStoredRow);
    box->SetCurSel(row);
}

QString KxFileDialog::FolderOfRow(ComboBox* box, int row)
{
    const std::int64_t kind = box->GetItemData(row);
    if (kind == kStoredRow)
        return box->GetLBText(row);
    QString folder;
    KxFolders* folders = FoldersFileDialogFolders();
    // The row text of a kind is "label (folder)" and no usable path, so the folder is asked for
    // again by its number.
    if (kind != kPlaceholderRow && folders)
        folders->GetFavorite(kind, 2, &folder);
    return folder;
}

void KxFileDialog::OnComboSelected(ComboBox* box)
{
    const int row = box->GetCurSel();
    if (row < 0)
        return;
    const QString folder = FolderOfRow(box, row);
    // Choosing the placeholder ends here, as its folder is empty.
    if (folder.isEmpty() || !KxFileAPI::IsDirectory(folder))
        return;
    // The folder already shown is not loaded a second time.
    if (WithoutSeparatorFileDialogFolders(folder) == m_List.GetFolderName(0))
        return;
    ShowFolder(folder);
    GotoDlgCtrl(1154, 0);
}

void KxFileDialog::OnComboDropDown(ComboBox* box, int* dropped)
{
    // The check of row 0 keeps a real folder from being deleted when the placeholder is already
    // gone.
    if (box->GetCount() > 0 && box->GetItemData(0) == kPlaceholderRow)
        box->DeleteString(0);
    *dropped = 1;
    RemoveMissingRows(box);
}

void KxFileDialog::OnComboClosed(ComboBox* box, int* dropped)
{
    *dropped = 0;
    // Read before InsertPlaceholder, which sets the selection to row 0. Row 2 of the open list is
    // row 3 once the placeholder is back; with no choice (-1) the placeholder stays selected.
    const int chosen = box->GetCurSel();
    InsertPlaceholder(box);
    if (chosen >= 0)
        box->SetCurSel(chosen + 1);
}

void KxFileDialog::OnFavSelected()
{
    if (auto* box = GetDlgItemAs<ComboBox>(1150))
        OnComboSelected(box);
}

void KxFileDialog::OnLastSelected()
{
    if (auto* box = GetDlgItemAs<ComboBox>(1165))
        OnComboSelected(box);
}

void KxFileDialog::OnFavDropDown()
{
    if (auto* box = GetDlgItemAs<ComboBox>(1150))
        OnComboDropDown(box, &m_bFavDropped);
}

void KxFileDialog::OnLastDropDown()
{
    if (auto* box = GetDlgItemAs<ComboBox>(1165))
        OnComboDropDown(box, &m_bLastDropped);
}

void KxFileDialog::OnFavClosed()
{
    if (auto* box = GetDlgItemAs<ComboBox>(1150))
        OnComboClosed(box, &m_bFavDropped);
}

void KxFileDialog::OnLastClosed()
{
    if (auto* box = GetDlgItemAs<ComboBox>(1165))
        OnComboClosed(box, &m_bLastDropped);
}
