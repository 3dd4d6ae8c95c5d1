/*
 * Loads a network file in two passes over the same stored lines, the first to validate and count,
 * the second to insert. Coordinates are held in a temporary store until the datum and the rows
 * have been accepted, so a malformed row is refused before the project's points change. The
 * control marks gathered by the first pass decide in the merge whether the file's or the project's
 * coordinates win. Observation rows refer to points by name, so the merge must flag the network
 * points before the second pass looks them up. Rows with unknown points are skipped with a
 * warning, while a cancelled pass makes the load fail.
 */
#include "network/KxNetworkFileReader.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "network/KxNetwork.h"
#include "network/KxNetworkTexts.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "points/KxCoorRecord.h"
#include "points/KxPointArray.h"
#include "stdfile/KxNetFile.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QTextStream>

#include <cmath>

namespace
{
const QString kReaderModule = QStringLiteral("Network");
// The position in this string plus one is the observation type: F gives 1, K gives 5 and B gives
// 9. Changing the order would change the type of each block read.
const QString kReaderLetters = QStringLiteral("FDERKLHVB");
// The two codes lie above the observation types, so the tests for 1 to 9 leave pairs and title
// rows out.
constexpr int kReaderPairs = 10;
constexpr int kReaderTitle = 11;
constexpr int kReaderPlanMark = 1;
constexpr int kReaderHeightMark = 2;

/// Columns [from, to] of the text, blank beyond its end.
QString ReaderField(const QString& text, int from, int to)
{
    return text.mid(from, to - from + 1);
}

/// The number of the field; empty fields give `empty` and count as read.
bool ReaderNumber(const QString& field, double& value, double empty = 0.0)
{
    QString text = field.trimmed();
    if (text.isEmpty()) {
        value = empty;
        return true;
    }
    // A decimal comma is accepted as well, so "12,5" reads as 12.5.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = text.toDouble(&ok);
    // Text that parses to infinity or NaN is refused too.
    return ok && std::isfinite(value);
}

// Unlike ReaderNumber(), an empty field fails here.
bool ReaderInteger(const QString& field, std::int64_t& value)
{
    bool ok = false;
    value = field.trimmed().toLongLong(&ok);
    return ok;
}

/// The name in columns 0-15 or 16-31 as written (blank when there is none).
QString ReaderName(const QString& text, int column)
{
    return ReaderField(text, column, column + 15).leftJustified(16, u' ');
}

/// The name as the point store keeps it, the key of the control marks.
QString ReaderStoredName(const char16_t* name)
{
    char16_t stored[16];
    KxPointArray::NormaliseName(name, stored);
    // The length is given because the 16 characters leave no room for a terminator.
    return QString::fromUtf16(stored, 16);
}
} // namespace

KxNetworkFileReader::KxNetworkFileReader(KxNetwork& network, const QString& path, KxFeedback& feedback)
    : m_network(network), m_path(path), m_feedback(feedback)
{
}

KxNetworkFileReader::~KxNetworkFileReader() = default;

bool KxNetworkFileReader::Read()
{
    m_file = std::make_unique<KxNetFile>(static_cast<int>(m_network.GetType()));
    m_file->SetFeedback(&m_feedback);
    m_file->SetShowDialog(0);
    if (!m_file->Open(m_path, 1))
        return false;
    // The order matters: MergePoints() is the first step to write to the project's point store,
    // and it needs the control marks from FirstPass().
    if (!ReadCoordinates() || !CheckDatum() || !FirstPass() || !MergePoints())
        return false;
    // m_rows also counts reference lines and rows the second pass may drop, so it is an upper
    // bound for the records inserted.
    if (!m_network.AllocObsTable(m_rows + KxNetwork::kGrowth)) {
        m_network.GetPointArray()->NetSubset().ClearFlags();
        return false;
    }
    m_network.ClearNetwork();
    m_network.m_netPointCount = m_network.GetPointArray()->NetSubset().GetCount();
    kxw::Trace(QStringLiteral("Network.LoadFile: LineNo=%Id"), m_file->GetLastCorLine());
    kxw::Trace(QStringLiteral("Network.LoadFile: Count of 2nd array=%Id"), m_points->GetCount());
    const bool complete = MainPass();
    // This also runs after a cancelled pass, to close the file and set the network's state.
    Finish(complete);
    return complete;
}

