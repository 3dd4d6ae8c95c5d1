#pragma once
// KxSlopeConstructionRun: the slope construction run of the excavation, deposit, terrace and slope-section tasks.
// From the point rows of the task (one row per vertex of the collected polyline, with its slope texts) it checks the
// ring against the terrain model, reads the slopes, drops the vertices in the middle of straight evenly sloping legs,
// corrects slopes that are flatter than the ring's own legs, removes ring points whose slopes overlap and lets the
// terrain model build the construction (KxDtmFacade::BuildExcavation, BuildSlopeSection); the preview pass gives the
// daylight line for the task's drawing (KxDtmFacade::GetSlopeSection).
//
// Passes: 3 preview; an OK run goes through 2 (check), 1 (repair) and 0 (build). Whatever the run changes in the
// rows (corrected slope texts, removed rows) comes back in them, with the rows to check and the points to mark red,
// so that the task shows them. Every message goes out through the feedback with the module tag "LineDlg"; every
// corrected slope is reported (beyond the lines that the message shows, into the error file). UI thread only.

#include "model/KxDtmSlopeSection.h"
#include "objects/KxObjectType.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class KxDtmFacade;
class KxFeedback;

/// One row of the task's point list: a vertex of the collected polyline and the slope texts typed for it.
struct KxSlopeRow
{
    /// Project point index (store index).
    std::int64_t point = -1;
    /// Column 1: the cut slope (excavation, terrace, slope section) or the fill slope (deposit), "2 : 3", "67%".
    QString first;
    /// Column 2: the fill slope (terrace, slope section).
    QString second;
};

/// What the task hands the run.
struct KxSlopeRunInput
{
    /// 1 excavation, 2 deposit, 3 terrace, 4 slope section.
    int mode = 1;
    /// The rows in polyline order (row i is vertex i).
    std::vector<KxSlopeRow> rows;
    /// Slopes only in the visible model area.
    int onlyVisible = 1;
    /// Slope section: 0 down or up to the model, 1 to the fixed height.
    int heightMode = 0;
    double fixedHeight = 0.0;
    /// Slope section: 0 into the current project, 1 into a new project.
    int newProject = 0;
    /// 0 cut and fill, 1 cut only, 2 fill only (preview and slope section).
    int sides = 0;
    /// The name of the first new point; the next free name comes back after a build.
    QString startName;
    /// The object type of the new points.
    tag_OBJINFO info{};
};

/// How a run ended.
enum class KxSlopeRunOutcome : int
{
    /// Nothing to do or a check failed (said through the feedback).
    kStopped,
    /// The ring is not closed: the task asks its closure question and runs again.
    kOpenRing,
    /// Slopes were corrected in the rows; the user looks at them and presses OK again.
    kCorrected,
    /// Vertices without intersection with the model (red marks, rows to check).
    kProblems,
    /// Ring points whose slopes overlap were removed from the rows.
    kRemoved,
    /// The builder refused (the task stays open).
    kBuildFailed,
    /// The construction was built.
    kBuilt,
    /// The preview was computed.
    kPreview
};

/// What a run gives back besides the changed rows.
struct KxSlopeRunResult
{
    KxSlopeRunOutcome outcome = KxSlopeRunOutcome::kStopped;
    /// Rows (of the rows as they are after the run) to check in the list.
    std::vector<int> checkedRows;
    /// Project point indices to draw as red marks.
    std::vector<std::int64_t> redMarks;
    /// Preview: the foot points (kept vertices as handed to the model) and the daylight line.
    std::vector<std::int64_t> feet;
    KxDtmDaylightLine line;
    /// The default texts of the slope columns after the run (row 0's slopes).
    QString defaultFirst;
    QString defaultSecond;
};

class KxSlopeConstructionRun
{
public:
    /// The passes of the run.
    enum Pass : int
    {
        kBuildPass = 0,
        kRepairPass = 1,
        kCheckPass = 2,
        kPreviewPass = 3
    };

    /// Over the project's terrain model; feedback for the messages and the build's progress.
    KxSlopeConstructionRun(KxDtmFacade& model, KxFeedback& feedback);

    /// The OK run (passes 2, 1, 0) on the rows; the rows are changed as the run says.
    KxSlopeRunResult RunSlopeConstruction(KxSlopeRunInput& input);
    /// The preview (pass 3): the daylight line of the rows' slopes.
    KxSlopeRunResult Preview(const KxSlopeRunInput& input);

    /// The slope text of a gradient as the run writes it into the rows ("1 : 1.5", "1.01 : 1", "12 %").
    static QString GradientText(double gradient);

private:
    /// The kept vertices and their slopes, parallel, with the row of each.
    struct Kept
    {
        std::vector<std::int64_t> points;
        std::vector<double> cut;
        std::vector<double> fill;
        std::vector<int> rows;
    };

    /// Pass 2: the ring's vertices against the model (outside, hidden, above, below). False when the run ends.
    bool CheckVertices(const KxSlopeRunInput& input);
    /// Pass 2: whether the plan polyline crosses itself (legs that share a vertex do not cross); the crossings are
    /// said with the help id.
    bool CrossesItself(const std::vector<KxSlopeRow>& rows, unsigned help);
    /// Whether the rows' polyline is closed (first point = last, more than 3 vertices).
    static bool IsClosed(const std::vector<KxSlopeRow>& rows);
    /// Step 3: the cut and fill slopes of the rows (1e100 where the mode has none); result defaults set.
    void ReadSlopes(const KxSlopeRunInput& input, std::vector<double>& cut, std::vector<double>& fill,
                    KxSlopeRunResult& result) const;
    /// Pass 2: the rows whose slopes are missing or flatter than 1 : 1000 (message 16111); false when any.
    bool CheckSlopes(const std::vector<double>& cut, const std::vector<double>& fill, KxSlopeRunResult& result);
    /// Step 5: the vertices that are not in the middle of a straight, evenly sloping leg.
    Kept RemoveStraightVertices(const std::vector<KxSlopeRow>& rows, const std::vector<double>& cut,
                                const std::vector<double>& fill) const;
    /// Pass 2: slopes flatter than the legs from their vertex corrected to 1.01 times the leg's gradient in the rows
    /// (messages 16288, 16289); false when any was corrected.
    bool CorrectFlatSlopes(KxSlopeRunInput& input, const Kept& kept, KxSlopeRunResult& result);
    /// Steps 8 and 9: the base handed to the model (counter-clockwise in modes 1 to 3, the sides asked for).
    KxDtmSlopeBase MakeBase(const KxSlopeRunInput& input, Kept& kept, bool forPreview) const;
    /// Positive when the kept ring runs clockwise on the map.
    double GetRingOrientation(const std::vector<std::int64_t>& points) const;
    /// Step 12: the model's builder in the pass; 1 when built.
    int Build(KxSlopeRunInput& input, const KxDtmSlopeBase& base, int pass, KxDtmDaylightLine& line);
    /// The kept vertices of the rows for the pass; false when too few remain.
    bool KeepVertices(KxSlopeRunInput& input, int pass, Kept& kept, KxSlopeRunResult& result);
    /// Passes 2 and 1 over the rows; false when the run ended in them.
    bool CheckAndRepair(KxSlopeRunInput& input, KxSlopeRunResult& result);
    /// The trimmed name of a project point.
    QString PointName(std::int64_t point) const;

    KxDtmFacade& m_model;
    KxFeedback& m_feedback;
    /// Names of the problem vertices collected across the run.
    QStringList m_problemNames;
};
