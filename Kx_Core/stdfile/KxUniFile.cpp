// KxUniFile: the parsed format description, record-kind choice and reading of user-defined formats.
// Writing and the reports at Close are in KxUniFileWrite.cpp.

#include "stdfile/KxUniFile.h"

#include "app/KxReports.h"
#include "files/KxFileAPI.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxTrace.h"
#include "stdfile/KxObjInfoText.h"
#include "stdfile/KxStdFileTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLogiTermEx.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace
{
/// Largest magnitude of a non-numeric field that still counts as "no number" (such a field is bad).
constexpr double kBadValueLimit = 1e-6;
}

KxUniFile::KxUniFile(int type)
{
    SetType(type);
    ResetLayouts();
}

KxUniFile::~KxUniFile() = default;

std::uint32_t KxUniFile::ReadColumns(std::uint32_t kind, const QString& line, const std::vector<int>& positions,
                                     const std::vector<int>& lengths, char16_t* name, double* x, double* y,
                                     double* z, tag_OBJINFO* info)
{
    const std::uint32_t validity = ReadCoordinates(kind, line, positions, lengths, name, x, y, z);
    if (validity && info)
        ReadInfoColumns(line, positions, lengths, info);
    return validity;
}

std::uint32_t KxUniFile::ReadElements(std::uint32_t kind, const QString& line, const std::vector<int>& positions,
                                      const std::vector<int>& lengths, char16_t* name, double* x, double* y,
                                      double* z, tag_OBJINFO* info)
{
    const std::uint32_t validity = ReadCoordinates(kind, line, positions, lengths, name, x, y, z);
    if (validity && info)
        ReadInfoElements(line, positions, lengths, info, false);
    return validity;
}

int KxUniFile::ReadValue(int field, const QString& text, int position, int count, double* value) const
{
    const double factors[3] = {m_factorX, m_factorY, m_factorZ};
    const double addends[3] = {m_addendX, m_addendY, m_addendZ};
    const int axis = field - kFieldX;
    return ReadNumber(text, position, count, factors[axis], addends[axis], value);
}

std::uint32_t KxUniFile::ReadCoordinates(std::uint32_t kind, const QString& line, const std::vector<int>& positions,
                                         const std::vector<int>& lengths, char16_t* name, double* x, double* y,
                                         double* z) const
{
    if (m_fixedColumns)
        ReadNameColumns(line, positions[kFieldName], lengths[kFieldName], name);
    else
        ReadNameElement(line, positions[kFieldName], lengths[kFieldName], name);
    double values[3] = {0.0, 0.0, 0.0};
    int read[3] = {0, 0, 0};
    for (int axis = 0; axis < 3; ++axis) {
        const int field = kFieldX + axis;
        if (!(kind & (axis < 2 ? 3u : 4u)))
            continue;
        if (m_fixedColumns)
            read[axis] = ReadValue(field, line, positions[field], lengths[field], &values[axis]);
        else
            read[axis] = ReadElementValue(field, line, positions[field], lengths[field], &values[axis]);
    }
    const std::uint32_t validity = JudgeRecord(kind, read[0], read[1], read[2]);
    if (!validity)
        return 0;
    *x = read[0] > 0 ? values[0] : 0.0;
    *y = read[1] > 0 ? values[1] : 0.0;
    *z = read[2] > 0 ? values[2] : 0.0;
    return validity;
}

int KxUniFile::FieldCount()
{
    return KxObjectTypes::GetMaxAtt() + kFieldCode + 1;
}

QString KxUniFile::DescriptionPart(const QString& description, int index)
{
    return StrPart(description, index, kPartSeparator);
}

int KxUniFile::CountParts(const QString& description)
{
    return static_cast<int>(description.count(kPartSeparator));
}

int KxUniFile::ParsePositions(const QString& list, std::vector<int>* positions, std::vector<int>* lengths)
{
    const int count = FieldCount();
    positions->assign(count, -1);
    lengths->assign(count, 0);
    for (int field = 0; field < count; ++field) {
        const QString entry = StrPart(list, field, u'|').trimmed();
        int length = 0;
        const int position = GetPosLen(entry, &length);
        if (position < 0 || length <= 0)
            continue;
        (*positions)[field] = position;
        (*lengths)[field] = length;
    }
    return 1;
}

