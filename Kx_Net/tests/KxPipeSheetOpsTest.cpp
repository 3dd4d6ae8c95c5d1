// The pipe comparison's own sheet operations: the colour cycle beside the shared symbol and line-type cycles, the
// epoch layers with their "_PIPE" twins, the scale bar's steps and labels (metric or in the caller's unit); and the
// shared vector captions and arrows as the pipe comparison's sheets place them (never upside down, beside a
// vertical vector, the arrow at the tip set back along the vector).

#include "KxNetRegisterResources.h"
#include "KxNetSheetRecorder.h"
#include "deformation/KxEpochDiagramOps.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "deformation/KxEpochVectorDiagrams.h"
#include "pipecomp/KxPipeSheetOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kxpipesheetopstest
{
using Ops = KxPipeSheetOps;

/// The text elements of the sheet: position, angle (degrees) and text.
struct PlacedText
{
    double x, y, angle;
    QString text;
};

std::vector<PlacedText> PlacedTexts(const KxDrawBase& sheet)
{
    std::vector<PlacedText> texts;
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText) continue;
        const double* d = KxDrawDesc::Slots(e);
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
        texts.push_back({d[KxDrawDesc::kTextX], d[KxDrawDesc::kTextX + 1], d[KxDrawDesc::kTextAngle],
                         text ? QString::fromUtf16(text) : QString()});
    }
    return texts;
}
} // namespace kxpipesheetopstest

using namespace kxpipesheetopstest;

TEST(KxPipeSheetOps, EpochCyclesOfSymbolsLineTypesAndColours)
{
    EXPECT_EQ(KxEpochDiagramOps::EpochSymbol(11), 1) << "the 12th epoch";
    EXPECT_EQ(KxEpochDiagramOps::EpochLineType(6), 2) << "the 7th epoch";
    const std::uint32_t colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x0080FF, 0xFF00FF, 0xFFFF00, 0x80C000, 0x00C0FF,
                                     0xC080FF, 0x00C0C0, 0xFF0080, 0x80C0FF, 0xFFC000, 0xC080FF, 0x80C080};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(Ops::EpochColour(i), colours[i]) << i;
    EXPECT_EQ(Ops::EpochColour(15), 0x0000FFu) << "the 16th epoch";
}

TEST(KxPipeSheetOps, EpochLayersAndTheirPipeTwinsTakeTheCycles)
{
    KxLayers layers{0};
    KxLineTypes lineTypes{0};
    for (int number = 1; number <= 6; ++number)
        ASSERT_NE(lineTypes.GetLineType(number, 1), nullptr) << number;
    QStringList names;
    for (int i = 0; i < 8; ++i) {
        names << QStringLiteral("2020_02_%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        for (const QString& name : {names.back(), names.back() + QStringLiteral("_PIPE")}) {
            auto layer = std::make_unique<KxLayer>(name, 0);
            if (i == 1 && name.endsWith(QStringLiteral("_PIPE"))) layer->SetColor(0x123456);
            layers.AddLayer(std::move(layer), -1);
        }
    }
    Ops::InitEpochLayers(layers, lineTypes, names);
    const auto layer = [&](int i, bool pipe) {
        return layers.GetLayer(names[i] + (pipe ? QStringLiteral("_PIPE") : QString()), 0);
    };
    const auto type = [&](int number) { return lineTypes.GetLineType(number, 0); };
    for (bool pipe : {false, true}) {
        EXPECT_EQ(layer(0, pipe)->GetColor(), 0x0000FFu) << pipe;
        EXPECT_EQ(layer(0, pipe)->GetStyle(), type(2)) << pipe;
        EXPECT_EQ(layer(6, pipe)->GetColor(), 0x80C000u) << "the pipe comparison's own seventh colour";
        EXPECT_EQ(layer(6, pipe)->GetStyle(), type(2)) << "the seventh line type: the cycle of six again";
    }
    EXPECT_EQ(layer(1, false)->GetColor(), 0x00FF00u);
    EXPECT_EQ(layer(1, true)->GetColor(), 0x123456u) << "a coloured twin keeps its style";
}

