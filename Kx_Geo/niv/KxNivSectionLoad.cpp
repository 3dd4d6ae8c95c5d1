/*
 * Builds the sights of one section in a single pass over its records, and the order of the steps
 * matters. The date and time orders are read first, because the context records decoded next
 * depend on them; the context they leave behind is then copied into each sight made from the
 * section's own lines. The running sum and the kind of the last back or fore sight carry over from
 * record to record and decide whether a new sight is appended, overwrites an earlier one or is put
 * in front of a fore sight. The closing step needs the complete list of sights, so a cancelled run
 * returns before it.
 */
#include "niv/KxNivSectionLoad.h"

#include "app/KxReports.h"
#include "files/KxPersistence.h"
#include "niv/KxNivContextMemo.h"
#include "niv/KxNivPart.h"
#include "niv/KxNivRecordIndex.h"
#include "niv/KxNivTexts.h"
#include "objects/KxObjectTypes.h"
#include "staves/KxStaves.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <cmath>

namespace kxnivsectionload
{
constexpr int kDateRecord = 5;
constexpr int kWeatherRecord = 6;
constexpr int kLineRecord = 15;
constexpr int kStaffPairRecord = 16;
// Added to a sight kind for inverted readings: with 25 for a back sight, code 35 is a back sight
// whose readings change sign.
constexpr int kInvertedShift = 10;
constexpr double kTemperatureBase = 900.0;
constexpr unsigned kRepeatedBack = 22404;
constexpr unsigned kRepeatedFore = 22405;
constexpr unsigned kUnnamedSideShot = 22408;
constexpr unsigned kForeToBack = 22418;
/// Progress is told when it advanced by this many percent.
constexpr double kProgressStep = 0.5;

/// The text without leading blanks and zeros and without trailing blanks.
QString Stripped(const QString& text)
{
    // A field of nothing but blanks and zeros becomes empty, so an unset date cannot pass as
    // digits. "0012 " gives "12".
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u' ' || text[start] == u'0'))
        ++start;
    return text.mid(start).trimmed();
}

// Replaces a distance too short to be real by the agreed unknown distance, for the running sum
// only; the sight keeps the distance it was recorded with.
double Counted(double distance)
{
    return distance < KxNivPart::kShortestDistance ? KxNivPart::kUnknownDistance : distance;
}

int SettingOf(KxPersistence* settings, const QString& key)
{
    // The 0 holds when there is no settings chain and selects the orders "dmy" and "HM".
    int value = 0;
    if (settings) settings->LoadKey(1, QStringLiteral("SelTimeDialog"), key, &value);
    return value;
}
} // namespace kxnivsectionload

KxNivSectionLoad::KxNivSectionLoad(KxNivPart& part, KxNivFile& file, int checkStaves, KxNivContextMemo* memo)
    : m_part(part), m_file(file), m_checkStaves(checkStaves), m_memo(memo)
{}

QString KxNivSectionLoad::DateOrder(int format)
{
    return format == 0 ? QStringLiteral("dmy") : format == 1 ? QStringLiteral("mdy") : QStringLiteral("ymd");
}

QString KxNivSectionLoad::TimeOrder(int format)
{
    return format == 0 ? QStringLiteral("HM") : format == 1 ? QStringLiteral("HMS") : QStringLiteral("H");
}

double KxNivSectionLoad::RecordTime(const QString& nameField, const QString& staffField, const QString& dateOrder,
                                    const QString& timeOrder)
{
    // Both fields are stripped before they are prepared for their orders, and the two orders are
    // joined in the same sequence as the texts, for example "dmy" and "HM" to "dmyHM".
    QString date = kxnivsectionload::Stripped(nameField);
    QString hour = kxnivsectionload::Stripped(staffField);
    KxTime::PrepareDate(date, dateOrder);
    KxTime::PrepareHour(hour, timeOrder);
    KxTime time;
    if (!time.SetTime(date + u' ' + hour, dateOrder + timeOrder)) return 0;
    return time.GetTime(0);
}

double KxNivSectionLoad::RecordTemperature(const QString& nameField)
{
    const double value = nameField.mid(8, 4).trimmed().toDouble();
    // Temperatures below zero are coded above 900: 905 gives 900 - 905 = -5, while 15 stays 15.
    return value > kxnivsectionload::kTemperatureBase ? kxnivsectionload::kTemperatureBase - value : value;
}

