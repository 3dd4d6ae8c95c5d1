// KxDrawFont: the vector font files, text stroked on a QImage and on a recording DC, placeholder boxes, the
// device-font cache of PrepareDC, the slot assignments and the TrueType files found through fontconfig.
//
// data/drawfont/SCRIP1.DAT, written from the file layout: glyph 0 the blank (0.60); "L" (0.80) a move and
// two lines, its last line with a "7" in column 37 and text after column 40; a comment between glyphs; "."
// (0.40) a move and a line to the same point (the dot); "O" (1.00) a full circle of radius 0.4 around
// (0.5, 0.5); "1" (advance "0,50" with a comma) with pens 0.4 and 0.6 (stored 0 and 1); "U" (0.70) an arc
// with equal start and end angle; a second "L" (2.00) that lookups never find.
//
// Pixel expectations are hand computed: a glyph point (u, v) of a text at (px, py) with height 40, angle 0
// and alignment 11 lands on (px + 40u, py − 40v).

#include "objects/KxDrawFont.h"

#include "KxDataFoldersFixture.h"
#include "KxRecordingApp.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxDrawFontAssignments.h"
#include "platform/KxDC.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{
class KxDrawFontTestApp : public KxRecordingApp
{
public:
    KxRecordingFeedback feedback;
    KxFeedback& GetFeedback() override { return feedback; }
};

class KxDrawFontTest : public KxDataFoldersFixtureOf<KxDrawFontTestApp>
{
protected:
    void InstallFont(int n = 1) const
    {
        kxtest::WriteFile(dat + QStringLiteral("SCRIP%1.DAT").arg(n),
                          kxtest::ReadAll(kxtest::DataPath(QStringLiteral("drawfont/SCRIP1.DAT"))));
    }
    void WriteFontFile(int n, const QByteArray& content) const
    {
        kxtest::WriteFile(dat + QStringLiteral("SCRIP%1.DAT").arg(n), content);
    }
};

/// A font file line: six fields of six columns, column 37 blank, the character in column 38.
QByteArray DrawFontLine(double f1, double f2, double f3, char code)
{
    return QStringLiteral("%1%2%3%4 %5\r\n")
        .arg(f1, 6, 'f', 2)
        .arg(f2, 6, 'f', 2)
        .arg(f3, 6, 'f', 0)
        .arg(QString(18, QLatin1Char(' ')))
        .arg(QLatin1Char(code))
        .toLatin1();
}

QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool IsBlack(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::black);
}

/// Draws the text with the font on a white image with a black pen of width 1 and a transparent background.
QImage DrawOnImage(KxDrawFont& font, const QString& text, QPoint pt, int height, double angle, int align,
                   int width = 120, int imageHeight = 100)
{
    QImage image = WhiteImage(width, imageHeight);
    QPainter painter(&image);
    kxw::DC dc(&painter);
    dc.SelectPen(QPen(Qt::black, 1));
    dc.SetBkMode(kxw::TRANSPARENT);
    font.SetDC(&dc);
    font.DrawTextW(pt, QSize(height, height), text, angle, align);
    font.SetDC(nullptr);
    return image;
}

/// A text element record (freed by the deleter) with font code, height, angle, width factor and slant.
struct DrawFontFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};
using DrawFontRecord = std::unique_ptr<tagDRAWDESC, DrawFontFree>;

DrawFontRecord TextRecord(unsigned fontCode, double height, double angle = 0.0, double width = 1.0, double slant = 90.0)
{
    const std::size_t size = KxDrawDesc::kHeaderSize + 8 * KxDrawDesc::kTextSlots + 2 * 2;
    DrawFontRecord e(KxDrawBase::AllocRecord(size));
    e->nType = kDrawText;
    KxDrawDesc::SetFontCode(e.get(), fontCode);
    double* d = KxDrawDesc::Slots(e.get());
    d[KxDrawDesc::kTextHeight] = height;
    d[KxDrawDesc::kTextAngle] = angle;
    d[KxDrawDesc::kTextWidth] = width;
    d[KxDrawDesc::kTextSlant] = slant;
    *KxDrawDesc::TextAt(e.get(), KxDrawDesc::kTextSlots) = u'A';
    return e;
}
} // namespace

// ---- Vector font files ------------------------------------------------------------------------------

