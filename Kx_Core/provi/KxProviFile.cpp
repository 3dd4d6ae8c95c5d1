/*
 * Reads and writes point files whose columns are laid out by a format line. Open first scans an
 * existing file for that line and its records, then lets ChooseLayout settle letters, prefix and
 * format, and only then opens the file for use. ParseFormatLine turns the format into a start and
 * a width per field, on which both Read and FormatRecord rest. Write puts the format line ahead of
 * the first record and counts shortened records, which Close reports.
 */
#include "provi/KxProviFile.h"

#include "provi/KxProviDecision.h"

#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>
#include <algorithm>

namespace
{
constexpr unsigned kProviHelp = 6300;
constexpr unsigned kProviReadPicture = 1050;
constexpr unsigned kProviWritePicture = 1085;

const QString& ProviModule()
{
    static const QString module = QStringLiteral("Provi");
    return module;
}

// A percent sign at either end is enough, so both halves of a format split over two lines are
// recognised.
bool ProviIsFormatLine(const QString& line)
{
    return !line.isEmpty() && (line.front() == u'%' || line.back() == u'%');
}

// A slash in the first or the second column marks a comment.
bool ProviIsComment(const QString& line)
{
    return (!line.isEmpty() && line[0] == u'/') || (line.size() > 1 && line[1] == u'/');
}

void RegisterStringsProviFile(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxProviFile::kNoRecordsText,
                       QString::fromUtf8("Die Datei %s hat offensichtlich kein ProVI-Format."));
    registry.AddString(module, KxProviFile::kNoFormatText,
                       QString::fromUtf8("Die Datei %s enthält keine Formatzeile.\n\nDie Formatzeile beginnt oder endet "
                                         "mit einem Prozentzeichen und ist für die ProVI-Datei unverzichtbar."));
    registry.AddString(module, KxProviFile::kShortenedText,
                       QString::fromUtf8("Achtung: Bei %Id Datensätzen wurden der Code bzw. Attributwerte verkürzt!\n\n"
                                         "Bitte überprüfen Sie die Ausgabedatei und vergrößern Sie ggf. den Bereich der "
                                         "entsprechenden Kürzel in der Formatzeile."));
}
} // namespace

KXW_REGISTER_RESOURCES(KxProviFile)
{
    RegisterStringsProviFile(r);
}

// The index of a letter in m_letters is its field number: four fixed letters, then nine places for
// the infos, blank where none is assigned.
KxProviFile::KxProviFile(KxPointArray* points) : m_pPoints(points), m_letters(QStringLiteral("PYXHS        "))
{
    SetType(kType);
    m_nBatch = 0;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
}

KxProviFile::~KxProviFile() = default;

// The message names the file from GetFileName, so SetFileName must have run before.
int KxProviFile::Say(unsigned textId, unsigned picture, unsigned flags)
{
    return static_cast<int>(GetFeedback().Ask(ProviModule(), kProviHelp, picture, flags, textId, GetFileName()));
}

// Changes the letters only; starts and widths stay those of the old letters until ParseFormatLine
// runs again.
void KxProviFile::SetInfoLetters(const QString& letters)
{
    m_letters = QStringLiteral("PYXH") + letters.left(KxProviDecision::kInfos).leftJustified(KxProviDecision::kInfos);
}

// ---- Layout ------------------------------------------------------------------------------------------------------

bool KxProviFile::ParseFormatLine(const QString* text)
{
    if (text)
        m_format = *text;
    if (m_format.isEmpty()) {
        Say(kNoFormatText, kProviReadPicture, 0);
        return false;
    }
    // A field spans from the first to the last occurrence of its letter, so a decimal point inside
    // belongs to it. In "%PPPPPPPP YYYYYYYY.YYY" P gets start 1 and width 8, Y start 10 and width
    // 12. An unassigned or missing letter gets width 0, which is the test for "no such field"
    // elsewhere.
    for (int field = 0; field < kLetters; ++field) {
        const QChar letter = m_letters[field];
        const qsizetype first = letter == u' ' ? -1 : m_format.indexOf(letter);
        m_starts[static_cast<std::size_t>(field)] = first < 0 ? 0 : static_cast<int>(first);
        m_widths[static_cast<std::size_t>(field)] =
            first < 0 ? 0 : static_cast<int>(m_format.lastIndexOf(letter) - first + 1);
    }
    return true;
}

