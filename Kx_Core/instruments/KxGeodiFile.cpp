#include "instruments/KxGeodiFile.h"

#include "instruments/KxInstrumentSheets.h"
#include "instruments/KxInstrumentTexts.h"

#include "app/KxReports.h"
#include "files/KxFile.h"
#include "files/KxFileName.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
const QString kGeodiFileModule = QStringLiteral("Geodi");
constexpr unsigned kGeodiFileHelp = 5780;
constexpr int kGeodiFileTextLimit = 63;
constexpr int kGeodiFilePlaces = 16;

/// The name right-aligned in the 16 characters of the buffer.
void GeodiFileSetName(QString& buffer, QStringView value)
{
    buffer = value.right(KxTachyFile::kNameLength).toString().rightJustified(KxTachyFile::kNameLength, u' ');
}
} // namespace

KxGeodiFile::Parameters KxGeodiFile::Parameters::Defaults(bool load)
{
    Parameters parameters;
    parameters.labels.fill(-1);
    parameters.labels[kNameEntry] = 5;
    parameters.labels[kEastEntry] = 38;
    parameters.labels[kNorthEntry] = 37;
    parameters.labels[kHeightEntry] = 39;
    if (load)
        parameters.labels[kInfoEntry] = 4;
    parameters.numbering = load ? 0 : 1;
    return parameters;
}

KxGeodiFile::KxGeodiFile(int, KxPointArray* documentPoints, int lineMode) : KxTachyFile(15, documentPoints, lineMode)
{
    m_nBatch = 3;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    m_bUniqueNames = 1;
    m_parameters = Parameters::Defaults(true);
    m_line = QString(kLineLength, u' ');
}

KxGeodiFile::~KxGeodiFile() = default;

void KxGeodiFile::SetParameters(const Parameters& parameters)
{
    m_parameters = parameters;
    m_parameters.decimals = std::clamp(parameters.decimals, 0, 5);
    m_areaFound = parameters.area < 0;
    m_lastArea = -1;
    SetPointCodeConversion(parameters.pointCode);
    SetOnlyDigits(parameters.numbering);
    SetConstants(parameters.constantX, parameters.constantY, parameters.constantZ);
    m_lastRecord = 0;
    ResetRecord();
    m_name = QString::fromUtf16(GetRecordName(), kNameLength);
    ClearPending();
    KxObjectTypes::ResetObjInfo(&m_pendingInfo);
    m_lineCode.clear();
    m_stationing.clear();
    m_written = 0;
    m_setUp = true;
}

// ---- Open and close --------------------------------------------------------------------------------------

int KxGeodiFile::Open(const QString& path, int mode)
{
    if (mode == 0)
        return KxStdFile::Open(path, 0);
    const bool load = mode == 1;
    if (load ? !CheckFormat(path) : !CheckPointExport())
        return 0;
    if (!RunSheet(load ? 1 : 0))
        return 0;
    if (!GetShowDialog())
        SetPointCodeConversion(0);
    m_refused = false;
    if (!KxStdFile::Open(path, load ? 0 : mode))
        return 0;
    if (GetShowDialog() && m_pReports)
        m_pReports->StartSumReport();
    if (load)
        LoadPointsAndLines();
    return 1;
}

bool KxGeodiFile::RunSheet(int load)
{
    KxInstrumentSheets* sheets = KxInstrumentSheets::Installed();
    if (sheets && GetShowDialog())
        return sheets->RunGeodiSheet(*this, load) == 1;
    if (sheets)
        sheets->ApplyGeodiSettings(*this, load);
    else if (!m_setUp)
        SetParameters(Parameters::Defaults(load != 0));
    return true;
}

int KxGeodiFile::Close(int mode)
{
    if (GetShowDialog() && m_pReports)
        m_pReports->EndSumReport(m_pReports->GetSumCount(2) > 0 ? 5785u : 0u);
    const bool refused = m_refused;
    m_refused = false;
    return KxStdFile::Close(refused ? KxFile::kDiscard : mode) && !refused ? 1 : 0;
}

