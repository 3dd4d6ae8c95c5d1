#pragma once
// KxPointTransRun: one run of the point file transformation over its files (one, or the valid entries of a batch
// file): each file read, transformed and written by KxPointFileTrans, its row in the list "Trans.CoorFiles"
// ($FILE1, $TYPE1, $FILE2, $TYPE2, PTCOUNT), and at the end the total (message 23553) or that nothing was done.
// The report title is the caller's (it depends on the dialog's transformation panel).
//
// A file that is stopped (cancel, failed write) ends only itself; a file that does not open, or a type without
// file object, ends the run without list and total.
//
// UI thread only (the file objects are).

#include "filetrans/KxPointFileTrans.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxReports;
class KxStdType;

class KxPointTransRun
{
public:
    struct Result
    {
        bool completed = false; ///< every file was tried (the run was not ended by a file that did not open)
        std::int64_t files = 0; ///< files read to their end
        KxPointFileTrans::Counts points;
    };

    /// registry: the file-type registry; transformation: the configured point chain (not owned, both).
    KxPointTransRun(KxStdType* registry, const KxPointFileTrans& transformation);

    /// The list's rows go here (not owned); null: no list.
    void SetReports(KxReports* reports) { m_reports = reports; }
    /// The total and the progress go here (not owned); null: KxFeedback::Silent().
    void SetFeedback(KxFeedback* feedback) { m_feedback = feedback; }
    /// true: the entries come from a batch file (trace lines per entry).
    void SetBatch(bool batch) { m_batch = batch; }

    Result Run(const std::vector<KxPointFileTrans::Job>& jobs);

private:
    KxFeedback& Feedback() const;
    /// The type's display name in the registry (geographic types first, then the point types).
    QString Description(unsigned type) const;
    void ReportRow(const KxPointFileTrans::Job& job, std::int64_t points) const;
    void ReportTotal(const Result& result) const;

    KxStdType* m_registry;
    const KxPointFileTrans& m_transformation;
    KxReports* m_reports = nullptr;
    KxFeedback* m_feedback = nullptr;
    bool m_batch = false;
};
