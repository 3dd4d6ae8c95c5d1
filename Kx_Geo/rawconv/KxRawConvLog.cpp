/*
 * Formats numbered texts and passes them to the report writer, with warnings counted on the way.
 * EndOfFile closes a source file with either a warning or its report row.
 */
#include "rawconv/KxRawConvLog.h"

#include "rawfile/KxRawFile.h"
#include "rawfile/KxRawTexts.h"

#include "app/KxReports.h"

void KxRawConvLog::Warn(unsigned id, std::initializer_list<kxw::FormatArg> args)
{
    // Counted before Write, which does nothing without a report writer, so the count holds either
    // way.
    ++m_warnings;
    Write(2, id, args);
}

void KxRawConvLog::Note(unsigned id, std::initializer_list<kxw::FormatArg> args)
{
    Write(1, id, args);
}

void KxRawConvLog::Write(int level, unsigned id, std::initializer_list<kxw::FormatArg> args)
{
    if (m_reports)
        m_reports->WriteError(level,
                              !m_module.isEmpty() ? m_module
                              : m_levelling       ? kxraw::NivModule()
                                                  : kxraw::RawModule(),
                              kxw::FormatV(kxraw::Text(id), args.begin(), static_cast<qsizetype>(args.size())));
}

void KxRawConvLog::EndOfFile(KxRawFile& target, const KxFile& source)
{
    if (target.GetLinesWritten() < 1)
        Warn(6361, {source.GetName()});
    else
        target.Report(source);
}
