#pragma once
// KxFileDialog: the suite's own modal dialog for choosing files to open, a file to save, or a folder
// (dialog 1130). A caller constructs it, sets the public members, runs DoModal (IDOK / IDCANCEL) and
// reads the results: GetPathName, or GetStartPosition / GetNextPathName over the zero-separated
// m_Selection, as with the platform's file dialog.
//
// The folder list is KxFileDlgList, a report that shows the icon style (list style 0) through a directory list. The favourite and last-folder boxes are selection
// combo boxes (KxSelComboBox): a stored folder can be deleted from the open list, the folder-kind
// rows and the placeholder cannot. Size, list layout and the favourite and last-folder lists are kept in section "FileDlg" (folder mode: "FolderDlg", size only) of the user's settings. The
// destructor gives the working folder back as it was when the dialog opened.
//
// Option bits of m_Flags: 0x2 ask before overwriting, 0x200 several files (open only), 0x1000 the file
// must exist (open dialogs always), 0x2000 ask before creating, 0x8000 write test (save dialogs
// always), 0x10000 no probe file in the folder.

#include "files/KxFileTypeList.h"
#include "files/ui/KxFileDlgList.h"
#include "framework/ui/KxDialog.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

class KxSelComboBox;
namespace kxw
{
class ComboBox;
}

class KxFileDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1130;
    static constexpr unsigned kOverwritePrompt = 0x2;
    static constexpr unsigned kAllowMultiSelect = 0x200;
    static constexpr unsigned kFileMustExist = 0x1000;
    static constexpr unsigned kCreatePrompt = 0x2000;
    static constexpr unsigned kNoReadOnlyReturn = 0x8000;
    static constexpr unsigned kNoTestFileCreate = 0x10000;
    /// m_SaveMode results.
    static constexpr int kSaveOverwrite = 4;
    static constexpr int kSaveAppend = 5;

    /// open 1 / save 0; defExt is not used; fileName the name or path to start with; filter the type
    /// pairs ("Text (*.TXT)|*.TXT|").
    KxFileDialog(int open, const QString& defExt = QString(), const QString& fileName = QString(),
                 unsigned flags = 0, const QString& filter = QString(), kxw::Wnd* parent = nullptr);
    ~KxFileDialog() override;

    /// Asks for one file to open (must exist) or to save (overwrite prompt) under the title, starting at `path`,
    /// with the file types as filters (pairs of description and wildcards) and the type `row` (from 0) chosen;
    /// without "all files". On OK `path` and `row` are the user's choice and the answer is true.
    static bool ChooseTyped(bool save, const QString& title, const QList<QPair<QString, QString>>& types,
                            QString& path, int& row);

    /// The first chosen path; with 0 < maxLength < its length shortened with "...".
    QString GetPathName(int maxLength = 0) const;
    unsigned GetStartPosition() const { return 1; }
    /// The path at `position` (1 = first); `position` moves to the next, 0 after the last.
    QString GetNextPathName(unsigned& position, int skipFolders = 0) const;
    int GetSelectedCount() const { return m_nSelected; }
    QString GetFolderName() const { return m_Folder; }
    void SetFilesOnly(int filesOnly) { m_bFilesOnly = filesOnly; }

    QString m_InitName;
    int m_bOpen = 1;
    QString m_Folder;            ///< result: the chosen folder, with separator
    QString m_Name;              ///< the text of the name box
    QString m_Selection;         ///< result: full paths, each followed by a zero character
    int m_nSelected = 0;
    QString m_pTitle;            ///< empty: "Öffne Datei" / "Speichern unter"
    QString m_pInitialDir;
    QString m_pDefExt;
    char16_t* m_pFileBuffer = nullptr; ///< in: start name; out: m_Selection on OK
    int m_nFileBuffer = 0;
    unsigned m_Flags = 0;
    QString m_pFilter;
    char16_t* m_pUserFilter = nullptr; ///< user pair (description, zero, pattern, zero), shown first
    int m_nUserFilter = 0;
    int m_nFilterIndex = 0;      ///< see KxFileTypeList for the counting
    int m_bFolderMode = 0;
    int m_ExistMode = 0;         ///< 0 ask with 0x2, 1/2 overwrite or append, 3 overwrite, else refuse
    int m_SaveMode = 0;          ///< result: kSaveOverwrite or kSaveAppend
    int m_bAllFiles = 1;
    int m_bFixEncoding = 0;
    int m_Encoding = -1;         ///< encoding code; -1 hides the encoding box; result
    int m_FileEncoding = 0;
    /// The encoding box names the encoding of a file without a byte-order mark by its bytes (GetTextFileEncoding:
    /// UTF-8 when they are), as the text editor opens it; else by the mark alone.
    int m_bDetectUtf8 = 0;
    int m_bFilesOnly = 0;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    KXW_DECLARE_MAP();