bool KxNetworkFileReader::ReadCoordinates()
{
    const std::int64_t last = m_file->GetLastCorLine();
    m_points = std::make_unique<KxPointArray>(1000, std::max<std::int64_t>(last, 1));
    for (std::int64_t line = 1; line <= last; ++line) {
        if (m_file->GetLineFlags(line) & (KxStdFile::kLineComment | KxStdFile::kLineEmpty))
            continue;
        KxCoorRecord record;
        if (m_file->ReadRecord(line, record) < 0)
            break;
        // Only the position and height bits are taken over; a record with neither is no use as a
        // point and is skipped.
        record.validity &= KxPointArray::kPosition | KxPointArray::kHeight;
        if (!record.validity)
            continue;
        if (m_points->AddPoint(record.name, record.validity, record.x, record.y, record.z, &record.info, nullptr,
                               -1, nullptr, 1) < 0)
            return false;
    }
    for (std::int64_t line = last + 1; line <= m_file->GetLineCountOfFile(); ++line) {
        char16_t buffer[260] = {};
        if (m_file->Read(buffer, 256, static_cast<std::uint64_t>(line), 0) < 0)
            break;
        const QString text = QString::fromUtf16(buffer);
        // Comment lines go here, so one between the three rows of a baseline does not disturb
        // their count. Blank lines stay, because they end a block.
        if (!text.startsWith(u'!'))
            m_lines.push_back(Line{line, text});
    }
    return true;
}

bool KxNetworkFileReader::CheckDatum()
{
    // A null result means no datum line, an unreadable file or a bad definition; the last has
    // already been reported by ReadFileDatum(). None of them stops the load, and neither does a
    // project without a valid datum.
    std::unique_ptr<KxDatum> fileDatum = KxNetwork::ReadFileDatum(m_path, m_feedback);
    m_hasDatumLine = fileDatum != nullptr;
    const KxDatum* project = m_network.GetProject().GetDatum();
    if (!fileDatum || !project || !project->IsValid(1) || project->Compare(*fileDatum) == 0)
        return true;
    m_feedback.Ask(kReaderModule, 0, 1090, 0, kxnetwork::Text(29462), project->GetInfo(7), fileDatum->GetInfo(7));
    return false;
}

bool KxNetworkFileReader::IsHeader(const QString& text)
{
    const QString head = text.left(32);
    int last = static_cast<int>(head.size()) - 1;
    while (last >= 0 && head.at(last) == u' ')
        --last;
    // A header has nothing beyond column 1 within the first 32 columns. "D1" gives last = 1 and a
    // blank line gives -1, so both are headers; a row with a target name at column 16 is not.
    return last <= 1;
}

KxNetworkFileReader::Block KxNetworkFileReader::HeaderBlock(const QString& text)
{
    // The letter stands in the head's two columns: a line blank there ends the block whatever follows it.
    const QString head = text.left(32).trimmed();
    Block block;
    if (head.isEmpty())
        return block;
    const QChar letter = head.at(0);
    const int type = static_cast<int>(kReaderLetters.indexOf(letter.toUpper())) + 1;
    if (type >= 1) {
        block.type = type;
        // "K2" gives type 5 and group 2; without a digit in second place the group is 0.
        block.group = head.size() > 1 && head.at(1).isDigit() ? head.at(1).digitValue() : 0;
        // The case of the letters is tallied for Finish(), which derives the measured flag from
        // it. Type 1 blocks have no vote.
        if (type >= 2) (letter.isUpper() ? m_upper : m_lower) += 1;
        return block;
    }
    // The pairs letter is taken in either case, the title letter only as a capital.
    if (letter.toUpper() == u'S') block.type = kReaderPairs;
    if (letter == u'T') block.type = kReaderTitle;
    return block;
}