int KxGeodiFile::CheckFormat(const QString& path)
{
    if (!KxStdFile::Open(path, 0))
        return 0;
    QString head;
    qsizetype written = 0;
    bool found = false;
    for (std::uint64_t n = 1; !found; ++n) {
        head = QString(4, u' ');
        written = 0;
        if (ReadPaddedLine(head, written, n) < 0)
            break;
        found = head.indexOf(u'=', 1) >= 1;
    }
    KxStdFile::Close(1);
    if (found)
        return 1;
    if (GetShowDialog())
        GetFeedback().Ask(kGeodiFileModule, kGeodiFileHelp, 1050, 1, 5782u, path);
    else
        IntegrityFailed();
    return 0;
}

// ---- Reading -------------------------------------------------------------------------------------------

int KxGeodiFile::WordLabel(QStringView word)
{
    const qsizetype equal = word.indexOf(u'=');
    if (equal < 1 || equal > 3)
        return -1;
    const QChar first = word.at(0);
    if (first >= u'A' && first <= u'F')
        return first.unicode() - 55;
    bool ok = false;
    const int label = word.left(equal).toInt(&ok);
    return ok ? label : -1;
}

void KxGeodiFile::ReadWords(const QString& line)
{
    m_words.clear();
    const QList<QStringView> words = QStringView(line).split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size() && i < kWordsRead; ++i) {
        Word word;
        word.label = WordLabel(words[i]);
        if (word.label >= 0)
            word.value = words[i].mid(words[i].indexOf(u'=') + 1).toString();
        if (word.label == 2 || word.label == 62)
            word.label = 5;
        if (word.label == 80)
            m_stationing = word.value;
        if (word.label == 83) {
            const QString offset = word.value;
            word.value = m_stationing + (offset.startsWith(u'-') ? QString() : QStringLiteral("+")) + offset;
            word.label = 5;
            m_stationing.clear();
        }
        m_words.push_back(std::move(word));
    }
}

const KxGeodiFile::Word* KxGeodiFile::FindWord(int label) const
{
    if (label < 0)
        return nullptr;
    for (const Word& word : m_words)
        if (word.label == label)
            return &word;
    return nullptr;
}

void KxGeodiFile::ClearPending()
{
    m_nameSet = false;
    m_emptyName = false;
    m_coordFlags = 0;
    m_coords[0] = m_coords[1] = m_coords[2] = 0.0;
    m_infoSet.fill(false);
}

std::uint32_t KxGeodiFile::FlushPoint(char16_t* name, double* x, double* y, double* z, tag_OBJINFO* info,
                                      QString* lineCode)
{
    const bool usable = (m_coordFlags & 4) || (m_coordFlags & 3) == 3;
    const bool named = m_nameSet || m_parameters.numbering;
    if (!usable || !named) {
        const bool pending = m_nameSet || m_coordFlags ||
                             std::any_of(m_infoSet.begin(), m_infoSet.end(), [](bool set) { return set; });
        if (pending && m_pReports)
            m_pReports->WriteError(2, kGeodiFileModule,
                                   kxw::Format(kxinstruments::Text(5786), static_cast<qint64>(m_lastRecord), GetFileName()));
        return 0;
    }
    if (!m_nameSet)
        IncrementName(m_name);
    const std::uint32_t flags = m_coordFlags;
    HandOutPoint(m_name, m_coords, m_pendingInfo, m_lineCode, name, x, y, z, info, lineCode);
    ClearPending();
    return flags;
}

void KxGeodiFile::ReadName(const Word& word, char16_t* name, double* x, double* y, double* z, tag_OBJINFO* info,
                           QString* lineCode, std::uint32_t& flags)
{
    if (m_nameSet)
        flags |= FlushPoint(name, x, y, z, info, lineCode);
    GeodiFileSetName(m_name, QStringView(word.value).left(kNameLength));
    m_emptyName = word.value.isEmpty();
    if (m_emptyName) {
        if (m_pReports)
            m_pReports->WriteError(2, kGeodiFileModule,
                                   kxw::Format(kxinstruments::Text(5787), static_cast<qint64>(m_lastRecord), GetFileName()));
        m_name[kNameLength - 1] = u'#';
    }
    m_nameSet = true;
}

