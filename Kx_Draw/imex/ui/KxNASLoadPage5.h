#pragma once
// KxNASLoadPage5: the page "Eigentümerdaten" of the NAS import: whether the owner data of the parcels are used,
// which of the 19 owner fields go out, and the CSV file they are written to at OK. The ticks of the fields are kept
// in the user list file "NASDrawOwnerLists.LDX". Without owner records the data cannot be switched on.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <memory>

class KxListCtrl;
class KxNASLoadPage1;

class KxNASLoadPage5 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10235;
    static constexpr unsigned kFieldList = 10236;
    static constexpr unsigned kUseCheck = 10245;
    static constexpr unsigned kCsvCheck = 10252;
    static constexpr unsigned kAttributesCheck = 10221;
    static constexpr unsigned kPathEdit = 10201;
    static constexpr unsigned kChooseButton = 10166;

    KxNASLoadPage5();
    ~KxNASLoadPage5() override;

    void SetPlanPage(const KxNASLoadPage1* plan) { m_pPlan = plan; }
    /// The number of owner records of the reader.
    void SetOwners(int count) { m_owners = count; }
    KxListCtrl* GetFieldList() const { return m_pList.get(); }
    QString GetUserFile() const;

    /// The field selection ("1|Anrede|1|Akademischer Grad|..."), whether the CSV is written (only while the data
    /// are used), its path and the line-attribute switch.
    void GetChoices(QString& selection, int& writeCsv, QString& csvPath, int& asAttributes);
    /// "tick|field" of every row in order, joined by "|".
    QString BuildSelection();

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void FillRows();
    void OnUseSwitch();
    void OnCsvSwitch();
    void OnChoose();

    const KxNASLoadPage1* m_pPlan = nullptr;
    int m_owners = 0;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_use = 0;
    int m_writeCsv = 0;
    int m_asAttributes = 0;
    QString m_csvPath;
    QString m_selection;

    KXW_DECLARE_MAP();
};
