#pragma once
// KxTachyPage3AttList: the property page "Attribute" (dialog 5760) of the option sheets of XML field
// books (JobXML, LandXML, MAXML). XML field books carry feature attributes by name; a point of the
// suite has numbered attributes 1 to core setting MAXATT. The page lists the feature attributes found
// in a file, one row "feature|attribute|number" with a check box each; the user ticks the attributes
// to transfer and gives each the number of the point attribute that receives it.
//
// The stored list keeps the choice between uses: entries "feature|attribute|number" separated by
// U+007F (newlines read as U+007F); the key of an entry is the text up to and including its last '|'.
// Entries of attributes that the current file does not have, and the numbers of unticked rows, stay
// in the stored list.
//
// The rules of the stored list and of the numbering are static members (KxTachyPage3AttListRules.cpp,
// no widgets) so that they can be used and tested without a window.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <map>
#include <memory>
#include <set>
#include <vector>

class KxListCtrl;

class KxTachyPage3AttList : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5760;
    static constexpr int kListId = 5760;
    static constexpr char16_t kEntrySeparator = 0x7f;

    /// Keys "feature|attribute|" (FillList) or entries "feature|attribute|number" (ReadList).
    using NameSet = std::set<QString>;
    /// Key "feature|attribute|" to number text.
    using NumberMap = std::map<QString, QString>;

    KxTachyPage3AttList();
    ~KxTachyPage3AttList() override;

    /// The stored list (entries separated by U+007F).
    const QString& GetStoredList() const { return m_strList; }
    void SetStoredList(const QString& list) { m_strList = list; }

    /// One row per key of the set, in its order: the number of the stored list ticked, else an
    /// unticked row without number. `dropColumns` (writing) leaves only the attribute column visible.
    /// Called before the page has its window, the rows are made when it is initialised.
    void FillList(const NameSet& keys, int dropColumns);
    /// The entries of the ticked rows; the stored list takes the numbers of all rows.
    void ReadList(NameSet& entries);
    /// False (message 7552) when ticked rows hold a number outside 1 to MAXATT; an empty number passes.
    bool CheckAttributeIndexes();

    /// The list control (null before the page is initialised).
    KxListCtrl* GetList() const { return m_pList.get(); }

    bool OnInitDialog() override;

    // ---- rules (no window) ---------------------------------------------------------------------------

    /// The map of a stored list: newlines as U+007F, each entry split at its last '|'; the first entry
    /// of a key wins; entries without '|' are passed over.
    static NumberMap ParseStoredList(const QString& list);
    /// key + number + U+007F for every entry, in key order.
    static QString JoinStoredList(const NumberMap& map);
    /// The smallest number from 1 to maxAtt that is not used, or maxAtt when all are.
    static int SmallestFreeNumber(const std::vector<int>& used, int maxAtt);
    /// The number texts (blanks removed) that are not empty and lie outside 1 to maxAtt.
    static int CountBadNumbers(const std::vector<QString>& numbers, int maxAtt);

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnPageSize(int type, kxw::LPARAM size);
    void InsertRows();
    void HideColumns();
    QString KeyOfRow(int row) const;
    QString NumberOfRow(int row) const;
    /// The numbers (1 to MAXATT) of the ticked rows other than `except`.
    std::vector<int> UsedNumbers(int except) const;

    QString m_strList;
    std::unique_ptr<KxListCtrl> m_pList;
    bool m_bUpdating = false;
    NumberMap m_map;
    NameSet m_pendingKeys;
    int m_bDropColumns = 0;
};
