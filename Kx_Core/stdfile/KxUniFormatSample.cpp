// KxUniFormatSample: column groups, marker lines and proposals of the user-format editors.

#include "stdfile/KxUniFormatSample.h"

#include "files/KxConfigData.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/KxPersistence.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxUniFile.h"
#include "utilities/KxLineElements.h"
#include "utilities/KxLogiTermEx.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int kUniSampleBuffer = 64000;
constexpr int kUniSampleCode = 4;

bool UniSampleIsCoordinate(int quantity)
{
    return quantity < kUniSampleCode;
}

/// Digits and "-" (and, unless blanks stay, blanks) of a name or coordinate become "#".
QChar UniSampleMasked(QChar c, bool blanksStay)
{
    if (c.isDigit() || c == u'-' || (!blanksStay && c == u' ')) return QChar(u'#');
    return c;
}
} // namespace

int KxUniFormatSample::QuantityCount()
{
    return KxUniFile::FieldCount();
}

std::vector<QString> KxUniFormatSample::SplitGroup(const QString& group)
{
    std::vector<QString> entries(static_cast<size_t>(QuantityCount()));
    for (int i = 0; i < QuantityCount(); ++i)
        entries[size_t(i)] = StrPart(group, i, u'|');
    return entries;
}

QString KxUniFormatSample::JoinGroup(const std::vector<QString>& entries)
{
    QString group;
    for (size_t i = 0; i < entries.size(); ++i)
        group += (i ? QStringLiteral("|") : QString()) + entries[i];
    return group;
}

bool KxUniFormatSample::ParseReference(const QString& reference, int* start, int* length)
{
    const QString text = reference.trimmed();
    if (text.isEmpty()) {
        *start = -1;
        *length = 0;
        return true;
    }
    int parsedLength = 0;
    const int parsedStart = KxStdFile::GetPosLen(text, &parsedLength);
    if (parsedStart < 0 || parsedLength < 1) return false;
    *start = parsedStart;
    *length = parsedLength;
    return true;
}

KxUniFormatSample::Columns KxUniFormatSample::ParseGroup(const QString& group)
{
    Columns columns;
    columns.starts.assign(size_t(QuantityCount()), -1);
    columns.lengths.assign(size_t(QuantityCount()), 0);
    const std::vector<QString> entries = SplitGroup(group);
    for (size_t i = 0; i < entries.size(); ++i)
        if (!ParseReference(entries[i], &columns.starts[i], &columns.lengths[i])) {
            columns.starts[i] = -1;
            columns.lengths[i] = 0;
            break;
        }
    return columns;
}

QChar KxUniFormatSample::MarkerLetter(int quantity)
{
    if (quantity == 0) return QChar(u'P');
    if (quantity < kUniSampleCode) return QChar(char16_t(u'0' + quantity));
    const int index = quantity - kUniSampleCode;
    if (index < 15) return QChar(char16_t(u'A' + index));
    if (index < 25) return QChar(char16_t(u'Q' + index - 15));
    return QChar(char16_t(u'a' + index - 25));
}

std::vector<std::pair<int, int>> KxUniFormatSample::Fields(const QString& line, const QString& separator,
                                                           int eachSeparator)
{
    KxLineElements elements;
    const std::u16string separators(reinterpret_cast<const char16_t*>(separator.utf16()), size_t(separator.size()));
    elements.Split(line, separators.c_str(), eachSeparator);
    std::vector<std::pair<int, int>> fields;
    std::int64_t range[2] = {0, 0};
    for (std::int64_t i = 0; elements.Find(i, range); ++i)
        fields.emplace_back(int(range[0]), int(range[1]));
    return fields;
}

int KxUniFormatSample::QuantityAt(const Columns& columns, int field)
{
    for (size_t i = 0; i < columns.starts.size(); ++i)
        if (columns.starts[i] == field) return int(i);
    return -1;
}

void KxUniFormatSample::PutFieldMarker(QString* line, const std::vector<std::pair<int, int>>& fields, int field,
                                       const QString& label)
{
    const auto [start, end] = fields[size_t(field)];
    const int last = start + std::max(end - start, 1) - 1;
    const QString shortMarker = QStringLiteral("{%1}").arg(field + 1);
    const int from = std::max(0, last - int(shortMarker.size()) + 1);
    const QString marker = QLatin1Char('{') + label + QLatin1Char('}');
    for (int i = 0; i < marker.size() && from + i < line->size(); ++i)
        (*line)[from + i] = marker[i];
}