TEST_F(KxDrawFontTest, ReadsGlyphsAndTokensByColumns)
{
    InstallFont();
    KxDrawFont font(1);
    ASSERT_EQ(font.LoadFont(), 1);
    EXPECT_EQ(font.GetLoadedNumber(), 1);
    const struct
    {
        char16_t code;
        double advance;
        int tokens;
    } glyphs[] = {{u' ', 0.6, 0}, {u'L', 0.8, 3}, {u'.', 0.4, 2}, {u'O', 1.0, 1},
                  {u'1', 0.5, 2}, {u'U', 0.7, 1}, {u'L', 2.0, 1}};
    ASSERT_EQ(font.GetDefsCount(), 7);
    for (int g = 0; g < 7; ++g) {
        EXPECT_EQ(font.GetGlyph(g).code, glyphs[g].code) << g;
        EXPECT_DOUBLE_EQ(font.GetGlyph(g).advance, glyphs[g].advance) << g;
        EXPECT_EQ(font.GetGlyph(g).tokens, glyphs[g].tokens) << g;
    }
    ASSERT_EQ(font.GetTokenCount(), 10);
    const struct
    {
        int index;
        double x, y;
        int pen;
        double radius, start, end;
    } tokens[] = {
        {0, 0.1, 1.0, 0, 0, 0, 0},
        {2, 0.6, 0.0, 1, 0, 0, 0}, // column 37 ("7") and the text after column 40 are not read
        {5, 0.5, 0.5, 0, 0.4, 0, 360},
        {6, 0.25, 0.0, 0, 0, 0, 0}, // pen 0.4 + 0.5 truncates to 0
        {7, 0.25, 1.0, 1, 0, 0, 0}, // pen 0.6 + 0.5 truncates to 1
        {8, -0.1, 0.5, 0, 0.3, 90, 90},
    };
    for (const auto& t : tokens) {
        const KxDrawFont::Token& token = font.GetToken(t.index);
        EXPECT_DOUBLE_EQ(token.x, t.x) << t.index;
        EXPECT_DOUBLE_EQ(token.y, t.y) << t.index;
        EXPECT_EQ(token.pen, t.pen) << t.index;
        EXPECT_DOUBLE_EQ(token.radius, t.radius) << t.index;
        EXPECT_DOUBLE_EQ(token.start, t.start) << t.index;
        EXPECT_DOUBLE_EQ(token.end, t.end) << t.index;
    }
}