bool KxProviFile::ScanFile()
{
    m_format.clear();
    std::vector<std::uint64_t> records;
    QString line;
    // Line numbers count from 1, and the first line is never taken as a record. Format lines are
    // joined in file order: "%PPP " and "YYY%" give "%PPP YYY%".
    for (std::uint64_t number = 1; KxFile::Read(line, number, 0) >= 0; ++number) {
        line.truncate(kLineLength);
        if (ProviIsFormatLine(line))
            m_format += line;
        else if (number > 1 && !line.isEmpty() && !ProviIsComment(line))
            records.push_back(number);
    }
    if (records.empty()) {
        Say(kNoRecordsText, kProviReadPicture, 1);
        return false;
    }
    // Replaced only once records were found. Read then reaches record n through its line number,
    // past comments and format lines.
    m_recordLines = std::move(records);
    m_lastRecord = 0;
    return ParseFormatLine(nullptr);
}

bool KxProviFile::ScanPath(const QString& path)
{
    // The base versions of Open and Close are named on purpose: the class's own Open would scan
    // again and ask for the layout, and its Close would report shortened records.
    if (!KxFile::Open(path, 0, 13, 26))
        return false;
    const bool scanned = ScanFile();
    KxFile::Close(1);
    return scanned;
}

bool KxProviFile::ChooseLayout(const QString& path, int mode)
{
    const bool reading = mode == 1;
    // An append counts as one only when the scan found a usable layout. Otherwise the file is
    // treated like a new one, with the format from the decision.
    const bool appending = mode == 5 && m_bFormatWritten;
    KxProviDecision decision(path, reading, appending, m_format);
    decision.Load(m_pPersist);
    decision.records = reading ? GetRecordCount() : (m_pPoints ? m_pPoints->GetCount() : 0);
    // The function keeps this and is called with the layout as it then stands, so a sample can
    // follow the choices before they are taken over.
    decision.sample = [this](std::int64_t record, const KxProviDecision& layout) { return Sample(record, layout); };
    // Without the dialog the loaded settings apply as they are and nothing is saved.
    if (GetShowDialog()) {
        if (!GetFeedback().Decide(decision))
            return false;
        decision.Save(m_pPersist, GetFeedback());
    }
    // The letters must be set before ParseFormatLine, which looks them up in the format. The scan
    // worked with the earlier letters, so starts and widths are computed anew here, also for a
    // file's own format.
    SetInfoLetters(decision.letters);
    SetSymbolPrefix(decision.prefix.isEmpty() ? QChar() : decision.prefix[0]);
    return ParseFormatLine(reading || appending ? nullptr : &decision.format);
}

QString KxProviFile::Sample(std::int64_t record, const KxProviDecision& layout) const
{
    // Uses a file object of its own and opens it for just this one line, so the state of this
    // object stays untouched.
    if (layout.reading) {
        KxFile file;
        QString line;
        if (record < 1 || record > GetRecordCount() || !file.Open(GetFileName(), 0, 13, 26))
            return QString();
        file.Read(line, GetRecordLine(record), 0);
        file.Close(1);
        return line;
    }
    if (!m_pPoints || record < 1 || record > m_pPoints->GetCount())
        return QString();
    char16_t name[kNameLength];
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    m_pPoints->GetPoint(record - 1, name, &validity, &x, &y, &z, &info);
    // A temporary object takes the layout on trial, so the sample passes through the same
    // FormatRecord as real output while this object's letters and columns stay as they are.
    KxProviFile shown;
    const QString format = layout.appending ? m_format : layout.format;
    shown.SetInfoLetters(layout.letters);
    shown.SetSymbolPrefix(layout.prefix.isEmpty() ? QChar() : layout.prefix[0]);
    // The empty format is caught first because ParseFormatLine would answer it with a message.
    if (format.isEmpty() || !shown.ParseFormatLine(&format))
        return QString();
    return shown.FormatRecord(QString::fromUtf16(name, kNameLength), x, y, z, validity, &info, nullptr);
}