double KxNivSectionLoad::RecordPressure(const QString& nameField)
{
    // A blank or unreadable field gives 0, which is also the value for an unknown pressure.
    return nameField.mid(12, 4).trimmed().toDouble();
}

const KxNivRecord* KxNivSectionLoad::Record(std::int64_t line)
{
    // The result points to m_scratch in both cases, so it holds only until the next record is
    // fetched. With an index the file is not read at all.
    if (const KxNivRecordIndex* index = m_part.GetRecordIndex())
        return index->Find(line, m_scratch) ? &m_scratch : nullptr;
    return m_file.Read(m_scratch, std::uint64_t(line)) > 0 ? &m_scratch : nullptr;
}

void KxNivSectionLoad::ReadSettings()
{
    // Must run before a date record is applied, since DateOf uses both orders for decoding and as
    // part of the memo's key.
    KxPersistence* settings = m_part.GetServices().settings;
    m_dateOrder = DateOrder(kxnivsectionload::SettingOf(settings, QStringLiteral("FMTDATE")));
    m_timeOrder = TimeOrder(kxnivsectionload::SettingOf(settings, QStringLiteral("FMTTIME")));
}

double KxNivSectionLoad::DateOf(const KxNivRecord& record)
{
    if (!m_memo) return RecordTime(record.name, record.text, m_dateOrder, m_timeOrder);
    // The orders belong to the key because the same digits name another day under another order. A
    // record that did not parse is remembered too, with its time 0.
    if (!m_memo->hasDate || m_memo->dateName != record.name || m_memo->dateText != record.text ||
        m_memo->dateOrder != m_dateOrder || m_memo->timeOrder != m_timeOrder) {
        m_memo->time = RecordTime(record.name, record.text, m_dateOrder, m_timeOrder);
        m_memo->hasDate = true;
        m_memo->dateName = record.name;
        m_memo->dateText = record.text;
        m_memo->dateOrder = m_dateOrder;
        m_memo->timeOrder = m_timeOrder;
    }
    return m_memo->time;
}

void KxNivSectionLoad::ApplyWeather(const KxNivRecord& record)
{
    // The weather is decoded from the name field alone, so an equal name field is enough to take
    // over both remembered values.
    if (m_memo && m_memo->hasWeather && m_memo->weatherName == record.name) {
        m_context.temperature = m_memo->temperature;
        m_context.pressure = m_memo->pressure;
        return;
    }
    m_context.temperature = RecordTemperature(record.name);
    m_context.pressure = RecordPressure(record.name);
    if (!m_memo) return;
    m_memo->hasWeather = true;
    m_memo->weatherName = record.name;
    m_memo->temperature = m_context.temperature;
    m_memo->pressure = m_context.pressure;
}

void KxNivSectionLoad::ApplyContext(const KxNivRecord& record)
{
    using namespace kxnivsectionload;
    // A later record of the same code replaces what an earlier one set, so the context lines have
    // to come in file order. Codes not listed here leave the context as it is.
    switch (record.code) {
    case kDateRecord:
        m_context.time = DateOf(record);
        break;
    case kWeatherRecord:
        ApplyWeather(record);
        break;
    case kLineRecord:
        m_part.SetName(record.name.trimmed());
        m_part.AppendInstrument(record.text);
        break;
    case kStaffPairRecord: {
        const int first = record.name.mid(8, 4).trimmed().toInt();
        const int second = record.name.mid(12, 4).trimmed().toInt();
        // The pair is taken as a whole or not at all: one negative number keeps both earlier staff
        // numbers. A blank field reads as 0, which is accepted here but makes Finish assign no
        // staves.
        if (first >= 0 && second >= 0) {
            m_context.staff1 = first;
            m_context.staff2 = second;
        }
        break;
    }
    default:
        break;
    }
}

QString KxNivSectionLoad::InfoText(const tag_OBJINFO& info)
{
    // Attributes differ from sight to sight, so a text with attributes is made afresh and never
    // kept.
    if (!info.attributes.isEmpty()) return KxObjectTypes::ObjInfoToString(info);
    // The flag is needed beside the pointer: a null type equals the initial m_infoType, and
    // without the flag the first such sight would get the empty text.
    if (!m_hasInfoText || m_infoType != info.pObjType) {
        m_infoText = KxObjectTypes::ObjInfoToString(info);
        m_infoType = info.pObjType;
        m_hasInfoText = true;
    }
    return m_infoText;
}

