#pragma once
// The project of the profiles-by-lines tests: the alignment A1 (the straight from (1000, 2000) to (1080, 2060),
// stations 0 to 100) and the 3D polylines of data/profbylines/lines.txt (written by crossings_oracle.py), each
// through points of its own.

#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "points/KxPointArray.h"
#include "testsupport/KxTestProject.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofbylinesfixture
{
inline QStringList ReadLines(const QString& file)
{
    QFile f(kxtest::DataPath(QStringLiteral("profbylines/") + file));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

/// A new project point of the name at the position (height valid when the validity has bit 4).
inline std::int64_t AddPoint(KxTestProject& project, const QString& name, double x, double y, double z,
                             std::uint32_t validity = 7)
{
    const std::u16string stored = name.rightJustified(16, u' ').toStdU16String();
    const std::int64_t index =
        project->GetPointArray()->AddPoint(stored.c_str(), validity, x, y, z, nullptr, nullptr, -1, nullptr, 1);
    project->LockView(0);
    return index;
}

/// Adds A1 and the fixture's polylines; the line indices in file order.
inline std::vector<std::int64_t> Load(KxTestProject& project)
{
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    EXPECT_NE(axes, nullptr);
    axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"),
                                           std::vector<KxPoint>{KxPoint(1000.0, 2000.0), KxPoint(1080.0, 2060.0)}),
                  0);
    std::vector<std::int64_t> lines, vertices;
    QString name;
    int points = 0;
    const auto flush = [&]() {
        if (vertices.empty()) return;
        const std::int64_t line = project->AddPolyline(name, vertices.data(), std::int64_t(vertices.size()));
        EXPECT_GE(line, 0);
        lines.push_back(line);
        vertices.clear();
    };
    for (const QString& text : ReadLines(QStringLiteral("lines.txt"))) {
        const QStringList f = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f[0] == QLatin1String("line")) {
            flush();
            name = f[1];
            continue;
        }
        vertices.push_back(
            AddPoint(project, QStringLiteral("P%1").arg(++points), f[0].toDouble(), f[1].toDouble(), f[2].toDouble()));
    }
    flush();
    return lines;
}
} // namespace kxprofbylinesfixture
