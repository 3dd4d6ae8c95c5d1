#pragma once
// KxSaveArchiveDialog: "Speichern zur Weitergabe", the choice of the data collections of the current configuration
// that go into a hand-over archive besides the project or plan files: with or without data collections, all
// visible data sets or only those of the project folder, and the collections themselves (a list with check boxes
// and counts). After OK the caller lets CollectResourceFiles write the chosen collections into the folder that
// is zipped. Settings in section "SaveArchiveDialog"; the dialog keeps its size.
//
// UI thread only.

#include "coorfiles/KxArchiveItems.h"
#include "framework/ui/KxDialog.h"

#include <QStringList>
#include <memory>

class KxListCtrl;

class KxSaveArchiveDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10580;
    static constexpr int kArchiveLabel = 10581;
    static constexpr int kArchiveEdit = 10582;
    static constexpr int kOriginGroup = 10587;
    static constexpr int kDataCheck = 10573;
    static constexpr int kAllRadio = 10583;
    static constexpr int kProjectRadio = 10584;
    static constexpr int kFolderEdit = 10585;
    static constexpr int kList = 10586;

    KxSaveArchiveDialog(const QString& archivePath, const QString& folder, kxw::Wnd* parent);
    ~KxSaveArchiveDialog() override;

    /// Writes the chosen collections into the gathering folder, appending each path to `list`; the number of
    /// entries of the list (after DoModal returned 1).
    qsizetype CollectResourceFiles(QStringList& list);

    KxListCtrl* GetList() const { return m_pList.get(); }
    const KxArchiveItems& GetItems() const { return m_Items; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    void OnDataClicked();
    void OnOriginClicked();
    /// Message 1031: the item of the row takes the check box's new state as its flag.
    void OnListCheck(kxw::WPARAM state, kxw::LPARAM list);

private:
    /// The resizing bands of the rows of the template.
    void AddBands();
    /// Fills the list, or rewrites its counts when it holds rows, and enables the folder edit.
    void FillList();
    void EnableControls();

    QString m_strArchivePath;
    QString m_strFolder;
    KxArchiveItems m_Items;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_bData = 0;
    int m_nOrigin = 0;
    double m_dFactor = 1.0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
