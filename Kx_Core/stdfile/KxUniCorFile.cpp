// KxUniCorFile: user-defined column formats of plane coordinates.

#include "stdfile/KxUniCorFile.h"

#include "objects/KxObjectTypes.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLineBuilder.h"
#include "stdfile/KxStdFileTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <limits>

namespace
{
/// Smallest factor accepted (zero and negative factors are refused).
constexpr double kMinimumFactor = 1e-12;
/// Part separators of a description without line parts.
constexpr int kPointParts = 15;
/// Line methods: 0 none, 1 named point, 2 line number, 3 line code, 4 and 5 object type with sign.
constexpr int kLastUniCorLineMethod = 5;
}

// The code width goes into `m_variant`, which belongs to a base class and so is assigned in the
// body, not the initialiser list. Widths 1 and 2 switch on the code handling in ReadElements and
// FormatCode; with other values codes pass through as they are.
KxUniCorFile::KxUniCorFile(int type, int lineMode, int codeWidth)
    : KxUniFile(type),
      m_lineMode(lineMode)
{
    m_variant = codeWidth;
}

// Defined here because the header only forward-declares KxPointArray, and destroying `m_points`
// needs the complete type. `m_lines` holds raw pointers that the vector would not free, hence the
// explicit release.
KxUniCorFile::~KxUniCorFile()
{
    ReleasePreload();
}

bool KxUniCorFile::HasLineParts(const QString& description)
{
    return CountParts(description) > kPointParts;
}

// An empty y factor means 1, whereas an x or z factor that reads as zero is refused. The members
// are overwritten before the check, so a rejected description still leaves its values in them.
bool KxUniCorFile::SetFactors(const QString& planePart, const QString& heightPart, int interactive)
{
    m_factorX = GetDouble(StrPart(planePart, 0, kSubSeparator));
    m_addendX = GetDouble(StrPart(planePart, 1, kSubSeparator));
    const QString factorY = StrPart(planePart, 2, kSubSeparator);
    m_factorY = factorY.trimmed().isEmpty() ? 1.0 : GetDouble(factorY);
    m_addendY = GetDouble(StrPart(planePart, 3, kSubSeparator));
    m_factorZ = GetDouble(StrPart(heightPart, 0, kSubSeparator));
    m_addendZ = GetDouble(StrPart(heightPart, 1, kSubSeparator));
    // Written as "at least the minimum" so that a NaN factor also fails, since comparisons with
    // NaN are false. FormatElement divides by these factors.
    if (m_factorX >= kMinimumFactor && m_factorY >= kMinimumFactor && m_factorZ >= kMinimumFactor)
        return true;
    RejectFactors(interactive);
    return false;
}

// Works through the parts in order and stops at the first one rejected. Members set before that
// point keep their new values, so a false result does not restore the previous format.
bool KxUniCorFile::SetFormat(const QString& description, const QString* sample, std::int64_t lineNumber,
                             int interactive, int testKind)
{
    if (CountParts(description) < kPointParts) {
        kxw::Trace(QStringLiteral("UniCorFile.SetFormat: Format=%s"), description);
        RejectDescription(interactive);
        return false;
    }
    // Cleared before the parts are read, so that layouts of an earlier description do not mix with
    // the new ones.
    ResetLayouts();
    m_descriptor = DescriptionPart(description, 0);
    SetSeparatorPart(DescriptionPart(description, 1));
    if (!SetFactors(DescriptionPart(description, 2), DescriptionPart(description, 3), interactive))
        return false;
    for (int kind = kKind3D; kind <= kKindHeight; ++kind) {
        // Three parts per record kind, starting at part 6: kind 1 (position only) takes parts 9,
        // 10 and 11.
        const int part = 6 + 3 * kind;
        if (!SetLayout(kind, DescriptionPart(description, part), DescriptionPart(description, part + 1),
                       DescriptionPart(description, part + 2), interactive))
            return false;
    }
    if (HasLineParts(description) && !SetLineParts(description, interactive))
        return false;
    if (!AskForMissing3D(interactive))
        return false;
    // Reached only when every part has been accepted. The condition test below comes afterwards
    // and its outcome does not change the result.
    m_formatSet = 1;
    if (interactive && testKind >= kKind3D && testKind <= kKindHeight)
        TestCondition(testKind, sample, lineNumber);
    return true;
}

