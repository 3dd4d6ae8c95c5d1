/*
 * Runs through a GNSS set-out file and turns its records into a list report, block by block.
 * ListGpsSetOut fills the title template and hands the reader to ReadRecords, which tells
 * reference points from rovers and passes them on to SetReference or ListRover. A block is written
 * only when the next one starts or the records end, so values must be set while their own template
 * is still loaded. The reader's items are cleared once they have been listed.
 */
#include "fieldrep/KxGpsSetOutReport.h"

#include "fieldrep/KxFieldRepTexts.h"
#include "fieldrep/KxGpsFile.h"
#include "fieldrep/KxGpsType.h"
#include "fieldrep/KxNominalPoint.h"
#include "fieldrep/KxReportHeader.h"

#include "app/KxReports.h"
#include "files/KxFullName.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

namespace kxgpssetoutreport
{
/// Seconds of arc in one gon.
constexpr double kSecondsPerGon = 3240.0;

QString Rover(const KxGpsFile& reader, unsigned item)
{
    QString text;
    reader.GetRoverItem(item, text, nullptr);
    return text;
}
} // namespace kxgpssetoutreport

KxGpsSetOutReport::KxGpsSetOutReport(KxReports& reports, KxFeedback& feedback, const KxProject* project)
    : m_reports(reports), m_feedback(feedback), m_project(project)
{
}

int KxGpsSetOutReport::ListGpsSetOut(const KxGpsSetOutRun& run, const KxReportHeader& header)
{
    if (!m_reports.LoadTemplate(QStringLiteral("Gps.SetOut1"), 1))
        return 0;
    m_reports.SetListValue(QStringLiteral("$PATH"), KxFullName(run.file).GetName(0, 1));
    m_reports.SetListValue(QStringLiteral("$FILE"), QFileInfo(run.file).fileName());
    header.SetReportKeys(m_reports);
    std::unique_ptr<KxGpsFile> reader = KxGpsType().CreateGpsFile(run.file, run.type, m_feedback);
    if (!reader)
        return 0;
    if (reader->Open(run.file, 1)) {
        const int read = ReadRecords(*reader, run);
        // The reader is closed before the result is looked at, so a missing block template does
        // not leave the file open.
        reader->Close(1);
        if (!read)
            return 0;
    } else {
        // The title block is not written, and a template left loaded would take the end block in.
        m_reports.OutputList(0);
    }
    // Failing to load this template only leaves out the end block; the list is still shown and the
    // result stays 1.
    if (m_reports.LoadTemplate(QStringLiteral("Gps.SetOut3"), 0))
        m_reports.OutputList(1);
    m_reports.ShowListReport();
    return 1;
}

int KxGpsSetOutReport::ReadRecords(KxGpsFile& reader, const KxGpsSetOutRun& run)
{
    int64_t references = 0;
    QString name;
    // Kind 20 is a reference point, 0 ends the loop, and any other kind is listed as a rover.
    for (unsigned kind = reader.ReadNext(name, nullptr); kind != 0; kind = reader.ReadNext(name, nullptr)) {
        if (kind != 20) {
            ListRover(reader, name, run);
            reader.ClearRover();
            continue;
        }
        // The transformation keys belong to the title block, which is still loaded at the first
        // reference and is written by the OutputList below; at later references that call writes
        // the previous reference's block.
        if (references == 0)
            SetTransformation(reader);
        m_reports.OutputList(1);
        if (!m_reports.LoadTemplate(QStringLiteral("Gps.SetOut2"), 0))
            return 0;
        SetReference(reader, name);
        reader.ClearRefPoint();
        ++references;
    }
    if (references == 0)
        m_feedback.Ask(kxfieldrep::StakeOutModule(), 0, 1050, 0, 1004u);
    // The last reference block is still pending here. Without a reference the loaded template is
    // the title, and 0 drops it unwritten.
    m_reports.OutputList(references > 0 ? 1 : 0);
    return 1;
}

