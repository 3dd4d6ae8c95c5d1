#pragma once
// KxTp3RecordingKit: the TP3 kit of the tests, installed while it lives as the maker of in-memory projects. The
// project of one file name holds the TINs it was given (each on its layer, "" for none); any other file, and a read
// after `readsLeft` ran out, cannot be read. It records the kit calls the terrain operations make: a listing asks
// the TIN count (preScans), a load fetches one TIN by its number without asking the count (loaded), and every
// written project is kept with the TIN of its layer "TIN" (saved), so that a saved model can be served again.

#include "testsupport/KxTopconProjectDouble.h"
#include "tp3/KxTopcon.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class KxTp3RecordingKit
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

    /// One written project: its file, its name, the TIN of its layer "TIN" as numbers, and the whole project.
    struct Saved
    {
        QString path;
        QString name;
        std::vector<double> coordinates;
        std::vector<std::uint32_t> triangles;
        std::vector<std::uint32_t> lines;
        KxTopconProjectDouble::Data project;
    };

    KxTp3RecordingKit() { Install(); }
    ~KxTp3RecordingKit() { KxTopcon::SetProjectMaker(nullptr); }
    KxTp3RecordingKit(const KxTp3RecordingKit&) = delete;
    KxTp3RecordingKit& operator=(const KxTp3RecordingKit&) = delete;

    void Install()
    {
        KxTopcon::SetProjectMaker([this] { return std::make_unique<Project>(*this); });
    }

    /// The saved call as a TIN to serve (its points, triangles and lines as handed over).
    static Tin TinOf(const Saved& call)
    {
        Tin tin{call.name, QStringLiteral("TIN"), {}, {}, {}};
        for (std::size_t k = 0; k + 2 < call.coordinates.size(); k += 3)
            tin.points.push_back({call.coordinates[k], call.coordinates[k + 1], call.coordinates[k + 2]});
        for (std::size_t k = 0; k + 2 < call.triangles.size(); k += 3)
            tin.triangles.push_back({call.triangles[k], call.triangles[k + 1], call.triangles[k + 2]});
        for (std::size_t k = 0; k + 1 < call.lines.size(); k += 2)
            tin.lines.push_back({call.lines[k], call.lines[k + 1]});
        return tin;
    }

    QString file;
    std::vector<Tin> tins;
    /// Reads of the file that still succeed; -1: every one.
    int readsLeft = -1;
    bool failSave = false;
    int preScans = 0;
    std::vector<int> loaded;
    std::vector<Saved> saved;

private:
    class Project : public KxTopconProjectDouble
    {
    public:
        explicit Project(KxTp3RecordingKit& kit) : m_kit(kit) {}

        bool ReadTP3(const QString& path) override
        {
            if (path != m_kit.file || m_kit.readsLeft == 0) return false;
            if (m_kit.readsLeft > 0) --m_kit.readsLeft;
            for (const KxTp3RecordingKit::Tin& tin : m_kit.tins)
                AddServed(tin);
            return true;
        }
        bool WriteTP3(const QString& path) override
        {
            m_kit.saved.push_back(SavedOf(path));
            return !m_kit.failSave;
        }
        std::uint16_t NumberOfTins() const override
        {
            m_counted = true;
            ++m_kit.preScans;
            return KxTopconProjectDouble::NumberOfTins();
        }
        bool GetNthTIN(std::uint16_t tin, KxTopconTIN& out, std::uint16_t& layer) const override
        {
            if (!m_counted) m_kit.loaded.push_back(tin);
            return KxTopconProjectDouble::GetNthTIN(tin, out, layer);
        }

    private:
        void AddServed(const KxTp3RecordingKit::Tin& tin)
        {
            std::vector<double> coordinates;
            for (const auto& p : tin.points)
                coordinates.insert(coordinates.end(), p.begin(), p.end());
            std::vector<std::uint32_t> triangles, lines;
            for (const auto& t : tin.triangles)
                triangles.insert(triangles.end(), t.begin(), t.end());
            for (const auto& l : tin.lines)
                lines.insert(lines.end(), l.begin(), l.end());
            KxTopconTIN surface;
            surface.SetTINData(tin.name, static_cast<std::uint32_t>(tin.points.size()), coordinates.data(),
                               static_cast<std::uint32_t>(tin.triangles.size()), triangles.data(),
                               static_cast<std::uint32_t>(tin.lines.size()), lines.data());
            const std::uint16_t layer = tin.layer.isEmpty() ? kNoLayer : KxTopcon::FindLayer(*this, tin.layer, 0);
            Contents().tins.push_back({surface, layer, kLayerColour});
        }

        Saved SavedOf(const QString& path) const
        {
            Saved call{path, Contents().name, {}, {}, {}, Contents()};
            for (const KxTopconProjectDouble::Tin& tin : Contents().tins) {
                if (tin.layer == kNoLayer || Contents().layers[tin.layer].name != QStringLiteral("TIN")) continue;
                const KxTopconTIN& surface = tin.surface;
                for (std::uint32_t n = 0; n < surface.NumberOfPoints(); ++n) {
                    double x = 0, y = 0, z = 0;
                    surface.GetNthPoint(n, x, y, z);
                    call.coordinates.insert(call.coordinates.end(), {x, y, z});
                }
                std::array<std::uint32_t, 3> corners{};
                for (std::uint32_t n = 0; surface.GetNthTriangle(n, corners); ++n)
                    call.triangles.insert(call.triangles.end(), corners.begin(), corners.end());
                std::array<std::uint32_t, 2> ends{};
                for (std::uint32_t n = 0; surface.GetNthLine(n, ends); ++n)
                    call.lines.insert(call.lines.end(), ends.begin(), ends.end());
            }
            return call;
        }

        KxTp3RecordingKit& m_kit;
        mutable bool m_counted = false;
    };
};
