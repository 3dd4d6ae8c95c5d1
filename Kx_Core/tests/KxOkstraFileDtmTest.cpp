// KxOkstraFile's terrain models over the class library's double: a model written as a data set of each version and
// read back (type and corner names from 1.013 on, breaklines from main version 2 on, corners shared by triangles
// one point object, an unset triangle number), a breakline off the corners refused, and a file read written never.

#include "okstra/KxOkstraFile.h"

#include "okstra/KxOkstra.h"
#include "okstra/OklabiEnumerator.h"
#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace
{
// The index k ties a corner to its name and its side kind. The reference parameter fixes the
// corners at three by three, whereas names and sides arrive as plain pointers, so the caller must
// supply three entries in each.
OK_DTMTRIANGLE OkstraDtmTriangle(std::int64_t number, const double (&corners)[3][3], const char* names[3],
                                 const char* sides[3])
{
    OK_DTMTRIANGLE triangle;
    triangle.number = number;
    for (int k = 0; k < 3; ++k) {
        triangle.x[k] = corners[k][0];
        triangle.y[k] = corners[k][1];
        triangle.z[k] = corners[k][2];
        triangle.pointName[k] = QString::fromLatin1(names[k]);
        triangle.sideKind[k] = QString::fromLatin1(sides[k]);
    }
    return triangle;
}

// Counts by walking through the objects of the type from the first to the end; a type without
// objects gives 0. The enumerator is released through Vernichte, not delete.
std::int64_t OkstraDtmCount(Oklabi::Datenbestand* data, const char* type)
{
    std::unique_ptr<Oklabi::Enumerator, void (*)(Oklabi::Enumerator*)> walk(
        KxOkstra::GetEnumerator(data, QString::fromLatin1(type)), [](Oklabi::Enumerator* e) { e->Vernichte(); });
    std::int64_t n = 0;
    for (walk->Erstes(); !walk->IstAmEnde(); walk->Naechstes()) ++n;
    return n;
}

class KxOkstraFileDtmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The double gets folders for just the three versions that the tests write.
        ASSERT_TRUE(library.UseFolders(folder.path(), {"1012", "1013", "2017"}));
        KxOkstraFile::SetEnvironment({});
    }

    /// Two triangles over the edge P2-P3 (the second's P3 4 micrometres off), numbers 11 and unset, side kinds
    /// 1, 2, 1 and 2, 1, 1, and one breakline along the shared edge.
    bool WriteModel(KxOkstraFile& file, const QString& path, const QString& version)
    {
        // The result is a bool because ASSERT macros return without a value and cannot be used in
        // a function such as this one; the callers assert on it instead.
        if (file.OpenFile(path, 4) != 1) return false;
        file.SetSchemaVersion(version);
        file.DTMSet({QStringLiteral("Gelände"), QStringLiteral("Aufnahme 2019"), QStringLiteral("1"), QString(), QString()});
        // The names belong to the corners by position: P2 and P3 occur in both triangles, so six
        // corners stand for four points.
        const char* first[3] = {"P1", "P2", "P3"};
        const char* second[3] = {"P2", "P4", "P3"};
        const char* sidesA[3] = {"1", "2", "1"};
        const char* sidesB[3] = {"2", "1", "1"};
        const double a[3][3] = {{500000.125, 5600000.25, 101.5}, {500010.5, 5600000.75, 102.25}, {500005.0, 5600008.5, 103.0}};
        // P2 repeats the coordinates of the first triangle exactly, while P3 has an x larger by
        // 0.000004. That checks that corners are matched within a tolerance and not by equality.
        const double b[3][3] = {{500010.5, 5600000.75, 102.25}, {500014.0, 5600009.0, 104.75}, {500005.000004, 5600008.5, 103.0}};
        // Triangles and breaklines are only collected here. Nothing is written until DTMCloseFile,
        // so a test can still add to the model after this helper.
        file.DTMAddTriangles({OkstraDtmTriangle(11, a, first, sidesA), OkstraDtmTriangle(-1, b, second, sidesB)});
        file.DTMAddBreaklines({OK_DTMBREAKLINE{QString(), {{500010.5, 5600000.75, 102.25}, {500005.0, 5600008.5, 103.0}}}});
        return true;
    }

    QTemporaryDir folder;
    KxOklabiDouble library;
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxOkstraFileDtmTest, AModelWrittenInEachVersionReadsBackWithWhatTheVersionHolds)
{
    const struct
    {
        // The flag typed covers everything that 1.012 does not hold: type key and text, corner
        // names and object types.
        const char* version;
        bool typed;
        std::size_t breaklines;
    } cases[] = {{"1.012", false, 0}, {"1.013", true, 0}, {"2.017", true, 1}};
    for (const auto& c : cases) {
        const QString path = folder.filePath(QStringLiteral("dgm%1.xml").arg(QString::fromLatin1(c.version)));
        {
            KxOkstraFile out(false, false, false, false, &feedback);
            ASSERT_TRUE(WriteModel(out, path, QString::fromLatin1(c.version)));
            // For a file opened for writing, this call does the saving and reports success with 1.
            // The block then ends the writer before the path is read.
            ASSERT_EQ(out.DTMCloseFile(0), 1) << c.version << feedback.Messages().join(u'|').toStdString();
        }
        KxOkstraFile in(false, false, false, false, &feedback);
        ASSERT_EQ(in.OpenFile(path, 1), 1) << c.version << feedback.Messages().join(u'|').toStdString();
        EXPECT_EQ(OkstraDtmCount(in.GetOkData(), "allgemeines_Punktobjekt"), 4) << "shared corners are one object";
        std::vector<OK_DTM> models;
        ASSERT_EQ(in.DTMGetList(models), 1) << c.version;
        EXPECT_EQ(models[0].name, QStringLiteral("Gelände"));
        EXPECT_EQ(models[0].description, QStringLiteral("Aufnahme 2019"));
        EXPECT_EQ(models[0].typeKey, c.typed ? QStringLiteral("1") : QString()) << c.version;
        // Only the key "1" was passed on writing, so the text is added from the key.
        EXPECT_EQ(models[0].typeText, c.typed ? QStringLiteral("Urgelände") : QString()) << c.version;
        // DTMLoad fills the file object and returns the number of triangles. The counts and
        // getters below read what it has loaded, so it has to come first.
        ASSERT_EQ(in.DTMLoad(models[0]), 2) << c.version;
        EXPECT_EQ(in.DTMGetTriangleCount(), 2);
        EXPECT_EQ(in.DTMGetBreaklineCount(), static_cast<std::int64_t>(c.breaklines)) << c.version;
        std::vector<OK_DTMTRIANGLE> triangles;
        ASSERT_EQ(in.DTMGetTriangles(triangles), 2) << c.version;
        EXPECT_EQ(triangles[0].number, 11);
        EXPECT_EQ(triangles[1].number, -1) << "no number written, none read";
        EXPECT_EQ(triangles[0].pointName[1], c.typed ? QStringLiteral("P2") : QString()) << c.version;
        EXPECT_EQ(triangles[1].pointName[2], c.typed ? QStringLiteral("P3") : QString()) << "the first P3 stands";
        // No object type was set in the triangles; this value stands for an unset one. The
        // breakline saved without a name gets the same value further down.
        EXPECT_EQ(triangles[0].objectType[0], c.typed ? QStringLiteral("99999.9999") : QString());
        // Side kinds are kept in 1.012 too, unlike the corner names, so this check does not depend
        // on the version.
        EXPECT_EQ(QStringList({triangles[0].sideKind[0], triangles[0].sideKind[1], triangles[0].sideKind[2],
                               triangles[1].sideKind[0]}),
                  (QStringList{"1", "2", "1", "2"}))
            << c.version;
        // From main version 2 on the library keeps heights as floats.
        const double heightTolerance = c.version[0] == '2' ? 1e-5 : 1e-9;
        EXPECT_NEAR(triangles[0].x[0], 500000.125, 1e-9);
        EXPECT_NEAR(triangles[0].y[2], 5600008.5, 1e-9);
        // The shift of 4e-6 is far above the tolerance of 1e-9, so this would fail if the second
        // triangle had kept its own corner.
        EXPECT_NEAR(triangles[1].x[2], 500005.0, 1e-9) << "the corner 4 micrometres off is the first one";
        EXPECT_NEAR(triangles[1].z[1], 104.75, heightTolerance);
        std::vector<OK_DTMBREAKLINE> breaklines;
        ASSERT_EQ(in.DTMGetBreaklines(breaklines), static_cast<std::int64_t>(c.breaklines)) << c.version;
        // Below main version 2 the vector is empty, and element 0 may not be touched.
        if (c.breaklines) {
            ASSERT_EQ(breaklines[0].points.size(), 2u);
            EXPECT_EQ(breaklines[0].name, QStringLiteral("99999.9999"));
            EXPECT_NEAR(breaklines[0].points[1].y, 5600008.5, 1e-9);
        }
        EXPECT_EQ(in.DTMCloseFile(0), 1) << "closing a file read writes nothing";
    }
    // One output for each version, all from the writing objects. Closing the three read files
    // added none.
    EXPECT_EQ(library.outputs.size(), 3u);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'|').toStdString();
}

