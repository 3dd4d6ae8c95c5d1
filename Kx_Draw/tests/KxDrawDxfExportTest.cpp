// The DXF of drawing sheets as ezdxf reads it: the version of the chosen type, the layer table and the layers of
// the entities, the map coordinates of the sheet's transformation, and a file whose audit finds nothing to mend;
// the same through the document's export with the export sheet's first-run choices in every version, for the
// sample's site plan too, and the layers that the attributes' layer masks make.

#include "document/KxDrawDxfExport.h"
#include "document/KxDrawDoc.h"
#include "document/KxDrawDxfChoices.h"

#include "KxDrawSheetSelectionTestSupport.h"
#include "KxDrawSheetTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
// Map points of the sample's surveyed points 1000 and 2000 (easting, northing in metres).
constexpr double kDxfExportE1 = 385240.0099;
constexpr double kDxfExportN1 = 5712514.9958;
constexpr double kDxfExportE2 = 385269.9982;
constexpr double kDxfExportN2 = 5712533.0005;

// A site plan at 1:500 turned by 30 degrees, its origin at (385180, 5712280): plan x = p2 (E - p0) + p3 (N - p1),
// y = p4 (E - p0) + p5 (N - p1), with p2 = p5 = 0.2 cos 30, p3 = -p4 = 0.1 (centimetres per metre).
const double kDxfExportFrame[8] = {385180.0, 5712280.0, 0.17320508075688776, 0.1, -0.1, 0.17320508075688776,
                                   56.0,     48.0};
// The plan points of the two map points in that frame, computed with numpy from the formula above.
constexpr double kDxfExportX1 = 33.89359957568196;
constexpr double kDxfExportY1 = 34.70147651647427;
constexpr double kDxfExportX2 = 40.88819549897801;
constexpr double kDxfExportY2 = 34.8211520340499;

/// One model-space entity of the oracle: its type, layer and numbers.
struct DxfExportEntity
{
    QString type;
    QString layer;
    std::vector<double> values;
};

/// What the oracle read of a file.
struct DxfExportRead
{
    QString missing;
    QString version;
    QString audit;
    QStringList fixes;
    QStringList layers;
    QStringList layerRecords; ///< "NAME ACI TRUECOLOR LINETYPE" per layer
    std::vector<DxfExportEntity> entities;
};

DxfExportRead DxfExportOracle(const QString& path)
{
    DxfExportRead read;
    QString error;
    const QStringList rows =
        kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("dxf/export_oracle.py")), {path}, read.missing, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    for (const QString& row : rows) {
        QStringList parts = row.split(u' ');
        const QString head = parts.takeFirst();
        if (head == QLatin1String("version")) {
            read.version = parts.value(0);
        } else if (head == QLatin1String("audit")) {
            read.audit = parts.join(u' ');
        } else if (head == QLatin1String("fix")) {
            read.fixes << parts.join(u' ');
        } else if (head == QLatin1String("layers")) {
            read.layers = parts;
        } else if (head == QLatin1String("layer")) {
            read.layerRecords << parts.join(u' ');
        } else {
            DxfExportEntity entity{head, parts.value(0), {}};
            for (qsizetype i = 1; i < parts.size(); ++i)
                entity.values.push_back(parts.at(i).toDouble());
            read.entities.push_back(entity);
        }
    }
    return read;
}

/// Compares the values of an entity with the expected ones within 1 mm (and 1e-3 for sizes and angles).
void ExpectDxfExportValues(const DxfExportEntity& entity, const std::vector<double>& expected)
{
    ASSERT_EQ(entity.values.size(), expected.size()) << entity.type.toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(entity.values[i], expected[i], 1e-3) << entity.type.toStdString() << " value " << i;
}

