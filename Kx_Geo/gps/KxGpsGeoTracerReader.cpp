// KxGpsGeoTracerReader: the driver of the four types and the binary files (PPF, SUM).

#include "gps/KxGpsGeoTracerReader.h"

#include "gps/KxGPSfile.h"
#include "gps/KxGpsBinaryReader.h"

#include "platform/KxFormat.h"
#include "utilities/KxTime.h"

#include <QFileInfo>
#include <cmath>

namespace KxGpsGeoTracerBinary
{
constexpr std::int64_t kPpfRecord = 136;
constexpr std::int64_t kSumRecord = 206;

QString CutText()
{
    return QStringLiteral("Die Datei endet innerhalb eines Satzes; der Rest wird nicht gelesen.");
}

// A variance of zero, below zero or not a number gives 0, so it passes AllFinite; an infinite one
// stays infinite and makes the record drop out there.
double Sigma(double variance)
{
    return variance > 0.0 ? std::sqrt(variance) : 0.0;
}

// Times and antenna heights are not tested, only what enters the geometry and the ratio.
bool AllFinite(const KxGpsBaselineRow& row)
{
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(row.ref[k]) || !std::isfinite(row.d[k]) || !std::isfinite(row.s[k])) return false;
    return std::isfinite(row.ratio);
}

QString NotFiniteText()
{
    return QStringLiteral("Der Satz enthält ungültige Zahlen und wird übergangen.");
}

/// One PPF record at `at` (the ratio float after it for kind 2); false when the file ends inside it.
bool PpfRow(const KxGpsBinaryReader& bytes, std::int64_t at, KxGpsBaselineRow& row, std::int64_t& size)
{
    if (!bytes.Has(at, kPpfRecord)) return false;
    // Offsets are relative to this record, but the part ends after 136 bytes; the optional ratio
    // lies behind it and is therefore read from the whole file's bytes.
    const KxGpsBinaryReader r = bytes.Part(at, kPpfRecord);
    const bool withRatio = r.Int16(16) == 2;
    size = kPpfRecord + (withRatio ? 4 : 0);
    if (withRatio && !bytes.Has(at + kPpfRecord, 4)) return false;
    row = KxGpsBaselineRow();
    row.refName = r.Text(20, 8).trimmed();
    row.roverName = r.Text(58, 6).trimmed();
    for (int k = 0; k < 3; ++k) {
        row.ref[k] = r.Double(32 + 8 * k);
        row.d[k] = r.Double(64 + 8 * k);
    }
    // Counted in doubles from offset 88 these are elements 0, 3 and 5, the places of the diagonal
    // in an upper triangle stored row by row.
    row.s[0] = Sigma(r.Double(88));
    row.s[1] = Sigma(r.Double(112));
    row.s[2] = Sigma(r.Double(128));
    if (withRatio) row.ratio = bytes.Float(at + kPpfRecord);
    // Day 1 of the year is 1 January, hence the minus 1: day 32 gives 1 February. No time of day
    // is read, so start and end are the same.
    row.start = row.end = static_cast<double>(KxTime::DayNumber(r.Int16(28), 1, 1)) + r.Int16(30) - 1.0;
    return true;
}

/// The solution of one SUM record with its sigma length and times in GPS seconds.
struct Solution
{
    KxGpsBaselineRow row;
    double length = 0.0;
};

// Start and end are left in GPS seconds so that solutions can be averaged; FinishGpsRows turns
// them into day numbers later.
Solution SumSolution(const KxGpsBinaryReader& r)
{
    Solution s;
    s.row.refName = r.Text(6, 8).trimmed();
    s.row.roverName = r.Text(14, 8).trimmed();
    for (int k = 0; k < 3; ++k) {
        s.row.ref[k] = r.Double(22 + 8 * k);
        s.row.d[k] = r.Double(46 + 8 * k);
    }
    s.row.s[0] = Sigma(r.Double(70));
    s.row.s[1] = Sigma(r.Double(86));
    s.row.s[2] = Sigma(r.Double(110));
    s.row.ratio = r.Double(170);
    s.row.start = r.Int32(178);
    s.row.end = r.Int32(182);
    // One figure for the quality of all three axes, which AddBest compares: sigmas of 0.003, 0.004
    // and 0.012 give 0.013.
    s.length = std::hypot(s.row.s[0], s.row.s[1], s.row.s[2]);
    return s;
}

/// Sigmas below this count as this for the weights of the mean (m): a sigma of 0 would weigh infinitely.
constexpr double kSmallestSigma = 1e-5;