TEST_F(KxDrawFontTest, TextLengthUsesTheFirstGlyphAndGlyphZeroForMissingCharacters)
{
    InstallFont();
    KxDrawFont font(1);
    const struct
    {
        const char* text;
        double length;
    } cases[] = {
        {"L", 0.8},               // the first "L", not the later one of 2.00
        {"L.1", 1.7}, {"Z", 0.6}, // missing: glyph 0
        {"", 0.0},    {"O O", 2.6},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(font.GetTextLen(QString::fromUtf8(c.text)), c.length, 1e-12) << c.text;
}

TEST_F(KxDrawFontTest, CharactersBeyondLatin1FindTheirFirstGlyph)
{
    // A UTF-8 file: column 38 is the 38th character, whatever its bytes.
    QByteArray content("\xEF\xBB\xBF");
    content += DrawFontLine(0.5, 0, 0, ' ');
    content += QStringLiteral("  0.30%1 \u03A9\r\n").arg(QString(30, QLatin1Char(' '))).toUtf8();
    content += DrawFontLine(0.9, 0, 0, 'L');
    content += QStringLiteral("  0.80%1 \u03A9\r\n").arg(QString(30, QLatin1Char(' '))).toUtf8();
    WriteFontFile(5, content);
    KxDrawFont font(5);
    ASSERT_EQ(font.LoadFont(), 1);
    ASSERT_EQ(font.GetDefsCount(), 4);
    EXPECT_EQ(font.GetGlyph(1).code, u'\u03A9');
    EXPECT_NEAR(font.GetTextLen(QStringLiteral("\u03A9L\u20AC")), 0.3 + 0.9 + 0.5, 1e-12);
}

TEST_F(KxDrawFontTest, MissingFontFileLoadsNothingAndMeasuresZero)
{
    KxDrawFont font(1);
    EXPECT_EQ(KxDrawFont::ExistScripDat(1), 0);
    EXPECT_EQ(font.LoadFont(), 0);
    EXPECT_EQ(font.GetLoadedNumber(), -1);
    EXPECT_EQ(font.GetTextLen(QStringLiteral("L")), 0.0);
    const QImage image = DrawOnImage(font, QStringLiteral("L"), QPoint(10, 50), 40, 0, 11);
    EXPECT_EQ(image, WhiteImage(120, 100));
}

TEST_F(KxDrawFontTest, FileNumbersOutsideOneToNineAreNoVectorFonts)
{
    // Number 0 (a device slot made current) would name data file 2, the line types.
    kxtest::WriteFile(dat + QStringLiteral("LINIEN.DAT"), DrawFontLine(1, 0, 0, 'A'));
    InstallFont(1);
    for (int n : {0, -1, 10}) {
        EXPECT_EQ(KxDrawFont::ExistScripDat(n), 0) << n;
        KxDrawFont font(n);
        EXPECT_EQ(font.LoadFont(), 0) << n;
    }
    EXPECT_EQ(KxDrawFont::ExistScripDat(1), 1);
}

TEST_F(KxDrawFontTest, GlyphLimitStopsLoadingAndKeepsTheFirstGlyphs)
{
    QByteArray content;
    for (int g = 0; g < KxDrawFont::kMaxGlyphs + 1; ++g)
        content += DrawFontLine(0.5, 0, 0, static_cast<char>(33 + g % 90)) +
                   DrawFontLine(0.1, 0.1, 1, static_cast<char>(33 + g % 90));
    WriteFontFile(2, content);
    KxDrawFont font(2);
    font.SetFeedback(&app.feedback);
    ASSERT_EQ(font.LoadFont(), 1);
    EXPECT_EQ(font.GetDefsCount(), KxDrawFont::kMaxGlyphs);
    EXPECT_EQ(font.GetTokenCount(), KxDrawFont::kMaxGlyphs);
    ASSERT_EQ(app.feedback.Questions().size(), 1);
    const KxQuestion& q = app.feedback.Questions().front().question;
    EXPECT_EQ(q.module, QStringLiteral("DrawFont"));
    EXPECT_EQ(q.textId, 1000u);
    EXPECT_EQ(q.picture, 1105u);
    EXPECT_TRUE(q.Message().contains(QStringLiteral("140"))) << q.Message().toStdString();
    // The glyphs read stay usable.
    EXPECT_NEAR(font.GetTextLen(QStringLiteral("!")), 0.5, 1e-12);
}

TEST_F(KxDrawFontTest, TokenLimitStopsLoadingWithATrace)
{
    QByteArray content = DrawFontLine(0.5, 0, 0, 'A');
    for (int t = 0; t < KxDrawFont::kMaxTokens + 1; ++t)
        content += DrawFontLine(0.1, 0.2, t % 2, 'A');
    content += DrawFontLine(0.7, 0, 0, 'B');
    WriteFontFile(3, content);
    KxRecordingTrace trace;
    KxDrawFont font(3);
    font.SetFeedback(&app.feedback);
    ASSERT_EQ(font.LoadFont(), 1);
    EXPECT_EQ(font.GetDefsCount(), 1);
    EXPECT_EQ(font.GetTokenCount(), KxDrawFont::kMaxTokens);
    EXPECT_EQ(font.GetGlyph(0).tokens, KxDrawFont::kMaxTokens);
    ASSERT_EQ(app.feedback.Questions().size(), 1);
    EXPECT_TRUE(app.feedback.Questions().front().question.Message().contains(QStringLiteral("600")));
    EXPECT_TRUE(trace.Lines().filter(QStringLiteral("DrawFont.LoadFont: exceeded dimension in file")).size() == 1);
    EXPECT_TRUE(trace.Lines().contains(QStringLiteral("DrawFont.LoadFont: m_DefsCount=1 m=600")));
}

TEST_F(KxDrawFontTest, LoadsOnlyWhenTheFileNumberChanges)
{
    InstallFont(1);
    WriteFontFile(2, DrawFontLine(0.3, 0, 0, ' ') + DrawFontLine(0.9, 0, 0, 'L'));
    KxDrawFont font(1);
    font.SetSlot(5, QStringLiteral("2"));
    font.SetSlot(6, QStringLiteral("1"));
    EXPECT_NEAR(font.GetTextLen(QStringLiteral("L")), 0.8, 1e-12);
    // A changed file is not read again while its number stays current.
    WriteFontFile(1, DrawFontLine(0.3, 0, 0, ' '));
    EXPECT_NEAR(font.GetTextLen(QStringLiteral("L")), 0.8, 1e-12);
    ASSERT_EQ(font.SetFontType(5), 1);
    EXPECT_EQ(font.GetFileNumber(), 2);
    EXPECT_NEAR(font.GetTextLen(QStringLiteral("L")), 0.9, 1e-12);
    ASSERT_EQ(font.SetFontType(6), 1);
    EXPECT_NEAR(font.GetTextLen(QStringLiteral("L")), 0.3, 1e-12); // read again: "L" is missing now
}

// ---- Vector text ------------------------------------------------------------------------------------

TEST_F(KxDrawFontTest, StrokesTheGlyphTokensAsDeviceLines)
{
    InstallFont();
    KxDrawFont font(1);
    kxw::RecordingDC dc;
    font.SetDC(&dc);
    font.DrawTextW(QPoint(10, 50), QSize(40, 40), QStringLiteral("L"), 0.0, 11);
    const QList<kxw::RecordingDC::Op> lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].from, QPoint(14, 10));
    EXPECT_EQ(lines[0].to, QPoint(14, 50));
    EXPECT_EQ(lines[1].from, QPoint(14, 50));
    EXPECT_EQ(lines[1].to, QPoint(34, 50));

    // A stroke back onto its own pixel goes one pixel down, so that the dot stays visible.
    dc.Clear();
    font.DrawTextW(QPoint(10, 50), QSize(40, 40), QStringLiteral("."), 0.0, 11);
    ASSERT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Line).size(), 1);
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Line)[0].from, QPoint(18, 50));
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Line)[0].to, QPoint(18, 51));

    // An arc of equal start and end angle is one line to its end point, from wherever the pen stands.
    dc.Clear();
    dc.MoveTo(0, 0);
    font.DrawTextW(QPoint(10, 50), QSize(40, 40), QStringLiteral("U"), 0.0, 11);
    ASSERT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Line).size(), 1);
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Line)[0].from, QPoint(0, 0));
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Line)[0].to, QPoint(6, 18)); // (10 - 4, 50 - 32)
}

