#pragma once
// KxRawConvLog: the messages of one device conversion to the error file (module "RawFile", or "NivFile" for the
// levelling conversions): warnings (level 2), which are counted, and notes (level 1), which are not. Without a
// report writer the messages are only counted.

#include "platform/KxFormat.h"

#include <QString>
#include <cstdint>
#include <initializer_list>

class KxFile;
class KxRawFile;
class KxReports;

class KxRawConvLog
{
public:
    explicit KxRawConvLog(KxReports* reports, bool levelling = false) : m_reports(reports), m_levelling(levelling) {}

    /// Warning `id` of the conversion strings, formatted with the arguments.
    void Warn(unsigned id, std::initializer_list<kxw::FormatArg> args);
    /// Note `id`, formatted with the arguments.
    void Note(unsigned id, std::initializer_list<kxw::FormatArg> args);
    /// The end of a source file: warning 6361 when it gave no record, else its row of the reformat report.
    void EndOfFile(KxRawFile& target, const KxFile& source);
    /// The module named by the messages that follow instead of "RawFile" (a device format's own); empty: the usual.
    void SetModule(const QString& module) { m_module = module; }
    int64_t GetWarningCount() const { return m_warnings; }
    KxReports* GetReports() const { return m_reports; }

private:
    void Write(int level, unsigned id, std::initializer_list<kxw::FormatArg> args);

    KxReports* m_reports;
    bool m_levelling;
    QString m_module;
    int64_t m_warnings = 0;
};
