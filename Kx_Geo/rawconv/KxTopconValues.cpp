#include "rawconv/KxTopconValues.h"

#include "rawconv/KxSokkiaColumns.h"
#include "rawfile/KxRawFile.h"

#include "utilities/KxNumbers.h"

void GetTopconRawValue(const QString& record, int first, int length, int unitColumn, KxRawValues& values, int entry,
                       int decimals)
{
    int error = 0;
    const double raw = GetDouble(record, first, length, 0, &error);
    const QChar unit = unitColumn >= 0 && unitColumn < record.size() ? record.at(unitColumn) : QChar(u' ');
    if (entry == 30 || entry > 32) {
        if (unit == u'm')
            values.Set(entry, raw / (decimals == 1 ? 1000.0 : 10000.0));
        else
            values.Set(entry, raw / (decimals == 1 ? 3280.839 : 32808.39));
        return;
    }
    double angle = raw / (decimals == 1 ? 10000.0 : 100000.0);
    if (unit == u'd')
        angle = HexToDec(angle, 1);
    else if (unit == u'm')
        angle = raw * (decimals == 1 ? 0.0000625 : 0.00000625);
    if (angle < 0.0)
        AdaptCyclically(200.0, &angle, 400.0, 200.0);
    values.Set(entry, angle);
}

double ParseTopconNivPosition(const QString& text, bool* notValid)
{
    return KxTopconNivRecords::ParsePosition(text, notValid);
}

int GetTopconNivCondition(const QString& condition)
{
    return GetConditionValue(condition);
}

int GetTopconNivColumn(const QString& record, double position, double conditionPosition, int conditionValue,
                       int& first, int& last)
{
    return KxTopconNivRecords::Column(record, position, conditionPosition, conditionValue, first, last);
}

int GetTopconNivInfo(const QString& record, double position, QString& text)
{
    return KxTopconNivRecords::Info(record, position, text);
}

int GetTopconNivText(const QString& record, int item, QString& text)
{
    return KxTopconNivRecords::Text(record, item, text);
}

int GetTopconNivValue(const QString& record, int kind, double& value)
{
    return KxTopconNivRecords::Value(record, kind, value);
}

bool GetTopconNivUnits(const QString& record, KxTopconNivRecords::Divisors& divisors)
{
    return KxTopconNivRecords::Units(record, divisors);
}
