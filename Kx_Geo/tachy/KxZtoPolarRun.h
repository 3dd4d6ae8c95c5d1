#pragma once
// KxZtoPolarRun: the conversion of raw total-station data to polar observations, without its dialog. Preload
// cuts the native raw Z-file into stations and stamps the file; Run checks that the file is still the one that
// was pre-read (size, modification time, content hash), selects the ticked stations (by their place in name
// order, as the station list shows them), optionally unites set-ups of one name, loads their readings and reduces
// each one (KxRawStation::Reduce) with the reduction lists and warnings through the report writer; TakeOver
// then puts every reduced station into the observation store as one undoable change.
//
// Progress and the one question of the run (distances of a united station that cannot be averaged) go through
// the feedback; the messages that end a refused run are the caller's (see Status). UI thread only.

#include "tachy/KxRawFileStamp.h"
#include "tachy/KxRawReading.h"
#include "tachy/KxRawTolerances.h"

#include <QString>
#include <optional>
#include <vector>

class KxFeedback;
class KxObsData;
class KxObsUndoLog;
class KxRawData;
class KxReports;

/// The options of one conversion (the option sheet's values).
struct KxZtoPolarOptions
{
    std::vector<bool> ticked; ///< by place in name order
    bool unite = false;       ///< set-ups of one station name are reduced as one
    bool sort = true;         ///< reduce and list in name order, else in file order
    int list = 1;             ///< write the reduction lists
    int listHeights = 0;      ///< list the heights too
    int z100dh = 0;           ///< zenith angles of 100 gon without distance give a height difference
    int fDate = 0;            ///< 0 dmy, 1 mdy, 2 ymd
    int fTime = 0;            ///< 0 HM, 1 HMS, 2 H
    KxRawParams params;
    /// The tolerances of the reductions; unset, those of the running program.
    std::optional<KxRawTolerances> tolerances;
};

class KxZtoPolarRun
{
public:
    enum Status : int {
        kDone = 1,        ///< every ticked station reduced (warnings: see GetWarningCount)
        kNotLoaded = 2,   ///< the readings could not be loaded (the loading reported why); nothing reduced
        kCancelled = 0,   ///< a reduction failed or the user stopped
        kChanged = -1,    ///< the Z-file changed since the pre-read (message 21876); pre-read again
        kNoStation = -2,  ///< no station ticked (message 21873)
        kNoPreload = -3,  ///< Run without a successful Preload
    };

    KxZtoPolarRun(KxRawData& data, KxFeedback& feedback, KxReports* reports);

    /// Pre-reads the Z-file (every observation) and stamps it; false when it cannot be read or holds nothing.
    bool Preload(const QString& path);
    /// The station names (16 characters) in name order, as the station list shows them.
    std::vector<QString> SortedNames() const;
    /// What the pre-read found: time records, subtense-bar readings (1 or 0).
    int HasTimeRecords() const { return m_hasTime; }
    int HasSubtenseBar() const { return m_hasBar; }
    Status Run(const KxZtoPolarOptions& options);
    /// Warnings of the last run: the damaged records of the pre-read file (not taken) and what loading and
    /// reducing wrote.
    int64_t GetWarningCount() const { return m_warnings; }
    /// Every selected reduced station into the store, one undo group; the number taken over. Nothing unless the
    /// last run was done.
    int64_t TakeOver(KxObsData& store, KxObsUndoLog* undo);

private:
    /// The checks, the selection and the loading; kDone when the reductions may start.
    Status Check(const KxZtoPolarOptions& options);
    bool Select(const std::vector<bool>& ticked);
    Status Reduce(const KxZtoPolarOptions& options);
    KxReports& Reports() const;

    KxRawData& m_data;
    KxFeedback& m_feedback;
    KxReports* m_reports;
    QString m_path;
    std::optional<KxRawFileStamp> m_stamp;
    int m_hasTime = 0;
    int m_hasBar = 0;
    int64_t m_warnings = 0;
    Status m_last = kNoPreload;
};