// Returns false so that a check can report and refuse in one statement.
bool KxNetworkFileReader::Malformed(const Line& line, const QString& reason)
{
    m_feedback.Ask(kReaderModule, 0, 1085, 0, kxnetwork::Text(29463), m_path, line.number, reason);
    return false;
}

// Tests a row's numbers before anything is stored, so that the second pass can read the same
// columns without checking again.
bool KxNetworkFileReader::CheckRow(const Line& line, const Block& block)
{
    double number = 0.0;
    std::int64_t mark = 0;
    const QString& text = line.text;
    if (block.type == kxNetFixed) {
        if (!ReaderInteger(ReaderField(text, 16, 31), mark))
            return Malformed(line, QStringLiteral("The control mark is no number."));
    } else if (block.type == kxNetBaseline && text.size() > 17 && text.at(17) == u'7') {
        // The fields are columns 18-31, 32-45 and 46-58. The extra blank test is needed because
        // ReaderNumber() accepts an empty field as 0.
        for (int from : {18, 32, 46}) {
            if (!ReaderNumber(ReaderField(text, from, from == 46 ? 58 : from + 13), number) ||
                ReaderField(text, from, from + 12).trimmed().isEmpty())
                return Malformed(line, QStringLiteral("The reference coordinates are no numbers."));
        }
        // The standard error check below must not be reached: on a reference line its columns
        // 44-53 hold parts of the coordinates.
        return true;
    } else if (block.type < 1 || block.type > 9) {
        return true;
    } else if (!ReaderNumber(ReaderField(text, 32, 43), number)) {
        return Malformed(line, QStringLiteral("The value is no number."));
    }
    if (!ReaderNumber(ReaderField(text, 44, 53), number))
        return Malformed(line, QStringLiteral("The standard error is no number."));
    return true;
}

bool KxNetworkFileReader::FirstPass()
{
    Block block;
    bool titleTaken = false;
    int components = 0;
    for (const Line& line : m_lines) {
        // This must precede the header test: the second and third row of a baseline may have blank
        // names and would otherwise pass for a header that ends the block.
        if (components > 0) {
            --components;
            ++m_rows;
            if (!CheckRow(line, block))
                return false;
            continue;
        }
        if (IsHeader(line.text)) {
            block = HeaderBlock(line.text);
            continue;
        }
        // Only the first row of the title block counts; later ones fall through to the type test
        // and are ignored.
        if (block.type == kReaderTitle && !titleTaken) {
            m_network.SetTitle(line.text.left(79).trimmed());
            titleTaken = true;
            continue;
        }
        if (block.type < 1 || block.type > 9)
            continue;
        ++m_rows;
        if (!CheckRow(line, block))
            return false;
        // A baseline takes three rows, so two more follow the named one. A reference line stands
        // alone.
        if (block.type == kxNetBaseline && !(line.text.size() > 17 && line.text.at(17) == u'7'))
            components = 2;
        std::int64_t mark = 0;
        if (block.type != kxNetFixed || !ReaderInteger(ReaderField(line.text, 16, 31), mark) ||
            !m_network.AcceptControlMark(mark))
            continue;
        const QString name = ReaderName(line.text, 0);
        // Marks from 3 upwards concern the height, lower ones the plan position. The bits are
        // combined, so a point listed with 1 and 3 ends up with both.
        m_controls[ReaderStoredName(reinterpret_cast<const char16_t*>(name.utf16()))] |=
            mark >= 3 ? kReaderHeightMark : kReaderPlanMark;
    }
    return true;
}