int KxUniFile::GetLineWidth(const std::vector<int>& positions, const std::vector<int>& lengths)
{
    int width = 0;
    for (size_t field = 0; field < positions.size() && field < lengths.size(); ++field)
        if (positions[field] >= 0)
            width = std::max(width, positions[field] + lengths[field]);
    return width;
}

void KxUniFile::ResetLayouts()
{
    const int count = FieldCount();
    for (Layout& layout : m_layouts) {
        layout.outputTemplate.clear();
        layout.positions.assign(count, -1);
        layout.lengths.assign(count, 0);
        layout.kinds.assign(count, 0);
        layout.condition.reset();
    }
    m_formatSet = 0;
}

void KxUniFile::SetSeparatorPart(const QString& part)
{
    m_separators = StrPart(part, 0, kSubSeparator);
    m_separatorChars = m_separators.toStdU16String();
    m_eachSeparator = static_cast<int>(GetInt(StrPart(part, 1, kSubSeparator)));
    m_stripCodeZeros = static_cast<int>(GetInt(StrPart(part, 2, kSubSeparator)));
    m_fixedColumns = m_separators.isEmpty() ? 1 : 0;
    m_elements.Reset();
}

bool KxUniFile::SetLayout(int kind, const QString& condition, const QString& positions,
                          const QString& outputTemplate, int interactive)
{
    Layout& layout = m_layouts[kind];
    // The built-in descriptions hold a blank where a record kind has no condition.
    if (!condition.trimmed().isEmpty()) {
        layout.condition = std::make_unique<KxLogiTermEx>();
        if (!layout.condition->SetTerm(condition, m_separators, m_eachSeparator, interactive))
            return false;
        layout.condition->ShareElements(&m_elements);
    }
    ParsePositions(positions, &layout.positions, &layout.lengths);
    layout.outputTemplate = outputTemplate;
    if (m_fixedColumns) {
        const int width = GetLineWidth(layout.positions, layout.lengths);
        if (layout.outputTemplate.size() < width)
            layout.outputTemplate = layout.outputTemplate.leftJustified(width, u' ');
    }
    ClassifyFields(kind);
    return true;
}

void KxUniFile::ClassifyFields(int kind)
{
    Layout& layout = m_layouts[kind];
    for (size_t field = 0; field < layout.kinds.size(); ++field) {
        layout.kinds[field] = kTextLeft;
        const int position = layout.positions[field];
        if (position < 0)
            continue;
        if (!m_fixedColumns) {
            const QString element = StrPart(layout.outputTemplate, position, KxBuffer(m_separators), 0);
            if (element.contains(u'1') || element.contains(u'2') || element.contains(u'3'))
                layout.kinds[field] = kNumeric;
            continue;
        }
        const int end = std::min<int>(position + layout.lengths[field], layout.outputTemplate.size());
        for (int column = position; column < end; ++column) {
            const QChar c = layout.outputTemplate.at(column);
            if (c == u'*' || c == u'#') {
                layout.kinds[field] = kNumeric;
                break;
            }
            if (c == u'>') {
                layout.kinds[field] = kTextRight;
                break;
            }
        }
    }
}

bool KxUniFile::UsesFields(int kind, std::initializer_list<int> fields) const
{
    for (int field : fields)
        if (m_layouts[kind].positions[field] < 0)
            return false;
    return true;
}

std::uint32_t KxUniFile::KindMask(int kind)
{
    static const std::uint32_t masks[3] = {7, 3, 4};
    return masks[kind];
}

bool KxUniFile::AskForMissing3D(int interactive)
{
    if (UsesFields(kKind3D, {kFieldX, kFieldY, kFieldZ}) || !interactive || m_asked3D)
        return true;
    const std::int64_t answer =
        GetFeedback().Ask(QStringLiteral("StdFile"), 0, 1075, 0,
                          kxstdfile::Text(5623));
    if (answer != 1)
        return false;
    m_asked3D = 1;
    return true;
}