QString KxUniFormatSample::MarkerLine(bool fixed, const QString& sample, const QString& separator, int eachSeparator,
                                      const Columns& columns)
{
    if (fixed) {
        int width = 0;
        for (size_t i = 0; i < columns.starts.size(); ++i)
            if (columns.starts[i] >= 0) width = std::max(width, columns.starts[i] + columns.lengths[i]);
        QString line(width, u' ');
        for (size_t i = 0; i < columns.starts.size(); ++i)
            for (int k = 0; columns.starts[i] >= 0 && k < columns.lengths[i]; ++k)
                line[columns.starts[i] + k] = MarkerLetter(int(i));
        return line;
    }
    const auto fields = Fields(sample, separator, eachSeparator);
    QString line(sample.size(), u' ');
    for (int field = 0; field < int(fields.size()); ++field) {
        const auto [start, end] = fields[size_t(field)];
        const int length = std::max(end - start, 1);
        for (int k = start; k < start + length && k < line.size(); ++k)
            line[k] = u'#';
        SetInt(field + 1, line, start, std::min(length, int(line.size()) - start));
        const int quantity = QuantityAt(columns, field);
        if (quantity < 0) continue;
        const int span = columns.lengths[size_t(quantity)];
        const int lastField = field + span - 1;
        QString label = QString::number(field + 1);
        if (span > 1 && lastField < int(fields.size())) label += QLatin1Char('-') + QString::number(lastField + 1);
        PutFieldMarker(&line, fields, field, label);
    }
    return line;
}

QString KxUniFormatSample::LineCodeMarkerLine(bool fixed, const QString& sample, const QString& separator,
                                              int eachSeparator, const QString& lineCodeColumn)
{
    if (fixed) {
        int start = -1;
        int length = 0;
        if (!ParseReference(lineCodeColumn, &start, &length) || start < 0) return QString();
        return QString(start, u' ') + QString(length, u'L');
    }
    const auto fields = Fields(sample, separator, eachSeparator);
    QString line(sample.size(), u' ');
    const int codeField = int(GetInt(lineCodeColumn.trimmed())) - 1;
    for (int field = 0; field < int(fields.size()); ++field) {
        const auto [start, end] = fields[size_t(field)];
        const int length = std::max(end - start, 1);
        for (int k = start; k < start + length && k < line.size(); ++k)
            line[k] = u'#';
        SetInt(field + 1, line, start, std::min(length, int(line.size()) - start));
        if (field == codeField) PutFieldMarker(&line, fields, field, QStringLiteral("L"));
    }
    return line;
}

QString KxUniFormatSample::ProposeTemplate(bool fixed, const QString& sample, const QString& separator,
                                           int eachSeparator, const Columns& columns, bool blanksStay)
{
    if (fixed) {
        int end = 0;
        for (size_t i = 0; i < columns.starts.size(); ++i)
            if (columns.starts[i] >= 0) end = std::max(end, columns.starts[i] + columns.lengths[i]);
        QString line = sample;
        if (line.size() <= end) line = line.leftJustified(end + 1, u' ');
        for (size_t i = 0; i < columns.starts.size(); ++i)
            for (int k = 0; columns.starts[i] >= 0 && k < columns.lengths[i]; ++k) {
                QChar& c = line[columns.starts[i] + k];
                c = UniSampleIsCoordinate(int(i)) ? UniSampleMasked(c, blanksStay) : QChar(u'>');
            }
        return line;
    }
    const auto fields = Fields(sample, separator, eachSeparator);
    QString result;
    int copied = 0;
    for (int field = 0; field < int(fields.size()); ++field) {
        const auto [start, end] = fields[size_t(field)];
        if (start < copied) continue;
        result += sample.mid(copied, start - copied);
        const int quantity = QuantityAt(columns, field);
        if (quantity < 0) {
            result += sample.mid(start, end - start);
            copied = end;
            continue;
        }
        const int lastField = std::min(field + columns.lengths[size_t(quantity)], int(fields.size())) - 1;
        const int spanEnd = fields[size_t(lastField)].second;
        const QString text = sample.mid(start, spanEnd - start);
        if (quantity == 0) {
            result += QStringLiteral("{P}");
        } else if (UniSampleIsCoordinate(quantity)) {
            QString masked = text;
            for (QChar& c : masked)
                c = UniSampleMasked(c, true);
            result += QLatin1Char('{') + MarkerLetter(quantity) + masked + QLatin1Char('}');
        } else {
            result += QLatin1Char('{') + MarkerLetter(quantity) + QLatin1Char('}');
        }
        copied = spanEnd;
    }
    result += sample.mid(copied);
    return result;
}