// Coordinates already in the project are kept unless the file marks the point as control in that
// component; missing ones are filled from the file. Plan and height are decided separately.
bool KxNetworkFileReader::MergePoints()
{
    KxPointArray* store = m_network.GetPointArray();
    if (!store)
        return false;
    const std::int64_t n = m_points->GetCount();
    for (std::int64_t i = 0; i < n; ++i) {
        tagPTITEM item;
        m_points->GetPoint(i, &item);
        const auto control = m_controls.find(ReaderStoredName(item.name));
        const int controls = control == m_controls.end() ? 0 : control->second;
        std::int64_t index = store->GetIndex(item.name);
        if (index < 0) {
            index = store->AddPoint(item.name, item.validity, item.x, item.y, item.z, &item.info, nullptr, -1,
                                    nullptr, 1);
        } else {
            double xyz[3] = {};
            const std::uint32_t validity = store->GetPoint(index, &xyz[0], &xyz[1], &xyz[2]);
            // Both coordinates must be valid for the position to be kept, hence the comparison
            // with the whole mask.
            const bool keepPosition = (validity & KxPointArray::kPosition) == KxPointArray::kPosition &&
                                      !(controls & kReaderPlanMark);
            const bool keepHeight = (validity & KxPointArray::kHeight) && !(controls & kReaderHeightMark);
            double position[3] = {keepPosition ? xyz[0] : item.x, keepPosition ? xyz[1] : item.y,
                                  keepHeight ? xyz[2] : item.z};
            // Each validity bit follows the source of its coordinate. For a complete project point
            // that the file marks as plan control, x and y come with the file's bits and z with
            // the project's.
            std::uint32_t merged = (keepPosition ? validity : item.validity) & KxPointArray::kPosition;
            merged |= (keepHeight ? validity : item.validity) & KxPointArray::kHeight;
            // The point's other validity bits are carried over unchanged.
            store->SetPointPos(index, position, merged | (validity & ~(KxPointArray::kPosition |
                                                                          KxPointArray::kHeight)));
        }
        if (index < 0)
            return false;
        store->NetSubset().SetFlag(index, 1);
        if (!m_feedback.Progress(100.0 * static_cast<double>(i + 1) / static_cast<double>(n))) {
            // Cancelling takes back the network flags, not the coordinates merged so far.
            store->NetSubset().ClearFlags();
            return false;
        }
    }
    return true;
}

// Gives the 1-based point number that observations use: 0 for a blank name, -1 for a name outside
// the network, and 1 for index 0. Callers therefore test for values above 0.
std::int64_t KxNetworkFileReader::Point(const QString& text, int column, const Line& line, bool report)
{
    const QString name = ReaderName(text, column);
    if (KxPointArray::TrimName(name).isEmpty())
        return 0;
    const std::int64_t index = m_network.GetNetIndex(name);
    if (index >= 0)
        return index + 1;
    if (report) Warn(kxw::Format(kxnetwork::Text(29464), m_path, line.number, KxPointArray::TrimName(name).toString()));
    return -1;
}

void KxNetworkFileReader::Warn(const QString& text)
{
    // The count makes Finish() add a closing note that names the file.
    ++m_warnings;
    m_feedback.Note(kReaderModule, text);
}

bool KxNetworkFileReader::Insert(const KxNetObs& record, std::int64_t setArg)
{
    std::int64_t count = 0;
    const std::int64_t start = m_network.GetObsBlock(record.type, &count);
    // Inserting behind the last record of the type keeps the rows in file order within their
    // block.
    return m_network.InsertObs(start + count, record, setArg, nullptr);
}

bool KxNetworkFileReader::SamePoint(std::int64_t station, std::int64_t target, const Line& line)
{
    if (station != target)
        return false;
    Warn(kxw::Format(kxnetwork::Text(29465), line.number));
    return true;
}

KxNetObs KxNetworkFileReader::RowRecord(const QString& text, const Block& block, std::int64_t station,
                                        std::int64_t target)
{
    KxNetObs record;
    record.type = block.type;
    record.group = block.group;
    record.from = station;
    record.to = target;
    // The results are not tested because CheckRow() has passed these columns; an empty field
    // leaves 0.
    ReaderNumber(ReaderField(text, 32, 43), record.value);
    ReaderNumber(ReaderField(text, 44, 53), record.sigma);
    return record;
}

