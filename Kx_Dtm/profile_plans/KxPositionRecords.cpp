// KxPosition: the records of REB data type 068 - built per computed station and limit, written out with the
// position number, read back into intervals and calculation limits.

#include "profile_plans/KxPosition.h"

#include "api/KxProfiles.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "profile/formats/KxProfRebFile.h"

#include <algorithm>
#include <cmath>

namespace kxpositionrecords
{
/// Field starts (from 0) and lengths of the record.
constexpr int kNumberStart = 2;
constexpr int kNumberLength = 7;
constexpr int kBeginStart = 9;
constexpr int kEndStart = 21;
// Nine digits of millimetres reach up to 999999.999 m.
constexpr int kStationLength = 9;
constexpr int kUpperStart = 40;
constexpr int kLowerStart = 50;
constexpr int kLeftStart = 60;
constexpr int kRightStart = 70;
constexpr int kHorizonLength = 2;
/// The value of a side follows its horizon number after two blanks.
constexpr int kValueOffset = 4;
constexpr int kValueLength = 6;
/// The columns compared when consecutive records merge: 41 to the end.
constexpr int kSidesStart = 40;
/// The horizon number of a project's points without HZ code: 90 + the project's index.
constexpr int kProjectNumbers = 90;
/// Records whose stations differ by less than this are one station (a single limit).
constexpr double kSameStation = 1e-8;

// Built on first use and handed out by reference; AddRecord068 copies it before filling. The seven
// blanks after "68" are the position number, which stays open until NumberedRecords068.
const QString& Template()
{
    static const QString record = KxProfExchange::Padded(QStringLiteral("68       #########   #########"),
                                                         KxProfRebFile::kWidth);
    return record;
}

/// Sets the field to "#" and fills it with the value; false when it does not fit.
bool Fill(QString& record, int start, int length, std::int64_t value)
{
    record.replace(start, length, QString(length, u'#'));
    return KxProfExchange::PutInt(record, value, start, length);
}

// Rounds to the nearest millimetre: a station of 12.3456 becomes 12346. Cutting could lose a
// millimetre where a decimal station is stored slightly too small.
std::int64_t Millimetres(double metres)
{
    return std::llround(metres * 1000.0);
}

/// An offset in millimetres, cut towards zero.
std::int64_t CutMillimetres(double metres)
{
    // 12.3456 becomes 12345 and -1.2349 becomes -1234.
    return static_cast<std::int64_t>(std::trunc(metres * 1000.0));
}

// Leaves out position number and stations, so records that differ only in these compare as equal.
QString Sides(const QString& record)
{
    return record.mid(kSidesStart).trimmed();
}

/// The number of the field, 0 when empty or unreadable.
std::int64_t Number(const QString& record, int start, int length)
{
    std::int64_t value = 0;
    // A blank field and a written 0 give the same result; ReadRecord068 relies on this when it
    // recognises a limit.
    return KxProfExchange::ReadInt(record, start, length, value) ? value : 0;
}

/// The value of the field in metres; false when empty or unreadable.
bool Value(const QString& record, int start, double& value)
{
    if (!KxProfExchange::ReadDouble(record, start, kValueLength, value)) return false;
    // The record holds millimetres: 1500 becomes 1.5. The value is scaled only after a successful
    // read.
    value *= 0.001;
    return true;
}
} // namespace kxpositionrecords

// The horizon's own code comes first; without one the number is derived from the place of its
// project in m_projects, so the third project gives 92. An entry outside the list or a project not
// found there gives 0.
int KxPosition::GetHorizonNumber(int entry) const
{
    if (entry < 0 || entry >= static_cast<int>(m_horizons.size())) return 0;
    const KxVolHorizon& horizon = m_horizons[static_cast<std::size_t>(entry)];
    if (horizon.code > 0) return horizon.code;
    const KxProject* project = horizon.profiles ? horizon.profiles->GetCoorBase() : nullptr;
    const auto found = std::find(m_projects.begin(), m_projects.end(), project);
    if (!project || found == m_projects.end()) return 0;
    // The field has two columns, which leaves 90 to 99 for the projects.
    return kxpositionrecords::kProjectNumbers + static_cast<int>(found - m_projects.begin());
}

