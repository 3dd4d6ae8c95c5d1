/*
 * Holds the constants of one instrument as an array of doubles under fixed indexes, converts them
 * from and to a record line, and checks and reports them. ParseRecord tells three line forms
 * apart, fills the array and ends in ApplyCorrections, which replaces accuracies and a fine scale
 * that are too small; FormatRecord writes the bar-separated form. A settings-backed record of
 * number 0 takes five accuracies from the settings at its first GetValue or GetValues, and its
 * destructor stores them again if they were loaded and the record was modified. Throughout, a day
 * number below 1 means that there is no calibration date.
 */
#include "tachy/KxInstrument.h"

#include "app/KxReports.h"
#include "files/KxPersistence.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"
#include "tachy/KxTachyTexts.h"

#include <QRegularExpression>
#include <cmath>
#include <span>

namespace
{
// In index order: fine scale (kWave) 10 m, both distance sigmas 4.0, both angle sigmas 1.0, the
// rest 0. A change in the enum order must be repeated here.
constexpr KxInstrument::Values kInstrumentDefaults = {0, 0, 0, 0, 0, 0, 0, 10.0, 0, 4.0,
                                                      4.0, 0, 0, 0, 0, 0, 0, 0, 1.0, 1.0};

/// The settings keys of the standard instrument and the values they hold.
struct StandardKey
{
    const char16_t* key;
    int index;
};
// LoadStandard and the destructor walk this same table, so a key added here is both read and
// written.
constexpr StandardKey kStandardKeys[] = {{u"INSTR_SIGMA1", KxInstrument::kSigma1},
                                         {u"INSTR_SIGMA2", KxInstrument::kSigma2},
                                         {u"INSTR_SIGHZ", KxInstrument::kSigHz},
                                         {u"INSTR_SIGVT", KxInstrument::kSigVt},
                                         {u"INSTR_BBI", KxInstrument::kBbi}};
const QString kStandardSection = QStringLiteral("StandardInstrument");

/// File entry (from 2) of each value index.
constexpr int kFileOrder[] = {KxInstrument::kAdd,    KxInstrument::kPpm,    KxInstrument::kCorr,
                              KxInstrument::kCyc11,  KxInstrument::kCyc21,  KxInstrument::kCyc12,
                              KxInstrument::kCyc22,  KxInstrument::kWave,   KxInstrument::kBbi,
                              KxInstrument::kSigma1, KxInstrument::kSigma2, KxInstrument::kSigHz,
                              KxInstrument::kSigVt,  KxInstrument::kH1,     KxInstrument::kH2,
                              KxInstrument::kH3,     KxInstrument::kAngleDiv, KxInstrument::kDistUnit,
                              KxInstrument::kIndex};
// Runs parallel to kFileOrder: entry i holds the decimals of value kFileOrder[i]. Position 7 is
// kWave with 4 decimals, so 10 is written as 10.0000. The two arrays must change together.
constexpr int kFileDecimals[] = {1, 2, 2, 1, 1, 1, 1, 4, 2, 1, 1, 2, 2, 1, 1, 1, 0, 0, 5};

/// A fixed column (start, width) of a value.
struct Column
{
    int index;
    int start;
    int width;
};
// The columns adjoin: each start is the previous start plus its width, as with kWave at 42, width
// 8, and kBbi at 50. The last one ends at 106, where ParseRecord takes the date.
constexpr Column kPlusColumns[] = {{KxInstrument::kAdd, 3, 5},      {KxInstrument::kPpm, 8, 7},
                                   {KxInstrument::kCorr, 15, 7},    {KxInstrument::kCyc11, 22, 5},
                                   {KxInstrument::kCyc21, 27, 5},   {KxInstrument::kCyc12, 32, 5},
                                   {KxInstrument::kCyc22, 37, 5},   {KxInstrument::kWave, 42, 8},
                                   {KxInstrument::kBbi, 50, 8},     {KxInstrument::kSigma1, 58, 5},
                                   {KxInstrument::kSigma2, 63, 5},  {KxInstrument::kSigHz, 68, 5},
                                   {KxInstrument::kSigVt, 73, 5},   {KxInstrument::kH1, 78, 5},
                                   {KxInstrument::kH2, 83, 5},      {KxInstrument::kH3, 88, 5},
                                   {KxInstrument::kAngleDiv, 93, 3}, {KxInstrument::kDistUnit, 96, 2},
                                   {KxInstrument::kIndex, 98, 8}};
// Has no columns for kSigHz and kSigVt, so a new record keeps its 1.0 for both after such a line.
// The last column ends at 72, where the date begins.
constexpr Column kOldColumns[] = {{KxInstrument::kAdd, 2, 3},      {KxInstrument::kPpm, 5, 6},
                                  {KxInstrument::kCorr, 11, 6},    {KxInstrument::kCyc11, 17, 3},
                                  {KxInstrument::kCyc21, 20, 3},   {KxInstrument::kCyc12, 23, 3},
                                  {KxInstrument::kCyc22, 26, 3},   {KxInstrument::kWave, 29, 8},
                                  {KxInstrument::kBbi, 37, 8},     {KxInstrument::kSigma1, 45, 3},
                                  {KxInstrument::kSigma2, 48, 3},  {KxInstrument::kH1, 51, 3},
                                  {KxInstrument::kH2, 54, 3},      {KxInstrument::kH3, 57, 3},
                                  {KxInstrument::kAngleDiv, 60, 3}, {KxInstrument::kDistUnit, 63, 1},
                                  {KxInstrument::kIndex, 64, 8}};

/// A fixed-column field, read only as far as the line goes.
QString InstrumentField(const QString& line, int start, int width)
{
    return start >= line.size() ? QString() : line.mid(start, width);
}

// Null while the services are not installed; both callers then leave the settings alone.
KxPersistence* InstrumentPersist()
{
    return KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr;
}
} // namespace

