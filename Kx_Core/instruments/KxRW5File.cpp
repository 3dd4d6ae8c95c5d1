/*
 * Parses a whole RW5 file into a point store when it is opened and afterwards serves every read
 * from that store. PrepareTables walks the lines once, gathers one point with the attribute
 * records after it, and hands it to SavePoint when a later record ends it. SavePoint keeps a line
 * number in user slot 1 and a closing mark in slot 2 of the point; MakeLines turns these into
 * vertex lists and marks the points used in slot 0. Read relies on slot 0 to skip those points and
 * on three cursors that remember the place between calls, so records come in sequence and not by
 * number.
 */
#include "instruments/KxRW5File.h"

#include "instruments/KxInstrumentSheets.h"
#include "instruments/KxInstrumentTexts.h"

#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace
{
const QString kRW5FileModule = QStringLiteral("RW5File");
constexpr const char16_t* kRW5Stop = u"_stop";
/// String 1003: the function is not implemented (a coordinate file that is only read).
constexpr unsigned kRW5NotImplementedText = 1003;

bool IsRW5PointCode(const QString& code)
{
    return code == u"SP" || code == u"--GS";
}

// True for each record that completes the point before it. Attribute pairs read after such a
// record, but before the next point record, reach no point, because StartPoint clears them.
bool EndsRW5Point(const QString& code)
{
    return IsRW5PointCode(code) || code == u"OC" || code == u"SS" || code == u"BK" || code == u"BD";
}
} // namespace

/// The point being read: its values, its description split and the attribute pairs after it.
struct KxRW5File::Pending
{
    // Exactly the places of a record name, right-aligned and filled with blanks by StartPoint,
    // with no closing zero.
    char16_t name[kNameLength] = {};
    // kxUnset marks a coordinate whose field did not occur; SavePoint derives the validity bits
    // from it.
    double x = kxUnset;
    double y = kxUnset;
    double z = kxUnset;
    tag_OBJINFO info;
    QString code;
    QString control;
    KxRW5Records::Pairs pairs;
};

KxRW5File::KxRW5File(int type, int loadMode) : m_loadMode(loadMode)
{
    SetType(type);
    m_nBatch = 2;
    m_bSaveDialog = 1;
    m_bExtraText = 0;
}

// Defined here because the header only declares KxPointArray, and the unique_ptr needs the
// complete type to delete the store.
KxRW5File::~KxRW5File() = default;

// ---- Open and close --------------------------------------------------------------------------------------

int KxRW5File::Open(const QString& path, int mode)
{
    if (mode != 1) {
        m_openMode = 0;
        GetFeedback().Ask(kRW5FileModule, 0, 1065, 0, kRW5NotImplementedText);
        return 0;
    }
    m_openMode = mode;
    SetFileName(path);
    if (!CheckIntegrity(path))
        return 0;
    // The keys must be there before the dialog runs, since the dialog replaces them by the
    // numbered entries that SavePoint applies to each point.
    CollectAttributeNames(path, m_keys);
    if (!KxFile::Open(path, 1, 13, 26))
        return 0;
    Append();
    m_fileLines = GetLineCount();
    // The summary starts before the dialog, so a dialog that does not return 1 has to end it again
    // below. After that point m_summing stays set even when PrepareTables returns 0, and Close
    // ends the summary.
    if (GetShowDialog() && m_pReports) {
        m_pReports->StartSumReport();
        m_summing = true;
    }
    KxInstrumentSheets* sheets = KxInstrumentSheets::Installed();
    // Without an installed sheet set, or with dialogs off, the settings given through
    // SetLineSettings are used as they are.
    if (sheets && GetShowDialog() && sheets->RunRW5LoadDialog(*this, m_loadMode) != 1) {
        if (m_summing && m_pReports)
            m_pReports->EndSumReport(QString());
        m_summing = false;
        return 0;
    }
    m_maxAttributes = KxObjectTypes::GetMaxAtt();
    return PrepareTables();
}

int KxRW5File::Close(int mode)
{
    // The base class closes first and its result is kept, because the summary does not change what
    // the caller gets. Clearing m_summing keeps a second Close from ending the summary again.
    const int result = KxStdFile::Close(mode);
    if (m_summing && m_pReports)
        m_pReports->EndSumReport(m_pReports->GetSumCount(2) > 0 ? kxinstruments::Text(7574) : QString());
    m_summing = false;
    return result;
}

