#pragma once
// KxRawPrepare: makes the choice of the raw file dialog ready to read. A native Z-file is prepared by the raw
// file itself; device files of another raw type leave the list when their format does not match, the rest goes
// through the reformat driver of the type (its option sheet decides the Z-file), and the Z-file written becomes
// the file that is read. Warnings of the conversion are announced with their count; a conversion that left no
// file or an empty Z-file is "nothing done". The device types without a converter here give the notice that the
// function is not implemented. UI thread only.

class KxFeedback;
class KxRawFile;
class KxReports;
struct KxZFileChoice;

class KxRawPrepare
{
public:
    /// Questions and sheets go through `feedback`; messages and the warning count to `reports` (may be null).
    KxRawPrepare(KxFeedback& feedback, KxReports* reports);

    /// 1 when a readable native file stands under the file name of `file` (with the choice's point-code
    /// conversion); 0 when nothing was chosen, no file of the format remains, the sheet was not confirmed, the
    /// conversion failed or wrote nothing.
    int Prepare(KxRawFile& file, const KxZFileChoice& choice);
    /// Asks the feedback for the files and their type (KxZFileChoiceDecision: the raw file dialog), then
    /// prepares that choice; 0 when nothing was chosen.
    int Prepare(KxRawFile& file);

private:
    KxFeedback& m_feedback;
    KxReports* m_reports;
};
