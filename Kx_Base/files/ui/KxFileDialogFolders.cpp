// KxFileDialog: the favourite and last-folder boxes (controls 1150 and 1165).
//
// Both are selection combo boxes (KxSelComboBox) made over the template's boxes. Row item values: 0 a
// stored folder (deletable by the user in the open list), 1 to 5 a folder kind of KxFolders::GetFavorite
// (favourites only), 6 the placeholder "Bitte wählen..." that stands as row 0 while the list is closed;
// the last two are not deletable.

#include "files/ui/KxFileDialog.h"

#include "files/KxFileAPI.h"
#include "files/KxFileDlgNames.h"
#include "files/KxFolders.h"
#include "files/KxPathName.h"
#include "framework/ui/KxSelComboBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrl.h"
#include "utilities/KxFrameworkText.h"

using namespace kxw;

namespace
{
constexpr std::int64_t kStoredRow = 0;
constexpr std::int64_t kPlaceholderRow = 6;
constexpr int kFavouriteKinds = 5;

// Null while there is no current application, so callers test the result before asking it for a
// folder.
KxFolders* FoldersFileDialogFolders()
{
    KxWinApp* app = KxWinApp::Current();
    return app ? app->GetFolders() : nullptr;
}

// Makes a folder comparable with the list's own folder name: "/data/" becomes "/data", while a
// lone "/" stays because of the size test.
QString WithoutSeparatorFileDialogFolders(const QString& folder)
{
    return folder.size() > 1 && folder.endsWith(QLatin1Char('/')) ? folder.left(folder.size() - 1) : folder;
}
} // namespace

void KxFileDialog::CreateFolderBoxes()
{
    // Made over the template's boxes, which they replace (same id, place and tab position).
    m_pFavBox = std::make_unique<KxSelComboBox>();
    // A box that could not be created is dropped, and the null pointer is what the other methods
    // test: filling is skipped and reading finds no rows.
    if (!m_pFavBox->Create(1150, this))
        m_pFavBox.reset();
    m_pLastBox = std::make_unique<KxSelComboBox>();
    if (!m_pLastBox->Create(1165, this))
        m_pLastBox.reset();
}

// `*dropped` is set only on a match, so a caller must check the returned box before it writes
// through the pointer.
KxSelComboBox* KxFileDialog::FolderBoxOf(LPARAM box, int** dropped)
{
    Wnd* window = Wnd::FromLParam(box);
    if (m_pFavBox && window == m_pFavBox.get()) {
        *dropped = &m_bFavDropped;
        return m_pFavBox.get();
    }
    if (m_pLastBox && window == m_pLastBox.get()) {
        *dropped = &m_bLastDropped;
        return m_pLastBox.get();
    }
    return nullptr;
}

// Appends to the rows already there (-1 inserts at the end) without emptying the box first.
void KxFileDialog::FillFolderRows(KxSelComboBox* box, const QString& list)
{
    for (const QString& folder : KxFileDlgNames::SplitFolderList(list)) {
        const int row = box->InsertString(-1, folder);
        box->SetItemData(row, kStoredRow);
    }
    RemoveMissingRows(box);
}

void KxFileDialog::RemoveMissingRows(KxSelComboBox* box)
{
    // Runs from the last row up, so a deletion shifts only rows that were already checked.
    for (int row = box->GetCount() - 1; row >= 0; --row) {
        const QString folder = FolderOfRow(box, row);
        // Only folders that pass IsDriveToG are probed; others keep their row even when they
        // cannot be reached. The placeholder yields an empty folder and stays as well.
        if (!folder.isEmpty() && KxPathName::IsDriveToG(folder) && !KxFileAPI::IsExisting(folder))
            box->DeleteString(unsigned(row));
    }
}

// Moves every existing row down by one, so row numbers taken before the call are one too low after
// it.
void KxFileDialog::InsertPlaceholder(KxSelComboBox* box)
{
    box->InsertString(0, kxframework::Text(1149, QStringLiteral("Bitte wählen...")));
    box->SetDeleteAllowed(0, false, true);
    box->SetItemData(0, kPlaceholderRow);
    box->SetCurSel(0);
}

void KxFileDialog::SetFavorites(const QString& favorites)
{
    KxSelComboBox* box = m_pFavBox.get();
    if (!box)
        return;
    // Stored rows go in first; the folder kinds are then put in front of them in ascending order.
    // If only kinds 1 and 3 exist, they take rows 0 and 1 and stored folders start at 2; the
    // placeholder finally shifts these to 1, 2 and 3.
    FillFolderRows(box, favorites);
    int inserted = 0;
    KxFolders* folders = FoldersFileDialogFolders();
    for (int kind = 1; folders && kind <= kFavouriteKinds; ++kind) {
        QString label;
        QString folder;
        if (folders->GetFavorite(kind, 1, &label) != 1)
            continue;
        folders->GetFavorite(kind, 2, &folder);
        box->InsertString(inserted, label + QStringLiteral(" (") + folder + QLatin1Char(')'));
        box->SetDeleteAllowed(inserted, false, true);
        // The row text is label plus folder and no usable path, so FolderOfRow looks the path up
        // again by this kind.
        box->SetItemData(inserted, kind);
        ++inserted;
    }
    InsertPlaceholder(box);
}

