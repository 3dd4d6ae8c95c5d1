/*
 * Builds one large project in memory and shares it among its callers. Generate works in a fixed
 * order: the object types come first because points and lines carry their entries, then the points
 * are loaded, then the lines are strung over point indices. GeneratedBenchProject runs it at the
 * first call and afterwards hands out the same object.
 */
#pragma once
// The generated project of the plan view benchmarks: 10^6 points (4 * 10^5 of them on 10^5 polylines of four points
// each, the rest uniform over a 10 km square) of 8 object types, and the offscreen application the views need.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

inline constexpr int kBenchProjectPoints = 1000000;
inline constexpr int kBenchProjectLines = 100000;
inline constexpr int kBenchProjectTypes = 8;

class KxBenchProject : public KxCoorBase
{
public:
    /// Fills the project; `codePrefix` names the object types.
    void Generate(const QString& codePrefix)
    {
        std::vector<tag_OBJINFO> infos(kBenchProjectTypes);
        std::vector<std::uint64_t> entries(kBenchProjectTypes);
        for (int t = 0; t < kBenchProjectTypes; ++t) {
            infos[t].pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(codePrefix + QString::number(t), 1, 1);
            entries[t] = std::uint64_t(GetObjTypeIndex(&infos[t]));
            // Multiples of one grey, from 0x1F1F1F for type 0 to 0xF8F8F8 for type 7; a ninth type
            // would carry out of its byte.
            SetObjTypeColor(std::int64_t(entries[t]), 0x1F1F1Fu * std::uint32_t(t + 1));
        }
        // The fixed seed repeats the same points in every run of a build.
        std::mt19937_64 random(11);
        std::uniform_real_distribution<double> coordinate(0.0, 10000.0);
        std::uniform_real_distribution<double> offset(-20.0, 20.0);
        KxPointArray* store = GetPointArray();
        store->InitFastLoad();
        double cx = 0.0, cy = 0.0;
        for (int i = 0; i < kBenchProjectPoints; ++i) {
            const bool onLine = i < 4 * kBenchProjectLines;
            // Four successive line points share one centre, drawn at i = 0, 4, 8 and so on; from i
            // = 400000 each point draws its own.
            if (!onLine || i % 4 == 0) {
                cx = coordinate(random);
                cy = coordinate(random);
            }
            const double x = onLine ? cx + offset(random) : cx;
            const double y = onLine ? cy + offset(random) : cy;
            const QString name = QString::number(i + 1).rightJustified(KxPointArray::kNameLength, u' ');
            std::uint64_t userSlots[6] = {entries[i % kBenchProjectTypes], 0, 0, 0, 0, 0};
            store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, 0.0, KxPointArray::kPosition,
                            &infos[i % kBenchProjectTypes], userSlots);
        }
        store->FinishFastLoad(KxFeedback::Silent());
        for (int k = 0; k < kBenchProjectLines; ++k) {
            auto* line = new KxCoorLine(int(entries[k % kBenchProjectTypes]), QStringLiteral("L%1").arg(k), store,
                                        &infos[k % kBenchProjectTypes], 0, Services());
            for (int j = 0; j < 4; ++j)
                line->AddPoint(4 * k + j);
            line->EndLine(nullptr, 0, nullptr);
            m_Lines.push_back(line);
        }
        LockView(0);
    }
};

/// The project generated once per program.
inline KxBenchProject& GeneratedBenchProject(const QString& codePrefix)
{
    // Only the first call's prefix counts; a later call with another one still gets the project
    // already made.
    static std::unique_ptr<KxBenchProject> project = [&codePrefix] {
        auto made = std::make_unique<KxBenchProject>();
        made->Generate(codePrefix);
        return made;
    }();
    return *project;
}
