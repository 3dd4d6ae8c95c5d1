// KxProfBpoFile: the paved width of every cross section of an alignment as a CSV file for BPO ASPHALT.

#include "profile/formats/KxProfBpoFile.h"

#include "api/KxProfile.h"
#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace kxprofbpofile
{
// Reduces each cross section of one alignment to the span of its edge points and writes that as a
// line of text. Write picks the sections and LineOf works out the line, collecting an entry in
// m_errors when no edge point is found. Write empties that list at its start and looks at it at
// the end to decide on the summary message. The separator and the edge code have to be set before
// Write, as header and lines use them directly. A failed write ends the loop and makes the result
// -1.
constexpr unsigned kComplete = 7;
constexpr int kDecimals = 3;
constexpr int kErrorLevel = 1;

const QString& HeaderFallback()
{
    // A local static is built at the first call, so the registration gets a finished text however
    // early it runs.
    static const QString text = QStringLiteral("Station|Breite|Achse");
    return text;
}
const QString& WrittenFallback()
{
    // The placeholders must keep the order in which Write passes its values: alignment name, then
    // count.
    static const QString text = QStringLiteral("Zur Achse %s wurden %Id Profilstationen ausgeben.");
    return text;
}
const QString& NoWidthFallback()
{
    // LineOf fills in the alignment name and then the station, so a changed text has to keep %s
    // before %.3f.
    static const QString text = QStringLiteral("Achse %s: In der Station %.3f kann die Profilbreite nicht bestimmt "
                                               "werden. Daher wird die Station nicht ausgegeben.");
    return text;
}
const QString& ErrorsFallback()
{
    static const QString text =
        QStringLiteral("Beim Speichern der Profile sind Fehler aufgetreten. Bitte beachten Sie die ERR-Datei.");
    return text;
}

QString Number(double value)
{
    return FormatDouble(value, kDecimals, 0, 0);
}
} // namespace kxprofbpofile

KXW_REGISTER_RESOURCES(KxProfBpoFile)
{
    using namespace kxprofbpofile;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxProfBpoFile::kHeaderText, HeaderFallback());
    r.AddString(module, KxProfBpoFile::kWrittenText, WrittenFallback());
    r.AddString(module, KxProfBpoFile::kNoWidthText, NoWidthFallback());
    r.AddString(module, KxProfBpoFile::kErrorsText, ErrorsFallback());
}

KxProfBpoFile::KxProfBpoFile(KxFeedback& feedback) : m_feedback(feedback) {}

void KxProfBpoFile::SetEdgeCode(bool byCode, const QString& code)
{
    // With byCode false the code is stored but has no effect.
    m_byCode = byCode;
    m_code = code;
}

QString KxProfBpoFile::Header() const
{
    QString header = kxframework::Text(kHeaderText);
    // The separator is a string and may be longer than one character; LineOf puts the same one
    // between its fields.
    return header.replace(u'|', m_separator);
}

bool KxProfBpoFile::IsEdgePoint(const KxProfile& section, std::int64_t index) const
{
    const PTPROF& point = section.GetPoint(index);
    // Tests for equality, not for single bits: a point with a further flag set, such as 15, is no
    // edge point.
    if (point.flags != kxprofbpofile::kComplete) return false;
    return !m_byCode || KxObjectTypes::CodeFromObjInfo(point.objInfo) == m_code;
}

bool KxProfBpoFile::LineOf(const KxProfile& section, QString& line)
{
    using namespace kxprofbpofile;
    line.clear();
    // Leaves before the error entry below, which is meant for sections that have complete points
    // but no edge point among them.
    if (section.GetPointCount(1) == 0) return false;
    bool found = false;
    double smallest = 0.0;
    double largest = 0.0;
    for (std::int64_t k = 0; k < section.GetPointCount(); ++k) {
        if (!IsEdgePoint(section, k)) continue;
        const double offset = section.GetPoint(k).offset;
        // The first edge point sets both limits. Starting from 0.0 instead would draw the axis in:
        // offsets 2 and 5 would give a width of 5 rather than 3.
        smallest = found ? std::min(smallest, offset) : offset;
        largest = found ? std::max(largest, offset) : offset;
        found = true;
    }
    const double station = section.GetStation();
    if (!found) {
        const QString format = kxframework::Text(kNoWidthText);
        // The entry is kept in m_errors even without reports, so Write can still show the summary.
        m_errors.append(kxw::Format(format, section.GetAxisName().trimmed(), station));
        if (m_pReports) m_pReports->WriteError(kErrorLevel, KxProfExchange::Module(), m_errors.last());
        return false;
    }
    const double width = largest - smallest;
    // Edge offsets -3.5, 1.0 and 4.25 give the width 7.75 and the middle -3.5 + 3.875 = 0.375, at
    // station 120 the line "120.000;7.750;0.375". A single edge point gives the width 0.
    line = Number(station) + m_separator + Number(width) + m_separator + Number(smallest + width * 0.5);
    return true;
}

std::int64_t KxProfBpoFile::Write(const KxProfilesFacade& profiles, const QString& axisName, const QString& path,
                                  int openMode)
{
    using namespace kxprofbpofile;
    m_errors.clear();
    if (m_pReports) m_pReports->StartSumReport();
    KxProfExchangeWriter writer(m_feedback);
    // The header is written even if no section follows; the result is then 0, not -1.
    bool good = writer.Open(path, openMode) && writer.Write(Header());
    std::int64_t written = 0;
    for (std::int64_t k = 0; good && k < profiles.GetCount(); ++k) {
        const KxProfile* section = profiles.GetProfile(k);
        // The names are compared exactly, blanks included, while the messages show them trimmed;
        // axisName must therefore be padded as the sections have it.
        if (section->GetType() != KxProfile::kCrossSection || section->GetAxisName() != axisName) continue;
        QString line;
        // A section without a line is no failure: the loop goes on and the section is not counted.
        if (!LineOf(*section, line)) continue;
        good = writer.Write(line);
        ++written;
    }
    // Close is reached only if every write succeeded.
    good = good && writer.Close();
    // No return lies between the start and the end of the summary report, so the two stay paired
    // after a failure as well.
    if (m_pReports) m_pReports->EndSumReport(QString());
    if (!good) return -1;
    m_feedback.Ask(KxProfExchange::Module(), 0, kWrittenPicture, 0, kWrittenText, axisName.trimmed(), written);
    if (!m_errors.isEmpty()) m_feedback.Ask(KxProfExchange::Module(), 0, KxProfExchange::kPicture, 0, kErrorsText);
    return written;
}