// Scaled so that a sigma of 1 mm weighs 1 and one of 2 mm weighs 0.25; the lower limit caps the
// weight at 10000.
double Weight(double sigma)
{
    const double s = std::max(sigma, kSmallestSigma);
    return 1e-6 / (s * s);
}

// Running mean, so no list of solutions is kept: 10 with weight 1 and a next value of 13 with
// weight 0.5 give 16.5 / 1.5 = 11. With no weight so far the next value is taken as it is.
double MeanOf(double value, double weight, double next, double w)
{
    return weight > 0.0 ? (weight * value + w * next) / (weight + w) : next;
}

/// The solutions of one pair of names, as the best one or their weighted mean.
class Pair
{
public:
    explicit Pair(int method) : m_method(method) {}

    bool IsPair(const Solution& s) const
    {
        return m_open && s.row.refName == m_refName && s.row.roverName == m_roverName;
    }
    // Starts from a fresh object so that no count, weight or best solution of the previous pair
    // carries over. It does not add s; the caller does that, and only if the ratio is good enough.
    void Open(const Solution& s)
    {
        *this = Pair(m_method);
        m_open = true;
        m_refName = s.row.refName;
        m_roverName = s.row.roverName;
    }
    void Add(const Solution& s)
    {
        if (m_method == 0)
            AddBest(s);
        else
            AddMean(s);
        // Counted last, because both ways of adding use a count of 0 to recognise the first
        // solution.
        ++m_count;
    }
    bool HasRow() const { return m_open && m_count > 0; }
    const KxGpsBaselineRow& Row() const { return m_best.row; }

private:
    void AddBest(const Solution& s)
    {
        // Of two equal lengths the earlier solution stays.
        if (m_count == 0 || s.length < m_best.length) m_best = s;
    }
    void AddMean(const Solution& s)
    {
        KxGpsBaselineRow& m = m_best.row;
        // Copies the names and all fields that are not averaged; the means below then start from
        // weight 0.
        if (m_count == 0) m = s.row;
        double total = 0.0;
        for (int k = 0; k < 3; ++k) {
            const double w = Weight(s.row.s[k]);
            double& weight = m_weights[k];
            m.ref[k] = MeanOf(m.ref[k], weight, s.row.ref[k], w);
            m.d[k] = MeanOf(m.d[k], weight, s.row.d[k], w);
            // This is the mean of the sigmas, not the sigma of the mean: 1 mm and 2 mm give (1 +
            // 0.25 * 2) / 1.25 = 1.2 mm.
            m.s[k] = MeanOf(m.s[k], weight, s.row.s[k], w);
            weight += w;
            total += w;
        }
        // Ratio and times have no sigma of their own and use the sum of the three axis weights.
        // Their weight may grow only after all three are updated.
        m.ratio = MeanOf(m.ratio, m_timeWeight, s.row.ratio, total);
        m.start = MeanOf(m.start, m_timeWeight, s.row.start, total);
        m.end = MeanOf(m.end, m_timeWeight, s.row.end, total);
        m_timeWeight += total;
    }

    int m_method = 0;
    bool m_open = false;
    QString m_refName, m_roverName;
    int m_count = 0;
    Solution m_best;
    double m_weights[3] = {0, 0, 0};
    double m_timeWeight = 0.0;
};

/// The common end of SUM and POS files: ratios limited, GPS seconds as day numbers, no antenna heights.
void FinishGpsRows(KxGPSfile& table, std::int64_t first)
{
    const double zone = KxTime::GetZone();
    for (std::int64_t i = first; i < table.GetCount(); ++i) {
        KxGpsBaselineRow& row = table.GetRowPtr(i);
        row.ratio = std::min(row.ratio, KxGpsGeoTracerReader::kMaxRatio);
        for (double* t : {&row.start, &row.end}) {
            KxTime time;
            time.SetGpsTime(*t, zone);
            *t = time.GetTime(0);
        }
        row.heights[0] = row.heights[1] = KxGPSfile::kNotGiven;
    }
}
} // namespace KxGpsGeoTracerBinary

// Records vary in length, so one that is cut off ends the reading, while one with invalid numbers
// is merely skipped. There is no test against the minimum ratio here.
bool KxGpsGeoTracerReader::ReadPpf(KxGPSfile& table, const QString& path, const KxGpsBinaryReader& bytes)
{
    using namespace KxGpsGeoTracerBinary;
    std::int64_t rows = 0, record = 0;
    for (std::int64_t at = 0; at < bytes.Size();) {
        ++record;
        KxGpsBaselineRow row;
        std::int64_t size = 0;
        if (!PpfRow(bytes, at, row, size)) {
            table.ReportError(path, record, CutText());
            break;
        }
        // Moves on before the number check; otherwise its continue would read the same record
        // again without end.
        at += size;
        if (!AllFinite(row)) {
            table.ReportError(path, record, NotFiniteText());
            continue;
        }
        if (!table.AddBaseline(row)) return false;
        ++rows;
    }
    if (rows == 0) table.NoBaselines(path, KxGpsGeoTracerReader::kNoBaselinesHelp);
    return true;
}

