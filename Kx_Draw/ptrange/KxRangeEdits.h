#pragma once
// KxRangeEdits: the edits of a range of the project's points behind the range dialogs: exchanging two coordinates,
// the five validity tasks, setting or removing the heights and giving the points one object type. Each edit is
// one undo step of the project (its operations record it); the questions go through the feedback.
//
// A range is the scope of the range dialogs: 0 the active point, 1 the selected points, 2 all points; a point list
// is what GetSelIndices gives for it (null with count 0: all points). Coordinates in metres.
//
// Messages (module tag "CoorEdit"): 10950 + list + 10951 the parts that cannot follow an exchange, 10959 the arcs
// an exchange removes, 10971 no height given.

#include "api/KxCoorFacade.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class KxCoorBase;
class KxFeedback;
struct tag_OBJINFO;

class KxRangeEdits
{
public:
    /// What is exchanged: x with y, x with z, y with z.
    enum Exchange : int
    {
        kExchangeXY = 0,
        kExchangeXZ = 1,
        kExchangeYZ = 2,
    };
    /// The validity tasks of the validity dialog.
    enum ValidTask : int
    {
        kRemovePositions = 0,
        kRemoveHeights = 1,
        kRemoveZeroHeights = 2,
        kValidatePositions = 3,
        kValidateHeights = 4,
        kValidTaskCount = 5,
    };
    /// Whether a validity task applies to the active point, to a selected point, to any point.
    struct TaskApplies
    {
        bool active = false;
        bool selected = false;
        bool any = false;
    };
    /// The arcs an exchange would remove and the polylines that hold them.
    struct ArcCount
    {
        std::int64_t arcs = 0;
        std::int64_t lines = 0;
    };

    KxRangeEdits(KxCoorBase& project, KxFeedback& feedback);

    // ---- Exchanging coordinates ----------------------------------------------------------------------------------

    /// The parts of the project that cannot follow an exchange, each as "- name\n" (empty when there are none).
    QString ExchangeBlockers();
    /// The arcs the exchange of the listed points would remove (x with y only mirrors an arc whose two ends both
    /// move; an exchange with the height removes every arc it touches).
    ArcCount CountRemovedArcs(int what, const std::int64_t* points, std::int64_t count);
    /// The whole exchange: the question about the blockers (which are deleted on "&Ja"), the question about the
    /// arcs, then the exchange with its undo step. An exchange with the height that a point of the range without a
    /// height makes impossible is refused (message 5410 of the point store) before anything is deleted. 1 done; 0 when
    /// the user declined or the point store refused (the exchanges with the height need a height on every point of the
    /// range).
    int ExchangeCoords(int what, const std::int64_t* points, std::int64_t count);

    // ---- Validity --------------------------------------------------------------------------------------------------

    /// Whether a point of the validity and height (m) qualifies for the task; `zeroHeight` is the limit below
    /// which a height counts as zero.
    static bool Qualifies(int task, std::uint32_t validity, double z, double zeroHeight);
    /// Per task: does it apply to the active point, to a selected point, to any point (the zero-height limit is a
    /// tenth of the height tolerance).
    std::array<TaskApplies, kValidTaskCount> ValidTaskApplies();
    /// Runs the task on the range with undo; the project operation's answer. A removal (tasks 0 to 2) that changes
    /// a terrain-model point of a valid terrain model first asks to remove the triangles, and one that changes a
    /// network point of a valid network that uses the removed values (positions: types 2 and 3; heights: types 1
    /// and 3) first lets the network remove itself; when either refuses, nothing changes and the answer is 0.
    int RunValidTask(int task, int range);

    // ---- Heights and object types ----------------------------------------------------------------------------------

    /// Sets the height (the text, trimmed, read as a number) on every point of the range, marked valid; an empty
    /// text asks 10971 and on "&Ja" removes the heights of the range. 1 done, 0 when the user declined or the text
    /// is no number (the user is told).
    int SetHeight(int range, const QString& text);
    /// Gives every point of the list (null with count 0: all points) the object type of `info`, keeping the
    /// attributes; one undo step. 1 done.
    int SetObjectType(const std::int64_t* points, std::int64_t count, const tag_OBJINFO& info);

    static QString BlockersHeadText();
    static QString BlockersTailText();
    static QString ArcsText();
    static QString NoHeightText();
    static QString NotANumberText();
    static QString DtmGiveUpText();

private:
    /// A part that cannot follow an exchange: its kind (none: the back scenes) and its name in the question.
    struct Blocker
    {
        std::optional<KxCoorFacadeKind> part;
        QString name;
    };
    std::vector<Blocker> FindBlockers();
    /// Every listed point (all with count 0) has a height.
    bool AllHaveHeights(const std::int64_t* points, std::int64_t count);
    /// The terrain model and the network give up what the removal would break; false when one refuses.
    bool ReleaseDependentParts(int task, int range);

    KxCoorBase& m_project;
    KxFeedback& m_feedback;
};
