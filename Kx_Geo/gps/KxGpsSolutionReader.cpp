/*
 * Turns two kinds of text file into baseline rows of a KxGPSfile. ReadLeica collects marked
 * records in a LeicaPending and stores it when the next baseline begins, a separator comes or the
 * file ends. ReadSol first counts the stations, then reads them and combines their variances with
 * the covariance lines behind them into one row per station pair. Register ties the readers to
 * their type numbers and adds ReportAntennas for Leica, which must follow the reading because
 * StoreLeica parks antenna offsets in two columns that it resets. A reader returns false to
 * refuse, while a file without baselines still gives true.
 */
#include "gps/KxGpsSolutionReader.h"

#include "gps/KxGPSfile.h"
#include "gps/KxGpsReaderSupport.h"

#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <QVariant>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace kxgpssolution
{
using namespace kxgpsreader;

constexpr int kLeicaWidth = 128;
constexpr int kSolWidth = 64;
// Holds the three variance fields of 22 characters that start at column 4: 4 + 3 * 22 = 70.
constexpr int kSolVarianceWidth = 70;

// ---- Leica SKI -------------------------------------------------------------------------------------------------

struct LeicaPending
{
    KxGpsBaselineRow row;
    QString code;
    double refHeight = KxGPSfile::kNotGiven, refOffset = 0.0;
    double roverHeight = KxGPSfile::kNotGiven, roverOffset = 0.0;
    bool hasRef = false, hasRover = false;

    // Clears what belongs to one baseline. Names, coordinates, the info text and the two flags
    // stay, so a reference can serve several rovers and the caller decides about the flags.
    void ResetValues()
    {
        for (double& s : row.s)
            s = KxGPSfile::kNotGiven;
        refHeight = roverHeight = KxGPSfile::kNotGiven;
        refOffset = roverOffset = 0.0;
        row.start = KxGPSfile::kNotGiven;
    }
};

// The offset is added to a given height only; a missing one must stay exactly kNotGiven, or
// IsGiven would take the sum for a real height.
double WithOffset(double height, double offset)
{
    return KxGPSfile::IsGiven(height) ? height + offset : KxGPSfile::kNotGiven;
}

// Works on a copy of the row, so the parked offsets never get into the pending baseline. The
// result is that of AddBaseline, and ReadLeica stops on false.
bool StoreLeica(KxGPSfile& table, LeicaPending& pending)
{
    KxGpsBaselineRow row = pending.row;
    row.refInfo.clear();
    row.roverInfo = pending.code.trimmed();
    row.heights[0] = WithOffset(pending.refHeight, pending.refOffset);
    row.heights[1] = WithOffset(pending.roverHeight, pending.roverOffset);
    // The offsets ride in the ratio and end columns until the antenna report has listed them.
    row.ratio = pending.refOffset;
    row.end = pending.roverOffset;
    return table.AddBaseline(row);
}

/// The three numbers from column 18 into `out`.
void ThreeNumbers(const QString& line, double out[3])
{
    const QList<double> values = Numbers(line, 18, 3);
    for (int k = 0; k < 3; ++k)
        out[k] = values.value(k);
}

// The record holds a scale m0 and then the upper triangle of the cofactor matrix: 11, 12, 13, 22,
// 23, 33. Its diagonal is therefore at positions 1, 4 and 6. With m0 = 0.5 and a diagonal value of
// 0.0004 the sigma becomes 0.5 * 0.02 = 0.01.
void LeicaCovariance(const QString& line, LeicaPending& pending)
{
    const QList<double> q = Numbers(line, 2, 7);
    const double m0 = q.value(0);
    const int diagonal[3] = {1, 4, 6};
    for (int k = 0; k < 3; ++k) {
        const double value = q.value(diagonal[k]);
        // A zero, negative or missing value gives sigma 0 and never reaches the square root.
        pending.row.s[k] = value > 0.0 ? m0 * std::sqrt(value) : 0.0;
    }
}

// ---- Solutions -------------------------------------------------------------------------------------------------

bool IsSolStop(const QString& line)
{
    return !BlankAt(line, 8) && BlankAt(line, 9);
}

/// The number of station lines; `end` the 0-based line where the counting stopped.
std::int64_t CountStations(const QStringList& lines, qsizetype& end)
{
    std::int64_t n = 0;
    qsizetype i = 0;
    while (i < lines.size()) {
        const QString line = Cut(lines[i], kSolWidth);
        // A stop line counts only after the first station, so header lines that look like one are
        // passed over.
        if (n > 0 && IsSolStop(line)) break;
        if (BlankAt(line, 7)) {
            ++n;
            // A station takes three lines, which are skipped together so that its second and third
            // line are not tested as stations. ReadStations must step in the same way.
            i += 3;
        } else {
            ++i;
        }
    }
    // The step of three can go past the end: with 10 lines and a station at index 9, i becomes 12
    // and end 10.
    end = std::min(i, lines.size());
    return n;
}

struct SolStation
{
    QString name;
    double xyz[3] = {0, 0, 0};
    double variance[3] = {0, 0, 0};
};

/// Index of the row of pair (k, l), k < l, 0-based stations among n.
std::int64_t PairRow(std::int64_t k, std::int64_t l, std::int64_t n)
{
    // Rows run (0,1), (0,2) and so on, then (1,2). The first term counts the pairs of all stations
    // before k. For n = 4, pair (1,2) gives 1 * 6 / 2 + 0 = 3 and the last pair (2,3) gives 2 * 5
    // / 2 + 0 = 5, so the six pairs fill rows 0 to 5.
    return k * (2 * n - k - 1) / 2 + (l - k - 1);
}

/// The n stations from the start of the file; `next` is the 0-based line after the last one's lines. Fewer
/// when an empty line or the end comes first.
std::vector<SolStation> ReadStations(const QStringList& lines, std::int64_t n, qsizetype& next)
{
    std::vector<SolStation> stations;
    qsizetype i = 0;
    for (; i < lines.size() && static_cast<std::int64_t>(stations.size()) < n; ++i) {
        const QString line = Cut(lines[i], kSolWidth);
        if (line.trimmed().isEmpty()) break;
        if (!BlankAt(line, 7)) continue;
        SolStation station;
        station.name = Name(line.left(6));
        station.xyz[0] = NumberExp(line, 8, 13);
        station.xyz[1] = NumberExp(line, 21, 17);
        station.xyz[2] = NumberExp(line, 38, 17);
        // The variances are on the line after the station line; if the file ends there, an empty
        // text stands in for it.
        const QString variances = i + 1 < lines.size() ? Cut(lines[i + 1], kSolVarianceWidth) : QString();
        for (int k = 0; k < 3; ++k)
            station.variance[k] = NumberExp(variances, 4 + 22 * k, 22);
        stations.push_back(station);
        // Together with the loop's own step this moves on by three lines. After the last station,
        // next is thus the first covariance line.
        i += 2;
    }
    next = i;
    return stations;
}

QString LeicaStartOrder()
{
    return QStringLiteral("dmyHMS");
}
} // namespace kxgpssolution

