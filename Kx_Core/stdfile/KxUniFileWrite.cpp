// KxUniFile: choosing the record kind of a point to write, filling the templates, and the reports
// at Close.

#include "stdfile/KxUniFile.h"

#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

namespace
{
/// Built-in types whose separator lines lose the separators at both ends.
bool TrimsSeparators(int type)
{
    return type == 16 || type == 44 || type == 802;
}

/// The field a placeholder's content selects (-1: none): "P" the name, "1".."3" x, y, z; a letter
/// (A code, B.. attributes, "P" skipped) only while nothing is chosen.
int FieldOfPlaceholder(const QString& content)
{
    int field = -1;
    for (QChar q : content) {
        const char16_t c = q.unicode();
        if (c == u'P')
            field = KxUniFile::kFieldName;
        else if (c >= u'1' && c <= u'3')
            field = KxUniFile::kFieldX + (c - u'1');
        else if (field >= 0)
            continue;
        else if (c >= u'A' && c <= u'O')
            field = KxUniFile::kFieldCode + (c - u'A');
        else if (c >= u'Q' && c <= u'Z')
            field = KxUniFile::kFieldCode + 15 + (c - u'Q');
        else if (c >= u'a' && c <= u'z')
            field = KxUniFile::kFieldCode + 25 + (c - u'a');
    }
    return field;
}
}

QString KxUniFile::WriteColumns(const QString& outputTemplate, const std::vector<int>& kinds,
                                const std::vector<int>& positions, const std::vector<int>& lengths,
                                const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                const tag_OBJINFO* info)
{
    QString line = outputTemplate;
    WriteNameColumns(&line, kinds[kFieldName], positions[kFieldName], lengths[kFieldName], name);
    const double values[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        const int field = kFieldX + axis;
        if (validity & (axis < 2 ? 3u : 4u))
            WriteValue(&line, field, positions[field], lengths[field], values[axis]);
    }
    WriteInfoColumns(&line, kinds, positions, lengths, info);
    return line;
}

void KxUniFile::WriteValue(QString* line, int field, int position, int length, double value) const
{
    const double factors[3] = {m_factorX, m_factorY, m_factorZ};
    const double addends[3] = {m_addendX, m_addendY, m_addendZ};
    const int axis = field - kFieldX;
    WriteNumberColumns(line, position, length, (value - addends[axis]) / factors[axis]);
}

QString KxUniFile::FormatElement(int, const char16_t*, double, double, double, const tag_OBJINFO*, const QString&,
                                 int)
{
    return {};
}

QString KxUniFile::FormatNumber(double, const QString&, char16_t)
{
    return {};
}

int KxUniFile::ChooseWriteKind(std::uint32_t validity, double* x, double* y, double* z) const
{
    const bool position = (validity & 3) == 3;
    const bool height = (validity & 4) != 0;
    const bool has3D = UsesFields(kKind3D, {kFieldX, kFieldY, kFieldZ});
    const bool has2D = UsesFields(kKind2D, {kFieldX, kFieldY});
    if (position && height) {
        if (has3D)
            return kKind3D;
        return has2D ? kKind2D : -1;
    }
    if (position) {
        if (has2D)
            return kKind2D;
        *z = 0.0;
        return has3D ? kKind3D : -1;
    }
    if (!height)
        return -1;
    if (UsesFields(kKindHeight, {kFieldZ}))
        return kKindHeight;
    *x = 0.0;
    *y = 0.0;
    return has3D ? kKind3D : -1;
}

QString KxUniFile::FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                const tag_OBJINFO* info)
{
    const int kind = ChooseWriteKind(validity, &x, &y, &z);
    if (kind < 0)
        return {};
    const Layout& layout = m_layouts[kind];
    if (m_fixedColumns)
        return WriteColumns(layout.outputTemplate, layout.kinds, layout.positions, layout.lengths, name, x, y, z,
                            KindMask(kind), info);
    return FormatTemplate(kind, name, x, y, z, info);
}

QString KxUniFile::FormatTemplate(int kind, const char16_t* name, double x, double y, double z,
                                  const tag_OBJINFO* info)
{
    const Layout& layout = m_layouts[kind];
    QString line;
    QString content;
    bool inPlaceholder = false;
    for (QChar c : layout.outputTemplate) {
        if (!inPlaceholder) {
            if (c == u'{') {
                inPlaceholder = true;
                content.clear();
            } else if (c != u'}') {
                line += c;
            }
            continue;
        }
        if (c != u'}') {
            content += c;
            continue;
        }
        inPlaceholder = false;
        const int field = FieldOfPlaceholder(content);
        if (field < 0 || field >= static_cast<int>(layout.kinds.size()))
            continue;
        QString text = FormatElement(field, name, x, y, z, info, content, layout.kinds[field] == kNumeric);
        if (field == kFieldName)
            text.replace(u' ', u'_');
        line += text;
    }
    if (!TrimsSeparators(GetType()))
        return line;
    int start = 0;
    int end = line.size();
    while (start < end && m_separators.contains(line.at(start)))
        ++start;
    while (end > start && m_separators.contains(line.at(end - 1)))
        --end;
    return line.mid(start, end - start);
}

