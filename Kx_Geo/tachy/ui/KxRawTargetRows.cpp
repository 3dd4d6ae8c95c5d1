/*
 * Turns readings into rows of cells joined by "|" and rows back into readings, with the code
 * deciding which cells count. BuildRow joins the texts FormatField makes and ParseRow takes them
 * apart again through Cell, so both must keep to the same column order. Target height and
 * eccentric distance are metres in a row and millimetres in a reading. FormatField also returns a
 * valid flag, which BuildRow drops, so a row alone does not tell an unusable value from an empty
 * one.
 */
#include "tachy/ui/KxRawTargetRows.h"

#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxNumberField.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxStdFile.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <cmath>
#include <iterator>

namespace
{
// Fixed width of a name in a reading: ParseRow cuts and pads to it, FormatField cuts to it and
// trims the padding off.
constexpr int kRawRowNameLength = 16;

bool RawRowIn(int code, int low, int high)
{
    return code >= low && code <= high;
}

/// Codes with fields at all: 20 to 99 with a units digit of at most 4, and 85.
bool RawRowHasFields(int code)
{
    // The control direction is tested apart because its units digit 5 fails the second rule: 84
    // passes it, 86 and 95 do not.
    return code == KxRawReading::kControlDirection || (RawRowIn(code, 20, 99) && code % 10 <= 4);
}

QString RawRowText(unsigned id, int part)
{
    return kxtachy::Text(id).section(u'|', part, part);
}
} // namespace

KxRawTargetRows::KxRawTargetRows(int attributes, KxObjectTypes* types)
    : m_attributes(attributes), m_types(types), m_tolD(KxCoreServices::Get().GetTolerance(2, 0)),
      m_tolA(KxCoreServices::Get().GetTolerance(3, 0) / 2)
{
}

int KxRawTargetRows::CodeIndex(int code)
{
    // Must come before the tens rule, which would give 6 for 85.
    if (code == KxRawReading::kControlDirection)
        return 7;
    if (RawRowIn(code, 80, 84))
        return 6;
    if (RawRowIn(code, 90, 99))
        return 8;
    // 20 gives 0, 34 gives 1 and 70 gives 5; codes below 20 would turn negative and are held at 0.
    return std::max(0, code / 10 - 2);
}

int KxRawTargetRows::Position(int code)
{
    // The 5 of the control direction belongs to the code itself and is no eccentric position.
    return code == KxRawReading::kControlDirection ? 0 : code % 10;
}

int KxRawTargetRows::CodeOf(int codeIndex, int position)
{
    if (codeIndex == 7)
        return KxRawReading::kControlDirection;
    if (codeIndex == 8)
        return 90;
    // Index 1 with position 3 gives 33, index 6 with position 2 gives 82. Indexes 7 and 8 stand
    // for one fixed code each and ignore the position.
    return 20 + 10 * codeIndex + position;
}

// By tens digit: 20s and 50s take distance, direction and vertical value, 30s and 60s only the
// distance of these three, 40s and 70s only the vertical value, 80s and 90s only the direction.
bool KxRawTargetRows::FieldApplies(int code, int field)
{
    if (!RawRowHasFields(code))
        return false;
    switch (field) {
    case fDist:
        return RawRowIn(code, 20, 39) || RawRowIn(code, 50, 69);
    case fHz:
        return RawRowIn(code, 20, 29) || RawRowIn(code, 50, 59) || RawRowIn(code, 80, 99);
    case fVertical:
        return RawRowIn(code, 20, 29) || RawRowIn(code, 40, 59) || RawRowIn(code, 70, 79);
    case fTargetHeight:
    case fPrism:
        return RawRowIn(code, 20, 59) || RawRowIn(code, 70, 79);
    case fPosition:
        return code != KxRawReading::kControlDirection;
    default:
        return true;
    }
}

