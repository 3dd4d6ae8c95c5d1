#pragma once
// KxProfileNewPlans: the work of the new cross-section plans (task 33187): the reference alignments on offer (those
// of the open projects and the profile pool's copies, each name once), the station list of a text, the suggested
// reference height from the alignment's gradient, the checks before anything is made and the making of one empty
// cross-section plan per station, each with its own sheet, in the drawing document's profile pool. The dialog
// (KxProfileNewDialog) reads the fields and shows the results; nothing is written to a project.
//
// Messages go through the feedback as QueryBox boxes of module "DrawProf" with the dialog's help id and picture
// 1085: 11763 no alignment, 11764 stations outside the alignment, 11765 profiles that exist already, 11766 a scale
// below 1 : 10. A plan that the pool cannot adopt (no copy of its profile) is skipped with a note in the error file.
//
// UI thread only.

#include <QString>

#include <vector>

class KxAxis;
class KxDrawDoc;
class KxFeedback;
class KxProfilePool;
class KxProject;

class KxProfileNewPlans
{
public:
    static constexpr unsigned kHelpId = 11760;
    static constexpr unsigned kPicture = 1085;
    static constexpr unsigned kNoAxisText = 11763;
    static constexpr unsigned kOutsideText = 11764;
    static constexpr unsigned kExistingText = 11765;
    static constexpr unsigned kScaleText = 11766;
    static constexpr unsigned kPlanRefusedText = 11877;
    /// The note when the pool refuses an intermediate profile's plan.
    static constexpr unsigned kInterRefusedText = 11878;
    /// The smallest scale denominator.
    static constexpr double kSmallestScale = 10.0;
    /// How far a station may lie beyond the alignment's ends (m).
    static constexpr double kRangeTolerance = 0.001;
    static QString Module();

    /// One reference alignment on offer: the alignment, its project (null for a copy of the profile pool) and
    /// its name.
    struct Axis
    {
        KxAxis* axis = nullptr;
        KxProject* project = nullptr;
        QString name;
    };
    /// What OK hands over: the alignment, the stations in their order, the scale denominators along the section
    /// and in height, the reference height (m), whether each plan takes it from the gradient, the output kind (0
    /// standard, 1 by the control file) and the control file.
    struct Request
    {
        Axis axis;
        std::vector<double> stations;
        double scale = 100.0;
        double heightScale = 100.0;
        double refHeight = 0.0;
        int fromGradient = 0;
        int outputKind = 0;
        QString controlFile;
    };

    /// The alignments of the open projects in document order, then those of the pool (may be null): a name met
    /// again (first 16 characters) replaces the listed one only when it has more horizontal and more vertical
    /// elements.
    static std::vector<Axis> ListAxes(const KxProfilePool* pool);
    /// The stations of the text, separated by ";" (empty parts skipped; "1+000.000" reads 1000).
    static std::vector<double> ParseStations(const QString& text);
    /// The reference height for the elevation at the height scale denominator: elevation - (2 n / 100 + 2) + 0.5,
    /// cut to a whole number.
    static double RefHeightOf(double elevation, double heightScale);
    /// The suggested reference height from the lowest gradient elevation over the stations; false (height kept)
    /// when the alignment has no elevation at any of them.
    static bool SuggestRefHeight(const KxAxis& axis, const std::vector<double>& stations, double heightScale,
                                 double& height);
    /// The station range of the alignment; false without one.
    static bool GetStationRange(const KxAxis& axis, double& first, double& last);
    /// A station text with the decimals ("1+000.000").
    static QString FormatStation(double station, int decimals);
    /// The text of 11765's entry when a cross section of the alignment exists at the station in an open project
    /// ("%s / %s / %s": station, alignment, project) or as a plan of the pool ("%s / %s"); empty otherwise.
    static QString FindExistingProfile(double station, const QString& axisName, const KxProfilePool* pool);
    /// The checks of OK (messages through the feedback), then one plan per station with the document's id, each
    /// on its sheet, the new sheets checked. The number of plans made; -1 when a check refused.
    static int Make(KxDrawDoc& doc, const Request& request, KxFeedback& feedback);

private:
    static bool Check(const KxProfilePool* pool, const Request& request, KxFeedback& feedback);
    static int MakePlan(KxDrawDoc& doc, const Request& request, double station, int id, KxFeedback& feedback);
};
