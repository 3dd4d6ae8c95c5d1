// KxUniGeoFile: angle fields of the geographic formats: reading in the fourteen angle formats,
// writing packed angles into pictures, and guessing the format that a picture shows.

#include "stdfile/KxUniGeoFile.h"

#include "stdfile/KxStdFileTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace
{
// Either sign may stand behind the degrees, so the code that looks for a degree sign has to allow
// for both.
constexpr char16_t kDegreeUniGeoAngles = u'\u00b0';
constexpr char16_t kOrdinalUniGeoAngles = u'\u00ba';

/// Message 5626: the pictures of the angle formats; "!" stands for the double-quote sign.
const char16_t* const kPictures =
    u"GGG.DDDDDDD|GGG\u00b0DDDDDDD|GGG.MMSSDDD|GGG MM SS.DDD|GGG\u00b0MM'SS!DDD|GGG\u00b0MM'SS.DDD!|GGG.MMDDD|"
    u"GGG.MM.DDD|GGG MM.DDD|GGG\u00b0MM'DDD|GGG\u00b0MM.DDD'|GGGdMMmSS.DDDs|GGGdMM.DDDm|GGGdDDDDDDD|";

/// Separators read after the degrees, the minutes and the seconds (0: none).
struct AngleSeparators
{
    char16_t degree;
    char16_t minute;
    char16_t second;
};

// The row number is the format index, so the rows must keep the order of kPictures. The all-zero
// rows belong to formats that ParseAngle reads without ParseSexagesimal.
constexpr AngleSeparators kSeparatorsUniGeoAngles[KxUniGeoFile::kAngleFormats] = {
    {0, 0, 0},        {0, 0, 0},          {0, 0, 0},          {u' ', u' ', u'.'}, {kDegreeUniGeoAngles, u'\'', u'"'},
    {kDegreeUniGeoAngles, u'\'', u'.'}, {0, 0, 0},    {u'.', u'.', 0},    {u' ', u'.', 0},    {kDegreeUniGeoAngles, u'\'', 0},
    {kDegreeUniGeoAngles, u'.', 0}, {u'd', u'm', u'.'}, {u'd', u'.', 0},  {0, 0, 0}};

/// Formats with seconds (the others with decimal minutes or decimal degrees).
bool HasSeconds(int format)
{
    // Format 2 holds seconds too, but packed behind one point, so PutAngle and ParseAngle treat it
    // separately.
    return format == 3 || format == 4 || format == 5 || format == 11;
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsDegreeSign(QChar c)
{
    return c == kDegreeUniGeoAngles || c == kOrdinalUniGeoAngles;
}

/// 2 when the field holds a character of neither a number nor an angle, 1 when it holds no digit.
int AngleStatus(const QString& field)
{
    static const QString allowed = QString::fromUtf16(u" +-.,'\"dms\u00b0\u00ba");
    bool digit = false;
    for (QChar c : field) {
        if (IsDigit(c)) {
            digit = true;
            continue;
        }
        // A foreign character outweighs digits already found: "12x" gives 2, " - " gives 1 and
        // "12.5" gives 0. An empty field gives 1.
        if (!allowed.contains(c))
            return 2;
    }
    return digit ? 0 : 1;
}

/// Degrees, minutes and seconds by the separators of the format.
double ParseSexagesimal(const QString& field, int format)
{
    const AngleSeparators separators = kSeparatorsUniGeoAngles[format];
    char16_t degreeSign = separators.degree;
    // The ordinal sign replaces the expected separator for the whole field; formats separated by a
    // blank, point or "d" are not affected.
    if (degreeSign == kDegreeUniGeoAngles && field.contains(kOrdinalUniGeoAngles))
        degreeSign = kOrdinalUniGeoAngles;
    const bool withSeconds = HasSeconds(format);
    enum { Degrees, Minutes } state = Degrees;
    bool started = false;
    bool negative = false;
    bool secondsStarted = false;
    int minuteStart = 0;
    int secondStart = 0;
    double degrees = 0.0;
    double minutes = 0.0;
    // Format 3 with "  7 30 15.5": the leading blanks are skipped, the blank at 3 ends the degrees
    // (7), the one at 6 ends the minutes (30), and the seconds start at 7. The result is 7 + 30/60
    // + 15.5/3600 = 7.50431.
    for (int i = 0; i < field.size() && !secondsStarted; ++i) {
        const QChar c = field.at(i);
        if (IsDigit(c)) {
            started = true;
            continue;
        }
        // A separator counts only after a digit of its own part; otherwise padding blanks would
        // end the degrees or minutes of format 3 too early.
        if (!started)
            continue;
        if (state == Degrees && c == degreeSign) {
            const QString text = field.left(i);
            degrees = std::fabs(GetDouble(text));
            // The sign is taken from the text, because "-0" has no usable sign as a number: "-0 30
            // 00" must give -0.5.
            negative = text.contains(u'-');
            minuteStart = secondStart = i + 1;
            state = Minutes;
            started = false;
        } else if (state == Minutes && withSeconds && c == separators.minute) {
            minutes = GetDouble(field.mid(minuteStart, i - minuteStart));
            secondStart = i + 1;
            secondsStarted = true;
        }
    }
    double seconds = 0.0;
    if (withSeconds) {
        // In format 4 the seconds sign stands in the place of the decimal point, so 15"5 is read
        // as 15.5.
        QString text = field.mid(secondStart);
        if (format == 4)
            text.replace(u'"', u'.');
        seconds = GetDouble(text);
    } else {
        // Without seconds, everything behind the degree separator is the minutes. Format 9 has the
        // minute sign as its decimal point: 30'5 becomes 30.5.
        QString text = field.mid(minuteStart);
        if (format == 9)
            text.replace(u'\'', u'.');
        minutes = GetDouble(text);
    }
    // The sign is applied to the whole sum, so that -7 degrees 30 minutes gives -7.5 and not -6.5.
    const double angle = degrees + minutes / 60.0 + seconds / 3600.0;
    return negative ? -angle : angle;
}

/// Position of the first `c` after the first "#" of the field, or -1.
int FirstAfterPlace(const QString& field, QChar c, int from = 0)
{
    const int place = field.indexOf(u'#');
    if (place < 0)
        return -1;
    // Starting at the first "#" keeps blanks in front of the picture from being taken for the
    // separator behind the degrees.
    return field.indexOf(c, std::max(place, from));
}

int FirstDegreeSign(const QString& field)
{
    for (int i = 0; i < field.size(); ++i)
        if (IsDegreeSign(field.at(i)))
            return i;
    return -1;
}

/// Writes a packed sexagesimal value and carries 60 seconds or minutes.
bool WritePacked(double degrees, QString* field, bool withSeconds)
{
    // Mode 2 packs minutes and seconds, mode 3 decimal minutes: 7.5041667 degrees become 7.3015 or
    // 7.3025.
    const double packed = DecToHex(degrees, withSeconds ? 2 : 3, 9, 360.0);
    const bool fitted = SetDouble(packed, *field, 0, field->size()) != 0;
    // The carry must follow SetDouble, since rounding to the places of the picture can itself
    // produce a 60: 7.295999 at four decimals becomes 7.2960, which has to read 7.3000.
    ReformatHex(*field, 60, withSeconds ? 60 : 0, 0, field->size());
    return fitted;
}

/// Writes with temporary marks: the character at `point` acts as the decimal point and the one at
/// `blank` (if any) as a blank while the number is written; both come back afterwards.
bool WriteSwitched(double degrees, QString* field, int point, int blank, int format)
{
    // Both characters are saved before either is replaced, and they return to the same indexes, so
    // the writing in between must keep the field's length. For format 3, "### ## ##.###" is
    // written as "###.## ## ###" and then gets its blank and point back.
    const QChar pointChar = point >= 0 ? field->at(point) : QChar();
    const QChar blankChar = blank >= 0 ? field->at(blank) : QChar();
    if (point >= 0)
        (*field)[point] = u'.';
    if (blank >= 0)
        (*field)[blank] = u' ';
    // Format 1 takes decimal degrees as they are; the other formats that come here need the packed
    // value.
    const bool fitted = format == 1 ? SetDouble(degrees, *field, 0, field->size()) != 0
                                    : WritePacked(degrees, field, HasSeconds(format));
    if (point >= 0)
        (*field)[point] = pointChar;
    if (blank >= 0)
        (*field)[blank] = blankChar;
    return fitted;
}

/// The first three separator groups of a picture or structure (the texts after runs of "#").
QStringList SeparatorGroups(const QString& text)
{
    static const QRegularExpression places(QStringLiteral("#+"));
    // "###°##'##.###" splits into an empty text, the three separators and an empty text. The first
    // entry is whatever precedes the first place and is dropped; a text without "#" ends up as
    // three empty groups.
    QStringList groups = text.split(places);
    groups.removeFirst();
    while (groups.size() < 3)
        groups << QString();
    return groups.mid(0, 3);
}
}

QString KxUniGeoFile::GetAnglePicture(int index, int mode)
{
    QString picture = StrPart(QString::fromUtf16(kPictures), index, u'|');
    picture.replace(u'!', u'"');
    if (mode < 1)
        return picture;
    // The lower-case d, m and s are separators and stay: picture 11 becomes "###d##m##.###s".
    for (QChar& c : picture)
        if (c == u'D' || c == u'G' || c == u'M' || c == u'S')
            c = u'#';
    if (mode == 2)
        picture.replace(kDegreeUniGeoAngles, kOrdinalUniGeoAngles);
    return picture;
}

double KxUniGeoFile::ParseAngle(const QString& text, int format, int start, int count, int* status)
{
    QString field = count > 0 ? text.mid(start, count) : text.mid(start);
    // The status is judged on the field as given, before separators are replaced. The value is
    // still computed when the status is not 0, so the caller has to check it.
    if (status)
        *status = AngleStatus(field);
    switch (format) {
    case 1:
        // The degree sign is the decimal point here: 7°5 is read as 7.5. Format 13 does the same
        // with "d".
        field.replace(kDegreeUniGeoAngles, u'.').replace(kOrdinalUniGeoAngles, u'.');
        return GetDouble(field);
    case 13:
        field.replace(u'd', u'.');
        return GetDouble(field);
    case 2:
        // Packed minutes and seconds: 7.3015 is 7 degrees 30 minutes 15 seconds, or 7.5041667.
        // Format 6 packs decimal minutes instead, so 7.305 is 7 degrees 30.5 minutes.
        return HexToDec(GetDouble(field), 2);
    case 6:
        return HexToDec(GetDouble(field), 3);
    default:
        break;
    }
    // Format 0 and indexes outside the table are read as decimal degrees; this also guards the
    // table access in ParseSexagesimal.
    if (format < 3 || format >= kAngleFormats)
        return GetDouble(field);
    return ParseSexagesimal(field, format);
}

bool KxUniGeoFile::IsWritableAngleFormat(int format)
{
    // Open asks this before writing starts and PutAngle asks it for each field, so both follow the
    // same limit.
    return format >= 0 && format <= 10;
}

bool KxUniGeoFile::PutAngle(double packed, QString* buffer, int start, int count, int format)
{
    if (!IsWritableAngleFormat(format) || start < 0 || start >= buffer->size())
        return false;
    const int length = count > 0 ? std::min<int>(count, buffer->size() - start) : buffer->size() - start;
    QString field = buffer->mid(start, length);
    // The input is packed with seconds whatever the format, so it is unpacked first and packed
    // again as the format needs: 7.3015 goes out as 7.3025 in format 6.
    const double degrees = HexToDec(packed, 2);
    const int degreeSign = FirstDegreeSign(field);
    bool fitted = false;
    switch (format) {
    case 0:
        fitted = SetDouble(degrees, field, 0, field.size()) != 0;
        break;
    case 2:
    case 6:
        fitted = WritePacked(degrees, &field, format == 2);
        break;
    case 3:
    case 8:
        // The blank behind the degrees acts as the decimal point, while the real point must vanish
        // during writing, or the number would have two.
        fitted = WriteSwitched(degrees, &field, FirstAfterPlace(field, u' '), FirstAfterPlace(field, u'.'), format);
        break;
    case 7: {
        // Format 7 has two points: the first stays the decimal point and the second is blanked
        // while the number is written.
        const int point = FirstAfterPlace(field, u'.');
        const int second = point >= 0 ? field.indexOf(u'.', point + 1) : -1;
        fitted = WriteSwitched(degrees, &field, point, second, format);
        break;
    }
    default:
        // Formats 1, 4, 5, 9 and 10 need the degree sign as their decimal point. Formats 5 and 10
        // also hold a real point, which is blanked meanwhile.
        if (degreeSign < 0)
            return false;
        fitted = WriteSwitched(degrees, &field, degreeSign,
                               format == 5 || format == 10 ? field.indexOf(u'.') : -1, format);
        break;
    }
    // The field goes back even when the number did not fit; the result reports that.
    buffer->replace(start, length, field);
    return fitted;
}

int KxUniGeoFile::CountPictureMismatches(const QString& structure, int format, int mode)
{
    const QStringList given = SeparatorGroups(structure);
    const QStringList expected = SeparatorGroups(GetAnglePicture(format, mode));
    int mismatches = 0;
    for (int i = 0; i < 3; ++i) {
        // Trimming allows blanks around a separator but also wipes out a separator that is itself
        // a blank, so that one is restored where the picture expects it. "### ## ##.###" thus has
        // 0 mismatches with format 3 and 2 with format 8.
        QString group = given.at(i).trimmed();
        if (group.isEmpty() && expected.at(i).startsWith(u' '))
            group = QStringLiteral(" ");
        if (group != expected.at(i))
            ++mismatches;
    }
    return mismatches;
}

int KxUniGeoFile::FindAnglePicture(const QString& structure, int format)
{
    // The configured format is tried first because formats 0, 2 and 6 have the same separators:
    // "###.####" set up as format 6 would otherwise be reported as 0.
    const int configured1 = CountPictureMismatches(structure, format, 1);
    const int configured2 = CountPictureMismatches(structure, format, 2);
    if (configured1 == 0 || configured2 == 0)
        return format;
    int best = -1;
    // One more than the three possible mismatches, so the first candidate is accepted as a start.
    int fewest = 4;
    for (int candidate = 0; candidate < kAngleFormats; ++candidate) {
        if (candidate == format)
            continue;
        const int mismatches = std::min(CountPictureMismatches(structure, candidate, 1),
                                        CountPictureMismatches(structure, candidate, 2));
        if (mismatches == 0)
            return candidate;
        if (mismatches < fewest) {
            fewest = mismatches;
            best = candidate;
        }
    }
    // Another format must beat the configured one in both sign variants; a tie keeps the
    // configured one.
    return best >= 0 && fewest < configured1 && fewest < configured2 ? best : format;
}

bool KxUniGeoFile::CheckAnglePicture(const QString& buffer, int start, int count, int format, KxFeedback& feedback)
{
    static const QString structural = QString::fromUtf16(u" \"#'.dms\u00b0\u00ba");
    QString structure;
    for (QChar c : buffer.mid(start, count > 0 ? count : -1)) {
        // A decimal comma counts as a point, since the pictures contain no comma. Digits and other
        // characters without a part in a picture are left out.
        if (c == u',')
            structure += u'.';
        else if (structural.contains(c))
            structure += c;
    }
    const int proposed = FindAnglePicture(structure, format);
    if (proposed == format)
        return true;
    const std::int64_t answer = feedback.Ask(
        QStringLiteral("StdFile"), 0, 1075, 0,
        kxstdfile::Text(5627),
        GetAnglePicture(format, 0), proposed + 1, GetAnglePicture(proposed, 0));
    // Answer 1 keeps the configured format. Nothing is changed here otherwise; false leaves the
    // next step to the caller.
    return answer == 1;
}