QString KxUniFormatSample::ProposeCondition(bool fixed, const Columns& columns, int mode)
{
    QStringList parts;
    const int last = mode == 0 ? 3 : 2;
    for (int quantity = 1; quantity <= last; ++quantity) {
        const int start = columns.starts[size_t(quantity)];
        const int length = columns.lengths[size_t(quantity)];
        if (start < 0) continue;
        if (fixed && length > 0)
            parts << QStringLiteral("[%1-%2] # 0").arg(start + 1).arg(start + length);
        else if (!fixed)
            parts << QStringLiteral("{%1} # 0").arg(start + 1);
    }
    return parts.join(QStringLiteral("  &  "));
}

std::int64_t KxUniFormatSample::CountLines(const QString& path, char16_t* lineEnd, std::int64_t limit)
{
    const std::int64_t count = KxFileAPI::LinesInFile(path, lineEnd, 1, limit);
    return std::max<std::int64_t>(count, 0);
}

bool KxUniFormatSample::ReadLine(const QString& path, std::int64_t number, char16_t lineEnd, QString* line)
{
    line->clear();
    KxFile file;
    if (number < 1 || !file.Open(path, 0, lineEnd, 26)) return false;
    std::u16string buffer(size_t(kUniSampleBuffer), u'\0');
    const std::int64_t length = file.Read(buffer.data(), buffer.size() - 1, std::uint64_t(number), 0);
    if (length < 0) return false;
    *line = QString::fromUtf16(buffer.c_str());
    return true;
}

QString KxUniFormatSample::GuessSeparator(const QString& line)
{
    for (const char16_t candidate : {u'\t', u'|', u';', u','})
        if (line.contains(QChar(candidate))) return QString(QChar(candidate));
    return QString();
}

QString KxUniFormatSample::WriteBack(KxUniFile& reader, const QString& sample, int mode, bool geographic)
{
    static constexpr std::uint32_t kModeBits[] = {7, 3, 4};
    const std::uint32_t bits = kModeBits[std::clamp(mode, 0, 2)];
    char16_t name[17] = {};
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    const auto& starts = reader.GetPositions(mode);
    const auto& lengths = reader.GetLengths(mode);
    const std::uint32_t read = reader.IsFixedColumns()
                                   ? reader.ReadColumns(bits, sample, starts, lengths, name, &x, &y, &z, &info)
                                   : reader.ReadElements(bits, sample, starts, lengths, name, &x, &y, &z, &info);
    if (geographic) {
        x = DecToHex(x, 2, 9, 360.0);
        y = DecToHex(y, 2, 9, 360.0);
    }
    return read ? reader.FormatRecord(name, x, y, z, bits, &info) : QString();
}

bool KxUniFormatSample::FulfilsCondition(const QString& condition, const QString& separator, int eachSeparator,
                                         const QString& sample, std::int64_t lineNumber)
{
    if (condition.trimmed().isEmpty()) return true;
    KxLogiTermEx term;
    if (!term.SetTerm(condition, separator, eachSeparator, 1)) return true;
    return term.CalculateResult(sample, lineNumber, sample.size(), -1, 0) != 0;
}

bool KxUniFormatSample::NameInUserScope(KxData* collection, const QString& collectionName, const QString& name,
                                        KxPersistence* persist)
{
    constexpr int kUserScope = 2;
    if (collection) return collection->GetDataSet(name, kUserScope) != nullptr;
    std::unique_ptr<KxConfigData> read = persist ? persist->CreateCollection(collectionName) : nullptr;
    return read && read->GetDataSet(name, kUserScope) != nullptr;
}
