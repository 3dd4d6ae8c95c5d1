/*
 * Turns a fixed-column file into raw records, choosing the reader by the first character of each
 * line. Start and set-up lines store state, and an observation line combines that state with its
 * own values, so a set-up holds until the next one. An observation becomes a station or, depending
 * on the set-up mode, a polar or horizontal target; stations only change the state, and targets
 * are saved.
 */
#include "rawconv/KxRawEf800Converter.h"

#include "rawconv/KxRawConvLog.h"
#include "rawconv/KxRawFixedFields.h"
#include "rawfile/KxRawTexts.h"

#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"

#include <cmath>

namespace
{
// Gon divided by this give radians (200 / pi): 100 gon become 1.5708.
constexpr double kEf800GonToRadians = 63.66197723;

// A column past the end of the line reads as a blank, so the callers need no length check for
// short lines.
char16_t Ef800At(const QString& line, int column)
{
    return column < line.size() ? line.at(column).unicode() : u' ';
}
} // namespace

int KxRawEf800Converter::Reformat(KxFile& source)
{
    m_state.StartFile(m_target);
    // Set-up, flags and line code start afresh, so that nothing from a file converted earlier with
    // this object reaches this one.
    m_setUp = SetUp();
    m_started = m_setUpRead = m_noStartTold = m_noSetUpTold = false;
    m_lineName.clear();
    QString line;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(79);
        const char16_t kind = Ef800At(line, 0);
        if (kind == u'S')
            ReadStart(line, number);
        else if (kind == u'0')
            ReadSetUp(line, number, source);
        else if (kind == u'1' && !ReadObservation(line, number, source))
            return 0;
    }
    m_log.EndOfFile(m_target, source);
    return 1;
}

void KxRawEf800Converter::ReadStart(const QString& line, int64_t number)
{
    QString date = line;
    for (int k = 8; k <= 20 && k < date.size(); ++k)
        if (date.at(k) == u'.')
            date[k] = u' ';
    // The date's digits without their separators, written as one whole number.
    m_state.values.Set(2, RawFixedText(date, 8, 20).remove(u' ').toDouble());
    m_state.lines[2] = number;
    m_started = true;
}

void KxRawEf800Converter::ReadSetUp(const QString& line, int64_t number, KxFile& source)
{
    if (!m_started && !m_noStartTold) {
        m_log.Warn(6392, {source.GetName(), number});
        m_noStartTold = true;
    }
    m_setUp.mode = Ef800At(line, 6);
    m_setUp.instrumentHeight = RawFixedNumber(line, 21, 28);
    m_setUp.targetHeight = RawFixedNumber(line, 39, 46);
    m_setUp.along = RawFixedNumber(line, 48, 55);
    m_setUp.across = RawFixedNumber(line, 30, 37);
    m_setUp.addition = RawFixedNumber(line, 59, 66);
    m_setUp.line = number;
    m_setUp.acrossIsDistance = Ef800At(line, 34) == u'.';
    m_setUpRead = true;
}

// Heights and eccentricities come in metres and are stored in millimetres. The sign of an
// eccentricity picks the slot and the slot holds the amount: along = -0.05 puts 50 into slot 16.
// Amounts up to 0.0001 set neither slot.
void KxRawEf800Converter::SetPolar(double b, double c, double d)
{
    KxRawValues& v = m_state.values;
    v.Set(8, m_setUp.instrumentHeight * 1000.0);
    v.Set(12, m_setUp.targetHeight * 1000.0);
    v.Set(30, d + m_setUp.addition);
    v.Set(31, b);
    v.Set(32, c);
    if (m_setUp.along > 0.0001)
        v.Set(14, m_setUp.along * 1000.0);
    else if (m_setUp.along < -0.0001)
        v.Set(16, -m_setUp.along * 1000.0);
    double across = m_setUp.across;
    if (std::fabs(across) <= 0.0001)
        return;
    // An angle becomes a length across the line of sight, the horizontal distance sin(c) * d times
    // tan(across). With c = 100 gon, d = 50 m and across = 1 gon this is about 0.785 m.
    if (!m_setUp.acrossIsDistance)
        across = std::sin(c / kEf800GonToRadians) * d * std::tan(across / kEf800GonToRadians);
    if (across > 0.0001)
        v.Set(15, across * 1000.0);
    else
        v.Set(17, std::fabs(across) * 1000.0);
}

int KxRawEf800Converter::ReadObservation(const QString& line, int64_t number, KxFile& source)
{
    if (!m_started && !m_noStartTold) {
        m_log.Warn(6392, {source.GetName(), number});
        m_noStartTold = true;
    }
    if (!m_setUpRead && !m_noSetUpTold) {
        m_log.Warn(6393, {source.GetName(), number});
        m_noSetUpTold = true;
    }
    const char16_t kind = Ef800At(line, 6);
    if ((m_setUp.mode == u'S' && kind == u'H') || (m_setUp.mode == u'H' && kind == u'O')) {
        // The two stars of the text take the set-up mode and the observation kind, in this order.
        // The observation is converted all the same.
        QString text = kxraw::Text(6394);
        text.replace(text.indexOf(u'*'), 1, QChar(m_setUp.mode));
        text.replace(text.indexOf(u'*'), 1, QChar(kind));
        if (KxReports* reports = m_log.GetReports())
            reports->WriteError(2, kxraw::RawModule(), kxw::Format(text, source.GetName(), number));
    }
    const double a = RawFixedNumber(line, 21, 28);
    const double b = RawFixedNumber(line, 30, 37);
    const double c = RawFixedNumber(line, 39, 46);
    const double d = RawFixedNumber(line, 48, 55);
    const QString name = RawFixedText(line, 8, 15).trimmed();
    const QString code = RawFixedText(line, 16, 19).trimmed();
    KxObjectType* type = ObjectTypeOf(code);
    KxRawValues& v = m_state.values;
    int result = 1;
    if (std::fabs(d) < 0.0001) {
        m_state.StartStation(name, number);
        m_state.stationInfo.pObjType = type;
        // Target values read under the former station must not go into the first target of the new
        // one.
        for (int slot : {12, 13, 19, 20})
            v.flag[slot] = 0;
    } else if (m_setUp.mode == u'S' || m_setUp.mode == u'H') {
        m_state.NameTarget(name, number);
        m_state.targetInfo.pObjType = type;
        if (!m_lineName.isEmpty()) {
            m_state.targetInfo.lineCode = m_lineName;
            m_lineName.clear();
        }
        if (m_setUp.mode == u'S') {
            SetPolar(b, c, d);
        } else {
            v.Set(8, 0.0);
            v.Set(12, 0.0);
            m_state.lines[4] = m_setUp.line;
            v.Set(31, b);
            v.Set(33, d);
            v.Set(34, a);
        }
        result = m_state.Save(m_target, 1, source);
    }
    // Looked at after the target was saved, so the name goes as line code to the next target and
    // not to this one.
    const char16_t mark = Ef800At(line, 16);
    if (mark == u'-' || mark == u'#' || mark == u'$')
        m_lineName = name;
    return result;
}
