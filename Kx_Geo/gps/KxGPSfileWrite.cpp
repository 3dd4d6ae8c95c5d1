// KxGPSfile: the writing stage - reference infos, names, grouping by reference point, the checks and the lines
// of the 8-file, written through a temporary file renamed over the target.

#include "gps/KxGPSfile.h"

#include "api/KxDatum.h"
#include "fieldrep/KxGpsDataFile.h"
#include "gps/KxGpsStation.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsSet.h"
#include "platform/KxClock.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace KxGPSfileWriteSteps
{
/// Below this a vector counts as zero (m).
constexpr double kZeroLength = 1e-4;
/// Sigmas are written at least this large (m).
constexpr double kMinSigma = 1e-5;
/// The shortest duration written (one minute, in days).
constexpr double kMinDuration = 0.0006944444444444444;
/// Antenna heights outside this range are reported (m).
constexpr double kMinHeight = -9.0;
constexpr double kMaxHeight = 99.0;

double Distance(const double a[3], const double b[3])
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

double Length(const double v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

/// The comment line of the 8-file.
QString Comment(const QString& text)
{
    return QStringLiteral("! ") + text;
}

/// The "!" head: who wrote the file when, then the column legend.
QStringList Head()
{
    const QString dashes = QLatin1Char('!') + QString(85, QLatin1Char('-'));
    KxTime now;
    // The suite's clock: the system's, or the fixed one of a generator that must write the same file every run.
    now.SetTime(static_cast<int64_t>(kxw::Clock::Current().SecondsSinceEpoch()));
    QStringList head{
        dashes,
        Comment(kxw::Format(KxGPSfile::Text(5609), QStringLiteral("KxGPSfile"), now.FormatDate(), now.FormatTime())),
        dashes};
    for (const QString& legend : KxGPSfile::Text(21332).split(QStringLiteral("\r\n")))
        head.push_back(Comment(legend));
    head.push_back(dashes);
    return head;
}

/// The line and CR LF in the ANSI code page.
void AppendLine(QByteArray& out, const QString& line)
{
    out += QByteArray::fromStdString(GetAnsiString(line));
    out += "\r\n";
}
} // namespace KxGPSfileWriteSteps

void KxGPSfile::TakeReferenceInfos()
{
    // The object info a rover line gives a point is also that point's info where it is a reference point; the
    // first rover line of the name with an info gives it.
    QHash<QString, QString> first;
    for (const KxGpsBaselineRow& row : m_rows)
        if (!row.roverInfo.isEmpty() && !first.contains(row.roverName)) first.insert(row.roverName, row.roverInfo);
    for (KxGpsBaselineRow& row : m_rows) {
        const auto it = first.constFind(row.refName);
        if (it != first.constEnd()) row.refInfo = *it;
    }
}

void KxGPSfile::ConvertPku(QString& name, QString& info) const
{
    const QString field = FieldName(name).rightJustified(kNameWidth, QLatin1Char(' '));
    char16_t buffer[kNameWidth];
    std::copy_n(field.utf16(), kNameWidth, buffer);
    std::unique_ptr<tag_OBJINFO> record = m_types->ObjInfoFromString(info, 0, 1);
    m_types->ConvertPointAndInfo(buffer, record.get(), 1);
    name = QString::fromUtf16(buffer, kNameWidth).trimmed();
    if (record) info = KxObjectTypes::ObjInfoToString(*record);
}

void KxGPSfile::PrepareNames(bool blankZeros, bool pku)
{
    ReportEqualFieldNames();
    if (pku && m_types && m_types->InitPkuConvert() != 0) {
        for (KxGpsBaselineRow& row : m_rows) {
            ConvertPku(row.refName, row.refInfo);
            ConvertPku(row.roverName, row.roverInfo);
        }
        return;
    }
    const auto prepare = [blankZeros](QString& name) {
        QString field = FieldName(name);
        if (blankZeros) {
            field = field.rightJustified(kNameWidth, QLatin1Char(' '));
            BlankLeadingZeros(field, kNameWidth);
        }
        name = field.trimmed();
    };
    for (KxGpsBaselineRow& row : m_rows) {
        prepare(row.refName);
        prepare(row.roverName);
    }
}

void KxGPSfile::ReportEqualFieldNames() const
{
    // Names longer than the field keep their last 16 characters; two that then agree would make one point.
    QHash<QString, QString> byField;
    QSet<QString> reported;
    const auto check = [&](const QString& name) {
        const QString trimmed = name.trimmed();
        if (trimmed.size() <= kNameWidth) return;
        const QString field = FieldName(trimmed);
        const auto it = byField.constFind(field);
        if (it == byField.constEnd()) {
            byField.insert(field, trimmed);
            return;
        }
        if (*it == trimmed || reported.contains(trimmed)) return;
        reported.insert(trimmed);
        Feedback().Note(Module(), kxw::Format(Text(21498), *it, trimmed, field));
    };
    for (const KxGpsBaselineRow& row : m_rows) {
        check(row.refName);
        check(row.roverName);
    }
    // A short name equal to the field of a long one is the same case.
    for (const KxGpsBaselineRow& row : m_rows)
        for (const QString* name : {&row.refName, &row.roverName}) {
            const QString trimmed = name->trimmed();
            if (trimmed.size() > kNameWidth || reported.contains(trimmed)) continue;
            const auto it = byField.constFind(trimmed);
            if (it == byField.constEnd()) continue;
            reported.insert(trimmed);
            Feedback().Note(Module(), kxw::Format(Text(21498), *it, trimmed, trimmed));
        }
}

std::vector<std::int64_t> KxGPSfile::SortedByReference(std::vector<std::int64_t>& groupEnds) const
{
    // The distinct names are sorted once; the rows then go into their name's place in one counting pass, which
    // keeps the order of the rows of one name.
    QHash<QString, std::int64_t> rankOf;
    QStringList names;
    for (const KxGpsBaselineRow& row : m_rows)
        if (!rankOf.contains(row.refName)) {
            rankOf.insert(row.refName, 0);
            names.push_back(row.refName);
        }
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return KxGpsStation::CompareName(a, b) < 0; });
    std::int64_t rank = -1;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i == 0 || KxGpsStation::CompareName(names[i - 1], names[i]) != 0) ++rank;
        rankOf[names[i]] = rank;
    }
    std::vector<std::int64_t> start(static_cast<std::size_t>(rank + 2), 0);
    std::vector<std::int64_t> rowRank(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        rowRank[i] = rankOf.value(m_rows[i].refName);
        ++start[static_cast<std::size_t>(rowRank[i] + 1)];
    }
    for (std::size_t r = 1; r < start.size(); ++r)
        start[r] += start[r - 1];
    groupEnds.assign(start.begin() + 1, start.end());
    std::vector<std::int64_t> order(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        order[static_cast<std::size_t>(start[static_cast<std::size_t>(rowRank[i])]++)] = static_cast<std::int64_t>(i);
    return order;
}

