/*
 * Walks a byte stream record by record and turns the vectors between a reference station and its
 * rovers into baseline rows. Station, position, pair, vector and ratio records yield no rows
 * themselves: they set state or fill a block of rover rows, which goes to the table when the next
 * interval starts and at a regular or cut end. A vector carries no station numbers, so the latest
 * station and pair records decide where it lands, and the records must be taken strictly in file
 * order. A return of false stops the conversion; a reported problem alone does not.
 */
#include "gps/KxGpsTrimbleSsfReader.h"

#include "gps/KxGPSfile.h"
#include "gps/KxGpsBinaryReader.h"

#include "platform/KxFormat.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace KxGpsTrimbleSsfSteps
{
constexpr int kInterval = 0x70;
constexpr int kStation = 0x72;
constexpr int kPosition = 0x73;
constexpr int kPair = 0x75;
constexpr int kVector = 0x76;
constexpr int kRatio = 0x8B;
constexpr std::int64_t kHeader = 4;

/// Sigmas below this count as this for the weights of the mean (m): a sigma of 0 would weigh infinitely.
constexpr double kSmallestSigma = 1e-5;

// The weight is 1 at a sigma of 1 mm and falls with the square: 2 mm gives 0.25, 1 cm gives 0.01.
// A sigma of 0 counts as 1e-5 m and weighs 10000.
double Weight(double sigma)
{
    const double s = std::max(std::fabs(sigma), kSmallestSigma);
    return 1e-6 / (s * s);
}

/// The running weighted mean of `value` (weight so far `weight`) and `next` (weight `w`); the first value is taken
/// as it is.
double MeanOf(double value, double weight, double next, double w)
{
    // `weight` must be the sum before `w` is added, so the callers raise it after the call. A
    // weight of 0 marks an empty mean and keeps the placeholder in `value` out of it.
    return weight > 0.0 ? (weight * value + w * next) / (weight + w) : next;
}

double DayOf(const KxGpsBinaryReader& body, std::int64_t offset)
{
    KxTime time;
    time.SetTime(body.Int16(offset), body.Int16(offset + 2), body.Int16(offset + 4), body.Int16(offset + 6),
                 body.Int16(offset + 8), body.Int16(offset + 10));
    return time.GetTime(0);
}

bool AllFinite(const KxGpsBaselineRow& row)
{
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(row.ref[k]) || !std::isfinite(row.d[k]) || !std::isfinite(row.s[k])) return false;
    return std::isfinite(row.ratio) && std::isfinite(row.start) && std::isfinite(row.end) &&
           std::isfinite(row.heights[0]) && std::isfinite(row.heights[1]);
}

/// One rover of the interval block with the running weights of its mean.
struct BlockRow
{
    KxGpsBaselineRow row;
    std::array<double, 3> weights{};
    double timeWeight = 0.0;
    double ratioWeight = 0.0;
    double lastWeight = 0.0; ///< the weight of the last vector, for its ratio
};

// The state of one pass over one file. The table and the path are held by reference and must
// outlive the object; the counters and the current pair are not reset between calls of Read.
class Run
{
public:
    Run(KxGPSfile& table, const QString& path, int method) : m_table(table), m_path(path), m_method(method)
    {
        NewBlock();
    }

    /// False when the conversion must stop.
    bool Read(const KxGpsBinaryReader& bytes)
    {
        std::int64_t at = 0;
        while (at < bytes.Size()) {
            ++m_record;
            if (!bytes.Has(at, kHeader)) return Cut();
            // The masks make the signed 16-bit values unsigned: a length field of 0x8000 becomes
            // 32768 and meets the limit below, where -32768 would pass it and move `at` backwards.
            const int type = bytes.Int16(at) & 0xFFFF;
            const int length = bytes.Int16(at + 2) & 0xFFFF;
            if (length > KxGpsTrimbleSsfReader::kMaxBody) {
                m_table.ReportError(m_path, m_record,
                                    kxw::Format(QStringLiteral("Satz mit %d Byte Länge, mehr als %d Byte werden "
                                                               "nicht gelesen. Die Umsetzung wird abgebrochen."),
                                                length, KxGpsTrimbleSsfReader::kMaxBody));
                return false;
            }
            if (!bytes.Has(at + kHeader, length)) return Cut();
            if (!Take(type, bytes.Part(at + kHeader, length))) return false;
            at += kHeader + length;
        }
        return Finish();
    }

private:
    // A cut does not by itself stop the conversion: after the message the gathered block is
    // committed as at a regular end.
    bool Cut()
    {
        m_table.ReportError(m_path, m_record,
                            QStringLiteral("Die Datei endet innerhalb eines Satzes; der Rest wird nicht gelesen."));
        return Finish();
    }

