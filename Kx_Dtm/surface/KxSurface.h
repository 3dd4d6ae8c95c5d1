#pragma once
// KxSurface: the pavement book of one alignment - its lanes (KxLane) right of the alignment (lane numbers 1, 2,
// ...) and left of it (-1, -2, ...), each lane outward from the alignment in the order of its number. The book
// names its alignment and finds it through the project's alignments (KxAxes). UI thread only.

#include "surface/KxLane.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class KxAxes;
class KxAxis;
class KxDoubleArray;
class KxFeedback;
class KxProfile;
class KxProject;
struct tag_ATTRIB;
struct tag_OBJINFO;
class KxRect;
class KxReports;
class KxPlanSurface;
class KxStdFile;
class KxSurfacePlan;
class KxXMLWriter;

namespace kxw
{
class DC;
}

class KxSurface
{
public:
    /// An empty pavement book of the alignment of the name.
    KxSurface(KxAxes* axes, const QString& axisName);
    ~KxSurface();
    KxSurface(const KxSurface&) = delete;
    KxSurface& operator=(const KxSurface&) = delete;

    /// A copy with all lanes and points.
    static std::unique_ptr<KxSurface> CopySurface(const KxSurface& source);

    const QString& GetAxisName() const { return m_axisName; }
    KxAxes* GetAxes() const { return m_axes; }
    /// The project of the alignments; null without one.
    KxProject* GetBase() const;
    /// The alignment of the name, looked up in the alignments at every call (no link that a replaced alignment
    /// could leave dangling); null without alignments or without one of the name.
    KxAxis* GetAxis() const;
    /// 1 when the book is ready or its alignment now exists (then it is ready), else 0.
    int Init();
    /// Init, then whether the book is ready.
    int CanDraw() { return Init(); }
    /// The alignment's description, empty without the alignment.
    QString GetAxisDesc() const;
    /// The book is no longer ready; a non-empty name replaces the alignment name.
    void Invalidate(const QString& axisName);
    int IsEqual(const KxSurface* other) const;

    // ---- Lanes --------------------------------------------------------------------------------------------
    /// The lane of the number; with create a new empty one when there is none (null for number 0).
    KxLane* GetLane(int number, int create);
    const KxLane* GetLane(int number) const;
    /// The lane that holds the offset (positive: right) at the station, 0.001 at both edges; null beyond the side.
    const KxLane* GetLane(double station, double offset) const;
    KxLane* GetLane(double station, double offset)
    {
        return const_cast<KxLane*>(std::as_const(*this).GetLane(station, offset));
    }
    /// Files the lane at its place by index in its side (the book takes it over); its position there.
    int AddLane(std::unique_ptr<KxLane> lane);
    /// Files the lane at the position of its index; the lanes outward of it move one index out. Its index.
    int InsertLane(std::unique_ptr<KxLane> lane);
    /// Takes the lane out and deletes it; with renumber the lanes outward of it move one index in.
    void RemoveLane(const KxLane* lane, int renumber);
    /// p + 1 for the right lane at position p, -(p + 1) for the left one, 0 for a lane not in the book.
    int GetLaneIndex(const KxLane* lane) const;
    /// Deletes every lane.
    void DeleteLanes();
    /// Removes every lane with points (then every lane without), right side first, outermost first.
    void Empty();
    void Trim();
    /// 1 when no lane has a point.
    int IsEmpty() const;
    /// Creates the lane and sets its name, crossfall unit (0 or 1), vertical alignment and type; 1, or 0 for
    /// lane number 0.
    int SetLaneName(int lane, const QString& name, int crossfallUnit, int vtAlignment, int type);
    /// Adds the point to the lane (created when missing); the point's index, or -1 on failure.
    int AddPoint(int lane, double width, double station, double crossfall, unsigned flags, double widthRounding,
                 double crossfallRounding);
    /// The end of reading a lane; nothing to do.
    void FinishLane(int lane);
    void UpdateCrossfalls();
    int GetLlaneCount() const { return static_cast<int>(m_left.size()); }
    int GetRlaneCount() const { return static_cast<int>(m_right.size()); }
    /// The left or right lane at the index from the alignment outward; std::invalid_argument outside.
    KxLane* GetLlane(int index) const;
    KxLane* GetRlane(int index) const;
    /// The selected left or right lane, which the crossfall and width bands of a gradient plot draw: the innermost
    /// one until another is chosen; null when none was chosen or the chosen lane is no longer in the book.
    KxLane* GetSelLlane() const;
    KxLane* GetSelRlane() const;
    /// Chooses the selected left or right lane: a lane of that side of this book, or null for none (a lane that is
    /// not on that side also gives none).
    void SetSelLlane(const KxLane* lane);
    void SetSelRlane(const KxLane* lane);
    /// The lane's code (compact as asked), a blank and its name; "AX   Achse" for no lane.
    static QString GetLaneDescription(const KxLane* lane, int compact);

