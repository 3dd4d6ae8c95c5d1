#pragma once
// KxNivPrepare: makes the choice of the levelling file dialog ready to read. A native levelling file is prepared
// by the levelling file itself; device files leave the list when they do not hold the format of the chosen
// levelling type (message 6545 names them), the maker's detector decides the variant of the rest, the option sheet
// of that variant (KxNivSheetDecision) decides the Z-file and the settings, the maker's levelling driver converts
// into it, and the Z-file written becomes the file that is read. Warnings are announced with their count (6542);
// a conversion that left no file or an empty Z-file is "nothing done". LandXML levelling files give the notice
// that the function is not implemented. UI thread only.

#include <QStringList>

class KxFeedback;
class KxNivFile;
class KxRawReformatDriver;
class KxReports;
struct KxZFileChoice;

class KxNivPrepare
{
public:
    /// Questions and sheets go through `feedback`; messages and the warning count to `reports` (may be null).
    KxNivPrepare(KxFeedback& feedback, KxReports* reports);

    /// 1 when a readable native levelling file stands under the file name of `file` (with the choice's point-code
    /// conversion); 0 when nothing was chosen, no file of the format remains, the sheet was not confirmed, the
    /// conversion failed or wrote nothing.
    int Prepare(KxNivFile& file, const KxZFileChoice& choice);
    /// Asks the feedback for the files and their type (KxZFileChoiceDecision: the levelling file dialog), then
    /// prepares that choice; 0 when nothing was chosen.
    int Prepare(KxNivFile& file);

    /// Removes the paths that do not hold the format of levelling type `nivType` (the detectors without their
    /// messages); the names of the first ten removed (then "...") are told with message 6545. 1 when a path remains.
    static int EliminateBad(unsigned nivType, QStringList& paths, KxFeedback& feedback);
    /// Whether the file holds the format of levelling type `nivType`.
    static bool HoldsFormat(unsigned nivType, const QString& path, KxFeedback& feedback);

private:
    /// The levelling type of the last file the family's detector recognises (with its messages); 0 for none.
    unsigned DetectVariant(const QStringList& files, unsigned nivType);
    int Reformat(KxRawReformatDriver& driver, QStringList& files, unsigned nivType, QString& zFile);

    KxFeedback& m_feedback;
    KxReports* m_reports;
};
