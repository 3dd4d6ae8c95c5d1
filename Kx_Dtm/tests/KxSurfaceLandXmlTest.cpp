// The pavement book as LandXML: the CrossSects of its alignment against numpy (tests/data/surface/landxml-oracle.py,
// whose printed pairs are the table below), the file through a temporary one, and what is refused.
//
// The file of WritesACrossSectPerStationWithBothSides (kept with KX_LANDXML_BOOK=/tmp/book.xml) was checked with
//   xmllint --noout /tmp/book.xml: ok
//   /usr/bin/python3 landxml-oracle.py /tmp/book.xml: xml.etree: 5 CrossSects, worst 3.3e-07

#include "surface/KxSurface.h"

#include "KxDtmTargetProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace kxsurfacelandxmltest
{
/// Straight east from (1000, 2000) over 0..50, right arc R 100 m over 50..110, gradient 100 m at 0 rising 10 %.
std::unique_ptr<KxAxis> BookAxis(double gradientEnd)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("S1"));
    axis->AddHzElement(1000.0, 2000.0, 100.0, 0.0, 50.0, 0.0, 0.0, 1);
    axis->AddHzElement(1050.0, 2000.0, 100.0, 50.0, 110.0, 0.01, 0.01, 1);
    // The end height follows from the end station, so the slope is 10 % for any length: 111 m at
    // 110 and 108 m at 80. Changing gradientEnd moves nothing but the place where the gradient
    // stops.
    axis->AddVtElement(100.0, 100.0 + 0.1 * gradientEnd, 0.0, gradientEnd, 0.0, 0.0);
    return axis;
}

/// The book of landxml-oracle.py.
void FillBook(KxSurface& book)
{
    book.AddPoint(1, 3.5, 0.0, -2.5, 7, 0.0, 0.0);
    // A crossfall point, validity 6: its width of 0.0 is not used, and the section at station 30
    // gets 3.5 + 0.5 * 30 / 60 = 3.75 m.
    book.AddPoint(1, 0.0, 30.0, 1.0, 6, 0.0, 0.0);
    book.AddPoint(1, 4.0, 60.0, -2.5, 7, 0.0, 0.0);
    book.AddPoint(1, 4.0, 100.0, -2.5, 7, 0.0, 0.0);
    for (const double station : {0.0, 100.0})
        book.AddPoint(2, 0.5, station, 4.0, 7, 0.0, 0.0);
    book.AddPoint(-1, 3.0, 0.0, -2.0, 7, 0.0, 0.0);
    // Station 50 is a point of this lane alone, yet the right side needs values there too, because
    // a section covers both sides.
    book.AddPoint(-1, 3.0, 50.0, 3.0, 7, 0.0, 0.0);
    book.AddPoint(-1, 3.0, 100.0, -2.0, 7, 0.0, 0.0);
}

/// The "Slope Distance" pairs of the file by station and side.
using Sections = std::map<QString, std::map<QString, std::vector<std::pair<double, double>>>>;

Sections ReadSections(const QString& path)
{
    Sections sections;
    QFile file(path);
    // An unreadable file gives an empty map, which the caller notices by the number of sections.
    if (!file.open(QIODevice::ReadOnly)) return sections;
    QXmlStreamReader xml(&file);
    // Kept across the loop, because the points are nested in the section and the side they belong
    // to.
    QString station, side;
    while (!xml.atEnd()) {
        if (!xml.readNext() || !xml.isStartElement()) continue;
        if (xml.name() == u"CrossSect") station = xml.attributes().value(QStringLiteral("sta")).toString();
        if (xml.name() == u"DesignCrossSectSurf") {
            side = xml.attributes().value(QStringLiteral("side")).toString();
            // Creates the entry even if no pair follows, so a side without points is present but
            // empty.
            sections[station][side];
        }
        if (xml.name() == u"CrossSectPnt" && xml.attributes().value(QStringLiteral("dataFormat")) == u"Slope Distance") {
            // Reading the text moves the reader on to the end of the element. This has to stay the
            // last use of the current element in the loop.
            const QStringList numbers = xml.readElementText().split(u' ', Qt::SkipEmptyParts);
            // Text that does not split into exactly two numbers is left out, which shows later as
            // a wrong number of pairs.
            if (numbers.size() == 2) sections[station][side].emplace_back(numbers[0].toDouble(), numbers[1].toDouble());
        }
    }
    return sections;
}

struct Project
{
    // The facade takes the address of the project, so the project has to be declared first.
    KxDtmTargetProject project;
    KxAxesFacade axes{&project};
    explicit Project(double gradientEnd) { axes.AddAxis(BookAxis(gradientEnd), 0); }
};

