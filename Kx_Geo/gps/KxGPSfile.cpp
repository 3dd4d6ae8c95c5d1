// KxGPSfile: the baseline table, the reader registry and the conversion of the chosen files.

#include "gps/KxGPSfile.h"

#include "app/KxReports.h"
#include "fieldrep/KxGpsType.h"
#include "gps/KxGpsDataTexts.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>
#include <new>

namespace KxGPSfileSteps
{
struct ReaderEntry
{
    KxGPSfile::Reader reader;
    // May be empty, because registration makes it optional; Convert tests it before the call.
    KxGPSfile::SortedReport sortedReport;
};

// A function-local static is built on the first call, so a registration made during static
// initialization of another source file finds a constructed table whatever the initialization
// order.
QHash<unsigned, ReaderEntry>& Readers()
{
    static QHash<unsigned, ReaderEntry> readers;
    return readers;
}

/// The type that no conversion reads: the set-out protocol of the Trimble data collector.
constexpr unsigned kTrimbleDcType = 21;
} // namespace KxGPSfileSteps

// Both pointers are kept but not owned, so the objects behind them must outlive this one.
KxGPSfile::KxGPSfile(const KxDatum* datum, KxFeedback* feedback) : m_datum(datum), m_feedback(feedback) {}

KxGPSfile::~KxGPSfile() = default;

const QString& KxGPSfile::Module()
{
    static const QString module = QStringLiteral("GpsData");
    return module;
}

QString KxGPSfile::Text(unsigned id)
{
    return kxgps::Text(id);
}

// Falls back to the silent feedback when none was set, so callers use the reference without a null
// test.
KxFeedback& KxGPSfile::Feedback() const
{
    return m_feedback ? *m_feedback : KxFeedback::Silent();
}

void KxGPSfile::RegisterReader(unsigned type, Reader reader, SortedReport sortedReport)
{
    KxGPSfileSteps::Readers().insert(type, {std::move(reader), std::move(sortedReport)});
}

void KxGPSfile::UnregisterReader(unsigned type)
{
    KxGPSfileSteps::Readers().remove(type);
}

bool KxGPSfile::HasReader(unsigned type)
{
    return KxGPSfileSteps::Readers().contains(type);
}

bool KxGPSfile::BlanksZeros(unsigned type)
{
    return type == 10 || type == 11 || type == 14 || type == 15;
}

// After memory has run out each further row is refused until Convert resets the flag, so a reader
// that ignores the false result cannot refill the emptied table with part of the data.
bool KxGPSfile::AddBaseline(const KxGpsBaselineRow& row)
{
    if (m_outOfMemory) return false;
    try {
        m_rows.push_back(row);
    } catch (const std::bad_alloc&) {
        OutOfMemory();
        return false;
    }
    return true;
}

void KxGPSfile::OutOfMemory()
{
    // Taken before the table is emptied, since the message states how many rows had been loaded.
    const std::int64_t count = GetCount();
    m_rows = {};
    m_outOfMemory = true;
    Feedback().Ask(Module(), 0, 1085, 0, 1000u, count);
}

// Only shrinks the table: a negative count, or one not below the present count, changes nothing. A
// reader can note GetCount() before a record and pass it back here.
void KxGPSfile::Truncate(std::int64_t count)
{
    if (count >= 0 && count < GetCount()) m_rows.resize(static_cast<std::size_t>(count));
}

// StopConversion compares the file of the last error with the path it handed to the reader, so a
// reader should pass that path on unchanged; otherwise a second, general error is added.
void KxGPSfile::ReportError(const QString& file, std::int64_t line, const QString& reason)
{
    m_errors.push_back({file, line, reason});
    Feedback().Note(Module(), kxw::Format(Text(21497), file, line, reason));
}

void KxGPSfile::NoBaselines(const QString& file, unsigned helpId)
{
    Feedback().Ask(Module(), helpId, 1085, 0, 21400u, file);
}

QString KxGPSfile::FieldName(const QString& name)
{
    return name.trimmed().right(kNameWidth);
}

// "00120" becomes two blanks and "120" and gives 2; "0000" becomes three blanks and "0" and gives
// 3. An empty name gives 0 because the loop limit is then -1.
int KxGPSfile::BlankLeadingZeros(QString& name, int width)
{
    // A name of zeros only keeps its last character, so that no name becomes empty.
    const int n = std::min(width, static_cast<int>(name.size()));
    int replaced = 0;
    while (replaced < n - 1 && (name[replaced] == QLatin1Char(' ') || name[replaced] == QLatin1Char('0'))) {
        name[replaced] = QLatin1Char(' ');
        ++replaced;
    }
    return replaced;
}