NIVSIGHT KxNivSectionLoad::MakeSight(const KxNivRecord& record, int kind, bool inverted, std::int64_t line)
{
    // Code 36 with a reading of 1.25 gives a fore sight of -1.25. For a profile point the third
    // value is the offset from the axis, not a reading, and keeps its sign; its first value is the
    // station. The running sum is left at 0 here for the caller to fill in.
    const double sign = inverted ? -1.0 : 1.0;
    const bool profile = kind == KxNivPart::kProfile;
    return NIVSIGHT{
        .name = record.name,
        .kind = kind,
        .staff = KxNivPart::StaffNumberOf(record.text),
        .twoScale = profile ? 0 : m_part.GetTwoScaleFlag(record.text, record.values[2] != 0, m_checkStaves),
        .distance = record.values[0],
        .reading = sign * record.values[1],
        .reading2 = profile ? record.values[2] : sign * record.values[2],
        .temperature = m_context.temperature,
        .pressure = m_context.pressure,
        .axis = profile ? record.name : QString(),
        .time = m_context.time,
        .line = line,
        .info = InfoText(record.info),
    };
}

void KxNivSectionLoad::Overwrite(NIVSIGHT& earlier, const NIVSIGHT& sight, bool withInfo, unsigned message)
{
    // The message comes first because it needs the earlier sight's line, which is replaced below.
    Warn(message, sight.line, earlier.line);
    // Only the difference is added, so the sum counts the sight once: with a sum of 50, an earlier
    // distance of 20 and a new one of 30, it becomes 60. Position, time, temperature and pressure
    // of the earlier sight stay.
    m_sum += kxnivsectionload::Counted(sight.distance) - kxnivsectionload::Counted(earlier.distance);
    earlier.name = sight.name;
    earlier.staff = sight.staff;
    earlier.twoScale = sight.twoScale;
    earlier.distance = sight.distance;
    earlier.reading = sight.reading;
    earlier.reading2 = sight.reading2;
    earlier.line = sight.line;
    earlier.distanceSum = m_sum;
    if (withInfo) earlier.info = sight.info;
}

void KxNivSectionLoad::InsertSideShot(const NIVSIGHT& sight)
{
    // Appending is right after a back sight or before the first one; the shot then carries the sum
    // reached so far and adds nothing to it.
    std::int64_t at = m_part.GetSightCount();
    NIVSIGHT shot = sight;
    shot.distanceSum = m_sum;
    if (m_lastKind == KxNivPart::kFore) {
        // In front of the fore sight, behind the side shots already put there.
        at = 0;
        for (std::int64_t i = m_part.GetSightCount() - 1; i >= 0; --i)
            if (m_part.GetSightPtr(i)->kind == KxNivPart::kFore) {
                // The shot takes the fore sight's place and moves it back by one, so several side
                // shots in a row keep their order.
                at = i;
                break;
            }
        const NIVSIGHT& fore = *m_part.GetSightPtr(at);
        // The sum as it was before the fore sight: after a back sight of 20 and a fore sight of 30
        // the shot gets 50 - 30 = 20. Counted must be applied here as it was when the distance was
        // added.
        shot.distanceSum = fore.distanceSum - kxnivsectionload::Counted(fore.distance);
    }
    m_part.InsertSight(at, std::move(shot));
}

void KxNivSectionLoad::TakeSight(const KxNivRecord& record, std::int64_t line)
{
    const bool inverted = record.code >= KxNivPart::kBack + kxnivsectionload::kInvertedShift &&
                          record.code <= KxNivPart::kProfile + kxnivsectionload::kInvertedShift;
    const int kind = inverted ? record.code - kxnivsectionload::kInvertedShift : record.code;
    // Date, weather, line and staff pair records among the section's lines end here too; the
    // context comes only from the context lines, so the section's sights share one context.
    if (kind < KxNivPart::kBack || kind > KxNivPart::kProfile) return;
    NIVSIGHT sight = MakeSight(record, kind, inverted, line);
    if (kind == KxNivPart::kSide || kind == KxNivPart::kProfile) {
        // A profile point is tested as well, by its axis, which MakeSight also puts into the name.
        if (KxNivFile::IsChangePoint(sight.name)) {
            Warn(kxnivsectionload::kUnnamedSideShot, line, 0);
            return;
        }
        InsertSideShot(sight);
        return;
    }
    if (kind == m_lastKind) {
        // The search runs backwards past side shots to the sight of this kind taken last. Only a
        // repeated fore sight also replaces the point code; a repeated back sight leaves the
        // earlier one.
        for (std::int64_t i = m_part.GetSightCount() - 1; i >= 0; --i) {
            NIVSIGHT& earlier = *m_part.GetSightPtr(i);
            if (earlier.kind != kind) continue;
            Overwrite(earlier, sight, kind == KxNivPart::kFore,
                      kind == KxNivPart::kBack ? kxnivsectionload::kRepeatedBack : kxnivsectionload::kRepeatedFore);
            return;
        }
    }
    m_sum += kxnivsectionload::Counted(sight.distance);
    sight.distanceSum = m_sum;
    m_part.InsertSight(m_part.GetSightCount(), std::move(sight));
    m_lastKind = kind;
}

