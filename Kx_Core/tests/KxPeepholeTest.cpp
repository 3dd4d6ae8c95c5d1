// Plan-frame viewports: the metafile block (byte-exact round trip, short borders, the old header letter),
// the transformation with its remembered copy and grid flag, fixing with its confirmation, focus and the
// layer display per viewport, the border tests, and the frame sheet's viewport list. Each test works on a
// layer table of its own: LAYER0 (visible, black) and STRASSE (visible, red 0x0000FF).

#include "drawing/KxPeephole.h"
#include "KxTestEnv.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "files/KxFile.h"
#include "geometry/KxRect.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "platform/KxDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"
#include "utilities/KxInvalidArgument.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegion>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace
{
QByteArray PeepholeBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

/// A polyline of the corner points (x, y pairs), owned by the caller.
tagDRAWDESC* PeepholeBorder(const std::vector<double>& xy)
{
    std::vector<tagPOLYVERTEX> vertices;
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        tagPOLYVERTEX v;
        v.x = xy[i];
        v.y = xy[i + 1];
        vertices.push_back(v);
    }
    return KxDrawBase::CreateItemFromVertices(vertices, kDrawPolyline, 0);
}

class KxPeepholeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        layers.AddLayer(std::make_unique<KxLayer>(QStringLiteral("LAYER0"), 0), -1);
        layers.AddLayer(std::make_unique<KxLayer>(QStringLiteral("STRASSE"), 0), -1);
        Layer(1)->SetColor(0x0000FF);
        frame.SetLayers(&layers);
        lineTypes.LoadLineTypeData();
        lineTypes.GetLineTypeDC()->SetCmToPixel(100.0);
        frame.SetLineTypes(&lineTypes);
        for (int i = 0; i < layers.GetLayerCount(0); ++i)
            Layer(i)->SetStyle(lineTypes.GetLineType(1, 0));
    }

    void TearDown() override
    {
        for (std::int64_t i = 0; i < frame.GetPeepholeCount(); ++i)
            delete frame.GetPeephole(i);
    }

    KxLayer* Layer(int index) { return layers.GetLayer(index, 0); }

    /// Loads the whole file into the frame sheet; the head of its element list.
    tagDRAWDESC* Load(const QString& path)
    {
        KxFile file;
        EXPECT_EQ(file.Open(path, 1), 1) << path.toStdString();
        tagDRAWDESC* head = frame.LoadMetaFile(&file, 1, 0, 0, nullptr, feedback);
        file.Close();
        return head;
    }

    /// A file of the lines (CR LF) in the temporary folder.
    QString WriteLines(const QStringList& lines)
    {
        const QString path = dir.filePath(QStringLiteral("lines.mf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return path;
    }

    /// The frame sheet as the drawing sheet writes it: elements, every viewport, end record.
    QString SaveSheet(const std::vector<std::int64_t>& layerUseCounts)
    {
        const QString path = dir.filePath(QStringLiteral("saved.mf"));
        KxFile file;
        EXPECT_EQ(file.Open(path, 4), 1);
        EXPECT_EQ(KxDrawBase::SaveMetaFile(&file, frame.GetElements(), &layers, 1.0, 1, 0, 0, 0, feedback), 1);
        for (std::int64_t i = 0; i < frame.GetPeepholeCount(); ++i)
            EXPECT_EQ(frame.GetPeephole(i)->SaveMetaFile(&file, layerUseCounts), 1);
        EXPECT_EQ(KxDrawBase::WriteMetaTail(&file, 1), 1);
        file.Close();
        return path;
    }

    /// A viewport of the frame sheet with a border through the corners on LAYER0 (owned by the test).
    std::unique_ptr<KxPeephole> MakePeephole(const std::vector<double>& xy)
    {
        auto peephole = std::make_unique<KxPeephole>(&frame, nullptr);
        // The border takes its line type from the frame's table, as a border read from a metafile does.
        tagDRAWDESC* border = PeepholeBorder(xy);
        border->pResource = lineTypes.GetLineType(1, 0);
        peephole->SetBorder(border);
        peephole->SetLayerPtr(Layer(0));
        return peephole;
    }

    QTemporaryDir dir;
    KxLineTypes lineTypes{0};
    KxLayers layers{0};
    KxDrawBase frame;
    KxRecordingFeedback feedback;
};

// Two viewport blocks behind an element: read, resolved to a child sheet, written again byte for byte.
TEST_F(KxPeepholeTest, MetafileRoundTripByteExact)
{
    const QString fixture = kxtest::DataPath(QStringLiteral("peephole/viewports.mf"));
    ASSERT_NE(Load(fixture), nullptr);
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
    ASSERT_EQ(frame.GetPeepholeCount(), 2);
    KxPeephole* first = frame.GetPeephole(0);
    EXPECT_EQ(first->GetChildIndex(), 3);
    KxDrawBase child;
    child.SetNumber(3);
    first->SetChildSheet(&child);

    // The block lines are the viewports' own: only the polyline before them became an element.
    ASSERT_NE(frame.GetElements(), nullptr);
    EXPECT_EQ(frame.GetElements()->pNext, nullptr);
    EXPECT_EQ(KxDrawBase::GetVertexCount(frame.GetElements()), 2);

    EXPECT_EQ(PeepholeBytes(SaveSheet({1, 1})), PeepholeBytes(fixture));
}

// What the header and the block mean once read.
TEST_F(KxPeepholeTest, MetafileBlockMeaning)
{
    ASSERT_NE(Load(kxtest::DataPath(QStringLiteral("peephole/viewports.mf"))), nullptr);
    ASSERT_EQ(frame.GetPeepholeCount(), 2);
    KxPeephole* first = frame.GetPeephole(0);
    KxPeephole* second = frame.GetPeephole(1);

    double x0, y0, sx, sy, angle;
    first->GetTransParams(&x0, &y0, &sx, &sy, &angle);
    EXPECT_DOUBLE_EQ(x0, 10.0);
    EXPECT_DOUBLE_EQ(y0, 20.0);
    EXPECT_DOUBLE_EQ(sx, 0.5);
    EXPECT_DOUBLE_EQ(sy, 0.5);
    EXPECT_DOUBLE_EQ(angle, 30.0);
    EXPECT_EQ(first->HasBorder(), 1);
    EXPECT_EQ(first->IsFixed(), 1);
    EXPECT_EQ(first->GetGridFlag(), 0);
    EXPECT_EQ(first->IsBorderRectangular(), 1);
    ASSERT_NE(first->GetLayerPtr(), nullptr);
    EXPECT_EQ(first->GetLayerPtr()->GetName(), QStringLiteral("RAHMEN"));
    EXPECT_EQ(first->GetBorder(0)->dwPen, KxLayer::GetPenOfLayer());
    EXPECT_EQ(first->IsLayerVisible(QStringLiteral("LAYER0")), 1);
    EXPECT_EQ(first->IsLayerVisible(QStringLiteral("STRASSE")), 0);
    // The transformation read is the remembered one.
    EXPECT_EQ(first->RecallTrans(), 0);

    EXPECT_EQ(second->GetChildIndex(), 0);
    EXPECT_EQ(second->HasBorder(), 0);
    EXPECT_EQ(second->IsFixed(), 0);
    EXPECT_EQ(second->GetGridFlag(), 1);
    EXPECT_EQ(second->IsLayerVisible(QStringLiteral("STRASSE")), 1);
    // The arc of the border is drawn through chord points.
    EXPECT_GT(KxDrawBase::GetVertexCount(second->GetBorder(0)), 4);
    EXPECT_EQ(KxDrawBase::GetBulgeCount(second->GetBorder(0)), 1);
}

// A block whose border has fewer than three points, or whose scale is 0, makes no viewport; its lines are
// then read as ordinary records. The old header letter "O" is read like "o"; blank and comment lines stay
// inside the block.
TEST_F(KxPeepholeTest, ShortBorderAndOldHeader)
{
    struct Case
    {
        const char* header;
        int points;
        std::int64_t viewports;
        int elements;
    };
    const Case cases[] = {
        {"o  0   0.00000   0.00000 1.00000000000 1.00000000000 1  0.0000000000", 3, 1, 0},
        {"O  0   0.00000   0.00000 1.00000000000 1.00000000000 1  0.0000000000", 3, 1, 0},
        {"o  0   0.00000   0.00000 1.00000000000 1.00000000000 1  0.0000000000", 2, 0, 1},
        {"o  0   0.00000   0.00000 0.00000000000 1.00000000000 1  0.0000000000", 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.header << " points " << c.points);
        KxDrawBase sheet;
        sheet.SetLayers(&layers);
        QStringList lines{QString::fromLatin1(c.header), QStringLiteral("! Rahmen"),
                          QStringLiteral("c   RAHMEN"),  QStringLiteral("p  0   0.00000   0.00000"),
                          QStringLiteral(" "),           QStringLiteral("p  1  10.00000   0.00000")};
        if (c.points == 3) lines << QStringLiteral("p  1  10.00000  10.00000");
        lines << QStringLiteral("e");
        KxFile file;
        ASSERT_EQ(file.Open(WriteLines(lines), 1), 1);
        sheet.LoadMetaFile(&file, 1, 0, 0, nullptr, feedback);
        file.Close();
        EXPECT_EQ(sheet.GetPeepholeCount(), c.viewports);
        int elements = 0;
        for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
            ++elements;
        EXPECT_EQ(elements, c.elements);
        for (std::int64_t i = 0; i < sheet.GetPeepholeCount(); ++i)
            delete sheet.GetPeephole(i);
    }
}

TEST_F(KxPeepholeTest, ReaderReportsLastLineOfBlock)
{
    const QString path =
        WriteLines({QStringLiteral("e"), QStringLiteral("c   RAHMEN"), QStringLiteral("p  0   0.00000   0.00000"),
                    QStringLiteral("p  1   1.00000   0.00000"), QStringLiteral("p  1   1.00000   1.00000"),
                    QStringLiteral("!"), QStringLiteral("z   quelle.mf")});
    const QString header = QStringLiteral("o  0   0.00000   0.00000 1.00000000000 1.00000000000 1  0.0000000000");
    KxFile file;
    ASSERT_EQ(file.Open(path, 1), 1);
    KxPeephole peephole(&frame, nullptr);
    EXPECT_EQ(peephole.LoadMetaFile(&file, 1, header), 6);
    KxPeephole twoPoints(&frame, nullptr);
    EXPECT_EQ(twoPoints.LoadMetaFile(&file, 3, header), -1);
    EXPECT_EQ(twoPoints.GetBorder(0), nullptr);
}

// A value that does not fit its field fails the block instead of writing a shifted line.
TEST_F(KxPeepholeTest, SaveRefusesValueOutsideField)
{
    auto peephole = MakePeephole({0, 0, 1, 0, 1, 1});
    peephole->SetTransParams(0.0, 0.0, 1e14, 1.0, 0.0);
    KxFile file;
    ASSERT_EQ(file.Open(dir.filePath(QStringLiteral("wide.mf")), 4), 1);
    EXPECT_EQ(peephole->SaveMetaFile(&file, {}), 0);
    file.Close();
}

// Plan to frame by hand: angle 90, x0 10, y0 20, scales 2; and both directions inverse with equal scales.
TEST_F(KxPeepholeTest, FrameAndPlanCoordinates)
{
    KxPeephole peephole(&frame, nullptr);
    peephole.SetTransParams(10.0, 20.0, 2.0, 2.0, 90.0);
    double x = 0.0, y = 0.0;
    peephole.PlanToFrame(1.0, 3.0, &x, &y);
    EXPECT_NEAR(x, 4.0, 1e-12);
    EXPECT_NEAR(y, 22.0, 1e-12);
    double X = 0.0, Y = 0.0;
    peephole.FrameToPlan(x, y, &X, &Y);
    EXPECT_NEAR(X, 1.0, 1e-12);
    EXPECT_NEAR(Y, 3.0, 1e-12);
}

// ShiftTrans: the plan point (X + dx, Y + dy) lands where (X, Y) was, for the current and the remembered
// transformation.
TEST_F(KxPeepholeTest, ShiftTransKeepsFramePositions)
{
    struct Case
    {
        double sx, sy, angle, dx, dy;
    };
    const Case cases[] = {{1.0, 1.0, 0.0, 5.0, -3.0}, {0.5, 0.25, 30.0, 12.5, 7.0}, {2.0, 2.0, -135.0, -1.0, 4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        KxPeephole peephole(&frame, nullptr);
        peephole.SetTransParams(3.0, 4.0, 1.5, 1.5, 10.0); // remembered
        peephole.SetTransParams(100.0, 200.0, c.sx, c.sy, c.angle);
        double before[2], remembered[2];
        peephole.PlanToFrame(7.0, 9.0, &before[0], &before[1]);
        {
            // The remembered translation moves with the remembered scales and the current angle.
            KxPeephole old(&frame, nullptr);
            old.SetTransParams(3.0, 4.0, 1.5, 1.5, c.angle);
            old.PlanToFrame(7.0, 9.0, &remembered[0], &remembered[1]);
        }
        peephole.ShiftTrans(c.dx, c.dy);
        double after[2];
        peephole.PlanToFrame(7.0 + c.dx, 9.0 + c.dy, &after[0], &after[1]);
        EXPECT_NEAR(after[0], before[0], 1e-9);
        EXPECT_NEAR(after[1], before[1], 1e-9);
        double x0, y0, sx, sy, angle;
        peephole.GetTransParams(&x0, &y0, &sx, &sy, &angle);
        EXPECT_DOUBLE_EQ(sx, c.sx);
        EXPECT_DOUBLE_EQ(angle, c.angle);

        ASSERT_EQ(peephole.RecallTrans(), 1);
        peephole.GetTransParams(&x0, &y0, &sx, &sy, &angle);
        EXPECT_DOUBLE_EQ(sx, 1.5);
        EXPECT_DOUBLE_EQ(angle, 10.0);
        KxPeephole probe(&frame, nullptr);
        probe.SetTransParams(x0, y0, 1.5, 1.5, c.angle);
        probe.PlanToFrame(7.0 + c.dx, 9.0 + c.dy, &after[0], &after[1]);
        EXPECT_NEAR(after[0], remembered[0], 1e-9);
        EXPECT_NEAR(after[1], remembered[1], 1e-9);
    }
}

// The grid flag survives a transformation set again unchanged (also an angle larger by 360) and is
// cleared by any change; the first transformation is the remembered one.
TEST_F(KxPeepholeTest, SetTransParamsAndGridFlag)
{
    struct Case
    {
        double x0, sx, angle;
        int gridKept;
    };
    const Case cases[] = {{5.0, 2.0, 45.0, 1},        {5.0, 2.0, 405.0, 1},       {5.0, 2.0, -315.0, 1},
                          {5.0, 2.0 + 1e-9, 45.0, 0}, {5.0 + 1e-7, 2.0, 45.0, 0}, {5.0, 2.0, 45.0 + 1e-8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << " " << c.sx << " " << c.angle);
        KxPeephole peephole(&frame, nullptr);
        EXPECT_EQ(peephole.RecallTrans(), 0);
        peephole.SetTransParams(5.0, 6.0, 2.0, 2.0, 45.0);
        EXPECT_EQ(peephole.RecallTrans(), 0);
        peephole.SetGridFlag(1);
        peephole.SetTransParams(c.x0, 6.0, c.sx, 2.0, c.angle);
        EXPECT_EQ(peephole.GetGridFlag(), c.gridKept);
    }
}

// Fixing asks question 7231 only when the remembered transformation belonged to a grid and the current one
// does not; "Abbrechen" leaves the viewport loose.
TEST_F(KxPeepholeTest, FixingAsksWhenGridTransformationIsLost)
{
    struct Case
    {
        bool changeAfterGrid;
        std::int64_t answer;
        int result, fixed, questions;
    };
    const Case cases[] = {{true, -2, 0, 0, 1}, {true, 1, 1, 1, 1}, {false, -2, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.changeAfterGrid << " answer " << c.answer);
        KxRecordingFeedback answers;
        answers.AnswerNext(2);
        answers.AnswerNext(c.answer);
        KxPeephole peephole(&frame, nullptr);
        ASSERT_EQ(peephole.SetFixed(0, answers), 1);
        peephole.SetTransParams(1.0, 2.0, 1.0, 1.0, 0.0);
        peephole.SetGridFlag(1);
        EXPECT_EQ(peephole.NotifyGridFlag(answers), 0); // the box closed counts as "not agreed"
        if (c.changeAfterGrid) peephole.SetTransParams(3.0, 2.0, 1.0, 1.0, 0.0);
        EXPECT_EQ(peephole.SetFixed(1, answers), c.result);
        EXPECT_EQ(peephole.IsFixed(), c.fixed);
        ASSERT_EQ(answers.Questions().size(), c.questions + 1);
        const KxQuestion& grid = answers.Questions()[0].question;
        EXPECT_EQ(grid.textId, 7230u);
        EXPECT_TRUE(answers.Messages()[0].startsWith(QStringLiteral("Der Durchblick ist mit einem Koordinatengitter")));
        if (!c.questions) continue;
        const KxQuestion& q = answers.Questions()[1].question;
        EXPECT_EQ(q.module, QStringLiteral("Peephole"));
        EXPECT_EQ(q.helpId, 7230u);
        EXPECT_EQ(q.picture, 1095u);
        EXPECT_EQ(q.flags, 11u);
        EXPECT_EQ(q.textId, 7231u);
        EXPECT_TRUE(answers.Messages()[1].startsWith(QStringLiteral("Nach der Fixierung des Durchblicks")));
        // Fixed: the current transformation is remembered, so there is nothing to recall.
        if (c.fixed) {
            EXPECT_EQ(peephole.RecallTrans(), 0);
        }
    }
}

// Focus: the layer table shows the viewport's display; what changes meanwhile becomes the display when the
// focus closes; a layer beyond the display is left alone and extends it.
TEST_F(KxPeepholeTest, FocusExchangesLayerDisplay)
{
    KxRecordingTrace trace;
    KxPeephole peephole(&frame, nullptr);
    KxUIntArray display;
    display.Add(KxPeephole::ComposeLayerDisplay(1, 0x00FF00));
    display.Add(KxPeephole::ComposeLayerDisplay(0, 0x123456));
    peephole.SetLayerDisplay(display);
    layers.AddLayer(std::make_unique<KxLayer>(QStringLiteral("NEU"), 0), -1);
    Layer(2)->SetColor(0xABCDEF);

    peephole.CloseFocus(); // without focus: nothing
    EXPECT_EQ(Layer(0)->GetColor(), 0u);
    EXPECT_TRUE(trace.Lines().isEmpty());

    peephole.StartFocus();
    EXPECT_EQ(frame.GetActivePeephole(), nullptr); // not in the frame sheet's list
    EXPECT_EQ(peephole.HasFocus(), 1);
    EXPECT_EQ(Layer(0)->GetColor(), 0x00FF00u);
    EXPECT_EQ(Layer(1)->GetVisible(), 0);
    EXPECT_EQ(Layer(1)->GetColor(), 0x123456u);
    EXPECT_EQ(Layer(2)->GetColor(), 0xABCDEFu);
    peephole.StartFocus(); // again: the display must not be exchanged back
    EXPECT_EQ(Layer(1)->GetVisible(), 0);

    Layer(0)->SetVisible(0);
    peephole.CloseFocus();
    EXPECT_EQ(peephole.HasFocus(), 0);
    EXPECT_EQ(Layer(0)->GetVisible(), 1);
    EXPECT_EQ(Layer(0)->GetColor(), 0u);
    EXPECT_EQ(Layer(1)->GetVisible(), 1);
    EXPECT_EQ(Layer(1)->GetColor(), 0x0000FFu);
    ASSERT_EQ(peephole.GetLayerDisplay(&display), 3);
    EXPECT_EQ(display[0], KxPeephole::ComposeLayerDisplay(0, 0x00FF00));
    EXPECT_EQ(display[1], KxPeephole::ComposeLayerDisplay(0, 0x123456));
    EXPECT_EQ(display[2], KxPeephole::ComposeLayerDisplay(1, 0xABCDEF));
    EXPECT_EQ(trace.Lines(), QStringList({QStringLiteral("Peephole.StartFocus bFocus=0"),
                                          QStringLiteral("Peephole.StartFocus bFocus=1"),
                                          QStringLiteral("Peephole.CloseFocus bFocus=1")}));
}

// A layer added after the display was stored is drawn with its own visibility and colour but is not
// reported visible; the layer display lines show it that way.
TEST_F(KxPeepholeTest, LayerVisibilityPerViewport)
{
    auto hidden = MakePeephole({0, 0, 10, 0, 10, 10, 0, 0});
    hidden->SetLayerDefault();
    KxUIntArray display;
    ASSERT_EQ(hidden->GetLayerDisplay(&display), 2);
    display[1] = KxPeephole::ComposeLayerDisplay(0, 0x0000FF);
    hidden->SetLayerDisplay(display);
    auto shown = MakePeephole({0, 0, 10, 0, 10, 10, 0, 0});
    shown->SetLayerDefault();
    layers.AddLayer(std::make_unique<KxLayer>(QStringLiteral("NEU"), 0), -1);

    EXPECT_EQ(hidden->IsLayerVisible(QStringLiteral("STRASSE")), 0);
    EXPECT_EQ(shown->IsLayerVisible(QStringLiteral("STRASSE")), 1);
    EXPECT_EQ(shown->IsLayerVisible(QStringLiteral("NEU")), 0);
    EXPECT_EQ(shown->IsLayerVisible(QStringLiteral("FEHLT")), 0);

    KxFile file;
    const QString path = dir.filePath(QStringLiteral("display.mf"));
    ASSERT_EQ(file.Open(path, 4), 1);
    EXPECT_EQ(hidden->SaveMetaFile(&file, {0, 2, 1}), 1);
    file.Close();
    const QString text = QString::fromLatin1(PeepholeBytes(path));
    EXPECT_FALSE(text.contains(QStringLiteral("d   LAYER0")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nd   STRASSE|255|0\r\nd   NEU|0|1\r\n")));
}

// Carrying the display to a new table by layer names; a layer new to the table keeps what the old display
// says for its index, or its own values beyond it.
TEST_F(KxPeepholeTest, UpdateLayersCarriesDisplayByName)
{
    KxLayers newTable{0};
    newTable.AddLayer(std::make_unique<KxLayer>(QStringLiteral("STRASSE"), 0), -1);
    newTable.AddLayer(std::make_unique<KxLayer>(QStringLiteral("WEG"), 0), -1);
    newTable.AddLayer(std::make_unique<KxLayer>(QStringLiteral("BACH"), 0), -1);
    newTable.GetLayer(2, 0)->SetColor(0xFF0000);
    KxPeephole peephole(&frame, nullptr);
    KxUIntArray display;
    display.Add(KxPeephole::ComposeLayerDisplay(1, 0x000011));
    display.Add(KxPeephole::ComposeLayerDisplay(0, 0x000022));
    peephole.SetLayerDisplay(display);

    peephole.UpdateLayers(&layers, &newTable);
    ASSERT_EQ(peephole.GetLayerDisplay(&display), 3);
    EXPECT_EQ(display[0], KxPeephole::ComposeLayerDisplay(0, 0x000022)); // STRASSE by name
    EXPECT_EQ(display[1], KxPeephole::ComposeLayerDisplay(0, 0x000022)); // WEG: old entry 1
    EXPECT_EQ(display[2], KxPeephole::ComposeLayerDisplay(1, 0xFF0000)); // BACH: its own
}

TEST_F(KxPeepholeTest, BorderShapeAndHitTests)
{
    struct Case
    {
        std::vector<double> xy;
        int rectangular;
    };
    const Case cases[] = {
        {{0, 0, 40, 0, 40, 30, 0, 30, 0, 0}, 1},     {{0, 0, 0, 30, 40, 30, 40, 0, 0, 0}, 1},
        {{0, 0, 30, 40, -10, 70, -40, 30, 0, 0}, 0}, // equal opposite sides, first side slanted
        {{0, 0, 40, 0, 40, 30, 0, 31, 0, 0}, 0},     {{0, 0, 40, 0, 40, 30, 0, 30}, 0},
    };
    for (const Case& c : cases) {
        auto peephole = MakePeephole(c.xy);
        EXPECT_EQ(peephole->IsBorderRectangular(), c.rectangular) << c.xy[2] << " " << c.xy[3];
    }

    auto peephole = MakePeephole({0, 0, 40, 0, 40, 30, 0, 30, 0, 0});
    const struct
    {
        double x, y, tolerance;
        int hit;
    } points[] = {{20, 15, 0.1, 1}, {40.5, 15, 1.0, 1}, {40.5, 15, 0.1, 0}, {-5, -5, 0.1, 0}, {39.99, 29.99, 0.0, 1}};
    for (const auto& p : points)
        EXPECT_EQ(peephole->PtInBorder(p.x, p.y, p.tolerance), p.hit) << p.x << " " << p.y;

    peephole->SetTransParams(100.0, 50.0, 0.5, 0.5, 0.0);
    KxRect box;
    EXPECT_EQ(peephole->GetMinMaxBox(&box, 0), 1);
    EXPECT_DOUBLE_EQ(box.left, -200.0);
    EXPECT_DOUBLE_EQ(box.bottom, -100.0);
    EXPECT_DOUBLE_EQ(box.right, -120.0);
    EXPECT_DOUBLE_EQ(box.top, -40.0);
    EXPECT_DOUBLE_EQ(peephole->GetCenterPoint(1).x, 20.0);

    tagDRAWDESC* border = peephole->GetBorder(1);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(peephole->GetBorder(0), nullptr);
    EXPECT_EQ(peephole->GetMinMaxBox(&box, 1), 0);
    EXPECT_EQ(peephole->PtInBorder(20, 15, 0.1), 0);
    KxDrawBase::DeleteDrawItems(border, 0);
}

// Moving the frame sheet's origin: the border follows PlanToPlan and x0, y0 take the image of (0, 0). With
// the frame (0, 0, 100, 0, 0, 100) a plan point is 100 plan units per UTM unit, so the new origin (1, 2)
// moves everything by (-100, -200).
TEST_F(KxPeepholeTest, TransBorderMovesBorderAndOffset)
{
    auto peephole = MakePeephole({0, 0, 40, 0, 40, 30, 0, 0});
    peephole->SetTransParams(5.0, 6.0, 0.5, 0.5, 0.0);
    const double parameters[6] = {1.0, 2.0, 100.0, 0.0, 0.0, 100.0};
    peephole->TransBorder(parameters);
    KxRect box;
    ASSERT_EQ(peephole->GetMinMaxBox(&box, 1), 1);
    EXPECT_NEAR(box.left, -100.0, 1e-9);
    EXPECT_NEAR(box.bottom, -200.0, 1e-9);
    EXPECT_NEAR(box.right, -60.0, 1e-9);
    EXPECT_NEAR(box.top, -170.0, 1e-9);
    double x0, y0, sx, sy, angle;
    peephole->GetTransParams(&x0, &y0, &sx, &sy, &angle);
    EXPECT_NEAR(x0, -95.0, 1e-9);
    EXPECT_NEAR(y0, -194.0, 1e-9);
}

// Device region of a 10 x 5 border at 2 pixels per unit: the right and lower sides get one pixel more, the
// origin is subtracted, and a region held already is cut down to the border.
TEST_F(KxPeepholeTest, RegionCoversBorderLine)
{
    auto peephole = MakePeephole({0, 0, 10, 0, 10, 5, 0, 5, 0, 0});
    std::optional<QRegion> region;
    ASSERT_EQ(peephole->GetRegion(2.0, 0.0, 2.0, 5.0, QPoint(0, 0), region), 1);
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(region->boundingRect(), QRect(QPoint(0, 0), QPoint(20, 10)));

    region = QRegion(QRect(10, 0, 100, 100));
    ASSERT_EQ(peephole->GetRegion(2.0, 0.0, 2.0, 5.0, QPoint(5, 3), region), 1);
    EXPECT_EQ(region->boundingRect(), QRect(QPoint(10, 0), QPoint(15, 7)));

    peephole->SetBorder(nullptr);
    EXPECT_EQ(peephole->GetRegion(2.0, 0.0, 2.0, 5.0, QPoint(0, 0), region), 0);
}

// The border line on screen (pixel probes on a white image): shown borders in the contrast colour, hidden
// ones only when selected or asked for, selected ones in the selection colour and 3 pixels wide when fixed,
// loose ones dashed.
TEST_F(KxPeepholeTest, DrawBorderOnScreen)
{
    struct Case
    {
        int shown, selected, showHidden, fixed;
        QRgb edge;       ///< the bottom edge at (25, 25); white when nothing is drawn
        bool wide;       ///< the pixel below the edge is drawn too
        bool continuous; ///< every pixel of the edge is drawn
    };
    const QRgb black = qRgb(0, 0, 0), red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    const Case cases[] = {
        {1, 0, 0, 1, black, false, true}, {1, 0, 0, 0, black, false, false}, {0, 0, 0, 1, white, false, false},
        {0, 1, 0, 1, red, true, true},    {0, 1, 0, 0, red, false, false},   {0, 0, 1, 1, black, false, true},
    };
    const double view[5] = {0.0, 30.0, 1.0, 1.0, 0.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << c.selected << c.showHidden << c.fixed);
        auto peephole = MakePeephole({5, 5, 45, 5, 45, 25, 5, 25, 5, 5});
        peephole->SetBorder(peephole->GetBorder(1), c.shown);
        ASSERT_EQ(peephole->SetFixed(c.fixed, feedback), 1);
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            kxw::DC dc(&painter);
            peephole->Draw(&dc, view, c.selected, QPoint(0, 0), c.showHidden, nullptr);
        }
        EXPECT_EQ(image.pixel(25, 25), c.edge);
        EXPECT_EQ(image.pixel(25, 15), white);
        if (c.edge == white) continue;
        EXPECT_EQ(image.pixel(25, 26) != white, c.wide);
        int drawn = 0;
        for (int x = 6; x < 45; ++x)
            drawn += image.pixel(x, 25) != white ? 1 : 0;
        EXPECT_EQ(drawn == 39, c.continuous) << drawn;
    }
}

// The border is drawn with the border pen, not exactly: a dashed line type (type 4, a dash of 16 pixels in a
// period of 36 here) at any factor leaves no pauses in a fixed, solid-pen border. The DC gets its pen back and
// the line-type table its previous DC.
TEST_F(KxPeepholeTest, DrawBorderWithTheBorderPenWhateverItsLineType)
{
    struct Case
    {
        double factor;
        std::vector<int> inked, blank; ///< x on the bottom edge (y 25)
    };
    const Case cases[] = {
        {1.0, {6, 15, 20, 23, 30, 33, 39, 42}, {}},
        {0.5, {6, 15, 20, 23, 30, 33, 39, 42}, {}},
    };
    const double view[5] = {0.0, 30.0, 1.0, 1.0, 0.0};
    kxw::DC elsewhere(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        auto peephole = MakePeephole({5, 5, 45, 5, 45, 25, 5, 25, 5, 5});
        tagDRAWDESC* border = peephole->GetBorder(0);
        border->pResource = lineTypes.GetLineType(4, 0);
        KxDrawDesc::Slots(border)[KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(border))] = c.factor;
        lineTypes.SetDC(&elsewhere);
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            kxw::DC dc(&painter);
            const QPen before(Qt::green, 7);
            dc.SelectPen(before);
            peephole->Draw(&dc, view, 0, QPoint(0, 0), 0, nullptr);
            EXPECT_EQ(dc.GetPen(), before);
        }
        EXPECT_EQ(lineTypes.GetDC(), &elsewhere);
        lineTypes.SetDC(nullptr);
        QString row;
        for (int x = 0; x < 60; ++x)
            row += image.pixel(x, 25) == qRgb(0, 0, 0) ? QLatin1Char('#') : QLatin1Char('.');
        for (const int x : c.inked)
            EXPECT_EQ(image.pixel(x, 25), qRgb(0, 0, 0)) << x << " " << row.toStdString();
        for (const int x : c.blank)
            EXPECT_EQ(image.pixel(x, 25), qRgb(255, 255, 255)) << x << " " << row.toStdString();
    }
}

