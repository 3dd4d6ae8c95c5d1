// KxRawStationReader: the lines of one raw station read into its readings and target records. The date, time and
// weather in force at the first line come from the records before it; station records of the station begin its
// set-ups, and the observation lines of a set-up become readings with the current context.

#include "tachy/KxRawStationReader.h"

#include "objects/KxObjectTypes.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxRawKeyPool.h"
#include "tachy/KxRawStation.h"
#include "tachy/KxRefraction.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kxrawstationreader
{
bool AcceptedCode(int code)
{
    const int kind = code / 10;
    const int unit = code % 10;
    if (kind < 1 || kind > 9)
        return false;
    if (kind == KxRawReading::kDirection)
        return unit <= 5;
    return unit <= 4 && (kind != KxRawReading::kSubtenseDistance || unit >= 1);
}

QString WithoutLeadingZeros(QString text)
{
    while (text.startsWith(u'0'))
        text.remove(0, 1);
    return text;
}
} // namespace kxrawstationreader

KxRawStationReader::KxRawStationReader(KxRawStation& station, KxRawFile& file, KxRawKeyPool& keys)
    : m_station(station), m_file(file), m_keys(keys), m_targets(station.m_record.targets.size()),
      m_k(station.m_refraction ? station.m_refraction->GetCoefficient(0) : 0.13)
{
    if (m_station.m_instruments)
        m_station.m_instruments->GetInstrumentValues(0, m_instrument);
    // Every reading looks its key up: the slot of each key's first record is kept by the key's number.
    m_keys.BeginStation();
    const auto& targets = m_station.m_record.targets;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const int64_t key = m_keys.Enter(targets[i].name);
        if (m_keys.Slot(key) < 0)
            m_keys.SetSlot(key, static_cast<int64_t>(i));
    }
}

// The date, time and weather in force at the first line come from the records before it: read from the lines that
// Preload noted, so that a file is not read again from its start for every station.
std::vector<int64_t> KxRawStationReader::LinesToRead() const
{
    const KxRawStation& s = m_station;
    std::vector<int64_t> lines;
    const bool contextKnown = s.m_dateLine >= 0 && s.m_weatherLine >= 0;
    for (int64_t line : {std::min(s.m_dateLine, s.m_weatherLine), std::max(s.m_dateLine, s.m_weatherLine)})
        if (contextKnown && line > 0 && line < s.m_firstLine && (lines.empty() || lines.back() != line))
            lines.push_back(line);
    for (int64_t line = contextKnown ? s.m_firstLine : 1; line <= s.m_lastLine; ++line)
        lines.push_back(line);
    return lines;
}

int KxRawStationReader::ReadLines(double start, double range)
{
    const std::vector<int64_t> lines = LinesToRead();
    // Each line gives one reading and one target at most: the lists (and the states of the targets) grow without
    // moving what they hold; the room the targets did not take is given back at the end.
    m_station.m_readings.reserve(m_station.m_readings.size() + lines.size());
    auto& targets = m_station.m_record.targets;
    targets.reserve(targets.size() + static_cast<qsizetype>(lines.size()));
    m_targets.reserve(m_targets.size() + lines.size());
    const int result = ReadEach(lines, start, range);
    if (targets.capacity() > 2 * targets.size() + 16)
        targets.squeeze();
    return result;
}

int KxRawStationReader::ReadEach(const std::vector<int64_t>& lines, double start, double range)
{
    for (const int64_t line : lines) {
        const int code = m_file.Read(m_record, static_cast<uint64_t>(line));
        if (code < 0)
            break;
        if (!TakeRecord(code, line))
            continue;
        if (!m_station.Progress(start + static_cast<double>(line) * range /
                                            static_cast<double>(m_station.m_lastLine)))
            return 0;
    }
    return 1;
}

bool KxRawStationReader::TakeRecord(int code, int64_t line)
{
    if (KxRawStation::EndsStretch(m_record))
        m_collecting = false;
    else if (code == 2)
        kxtachy::Report(m_station.Reports(), 2, kxtachy::RawModule(), 24145u, m_file.GetFileName(), line);
    else if (code == 5)
        ReadDate();
    else if (code == 6)
        ReadWeather(line);
    else if (code == 10)
        return BeginSetup(line);
    else if (m_collecting && kxrawstationreader::AcceptedCode(code))
        ReadObservation(code, line);
    return true;
}