void KxNivSectionLoad::Finish()
{
    m_part.ResetTargets();
    m_part.SetState(KxNivPart::kLoaded);
    // Staff numbers from the pair record are given out only when both are above 0 and the section
    // has no side shots or the like.
    if (m_context.staff1 > 0 && m_context.staff2 > 0 && !m_part.HasSideSights())
        m_part.AssignStaves(m_context.staff1, m_context.staff2);
    // Each named fore sight is compared with the nearest back sight before it. Trimming makes the
    // padding of the names irrelevant.
    const NIVSIGHT* back = nullptr;
    for (const NIVSIGHT& s : m_part.GetSights()) {
        if (s.kind == KxNivPart::kBack) back = &s;
        if (s.kind != KxNivPart::kFore || !back || KxNivFile::IsChangePoint(s.name)) continue;
        if (QStringView(s.name).trimmed() == QStringView(back->name).trimmed())
            Warn(kxnivsectionload::kForeToBack, s.line, back->line);
    }
}

void KxNivSectionLoad::Warn(unsigned id, std::int64_t a, std::int64_t b)
{
    KxReports* reports = m_part.GetReports();
    if (!reports) return;
    // The message for an unnamed side shot has one line number, the others have two: the new
    // sight's line and the earlier one's.
    const QList<kxw::FormatArg> args = id == kxnivsectionload::kUnnamedSideShot
                                           ? QList<kxw::FormatArg>{kxw::FormatArg(a)}
                                           : QList<kxw::FormatArg>{kxw::FormatArg(a), kxw::FormatArg(b)};
    reports->WriteError(2, KxNivPart::Module(), kxw::FormatV(kxniv::Text(id), args));
}

int KxNivSectionLoad::Run(KxFeedback* dialog, double progStart, double progRange)
{
    if (dialog && !dialog->Progress(progStart)) return 0;
    ReadSettings();
    for (std::int64_t line : m_part.GetContextLines())
        if (const KxNivRecord* record = Record(line)) ApplyContext(*record);
    const std::int64_t first = m_part.GetFirstLine();
    const std::int64_t last = m_part.GetLastLine();
    // At least 1, so that an empty range of lines cannot lead to a division by zero.
    const double span = double(std::max<std::int64_t>(1, last - first + 1));
    double told = progStart;
    const KxNivRecordIndex* index = m_part.GetRecordIndex();
    std::size_t position = index ? index->LowerBound(first) : 0;
    // The two bounds give the number of records within the section, so the room for them is
    // reserved once.
    if (index) m_part.ReserveSights(m_part.GetSightCount() + std::int64_t(index->LowerBound(last + 1) - position));
    for (std::int64_t line = first; line <= last; ++line) {
        const KxNivRecord* record = nullptr;
        if (index) {
            if (position >= index->GetCount() || index->GetLine(position) > last) break;
            // The loop jumps straight to the line of the next record. The increment in the loop
            // head does no harm, because the line is set again from the index.
            line = index->GetLine(position);
            index->GetRecord(position++, m_scratch);
            record = &m_scratch;
        } else {
            record = Record(line);
        }
        if (record) TakeSight(*record, line);
        const double percent = progStart + progRange * double(line - first + 1) / span;
        if (dialog && percent - told >= kxnivsectionload::kProgressStep) {
            told = percent;
            // Sights taken up to a cancel stay in the section, but Finish is not run and the
            // loaded state is not set.
            if (!dialog->Progress(percent)) return 0;
        }
    }
    Finish();
    return 1;
}