void KxGPSfile::WriteSourceComment(std::uint64_t file, bool newStation, const LineSink& put, QString& source) const
{
    const QString path = m_files.value(static_cast<qsizetype>(file));
    if (path == source && !newStation) return;
    if (newStation) put(KxGPSfileWriteSteps::Comment(QStringLiteral(".")));
    put(KxGPSfileWriteSteps::Comment(Text(newStation ? 21307 : 21308) + QFileInfo(path).fileName()));
    source = path;
}

QString KxGPSfile::FormatBaseline(const KxGpsBaselineRow& row) const
{
    using namespace KxGPSfileWriteSteps;
    KxGpsTarget t;
    t.name = row.roverName;
    t.objInfo = row.roverInfo;
    t.flags = kxGpsVector | kxGpsSigmas;
    std::copy_n(row.d, 3, t.d);
    for (int c = 0; c < 3; ++c)
        t.s[c] = std::max(row.s[c], kMinSigma);
    if (IsGiven(row.ratio)) {
        t.flags |= kxGpsRatio;
        t.ratio = row.ratio;
    }
    if (IsGiven(row.start)) {
        t.flags |= kxGpsStart;
        t.start = row.start;
        if (IsGiven(row.end) && row.end > row.start) {
            t.flags |= kxGpsDuration;
            t.duration = std::max(row.end - row.start, kMinDuration);
        }
    }
    if (IsGiven(row.heights[0]) && IsGiven(row.heights[1])) {
        t.flags |= kxGpsHeights;
        std::copy_n(row.heights, 2, t.heights);
    }
    for (const double height : row.heights)
        if (IsGiven(height) && (height < kMinHeight || height > kMaxHeight))
            Feedback().Note(Module(), kxw::Format(Text(21316), row.refName, row.roverName, height));
    bool active = true;
    if (KxGpsStation::CompareName(row.roverName, row.refName) == 0) {
        Feedback().Note(Module(), kxw::Format(Text(21312), row.refName));
        active = false;
    }
    const double length = Length(row.d);
    if (length < kZeroLength) {
        Feedback().Note(Module(), kxw::Format(Text(21313), row.refName, row.roverName));
        active = false;
    }
    const double sigma = Length(row.s);
    if (sigma > SigmaLimit(length))
        Feedback().Note(Module(), kxw::Format(Text(21314), row.refName, row.roverName, sigma));
    const QString line = KxGpsDataFile::FormatTarget(t);
    return active ? line : QLatin1Char('!') + line;
}