using namespace kxgpssolution;

const QString& KxGpsSolutionReader::PointKindKey()
{
    static const QString key = QStringLiteral("POINTKIND");
    return key;
}

const QString& KxGpsSolutionReader::DatesKey()
{
    static const QString key = QStringLiteral("DATES");
    return key;
}

void KxGpsSolutionReader::Register()
{
    // The list goes to the list file of the conversion (none handed to the table: no list).
    KxGPSfile::RegisterReader(kLeica, &ReadLeica, [](KxGPSfile& table, const KxGpsFormatOptions& options) {
        // Runs without a report too: a null pointer suppresses just the list, while the parked
        // columns still have to be reset.
        ReportAntennas(table, options, options.report ? table.GetReports() : nullptr);
    });
    KxGPSfile::RegisterReader(kGeoNap, &ReadSol);
    KxGPSfile::RegisterReader(kGePoS, &ReadSol);
}

bool KxGpsSolutionReader::ReadLeica(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options)
{
    QStringList lines;
    // A file whose lines cannot be read ends here with true and adds no rows.
    if (!ReadLines(path, lines)) return true;
    const int kind = options.values.value(PointKindKey()).toInt();
    // For any other kind the character is null and equals none of the codes '1' to '3', so the
    // info text stays empty.
    const QChar chosen = kind >= 1 && kind <= 3 ? QChar(u'0' + kind) : QChar();
    LeicaPending pending;
    pending.ResetValues();
    // The table may already hold rows of earlier files, so only the growth from here tells whether
    // this file gave a baseline.
    const std::int64_t first = table.GetCount();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = Cut(lines[i], kLeicaWidth);
        if (line.size() < 2 || line.at(0) != QLatin1Char('@')) continue;
        const QChar code = line.at(1);
        // Taken before the record is handled, since the branches below change both flags.
        const bool complete = pending.hasRef && pending.hasRover;
        if (code == QLatin1Char('#')) {
            if (complete && !StoreLeica(table, pending)) return false;
            // After a separator a new reference is needed too; an incomplete baseline is dropped
            // here without being stored.
            pending.hasRef = pending.hasRover = false;
            pending.ResetValues();
        } else if (code == QLatin1Char('1') || code == QLatin1Char('2') || code == QLatin1Char('3')) {
            if (code == chosen) pending.code = Field(line, 2, 8).trimmed();
        } else if (code == QLatin1Char('+') || (code == QLatin1Char('-') && pending.hasRef)) {
            // A new reference, and also a second rover without "@#", first stores the pending baseline: a
            // rover record never overwrites one that was complete.
            if (complete) {
                if (!StoreLeica(table, pending)) return false;
                // hasRef stays set, so a second rover record forms a baseline with the same
                // reference. ResetValues has cleared both antennas, so heights count for the
                // baseline whose records they follow.
                pending.hasRover = false;
                pending.ResetValues();
            }
            const QString name = Name(Field(line, 2, 16));
            if (code == QLatin1Char('+')) {
                pending.row.refName = name;
                ThreeNumbers(line, pending.row.ref);
                pending.hasRef = true;
            } else {
                pending.row.roverName = name;
                ThreeNumbers(line, pending.row.d);
                pending.hasRover = true;
            }
        } else if (code == QLatin1Char('-')) {
            // A rover without a reference is noted with its line number, counted from 1, and
            // skipped; the reading goes on.
            table.Feedback().Note(KxGPSfile::Module(),
                                  kxw::Format(KxGPSfile::Text(21309), path, static_cast<std::int64_t>(i + 1)));
        } else if (code == QLatin1Char('=')) {
            LeicaCovariance(line, pending);
        } else if (code == QLatin1Char(':')) {
            pending.refHeight = Number(line, 2, 17);
            pending.refOffset = Number(line, 19, 11);
        } else if (code == QLatin1Char(';')) {
            pending.roverHeight = Number(line, 2, 17);
            pending.roverOffset = Number(line, 19, 11);
        } else if (code == QLatin1Char('*')) {
            double start = 0.0;
            // If the text cannot be read as a time, the start stays "not given".
            if (DayNumber(line.mid(2).trimmed(), LeicaStartOrder(), start)) pending.row.start = start;
        }
    }
    // The last baseline may have no separator behind it and is stored here.
    if (pending.hasRef && pending.hasRover && !StoreLeica(table, pending)) return false;
    if (table.GetCount() == first) table.NoBaselines(path, 21350);
    return true;
}