void KxNetworkFileReader::StoreControl(const Line& line)
{
    const std::int64_t station = Point(line.text, 0, line, true);
    std::int64_t mark = 0;
    ReaderInteger(ReaderField(line.text, 16, 31), mark);
    if (station <= 0 || !m_network.AcceptControlMark(mark))
        return;
    double sigma = 0.0;
    ReaderNumber(ReaderField(line.text, 44, 53), sigma);
    KxNetObs record;
    record.type = kxNetFixed;
    record.from = station;
    // Mark 4 is stored as 3; both were counted as height control in the first pass.
    record.to = mark == 4 ? 3 : mark;
    record.sigma = sigma;
    Insert(record, 0);
}

// A row with a station name starts a set, and rows with a blank name continue it. The station row
// may have a target of its own or none.
void KxNetworkFileReader::StoreDirection(const Line& line, const Block& block)
{
    if (!KxPointArray::TrimName(ReaderName(line.text, 0)).isEmpty()) {
        m_station = Point(line.text, 0, line, true);
        m_openSet = m_station > 0;
    }
    // After an unknown station the rows that follow without a name are dropped as well, so they do
    // not slip into the previous set.
    if (m_station <= 0)
        return;
    const std::int64_t target = Point(line.text, 16, line, true);
    if (target <= 0 || SamePoint(m_station, target, line))
        return;
    // With 2 sets present, the first direction of a new set passes 3; the next one finds 3 sets
    // and passes -3 to stay in the last.
    const std::int64_t sets = m_network.GetSetCount();
    if (Insert(RowRecord(line.text, block, m_station, target), m_openSet ? sets + 1 : -sets))
        m_openSet = false;
}

void KxNetworkFileReader::StoreBaseline(const Line& line, const Block& block, std::size_t& k)
{
    const QString& text = line.text;
    if (text.size() > 17 && text.at(17) == u'7') {
        double xyz[3] = {};
        ReaderNumber(ReaderField(text, 18, 31), xyz[0]);
        ReaderNumber(ReaderField(text, 32, 45), xyz[1]);
        ReaderNumber(ReaderField(text, 46, 58), xyz[2]);
        // A blank or unknown name becomes 0, so the coordinates are kept without a point.
        m_network.SetWgsReference(std::max<std::int64_t>(0, Point(text, 0, line, true)), xyz);
        m_reference = true;
        return;
    }
    if (!m_reference)
        return;
    const std::int64_t station = Point(text, 0, line, true);
    const std::int64_t target = Point(text, 16, line, true);
    // Guards the access to the two following lines: at k = 7 a file needs at least 10 stored
    // lines.
    const bool whole = k + 2 < m_lines.size();
    if (station <= 0 || target <= 0 || SamePoint(station, target, line) || !whole) {
        // The component rows of a refused baseline are skipped too, since their blank names would
        // read as a header and end the block. The loop's own step then moves to the next baseline.
        k += 2;
        return;
    }
    // The points come from the first row, value and standard error from each of the three. The
    // records must stay together, as the writer finds components by their position modulo 3.
    for (std::size_t c = 0; c < 3; ++c)
        Insert(RowRecord(m_lines[k + c].text, block, station, target), 0);
    k += 2;
}

void KxNetworkFileReader::StorePair(const Line& line)
{
    // Pairs are optional here: unknown points, equal points or a kind outside 1 to 5 drop the row
    // without a warning, and the first pass does not check it either.
    const std::int64_t station = Point(line.text, 0, line, false);
    const std::int64_t target = Point(line.text, 16, line, false);
    std::int64_t kind = 0;
    if (station > 0 && target > 0 && station != target && ReaderInteger(line.text.mid(32), kind) && kind >= 1 &&
        kind <= 5)
        m_network.AddDistancePair(station, target, static_cast<unsigned>(kind));
}

