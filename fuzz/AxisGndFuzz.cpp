// The GND-Edit reader on any bytes, through a database whose rows the bytes give: each line "track direction kind
// type v0 v1 ..." is one element row of that track, direction (0 to 5) and kind (0 horizontal, 1 gradient, 2
// superelevation); a line "-" starts a new part. What it loads are alignments of horizontal elements with finite
// ends, their gaps in triples and one side per superelevation stretch; a load it refuses adds nothing.
#include "KxFuzzHost.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisFormats.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisGndFile.h"
#include "gnd/KxGNDFile.h"
#include "utilities/KxDecision.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
/// The database of the rows the bytes give.
class GndBytesDatabase : public KxGNDFile
{
public:
    using Key = std::tuple<QString, int, int>;
    // One element row: its type code and the numbers after it. A default row, type 0 without
    // values, serves as filler for separators and end points.
    struct Row
    {
        int type = 0;
        std::vector<double> values;
    };

    // Words that are no numbers convert to 0, so a line "T x y z" becomes a row of type 0 under
    // direction 0 and kind 0. Lines under four words, or with direction or kind out of range, are
    // skipped and leave the current key as it was.
    explicit GndBytesDatabase(const QByteArray& bytes)
    {
        Key last;
        for (const QByteArray& line : bytes.split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() == 1 && words.front() == "-") {
                // The new part goes to the key of the last accepted row. Before any such row that
                // is the default key, which gets no entry in m_tracks.
                m_data[last].emplace_back();
                continue;
            }
            if (words.size() < 4) continue;
            const int direction = words[1].toInt();
            const int kind = words[2].toInt();
            if (direction < 0 || direction > 5 || kind < 0 || kind > 2) continue;
            last = {QString::fromLatin1(words[0]), direction, kind};
            Row row{words[3].toInt(), {}};
            // At most eight values are kept, as many as the longest parameter query, GetEHParams,
            // asks for.
            for (qsizetype i = 4; i < words.size() && i < 12; ++i)
                row.values.push_back(words[i].toDouble());
            auto& parts = m_data[last];
            if (parts.empty()) parts.emplace_back();
            parts.back().push_back(row);
            // Rows of all three kinds count towards the same direction of their track; the range
            // check above keeps the index within 0 to 5.
            tagTRACKINFO& track = m_tracks[std::get<0>(last)];
            track.name = std::get<0>(last);
            ++track.counts[static_cast<std::size_t>(direction)];
        }
    }
    int LoadData(const QString&, int) override { return 1; }
    std::int64_t CollectTracks(std::vector<tagTRACKINFO>& tracks) override
    {
        for (const auto& [name, track] : m_tracks)
            tracks.push_back(track);
        return static_cast<std::int64_t>(tracks.size());
    }
    void GetElCoordSystems(QStringList& horizontal, QStringList& height) override
    {
        horizontal = {QString()};
        height = {QString()};
    }
    QString ComposeCSDescription(const QString& code, int) override { return code; }
    void SetParameters(const QString&, const QString&) override {}
    // Lays the parts of one key out as two lists of row ids, with -1 between parts in the elements
    // and a filler row at the same place in the points. On a fresh database, two parts of two rows
    // give elements 0, 1, -1, 3, 4 and points 0, 1, 2, 3, 4, 5. An unknown key leaves both lists
    // empty and the part count 0.
    std::int64_t CollectAlignment(tagALIGNMENT& record) override
    {
        record.points.clear();
        record.elements.clear();
        const auto found = m_data.find({record.trackName, record.direction, record.kind});
        if (found == m_data.end()) return record.partCount = 0;
        for (const auto& part : found->second) {
            if (!record.elements.empty()) {
                record.elements.push_back(-1);
                record.points.push_back(Add({}));
            }
            for (const Row& row : part) {
                const std::int64_t id = Add(row);
                record.elements.push_back(id);
                record.points.push_back(id);
            }
        }
        // The closing point makes the points one longer than the elements, so that the last
        // element has a point after it too.
        record.points.push_back(Add({}));
        return record.partCount = static_cast<std::int64_t>(found->second.size());
    }
    int GetELParams(std::int64_t, std::int64_t element, int, double values[7], QString texts[2]) override
    {
        return Answer(element, values, 7, texts);
    }
    // Here the element id is the third argument, while the other two queries take it second.
    int GetEHParams(std::int64_t, std::int64_t, std::int64_t element, double values[8], QString texts[2]) override
    {
        return Answer(element, values, 8, texts);
    }
    int GetEUParams(std::int64_t, std::int64_t element, int, double values[6], QString texts[2]) override
    {
        return Answer(element, values, 6, texts);
    }
    int Close(int) override { return 1; }

private:
    // Ids are positions in m_rows, which only grows, so ids handed out by earlier CollectAlignment
    // calls stay valid.
    std::int64_t Add(const Row& row)
    {
        m_rows.push_back(row);
        return static_cast<std::int64_t>(m_rows.size()) - 1;
    }
    // An id out of range, the separator -1 included, returns -1 and leaves the output untouched.
    // Values the row lacks are filled with 0, so a row of three values asked for seven yields four
    // zeros.
    int Answer(std::int64_t element, double* values, std::size_t count, QString texts[2]) const
    {
        if (element < 0 || element >= static_cast<std::int64_t>(m_rows.size())) return -1;
        const Row& row = m_rows[static_cast<std::size_t>(element)];
        for (std::size_t i = 0; i < count; ++i)
            values[i] = i < row.values.size() ? row.values[i] : 0.0;
        texts[0] = texts[1] = QString();
        return row.type;
    }

    // The rows by track, direction and kind, split into parts in input order.
    std::map<Key, std::vector<std::vector<Row>>> m_data;
    std::map<QString, tagTRACKINFO> m_tracks;
    std::vector<Row> m_rows;
};

/// Takes the systems as proposed.
class SystemsFeedback : public KxSilentFeedback
{
public:
    bool Decide(KxDecision&) override { return true; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The maker holds its own copy of the input and ignores the file name, so no file "fuzz.mdb"
    // is needed.
    KxGNDFile::SetMaker([input] { return std::make_unique<GndBytesDatabase>(input); });
    SystemsFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
    std::vector<KxAxisLoadAddition> additions;
    const int read = KxAxisGndFile().Read(QStringLiteral("fuzz.mdb"), nullptr, feedback, axes, additions);
    // The maker is set on the class, not on an object, so it is taken back before either return
    // and does not outlast this input.
    KxGNDFile::SetMaker(nullptr);
    if (!read) {
        kxfuzz::Require(axes.empty() == additions.empty(), "additions only beside alignments");
        host.ForgetReports();
        return 0;
    }
    kxfuzz::Require(axes.size() == additions.size(), "one addition per alignment");
    // The sizes required equal above let one index serve both lists.
    for (std::size_t a = 0; a < axes.size(); ++a) {
        const KxAxis& axis = *axes[a];
        kxfuzz::Require(axis.GetHzElementCount() > 0, "alignments with horizontal elements");
        kxfuzz::Require(additions[a].gaps.size() % 3 == 0, "station equations in triples");
        kxfuzz::Require(additions[a].superSides.size() == additions[a].superStations.size(),
                        "one side per superelevation stretch");
        for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
            KxPoint end;
            axis.GetHzElement(i)->GetEnd(&end);
            kxfuzz::Require(std::isfinite(end.x) && std::isfinite(end.y), "elements with finite ends");
        }
    }
    host.ForgetReports();
    return 0;
}
