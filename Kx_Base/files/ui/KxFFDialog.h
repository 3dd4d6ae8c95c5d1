#pragma once
// KxFFDialog ("Suche Datei(en)", dialog 1180): the file find dialog. The user gives a name filter, the
// range (the start folder, with its subfolders, its whole drive, all drives), whether archives are
// searched and folder names matched, and up to five criteria ticked in a list (a text inside the file,
// a lower and an upper size in bytes, a later-than and an earlier-than time). The search (KxFileFind)
// runs inside the dialog with a cancel question; its hits replace the form by a results list, from which
// OK hands the chosen file back to the caller, and "Start neue Suche" (Ctrl+F) shows the form again.
//
// Settings (section "FileFindDlg", user scope): "RANGE" (1), "FILTER" (the filter history, "*.*"),
// "UNZIP" (0), "FFSIZE1", "FFSIZE2" (empty), "FFTIME1", "FFTIME2" (day counts; now), "DIRALSO" (0).
//
// Stand-ins and omissions: the results are a KxListCtrl with the columns name, size, last write time
// and location instead of the directory view's find list, so there is no viewing and editing of a hit
// (buttons 1196 and 1197) and no list style or column widths to keep ("FFSTYLE", "FFCOL1" to "FFCOL4");
// the search text history lives as long as the program (the editor's shared find history does not
// exist yet); the window is not resizable ("FFWIDTH", "FFHEIGHT").

#include "files/KxFileFind.h"
#include "framework/ui/KxDateTimeCtrl.h"
#include "framework/ui/KxDialog.h"

#include <QString>
#include <memory>
#include <vector>

class KxEditBox;
class KxListCtrl;

class KxFFDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1180;
    static constexpr int kRangeList = 1183;
    static constexpr int kFilterBox = 1185;
    static constexpr int kArchivesCheck = 1186;
    static constexpr int kFolderNamesCheck = 1187;
    static constexpr int kTextBox = 1189;
    static constexpr int kCaseCheck = 1190;
    static constexpr int kCodesCheck = 1191;
    static constexpr int kDosCheck = 1192;
    static constexpr int kStatus = 1193;
    static constexpr int kResults = 1195;
    static constexpr int kFindButton = 1198;
    static constexpr int kCriteria = 1200;
    static constexpr int kLowerSize = 1201;
    static constexpr int kUpperSize = 1202;
    static constexpr int kLaterDate = 1203;
    static constexpr int kEarlierDate = 1204;
    static constexpr int kLaterTime = 1205;
    static constexpr int kEarlierTime = 1206;

    enum State
    {
        kBuilt = 0,
        kForm = 1,
        kSearching = 2,
        kFoundSome = 3,
        kResultsShown = 4,
    };

    /// startFolder: where the search starts; caption: empty for "Suche Datei(en)"; fileSystem: 0 when the
    /// start folder is no file-system folder (only all drives are offered); selectionMode: 0 selects the
    /// hit in the view, 1 opens one file, 2 or more several.
    KxFFDialog(const QString& startFolder, const QString& caption, int fileSystem, int selectionMode,
               kxw::Wnd* parent = nullptr);
    ~KxFFDialog() override;

    /// After OK: the chosen files' full paths, and their number.
    const QStringList& GetFoundFiles() const { return m_foundFiles; }
    int GetFoundCount() const { return int(m_foundFiles.size()); }
    int GetState() const { return m_nState; }
    /// The hits of the last search, in the order found.
    const std::vector<KxFoundFile>& GetResults() const { return m_results; }
    KxListCtrl* GetCriteriaList() const { return m_pCriteria.get(); }
    KxListCtrl* GetResultsList() const { return m_pResults.get(); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;

    void OnFind();
    void OnFilterChanged();
    void OnTextChanged();

    KXW_DECLARE_MAP();

private:
    /// Message 1030: a click in the criteria list shows that criterion; a double click on a hit is OK.
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnCriteriaCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void ShowSearchForm();
    void ShowResultsView();
    void ShowCriterionControls(int criterion);
    void SelectCriterion(int criterion);
    void FolderNameRule();
    void Show(std::initializer_list<int> ids, bool show);
    void Enable(std::initializer_list<int> ids, bool enable);
    int* CriterionFlag(int criterion);
    void StartSearch();
    int AddFoundFile(const KxFoundFile& found);
    void SaveState();

    QString m_strStart;
    QString m_strCaption;
    int m_bFileSystem;
    int m_nSelectionMode;
    int m_nState = kBuilt;

    quint64 m_nRange = 1;
    QString m_strFilterHistory = QStringLiteral("*.*");
    QString m_strFilter;
    QString m_strSearchText;
    int m_bText = 1, m_bLarger = 0, m_bSmaller = 0, m_bLater = 0, m_bEarlier = 0;
    int m_bCase = 0, m_bCodes = 0, m_bDos = 0;
    QString m_strSize1, m_strSize2;
    double m_dTime1 = 0.0, m_dTime2 = 0.0;
    int m_bArchives = 0;
    int m_bFolderNames = 0;

    std::unique_ptr<KxEditBox> m_pFilterBox;
    std::unique_ptr<KxEditBox> m_pTextBox;
    std::unique_ptr<KxListCtrl> m_pCriteria;
    std::unique_ptr<KxListCtrl> m_pResults;
    KxDateTimeCtrl m_dates[4];  ///< later date, earlier date, later time, earlier time
    std::vector<KxFoundFile> m_results;
    QStringList m_foundFiles;
};