KxInstrument::KxInstrument(int settingsBacked) : m_values(kInstrumentDefaults), m_settingsBacked(settingsBacked) {}

KxInstrument::~KxInstrument()
{
    // A record that never loaded the settings must not overwrite them, and an unmodified one has
    // nothing to store.
    if (!m_settingsLoaded || !m_modified)
        return;
    KxPersistence* persist = InstrumentPersist();
    if (!persist)
        return;
    for (const StandardKey& key : kStandardKeys) {
        double value = m_values[key.index];
        persist->SaveKey(2, kStandardSection, QString::fromUtf16(key.key), &value, KxFeedback::Silent());
    }
}

void KxInstrument::LoadStandard()
{
    // Any other number keeps the accuracies of its own record, and a second load would undo later
    // SetValue calls.
    if (m_number != 0 || !m_settingsBacked || m_settingsLoaded)
        return;
    // Set before persistence is looked up, so each object makes one attempt, even when there is no
    // persistence yet.
    m_settingsLoaded = 1;
    KxPersistence* persist = InstrumentPersist();
    if (!persist)
        return;
    for (const StandardKey& key : kStandardKeys) {
        QString stored;
        // A missing or blank key leaves the value that the record already holds.
        if (persist->LoadKey(2, kStandardSection, QString::fromUtf16(key.key), &stored) && !stored.trimmed().isEmpty())
            m_values[key.index] = GetDouble(stored.trimmed(), 0, 0, 1);
    }
}

double KxInstrument::GetValue(int index)
{
    LoadStandard();
    return m_values.at(index);
}

QString KxInstrument::GetValues(Values& out)
{
    LoadStandard();
    out = m_values;
    return m_name;
}

void KxInstrument::SetValue(int index, double value)
{
    // An index outside 0 to 19 throws here, before the record is marked modified.
    m_values.at(index) = value;
    if (index != kCalDate)
        m_modified = 1;
}

// The settings flags stay those of the target, so a settings-backed target that has not loaded yet
// still does so at its own first read.
void KxInstrument::CopyTo(KxInstrument& target) const
{
    target.m_name = m_name;
    target.m_number = m_number;
    target.m_values = m_values;
    target.m_modified = m_modified;
}

int KxInstrument::Compare(const KxInstrument& other) const
{
    if (m_number != other.m_number)
        return m_number < other.m_number ? -1 : 1;
    // The greater day number sorts first. Two records with equal number and date count as equal
    // even if their names differ.
    if (m_values[kCalDate] != other.m_values[kCalDate])
        return m_values[kCalDate] > other.m_values[kCalDate] ? -1 : 1;
    return 0;
}

QString KxInstrument::GetKey() const
{
    // An undated record gets January 1950 in its key: number 3 gives " 3/1950.01", while number 12
    // calibrated in May 2004 gives "12/2004.05". Padding and year before month make plain
    // character order follow number, then time, for numbers up to 99.
    int year = 1950;
    int month = 1;
    if (m_values[kCalDate] >= 1) {
        KxTime time;
        time.SetTime(m_values[kCalDate], 0);
        year = time.GetYear();
        month = time.GetMonth();
    }
    return kxw::Format(QStringLiteral("%2d/%04d.%02d"), m_number, year, month);
}

QString KxInstrument::FormatMonth(double day)
{
    // ParseMonth reads this text back as January 1950, the month GetKey uses for an undated
    // record, so the key survives saving and loading.
    if (day < 1)
        return QStringLiteral("01.50");
    KxTime time;
    time.SetTime(day, 0);
    // Two year digits come back correctly through ParseMonth only for 1950 to 2049: 2004 gives
    // "04" and returns as 2004, 1987 gives "87" and returns as 1987.
    return kxw::Format(QStringLiteral("%02d.%02d"), time.GetMonth(), time.GetYear() % 100);
}