/// A site plan in the frame above: the boundary from point 1000 to 2000 on "GRENZ", the point symbol at 1000 on
/// "GRENZ" (0.4 cm on paper), the label of 2000 on "Gebäude" (0.5 cm high, turned by 10 degrees on the plan).
class DxfExportSheet
{
public:
    DxfExportSheet() : sheet(56.0, 48.0, nullptr, 0, QStringLiteral("Lageplan"))
    {
        sheet.Start(kDxfExportFrame, 0, 0, 0);
        symbol.SetNumber(1);
        tagDRAWDESC* line = kxseltest::Line({{kDxfExportX1, kDxfExportY1}, {kDxfExportX2, kDxfExportY2}});
        line->pLayer = &grenz;
        sheet.AddElement(line, 0);
        tagDRAWDESC* point = kxsheettest::Symbol(kDxfExportX1, kDxfExportY1);
        KxDrawDesc::Slots(point)[3] = 0.4;
        point->pResource = &symbol;
        point->pLayer = &grenz;
        sheet.AddElement(point, 0);
        tagDRAWDESC* label = kxsheettest::Text(u"2000", kDxfExportX2, kDxfExportY2, 11);
        KxDrawDesc::Slots(label)[KxDrawDesc::kTextHeight] = 0.5;
        KxDrawDesc::Slots(label)[KxDrawDesc::kTextAngle] = 10.0;
        label->pLayer = &gebaeude;
        sheet.AddElement(label, 0);
        sheet.Close();
    }

    KxLayer grenz{QStringLiteral("GRENZ"), 0};
    KxLayer gebaeude{QString::fromUtf8("Gebäude"), 0};
    KxSymbol symbol;
    KxDrawSheet sheet;
};
} // namespace