// The checks are chained, so a bad method leaves both flags unread, and a failure in any of the
// three leaves the line-information field unchanged. The flags accept the whole int range; only
// the method is really limited.
bool KxUniCorFile::SetLineParts(const QString& description, int interactive)
{
    constexpr int kIntMin = std::numeric_limits<int>::min();
    constexpr int kIntMax = std::numeric_limits<int>::max();
    if (!ReadBoundedNumber(DescriptionPart(description, 15), "die Linienmethode", 0, kLastUniCorLineMethod, interactive,
                           &m_lineMethod) ||
        !ReadBoundedNumber(DescriptionPart(description, 16), "den Schalter 'Nur gleiche Objektarten verbinden'",
                           kIntMin, kIntMax, interactive, &m_equal) ||
        !ReadBoundedNumber(DescriptionPart(description, 18), "den Schalter 'Linien bei Objektartwechsel trennen'",
                           kIntMin, kIntMax, interactive, &m_divide))
        return false;
    m_lineInfoPosition = GetPosLen(DescriptionPart(description, 17).trimmed(), &m_lineInfoLength);
    return true;
}

// ---- Reading -------------------------------------------------------------------------------------

std::uint32_t KxUniCorFile::ReadElements(std::uint32_t kind, const QString& line, const std::vector<int>& positions,
                                         const std::vector<int>& lengths, char16_t* name, double* x, double* y,
                                         double* z, tag_OBJINFO* info)
{
    // Without a code width the base class does all the work. The rest of this method differs from
    // it in passing the code element through CodeOfWidth.
    if (m_variant != 1 && m_variant != 2)
        return KxUniFile::ReadElements(kind, line, positions, lengths, name, x, y, z, info);
    const std::uint32_t validity = ReadCoordinates(kind, line, positions, lengths, name, x, y, z);
    if (!validity || !info)
        return validity;
    // Reset first, so that fields the layout does not contain do not keep values from the caller's
    // previous record. A rejected record returns earlier and leaves `info` untouched.
    KxObjectTypes::ResetObjInfo(info);
    SetCode(info, CodeOfWidth(Element(line, positions, lengths, kFieldCode)));
    ReadInfoElements(line, positions, lengths, info, true);
    return validity;
}

// The sign is taken off before the cut so that it does not use up a digit. With width 1, "-123"
// and "123-" both give "-12", and "12+" gives "12". Texts of one or two characters skip the sign
// handling.
QString KxUniCorFile::CodeOfWidth(const QString& element) const
{
    QString code = element;
    bool minus = false;
    if (code.size() > 2) {
        if (code.startsWith(u'-')) {
            code.remove(0, 1);
            minus = true;
        } else if (code.endsWith(u'-')) {
            code.chop(1);
            minus = true;
        } else if (code.endsWith(u'+')) {
            code.chop(1);
        }
    }
    code.truncate(m_variant == 1 ? 2 : 3);
    return minus ? u'-' + code : code;
}

// The position has two meanings: a character offset in fixed columns, a field index in separated
// lines. A length above zero is required in both cases, although only fixed columns use its value.
// Fixed-column text is returned with its blanks.
QString KxUniCorFile::LineInformation(const QString& line) const
{
    if (m_lineInfoPosition < 0 || m_lineInfoLength <= 0)
        return {};
    if (m_fixedColumns)
        return line.mid(m_lineInfoPosition, m_lineInfoLength);
    return GetElements(line, m_lineInfoPosition, 1).trimmed();
}

