/*
 * Keeps one station's readings and targets, tied together by the 17-character name and not by
 * index, so that inserting a target leaves the readings valid. LoadFile has a KxRawStationReader
 * read the lines and, if the parameters ask for it, renames targets whose directions disagree.
 * That step consults the parameters and the prism table, so SetParams and SetInstruments belong
 * before the load. The two listing methods at the end print their headings once, guarded by flags.
 */
#include "tachy/KxRawStation.h"

#include "objects/KxObjectTypes.h"
#include "obs/KxObsSet.h"
#include "rawfile/KxRawFile.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxRawKeyPool.h"
#include "tachy/KxRawStationReader.h"
#include "tachy/KxRefraction.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <stdexcept>

// A short name is padded on the left; one that is too long keeps its last kNameLength characters.
KxRawStation::KxRawStation(const QString& name, const tag_OBJINFO& info, int64_t firstLine, int64_t lastLine)
    : KxStation(KxObsStationRecord{name.rightJustified(kNameLength, u' ').right(kNameLength),
                                   KxObjectTypes::ObjInfoToString(info), {}, true}),
      m_info(info), m_firstLine(firstLine), m_lastLine(lastLine)
{
}

KxRawStation::~KxRawStation() = default;

void KxRawStation::GetLineRange(int64_t* first, int64_t* last) const
{
    *first = m_firstLine;
    *last = m_lastLine;
}

void KxRawStation::SetContextLines(int64_t dateLine, int64_t weatherLine)
{
    m_dateLine = dateLine;
    m_weatherLine = weatherLine;
}

void KxRawStation::ExtendLineRange(int64_t first, int64_t last)
{
    // The test needs the old m_firstLine and so precedes the update. An earlier start voids the
    // date and weather lines (-1), while a stretch that only adds later lines keeps them.
    if (first < m_firstLine)
        SetContextLines(-1, -1);
    m_firstLine = std::min(m_firstLine, first);
    m_lastLine = std::max(m_lastLine, last);
}

void KxRawStation::SetInstruments(KxInstruments* instruments, KxIntArray* used, KxPrisms* prisms,
                                  KxIntArray* usedPrisms, int subtenseBar)
{
    m_instruments = instruments;
    m_instrUsed = used;
    m_prisms = prisms;
    // -1 marks a count not yet looked up; counts of a previous prism table must not survive the
    // change of table.
    m_prismCounts.fill(-1);
    m_prismUsed = usedPrisms;
    m_subtenseBar = subtenseBar;
}

void KxRawStation::TakePrismCounts(const KxRawStation& other)
{
    // Counts hold only for the table they came from. SetInstruments has to run first, as it would
    // wipe the copied counts again.
    if (other.m_prisms == m_prisms)
        m_prismCounts = other.m_prismCounts;
}

void KxRawStation::SetRefraction(KxRefraction* refraction, int fDate, int fTime)
{
    m_refraction = refraction;
    // 0 and 1 select the first two formats; every other number falls through to "ymd" and "H".
    m_dateFormat = fDate == 0 ? QStringLiteral("dmy") : fDate == 1 ? QStringLiteral("mdy") : QStringLiteral("ymd");
    m_timeFormat = fTime == 0 ? QStringLiteral("HM") : fTime == 1 ? QStringLiteral("HMS") : QStringLiteral("H");
}

void KxRawStation::SetParams(const KxRawParams& params)
{
    m_params = params;
}

int KxRawStation::SetStartListed(int listed)
{
    // The earlier flag is handed back so that a caller can restore it; a non-zero flag silences
    // ListReductionStart.
    const int previous = m_startListed;
    m_startListed = listed;
    return previous;
}

KxReports& KxRawStation::Reports() const
{
    return kxtachy::ReportsOr(m_reports);
}

KxRawTolerances KxRawStation::Tolerances() const
{
    return m_tolerances ? *m_tolerances : KxRawTolerances::Standard();
}

bool KxRawStation::Progress(double percent) const
{
    return (m_feedback ? *m_feedback : KxFeedback::Silent()).Progress(percent);
}

QString KxRawStation::TrimmedName() const
{
    return m_record.name.trimmed();
}

double KxRawStation::EarthRadius() const
{
    // A radius of 1 m or less counts as not given.
    return m_params[KxRawParams::kEarthRadius] > 1 ? m_params[KxRawParams::kEarthRadius] : 6371000.0;
}

int KxRawStation::PrismCount(int prism) const
{
    if (!m_prisms)
        return 0;
    // Looked up once per number: every reading asks, and the table does not change while the readings are read.
    const bool cached = prism >= 0 && prism < static_cast<int>(m_prismCounts.size());
    // Prism numbers outside the array are still answered, but by a table lookup on every call.
    if (cached && m_prismCounts[static_cast<size_t>(prism)] >= 0)
        return m_prismCounts[static_cast<size_t>(prism)];
    KxPrisms::Values values;
    m_prisms->GetPrismValues(prism, values);
    const int count = static_cast<int>(values[4]);
    if (cached)
        m_prismCounts[static_cast<size_t>(prism)] = count;
    return count;
}

