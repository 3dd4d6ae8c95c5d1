// KxUniGeoFile: user-defined column formats of geographic and geocentric coordinates. The angle
// fields (reading, writing, picture checks) are in KxUniGeoAngles.cpp.

#include "stdfile/KxUniGeoFile.h"

#include "platform/KxTrace.h"
#include "stdfile/KxStdFileTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <limits>

namespace
{
// Smaller factors, including zero and negative ones, are refused, because FormatElement divides by
// the factor.
constexpr double kMinimumFactorUniGeoFile = 1e-12;
/// Part separators that a "XYZ" and a "GEO" description need at least.
constexpr int kGeocentricParts = 9;
constexpr int kGeographicParts = 12;
}

KxUniGeoFile::KxUniGeoFile(int type)
    : KxUniFile(type)
{
}

KxUniGeoFile::~KxUniGeoFile() = default;

// The part count and the angle index are checked before any member changes, so a description
// refused there leaves the earlier format in place. From ResetLayouts on the members are replaced,
// and m_formatSet becomes 1 only once all checks have passed.
bool KxUniGeoFile::SetFormat(const QString& description, const QString* sample, int interactive, int testKind)
{
    const QString kind = DescriptionPart(description, 1).trimmed();
    const int coordinateKind = kind == u"XYZ" ? kGeocentric : kind == u"GEO" ? kGeographic : kOther;
    // Any other kind needs no minimum number of parts and is accepted as kOther.
    const int needed = coordinateKind == kGeocentric ? kGeocentricParts
                       : coordinateKind == kGeographic ? kGeographicParts
                                                       : 0;
    if (CountParts(description) < needed) {
        kxw::Trace(QStringLiteral("UniGeoFile.SetFormat: Format=%s"), description);
        RejectDescription(interactive);
        return false;
    }
    // Only "GEO" reads its angles in the format; the other kinds keep the index unused.
    const QString anglePart = DescriptionPart(description, 3);
    // The bounds are 0 to 13 for "GEO", which keeps the index within the angle tables. The other
    // kinds take the full int range, as their index selects nothing.
    const bool geographic = coordinateKind == kGeographic;
    int angleFormat = 0;
    if (!ReadBoundedNumber(StrPart(anglePart, 0, u'|'), "das Winkelformat",
                           geographic ? 0 : std::numeric_limits<int>::min(),
                           geographic ? kAngleFormats - 1 : std::numeric_limits<int>::max(), interactive,
                           &angleFormat))
        return false;
    ResetLayouts();
    m_descriptor = DescriptionPart(description, 0);
    m_variant = coordinateKind;
    SetSeparatorPart(DescriptionPart(description, 2));
    m_angleFormat = angleFormat;
    // Part 3 holds both values: "4|1.0" means angle format 4 and factor 1.0.
    const double factor = GetDouble(StrPart(anglePart, 1, u'|'));
    if (factor < kMinimumFactorUniGeoFile) {
        RejectFactors(interactive);
        return false;
    }
    // One factor serves all three axes, and no shift is applied. For "GEO" only the height uses
    // it.
    m_factorX = m_factorY = m_factorZ = factor;
    m_addendX = m_addendY = m_addendZ = 0.0;
    if (!SetLayout(kKind3D, DescriptionPart(description, 6), DescriptionPart(description, 7),
                   DescriptionPart(description, 8), interactive))
        return false;
    // Only "GEO" has a second record layout, for positions without a height.
    if (m_variant == kGeographic && !SetLayout(kKind2D, DescriptionPart(description, 9),
                                               DescriptionPart(description, 10), DescriptionPart(description, 11),
                                               interactive))
        return false;
    if (!AskForMissing3D(interactive))
        return false;
    m_formatSet = 1;
    // The tests come after the format is complete, and their outcome does not alter the return
    // value. The 2D test needs the layout that only "GEO" has.
    if (interactive && testKind == kKind3D)
        TestCondition(kKind3D, sample, 1);
    if (interactive && testKind == kKind2D && m_variant == kGeographic)
        TestCondition(kKind2D, sample, 1);
    return true;
}

