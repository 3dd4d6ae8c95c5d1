#pragma once
// KxOkstraSavePlanPageTrees: the page "Bäume" of the OKSTRA plan export: the layers holding symbols with their
// counts; the symbols of a ticked layer are written as trees. The ticks are remembered in "OKSTRA_PLAN__Save.LDX"
// of the user folder.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "okstra/KxOkstraFile.h"

#include <QString>
#include <memory>

class KxListCtrl;

class KxOkstraSavePlanPageTrees : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10252;
    static constexpr unsigned kNoData = 10265;
    static constexpr unsigned kList = 10266;

    KxOkstraSavePlanPageTrees();
    ~KxOkstraSavePlanPageTrees() override;

    /// The trees mapping result and the symbols per layer (neither owned).
    void SetExportData(KxOkstraCodeMap* result, const KxOkstraCountMap* symbolsPerLayer);
    /// On OK: saves the mapping file and fills the trees mapping result (layer, empty meaning, tick); always 1.
    int CollectResults();

    QString& ColumnWidths() { return m_strColumnWidths; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    const QString& GetMappingFile() const { return m_strMappingFile; }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void FillLayerList();

    std::unique_ptr<KxListCtrl> m_pList;
    QString m_strColumnWidths;
    QString m_strMappingFile;
    KxOkstraCodeMap* m_pResult = nullptr;
    const KxOkstraCountMap* m_pCounts = nullptr;
};
