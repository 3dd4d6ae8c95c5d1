// Drawing elements of a sheet taken into a project: symbols become points and polylines polylines of new points,
// named by their texts or numbered with ".Plan", object types from the texts or chosen once per layer and kept
// for the next paste, points within the tolerance reused, and the whole paste one undo step.

#include "KxProjectTestSupport.h"
#include "KxTestEnv.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorUndo.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectCodeDecision.h"
#include "objects/KxObjectTypeEditDecision.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxSymbols.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/ui/KxDrawClipboard.h"
#include "utilities/KxStrings.h"
#include "tests/KxTestInstallation.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class KxCoorPlanPasteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        previousFolder = QDir::currentPath();
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        KxLayers& layers = *app.GetLayers();
        grenze = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("GRENZE"), 1), 0);
        stone = app.GetSymbols()->GetSymbol(QStringLiteral("GS"), 1);
        ASSERT_NE(stone, nullptr);
        KxObjectTypes& types = *app.GetObjectTypes();
        ASSERT_TRUE(types.AddObjectType(types.CreateNewObjectType(QStringLiteral("BAUM")), 3));
        ASSERT_TRUE(types.AddObjectType(types.CreateNewObjectType(QStringLiteral("GRENZSTEIN")), 3));
        sheet.SetLayers(&layers);
        sheet.Start(params, 0, 1, 1);
        project.GetUndo()->SetProjectFeedback(&feedback);
    }
    void TearDown() override
    {
        sheet.DeleteContents(1);
        QDir::setCurrent(previousFolder);
    }

    /// A symbol at the plan position with the text on layer "GRENZE".
    void PutSymbol(double x, double y, double z, const char16_t* text)
    {
        const std::size_t chars = std::char_traits<char16_t>::length(text) + 1;
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, static_cast<std::int64_t>(chars));
        const double values[5] = {x, y, z, 0.3, 0.0};
        std::memcpy(KxDrawDesc::Slots(e), values, sizeof values);
        std::memcpy(KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots), text, 2 * chars);
        e->pLayer = grenze;
        e->pResource = stone;
        sheet.AddElement(e, 0);
        sheet.SelectElement(e);
    }

    /// A polyline of three vertices without text, an arc on its first leg, on layer "GRENZE".
    void PutPolyline()
    {
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, 3, 1, 0);
        KxDrawBase::SetVertexCount(e, 3);
        double* d = KxDrawDesc::Slots(e);
        const double vertices[12] = {0.0, 0.0, 0.0, 0.0, 10.0, 0.0, 0.0, 0.0, 10.0, 5.0, 0.0, 0.0};
        std::memcpy(d, vertices, sizeof vertices);
        d[12] = 1.0;
        d[13] = 1.0;
        d[14] = 0.0;
        d[15] = 1.0;
        d[16] = 0.5;
        e->pLayer = grenze;
        sheet.AddElement(e, 0);
        sheet.SelectElement(e);
    }

    /// The world position of a plan position of the sheet.
    KxPoint World(double x, double y) const { return sheet.PlanToUtm(x, y); }

    /// "name|code|validity" of every point in store order.
    QStringList Points()
    {
        QStringList rows;
        for (std::int64_t i = 0; i < project.GetPointArray()->GetCount(); ++i) {
            char16_t name[17] = {};
            double x = 0, y = 0, z = 0;
            tag_OBJINFO info;
            const std::uint32_t validity = project.GetPoint(i, name, &x, &y, &z, &info);
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(QString::fromUtf16(name, 16), info.pObjType ? info.pObjType->GetCode() : QString())
                        .arg(info.attributes)
                        .arg(validity & 7);
        }
        return rows;
    }

    /// The code decisions for points answer with the code; those for lines choose nothing; a new type is confirmed
    /// in the single object-type dialog as it was made.
    void Choose(const QString& code)
    {
        feedback.DecideWith([this, code](KxDecision& decision) {
            if (dynamic_cast<KxObjectTypeEditDecision*>(&decision)) return true;
            auto& choice = static_cast<KxObjectCodeDecision&>(decision);
            for (const std::int64_t i : choice.selection)
                preselected << choice.codes.value(i);
            if (!choice.GetText().contains(QStringLiteral("Punkt"))) return false;
            const qsizetype at = choice.codes.indexOf(code);
            if (at < 0) return false;
            choice.selection = {at};
            return true;
        });
    }

    QTemporaryDir temp;
    QString previousFolder;
    KxProjectTestApp app;
    kxtest::DataFolders folders;
    KxLayer* grenze = nullptr;
    KxSymbol* stone = nullptr;
    /// 1 : 1000 with the origin of the paper at (385000, 5712000).
    double params[8] = {385000.0, 5712000.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("A")};
    KxCoorBase project;
    KxRecordingFeedback feedback;
    /// The codes the decisions came with preselected.
    QStringList preselected;
};
} // namespace