QString KxFileDialog::GetFavorites()
{
    QStringList stored;
    for (int row = 0; m_pFavBox && row < m_pFavBox->GetCount(); ++row) {
        if (m_pFavBox->GetItemData(row) == kStoredRow)
            stored.append(m_pFavBox->GetLBText(row));
    }
    return KxFileDlgNames::JoinFolderList(stored);
}

// Counts the placeholder too while it is in the list. Since the rows that are not stored stand
// ahead of the stored ones, the count is also the index of the first stored row.
int KxFileDialog::CountGlobalFav() const
{
    int count = 0;
    for (int row = 0; m_pFavBox && row < m_pFavBox->GetCount(); ++row) {
        if (m_pFavBox->GetItemData(row) != kStoredRow)
            ++count;
    }
    return count;
}

void KxFileDialog::SetLast(const QString& last)
{
    if (!m_pLastBox)
        return;
    FillFolderRows(m_pLastBox.get(), last);
    InsertPlaceholder(m_pLastBox.get());
}

void KxFileDialog::GetLatest()
{
    QStringList rows;
    for (int row = 0; m_pLastBox && row < m_pLastBox->GetCount(); ++row) {
        if (m_pLastBox->GetItemData(row) == kStoredRow)
            rows.append(m_pLastBox->GetLBText(row));
    }
    // m_Folder must already hold the chosen folder here, as it is merged with the rows still in
    // the box.
    m_Last = KxFileDlgNames::JoinFolderList(KxFileDlgNames::AddLastFolder(rows, m_Folder));
}

void KxFileDialog::OnFavAdd()
{
    KxSelComboBox* box = m_pFavBox.get();
    const QString folder = m_List.GetFolderName(0);
    // Compares whole row texts, so a folder present only as a labelled kind row can still be added
    // as a stored one.
    if (!box || folder.isEmpty() || box->FindStringExact(-1, folder) >= 0)
        return;
    // With the placeholder and two kind rows the count is 3, and the new folder becomes row 3,
    // ahead of the older stored ones.
    const int row = box->InsertString(CountGlobalFav(), folder);
    box->SetItemData(row, kStoredRow);
    box->SetCurSel(row);
}

// Empty for the placeholder, and for a kind row when no folders object is available; callers take
// empty as nothing to show or probe.
QString KxFileDialog::FolderOfRow(KxSelComboBox* box, int row)
{
    const std::int64_t kind = box->GetItemData(row);
    if (kind == kStoredRow)
        return box->GetLBText(row);
    QString folder;
    KxFolders* folders = FoldersFileDialogFolders();
    if (kind != kPlaceholderRow && folders)
        folders->GetFavorite(kind, 2, &folder);
    return folder;
}

LRESULT KxFileDialog::OnComboSelected(WPARAM, LPARAM boxParam)
{
    int* dropped = nullptr;
    KxSelComboBox* box = FolderBoxOf(boxParam, &dropped);
    // -1 stands both for a foreign window and for no selection, so one test covers the two.
    const int row = box ? box->GetCurSel() : -1;
    if (row < 0)
        return 0;
    const QString folder = FolderOfRow(box, row);
    if (folder.isEmpty() || !KxFileAPI::IsDirectory(folder))
        return 0;
    // Picking the folder already listed changes nothing, and the focus stays where it is.
    if (WithoutSeparatorFileDialogFolders(folder) == m_List.GetFolderName(0))
        return 0;
    ShowFolder(folder);
    GotoDlgCtrl(1154, 0);
    return 0;
}

LRESULT KxFileDialog::OnComboDropDown(WPARAM, LPARAM boxParam)
{
    int* dropped = nullptr;
    KxSelComboBox* box = FolderBoxOf(boxParam, &dropped);
    if (!box)
        return 0;
    // Taken out before the user sees the open list, so it cannot be picked; OnComboClosed puts it
    // back.
    if (box->GetCount() > 0 && box->GetItemData(0) == kPlaceholderRow)
        box->DeleteString(0);
    *dropped = 1;
    RemoveMissingRows(box);
    return 0;
}

LRESULT KxFileDialog::OnComboClosed(WPARAM, LPARAM boxParam)
{
    int* dropped = nullptr;
    KxSelComboBox* box = FolderBoxOf(boxParam, &dropped);
    if (!box)
        return 0;
    *dropped = 0;
    // Must be read before InsertPlaceholder, which selects row 0 itself.
    const int chosen = box->GetCurSel();
    InsertPlaceholder(box);
    // The placeholder pushed the chosen row down: a pick of row 2 is now row 3. Without a pick the
    // placeholder remains selected.
    if (chosen >= 0)
        box->SetCurSel(chosen + 1);
    return 0;
}
