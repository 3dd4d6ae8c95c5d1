/*
 * Turns the stake-out lines of a Zeiss file into station and target items. Open settles the raw
 * type, which decides the columns that ReadLine looks at, and ReadNext hands ReadLine to the line
 * loop of the base class as its parser. A station's name is kept in the object and goes out with
 * each stake-out line that follows, so the lines have to be read in file order.
 */
#include "fieldrep/KxRawZeissFile.h"

#include "rawconv/KxZeissValue.h"

#include "files/KxFile.h"
#include "utilities/KxNumbers.h"

namespace
{
constexpr int kRawZeissLineLength = 128;

/// The stake-out difference of the 1-based columns first to last: the number after the field's label, in metres.
QString RawZeissDifference(const QString& line, int first, int last, int decimals)
{
    // Skips a two-letter label if there is one: for columns 37 to 51 with "dy" in front, start
    // moves from 36 to 38 and the 13 characters of columns 39 to 51 are read.
    int start = first - 1;
    if (start + 1 < line.size() && line.at(start).isLetter() && line.at(start + 1).isLetter())
        start += 2;
    return FormatDouble(GetZeissValue(line, start, last - start), decimals);
}
} // namespace

KxRawZeissFile::KxRawZeissFile(unsigned type, KxFeedback& feedback)
    : KxRawFile(feedback), m_feedbackRef(feedback), m_rawType(static_cast<int>(type))
{
    SetType(static_cast<int>(type));
}

KxRawZeissFile::~KxRawZeissFile() = default;

void KxRawZeissFile::SetNameColumns(const QString& columns)
{
    // The code holds first x 1000 + last: 22030 gives start 21 and length 9. If either part is 0
    // the length is 0, and NameOf then returns 16 blanks.
    const int code = ParseZeissColumns(static_cast<unsigned>(m_rawType), columns, nullptr);
    const int first = code / 1000;
    const int last = code % 1000;
    m_nameStart = first > 0 ? first - 1 : 0;
    m_nameLength = last > 0 && first > 0 ? last - first + 1 : 0;
}

int KxRawZeissFile::Open(const QString& name, int mode)
{
    ResetData();
    SetCurrentLine(0);
    if (mode != 1)
        return 0;
    const int type = DetectZeissType(name, 1, m_feedbackRef);
    if (type == 0)
        return 0;
    // The type found in the file replaces the one given to the constructor.
    m_rawType = type;
    SetFileName(name);
    return KxFile::Open(name, 1, 13, 26);
}

QString KxRawZeissFile::NameOf(const QString& line) const
{
    QString name = m_nameLength > 0 ? line.mid(m_nameStart, m_nameLength) : QString();
    while (!name.isEmpty() && name.back() == u' ')
        name.chop(1);
    return name.right(16).rightJustified(16, u' ');
}

unsigned KxRawZeissFile::ReadLine(const QString& text, QString& name, int64_t* line)
{
    const QString record = text.left(kRawZeissLineLength);
    const bool recE = m_rawType == 9;
    if (m_rawType != 8 && !recE)
        return 0;
    if (recE ? record.mid(30, 1) == QStringLiteral("1") : record.mid(8, 2) == QStringLiteral("10"))
        m_stationName = NameOf(record);
    if (record.mid(recE ? 49 : 36, 2) != QStringLiteral("dy"))
        return 0;
    if (recE) {
        setTempText(59, RawZeissDifference(record, 50, 69, 5));
        setTempText(60, RawZeissDifference(record, 73, 92, 5));
        setTempText(61, RawZeissDifference(record, 96, 115, 6));
    } else {
        setTempText(59, RawZeissDifference(record, 37, 51, 5));
        setTempText(60, RawZeissDifference(record, 52, 67, 5));
        setTempText(61, RawZeissDifference(record, 68, 79, 6));
    }
    m_targetName = NameOf(record);
    setTempText(10, m_stationName);
    setTempText(30, m_targetName);
    return TryTempToData(30, name, line);
}

unsigned KxRawZeissFile::ReadNext(QString& name, int64_t* line)
{
    if (!IsOpen())
        return 0;
    return ReadLineRecords(name, line, [this](const QString& text, QString& record, int64_t* number) {
        return ReadLine(text, record, number);
    });
}