void KxUniFile::TestCondition(int kind, const QString* sample, std::int64_t lineNumber)
{
    static const char* const warnings[3] = {
        "Testhalber wurde ein 3D-Punkt erzeugt, aber die gegebene Bedingung (3D) wurde nicht erfüllt.",
        "Testhalber wurde ein Lagepunkt erzeugt, aber die gegebene Bedingung (2D) wurde nicht erfüllt.",
        "Testhalber wurde ein Höhenpunkt erzeugt, aber die gegebene Bedingung wurde nicht erfüllt."};
    KxLogiTermEx* condition = m_layouts[kind].condition.get();
    if (!condition)
        return;
    QString line;
    if (sample) {
        line = *sample;
    } else {
        tag_OBJINFO info;
        KxObjectTypes::ResetObjInfo(&info);
        SetCode(&info, QStringLiteral("INFO"));
        for (int n = 1; n <= KxObjectTypes::GetMaxAtt(); ++n)
            KxObjectTypes::SetValueOfAtt(&info, n - 1, QString(5, QChar(u'0' + n)));
        line = FormatRecord(u"            NAME", 1000.0, 2000.0, 100.0, KindMask(kind), &info);
    }
    if (condition->CalculateResult(line, lineNumber, line.size()) != 1)
        GetFeedback().Ask(QStringLiteral("StdFile"), 0, 1085, 0, QString::fromUtf8(warnings[kind]));
}

const KxLineElements& KxUniFile::ElementsOf(const QString& line) const
{
    const char16_t* separators = m_separatorChars.c_str();
    if (!m_elements.IsOf(line, separators, m_eachSeparator))
        m_elements.Split(line, separators, m_eachSeparator);
    return m_elements;
}

bool KxUniFile::ElementRange(const KxLineElements& elements, int position, int count, std::int64_t range[2])
{
    if (!elements.Find(position, range))
        return false;
    std::int64_t last[2] = {0, 0};
    if (count > 1 && elements.Find(position + count - 1, last))
        range[1] = last[1];
    return true;
}

QString KxUniFile::GetElements(const QString& line, int position, int count) const
{
    std::int64_t range[2] = {0, 0};
    if (!ElementRange(ElementsOf(line), position, count, range))
        return {};
    return line.mid(range[0], range[1] - range[0]);
}

std::uint32_t KxUniFile::ParseLine(std::int64_t lineNumber, const QString& line, char16_t* name, double* x,
                                   double* y, double* z, tag_OBJINFO* info)
{
    static const std::initializer_list<int> required[3] = {
        {kFieldX, kFieldY, kFieldZ}, {kFieldX, kFieldY}, {kFieldZ}};
    for (int kind = kKind3D; kind <= kKindHeight; ++kind) {
        const Layout& layout = m_layouts[kind];
        if (!UsesFields(kind, required[kind]))
            continue;
        if (layout.condition && layout.condition->CalculateResult(line, lineNumber, line.size()) != 1)
            continue;
        if (m_fixedColumns)
            return ReadColumns(KindMask(kind), line, layout.positions, layout.lengths, name, x, y, z, info);
        return ReadElements(KindMask(kind), line, layout.positions, layout.lengths, name, x, y, z, info);
    }
    StrSet(name, 16);
    return 0;
}

int KxUniFile::JudgeNumber(int status, double value)
{
    return status == 2 && std::fabs(value) <= kBadValueLimit ? -1 : 1;
}

int KxUniFile::ReadNumber(const QString& text, int position, int count, double factor, double addend,
                          double* value)
{
    if (position < 0 || position >= text.size())
        return 0;
    int status = 0;
    *value = GetDouble(text, position, count, 0, &status) * factor + addend;
    return JudgeNumber(status, *value);
}

std::uint32_t KxUniFile::JudgeRecord(std::uint32_t kind, int xRead, int yRead, int zRead)
{
    const bool positionBad = (kind & 3) && (xRead < 0 || yRead < 0);
    const bool heightBad = (kind & 4) && zRead < 0;
    if (kind == 7 && positionBad && heightBad)
        return 0;
    if (kind == 3 && positionBad)
        return 0;
    if (kind == 4 && heightBad)
        return 0;
    return (xRead > 0 ? 1u : 0u) | (yRead > 0 ? 2u : 0u) | (zRead > 0 ? 4u : 0u);
}