bool KxGPSfile::Convert(unsigned type, const QStringList& files, const KxGpsFormatOptions& options)
{
    m_files = files;
    m_errors.clear();
    m_converted.clear();
    m_rows = {};
    m_outOfMemory = false;
    // Tested ahead of the registry, so a reader registered for this type would not run either.
    if (type == KxGPSfileSteps::kTrimbleDcType) {
        Feedback().Ask(Module(), 21060, 1090, 0, 21409u, files.value(0));
        return false;
    }
    // The entry stays in use until after the reading, so neither a reader nor a sorted report may
    // register or unregister types during a conversion.
    const auto entry = KxGPSfileSteps::Readers().constFind(type);
    if (entry == KxGPSfileSteps::Readers().constEnd()) {
        Feedback().Ask(Module(), 0, 1085, 0, 21496u, type);
        return false;
    }
    if (!ReadFiles(entry->reader, options)) return false;
    // Must precede WriteReport, which lists the converted files collected here.
    ReportEmptyFiles(type);
    if (options.report) WriteReport(type, options.target);
    if (entry->sortedReport) entry->sortedReport(*this, options);
    // Taken after the sorted report, which may change the table. An empty table makes the writing
    // return false too, but then no write failure is announced.
    const bool empty = m_rows.empty();
    const bool written = WriteStandard(type, options);
    m_rows = {};
    if (!written && !empty) Feedback().Ask(Module(), 0, 1085, 0, 21493u, options.target);
    return written;
}

// A path that is no file is noted and skipped, while a failing reader ends the whole run. A file
// read without baselines still counts as read.
bool KxGPSfile::ReadFiles(const Reader& reader, const KxGpsFormatOptions& options)
{
    std::int64_t read = 0;
    for (qsizetype j = 0; j < m_files.size(); ++j) {
        const QString& path = m_files[j];
        if (!QFileInfo(path).isFile()) {
            ReportError(path, 0, Text(21495));
            continue;
        }
        // Rows from this index on belong to the current file and get its number after the reader
        // returns, so a reader must leave earlier rows alone.
        const std::int64_t first = GetCount();
        bool ok = false;
        try {
            // The flag turns an exhausted table into a stop even when the reader itself reports
            // success.
            ok = reader(*this, path, options) && !m_outOfMemory;
        } catch (const std::bad_alloc&) {
            OutOfMemory();
        }
        if (!ok) return StopConversion(path);
        for (std::int64_t i = first; i < GetCount(); ++i)
            GetRowPtr(i).file = static_cast<std::uint64_t>(j);
        ++read;
        // Skipped files count in the percentage: with the first of four missing, the first call
        // passes 50. A false return cancels the run and drops the rows read so far.
        if (!Feedback().Progress(100.0 * static_cast<double>(j + 1) / static_cast<double>(m_files.size()))) {
            Feedback().EndProgress();
            m_rows = {};
            return false;
        }
    }
    Feedback().EndProgress();
    return read > 0;
}

bool KxGPSfile::StopConversion(const QString& path)
{
    // The reader names file, line and reason; one that did not is named here, so that no stop goes unsaid.
    if (!m_outOfMemory && (m_errors.isEmpty() || m_errors.back().file != path)) ReportError(path, 0, Text(21494));
    Feedback().EndProgress();
    m_rows = {};
    // Not asked after memory ran out, because OutOfMemory has already given its message.
    if (!m_outOfMemory) Feedback().Ask(Module(), 0, 1085, 0, 21499u, path);
    return false;
}

void KxGPSfile::ReportEmptyFiles(unsigned type)
{
    const KxGpsType types;
    const QString format = types.GetDescription(types.GetIndex(type));
    // One counter per input file, indexed by the file number that ReadFiles stored in the rows.
    QList<std::int64_t> rows(m_files.size(), 0);
    for (const KxGpsBaselineRow& row : m_rows)
        if (row.file < static_cast<std::uint64_t>(rows.size())) ++rows[static_cast<qsizetype>(row.file)];
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        if (rows[i] > 0)
            m_converted.push_back({static_cast<int>(i) + 1, m_files[i], rows[i]});
        else
            Feedback().Note(Module(), kxw::Format(Text(21311), m_files[i], format));
    }
}

void KxGPSfile::WriteReport(unsigned type, const QString& target)
{
    // The order of the tests matters: the template is loaded only when a report object exists and
    // some file supplied rows.
    if (!m_reports || m_converted.isEmpty() || m_reports->LoadTemplate(QStringLiteral("Gps.Reformat"), 1) != 1) return;
    const KxGpsType types;
    m_reports->SetListValue(QStringLiteral("$TYPE"), types.GetDescription(types.GetIndex(type)));
    m_reports->SetListValue(QStringLiteral("$8FILE"), target);
    for (const KxGpsConvertFile& file : m_converted) {
        m_reports->SetListValue(QStringLiteral("NO"), file.number);
        m_reports->SetListValue(QStringLiteral("$FILE"), file.path);
    }
    m_reports->OutputList(1);
}