int KxUniGeoFile::Open(const QString& fileName, int mode)
{
    // Modes 4 and 5 write. The refusal comes before OpenText, so the file is not opened at all;
    // reading in formats 11 to 13 goes on as usual.
    const bool writing = mode == 4 || mode == 5;
    if (writing && m_variant == kGeographic && !IsWritableAngleFormat(m_angleFormat)) {
        GetFeedback().Ask(QStringLiteral("StdFile"), 0, 1090, 0,
                          kxstdfile::Text(5733),
                          GetAnglePicture(m_angleFormat, 0), fileName);
        return 0;
    }
    return OpenText(fileName, mode);
}

std::int64_t KxUniGeoFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t lineNumber, double* x,
                                double* y, double* z, tag_OBJINFO* info, QString*)
{
    Record record;
    const std::int64_t result = ReadAndParse(lineNumber, &record, info);
    // ReadValue delivers decimal degrees, but callers expect packed angles: 7.5 becomes 7.30.
    // Records without validity are copied out unconverted.
    if (record.validity && m_variant == kGeographic) {
        record.x = DecToHex(record.x, 2, 9, 360.0);
        record.y = DecToHex(record.y, 2, 9, 360.0);
    }
    record.CopyTo(name, validity, x, y, z);
    return result;
}

int KxUniGeoFile::ReadValue(int field, const QString& text, int position, int count, double* value) const
{
    // The ellipsoidal height is an ordinary number even in "GEO" files, so the base class reads
    // it.
    if (m_variant != kGeographic || field == kFieldZ)
        return KxUniFile::ReadValue(field, text, position, count, value);
    if (position < 0 || position >= text.size())
        return 0;
    int status = 0;
    *value = ParseAngle(text, m_angleFormat, position, count, &status);
    // ParseAngle sets the value in any case; JudgeNumber decides from the status whether it
    // counts.
    return JudgeNumber(status, *value);
}

void KxUniGeoFile::WriteValue(QString* line, int field, int position, int length, double value) const
{
    if (m_variant != kGeographic || field == kFieldZ) {
        KxUniFile::WriteValue(line, field, position, length, value);
        return;
    }
    // The field must lie wholly within the line, or the line stays as it is. A length of 0 has to
    // be kept out because PutAngle would take it as the rest of the line.
    if (position >= 0 && length > 0 && position + length <= line->size())
        PutAngle(value, line, position, length, m_angleFormat);
}

QString KxUniGeoFile::FormatElement(int field, const char16_t* name, double x, double y, double z,
                                    const tag_OBJINFO* info, const QString& braceContent, int numeric)
{
    // Angles are not scaled, so their divisor is 1, while the height is still divided by the
    // factor. With "XYZ" and factor 1000, 4000000 metres are written as 4000.
    const double planeScale = m_variant == kGeographic ? 1.0 : m_factorX;
    switch (field) {
    case kFieldName:
        return FormatName(name, numeric);
    case kFieldX:
        return FormatNumber(x / planeScale, braceContent, u'1');
    case kFieldY:
        return FormatNumber(y / planeScale, braceContent, u'2');
    case kFieldZ:
        return FormatNumber(z / m_factorZ, braceContent, u'3');
    default:
        return FormatInfoField(field, info, numeric);
    }
}

QString KxUniGeoFile::FormatNumber(double value, const QString& braceContent, char16_t coordinate)
{
    QString picture = braceContent;
    // The coordinate digit only marks which value is meant and is no part of the picture:
    // "1###.###" leaves "###.###". Just its first occurrence is removed.
    const int digit = picture.indexOf(QChar(coordinate));
    if (digit >= 0)
        picture.remove(digit, 1);
    // Sixteen extra places in front give the height room for its leading digits, however short the
    // picture is: "3.##" gets 16 places before the point. The final trimming removes blanks at the
    // ends.
    if (coordinate == u'3')
        picture.prepend(QString(16, u'#'));
    // The limit also covers the added places. An empty picture gives an empty text.
    picture.truncate(63);
    if (picture.isEmpty())
        return {};
    // Heights and the coordinates of the other kinds are plain numbers; only longitude and
    // latitude of "GEO" go through the angle format.
    if (coordinate == u'3' || m_variant != kGeographic)
        SetDouble(value, picture, 0, picture.size());
    else
        PutAngle(value, &picture, 0, picture.size(), m_angleFormat);
    return picture.trimmed();
}
