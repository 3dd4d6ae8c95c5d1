// The section plan of a levelling network: the line A - B - C - D of three legs and a repeated A - B, adjusted, written
// to the section file in a private folder and drawn as one sheet whose line work (rendered through the platform's DC)
// matches the reference image worked out by hand in data/plot/make-section-plan-reference.py; the names above a
// rising and below a falling point, the millimetre ticks only between 9.7 and 15.3 cm, the profile's metre labels;
// the selection, a cancel and the temporary mode's layer.

#include "KxNetSheetRecorder.h"
#include "KxNetTestProject.h"
#include "KxTestEnv.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetSectionPlan.h"
#include "network/KxNetwork1.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace kxnetsectionplantest
{
constexpr double kPixels = 20;

struct TextAt
{
    QString text;
    double x = 0; ///< sheet cm
    double y = 0;
    int align = 0;
    QString layer;
};

/// The texts of a sheet with their positions in sheet centimetres.
std::vector<TextAt> TextsOf(const kxnettest::SheetRecorder::Sheet& sheet)
{
    std::vector<TextAt> texts;
    for (tagDRAWDESC* e = sheet.store->GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText) continue;
        const double* slot = KxDrawDesc::Slots(e);
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
        texts.push_back({QString::fromUtf16(text), (slot[KxDrawDesc::kTextX] - sheet.params[0]) * sheet.params[2],
                         (slot[KxDrawDesc::kTextX + 1] - sheet.params[1]) * sheet.params[5], static_cast<int>(e->nInfo),
                         e->pLayer->GetName()});
    }
    return texts;
}

const TextAt* Find(const std::vector<TextAt>& texts, const QString& text, const QString& layer)
{
    for (const TextAt& t : texts)
        if (t.text == text && t.layer == layer) return &t;
    return nullptr;
}

bool Ink(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(x + dx, y + dy) && qGray(image.pixel(x + dx, y + dy)) < 128) return true;
    return false;
}

/// Pixels inked in `a` with no ink within a pixel in `b`.
int Unmatched(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qGray(a.pixel(x, y)) < 128 && !Ink(b, x, y)) ++count;
    return count;
}

class KxNetSectionPlanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loaded = KxNetFacade::CreateNetwork(project, KxNetwork::kVertical);
        network = dynamic_cast<KxNetwork1*>(loaded.get());
        ASSERT_TRUE(network->LoadFile(kxtest::DataPath(QStringLiteral("plot/section-line.N")), feedback));
        KxNetRunOptions options;
        ASSERT_EQ(network->Adjust(options, feedback), 1);
        options.firstRun = false;
        ASSERT_EQ(network->Adjust(options, feedback), 1);
        ASSERT_EQ(network->PrepareSectionPlan(nullptr, nullptr), 1);
        request.horizontalScale = 0.0005;
        request.verticalFactor = 10;
        request.nameHeight = 3;
        request.labelHeight = 2.5;
        request.decimals = 3;
        request.sectionList = network->GetSectionList();
        request.sectionList[0] = u'+';
        request.selected = 1;
    }

    KxNetTestProject project;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxNetwork> loaded;
    KxNetwork1* network = nullptr;
    KxNetwork1::PlotRequest request;
    kxnettest::SheetRecorder sheets;
};

TEST_F(KxNetSectionPlanTest, ThreeLegsAndARepeatedLegGiveOneLineInAPrivateFile)
{
    ASSERT_EQ(network->GetSectionLines().size(), 1u);
    QString names;
    for (const std::int64_t i : network->GetSectionLines().front())
        names += network->GetNetPointName(i).trimmed();
    EXPECT_EQ(names, QStringLiteral("ABCD"));
    EXPECT_EQ(network->GetSectionList(), QStringLiteral("-%1-%2").arg(QStringLiteral("A"), 16).arg(QStringLiteral("D"), 16));
    std::vector<double> lengths;
    ASSERT_EQ(network->GetSectionLengths(lengths), 1);
    EXPECT_NEAR(lengths[0], 300.0, 1e-9);

    const QFileInfo file(network->GetSectionFile());
    EXPECT_EQ(file.fileName(), QStringLiteral("!DA!.TMP"));
    EXPECT_NE(file.absolutePath(), QDir::current().absolutePath());
    EXPECT_EQ(QFileInfo(file.absolutePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0)
        << "the folder is the user's own";
    std::vector<KxNetSectionPlan::Section> sections;
    ASSERT_TRUE(KxNetSectionPlan::ReadFile(network->GetSectionFile(), sections));
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0].records.size(), 4u);
    const double adjusted[] = {100.0, 100.504, 101.202, 100.798};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(sections[0].records[i].distance, 100.0 * static_cast<double>(i), 1e-9);
        EXPECT_NEAR(sections[0].records[i].adjusted, adjusted[i], 5e-4) << i;
    }
}