// Mode 0 opens the file without scan or layout, mode 1 reads, the others write, with 5 appending.
// Returns 0 when the scan for reading fails or the layout is refused; the file is then not opened
// for use.
int KxProviFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    if (mode == 1 && !ScanPath(path))
        return 0;
    if (mode != 0 && mode != 1) {
        m_bFormatWritten = false;
        // An append to a file with records and a format line goes on in its layout.
        if (mode == 5 && QFileInfo(path).size() > 0)
            m_bFormatWritten = ScanPath(path);
    }
    // Must follow the scan, since the choice depends on the m_format and m_bFormatWritten it
    // leaves.
    if (mode != 0 && !ChooseLayout(path, mode))
        return 0;
    m_nShortened = 0;
    return KxFile::Open(path, mode, 13, 26);
}

// ---- Reading -----------------------------------------------------------------------------------------------------

QString KxProviFile::FieldText(const QString& line, int field) const
{
    const int width = FieldWidth(field);
    // A line that ends early gives a shorter or empty text, so short records need no check of
    // their own.
    return width > 0 ? line.mid(FieldStart(field), width) : QString();
}

// Info 1 carries the code, infos 2 to 9 go to attributes 0 to 7. Resetting first clears what an
// earlier record left in info.
void KxProviFile::ReadInfos(const QString& line, tag_OBJINFO* info) const
{
    KxObjectTypes::ResetObjInfo(info);
    for (int k = 1; k <= KxProviDecision::kInfos; ++k) {
        const int field = kFirstInfo + k - 1;
        if (FieldWidth(field) == 0)
            continue;
        QString text = FieldText(line, field).trimmed();
        if (k > 1) {
            KxObjectTypes::SetValueOfAtt(info, k - 2, text);
            continue;
        }
        // Blanks out the run of prefix characters and spaces at the front and stops at the first
        // other character: with prefix "*", "**012" becomes "  012", while a "*" further on stays.
        for (qsizetype c = 0; !m_prefix.isNull() && c < text.size() && (text[c] == m_prefix || text[c] == u' '); ++c)
            text[c] = u' ';
        KxObjInfoText::FromString(text, info, 0);
    }
}

std::int64_t KxProviFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                               double* z, tag_OBJINFO* info, QString*)
{
    if (validity)
        *validity = 0;
    if (record > GetRecordCount())
        return -1;
    if (record < m_lastRecord || record < 1)
        record = 1;
    m_lastRecord = record;
    QString line;
    const int result = KxFile::Read(line, GetRecordLine(record), 0);
    if (result < 0)
        return result;
    line.truncate(kLineLength);
    const QString pointName = FieldText(line, kName);
    // Only trailing blanks are dropped here; the name is then set against the right edge. One
    // longer than kNameLength keeps its last characters.
    qsizetype end = pointName.size();
    while (end > 0 && pointName[end - 1] == u' ')
        --end;
    const QString padded = pointName.left(end).right(kNameLength).rightJustified(kNameLength, u' ');
    // Copies exactly kNameLength characters and no terminating 0, so the caller's buffer needs
    // that size and must be read by length.
    if (name)
        std::copy(padded.utf16(), padded.utf16() + kNameLength, name);
    std::uint32_t flags = 0;
    const QString east = FieldText(line, kEast), north = FieldText(line, kNorth);
    // A position needs both columns in the format and text in both; with just one of them x and y
    // stay as the caller had them.
    if (FieldWidth(kEast) > 0 && FieldWidth(kNorth) > 0 && !east.trimmed().isEmpty() && !north.trimmed().isEmpty()) {
        flags = kValidPosition;
        if (x)
            *x = GetDouble(east, 0, 0, 1);
        if (y)
            *y = GetDouble(north, 0, 0, 1);
    }
    if (FieldWidth(kHeight) > 0) {
        flags |= kValidHeight;
        if (z)
            *z = GetDouble(FieldText(line, kHeight), 0, 0, 1);
    }
    if (validity)
        *validity = flags;
    if (info)
        ReadInfos(line, info);
    return result;
}

// ---- Writing -----------------------------------------------------------------------------------------------------

bool KxProviFile::PutNumber(QString& record, int field, double value) const
{
    const int start = FieldStart(field), width = FieldWidth(field);
    if (width == 0)
        return true;
    // The field's piece of the format serves as a number picture: "YYYYYYYY.YYY" becomes
    // "########.###", which puts the decimal point in its column before SetDouble writes there.
    QString picture = m_format.mid(start, width);
    picture.replace(m_letters[field], u'#');
    record.replace(start, width, picture);
    if (SetDouble(value, record, start, width, 0))
        return true;
    // A number that SetDouble refuses shows as asterisks over the full width, and false makes the
    // record count as shortened.
    record.replace(start, width, QString(width, u'*'));
    return false;
}

