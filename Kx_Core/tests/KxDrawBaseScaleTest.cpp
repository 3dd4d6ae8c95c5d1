// KxDrawBase scale numbers, pens, element codes and the list trace. The scale cases are the documented
// examples of the scale functions plus their boundaries.

#include "drawing/KxDrawBase.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <QPen>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
// Checks the static helpers of KxDrawBase against values worked out by hand: scale texts and the
// question asked about small scales, the rounding to a scale series, pens, the packed count and
// code word, and the list trace. Records come from AllocElement and belong to a ScaleRecord, which
// hands them to FreeElement. Questions and trace lines go to recording objects, which have to
// exist before the call they observe.
struct ScaleRecordFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};
using ScaleRecord = std::unique_ptr<tagDRAWDESC, ScaleRecordFree>;

/// A polyline of v vertices with the given arcs (first, last vertex index; bulge 0.5).
ScaleRecord ScaleLine(int v, std::initializer_list<std::pair<int, int>> arcs)
{
    // The arc count goes into the allocation because the triples lie behind the vertices: four
    // slots per vertex and two more, so with v = 10 the first triple starts at slot 42.
    ScaleRecord e(KxDrawBase::AllocElement(kDrawPolyline, v, static_cast<int>(arcs.size())));
    KxDrawBase::SetVertexCount(e.get(), v);
    double* triple = KxDrawDesc::Slots(e.get()) + 4 * v + 2;
    for (const auto& [first, last] : arcs) {
        triple[0] = first;
        triple[1] = last;
        triple[2] = 0.5;
        triple += 3;
    }
    return e;
}
} // namespace

