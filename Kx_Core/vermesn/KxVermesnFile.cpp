#include "vermesn/KxVermesnFile.h"

#include "vermesn/KxVermesnDecision.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>
#include <QStringBuilder>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kVermesnHeaderVersion = 40;

/// Where an element lies in the record and how wide it is; 0 for the elements the record does not hold.
struct VermesnField
{
    int offset;
    int width;
};

constexpr std::array<VermesnField, KxVermesnFile::kElements> kVermesnFields{{
    {0, 0},  {0, 8},  {32, 8}, {40, 1}, {41, 13}, {54, 1}, {55, 1}, {56, 13}, {69, 1}, {70, 4},  {74, 1},
    {75, 2}, {77, 2}, {79, 4}, {83, 1}, {84, 3},  {87, 8}, {95, 1}, {96, 1},  {97, 4}, {101, 1}, {0, 0},
}};

bool VermesnIsOneCharacter(int element)
{
    switch (element) {
    case 3: case 5: case 6: case 8: case 14: case 17: case 18: case 20:
        return true;
    default:
        return false;
    }
}

bool VermesnIsText(int element)
{
    switch (element) {
    case 4: case 7: case 9: case 15: case 16: case 19:
        return true;
    default:
        return false;
    }
}

double VermesnDouble(const KxVermesnFile::Record& record, int offset)
{
    double value = 0;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

void VermesnSetDouble(KxVermesnFile::Record& record, int offset, double value)
{
    std::memcpy(record.data() + offset, &value, sizeof value);
}

template <typename T> T VermesnInteger(const KxVermesnFile::Record& record, int offset)
{
    T value = 0;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

template <typename T> void VermesnSetInteger(KxVermesnFile::Record& record, int offset, T value)
{
    std::memcpy(record.data() + offset, &value, sizeof value);
}

/// The bytes of the field up to the first zero byte (all of them with `all`), one character per byte.
QString VermesnChars(const KxVermesnFile::Record& record, const VermesnField& field, bool all)
{
    QString text;
    for (int k = 0; k < field.width; ++k) {
        const unsigned char byte = record[static_cast<std::size_t>(field.offset + k)];
        if (byte == 0 && !all)
            break;
        text.append(QChar(byte));
    }
    return text;
}

QString VermesnTrimEnd(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

/// An empty key record (first byte 0x7F or above): prefix "------", no code.
bool VermesnKeyIsEmpty(const char* entry)
{
    return static_cast<unsigned char>(entry[0]) >= 0x7f;
}

/// All the bytes of a file, empty when it cannot be opened (missing, a folder, not readable). Read through the
/// descriptor with one status query: a Qt file device asks the file's status three times per open, and the
/// reader opens its records and its key file on each Open.
QByteArray VermesnFileBytes(const QString& path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    struct stat status{};
    const bool regular = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    // Room for one byte more than the file holds: a regular file that comes back short has ended.
    const qsizetype room = regular ? static_cast<qsizetype>(std::max<qint64>(status.st_size, 0)) + 1 : 4096;
    QByteArray bytes;
    qsizetype filled = 0;
    for (;;) {
        bytes.resize(filled + room);
        const ssize_t got = ::read(file, bytes.data() + filled, static_cast<size_t>(room));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += static_cast<qsizetype>(got);
        if (regular && got < room)
            break;
    }
    bytes.resize(filled);
    ::close(file);
    return bytes;
}

/// All the bytes of the key file beside the records file `path` (extension SC), read at once: the texts of an entry
/// are made when a record asks for them, as most files ask for few of their entries.
QByteArray VermesnKeyBytes(const QString& path)
{
    const QFileInfo info(path);
    return VermesnFileBytes(info.path() % QLatin1Char('/') % info.completeBaseName() % QLatin1String(".SC"));
}

/// Sets the fields of a '|'-separated text in ascending order as StrSetPart sets each one (a missing field is
/// filled up with empty ones first), the walk going on from the field set before instead of from the start: the
/// text before that field stays as it was, and so does the place where it starts.
struct VermesnFieldWriter
{
    QString& text;
    int field = 0;
    qsizetype start = 0;

    void Set(int index, const QString& value)
    {
        for (; field < index; ++field) {
            const qsizetype next = text.indexOf(u'|', start);
            if (next < 0) {
                // The missing fields' bars and the value go on behind the text in place: no text is made for
                // them, as a record of many attribute slots sets each one.
                start = text.size() + (index - field);
                text.resize(start, u'|');
                text += value;
                field = index;
                return;
            }
            start = next + 1;
        }
        const qsizetype end = text.indexOf(u'|', start);
        text.replace(start, (end < 0 ? text.size() : end) - start, value);
    }
};

void RegisterStringsVermesnFile(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxVermesnFile::kInvalidText, QString::fromUtf8("Ungültig"));
    registry.AddString(module, KxVermesnFile::kElementNamesText,
                       QString::fromUtf8(" |Punktnummer|Station|Punktart Lage|Lagetext|Vermark.art Lage|Punktart "
                                         "Höhe|Höhentext|Höhensystem|PArt|VArt (0-255)|MP in mm|MH in mm|OSKA|Stabil|"
                                         "HSyst|Auftrag|LStat|HStat|Strecke|RiKz|Lagesystem"));
    registry.AddString(module, KxVermesnFile::kItemNamesText, QString::fromUtf8("Punktname|Punktart|Attribut %d"));
    registry.AddString(module, KxVermesnFile::kListTitleText,
                       QString::fromUtf8("Verm.esn Element  |ORTELA Element    |Wert               "));
    registry.AddString(module, KxVermesnFile::kVersionText,
                       QString::fromUtf8("ORTELA unterstützt nur die Formatversionen 5, 6 und 7 beim Punktimport von "
                                         "KF-Datei (Verm.esn)."));
}
} // namespace

KXW_REGISTER_RESOURCES(KxVermesnFile)
{
    RegisterStringsVermesnFile(r);
}

KxVermesnFile::KxVermesnFile(KxPointArray* points) : m_pPoints(points)
{
    SetType(kType);
    m_nBatch = 3;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    m_assignment = KxVermesnDecision::DefaultAssignment();
}

KxVermesnFile::~KxVermesnFile() = default;

KxVermesnFile::Record KxVermesnFile::Template()
{
    Record record{};
    for (int offset = 0; offset < 40; offset += 8)
        VermesnSetDouble(record, offset, kUnset);
    std::fill(record.begin() + 40, record.begin() + 74, ' ');
    record[83] = '1';
    std::memcpy(record.data() + 84, "V00", 3);
    std::memcpy(record.data() + 87, "00000000", 8);
    record[95] = 'R';
    record[96] = 'R';
    std::memcpy(record.data() + 97, "00000", 5);
    return record;
}

KxVermesnFile::Record KxVermesnFile::Header()
{
    Record record = Template();
    std::memcpy(record.data() + 40, "VERSION 7.0", 12);
    record[69] = 'V';
    return record;
}

QString KxVermesnFile::ElementName(int element)
{
    return StrPart(kxw::LoadString(kElementNamesText), element, u'|');
}

void KxVermesnFile::SetAssignment(const std::vector<int>& assignment, int applyKey)
{
    m_assignment = assignment;
    m_assignment.resize(static_cast<std::size_t>(KxObjectTypes::GetMaxAtt() + 2), 0);
    m_applyKey = applyKey ? 1 : 0;
}

// ---- Key file --------------------------------------------------------------------------------------------------

void KxVermesnFile::ReadKeyFile(const QString& path)
{
    m_unreadKeysOf.clear();
    m_keys = VermesnKeyBytes(path);
}

const QByteArray& KxVermesnFile::Keys() const
{
    if (!m_unreadKeysOf.isEmpty()) {
        m_keys = VermesnKeyBytes(m_unreadKeysOf);
        m_unreadKeysOf.clear();
    }
    return m_keys;
}

QString KxVermesnFile::KeyPrefix(std::int64_t key) const
{
    const char* entry = Keys().constData() + key * kKeyRecordSize;
    return VermesnKeyIsEmpty(entry) ? QStringLiteral("------") : QString::fromLatin1(entry + 3, 6);
}

QString KxVermesnFile::KeySystem(std::int64_t key) const
{
    const char* entry = Keys().constData() + key * kKeyRecordSize;
    return VermesnKeyIsEmpty(entry) ? QString() : QString::fromLatin1(entry, 3);
}

std::vector<QString> KxVermesnFile::GetPrefixes() const
{
    std::vector<QString> prefixes;
    prefixes.reserve(static_cast<std::size_t>(KeyCount()));
    for (std::int64_t key = 0; key < KeyCount(); ++key)
        prefixes.push_back(KeyPrefix(key));
    return prefixes;
}

std::int64_t KxVermesnFile::CountRecords(const QString& path)
{
    const qint64 records = QFileInfo(path).size() / kRecordSize - 1;
    return std::max<qint64>(records, 0);
}

std::int64_t KxVermesnFile::KeyIndex(double number) const
{
    if (!m_applyKey || KeyCount() == 0 || !(std::fabs(number) < kInvalidLimit))
        return -1;
    const double whole = std::trunc(number);
    return whole >= 0 && whole < static_cast<double>(KeyCount()) ? static_cast<std::int64_t>(whole) : -1;
}

// ---- Elements ----------------------------------------------------------------------------------------------------

QString KxVermesnFile::NumberText(double number, int* valid) const
{
    if (!(std::fabs(number) < kInvalidLimit)) {
        if (valid)
            *valid = 0;
        return kxw::LoadString(kInvalidText);
    }
    const std::int64_t key = KeyIndex(number);
    if (key < 0)
        return FormatDouble(number, 5);
    // The five decimals of the number, rounded: truncating k.00999 × 100000 would give ...998.
    const long long digits = std::llround(std::fabs(number) * 100000.0) % 10000;
    char16_t field[] = u"****#";
    SetInt(digits, field, 0, 5);
    return KeyPrefix(key) + QString::fromUtf16(field, 5);
}

QString KxVermesnFile::GetElement(const Record& record, int element, int* valid) const
{
    if (valid)
        *valid = 1;
    if (element <= 0 || element >= kElements)
        return QString();
    const VermesnField& field = kVermesnFields[static_cast<std::size_t>(element)];
    switch (element) {
    case kNumber:
        return NumberText(VermesnDouble(record, 0), valid);
    case kStation: {
        const double station = VermesnDouble(record, 32);
        if (std::fabs(station) < kInvalidLimit)
            return QString::asprintf("%.4f", station);
        if (valid)
            *valid = 0;
        return QString();
    }
    case 10:
        return record[74] ? QString(QChar(u'0' + record[74])) : QString();
    case 11:
    case 12:
        return QString::number(VermesnInteger<std::int16_t>(record, field.offset));
    case 13:
        return QString::number(VermesnInteger<std::int32_t>(record, field.offset));
    case kSystem: {
        const std::int64_t key = KeyIndex(VermesnDouble(record, 0));
        return key >= 0 && key < KeyCount() ? VermesnTrimEnd(KeySystem(key)) : QString();
    }
    default:
        return VermesnTrimEnd(VermesnChars(record, field, element == 15));
    }
}

void KxVermesnFile::SetElement(const QString& text, Record& record, int element)
{
    if (element <= 0 || element >= kSystem)
        return;
    const VermesnField& field = kVermesnFields[static_cast<std::size_t>(element)];
    switch (element) {
    case kNumber:
        VermesnSetDouble(record, 0, GetDouble(text));
        return;
    case kStation:
        VermesnSetDouble(record, 32, text.isEmpty() ? kUnset : GetDouble(text));
        return;
    case 10:
        record[74] = static_cast<unsigned char>((text.isEmpty() ? u' ' : text[0].unicode()) - u'0');
        return;
    case 11:
    case 12:
        VermesnSetInteger(record, field.offset, static_cast<std::int16_t>(GetInt(text)));
        return;
    case 13:
        VermesnSetInteger(record, field.offset, static_cast<std::int32_t>(GetInt(text)));
        return;
    default:
        break;
    }
    if (VermesnIsOneCharacter(element)) {
        record[static_cast<std::size_t>(field.offset)] =
            static_cast<unsigned char>((text.isEmpty() ? u' ' : text[0].unicode()) & 0xff);
        return;
    }
    if (VermesnIsText(element))
        for (qsizetype k = 0; k < std::min<qsizetype>(text.size(), field.width); ++k)
            record[static_cast<std::size_t>(field.offset + k)] = static_cast<unsigned char>(text[k].unicode() & 0xff);
}

// ---- Records -------------------------------------------------------------------------------------------------------

KxVermesnFile::Record KxVermesnFile::FormatRecord(const QString& name, double x, double y, double z,
                                                  std::uint32_t validity, const tag_OBJINFO* info) const
{
    Record record = Template();
    SetElement(name.trimmed(), record, m_assignment[0]);
    VermesnSetDouble(record, 8, x);
    VermesnSetDouble(record, 16, y);
    VermesnSetDouble(record, 24, (validity & kValidHeight) ? z : kNoHeight);
    if (!info)
        return record;
    SetElement(KxObjectTypes::CodeFromObjInfo(*info), record, m_assignment[1]);
    for (std::size_t item = 2; item < m_assignment.size(); ++item)
        SetElement(KxObjectTypes::GetValueOfAtt(*info, static_cast<int>(item - 2)), record, m_assignment[item]);
    return record;
}

void KxVermesnFile::ParseRecord(const Record& record, QString& name, std::uint32_t& validity, double& x, double& y,
                                double& z, tag_OBJINFO* info) const
{
    validity = 0;
    x = y = z = 0;
    const double east = VermesnDouble(record, 8);
    const double north = VermesnDouble(record, 16);
    const double height = VermesnDouble(record, 24);
    if (east < kInvalidLimit && north < kInvalidLimit) {
        x = east;
        y = north;
        validity = kValidPosition;
    }
    if (height < kInvalidLimit) {
        z = height;
        validity |= kValidHeight;
    }
    int valid = 1;
    name = GetElement(record, m_assignment[0], &valid);
    if (!valid && (m_assignment[0] == kNumber || m_assignment[0] == kStation)) {
        validity = 0;
        return;
    }
    if (!info)
        return;
    KxObjectTypes::ResetObjInfo(info);
    KxObjInfoText::FromString(GetElement(record, m_assignment[1], nullptr), info, 0);
    ParseAttributes(record, info);
}

void KxVermesnFile::ParseAttributes(const Record& record, tag_OBJINFO* info) const
{
    // The text of each element is made once: an assignment may feed one element into several attributes. The
    // attributes are set in the order of their slots, as KxObjectTypes::SetValueOfAtt sets each one (the slots
    // below the most the object types hold), without a walk from the first slot for each.
    std::array<QString, kElements> texts;
    std::array<bool, kElements> made{};
    const int most = KxObjectTypes::GetMaxAtt();
    VermesnFieldWriter writer{info->attributes};
    for (std::size_t item = 2; item < m_assignment.size(); ++item) {
        const int element = m_assignment[item];
        const int slot = static_cast<int>(item - 2);
        if (element <= 0 || slot >= most)
            continue;
        if (element >= kElements) {
            writer.Set(slot, QString());
            continue;
        }
        const auto index = static_cast<std::size_t>(element);
        if (!made[index])
            texts[index] = GetElement(record, element, nullptr);
        made[index] = true;
        writer.Set(slot, texts[index]);
    }
}

// ---- File operations ---------------------------------------------------------------------------------------------

bool KxVermesnFile::CheckVersion(const QString& path)
{
    QFile file(path);
    // One record read: without the device's read buffer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray header = file.read(kRecordSize);
    if (header.size() < kRecordSize)
        return false;
    const QByteArray version = header.mid(kVermesnHeaderVersion, 9);
    if (version == "VERSION 5" || version == "VERSION 6" || version == "VERSION 7")
        return true;
    GetFeedback().Ask(KxVermesnDecision::Module(), KxVermesnDecision::kDialogId, KxVermesnDecision::kPicture, 0,
                      kVersionText);
    return false;
}

bool KxVermesnFile::ChooseAssignment(const QString& path, bool reading)
{
    KxVermesnDecision decision(path, reading, GetPrefixes(),
                               reading ? CountRecords(path) : (m_pPoints ? m_pPoints->GetCount() : 0));
    decision.Load(m_pPersist);
    if (!reading)
        decision.points = m_pPoints;
    if (GetShowDialog()) {
        if (!GetFeedback().Decide(decision))
            return false;
        if (!decision.accepted && !decision.Accept(decision.points, GetFeedback()))
            return false;
        decision.Save(m_pPersist, GetFeedback());
    }
    SetAssignment(decision.assignment, decision.applyKey);
    return true;
}

int KxVermesnFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    const bool reading = mode == 0 || mode == 1;
    if (reading) {
        m_keys.clear();
        m_unreadKeysOf = path;
    }
    if (mode == 1 && !CheckVersion(path))
        return 0;
    if (mode != 0 && !ChooseAssignment(path, reading))
        return 0;
    m_lastRecord = 0;
    return OpenRecords(path, mode) ? 1 : 0;
}