int KxRW5File::CheckIntegrity(const QString& path)
{
    // A file object of its own is used, so the test runs before this object opens the file and
    // leaves its state alone.
    KxFile file;
    if (!file.Open(path, 0, 13, 26))
        return 0;
    bool mode = false;
    bool job = false;
    bool point = false;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n) {
        if (line.startsWith(u"MO") || line.startsWith(u"--MO"))
            mode = true;
        else if (line.startsWith(u"JB"))
            job = true;
        else if (line.startsWith(u"SP") || line.startsWith(u"--GS"))
            point = true;
        // The three kinds may come in any order, and reading stops as soon as the last of them is
        // found.
        if (mode && job && point) {
            file.Close();
            return 1;
        }
    }
    file.Close();
    GetFeedback().Ask(kRW5FileModule, 0, 1050, 1, 7575u, path);
    return 0;
}

// ---- Reading the records ---------------------------------------------------------------------------------

void KxRW5File::StartPoint(const QString& line, Pending& point) const
{
    // Starting from a fresh Pending also drops attribute pairs collected before this record, which
    // would otherwise go to the wrong point.
    point = Pending();
    std::fill_n(point.name, kNameLength, u' ');
    // Either setting is enough to split off control words: lines need them, and with lineCode
    // alone they are still kept out of the object code.
    const bool split = m_settings.lineCode || m_settings.loadLines;
    // The fields after the record's code, up to the first empty one, in one walk of the line.
    for (qsizetype end = line.indexOf(u','); end >= 0;) {
        const qsizetype start = end + 1;
        end = line.indexOf(u',', start);
        const QStringView field = QStringView(line).mid(start, (end < 0 ? line.size() : end) - start);
        if (field.isEmpty())
            break;
        // Two characters name the field, the rest is its value: "SP,PN12,N 500.0,E
        // 100.0,EL20.5,--FENCE" gives name 12, y 500, x 100, z 20.5 and the description FENCE. The
        // blank in "E " keeps an easting apart from the height "EL".
        const QStringView prefix = field.left(2);
        const QString value = field.mid(2).toString();
        if (prefix == u"PN") {
            QString name = value;
            while (name.endsWith(u' '))
                name.chop(1);
            // A longer name keeps its last characters. Trailing blanks are removed first, so that
            // "12 " and "12" fill the same places.
            name = name.right(kNameLength).rightJustified(kNameLength, u' ');
            std::copy_n(name.utf16(), kNameLength, point.name);
        } else if (prefix == u"E ") {
            point.x = GetDouble(value);
        } else if (prefix == u"N ") {
            point.y = GetDouble(value);
        } else if (prefix == u"EL") {
            point.z = GetDouble(value);
        } else if (prefix == u"--") {
            const KxRW5Records::Description description =
                KxRW5Records::SplitDescription(value, m_settings.words, split);
            KxObjectTypes::ResetObjInfo(&point.info);
            point.code = description.proper;
            point.control = description.control;
            point.info.pObjType = KxObjInfoText::TypeOfCode(description.proper);
        }
    }
}

// Builds the store and the lines from all records. A point cannot be saved at its own record,
// because its attributes follow it; it stays pending until EndsRW5Point or the end of the file.
// Returns 0 when no point was stored, a point could not be added or the user cancelled; in the
// last two cases the points stored so far are still finished and can be read.
int KxRW5File::PrepareTables()
{
    m_points = std::make_unique<KxPointArray>(1000, 0);
    m_points->InitFastLoad();
    m_lines.clear();
    KxFeedback& feedback = GetFeedback();
    feedback.Progress(kxinstruments::Text(7570));
    Pending point;
    bool pending = false;
    LineCodes lineCodes;
    bool modeSeen = false;
    int result = 1;
    QString line;
    // The qualified call is needed: this class declares a Read of its own, which hides the line
    // reader of KxFile.
    for (std::int64_t n = 1; KxFile::Read(line, static_cast<std::uint64_t>(n), 0) >= 0; ++n) {
        const QString code = KxRW5Records::Field(line, 0);
        // This test comes before the one for a new point, so that a point record first saves its
        // predecessor and then starts its own point.
        if (EndsRW5Point(code) && pending) {
            if (!SavePoint(point, lineCodes)) {
                result = 0;
                pending = false;
                break;
            }
            pending = false;
            point = Pending();
        }
        if (IsRW5PointCode(code)) {
            StartPoint(line, point);
            pending = true;
        } else if (line.startsWith(u"MO") && !modeSeen) {
            modeSeen = true;
            WarnOfFeet(line, n);
        } else {
            KxRW5Records::AttributePairs(line, &point.pairs, nullptr);
        }
        const double percent = m_fileLines > 0 ? 100.0 * static_cast<double>(n) / static_cast<double>(m_fileLines) : 100.0;
        // Progress is reported only in the first hundredths of each percent, which saves calls in
        // long files: 12.03 gives 1203 % 100 = 3 and reports, 12.50 gives 50 and does not.
        if (static_cast<std::int64_t>(percent * 100.0) % 100 < 5 && !feedback.Progress(percent)) {
            result = 0;
            pending = false;
            break;
        }
    }
    // The last point has no record after it to end it. After a failure or a cancel pending is
    // false, so nothing is saved twice or added late.
    if (pending && !SavePoint(point, lineCodes))
        result = 0;
    feedback.EndProgress();
    if (m_points->GetCount() == 0)
        return 0;
    m_points->FinishFastLoad(feedback);
    if (m_settings.loadLines)
        MakeLines();
    m_pointCursor = 0;
    m_lineCursor = 0;
    m_vertexCursor = -1;
    return result;
}

