// KxDtmDxfImport: the faces of the chosen layer become the project's model with points named "DXF00001", ...;
// several layers ask for a choice, no faces tell the user; a cancelled choice or a refused record leaves the
// project's store and model untouched. Fixtures from tests/data/dxf/make-dxf.py.

#include "model/KxDtmDxfImport.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmDxfExport.h"
#include "model/KxDtmDxfFile.h"
#include "model/KxDtmChoiceDecision.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace kxdtmdxfimporttest
{
using DxfTriple = std::array<int, 3>;

// The name is joined to the folder unchecked, so a misspelt fixture first shows up as an
// unexpected return code from Load.
QString DxfImportPath(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/dxf/") + QString::fromLatin1(name);
}

/// The visible triangles as sorted triples of the numbers in the points' "DXF" names.
std::set<DxfTriple> DxfVisibleTriangles(KxDtmBase& model)
{
    // A table row takes five values: two end points of a line, then the third corner of the
    // triangle on either side. Point numbers count from 1, so a side holding 0 cannot pass c > b.
    // A triangle stands in the rows of all three of its lines; with the lower end first, 1-2-3 is
    // taken from row (1, 2) with side 3 and skipped in rows (1, 3) and (2, 3).
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    std::set<DxfTriple> triangles;
    for (std::int64_t r = 0; r < count; ++r)
        for (int side = 2; side < 4; ++side) {
            const std::int64_t a = table[5 * r], b = table[5 * r + 1], c = table[5 * r + side];
            if (c <= b || model.IsInvisibleTriangle(a, b, c) != 0) continue;
            DxfTriple triple{};
            int k = 0;
            for (const std::int64_t p : {a, b, c}) {
                // Sixteen characters and the terminator. "        DXF00004" is trimmed to
                // "DXF00004", and without its first three letters it reads as 4. Reading the
                // number from the name ties the result to the file's corner order instead of the
                // model's point numbering.
                char16_t name[17] = {};
                model.GetPointName(p - 1, name);
                triple[static_cast<std::size_t>(k++)] = QString::fromUtf16(name).trimmed().mid(3).toInt();
            }
            // Sorted corners make equal triangles compare equal, whichever line they were reached
            // from.
            std::sort(triple.begin(), triple.end());
            triangles.insert(triple);
        }
    return triangles;
}

// The store is declared before the model because the model is built with its address; members are
// destroyed in reverse order, so the store also outlives the model. GoogleTest builds a new
// fixture for each test, which therefore starts with an empty store.
class KxDtmDxfImportTest : public ::testing::Test
{
protected:
    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    KxRecordingFeedback feedback;

    /// The first layer of faces.dxf read into the model and the model written to path.
    void LoadFacesAndSave(const QString& path)
    {
        // Row 0 is "DGM", the first layer in file order. The cast to a reference throws if a
        // different kind of decision arrives, so an unexpected question cannot pass as a choice of
        // layer.
        feedback.DecideWith([](KxDecision& decision) {
            dynamic_cast<KxDtmChoiceDecision&>(decision).row = 0;
            return true;
        });
        // The success codes differ: Load gives 0, Save gives 1. A failed ASSERT leaves just this
        // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(KxDtmDxfImport::Load(model, DxfImportPath("faces.dxf"), feedback), 0);
        ASSERT_EQ(KxDtmDxfExport::Save(model, path, feedback), 1);
    }
};

TEST_F(KxDtmDxfImportTest, ChosenLayerBuildsTheFileTrianglesWithDxfNames)
{
    QStringList offered;
    feedback.DecideWith([&offered](KxDecision& decision) {
        auto& choice = dynamic_cast<KxDtmChoiceDecision&>(decision);
        // The rows are copied out so that they can be checked after Load has returned. The row is
        // then found by name, which keeps the choice on "DGM" even if the order check below fails.
        offered = choice.rows;
        choice.row = static_cast<int>(choice.rows.indexOf(QStringLiteral("DGM")));
        return true;
    });
    ASSERT_EQ(KxDtmDxfImport::Load(model, DxfImportPath("faces.dxf"), feedback), 0)
        << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(offered, QStringList({QStringLiteral("DGM"), QStringLiteral("ANDERE")}));
    // make-dxf.py: corners 1 (0,0) 2 (10,0) 3 (10,10) 4 (0,10) 5 (-5,5) in file order after the merge.
    EXPECT_EQ(DxfVisibleTriangles(model), (std::set<DxfTriple>{{1, 2, 3}, {1, 3, 4}, {1, 4, 5}}));
    ASSERT_EQ(store.GetCount(), 5);
    double x = 0, y = 0, z = 0;
    // The lookup needs the full 16-character name with its eight leading blanks, as
    // KxDtmDxfFile::PointName pads it.
    EXPECT_EQ(store.GetPoint(store.GetIndex(u"        DXF00001"), &x, &y, &z), 0x87u);
    EXPECT_DOUBLE_EQ(z, 10.0) << "the shared corner keeps the height of the first face";
}

TEST_F(KxDtmDxfImportTest, CancelledChoiceAndRefusedRecordLeaveTheStoreAlone)
{
    struct Case
    {
        const char* file;
        bool noteExpected;
    };
    // mesh.dxf holds two layers, "NETZ" and "DGM2", so a choice is needed, and none is prepared
    // here: that counts as cancelled and leaves no note. badindex.dxf is refused for its record
    // and must leave one.
    const Case cases[] = {{"mesh.dxf", false}, {"badindex.dxf", true}};
    for (const Case& c : cases) {
        // A new recorder for each case keeps the notes of one file out of the check of the next.
        KxRecordingFeedback local;
        EXPECT_EQ(KxDtmDxfImport::Load(model, DxfImportPath(c.file), local), -2) << c.file;
        EXPECT_EQ(store.GetCount(), 0) << c.file;
        EXPECT_EQ(local.Notes().isEmpty(), !c.noteExpected) << c.file;
    }
}

TEST_F(KxDtmDxfImportTest, FileWithoutFacesTellsTheUser)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("leer.dxf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is well formed and its LINE lies on a named layer inside the entities section, so
    // the missing faces are the reason for the refusal, not a broken group.
    file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nDGM\n10\n1\n0\nENDSEC\n0\nEOF\n");
    // Closing writes out the buffered text before Load opens the file by its path.
    file.close();
    EXPECT_EQ(KxDtmDxfImport::Load(model, path, feedback), -2);
    // A cancelled choice and a refused record also return -2, so the question's text tells this
    // case apart. ASSERT guards the front() below, which needs a non-empty list.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxDtmDxfImport::kNoTriangle);
    EXPECT_EQ(store.GetCount(), 0);
}
TEST_F(KxDtmDxfImportTest, WrittenFileHoldsTheVisibleTrianglesAndTheBorderOnTheirLayers)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("aus.dxf"));
    ASSERT_NO_FATAL_FAILURE(LoadFacesAndSave(path));
    // No temporary file may remain beside the target after a successful save.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<KxDxfGroup> groups;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmDxfFile::Scan(file.readAll(), groups, defect));
    // Layers lists faces and meshes but not plain polylines, so the border's layer does not appear
    // here; it is counted from the raw groups further down.
    EXPECT_EQ(KxDtmDxfFile::Layers(groups), QStringList({QStringLiteral("DGM_DREIECKE")}));
    KxDtmDxfContent content;
    ASSERT_TRUE(KxDtmDxfFile::ReadLayer(groups, QStringLiteral("DGM_DREIECKE"), content, defect));
    // The corners by position: make-dxf.py's five points, heights from the first face.
    std::set<std::array<std::array<double, 3>, 3>> written;
    for (const auto& t : content.triangles) {
        std::array<std::array<double, 3>, 3> spots;
        for (int k = 0; k < 3; ++k) {
            const KxDtmFilePoint& p = content.points[static_cast<std::size_t>(t[k])];
            spots[k] = {p.x, p.y, p.z};
        }
        // Sorted by x, then y, then z, so the corner at x = -5 comes first in its triangle, as in
        // the expected p5, p1, p4.
        std::sort(spots.begin(), spots.end());
        written.insert(spots);
    }
    const std::array<double, 3> p1{0, 0, 10}, p2{10, 0, 11}, p3{10, 10, 12}, p4{0, 10, 13}, p5{-5, 5, 14};
    EXPECT_EQ(written, (std::set<std::array<std::array<double, 3>, 3>>{{p1, p2, p3}, {p1, p4, p3}, {p5, p1, p4}}));

    std::map<QByteArray, int> polylinesOnLayer;
    // The layer is expected in the group straight after POLYLINE; the bound i + 1 keeps that
    // look-ahead inside the list.
    for (std::size_t i = 0; i + 1 < groups.size(); ++i)
        if (groups[i].code == 0 && groups[i].value == "POLYLINE" && groups[i + 1].code == 8)
            ++polylinesOnLayer[groups[i + 1].value];
    EXPECT_EQ(polylinesOnLayer["DGM_AUSSENGRENZEN"], 1);
    // count() tells an absent layer from one with entries, whereas operator[] would insert a zero.
    EXPECT_EQ(polylinesOnLayer.count("DGM_BRUCHKANTEN"), 0u);
    EXPECT_EQ(polylinesOnLayer.count("DGM_AUSSPARUNGEN"), 0u);
}
TEST_F(KxDtmDxfImportTest, NotchUnderNoFaceIsNeitherShownNorWritten)
{
    ASSERT_EQ(KxDtmDxfImport::Load(model, DxfImportPath("lshape.dxf"), feedback), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "one layer is taken without a question";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("l.dxf"));
    ASSERT_EQ(KxDtmDxfExport::Save(model, path, feedback), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<KxDxfGroup> groups;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmDxfFile::Scan(file.readAll(), groups, defect));
    KxDtmDxfContent content;
    ASSERT_TRUE(KxDtmDxfFile::ReadLayer(groups, QStringLiteral("DGM_DREIECKE"), content, defect));
    // make-dxf.py: three unit squares of two triangles each over 8 corners; the notch (1,1) (2,1) (1,2) stays out.
    EXPECT_EQ(content.points.size(), 8u);
    ASSERT_EQ(content.triangles.size(), 6u);
    for (const auto& t : content.triangles) {
        double sx = 0, sy = 0;
        for (const std::int64_t k : t) {
            sx += content.points[static_cast<std::size_t>(k)].x;
            sy += content.points[static_cast<std::size_t>(k)].y;
        }
        // The notch triangle has its centroid at (4/3, 4/3), beyond 1 in both directions. A
        // triangle in the right square stays below 1 in y, one in the upper square below 1 in x.
        EXPECT_FALSE(sx / 3 > 1.0 && sy / 3 > 1.0) << "a triangle in the notch was written";
    }
}
} // namespace kxdtmdxfimporttest