TEST_F(KxDrawFontTest, ArcTokensFollowTheCircleAndClose)
{
    InstallFont();
    KxDrawFont font(1);
    kxw::RecordingDC dc;
    font.SetDC(&dc);
    font.DrawTextW(QPoint(20, 60), QSize(40, 40), QStringLiteral("O"), 0.0, 11);
    const QList<kxw::RecordingDC::Op> lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    ASSERT_GT(lines.size(), 30);
    EXPECT_EQ(lines.front().from, QPoint(56, 40)); // centre (40, 40), radius 16, from angle 0
    EXPECT_EQ(lines.back().to, QPoint(56, 40));
    for (const auto& line : lines) {
        EXPECT_NEAR(std::hypot(line.to.x() - 40, line.to.y() - 40), 16.0, 0.75);
        EXPECT_NE(line.from, line.to);
    }
}

TEST_F(KxDrawFontTest, HugeArcsFromAFontFileStayBounded)
{
    // Radius 999999 heights at 1000 pixels: half-pixel chords would take some 10^10 steps per circle.
    WriteFontFile(4, DrawFontLine(0.5, 0, 0, ' ') + DrawFontLine(1, 0, 0, 'O') +
                         QByteArray("   0.0   0.0     0999999     0   360 O\r\n"));
    KxDrawFont font(4);
    ASSERT_EQ(font.LoadFont(), 1);
    ASSERT_EQ(font.GetToken(0).radius, 999999.0);
    kxw::RecordingDC dc;
    font.SetDC(&dc);
    font.DrawTextW(QPoint(0, 0), QSize(1000, 1000), QStringLiteral("O"), 0.0, 11);
    const qsizetype lines = dc.OpsOf(kxw::RecordingDC::Op::Line).size();
    EXPECT_GT(lines, 1000);
    EXPECT_LE(lines, 20001);
}

TEST_F(KxDrawFontTest, DrawsVectorTextOnAnImage)
{
    InstallFont();
    KxDrawFont font(1);
    const QImage l = DrawOnImage(font, QStringLiteral("L"), QPoint(10, 50), 40, 0.0, 11);
    EXPECT_TRUE(IsBlack(l, 14, 30));
    EXPECT_TRUE(IsBlack(l, 24, 50));
    EXPECT_FALSE(IsBlack(l, 24, 30));
    EXPECT_FALSE(IsBlack(l, 34, 50)); // the end pixel of a line stays out

    // A character the font lacks advances by glyph 0 (0.6 heights) and draws nothing.
    const QImage zl = DrawOnImage(font, QStringLiteral("ZL"), QPoint(10, 50), 40, 0.0, 11);
    EXPECT_FALSE(IsBlack(zl, 14, 30));
    EXPECT_TRUE(IsBlack(zl, 38, 30));

    // The dot of "." is one visible pixel.
    const QImage dot = DrawOnImage(font, QStringLiteral("."), QPoint(10, 50), 40, 0.0, 11);
    EXPECT_TRUE(IsBlack(dot, 18, 50));
    EXPECT_FALSE(IsBlack(dot, 18, 51));
    EXPECT_FALSE(IsBlack(dot, 17, 50));

    // Turned by 90 degrees the text runs upwards: the foot of the "L" lies along y = 86.
    const QImage up = DrawOnImage(font, QStringLiteral("L"), QPoint(50, 90), 40, 90.0, 11);
    EXPECT_TRUE(IsBlack(up, 30, 86));
    EXPECT_TRUE(IsBlack(up, 50, 76));
    EXPECT_FALSE(IsBlack(up, 14, 30));
}

