/*
 * Drives a list report from a stream of station and target records. ListStakeOut writes the title,
 * loads the block template and lets ReadRecords run through the file, where StartStation opens a
 * block for a new station and ListTarget fills in its targets. A block is written only when the
 * next station begins or the records end, so its orientation keys can still be set or blanked
 * until then. DetectAddition is a separate pass over a reader that proposes the addition constants
 * for a later run.
 */
#include "fieldrep/KxStakeOutReport.h"

#include "fieldrep/KxFieldReaders.h"
#include "fieldrep/KxFieldRepTexts.h"
#include "fieldrep/KxNominalPoint.h"
#include "fieldrep/KxReportHeader.h"
#include "rawfile/KxRawFile.h"

#include "app/KxReports.h"
#include "files/KxFullName.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>
#include <cmath>

namespace kxstakeoutreport
{
/// The item's text; empty when the record did not set it.
QString Item(const KxRawFile& reader, unsigned item)
{
    // The line number, not the text, tells whether the item was set: if it stays 0, the text is
    // dropped.
    int64_t line = 0;
    const QString text = reader.GetTargetItem(item, &line);
    return line != 0 ? text : QString();
}

/// A recorded coordinate plus the addition constant, seven decimals; empty stays empty.
QString Added(const QString& recorded, double addition)
{
    return recorded.isEmpty() ? QString() : FormatDouble(GetDouble(recorded) + addition, 7);
}

// Truncates towards zero, so 3456789 gives 3400000 and -250000 gives -200000.
double WholeHundredKm(double value)
{
    // + 0.0: a difference of less than 100 km below zero gives 0, not -0.
    return std::trunc(value / 100000.0) * 100000.0 + 0.0;
}
} // namespace kxstakeoutreport

// State of the block being filled, kept by ReadRecords across records. The count includes repeated
// records of the same station, so it tells whether a station was seen at all, not how many blocks
// were written.
struct KxStakeOutReport::Block
{
    QString previousStation = QStringLiteral("?NAME?");
    int64_t stations = 0;
    bool oriented = false;
};

KxStakeOutReport::KxStakeOutReport(KxReports& reports, KxFeedback& feedback, const KxProject* project)
    : m_reports(reports), m_feedback(feedback), m_project(project)
{
}

QString KxStakeOutReport::BlockTemplate(const KxStakeOutRun& run) const
{
    return run.section == 1 ? QStringLiteral("StakeOut.List2a") : QStringLiteral("StakeOut.List2");
}

void KxStakeOutReport::WriteTitle(const KxStakeOutRun& run, const KxReportHeader& header)
{
    m_reports.SetListValue(QStringLiteral("$PATH"), KxFullName(run.file).GetName(0, 1));
    m_reports.SetListValue(QStringLiteral("$FILE"), QFileInfo(run.file).fileName());
    header.SetReportKeys(m_reports);
    m_reports.SetListValue(QStringLiteral("XADD"), run.addE);
    m_reports.SetListValue(QStringLiteral("YADD"), run.addN);
    m_reports.OutputList(1);
}

int KxStakeOutReport::ListStakeOut(const KxStakeOutRun& run, const KxReportHeader& header)
{
    const QString title = run.section == 1 ? QStringLiteral("StakeOut.List1a") : QStringLiteral("StakeOut.List1");
    if (!m_reports.LoadTemplate(title, 1))
        return 0;
    WriteTitle(run, header);
    if (!m_reports.LoadTemplate(BlockTemplate(run), 0))
        return 0;
    // The reader is created only after both templates have loaded, so a missing template ends the
    // run before the measurement file is opened here.
    std::unique_ptr<KxRawFile> reader = KxFieldReaders::CreateRawFile(run.file, run.type, m_feedback, run.nameColumns);
    if (!reader)
        return 0;
    reader->SetReports(&m_reports);
    if (reader->Open(run.file, 1)) {
        const int read = ReadRecords(*reader, run);
        // Closed before the result is checked, so the file is also released when a block template
        // fails to load halfway through.
        reader->KxFile::Close(1);
        if (!read)
            return 0;
    } else {
        // A template loaded and never written would take the end block in as its nested list.
        m_reports.OutputList(0);
    }
    if (m_reports.LoadTemplate(QStringLiteral("StakeOut.List3"), 0))
        m_reports.OutputList(1);
    m_reports.ShowListReport();
    return 1;
}

