#pragma once
// KxRebColumnsDecision: the column assignment of a REB 001 or 030 file that the user confirms in its dialog before
// the file is read or written. It carries the file (for the sample record), whether it is being loaded, and the
// ranges, which the dialog shows and answers; the file applies the answered ranges.

#include "reb/KxRebColumnRanges.h"
#include "utilities/KxDecision.h"

class KxRebColumnFile;

class KxRebColumnsDecision : public KxDecision
{
public:
    KxRebColumnsDecision(KxRebColumnFile& file, bool loading, const KxRebColumnRanges& ranges);

    KxRebColumnFile& GetFile() const { return m_file; }
    bool IsLoading() const { return m_loading; }
    /// The ranges shown; the answer when the dialog was confirmed.
    KxRebColumnRanges ranges;

private:
    KxRebColumnFile& m_file;
    bool m_loading;
};