KxRawTargetRows::Text KxRawTargetRows::FormatField(const KxRawReading& r, int field) const
{
    const int code = static_cast<int>(r.code);
    // Without fields even the name counts as invalid, whichever field is asked for.
    if (!RawRowHasFields(code))
        return {QString(), false};
    const bool slopeOrHorizontalFull = RawRowIn(code, 20, 29) || RawRowIn(code, 50, 59);
    switch (field) {
    case fCode:
        return {QString::asprintf("%02d", code)};
    case fName:
        return {r.name.left(kRawRowNameLength).trimmed()};
    case fDist:
        // Where the distance is the only measurement (30s, 60s) it must exceed half the tolerance;
        // in the 20s and 50s even 0 is formatted.
        if (slopeOrHorizontalFull || ((RawRowIn(code, 30, 39) || RawRowIn(code, 60, 69)) && r.dist > m_tolD / 2))
            return {KxStdFile::FormatDist(r.dist, 0, u'.', 0)};
        return {QString(), false};
    case fHz:
        if (FieldApplies(code, fHz))
            return {KxHexEdit::GonToUser(r.hz, -1, 0)};
        return {QString(), false};
    case fVertical:
        // A zenith angle measured alone (40s) must keep clear of 0 and 400 gon by more than the
        // tolerance; in the 20s any angle is formatted.
        if (RawRowIn(code, 20, 29) || (RawRowIn(code, 40, 49) && r.v > m_tolA && r.v < 400 - m_tolA))
            return {KxHexEdit::GonToUser(r.v, -1, 0)};
        if (IsHeightDifference(code))
            return {KxStdFile::FormatDeltaH(r.v, 0, u'.', 0)};
        return {QString(), false};
    case fTargetHeight:
        // Asked before FieldApplies, so a height that was not given is valid and empty even for
        // codes that use none.
        if (std::abs(r.th - kxtachy::kNotGiven) <= 0.5)
            return {QString()};
        if (FieldApplies(code, fTargetHeight) && r.th > -9999.5 && r.th < 99998.5)
            return {FormatDouble(r.th / 1000, 3)};
        return {QString(), false};
    case fPrism:
        if (FieldApplies(code, fPrism))
            return {QString::number(r.prism)};
        return {QString(), false};
    case fPosition:
        return {Position(code) == 0 ? QString() : QString::number(Position(code))};
    case fEccDist:
        // Without an eccentric position the distance is left out, whatever the reading holds.
        if (Position(code) == 0)
            return {QString()};
        if (std::abs(r.ecc) < 99999.5)
            return {FormatDouble(r.ecc / 1000, 3)};
        return {QString(), false};
    case fTemp:
    case fTempRange: {
        if (std::abs(r.temp - kxtachy::kNoTemperature) <= 0.5)
            return {QString()};
        // Two strengths of one check: 60 degrees passes as fTemp but fails as fTempRange.
        const bool ok = field == fTemp ? r.temp > -200.5 : (r.temp > -20.5 && r.temp < 50.5);
        return ok ? Text{FormatDouble(r.temp, 0)} : Text{QString(), false};
    }
    case fPress:
    case fPressRange: {
        if (std::abs(r.press - kxtachy::kNoPressure) <= 0.5)
            return {QString()};
        // Likewise 600 passes as fPress but fails as fPressRange.
        const bool ok = field == fPress ? r.press > 500 : (r.press > 699.5 && r.press < 2999.5);
        return ok ? Text{FormatDouble(r.press, 0)} : Text{QString(), false};
    }
    case fDate:
    case fTime: {
        if (std::abs(r.time) <= 0.5)
            return {QString()};
        // A negative time is how ParseRow marks a date it could not read; unlike 0, it is invalid.
        if (r.time <= 0.5)
            return {QString(), false};
        KxTime time;
        time.SetTime(r.time, 0);
        return {field == fDate ? time.FormatDate() : time.FormatTime()};
    }
    case fLineInfo: {
        QString text = KxObjectTypes::CodeFromLineInfo(r.lineinfo) + u'|' + r.lineinfo.lineCode;
        std::vector<QString> values;
        KxObjectType::AttributesToStrings(r.lineinfo.attributes, values);
        // Missing attribute values become empty cells and surplus ones are dropped, so the number
        // of columns stays fixed.
        for (int i = 0; i < m_attributes; ++i)
            text += u'|' + (i < int(values.size()) ? values[size_t(i)] : QString());
        return {text};
    }
    case fDistLabel:
        if (RawRowIn(code, 20, 39))
            return {RawRowText(22032, 0)};
        return {RawRowIn(code, 50, 69) ? RawRowText(22032, 1) : QString()};
    case fVerticalLabel:
        if (RawRowIn(code, 20, 29) || RawRowIn(code, 40, 49))
            return {RawRowText(22032, 2)};
        return {IsHeightDifference(code) ? RawRowText(22032, 3) : QString()};
    case fHzRange:
        if (FieldApplies(code, fHz) && r.hz >= -m_tolA && r.hz <= 400 + m_tolA)
            return {KxStdFile::FormatAngle(r.hz, 0, u'.', 0)};
        return {QString(), false};
    default:
        return {QString(), false};
    }
}