QString KxUniFile::FormatText(const QString& text, int numeric)
{
    if (!numeric)
        return text.trimmed();
    QString field(text.size(), u'#');
    SetInt(GetInt(text), field, 0, field.size());
    return field.trimmed();
}

void KxUniFile::WriteNameColumns(QString* line, int kind, int position, int length, const char16_t* name)
{
    if (position < 0 || length <= 0 || position + length > line->size())
        return;
    if (kind == kNumeric) {
        SetInt(GetInt(name, 0, 16), *line, position, length);
        return;
    }
    const QString text = RemoveLeadingBlanks(QString::fromUtf16(name, 16)).trimmed();
    StrEntry(KxBuffer(*line) + position, length, text, 0, kind == kTextLeft ? 1 : 0, 0, 0);
}

void KxUniFile::WriteInfoColumns(QString* line, const std::vector<int>& kinds, const std::vector<int>& positions,
                                 const std::vector<int>& lengths, const tag_OBJINFO* info)
{
    if (!info)
        return;
    bool shortened = false;
    const int count = static_cast<int>(positions.size());
    for (int field = kFieldCode; field < count; ++field) {
        const int position = positions[field];
        const int length = lengths[field];
        if (position < 0 || length <= 0 || position + length > line->size())
            continue;
        const QString text = field == kFieldCode ? KxObjectTypes::CodeFromObjInfo(*info)
                                                 : KxObjectTypes::GetValueOfAtt(*info, field - kFieldCode - 1);
        if (kinds[field] == kNumeric) {
            SetInt(GetInt(text), *line, position, length);
            continue;
        }
        const QString trimmed = InFileUnits(text.trimmed(), GetEncoding());
        if (trimmed.size() > length)
            shortened = true;
        StrEntry(KxBuffer(*line) + position, length, trimmed, 0, kinds[field] == kTextLeft ? 1 : 0, 0, 0);
    }
    if (shortened)
        ++m_shortened;
}

int KxUniFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                     const tag_OBJINFO* info, const QString*)
{
    // A single-byte file holds a surrogate pair as one byte: the name's field is formatted as the file holds it.
    char16_t held[kNameLength];
    name = InFileField(name, kNameLength, GetEncoding(), held);
    const QString line = FormatRecord(name, x, y, z, validity, info);
    if (line.isEmpty()) {
        ++m_droppedRecords;
        return 1;
    }
    if (!ShowProgress(1.0))
        return 0;
    return KxFile::Write(line, 0) ? 1 : 0;
}

void KxUniFile::Report(const QString& text)
{
    if (m_bInteractive) {
        GetFeedback().Ask(QStringLiteral("StdFile"), 0, 1085, 0, text);
        return;
    }
    if (m_pReports)
        m_pReports->WriteError(2, QStringLiteral("StdFile"), text);
}

int KxUniFile::Close(int mode)
{
    if (m_shortened > 0)
        Report(kxw::Format(QString::fromUtf8("Achtung: Bei %Id Datensätzen wurden der Code oder Attributwerte "
                                             "verkürzt!\n\nBitte überprüfen Sie die Ausgabedatei."),
                           m_shortened));
    if (m_droppedRecords > 0)
        Report(kxw::Format(QString::fromUtf8("Achtung: %Id Datensätze wurden nicht in die Datei %s geschrieben, "
                                             "weil das Format '%s' für ihre Art (3D, Lage, Höhe) keine Felder "
                                             "festlegt."),
                           m_droppedRecords, GetFileName(), GetDescriptor()));
    if (m_skippedLines > 0)
        Report(kxw::Format(QString::fromUtf8("Achtung: %Id Zeilen der Datei %s (die erste ist Zeile %Id) passen "
                                             "zu keiner Zeilenart des Formats '%s' und wurden übergangen."),
                           m_skippedLines, GetFileName(), m_firstSkippedLine, GetDescriptor()));
    m_shortened = 0;
    m_droppedRecords = 0;
    m_skippedLines = 0;
    return KxStdFile::Close(mode);
}

void KxUniFile::WriteNumberColumns(QString* line, int position, int length, double value)
{
    if (position < 0 || length <= 0 || position + length > line->size())
        return;
    SetDouble(value, *line, position, length);
}

QString KxUniFile::FormatName(const char16_t* name, int numeric)
{
    const QString text = QString::fromUtf16(name, kNameLength);
    return text.trimmed().isEmpty() ? QStringLiteral("0") : FormatText(text, numeric);
}

QString KxUniFile::FormatInfoField(int field, const tag_OBJINFO* info, int numeric)
{
    if (!info || field < kFieldCode || field >= FieldCount())
        return {};
    if (field == kFieldCode)
        return FormatText(KxObjectTypes::CodeFromObjInfo(*info), numeric);
    return FormatText(KxObjectTypes::GetValueOfAtt(*info, field - kFieldCode - 1), numeric);
}
