#pragma once
// KxDxfFileTrans: the DXF file transformation without its dialog: the output name proposed for an input, the
// check that an output is not its input (also through another path or a link), the batch file check, and the run
// of one file through KxDxfTransLink, written to a temporary file that replaces the output only when the whole
// file was copied. The counts of a run add up over its files.
//
// Calling order: construct with the feedback and the reports; SetDatums or SetTransformation; SetHeights; then
// RunFile for each file (the scale check is due for each file until one file was transformed). UI thread only.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxDatum;
class KxFeedback;
class KxReports;
class KxTransformation;

class KxDxfFileTrans
{
public:
    /// One valid line of a batch file.
    struct BatchEntry
    {
        std::int64_t line = 0;
        QString input, output;
        bool exists = false; ///< the output exists already (23546)
    };
    /// RunFile's answers.
    enum class Result
    {
        Done,       ///< copied (transformed or not)
        Stopped,    ///< the reading stopped (cancel, the scale question, a system that cannot transform)
        CannotOpen, ///< the input or the output cannot be opened
    };

    KxDxfFileTrans(KxFeedback& feedback, KxReports* reports);

    void SetDatums(const KxDatum* source, const KxDatum* target);
    void SetTransformation(const KxTransformation* transformation) { m_pTransformation = transformation; }
    /// mode 0 keep, 1 transform, 2 shift; the except heights as text ("0.0;-999.0").
    void SetHeights(int mode, double shift, const QString& except);
    void SetBatchMode(int batch) { m_bBatch = batch; }

    /// The input's folder, its name without extension, then "T.DXF".
    static QString OutputName(const QString& input);
    /// Whether both names reach the same file: the same path once links and "." or ".." are resolved, or the
    /// same file under two names (hard links).
    static bool IsSameFile(const QString& a, const QString& b);
    /// The numbers of the except text split at ";", ascending, a value within 1e-8 of one taken only once.
    static std::vector<double> ParseExceptHeights(const QString& text);

    /// Checks every line of the batch file into the reports (module "AllTran", with the line number) and gives
    /// the valid entries; `existing` receives the names (without folder) of outputs that exist, one a line.
    static std::vector<BatchEntry> CheckBatch(const QString& batchFile, KxReports* reports, QString* existing);

    /// Copies one file. Progress goes to the feedback (a stop ends the copy; the output is then left as it was).
    Result RunFile(const QString& input, const QString& output);

    int GetFileCount() const { return m_files; }
    std::int64_t GetPointCount() const { return m_points; }
    std::int64_t GetHeightCount() const { return m_heights; }
    std::int64_t GetExtrusionCount() const { return m_extrusions; }

private:
    KxFeedback& m_feedback;
    KxReports* m_pReports;
    const KxDatum* m_pSource = nullptr;
    const KxDatum* m_pTarget = nullptr;
    const KxTransformation* m_pTransformation = nullptr;
    int m_heightMode = 0;
    double m_heightShift = 0.0;
    std::vector<double> m_except;
    int m_bBatch = 0;
    bool m_bScaleCheckDue = true;
    int m_files = 0;
    std::int64_t m_points = 0, m_heights = 0, m_extrusions = 0;
};
