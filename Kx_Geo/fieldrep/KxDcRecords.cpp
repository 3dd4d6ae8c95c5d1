#include "fieldrep/KxDcRecords.h"

#include "rawfile/KxRawTexts.h"

#include "files/KxFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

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
    const QChar unit = header.size() > 41 ? header.at(41) : QChar(u' ');
    if (unit == u'2')
        return 0.3048;
    return unit == u'3' ? 0.3048006096 : 1.0;
}

int KxDcRecords::AxisOrder(const QString& header)
{
    return header.size() > 44 && header.at(44) == u'1' ? 1 : 0;
}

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
    if (file.Read(header, 1, 0) < 0)
        header.clear();
    file.Close(1);
    return true;
}

void KxDcRecords::Refuse(const QString& path, KxFeedback& feedback)
{
    feedback.Ask(QStringLiteral("Trimble"), 5880, 1090, 0, kxraw::Text(5882), path);
}
