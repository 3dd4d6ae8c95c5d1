#pragma once
// KxTp3RecordingKit: the TP3 kit of the tests, installed while it lives. It serves the TINs it was given for one
// file name (PreScan lists them as "name|layer|count", LoadDTM adds the points of one as the kit does: "TIN %d",
// validity 7, the terrain-model flag on every point of the store) and records everything SaveDTM is handed, so
// that a saved model can be loaded back through the same kit.

#include "points/KxPointArray.h"
#include "tp3/KxTopcon.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class KxTp3RecordingKit : public KxTopcon::Kit
{
public:
    struct Tin
    {
        QString name;
        QString layer;
        std::vector<std::array<double, 3>> points;
        std::vector<std::array<std::uint32_t, 3>> triangles;
        std::vector<std::array<std::uint32_t, 2>> lines;
    };

    struct Line
    {
        QString name;
        QString code;
        std::vector<std::int64_t> vertices;
        std::vector<double> arcs;
    };

    /// One SaveDTM call as it came.
    struct Saved
    {
        QString path;
        QString name;
        std::vector<double> coordinates;
        std::vector<std::uint32_t> triangles;
        std::vector<std::uint32_t> lines;
        std::vector<double> controlValues;
        QStringList controlNames;
        bool withPolylines = false;
        std::vector<Line> polylines;
        KxPointArray* store = nullptr;
    };

    KxTp3RecordingKit() { KxTopcon::Install(this); }
    ~KxTp3RecordingKit() override { KxTopcon::Install(nullptr); }
    KxTp3RecordingKit(const KxTp3RecordingKit&) = delete;
    KxTp3RecordingKit& operator=(const KxTp3RecordingKit&) = delete;

    int PreScan(const QString& path, QStringList& surfaces) override
    {
        ++preScans;
        if (path != file) return 0;
        for (const Tin& tin : tins)
            surfaces << QStringLiteral("%1|%2|%3").arg(tin.name, tin.layer).arg(tin.points.size());
        return 1;
    }

    int LoadDTM(const QString& path, std::uint32_t position, KxPointArray& store, KxUIntArray& triangles,
                KxUIntArray& lines) override
    {
        loaded.push_back(static_cast<int>(position));
        if (path != file || position >= tins.size() || failLoad) return 0;
        const Tin& tin = tins[position];
        for (std::size_t k = 0; k < tin.points.size(); ++k) {
            const std::u16string name = QStringLiteral("TIN %1").arg(k).toStdU16String();
            const auto& p = tin.points[k];
            store.AddPoint(name.c_str(), 7u, p[0], p[1], p[2], nullptr, nullptr, -1, nullptr, 0);
        }
        for (std::int64_t k = 0; k < store.GetCount(); ++k)
            store.DtmSubset().SetFlag(k, 1);
        for (const auto& t : tin.triangles)
            for (const std::uint32_t corner : t) triangles.Add(corner);
        for (const auto& l : tin.lines)
            for (const std::uint32_t end : l) lines.Add(end);
        return 1;
    }

    int SaveDTM(const QString& path, const QString& name, std::uint32_t pointCount, const double* coordinates,
                std::uint32_t triangleCount, const std::uint32_t* triangles, std::uint32_t lineCount,
                const std::uint32_t* lines, const KxDoubleArray& controlValues, const KxStringArray& controlNames,
                const std::vector<tagTP3LINE>* polylines, KxPointArray* store) override
    {
        Saved call;
        call.path = path;
        call.name = name;
        call.coordinates.assign(coordinates, coordinates + 3 * pointCount);
        call.triangles.assign(triangles, triangles + 3 * triangleCount);
        call.lines.assign(lines, lines + 2 * lineCount);
        for (std::int64_t k = 0; k < controlValues.GetSize(); ++k) call.controlValues.push_back(controlValues[k]);
        for (std::int64_t k = 0; k < controlNames.GetSize(); ++k) call.controlNames << controlNames[k];
        call.withPolylines = polylines != nullptr;
        for (const tagTP3LINE& line : polylines ? *polylines : std::vector<tagTP3LINE>()) {
            Line copy{line.name, line.code, {}, {}};
            for (std::int64_t k = 0; k < line.vertices.GetSize(); ++k) copy.vertices.push_back(line.vertices[k]);
            for (std::int64_t k = 0; k < line.arcs.GetSize(); ++k) copy.arcs.push_back(line.arcs[k]);
            call.polylines.push_back(copy);
        }
        call.store = store;
        saved.push_back(call);
        return failSave ? 0 : 1;
    }

    /// The saved call as a TIN to serve (its points, triangles and lines as handed over).
    static Tin TinOf(const Saved& call)
    {
        Tin tin{call.name, QStringLiteral("TIN"), {}, {}, {}};
        for (std::size_t k = 0; k + 2 < call.coordinates.size(); k += 3)
            tin.points.push_back({call.coordinates[k], call.coordinates[k + 1], call.coordinates[k + 2]});
        for (std::size_t k = 0; k + 2 < call.triangles.size(); k += 3)
            tin.triangles.push_back({call.triangles[k], call.triangles[k + 1], call.triangles[k + 2]});
        for (std::size_t k = 0; k + 1 < call.lines.size(); k += 2) tin.lines.push_back({call.lines[k], call.lines[k + 1]});
        return tin;
    }

    QString file;
    std::vector<Tin> tins;
    bool failLoad = false;
    bool failSave = false;
    int preScans = 0;
    std::vector<int> loaded;
    std::vector<Saved> saved;
};