double KxInstrument::ParseMonth(const QString& text)
{
    // A run of separators counts as one, so "5 / 2004" splits into 5 and 2004. Parts after the
    // second are ignored.
    static const QRegularExpression separators(QStringLiteral("[.:,;\\-/ ]+"));
    const QStringList parts = text.trimmed().split(separators, Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return 0;
    const int month = static_cast<int>(GetInt(parts[0]));
    int year = static_cast<int>(GetInt(parts[1]));
    if (month < 1 || month > 12 || year < 0)
        return 0;
    // Years 0 to 49 fall in 2000 to 2049 and 50 to 99 in 1950 to 1999; from 100 on the year is
    // taken as written.
    if (year < 50)
        year += 2000;
    else if (year < 100)
        year += 1900;
    KxTime time;
    time.SetTime(year, month, 1, 0, 0, 0);
    return time.GetTime(0);
}

// Writes 22 fields: the number as field 0, the values of kFileOrder as 1 to 19, the month as 20
// and the name as 21. ParseRecord counts on these positions.
QString KxInstrument::FormatRecord() const
{
    QString line = QString::number(m_number);
    for (int i = 0; i < static_cast<int>(std::size(kFileOrder)); ++i)
        line += u'|' + QString::number(m_values[kFileOrder[i]], 'f', kFileDecimals[i]);
    return line + u'|' + FormatMonth(m_values[kCalDate]) + u'|' + m_name;
}

void KxInstrument::ParseRecord(const QString& line)
{
    // A bar anywhere decides for the separated form; only without one does a leading plus sign
    // choose between the two column layouts.
    if (line.contains(u'|')) {
        m_number = static_cast<int>(GetInt(StrPart(line, 0, u'|')));
        for (int i = 0; i < static_cast<int>(std::size(kFileOrder)); ++i)
            m_values[kFileOrder[i]] = GetDouble(StrPart(line, i + 1, u'|'), 0, 0, 1);
        m_values[kCalDate] = ParseMonth(StrPart(line, 20, u'|'));
        m_name = StrPart(line, 21, u'|');
    } else {
        const bool plus = line.startsWith(u'+');
        m_number = static_cast<int>(GetInt(InstrumentField(line, plus ? 1 : 0, 2)));
        // The tables differ in length, so both are viewed as spans to let one loop serve either.
        for (const Column& c : plus ? std::span<const Column>(kPlusColumns) : std::span<const Column>(kOldColumns))
            m_values[c.index] = GetDouble(InstrumentField(line, c.start, c.width), 0, 0, 1);
        m_values[kCalDate] = ParseMonth(InstrumentField(line, plus ? 106 : 72, 6));
        // The name takes the rest of the line; the line size as width is more than enough, since
        // mid stops at the end. One column is left between the six of the date and the name.
        m_name = InstrumentField(line, plus ? 113 : 79, static_cast<int>(line.size()));
        // Only trailing blanks go; leading ones stay part of the name.
        while (m_name.endsWith(u' '))
            m_name.chop(1);
    }
    ApplyCorrections();
}

// Applies to parsed records only; values given through SetValue are not corrected. Each limit lies
// just above zero, so that a field holding 0 gets a usable value while small real ones stay.
void KxInstrument::ApplyCorrections()
{
    if (m_values[kSigma1] < 0.1)
        m_values[kSigma1] = 4.0;
    if (m_values[kSigma2] < 0.1)
        m_values[kSigma2] = 4.0;
    if (m_values[kSigHz] < 0.01)
        m_values[kSigHz] = 4.0;
    if (m_values[kSigVt] < 0.01)
        m_values[kSigVt] = 4.0;
    // CheckValues is stricter: a fine scale of 0.5 m passes here unchanged but is refused there,
    // while 0 becomes 10 and is accepted.
    if (m_values[kWave] < 0.1)
        m_values[kWave] = 10.0;
}

bool KxInstrument::CheckValues(bool ranges, KxFeedback& feedback)
{
    const QString head = kxw::Format(kxtachy::Text(21750), m_number);
    // The standard instrument needs neither name nor date. For the others all missing items are
    // gathered first, so that one message names them together.
    if (m_number != 0) {
        QString errors;
        if (m_name.isEmpty())
            errors += kxtachy::Text(21751);
        if (m_values[kCalDate] < 1)
            errors += kxtachy::Text(21752);
        if (m_values[kWave] < 1)
            errors += kxtachy::Text(21753);
        if (!errors.isEmpty()) {
            feedback.Ask(QStringLiteral("Instr"), 21700, 1090, 1, head + errors + kxtachy::Text(21754));
            return false;
        }
    }
    if (!ranges)
        return true;
    struct Range
    {
        int index;
        double low;
        double high;
        unsigned label;
    };
    // Table order is the order in which the labels appear in the question. The 0, 0 limits of
    // kAngleDiv and kDistUnit have no effect, because the loop replaces their result with a test
    // for permitted codes.
    static const Range rangesInOrder[] = {
        {kAdd, -99, 999, 21725},   {kPpm, -999, 9999, 21726},  {kCorr, -999, 9999, 21727}, {kCyc11, -99, 999, 21728},
        {kCyc21, -99, 999, 21729}, {kCyc12, -99, 999, 21730},  {kCyc22, -99, 999, 21731},  {kBbi, 150, 300, 21733},
        {kSigma1, 0.1, 999, 21734}, {kSigma2, 0.1, 999, 21735}, {kH1, 0, 999, 21738},      {kH2, 0, 999, 21739},
        {kH3, 0, 999, 21740},      {kAngleDiv, 0, 0, 21741},   {kDistUnit, 0, 0, 21742},   {kIndex, -10, 10, 21743},
        {kSigHz, 0, 400, 21736},   {kSigVt, 0, 400, 21737},
    };
    QString list;
    for (const Range& r : rangesInOrder) {
        const double v = m_values[r.index];
        const auto nearest = std::lround(v);
        bool bad = v < r.low || v > r.high;
        // Zero means no reference index and is accepted although it lies below 150: 0 and 280
        // pass, 120 is listed.
        if (r.index == kBbi)
            bad = bad && nearest != 0;
        else if (r.index == kAngleDiv)
            bad = nearest != 0 && nearest != 1 && nearest != 10 && nearest != 11;
        else if (r.index == kDistUnit)
            bad = nearest != 0 && nearest != 1;
        if (bad)
            list += kxtachy::Text(r.label) + QStringLiteral(", ");
    }
    if (list.isEmpty())
        return true;
    // Every entry ends in a comma and a blank, so the last comma sits at size - 2: "A, B, "
    // becomes "A, B. ". The list is not empty here, so the position exists.
    list[list.size() - 2] = u'.';
    return feedback.Ask(QStringLiteral("Instr"), 21700, 1080, 0, head + list + kxtachy::Text(21755)) == 1;
}

void KxInstrument::Report(KxReports& reports, int number) const
{
    // A caller may pass the number under which the instrument was asked for, which can differ from
    // that of the record found.
    reports.SetListValue(QStringLiteral("INSTR"), static_cast<std::int64_t>(number < 0 ? m_number : number));
    static const char16_t* const names[] = {u"ADD",  u"PPM",  u"CORR",   u"CYC11",  u"CYC21", u"CYC12",
                                            u"CYC22", u"WAVE", u"BBI",   u"SIGMA1", u"SIGMA2"};
    // The names stand in enum order from kAdd to kSigma2, so i serves as both name and value
    // index. The angle sigmas have indexes 18 and 19 and are set separately.
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
        reports.SetListValue(QString::fromUtf16(names[i]), m_values[i]);
    reports.SetListValue(QStringLiteral("SIGHZ"), m_values[kSigHz]);
    reports.SetListValue(QStringLiteral("SIGVT"), m_values[kSigVt]);
    reports.SetListValue(QStringLiteral("H1"), m_values[kH1]);
    reports.SetListValue(QStringLiteral("H2"), m_values[kH2]);
    reports.SetListValue(QStringLiteral("H3"), m_values[kH3]);
    const auto angleDiv = static_cast<std::int64_t>(std::lround(m_values[kAngleDiv]));
    // Splits the two-digit code: 10 gives 1 for the horizontal and 0 for the vertical unit.
    reports.SetListValue(QStringLiteral("$HZUNIT"), angleDiv / 10);
    reports.SetListValue(QStringLiteral("$VTUNIT"), angleDiv % 10);
    reports.SetListValue(QStringLiteral("$DUNIT"), static_cast<std::int64_t>(std::lround(m_values[kDistUnit])));
    reports.SetListValue(QStringLiteral("INDEX"), m_values[kIndex]);
    KxTime time;
    if (m_values[kCalDate] >= 1)
        time.SetTime(m_values[kCalDate], 0);
    reports.SetListValue(QStringLiteral("$DATE1"), time.Format(QStringLiteral("%2m/%2Y")));
    reports.SetListValue(QStringLiteral("$DATE2"), time.Format(QStringLiteral("%3B/%2Y")));
    reports.SetListValue(QStringLiteral("$NAME"), m_name);
}