TEST(KxDrawDxfExportTest, ASheetGoesOutInMapCoordinatesOnItsLayersAndPassesTheAudit)
{
    QTemporaryDir folder;
    DxfExportSheet fixture;
    const std::vector<KxDrawSheet*> sheets{&fixture.sheet};
    const struct
    {
        int version;
        const char* code;
    } cases[] = {{KxDrawDxfExport::kDxf2012, "AC1024"}, {KxDrawDxfExport::kDxf2004, "AC1018"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString path = QDir(folder.path()).filePath(QStringLiteral("LAGEPLAN%1.DXF").arg(c.version));
        ASSERT_EQ(KxDrawDxfExport::Write(path, sheets, c.version), 1);
        const DxfExportRead read = DxfExportOracle(path);
        if (!read.missing.isEmpty()) GTEST_SKIP() << read.missing.toStdString();
        EXPECT_EQ(read.version, QString::fromLatin1(c.code));
        EXPECT_EQ(read.audit, QStringLiteral("0 0")) << read.fixes.join(u'\n').toStdString();
        EXPECT_EQ(read.layers,
                  (QStringList{QStringLiteral("0"), QStringLiteral("GRENZ"), QString::fromUtf8("Gebäude")}));
        ASSERT_EQ(read.entities.size(), 3u);
        EXPECT_EQ(read.entities[0].type, QStringLiteral("LWPOLYLINE"));
        EXPECT_EQ(read.entities[0].layer, QStringLiteral("GRENZ"));
        ExpectDxfExportValues(read.entities[0], {kDxfExportE1, kDxfExportN1, kDxfExportE2, kDxfExportN2});
        // Sizes go from centimetres on paper to metres (divided by 0.2), angles turn with the frame by 30 degrees.
        EXPECT_EQ(read.entities[1].type, QStringLiteral("INSERT"));
        EXPECT_EQ(read.entities[1].layer, QStringLiteral("GRENZ"));
        ExpectDxfExportValues(read.entities[1], {kDxfExportE1, kDxfExportN1, 2.0, 30.0});
        EXPECT_EQ(read.entities[2].type, QStringLiteral("TEXT"));
        EXPECT_EQ(read.entities[2].layer, QString::fromUtf8("Gebäude"));
        ExpectDxfExportValues(read.entities[2], {kDxfExportE2, kDxfExportN2, 2.5, 40.0});
    }
    // The sheet is back in plan coordinates.
    EXPECT_NEAR(KxDrawDesc::Slots(fixture.sheet.GetElements())[0], kDxfExportX1, 1e-9);
    EXPECT_NEAR(KxDrawDesc::Slots(fixture.sheet.GetElements())[1], kDxfExportY1, 1e-9);
}

TEST(KxDrawDxfExportTest, AnR12FileNamesItsLayersTheR12Way)
{
    QTemporaryDir folder;
    DxfExportSheet fixture;
    const std::vector<KxDrawSheet*> sheets{&fixture.sheet};
    const QString path = QDir(folder.path()).filePath(QStringLiteral("LAGEPLAN.DXF"));
    ASSERT_EQ(KxDrawDxfExport::Write(path, sheets, KxDrawDxfExport::kDxfR12), 1);
    const DxfExportRead read = DxfExportOracle(path);
    if (!read.missing.isEmpty()) GTEST_SKIP() << read.missing.toStdString();
    EXPECT_EQ(read.version, QStringLiteral("AC1009"));
    EXPECT_EQ(read.audit, QStringLiteral("0 0")) << read.fixes.join(u'\n').toStdString();
    EXPECT_EQ(read.layers, (QStringList{QStringLiteral("0"), QStringLiteral("GRENZ"), QStringLiteral("GEBAEUDE")}));
    ASSERT_EQ(read.entities.size(), 3u);
    EXPECT_EQ(read.entities[0].type, QStringLiteral("POLYLINE"));
    EXPECT_EQ(read.entities[0].layer, QStringLiteral("GRENZ"));
    ExpectDxfExportValues(read.entities[0], {kDxfExportE1, kDxfExportN1, kDxfExportE2, kDxfExportN2});
    EXPECT_EQ(read.entities[2].layer, QStringLiteral("GEBAEUDE"));
    ExpectDxfExportValues(read.entities[2], {kDxfExportE2, kDxfExportN2, 2.5, 40.0});
}

TEST(KxDrawDxfExportTest, AllSheetsOfOneExportKeepTheirMapCoordinates)
{
    // Three plans of one survey, as in the sample drawing: the site plan and the height plan in the frame above,
    // a detail plan at 1:500 from (385350, 5712485). Each boundary between the map points 1000 and 2000 must stay
    // at their map coordinates; a plan shifted along x to lie beside the others loses its survey frame.
    DxfExportSheet site;
    DxfExportSheet heights;
    const double detailFrame[8] = {385350.0, 5712485.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};
    KxDrawSheet detail(42.0, 29.7, nullptr, 0, QStringLiteral("Flurstück Mitte Nord"));
    detail.Start(detailFrame, 0, 0, 0);
    detail.AddElement(kxseltest::Line({{0.2 * (kDxfExportE1 - 385350.0), 0.2 * (kDxfExportN1 - 5712485.0)},
                                       {0.2 * (kDxfExportE2 - 385350.0), 0.2 * (kDxfExportN2 - 5712485.0)}}),
                      0);
    detail.Close();
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("DREI.DXF"));
    ASSERT_EQ(KxDrawDxfExport::Write(path, {&site.sheet, &detail, &heights.sheet}, KxDrawDxfExport::kDxf2012), 1);
    const DxfExportRead read = DxfExportOracle(path);
    if (!read.missing.isEmpty()) GTEST_SKIP() << read.missing.toStdString();
    int boundaries = 0;
    for (const DxfExportEntity& entity : read.entities) {
        if (entity.type != QLatin1String("LWPOLYLINE")) continue;
        SCOPED_TRACE(boundaries);
        ExpectDxfExportValues(entity, {kDxfExportE1, kDxfExportN1, kDxfExportE2, kDxfExportN2});
        ++boundaries;
    }
    EXPECT_EQ(boundaries, 3);
}