void KxRW5File::WarnOfFeet(const QString& line, std::int64_t number) const
{
    // Only the raw conversion converts units; the points keep what the file holds, which the user is told. As there,
    // the first record beginning "MO" counts.
    const QString units = KxRW5Records::Field(line.left(80), 2);
    // The third field decides: "UN0" leads to the warning, while "UN1" or a record with another
    // field in that place does not.
    if (!units.startsWith(u"UN") || GetInt(units, 2, 0) != 0 || !m_pReports)
        return;
    m_pReports->WriteError(2, kRW5FileModule, kxw::Format(kxinstruments::Text(7587), static_cast<qint64>(number),
                                                          GetFileName()));
}

// Stores the point and finds its line. With start word S and end word E, the first "FENCE S" opens
// entry 0 and gets line number 1, a following "FENCE" also gets 1, and "FENCE E" gets 1 before the
// entry is retired. A later plain "FENCE" then finds no open entry and stays a loose point.
int KxRW5File::SavePoint(const Pending& point, LineCodes& lineCodes)
{
    // Bits 1 and 2 stand for x and y and are set only together, bit 4 for z: a full point has 7,
    // one without height 3.
    const std::uint32_t validity = (point.x != kxUnset && point.y != kxUnset ? 3u : 0u) | (point.z != kxUnset ? 4u : 0u);
    tag_OBJINFO info;
    KxObjectTypes::CopyObjInfo(&info, point.info);
    KxRW5Records::ApplyAttributeNumbers(m_keys, point.pairs, m_maxAttributes, info.attributes);
    const std::int64_t index = m_points->AddPoint(point.name, point.x, point.y, point.z, validity, &info, nullptr);
    if (index < 0)
        return 0;
    if (!m_settings.loadLines)
        return 1;
    const QString code = KxObjectTypes::CodeFromObjInfo(point.info);
    const KxRW5Records::LineWords& words = m_settings.words;
    // Without this test a point that has no control word would equal a start word left empty and
    // open a line.
    const bool control = !point.control.isEmpty();
    if (control && point.control == words.start)
        lineCodes.entries[code].push_back(lineCodes.count++);
    const auto found = lineCodes.entries.find(code);
    if (found == lineCodes.entries.end() || found->second.empty())
        return 1;
    // Every entry of the code is visited: the last one decides the point's line.
    m_points->SetUserData(index, found->second.back() + 1, 1);
    const bool end = control && point.control == words.end;
    const bool close = control && point.control == words.close;
    if (close)
        m_points->SetUserData(index, 1, 2);
    if (!end && !close)
        return 1;
    // Ended entries no longer match the code; they match the code with "_stop", in the order of the entries.
    std::vector<std::size_t> ended = std::move(found->second);
    lineCodes.entries.erase(found);
    std::vector<std::size_t>& stopped = lineCodes.entries[code + QString::fromUtf16(kRW5Stop)];
    std::vector<std::size_t> merged;
    merged.reserve(stopped.size() + ended.size());
    // Both lists ascend, as std::merge requires: entries are added with a rising count, and
    // earlier merges keep the order.
    std::merge(stopped.begin(), stopped.end(), ended.begin(), ended.end(), std::back_inserter(merged));
    stopped = std::move(merged);
    return 1;
}

// ---- Lines ---------------------------------------------------------------------------------------------