void KxStakeOutReport::ClearOrientation()
{
    for (const char* key : {"$NAMEA", "EASTA", "NORTHA", "ORIENT"})
        m_reports.SetListValue(QString::fromLatin1(key), QString());
}

int KxStakeOutReport::ReadRecords(KxRawFile& reader, const KxStakeOutRun& run)
{
    Block block;
    QString name;
    // Kind 10 is a station and any other non-zero kind is listed as a target. The items are read
    // before ClearTarget or ClearStation is called.
    for (unsigned kind = reader.ReadNext(name, nullptr); kind != 0; kind = reader.ReadNext(name, nullptr)) {
        if (kind != 10) {
            ListTarget(reader, name, block, run);
            reader.ClearTarget();
            continue;
        }
        if (!StartStation(reader, name, block, run))
            return 0;
        reader.ClearStation();
        // Set only after StartStation, which compares the new name with the one before it.
        block.previousStation = name;
    }
    if (block.stations == 0) {
        m_feedback.Ask(kxfieldrep::StakeOutModule(), 0, 1050, 0, 1004u);
    } else if (!block.oriented) {
        ClearOrientation();
    }
    // Writes the last block, which no following station has written. Without any station record
    // the block is not output, even if targets were listed into it.
    m_reports.OutputList(block.stations > 0 ? 1 : 0);
    return 1;
}

int KxStakeOutReport::StartStation(KxRawFile& reader, const QString& name, Block& block, const KxStakeOutRun& run)
{
    ++block.stations;
    // A repeated record of the same station continues the open block and keeps its orientation.
    // Only the directly preceding name counts: stations A, A, B, A give three blocks.
    if (KxPointArray::CompareName(name, block.previousStation) == 0)
        return 1;
    // The first station uses the template that ListStakeOut loaded. From then on the finished
    // block must be output before the template is loaded again, and the keys of the new station
    // are set after that.
    if (block.stations > 1) {
        if (!block.oriented)
            ClearOrientation();
        m_reports.OutputList(1);
        if (!m_reports.LoadTemplate(BlockTemplate(run), 0))
            return 0;
        block.oriented = false;
    }
    int64_t line = 0;
    m_reports.SetListValue(QStringLiteral("$NAME1"), name);
    const QString east = reader.GetStationItem(13, &line);
    const QString north = reader.GetStationItem(14, &line);
    if (east.isEmpty())
        m_reports.SetListValue(QStringLiteral("EAST1"), QString());
    else
        m_reports.SetListValue(QStringLiteral("EAST1"), GetDouble(east) + run.addE);
    if (north.isEmpty())
        m_reports.SetListValue(QStringLiteral("NORTH1"), QString());
    else
        m_reports.SetListValue(QStringLiteral("NORTH1"), GetDouble(north) + run.addN);
    m_reports.SetListValue(QStringLiteral("HEIGHT1"), reader.GetStationItem(15, &line));
    return 1;
}

