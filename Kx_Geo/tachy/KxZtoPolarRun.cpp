/*
 * Takes a raw file through gated steps that share the stations held in KxRawData. Preload leaves
 * the stamp that Check demands, Check leaves stations selected and loaded for Reduce, and the
 * status kept by Run decides whether TakeOver stores anything. Selection, readings and reduced
 * values travel between the steps inside the station objects, so the same data object has to serve
 * all of them. Warnings are summed over loading and reduction.
 */
#include "tachy/KxZtoPolarRun.h"

#include "app/KxReports.h"
#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"
#include "obsmodel/KxObsStation.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxFeedback.h"

namespace
{
/// The question when the distances of a united station cannot be averaged.
constexpr unsigned kUniteQuestion = 21877;
/// The share of the progress that loading takes (percent); the reductions take the rest.
constexpr double kLoadShare = 25.0;
} // namespace

KxZtoPolarRun::KxZtoPolarRun(KxRawData& data, KxFeedback& feedback, KxReports* reports)
    : m_data(data), m_feedback(feedback), m_reports(reports)
{
}

KxReports& KxZtoPolarRun::Reports() const
{
    return kxtachy::ReportsOr(m_reports);
}

bool KxZtoPolarRun::Preload(const QString& path)
{
    // Dropped first, so that after a failed pre-read Run answers kNoPreload instead of working
    // with an older stamp.
    m_stamp.reset();
    m_path = path;
    if (!m_data.Preload(path, 0, &m_hasTime, &m_hasBar, nullptr, 1))
        return false;
    m_stamp = KxRawFileStamp::Take(path);
    return m_stamp.has_value();
}

std::vector<QString> KxZtoPolarRun::SortedNames() const
{
    std::vector<QString> names;
    for (int64_t i = 0; i < m_data.GetStationCount(); ++i)
        names.push_back(m_data.GetStation(m_data.GetSortedIndex(i))->GetName());
    return names;
}

bool KxZtoPolarRun::Select(const std::vector<bool>& ticked)
{
    bool any = false;
    for (int64_t i = 0; i < m_data.GetStationCount(); ++i) {
        // Places beyond the end of the ticked list count as not ticked. Every station is set
        // either way, which clears the selection of an earlier run.
        const bool on = i < static_cast<int64_t>(ticked.size()) && ticked[i];
        m_data.GetStation(m_data.GetSortedIndex(i))->Select(on);
        any = any || on;
    }
    return any;
}

KxZtoPolarRun::Status KxZtoPolarRun::Run(const KxZtoPolarOptions& options)
{
    m_last = Check(options);
    if (m_last == kDone)
        m_last = Reduce(options);
    return m_last;
}

KxZtoPolarRun::Status KxZtoPolarRun::Check(const KxZtoPolarOptions& options)
{
    m_warnings = 0;
    if (!m_stamp)
        return kNoPreload;
    // A file that can no longer be stamped gives an empty value, which differs from the kept stamp
    // and so also counts as changed.
    if (KxRawFileStamp::Take(m_path) != m_stamp)
        return kChanged;
    // Selecting comes before uniting, because the ticks refer to places in the list as it was
    // shown.
    if (!Select(options.ticked))
        return kNoStation;
    if (options.unite)
        m_data.UniteStations();
    int64_t loadWarnings = 0;
    if (m_data.PostLoad(options.fDate, options.fTime, 0, kLoadShare, &options.params, m_hasBar, &loadWarnings) != 1)
        return kNotLoaded;
    // Damaged records of the file were told when it was pre-read; the run's summary counts them with its own.
    m_warnings = loadWarnings + m_data.GetDamagedRecordCount();
    return kDone;
}

KxZtoPolarRun::Status KxZtoPolarRun::Reduce(const KxZtoPolarOptions& options)
{
    std::vector<KxRawStation*> stations;
    for (int64_t i = 0; i < m_data.GetStationCount(); ++i) {
        KxRawStation* s = m_data.GetStation(options.sort ? m_data.GetSortedIndex(i) : i);
        if (s->IsSelected())
            stations.push_back(s);
    }
    KxReports& reports = Reports();
    // Three stations get 25 percent each and start at 25, 50 and 75.
    const double step = (100 - kLoadShare) / static_cast<double>(stations.size());
    double at = kLoadShare;
    int carry = 0;
    bool asked = false;
    for (KxRawStation* station : stations) {
        if (!m_feedback.Progress(station->GetName().trimmed()))
            return kCancelled;
        station->SetPath(m_path);
        station->SetReports(&reports);
        if (options.tolerances)
            station->SetTolerances(*options.tolerances);
        // What a station hands back after its reduction is passed on to the next one; the first
        // starts with 0.
        station->SetStartListed(carry);
        // Each way out of the loop body from here on has to call EndSumReport, the cancelling ones
        // too.
        reports.StartSumReport();
        // A failed reduction ends the run as cancelled. Stations reduced before it keep their
        // state, but TakeOver then refuses them all.
        if (!station->Reduce(options.list, options.listHeights, 1, options.z100dh, at, step)) {
            reports.EndSumReport(QString());
            return kCancelled;
        }
        // Read while the sum report of this station is still open.
        m_warnings += reports.GetSumCount(2);
        // The station itself tells of its distances: the messages reach the writer formatted, without their
        // string number.
        if (station->HasUnaveragedDistances() && options.unite && !asked) {
            KxQuestion question;
            question.module = QStringLiteral("RawDlgs");
            question.helpId = 21880;
            question.picture = 1090;
            question.flags = 10;
            question.textId = kUniteQuestion;
            question.args = {QString(station->GetName()).remove(u' ')};
            // Answer 1 holds for all later stations of the run; any other answer cancels it.
            if (m_feedback.Ask(question) != 1) {
                reports.EndSumReport(QString());
                return kCancelled;
            }
            asked = true;
        }
        reports.EndSumReport(QString());
        carry = station->SetStartListed(0);
        at += step;
    }
    return kDone;
}

int64_t KxZtoPolarRun::TakeOver(KxObsData& store, KxObsUndoLog* undo)
{
    if (m_last != kDone)
        return 0;
    if (undo)
        undo->StartGroup();
    int64_t taken = 0;
    for (int64_t i = 0; i < m_data.GetStationCount(); ++i) {
        KxRawStation* station = m_data.GetStation(i);
        // Stations left unselected or with a state below 2 are passed over without a message.
        if (!station->IsSelected() || station->GetState() < 2)
            continue;
        KxObsStation observed(nullptr, *station);
        if (!observed.LoadRawStation(*station))
            continue;
        observed.CheckSingleAzimuth(false, m_feedback);
        // Counted after the azimuth check, so a station without targets at this point does not
        // replace anything in the store.
        if (observed.GetTargetCount() == 0)
            continue;
        store.ReplaceStation(-1, observed.Record(), -1, undo);
        ++taken;
    }
    if (undo)
        undo->CloseGroup();
    return taken;
}