// The bits in sides select which side fields are filled. With no bit set the record is a limit:
// upper number 0 and the other side fields blank, the form ReadRecord068 recognises. Returns the
// number of records now held, which does not grow when the new one was merged.
std::int64_t KxPosition::AddRecord068(double begin, double end, unsigned sides,
                                      const std::array<int, kSides>& horizons, double leftOffset, double rightOffset)
{
    using namespace kxpositionrecords;
    QString record = Template();
    Fill(record, kBeginStart, kStationLength, Millimetres(begin));
    Fill(record, kEndStart, kStationLength, Millimetres(end));
    if (sides == 0) Fill(record, kUpperStart, kHorizonLength, 0);
    if (sides & kFlagUpper) Fill(record, kUpperStart, kHorizonLength, GetHorizonNumber(horizons[kUpper]));
    if (sides & kFlagLower) Fill(record, kLowerStart, kHorizonLength, GetHorizonNumber(horizons[kLower]));
    // A side bounded by a horizon carries its number; a negative entry writes the offset of the
    // vertical line into the value columns instead.
    const auto side = [&](int which, int start, double offset) {
        if (horizons[static_cast<std::size_t>(which)] >= 0)
            Fill(record, start, kHorizonLength, GetHorizonNumber(horizons[static_cast<std::size_t>(which)]));
        else
            Fill(record, start + kValueOffset, kValueLength, CutMillimetres(offset));
    };
    if (sides & kFlagLeft) side(kLeft, kLeftStart, leftOffset);
    if (sides & kFlagRight) side(kRight, kRightStart, rightOffset);
    // With the same sides only the end of the last record moves: 0 to 20 and 20 to 40 become 0 to
    // 40. Whether the stations adjoin is not compared, so this relies on records arriving in
    // station order.
    if (!m_records068.isEmpty() && Sides(m_records068.back()) == Sides(record)) {
        QString& last = m_records068.back();
        Fill(last, kEndStart, kStationLength, Millimetres(end));
    } else {
        m_records068.push_back(record);
    }
    return m_records068.size();
}

QStringList KxPosition::NumberedRecords068(int number) const
{
    // Numbers a copy; the stored records stay without a number and can be written again under
    // another one.
    QStringList records = m_records068;
    for (QString& record : records)
        kxpositionrecords::Fill(record, kxpositionrecords::kNumberStart, kxpositionrecords::kNumberLength, number);
    return records;
}

// Returns 1 when at least one record was written and all writes succeeded, 0 when there are no
// records or a write failed. Records written before the failure are not taken back.
int KxPosition::WriteRecords068(KxProfExchangeWriter& file, int number) const
{
    int written = 0;
    for (const QString& record : NumberedRecords068(number)) {
        if (!file.Write(record, true)) return 0;
        written = 1;
    }
    return written;
}

// The first matching entry wins. number068 is compared only for a positive code, so a code of 0
// finds nothing but an entry whose own code is 0.
int KxPosition::FindEntryByCode(std::int64_t code) const
{
    for (std::size_t i = 0; i < m_horizons.size(); ++i)
        if (m_horizons[i].code == code || (code > 0 && m_horizons[i].number068 == code)) return static_cast<int>(i);
    return -1;
}

// Meant to be run over the records twice: pass 1 takes the limits, any other pass the intervals.
// Returns 1 for every record of type 68, also one that is skipped in this pass, and 0 for other
// records.
int KxPosition::ReadRecord068(const QString& record, int pass, bool* limit)
{
    using namespace kxpositionrecords;
    if (!record.startsWith(QStringLiteral("68"))) return 0;
    double upperValue = 0.0;
    // A limit has neither a horizon number nor a value on its upper side. Number 0 with a value of
    // 1500 is therefore an interval, and ReadSide068 deals with the value.
    const bool isLimit = Number(record, kUpperStart, kHorizonLength) == 0 &&
                         !Value(record, kUpperStart + kValueOffset, upperValue);
    if (limit) *limit = isLimit;
    if (pass == 1) {
        if (!isLimit) {
            // Stays set until the next interval is read, which is then not joined to one already
            // in the list.
            m_mergeBarrier = true;
            return 1;
        }
        const double begin = Number(record, kBeginStart, kStationLength) * 0.001;
        const double end = Number(record, kEndStart, kStationLength) * 0.001;
        if (std::fabs(end - begin) < kSameStation)
            AddLimit(begin, kUserLimit, false);
        else
            AddLimitRange(std::min(begin, end), std::max(begin, end), false);
        return 1;
    }
    if (isLimit) {
        // A limit between two intervals with equal sides keeps them apart.
        m_mergeBarrier = true;
        return 1;
    }
    ReadIntervalRecord(record);
    return 1;
}