void KxGpsSolutionReader::ReportAntennas(KxGPSfile& table, const KxGpsFormatOptions& options, KxReports* reports)
{
    const std::int64_t count = table.GetCount();
    if (reports && options.report && options.leicaReport) {
        // Sorts row numbers instead of rows, so the table keeps its order. The stable sort leaves
        // the rovers of one reference in table order, and equal names become neighbours, as the
        // grouping below needs.
        std::vector<std::int64_t> order(static_cast<std::size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::int64_t a, std::int64_t b) {
            return table.GetRow(a).refName < table.GetRow(b).refName;
        });
        // One baseline with both heights above -90 is enough for the list; an empty table gives
        // false and leads to the note.
        const bool any = std::any_of(order.begin(), order.end(), [&](std::int64_t i) {
            const KxGpsBaselineRow& row = table.GetRow(i);
            return row.heights[0] > -90.0 && row.heights[1] > -90.0;
        });
        if (!any) {
            table.Feedback().Note(KxGPSfile::Module(), KxGPSfile::Text(21310));
        } else {
            bool first = true;
            for (std::size_t k = 0; k < order.size(); ++k) {
                const KxGpsBaselineRow& row = table.GetRow(order[k]);
                // A change of name closes the list of the previous reference and opens a new one.
                // The reference fields come from the first row of the group.
                if (k == 0 || row.refName != table.GetRow(order[k - 1]).refName) {
                    if (k > 0) reports->OutputList(1);
                    reports->LoadTemplate(QStringLiteral("Gps.ReformatPlus"), first ? 1 : 0);
                    first = false;
                    reports->SetListValue(QStringLiteral("$NAMES"), row.refName);
                    reports->SetListValue(QStringLiteral("XWGS"), row.ref[0]);
                    reports->SetListValue(QStringLiteral("YWGS"), row.ref[1]);
                    reports->SetListValue(QStringLiteral("ZWGS"), row.ref[2]);
                    // Undoes the sum made by WithOffset: a height of 1.50 with offset 0.36 is
                    // stored as 1.86 and listed as 1.50 and 0.36 again.
                    reports->SetListValue(QStringLiteral("HEIGHTA"), row.heights[0] - row.ratio);
                    reports->SetListValue(QStringLiteral("OFFSETA"), row.ratio);
                    reports->SetListValue(QStringLiteral("$INFOA"), row.refInfo);
                }
                reports->SetListValue(QStringLiteral("$NAME"), row.roverName);
                reports->SetListValue(QStringLiteral("XDELTA"), row.d[0]);
                reports->SetListValue(QStringLiteral("YDELTA"), row.d[1]);
                reports->SetListValue(QStringLiteral("ZDELTA"), row.d[2]);
                reports->SetListValue(QStringLiteral("HEIGHT"), row.heights[1] - row.end);
                reports->SetListValue(QStringLiteral("OFFSET"), row.end);
                reports->SetListValue(QStringLiteral("$INFO"), row.roverInfo);
            }
            // The loop closes a group only when the next one begins, so the last group is written
            // here.
            reports->OutputList(1);
        }
    }
    // Must follow the listing, which still reads the offsets from these columns, and runs whether
    // or not a list was made.
    for (std::int64_t i = 0; i < count; ++i) {
        KxGpsBaselineRow& row = table.GetRowPtr(i);
        row.ratio = KxGPSfile::kNotGiven;
        row.end = row.start;
    }
}