TEST_F(KxCoorPlanPasteTest, SymbolsAndPolylinesBecomePointsAndPolylinesInOneUndoStep)
{
    // A type of the layer with the symbol is offered first; the user takes another one.
    KxObjectTypes& types = *app.GetObjectTypes();
    std::unique_ptr<KxObjectType> marker = types.CreateNewObjectType(QStringLiteral("GP"));
    marker->SetLayer(grenze);
    marker->SetSymbol(QStringLiteral("GS"), 1.0, 0.0);
    ASSERT_TRUE(types.AddObjectType(std::move(marker), 3));
    PutSymbol(1.0, 2.0, 101.5, u"P7|BAUM|Eiche");
    PutSymbol(3.0, 2.0, 0.0, u"");
    PutPolyline();
    Choose(QStringLiteral("GRENZSTEIN"));
    ASSERT_EQ(project.PastePlanData(sheet.GetSelectedData(1), feedback), 6u);

    // One unnamed symbol and three vertices: names of one digit before the suffix.
    const QStringList expected = {QStringLiteral("              P7|BAUM|Eiche|7"),
                                  QStringLiteral("          1.Plan|GRENZSTEIN||3"),
                                  QStringLiteral("          2.Plan|GRENZE||3"),
                                  QStringLiteral("          3.Plan|GRENZE||3"),
                                  QStringLiteral("          4.Plan|GRENZE||3")};
    EXPECT_EQ(Points().join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    double x = 0, y = 0, z = 0;
    project.GetPointArray()->GetPoint(0, &x, &y, &z);
    EXPECT_NEAR(x, World(1.0, 2.0).x, 1e-6);
    EXPECT_NEAR(y, World(1.0, 2.0).y, 1e-6);
    EXPECT_DOUBLE_EQ(z, 101.5);

    // The symbol's layer was asked for; the polyline's layer got a type of its own when nothing was chosen.
    const QStringList decisions = feedback.Decisions();
    ASSERT_EQ(decisions.size(), 3);
    EXPECT_EQ(decisions[0].toStdString(), "7080: Objektart für Punkt mit Layer 'GRENZE', Symbol 'GS'");
    EXPECT_TRUE(decisions[1].startsWith(QStringLiteral("7080: Objektart für Linie mit Layer 'GRENZE'")))
        << decisions[1].toStdString();
    EXPECT_TRUE(decisions[2].startsWith(QStringLiteral("6950: "))) << "the layer's new type is shown for editing";
    // For the line too: without a symbol, the layer and its line type decide.
    EXPECT_EQ(preselected.join(u',').toStdString(), "GP,GP");
    const KxObjectType* own = app.GetObjectTypes()->GetObjectType(QStringLiteral("GRENZE"), 0, 1);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetLayer(), grenze);

    ASSERT_EQ(project.GetLineCount(), 1);
    KxCoorLine* line = project.GetLine(0);
    EXPECT_EQ(line->GetName(0), QStringLiteral("1.Plan"));
    EXPECT_EQ(line->GetVertexCount(), 3);
    EXPECT_EQ(line->GetCode()->pObjType, own);
    unsigned kind = 0;
    std::int64_t arcAt = -1;
    for (std::int64_t i = 0; i < line->GetCountInArray(); ++i)
        if (line->GetValueInArray(i) <= -2) arcAt = i;
    ASSERT_GE(arcAt, 0) << "the bulge of the first leg becomes an arc";
    double radius = 0;
    KxDrawBase::BulgeToRadius(World(0, 0).x, World(0, 0).y, World(10, 0).x, World(10, 0).y, 0.5, &radius, nullptr);
    EXPECT_NEAR(line->GetRadius(arcAt, &kind), radius, 1e-6);

    project.Undo();
    EXPECT_EQ(project.GetPointArray()->GetCount(), 0);
    EXPECT_EQ(project.GetLineCount(), 0);
}

