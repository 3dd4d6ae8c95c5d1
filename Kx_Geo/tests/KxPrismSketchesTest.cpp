// The sketches of the prism, rod and subtense-bar editors rendered into images: each draws in black, only a
// highlight adds red, and each highlight a dimension of its own; the rod shows as many prisms as it has; the
// editors paint their sketch in place of the picture static.

#include "tachy/ui/KxPrismSketches.h"

#include "KxSketchPixels.h"
#include "KxTachyTestSupport.h"
#include "platform/KxIds.h"
#include "tachy/ui/KxHiddenPointRodDialog.h"
#include "tachy/ui/KxSketchCtrl.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using PrismSketch = std::function<void(QPainter&, int highlight)>;

// A new QImage has undefined pixels and is not filled here, so the classification relies on
// KxSketchCtrl::Paint to lay down the background as well as the drawing.
QImage RenderSketch(const std::function<void(QPainter&, double)>& draw)
{
    KxSketchCtrl sketch(draw);
    QImage image(140, 160, QImage::Format_RGB32);
    QPainter painter(&image);
    sketch.Paint(painter, image.size(), 1.0);
    return image;
}

} // namespace

TEST(KxPrismSketches, OnlyTheHighlightsDrawInRedEachItsOwnDimension)
{
    // The three drawing functions take different arguments. The lambdas bring them to one form, so
    // that the loop varies only the highlight.
    const std::pair<const char*, PrismSketch> sketches[] = {
        {"prism", [](QPainter& p, int h) { KxPrismSketches::DrawPrism(p, 1.0, h, QStringLiteral("t1|t2|t3")); }},
        {"rod", [](QPainter& p, int h) { KxPrismSketches::DrawRod(p, 1.0, 4, h); }},
        {"subtense bar", [](QPainter& p, int h) { KxPrismSketches::DrawSubtenseBar(p, h); }},
    };
    // Goes with the sketches by index, so the two arrays must keep the same order and length.
    const int highlights[] = {3, 2, 2}; // the highest highlight of each sketch
    for (std::size_t s = 0; s < std::size(sketches); ++s) {
        SCOPED_TRACE(sketches[s].first);
        const PrismSketch& draw = sketches[s].second;
        const kxsketchtest::SketchPixels plain = kxsketchtest::Classify(RenderSketch([&](QPainter& p, double) { draw(p, 0); }));
        EXPECT_FALSE(plain.black.isEmpty());
        EXPECT_TRUE(plain.red.isEmpty()) << "no highlight, no red";
        QRect previous;
        for (int h = 1; h <= highlights[s]; ++h) {
            const kxsketchtest::SketchPixels marked = kxsketchtest::Classify(RenderSketch([&](QPainter& p, double) { draw(p, h); }));
            EXPECT_FALSE(marked.red.isEmpty()) << h;
            // Compares the red rectangle with that of the highlight before it, so neighbouring
            // highlights must differ. The first is compared with an empty rectangle.
            EXPECT_NE(marked.red, previous) << "highlight " << h << " marks a dimension of its own";
            previous = marked.red;
        }
    }
}

TEST(KxPrismSketches, TheRodShowsAsManyPrismsAsItHas)
{
    // The index counts from 0, so this is where the second of nine prisms sits.
    const QPointF second = KxPrismSketches::RodPrism(1, 9);
    const auto darkAtSecondOfNine = [&](int prisms) {
        const QImage image =
            RenderSketch([prisms](QPainter& p, double) { KxPrismSketches::DrawRod(p, 1.0, prisms, 0); });
        // Probes one pixel 3 below that point. A lightness under 100 counts as drawn, which avoids
        // depending on an exact colour.
        return image.pixelColor(int(second.x()), int(second.y()) + 3).lightness() < 100;
    };
    EXPECT_TRUE(darkAtSecondOfNine(9));
    // A rod with two prisms has none at this place, so the sketch has to follow the count and not
    // draw a fixed picture.
    EXPECT_FALSE(darkAtSecondOfNine(2));
}

TEST_F(KxTachyFiles, TheRodEditorPaintsItsSketchInPlaceOfThePicture)
{
    kxw::test::ModalDriver modal;
    bool sketchShown = false;
    modal.onModal(KxHiddenPointRodDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // The cast succeeds only if the control with this id really is the sketch control and not
        // the plain picture static.
        sketchShown = dynamic_cast<KxSketchCtrl*>(d.dialog()->GetDlgItem(KxHiddenPointRodDialog::kSketchId)) != nullptr;
        d.click(IDOK);
    });
    KxHiddenPointRodDialog dialog(4, 3, 0.0, QStringLiteral("Kanal"), false, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(sketchShown);
}