TEST(KxPipeSheetOps, ScaleBarStepsAndLabels)
{
    KxNetRegisterResources();
    const QString cm = QStringLiteral("cm");
    struct Case
    {
        const char* what;
        double scale;
        int unit;
        const QString* unitText;
        double to;
        std::vector<QString> labels;
    } const cases[] = {
        {"millimetres at 1:1: 10 mm, 1 cm long", 1, 0, nullptr, 3.5, {"0 mm", "10", "20", "30"}},
        {"a plan at 1:500: 5 m", 500, 0, nullptr, 3.5, {"0 m", "5", "10", "15"}},
        {"centimetres in the caller's unit at 1:100: 100 cm", 100, 1, &cm, 2.5, {"0 cm", "100", "200"}},
        {"a plan at 1:50: 0.5 m, labelled in decimetres", 50, 0, nullptr, 2.5, {"0 dm", "5", "10"}},
    };
    for (const Case& c : cases) {
        kxnettest::SheetRecorder sheets;
        const double params[8] = {0, 0, 1, 0, 0, 1, 0, 0};
        KxDrawBase& sheet = *sheets.StartSheet(params, 0, 0, QString());
        Ops::DrawScaleBar(sheet, {}, 0, c.to, 1, c.scale, c.unit, c.unitText);
        EXPECT_EQ(kxnettest::Texts(sheet), c.labels) << c.what;
    }
    double plan = 0;
    EXPECT_DOUBLE_EQ(Ops::FindScaleStep(1, &plan), 10);
    EXPECT_DOUBLE_EQ(plan, 1);
    EXPECT_DOUBLE_EQ(Ops::FindScaleStep(1e12, &plan), 100000) << "none long enough: the last";
}

TEST(KxPipeSheetOps, VectorLabelsReadUprightAndArrowHeadsSitAtTheTip)
{
    kxnettest::SheetRecorder sheets;
    const double params[8] = {0, 0, 1, 0, 0, 1, 0, 0};
    KxDrawBase& sheet = *sheets.StartSheet(params, 0, 0, QString());
    struct Case
    {
        const char* what;
        double a[2], b[2];
        int mode;
        double x, y, angle; // anchor and text angle (degrees)
    } const cases[] = {
        // East: 270 from north, along it reads at 360; the anchor h/2 = 0.1 to the left (north) of the middle.
        {"east", {0, 0}, {4, 0}, 0, 2, 0.1, 360},
        // West: 90 turns over to 270, hanging below; the anchor 0.1 to the left of the vector (south).
        {"west", {4, 0}, {0, 0}, 0, 2, -0.1, 360},
        {"north", {0, 0}, {0, 2}, 0, -0.1, 1, 90},
        {"north beside", {0, 0}, {0, 2}, 1, 0.1, 1, 0},
    };
    for (const Case& c : cases)
        KxEpochVectorDiagrams::AddVectorCaption(sheet, {}, QString::fromLatin1(c.what), c.a[0], c.a[1], c.b[0],
                                                c.b[1], 0.2, c.mode == 1);
    KxEpochVectorDiagrams::AddVectorCaption(sheet, {}, QStringLiteral("flach"), 0, 0, 1, 1, 0.001, false);
    const std::vector<PlacedText> texts = PlacedTexts(sheet);
    ASSERT_EQ(texts.size(), std::size(cases)) << "a height of 0.001 writes nothing";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, QString::fromLatin1(cases[i].what));
        EXPECT_NEAR(texts[i].x, cases[i].x, 1e-12) << cases[i].what;
        EXPECT_NEAR(texts[i].y, cases[i].y, 1e-12) << cases[i].what;
        // The suite's degree factor 57.2957795 leaves a few 1e-8.
        EXPECT_NEAR(texts[i].angle, cases[i].angle, 1e-7) << cases[i].what;
    }
    // The tip of a vector from (0, 0) to (3, 4), set back by 0.5 along it, turned by the north angle 323.13°.
    KxEpochVectorDiagrams::AddVectorArrow(sheet, {}, 0, 0, 3, 4, 44, 0.4, 0.5, 0);
    tagDRAWDESC* last = nullptr;
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
        if (e->nType == kDrawSymbol) last = e;
    ASSERT_NE(last, nullptr);
    const double* d = KxDrawDesc::Slots(last);
    EXPECT_NEAR(d[0], 3 - 0.3, 1e-12);
    EXPECT_NEAR(d[1], 4 - 0.4, 1e-12);
}
