#pragma once
// Networks for the adjustment tests: the reader of the oracle files in data/adjust/ (written by
// make-network-fixtures.py with numpy) and small hand-built networks.

#include "KxTestEnv.h"
#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetInput.h"
#include "app/KxReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <map>
#include <memory>
#include <vector>

namespace kxnettest
{
/// An oracle network: the input and numpy's results.
struct OracleNetwork
{
    KxNetInput input;
    std::map<int, double> settings;  // kind -> value
    std::array<bool, 7> defects{};   // the datum conditions to add
    std::vector<std::int64_t> datum; // the datum points of the conditions (network indices); empty for all points
    std::int64_t u = 0;
    std::int64_t redundancy = 0;
    double pvv = 0;
    double s0 = 0;
    double lower = 0;
    double upper = 0;
    double lower10 = 0; // at alpha 0.10
    double upper10 = 0;
    std::vector<std::array<double, 3>> coords; // after two steps, by network index
    std::map<std::int64_t, double> residuals;  // by record
    struct Cofactor
    {
        std::int64_t k;
        std::int64_t m;
        double q;
    };
    std::vector<Cofactor> cofactors;
    struct GroupUnknown
    {
        int group;
        double value; // m or ppm
        double sigma;
        int significance;
    };
    std::vector<GroupUnknown> constants;
    std::vector<GroupUnknown> scales;
    struct Accuracy
    {
        int component; // 0 easting, 1 northing, 2 height, 3 position
        double average;
        double maximum;
        std::int64_t point;
    };
    std::vector<Accuracy> accuracies;
    struct GnssUnknown
    {
        int kind; // 0 GNSS scale, 1 to 3 rotations about WGS X, Y, Z
        int group;
        double value; // parts per thousand or milliradians
        double sigma;
        int significance;
    };
    std::vector<GnssUnknown> gnss;
    std::map<std::int64_t, std::pair<double, double>> standardized; // by record: SR and redundancy number
    std::vector<double> undulations;                                // geoid heights by network index (m)
};

/// Reads an oracle file of data/<folder>/.
inline OracleNetwork ReadOracleNetwork(const QString& name, const QString& folder = QStringLiteral("adjust"))
{
    OracleNetwork net;
    QFile file(kxtest::DataPath(folder + u'/' + name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return net;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList p = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (p.isEmpty() || p[0].startsWith(u'#')) continue;
        const QString& key = p[0];
        auto number = [&p](int i) { return p.value(i).toDouble(); };
        if (key == u"dimension")
            net.input.dimension = p[1].toInt();
        else if (key == u"title")
            net.input.title = p[1];
        else if (key == u"sigma0")
            net.input.sigma0 = number(1);
        else if (key == u"setting")
            net.settings[p[1].toInt()] = number(2);
        else if (key == u"defects")
            for (int i = 0; i < 7; ++i)
                net.defects[static_cast<std::size_t>(i)] = p.value(i + 1) == u"1";
        else if (key == u"datum")
            for (int i = 1; i < p.size(); ++i)
                net.datum.push_back(p[i].toLongLong());
        else if (key == u"point") {
            net.input.names.push_back(p[1]);
            net.input.east.push_back(number(2));
            net.input.north.push_back(number(3));
            net.input.height.push_back(number(4));
        } else if (key == u"obs")
            net.input.obs.push_back(
                KxNetObs{p[1].toInt(), p[2].toInt(), p[3].toLongLong(), p[4].toLongLong(), number(5), number(6)});
        else if (key == u"sets")
            for (int i = 1; i < p.size(); ++i)
                net.input.setSizes.push_back(p[i].toUInt());
        else if (key == u"u")
            net.u = p[1].toLongLong();
        else if (key == u"redundancy")
            net.redundancy = p[1].toLongLong();
        else if (key == u"pvv")
            net.pvv = number(1);
        else if (key == u"s0")
            net.s0 = number(1);
        else if (key == u"bounds") {
            net.lower = number(1);
            net.upper = number(2);
        } else if (key == u"bounds10") {
            net.lower10 = number(1);
            net.upper10 = number(2);
        } else if (key == u"coord")
            net.coords.push_back({number(2), number(3), number(4)});
        else if (key == u"residual")
            net.residuals[p[1].toLongLong()] = number(2);
        else if (key == u"constant" || key == u"scale")
            (key == u"constant" ? net.constants : net.scales)
                .push_back({p[1].toInt(), number(2), number(3), p.value(4).toInt()});
        else if (key == u"accuracy")
            net.accuracies.push_back({p[1].toInt(), number(2), number(3), p.value(4).toLongLong()});
        else if (key == u"gnss")
            net.gnss.push_back({p[1].toInt(), p[2].toInt(), number(3), number(4), p.value(5).toInt()});
        else if (key == u"sr")
            net.standardized[p[1].toLongLong()] = {number(2), number(3)};
        else if (key == u"cofactor")
            net.cofactors.push_back({p[1].toLongLong(), p[2].toLongLong(), number(3)});
        else if (key == u"undulation")
            net.undulations.push_back(number(2));
    }
    net.input.CountKinds();
    return net;
}

struct AdjustedNetwork
{
    OracleNetwork net;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxNetAdjustment> adjustment;
    int first = 0;
    int second = 0;
};

/// Reads an oracle network and adjusts it twice (with the datum coordinates reset between) as numpy does.
inline std::unique_ptr<AdjustedNetwork> AdjustTwice(const QString& file)
{
    auto run = std::make_unique<AdjustedNetwork>();
    run->net = ReadOracleNetwork(file);
    run->adjustment = std::make_unique<KxNetAdjustment>(run->net.input);
    for (const auto& [kind, value] : run->net.settings)
        run->adjustment->Unknowns().SetAdditionalUnknown(run->net.input, value > 0, static_cast<int>(value) - 1, kind);
    KxNetAdjustment::RunOptions options;
    options.defects.flags = run->net.defects;
    run->first = run->adjustment->Adjust(options, run->feedback);
    run->adjustment->ResetDatumCoordinates();
    options.firstRun = false;
    run->second = run->adjustment->Adjust(options, run->feedback);
    return run;
}

/// Reads an oracle network and adjusts it over its datum points (when it names them) with the pivot rule chosen:
/// once, or twice with the datum coordinates reset between as numpy does.
inline std::unique_ptr<AdjustedNetwork> AdjustOverDatumPoints(const QString& file, bool pivoting, bool twice)
{
    auto run = std::make_unique<AdjustedNetwork>();
    run->net = ReadOracleNetwork(file);
    run->adjustment = std::make_unique<KxNetAdjustment>(run->net.input);
    for (const auto& [kind, value] : run->net.settings)
        run->adjustment->Unknowns().SetAdditionalUnknown(run->net.input, value > 0, static_cast<int>(value) - 1, kind);
    if (!run->net.datum.empty()) run->adjustment->SetDatumPoints(run->net.datum);
    KxNetAdjustment::RunOptions options;
    options.defects.flags = run->net.defects;
    options.pivoting = pivoting;
    run->first = run->adjustment->Adjust(options, run->feedback);
    if (!twice) return run;
    run->adjustment->ResetDatumCoordinates();
    options.firstRun = false;
    run->second = run->adjustment->Adjust(options, run->feedback);
    return run;
}

/// Records every written list as "template: field=value ..." in the order the fields were set (numbers with
/// 6 decimals).
class ListRecorder : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        m_row = name + u':';
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override { m_row += u' ' + name + u'=' + text; }
    void SetListValue(const QString& name, double value) override
    {
        m_row += QStringLiteral(" %1=%2").arg(name, QString::number(value, 'f', 6));
    }
    void SetListValue(const QString& name, std::int64_t value) override
    {
        m_row += QStringLiteral(" %1=%2").arg(name).arg(value);
    }
    int OutputList(int output) override
    {
        if (output) rows << m_row;
        return 1;
    }
    QStringList rows;

private:
    QString m_row;
};

/// The values of one key in a recorded row ("key=value"), in the order they were set.
inline QStringList Values(const QString& row, const QString& key)
{
    QStringList values;
    const QRegularExpression pattern(QStringLiteral("(?:^|\\s)") + QRegularExpression::escape(key) +
                                     QStringLiteral("=(\\S*)"));
    for (auto it = pattern.globalMatch(row); it.hasNext();)
        values << it.next().captured(1);
    return values;
}

/// A plan network of named points at (east, north) with observation records added by the caller.
inline KxNetInput PlanNetwork(const std::vector<std::pair<double, double>>& points)
{
    KxNetInput input;
    input.dimension = 2;
    input.title = QStringLiteral("Test");
    for (std::size_t i = 0; i < points.size(); ++i) {
        input.names.push_back(QStringLiteral("P%1").arg(i + 1));
        input.east.push_back(points[i].first);
        input.north.push_back(points[i].second);
        input.height.push_back(0);
    }
    return input;
}
} // namespace kxnettest