TEST(KxDrawDxfExportTest, FurtherSheetsKeepTheirCoordinatesBesideTheFirst)
{
    // Two unturned 1:100 plans whose lines span x = 0 to 100 and x = 1000 to 1050 in map units: the second one
    // stays where its frame puts it (it once moved by 0 + 105 - 1000 = -895 to lie beside the first).
    const double frame[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 2000.0, 100.0};
    KxDrawSheet first(2000.0, 100.0, nullptr, 0, QStringLiteral("A"));
    first.Start(frame, 0, 0, 0);
    first.AddElement(kxseltest::Line({{0.0, 0.0}, {100.0, 10.0}}), 0);
    first.Close();
    KxDrawSheet second(2000.0, 100.0, nullptr, 0, QStringLiteral("B"));
    second.Start(frame, 0, 0, 0);
    second.AddElement(kxseltest::Line({{1000.0, 0.0}, {1050.0, 10.0}}), 0);
    second.Close();
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("ZWEI.DXF"));
    ASSERT_EQ(KxDrawDxfExport::Write(path, {&first, &second}, KxDrawDxfExport::kDxf2012), 1);
    const DxfExportRead read = DxfExportOracle(path);
    if (!read.missing.isEmpty()) GTEST_SKIP() << read.missing.toStdString();
    ASSERT_EQ(read.entities.size(), 2u);
    ExpectDxfExportValues(read.entities[0], {0.0, 0.0, 100.0, 10.0});
    ExpectDxfExportValues(read.entities[1], {1000.0, 0.0, 1050.0, 10.0});
}

TEST(KxDrawDxfExportTest, EntitiesGoOutInTheOrderOfTheirLayersPriorities)
{
    // Drawn first the line on the layer of priority 2, then the one without layer, then the one of priority -1:
    // written from the lowest priority up, a layer-less element counting as 0.
    KxLayer high{QStringLiteral("OBEN"), 0};
    high.SetPriority(2);
    KxLayer low{QStringLiteral("UNTEN"), 0};
    low.SetPriority(-1);
    const double frame[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 100.0, 100.0};
    KxDrawSheet sheet(100.0, 100.0, nullptr, 0, QStringLiteral("A"));
    sheet.Start(frame, 0, 0, 0);
    KxLayer* layers[] = {&high, nullptr, &low};
    for (KxLayer* layer : layers) {
        tagDRAWDESC* line = kxseltest::Line({{0.0, 0.0}, {10.0, 10.0}});
        line->pLayer = layer;
        sheet.AddElement(line, 0);
    }
    sheet.Close();
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("FOLGE.DXF"));
    ASSERT_EQ(KxDrawDxfExport::Write(path, {&sheet}, KxDrawDxfExport::kDxf2012), 1);
    const DxfExportRead read = DxfExportOracle(path);
    if (!read.missing.isEmpty()) GTEST_SKIP() << read.missing.toStdString();
    ASSERT_EQ(read.entities.size(), 3u);
    EXPECT_EQ(read.entities[0].layer, QStringLiteral("UNTEN"));
    EXPECT_EQ(read.entities[1].layer, QStringLiteral("0"));
    EXPECT_EQ(read.entities[2].layer, QStringLiteral("OBEN"));
}

