// LandXML write then read: a store of points with codes and lines with arcs written as a document and read back
// by the point and line readers gives the names, codes, positions (within 5e-5 m at four decimals), vertex order,
// arc markers and radii (within 1e-4 m) it was written from.

#include "KxXMLFileTestBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLLine.h"
#include "stdfile/KxLandXMLLineReader.h"
#include "stdfile/KxLandXMLPointReader.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxXMLFileReader.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Builds a small point store and three lines in memory, writes them as a LandXML document and
// reads that document into a second store and a second list of lines. The reading side takes the
// root's children in one pass: the units are filled first, then handed to the point reader, and
// the line reader gets the same store the points went into. Vertex indices belong to the store
// they were looked up in, so the two sides are compared by point name and not by index.
struct LandXmlRoundTripPoint
{
    const char16_t* name;
    double x, y, z;
    // Bits of the coordinates that are set: 7 is a point with height, 3 one whose z is not
    // compared after reading.
    std::uint32_t validity;
    const char* code;
};

class KxLandXMLRoundTripTest : public KxXMLFileTestBase
{
protected:
    /// The lines of the other store by point names, markers as "(" and "((".
    static QStringList Names(const KxLandXMLLine& line, const KxPointArray& store)
    {
        // The arc markers share the list with the point indices, so they are tested before GetName
        // sees the number.
        QStringList names;
        for (const std::int64_t index : line.vertices)
            names << (index == KxLandXMLLine::kArc        ? QStringLiteral("(")
                      : index == KxLandXMLLine::kLargeArc ? QStringLiteral("((")
                                                          : store.GetName(index).trimmed());
        return names;
    }
};

