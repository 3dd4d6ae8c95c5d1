#pragma once
// KxLaneDialog (template 18140): edits one lane of a pavement book as a table of station points - at each station a
// width, a crossfall in the chosen entry unit and a rounding (radius or tangent length) for each - typed into the
// fields below the table and moved on with ">>", or edited in place. A modeless sub-dialog of the pavement-book
// dialog (KxSurfaceDialog), which receives 1045 when it ends and takes the edited lane (TakeLane); the book copy
// is not changed here. "Übernehmen" builds the lane from the table in percent and keeps the lane's vertical-alignment
// link, so the book's design heights keep their reference. While it runs the plan shows the lane built from the
// table with a circle at the current row. Settings in section "KxLaneDialog" (window size, column width factor,
// entry unit). UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxToolBarCtrl.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxDoubleArray;
class KxPoint3D;
class KxLane;
class KxListCtrl;
class KxProject;
class KxSurface;

class KxLaneDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 18140;
    /// Texts: caption "Spur %s", titles and edit prompts in radius and tangent mode, the questions, the sign rule,
    /// the entry units, the rounding modes and their field labels, the ">>" tool tip.
    static constexpr unsigned kCaptionText = 18121;
    static constexpr unsigned kRadiusTitles = 18123;
    static constexpr unsigned kRadiusPrompts = 18124;
    static constexpr unsigned kTangentTitles = 18125;
    static constexpr unsigned kTangentPrompts = 18126;
    static constexpr unsigned kManyChangesText = 18128;
    static constexpr unsigned kEndsText = 18129;
    static constexpr unsigned kNextTip = 18130;
    static constexpr unsigned kRisesLeftText = 18131;
    static constexpr unsigned kRisesRightText = 18132;
    static constexpr unsigned kUnitTexts = 18133;
    static constexpr unsigned kUnitShortTexts = 18134;
    static constexpr unsigned kRoundingTexts = 18135;
    static constexpr unsigned kRoundingLabels = 18136;
    static constexpr unsigned kOnePointText = 18137;
    static constexpr unsigned kNegativeWidthsText = 18138;
    static constexpr unsigned kTangentsTooLongText = 16746;
    /// Captured points refused (inside an inner lane, on the other side), dropped (beyond the gradient) and rows
    /// replaced by them.
    static constexpr unsigned kInsideInnerLaneText = 18144;
    static constexpr unsigned kBeyondGradientText = 18145;
    static constexpr unsigned kOtherSideText = 18146;
    static constexpr unsigned kReplacedRowsText = 18151;
    /// The questions of a picked alignment and polyline, and of a polyline with vertices without height.
    static constexpr unsigned kAxisQuestion = 18140;
    static constexpr unsigned kLineQuestion = 18141;
    static constexpr unsigned kLineHeightsQuestion = 18142;
    /// Stations along a polyline with vertices without height: only the offsets can be taken.
    static constexpr unsigned kLineStationsHeightsQuestion = 18143;
    /// Cancel asks before more rows than this were added or deleted.
    static constexpr int kManyChanges = 10;
    enum : int
    {
        kName = 18141,
        kType = 18143,
        kShoulder = 18144,
        kTable = 18145,
        kUnit = 18153,
        kSign = 18155,
        kRounding = 18161,
        kStation = 18147,
        kWidth = 18106,
        kWidthRadius = 18156,
        kCrossfallButton = 18149,
        kCrossfall = 18150,
        kCrossfallRadius = 18157,
        kWidthRadiusLabel = 18159,
        kCrossfallRadiusLabel = 18160,
        kNext = 18151,
        kBarPlace = 18163,
        /// The tool bar's check button of the pick mode.
        kPickCommand = 18162,
    };
    /// The tool bar's picture and the tool tip "Polylinie/Achse holen".
    static constexpr unsigned kBarBitmap = 18140;
    static constexpr unsigned kPickTip = 18139;

    /// Edits a copy of the lane of the book (neither owned); `owner` receives 1045 at the end, `parent` is the view.
    /// Creates the window.
    KxLaneDialog(KxSurface* book, const KxLane* lane, kxw::Wnd* owner, kxw::Wnd* parent);
    ~KxLaneDialog() override;

    /// The edited lane, handed over (none after a cancel or a second call).
    std::unique_ptr<KxLane> TakeLane();

    /// Draws the lane's outer edge along the book's alignment with a solid pen of width 1 in the colour.
    static void DrawLane(kxw::DC& dc, const KxSurface& book, const KxLane& lane, std::uint32_t colour, double pixelX,
                         double orgX, double pixelY, double orgY);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int CatchPoint(std::int64_t index) override;
    int CatchLine(std::int64_t index) override;
    int CatchAxis(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnNextEntry();
    /// Pick mode on: clicks in the plan take polylines and alignments, the entry fields are locked; off: points.
    void OnPickMode();
    bool IsPickMode() const { return m_bPick; }
    /// Rows from plan points (x, y and a height, 1e100 when unknown) taken along a polyline or an alignment: each
    /// the outer edge of the lane at its station, merged with the table in station order (a picked point replaces a
    /// row of its station). The number of rows added; 0 when points lie on the other side or inside an inner lane.
    int AddCapturedPoints(const std::vector<KxPoint3D>& points);
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The rows of the table as text.
    QStringList Rows() const;
    int GetEntryUnit() const { return m_unit; }
    /// The lane the preview shows (rebuilt once per change of the table); null with fewer than two point rows.
    const KxLane* GetPreview() const { return m_pPreview.get(); }

    KXW_DECLARE_MAP();

private:
    void OnNameChanged();
    void OnFieldChanged();
    void OnTypeChanged();
    void OnUnitChanged();
    void OnRoundingChanged();
    void OnCrossfallOrigin();
    void OnShoulder();
    void CreateToolBar();
    /// The nine resizing bands, the least size and the size kept from the last time.
    void RegisterBands();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);

    /// The polyline's vertices that have a station on the alignment, with their heights or none.
    static std::vector<KxPoint3D> LineVertices(const KxProject& project, std::int64_t line, const KxAxis& axis);
    /// The main points of the alignment: its plan elements' ends and its gradient's ends within its range.
    static std::vector<double> MainPointStations(const KxAxis& axis);
    /// The stations asked for on the book's alignment (a cancel asks none) and where their perpendiculars cross
    /// `other` (null: it could not be made). False when the crossing fails and nothing is to be added.
    bool CrossingsAtBookStations(const KxAxis* other, std::vector<KxPoint3D>& points);
    void FillRows();
    void SetTitles(unsigned titles, unsigned prompts, bool unitTitle);
    void ShowRow(int row);
    QString FieldRow() const;
    QString RowText(int row) const;
    bool IsPointRow(int row, bool strict) const;
    int PointRowCount() const;
    void UpdateRow();
    void ConvertColumn(int from, int to);
    void ConvertField(int from, int to);
    void ChangeUnit(int unit);
    void TakePreviousCrossfall();
    /// The next lane inward on the same side, or null for the innermost lanes.
    const KxLane* InnerLane() const;
    /// The station range of the alignment, narrowed to its gradient where that lies inside.
    void GetStationRange(double& first, double& last) const;
    /// The lane of the table in `mode` (0 radii, 1 tangent lengths), checked when asked; null when it cannot be made.
    std::unique_ptr<KxLane> CreateLane(int mode, bool check);
    void RebuildPreview();
    void WriteQuietly(int id, const QString& text);

    KxSurface* m_pBook = nullptr;
    std::unique_ptr<KxLane> m_pLane;
    std::unique_ptr<KxLane> m_pPreview;
    std::unique_ptr<KxListCtrl> m_pList;
    QString m_name;
    QString m_station, m_width, m_widthRadius, m_crossfall, m_crossfallRadius;
    int m_type = 0;
    int m_unit = 0;
    int m_savedUnit = 0;
    int m_rounding = 0;
    int m_previous = 0;
    int m_startPoints = 0;
    /// Field and list changes are handled only while this is on (off until the start has run and while the dialog
    /// writes the fields or the table itself).
    int m_notify = 0;
    long m_windowWidth = 0;
    long m_windowHeight = 0;
    double m_factor = 1.0;
    bool m_bPick = false;
    KxToolBarCtrl m_toolBar;
};