void KxNetworkFileReader::StoreSimple(const Line& line, const Block& block)
{
    // Both names are looked up before the test, so a row with two unknown points gives two
    // warnings.
    const std::int64_t station = Point(line.text, 0, line, true);
    const std::int64_t target = Point(line.text, 16, line, true);
    if (station > 0 && target > 0 && !SamePoint(station, target, line))
        Insert(RowRecord(line.text, block, station, target), 0);
}

void KxNetworkFileReader::StoreRow(const Line& line, const Block& block, std::size_t& k)
{
    switch (block.type) {
    case kxNetFixed: StoreControl(line); break;
    case kxNetDirection: StoreDirection(line, block); break;
    // Only this case moves k, because a baseline uses up several lines.
    case kxNetBaseline: StoreBaseline(line, block, k); break;
    case kReaderPairs: StorePair(line); break;
    case kReaderTitle:
    case 0: break;
    default: StoreSimple(line, block); break;
    }
}

bool KxNetworkFileReader::MainPass()
{
    Block block;
    // HeaderBlock() already counted these headers in the first pass; without the reset they would
    // count twice.
    m_upper = m_lower = 0;
    const std::size_t n = m_lines.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Line& line = m_lines[k];
        if (IsHeader(line.text)) {
            block = HeaderBlock(line.text);
            // A set does not reach across a header: the first direction after it must name its
            // station again.
            m_station = 0;
            m_openSet = false;
        } else {
            StoreRow(line, block, k);
        }
        if (!m_feedback.Progress(100.0 * static_cast<double>(k + 1) / static_cast<double>(n)))
            return false;
    }
    return true;
}

void KxNetworkFileReader::Finish(bool complete)
{
    if (m_warnings > 0) m_feedback.Note(kReaderModule, kxw::Format(kxnetwork::Text(29466), m_path));
    m_file->Close(1);
    if (complete) {
        m_network.CheckPointsAfterLoad();
        m_network.SortObs(0, nullptr);
        // The clean-up goes first: a point whose only observations it drops must be fixed too, else the network
        // read back from its own file would differ.
        m_network.CleanObs(nullptr);
        m_network.FixUnobservedCoordinates(nullptr);
    }
    m_network.SetState(KxNetwork::kReady);
    m_network.SetFileName(m_path);
    // Capital headers mean measured values. With 3 capital and 1 small header the network is
    // measured; a tie gives 0.
    m_network.SetMeasured(m_upper > m_lower ? 1 : 0);
    m_network.m_fileDatum.reset();
    if (complete && m_network.IsMeasured() && m_hasDatumLine && m_network.GetType() != KxNetwork::kVertical) {
        // The definition is read a second time only to keep it, so messages are suppressed.
        KxSilentFeedback silent;
        m_network.m_fileDatum = KxNetwork::ReadFileDatum(m_path, silent);
    }
}

// ---- KxNetwork's members of the file ---------------------------------------------------------------------------

bool KxNetwork::LoadFile(const QString& path, KxFeedback& feedback)
{
    KxNetworkFileReader reader(*this, path, feedback);
    return reader.Read();
}

std::unique_ptr<KxDatum> KxNetwork::ReadFileDatum(const QString& path, KxFeedback& feedback)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QTextStream stream(&file);
    const QString key = QStringLiteral("! DATUM=");
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        // The key must stand at the start of the line, in any case.
        if (!line.startsWith(key, Qt::CaseInsensitive))
            continue;
        auto datum = std::make_unique<KxDatum>();
        // The first line with the key decides: a definition that fails is reported and no later
        // line is tried.
        if (datum->SetDefinition(line.mid(key.size()).trimmed(), QString()) && datum->IsValid(1))
            return datum;
        feedback.Ask(QStringLiteral("Network"), 0, 1095, 0, kxnetwork::Text(29467), path);
        return nullptr;
    }
    return nullptr;
}