namespace
{
/// The export sheet's first-run choices for `services`: point name, height and object-type code as attributes.
KxDrawDxfChoices DxfExportFirstRunChoices(KxCoreServices& services)
{
    KxDrawDxfChoices choices;
    const int rows = services.GetSetting(55) + 7;
    for (int row = 0; row < rows; ++row) {
        choices.attributeFlags.push_back(row == 0 || row == 3 || row == 4 ? 1u : 0u);
        choices.attributeNames << QString();
        choices.layerMasks << QString();
    }
    return choices;
}

/// Writes the sheet through the document's export with the choices and reads the file back (empty without it);
/// the version of the code and a clean audit are checked here.
DxfExportRead DxfExportSaveAndRead(KxCoreServices& services, const QString& path, KxDrawSheet* sheet, int version,
                                   const char* code, const KxDrawDxfChoices& choices)
{
    KxRecordingFeedback feedback;
    if (KxDrawDoc::SaveToDxf(services, feedback, path, {sheet}, version, 0, choices) != 1) {
        ADD_FAILURE() << "not written: " << path.toStdString();
        return {};
    }
    DxfExportRead read = DxfExportOracle(path);
    if (!read.missing.isEmpty()) return read;
    EXPECT_EQ(read.version, QString::fromLatin1(code));
    EXPECT_EQ(read.audit, QStringLiteral("0 0")) << read.fixes.join(u'\n').toStdString();
    return read;
}

const DxfExportEntity* DxfExportFirstOf(const DxfExportRead& read, const char* type)
{
    for (const DxfExportEntity& entity : read.entities)
        if (entity.type == QLatin1String(type)) return &entity;
    return nullptr;
}
} // namespace

TEST(KxDrawDocSaveToDxfTest, EachVersionHoldsTheLayersWithTheirEntitiesInMapCoordinates)
{
    // As in a drawing, the point symbol comes from the sheet's symbol table, which the blocks are written from.
    KxSymbols table{0};
    table.AddSymbol(new KxSymbol(QStringLiteral("GP")), 3);
    QTemporaryDir folder;
    DxfExportSheet fixture;
    fixture.sheet.SetSymbols(&table);
    for (tagDRAWDESC* e = fixture.sheet.GetElements(); e; e = e->pNext)
        if (e->nType == kDrawSymbol) e->pResource = table.GetSymbol(QStringLiteral("GP"), 0);
    KxCoreServices services;
    const struct
    {
        int version;
        const char* code;
        const char* line;
        const char* textLayer;
        const char* text;
    } cases[] = {{2, "AC1024", "LWPOLYLINE", "Gebäude", "MTEXT"}, {1, "AC1018", "LWPOLYLINE", "Gebäude", "MTEXT"},
                 {0, "AC1009", "POLYLINE", "GEBAEUDE", "TEXT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString path = QDir(folder.path()).filePath(QStringLiteral("SAMPLE%1.DXF").arg(c.version));
        const DxfExportRead read = DxfExportSaveAndRead(services, path, &fixture.sheet, c.version, c.code,
                                                        DxfExportFirstRunChoices(services));
        if (!read.missing.isEmpty()) GTEST_SKIP() << read.missing.toStdString();
        ASSERT_FALSE(read.version.isEmpty());
        EXPECT_TRUE(read.layers.contains(QStringLiteral("GRENZ"))) << read.layers.join(u' ').toStdString();
        EXPECT_TRUE(read.layers.contains(QString::fromUtf8(c.textLayer))) << read.layers.join(u' ').toStdString();
        // The boundary in metres of the map, not centimetres of the sheet.
        const DxfExportEntity* line = DxfExportFirstOf(read, c.line);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->layer, QStringLiteral("GRENZ"));
        ExpectDxfExportValues(*line, {kDxfExportE1, kDxfExportN1, kDxfExportE2, kDxfExportN2});
        const DxfExportEntity* insert = DxfExportFirstOf(read, "INSERT");
        ASSERT_NE(insert, nullptr);
        EXPECT_EQ(insert->layer, QStringLiteral("GRENZ"));
        EXPECT_NEAR(insert->values.at(0), kDxfExportE1, 1e-3);
        EXPECT_NEAR(insert->values.at(1), kDxfExportN1, 1e-3);
        const DxfExportEntity* text = DxfExportFirstOf(read, c.text);
        QStringList types;
        for (const DxfExportEntity& entity : read.entities)
            types << entity.type;
        ASSERT_NE(text, nullptr) << types.join(u' ').toStdString();
        EXPECT_EQ(text->layer, QString::fromUtf8(c.textLayer));
        // An MTEXT's insertion point moves with its attachment: within a text height (2.5 m) of the label's point,
        // in the survey's range and not at its sheet centimetres.
        EXPECT_NEAR(text->values.at(0), kDxfExportE2, 2.5);
        EXPECT_NEAR(text->values.at(1), kDxfExportN2, 2.5);
    }
    // The sheet is back in plan coordinates.
    EXPECT_NEAR(KxDrawDesc::Slots(fixture.sheet.GetElements())[0], kDxfExportX1, 1e-9);
}