void KxRW5File::MakeLines()
{
    // One pass: the vertices of each line number in the order of the points, the lines in the order their first
    // vertex comes.
    std::map<std::uint64_t, std::size_t> lineOfNumber;
    std::vector<std::vector<std::int64_t>> lines;
    const std::int64_t count = m_points->GetCount();
    for (std::int64_t index = 0; index < count; ++index) {
        const std::uint64_t number = m_points->GetUserData(index, 1);
        if (number == 0)
            continue;
        // The value is the place in `lines`, taken before the vector grows; emplace leaves it
        // unchanged for a number already seen.
        const auto [found, added] = lineOfNumber.emplace(number, lines.size());
        if (added)
            lines.emplace_back();
        std::vector<std::int64_t>& line = lines[found->second];
        line.push_back(index);
        // A closing point repeats the first vertex right after itself: points 3, 4 and 5 with 5
        // closing give 3, 4, 5, 3.
        if (m_points->GetUserData(index, 2) == 1)
            line.push_back(line.front());
    }
    m_lines.clear();
    for (std::vector<std::int64_t>& line : lines) {
        // A line needs two vertices. IndicateLinePoints runs after this, so the point of a dropped
        // line is not marked and Read delivers it singly.
        if (line.size() > 1)
            m_lines.push_back(std::move(line));
    }
    IndicateLinePoints();
}

void KxRW5File::IndicateLinePoints()
{
    m_points->SetUserSlot(0, 0);
    for (const std::vector<std::int64_t>& line : m_lines)
        for (const std::int64_t index : line)
            m_points->SetUserData(index, 1, 0);
}

// ---- Delivering the records ------------------------------------------------------------------------------

bool KxRW5File::NextLineRecord(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                               tag_OBJINFO* info)
{
    // m_vertexCursor is -1 while the header of the current line is due, then the index of the next
    // vertex. A line of three vertices thus takes four calls, and the fifth moves on to the next
    // line within the loop.
    while (m_lineCursor < static_cast<std::int64_t>(m_lines.size())) {
        const std::vector<std::int64_t>& line = m_lines[std::size_t(m_lineCursor)];
        if (m_vertexCursor < 0) {
            // "L-" and the line number in six places, right-aligned in the name: line 12 is "L-    12".
            const QString header =
                (QStringLiteral("L-") + QString::number(m_lineCursor + 1).rightJustified(6, u' ')).rightJustified(kNameLength, u' ');
            if (name)
                std::copy_n(header.utf16(), kNameLength, name);
            if (validity)
                *validity = kHeaderRecord;
            // The header carries the object info of the line's first point; x, y and z are left as
            // the caller passed them.
            if (info) {
                char16_t first[kNameLength + 1] = {};
                std::uint32_t firstValidity = 0;
                m_points->GetPoint(line.front(), first, &firstValidity, nullptr, nullptr, nullptr, info);
            }
            m_vertexCursor = 0;
            return true;
        }
        if (m_vertexCursor < static_cast<std::int64_t>(line.size())) {
            GetStorePoint(line[std::size_t(m_vertexCursor)], name, validity, x, y, z, info);
            ++m_vertexCursor;
            return true;
        }
        ++m_lineCursor;
        m_vertexCursor = -1;
    }
    return false;
}

void KxRW5File::GetStorePoint(std::int64_t index, char16_t* name, std::uint32_t* validity, double* x, double* y,
                              double* z, tag_OBJINFO* info) const
{
    // The store ends the name it hands out with a zero; the caller's name holds the 16 characters only.
    char16_t stored[kNameLength + 1] = {};
    m_points->GetPoint(index, stored, validity, x, y, z, info);
    if (name)
        std::copy_n(stored, kNameLength, name);
}

std::int64_t KxRW5File::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                             double* z, tag_OBJINFO* info, QString* /*text*/)
{
    if (validity)
        *validity = 0;
    if (!m_points)
        return -1;
    // Only a record number of 1 or less has an effect: it rewinds all three cursors. Any other
    // number continues where the last call stopped.
    if (record <= 1) {
        m_pointCursor = 0;
        m_lineCursor = 0;
        m_vertexCursor = -1;
    }
    const std::int64_t count = m_points->GetCount();
    while (m_pointCursor < count) {
        const std::int64_t index = m_pointCursor++;
        if (m_points->GetUserData(index, 0) != 0)
            continue;
        GetStorePoint(index, name, validity, x, y, z, info);
        return 1;
    }
    // Lines begin once the loose points are used up; -1 tells the caller that nothing is left.
    return NextLineRecord(name, validity, x, y, z, info) ? 1 : -1;
}