// The clip region bounds the border line, and the painter's own clip is as it was afterwards.
TEST_F(KxPeepholeTest, DrawBorderInsideClipRegion)
{
    const double view[5] = {0.0, 30.0, 1.0, 1.0, 0.0};
    auto peephole = MakePeephole({5, 5, 45, 5, 45, 25, 5, 25, 5, 5});
    const QRegion clip(QRect(0, 0, 25, 40));
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        kxw::DC dc(&painter);
        peephole->Draw(&dc, view, 0, QPoint(0, 0), 0, &clip);
        EXPECT_FALSE(painter.hasClipping());
    }
    EXPECT_EQ(image.pixel(10, 25), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(24, 25), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(26, 25), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(45, 15), qRgb(255, 255, 255));
}

// On a printer (the PDF engine) a border that is not shown is not drawn even when selected: the page stays
// as empty as a page with nothing on it.
TEST_F(KxPeepholeTest, HiddenBorderIsNotPrinted)
{
    const double view[5] = {0.0, 30.0, 1.0, 1.0, 0.0};
    auto pdfSize = [&](int shown, bool draw) {
        const QString path = dir.filePath(QStringLiteral("print%1%2.pdf").arg(shown).arg(draw ? 1 : 0));
        {
            QPdfWriter writer(path);
            writer.setCreator(QStringLiteral("test"));
            QPainter painter(&writer);
            auto peephole = MakePeephole({5, 5, 45, 5, 45, 25, 5, 25, 5, 5});
            peephole->SetBorder(peephole->GetBorder(1), shown);
            kxw::DC dc(&painter);
            if (draw) peephole->Draw(&dc, view, 1, QPoint(0, 0), 1, nullptr);
        }
        return QFileInfo(path).size();
    };
    const qint64 empty = pdfSize(1, false);
    EXPECT_EQ(pdfSize(0, true), empty);
    EXPECT_GT(pdfSize(1, true), empty);
}