TEST_F(KxCoorPlanPasteTest, ASecondPasteReusesThePointsAndTheKeptLayerTypes)
{
    PutSymbol(3.0, 2.0, 0.0, u"");
    PutPolyline();
    Choose(QStringLiteral("GRENZSTEIN"));
    const QByteArray block = sheet.GetSelectedData(1);
    ASSERT_EQ(project.PastePlanData(block, feedback), 6u);
    const QStringList first = Points();
    // The point's and the line's code choice, and the line layer's new type shown for editing.
    ASSERT_EQ(feedback.Decisions().size(), 3);

    ASSERT_EQ(project.PastePlanData(block, feedback), 6u);
    EXPECT_EQ(feedback.Decisions().size(), 3) << "the layers' types were kept";
    EXPECT_EQ(Points(), first) << "every position lies on a point of the first paste";
    ASSERT_EQ(project.GetLineCount(), 2);
    EXPECT_EQ(project.GetLine(1)->GetName(0), QStringLiteral("2.Plan"));
}

TEST_F(KxCoorPlanPasteTest, NumberingGoesOnAfterTheLastPlanPointAndFillsToTheCount)
{
    for (int i = 0; i < 12; ++i)
        PutSymbol(1.0 + i, 2.0, 0.0, u"");
    Choose(QStringLiteral("GRENZSTEIN"));
    char16_t name[17] = {};
    StrEntry(name, 16, QStringLiteral("07.Plan"), 0, 0, 1, 0);
    tag_OBJINFO info;
    project.AddNewPoint(name, 385500.0, 5712500.0, 0.0, 3, info, 0, nullptr, 0, feedback);
    ASSERT_EQ(project.PastePlanData(sheet.GetSelectedData(1), feedback), 6u);
    const QStringList points = Points();
    ASSERT_EQ(points.size(), 13);
    EXPECT_TRUE(points[1].startsWith(QStringLiteral("         08.Plan|"))) << points[1].toStdString();
    EXPECT_TRUE(points[12].startsWith(QStringLiteral("         19.Plan|"))) << points[12].toStdString();
}

TEST_F(KxCoorPlanPasteTest, ABlockOfTheSheetFormOrAMalformedOneAddsNothing)
{
    PutSymbol(1.0, 2.0, 0.0, u"P1");
    QByteArray block = sheet.GetSelectedData(0);
    EXPECT_EQ(project.PastePlanData(block, feedback), 0u);
    block = sheet.GetSelectedData(1);
    block.truncate(block.size() - 20);
    EXPECT_EQ(project.PastePlanData(block, feedback), 0u);
    EXPECT_EQ(project.GetPointArray()->GetCount(), 0);
    EXPECT_EQ(project.CanUndo(), 0);
}

TEST_F(KxCoorPlanPasteTest, ElementsCopiedFromASheetArePastedThroughTheSystemClipboard)
{
    PutSymbol(1.0, 2.0, 0.0, u"P1|BAUM");
    ASSERT_EQ(KxDrawClipboard::CopyElements(sheet, 0), 1);
    EXPECT_EQ(project.CanPaste(), 0) << "the sheet form carries no world coordinates";
    ASSERT_EQ(KxDrawClipboard::CopyElements(sheet, 1), 1);
    EXPECT_EQ(project.CanPaste(), 1);
    EXPECT_EQ(project.Paste(feedback), 6u);
    ASSERT_EQ(Points().size(), 1);
    EXPECT_EQ(Points().front().toStdString(), "              P1|BAUM||3");
    QGuiApplication::clipboard()->clear();
}
