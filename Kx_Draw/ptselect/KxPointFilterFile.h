#pragma once
// KxPointFilterFile: the point filter files (".FLT", default name "PKTFILTER.FLT") of the selection by point
// properties: a UTF-8 text file of comment lines ("!"), either one line "TAB=[KEY]|operator|value" per condition
// of the table and a line "CON=0" (AND) or "CON=1" (OR), or one line "TERM=<line>" per line of a typed term.
//
// A filter file is data only: its terms are never run, only handed to the term evaluator when the user selects.
// Reading is bounded (file size, line length, number of conditions, term length, nesting of parentheses) and a
// malformed file stops with its path, the line and the reason, leaving the filter as it was.
//
// Any thread (the messages go through the feedback handed in).

#include "ptselect/KxPointPropertySelection.h"

#include <QString>
#include <QStringList>
#include <vector>

class KxCoreServices;
class KxFeedback;

/// A filter as the dialog holds it: the definition (0 table, 1 text), the connector (0 AND, 1 OR), the rows and
/// the text (lines joined by CR LF).
struct KxPointFilter
{
    int definition = 0;
    int concatenate = 0;
    std::vector<KxPointPropertyRow> rows;
    QString text;
};

class KxPointFilterFile
{
public:
    static constexpr qint64 kMaxFileSize = 1 << 20;
    static constexpr int kMaxLineLength = 2000;
    static constexpr int kMaxRows = 200;
    static constexpr int kMaxTermLength = 8000;
    static constexpr int kMaxNesting = 32;

    /// Where and why a file was refused (line 0: the file as a whole).
    struct Error
    {
        QString file;
        int line = 0;
        QString reason;
    };

    /// The lines written for the filter after the file's header: the comment block with the path, then the
    /// table's complete rows and its connector, or the text's lines.
    static QStringList FilterLines(const QString& path, const KxPointFilter& filter, int attributeCount);
    /// Writes the file (through a temporary file beside it), headed by comment lines when the setting of `services`
    /// asks for them; 1, or 0 after a message.
    static int Save(const QString& path, const KxPointFilter& filter, int attributeCount, KxCoreServices& services,
                    KxFeedback& feedback);
    /// Reads the file into `filter` (table rows with the fields' display names); 1, or 0 when the file cannot
    /// be opened (nothing said) or is malformed (message with file, line and reason; `error` filled when given).
    /// `filter` is changed only on success.
    static int Load(const QString& path, int attributeCount, KxPointFilter& filter, KxFeedback& feedback,
                    Error* error = nullptr);
};