// Reads straight from the file even when a preload exists, which is why LoadPointsAndLines calls
// this and not Read. The outputs are copied at the end of the file too, so callers must check the
// result first.
std::int64_t KxUniCorFile::ReadLine(char16_t* name, std::uint32_t* validity, std::int64_t lineNumber, double* x,
                                    double* y, double* z, tag_OBJINFO* info, QString* lineInformation)
{
    Record record;
    QString line;
    const std::int64_t result = ReadAndParse(lineNumber, &record, info, &line);
    record.CopyTo(name, validity, x, y, z);
    if (lineInformation)
        *lineInformation = result >= 0 && record.validity ? LineInformation(line) : QString();
    return result;
}

int KxUniCorFile::Open(const QString& fileName, int mode)
{
    const bool writing = mode == 4 || mode == 5;
    // Checked before the file is opened, so that a refused export does not touch the target file.
    if (writing && !CheckPointExport())
        return 0;
    if (!OpenText(fileName, mode))
        return 0;
    // Only line mode preloads, and only when reading with a mode other than 0. If the preload
    // finds no record, the file just opened is closed again and Open fails.
    if (!m_lineMode || writing || mode == 0 || LoadPointsAndLines())
        return 1;
    KxFile::Close(1);
    return 0;
}

// The existence of the point store decides the source: with a preload, records come from memory in
// the order of ReadPreloaded; otherwise `lineNumber` addresses the file.
std::int64_t KxUniCorFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t lineNumber, double* x,
                                double* y, double* z, tag_OBJINFO* info, QString*)
{
    if (!m_points)
        return ReadLine(name, validity, lineNumber, x, y, z, info, nullptr);
    Record record;
    const std::int64_t result = ReadPreloaded(lineNumber, &record, info);
    record.CopyTo(name, validity, x, y, z);
    return result;
}

bool KxUniCorFile::CheckPointExport()
{
    if (!m_lineMode)
        return true;
    GetFeedback().Ask(QStringLiteral("StdFile"), 0, 1090, 0,
                      kxstdfile::Text(5625));
    return false;
}

// ---- Writing -------------------------------------------------------------------------------------

QString KxUniCorFile::FormatElement(int field, const char16_t* name, double x, double y, double z,
                                    const tag_OBJINFO* info, const QString& braceContent, int numeric)
{
    switch (field) {
    case kFieldName:
        return FormatName(name, numeric);
    case kFieldX:
        return FormatNumber((x - m_addendX) / m_factorX, braceContent, u'1');
    case kFieldY:
        return FormatNumber((y - m_addendY) / m_factorY, braceContent, u'2');
    case kFieldZ:
        return FormatNumber((z - m_addendZ) / m_factorZ, braceContent, u'3');
    case kFieldCode:
        return FormatCode(info, numeric);
    default:
        return FormatInfoField(field, info, numeric);
    }
}

// The replacement text for a missing code is returned before the padding, so it gets no zeros.
// Width 1 turns "7" into "07", width 2 into "007"; longer codes are not cut here.
QString KxUniCorFile::FormatCode(const tag_OBJINFO* info, int numeric) const
{
    const QString code = FormatInfoField(kFieldCode, info, numeric);
    if (code.isEmpty() && !NoCodeText(GetType()).isEmpty())
        return NoCodeText(GetType());
    if (m_variant != 1 && m_variant != 2)
        return code;
    return code.rightJustified(m_variant == 1 ? 2 : 3, u'0');
}

QString KxUniCorFile::FormatNumber(double value, const QString& braceContent, char16_t coordinate)
{
    if (braceContent.isEmpty())
        return {};
    // Together with the 16 places added below, the picture has at most 63 characters.
    QString picture = braceContent.left(47);
    const int digit = picture.indexOf(QChar(coordinate));
    if (digit >= 0)
        picture[digit] = u'#';
    // Extra places on the left let large values fit a short picture: "1.000" becomes "#.000"
    // behind 16 more "#". The final trim removes blanks left at either end.
    picture.prepend(QString(16, u'#'));
    SetDouble(value, picture, 0, picture.size());
    return picture.trimmed();
}
