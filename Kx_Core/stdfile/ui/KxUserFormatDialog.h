#pragma once
// KxUserFormatDialog: the list of the user formats (dialog 7250, "Benutzerdefinierte Formate"): the
// column formats of point files, those with a line part for line files, and the geographic formats. It
// creates a format on a sample file ("&Neu..."), edits one ("&Bearbeiten...") and chooses from which
// settings scope a format is used. OK makes the chosen scopes persistent and saves the changed
// collections; the file-type registry then reads the formats again, so that the coordinate-file dialogs
// offer a new format at once. Cancel drops every change of the run.
//
// Scopes of the collections (KxConfigData): 0 Global, 1 Regional, 2 user file KxUser.INI, 3 Local. The
// scope radios are indexed the other way round: radio index = 3 - scope.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <memory>
#include <vector>

class KxConfigData;
class KxData;
class KxDataSet;
class KxListCtrl;

class KxUserFormatDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 7250;
    static constexpr int kGroupId = 7251, kGlobalId = 7252, kRegionalId = 7253, kUserId = 7254, kLocalId = 7255,
                         kEntryId = 7256, kListId = 7257, kNewId = 7258, kEditId = 7259, kInfoId = 7290;
    /// List entries: formats of point files, of line files, geographic formats.
    enum Entry
    {
        kPointFormats = 0,
        kLineFormats = 1,
        kGeoFormats = 2
    };

    /// `descriptor` (may be null): its name (field 0) is selected on opening.
    KxUserFormatDialog(int listEntry, const QString* descriptor, kxw::Wnd* parent = nullptr);
    ~KxUserFormatDialog() override;

    /// Names of the rows of the list, in list order.
    QStringList GetRowNames() const;
    KxDataSet* GetCurrentDataSet() const { return m_pDataSet; }
    KxData* GetCurrentCollection() const { return m_pCurrent; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

protected:
    /// Asks for an existing sample file; empty when cancelled.
    virtual QString AskSampleFile(const QString& title, const QString& filter);

private:
    void FillList(const QString& select);
    void OnSelection();
    void UpdateInfo();
    void ShowScopeCaptions();
    /// The descriptor of a data set (the one line of its section).
    static QString DescriptorOf(const KxDataSet* set);
    /// Runs the editor of the list entry; the descriptor built, or empty.
    QString RunEditor(const QString& sample, const QString* descriptor);
    QString SampleTitle() const;
    void OnEntryChange();
    void OnNew();
    void OnEdit();
    void OnScope();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);

    int m_nEntry = kPointFormats;
    QString m_strNameToSelect;
    std::unique_ptr<KxConfigData> m_pColumns;
    std::unique_ptr<KxConfigData> m_pGeographic;
    KxData* m_pCurrent = nullptr;
    KxDataSet* m_pDataSet = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<KxDataSet*> m_rows;
    int m_nRadio = 2;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
