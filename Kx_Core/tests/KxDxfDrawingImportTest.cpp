// The drawing mode of the DXF import (KxDrawBase::LoadDXFFile, KxDxfDrawingImport): the entities of
// data/dxf/geometry_r2000.dxf (written by make_geometry.py with ezdxf) under the extrusions (0, 0, 1), (0, 0, -1)
// and (0.6, 0, 0.8) become one element each whose vertices equal ezdxf's world coordinates (geometry_expected.txt)
// within 1e-6 and whose bulges equal ezdxf.math.arc_to_bulge within 1e-9, with the warnings of the tilted arcs,
// circles, the flattened polyline and the spline. Then small files written here for the cases the format defines:
// texts placed by their baseline, points and inserts as symbols with their attributes, the scale factor, the
// filters, invisible and paper-space entities, hatch loops and islands, the layer table.

#include "drawing/KxDrawBase.h"

#include "KxRecordingReports.h"
#include "KxTestEnv.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "dxf/KxDXFReader.h"
#include "dxf/KxDxfDrawingImport.h"
#include "dxf/KxDxfParser.h"
#include "dxf/KxDxfStyle.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <vector>

namespace
{
struct DrawingImportEntity
{
    QString kind;
    std::vector<tagPOLYVERTEX> vertices;
};

/// The entities of geometry_expected.txt: "ENTITY KIND N" and N lines "x y z bulge".
std::vector<DrawingImportEntity> DrawingImportExpected()
{
    std::vector<DrawingImportEntity> entities;
    QFile file(kxtest::DataPath(QStringLiteral("dxf/geometry_expected.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return entities;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (fields.size() == 3 && fields[0] == QStringLiteral("ENTITY")) {
            entities.push_back({fields[1], {}});
        } else if (fields.size() == 4 && !entities.empty()) {
            tagPOLYVERTEX v;
            v.x = fields[0].toDouble();
            v.y = fields[1].toDouble();
            v.z = fields[2].toDouble();
            v.bulge = fields[3].toDouble();
            entities.back().vertices.push_back(v);
        }
    }
    return entities;
}

/// Every entity kind the drawing takes.
const std::vector<int> kDrawingImportAllTypes = {kDxfPoint,  kDxfLine,  kDxfPolyline, kDxfSpline, kDxfArc,
                                                 kDxfCircle, kDxfEllipse, kDxfInsert, kDxfText,   kDxfMText,
                                                 kDxfHatch,  kDxfSolid, kDxf3dFace,   kDxfMLine};

class KxDxfDrawingImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        draw.SetLayers(&layers);
        draw.SetLineTypes(&lineTypes);
        draw.SetSymbols(&symbols);
        symbols.LoadSymbolData();
        options.types = kDrawingImportAllTypes;
        options.reports = &reports;
    }
    void TearDown() override { draw.Clear(1); }