TEST_F(KxDrawFontTest, AlignmentMovesThePenOrigin)
{
    InstallFont();
    KxDrawFont font(1);
    // The vertical stroke of the "1" (0.25 heights into its 0.5) shows where the pen origin went.
    const struct
    {
        const char* text;
        int align;
        int strokeX, strokeTop, strokeBottom;
    } cases[] = {
        {"1", 11, 70, 11, 50},  // base line, left (the stroke's end pixel at the top is left out)
        {"1", 13, 50, 11, 50},  // right: back by the whole advance (20)
        {"1", 12, 60, 11, 50},  // centre
        {"1", 21, 70, 31, 70},  // middle: the base line half a height down
        {"1", 31, 70, 51, 90},  // top
        {"1.", 10, 42, 11, 50}, // decimal point: the middle of "." (0.5 + 0.2 heights) on the point: back by 28
        {"11", 10, 60, 11, 50}, // no point: the middle of the first character
    };
    for (const auto& c : cases) {
        const QImage image = DrawOnImage(font, QString::fromUtf8(c.text), QPoint(60, 50), 40, 0.0, c.align);
        EXPECT_TRUE(IsBlack(image, c.strokeX, c.strokeTop)) << c.text << " " << c.align;
        EXPECT_TRUE(IsBlack(image, c.strokeX, c.strokeBottom)) << c.text << " " << c.align;
        EXPECT_FALSE(IsBlack(image, c.strokeX, c.strokeTop - 2)) << c.text << " " << c.align;
        EXPECT_FALSE(IsBlack(image, c.strokeX - 2, (c.strokeTop + c.strokeBottom) / 2)) << c.text << " " << c.align;
    }
    // Alignment 10: the dot of "1." lies on the reference point.
    EXPECT_TRUE(IsBlack(DrawOnImage(font, QStringLiteral("1."), QPoint(60, 50), 40, 0.0, 10), 60, 50));
}

TEST_F(KxDrawFontTest, SlantAndWidthFactorShapeTheGlyphs)
{
    InstallFont();
    KxDrawFont font(1);
    // The top of the "L" stem (0.1, 1.0) from (10, 60): x = 10 + 40·0.1·w + 40·cot(slant).
    const struct
    {
        double width, slant;
        int topX;
    } cases[] = {
        {1.0, 90.0, 14},
        {0.0, 0.0, 14}, // both unset: upright, width 1
        {2.0, 90.0, 18},
        {1.0, 45.0, 54},
    };
    for (const auto& c : cases) {
        font.SetStyle(c.width, c.slant);
        kxw::RecordingDC dc;
        font.SetDC(&dc);
        font.DrawTextW(QPoint(10, 60), QSize(40, 40), QStringLiteral("L"), 0.0, 11);
        const auto lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
        ASSERT_EQ(lines.size(), 2) << c.width << " " << c.slant;
        EXPECT_EQ(lines[0].from, QPoint(c.topX, 20)) << c.width << " " << c.slant;
        font.SetDC(nullptr);
    }
    font.SetStyle(0.0, 0.0);
    EXPECT_EQ(font.GetWidthFactor(), 1.0);
    EXPECT_EQ(font.GetSlant(), 90.0);
}

TEST_F(KxDrawFontTest, OpaqueBackgroundFillsTheTextBox)
{
    InstallFont();
    KxDrawFont font(1);
    QImage image = WhiteImage(120, 100);
    {
        QPainter painter(&image);
        kxw::DC dc(&painter);
        dc.SelectPen(QPen(Qt::black, 1));
        dc.SetBkColor(Qt::red);
        ASSERT_EQ(dc.GetBkMode(), kxw::OPAQUE);
        font.SetDC(&dc);
        font.DrawTextW(QPoint(30, 60), QSize(40, 40), QStringLiteral("L"), 0.0, 11);
        font.SetDC(nullptr);
    }
    // Box: x from 30 - 20 to 30 + 32 + 20, y from 60 + 12 up to 60 - 52.
    EXPECT_EQ(image.pixelColor(44, 40), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(11, 70), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(85, 40), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(40, 80), QColor(Qt::white));
    EXPECT_TRUE(IsBlack(image, 34, 40));
}

// ---- Placeholder boxes --------------------------------------------------------------------------------

