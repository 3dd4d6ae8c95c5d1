/*
 * Turns one receiver file into a list report by pulling records from a reader and pushing keyed
 * values into report templates. List picks the reader by type, opens it and either lets the reader
 * write its own report or runs the record loop in Report. That loop treats kind 20 as a reference
 * station and other nonzero kinds as its rovers, and sends out a template only when the next
 * station or the end of the file shows that its block is complete. The reader holds the current
 * record, so values have to be fetched before ReadNext or a Clear call moves it on.
 */
#include "gps/KxGpsFieldbook.h"

#include "fieldrep/KxGpsFile.h"
#include "fieldrep/KxGpsJobXMLFile.h"
#include "fieldrep/KxGpsTrimbleFile.h"
#include "fieldrep/KxReportHeader.h"

#include "app/KxReports.h"
#include "files/KxFullName.h"

#include <QFileInfo>
#include <cstdint>

namespace kxgpsfieldbook
{
constexpr unsigned kTrimbleDc = 21;

QString Item(const KxGpsFile& reader, unsigned item)
{
    // The same item call serves job, station and rover values alike; the item number alone selects
    // which.
    QString text;
    reader.GetRoverItem(item, text, nullptr);
    return text;
}

/// An item's text, empty for a value that is not set.
QString Given(const KxGpsFile& reader, unsigned item)
{
    // The reader's lone dash for a missing value becomes an empty text, so the list shows a blank
    // instead of a stroke.
    const QString text = Item(reader, item);
    return text == QStringLiteral("-") ? QString() : text;
}
} // namespace kxgpsfieldbook

KxGpsFieldbook::KxGpsFieldbook(KxReports& reports, KxFeedback& feedback) : m_reports(reports), m_feedback(feedback) {}

std::unique_ptr<KxGpsFile> KxGpsFieldbook::CreateReader(const QString& path, unsigned type, KxFeedback& feedback)
{
    if (type == KxGpsJobXMLFile::kGpsType) {
        auto reader = std::make_unique<KxGpsJobXMLFile>(feedback);
        reader->SetFileName(path);
        return reader;
    }
    if (type != kxgpsfieldbook::kTrimbleDc) return nullptr;
    auto reader = std::make_unique<KxGpsTrimbleFile>(feedback);
    reader->SetFileName(path);
    return reader;
}

QStringList KxGpsFieldbook::HeaderStrings(const KxReportHeader& header)
{
    // Label and entry alternate, so even indexes are labels and odd ones entries; SetTitle relies
    // on this order when it builds its keys.
    QStringList strings;
    for (int page = 1; page <= KxReportHeader::kPages; ++page) {
        for (int row = 1; row <= KxReportHeader::kRows; ++row) {
            strings.append(header.At(page, row).label);
            strings.append(header.At(page, row).entry);
        }
    }
    return strings;
}

int KxGpsFieldbook::List(const QString& path, unsigned type, const QStringList& header)
{
    std::unique_ptr<KxGpsFile> reader = CreateReader(path, type, m_feedback);
    if (!reader) return 0;
    if (reader->Open(path, 1) == 1) {
        // A JobXML job lists its whole field book in its own blocks.
        if (type == KxGpsJobXMLFile::kGpsType)
            reader->FieldbookReport(&m_reports, header);
        else
            Report(*reader, path, header);
        reader->Close(0);
    }
    // The list is shown even when Open failed, and the return value is 1 then too; 0 is kept for a
    // type without a reader.
    m_reports.ShowListReport();
    return 1;
}

