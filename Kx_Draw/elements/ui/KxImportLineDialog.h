#pragma once
// KxImportLineDialog ("Linie einfügen"): the child task with which a polyline or area dialog takes vertices over
// from the drawing. The user clicks an existing polyline or area, or clicks between lines to get the closed ring
// around that point (KxRingSearch over the selected, else the visible, polylines and areas). The vertices appear
// ticked in a check list; the user unticks what shall not be taken, may reverse the order (a click on the name
// column's header: each arc stays with its segment and turns its direction), and closes with OK. The owner then
// reads the ticked rows (GetVertexCount, IsChecked, GetVertex, or TakenVertices) and deletes the dialog after
// message 1045. While the dialog runs the owner's preview calls DrawPreview with its vertices around the insert
// position.
//
// The list shows plan (cm) or world (m) coordinates as the owner does; the owner's mode is kept across the settings
// (section "ImportLineDialog": WIDTH, HEIGHT, FACTOR, TOL). With the owner's reduction in world mode radii are shown
// in the measuring horizon.
//
// Messages go to the feedback the dialog was given (the program's by default). UI thread only.

#include "drawing/KxPolyVertex.h"
#include "engine/ui/KxDrawDialog.h"
#include "geometry/KxPoint.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxDatum;
class KxFeedback;
class KxListCtrl;
class KxRingSearch;

class KxImportLineDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12140;
    static constexpr unsigned kListId = 11905;
    static constexpr unsigned kChoosePrompt = 11912;
    static constexpr unsigned kRingGroup = 11947;
    static constexpr unsigned kRingLine = 11948;
    static constexpr unsigned kToleranceLabel = 11949;
    static constexpr unsigned kToleranceEdit = 11950;
    static constexpr unsigned kReduceNote = 11958;
    static constexpr unsigned kExplanation = 11960;
    /// Column titles in plan and in world mode; the note on reduced lengths.
    static constexpr unsigned kPlanTitles = 11901;
    static constexpr unsigned kWorldTitles = 11902;
    static constexpr unsigned kReducedText = 11921;

    /// List columns.
    enum Column
    {
        kName = 0,
        kX = 1,
        kY = 2,
        kHeight = 3,
        kRadius = 4,
        kType = 5,
    };

    /// One vertex the owner takes: plan point, height, plan radius of the arc to the next taken vertex (0 for a
    /// straight segment and for the last vertex) and its large-arc flag.
    struct Taken
    {
        KxPoint point;
        double z = 0.0;
        double radius = 0.0;
        int largeArc = 0;
    };

    /// The child of the dialog `owner` (receives message 1045) on the sheet, its window made over `parent`.
    /// `excluded` is the element the owner edits: it is not taken from the selection and takes no part in the ring
    /// search (a click on it takes it). Plan mode and reduction as the owner's. A single selected polyline or area
    /// becomes the source at once.
    KxImportLineDialog(KxDrawSheet* sheet, kxw::Wnd* owner, kxw::Wnd* parent, const tagDRAWDESC* excluded,
                       int planCoordinates, int reduce, KxDatum* datum);
    ~KxImportLineDialog() override;

    /// The feedback for questions and messages (null: the program's).
    void SetFeedback(KxFeedback* feedback);

    // ---- For the owner ------------------------------------------------------------------------------------------

    /// Rows of the list (0 without a list).
    int GetVertexCount() const;
    /// Tick state of the row (0 without a list or outside it).
    int IsChecked(int row) const;
    /// The row's point in plan units, its height, its radius in plan units (signed) and its large-arc flag; empty
    /// cells read as 0. Unset without a list or outside it.
    KxPoint GetVertex(int row, double* z = nullptr, double* radius = nullptr, int* largeArc = nullptr) const;
    /// The ticked rows in order, as the owner inserts them: a radius only where the next row is ticked as well and
    /// the radius exceeds 1e-5 in magnitude; the last one never has one.
    std::vector<Taken> TakenVertices() const;
    /// The owner's reduction changed: the list is filled again.
    void SetReduceMode(KxDatum* datum, int reduce);
    /// The owner switched between plan and world coordinates: every row is converted.
    void SetPlanCoordinates(int planCoordinates);
    /// The preview: the ticked vertices as a line, their order and the connection to the owner's vertices before
    /// and after its insert position (each may be unset).
    void DrawPreview(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour, const QRegion* clip,
                     const KxPoint& previous, const KxPoint& next);

    // ---- State ----------------------------------------------------------------------------------------------

    const tagDRAWDESC* GetSource() const { return m_pSource; }
    int IsSourceOwned() const { return m_bSourceOwned; }
    int IsFromSelection() const { return m_bFromSelection; }
    int GetCurrentRow() const;
    /// The preview line built from the ticked rows (null before the first preview).
    const tagDRAWDESC* GetPreview() const { return m_pPreview; }
    /// The ring search of the clicks between lines (its network is kept until the tolerance changes).
    const KxRingSearch& GetRingSearch() const { return *m_pSearch; }
    KxListCtrl* GetList() const { return m_pList.get(); }

    // ---- Handlers -------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    unsigned WantElement() override { return 0; }
    /// A click on the header of column 0 reverses the order.
    void OnHeaderClick(kxw::NMHDR* header);
    /// Reverses the rows: each arc moves to the row before its end and changes its sign.
    void Reverse();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnToleranceChanged();
    /// Builds the preview line from the ticked rows; 0 when an arc of the rows could not be made.
    int BuildPreview();
    KXW_DECLARE_MAP();

private:
    KxFeedback& Feedback() const;
    void SetSource(tagDRAWDESC* source, int owned);
    void FreeSource();
    void FillList();
    void UpdateControls();
    void ShowControl(unsigned id, bool show);
    QString RowText(const std::vector<tagPOLYVERTEX>& list, std::size_t i) const;
    QString SymbolNameAt(const tagPOLYVERTEX& vertex) const;
    /// The radius between the measuring horizon and the grid (toGrid 1: to the grid) at the two points' middle.
    double ReduceRadius(const KxPoint& a, double zA, const KxPoint& b, double zB, double value, int toGrid) const;
    /// The world radius of a plan radius and back.
    double ToWorldRadius(double plan) const;
    double ToPlanRadius(double world) const;
    int NearestRow(double x, double y, double* distance) const;
    int HasTickedRow() const;
    void TakeOwnerMode();
    /// The list stretches with the window; the controls below it keep their height.
    void AddBands();

    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxRingSearch> m_pSearch;
    std::unique_ptr<KxListCtrl> m_pList;
    kxw::Wnd* m_pOwnerDialog = nullptr;
    const tagDRAWDESC* m_pExcluded = nullptr;
    KxDatum* m_pDatum = nullptr;
    tagDRAWDESC* m_pSource = nullptr;
    tagDRAWDESC* m_pPreview = nullptr;
    int m_bSourceOwned = 0;
    int m_bFromSelection = 0;
    int m_bOwnerPlan = 1;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.25;
    QString m_strTolerance = QStringLiteral("0.0");
    int m_bPreviousChoice = 0;
    int m_bPreviousChoiceLock = 0;
    int m_bChoiceTaken = 0;
};