    // ---- Whole book ---------------------------------------------------------------------------------------
    /// Turns the book round for the reversed alignment: stations s become first + last - s of the alignment's
    /// station range (of the book's own points when the alignment is unknown) and the sides change.
    void Reverse();
    void ShiftStations(double shift);

    // ---- Pavement heights ---------------------------------------------------------------------------------
    /// The index of the first lane that carries the vertical alignment (left lanes first), 0 for none.
    int GetVtIndex(int vtAlignment) const;
    /// The signed offset of the outer edge of that lane at the station; 0 without one.
    double GetVtOffset(double station, int vtAlignment) const;
    /// The rise of the pavement at that edge; 0 without such a lane.
    double GetVtRise(double station, int vtAlignment) const;
    /// The rise of the pavement from the alignment to the offset at the station: the lanes' rises outward, linear
    /// across the lane that holds the offset; the outermost lane reaches `extension` further (level with
    /// `horizontal`); with `relative` less the rise at the edge of the lane that carries vertical alignment 1. 1,
    /// or 0 when the offset lies off the surface.
    int GetRise(double station, double offset, double& rise, double extension, int relative, int horizontal) const;
    /// The sum of the widths of the right or the left lanes at the station.
    double GetRwidth(double station) const;
    double GetLwidth(double station) const;
    /// The largest total width of the side, sampled over the book's stations; 0 for a book without stations.
    double GetMaxRwidth() const;
    double GetMaxLwidth() const;
    /// 0 for a book without lanes; else 1 with the first and the last station of the lanes' points (1e20 and
    /// -1e20 when no lane has one).
    int GetMinMaxStation(double& first, double& last) const;
    /// The stations of the book's points and roundings as asked, ascending, each once within 0.001.
    std::vector<double> GetStations(int widthPoints, int widthTangents, int crossfallPoints,
                                    int crossfallTangents) const;

    /// The signed offset of the lane's outer edge at the station: the widths of the lanes of its side up to and
    /// including it (negative on the left); with exact, at a width point of the lane its stored width instead of
    /// the rounded one. 0 for a lane that is not in the book.
    double GetOffset(double station, int number, int exact) const;

    // ---- Plan drawing -------------------------------------------------------------------------------------
    /// The book's selection mark, which the plan generation's pavement-book kind sets and reads.
    int IsSelected() const { return m_selected; }
    void Select(int mark) { m_selected = mark; }
    /// The drawing descriptions: the main one (index 0) and any further ones. A book without one gets the main
    /// description at the first access, "1|L|R|first|last|" followed by the six values (crossfall decimals, unit,
    /// super-elevation, width decimals, text height, station flag; the integers rounded) or, without values,
    /// "3|0|1|2|1.6|1". An index outside the descriptions raises std::invalid_argument.
    void InitDrawInfo(const double* values);
    int GetDrawInfoCount() const { return static_cast<int>(m_drawInfo.size()); }
    QString GetDrawInfo(int index, const double* values);
    void AddDrawInfo(const QString& text) { m_drawInfo << text; }
    void SetMainDrawInfo(const QString& text);
    void RemoveAllDrawInfo() { m_drawInfo.clear(); }
    /// The book as the plan generation draws it; made at the first call, it lives as long as the book.
    KxPlanSurface* GetPlanSurface();

