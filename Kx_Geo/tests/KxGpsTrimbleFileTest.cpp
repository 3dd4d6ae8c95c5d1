// The Trimble DC GNSS reader and the item protocol of its base: when a rover is complete, the rover without a name
// record, the rovers before the first reference station, the ellipsoid of an inverse flattening of 0.

#include "fieldrep/KxGpsTrimbleFile.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxgpstrimblefiletest
{
const char* const kHeader = "00NMSC V10.70                            1  1";

/// The groups the reader hands over, each as its kind and name and, for rovers, items 40 and 45.
QStringList Groups(const QStringList& records)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("test.dc"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write((QString::fromLatin1(kHeader) + QStringLiteral("\r\n") + records.join(QStringLiteral("\r\n")) +
                QStringLiteral("\r\n"))
                   .toUtf8());
    file.close();
    KxRecordingFeedback feedback;
    KxGpsTrimbleFile reader(feedback);
    if (!reader.Open(path, 1))
        return {QStringLiteral("not opened")};
    QStringList groups;
    QString name;
    QString text;
    for (unsigned kind = reader.ReadNext(name, nullptr); kind != 0; kind = reader.ReadNext(name, nullptr)) {
        QString group = QString::number(kind) + u' ' + name.trimmed();
        if (kind == 40) {
            reader.GetRoverItem(45, text, nullptr);
            group += u' ' + text;
            reader.ClearRover();
        } else {
            reader.GetContextItem(15, text, nullptr);
            group += u' ' + text;
            reader.ClearRefPoint();
        }
        groups << group;
    }
    reader.Close(1);
    return groups;
}
} // namespace kxgpstrimblefiletest

TEST(KxGpsTrimbleFile, RoversAreHandedOverWhenTheNextOneBegins)
{
    using kxgpstrimblefiletest::Groups;
    struct Case
    {
        const char* what;
        QStringList records;
        QStringList groups;
    };
    const QString ref = QStringLiteral("66NM            REF1");
    const QString a0 = QStringLiteral("A0NM              R1");
    const QString a5 = QStringLiteral("A5NM          0.0010          0.0020          0.0030");
    const QString a5b = QStringLiteral("A5NM          0.0010          0.0040          0.0030");
    const QString sphere = QStringLiteral("65NM    6378137.0000          0.0000");
    const Case cases[] = {
        {"a rover before any reference station is dropped", {a0, a5, ref, QStringLiteral("A0NM              R2"), a5},
         {QStringLiteral("20 REF1 "), QStringLiteral("40 R2 0.00200")}},
        {"a rover without name record is called ?", {ref, a5}, {QStringLiteral("20 REF1 "), QStringLiteral("40 ? 0.00200")}},
        // the caller empties the rover it took, name included: the second has no name record of its own
        {"new differences of one rover start a new rover", {ref, a0, a5, a5b},
         {QStringLiteral("20 REF1 "), QStringLiteral("40 R1 0.00200"), QStringLiteral("40 ? 0.00400")}},
        {"an inverse flattening of 0 is a sphere", {sphere, ref, a0, a5},
         {QStringLiteral("20 REF1 6378137.0000"), QStringLiteral("40 R1 0.00200")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Groups(c.records).join(u'|').toStdString(), c.groups.join(u'|').toStdString()) << c.what;
}

namespace kxgpstrimblefiletest
{
/// A 16-character number field.
QString Field(double value)
{
    return QString::number(value, 'f', 4).rightJustified(16);
}

/// The header with the unit (character 41) and the coordinate order (character 44).
QString Header(char unit, char order)
{
    QString header = QStringLiteral("00NMSC V10.70").leftJustified(45);
    header[41] = QLatin1Char(unit);
    header[44] = QLatin1Char(order);
    return header;
}

struct Grid
{
    double refEast, refNorth, east, north, height;
};

/// The reference point's grid items 28, 29 and the rover's 42 to 44 of a file whose point P1 has 1000 in its
/// first and 2000 in its second coordinate field and height 100, set out with differences north 0.5, east 0.25,
/// height 0.1.
Grid ReadGrid(char unit, char order)
{
    const QString point = QStringLiteral("69NM") + QStringLiteral("P1").rightJustified(16) + Field(1000.0) +
                          Field(2000.0) + Field(100.0) + QStringLiteral("VP").leftJustified(16);
    const QString records[] = {Header(unit, order), point, QStringLiteral("66NM") + QStringLiteral("P1").rightJustified(16),
                               QStringLiteral("A0NM") + QStringLiteral("P1").rightJustified(16),
                               QStringLiteral("A5NM") + Field(0.5) + Field(0.25) + Field(0.1)};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.dc"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    for (const QString& record : records)
        file.write((record + QStringLiteral("\r\n")).toLatin1());
    file.close();
    KxRecordingFeedback feedback;
    KxGpsTrimbleFile reader(feedback);
    Grid grid{};
    if (!reader.Open(path, 1)) return grid;
    QString name, text;
    for (unsigned kind = reader.ReadNext(name, nullptr); kind != 0; kind = reader.ReadNext(name, nullptr)) {
        if (kind == 20) {
            grid.refEast = reader.GetRefPointItem(28, text, nullptr);
            grid.refNorth = reader.GetRefPointItem(29, text, nullptr);
            reader.ClearRefPoint();
            continue;
        }
        grid.east = reader.GetRoverItem(42, text, nullptr);
        grid.north = reader.GetRoverItem(43, text, nullptr);
        grid.height = reader.GetRoverItem(44, text, nullptr);
        reader.ClearRover();
    }
    reader.Close(1);
    return grid;
}
} // namespace kxgpstrimblefiletest

TEST(KxGpsTrimbleFile, TheHeadersUnitScalesAndItsOrderSwapsTheFilesCoordinates)
{
    // Order "1": north in the first field, east in the second. Unit "2" international feet (0.3048 m), "3" US
    // survey feet (1200/3937 m), both scaling the points and the set-out differences alike.
    const struct
    {
        char unit, order;
        double factor;
        bool swapped;
    } cases[] = {{'1', '1', 1.0, false}, {'2', '1', 0.3048, false}, {'3', '1', 1200.0 / 3937.0, false},
                 {'1', '0', 1.0, true}, {'2', '2', 0.3048, true}};
    for (const auto& c : cases) {
        const kxgpstrimblefiletest::Grid grid = kxgpstrimblefiletest::ReadGrid(c.unit, c.order);
        const double east = (c.swapped ? 1000.0 : 2000.0) * c.factor;
        const double north = (c.swapped ? 2000.0 : 1000.0) * c.factor;
        EXPECT_NEAR(grid.refEast, east, 1e-4) << c.unit << c.order;
        EXPECT_NEAR(grid.refNorth, north, 1e-4) << c.unit << c.order;
        EXPECT_NEAR(grid.east, east - 0.25 * c.factor, 1e-4) << c.unit << c.order;
        EXPECT_NEAR(grid.north, north - 0.5 * c.factor, 1e-4) << c.unit << c.order;
        EXPECT_NEAR(grid.height, (100.0 - 0.1) * c.factor, 1e-4) << c.unit << c.order;
    }
}