    bool Finish()
    {
        if (!Commit()) return false;
        if (m_rows == 0) m_table.NoBaselines(m_path, KxGpsTrimbleSsfReader::kNoBaselinesHelp);
        return true;
    }

    bool Take(int type, const KxGpsBinaryReader& body)
    {
        switch (type) {
        case kInterval:
            return TakeInterval(body);
        case kStation:
            return TakeStation(body);
        case kPosition:
            TakePosition(body);
            return true;
        case kPair:
            // The pair stays in force until the next pair record. It sets m_onReference anew,
            // because a rover's station record may have cleared it and Target asks for it.
            m_from = body.Int16(2);
            m_to = body.Int16(4);
            m_onReference = m_from == 1;
            return true;
        case kVector:
            TakeVector(body);
            return true;
        case kRatio:
            TakeRatio(body);
            return true;
        default:
            return true;
        }
    }

    bool TakeInterval(const KxGpsBinaryReader& body)
    {
        // Until an interval with a value of at least 1 has come, interval records leave the block
        // as it is, so stations read ahead of it are kept.
        if (m_hadInterval && !Commit()) return false;
        m_intervalValue = body.Int16(10);
        m_start = DayOf(body, 36);
        m_end = DayOf(body, 54);
        // An end before the start is read as a duration: its hour, minute and second fields are
        // added to the start. 1 h 30 min gives 1/24 + 30/1440 = 0.0625 days.
        if (m_start > m_end)
            m_end = m_start + body.Int16(60) / 24.0 + body.Int16(62) / 1440.0 + body.Int16(64) / 86400.0;
        if (m_intervalValue >= 1) m_hadInterval = true;
        return true;
    }

    bool TakeStation(const KxGpsBinaryReader& body)
    {
        const int number = body.Int16(2);
        m_onReference = number == 1;
        QString name = body.Text(4, 12).trimmed();
        if (name.isEmpty()) name = body.Text(30, std::max<int>(0, body.Int16(28))).trimmed();
        const double height = body.Double(20);
        if (number == 1) {
            // The rovers of the block are not known yet, so the reference goes into all its rows.
            // NewBlock clears it again, so it holds for the current block alone.
            for (BlockRow& b : m_block) {
                b.row.refName = name;
                b.row.heights[0] = height;
            }
            return true;
        }
        if (number < 2) return true;
        if (number - 2 >= static_cast<int>(m_block.size())) return Oversized(number);
        BlockRow& b = m_block[static_cast<std::size_t>(number - 2)];
        b.row.roverName = name;
        b.row.heights[1] = height;
        // The highest station number decides how many rows Commit takes, not the count of station
        // records: station 4 makes it 3.
        m_roverCount = std::max(m_roverCount, number - 1);
        return true;
    }

    void TakePosition(const KxGpsBinaryReader& body)
    {
        if (!m_onReference) return;
        for (BlockRow& b : m_block)
            for (int k = 0; k < 3; ++k)
                b.row.ref[k] = body.Double(2 + 8 * k);
    }

    /// The block row the following vector and ratio belong to, or null when they are not used.
    BlockRow* Target()
    {
        // A vector is used only when the latest pair runs from station 1 to a rover within the
        // block and no rover's station record came in between. Stations 2 to 21 give rows 0 to 19.
        if (!m_onReference || m_from != 1 || m_to < 2 || m_to - 2 >= static_cast<int>(m_block.size())) return nullptr;
        return &m_block[static_cast<std::size_t>(m_to - 2)];
    }