TEST_F(KxDrawFontTest, MiniBoxCoversTheTextPlace)
{
    KxDrawFont font(1);
    const struct
    {
        double angle;
        int align;
        QRect inside; ///< pixels that are filled (left, top, right, bottom included)
    } cases[] = {
        {0.0, 11, QRect(QPoint(50, 40), QPoint(79, 49))},   // 5 characters of 6 along, 10 up
        {0.0, 22, QRect(QPoint(35, 45), QPoint(64, 54))},   // centred on the point
        {0.0, 33, QRect(QPoint(20, 50), QPoint(49, 59))},   // right, top
        {90.0, 11, QRect(QPoint(40, 20), QPoint(49, 49))},  // upwards, the box left of the base line
        {180.0, 11, QRect(QPoint(20, 50), QPoint(49, 59))}, // leftwards, the box below
    };
    for (const auto& c : cases) {
        QImage image = WhiteImage(120, 100);
        {
            QPainter painter(&image);
            kxw::DC dc(&painter);
            font.SetDC(&dc);
            font.DrawMini(QPoint(50, 50), QSize(10, 10), u"ABCDE", 5, c.angle, c.align, 0x0000FF);
            font.SetDC(nullptr);
        }
        int filled = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white)) {
                    ++filled;
                    EXPECT_TRUE(c.inside.contains(x, y)) << c.angle << "/" << c.align << " at " << x << "," << y;
                }
        EXPECT_EQ(filled, c.inside.width() * c.inside.height()) << c.angle << "/" << c.align;
    }
}

TEST_F(KxDrawFontTest, MiniBoxColourMixesWithTheBackground)
{
    KxDrawFont font(1);
    const struct
    {
        std::uint32_t background;
        QColor expected;
    } cases[] = {
        {0xFFFFFF, QColor(255, 127, 127)}, // red (COLORREF 0x0000FF) half with white
        {0x808080, QColor(255, 127, 127)}, // any colour but black mixes with white
        {0x000000, QColor(127, 0, 0)},     // on black: halved
    };
    for (const auto& c : cases) {
        QImage image = WhiteImage(40, 20);
        {
            QPainter painter(&image);
            kxw::DC dc(&painter);
            font.SetDC(&dc);
            font.SetBkgndColor(c.background);
            font.DrawMini(QPoint(5, 15), QSize(10, 10), u"AB", 2, 0.0, 11, 0x0000FF);
            font.SetDC(nullptr);
        }
        EXPECT_EQ(image.pixelColor(8, 10), c.expected) << c.background;
    }
}

// ---- Device fonts -----------------------------------------------------------------------------------