KxRawReading* KxRawStation::GetReadingPtr(int64_t i)
{
    if (i < 0 || i >= GetReadingCount())
        throw std::invalid_argument("KxRawStation::GetReadingPtr: index out of range");
    return &m_readings[static_cast<size_t>(i)];
}

int KxRawStation::InsertReading(int64_t i, const KxRawReading& reading)
{
    // A negative index inserts at the front and one past the end appends. Later readings move up
    // by one, so indexes from ReadingsOf taken earlier no longer hold.
    const int64_t at = std::clamp<int64_t>(i, 0, GetReadingCount());
    m_readings.insert(m_readings.begin() + at, reading);
    return 1;
}

int64_t KxRawStation::FindTarget(const KxRawReading& reading, int create)
{
    // The set character takes part in the comparison: the same point under sets "0" and "1" gives
    // two targets.
    for (size_t i = 0; i < TargetSlots(); ++i)
        if (m_record.targets[i].name == reading.name)
            return static_cast<int64_t>(i);
    if (!create)
        return -1;
    // Only the name is filled in. Appending keeps the indexes of the existing targets.
    KxObsTarget target;
    target.name = reading.name;
    m_record.targets.push_back(target);
    return static_cast<int64_t>(m_record.targets.size()) - 1;
}

void KxRawStation::InsertTarget(int64_t i, const KxObsTarget& target)
{
    const int64_t at = std::clamp<int64_t>(i, 0, GetTargetCount());
    m_record.targets.insert(m_record.targets.begin() + at, target);
}

void KxRawStation::GetTarget(int64_t i, KxObsTarget* out) const
{
    KxStation::GetTargetRecord(i, *out);
    // The copy loses padding and set character, so its name no longer matches a reading's key;
    // GetTargetPtr gives access to the full key.
    out->name = out->name.left(16).trimmed();
}

KxObsTarget* KxRawStation::GetTargetPtr(int64_t i)
{
    if (i < 0 || i >= GetTargetCount())
        throw std::out_of_range("KxRawStation::GetTargetPtr");
    return &m_record.targets[i];
}

void KxRawStation::RemoveTarget(int64_t index)
{
    m_record.targets.erase(m_record.targets.begin() + index);
}

std::vector<int64_t> KxRawStation::ReadingsOf(const QString& key) const
{
    std::vector<int64_t> found;
    for (size_t i = 0; i < m_readings.size(); ++i)
        if (m_readings[i].name == key)
            found.push_back(static_cast<int64_t>(i));
    return found;
}

// Lengthens the name by "$" until it has 16 characters, then counts its last character up, until
// no target has the key. With "P1" and "P1$" taken the result is "P1$$"; a full name ending in 7
// is tried with 8. The set character is kept, and only targets are checked, not readings.
void KxRawStation::MakeUniqueName(QString& name) const
{
    const QChar setChar = name.size() > 16 ? name.at(16) : QChar(u'0');
    QString base = name.left(16).trimmed();
    for (;;) {
        if (base.size() < 16)
            base += u'$';
        else
            base[15] = QChar(base.at(15).unicode() + 1);
        const QString key = base.rightJustified(16, u' ') + setChar;
        const bool taken = std::any_of(m_record.targets.begin(), m_record.targets.end(),
                                       [&key](const KxObsTarget& t) { return t.name == key; });
        if (!taken) {
            name = key;
            return;
        }
    }
}

void KxRawStation::ClearReadings()
{
    m_readings.clear();
    m_record.targets.clear();
    m_state = 0;
}

double KxRawStation::GetInstrumentHeight() const
{
    // Heights within 0.5 mm of zero are passed over; the first other one stands for the whole
    // station.
    for (const KxRawReading& r : m_readings)
        if (std::fabs(r.ih) > 0.5)
            return r.ih;
    return 0;
}

void KxRawStation::SetInstrumentHeight(double ih)
{
    for (KxRawReading& r : m_readings)
        r.ih = ih;
}

void KxRawStation::SetInstrument(int number)
{
    for (KxRawReading& r : m_readings)
        r.instr = number;
}

int KxRawStation::GetMaxUsedAttribs() const
{
    int most = 0;
    for (const KxRawReading& r : m_readings)
        most = std::max(most, KxObjectType::GetMaxUsedAttribs(r.lineinfo.attributes));
    return most;
}

bool KxRawStation::EndsStretch(const KxRawRecord& record)
{
    return record.damaged && (record.code == 10 || record.code < 0);
}

int KxRawStation::LoadFile(KxRawFile& file, double start, double range, KxRawKeyPool* keys)
{
    if (!Progress(start))
        return 0;
    // The reader is given a reference to the pool, so the local one is declared before it and
    // outlives it.
    KxRawKeyPool ownKeys;
    KxRawStationReader reader(*this, file, keys ? *keys : ownKeys);
    const int result = reader.ReadLines(start, range);
    // New names are checked against the target list and entered there, so the renaming has to come
    // before ClearTargets.
    if (m_params[KxRawParams::kRename] >= 0.5)
        AvoidCircleShift();
    reader.ClearTargets();
    m_state = 1;
    return result;
}