void KxGpsSetOutReport::SetTransformation(KxGpsFile& reader)
{
    QString text;
    const auto context = [&](unsigned item) { return reader.GetContextItem(item, text, nullptr); };
    // Item 7 is taken as parts per million: 2.5 gives the factor 1.0000025.
    m_reports.SetListValue(QStringLiteral("FACTOR"), context(7) / 1e6 + 1.0);
    m_reports.SetListValue(QStringLiteral("XSHIFT"), context(11));
    m_reports.SetListValue(QStringLiteral("YSHIFT"), context(12));
    m_reports.SetListValue(QStringLiteral("ZSHIFT"), context(13));
    m_reports.SetListValue(QStringLiteral("XANGLE"), context(8) * kxgpssetoutreport::kSecondsPerGon);
    m_reports.SetListValue(QStringLiteral("YANGLE"), context(9) * kxgpssetoutreport::kSecondsPerGon);
    m_reports.SetListValue(QStringLiteral("ZANGLE"), context(10) * kxgpssetoutreport::kSecondsPerGon);
    const double a = context(14);
    const double b = context(15);
    m_reports.SetListValue(QStringLiteral("MAJOR"), a);
    m_reports.SetListValue(QStringLiteral("MINOR"), b);
    // Both semi-axes serve as divisors, so both are tested. EXC1 and EXC2 are squared
    // eccentricities: a = 5 and b = 4 would give FLAT 0.2, EXC1 9/25 = 0.36 and EXC2 9/16 =
    // 0.5625.
    const bool axes = a != 0.0 && b != 0.0;
    m_reports.SetListValue(QStringLiteral("FLAT"), axes ? (a - b) / a : 0.0);
    m_reports.SetListValue(QStringLiteral("EXC1"), axes ? (a * a - b * b) / (a * a) : 0.0);
    m_reports.SetListValue(QStringLiteral("EXC2"), axes ? (a * a - b * b) / (b * b) : 0.0);
}

void KxGpsSetOutReport::SetReference(KxGpsFile& reader, const QString& name)
{
    m_reports.SetListValue(QStringLiteral("$REFPT"), name);
    QString east;
    reader.GetRefPointItem(28, east, nullptr);
    const char* const keys[] = {"REAST", "RNORTH", "RHEIGHT"};
    for (unsigned i = 0; i < 3; ++i) {
        // A dash as the easting sets all three keys to 0, whatever items 29 and 30 hold. An empty
        // easting is not a dash and goes in as text.
        if (east == QStringLiteral("-")) {
            m_reports.SetListValue(QString::fromLatin1(keys[i]), 0.0);
            continue;
        }
        QString text;
        reader.GetRefPointItem(28 + i, text, nullptr);
        m_reports.SetListValue(QString::fromLatin1(keys[i]), text);
    }
}

void KxGpsSetOutReport::ListRover(KxGpsFile& reader, const QString& name, const KxGpsSetOutRun& run)
{
    using kxgpssetoutreport::Rover;
    const KxNominalPoint nominal = KxNominalPoint::Find(m_project, name, run.nominal);
    m_reports.SetListValue(QStringLiteral("$NAME"), name);
    m_reports.SetListValue(QStringLiteral("$INFO"), Rover(reader, 48));
    m_reports.SetListValue(QStringLiteral("TRUEE"), nominal.east);
    m_reports.SetListValue(QStringLiteral("TRUEN"), nominal.north);
    m_reports.SetListValue(QStringLiteral("TRUEH"), nominal.height);
    const QString e = Rover(reader, 42);
    const QString n = Rover(reader, 43);
    const QString h = Rover(reader, 44);
    m_reports.SetListValue(QStringLiteral("EAST"), e);
    m_reports.SetListValue(QStringLiteral("NORTH"), n);
    m_reports.SetListValue(QStringLiteral("HEIGHT"), h);
    // With run.heights at 0 the recorded height difference is passed as empty, so DIFFH falls back
    // to nominal minus measured height.
    nominal.SetDifferences(m_reports, {e, n, h},
                           {Rover(reader, 45), Rover(reader, 46), run.heights ? Rover(reader, 47) : QString()});
    const char* const quality[] = {"$LINENAME", "AXSTAT", "AXDIST",  "AXELEV", "AXDSTAT", "AXDDIST",
                                   "PRCHZ",     "PRCVT",  "NUMSAT", "PDOP",   "HDOP",    "VDOP"};
    // The key order follows the item numbers: $LINENAME takes 49, NUMSAT 57 and VDOP 60. A key
    // moved in the array would show another item's value.
    for (unsigned i = 0; i < 12; ++i)
        m_reports.SetListValue(QString::fromLatin1(quality[i]), Rover(reader, 49 + i));
}