TEST(KxDrawBaseScaleTest, FormatScale)
{
    struct Case
    {
        double ratio;
        int prefix;
        const char* text;
    };
    // The number shown is the inverse of the ratio: 0.4 gives 2.5, and 2.0 gives 0.50 with two
    // decimals. 999.95 appears as 1000 without a decimal, while 999.8 keeps its one.
    const Case cases[] = {
        {0.002, 1, "1 : 500"},   {0.002, 0, "500"},       {0.4, 0, "2.5"}, {2.0, 0, "0.50"},
        {1 / 999.95, 0, "1000"}, {1 / 999.8, 0, "999.8"}, {1.0, 0, "1"},   {1 / 2500.0, 1, "1 : 2500"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxDrawBase::FormatScale(c.ratio, c.prefix), QString::fromLatin1(c.text)) << c.ratio;
}

TEST(KxDrawBaseScaleTest, CheckScaleAsksBelowOneTo30000)
{
    KxRecordingFeedback feedback;
    EXPECT_EQ(KxDrawBase::CheckScale(1 / 30000.0, 0, feedback), 1);
    EXPECT_EQ(KxDrawBase::CheckScale(0.002, 0, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "1 : 30000 and larger scales pass without a question";

    // The answer must be queued before the call that asks. The result 1 means that drawing may go
    // on.
    feedback.AnswerNext(1);
    EXPECT_EQ(KxDrawBase::CheckScale(1 / 30001.0, 0, feedback), 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions()[0].question;
    EXPECT_EQ(question.module, QStringLiteral("DrawBase"));
    EXPECT_EQ(question.helpId, 5200u);
    EXPECT_EQ(question.picture, 1095u);
    const QString text = question.Formatted();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Bei Maßstäben kleiner 1 : 25000 geht"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Maßstab 1 : 30001 ergibt sich eine Genauigkeit von 0.002 m.")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("ausreichend?|&Ja|&Abbrechen"))) << text.toStdString();

    // Cancelling turns the result to 0. The second argument 1 puts the DXF hint between the
    // question and the button captions.
    feedback.AnswerNext(-2);
    EXPECT_EQ(KxDrawBase::CheckScale(1 / 100000.0, 1, feedback), 0) << "Abbrechen";
    const QString hinted = feedback.Questions()[1].question.Formatted();
    EXPECT_TRUE(hinted.contains(QStringLiteral("ausreichend?\n\nTipp: DXF-Dateien"))) << hinted.toStdString();
    EXPECT_TRUE(hinted.endsWith(QStringLiteral("URSPRUNG).|&Ja|&Abbrechen")));
    EXPECT_TRUE(hinted.contains(QStringLiteral("1 : 100000 ergibt sich eine Genauigkeit von 0.005 m")));
}

TEST(KxDrawBaseScaleTest, ScaleSeries)
{
    struct Coeff
    {
        double x;
        double c;
    };
    // The result is the power of ten c with c < x <= 10 c, so 1000 still belongs to 100 and 1001
    // moves on to 1000. A number as small as 1e-13 gives 0.
    for (const Coeff& c :
         {Coeff{500, 100}, Coeff{1000, 100}, Coeff{1001, 1000}, Coeff{0.05, 0.01}, Coeff{1, 0.1}, Coeff{1e-13, 0}})
        EXPECT_DOUBLE_EQ(KxDrawBase::GetScaleCoeff(c.x), c.c) << c.x;

    struct Adapt
    {
        double x;
        int nearest;
        double result;
    };
    // The steps in a decade are 1, 2, 2.5, 5, 7.5 and 10. Mode 0 goes up to the next step, mode 1
    // to the nearest, and a tie goes up: 1500 lies midway between 1000 and 2000 and becomes 2000.
    // A number on a step stays.
    for (const Adapt& a : {Adapt{1300, 0, 2000}, Adapt{1300, 1, 1000}, Adapt{1500, 1, 2000}, Adapt{750, 0, 750},
                           Adapt{2200, 1, 2000}, Adapt{2200, 0, 2500}, Adapt{6000, 1, 5000}, Adapt{6500, 1, 7500},
                           Adapt{9000, 0, 10000}, Adapt{1000, 0, 1000}, Adapt{0.3, 0, 0.5}, Adapt{0, 0, 0}})
        EXPECT_DOUBLE_EQ(KxDrawBase::AdaptScaleNo(a.x, a.nearest), a.result) << a.x << " nearest " << a.nearest;

    // The scaled width times the scaled height must not exceed the third argument, and equality
    // fits: 1000 / 1000 * 500 / 1000 = 0.5. For 2100 x 1000, 1 : 2000 gives 1.05 * 0.5 = 0.525,
    // too much, so 1 : 2500 follows.
    EXPECT_DOUBLE_EQ(KxDrawBase::FitScale(1000, 500, 0.5), 1.0 / 1000);
    EXPECT_DOUBLE_EQ(KxDrawBase::FitScale(0.5, 1, 0.5), 1.0);
    EXPECT_DOUBLE_EQ(KxDrawBase::FitScale(3, 1, 0.5), 1.0 / 2.5) << "(3 / 2.5) * (1 / 2.5) = 0.48";
    EXPECT_DOUBLE_EQ(KxDrawBase::FitScale(2100, 1000, 0.5), 1.0 / 2500);
    EXPECT_GT(KxDrawBase::FitScale(10, 10, 0.0), 0.0) << "an area of 0 ends the search";
}

TEST(KxDrawBaseScaleTest, CreatePen)
{
    QPen pen;
    for (int width : {0, 1}) {
        ASSERT_EQ(KxDrawBase::CreatePen(&pen, 0x0000FF, 0, width), 1);
        EXPECT_EQ(pen.capStyle(), Qt::RoundCap) << "geometric, width " << width;
        EXPECT_EQ(pen.joinStyle(), Qt::RoundJoin);
        EXPECT_EQ(pen.color(), QColor(255, 0, 0)) << "COLORREF red";
    }
    ASSERT_EQ(KxDrawBase::CreatePen(&pen, 0xFF0000, 0, 2), 1);
    EXPECT_NE(pen.capStyle(), Qt::RoundCap) << "plain";
    EXPECT_EQ(pen.widthF(), 2.0);
    EXPECT_EQ(pen.color(), QColor(0, 0, 255));
    ASSERT_EQ(KxDrawBase::CreatePen(&pen, 0, 1, 1), 1);
    EXPECT_EQ(pen.style(), Qt::DashLine);
    EXPECT_NE(pen.capStyle(), Qt::RoundCap);
    EXPECT_EQ(KxDrawBase::CreatePen(nullptr, 0, 0, 1), 0);
}

TEST(KxDrawBaseScaleTest, VertexCountsAndCodes)
{
    ScaleRecord line = ScaleLine(10, {{2, 6}});
    EXPECT_EQ(KxDrawBase::GetVertexCount(line.get()), 10);
    // The flag leaves out the points inside an arc: 2 to 6 has three of them, so 10 - 3 = 7. An
    // arc between neighbouring vertices, as 5 to 6 below, has none.
    EXPECT_EQ(KxDrawBase::GetVertexCount(line.get(), true), 7);
    ScaleRecord two = ScaleLine(12, {{0, 3}, {5, 6}, {8, 11}});
    EXPECT_EQ(KxDrawBase::GetVertexCount(two.get(), true), 12 - 2 - 0 - 2);

    struct Code
    {
        bool hz;
        int code;
        std::uint32_t topByte;
        int hzResult;
        int epResult;
    };
    // The code sits in the top byte of nInfo, HZ codes stored plus 1 and EP codes plus 100. The
    // cases share one record, so a new code also has to replace the one before it.
    for (const Code& c : {Code{true, 0, 1, 0, -1}, Code{true, 99, 100, 99, -1}, Code{false, 5, 105, -1, 5},
                          Code{false, 99, 199, -1, 99}}) {
        if (c.hz)
            KxDrawBase::SetHZCode(line.get(), c.code);
        else
            KxDrawBase::SetEPCode(line.get(), c.code);
        EXPECT_EQ(line->nInfo >> 24, c.topByte) << c.code;
        EXPECT_EQ(KxDrawBase::GetHZCode(line.get()), c.hzResult) << c.code;
        EXPECT_EQ(KxDrawBase::GetEPCode(line.get()), c.epResult) << c.code;
        EXPECT_EQ(KxDrawBase::GetVertexCount(line.get()), 10) << "the count stays";
    }
    // The count has 24 bits, so the leading 1 of 0x1234567 is cut off. The 199 is left by the last
    // case of the loop.
    KxDrawBase::SetVertexCount(line.get(), 0x1234567);
    EXPECT_EQ(line->nInfo >> 24, 199u) << "setting the count keeps the code";
    EXPECT_EQ(KxDrawBase::GetVertexCount(line.get()), 0x234567);
    line->nInfo = 230u << 24;
    EXPECT_EQ(KxDrawBase::GetHZCode(line.get()), -1) << "a rectangle alignment";
    EXPECT_EQ(KxDrawBase::GetEPCode(line.get()), -1);

    KxDrawBase draw;
    draw.SetHZCode(3);
    EXPECT_EQ(draw.GetPendingCode(), 4);
    draw.SetEPCode(7);
    EXPECT_EQ(draw.GetPendingCode(), 107);
}

TEST(KxDrawBaseScaleTest, DumpItemsTracesUpToLast)
{
    ScaleRecord a = ScaleLine(2, {});
    ScaleRecord b = ScaleLine(3, {});
    ScaleRecord c = ScaleLine(4, {});
    // The links are set by hand and own nothing; the three ScaleRecords remain the owners.
    a->pNext = b.get();
    b->pPrev = a.get();
    b->pNext = c.get();
    c->pPrev = b.get();
    KxRecordingTrace trace;
    // One heading and one line per element, with the last one included: 1 + 2 = 3 lines.
    KxDrawBase::DumpItems(a.get(), QStringLiteral("Plan"), b.get());
    ASSERT_EQ(trace.Lines().size(), 3);
    EXPECT_EQ(trace.Lines()[0], QStringLiteral("DrawBase.Dump(): Name Plan"));
    EXPECT_TRUE(trace.Lines()[2].contains(QStringLiteral("Pen 20000000 Type 1 Style (nil) Count     3 pPrev 0x")))
        << trace.Lines()[2].toStdString();
    KxDrawBase::DumpItems(b.get(), QStringLiteral("Rest"), nullptr);
    EXPECT_EQ(trace.Lines().size(), 6) << "to the end of the list";
    trace.SetOn(false);
    KxDrawBase::DumpItems(a.get(), QStringLiteral("Aus"), nullptr);
    EXPECT_EQ(trace.Lines().size(), 6);
}