TEST_F(KxOkstraFileDtmTest, ABreaklineVertexThatIsNoCornerStopsTheWriteAndKeepsTheOldFile)
{
    const QString path = folder.filePath(QStringLiteral("alt.xml"));
    {
        // The target exists before the model is opened for writing, so the test can tell an
        // untouched file from a replaced one.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alter Inhalt");
    }
    KxOkstraFile file(false, false, false, false, &feedback);
    ASSERT_TRUE(WriteModel(file, path, QStringLiteral("2.017")));
    // The first vertex is P2, but (500020, 5600020) is no corner of either triangle. This one
    // vertex stops the whole write, although the triangles and the first breakline are valid.
    file.DTMAddBreaklines({OK_DTMBREAKLINE{QString(), {{500010.5, 5600000.75, 102.25}, {500020.0, 5600020.0, 0.0}}}});
    // The failure does not leave DTMCloseFile as an exception; the caller gets 0, and the user
    // gets one message with the reason.
    EXPECT_EQ(file.DTMCloseFile(0), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 8004u);
    EXPECT_EQ(feedback.Messages()[0],
              QStringLiteral("Ausnahme in KxOkstraFile: KxOkstraFile::DTMSaveData() Breakline vertex point "
                             "simultaneously has to be a triangle vertex point\n\nDas Schreiben auf Datei %1 wird "
                             "abgebrochen.")
                  .arg(path));
    // The library was not given any output, so the refusal comes before writing starts.
    EXPECT_TRUE(library.outputs.empty());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("alter Inhalt"));
}