bool KxProviFile::PutInfo(QString& record, int field, const QString& text) const
{
    int start = FieldStart(field);
    int width = FieldWidth(field);
    QString value = text;
    // The letter S decides this, not the info number. With width 4 and prefix "*", "12" becomes
    // "*012"; without a prefix it becomes "0012". "1234" fills the field and gets no prefix. An
    // empty value stays blank instead of turning into zeros.
    if (m_letters[field] == u'S' && !value.isEmpty()) {
        if (!m_prefix.isNull() && value.size() < width) {
            record[start++] = m_prefix;
            --width;
        }
        if (value.size() < width)
            value = QString(width - value.size(), u'0') + value;
    }
    record.replace(start, width, value.left(width).leftJustified(width, u' '));
    // Compared with the width left after the prefix. "12345" in four columns is written as "1234"
    // and reported as cut.
    return value.size() <= width;
}

QString KxProviFile::FormatRecord(const QString& name, double x, double y, double z, std::uint32_t validity,
                                  const tag_OBJINFO* info, bool* shortened) const
{
    if (shortened)
        *shortened = false;
    // With none of the three lowest validity bits set the point gives an empty record.
    if ((validity & 7) == 0)
        return QString();
    // Room for every field of the format line; the record is cut to the line length at the end.
    QString record(std::max<qsizetype>(kLineLength, m_format.size()) + 1, u' ');
    if (FieldWidth(kName) > 0) {
        const int width = FieldWidth(kName);
        // Replaces as many characters as it removes, like the writes in PutNumber and PutInfo, so
        // the later columns do not shift. A name that is too long keeps its first characters and
        // does not set cut.
        record.replace(FieldStart(kName), width, name.trimmed().left(width).leftJustified(width, u' '));
    }
    bool cut = false;
    // Compares with the whole mask, so a point with only part of the position bits gets no
    // coordinates.
    if ((validity & kValidPosition) == kValidPosition) {
        cut |= !PutNumber(record, kEast, x);
        cut |= !PutNumber(record, kNorth, y);
    }
    if (validity & kValidHeight)
        cut |= !PutNumber(record, kHeight, z);
    for (int k = 1; k <= KxProviDecision::kInfos; ++k) {
        const int field = kFirstInfo + k - 1;
        if (FieldWidth(field) == 0 || FieldStart(field) == 0)
            continue;
        // Mirrors ReadInfos: info 1 is the code, info k the attribute k - 2. Without object
        // information the field is filled with blanks.
        const QString value = !info ? QString()
                              : k == 1 ? KxObjectTypes::CodeFromObjInfo(*info)
                                       : KxObjectTypes::GetValueOfAtt(*info, k - 2);
        cut |= !PutInfo(record, field, value);
    }
    if (shortened)
        *shortened = cut;
    return record.left(kLineLength);
}

int KxProviFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                       const tag_OBJINFO* info, const QString*)
{
    // The format line goes out once, before the first record. After an append to a file with a
    // usable layout the flag is already set, so no second one follows. If writing it fails, the
    // flag stays false and the next call tries again.
    if (!m_bFormatWritten) {
        if (!KxFile::Write(m_format, 0))
            return 0;
        m_bFormatWritten = true;
    }
    bool shortened = false;
    const QString record = FormatRecord(name ? QString::fromUtf16(name, kNameLength) : QString(), x, y, z, validity,
                                        info, &shortened);
    if (shortened)
        ++m_nShortened;
    return KxFile::Write(record, 0);
}

int KxProviFile::Close(int mode)
{
    // The cast gives the variable argument the 64-bit size that "%Id" in the text takes on 64-bit
    // Windows.
    if (m_nShortened > 0)
        GetFeedback().Ask(ProviModule(), kProviHelp, kProviWritePicture, 0, kShortenedText,
                          static_cast<qint64>(m_nShortened));
    // Reset so that a second Close does not repeat the message.
    m_nShortened = 0;
    return KxFile::Close(mode);
}
