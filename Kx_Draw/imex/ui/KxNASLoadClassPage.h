#pragma once
// KxNASLoadClassPage: what the point, line and text pages of the NAS import share. Each lists the classes of the
// NAS data that belong to the reference system chosen on the page "Plan" (texts also by model type), one ticked row
// per class with its count and its look; the look comes from the class entry (its long form), else from the page's
// current values, then from the default list file of the data folder and last from the user list file, which is
// written back each time the page is left, so that the mapping is kept across imports. "Standardwerte" puts the
// default file's values back. The ticked rows are what the import gets.
//
// Class entries: the reader's "system|class|count" (texts "system|class|model type|count"), or that followed by the
// look's values (the long form). List files: "[identification]", then "class|tick|value|..." per class.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class KxListCtrl;
class KxNASLoadPage1;

class KxNASLoadClassPage : public KxPropertyPage
{
public:
    static constexpr unsigned kClassList = 10236;
    static constexpr unsigned kResetButton = 10255;
    /// The question before "Standardwerte".
    static constexpr unsigned kResetQuestionId = 10238;

    /// How one page lays its classes out.
    struct Layout
    {
        unsigned templateId = 0;
        unsigned titlesId = 0;           ///< the column titles
        QString identification;          ///< of the list files
        QString userFile;                ///< in the user folder
        QString defaultFile;             ///< in the data folder; empty: none
        int countField = 2;              ///< the field of an entry that holds the count; the values follow it
        std::vector<unsigned> colourColumns; ///< columns drawn as colour swatches
        std::vector<unsigned> numberColumns; ///< columns sorted as numbers (the others as text)
    };

    explicit KxNASLoadClassPage(Layout layout);
    ~KxNASLoadClassPage() override;

    /// The page "Plan", which gives the reference system and the model type.
    void SetPlanPage(const KxNASLoadPage1* plan) { m_pPlan = plan; }
    /// The reader's class entries (the list is the caller's and must outlive the page).
    void SetClasses(const QStringList* classes) { m_pClasses = classes; }
    KxListCtrl* GetClassList() const { return m_pList.get(); }
    QString GetUserFile() const;
    QString GetDefaultFile() const;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    /// The rows written to the user file, then for every ticked row in row order the texts of `columns` joined
    /// by "|".
    QStringList ReadTickedRows(const std::vector<int>& columns);
    /// Asks first; on "Ja" the default file's values go into the rows.
    void ResetToDefaults();

protected:
    /// The look of a row made from a short entry: the page's current values, as the row shows them.
    virtual QStringList CurrentValues() const = 0;
    /// The look of a long entry's values (the fields after the count) as the row shows them.
    virtual QStringList FormatValues(const QStringList& values) const = 0;
    /// Whether an entry (split at "|") belongs on the page; by default its system is the chosen one.
    virtual bool Accepts(const QStringList& fields) const;
    /// After the rows were filled and their files read (at the start and on every activation).
    virtual void OnRowsShown() {}
    const KxNASLoadPage1* Plan() const { return m_pPlan; }
    /// The class list on its placeholder with the file exchange on; called by the page's OnInitDialog.
    void CreateClassList();
    void FillRows();
    void ImportFile(const QString& path);
    void ExportUserFile();

private:
    void SortRows();

    Layout m_layout;
    const KxNASLoadPage1* m_pPlan = nullptr;
    const QStringList* m_pClasses = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;

    KXW_DECLARE_MAP();
};