QString KxRawTargetRows::BuildRow(const KxRawReading& reading) const
{
    QString row;
    // The order is that of Column. The position has no cell of its own, being the units digit of
    // the code. For a code with fields the row has 14 separators plus one per attribute, as in
    // EmptyRow: 13 from this loop, the others inside the line information.
    for (int field : {fName, fDist, fHz, fVertical, fTargetHeight, fPrism, fCode, fEccDist, fTemp, fPress, fDate,
                      fTime, fLineInfo})
        row += FormatField(reading, field).text + u'|';
    return row;
}

QString KxRawTargetRows::Cell(const QString& row, int column)
{
    // A column past the end of the row gives an empty text, not an error.
    QString text = row.section(u'|', column, column);
    KxHexEdit::CompressText(text);
    return text.trimmed();
}

bool KxRawTargetRows::NumbersReadable(const QString& row)
{
    const int code = static_cast<int>(GetInt(Cell(row, kCode)));
    const bool used[] = {FieldApplies(code, fDist), IsHeightDifference(code), FieldApplies(code, fTargetHeight),
                         true, true, true};
    // Runs parallel to `used`, so both arrays change together. Direction and zenith angle are not
    // tested here: they are angle texts in the user's unit, which ParseRow reads with UserToGon.
    const int columns[] = {kDist, kVertical, kTargetHeight, kEccDist, kTemp, kPress};
    for (int i = 0; i < int(std::size(columns)); ++i)
        if (used[i] && !KxNumberField::IsNumber(Cell(row, columns[i]), 1))
            return false;
    return true;
}

KxRawReading KxRawTargetRows::ParseRow(const QString& row) const
{
    KxRawReading r;
    const int code = static_cast<int>(GetInt(Cell(row, kCode)));
    // The reading's code is unsigned; a negative number is raised to 0 instead of wrapping round
    // to a huge code.
    r.code = static_cast<uint32_t>(std::max(0, code));
    // "12" becomes 14 blanks and "12"; FormatField undoes this by trimming.
    r.name = Cell(row, kName).left(kRawRowNameLength).rightJustified(kRawRowNameLength);
    r.dist = GetDouble(Cell(row, kDist), 0, 0, 1);
    r.hz = KxHexEdit::UserToGon(Cell(row, kHz));
    // For codes without a vertical value the cell is ignored and the reading keeps its initial
    // value.
    if (IsHeightDifference(code))
        r.v = GetDouble(Cell(row, kVertical), 0, 0, 1);
    else if (RawRowIn(code, 20, 29) || RawRowIn(code, 40, 49))
        r.v = KxHexEdit::UserToGon(Cell(row, kVertical));
    const QString th = Cell(row, kTargetHeight);
    r.th = th.isEmpty() ? kxtachy::kNotGiven : GetDouble(th, 0, 0, 1) * 1000;
    // An entry of -10 gives -10000, below what FormatField can show, and so counts as not given.
    if (r.th < -9999.5)
        r.th = kxtachy::kNotGiven;
    const QString prism = Cell(row, kPrism);
    r.prism = prism.isEmpty() || GetInt(prism) > 99 ? 0 : static_cast<int>(GetInt(prism));
    r.ecc = GetDouble(Cell(row, kEccDist), 0, 0, 1) * 1000;
    const QString temp = Cell(row, kTemp);
    // An empty cell needs its own marker because 0 is a real temperature.
    r.temp = temp.isEmpty() ? kxtachy::kNoTemperature : GetDouble(temp, 0, 0, 1);
    r.press = GetDouble(Cell(row, kPress), 0, 0, 1);
    const QString date = Cell(row, kDate);
    const QString clock = Cell(row, kTime);
    if (!date.isEmpty() || !clock.isEmpty()) {
        KxTime time;
        // A time entered without a date is taken as today's.
        const QString day = date.isEmpty() ? KxTime().FormatDate() : date;
        // A date or time that cannot be read stays visible to the check on OK (a negative day number) instead
        // of passing as "no time".
        if (!time.SetUserTime(day + u' ' + clock, 1)) {
            r.time = -1;
        } else {
            r.time = time.GetTime(0);
            if (r.time < 1.5)
                r.time = 0;
        }
    }
    QString info;
    // Empty cells get their separator too, so that each attribute keeps its place in the text.
    for (int c = kObjectType; c < kFirstAttribute + m_attributes; ++c)
        info += Cell(row, c) + u'|';
    // A row without object type, line code or attributes keeps the reading's information empty.
    if (m_types && info.count(u'|') != info.size())
        m_types->LineInfoFromString(info, &r.lineinfo, -1);
    r.setup = 1;
    r.ih = 0;
    return r;
}

QString KxRawTargetRows::EmptyRow() const
{
    return QString(14 + m_attributes, u'|');
}