TEST(KxDrawDocSaveToDxfTest, NoSheetOrAttributeRowsOfTheWrongCountWriteNothing)
{
    QTemporaryDir folder;
    DxfExportSheet fixture;
    KxCoreServices services;
    KxRecordingFeedback feedback;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("LEER.DXF"));
    EXPECT_EQ(KxDrawDoc::SaveToDxf(services, feedback, path, {}, 2, 0, DxfExportFirstRunChoices(services)), 0);
    KxDrawDxfChoices shortRows = DxfExportFirstRunChoices(services);
    shortRows.attributeFlags.pop_back();
    EXPECT_EQ(KxDrawDoc::SaveToDxf(services, feedback, path, {&fixture.sheet}, 2, 0, shortRows), 0);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(KxDrawDocSaveToDxfTest, AnAttributeLayerMaskGivesTheSymbolsLayerUnderTheMaskedName)
{
    // A named point symbol on the red layer "GRENZ" of line type 2; the point names go to the layers "PNR_" + the
    // symbol's layer. The record "PNR_GRENZ" carries the colour and line type of "GRENZ", not a record's defaults.
    KxLayers table{0};
    auto red = std::make_unique<KxLayer>(QStringLiteral("GRENZ"), 0);
    red->SetColor(0x0000FFu);
    red->SetStyleName(QStringLiteral("2"));
    const int index = table.AddLayer(std::move(red), -1);
    ASSERT_GE(index, 0);
    KxSymbols symbols{0};
    symbols.AddSymbol(new KxSymbol(QStringLiteral("GP")), 3);
    const double frame[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 100.0, 100.0};
    KxDrawSheet sheet(100.0, 100.0, nullptr, 0, QStringLiteral("A"));
    sheet.Start(frame, 0, 0, 0);
    sheet.SetLayers(&table);
    sheet.SetSymbols(&symbols);
    const std::u16string name = u"1000|";
    tagDRAWDESC* point = KxDrawBase::AllocElement(kDrawSymbol, static_cast<std::int64_t>(name.size()) + 1);
    point->nInfo = static_cast<std::uint32_t>(name.size() + 1);
    KxDrawDesc::Slots(point)[0] = 10.0;
    KxDrawDesc::Slots(point)[1] = 20.0;
    KxDrawDesc::Slots(point)[3] = 0.4;
    std::copy(name.begin(), name.end(), KxDrawDesc::TextAt(point, KxDrawDesc::kSymbolSlots));
    point->pResource = symbols.GetSymbol(QStringLiteral("GP"), 0);
    point->pLayer = table.GetLayer(index, 0);
    sheet.AddElement(point, 0);
    sheet.Close();
    KxCoreServices services;
    KxRecordingFeedback feedback;
    KxDrawDxfChoices choices = DxfExportFirstRunChoices(services);
    choices.layerMasks[0] = QStringLiteral("PNR_*");
    const struct
    {
        int version;
        const char* record;
    } cases[] = {{0, "PNR_GRENZ 1 - 2"}, {1, "PNR_GRENZ 1 FF0000 2"}, {2, "PNR_GRENZ 1 FF0000 2"}};
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const QString path = QDir(folder.path()).filePath(QStringLiteral("MASKE%1.DXF").arg(c.version));
        ASSERT_EQ(KxDrawDoc::SaveToDxf(services, feedback, path, {&sheet}, c.version, 0, choices), 1);
        const DxfExportRead read = DxfExportOracle(path);
        if (!read.missing.isEmpty()) GTEST_SKIP() << read.missing.toStdString();
        EXPECT_EQ(read.audit, QStringLiteral("0 0")) << read.fixes.join(u'\n').toStdString();
        EXPECT_TRUE(read.layerRecords.contains(QString::fromLatin1(c.record)))
            << read.layerRecords.join(u'\n').toStdString();
        EXPECT_EQ(read.layers.count(QStringLiteral("PNR_GRENZ")), 1) << read.layers.join(u' ').toStdString();
        EXPECT_TRUE(read.layers.contains(QStringLiteral("GRENZ"))) << read.layers.join(u' ').toStdString();
    }
}

