#pragma once
// KxOkstraSavePlanPage: one page ("Punkte", "Linien", "Flächen", "Texte") of the OKSTRA plan export. It lists the
// layers holding elements of its kind, split by element name when asked, with their counts; the user ticks the rows
// to export and gives each a feature meaning of the chosen catalogue (drop-down narrowed by the filter, or the list's
// column-3 menu). Ticks and feature meanings are remembered per row in "OKSTRA_PLAN_<catalogue>_<title>_Save.LDX" of
// the user folder. On OK a ticked row whose feature meaning the catalogue lacks keeps the dialog open (10263);
// otherwise every row goes into the mapping result with its tick.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "okstra/KxOkstraFeatureTable.h"
#include "okstra/KxOkstraFile.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class KxFeedback;
class KxOkstraPlanListCtrl;

class KxOkstraSavePlanPage : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10251;
    enum : unsigned
    {
        kNoData = 10265,
        kList = 10266,
        kLayer = 10267,
        kUseNames = 10268,
        kFilterLabel = 10269,
        kFilter = 10270,
        kFeature = 10271,
    };
    /// Recounts the kind (by name with the flag) into the page's element-count map.
    using Recount = std::function<void(const QString& kind, int useNames)>;

    KxOkstraSavePlanPage();
    ~KxOkstraSavePlanPage() override;

    /// The title, and the kind it stands for ("Punkt", "Linie", "Flaeche", "Text"; empty for another title).
    void SetPageTitle(const QString& title);
    const QString& GetPageTitle() const { return m_strTitle; }
    const QString& GetKind() const { return m_strKind; }
    /// The mapping result, the element counts and the feature table (none owned) and the catalogue key.
    void SetExportData(KxOkstraCodeMap* result, const KxOkstraCountMap* counts, const KxOkstraFeatureTable* features,
                       const QString& catalogue);
    void SetRecount(Recount recount) { m_recount = std::move(recount); }
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// Another catalogue: the rows go to the old catalogue's file and come from the new one's.
    void ChangeFeatureTable(const KxOkstraFeatureTable* features, const QString& catalogue);
    /// On OK: checks the feature meanings, saves the mapping file, fills the mapping result; 0 stops the OK.
    int CollectResults();

    /// A catalogue key as part of a mapping file name: "/", "\", ":" and control characters become "_".
    static QString FileNamePart(QString text);

    /// The settings the dialog keeps.
    int& UseNames() { return m_nUseNames; }
    QString& ColumnWidths() { return m_strColumnWidths; }

    KxOkstraPlanListCtrl* GetList() const { return m_pList.get(); }
    const QString& GetMappingFile() const { return m_strMappingFile; }
    /// The feature meanings behind the drop-down's items, in their order.
    const QStringList& GetOfferedKeys() const { return m_offeredKeys; }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    bool CreateList();
    void ShowNoData();
    void FillFeatureCombo();
    void FillLayerList();
    /// The map key of a row: the layer, with "|" and the element name when split by name.
    QString RowKey(int row);
    void OnListClick(kxw::WPARAM, kxw::LPARAM list);
    void OnListChanged(kxw::WPARAM change, kxw::LPARAM list);
    bool OnItemChangedList(kxw::NMHDR* header, kxw::LRESULT* result);
    void OnSelectFeature();
    void OnChangeFilter();
    void OnUseNames();
    void ShowCurrentRow();
    void DescribeRow(int row);
    /// 1 when every ticked row's feature meaning is in the table, else 0 after message 10263.
    int CheckAssignedFeatures();

    int m_nUseNames = 0;
    QString m_strTitle;
    QString m_strKind;
    std::unique_ptr<KxOkstraPlanListCtrl> m_pList;
    QString m_strColumnWidths;
    QString m_strMappingFile;
    QStringList m_offeredKeys;
    KxOkstraCodeMap* m_pResult = nullptr;
    const KxOkstraCountMap* m_pCounts = nullptr;
    const KxOkstraFeatureTable* m_pFeatures = nullptr;
    QString m_strCatalogue;
    Recount m_recount;
    KxFeedback* m_pFeedback = nullptr;
};