void KxRawStationReader::ReadDate()
{
    QString date = kxrawstationreader::WithoutLeadingZeros(m_record.name.trimmed());
    QString hour = kxrawstationreader::WithoutLeadingZeros(m_record.codeField.trimmed());
    KxTime::PrepareDate(date, m_station.m_dateFormat);
    KxTime::PrepareHour(hour, m_station.m_timeFormat);
    KxTime stamp;
    stamp.SetTime(date + u' ' + hour, m_station.m_dateFormat + m_station.m_timeFormat);
    m_time = stamp.GetTime(0);
    if (m_station.m_refraction && m_station.m_refraction->GetMode() == 1)
        m_k = m_station.m_refraction->GetCoefficient(m_time);
}

// The weather sits in fixed columns of the name field, which the record's name no longer keeps.
void KxRawStationReader::ReadWeather(int64_t line)
{
    static_cast<KxFile&>(m_file).Read(m_text, static_cast<uint64_t>(line), 0);
    const double t = GetDouble(m_text.mid(24, 4));
    m_temp = t > 900 ? 900 - t : t;
    m_press = GetDouble(m_text.mid(28, 4));
}

/// A station record of this station at or after its first line begins a set-up; any other ends the collecting.
bool KxRawStationReader::BeginSetup(int64_t line)
{
    m_collecting = line >= m_station.m_firstLine && m_record.name == m_station.m_record.name;
    if (!m_collecting)
        return false;
    ++m_setup;
    for (TargetState& s : m_targets)
        s = TargetState{s.eccCode, 0, kxtachy::kNotGiven, 0};
    tag_OBJINFO info{m_record.info.pObjType, m_record.info.attributes};
    KxObjectTypes::CompleteInfo(&m_station.m_info, info);
    m_station.SetInfo(KxObjectTypes::ObjInfoToString(m_station.m_info));
    m_instr = static_cast<int>(CodeBlock(0, 2));
    m_ih = CodeBlock(2, 5);
    if (m_station.m_instruments)
        m_station.m_instruments->GetInstrumentValues(m_instr, m_instrument);
    return true;
}

void KxRawStationReader::ReadObservation(int code, int64_t line)
{
    const int kind = code / 10;
    const int linePrism = static_cast<int>(CodeBlock(0, 2));
    // Made where it stays (ReadLines made room for every line), and taken back when the line gives no reading.
    auto& readings = m_station.m_readings;
    KxRawReading& r = readings.emplace_back();
    const auto t = static_cast<size_t>(TargetSlotMade(SetTargetKey(kind, linePrism, r)));
    if (t >= m_targets.size())
        m_targets.resize(t + 1);
    TargetState& state = m_targets[t];
    if (state.eccCode < 0)
        state.eccCode = 0;
    TakeEccentricOrHeight(code, state, r);
    if (kind == KxRawReading::kSubtenseDistance) {
        readings.pop_back();
        return;
    }
    r.code = code == KxRawReading::kControlDirection ? static_cast<uint32_t>(code)
                                                      : static_cast<uint32_t>(kind * 10 + state.eccCode % 10);
    r.prism = linePrism == 0 ? state.prism : linePrism;
    state.prism = r.prism;
    r.ecc = state.ecc;
    r.dist = m_record.values[0];
    r.hz = m_record.values[1];
    r.v = m_record.values[2];
    ConvertUnits(r);
    r.time = m_time;
    r.temp = m_temp;
    r.press = m_press;
    r.instr = m_instr;
    r.ih = m_ih;
    r.setup = m_setup;
    r.k = m_k;
    r.line = line;
    r.lineinfo = m_record.info;
    SetSigmas(r);
}

