#include "rawfile/KxZFileColumns.h"

#include "rawfile/KxRawTexts.h"

#include "files/KxFile.h"
#include "platform/KxClock.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace
{
/// The names of the fields in the messages about a damaged record, "|"-separated in the order below.
constexpr unsigned kZFieldNames = 6379;
enum ZFieldName : int {
    kZFieldCode,
    kZFieldCodeField,
    kZFieldName,
    kZFieldTemperature,
    kZFieldPressure,
    kZFieldStaffPair,
    kZFieldValue1,
};

/// The fields of a record that the layout of its code fixes, in column order (the code itself apart): at most five,
/// kept in place, as every line read asks for them.
struct ZFieldList
{
    std::array<KxZFileField, 5> fields{};
    int count = 0;

    ZFieldList(std::initializer_list<KxZFileField> list) : count(static_cast<int>(list.size()))
    {
        std::copy(list.begin(), list.end(), fields.begin());
    }
    const KxZFileField* begin() const { return fields.data(); }
    const KxZFileField* end() const { return fields.data() + count; }
};

ZFieldList ZFieldsOf(int code)
{
    const KxZFileField prism{8, 9, kZFieldCodeField};
    const KxZFileField height{10, 14, kZFieldCodeField};
    const KxZFileField codeField{8, 14, kZFieldCodeField};
    const KxZFileField name{16, 31, kZFieldName};
    if (code == 6)
        return {{24, 27, kZFieldTemperature}, {28, 31, kZFieldPressure}};
    if (code == 10)
        return {prism, height, name};
    if (code >= 11 && code <= 14)
        return {codeField, name};
    if (code == 15)
        return {codeField};
    if (code == 16)
        return {{24, 31, kZFieldStaffPair}};
    if (code < 20)
        return {};
    return {prism, height, {32, 43, kZFieldValue1}, {44, 55, kZFieldValue1 + 1}, {56, 67, kZFieldValue1 + 2}};
}

/// Whether the field holds what the layout puts there: a value right-aligned behind its blank first column and a
/// number, a name right-aligned, the other fields integers filled up to their last column. The values are read
/// before the fields are looked at: `valueErrors` are the errors of their reading.
bool ZFieldHolds(const char16_t* buffer, const KxZFileField& field, const std::array<int, 3>& valueErrors)
{
    if (buffer[field.last] == u' ')
        return false;
    const int width = field.last - field.first + 1;
    if (field.name >= kZFieldValue1) {
        const int error = valueErrors[static_cast<size_t>(field.name - kZFieldValue1)];
        return buffer[field.first] == u' ' && error != 1 && error != 2;
    }
    if (field.name == kZFieldName)
        return true;
    int error = 0;
    GetInt(buffer, field.first, width, &error);
    return error != 1 && error != 2;
}
} // namespace

bool KxZFileColumns::ReadLine(KxFile& file, uint64_t line, uint64_t width, char16_t* buffer, int size,
                              size_t* length)
{
    std::u16string_view view;
    if (file.ReadFixed(line, width, view) < 0)
        return false;
    // The line, then blanks up to the terminator: blanking only what the line leaves saves a pass over the buffer
    // for every line read.
    const size_t count = std::min<size_t>({view.size(), width, static_cast<size_t>(size - 1)});
    std::copy(view.begin(), view.begin() + count, buffer);
    std::fill(buffer + count, buffer + size - 1, u' ');
    buffer[size - 1] = 0;
    if (length)
        *length = count;
    return true;
}

bool KxZFileColumns::ReadRecord(const char16_t* buffer, int& code, std::array<double, 3>& values, KxZFileField& bad)
{
    int error = 0;
    code = static_cast<int>(GetInt(buffer, 5, 2, &error));
    if (error != 0) {
        code = -1;
        bad = {5, 6, kZFieldCode};
        return false;
    }
    std::array<int, 3> errors{};
    for (int i = 0; i < 3; ++i)
        values[i] = GetDouble(buffer, 32 + 12 * i, 12, 0, &errors[i]);
    for (const KxZFileField& field : ZFieldsOf(code)) {
        if (!ZFieldHolds(buffer, field, errors)) {
            bad = field;
            return false;
        }
    }
    // A record without measurements has no values; only a character that no number has there makes it no record.
    for (int i = 0; i < 3 && code < 20; ++i) {
        if (errors[i] == 2) {
            bad = {32 + 12 * i, 43 + 12 * i, kZFieldValue1 + i};
            return false;
        }
    }
    return true;
}

QString KxZFileColumns::FieldName(const KxZFileField& field)
{
    return StrPart(kxraw::Text(kZFieldNames), field.name, u'|');
}

bool KxZFileColumns::IsRecordLine(const char16_t* buffer)
{
    int error = 0;
    GetInt(buffer, 5, 2, &error);
    return error == 0 && buffer[4] == u' ' && buffer[7] == u' ';
}

int KxZFileColumns::CodeFamily(const char16_t* buffer)
{
    int error = 0;
    const int64_t code = GetInt(buffer, 5, 2, &error);
    if (error != 0)
        return 0;
    const int64_t tens = code / 10;
    const int64_t units = code % 10;
    if (code == 15 || code == 16 || code == 45 || code == 46 || code == 55 || code == 56 ||
        ((tens == 2 || tens == 3) && units >= 5 && units <= 8))
        return 2;
    if ((tens >= 1 && tens <= 8 && units <= 4) || code == 85 || code == 90)
        return 1;
    return 0;
}

void KxZFileColumns::PutRight(QString& line, int start, int width, const QString& text)
{
    QString t = text;
    while (t.endsWith(u' '))
        t.chop(1);
    if (t.size() > width)
        t = t.right(width);
    line.replace(start, width, QString(width - t.size(), u' ') + t);
}

void KxZFileColumns::PutValue(QString& line, int start, double value, int decimals)
{
    QString field(11, u'#');
    if (decimals > 0 && decimals < 10)
        field[10 - decimals] = u'.';
    line.replace(start, 11, field);
    SetDouble(value, line, start, 11);
}

void KxZFileColumns::PutLineNumber(QString& line, int64_t number)
{
    if (line.size() < 15)
        line.append(QString(15 - line.size(), u' '));
    line.replace(0, 4, QStringLiteral("####"));
    SetInt(number % 10000, line, 0, 4);
    for (int i = 8; i <= 14 && line[i] == u' '; ++i)
        line[i] = u'0';
}

void KxZFileColumns::PrepareName(char16_t name[16], int oldLayout)
{
    if (oldLayout || name[0] == u'0')
        KxPointArray::RemoveLeadingZeros(name, 16);
}

int KxZFileColumns::WriteHeader(KxFile& file, const QString& program, unsigned madeText, unsigned sourceText,
                                unsigned headingText, const KxFile* source)
{
    const QString dashes = QStringLiteral("!") + QString(85, u'-');
    KxTime now;
    // The suite's clock: the system's, or the fixed one of a generator that must write the same file every run.
    now.SetTime(static_cast<int64_t>(kxw::Clock::Current().SecondsSinceEpoch()));
    QStringList lines{dashes, kxw::Format(kxraw::Text(madeText), program, now.FormatDate(), now.FormatTime())};
    if (source)
        lines.append(kxw::Format(kxraw::Text(sourceText), source->GetName()));
    lines.append(dashes);
    if (headingText != 0)
        lines << kxraw::Text(headingText) << dashes;
    for (const QString& line : lines)
        if (!file.Write(line, 0))
            return 0;
    return 1;
}
