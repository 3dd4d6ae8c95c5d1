// KxGpsData: the native GNSS baseline file (the 8-file) - loading, reading, saving and writing.

#include "gps/KxGpsData.h"

#include "fieldrep/KxGpsType.h"
#include "fieldrep/KxGpsDataFile.h"
#include "gps/KxGpsDataTexts.h"
#include "gps/KxGpsSaveDecision.h"
#include "obs/KxObsPoints.h"
#include "platform/KxClock.h"
#include "platform/KxFormat.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <QFile>
#include <QMultiHash>
#include <QSaveFile>
#include <string>

namespace kxgpsfiles
{
/// The file's text: UTF-8 after a byte-order mark, else the ANSI code page.
QString DecodeText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    if (bytes.isEmpty()) return QString();
    std::u16string text(static_cast<size_t>(bytes.size()), u'\0');
    CodePage2Unicode(bytes.constData(), text.data(), kCodePageAnsi, static_cast<int>(bytes.size()));
    return QString::fromStdU16String(text);
}

/// Appends the line and CR LF in the encoding (1 UTF-8, else the ANSI code page); ASCII lines are copied as they
/// are.
void AppendLine(QByteArray& out, const QString& line, int encoding)
{
    const qsizetype at = out.size();
    out.resize(at + line.size());
    char* to = out.data() + at;
    bool ascii = true;
    for (qsizetype i = 0; i < line.size() && ascii; ++i) {
        const char16_t c = line[i].unicode();
        ascii = c < 0x80;
        to[i] = static_cast<char>(c);
    }
    if (!ascii) {
        out.resize(at);
        out += encoding == 1 ? line.toUtf8() : QByteArray::fromStdString(GetAnsiString(line));
    }
    out += "\r\n";
}

/// The "!" head: who wrote the file when, then the column legend.
QStringList Head(const QString& program)
{
    const QString dashes = QLatin1Char('!') + QString(85, QLatin1Char('-'));
    KxTime now;
    // The suite's clock: the system's, or the fixed one of a generator that must write the same file every run.
    now.SetTime(static_cast<int64_t>(kxw::Clock::Current().SecondsSinceEpoch()));
    QStringList head{dashes,
                     QStringLiteral("! ") + kxw::Format(kxgps::Text(5609),
                                                        program + now.Format(QStringLiteral(" %2m/%y")),
                                                        now.FormatDate(), now.FormatTime()),
                     dashes};
    for (const QString& legend : kxgps::Text(21332).split(QStringLiteral("\r\n")))
        head.push_back(QStringLiteral("! ") + legend);
    head.push_back(dashes);
    return head;
}

/// The key of a station name in the lookup of held stations.
QString NameKey(const QString& name)
{
    return name.trimmed().toUpper();
}

/// The station under construction while reading.
struct PendingStation
{
    bool open = false;
    KxGpsStation station;
};
} // namespace kxgpsfiles

bool KxGpsData::CheckLoad(KxFeedback& feedback)
{
    if (m_points && !m_points->HasUniqueNames()) return false;
    if (m_stations.isEmpty()) return true;
    const std::int64_t answer = feedback.Ask(Module(), 21320, 1055, 0, kxgps::Text(21303), GetStationCount());
    switch (answer) {
    case 1:
        RemoveAll();
        return true;
    case -2:
        if (!Save(feedback)) return false;
        RemoveAll();
        return true;
    case -3:
        return true;
    default:
        return false;
    }
}

bool KxGpsData::LoadFile(const QString& path, KxFeedback& feedback)
{
    if (!ReadFile(path, feedback)) return false;
    SortStations();
    AssignIndices();
    m_fileName = path;
    m_positionsValid = false;
    SetModified(1);
    return true;
}