void KxUniFile::ReadNameColumns(const QString& line, int position, int length, char16_t* name)
{
    StrSet(name, 16);
    if (position < 0 || position >= line.size())
        return;
    const int available = std::min<int>(length, line.size() - position);
    StrEntry(name, 16, line, available, 0, 1, position);
}

void KxUniFile::ReadNameElement(const QString& line, int position, int count, char16_t* name) const
{
    StrSet(name, 16);
    std::int64_t range[2] = {0, 0};
    if (position < 0 || !ElementRange(ElementsOf(line), position, count, range) || range[1] <= range[0])
        return;
    // In place: the characters a copy of the elements would hand over.
    StrEntry(name, 16, KxBuffer(line) + range[0], range[1] - range[0], 0, 1);
}

int KxUniFile::ReadElementValue(int field, const QString& line, int position, int count, double* value) const
{
    // In place: ReadValue on the columns of the elements reads what it reads on their copy from 0, and
    // elements that are missing or empty are not there for it either.
    std::int64_t range[2] = {0, 0};
    if (position < 0 || !ElementRange(ElementsOf(line), position, count, range) || range[1] <= range[0])
        return 0;
    return ReadValue(field, line, static_cast<int>(range[0]), static_cast<int>(range[1] - range[0]), value);
}

void KxUniFile::SetCode(tag_OBJINFO* info, const QString& code) const
{
    if (!code.isEmpty())
        info->pObjType = KxObjInfoText::TypeOfCode(code);
}

void KxUniFile::ReadInfoColumns(const QString& line, const std::vector<int>& positions,
                                const std::vector<int>& lengths, tag_OBJINFO* info) const
{
    KxObjectTypes::ResetObjInfo(info);
    const int count = static_cast<int>(positions.size());
    for (int field = kFieldCode; field < count; ++field) {
        const int position = positions[field];
        if (position < 0 || position >= line.size() || lengths[field] <= 0)
            continue;
        const QString text = line.mid(position, lengths[field]);
        if (field == kFieldCode)
            SetCode(info, CleanCode(text));
        else
            KxObjectTypes::SetValueOfAtt(info, field - kFieldCode - 1, RemoveLeadingBlanks(text));
    }
}

void KxUniFile::ReadInfoElements(const QString& line, const std::vector<int>& positions,
                                 const std::vector<int>& lengths, tag_OBJINFO* info, bool codeRead) const
{
    if (!codeRead)
        KxObjectTypes::ResetObjInfo(info);
    const KxLineElements& elements = ElementsOf(line);
    const int count = static_cast<int>(positions.size());
    for (int field = codeRead ? kFieldCode + 1 : kFieldCode; field < count; ++field) {
        std::int64_t range[2] = {0, 0};
        if (positions[field] < 0 || !ElementRange(elements, positions[field], lengths[field], range) ||
            range[1] <= range[0])
            continue;
        const QString text = line.mid(range[0], range[1] - range[0]);
        if (field == kFieldCode)
            SetCode(info, CleanCode(text));
        else
            KxObjectTypes::SetValueOfAtt(info, field - kFieldCode - 1, RemoveLeadingBlanks(text));
    }
}

QString KxUniFile::RemoveLeadingBlanks(const QString& text)
{
    int start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    return text.mid(start);
}

QString KxUniFile::NoCodeText(int type)
{
    return type == 16 ? QStringLiteral("0") : QString();
}

QString KxUniFile::CleanCode(const QString& text) const
{
    QString code = text.trimmed();
    if (!code.isEmpty() && code == NoCodeText(GetType()))
        return {};
    if (!m_stripCodeZeros)
        return code;
    int start = 0;
    while (start < code.size() && (code.at(start) == u'0' || code.at(start) == u' '))
        ++start;
    return code.mid(start);
}

void KxUniFile::CountSkippedLine(std::int64_t lineNumber, const QString& line)
{
    if (line.trimmed().isEmpty())
        return;
    if (m_skippedLines++ == 0)
        m_firstSkippedLine = lineNumber;
    if (m_pReports)
        m_pReports->WriteError(2, QStringLiteral("StdFile"),
                            kxw::Format(QString::fromUtf8("Datei %s, Zeile %Id: Die Zeile passt zu keiner Zeilenart "
                                                          "des Formats '%s' und wurde übergangen."),
                                        GetFileName(), lineNumber, GetDescriptor()));
}