TEST(KxSurfaceLandXml, WritesACrossSectPerStationWithBothSides)
{
    Project project(110.0);
    KxSurface book(&project.axes, QStringLiteral("S1"));
    FillBook(book);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // With the variable set, the file is written to that path and remains after the test, ready to
    // be checked with outside tools.
    const QString keep = qEnvironmentVariable("KX_LANDXML_BOOK");
    const QString target = keep.isEmpty() ? folder.filePath(QStringLiteral("book.xml")) : keep;
    KxRecordingFeedback feedback;
    ASSERT_EQ(book.SaveLandXML(target, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "every point lies within the gradient";

    // landxml-oracle.py: (crossfall %, width) lane by lane outward.
    const Sections expected = {
        {QStringLiteral("0.000"), {{"left", {{-2.0, 3.0}}}, {"right", {{-2.5, 3.5}, {4.0, 0.5}}}}},
        {QStringLiteral("30.000"), {{"left", {{1.0, 3.0}}}, {"right", {{1.0, 3.75}, {4.0, 0.5}}}}},
        {QStringLiteral("50.000"),
         {{"left", {{3.0, 3.0}}}, {"right", {{-1.3333333333333335, 3.9166666666666665}, {4.0, 0.5}}}}},
        {QStringLiteral("60.000"), {{"left", {{2.0, 3.0}}}, {"right", {{-2.5, 4.0}, {4.0, 0.5}}}}},
        {QStringLiteral("100.000"), {{"left", {{-2.0, 3.0}}}, {"right", {{-2.5, 4.0}, {4.0, 0.5}}}}},
    };
    // The expected values at station 50 are interpolated for lane 1: the crossfall runs from 1.0
    // at 30 to -2.5 at 60, giving 1 - 3.5 * 20 / 30 = -1.3333, and the width is 3.5 + 0.5 * 50 /
    // 60 = 3.9167.
    const Sections written = ReadSections(target);
    ASSERT_EQ(written.size(), expected.size()) << "one CrossSect per width or crossfall station";
    for (const auto& [station, sides] : expected) {
        // Guards the at() below, which throws for a missing station. With the equal sizes asserted
        // before, it also rules out stations that are not expected.
        ASSERT_TRUE(written.count(station)) << station.toStdString();
        for (const auto& [side, pairs] : sides) {
            const auto& got = written.at(station).at(side);
            // The number of pairs must agree before the loop indexes into them.
            ASSERT_EQ(got.size(), pairs.size()) << station.toStdString() << " " << side.toStdString();
            for (size_t k = 0; k < pairs.size(); ++k) {
                EXPECT_NEAR(got[k].first, pairs[k].first, 1e-6) << station.toStdString() << side.toStdString() << k;
                EXPECT_NEAR(got[k].second, pairs[k].second, 1e-6) << station.toStdString() << side.toStdString() << k;
            }
        }
    }
    // Checked for the temporary folder alone, as a path from the environment leaves that folder
    // empty.
    if (keep.isEmpty()) {
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"book.xml"}) << "no temporary file left";
    }
}

TEST(KxSurfaceLandXml, WarnsOfPointsBeyondTheGradientAndRefusesWithoutAlignment)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("book.xml"));
    {
        // The gradient ends at 80 while the alignment itself goes on to 110, so the points at
        // station 100 have a position but no gradient.
        Project project(80.0);
        KxSurface book(&project.axes, QStringLiteral("S1"));
        FillBook(book);
        KxRecordingFeedback feedback;
        ASSERT_EQ(book.SaveLandXML(target, feedback), 1);
        // Three lanes have a point at station 100, yet a single message is given.
        ASSERT_EQ(feedback.Questions().size(), 1) << "points at station 100 lie beyond the gradient's 80";
        EXPECT_EQ(feedback.Questions().front().question.textId, KxSurface::kBeyondGradientText);
        EXPECT_TRUE(QFile::exists(target)) << "the file is written all the same";
    }
    // The first save left its file here. It has to go, or the later check that nothing was written
    // would find it.
    QFile::remove(target);
    Project project(110.0);
    KxSurface orphan(&project.axes, QStringLiteral("S9"));
    // The book is filled like the others, so the refusal comes from the missing alignment and not
    // from an empty book.
    FillBook(orphan);
    KxRecordingFeedback feedback;
    EXPECT_EQ(orphan.SaveLandXML(target, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxSurface::kNoAxisText);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Im Projekt liegt keine Achse 'S9' vor.")));
    EXPECT_FALSE(QFile::exists(target)) << "nothing written";

    KxSurface book(&project.axes, QStringLiteral("S1"));
    FillBook(book);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    KxRecordingFeedback blocked;
    // The subfolder does not exist and saving does not create it, so the file cannot be opened for
    // writing.
    const QString nowhere = folder.filePath(QStringLiteral("fehlt/book.xml"));
    EXPECT_EQ(book.SaveLandXML(nowhere, blocked), 0) << "a target that cannot be created";
    ASSERT_EQ(blocked.Questions().size(), 1);
    EXPECT_TRUE(blocked.Messages().front().startsWith(QStringLiteral("Datei kann nicht geöffnet werden")));
    EXPECT_FALSE(QFile::exists(nowhere));
}
} // namespace kxsurfacelandxmltest