protected:
    /// Grows the window by `dlu` dialog units for a row below the last one (the encoding row, or the row a derived
    /// dialog puts in its place): the rows keep their places and heights, the list does not take the growth, and
    /// the size kept for the next opening is the size without it.
    void GrowForRow(int dlu);
    /// The steps of OnOK, for a derived dialog that puts its own questions between them: 1 when the entry only
    /// changed the listed folder or filter; 0 when the entered names are not valid; the existing-file question
    /// of m_ExistMode (its answer in m_SaveMode), 0 when the file may not be written; the write test (flag
    /// 0x8000), 0 when the file may not be written; the size, list layout and folders kept for the next opening.
    int RedisplayList();
    int GetFileNames();
    int CheckFileSave();
    int TestReadOnly();
    void SaveSettings();
    void GetLatest();

private:
    void LoadSettings();
    void AddBands();
    void BuildTypeBox();
    void ShowStartFolder();
    void ShowEncodingRow();
    /// The encoding names of codes 0 to `lastCode` in the box (kept when it holds them already).
    static void FillEncodingBox(kxw::ComboBox& box, int lastCode);
    /// Idle update of the encoding box in open dialogs while the list has the focus.
    void OnUpdateEncoding(kxw::CmdUI* ui);
    /// The selected files' common encoding, mixed when they differ, else the focused file's (the last entry; empty
    /// when the focus is on no file); -1 without either.
    int EncodingOfSelection(const QStringList& selectionAndFocus) const;
    /// A file's encoding as the box names it (m_bDetectUtf8).
    int EncodingOfFile(const QString& path) const;
    /// In an open dialog, selects the file that the name box names in full (a name or a path), showing its folder.
    void SelectTypedFile(const QString& text);
    /// The pictures of the view and edit buttons and the tool tips of the controls.
    void ShowButtonPictures();
    QString CurrentTypePattern() const { return m_TypePattern; }

    int CollectOpenNames(const QString& fullPath);
    int CollectSaveNames(const QString& fullPath, const QString& name, int quoted);
    int CheckFilesExist();
    void ShowFolder(const QString& folder, const QString& select = QString());
    /// The list's folder into m_Folder and the folder box.
    void ShowListFolder();
    QString ComposeWithFolder(const QString& name) const;
    int AccessFolder(int newTest);

    void OnFilterChanged();
    /// The type row changed without a pick (the keyboard on the closed list): taken as a pick of it.
    void OnFilterKeyed();
    void ApplyUserPattern();
    void AdaptExtension();
    void OnEncodingChanged();
    void OnUpDir();
    void OnUpTop();
    void OnMkDir();
    void OnFolderBox();
    void OnListNotify(kxw::NMHDR* hdr, kxw::LRESULT* result);
    void OnNameChange();
    void OnUpdateOK(kxw::CmdUI* ui);
    void OnUpdateUp(kxw::CmdUI* ui);

    // favourite and last folders (KxFileDialogFolders.cpp)
    void SetFavorites(const QString& favorites);
    QString GetFavorites();
    int CountGlobalFav() const;
    void SetLast(const QString& last);
    void CreateFolderBoxes();
    void OnFavAdd();
    /// Messages 1039, 1059, 1060 of the two selection boxes (lParam: the box).
    kxw::LRESULT OnComboSelected(kxw::WPARAM, kxw::LPARAM box);
    kxw::LRESULT OnComboDropDown(kxw::WPARAM, kxw::LPARAM box);
    kxw::LRESULT OnComboClosed(kxw::WPARAM, kxw::LPARAM box);
    /// The box of the message and its dropped-down flag; null for another window.
    KxSelComboBox* FolderBoxOf(kxw::LPARAM box, int** dropped);
    QString FolderOfRow(KxSelComboBox* box, int row);
    void FillFolderRows(KxSelComboBox* box, const QString& list);
    void RemoveMissingRows(KxSelComboBox* box);
    void InsertPlaceholder(KxSelComboBox* box);

    KxFileDlgList m_List;
    std::unique_ptr<KxSelComboBox> m_pFavBox;  ///< favourites (1150)
    std::unique_ptr<KxSelComboBox> m_pLastBox; ///< last folders (1165)
    std::unique_ptr<KxFileTypeList> m_pTypes;
    QString m_TypePattern = QStringLiteral("*.*");
    QStringList m_EncodingSelection; ///< the selection (and focused file) the encoding box was last worked out for
    int m_SelectionEncoding = -1;
    QString m_StartFolder;       ///< the working folder at opening, with separator
    QString m_TestedFolder;
    int m_bTestedAccess = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nListStyle = 2;
    int m_nListSort = 1;
    int m_nListCol[4] = {0, 0, 0, 0};
    int m_nExtraHeight = 0;
    QString m_Favorites;
    QString m_Last;
    int m_bFavDropped = 0;
    int m_bLastDropped = 0;
    int m_bInNameChange = 0;
};