bool KxGpsSolutionReader::ReadSol(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options)
{
    QStringList lines;
    if (!ReadLines(path, lines)) return true;
    qsizetype countEnd = 0;
    const std::int64_t n = CountStations(lines, countEnd);
    // One station forms no pair; this is reported as a file without baselines and not as a
    // refusal.
    if (n < 2) {
        table.NoBaselines(path, 21340);
        return true;
    }
    // Every pair needs three covariance lines: a count the file cannot hold is refused before anything is
    // reserved (a few bytes of a station count would otherwise ask for n² rows).
    const std::int64_t lineCount = lines.size();
    if (n > lineCount || n * (n - 1) / 2 > lineCount / 3) {
        table.ReportError(path, countEnd + 1, kxw::Format(KxGPSfile::Text(21461), n));
        return false;
    }
    qsizetype next = 0;
    const std::vector<SolStation> stations = ReadStations(lines, n, next);
    if (static_cast<std::int64_t>(stations.size()) < n) {
        table.ReportError(path, next + 1,
                          kxw::Format(KxGPSfile::Text(21462), n, static_cast<std::int64_t>(stations.size())));
        return false;
    }
    const std::int64_t pairs = n * (n - 1) / 2;
    // The earlier check used the whole file. Now that the end of the stations is known, the
    // covariance lines must fit behind them: 4 stations have 6 pairs and need 18 lines. This also
    // keeps the index into lines below within range.
    if (next + 3 * pairs > lineCount) {
        table.ReportError(path, lineCount, kxw::Format(KxGPSfile::Text(21461), n));
        return false;
    }
    const int index = FileIndex(table, path);
    const QVariantList dates = options.values.value(DatesKey()).toList();
    // A file not in the list, or one without an entry in the dates, gets 0 and so no time.
    const double date = index >= 0 ? dates.value(index).toDouble() : 0.0;
    // Holds the variance of each coordinate difference, var(k) + var(l) - 2 cov(k,l), three per
    // pair. The variances are added first and the covariances taken off in a second pass.
    std::vector<double> sums(static_cast<std::size_t>(3 * pairs));
    for (std::int64_t k = 0; k < n; ++k)
        for (std::int64_t l = k + 1; l < n; ++l)
            for (int c = 0; c < 3; ++c)
                sums[static_cast<std::size_t>(3 * PairRow(k, l, n) + c)] =
                    stations[static_cast<std::size_t>(k)].variance[c] +
                    stations[static_cast<std::size_t>(l)].variance[c];
    for (std::int64_t p = 0; p < pairs; ++p)
        for (int c = 0; c < 3; ++c) {
            // The covariance lines are taken in the order of PairRow, three per pair. Line c gives
            // the value of component c with itself, which moves 22 columns to the right per line:
            // 9, 31, 53.
            const QString& line = lines[next + 3 * p + c];
            sums[static_cast<std::size_t>(3 * p + c)] -= 2.0 * NumberExp(line, 9 + 22 * c, 22);
        }
    for (std::int64_t k = 0; k < n; ++k)
        for (std::int64_t l = k + 1; l < n; ++l) {
            const SolStation& ref = stations[static_cast<std::size_t>(k)];
            const SolStation& rover = stations[static_cast<std::size_t>(l)];
            KxGpsBaselineRow row;
            row.refName = ref.name;
            row.roverName = rover.name;
            const std::int64_t p = PairRow(k, l, n);
            for (int c = 0; c < 3; ++c) {
                row.ref[c] = ref.xyz[c];
                row.d[c] = rover.xyz[c] - ref.xyz[c];
                const double sum = sums[static_cast<std::size_t>(3 * p + c)];
                // With variances of 0.0005 each and a covariance of 0.0003 the sum is 0.0004 and
                // the sigma 0.02. A sum that is not positive gives 0 and not the root of a
                // negative number.
                row.s[c] = sum > 0.0 ? std::sqrt(sum) : 0.0;
            }
            if (date != 0.0) {
                row.start = date;
                row.end = date + kSolutionLength;
            }
            if (!table.AddBaseline(row)) return false;
        }
    return true;
}