    // ---- Design heights -----------------------------------------------------------------------------------
    /// Which points InterpolateElevations gives design heights.
    enum class PointChoice : int
    {
        Selected = 0,
        WithoutHeight = 1,
        All = 2,
    };
    /// Gives the chosen points of the project that lie on the surface (the outermost lanes reach `extension`
    /// further in their crossfall) the design height there: the gradient plus the shift plus the rise against the
    /// edge of the lane that carries the gradient. A point whose height differs from it by no more than the height
    /// tolerance keeps it. All changes are one undo step; with `reports` the list "Surface.Interpolate" of the
    /// points changed. With `attributes` each point changed gets the items' values (by their kinds: alignment,
    /// station, offset, lane, crossfall, height difference, design height) in its attributes, while the project is
    /// locked for the user's edits. The number of points changed.
    std::int64_t InterpolateElevations(PointChoice choice, double extension, double shift, double heightTolerance,
                                       KxReports* reports, KxFeedback& feedback,
                                       std::vector<tag_ATTRIB>* attributes = nullptr);

    /// The texts of the extension modes ("In Querneigung|Horizontal").
    static constexpr unsigned kExtensionTexts = 18153;
    /// What Check found: the points compared and the smallest and largest height difference.
    struct CheckResult
    {
        std::int64_t compared = 0;
        double minimum = 0.0, maximum = 0.0;
    };
    /// Compares the heights of the project's points (all, or the selected ones) that lie on the surface (the
    /// outermost lanes reach `extension` further: in their crossfall, or level with extension mode 1) with the
    /// design heights; with `reports` the list "Surface.Check" with MIN and MAX; with a target project a point of
    /// the same name and position there whose height is the difference. 1 when a point was compared, else 0 (also
    /// when a difference point cannot be created). With `attributes` each point compared gets the items' values
    /// (those of InterpolateElevations and the distance from the previous lane) in its attributes, all in one undo
    /// step while the project is locked for the user's edits; a difference point takes the point's new ones.
    int Check(int all, double extension, int extensionMode, double shift, KxReports* reports, KxProject* target,
              KxFeedback& feedback, CheckResult* result = nullptr,
              std::vector<tag_ATTRIB>* attributes = nullptr) const;
    /// A new cross section (stored under the profile station) of the design heights at the surface station: the
    /// alignment point, with `lanes` every lane edge (right lanes outward, then left ones), and every extra offset
    /// that lies on the surface. Progress from `progressStart` over `progressSpan` percent; null without a height
    /// of the gradient there, on a stop or with fewer than two points. The caller owns the profile.
    std::unique_ptr<KxProfile> InterpolateCrossSection(KxAxes* axes, const KxAxis& axis, double surfaceStation,
                                                       double profileStation, const KxDoubleArray& offsets, int lanes,
                                                       const tag_OBJINFO* info, double shift, KxFeedback& feedback,
                                                       double progressStart, double progressSpan) const;
    /// A new longitudinal profile of the design heights at the offset over the stations of the list that lie within
    /// the book's stations; null on a stop or with fewer than two points.
    std::unique_ptr<KxProfile> InterpolateProfile(KxAxes* axes, const KxAxis& axis, const KxDoubleArray& stations,
                                                  double offset, const tag_OBJINFO* info, double shift,
                                                  KxFeedback& feedback, double progressStart,
                                                  double progressSpan) const;

