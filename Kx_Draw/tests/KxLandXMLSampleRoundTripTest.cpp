// The sample village saved as a LandXML document with lines and areas (type 80) and loaded into a new project
// gives all its points and polylines back: names, codes, positions and heights within 5e-5 m (the document's
// four and five decimals), the vertex order and the arcs with their radii within 1e-4 m.

#include "KxTestEnv.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxDecision.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace
{
// Both projects, the one read from the line file and the one read from the LandXML document saved
// from it, are flattened by the same function into maps keyed by name, and the two maps are
// compared. The order in which a project stores its points and lines therefore does not matter,
// while the order of items within a line does. One feedback object runs through loading, saving
// and loading again, so a question from any of the three steps fails the test.
constexpr unsigned kLandXmlSampleLineFile = 6;
constexpr unsigned kLandXmlSampleLandXml = 80;

struct LandXmlSamplePoint
{
    double x = 0.0, y = 0.0, z = 0.0;
    std::uint32_t validity = 0;
    QString code;
};

/// A vertex by its point's name, or an arc by its radius and kind.
struct LandXmlSampleItem
{
    // Empty for an arc; the arc count in the test relies on this.
    QString vertex;
    double radius = 0.0;
    unsigned kind = 0;
};

struct LandXmlSampleLine
{
    QString code;
    std::vector<LandXmlSampleItem> items;
};

struct LandXmlSampleModel
{
    std::map<QString, LandXmlSamplePoint> points;
    std::map<QString, LandXmlSampleLine> lines;
};

QString LandXmlSampleCode(const tag_OBJINFO& info)
{
    // An element without an object type gets an empty code, so it compares equal only to one that
    // also has none.
    return info.pObjType ? info.pObjType->GetCode() : QString();
}

// Reduces a project to what the comparison needs. Names are trimmed for points and vertices alike,
// and a name that occurs twice keeps only its last entry.
LandXmlSampleModel LandXmlSampleModelOf(KxCoorBase& project)
{
    LandXmlSampleModel model;
    KxPointArray* store = project.GetPointArray();
    for (std::int64_t i = 0; i < store->GetCount(); ++i) {
        char16_t name[KxPointArray::kNameLength + 1] = {};
        LandXmlSamplePoint point;
        tag_OBJINFO info;
        store->GetPoint(i, name, &point.validity, &point.x, &point.y, &point.z, &info);
        // Only the three low bits are compared; higher ones are dropped here.
        point.validity &= 7;
        // A point needs bit 1 or 2 to be kept: validity 4 is skipped, 5 stays with its height.
        if (!(point.validity & 3))
            continue;
        // Without bit 4 the height is not meaningful, so validity 3 gives z = 0 on both sides
        // whatever the store returned.
        if (!(point.validity & 4))
            point.z = 0.0;
        point.code = LandXmlSampleCode(info);
        model.points[QString::fromUtf16(name).trimmed()] = point;
    }
    for (std::int64_t l = 0; l < project.GetLineCount(); ++l) {
        KxCoorLine* line = project.GetLine(l);
        LandXmlSampleLine state{LandXmlSampleCode(*line->GetCode()), {}};
        for (std::int64_t i = 0; i < line->GetCountInArray(); ++i) {
            const std::int64_t value = line->GetValueInArray(i);
            // Values from 0 up are point indexes and those from -2 down are arcs; -1 adds no item.
            if (value >= 0) {
                state.items.push_back({store->GetName(value).trimmed()});
            } else if (value <= -2) {
                unsigned kind = 0;
                // The radius is looked up by the position in the array, not by the value found
                // there.
                const double radius = line->GetRadius(i, &kind);
                state.items.push_back({QString(), radius, kind});
            }
        }
        model.lines[line->GetName(0).trimmed()] = state;
    }
    return model;
}

TEST(KxLandXMLSampleRoundTrip, TheVillageComesBackFromItsLandXmlDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sample =
        kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen/Musterhausen.L"));
    const QString copy = QDir(dir.path()).filePath(QStringLiteral("Musterhausen.L"));
    ASSERT_TRUE(QFile::copy(sample, copy));
    KxRecordingFeedback feedback;
    feedback.DecideWith([](KxDecision&) { return true; });

    KxCoorBase village;
    ASSERT_EQ(village.LoadLineFile(copy, kLandXmlSampleLineFile, nullptr, feedback), 1);
    const LandXmlSampleModel written = LandXmlSampleModelOf(village);
    // These minimums keep two empty models from passing as equal.
    ASSERT_GT(written.points.size(), 400u);
    ASSERT_GT(written.lines.size(), 20u);
    std::size_t arcs = 0;
    for (const auto& entry : written.lines)
        for (const LandXmlSampleItem& item : entry.second.items)
            arcs += item.vertex.isEmpty() ? 1 : 0;
    ASSERT_GT(arcs, 0u) << "the driveway kerb has an arc";

    const QString document = QDir(dir.path()).filePath(QStringLiteral("Musterhausen.xml"));
    ASSERT_EQ(village.SaveLineFile(document, kLandXmlSampleLandXml, 4, 0, 0, 0, 0, nullptr, feedback), 1);
    KxCoorBase loaded;
    ASSERT_EQ(loaded.LoadLineFile(document, kLandXmlSampleLandXml, nullptr, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();

    const LandXmlSampleModel read = LandXmlSampleModelOf(loaded);
    // Equal sizes together with every written name being found also rule out additional points in
    // the loaded project.
    ASSERT_EQ(read.points.size(), written.points.size());
    for (const auto& [name, point] : written.points) {
        const auto found = read.points.find(name);
        ASSERT_NE(found, read.points.end()) << name.toStdString();
        EXPECT_NEAR(found->second.x, point.x, 5e-5) << name.toStdString();
        EXPECT_NEAR(found->second.y, point.y, 5e-5) << name.toStdString();
        EXPECT_NEAR(found->second.z, point.z, 5e-5) << name.toStdString();
        EXPECT_EQ(found->second.validity, point.validity) << name.toStdString();
        EXPECT_EQ(found->second.code, point.code) << name.toStdString();
    }
    ASSERT_EQ(read.lines.size(), written.lines.size());
    for (const auto& [name, line] : written.lines) {
        const auto found = read.lines.find(name);
        ASSERT_NE(found, read.lines.end()) << name.toStdString();
        EXPECT_EQ(found->second.code, line.code) << name.toStdString();
        // Must stop the test on a mismatch, because the loop indexes both item lists with the same
        // i.
        ASSERT_EQ(found->second.items.size(), line.items.size()) << name.toStdString();
        for (std::size_t i = 0; i < line.items.size(); ++i) {
            // An arc in place of a vertex shows up here, as an empty name against a point's name.
            EXPECT_EQ(found->second.items[i].vertex, line.items[i].vertex) << name.toStdString() << " " << i;
            EXPECT_NEAR(found->second.items[i].radius, line.items[i].radius, 1e-4) << name.toStdString() << " " << i;
            EXPECT_EQ(found->second.items[i].kind, line.items[i].kind) << name.toStdString() << " " << i;
        }
    }
}
} // namespace
