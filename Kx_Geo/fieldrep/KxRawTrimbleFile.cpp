#include "fieldrep/KxRawTrimbleFile.h"

#include "rawfile/KxRawTexts.h"

#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

namespace kxrawtrimblefile
{
constexpr int kRecordWidth = 256;
constexpr double kInternationalFoot = 0.3048;
constexpr double kSurveyFoot = 0.3048006096;

/// The record type: first character 0-9 or A-Z (10-35) times 10 plus the second digit; -1 when unreadable.
int RecordType(const QString& record)
{
    if (record.size() < 2 || !record.at(1).isDigit())
        return -1;
    const QChar first = record.at(0);
    int high = -1;
    if (first.isDigit())
        high = first.digitValue();
    else if (first >= u'A' && first <= u'Z')
        high = first.unicode() - u'A' + 10;
    return high < 0 ? -1 : high * 10 + record.at(1).digitValue();
}

double Number(const QString& record, int column)
{
    return GetDouble(record.mid(column, 16));
}

QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

/// The version of the header without leading blanks and zeros and without trailing blanks.
QString Version(const QString& header)
{
    QString version = header.mid(6, 14).trimmed();
    while (version.startsWith(u'0'))
        version.remove(0, 1);
    return version;
}
} // namespace kxrawtrimblefile

KxRawTrimbleFile::KxRawTrimbleFile(KxFeedback& feedback) : KxRawFile(feedback), m_feedbackRef(feedback)
{
    SetType(16);
}

KxRawTrimbleFile::~KxRawTrimbleFile() = default;

int KxRawTrimbleFile::DetectTrimbleType(const QString& path, int ask, KxFeedback& feedback)
{
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, 1, 13, 26))
        return 0;
    QString header;
    const bool read = file.Read(header, 1, 0) >= 0;
    file.Close(1);
    const QString version = kxrawtrimblefile::Version(header);
    if (read && header.startsWith(QStringLiteral("00")) && header.mid(4, 2) == QStringLiteral("SC") &&
        (version.startsWith(QStringLiteral("V10")) || version.startsWith(QStringLiteral("V07-7"))))
        return 16;
    if (ask)
        feedback.Ask(QStringLiteral("Trimble"), 5880, 1090, 0, kxraw::Text(5882), path);
    return 0;
}

int KxRawTrimbleFile::Open(const QString& name, int mode)
{
    ResetData();
    SetCurrentLine(0);
    m_lastTarget = QString(16, u' ');
    if (mode != 1 || !DetectTrimbleType(name, 1, m_feedbackRef))
        return 0;
    SetFileName(name);
    return KxFile::Open(name, 1, 13, 26);
}

QString KxRawTrimbleFile::Value(const QString& record, int column) const
{
    return kxrawtrimblefile::Fixed(kxrawtrimblefile::Number(record, column) * m_unit, 9);
}

void KxRawTrimbleFile::BuildPointList()
{
    using namespace kxrawtrimblefile;
    if (!m_points)
        m_points = std::make_unique<KxPointArray>(1000, 0);
    m_points->SetFeedback(&m_feedbackRef);
    QString record;
    for (uint64_t line = 1; KxFile::Read(record, line, 0) >= 0; ++line) {
        record.truncate(kRecordWidth);
        const int type = RecordType(record);
        if (line == 1 && type == 0) {
            const QChar unit = record.size() > 41 ? record.at(41) : QChar(u' ');
            m_unit = unit == u'2' ? kInternationalFoot : unit == u'3' ? kSurveyFoot : 1.0;
            m_axisOrder = record.size() > 44 && record.at(44) == u'1' ? 1 : 0;
        }
        if (type != 69)
            continue;
        const QString name = PrepareName(record.mid(4, 16), nullptr);
        const double first = Number(record, 20) * m_unit;
        const double second = Number(record, 36) * m_unit;
        const double east = m_axisOrder ? second : first;
        const double north = m_axisOrder ? first : second;
        m_points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 7, east, north,
                           Number(record, 52) * m_unit, nullptr, nullptr, -1, nullptr, 1);
    }
    SetCurrentLine(0);
}

void KxRawTrimbleFile::SetStationCoordinates(const QString& name)
{
    const int64_t index = m_points->GetIndex(reinterpret_cast<const char16_t*>(name.utf16()));
    if (index < 0)
        return;
    double x = 0, y = 0, z = 0;
    const uint32_t validity = m_points->GetPoint(index, &x, &y, &z);
    if (validity & KxPointArray::kPosition) {
        setTempText(13, x);
        setTempText(14, y);
    }
    if (validity & KxPointArray::kHeight)
        setTempText(15, z);
}

unsigned KxRawTrimbleFile::ReadRecord(const QString& record, QString& name, int64_t* line)
{
    using namespace kxrawtrimblefile;
    const int type = RecordType(record);
    const bool station = type == 2 || (type == 69 && record.mid(2, 2) == QStringLiteral("RS"));
    if (station || type == 140) {
        const QString stationName = PrepareName(record.mid(4, 16), nullptr);
        setTempText(10, stationName);
        if (station)
            SetStationCoordinates(stationName);
        return TryTempToData(10, name, line);
    }
    switch (type) {
    case 10:
        setTempText(1, record.mid(4, 16));
        return TryTempToData(0, name, line);
    case 69: {
        setTempText(30, PrepareName(record.mid(4, 16), nullptr));
        const double first = Number(record, 20) * m_unit;
        const double second = Number(record, 36) * m_unit;
        setTempText(50, Fixed(m_axisOrder ? second : first, 5));
        setTempText(51, Fixed(m_axisOrder ? first : second, 5));
        setTempText(52, Fixed(Number(record, 52) * m_unit, 5));
        setTempText(71, record.mid(68, 16));
        return TryTempToData(30, name, line);
    }
    case 79:
    case 139:
        m_lastTarget = PrepareName(record.mid(20, 16), nullptr);
        return TryTempToData(0, name, line);
    case 101:
        setTempText(30, m_lastTarget);
        setTempText(54, Value(record, 21));
        setTempText(55, Value(record, 36));
        setTempText(61, Value(record, 52));
        return TryTempToData(30, name, line);
    case 105:
        setTempText(30, m_lastTarget);
        setTempText(59, Value(record, 20));
        setTempText(60, Value(record, 4));
        setTempText(61, Value(record, 36));
        return TryTempToData(30, name, line);
    default:
        return TryTempToData(0, name, line);
    }
}

unsigned KxRawTrimbleFile::ReadNext(QString& name, int64_t* line)
{
    if (!IsOpen())
        return 0;
    if (GetCurrentLine() == 0 && !m_points)
        BuildPointList();
    TempToData();
    QString record;
    for (;;) {
        SetCurrentLine(GetCurrentLine() + 1);
        if (KxFile::Read(record, static_cast<uint64_t>(GetCurrentLine()), 0) < 0)
            return ToUser(30, name, line) ? 30 : 0;
        record.truncate(kxrawtrimblefile::kRecordWidth);
        if (const unsigned kind = ReadRecord(record, name, line))
            return kind;
    }
}
