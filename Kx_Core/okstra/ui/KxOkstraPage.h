#pragma once
// KxOkstraPage: one page ("Punkte", "Linien", "Flächen") of the OKSTRA feature mapping sheet (dialog 8010). It lists
// the keys that occur in the data with their counts - reading the file's feature meanings, each with the suite's
// code it is read as; writing the suite's codes, each with the feature meaning of the chosen list it is written as -
// and ticks the rows to exchange. The target of the current row is chosen in the drop-down, narrowed by the filter.
// The ticks and targets are remembered per key in the list data file "OKSTRA_<list>_<title>_Load.LDX" (or "_Save")
// of the user folder. Transfer writes them into the mapping; writing, a ticked meaning that the feature meaning
// list lacks keeps the dialog open on this page with message 8023.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "okstra/KxOkstraFeatureTable.h"
#include "okstra/KxOkstraFile.h"

#include <QString>
#include <QStringList>
#include <memory>

class KxFeedback;
class KxObjectTypes;
class KxOkstraListCtrl;

class KxOkstraPage : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 8010;
    enum : int
    {
        kList = 8010,
        kNoData = 8011,
        kKey = 8012,
        kFilterLabel = 8013,
        kFilter = 8014,
        kTarget = 8015,
    };

    KxOkstraPage();
    ~KxOkstraPage() override;

    /// The title, and the feature kind it stands for ("Punkt", "Linie", "Flaeche"; empty for another title).
    void SetPageTitle(const QString& title);
    const QString& GetPageTitle() const { return m_Title; }
    const QString& GetKind() const { return m_Kind; }
    /// 1 load mode (the default), 0 save mode.
    void SetLoadMode(int load) { m_Load = load; }
    /// The mapping filled by Transfer, the keys with their counts, the feature meaning list and its name with
    /// version (such as "alle 1.6"); none owned.
    void SetData(KxOkstraCodeMap* mapping, const KxOkstraCountMap* counts, const KxOkstraFeatureTable* features,
                 const QString& featureList);
    /// Another feature meaning list (with data only): the list refills from its own list data file, the current row
    /// stays current.
    void SetFeatureTable(const KxOkstraFeatureTable* features, const QString& featureList);
    /// The suite's object types offered as targets when reading (not owned, may be null).
    void SetObjectTypes(KxObjectTypes* types) { m_ObjectTypes = types; }
    /// Where message 8023 goes.
    void SetFeedback(KxFeedback& feedback) { m_Feedback = &feedback; }
    /// Checks the meanings (writing), saves the list data file and fills the mapping; false keeps the dialog open.
    bool Transfer();

    KxOkstraListCtrl* GetList() const { return m_List.get(); }
    const QString& GetListFile() const { return m_ListFile; }
    /// The targets behind the drop-down's items, in their order.
    const QStringList& GetTargets() const { return m_Targets; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void CreateList();
    void FillList();
    void FillTargets();
    void ShowSelection();
    void TakeTarget(int item);
    void OnListClick(kxw::WPARAM, kxw::LPARAM list);
    void OnListChanged(kxw::WPARAM change, kxw::LPARAM list);
    bool OnItemChanged(kxw::NMHDR* header, kxw::LRESULT* result);
    void OnTargetSelect();
    void OnFilterChange();
    /// Writing: the description of the row's feature meaning into column 3.
    void DescribeRow(int row);
    /// Writing: false with message 8023 when a ticked row's meaning is not in the list.
    bool CheckMeanings();

    int m_Load = 1;
    QString m_Title;
    QString m_Kind;
    std::unique_ptr<KxOkstraListCtrl> m_List;
    QString m_ListFile;
    QStringList m_Targets;
    KxOkstraCodeMap* m_Mapping = nullptr;
    const KxOkstraCountMap* m_Counts = nullptr;
    const KxOkstraFeatureTable* m_Features = nullptr;
    QString m_FeatureList;
    KxObjectTypes* m_ObjectTypes = nullptr;
    KxFeedback* m_Feedback = nullptr;
};