void KxGPSfile::WriteGroup(std::vector<std::int64_t>::iterator first, std::vector<std::int64_t>::iterator last,
                           const LineSink& put, QString& source)
{
    using namespace KxGPSfileWriteSteps;
    for (auto f = first; f != last;) {
        const KxGpsBaselineRow& head = GetRow(*f);
        // The rows whose reference position lies within the split radius of the first make one station.
        const auto blockEnd = std::stable_partition(
            f + 1, last, [&](std::int64_t i) { return Distance(GetRow(i).ref, head.ref) < kSplitRadius; });
        std::stable_sort(f, blockEnd, [this](std::int64_t a, std::int64_t b) {
            return KxGpsStation::CompareName(GetRow(a).roverName, GetRow(b).roverName) < 0;
        });
        KxObsSet mean[3];
        for (auto it = f; it != blockEnd; ++it)
            for (int c = 0; c < 3; ++c)
                mean[c].Add(GetRow(*it).ref[c], 1.0);
        const double spread = std::hypot(mean[0].GetMeanSigma(), mean[1].GetMeanSigma(), mean[2].GetMeanSigma());
        const KxGpsBaselineRow& station = GetRow(*f);
        if (spread > kSpreadLimit) Feedback().Note(Module(), kxw::Format(Text(21315), station.refName, spread));
        KxGpsStationRecord record{station.refName, station.refInfo, 0, 0, 0, 0};
        const double x = mean[0].GetMean(), y = mean[1].GetMean(), z = mean[2].GetMean();
        if (KxDatum::CheckWgsCoords(x, y, z) == 1) record = {station.refName, station.refInfo, kxGpsVector, x, y, z};
        WriteSourceComment(station.file, true, put, source);
        put(KxGpsDataFile::FormatStation(record));
        for (auto it = f; it != blockEnd; ++it) {
            const KxGpsBaselineRow& row = GetRow(*it);
            WriteSourceComment(row.file, false, put, source);
            put(FormatBaseline(row));
        }
        if (blockEnd != last)
            Feedback().Note(Module(),
                            kxw::Format(Text(21315), station.refName, Distance(GetRow(*blockEnd).ref, station.ref)));
        f = blockEnd;
    }
}

QStringList KxGPSfile::FormatStandard(unsigned type, const KxGpsFormatOptions& options)
{
    QStringList lines;
    ForEachLine(type, options.pku, [&lines](const QString& line) { lines.push_back(line); });
    return lines;
}

void KxGPSfile::ForEachLine(unsigned type, bool pku, const LineSink& put)
{
    if (m_rows.empty()) return;
    TakeReferenceInfos();
    PrepareNames(BlanksZeros(type), pku);
    std::vector<std::int64_t> groupEnds;
    std::vector<std::int64_t> order = SortedByReference(groupEnds);
    QString source;
    auto first = order.begin();
    for (const std::int64_t end : groupEnds) {
        const auto last = order.begin() + end;
        WriteGroup(first, last, put, source);
        first = last;
    }
}

bool KxGPSfile::WriteStandard(unsigned type, const KxGpsFormatOptions& options)
{
    using namespace KxGPSfileWriteSteps;
    if (m_rows.empty() || options.target.isEmpty()) return false;
    QByteArray chunk;
    if (options.append && QFile::exists(options.target)) {
        QFile old(options.target);
        if (!old.open(QIODevice::ReadOnly)) return false;
        chunk = old.readAll();
        if (!chunk.isEmpty() && !chunk.endsWith('\n')) chunk += "\r\n";
    }
    // Written through a temporary file renamed over the target: a failed write leaves the old file as it was.
    QSaveFile file(options.target);
    if (!file.open(QIODevice::WriteOnly)) return false;
    constexpr qsizetype kChunk = 1 << 20;
    bool ok = true;
    const auto put = [&](const QString& line) {
        AppendLine(chunk, line);
        if (chunk.size() < kChunk) return;
        ok = ok && file.write(chunk) == chunk.size();
        chunk.resize(0);
    };
    if (options.head)
        for (const QString& line : Head())
            put(line);
    ForEachLine(type, options.pku, put);
    ok = ok && file.write(chunk) == chunk.size();
    if (!ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
