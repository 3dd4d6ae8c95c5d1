#include "fieldrep/KxDcRecords.h"

#include "rawfile/KxRawTexts.h"

#include "files/KxFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>

// Letters carry the count past 99: "69" gives 6 * 10 + 9 = 69, "A5" gives 10 * 10 + 5 = 105.
int KxDcRecords::RecordType(const QString& record)
{
    if (record.size() < 2 || !record.at(1).isDigit())
        return -1;
    const QChar first = record.at(0);
    int high = -1;
    if (first >= u'0' && first <= u'9')
        high = first.unicode() - u'0';
    else if (first >= u'A' && first <= u'Z')
        high = first.unicode() - u'A' + 10;
    return high < 0 ? -1 : high * 10 + record.at(1).digitValue();
}

double KxDcRecords::Number(const QString& record, int column)
{
    return GetDouble(record.mid(column, 16));
}

bool KxDcRecords::IsHeader(const QString& line)
{
    return line.startsWith(QStringLiteral("00")) && line.mid(4, 2) == QStringLiteral("SC");
}

double KxDcRecords::UnitFactor(const QString& header)
{
    // A header too short to hold the unit column counts as metres.
    const QChar unit = header.size() > 41 ? header.at(41) : QChar(u' ');
    if (unit == u'2')
        return 0.3048;
    return unit == u'3' ? 0.3048006096 : 1.0;
}

int KxDcRecords::AxisOrder(const QString& header)
{
    return header.size() > 44 && header.at(44) == u'1' ? 1 : 0;
}

// Only trailing blanks go before padding on the left, so "P1" followed by 14 blanks becomes 14
// blanks followed by "P1".
QString KxDcRecords::Name(const QString& record, int column)
{
    QString name = record.mid(column, 16);
    while (name.endsWith(u' '))
        name.chop(1);
    return name.rightJustified(16);
}

bool KxDcRecords::ReadHeader(const QString& path, KxFeedback& feedback, QString& header)
{
    header.clear();
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, 1, 13, 26))
        return false;
    // An unreadable first line is no failure here: the caller gets true with an empty header,
    // which IsHeader rejects.
    if (file.Read(header, 1, 0) < 0)
        header.clear();
    file.Close(1);
    return true;
}

void KxDcRecords::Refuse(const QString& path, KxFeedback& feedback)
{
    feedback.Ask(QStringLiteral("Trimble"), 5880, 1090, 0, kxraw::Text(5882), path);
}

QString KxDcRecords::Fixed(double value, int decimals)
{
    // The shortest way to the same digits: both round the exact binary value correctly, and they can part only
    // on an exact tie (a multiple of 2^-(decimals + 1) that is none of 2^-decimals), on values that round to
    // zero (the sign) and far outside the readers' ranges; those go the long way.
    static constexpr double kSmallest[18] = {1,    1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,
                                             1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17};
    if (decimals < 0 || decimals > 17)
        return QString::number(value, 'f', decimals);
    const double magnitude = std::abs(value);
    // Doubling the step count exposes ties: 0.125 with 2 decimals gives 0.125 * 8 = 1, a whole
    // number whose half is not, so it takes the long way.
    const double halfStep = magnitude * double(std::uint64_t(1) << (decimals + 1));
    const bool tie = std::trunc(halfStep) == halfStep && std::trunc(halfStep / 2) != halfStep / 2;
    // The negated comparison also sends NaN the long way, since every comparison with NaN is
    // false.
    if (!(magnitude >= kSmallest[decimals] && magnitude < 1e15) || tie)
        return QString::number(value, 'f', decimals);
    // The longest text has a sign, 15 integer digits, a point and 17 decimals, 34 characters in
    // all, so to_chars cannot run out of room.
    char buffer[48];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buffer, written.ptr - buffer);
}
