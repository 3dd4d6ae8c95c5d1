#pragma once
// KxProfLineDialog: the base of the task dialogs that enter or reshape one profile line (a horizon or an Elling line)
// of a cross-section plan as a list of vertices: name, distance across the alignment and elevation, in metres of the
// profile sheet. Vertices come from clicks on the sheet (a snapped point gives its name), from editing the list in
// place and from the entry panel (name, distance, elevation and ">>"). The line is previewed on the sheet.
//
// It keeps the vertex list machinery of KxDrawLineDialog (tool bar, accelerators, finish and move modes, settings)
// but with its own three columns and rows (KxProfLineRows): a row read from the profile keeps the point's index as
// its key, a point entered here has key -1; the list always ends with the empty insertion row. Clicks within 500 ms
// of the opening are not taken; a click on or next to an end of the current segment only beeps. With Shift held a
// click moves the current vertex; in panel mode a click only fills the panel fields. The header of the name column
// reverses the line, every point keeping its name and key.
//
// It changes no profile data: the derived dialog commits, then calls OnOK here, which ends the task.
//
// UI thread only.

#include "elements/ui/KxDrawLineDialog.h"
#include "profile/KxProfLineRows.h"

#include <QSize>
#include <QString>

#include <vector>

class KxProfile;
class KxProfileSet;
namespace kxw
{
class AccelTable;
}

class KxProfLineDialog : public KxDrawLineDialog
{
public:
    static constexpr unsigned kPanelGroup = 11755;
    static constexpr unsigned kPanelToggle = 11754;
    static constexpr unsigned kNameLabel = 11675;
    static constexpr unsigned kDistanceLabel = 11756;
    static constexpr unsigned kElevationLabel = 11757;
    static constexpr unsigned kNameField = 11674;
    static constexpr unsigned kDistanceField = 11698;
    static constexpr unsigned kElevationField = 11699;
    static constexpr unsigned kNextButton = 11758;
    /// The list commands' keys: Delete and F8, Ctrl+Delete and Ctrl+F8, Ctrl+R, Ctrl+L and Ctrl+S (the line import
    /// and the relative coordinates are not offered here).
    static constexpr unsigned kAccelerators = 11901;
    /// The list titles, the toggle's two texts and the tip of ">>".
    static constexpr unsigned kTitlesText = 11750;
    static constexpr unsigned kToggleTexts = 11751;
    static constexpr unsigned kNextTip = 11698;
    /// A click this close to an end of the current segment adds nothing (plan units).
    static constexpr double kSameClick = 0.005;

    /// The task on `sheet` opened by a click at (x, y) (plan) for the line `lineNo` / `lineSub` of `profile`
    /// (null: a new line). The derived dialog makes the window.
    KxProfLineDialog(unsigned templateId, kxw::Wnd* parent, KxDrawSheet* sheet, double x, double y, KxProfile* profile,
                     int lineNo, int lineSub);
    ~KxProfLineDialog() override;

    // ---- State for the derived dialog and for tests ---------------------------------------------------------------

    const KxProfLineRows& GetRows() const { return m_rows; }
    KxProfileSet* GetProfileSet() const { return m_pProfileSet; }
    int IsPanelMode() const { return m_nPanelMode; }
    /// Makes `row` the current row (the list follows).
    void SetCurrentRow(int row);

    // ---- Overrides of the vertex list dialog ------------------------------------------------------------------------

    bool OnInitDialog() override;
    /// Ends the task after the derived dialog's commit: the settings are saved, the dialog ends.
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    bool PreTranslateMessage(kxw::Msg& msg) override;
    void OnDeletePoints() override;
    void OnDeleteAll() override;
    void OnListItemChanged() override;
    void OnRefreshPreview() override;
    void FillVertexList(bool opening) override;
    bool ListToElement(bool messages) override;
    void EnableToolBar() override;
    /// The vertices of the rows (plan positions) for the line check and its marks.
    std::vector<tagPOLYVERTEX> ListVertices() const override;

    // ---- Commands -----------------------------------------------------------------------------------------------

    /// The header of the name column: the line reversed, each point with its name and key.
    void OnColumnClick(kxw::NMHDR* header);
    /// Command 11931 (Ctrl+S): the first vertex appended as a new point, then OK of the derived dialog.
    void OnCloseLine();
    /// Button 11754: the entry panel shown or hidden.
    void OnTogglePanel();
    /// Button ">>": the panel's entry goes into the current row, the next row becomes current; a beep when both
    /// number fields are empty.
    void OnNextEntry();
    void OnPanelFieldChanged();
    /// The text of one value of a plan position (converted into metres with `convert`): which 0 the distance with 4
    /// decimals, else the elevation with 5.
    QString FormatCoord(double x, double y, int which, int convert) const;
    KXW_DECLARE_MAP();

protected:
    /// The panel shown or hidden by the panel mode.
    void UpdatePanel();
    /// The least client size in dialog units with the panel shown (less the panel's height while it is hidden).
    void SetLeastSize(int width, int height);
    /// A key of table 11901 sent as its command; not Delete while a text field or the list (which deletes its
    /// selected rows itself) has the focus, nor the key of a tool button that is disabled or hidden.
    bool TranslateKey(const kxw::Msg& msg);
    /// The bands below the panel and the dialog's bottom edge at `shift` pixels from their template place.
    void MoveBelowPanel(int shift);
    /// The panel fields from the current row.
    void ShowSelectedPoint();
    /// The panel fields into the current row; false (nothing written) when both number fields are empty.
    bool ApplyPanelToRow();
    /// The panel fields as a row of `key`, its numbers in the list's form.
    KxProfLineRows::Row PanelRow(int key) const;
    /// Writes the rows into the list control and selects the current row.
    void ShowRows();
    /// Takes the list control's items into the rows (also after the list deleted some itself).
    void ReadRows();
    /// The plan position of a row.
    KxPoint RowPlan(int row) const;
    /// The plan positions of the segment of the current row: the vertices before and at it.
    void CurrentSegment(KxPoint* start, KxPoint* end) const;
    /// The rows were changed: the list, the element and the preview follow.
    void RowsEdited();
    void OnProfListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListEdited(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KxProfileSet* m_pProfileSet = nullptr;
    const kxw::AccelTable* m_pKeys = nullptr;
    KxProfile* m_pProfile = nullptr;
    int m_iLineNo = -100;
    int m_iLineSub = -1;
    KxProfLineRows m_rows;
    /// The resizing bands below the panel, moved up while it is hidden (the derived dialog adds them), and the
    /// shift they have now (pixels).
    std::vector<int> m_panelBands;
    int m_nPanelShift = 0;
    QSize m_leastClient;
    int m_nPanelMode = 0;
    /// 0 only while the panel fields are loaded from a row.
    int m_nFieldSync = 1;
};