// The frame sheet's list: by index (out of range throws), by point and by focus.
TEST_F(KxPeepholeTest, FrameSheetFindsViewports)
{
    ASSERT_NE(Load(kxtest::DataPath(QStringLiteral("peephole/viewports.mf"))), nullptr);
    ASSERT_EQ(frame.GetPeepholeCount(), 2);
    for (const std::int64_t index : {std::int64_t{-1}, std::int64_t{2}, std::int64_t{1000}})
        EXPECT_THROW(frame.GetPeephole(index), kx::InvalidArgument) << index;
    KxPeephole stranger(&frame, nullptr);
    EXPECT_EQ(frame.GetPeepholeIndex(&stranger), -1);
    EXPECT_EQ(frame.GetPeepholeIndex(frame.GetPeephole(1)), 1);

    EXPECT_EQ(frame.GetPeephole(20.0, 15.0), frame.GetPeephole(0));
    EXPECT_EQ(frame.GetPeephole(55.0, 5.0), frame.GetPeephole(1));
    EXPECT_EQ(frame.GetPeephole(45.0, 40.0), nullptr);

    EXPECT_EQ(frame.GetActivePeephole(), nullptr);
    frame.GetPeephole(1)->StartFocus();
    EXPECT_EQ(frame.GetActivePeephole(), frame.GetPeephole(1));
    frame.GetPeephole(1)->CloseFocus();
    EXPECT_EQ(frame.GetActivePeephole(), nullptr);
}
} // namespace