void KxUniFile::Record::CopyTo(char16_t* nameOut, std::uint32_t* validityOut, double* xOut, double* yOut,
                               double* zOut) const
{
    if (nameOut)
        std::copy(name, name + kNameLength, nameOut);
    if (validityOut)
        *validityOut = validity;
    if (xOut)
        *xOut = x;
    if (yOut)
        *yOut = y;
    if (zOut)
        *zOut = z;
}

std::int64_t KxUniFile::ReadAndParse(std::int64_t lineNumber, Record* record, tag_OBJINFO* info, QString* line)
{
    // The lines are read into one string whose buffer the next line takes again: the split of the
    // last line lets it go first.
    m_elements.Reset();
    QString& text = m_lineText;
    StrSet(record->name, kNameLength);
    record->validity = 0;
    const int length = lineNumber < 1 ? -1 : KxFile::Read(text, static_cast<std::uint64_t>(lineNumber), 0);
    if (length < 0) {
        if (line)
            *line = QString();
        return length;
    }
    if (line)
        *line = text;
    if (!ShowProgress(length + 2))
        return -1;
    record->validity = ParseLine(lineNumber, text, record->name, &record->x, &record->y, &record->z, info);
    if (record->validity == 0)
        CountSkippedLine(lineNumber, text);
    return length;
}

void KxUniFile::FindLineTerminator(const QString& fileName)
{
    if (m_lineTerminator)
        return;
    char16_t lineEnd = 13;
    if (KxFileAPI::LinesInFile(fileName, &lineEnd, 0, 0) <= 0)
        lineEnd = 13;
    m_lineTerminator = lineEnd;
}

int KxUniFile::OpenText(const QString& fileName, int mode)
{
    FindLineTerminator(fileName);
    if (mode == 0)
        return KxFile::Open(fileName, 0, m_lineTerminator, 26);
    const bool writing = mode == 4 || mode == 5;
    SetEstimatedSize(writing ? 0.0 : static_cast<double>(QFileInfo(fileName).size()));
    SetFileName(fileName);
    if (!KxFile::Open(fileName, mode, m_lineTerminator, 26))
        return 0;
    m_shortened = 0;
    m_droppedRecords = 0;
    m_skippedLines = 0;
    m_firstSkippedLine = 0;
    return 1;
}

void KxUniFile::RejectDescription(int interactive) const
{
    if (interactive)
        GetFeedback().Ask(QStringLiteral("StdFile"), 0, 1090, 0,
                          kxstdfile::Text(5620));
}

bool KxUniFile::ReadBoundedNumber(const QString& text, const char* label, int low, int high, int interactive,
                                  int* value) const
{
    int error = 0;
    const std::int64_t number = GetInt(text, 0, 0, &error);
    // GetInt answers 0 with code 2 for an empty field and for digits beyond the 64-bit range.
    const bool tooLong = error == 2 && std::any_of(text.begin(), text.end(), [](QChar c) {
                             return c >= u'0' && c <= u'9';
                         });
    if (!tooLong && number >= low && number <= high) {
        *value = static_cast<int>(number);
        return true;
    }
    kxw::Trace(QStringLiteral("UniFile.SetFormat: number out of range: %s"), text);
    if (interactive)
        GetFeedback().Ask(QStringLiteral("StdFile"), 0, 1090, 0,
                          kxstdfile::Text(5732),
                          text.trimmed(), QString::fromUtf8(label), low, high);
    return false;
}

QString KxUniFile::Element(const QString& line, const std::vector<int>& positions, const std::vector<int>& lengths,
                           int field) const
{
    return positions[field] < 0 ? QString() : GetElements(line, positions[field], lengths[field]);
}

void KxUniFile::RejectFactors(int interactive) const
{
    if (interactive)
        GetFeedback().Ask(QStringLiteral("StdFile"), 0, 1090, 0,
                          kxstdfile::Text(5621));
}