    /// Writes `body` (group pairs, one per line) between a header of version AC1015 and EOF.
    QString Write(const QByteArray& entities, const QByteArray& tables = QByteArray(),
                  const QByteArray& blocks = QByteArray())
    {
        const QString path = temp.filePath(QStringLiteral("fall.dxf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray text = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n";
        if (!tables.isEmpty()) text += "0\nSECTION\n2\nTABLES\n" + tables + "0\nENDSEC\n";
        if (!blocks.isEmpty()) text += "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n";
        text += "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
        file.write(text);
        return path;
    }

    std::vector<tagDRAWDESC*> Elements() const
    {
        std::vector<tagDRAWDESC*> list;
        for (tagDRAWDESC* e = draw.GetElements(); e; e = e->pNext)
            list.push_back(e);
        return list;
    }

    /// The warnings written, without "Error 2 DxfRead: ".
    QStringList Warnings() const
    {
        QStringList lines;
        for (const QString& line : reports.log)
            if (line.startsWith(QStringLiteral("Error 2 DxfRead: ")))
                lines << QString(line).remove(QStringLiteral("Error 2 DxfRead: "));
        return lines;
    }

    QTemporaryDir temp;
    KxDrawBase draw;
    KxLayers layers{0};
    KxRecordingFeedback tableFeedback;
    KxLineTypes lineTypes{0, &tableFeedback};
    KxSymbols symbols{0, &tableFeedback};
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    KxDxfLoadOptions options;
};
} // namespace

TEST_F(KxDxfDrawingImportTest, EntitiesOfEveryExtrusionLieAtEzdxfWorldCoordinates)
{
    const std::vector<DrawingImportEntity> expected = DrawingImportExpected();
    ASSERT_EQ(expected.size(), 25u);
    ASSERT_GE(draw.LoadDXFFile(kxtest::DataPath(QStringLiteral("dxf/geometry_r2000.dxf")), options, feedback), 0);
    const std::vector<tagDRAWDESC*> elements = Elements();
    ASSERT_EQ(elements.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(QStringLiteral("entity %1 %2").arg(i).arg(expected[i].kind).toStdString());
        const bool solid = expected[i].kind == QStringLiteral("SOLID");
        ASSERT_EQ(elements[i]->nType, solid ? kDrawArea : kDrawPolyline);
        std::vector<tagPOLYVERTEX> got;
        KxDrawBase::GetVerticesOfPolyline(elements[i], got, 1);
        ASSERT_EQ(got.size(), expected[i].vertices.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            const tagPOLYVERTEX& want = expected[i].vertices[k];
            EXPECT_NEAR(got[k].x, want.x, 1e-6) << k;
            EXPECT_NEAR(got[k].y, want.y, 1e-6) << k;
            // Areas keep their outline in the plane.
            if (!solid) {
                EXPECT_NEAR(got[k].z, want.z, 1e-6) << k;
            }
            EXPECT_NEAR(got[k].bulge, want.bulge, 1e-9) << k;
        }
    }
    const QStringList warnings = Warnings();
    EXPECT_EQ(warnings.filter(QStringLiteral("Der Bogen")).size(), 2) << warnings.join(u'\n').toStdString();
    EXPECT_EQ(warnings.filter(QStringLiteral("Der Kreis")).size(), 2);
    EXPECT_EQ(warnings.filter(QStringLiteral("Die Polylinie  enthält Bögen")).size(), 1);
    EXPECT_EQ(warnings.filter(QStringLiteral("Der Spline  von DXF-Datei")).size(), 1);
    EXPECT_EQ(reports.log.first(), QStringLiteral("StartSum"));
}

TEST_F(KxDxfDrawingImportTest, ScaleFactorMultipliesCoordinatesAndClipWindowDropsOutsideEntities)
{
    const QString path = Write("0\nLINE\n8\nA\n10\n1\n20\n2\n30\n3\n11\n4\n21\n5\n31\n6\n"
                               "0\nLINE\n8\nA\n10\n100\n20\n100\n11\n101\n21\n100\n");
    options.settings.scaleFactor = 2.0;
    options.settings.clipActive = true;
    options.settings.clip = KxRect(KxPoint(0.0, 0.0), KxPoint(20.0, 20.0));
    ASSERT_EQ(draw.LoadDXFFile(path, options, feedback), 0);
    const std::vector<tagDRAWDESC*> elements = Elements();
    ASSERT_EQ(elements.size(), 1u);
    std::vector<tagPOLYVERTEX> got;
    KxDrawBase::GetVerticesOfPolyline(elements[0], got, 1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_DOUBLE_EQ(got[0].x, 2.0);
    EXPECT_DOUBLE_EQ(got[0].y, 4.0);
    EXPECT_DOUBLE_EQ(got[0].z, 6.0);
    EXPECT_DOUBLE_EQ(got[1].x, 8.0);
    EXPECT_DOUBLE_EQ(got[1].y, 10.0);
    EXPECT_DOUBLE_EQ(got[1].z, 12.0);
    EXPECT_EQ(elements[0]->pLayer->GetName(), QStringLiteral("A"));
}

TEST_F(KxDxfDrawingImportTest, FiltersInvisibleAndPaperSpaceEntitiesAreNotDrawn)
{
    struct Case
    {
        const char* name;
        QStringList layers;
        std::vector<int> types;
        std::size_t elements;
    };
    // Four lines: on layer "Weg", on "weg" invisible, on "Rand" in paper space, on "Rand"; and a circle on "Weg".
    const QByteArray body = "0\nLINE\n8\nWeg\n10\n0\n20\n0\n11\n1\n21\n0\n"
                            "0\nLINE\n8\nweg\n60\n1\n10\n0\n20\n1\n11\n1\n21\n1\n"
                            "0\nLINE\n8\nRand\n67\n1\n10\n0\n20\n2\n11\n1\n21\n2\n"
                            "0\nLINE\n8\nRand\n10\n0\n20\n3\n11\n1\n21\n3\n"
                            "0\nCIRCLE\n8\nWeg\n10\n5\n20\n5\n40\n1\n";
    const Case cases[] = {
        {"all", {}, kDrawingImportAllTypes, 3},
        {"layer filter ignores case", {QStringLiteral("WEG")}, kDrawingImportAllTypes, 2},
        {"type filter", {}, {kDxfCircle}, 1},
        {"both", {QStringLiteral("Rand")}, {kDxfCircle}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw.Clear(1);
        options.layers = c.layers;
        options.types = c.types;
        ASSERT_GE(draw.LoadDXFFile(Write(body), options, feedback), 0);
        EXPECT_EQ(Elements().size(), c.elements);
    }
}

TEST_F(KxDxfDrawingImportTest, TextsStandOnTheBaselineOfTheirFirstLine)
{
    // MTEXT attachment 1 (top left), height 2.5 at (100, 200): the baseline lies one height below.
    // MTEXT attachment 7 (bottom left) of three lines at (0, 0), height 3: the first baseline 2 * 5/3 * 3 up.
    // TEXT centred on its alignment point (10, 20), rotated 30 degrees.
    const QString path = Write("0\nMTEXT\n8\nT\n10\n100\n20\n200\n40\n2.5\n71\n1\n1\nOben\n"
                               "0\nMTEXT\n8\nT\n10\n0\n20\n0\n40\n3\n41\n100\n71\n7\n1\nA\\PB\\PC\n"
                               "0\nTEXT\n8\nT\n10\n9\n20\n19\n11\n10\n21\n20\n40\n2\n50\n30\n72\n1\n1\nMitte\n");
    ASSERT_EQ(draw.LoadDXFFile(path, options, feedback), 0);
    const std::vector<tagDRAWDESC*> elements = Elements();
    ASSERT_EQ(elements.size(), 3u);
    struct Want
    {
        double x, y, height, angle;
        unsigned alignment;
        QString text;
    };
    const Want wants[] = {
        {100.0, 197.5, 2.5, 0.0, 11, QStringLiteral("Oben")},
        {0.0, 10.0, 3.0, 0.0, 11, QStringLiteral("A\r\nB\r\nC")},
        {10.0, 20.0, 2.0, 30.0, 12, QStringLiteral("Mitte")},
    };
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(elements[i]->nType, kDrawText);
        double* values = nullptr;
        const char16_t* text = KxDrawBase::GetPointersOfElement(elements[i], &values);
        EXPECT_NEAR(values[0], wants[i].x, 1e-9);
        EXPECT_NEAR(values[1], wants[i].y, 1e-9);
        EXPECT_NEAR(values[KxDrawDesc::kTextHeight], wants[i].height, 1e-9);
        EXPECT_NEAR(values[KxDrawDesc::kTextAngle], wants[i].angle, 1e-6);
        EXPECT_EQ(elements[i]->nInfo, wants[i].alignment);
        EXPECT_EQ(QString::fromUtf16(text), wants[i].text);
    }
}

TEST_F(KxDxfDrawingImportTest, PointsAndInsertsBecomeSymbolsWithTheirAttributes)
{
    // A POINT; an INSERT of block B1, scale 2, 45 degrees, with the attributes PNR 17, HOEHE 12.5 and CODE BAUM.
    const QString path = Write("0\nPOINT\n8\nP\n10\n1\n20\n2\n30\n3\n"
                               "0\nINSERT\n8\nP\n66\n1\n2\nB1\n10\n10\n20\n20\n30\n0\n41\n2\n42\n2\n50\n45\n"
                               "0\nATTRIB\n8\nP\n10\n10\n20\n20\n40\n1\n1\n17\n2\nPNR\n70\n0\n"
                               "0\nATTRIB\n8\nP\n10\n10\n20\n20\n40\n1\n1\n12.5\n2\nHOEHE\n70\n1\n"
                               "0\nATTRIB\n8\nP\n10\n10\n20\n20\n40\n1\n1\nBAUM\n2\nCODE\n70\n0\n"
                               "0\nSEQEND\n8\nP\n");
    options.settings.attributeNames = {QStringLiteral("PNR"), QStringLiteral("HOEHE"), QStringLiteral("* Blockname"),
                                       QStringLiteral("CODE")};
    options.settings.scaleFactor = 0.5;
    ASSERT_EQ(draw.LoadDXFFile(path, options, feedback), 0);
    const std::vector<tagDRAWDESC*> elements = Elements();
    ASSERT_EQ(elements.size(), 2u);
    ASSERT_EQ(elements[0]->nType, kDrawSymbol);
    ASSERT_EQ(elements[1]->nType, kDrawSymbol);
    double* point = nullptr;
    KxDrawBase::GetPointersOfElement(elements[0], &point);
    EXPECT_EQ(static_cast<const KxSymbol*>(elements[0]->pResource), symbols.GetSymbol(99));
    EXPECT_DOUBLE_EQ(point[0], 0.5);
    EXPECT_DOUBLE_EQ(point[1], 1.0);
    EXPECT_DOUBLE_EQ(point[2], 1.5);
    EXPECT_DOUBLE_EQ(point[3], 1.0);
    double* insert = nullptr;
    const char16_t* text = KxDrawBase::GetPointersOfElement(elements[1], &insert);
    EXPECT_EQ(static_cast<const KxSymbol*>(elements[1]->pResource)->GetName(), QStringLiteral("B1"));
    EXPECT_DOUBLE_EQ(insert[0], 5.0);
    EXPECT_DOUBLE_EQ(insert[1], 10.0);
    EXPECT_DOUBLE_EQ(insert[2], 12.5 * 0.5);
    EXPECT_DOUBLE_EQ(insert[3], 2.0 * 0.5);
    EXPECT_DOUBLE_EQ(insert[4], 45.0);
    EXPECT_EQ(QString::fromUtf16(text), QStringLiteral("17|B1|BAUM"));
}

TEST_F(KxDxfDrawingImportTest, AttributeTextsOnlyForVisibleAttributes)
{
    const QString path = Write("0\nINSERT\n8\nP\n66\n1\n2\nB1\n10\n10\n20\n20\n30\n0\n"
                               "0\nATTRIB\n8\nNamen\n62\n1\n10\n11\n20\n21\n40\n1.5\n1\n17\n2\nPNR\n70\n0\n"
                               "0\nATTRIB\n8\nP\n10\n10\n20\n20\n40\n1\n1\n12.5\n2\nHOEHE\n70\n1\n"
                               "0\nSEQEND\n8\nP\n");
    options.settings.attributeTexts = true;
    ASSERT_EQ(draw.LoadDXFFile(path, options, feedback), 0);
    const std::vector<tagDRAWDESC*> elements = Elements();
    ASSERT_EQ(elements.size(), 2u);
    ASSERT_EQ(elements[0]->nType, kDrawText);
    double* values = nullptr;
    EXPECT_EQ(QString::fromUtf16(KxDrawBase::GetPointersOfElement(elements[0], &values)), QStringLiteral("17"));
    EXPECT_DOUBLE_EQ(values[0], 11.0);
    EXPECT_DOUBLE_EQ(values[1], 21.0);
    EXPECT_EQ(elements[0]->pLayer->GetName(), QStringLiteral("Namen"));
    // The attribute's own colour (index 1, red), not the insert's (by layer).
    EXPECT_EQ(elements[0]->dwPen & 0x00FFFFFFu, KxDxfStyle::ColorOfIndex(1));
    EXPECT_NE(elements[0]->dwPen, elements[1]->dwPen);
    EXPECT_EQ(elements[1]->nType, kDrawSymbol);
    EXPECT_EQ(elements[1]->pLayer->GetName(), QStringLiteral("P"));
}

TEST_F(KxDxfDrawingImportTest, HatchOuterLoopIsDrawnAndItsIslandSkipped)
{
    // Loop 1 (flags 17: outermost, external) the square 0..10, loop 2 (flags 16) the square 4..6 inside it, a
    // pattern scale of 0.01 in a metric drawing: factor 0.254 doubled once.
    const QByteArray square = "72\n1\n10\n%1\n20\n%1\n11\n%2\n21\n%1\n"
                              "72\n1\n10\n%2\n20\n%1\n11\n%2\n21\n%2\n"
                              "72\n1\n10\n%2\n20\n%2\n11\n%1\n21\n%2\n"
                              "72\n1\n10\n%1\n20\n%2\n11\n%1\n21\n%1\n";
    const QByteArray outer = QString::fromLatin1(square).arg(0).arg(10).toLatin1();
    const QByteArray inner = QString::fromLatin1(square).arg(4).arg(6).toLatin1();
    const QString path = Write("0\nHATCH\n8\nH\n10\n0\n20\n0\n30\n0\n2\nANSI31\n70\n0\n71\n0\n91\n2\n"
                               "92\n17\n93\n4\n" +
                               outer + "97\n0\n92\n16\n93\n4\n" + inner +
                               "97\n0\n75\n0\n76\n1\n52\n0\n41\n0.01\n77\n0\n78\n0\n98\n0\n");
    ASSERT_GE(draw.LoadDXFFile(path, options, feedback), 0);
    const std::vector<tagDRAWDESC*> elements = Elements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->nType, kDrawArea);
    std::vector<tagPOLYVERTEX> got;
    KxDrawBase::GetVerticesOfPolyline(elements[0], got, 1);
    ASSERT_GE(got.size(), 4u);
    EXPECT_DOUBLE_EQ(got[0].x, 0.0);
    EXPECT_DOUBLE_EQ(got[2].x, 10.0);
    EXPECT_NEAR(KxDrawBase::GetPatternFactor(elements[0]), 0.508, 1e-12);
    EXPECT_EQ(Warnings(), (QStringList{QStringLiteral("Schraffurfaktor des Musters ANSI31 sehr klein -> Faktor wird "
                                                      "mit 2 multipliziert"),
                                       QStringLiteral("Schraffurumrandung definiert eine Aussparung -> nicht "
                                                      "darstellbar")}));
}

TEST_F(KxDxfDrawingImportTest, LayerTableBecomesLayersOfTheDrawing)
{
    // Layers: "Frei" colour 1 dashed, "Aus" off (negative colour), "Eis" frozen and locked (flags 5), "Kein
    // Druck" not plotted.
    const QByteArray tables = "0\nTABLE\n2\nLAYER\n70\n4\n"
                              "0\nLAYER\n2\nFrei\n70\n0\n62\n1\n6\nDASHED\n"
                              "0\nLAYER\n2\nAus\n70\n0\n62\n-3\n6\nCONTINUOUS\n"
                              "0\nLAYER\n2\nEis\n70\n5\n62\n3\n6\nCONTINUOUS\n"
                              "0\nLAYER\n2\nKein Druck\n70\n0\n62\n7\n6\nCONTINUOUS\n290\n0\n"
                              "0\nENDTAB\n";
    options.layerTable = true;
    ASSERT_GE(draw.LoadDXFFile(Write(QByteArray(), tables), options, feedback), 0);
    struct Want
    {
        const char* name;
        int visible, locked, print;
    };
    const Want wants[] = {{"Frei", 1, 0, 1}, {"Aus", 0, 0, 1}, {"Eis", 0, 1, 1}, {"Kein Druck", 1, 0, 0}};
    for (const Want& want : wants) {
        SCOPED_TRACE(want.name);
        const KxLayer* layer = layers.GetLayer(QString::fromLatin1(want.name), 1);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetVisible() ? 1 : 0, want.visible);
        EXPECT_EQ(layer->IsLocked() ? 1 : 0, want.locked);
        EXPECT_EQ(layer->IsForPrint() ? 1 : 0, want.print);
    }
    const KxLayer* free = layers.GetLayer(QStringLiteral("Frei"), 1);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->GetColor(), 0x0000FFu); // index 1: red, 0x00BBGGRR
    EXPECT_EQ(free->GetStyle(), lineTypes.GetLineType(4, 0));
}