bool KxVermesnFile::OpenRecords(const QString& path, int mode)
{
    const Record header = Header();
    const auto* bytes = reinterpret_cast<const char*>(header.data());
    if (mode == 0 || mode == 1) {
        // Read at once: a buffered device takes a fresh block of its own for each record after a seek, and the
        // records are read one by one.
        // A file still open for reading stays the one read, as a device does that is opened twice.
        if (m_reading)
            return false;
        m_records = VermesnFileBytes(path);
        m_reading = m_records.size() >= kRecordSize;
        if (!m_reading)
            m_records.clear();
        return m_reading;
    }
    if (mode == 5 && QFileInfo::exists(path)) {
        m_append = std::make_unique<QFile>(path);
        return m_append->open(QIODevice::Append) && m_append->write(bytes, kRecordSize) == kRecordSize;
    }
    m_output = std::make_unique<QSaveFile>(path);
    return m_output->open(QIODevice::WriteOnly) && m_output->write(bytes, kRecordSize) == kRecordSize;
}

std::int64_t KxVermesnFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                                 double* z, tag_OBJINFO* info, QString*)
{
    if (validity)
        *validity = 0;
    if (!m_reading || record < 1)
        return -1;
    // The records have one size: record n stands behind the header and the n - 1 before it.
    if (record >= m_records.size() / kRecordSize)
        return -1;
    Record bytes{};
    std::memcpy(bytes.data(), m_records.constData() + record * kRecordSize, kRecordSize);
    m_lastRecord = record;
    QString text;
    std::uint32_t flags = 0;
    double east = 0, north = 0, height = 0;
    ParseRecord(bytes, text, flags, east, north, height, info);
    if (name) {
        const QString padded = text.right(kNameLength).rightJustified(kNameLength, u' ');
        std::copy(padded.utf16(), padded.utf16() + kNameLength, name);
    }
    if (validity)
        *validity = flags;
    if (x)
        *x = east;
    if (y)
        *y = north;
    if (z)
        *z = height;
    return 1;
}

int KxVermesnFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                         const tag_OBJINFO* info, const QString*)
{
    if ((validity & 7) == 0)
        return 1;
    QIODevice* out = m_output ? static_cast<QIODevice*>(m_output.get()) : m_append.get();
    if (!out)
        return 0;
    const QString text = name ? QString::fromUtf16(name, kNameLength) : QString();
    const Record record = FormatRecord(text, x, y, z, validity, info);
    return out->write(reinterpret_cast<const char*>(record.data()), kRecordSize) == kRecordSize ? 1 : 0;
}

int KxVermesnFile::Close(int)
{
    m_records.clear();
    m_reading = false;
    int saved = 1;
    if (m_output)
        saved = m_output->commit() ? 1 : 0;
    if (m_append)
        m_append->close();
    m_output.reset();
    m_append.reset();
    return saved;
}
