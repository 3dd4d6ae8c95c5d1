#pragma once
// KxPointTransBatch: the batch file of the point file transformation: its check, which writes a report line
// (sender "AllTran", with the line number) for every comment and every fault, and its valid entries.
//
// A line is cut at every double quote: part 1 the input file, part 3 the output file, part 4 the switches (blanks
// trimmed; an "a" or "A" after the first character appends to the output), part 5 the input type and part 7 the
// output type, each written as its filter description; the other parts are not read. An empty line or one that
// starts with "!" is a comment. An input that does not exist is looked for in the batch file's folder; an output
// without folder goes into the input's folder. An output that is the input (also through another path or a link)
// or one of the run's inputs is refused: a batch never writes over a file it still has to read.
//
// UI thread only (the file objects are).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxReports;
class KxStdType;

class KxPointTransBatch
{
public:
    /// Kinds of the two sides: 0 geographic (registry group 3), 1 national grid (group 0).
    enum Kind : int
    {
        kGeographicKind = 0,
        kNationalKind = 1
    };

    struct Entry
    {
        std::int64_t line = 0; ///< line number in the batch file, from 1
        QString input;
        unsigned inputType = 0;
        QString output;
        unsigned outputType = 0;
        int openMode = 4;  ///< 4 new file, 5 append
        int inputForm = 2; ///< 0 geocentric, 1 latitude/longitude, 2 national grid
        int outputForm = 2;
    };

    /// One report line of the check.
    struct Finding
    {
        std::int64_t line = 0; ///< 0 for the batch file as a whole
        int severity = 1;      ///< 1 note, 2 warning
        QString text;          ///< the message as written
    };

    struct Result
    {
        std::vector<Entry> entries;
        std::vector<Finding> findings;
        std::int64_t warnings = 0; ///< report lines of severity 2
        QStringList dialogTypes;   ///< filter descriptions of national types that would show a dialog, each once
        bool opened = false;       ///< the batch file could be read
    };

    /// registry: the file-type registry (not owned); the kinds of input and output.
    KxPointTransBatch(KxStdType* registry, int inputKind, int outputKind);

    /// Where the findings go (not owned); null: none are written (the counts still are).
    void SetReports(KxReports* reports) { m_reports = reports; }
    /// Receives the questions of the file objects tried (not owned); null: KxFeedback::Silent().
    void SetFeedback(KxFeedback* feedback) { m_feedback = feedback; }

    /// Reads and checks every line of the batch file.
    Result Check(const QString& batchPath);

    /// The parts of a line cut at every double quote (part 0 before the first quote).
    static QStringList SplitLine(const QString& line);
    /// The open mode of a switch text: 5 when an "a" (any case) stands after its first character, else 4.
    static int OpenModeOf(const QString& switches);

private:
    /// The entry of one line; false (after its report line) when the line is none.
    bool CheckLine(const QString& text, std::int64_t number, const QString& batchFolder, Result& result);
    bool CheckFiles(const QStringList& parts, std::int64_t number, const QString& batchFolder, Entry& entry,
                    Result& result);
    bool CheckTypes(const QStringList& parts, std::int64_t number, Entry& entry, Result& result);
    /// The type of a side by its filter description (or the default for an empty one); false after the report
    /// line when it is unknown or cannot be used in batch runs.
    bool TypeOf(const QString& desc, int kind, bool input, const QString& path, std::int64_t number, unsigned& type,
                Result& result);
    unsigned DefaultType(int kind, const QString& path);
    /// The geographic type's position: 0, 1 or one of the user-defined ones.
    bool IsUsableGeographic(int index);
    /// Whether a national type reads (input, opening the file) or writes in batch runs; gathers types with a
    /// dialog.
    bool IsUsableNational(unsigned type, bool input, const QString& path, Result& result);
    void Report(int severity, Result& result, const QString& format, std::int64_t number, const QString& text);
    KxFeedback& Feedback() const;

    KxStdType* m_registry;
    int m_inputKind;
    int m_outputKind;
    KxReports* m_reports = nullptr;
    KxFeedback* m_feedback = nullptr;
};