TEST_F(KxLandXMLRoundTripTest, WrittenDocumentReadsBackAsWritten)
{
    // Point 1 has more decimals than the document: 3512060.12344 is written with four as
    // 3512060.1234, which is 4e-5 off and still inside the 5e-5 allowed below.
    const LandXmlRoundTripPoint written[] = {
        {u"1", 3512060.12344, 5805930.25001, 101.25, 7, "MP"},
        {u"2", 3512070.0, 5805935.0, 0.0, 3, "GR"},
        {u"3", 3512080.0, 5805930.0, 99.5, 7, ""},
        {u"P-Ost", 3512071.5, 5805921.0, 100.0, 7, "MP"},
    };
    // Declared before the store and so destroyed after it; a point's info refers to its type by
    // pointer.
    KxObjectTypes writtenTypes(0);
    KxPointArray store(1000, 0);
    for (const auto& p : written) {
        tag_OBJINFO info;
        writtenTypes.ObjInfoFromString(QString::fromLatin1(p.code), &info, 0, 0);
        store.AddPoint(p.name, p.validity, p.x, p.y, p.z, &info, nullptr, -1, nullptr, 1);
    }
    // Names go through StoreName before a lookup, here and after reading. The temporary string
    // lives until GetIndex returns, so the utf16() pointer stays valid for the call.
    const auto index = [&store](const char16_t* name) {
        return store.GetIndex(reinterpret_cast<const char16_t*>(
            KxLandXMLFile::StoreName(QString::fromUtf16(name)).utf16()));
    };
    // The radii belong to the arc markers in their order: -12.5 to the arc from 1 to 2, 30.0 to
    // the large arc from 2 to 3. Each must be at least half its chord; 1 to 2 is about 10.96 m, so
    // 5.48 m is the least there. The last line ends on its first point, which makes it the closed
    // one.
    const std::vector<KxLandXMLLine> lines = {
        {QStringLiteral("offen"), QStringLiteral("ZAUN"), {index(u"1"), index(u"2"), index(u"3")}, {}, {}},
        {QStringLiteral("Bogen"), QString(),
         {index(u"1"), KxLandXMLLine::kArc, index(u"2"), KxLandXMLLine::kLargeArc, index(u"3")}, {-12.5, 30.0}, {}},
        {QStringLiteral("Fläche"), QString(), {index(u"1"), index(u"2"), index(u"P-Ost"), index(u"1")}, {}, {}},
    };
    KxLandXMLContent content;
    // The content holds pointers, so the store and the lines must live until the document is
    // written.
    content.points = &store;
    content.lines = &lines;
    content.withCoordinates = true;
    content.decimals = {4, 5};
    KxRecordingFeedback feedback;
    const QString path = temp.filePath(QStringLiteral("rund.xml"));
    ASSERT_TRUE(KxLandXMLFile::WriteXMLDocument(path, content, {QStringLiteral("ORTELA"), QStringLiteral("1"), {}},
                                                QDateTime(QDate(2026, 1, 1), QTime(0, 0)), feedback));

    KxObjectTypes readTypes(0);
    KxPointArray readStore(1000, 0);
    std::vector<KxLandXMLLine> readLines;
    {
        KxLandXMLUnits units;
        KxLandXMLPointReader pointReader(readStore, &readTypes, {}, path, feedback);
        KxLandXMLLineReader lineReader(readStore, &readTypes, units, path, feedback);
        KxXMLFileReader reader(path.toStdWString());
        QString message;
        ASSERT_TRUE(reader.checkIntegrity(message));
        reader.eOpen("LandXML");
        while (reader.eOpenToEnd()) {
            // A copy, because the inner loop opens further elements while its condition still asks
            // for this section's name.
            const std::string name = reader.eName();
            if (name == "Units") {
                units.Read(reader);
            } else if (name == "CgPoints") {
                // The coordinates are read with the units as they stand now, so Units has to come
                // before CgPoints in the document.
                ASSERT_TRUE(pointReader.Read(reader, units));
            }
            // For other sections the name test fails first and eOpenToEnd is not called, so no
            // child is left open before the eClose below.
            while ((name == "PlanFeatures" || name == "Parcels") && reader.eOpenToEnd()) {
                lineReader.ReadPolyline(reader, readLines);
                reader.eClose();
            }
            reader.eClose();
        }
    }
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();

    ASSERT_EQ(readStore.GetCount(), std::int64_t(std::size(written)));
    for (const auto& p : written) {
        // Looked up by name, so the test does not depend on the order in which the points were
        // read.
        const std::int64_t at = readStore.GetIndex(reinterpret_cast<const char16_t*>(
            KxLandXMLFile::StoreName(QString::fromUtf16(p.name)).utf16()));
        ASSERT_GE(at, 0) << QString::fromUtf16(p.name).toStdString();
        tagPTITEM item;
        readStore.GetPoint(at, &item);
        EXPECT_NEAR(item.x, p.x, 5e-5);
        EXPECT_NEAR(item.y, p.y, 5e-5);
        // Bits above the three coordinate bits are masked out and may differ.
        EXPECT_EQ(item.validity & 7u, p.validity);
        if (p.validity & 4u) {
            EXPECT_NEAR(item.z, p.z, 5e-6);
        }
        // A point written without a code may come back without a type; the null pointer then
        // counts as the empty code.
        EXPECT_EQ(item.info.pObjType ? item.info.pObjType->GetCode() : QString(), QString::fromLatin1(p.code));
    }
    // Open lines come first (PlanFeatures), the closed one after them (Parcels).
    ASSERT_EQ(readLines.size(), 3u);
    EXPECT_EQ(readLines[0].name, QStringLiteral("offen"));
    EXPECT_EQ(readLines[0].desc, QStringLiteral("ZAUN"));
    EXPECT_EQ(Names(readLines[0], readStore), QStringList({"1", "2", "3"}));
    EXPECT_EQ(readLines[1].name, QStringLiteral("Bogen"));
    EXPECT_EQ(Names(readLines[1], readStore), QStringList({"1", "(", "2", "((", "3"}));
    ASSERT_EQ(readLines[1].radii.size(), 2u);
    EXPECT_NEAR(readLines[1].radii[0], -12.5, 1e-4);
    EXPECT_NEAR(readLines[1].radii[1], 30.0, 1e-4);
    EXPECT_EQ(readLines[2].name, QStringLiteral("Fläche"));
    // The closing vertex is expected as a repeated "1" at the end, not dropped.
    EXPECT_EQ(Names(readLines[2], readStore), QStringList({"1", "2", "P-Ost", "1"}));
}
} // namespace