    void TakeVector(const KxGpsBinaryReader& body)
    {
        BlockRow* b = Target();
        if (!b) return;
        KxGpsBaselineRow& row = b->row;
        // The plain method overwrites: of several vectors to one rover in an interval the last
        // remains. It passes over intervals with a value below 1.
        if (m_method == 0) {
            if (m_intervalValue < 1) return;
            for (int k = 0; k < 3; ++k) {
                row.d[k] = body.Double(2 + 8 * k);
                row.s[k] = body.Double(26 + 8 * k);
            }
            row.start = m_start;
            row.end = m_end;
            return;
        }
        double total = 0.0;
        // Each axis has its own running weight. Example: 10.000 m with sigma 1 mm (weight 1), then
        // 10.010 m with 2 mm (weight 0.25) give 12.5025 / 1.25 = 10.002 m; the sigma becomes the
        // weighted mean of both, 0.0015 / 1.25 = 0.0012 m.
        for (int k = 0; k < 3; ++k) {
            const double sigma = body.Double(26 + 8 * k);
            const double w = Weight(sigma);
            double& weight = b->weights[static_cast<std::size_t>(k)];
            row.d[k] = MeanOf(row.d[k], weight, body.Double(2 + 8 * k), w);
            row.s[k] = MeanOf(row.s[k], weight, sigma, w);
            weight += w;
            total += w;
        }
        row.start = MeanOf(row.start, b->timeWeight, m_start, total);
        row.end = MeanOf(row.end, b->timeWeight, m_end, total);
        b->timeWeight += total;
        b->lastWeight = total;
    }

    void TakeRatio(const KxGpsBinaryReader& body)
    {
        BlockRow* b = Target();
        if (!b) return;
        if (m_method == 0) {
            if (m_intervalValue >= 1) b->row.ratio = body.Double(26);
            return;
        }
        // The ratio of a mean: weighted like the vector it belongs to.
        const double w = b->lastWeight > 0.0 ? b->lastWeight : 1.0;
        b->row.ratio = MeanOf(b->row.ratio, b->ratioWeight, body.Double(26), w);
        b->ratioWeight += w;
    }

    /// A station beyond the block: the block's rows are kept, and the conversion stops with the reason.
    bool Oversized(int number)
    {
        m_roverCount = static_cast<int>(m_block.size());
        Commit();
        m_table.ReportError(
            m_path, m_record,
            kxw::Format(QStringLiteral("Station %d: Ein Beobachtungsintervall hat mehr als %d Rover; gelesen werden "
                                       "die ersten %d. Die Umsetzung wird abgebrochen."),
                        number, KxGpsTrimbleSsfReader::kBlockSize, KxGpsTrimbleSsfReader::kBlockSize));
        return false;
    }

    // Hands the gathered rows to the table and starts an empty block, weights included, so that no
    // mean runs on into the next interval. A row with a non-finite number is reported and left
    // out; false comes only from a table that refuses a row.
    bool Commit()
    {
        for (int i = 0; i < m_roverCount; ++i) {
            KxGpsBaselineRow row = m_block[static_cast<std::size_t>(i)].row;
            row.refInfo.clear();
            row.roverInfo.clear();
            if (!AllFinite(row)) {
                m_table.ReportError(m_path, m_record,
                                    kxw::Format(QStringLiteral("Der Vektor nach %s enthält ungültige Zahlen und wird "
                                                               "übergangen."),
                                                row.roverName));
                continue;
            }
            if (!m_table.AddBaseline(row)) return false;
            ++m_rows;
        }
        NewBlock();
        return true;
    }

    void NewBlock()
    {
        m_block.assign(KxGpsTrimbleSsfReader::kBlockSize, BlockRow{});
        m_roverCount = 0;
    }

    KxGPSfile& m_table;
    const QString& m_path;
    int m_method = 0;
    std::vector<BlockRow> m_block;
    int m_roverCount = 0;
    std::int64_t m_record = 0;
    std::int64_t m_rows = 0;
    bool m_hadInterval = false;
    int m_intervalValue = 0;
    double m_start = KxGPSfile::kNotGiven;
    double m_end = KxGPSfile::kNotGiven;
    bool m_onReference = false;
    int m_from = 0;
    int m_to = 0;
};
} // namespace KxGpsTrimbleSsfSteps

bool KxGpsTrimbleSsfReader::Read(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options)
{
    KxGpsBinaryReader bytes;
    // An unreadable file is reported and still returns true, so that it does not stop the
    // conversion.
    if (!bytes.Load(path)) {
        table.ReportError(path, 0, QStringLiteral("Die Datei kann nicht gelesen werden."));
        return true;
    }
    return Read(table, path, bytes, options.values.value(QLatin1String(kMethodKey)).toInt());
}

bool KxGpsTrimbleSsfReader::Read(KxGPSfile& table, const QString& path, const KxGpsBinaryReader& bytes, int method)
{
    KxGpsTrimbleSsfSteps::Run run(table, path, method == 1 ? 1 : 0);
    return run.Read(bytes);
}

void KxGpsTrimbleSsfReader::Register()
{
    for (unsigned type : {kSsfType, kSskType})
        KxGPSfile::RegisterReader(type, [](KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options) {
            return Read(table, path, options);
        });
}
