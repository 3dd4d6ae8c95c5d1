#include "rawconv/KxTopconNivRecords.h"

#include "instruments/KxPositionText.h"

#include "utilities/KxNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kxtopconnivrecords
{
QChar Letter(const QString& record)
{
    return record.isEmpty() ? QChar() : record.at(0);
}

bool IsReading(QChar letter)
{
    return letter >= u'g' && letter <= u'k';
}

QString Field(const QString& record, int index)
{
    return index < 0 ? QString() : record.section(u',', index, index);
}

/// The group, first and last column of a position, its fraction rounded to 1/10000.
void Split(double position, int& group, int& first, int& last)
{
    const auto scaled = static_cast<long long>(std::llround(position * 10000.0));
    group = static_cast<int>(scaled / 10000);
    first = static_cast<int>(scaled / 100 % 100);
    last = static_cast<int>(scaled % 100);
}

/// The columns ff to ll (from 1, end included) of a field.
QString Columns(const QString& field, int first, int last)
{
    return first < 1 || last < first ? QString() : field.mid(first - 1, last - first + 1);
}
} // namespace kxtopconnivrecords

double KxTopconNivRecords::ParsePosition(const QString& text, bool* notValid)
{
    if (notValid)
        *notValid = false;
    std::array<int, 3> numbers{};
    const int count = KxPositionText::FirstNumbers(text, numbers);
    if (count == 0)
        return 0.0;
    if (count < 3) {
        if (notValid)
            *notValid = true;
        return numbers[0] + numbers[1] / 100.0 + numbers[2] / 10000.0;
    }
    const int group = numbers[0] < 1 || numbers[0] > 3 ? 1 : numbers[0];
    const int last = std::clamp(numbers[2], 1, 16);
    const int first = std::min(std::clamp(numbers[1], 1, 16), last);
    return group + first / 100.0 + last / 10000.0;
}

bool KxTopconNivRecords::Units(const QString& record, Divisors& divisors)
{
    struct Unit
    {
        char16_t code;
        Divisors divisors;
    };
    static const Unit kUnits[] = {
        {u'1', {1000.0, 100.0, 1000.0}},           {u'2', {10000.0, 100.0, 1000.0}},
        {u'3', {100000.0, 1000.0, 10000.0}},       {u'4', {328.0839, 164.04195, 328.0839}},
        {u'5', {3280.839, 164.04195, 328.0839}},   {u'6', {32808.39, 164.04195, 3280.839}},
        {u'7', {10000.0, 100.0, 10000.0}},         {u'8', {100000.0, 1000.0, 100000.0}},
        {u'9', {3280.839, 164.04195, 3280.839}},   {u'A', {32808.39, 164.04195, 32808.39}},
    };
    const QString field = kxtopconnivrecords::Field(record, 1);
    if (field.size() < 2)
        return false;
    for (const Unit& unit : kUnits) {
        if (field.at(1) == unit.code) {
            divisors = unit.divisors;
            return true;
        }
    }
    return false;
}

int KxTopconNivRecords::FieldOf(const QString& record, int group)
{
    const QChar letter = kxtopconnivrecords::Letter(record);
    if ((letter == u'a' || letter == u'b') && group >= 1 && group <= 3)
        return group + 5;
    if (letter == u'c' && group >= 1 && group <= 3)
        return group + 20;
    if (letter == u'y' && group == 1)
        return group;
    return -1;
}

int KxTopconNivRecords::Column(const QString& record, double position, double conditionPosition, int conditionValue,
                               int& first, int& last)
{
    using namespace kxtopconnivrecords;
    if (position <= 0.0)
        return 0;
    int group = 0;
    int from = 0;
    int to = 0;
    Split(position, group, from, to);
    first = from - 1;
    last = to;
    if (FieldOf(record, group) < 0)
        return 0;
    if (conditionPosition <= 0.0)
        return 1;
    Split(conditionPosition, group, from, to);
    const QString field = Field(record, FieldOf(record, group));
    if (field.isEmpty())
        return 0;
    return GetInt(Columns(field, from, to)) == conditionValue ? 1 : 0;
}

int KxTopconNivRecords::Info(const QString& record, double position, QString& text)
{
    using namespace kxtopconnivrecords;
    if (position <= 0.0)
        return 0;
    int group = 0;
    int first = 0;
    int last = 0;
    Split(position, group, first, last);
    const int field = FieldOf(record, group);
    if (field < 0)
        return 0;
    text = Columns(Field(record, field), first, last).trimmed();
    return 1;
}

int KxTopconNivRecords::Text(const QString& record, int item, QString& text)
{
    using namespace kxtopconnivrecords;
    const QChar letter = Letter(record);
    int field = -1;
    QString value;
    if (letter == u'b' || letter == u'c') {
        const int dateTime = letter == u'b' ? 5 : 20;
        const int further = letter == u'b' ? 6 : 21;
        if (item == 0)
            field = 2;
        else if (item == 2 || item == 3)
            field = dateTime;
        else if (item >= 7 && item <= 9)
            field = further + item - 7;
        value = Field(record, field);
        if (item == 2)
            value = value.left(6);
        else if (item == 3)
            value = value.right(4);
    } else if (IsReading(letter) && item == 1) {
        field = 7;
        value = Field(record, field);
    }
    text = value.trimmed();
    return field >= 0 ? 1 : 0;
}

int KxTopconNivRecords::Value(const QString& record, int kind, double& value)
{
    using namespace kxtopconnivrecords;
    const QChar letter = Letter(record);
    Divisors divisors;
    const bool known = Units(record, divisors);
    int field = -1;
    double divisor = 1.0;
    if (IsReading(letter)) {
        field = kind == 5 ? 2 : kind == 6 ? 3 : kind == 4 ? 4 : -1;
        divisor = kind == 5 ? divisors.reading : kind == 6 ? divisors.distance : divisors.height;
    } else if ((letter == u'b' || letter == u'c') && kind == 4) {
        field = letter == u'b' ? 4 : 19;
        divisor = divisors.height;
    }
    if (field < 0 || !known)
        return 0;
    value = GetDouble(Field(record, field)) / divisor;
    return 1;
}
