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
class KxPaintClickFilter;
class QPainter;
class KxNASLoadPage1;

class KxNASLoadClassPage : public KxPropertyPage
{
public:
    static constexpr unsigned kClassList = 10236;
    static constexpr unsigned kResetButton = 10255;
    static constexpr unsigned kPropertiesGroup = 10252;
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
        /// The panel's colour swatches (hidden placeholders) and the column whose colour each shows.
        std::vector<std::pair<unsigned, unsigned>> swatches;
    };

    explicit KxNASLoadClassPage(Layout layout);
    ~KxNASLoadClassPage() override;

    /// The page "Plan", which gives the reference system and the model type.
    void SetPlanPage(const KxNASLoadPage1* plan) { m_pPlan = plan; }
    /// The reader's class entries (the list is the caller's and must outlive the page).
    void SetClasses(const QStringList* classes) { m_pClasses = classes; }
    KxListCtrl* GetClassList() const { return m_pList.get(); }
    /// The number as C's "%.<decimals>f" writes it (an exact half rounds to even, as the stored files have it).
    static QString Fixed(double value, int decimals);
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
    /// The current row in the panel: "Eigenschaften von <class>" and its look.
    void ShowCurrentRow();
    /// The panel's look into the current row where it differs.
    void ApplyPanel();

protected:
    /// The look of a row made from a short entry: the page's current values, as the row shows them.
    virtual QStringList CurrentValues() const = 0;
    /// The look of a long entry's values (the fields after the count) as the row shows them.
    virtual QStringList FormatValues(const QStringList& values) const = 0;
    /// Whether an entry (split at "|") belongs on the page; by default its system is the chosen one.
    virtual bool Accepts(const QStringList& fields) const;
    /// After the rows were filled and their files read (at the start and on every activation).
    virtual void OnRowsShown() { ShowCurrentRow(); }
    /// The look in the panel's controls as the row shows it (columns 2 on); empty without a panel.
    virtual QStringList ReadPanel() const { return {}; }
    /// Puts a row's look (columns 2 on) into the panel's controls.
    virtual void ShowPanel(const QStringList& look) { (void)look; }
    /// Another list of the page was clicked.
    virtual void OnOtherListClick() {}
    /// Paints the page's samples of the current row (its look: columns 2 on) over the swatches.
    virtual void PaintSamples(QPainter& painter, const QStringList& look) { (void)painter, (void)look; }
    /// The drawing background and the colour of a look's colour field as the screen shows it against it.
    static std::uint32_t Background();
    static std::uint32_t ScreenColour(const QString& colour);
    /// Selects the item of a combo box whose text is `text` (letter case ignored); none when there is none.
    void SelectExact(unsigned comboId, const QString& text);
    /// The selected item's text of a combo box, else `fallback`.
    QString SelectedText(unsigned comboId, const QString& fallback) const;
    /// A double click on a colour column of the class list opens the colour chooser on the cell's colour and, when
    /// the user confirms, puts the chosen colour into the cell and shows the row; true when the click was one.
    bool ChooseColourOnDoubleClick(kxw::WPARAM click, kxw::LPARAM list);
    /// The colour chooser on the colour of the cell; a chosen colour goes into it and the row is shown.
    void ChooseColourOf(int row, int column);
    /// Sets an edit's text without the page taking it as the user's change.
    void ShowText(unsigned id, const QString& text);
    const KxNASLoadPage1* Plan() const { return m_pPlan; }
    /// The class list on its placeholder with the file exchange on; called by the page's OnInitDialog.
    void CreateClassList();
    void FillRows();
    void ImportFile(const QString& path);
    /// The default file's tick and values into the rows it holds.
    void ApplyDefaultFile();
    void ExportUserFile();

private:
    void SortRows();
    void OnClassClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// A click inside a swatch chooses its colour for the current row.
    void OnLButtonDown(kxw::WPARAM, kxw::LPARAM point);
    /// The swatches in the colours of the current row.
    void PaintSwatches(QPainter& painter);

    Layout m_layout;
    const KxNASLoadPage1* m_pPlan = nullptr;
    const QStringList* m_pClasses = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    bool m_showing = false;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;

    KXW_DECLARE_MAP();
};