bool KxGpsData::ReadFile(const QString& path, KxFeedback& feedback)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const double size = std::max<double>(1, static_cast<double>(file.size()));
    const bool utf8 = file.peek(3) == QByteArray("\xEF\xBB\xBF");
    if (utf8) file.skip(3);
    kxgpsfiles::PendingStation pending;
    QString reference; // the name of the station under construction, trimmed
    // The held stations by name, so that the test for an equal station does not scan the list.
    QMultiHash<QString, qsizetype> held;
    for (qsizetype i = 0; i < m_stations.size(); ++i)
        held.insert(kxgpsfiles::NameKey(m_stations[i].GetName()), i);
    std::int64_t added = 0;
    const auto finish = [&]() {
        const bool open = pending.open;
        pending.open = false;
        if (!open || pending.station.GetTargetCount() == 0) return;
        const QString key = kxgpsfiles::NameKey(pending.station.GetName());
        for (auto it = held.constFind(key); it != held.constEnd() && it.key() == key; ++it)
            if (m_stations[it.value()].IsEqual(&pending.station, false)) return;
        held.insert(key, m_stations.size());
        m_stations.push_back(std::move(pending.station));
        ++added;
    };
    std::int64_t lineNumber = 0;
    const auto take = [&](std::string_view view) {
        ++lineNumber;
        KxGpsDataFile::Line line = KxGpsDataFile::Parse(view, utf8);
        if (line.kind == KxGpsDataFile::Kind::Empty) return;
        if (line.numberError) {
            feedback.Note(Module(), kxw::Format(kxgps::Text(5606), path, lineNumber));
            return;
        }
        if (line.kind == KxGpsDataFile::Kind::Station) {
            finish();
            line.station.flags &= ~static_cast<std::uint32_t>(kxGpsRefLine);
            pending.station = KxGpsStation(m_points, line.station);
            pending.open = true;
            reference = pending.station.GetName().left(16).trimmed();
            return;
        }
        if (!pending.open || (line.target.flags & kxGpsVector) != kxGpsVector) return;
        if (line.target.Length() < 1e-4) {
            feedback.Note(Module(), kxw::Format(kxgps::Text(21313), reference, line.target.name.left(16).trimmed()));
            return;
        }
        if (KxGpsStation::CompareName(line.target.name, reference) == 0) {
            feedback.Note(Module(), kxw::Format(kxgps::Text(21312), reference));
            return;
        }
        pending.station.AppendTarget(std::move(line.target));
    };
    // The file is read in chunks; a line that runs over a chunk's end waits for the next one.
    constexpr qint64 kReadChunk = 4 << 20;
    QByteArray buffer;
    for (;;) {
        const QByteArray chunk = file.read(kReadChunk);
        const bool last = chunk.isEmpty();
        buffer += chunk;
        const std::string_view text(buffer.constData(), static_cast<std::size_t>(buffer.size()));
        std::size_t at = 0;
        for (;;) {
            std::size_t end = text.find('\n', at);
            if (end == std::string_view::npos) {
                if (!last || at >= text.size()) break;
                end = text.size();
            }
            std::string_view view = text.substr(at, end - at);
            if (!view.empty() && view.back() == '\r') view.remove_suffix(1);
            take(view);
            at = end + 1;
        }
        buffer.remove(0, static_cast<qsizetype>(std::min<std::size_t>(at, text.size())));
        if (last) break;
        if (!feedback.Progress(100.0 * static_cast<double>(file.pos()) / size)) {
            feedback.EndProgress();
            return false;
        }
    }
    finish();
    feedback.EndProgress();
    if (added == 0) feedback.Ask(Module(), 0, 1050, 0, 1004u);
    return true;
}

bool KxGpsData::CheckSave() const
{
    return m_stations.isEmpty() || !m_points || m_points->HasUniqueNames();
}

bool KxGpsData::Save(KxFeedback& feedback)
{
    if (!CheckSave()) return false;
    const QString proposed = !m_fileName.isEmpty() ? m_fileName : m_proposer ? m_proposer() : QString();
    const KxGpsType types;
    KxGpsSaveDecision decision(kxgps::Text(KxGpsSaveDecision::kTitle), proposed, types.GetFilterDesc(0),
                               types.GetFilter(0));
    if (!feedback.Decide(decision) || decision.path.isEmpty()) return false;
    return SaveFile(decision.path, decision.mode == KxGpsSaveDecision::kAppend ? 1 : 0, feedback);
}

bool KxGpsData::SaveFile(const QString& path, int mode, KxFeedback& feedback)
{
    m_fileName = path;
    UpdateNames(false, feedback);
    SortStations();
    if (!WriteFile(path, mode, feedback)) return false;
    SetModified(0);
    return true;
}

void KxGpsData::ForEachLine(KxFeedback& feedback, const std::function<bool(const QString&)>& put) const
{
    if (m_comments)
        for (const QString& line : kxgpsfiles::Head(m_program))
            if (!put(line)) return;
    bool cut = false;
    const auto check = [&](const QString& name) {
        if (cut) feedback.Note(Module(), kxw::Format(kxgps::Text(5607), name.trimmed(), KxGpsDataFile::kLineLength));
    };
    for (const KxGpsStation& s : m_stations) {
        if (s.GetTargetCount() == 0) continue;
        const QString head = KxGpsDataFile::FormatStation(s.GetData(), &cut);
        check(s.GetName());
        if (!put(head)) return;
        for (const KxGpsTarget& t : s.GetTargets()) {
            const QString line = KxGpsDataFile::FormatTarget(t, &cut);
            check(t.name);
            if (!put(line)) return;
        }
    }
}

QStringList KxGpsData::FormatLines(KxFeedback& feedback) const
{
    QStringList lines;
    ForEachLine(feedback, [&lines](const QString& line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

bool KxGpsData::WriteFile(const QString& path, int mode, KxFeedback& feedback) const
{
    if (m_stations.isEmpty()) return true;
    QByteArray existing;
    if (mode == 1 && QFile::exists(path)) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly)) return false;
        existing = old.readAll();
        if (!existing.isEmpty() && !existing.endsWith('\n')) existing += "\r\n";
    }
    if (existing.isEmpty() && m_encoding == 1) existing = "\xEF\xBB\xBF";
    // Written through a temporary file renamed over the target: a failed write leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(existing) != existing.size()) return false;
    constexpr qsizetype kChunk = 1 << 20;
    QByteArray chunk;
    chunk.reserve(kChunk + 2 * KxGpsDataFile::kLineLength);
    bool ok = true;
    const auto flush = [&] {
        ok = ok && file.write(chunk) == chunk.size();
        chunk.resize(0);
        return ok;
    };
    ForEachLine(feedback, [&](const QString& line) {
        kxgpsfiles::AppendLine(chunk, line, m_encoding);
        return chunk.size() < kChunk || flush();
    });
    if (!flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