    // ---- Set-out points -----------------------------------------------------------------------------------
    /// The texts of the elevation modes ("Horizontal zur Spur|In Verlängerung der Spur") and of the alignment as a
    /// track ("AX|Achse|Normal").
    static constexpr unsigned kElevationModeTexts = 18165;
    static constexpr unsigned kAxisTexts = 18170;
    /// The sideways distances of a set-out: left distance, left height offset, right distance, right height offset.
    struct SetoutDistances
    {
        double left = 0.0, leftHeight = 0.0, right = 0.0, rightHeight = 0.0;
    };
    /// Set-out points beside the left and right edge of the lane (seen in the direction of the stations) at every
    /// station of the list within the lane: the distances outward, the design height of the edge plus the height
    /// offset (elevation mode 1: the lane's crossfall goes on to the point). With `reports` the list
    /// "Surface.Setout"; with an object type the points of the switched-on sides and a polyline per side ("L " or
    /// "R " and the lane's compact code) go into the project, as one undo step. 1; 0 without project, alignment,
    /// stations or lane points, or when a point cannot be created (then no polylines).
    int Setout(const KxLane& lane, const KxDoubleArray& stations, const SetoutDistances& distances, int elevationMode,
               int left, const QString& leftMask, int right, const QString& rightMask, double shift,
               KxReports* reports, const tag_OBJINFO* info, KxFeedback& feedback);
    /// One point per lane edge (and on the alignment) at every station within the track; stations or tracks as the
    /// outer loop; the names from the mask (MakePointName); list "Surface.SetoutAll"; with an object type the points
    /// and a polyline per track of two or more points (the lane's compact code, "AX"), as one undo step. 1; 0 as
    /// Setout.
    int SetoutAll(const KxDoubleArray& stations, const QString& mask, double shift, KxReports* reports,
                  int byStations, const tag_OBJINFO* info, KxFeedback& feedback);
    /// The point name of the mask (16 characters): the first run of "A"/"a" gets the end of the axis name (blanks
    /// before a short one), the first run of "N"/"n" the lane's compact code ("AX" for none), then the alignments'
    /// mask conversion with the station and the number.
    QString MakePointName(const QString& mask, double station, long long number, const KxLane* lane) const;

    // ---- Lists --------------------------------------------------------------------------------------------
    /// The texts of the lists: "mit Gradiente" and the alignment's column "Achse".
    static constexpr unsigned kWithGradientText = 18114;
    static constexpr unsigned kAxisColumnText = 18127;
    /// The pavement-book list: the book, its lanes with points left to right with the alignment between, then the
    /// value tables of up to 9 columns (ReportLanes) at the stations given or, without, at the lanes' points. 1; 0
    /// when a template cannot be loaded or no lane has points.
    int Report(KxReports& reports, const KxDoubleArray* stations) const;
    /// One value table "Profile.ListSurface5" of the lanes (null: the alignment), at most 9; 1, also without
    /// stations (nothing written); 0 when the template cannot be loaded.
    int ReportLanes(KxReports& reports, const std::vector<const KxLane*>& lanes, const KxDoubleArray* stations) const;

    // ---- Exchange files -----------------------------------------------------------------------------------
    /// The messages of a book whose alignment is missing or has no gradient (the alignment name as argument).
    static constexpr unsigned kNoAxisText = 18119;
    static constexpr unsigned kNoGradientText = 18120;
    static constexpr unsigned kBeyondGradientText = 18150;
    /// Writes the book's alignment as LandXML with, at each width and crossfall station of the book, a CrossSect of
    /// a left and a right surface that give each lane's crossfall (percent) and width; through a temporary file
    /// beside the target. Then warns (18150) when lane points lie beyond the gradient. 1, or 0 after telling the
    /// feedback (no alignment: 18119; a target that cannot be created: 7350). The notes of what LandXML cannot hold
    /// close a sum report of reports (none without).
    int SaveLandXML(const QString& fileName, KxFeedback& feedback, KxReports* reports = nullptr) const;
    static constexpr unsigned kLoadingText = 18190;
    static constexpr unsigned kNoBookText = 18191;
    static constexpr unsigned kAxisNotInFileText = 18192;
    /// Reads the book from the design cross sections of its alignment (by its exact name) in a LandXML file: every
    /// "Slope Distance" point of the chosen layer becomes a point of the lane of its place (left, right; "both" by
    /// the sign of its width); the file's lanes replace the book's; points that repeat their neighbours are thinned
    /// out, height differences become percent. 1 when read, also when the file has no alignment of the name (after
    /// 18192); 0 when the file is no sound LandXML, holds no pavement book (18191) or no layer was chosen.
    int LoadLandXML(const QString& fileName, KxFeedback& feedback);
    /// The file kinds of the open-file filter: 1 LandXML, 2 a REB pair; others do nothing (1).
    int Load(const QString& fileName, int kind, KxFeedback& feedback);
    /// The error-file note that names the REB records skipped for a side factor other than +1 and -1.
    static constexpr unsigned kRebSideSkipped = 18194;
    /// Reads the REB pair of the chosen file (extension ?22 or ?23: both files of the letter) into the book, whose
    /// lanes the file's replace: crossfalls from data type 022, widths and kerb heights from 023. 1; 0 when a file
    /// is missing or unreadable, or the pair holds no such record (the book then stays as it was).
    int LoadREB(const QString& fileName, KxFeedback& feedback);
    /// Pavement books are not written in REB: the feedback hears so; 1.
    int SaveREB(const QString& fileName, KxFeedback& feedback) const;