// Merges solutions of the same two names as long as no other pair comes between them: A-B, A-B,
// C-D, A-B can give three rows. A pair is written when the next one begins or the file ends.
bool KxGpsGeoTracerReader::ReadSum(KxGPSfile& table, const QString& path, const KxGpsBinaryReader& bytes, int method)
{
    using namespace KxGpsGeoTracerBinary;
    const std::int64_t first = table.GetCount();
    Pair pair(method == 1 ? 1 : 0);
    // True also when there is nothing to write, as before the first pair or when no solution of
    // the pair passed the ratio test; false only when the table refuses the row.
    const auto close = [&]() { return !pair.HasRow() || table.AddBaseline(pair.Row()); };
    std::int64_t record = 0;
    for (std::int64_t at = 0; at < bytes.Size(); at += kSumRecord) {
        ++record;
        if (!bytes.Has(at, kSumRecord)) {
            table.ReportError(path, record, CutText());
            break;
        }
        const KxGpsBinaryReader r = bytes.Part(at, kSumRecord);
        // Records of another kind are passed over silently and do not end the current pair.
        if (!r.Begins(0, "BASE")) continue;
        const Solution s = SumSolution(r);
        if (!AllFinite(s.row)) {
            table.ReportError(path, record, NotFiniteText());
            continue;
        }
        if (!pair.IsPair(s)) {
            if (!close()) return false;
            pair.Open(s);
        }
        if (s.row.ratio > table.GetMinimumRatio()) pair.Add(s);
    }
    // The last pair has no successor to trigger its output, and it must be in the table before the
    // times are converted.
    if (!close()) return false;
    FinishGpsRows(table, first);
    if (table.GetCount() == first) table.NoBaselines(path, KxGpsGeoTracerReader::kNoBaselinesHelp);
    return true;
}

// An unreadable file is reported and still returns true; false comes from a refused row or a
// declined question.
bool KxGpsGeoTracerReader::Read(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options, unsigned type)
{
    // A missing method counts as 0: the best solution for SUM files, event epochs for position
    // lists.
    const int method = options.values.value(QLatin1String(kMethodKey)).toInt();
    if (type == kPpfType || type == kSumType) {
        KxGpsBinaryReader bytes;
        if (!bytes.Load(path)) {
            table.ReportError(path, 0, QStringLiteral("Die Datei kann nicht gelesen werden."));
            return true;
        }
        return type == kPpfType ? ReadPpf(table, path, bytes) : ReadSum(table, path, bytes, method);
    }
    QStringList lines;
    if (!ReadLines(path, lines)) {
        table.ReportError(path, 0, QStringLiteral("Die Datei kann nicht gelesen werden."));
        return true;
    }
    if (type == kListingType) return ReadListing(table, path, lines);
    const QVariantList weeks = options.values.value(QLatin1String(kWeeksKey)).toList();
    // The weeks run parallel to the table's file list, so the path's place there selects the week;
    // without an entry the default week applies.
    const qsizetype index = table.GetFiles().indexOf(path);
    const double week = index >= 0 && index < weeks.size() ? weeks[index].toDouble() : kDefaultWeek;
    if (method == 1) return ReadPos(table, path, lines, nullptr, method, week);
    // The event file beside the position list: extension EVT, in any case of letters.
    const QFileInfo pos(path);
    QStringList events;
    // completeBaseName removes only the last extension, so a.b.pos looks for a.b.EVT.
    const QString exact = pos.path() + QLatin1Char('/') + pos.completeBaseName() + QStringLiteral(".EVT");
    const QString lower = pos.path() + QLatin1Char('/') + pos.completeBaseName() + QStringLiteral(".evt");
    const bool found = ReadLines(QFileInfo(exact).isFile() ? exact : lower, events);
    return ReadPos(table, path, lines, found ? &events : nullptr, method, week);
}

void KxGpsGeoTracerReader::Register()
{
    // The type is captured by value, since the loop variable no longer exists when the reader is
    // called.
    for (unsigned type : {kPpfType, kSumType, kPosType, kListingType})
        KxGPSfile::RegisterReader(type,
                                  [type](KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options) {
                                      return Read(table, path, options, type);
                                  });
}
