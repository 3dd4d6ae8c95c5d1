#pragma once
// KxDtmDiffModelRun: what "OK" of the difference-model and volume task does, without its dialog - the earlier
// survey (another project's model or the horizontal plane) against the own model (the later survey): the check that
// the two models overlap at all, the difference model or the volumes with their list (KxDtmFacade::
// BuildDifferenceModel), and after a volume run the REB 22.013 output - the checks, their warning and the file.
//
// Questions, messages and progress go through the feedback handed in. UI thread only.

#include "facade/KxDtmFacade.h"

#include <QString>

class KxFeedback;
class KxReports;
class KxStdType;

class KxDtmDiffModelRun
{
public:
    /// "Die beiden DGM überlappen sich nicht.\n\nPrüfen Sie bitte die Koordinatensysteme."
    static constexpr unsigned kNoOverlap = 16395;

    /// The choices of the dialog.
    struct Choice
    {
        /// 0 the difference model, 1 the volumes.
        int mode = 0;
        /// The earlier survey's model; null: the horizontal plane at planeHeight.
        KxDtmFacade* earlier = nullptr;
        double planeHeight = 0.0;
        /// Height shifts (m) added to the earlier and the later survey.
        double earlierShift = 0.0;
        double laterShift = 0.0;
        /// "&Außengrenze berücksichtigen" and "Aussparungsflächen berücksichtigen" of each survey.
        bool borderEarlier = false;
        bool borderLater = false;
        bool holesEarlier = false;
        bool holesLater = false;
        /// 0 the standard report, 1 the detailed one (against another model only).
        int reportKind = 0;
        /// "&Neue Schnittpunkte (DM) einbauen", "Schnittlinie hinzufügen".
        bool newPoints = true;
        bool cutLine = false;
        /// "Erzeuge &Datenarten nach REB 22.013" (volumes only).
        bool reb = false;
    };

    /// How a run ended.
    enum class Outcome
    {
        /// The models do not overlap (said so); nothing was computed, the dialog stays.
        kNoOverlap,
        /// The computation did not come through (stopped, refused or failed; said by the computation).
        kFailed,
        /// Computed; the REB output (when asked for) written or refused by its checks.
        kDone,
        /// Computed, but the user stopped the pairing of the REB points: no file.
        kRebStopped
    };

    /// The plane height proposed for the own model: the middle of its height range (m); 0 without a range.
    static double ProposedPlaneHeight(KxDtmFacade& own);
    /// Whether the extents of both models overlap (each restricted to its outer border when its survey respects
    /// it); always true against the plane.
    static bool Overlaps(KxDtmFacade& own, const Choice& choice);
    /// The options of the computation: against the plane the first height is the plane's, and the report kind is
    /// the standard one; the difference-model task lists nothing.
    static KxDtmVolumeOptions Options(const Choice& choice);
    /// The run. rebPath: the file of the REB output (when asked for); date and time: as the file's header writes
    /// them. reports: the list writer (null: no list); registry: the file types that make the point files of the REB
    /// output (null: it cannot be written).
    static Outcome Run(KxDtmFacade& own, const Choice& choice, const QString& rebPath, const QString& date,
                       const QString& time, KxReports* reports, KxStdType* registry, KxFeedback& feedback);

private:
    /// The REB checks, their warning and the file; false when the pairing was stopped.
    static bool WriteReb(KxDtmFacade& own, const Choice& choice, const QString& rebPath, const QString& date,
                         const QString& time, KxStdType* registry, KxFeedback& feedback);
};