    // ---- Output -------------------------------------------------------------------------------------------
    /// The header of the machine-control file (date, time, project, alignment, height shift).
    static constexpr unsigned kYxzHeader = 18180;
    /// Writes the machine-control file: for each station where the alignment has plan and height, one line per
    /// lane edge from the outermost left one to the outermost right one with station, position and height (plus
    /// the shift). 1, or 0 without project, alignment or stations or when the file cannot be written.
    int SaveToYXZ(const QString& fileName, const KxDoubleArray& stations, double shift, KxFeedback& feedback) const;
    /// Writes right lanes then left lanes (KxLane::Save); 1, or 0 when a record could not be written.
    int Save(KxStdFile& file) const;
    /// Draws the outer edge of every lane along the resolved alignment (KxLane::Draw, side by side, each side on
    /// one shared station list that starts from the alignment's drawing stations with chords within size pixels;
    /// a side stops at a lane that cannot draw): plan point (x, y) goes to pixel (x0 + (x - clip left) * scaleX,
    /// y0 - (y - clip bottom) * scaleY). 1 when drawn (0 without alignment).
    int Draw(kxw::DC& dc, double x0, double y0, double scaleX, double scaleY, const KxRect& clip, double size) const;

private:
    /// The station and offset of the plan position on the book's surface (extension beyond its outermost lanes)
    /// with its design height; the foot's kind (KxAxis::GetStation: 1, -1 before the start, -2 beyond the end), or 0
    /// off the surface, beyond its stations or where the gradient has no height.
    /// Where a run looks for its points: the book's station range and its largest widths plus the extension,
    /// found once per run (valid false for a book without stations).
    struct DesignWindow
    {
        bool valid = false;
        double first = 0.0, last = 0.0, left = 0.0, right = 0.0;
    };
    DesignWindow GetDesignWindow(double extension) const;
    int DesignHeight(const KxAxis& axis, const DesignWindow& window, double x, double y, double extension,
                     int horizontal, double shift, double result[2], double& height) const;
    /// Drops the inner points that repeat both neighbours and clears the flag of the value that does.
    void ThinLanes();
    /// The CrossSects of the book inside its alignment's LandXML element.
    void WriteCrossSects(KxXMLWriter& writer) const;
    /// The number of lane points outside the alignment's gradient.
    std::int64_t PointsBeyondGradient(const KxAxis& axis) const;
    std::vector<std::unique_ptr<KxLane>>& SideOf(int number);
    const std::vector<std::unique_ptr<KxLane>>& SideOf(int number) const;
    /// The lanes' rises outward on the side to the distance d from the alignment; false off the surface.
    bool RiseOnSide(const std::vector<std::unique_ptr<KxLane>>& lanes, double station, double d, double extension,
                    int horizontal, double& rise) const;
    /// The chosen lane when it is still on the side, the innermost one while none was chosen, else null.
    static KxLane* Selected(const std::vector<std::unique_ptr<KxLane>>& lanes, const KxLane* chosen, bool isChosen);
    /// The largest sum of the widths over the book's stations.
    double MaxWidth(double (KxSurface::*width)(double) const) const;
    /// Whether no lane behind the position holds the station.
    static bool IsLastLane(const std::vector<std::unique_ptr<KxLane>>& lanes, size_t position, double station);

    KxAxes* m_axes = nullptr;
    QString m_axisName;
    std::vector<std::unique_ptr<KxLane>> m_right;
    std::vector<std::unique_ptr<KxLane>> m_left;
    /// The chosen lanes of each side (not owned; checked against the side before use) and whether one was chosen.
    const KxLane* m_pSelRight = nullptr;
    const KxLane* m_pSelLeft = nullptr;
    bool m_bRightChosen = false;
    bool m_bLeftChosen = false;
    int m_selected = 0;
    int m_ready = 0;
    QStringList m_drawInfo;
    std::unique_ptr<KxSurfacePlan> m_pPlan;
};
