#pragma once
// KxLinesToAxes: the alignments made from project polylines. Each polyline given (with the name of its new
// alignment) becomes one alignment of straights and circular arcs (KxAxis::CreateFromLine): kinks between two
// straights are rounded with the horizontal radius, and with the gradient switch the vertex heights give a
// gradient with the vertical rounding radius; each alignment is drawn in the colour of its polyline's object type. The
// radii are bounded by the polylines' limits (the largest rounding that still leaves every straight a third of its
// length). Run checks the names (unique in the list and new in the project) and the radii, then appends the alignments
// and, unless the polylines are kept, removes the polylines, all in one undo group. Refusals are told through the
// feedback handed in (module "AxisDlg").
//
// UI thread only.

#include <QString>

#include <cstdint>
#include <vector>

class KxAxesFacade;
class KxFeedback;
class KxProject;

class KxLinesToAxes
{
public:
    /// The messages of the refusals (their string ids).
    enum Message : unsigned
    {
        kNoneChecked = 16923,
        kNamesTwice = 16924,
        kNamesInProject = 16925,
        kHzRadiusTooLarge = 16927,
        kVtRadiusTooLarge = 16928,
    };

    /// One polyline to convert and the name of its alignment.
    struct Row
    {
        std::int64_t line = -1;
        QString name;
    };

    /// The smallest rounding limits over a set of polylines (m); has* false when no polyline has one.
    struct Limits
    {
        bool hasHz = false;
        double hz = 1e20;
        bool hasVt = false;
        double vt = 1e20;
    };

    /// What is asked: the rows in list order, the radii as typed (their absolute values count), whether a
    /// gradient is made and whether the polylines stay.
    struct Request
    {
        std::vector<Row> rows;
        double hzRadius = 0.0;
        double vtRadius = 0.0;
        bool gradient = false;
        bool keepLines = false;
    };

    /// How a run ended: the refusal (0 none), the rows (positions in the request) it concerns, and the alignments
    /// made (their indices in the collection, in row order).
    struct Outcome
    {
        unsigned refused = 0;
        std::vector<int> marked;
        std::vector<std::int64_t> made;
    };

    /// Messages go to the feedback under the help id (the dialog's template).
    explicit KxLinesToAxes(KxFeedback& feedback, unsigned helpId = 16920);

    /// Whether every vertex of the polyline has a position (only such polylines can be converted).
    static bool IsFull2D(const KxProject& project, std::int64_t line);
    /// The largest horizontal rounding radius of the polyline's kinks; false when it has no kink to round.
    static bool MaxHzRadius(KxProject& project, std::int64_t line, double* radius);
    /// The largest vertical rounding radius of the polyline's height profile; false unless every vertex has a
    /// height.
    static bool MaxVtRadius(KxProject& project, std::int64_t line, double* radius);
    static Limits LimitsOf(KxProject& project, const std::vector<std::int64_t>& lines);

    /// The rows whose name (trailing blanks removed) an earlier row already has; the names once each, separated
    /// by commas, into names.
    static std::vector<int> NamesUsedTwice(const std::vector<Row>& rows, QString* names);
    /// The rows whose name is already an alignment of the collection; their names into names.
    static std::vector<int> NamesInProject(const std::vector<Row>& rows, const KxAxesFacade& axes, QString* names);

    /// Checks the request (telling the first refusal) and, when it passes, converts the polylines in one undo
    /// group of the project; each new alignment becomes the active one in turn.
    Outcome Run(KxProject& project, KxAxesFacade& axes, const Request& request);

private:
    bool CheckRadius(double radius, bool limited, double limit, unsigned message);
    void Convert(KxProject& project, KxAxesFacade& axes, const Request& request, double hz, double vt,
                 Outcome& outcome);

    KxFeedback& m_feedback;
    unsigned m_helpId;
};
