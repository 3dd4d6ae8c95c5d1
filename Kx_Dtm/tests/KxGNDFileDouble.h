#pragma once
// KxGNDFileDouble: a GND-Edit database for tests behind the reader's interface (KxGNDFile). The test fills tracks,
// systems and, per track, direction and kind, the parts of element rows; CollectAlignment hands out their indices
// (one main point per element and one more per part, parts separated by -1) and the Get...Params operations answer
// the rows. Every call is recorded in `log`.

#include "gnd/KxGNDFile.h"

#include <QString>
#include <QStringList>

#include <map>
#include <tuple>
#include <vector>

class KxGNDFileDouble : public KxGNDFile
{
public:
    /// One element row: the values of its Get...Params operation (7, 8 or 6 used), its type code and addresses.
    struct Row
    {
        std::vector<double> values;
        int type = 0;
    };
    using Parts = std::vector<std::vector<Row>>;

    int LoadData(const QString& path, int mode) override
    {
        Record(QStringLiteral("LoadData %1 %2").arg(path).arg(mode));
        return loads ? 1 : 0;
    }
    std::int64_t CollectTracks(std::vector<tagTRACKINFO>& list) override
    {
        list = tracks;
        return static_cast<std::int64_t>(tracks.size());
    }
    void GetElCoordSystems(QStringList& horizontal, QStringList& height) override
    {
        horizontal = horizontalSystems;
        height = heightSystems;
    }
    QString ComposeCSDescription(const QString& code, int kind) override
    {
        return QStringLiteral("System %1 (%2)").arg(code).arg(kind);
    }
    void SetParameters(const QString& horizontal, const QString& height) override
    {
        Record(QStringLiteral("SetParameters %1 %2").arg(horizontal, height));
    }
    std::int64_t CollectAlignment(tagALIGNMENT& record) override
    {
        record.points.clear();
        record.elements.clear();
        record.noStations = noStations.count({record.trackName, record.direction, record.kind}) > 0;
        const auto found = data.find({record.trackName, record.direction, record.kind});
        if (found == data.end()) return record.partCount = 0;
        for (const auto& part : found->second) {
            if (!record.elements.empty()) {
                record.elements.push_back(-1);
                record.points.push_back(NewRow({}));
            }
            for (const Row& row : part) {
                const std::int64_t id = NewRow(row);
                record.elements.push_back(id);
                record.points.push_back(id);
            }
        }
        record.points.push_back(NewRow({}));
        return record.partCount = static_cast<std::int64_t>(found->second.size());
    }
    int GetELParams(std::int64_t, std::int64_t element, int, double values[7], QString texts[2]) override
    {
        return Answer(element, values, 7, texts);
    }
    int GetEHParams(std::int64_t, std::int64_t, std::int64_t element, double values[8], QString texts[2]) override
    {
        return Answer(element, values, 8, texts);
    }
    int GetEUParams(std::int64_t, std::int64_t element, int, double values[6], QString texts[2]) override
    {
        return Answer(element, values, 6, texts);
    }
    int Close(int) override
    {
        Record(QStringLiteral("Close"));
        return 1;
    }

    std::vector<tagTRACKINFO> tracks;
    QStringList horizontalSystems{QStringLiteral("ER0")};
    QStringList heightSystems{QStringLiteral("R00")};
    /// The parts by (track, direction, kind).
    std::map<std::tuple<QString, int, int>, Parts> data;
    /// The (track, direction, kind) whose main points carry no stations.
    std::map<std::tuple<QString, int, int>, bool> noStations;
    bool loads = true;
    QStringList log;
    /// A log that outlives the double (the reader deletes the file it made); every call is recorded there too.
    QStringList* sharedLog = nullptr;

    /// Takes over what the test filled in (the reader itself cannot be copied).
    void CopyFrom(const KxGNDFileDouble& other)
    {
        tracks = other.tracks;
        horizontalSystems = other.horizontalSystems;
        heightSystems = other.heightSystems;
        data = other.data;
        noStations = other.noStations;
        loads = other.loads;
        log = other.log;
        sharedLog = other.sharedLog;
        m_rows = other.m_rows;
    }

    void Record(const QString& call)
    {
        log << call;
        if (sharedLog) *sharedLog << call;
    }

private:
    std::int64_t NewRow(const Row& row)
    {
        m_rows.push_back(row);
        return static_cast<std::int64_t>(m_rows.size()) - 1;
    }
    int Answer(std::int64_t element, double* values, std::size_t count, QString texts[2]) const
    {
        if (element < 0 || element >= static_cast<std::int64_t>(m_rows.size())) return -1;
        const Row& row = m_rows[static_cast<std::size_t>(element)];
        for (std::size_t i = 0; i < count; ++i)
            values[i] = i < row.values.size() ? row.values[i] : 0.0;
        texts[0] = QStringLiteral("P%1").arg(element);
        texts[1] = QStringLiteral("P%1").arg(element + 1);
        return row.type;
    }

    std::vector<Row> m_rows;
};
