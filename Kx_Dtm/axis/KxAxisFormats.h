#pragma once
// KxAxisFormats: the alignment file formats as the alignment collection reaches them - the file dialogs that choose
// files and a format (format codes 2000 to 2019) and the readers and writers of the formats. The collection keeps
// the order of a load or a save (which files, how many at once, which alignments, its messages); a format only reads
// and writes. The program installs its formats with KxAxesFacade::SetFormats; without them the interactive loading
// and saving say that they are not available, and of the files only the native one (code 2000, which the project
// reads and writes) is read and written, by the collection itself.
//
// UI thread only.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;

/// What the load dialog gave: the selected paths in the dialog's order and the code of the chosen format.
struct KxAxisLoadChoice
{
    QStringList paths;
    int format = 0;
};

/// What the save dialog gave: the path, the code of the chosen format and whether only the selected (or the
/// active) alignments are saved.
struct KxAxisSaveChoice
{
    QString path;
    int format = 0;
    bool selectedOnly = false;
};

/// What the save dialog is shown with: the proposed path, the number of alignments, the number of selected ones and
/// the name of the active one (empty when none).
struct KxAxisSaveRequest
{
    QString proposal;
    long long count = 0;
    long long selected = 0;
    QString active;
};

/// What a reader hands over beside one of the alignments it read, for the collection to apply once the alignment is
/// in it: its station gaps (triples east, north, station from there on; they become station equations) and its
/// superelevation stretches (a pavement book of the alignment's name).
struct KxAxisLoadAddition
{
    const KxAxis* axis = nullptr;
    std::vector<double> gaps;
    std::vector<double> superStations;
    std::vector<double> superEndStations;
    std::vector<double> superStartValues;
    std::vector<double> superEndValues;
    std::vector<int> superSides;
    /// 0 one-sided by the side, 1 rotated about the axis.
    unsigned superMode = 0;
    double superWidth = 0.75;
};

class KxAxisFormats
{
public:
    /// The codes of the formats, as the type registry lists them.
    static constexpr int kNative = 2000;
    static constexpr int kReb040 = 2002;
    static constexpr int kGedo = 2004;

    virtual ~KxAxisFormats() = default;

    /// The multi-selection load dialog over the alignment formats, starting at the file name; false when cancelled.
    virtual bool ChooseLoadFiles(const QString& current, KxAxisLoadChoice& choice) = 0;
    /// The modal options of REB data type 040 (three values); false when cancelled.
    virtual bool AskReb040Options(int options[3]) = 0;
    /// The save dialog; false when cancelled.
    virtual bool ChooseSaveFile(const KxAxisSaveRequest& request, KxAxisSaveChoice& choice) = 0;
    /// The modal alignment table in which the user picks the one alignment to save: its index among the names, -1
    /// when cancelled.
    virtual long long ChooseOneAxis(const QStringList& names) = 0;
    /// Reads the alignments of the file in the format (with the three option values) and appends them to `axes`;
    /// 1 on success, 0 on failure after telling the feedback why.
    virtual int ReadFile(const QString& path, int format, const int options[3], KxFeedback& feedback,
                         std::vector<std::unique_ptr<KxAxis>>& axes) = 0;
    /// Writes the alignments into the file in the format; 1 on success, 0 on failure after telling the feedback.
    virtual int WriteFile(const QString& path, int format, const std::vector<const KxAxis*>& axes,
                          KxFeedback& feedback) = 0;

    /// What the last ReadFile handed over beside its alignments (taken: a second call answers nothing).
    virtual std::vector<KxAxisLoadAddition> TakeLoadAdditions() { return {}; }
    /// The closing text of the load command's summary report that the last ReadFile names (0: the command's own).
    virtual unsigned TakeClosingText() { return 0; }

    /// 1 for the formats that read one file at a time.
    static bool ReadsOneFile(int format);
    /// 1 for the formats that can only be read.
    static bool IsLoadOnly(int format);
    /// 1 for the formats that hold one alignment per file.
    static bool HoldsOneAxis(int format);
};