TEST_F(KxDrawFontTest, PrepareDCChoosesPlaceholderVectorOrDeviceFont)
{
    InstallFont();
    KxDrawFont font(1);
    font.SetSlot(0, QStringLiteral("Liberation Sans"));
    font.SetSlot(1, QStringLiteral("1"));
    QImage image = WhiteImage(10, 10);
    QPainter painter(&image);
    kxw::DC dc(&painter);

    // Without a device context a device font cannot be selected.
    EXPECT_EQ(font.PrepareDC(TextRecord(0, 10.0).get(), 1.0, 0.0), 0);
    font.SetDC(&dc);
    const struct
    {
        unsigned code;
        double height, scale;
        int mode;
    } cases[] = {
        {0, 2.5, 1.0, 0},   // 3.45 device units: too small
        {0, 2.55, 1.0, 1},  // 3.519
        {30, 10.0, 1.0, 1}, // the tens digit is the decoration
        {1, 2.5, 1.0, 0},   {11, 10.0, 0.5, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(font.PrepareDC(TextRecord(c.code, c.height).get(), c.scale, 0.0), c.mode)
            << c.code << " " << c.height;

    ASSERT_EQ(font.PrepareDC(TextRecord(1, 10.0, 0.0, 0.0, 0.0).get(), 1.0, 0.0), 2);
    EXPECT_EQ(font.GetFileNumber(), 1);
    EXPECT_EQ(font.GetWidthFactor(), 1.0);
    EXPECT_EQ(font.GetSlant(), 90.0);
    ASSERT_EQ(font.PrepareDC(TextRecord(1, 10.0, 0.0, 1.5, 75.0).get(), 1.0, 0.0), 2);
    EXPECT_EQ(font.GetWidthFactor(), 1.5);
    EXPECT_EQ(font.GetSlant(), 75.0);
    font.SetDC(nullptr);
}

TEST_F(KxDrawFontTest, PrepareDCSelectsTheDeviceFontTurned)
{
    KxDrawFont font(1);
    font.SetSlot(4, QStringLiteral("Liberation Mono"));
    QImage image = WhiteImage(10, 10);
    QPainter painter(&image);
    kxw::DC dc(&painter);
    font.SetDC(&dc);
    ASSERT_EQ(font.PrepareDC(TextRecord(4, 10.0, 12.34).get(), 2.0, 30.0), 1);
    EXPECT_EQ(dc.GetFont().family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(dc.GetFont().pixelSize(), 28); // int(10 · 1.38 · 2 + 0.5)
    EXPECT_EQ(dc.GetFont().weight(), QFont::Normal);
    EXPECT_FALSE(dc.GetFont().italic());
    EXPECT_EQ(dc.GetTextEscapement(), 423); // int(42.34 · 10)

    font.ResetDCW();
    EXPECT_NE(dc.GetFont().family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(dc.GetTextEscapement(), 0);
    EXPECT_FALSE(font.GetSelectedFont(nullptr, nullptr, nullptr));
    // Reset forgets the cache: the same text selects its font again.
    ASSERT_EQ(font.PrepareDC(TextRecord(4, 10.0, 12.34).get(), 2.0, 30.0), 1);
    EXPECT_EQ(dc.GetFont().family(), QStringLiteral("Liberation Mono"));
    font.SetDC(nullptr);
    EXPECT_NE(dc.GetFont().family(), QStringLiteral("Liberation Mono"));
}

TEST_F(KxDrawFontTest, DeviceFontIsKeptWithinTheCacheTolerances)
{
    KxDrawFont font(1);
    font.SetSlot(0, QStringLiteral("Liberation Sans"));
    font.SetSlot(5, QStringLiteral("Liberation Sans"));
    font.SetSlot(6, QStringLiteral("liberation sans"));
    font.SetSlot(7, QStringLiteral("Liberation Serif"));
    QImage image = WhiteImage(10, 10);
    QPainter painter(&image);
    kxw::DC dc(&painter);
    font.SetDC(&dc);
    // First 10 · 1.38 = 13.8 device units at 20 degrees; then the changed text. Kept: the cached height and
    // angle stay those of the first font.
    const struct
    {
        unsigned slot;
        double height, angle;
        bool kept;
    } cases[] = {
        {0, 10.0, 20.0, true},      {0, 10.00724, 20.0, true}, // 0.00999 units higher
        {0, 10.00732, 20.0, false},                            // 0.0101 units
        {0, 10.0, 20.19, true},     {0, 10.0, 19.81, true},
        {0, 10.0, 20.21, false},    {5, 10.0, 20.0, true}, // another slot of the same face
        {6, 10.0, 20.0, false},                            // the face differs in case
        {7, 10.0, 20.0, false},
    };
    for (const auto& c : cases) {
        font.ResetDCW();
        ASSERT_EQ(font.PrepareDC(TextRecord(0, 10.0, 20.0).get(), 1.0, 0.0), 1);
        ASSERT_EQ(font.PrepareDC(TextRecord(c.slot, c.height, c.angle).get(), 1.0, 0.0), 1);
        QFont selected;
        double height = 0, angle = 0;
        ASSERT_TRUE(font.GetSelectedFont(&selected, &height, &angle));
        const bool kept =
            height == 10.0 * 1.38 && angle == 20.0 && selected.family() == QStringLiteral("Liberation Sans");
        EXPECT_EQ(kept, c.kept) << c.slot << " " << c.height << " " << c.angle;
        EXPECT_EQ(dc.GetFont().family(), selected.family());
    }
    font.SetDC(nullptr);
}

TEST(KxDrawFontTTF, FindsTheFileOfATrueTypeFace)
{
    const struct
    {
        const char* face;
        int found;
        const char* fullName;
        const char* file;
    } cases[] = {
        {"Arial", 1, "Liberation Sans", "LiberationSans-Regular.ttf"}, // metric stand-in
        {"Courier New", 1, "Liberation Mono", "LiberationMono-Regular.ttf"},
        {"Liberation Serif", 1, "Liberation Serif", "LiberationSerif-Regular.ttf"},
        {"Kx No Such Face", 0, "", ""}, // no fallback face
        {"", 0, "", ""},
    };
    for (const auto& c : cases) {
        KxRecordingTrace trace;
        QString file = QStringLiteral("unchanged");
        const QString face = QString::fromUtf8(c.face);
        EXPECT_EQ(KxDrawFont::GetTTFFile(face, &file), c.found) << c.face;
        EXPECT_TRUE(trace.Lines().contains(QStringLiteral("KxDrawFont.GetTTFFile(): Shortname = %1 ; LongName = %2")
                                               .arg(face, QString::fromUtf8(c.fullName))))
            << c.face << ": " << trace.Lines().join(u'|').toStdString();
        if (!c.found) {
            EXPECT_EQ(file, QStringLiteral("unchanged")) << c.face;
            continue;
        }
        EXPECT_EQ(QFileInfo(file).fileName(), QString::fromUtf8(c.file)) << c.face;
        EXPECT_TRUE(QFileInfo(file).isAbsolute() && QFile::exists(file)) << file.toStdString();
    }
}

// ---- Slot assignments -----------------------------------------------------------------------------------

TEST_F(KxDrawFontTest, SlotsFollowTheDefaultsAndTheFoundFiles)
{
    InstallFont(1);
    InstallFont(2);
    KxDrawFont font(1);
    const char* expected[] = {
        "Arial",       "",           "", "Arial", "Courier New", "Courier New", "Courier New", "Courier New",
        "Courier New", "Courier New"};
    const unsigned types[] = {0, 1, 2, 0, 0, 0, 0, 0, 0, 0}; // SCRIP3.DAT is missing: slot 3 reads "Arial"
    for (int slot = 0; slot < KxDrawFont::kSlots; ++slot) {
        EXPECT_EQ(font.GetFontType(slot), types[slot]) << slot;
        EXPECT_EQ(font.IsDeviceFont(slot), types[slot] == 0 ? 1 : 0) << slot;
        EXPECT_EQ(font.GetName(slot), QString::fromUtf8(expected[slot])) << slot;
    }
    EXPECT_EQ(font.IsDeviceFont(10), 0);
    EXPECT_EQ(font.GetName(-1), QString());
}

TEST_F(KxDrawFontTest, SlotsReadTheStoredAssignments)
{
    InstallFont(1);
    InstallFont(3);
    InstallFont(7);
    kxtest::WriteFile(settings + QStringLiteral("CONFIG.INI"),
                      "[DrawFontDialog]\r\nFONT0=Liberation Serif\r\nFONT3=7\r\nFONT4=9\r\nFONT5=1x\r\n");
    KxDrawFont font(1);
    EXPECT_EQ(font.GetName(0), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(font.GetFontType(3), 7u);
    EXPECT_EQ(font.GetFontType(4), 0u); // SCRIP9.DAT is missing
    EXPECT_EQ(font.GetName(4), QStringLiteral("Arial"));
    EXPECT_EQ(font.GetFontType(5), 1u); // the leading digit counts
    // A vector slot keeps the face it had; the next device assignment replaces it.
    font.SetSlot(0, QStringLiteral("3"));
    EXPECT_EQ(font.GetFontType(0), 3u);
    EXPECT_EQ(font.GetName(0), QStringLiteral("Liberation Serif"));
    font.AttachFonts();
    EXPECT_EQ(font.GetFontType(0), 0u);

    KxDrawFontAssignments assignments;
    EXPECT_EQ(assignments.IsFileFound(7), 1);
    EXPECT_EQ(assignments.IsFileFound(2), 0);
    assignments.SetFontName(6, QStringLiteral("Liberation Mono"));
    ASSERT_EQ(assignments.SaveFonts(KxFeedback::Default()), 1);
    const QByteArray stored = kxtest::ReadAll(settings + QStringLiteral("CONFIG.INI"));
    EXPECT_TRUE(stored.contains("FONT6=Liberation Mono\r\n")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("FONT3=7\r\n")) << stored.toStdString();
}

TEST_F(KxDrawFontTest, CoreServicesOwnTheApplicationFonts)
{
    InstallFont(1);
    KxDrawFont* fonts = KxCoreServices::Get().GetDrawFonts();
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts, KxCoreServices::Get().GetDrawFonts());
    EXPECT_EQ(fonts->GetFileNumber(), 1);
    EXPECT_EQ(fonts->GetFontType(1), 1u);
    // Drawings refer to the application's fonts unless given others.
    KxDrawBase drawing;
    EXPECT_EQ(drawing.GetDrawFonts(), fonts);
}

TEST(KxDrawFontPen, PenWeightIsTheLimitedCubic)
{
    const struct
    {
        double x;
        int weight;
    } cases[] = {{0.0, 1}, {0.5, 5}, {1.0, 7}, {1.5, 8}, {2.0, 9}, {-1.0, 1}};
    // By hand: 0 gives -0.4; 0.5 gives 5.574; 1.0 7.063; 1.5 8.490; 2.0 14.276 (limited); -1 gives -43.5
    for (const auto& c : cases)
        EXPECT_EQ(KxDrawFont::GetPenWeight(c.x), c.weight) << c.x;
}