// Works in two passes: the first averages the distances per name, from which the second derives
// the angular tolerance for comparing each direction with the running mean of its name. A
// direction that fits in neither face is moved to a new target.
void KxRawStation::AvoidCircleShift()
{
    struct NameMean
    {
        QString name;
        double distance = 0;
        int distances = 0;
        double sum = 0;
        int count = 0;
    };
    std::vector<NameMean> names;
    // The reference lasts only until another new name is added, because push_back may move the
    // entries.
    const auto entryOf = [&names](const QString& name) -> NameMean& {
        for (NameMean& n : names)
            if (n.name == name)
                return n;
        names.push_back(NameMean{name});
        return names.back();
    };
    for (const KxRawReading& r : m_readings)
        if ((r.Kind() == 2 || r.Kind() == 5) && r.dist > 0.001) {
            NameMean& n = entryOf(r.name);
            n.distance += r.dist;
            ++n.distances;
        }
    std::vector<QString> order; // names in the order of their first direction reading
    for (KxRawReading& r : m_readings) {
        // Directions to prisms with a count above zero are neither compared nor averaged.
        if (!r.IsDirection() || PrismCount(r.prism) > 0)
            continue;
        NameMean& n = entryOf(r.name);
        const double d = n.distances > 0 ? n.distance / n.distances : 100.0;
        // The tolerance grows as the target gets nearer: with the default parameters 0.03 + 0.01 /
        // 0.5 = 0.05 gon at 50 m, and 0.04 gon at the 100 m assumed when no distance was measured.
        const double tol = m_params[8] / (d / 100) + m_params[7];
        const double mean = n.count > 0 ? n.sum / n.count : 0;
        // Fits shifts its argument by whole circles, so it works on a copy and r.hz stays as read.
        double x = r.hz;
        double offset = 0;
        if (n.count > 0 && !kxtachy::Fits(mean, x, 400, tol)) {
            // Second try in the other face: with a mean of 10, a reading of 210.01 becomes 410.01
            // and then 10.01, which fits, and offset 200 carries it into the mean.
            double face = r.hz + 200;
            if (!kxtachy::Fits(mean, face, 400, tol)) {
                const QString old = r.name;
                QString fresh = r.name;
                MakeUniqueName(fresh);
                KxObsTarget target;
                target.name = fresh;
                // The place of the old name in `order` also serves as index into the target list;
                // in `order` the new name lands directly ahead of the old one.
                const auto at = std::find(order.begin(), order.end(), old) - order.begin();
                InsertTarget(at, target);
                order.insert(order.begin() + at, fresh);
                Warn(2, 24151u, fresh.left(16).trimmed(), old.left(16).trimmed());
                r.name = fresh;
                NameMean& added = entryOf(fresh);
                // Only this reading changes its name. Later ones are still compared with the old
                // mean, which this direction does not enter, and a further misfit gets a name of
                // its own, such as "P1$$" after "P1$".
                added.sum = r.hz;
                added.count = 1;
                continue;
            }
            offset = 200;
        }
        if (std::find(order.begin(), order.end(), r.name) == order.end())
            order.push_back(r.name);
        double value = std::fmod(r.hz + offset, 400.0);
        if (value < 0)
            value += 400;
        // Averaging needs values on the same side of the zero direction: with a mean of 399.99, a
        // reading of 0.01 enters as 400.01 and the mean becomes 400.00 instead of 200.
        if (n.count > 0) {
            while (value - mean > 100)
                value -= 400;
            while (mean - value > 100)
                value += 400;
        }
        // Looked up by name once more; the mean is kept in the face of the first reading.
        NameMean& entry = entryOf(r.name);
        entry.sum += value;
        ++entry.count;
    }
}

void KxRawStation::ListReductionStart()
{
    if (m_startListed)
        return;
    KxReports& reports = Reports();
    if (reports.LoadTemplate(QStringLiteral("Raw.StartReduction"), 1)) {
        reports.SetListValue(QStringLiteral("$PATH"), m_path);
        // The part after the last slash, or the whole path when it has none.
        reports.SetListValue(QStringLiteral("$FILE"), m_path.section(u'/', -1));
        reports.OutputList(1);
        if (m_instruments)
            m_instruments->ListInstruments(reports, m_instrUsed);
        if (m_prisms)
            m_prisms->ListPrisms(reports, m_prismUsed);
        if (m_subtenseBar)
            KxPrisms::ListSubtenseBar(reports);
        if (m_refraction)
            m_refraction->ListRefraction(reports, EarthRadius());
    }
    // Set even when the template could not be loaded, so the attempt is not repeated for this
    // station.
    m_startListed = 1;
}

void KxRawStation::ListStationStart()
{
    if (m_stationListed)
        return;
    KxReports& reports = Reports();
    if (reports.LoadTemplate(QStringLiteral("Raw.ReduceStation"), 0)) {
        reports.SetListValue(QStringLiteral("$NAME"), TrimmedName());
        reports.OutputList(1);
    }
    m_stationListed = 1;
}