/// The 17-character key: the name with set character "0", or the first free one for the prisms of a rod.
int64_t KxRawStationReader::SetTargetKey(int kind, int linePrism, KxRawReading& r)
{
    // The key is made in a text of the reader's own, which keeps its room from reading to reading.
    const qsizetype length = m_record.name.size();
    m_key.resize(length + 1);
    std::copy_n(m_record.name.constData(), length, m_key.data());
    m_key[length] = u'0';
    if (kind != KxRawReading::kSubtenseDistance && m_station.PrismCount(linePrism) > 0)
        for (char16_t c = u'1';; ++c) {
            m_key[16] = QChar(c);
            const int64_t known = m_keys.Find(m_key);
            if (known < 0 || m_keys.Slot(known) < 0)
                break;
        }
    const int64_t key = m_keys.Enter(m_key);
    r.name = m_keys.Text(key);
    return key;
}

int64_t KxRawStationReader::TargetSlotMade(int64_t key)
{
    const int64_t known = m_keys.Slot(key);
    if (known >= 0)
        return known;
    auto& targets = m_station.m_record.targets;
    targets.emplace_back().name = m_keys.Text(key);
    const auto slot = static_cast<int64_t>(targets.size()) - 1;
    m_keys.SetSlot(key, slot);
    return slot;
}

/// An eccentric line gives the target its eccentricity (mm); any other its target height (mm).
void KxRawStationReader::TakeEccentricOrHeight(int code, TargetState& state, KxRawReading& r) const
{
    const int kind = code / 10;
    const int unit = code % 10;
    if (unit >= 1 && unit <= 4 && code != KxRawReading::kControlDirection) {
        const double e = kind == KxRawReading::kSubtenseDistance ? CodeBlock(0, 7) : CodeBlock(2, 5);
        if (std::fabs(e) > 0.0001) {
            state.ecc = e;
            if (state.eccCode == 0 || kind == KxRawReading::kSubtenseDistance)
                state.eccCode = code;
        }
        r.th = kxtachy::kNotGiven;
        return;
    }
    // "00000" keeps the target's height; a signed zero ("-0000") is a height of 0 mm.
    const double th = CodeBlock(2, 5);
    r.th = std::fabs(th) >= 0.5 ? th : std::signbit(th) ? 0.0 : state.th;
    state.th = r.th;
}

/// Feet to metres, sexagesimal degrees to gon, as the instrument measures.
void KxRawStationReader::ConvertUnits(KxRawReading& r) const
{
    const int kind = r.Kind();
    if (std::lround(m_instrument[KxInstrument::kDistUnit]) == 1)
        r.dist *= 0.30479727;
    const auto angleDiv = std::lround(m_instrument[KxInstrument::kAngleDiv]);
    if (angleDiv / 10 != 0 && (kind == 2 || kind == 5 || kind == 8 || kind == 9))
        r.hz = HexToDec(r.hz, 1);
    if (angleDiv % 10 != 0 && (kind == 2 || kind == 4))
        r.v = HexToDec(r.v, 1);
}

/// The a-priori sigmas of the instrument record (mm and ppm, mgon).
void KxRawStationReader::SetSigmas(KxRawReading& r) const
{
    const int kind = r.Kind();
    const bool withDist = kind == 2 || kind == 3 || kind == 5 || kind == 6;
    if (withDist && std::fabs(r.dist) > 0.01)
        r.sdist = m_instrument[KxInstrument::kSigma2] * r.dist / 1e6 + m_instrument[KxInstrument::kSigma1] / 1000;
    if (kind == 2 || kind == 5 || kind == 8 || kind == 9)
        r.shz = m_instrument[KxInstrument::kSigHz] / 1000;
    if ((kind == 2 || kind == 4) && std::fabs(r.v) > 0.01)
        r.sv = m_instrument[KxInstrument::kSigVt] / 1000;
    if (kind == 5 || kind == 7)
        r.sv = 0.001;
}

double KxRawStationReader::CodeBlock(int start, int length) const
{
    int error = 0;
    return KxZFile::GetDoubleOfBlock(m_record.codeField, start, length, 0, &error);
}

void KxRawStationReader::ClearTargets()
{
    for (KxObsTarget& target : m_station.m_record.targets) {
        QString name = std::move(target.name);
        target = KxObsTarget{};
        target.name = std::move(name);
    }
}