TEST(KxDrawDocSaveToDxfTest, TheSamplesSitePlanGoesOutInItsMapRangeOnItsLayers)
{
    // The sample's "Lageplan Musterhausen": 56 by 48 cm at 0.1 cm per metre from (385180, 5712280), unturned, so a
    // plan point (x, y) is the map point (385180 + 10 x, 5712280 + 10 y). Its first boundary vertex is the plan point
    // (3.99989, 22.32516) of the file.
    QTemporaryDir folder;
    const QString samples = kxtest::DataFolder() + QStringLiteral("/../../../data/samples/Musterhausen/");
    for (const char* name : {"Musterhausen.M", "Relief.png", "Relief.pgw"})
        ASSERT_TRUE(QFile::copy(samples + QLatin1String(name), QDir(folder.path()).filePath(QLatin1String(name))))
            << name;
    KxRecordingFeedback feedback;
    KxDrawDoc doc{KxCoreServices::Get()};
    ASSERT_EQ(doc.LoadMetaFile(QDir(folder.path()).filePath(QStringLiteral("Musterhausen.M")), 0, feedback), 1);
    KxDrawSheet* plan = doc.GetSheet(0);
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->GetName(), QStringLiteral("Lageplan Musterhausen"));
    KxCoreServices services;
    const struct
    {
        int version;
        const char* code;
        const char* line;
    } cases[] = {{2, "AC1024", "LWPOLYLINE"}, {1, "AC1018", "LWPOLYLINE"}, {0, "AC1009", "POLYLINE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString path = QDir(folder.path()).filePath(QStringLiteral("MUSTER%1.DXF").arg(c.version));
        const DxfExportRead read =
            DxfExportSaveAndRead(services, path, plan, c.version, c.code, DxfExportFirstRunChoices(services));
        if (!read.missing.isEmpty()) GTEST_SKIP() << read.missing.toStdString();
        ASSERT_FALSE(read.version.isEmpty());
        QStringList layers;
        for (const DxfExportEntity& entity : read.entities) {
            if (!layers.contains(entity.layer)) layers << entity.layer;
            // Every point within the plan's map rectangle (a text's anchor within its height of it).
            const bool line = entity.type == QLatin1String(c.line);
            for (std::size_t i = 0; i + 1 < entity.values.size(); i += 2) {
                EXPECT_NEAR(entity.values[i], 385180.0 + 280.0, 280.0 + 5.0) << entity.type.toStdString();
                EXPECT_NEAR(entity.values[i + 1], 5712280.0 + 240.0, 240.0 + 5.0) << entity.type.toStdString();
                if (!line) break;
            }
        }
        for (const char* name : {"BORD", "FLST", "GEB", "TEXT", "RAHMEN"})
            EXPECT_TRUE(layers.contains(QLatin1String(name))) << name << ": " << layers.join(u' ').toStdString();
        const auto border = std::find_if(read.entities.begin(), read.entities.end(), [&c](const DxfExportEntity& e) {
            return e.layer == QLatin1String("BORD") && e.type == QLatin1String(c.line);
        });
        ASSERT_NE(border, read.entities.end());
        ASSERT_GE(border->values.size(), 2u);
        EXPECT_NEAR(border->values[0], 385219.9989, 1e-3);
        EXPECT_NEAR(border->values[1], 5712503.2516, 1e-3);
    }
}