TEST_F(KxDxfDrawingImportTest, FileThatCannotBeReadGivesMinusOne)
{
    EXPECT_EQ(draw.LoadDXFFile(temp.filePath(QStringLiteral("fehlt.dxf")), options, feedback), -1);
    EXPECT_EQ(draw.GetElements(), nullptr);
}

TEST_F(KxDxfDrawingImportTest, ImageIsPlacedByItsUpperLeftCornerWhenItsDefinitionIsRead)
{
    // 1000 x 500 pixels of 0.1 at (100, 200), faded by 20: the upper left corner (100, 250), opacity 0.8. The
    // definition names the file without folder, or in a folder that does not hold it: it lies beside the DXF
    // file. A file that is in neither place is reported.
    QImage picture(1000, 500, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(temp.filePath(QStringLiteral("luftbild.png"))));
    struct Case
    {
        const char* file;
        std::size_t elements;
        int warnings;
    };
    const Case cases[] = {{"luftbild.png", 1, 0}, {"C:\\Bilder\\luftbild.png", 1, 0}, {"fehlt.png", 0, 1}};
    options.types.push_back(kDxfImage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        draw.Clear(1);
        reports.log.clear();
        const QString path = temp.filePath(QStringLiteral("bild.dxf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0\nSECTION\n2\nENTITIES\n"
                   "0\nIMAGE\n5\n30\n8\nBild\n10\n100\n20\n200\n30\n0\n11\n0.1\n21\n0\n31\n0\n"
                   "12\n0\n22\n0.1\n32\n0\n13\n1000\n23\n500\n340\n2A\n70\n7\n281\n50\n282\n50\n283\n20\n"
                   "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n"
                   "0\nIMAGEDEF\n5\n2A\n1\n" +
                   QByteArray(c.file) + "\n10\n1000\n20\n500\n0\nENDSEC\n0\nEOF\n");
        file.close();
        ASSERT_GE(draw.LoadDXFFile(path, options, feedback), 0);
        EXPECT_EQ(Warnings().filter(QStringLiteral("Die Bilddatei")).size(), c.warnings);
        const std::vector<tagDRAWDESC*> elements = Elements();
        ASSERT_EQ(elements.size(), c.elements);
        if (c.elements == 0) continue;
        ASSERT_EQ(elements[0]->nType, kDrawImage);
        const double* values = KxDrawDesc::Slots(elements[0]);
        EXPECT_NEAR(values[0], 100.0, 1e-9);
        EXPECT_NEAR(values[1], 250.0, 1e-9);
        EXPECT_NEAR(values[2], 0.1, 1e-12);
        EXPECT_NEAR(values[3], 0.0, 1e-9);
        EXPECT_NEAR(values[8], 0.8, 1e-12);
        EXPECT_EQ(elements[0]->pLayer->GetName(), QStringLiteral("Bild"));
    }
}

TEST_F(KxDxfDrawingImportTest, AnInsertBeyondTheGrownRangeIsExplodedWithItsMessage)
{
    // Block B: a line from (0, 0) to (1, 0). Range (0, 0)-(100, 100), not clipping: 102 lies within the margin of
    // 3, 104 beyond it.
    const QString path = Write("0\nINSERT\n8\nP\n2\nB\n10\n102\n20\n50\n30\n0\n"
                               "0\nINSERT\n8\nP\n2\nB\n10\n104\n20\n50\n30\n0\n",
                               QByteArray(),
                               "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n"
                               "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n0\nENDBLK\n8\n0\n");
    KxDXFReader blocks(path, &symbols, 0, 1.0, QString(), KxSymbols::kGlobal, 0);
    blocks.AddBlock(QStringLiteral("B"));
    ASSERT_EQ(blocks.Execute(tableFeedback), 1);
    options.settings.clip = KxRect(0, 0, 100, 100);
    options.settings.clipActive = false;
    ASSERT_GE(draw.LoadDXFFile(path, options, feedback), 0);
    const std::vector<tagDRAWDESC*> elements = Elements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0]->nType, kDrawSymbol) << "102 stays a symbol";
    ASSERT_EQ(elements[1]->nType, kDrawPolyline) << "104 is exploded";
    std::vector<tagPOLYVERTEX> line;
    KxDrawBase::GetVerticesOfPolyline(elements[1], line, 1);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_NEAR(line[0].x, 104.0, 1e-9);
    EXPECT_NEAR(line[1].x, 105.0, 1e-9);
    EXPECT_NEAR(line[1].y, 50.0, 1e-9);
    EXPECT_EQ(Warnings(), (QStringList{QString::fromUtf8(
                              "Der Einfügepunkt x=104.0000 y=50.0000 des Blocks B liegt außerhalb des "
                              "Koordinatenbereichs der Zeichnung. Daher wird der Block nicht als Symbol geladen, "
                              "sondern in seine Bestandteile zerlegt.")}));
}