// Puts the horizon entry into index and returns false only for a vertical side that has a value
// but no number; index then keeps the caller's preset. The result decides whether the interval may
// merge.
bool KxPosition::ReadSide068(const QString& record, int numberStart, int valueStart, bool vertical, int& index,
                             double begin, double end, unsigned& told)
{
    using namespace kxpositionrecords;
    // told: bit 0 the level or vertical line message, bit 1 the height offset message of this record.
    const std::int64_t number = Number(record, numberStart, kHorizonLength);
    double value = 0.0;
    const bool hasValue = Value(record, valueStart, value);
    // An upper or lower side is looked up even with number 0, since an entry with code 0 may
    // exist; a vertical side without a number is simply not bounded by a horizon.
    const bool hasNumber = vertical ? !KxProfExchange::IsBlank(record, numberStart, kHorizonLength) && number > 0
                                    : true;
    if (vertical && !hasNumber) {
        if (hasValue && !(told & 1u)) {
            Warn(kVerticalLineText, m_name, begin, end);
            told |= 1u;
        }
        return !hasValue;
    }
    index = FindEntryByCode(number);
    if (index < 0) {
        if (!vertical && hasValue) {
            if (!(told & 1u)) Warn(kLevelText, m_name, begin, end);
            told |= 1u;
        } else {
            Warn(kUndefinedHorizonText, QString::number(number), m_name);
        }
        // An unknown horizon leaves a vertical side unbounded, while an upper or lower side stays
        // at -1, which DropIncompleteIntervals later removes.
        index = vertical ? kUnbounded : index;
        return true;
    }
    // The horizon was found, so it is used and the value is only reported, once per record for a
    // pair of sides.
    if (hasValue && !(told & 2u)) {
        Warn(vertical ? kSideOffsetText : kUpperOffsetText, m_name, begin, end);
        told |= 2u;
    }
    return true;
}

// Removes the intervals that lack an upper or lower horizon and returns how many; the position is
// warned about once, whatever the number.
std::int64_t KxPosition::DropIncompleteIntervals()
{
    const auto incomplete = [](const Interval& interval) {
        return interval.horizons[kUpper] < 0 || interval.horizons[kLower] < 0;
    };
    const auto dropped = std::count_if(m_intervals.begin(), m_intervals.end(), incomplete);
    if (dropped > 0) Warn(kNoUpperLowerText, m_name);
    std::erase_if(m_intervals, incomplete);
    // Records merged into fewer intervals leave room that a kept position need not hold.
    if (m_intervals.capacity() > 2 * m_intervals.size()) m_intervals.shrink_to_fit();
    return dropped;
}

void KxPosition::ReadIntervalRecord(const QString& record)
{
    using namespace kxpositionrecords;
    Interval interval;
    interval.begin = Number(record, kBeginStart, kStationLength) * 0.001;
    interval.end = Number(record, kEndStart, kStationLength) * 0.001;
    // The upper and lower entries are overwritten below in any case; a vertical side without a
    // number keeps its preset.
    interval.horizons = {-1, kUnbounded, -1, kUnbounded};
    interval.extensions = {1.0, -2.0, 1.0, -2.0};
    // Upper and lower share one set of flags, left and right another, because the same bit stands
    // for different messages in the two pairs.
    unsigned toldLevel = 0;
    unsigned toldSide = 0;
    ReadSide068(record, kUpperStart, kUpperStart + kValueOffset, false, interval.horizons[kUpper], interval.begin,
                interval.end, toldLevel);
    ReadSide068(record, kLowerStart, kLowerStart + kValueOffset, false, interval.horizons[kLower], interval.begin,
                interval.end, toldLevel);
    bool readable = ReadSide068(record, kLeftStart, kLeftStart + kValueOffset, true, interval.horizons[kLeft],
                                interval.begin, interval.end, toldSide);
    // The call stands before "&& readable" so that the right side is read even when the left one
    // was not readable.
    readable = ReadSide068(record, kRightStart, kRightStart + kValueOffset, true, interval.horizons[kRight],
                           interval.begin, interval.end, toldSide) &&
               readable;
    // An unreadable side keeps its preset and would look equal to a side that is really blank, so
    // it must not merge. Otherwise equal horizons extend the previous interval: 0 to 20 and 20 to
    // 40 become 0 to 40.
    const bool merge = !m_mergeBarrier && !m_intervals.empty() && readable &&
                       m_intervals.back().horizons == interval.horizons;
    if (merge)
        m_intervals.back().end = interval.end;
    else
        m_intervals.push_back(interval);
    // The barrier holds for one interval only; the next one may merge again.
    m_mergeBarrier = false;
}
