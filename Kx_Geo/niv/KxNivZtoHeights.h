#pragma once
// KxNivZtoHeights: the conversion of the project's levelling file ("Z-Datei") to results - the height
// differences of its sections for the observations, optionally the heights of the named points (computed, and
// optionally stored in the project) and optionally profiles from profile sights - without the dialog that gathers
// its options (niv/ui/KxZtoHeightsDialog answers KxNivZtoHeightsDecision).
//
// The limits come from three settings lines of section "NA:TASKEL" (74 characters: a bar, a value field of nine
// characters, a bar and a description): "NA07" the limit of the difference between the sums of back and fore sight
// distances of the simple report, "NA08" that of the two-scale report, "NA11" the limit between back and fore
// sight of one set-up. The precision is the standard deviation of levelling in mm per square root of km.
//
// KxNivData::RunZtoHeights (defined in KxNivZtoHeights.cpp) reads the file's structure, asks the decision and
// keeps its compare option in the data; the observation store then takes the evaluated sections over.

#include "niv/KxNivParams.h"
#include "niv/KxNivTitle.h"
#include "utilities/KxDecision.h"

#include <QString>
#include <cstdint>

class KxFeedback;
class KxIntArray;
class KxNivData;
class KxProject;
class KxStaves;

/// The conversion dialog's question: which results to compute from the levelling data, with which limits. A
/// decision that nobody takes converts nothing (accepted stays false).
class KxNivZtoHeightsDecision : public KxDecision
{
public:
    /// The conversion dialog "Nivellement importieren".
    static constexpr unsigned kDialogId = 22100;

    explicit KxNivZtoHeightsDecision(KxNivData& levellingData)
        : KxDecision(kDialogId, QStringLiteral("Nivellement importieren")), data(levellingData)
    {}

    KxNivData& data;                ///< pre-read; the run evaluates it
    bool hasProjectHeights = false; ///< the project has at least one point with a height
    bool hasProfile = false;        ///< the file has profile sights (kind 28)
    bool backForeOnly = true;       ///< the file has no side shot and no profile sight (kinds 27, 28)
    KxStaves* staves = nullptr;     ///< the data's staff table and used staff numbers
    KxIntArray* usedStaves = nullptr;

    bool accepted = false;     ///< a conversion was run (whatever its result)
    bool compare = false;      ///< compare forward and backward runs afterwards
    bool addIdentical = false; ///< keep repeated identical measurements
};

/// What one run converts, as the dialog gathered it.
struct KxNivZtoHeightsRun
{
    /// Heights: 0 none, 1 computed, 2 computed and stored in the project.
    enum HeightsMode : int
    {
        kNoHeights = 0,
        kComputeHeights = 1,
        kStoreHeights = 2,
    };
    /// Report types: 0 none, 1 simple report (I), 2 two-scale report (II).
    enum Protocol : int
    {
        kNoProtocol = 0,
        kSimpleProtocol = 1,
        kTwoScaleProtocol = 2,
    };

    NIVPARAMS params;
    int protocol = kSimpleProtocol;
    bool heightDiffs = true;
    int heightsMode = kNoHeights;
    bool profiles = false;
    /// Cross-section points closer to the axis than this also form the longitudinal profile (m); 0 or negative:
    /// none.
    double axisTolerance = 0.1;
    bool longLines = true; ///< form lines as long as possible when reading
    bool sortLines = true; ///< evaluate the lines in name order
};

class KxNivZtoHeights
{
public:
    /// The settings lines of section "NA:TASKEL", in the order NA07, NA08, NA11.
    static constexpr int kLineCount = 3;
    static constexpr int kSumDiffLine1 = 0;
    static constexpr int kSumDiffLine2 = 1;
    static constexpr int kSetupDiffLine = 2;
    static constexpr int kLineWidth = 74;
    /// The settings section of the limits.
    static QString LimitsSection() { return QStringLiteral("NA:TASKEL"); }
    /// "NA07", "NA08", "NA11".
    static QString LineKey(int line);
    /// The default line, padded with blanks to 74 characters.
    static QString DefaultLine(int line);

    /// The limits: every value 0, then the sum-difference limits of report types 1 and 2 and the set-up limit
    /// from their value texts (m), sigmaKm the precision (mm per square root of km) / 1000. Report types 3 and 4
    /// stay 0 (their checks off).
    static NIVPARAMS BuildParams(const QString& sumDiff1, const QString& sumDiff2, const QString& setupDiff,
                                 const QString& precision);
    /// Whether sigmaKm is usable: at least a tenth of the height tolerance (m) the caller takes from the precision
    /// level.
    static bool HasPrecision(const NIVPARAMS& params, double heightTolerance);
    /// The reading mode of the run: 1 form lines as long as possible, + 2 end a line at a point with a project
    /// height (when heights are computed).
    static int PreloadMode(const KxNivZtoHeightsRun& run);

    /// The run: reads the file's structure anew (its result is not needed: the evaluation loads what it finds),
    /// then evaluates with the run's options, the report title and the feedback's progress. 1 for a completed
    /// run, 0 for a stopped or failed one; `warnings` receives the number of warnings written.
    static int Run(KxNivData& data, const KxNivZtoHeightsRun& run, const KxNivLabelMap& labels, KxFeedback& feedback,
                   std::int64_t& warnings);
    /// Whether the project has at least one point with a height (false without a project).
    static bool HasProjectHeights(const KxProject* project);
};
