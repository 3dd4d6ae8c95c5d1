#pragma once
// KxNASFileLoadPage4: the page "Eigentümerdaten" (dialog 7514) of the NAS import wizard (line files only): whether
// the owner data of the file are used, which of the 19 owner fields are written (ticks kept as "OWNATTRIB_0" to
// "OWNATTRIB_18" in section "NASFILE") and the CSV file they go to, proposed as the NAS file's name with the
// extension "CSV". Without owners in the file the data cannot be used and nothing is written.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <array>
#include <memory>

class KxListCtrl;
class KxNASFileLoadDlg;

class KxNASFileLoadPage4 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 7514;
    static constexpr int kFieldCount = 19;
    enum : int
    {
        kFieldList = 7501,
        kChoose = 7502,
        kSaveCsv = 7504,
        kCsvPath = 7505,
        kLineAttributes = 7506,
        kUseOwners = 7507,
        kFieldsGroup = 7509,
        kCsvGroup = 7515,
        kHiddenLabel = 7516,
    };

    explicit KxNASFileLoadPage4(KxNASFileLoadDlg& dialog);
    ~KxNASFileLoadPage4() override;

    /// After OK: the field selection ("check|label" per field, joined by "|"); whether the CSV is written (0
    /// unless the owner data are used), its path and the line-attribute flag (always 0).
    QString GetData(int& saveCsv, QString& csvPath, int& lineAttributes) const;
    /// OK: the controls, the ticks and the selection. Always 1.
    int Apply();
    KxListCtrl* GetList() const { return m_list.get(); }
    /// "&Wählen...": the CSV file.
    void OnChooseFile();

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void InitBands();
    void FillList();
    void ReadChecks();
    void BuildSelection();
    void OnFieldCheck(kxw::WPARAM, kxw::LPARAM);
    void OnUseOwnerData();
    void OnSaveCsv();

    KxNASFileLoadDlg& m_dialog;
    std::unique_ptr<KxListCtrl> m_list;
    int m_useOwners = 0;
    int m_saveCsv = 0;
    int m_lineAttributes = 0;
    QString m_csvPath;
    QString m_selection;
    std::array<int, kFieldCount> m_checks;
};
