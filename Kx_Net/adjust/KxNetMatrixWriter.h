#pragma once
// KxNetMatrixWriter: the matrix file of an adjustment's first run - the list of unknowns, the design matrix A row by
// row with the chosen columns, the normal equations N with their right-hand side and the inverse Q with the solved
// unknowns - as the MATOUTPARAMS record asks. It reads the engine right after its first run (KxNetAdjustment::Adjust
// with firstRun): the rows are those of that build (KxNetAdjustment::VisitBuiltRows), N the equations with their
// datum conditions, Q one cofactor column at a time from the kept factor (u' solves, never a full inverse). Every
// row the engine builds is written, slope distances, zenith angles and baselines included, so that the file's A and
// weights give its N.
//
// The file is written beside the target (path + ".part") and renamed over it only when complete; a failed or
// stopped write leaves an existing file as it was. Before a file larger than kAskAbove bytes is begun the expected
// size is shown through the feedback and the user may decline.

#include "adjust/KxNetMatOutParams.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <string>

class KxFeedback;
class KxNetAdjustment;

class KxNetMatrixWriter
{
public:
    /// Files expected above this size (bytes) are asked for first, by default.
    static constexpr std::int64_t kAskAbove = std::int64_t(64) << 20;

    KxNetMatrixWriter(const KxNetAdjustment& adjustment, const MATOUTPARAMS& params);

    /// The decimal separator of the spreadsheet formatting (default: the user's).
    void SetDecimalSeparator(QChar separator) { m_separator = separator; }
    /// The size (bytes) above which the expected size is asked for before writing.
    void SetAskAbove(std::int64_t bytes) { m_askAbove = bytes; }
    /// An upper bound of the file's size (bytes): every line at its full width.
    std::int64_t ExpectedSize() const;
    /// Writes the file. 1 written (or nothing chosen: no file), 0 failed (noted in the error file), -1 declined or
    /// stopped by the user.
    int Write(const QString& path, KxFeedback& feedback);

private:
    class Sink;
    bool WriteUnknowns(Sink& sink) const;
    bool WriteDesignHeader(Sink& sink) const;
    bool WriteDesignRows(Sink& sink, bool& anyRow) const;
    bool WriteNormals(Sink& sink, KxFeedback& feedback) const;
    bool WriteInverse(Sink& sink, KxFeedback& feedback) const;
    /// Ends a line: spreadsheet conversion when chosen, trailing blanks removed.
    void Finish(std::string& line) const;

    const KxNetAdjustment& m_adjustment;
    MATOUTPARAMS m_params;
    QChar m_separator;
    std::int64_t m_askAbove = kAskAbove;
    mutable bool m_stopped = false; // the user stopped the last write
};
