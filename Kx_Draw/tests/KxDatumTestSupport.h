#pragma once
// Definition texts of coordinate reference systems for the tests: complete one-line definitions in the current
// format, which a KxDatum reads without the geodetic library's table (the ellipsoid by its standard number).

#include "KxTestEnv.h"
#include "api/KxDtm.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "points/KxPointArray.h"

#include <QFile>
#include <QMap>
#include <QVariant>
#include <array>
#include <QString>
#include <QStringList>
#include <vector>

namespace kxdatumtest
{
/// ETRS89 (GRS 1980) with UTM zone 32 (zone number in the easting); tail: the EPSG and system-info fields.
inline QString Utm32Definition(const QString& name = QStringLiteral("ETRS89"), const QString& tail = QString())
{
    return name + QStringLiteral("|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                                 "6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|") +
           tail;
}

/// DHDN (Bessel 1841) with Gauss-Krueger zone 3.
inline QString Gk3Definition()
{
    return QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|9.000000000|"
                          "3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");
}

/// One case of a fixture: "case NAME definition" and the number lines below it.
struct DefinitionCase
{
    QString name, definition;
    std::vector<std::vector<double>> lines;
};

/// The cases of a fixture of the test data folder; lines with fewer than `values` numbers are skipped.
inline std::vector<DefinitionCase> ReadDefinitionCases(const QString& path, int values)
{
    QFile file(kxtest::DataPath(path));
    std::vector<DefinitionCase> cases;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return cases;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(QStringLiteral("case "))) {
            cases.push_back({line.section(u' ', 1, 1), line.section(u' ', 2), {}});
            continue;
        }
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        if (cases.empty() || f.size() < values) continue;
        std::vector<double> numbers;
        for (int i = 0; i < values; ++i) numbers.push_back(f[i].toDouble());
        cases.back().lines.push_back(numbers);
    }
    return cases;
}

/// Records the templates loaded, the values set and the lists written.
class DatumReportRecorder : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        templates << name;
        return missing ? 0 : 1;
    }
    void SetListValue(const QString& name, const QString& text) override { values[name] = text; }
    void SetListValue(const QString& name, double value) override { values[name] = value; }
    void SetListValue(const QString& name, std::int64_t value) override { values[name] = QVariant::fromValue(value); }
    int OutputList(int) override
    {
        ++lists;
        return 1;
    }

    QStringList templates;
    QMap<QString, QVariant> values;
    int lists = 0;
    bool missing = false;
};
/// A project over a point store of its own and the parts a test gives it (parts[kind], not owned), among them a
/// terrain model that records how it is told of a new point order.
class DatumTestProject : public KxProject
{
public:
    class Dtm : public KxDtm
    {
    public:
        int IsValid() const override { return valid; }
        void UpdateIndices(const std::int64_t* map) override
        {
            ++updates;
            gotMap = map != nullptr;
        }
        int valid = 1;
        int updates = 0;
        bool gotMap = false;
    };

    std::int64_t GetPointCount() const override { return points.GetCount(); }
    KxPoint3D GetPoint3D(std::int64_t index) const override
    {
        double x = 0.0, y = 0.0, z = 0.0;
        points.GetPoint(index, &x, &y, &z);
        return KxPoint3D(x, y, z);
    }
    std::uint32_t GetPointValidity(std::int64_t index) const override
    {
        double x = 0.0, y = 0.0, z = 0.0;
        return points.GetPoint(index, &x, &y, &z);
    }
    QString GetPointName(std::int64_t index, int) const override { return points.GetName(index).trimmed(); }
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    std::int64_t GetLineCount(int) const override { return 0; }
    std::int64_t GetLineIndex(const QString&) const override { return -1; }
    QString GetLineName(std::int64_t) const override { return QString(); }
    int IsLineClosed(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertexCount(std::int64_t) const override { return 0; }
    std::int64_t GetLineVertex(std::int64_t, std::int64_t) const override { return -1; }
    int SetNotify(int) override { return 1; }
    int GetNotify() const override { return 1; }
    void RefreshView(long) override {}
    void SetModified(int, const int*, int) override {}
    int StartUndoGroup(std::int64_t, std::uint64_t) override { return 1; }
    int CloseUndoGroup() override { return 1; }
    QString GetReferenceSystem(QString& geoid) const override
    {
        geoid.clear();
        return QString();
    }
    KxPointArray* GetPointArray() override { return &points; }
    KxCoorFacade* GetFacade(KxCoorFacadeKind kind) const override { return parts[static_cast<std::size_t>(kind)]; }

    KxPointArray points{1000, 0};
    Dtm dtm;
    std::array<KxCoorFacade*, KxCoorFacade::kKindCount> parts{};
};
} // namespace kxdatumtest