TEST_F(KxNetSectionPlanTest, TheSheetMatchesItsReferenceImage)
{
    ASSERT_TRUE(network->BuildPlot(sheets, request, nullptr));
    ASSERT_EQ(sheets.sheets.size(), 1u);
    const kxnettest::SheetRecorder::Sheet& sheet = *sheets.sheets[0];
    EXPECT_EQ(sheet.title, QStringLiteral("A-D"));
    EXPECT_EQ(sheet.type, 1u);
    EXPECT_TRUE(sheet.ended);
    const double params[8] = {-60, -0.0125, 0.05, 0, 0, 1000, 21, 29.7};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(sheet.params[static_cast<std::size_t>(i)], params[i], 1e-9) << i;

    const QImage drawn = kxnettest::RenderLines(sheet, kPixels);
    QImage reference;
    ASSERT_TRUE(reference.load(kxtest::DataPath(QStringLiteral("plot/section-plan-reference.png"))));
    ASSERT_EQ(reference.size(), drawn.size());
    EXPECT_EQ(Unmatched(drawn, reference), 0) << "ink off the reference";
    EXPECT_EQ(Unmatched(reference, drawn), 0) << "reference lines not drawn";
}

TEST_F(KxNetSectionPlanTest, TextsStandWhereTheChangesPutThem)
{
    ASSERT_TRUE(network->BuildPlot(sheets, request, nullptr));
    ASSERT_EQ(sheets.sheets.size(), 1u);
    const std::vector<TextAt> texts = TextsOf(*sheets.sheets[0]);
    const struct
    {
        const char* text;
        const char* layer;
        double x, y;
        int align;
    } cases[] = {
        {"B", "POINTNAMES", 8, 16.8, 21},  // rose 4 mm: above the change line
        {"C", "POINTNAMES", 13, 14.8, 21}, // rose 2 mm
        {"D", "POINTNAMES", 18, 10.2, 23}, // fell 2 mm: below
        {"A", "POINTNAMES", 3, 12.2, 23},  // unchanged
        {"-2 mm", "LEGEND", 18.4, 10.5, 21},
        {"-1 mm", "LEGEND", 18.4, 11.5, 21},
        {"1 mm", "LEGEND", 18.4, 13.5, 21},
        {"2 mm", "LEGEND", 18.4, 14.5, 21},
        {"100 m", "HEIGHT RELIEF", 18.4, 4.3, 21},
        {"101 m", "HEIGHT RELIEF", 18.4, 4.3 + 5.75 / 1.2, 21},
        {"100.500", "ALTITUDES", 8, 1.45, 21},
        {"+0.004", "HEIGHT MOVE", 8, 4.2, 21},
        {"-0.002", "HEIGHT MOVE", 18, 4.2, 21},
        {"Section plan of height displacement", "LEGEND", 11.5, 24.7, 12},
        {"A-D", "LEGEND", 11.5, 22.7, 12},
    };
    for (const auto& c : cases) {
        const TextAt* t = Find(texts, QString::fromLatin1(c.text), QString::fromLatin1(c.layer));
        ASSERT_NE(t, nullptr) << c.text;
        EXPECT_NEAR(t->x, c.x, 1e-6) << c.text;
        EXPECT_NEAR(t->y, c.y, 1e-6) << c.text;
        EXPECT_EQ(t->align, c.align) << c.text;
    }
    const std::pair<const char*, const char*> outside[] = {
        {"-3 mm", "LEGEND"}, {"3 mm", "LEGEND"}, {"99 m", "HEIGHT RELIEF"}, {"102 m", "HEIGHT RELIEF"}};
    for (const auto& [text, layer] : outside)
        EXPECT_EQ(Find(texts, QString::fromLatin1(text), QString::fromLatin1(layer)), nullptr) << text;
}

TEST_F(KxNetSectionPlanTest, OnlySelectedLinesAreDrawnAndACancelStops)
{
    const struct
    {
        const char* what;
        bool select;
        std::int64_t selected;
        bool cancel;
        bool result;
        std::size_t sheets;
    } cases[] = {
        {"selected", true, 1, false, true, 1},
        {"the line not ticked", false, 1, false, true, 0},
        {"no line selected", true, 0, false, true, 0},
        {"cancelled", true, 1, true, false, 0},
    };
    for (const auto& c : cases) {
        kxnettest::SheetRecorder target;
        KxNetwork1::PlotRequest asked = request;
        asked.sectionList[0] = c.select ? u'+' : u'-';
        asked.selected = c.selected;
        const auto progress = [&c](const QString& text) { return !c.cancel && text == QStringLiteral("Map of network"); };
        EXPECT_EQ(network->BuildPlot(target, asked, progress), c.result) << c.what;
        EXPECT_EQ(target.sheets.size(), c.sheets) << c.what;
    }
}

TEST_F(KxNetSectionPlanTest, TheTemporaryModeDrawsDeformations)
{
    network->SetTemporaryMode(true, false);
    ASSERT_TRUE(network->BuildPlot(sheets, request, nullptr));
    network->SetTemporaryMode(false, false);
    ASSERT_EQ(sheets.sheets.size(), 1u);
    const std::vector<QString> deformations = kxnettest::Texts(*sheets.sheets[0]->store, QStringLiteral("DEFORMATION"));
    EXPECT_EQ(deformations.size(), 4u);
    EXPECT_TRUE(kxnettest::Texts(*sheets.sheets[0]->store, QStringLiteral("HEIGHT MOVE")).empty());
}
} // namespace kxnetsectionplantest