void KxGeodiFile::ReadCoordinate(int axis, const Word& word, char16_t* name, double* x, double* y, double* z,
                                 tag_OBJINFO* info, QString* lineCode, std::uint32_t& flags)
{
    const std::uint32_t bit = 1u << axis;
    if (m_coordFlags & bit)
        flags |= FlushPoint(name, x, y, z, info, lineCode);
    const double constants[3] = {GetConstantX(), GetConstantY(), GetConstantZ()};
    int error = 0;
    const double value = GetDouble(word.value, 0, word.value.size(), 0, &error);
    m_coords[axis] = value + constants[axis];
    // A point without name that holds zeros is the instrument's empty record, not a position.
    if (!(m_emptyName && std::fabs(value) <= 1e-4))
        m_coordFlags |= bit;
}

void KxGeodiFile::ReadInfo(int k, const Word& word, char16_t* name, double* x, double* y, double* z, tag_OBJINFO* info,
                           QString* lineCode, std::uint32_t& flags)
{
    if (m_infoSet[std::size_t(k)])
        flags |= FlushPoint(name, x, y, z, info, lineCode);
    SetObjInfoField(&m_pendingInfo, k, word.value, 0, static_cast<int>(word.value.size()), 1);
    m_infoSet[std::size_t(k)] = true;
}

void KxGeodiFile::ReadLineCode()
{
    const int method = GetLineMethod();
    const bool byCode = method <= 0 || method == 4 || method == 5;
    const Word* word = FindWord(m_parameters.labels[byCode ? kInfoEntry : kLineLinkEntry]);
    if (!word)
        return;
    QStringView value(word->value);
    while (!value.isEmpty() && (value.front() == u' ' || value.front() == u'0'))
        value = value.mid(1);
    m_lineCode = value.toString();
}

std::int64_t KxGeodiFile::ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x,
                                     double* y, double* z, tag_OBJINFO* info, QString* lineInformation)
{
    std::uint32_t flags = 0;
    if (validity)
        *validity = 0;
    if (record < m_lastRecord) {
        ClearPending();
        m_lastRecord = 0;
    }
    const std::int64_t length = ReadPaddedLine(m_line, m_lineWritten, std::uint64_t(record));
    m_lastRecord = record;
    if (length < 0) {
        flags = FlushPoint(name, x, y, z, info, lineInformation);
        if (!m_areaFound) {
            GetFeedback().Ask(kGeodiFileModule, kGeodiFileHelp, 1050, 1, 5783u, GetFileName(), m_parameters.area);
            m_areaFound = true;
        }
        if (validity)
            *validity = flags;
        return (flags & 7) ? 1 : length;
    }
    ReadWords(m_line);
    if (const Word* area = FindWord(15))
        m_lastArea = static_cast<int>(GetInt(area->value));
    if (m_parameters.area >= 0) {
        // The lines belong to the area named last; those of other areas are passed over.
        if (m_lastArea != m_parameters.area)
            return length;
        m_areaFound = true;
    }
    const std::array<int, kTableSize>& labels = m_parameters.labels;
    if (const Word* word = FindWord(labels[kNameEntry]))
        ReadName(*word, name, x, y, z, info, lineInformation, flags);
    const int axes[3] = {kEastEntry, kNorthEntry, kHeightEntry};
    for (int axis = 0; axis < 3; ++axis)
        if (const Word* word = FindWord(labels[std::size_t(axes[axis])]))
            ReadCoordinate(axis, *word, name, x, y, z, info, lineInformation, flags);
    for (int k = 0; k < 9; ++k)
        if (const Word* word = FindWord(labels[std::size_t(kInfoEntry + k)]))
            ReadInfo(k, *word, name, x, y, z, info, lineInformation, flags);
    ReadLineCode();
    if (validity)
        *validity = flags;
    return length;
}