void KxGpsFieldbook::Report(KxGpsFile& reader, const QString& path, const QStringList& header)
{
    if (!m_reports.LoadTemplate(QStringLiteral("Gps.Fieldbook1"), 1)) return;
    SetTitle(path, header);
    std::int64_t references = 0;
    std::int64_t rovers = 0;
    bool open = false;
    QString name;
    for (unsigned kind = reader.ReadNext(name, nullptr); kind != 0; kind = reader.ReadNext(name, nullptr)) {
        if (kind == 20) {
            // The title (first station) or the previous station's block is complete.
            if (!references) SetContext(reader);
            // Output runs one block behind the reading: at the first station this sends the title,
            // at a later one the block of the station before it. SetReference must therefore come
            // after it, because it loads the next template.
            m_reports.OutputList(1);
            open = SetReference(reader, name);
            reader.ClearRefPoint();
            ++references;
            continue;
        }
        // Rovers ahead of the first station, or under a station whose template did not load, are
        // neither listed nor counted, but are still cleared from the reader.
        if (open) {
            SetRover(reader, name);
            ++rovers;
        }
        reader.ClearRover();
    }
    // Without any station the loop never set the context, so it is done here and the title still
    // carries the job. The output that follows sends the title or the last station's block.
    if (!references) SetContext(reader);
    m_reports.OutputList(1);
    if (!m_reports.LoadTemplate(QStringLiteral("Gps.Fieldbook3"), 0)) return;
    m_reports.SetListValue(QStringLiteral("REFCOUNT"), references);
    m_reports.SetListValue(QStringLiteral("COUNT"), rovers);
    m_reports.OutputList(1);
}

void KxGpsFieldbook::SetTitle(const QString& path, const QStringList& header)
{
    m_reports.SetListValue(QStringLiteral("$PATH"), KxFullName(path).GetName(0, 1));
    m_reports.SetListValue(QStringLiteral("$FILE"), QFileInfo(path).fileName());
    for (int i = 0; i < kHeaderStrings; ++i) {
        // The tens digit is the page and the ones digit the row. Index 17 gives (17 / 12 + 1) * 10
        // = 20 plus 5 / 2 + 1 = 3, and being odd it fills $ENTRY23. A header list that is too
        // short yields empty values.
        const int row = (i / 12 + 1) * 10 + (i % 12) / 2 + 1;
        const QString key = (i % 2 ? QStringLiteral("$ENTRY") : QStringLiteral("$LABEL")) + QString::number(row);
        m_reports.SetListValue(key, header.value(i));
    }
}

void KxGpsFieldbook::SetContext(KxGpsFile& reader)
{
    using kxgpsfieldbook::Given;
    m_reports.SetListValue(QStringLiteral("$JOB"), Given(reader, 1).trimmed());
    m_reports.SetListValue(QStringLiteral("MAJOR"), Given(reader, 14));
    m_reports.SetListValue(QStringLiteral("MINOR"), Given(reader, 15));
}

bool KxGpsFieldbook::SetReference(KxGpsFile& reader, const QString& name)
{
    using kxgpsfieldbook::Given;
    if (!m_reports.LoadTemplate(QStringLiteral("Gps.Fieldbook2"), 0)) return false;
    m_reports.SetListValue(QStringLiteral("$REFPT"), name);
    m_reports.SetListValue(QStringLiteral("ANTENNA"), Given(reader, 21));
    m_reports.SetListValue(QStringLiteral("LAT"), Given(reader, 26));
    m_reports.SetListValue(QStringLiteral("LON"), Given(reader, 25));
    m_reports.SetListValue(QStringLiteral("ELLH"), Given(reader, 27));
    m_reports.SetListValue(QStringLiteral("REAST"), Given(reader, 28));
    m_reports.SetListValue(QStringLiteral("RNORTH"), Given(reader, 29));
    m_reports.SetListValue(QStringLiteral("RHEIGHT"), Given(reader, 30));
    return true;
}

void KxGpsFieldbook::SetRover(KxGpsFile& reader, const QString& name)
{
    using kxgpsfieldbook::Given;
    m_reports.SetListValue(QStringLiteral("$NAME"), name);
    m_reports.SetListValue(QStringLiteral("EAST"), Given(reader, 42));
    m_reports.SetListValue(QStringLiteral("NORTH"), Given(reader, 43));
    m_reports.SetListValue(QStringLiteral("HEIGHT"), Given(reader, 44));
    m_reports.SetListValue(QStringLiteral("$CODE"), Given(reader, 48));
}