void KxStakeOutReport::ListTarget(KxRawFile& reader, const QString& name, Block& block, const KxStakeOutRun& run)
{
    using kxstakeoutreport::Item;
    const KxNominalPoint nominal = KxNominalPoint::Find(m_project, name, run.nominal);
    // The addition constant goes into easting and northing only; the height is taken as recorded.
    const QString e = kxstakeoutreport::Added(Item(reader, 50), run.addE);
    const QString n = kxstakeoutreport::Added(Item(reader, 51), run.addN);
    const QString h = Item(reader, 52);
    int64_t orientLine = 0;
    reader.GetTargetItem(46, &orientLine);
    // The first target of a block with item 46 becomes its orientation target and gets no line of
    // its own. Later targets with item 46 in the same block are listed like the others.
    if (!block.oriented && orientLine != 0) {
        m_reports.SetListValue(QStringLiteral("$NAMEA"), name);
        // The project's nominal coordinate goes before the recorded one, separately for easting
        // and northing.
        m_reports.SetListValue(QStringLiteral("EASTA"), nominal.east.isEmpty() ? e : nominal.east);
        m_reports.SetListValue(QStringLiteral("NORTHA"), nominal.north.isEmpty() ? n : nominal.north);
        m_reports.SetListValue(QStringLiteral("ORIENT"), Item(reader, 46));
        block.oriented = true;
        return;
    }
    if (run.section == 1)
        m_reports.SetListValue(QStringLiteral("$INFO2A"), Item(reader, 71));
    m_reports.SetListValue(QStringLiteral("$NAME2"), name);
    m_reports.SetListValue(QStringLiteral("TRUEE"), nominal.east);
    m_reports.SetListValue(QStringLiteral("TRUEN"), nominal.north);
    m_reports.SetListValue(QStringLiteral("TRUEH"), nominal.height);
    m_reports.SetListValue(QStringLiteral("EAST2"), e);
    m_reports.SetListValue(QStringLiteral("NORTH2"), n);
    m_reports.SetListValue(QStringLiteral("HEIGHT2"), h);
    // The order of the keys must match items 53 to 58: "$LINENAME" takes 53 and "DIFFDIST" takes
    // 58.
    const char* const alignment[] = {"$LINENAME", "STATION", "AXDIST", "AXELEV", "DIFFSTAT", "DIFFDIST"};
    for (unsigned i = 0; i < 6; ++i)
        m_reports.SetListValue(QString::fromLatin1(alignment[i]), Item(reader, 53 + i));
    // The recorded differences are passed on without the addition constant, and the height
    // difference is left empty unless the run asks for it.
    const QString diffH = nominal.SetDifferences(
        m_reports, {e, n, h}, {Item(reader, 59), Item(reader, 60), run.heights ? Item(reader, 61) : QString()});
    // Recorded height plus height difference: 101.5 and -0.02 give 101.48. If either is missing
    // the key is emptied, so a missing value is not taken as 0.
    m_reports.SetListValue(QStringLiteral("HPLUSD"), h.isEmpty() || diffH.isEmpty()
                                                         ? QString()
                                                         : FormatDouble(GetDouble(h) + GetDouble(diffH), 7));
}

// Reads on from where the reader stands, so it must be open and at its start for the whole file to
// count. A report run afterwards has to open the file again.
KxStakeOutAddition KxStakeOutReport::DetectAddition(KxRawFile& reader, KxPointArray& project)
{
    KxPointArray file(1000, 0);
    file.SetFeedback(&KxFeedback::Silent());
    QString name;
    int64_t line = 0;
    for (unsigned kind = reader.ReadNext(name, nullptr); kind != 0; kind = reader.ReadNext(name, nullptr)) {
        const bool station = kind == 10;
        const double x = GetDouble(station ? reader.GetStationItem(13, &line) : reader.GetTargetItem(50, &line));
        const double y = GetDouble(station ? reader.GetStationItem(14, &line) : reader.GetTargetItem(51, &line));
        if (station)
            reader.ClearStation();
        else
            reader.ClearTarget();
        // A negative result ends the collecting, but the points added so far are still compared
        // with the project.
        if (file.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), KxPointArray::kPosition, x, y, 0.0, nullptr,
                          nullptr, -1, nullptr, 1) < 0)
            break;
    }
    KxStakeOutAddition addition;
    double offsetE = 0, offsetN = 0;
    addition.count = project.DetectOffset(&file, &addition.recordedE, &addition.recordedN, &offsetE, &offsetN);
    // Without common points both constants stay 0. An offset of 3400012.4 gives 3400000, and one
    // below 100 km gives 0.
    if (addition.count > 0) {
        addition.addE = kxstakeoutreport::WholeHundredKm(offsetE);
        addition.addN = kxstakeoutreport::WholeHundredKm(offsetN);
    }
    return addition;
}