namespace kxdtmdxfimporttest
{
// The written file as ezdxf reads it (testing/oracles/dxf_3dfaces.py): every visible triangle of faces.dxf once, as a
// 3DFACE on "DGM_DREIECKE" with the positions make-dxf.py gives its five points.
TEST_F(KxDtmDxfImportTest, EzdxfReadsTheWrittenFaces)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("aus.dxf"));
    ASSERT_NO_FATAL_FAILURE(LoadFacesAndSave(path));
    QString missing, error;
    QDir root(kxtest::DataFolder());
    // The loop body is empty because cdUp() itself moves root to the parent. It ends at the folder
    // holding testing/oracles, or at the top of the file system when cdUp() fails.
    while (!root.exists(QStringLiteral("testing/oracles")) && root.cdUp()) {
    }
    const QStringList lines =
        kxtest::RunPythonOracle(root.filePath(QStringLiteral("testing/oracles/dxf_3dfaces.py")), {path}, missing, error);
    // A missing requirement fails the test instead of skipping it, and both texts must be empty
    // before the lines mean anything.
    ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The list is compared in order, so the order of the script's lines and of the corners within
    // them counts. The shared corner appears with height 10 in all three.
    EXPECT_EQ(lines, QStringList({QStringLiteral("DGM_DREIECKE|-5 5 14|0 0 10|0 10 13"),
                                  QStringLiteral("DGM_DREIECKE|0 0 10|0 10 13|10 10 12"),
                                  QStringLiteral("DGM_DREIECKE|0 0 10|10 0 11|10 10 12")}));
}
} // namespace kxdtmdxfimporttest
