#pragma once
// KxObsLevelLoad: the observations from levelling data. Every section of every line of the data becomes a station
// of levelled height differences (KxObsStation::LoadNivPart). The new stations are first checked among themselves
// with the held stations set aside: sorted, bound to the points, reduced, compared forward and backward when the
// data asks for it, shown and positioned. Then they are added after the held ones with the identity check, so that
// levelling loaded twice adds nothing and names every refused station in the error file. Afterwards only the
// levelled stations (every target a levelled distance and height difference) are selected and reduced again, and
// when any station was refused or a damaged record of the file was not taken the user is told to read the error
// file (21295).
//
// What the store cannot do itself (the selection dialog, the uniting, the check, the view, the project's name)
// comes through Steps, which the geodetic part of the project gives.

#include <QList>
#include <QString>
#include <cstdint>

class KxFeedback;
class KxNivData;
class KxObsData;
struct KxObsStationRecord;

class KxObsLevelLoad
{
public:
    /// The project's side of a levelling load; each step does nothing by default.
    class Steps
    {
    public:
        virtual ~Steps() = default;
        /// Chooses and reads the levelling data; false when cancelled.
        virtual bool Select(KxNivData& data, KxFeedback& feedback);
        /// Saves the held observations when the user asks for it before they are replaced; true when saved.
        virtual bool Save() { return false; }
        /// Unites the selected stations with the tolerances of distances, directions, height differences and
        /// zenith angles (-1: not merged).
        virtual void Reduce(KxObsData& /*store*/, double /*distance*/, double /*direction*/, double /*height*/,
                            double /*zenith*/)
        {}
        /// Compares the levelled stations forward and backward.
        virtual void Check(KxObsData& /*store*/) {}
        /// Switches the display of observations on and positions the stations.
        virtual void Show(KxObsData& /*store*/) {}
        /// Shows the reports' list file.
        virtual void ShowList() {}
        /// Names the project after the levelling file.
        virtual void SetName(const QString& /*path*/) {}
    };

    /// The whole load: the store's load check, the selection, the stations of the data's sections added. 0 when
    /// the store may not be loaded, the selection was cancelled or the data has no lines; else 1 (also when
    /// nothing was added). Damaged records of the file bring the summary 21295 also when nothing was added.
    static int Load(KxObsData& store, KxNivData& data, Steps& steps, KxFeedback& feedback);
    /// The stations made from the sections added as above; `check` asks for the forward and backward comparison,
    /// `readErrors` counts the damaged records told while the file was read. 1 when the stations were processed
    /// (also when none was added), 0 when there are none.
    static int AddLevelStations(KxObsData& store, const QList<KxObsStationRecord>& parts, bool check, Steps& steps,
                                KxFeedback& feedback, std::int64_t readErrors = 0);
};