// ---- Writing -------------------------------------------------------------------------------------------

QString KxGeodiFile::FormatLabel(int kind, int label, const QVariant& value, int count) const
{
    QString text;
    if (kind == 0 && GetOnlyDigits()) {
        const int places = std::clamp(count, 1, kGeodiFilePlaces);
        text = QString(places, u'#');
        if (!SetDouble(DigitsToNumber(value.toString(), kNameLength), text, 0, places, 0))
            return QString();
    } else if (kind >= 1 && kind <= 3) {
        const double number = value.toDouble();
        const int decimals = std::clamp(count, 0, 5);
        text = QString(kGeodiFilePlaces, u'#');
        if (decimals > 0)
            text += u'.' + QString(decimals, u'#');
        // Sixteen integer places: a number that would give up decimals for them does not fit.
        if (!std::isfinite(number) || std::fabs(number) >= 1e15 ||
            !SetDouble(number, text, 0, text.size(), 0))
            return QString();
    } else {
        const QString full = value.toString();
        text = full.left(count > 0 ? count : full.size()).left(kGeodiFileTextLimit);
    }
    QString word = QString::number(label) + u'=';
    for (QChar c : text)
        if (c.unicode() > 32)
            word += c;
    return word;
}

int KxGeodiFile::WriteWord(int kind, int label, const QVariant& value, int count)
{
    const QString word = FormatLabel(kind, label, value, count);
    if (word.isEmpty())
        return -1;
    return KxStdFile::Write(reinterpret_cast<const char16_t*>(word.utf16()), word.size(), 2) > 0 ? 1 : 0;
}

int KxGeodiFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                       const tag_OBJINFO* info, const QString*)
{
    if (!(validity & 7))
        return 1;
    if (m_refused)
        return 0;
    if (m_written == 0 && m_parameters.area >= 0) {
        const QString area = QString::asprintf("%d=%d", 15, m_parameters.area);
        if (KxStdFile::Write(reinterpret_cast<const char16_t*>(area.utf16()), area.size(), 2) <= 0)
            return 0;
    }
    ++m_written;
    char16_t converted[kNameLength + 1] = {};
    std::copy(name, name + kNameLength, converted);
    if (GetPointCodeConversion() && m_types)
        m_types->ConvertPointAndInfo(converted, nullptr, 0);
    const QString pointName = QString::fromUtf16(converted, kNameLength);
    const std::array<int, kTableSize>& labels = m_parameters.labels;
    const int decimals = m_parameters.decimals;
    int result = WriteWord(0, labels[kNameEntry], pointName, kNameLength);
    if (result == 1)
        result = WriteWord(2, labels[kNorthEntry], y - GetConstantY(), decimals);
    if (result == 1)
        result = WriteWord(1, labels[kEastEntry], x - GetConstantX(), decimals);
    if (result == 1 && (validity & 4))
        result = WriteWord(3, labels[kHeightEntry], z - GetConstantZ(), decimals);
    for (int k = 0; k < 9 && result == 1 && info; ++k) {
        const int label = labels[std::size_t(kInfoEntry + k)];
        if (label <= 0)
            continue;
        const QString text = k == 0 ? KxObjectTypes::CodeFromObjInfo(*info) : info->attributes.section(u'|', k - 1, k - 1);
        if (!text.trimmed().isEmpty())
            result = WriteWord(k + 4, label, text, 0);
    }
    if (result < 0) {
        m_refused = true;
        GetFeedback().Ask(kGeodiFileModule, kGeodiFileHelp, 1090, 1, 5788u, pointName.trimmed(), GetFileName());
    }
    return result == 1 ? 1 : 0;
}

QString KxGeodiFile::GetRecordInfo(QString& text, int field, const QString& label, const QVariant& value, int width)
{
    text = FormatLabel(field, static_cast<int>(GetInt(label)), value, width);
    return text;
}
