#pragma once
// KxSeekPairDialog: the base of the modeless task dialogs that search the project's point pairs for one measured
// value (a horizontal or slope distance, a height difference) within a tolerance, from one reference point or
// over all pairs (KxObsPointSearch), or the single points in a direction from a station. The rows list the pairs found;
// a selected row makes its first point the hot point; a point clicked while the point field has the focus becomes the
// reference point. A change of a field empties the list, so the list on screen always belongs to the values shown
// (a member may keep it while its values stay within their tolerance).
// The texts of the fields are kept in the user's settings when the dialog closes.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "obstasks/KxObsPointSearch.h"
#include "obstasks/KxObsSearchReport.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class KxListCtrl;
namespace kxw
{
class Dlg;
}

class KxSeekPairDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kPoint = 22431,
        kList = 22432,
        kTolerance = 22433,
        kSearch = 22434,
        kReport = 22436,
    };
    /// What distinguishes the members of the family.
    struct Kind
    {
        unsigned templateId;
        unsigned valueId;         ///< the value field
        const char* section;      ///< settings section
        const char* valueKey;     ///< settings key of the value
        const char* valueDefault; ///< its default text
        const char* toleranceDefault;
        std::uint32_t validity;    ///< what a point needs to take part (1|2 position, 4 height)
        unsigned titlesId;         ///< string of the list titles
        unsigned decimalsQuantity; ///< KxCoreServices::GetDecimals quantity of the numbers (one decimal less)
        bool fromStation = false;  ///< single points seen from a station that must be given; the value not kept
        const char* toleranceKey = "TOL";
        unsigned toleranceId = kTolerance;
        bool dottedRows = false; ///< the rows drawn dotted in the task colour (the selected one in the highlight)
    };

    ~KxSeekPairDialog() override;

    bool OnInitDialog() override;
    void OnCancel() override;
    /// "&Suchen...": checks the reference point and lists the pairs found.
    void OnSearch();
    /// A field changed: takes the reference point from the point field and empties the list when the reference point
    /// or, by FieldsChanged, the values changed.
    void OnChanged();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);
    int CatchPoint(std::int64_t index) override;
    /// A left button press while the point field has no focus selects the first row (in displayed order) whose
    /// line through its two points passes the click closer than the catch distance; 1 whether or not one was hit.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    /// The segments of the rows, the selected one in the highlight colour; then what the member adds.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    std::int64_t GetReference() const { return m_nReference; }
    /// The pair of list row `row` (as the row's key finds it, whatever the sorting); {-1, -1} outside.
    std::pair<std::int64_t, std::int64_t> GetPair(int row) const;
    /// Who is asked (the dialog's QueryBox unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    /// The controls of the family's templates, with the value field `valueId` labelled `valueLabel`.
    static void AddControls(kxw::Dlg& d, unsigned valueId, const char16_t* valueLabel,
                            const char16_t* toleranceLabel = u"&Toleranz (m)",
                            const char16_t* pointLabel = u"&Von Punkt (leer = alle)");

    KXW_DECLARE_MAP();

protected:
    /// The derived dialog creates the window (Create with its template) once it is constructed itself.
    KxSeekPairDialog(const Kind& kind, KxObsSearchReport::Kind report, kxw::Wnd* parent, KxCoorBase* base);
    /// The search of this member over the points.
    virtual QList<KxObsPointSearch::Match> Seek(const KxObsPointSearch& search, double value, double tolerance,
                                                std::int64_t reference, KxFeedback& feedback) const = 0;
    /// The points searched: the project's as stored.
    virtual std::vector<KxObsPointSearch::Point> SearchPoints() const;
    /// Registers the settings of further fields (before the section is loaded) and shows them; takes them back
    /// (false when one of them is refused, KxNumberField::Take).
    virtual void LoadMoreSettings() {}
    virtual void ShowMoreSettings() {}
    virtual bool TakeMoreSettings() { return true; }
    /// Takes a number field into its text member as KxNumberField::Take does, asking the dialog's feedback.
    bool TakeNumber(int id, QString& value);
    /// Whether the values in the fields differ from those the list was made for; the member takes them as the new
    /// ones when they do. Every change counts unless the member says otherwise.
    virtual bool FieldsChanged() { return true; }
    /// The value searched for as the text of its field gives it (a length in m; the direction search reads an
    /// angle in the user's unit as gon).
    virtual double ReadValue(const QString& text) const;
    /// The text of a row.
    virtual QString RowText(const KxObsPointSearch::Match& match, int decimals) const;
    /// The values searched for as the report shows them, beyond the value and tolerance fields.
    virtual void ReportValues(KxObsSearchReport::Search& /*search*/) const {}
    /// How a plan point shows in the view being drawn.
    using ToView = std::function<QPoint(double x, double y)>;
    /// Drawn after the rows (the pen of the rows still selected).
    virtual void DrawMore(kxw::DC& /*dc*/, const ToView& /*toView*/, std::uint32_t /*colour*/) const {}
    /// The value and the tolerance as typed; the point of the reference, -1 none; the first point of the
    /// selected row, -1 none.
    double GetValue() const;
    /// A colour of the view (0x00BBGGRR) as the painter takes it.
    static QColor ViewColour(std::uint32_t colour);
    double GetTolerance() const;
    std::int64_t GetSelectedFirst() const;

private:
    void ClearList();
    void Redraw();
    /// The fields into their members: the value (a number, or the direction's angle text), the tolerance and what
    /// the member adds; false when a number field holds no number (the members keep their values).
    bool TakeFields();
    bool CheckReference();
    /// Writes the report of the matches found (when its template loads).
    void Report(const QList<KxObsPointSearch::Match>& found, const std::vector<KxObsPointSearch::Point>& points);

    Kind m_kind;
    KxObsSearchReport::Kind m_report;
    QString m_strValue;
    QString m_strTolerance;
    int m_bReport = 1;
    std::int64_t m_nReference = -1;
    int m_bNotifying = 0;
    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<std::int64_t> m_pairs; ///< two point indices per row key
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
};
