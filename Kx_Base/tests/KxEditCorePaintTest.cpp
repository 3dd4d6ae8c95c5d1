// Tests of the editor window's painting, read back from grab() offscreen: the ruler's numbers and ticks, the
// line-number column and its growth, a tab as a blank cell with or without its small square, the inversion
// of a stream selection up to the line-end cell, the stick selection and the marked lines, the colours of a
// disabled window, and partial paints that give the same picture as a whole one.
//
// The expected cells come from QFontMetrics of the editor's font (12 points at the offscreen 96 dpi: pixel
// size 16, bold, "Courier New" standing in as Liberation Mono), never from the window's own metrics:
// cell width = average character width, cell height = font height, line pitch = height + leading, the ruler
// one font height high; the margin is 20 points (27 pixels) plus the line-number column of 2 points
// (3 pixels) plus one cell per digit. Colours are the editor parameters' defaults.
//
// data/editcore/paint_lines.txt (CR LF):
//   0 "A<tab>B"   1 "Punkt 1 4711.000 5222.000"   2 "Punkt 2 ..."   3 "Punkt 3 4713.750 5224.500"
//   4 "Zeile 4"   5 "Punkt 5 4715.000 5226.000"   6 "Ende"          7 "" (after the last line end)

#include "KxTestEnv.h"
#include "KxTestInstallation.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDC.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace
{
constexpr QRgb kEpWhite = 0xFFFFFFFF;
constexpr QRgb kEpBlack = 0xFF000000;
constexpr QRgb kEpRuler = 0xFF008080;   // COLOR_RULER 0x808000
constexpr QRgb kEpBkRuler = 0xFFC0C0C0; // COLOR_BKRULER
constexpr QRgb kEpBkLines = 0xFFD2D2D2; // COLOR_BKLINES
constexpr QRgb kEpMarkBar = 0xFFC0C0C0; // COLOR_SPACE
constexpr QRgb kEpPattern = 0xFF7FFF7F; // white exclusive-or COLOR_INVERT 0x800080

/// The cell geometry the window must reach, from the font alone.
struct EpCells
{
    int width = 0;
    int height = 0;
    int pitch = 0;
    int ruler = 0;

    EpCells()
    {
        QFont font(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
        font.setPixelSize(16);
        font.setWeight(QFont::Bold);
        const QFontMetrics metrics(font);
        width = metrics.averageCharWidth();
        height = metrics.height();
        pitch = metrics.height() + metrics.leading();
        ruler = height;
    }
    int LineNumbers(int digits) const { return 3 + digits * width; }
    int Left(int digits) const { return 27 + LineNumbers(digits); }
    QRect Cell(int digits, std::int64_t line, std::int64_t column, std::int64_t top = 0, std::int64_t left = 0) const
    {
        return QRect(Left(digits) + static_cast<int>(column - left) * width,
                     ruler + static_cast<int>(line - top) * pitch, width, pitch);
    }
};

/// A window of 60 columns and 20 lines on a buffer, with its application in a temporary folder.
class KxEditCorePaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
        base.InitEdit();
        core = std::make_unique<KxEditCore>(&app);
        core->m_LineDisplay = 1;
        core->resize(cells.Left(3) + 60 * cells.width, cells.ruler + 20 * cells.pitch);
        core->SetEditBase(&base);
    }
    void TearDown() override { core.reset(); }

    void Load(const char* fixture)
    {
        ASSERT_EQ(base.ReadFile(kxtest::DataPath(QStringLiteral("editcore/") + QLatin1String(fixture)), 0, 0, 100), 0);
        ASSERT_EQ(core->InitView(), 0);
        ASSERT_EQ(core->m_Font.pixelSize(), 16);
        ASSERT_EQ(core->m_CharWidth, cells.width);
    }
    void LoadText(const std::u16string& text)
    {
        base.SetEOLType(13);
        ASSERT_EQ(base.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1), 1);
        ASSERT_EQ(core->InitView(), 0);
    }
    /// The window's picture without the caret.
    QImage Picture()
    {
        core->HideCaret();
        return core->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    /// Number of pixels of the area that differ from the colour.
    static int Differing(const QImage& picture, const QRect& area, QRgb colour)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += picture.pixel(x, y) != colour ? 1 : 0;
        return n;
    }
    static bool Holds(const QImage& picture, const QRect& area, QRgb colour)
    {
        return Differing(picture, area, colour) < area.width() * area.height();
    }
    /// The leftmost and rightmost x of the pixels of the area that differ from the background.
    static std::pair<int, int> InkSpan(const QImage& picture, const QRect& area, QRgb background)
    {
        int low = INT32_MAX, high = INT32_MIN;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (picture.pixel(x, y) != background) {
                    low = std::min(low, x);
                    high = std::max(high, x);
                }
        return {low, high};
    }

    QTemporaryDir temp;
    KxWinApp app;
    KxEditBase base;
    EpCells cells;
    std::unique_ptr<KxEditCore> core;
};
} // namespace

TEST_F(KxEditCorePaintTest, rulerNumbersAndTicksStandOverTheirColumns)
{
    Load("paint_lines.txt");
    const QImage picture = Picture();
    const int top = cells.ruler;
    const int base = top - 2;
    auto cellX = [this](int column0) { return cells.Left(2) + column0 * cells.width; };
    // Above the half ticks only the numbers are drawn: "10" centred over 0-based column 9, "20" over 19.
    const QRect numbers10(cellX(0), 0, 15 * cells.width, top / 2 - 2);
    const auto [low10, high10] = InkSpan(picture, numbers10, kEpBkRuler);
    EXPECT_GE(low10, cellX(9) - cells.width / 2);
    EXPECT_LT(high10, cellX(9) + cells.width + cells.width / 2);
    EXPECT_TRUE(Holds(picture, numbers10, kEpRuler));
    const auto [low20, high20] = InkSpan(picture, QRect(cellX(15), 0, 10 * cells.width, top / 2 - 2), kEpBkRuler);
    EXPECT_GE(low20, cellX(19) - cells.width / 2);
    EXPECT_LT(high20, cellX(19) + cells.width + cells.width / 2);

    struct Tick
    {
        int column1;  // 1-based column
        int height;   // pixels from the base line up that are ruler-coloured; 0: none
        bool topFree; // the pixel above the tick shows the ruler's background (no number there)
    };
    const Tick ticks[] = {{5, top / 2, true}, {15, top / 2, true}, {25, top / 2, true}, {10, cells.height / 4, false},
                          {6, 0, true},       {14, 0, true}};
    for (const Tick& tick : ticks) {
        const int x = cellX(tick.column1 - 1) + cells.width / 2;
        for (int k = 1; k < std::max(tick.height, 2); ++k)
            EXPECT_EQ(picture.pixel(x, base - k), tick.height ? kEpRuler : kEpBkRuler)
                << "column " << tick.column1 << " k " << k;
        if (tick.height && tick.topFree) {
            EXPECT_EQ(picture.pixel(x, base - tick.height), kEpBkRuler) << "column " << tick.column1;
        }
    }
    // The base line of each cell leaves a gap at the cell boundaries.
    EXPECT_EQ(picture.pixel(cellX(3) + 1, base), kEpRuler);
    EXPECT_EQ(picture.pixel(cellX(3), base), kEpBkRuler);
    EXPECT_EQ(picture.pixel(cellX(3), base + 1), kEpBkRuler);
}

TEST_F(KxEditCorePaintTest, lineNumberColumnGrowsWithTheHighestVisibleLine)
{
    std::u16string text;
    for (int i = 1; i <= 150; ++i)
        text += (i > 1 ? u"\r\n Zeile " : u" Zeile ") + QString::number(i).toStdU16String();
    LoadText(text);
    const std::int64_t rows = 20;
    struct Case
    {
        std::int64_t top;
        int digits;
    };
    // Highest visible number = top + rows + 1: 99 keeps two digits, 100 takes three.
    for (const Case c : {Case{0, 2}, Case{99 - rows - 1, 2}, Case{99 - rows, 3}, Case{130, 3}}) {
        core->m_TopLine = c.top;
        const QImage picture = Picture();
        EXPECT_EQ(core->m_LineNumWidth, cells.LineNumbers(c.digits)) << "top " << c.top;
        const int left = cells.Left(c.digits);
        const int y = cells.ruler + 2 * cells.pitch;
        EXPECT_EQ(picture.pixel(left - 1, y), kEpBkLines) << "top " << c.top;
        EXPECT_EQ(Differing(picture, cells.Cell(c.digits, 2, 0), kEpWhite), 0) << "top " << c.top;
        EXPECT_EQ(picture.pixel(left - cells.LineNumbers(c.digits), y), kEpBkLines) << "top " << c.top;
        EXPECT_EQ(picture.pixel(left - cells.LineNumbers(c.digits) - 1, y), kEpMarkBar) << "top " << c.top;
    }
}

TEST_F(KxEditCorePaintTest, lineNumbersStandRightAlignedInTheirColumn)
{
    Load("paint_lines.txt");
    const QImage picture = Picture();
    const int left = cells.Left(2);
    // Rows 2 and 5 show "3" and "6": one digit ending 2 pixels before the text; row 10 lies beyond the text.
    for (int row : {2, 5}) {
        const QRect column(left - cells.LineNumbers(2), cells.ruler + row * cells.pitch, cells.LineNumbers(2),
                           cells.pitch);
        const auto [low, high] = InkSpan(picture, column, kEpBkLines);
        EXPECT_GE(low, left - cells.width - 2) << "row " << row;
        EXPECT_LE(high, left - 3) << "row " << row;
    }
    const QRect beyond(left - cells.LineNumbers(2), cells.ruler + 10 * cells.pitch, cells.LineNumbers(2), cells.pitch);
    EXPECT_EQ(Differing(picture, beyond, kEpBkLines), 0);
    EXPECT_EQ(Differing(picture, cells.Cell(2, 10, 0), kEpWhite), 0);
}

TEST_F(KxEditCorePaintTest, tabIsOneBlankCellWithItsSquareWhenMarked)
{
    Load("paint_lines.txt");
    const int halfCell = cells.width / 2;
    const int half = std::max(1, halfCell - std::max(1, static_cast<int>(std::lround(halfCell * 0.2))));
    for (const unsigned visible : {0u, 1u}) {
        app.SetEditParam(4u, visible);
        const QImage picture = Picture();
        const QRect tab = cells.Cell(2, 0, 1);
        EXPECT_EQ(Differing(picture, tab, kEpWhite), visible ? 4 * half * half : 0) << "BINVISIBLE " << visible;
        if (visible) {
            EXPECT_EQ(picture.pixel(tab.left() + halfCell, tab.top() + cells.height / 2), kEpBlack);
        }
        EXPECT_GT(Differing(picture, cells.Cell(2, 0, 2), kEpWhite), 0) << "B stands in the next cell";
    }
    app.SetEditParam(4u, 1u);
}

TEST_F(KxEditCorePaintTest, streamSelectionInvertsWholeLinesUpToTheirLineEndCell)
{
    Load("paint_lines.txt");
    core->SetSel(3, 8, 5, 8, 1, 1);
    struct Probe
    {
        std::int64_t line, column;
        QRgb colour; // of every pixel of the blank cell
    };
    const Probe probes[] = {{3, 7, kEpWhite}, {3, 25, kEpBlack}, {3, 26, kEpWhite}, {4, 5, kEpBlack}, {4, 7, kEpBlack},
                            {4, 8, kEpWhite}, {5, 5, kEpBlack},  {2, 25, kEpWhite}, {6, 5, kEpWhite}};
    for (const std::int64_t leftColumn : {0, 3}) {
        core->m_LeftCol = leftColumn;
        const QImage picture = Picture();
        for (const Probe& p : probes)
            EXPECT_EQ(Differing(picture, cells.Cell(2, p.line, p.column, 0, leftColumn), p.colour), 0)
                << "line " << p.line << " column " << p.column << " left " << leftColumn;
    }
}

TEST_F(KxEditCorePaintTest, markedLineInsideTheStickSelectionShowsOnlyItsPattern)
{
    Load("paint_lines.txt");
    core->SetSel(1, 6, 5, 6, 1, 1);
    core->StickSelection();
    ASSERT_EQ(core->GetStickMode(), 1);
    base.Marks().SetLineMark(3, 1);
    base.Marks().SetLineMark(6, 1);
    const QImage picture = Picture();
    struct Probe
    {
        std::int64_t line, column;
        QRgb colour;
    };
    const Probe probes[] = {{1, 5, kEpWhite},   {1, 7, kEpPattern}, {2, 5, kEpPattern},  {2, 25, kEpPattern},
                            {2, 26, kEpWhite},  {3, 5, kEpPattern}, {3, 25, kEpPattern}, {3, 50, kEpPattern},
                            {5, 5, kEpPattern}, {5, 7, kEpWhite},   {6, 10, kEpPattern}, {7, 10, kEpWhite}};
    for (const Probe& p : probes)
        EXPECT_EQ(Differing(picture, cells.Cell(2, p.line, p.column), p.colour), 0)
            << "line " << p.line << " column " << p.column;
}

TEST_F(KxEditCorePaintTest, disabledWindowPaintsButtonFaceAndGreyText)
{
    Load("paint_lines.txt");
    const QRgb face = kxw::GetSysColor(kxw::COLOR_BTNFACE).rgb();
    const QRgb grey = kxw::GetSysColor(kxw::COLOR_GRAYTEXT).rgb();
    ASSERT_NE(face, kEpWhite);
    ASSERT_NE(grey, kEpBlack);
    struct Case
    {
        int enabled;
        QRgb background, text;
    };
    for (const Case c : {Case{1, kEpWhite, kEpBlack}, Case{0, face, grey}}) {
        core->EnableWindow(c.enabled);
        const QImage picture = Picture();
        EXPECT_EQ(Differing(picture, cells.Cell(2, 1, 5), c.background), 0) << "enabled " << c.enabled;
        EXPECT_EQ(Differing(picture, cells.Cell(2, 12, 30), c.background), 0) << "enabled " << c.enabled;
        const QRect letters = cells.Cell(2, 1, 0).united(cells.Cell(2, 1, 4));
        EXPECT_TRUE(Holds(picture, letters, c.text)) << "enabled " << c.enabled;
        if (!c.enabled) {
            EXPECT_FALSE(Holds(picture, letters, kEpBlack));
        }
    }
}

TEST_F(KxEditCorePaintTest, partialPaintsGiveTheWholePicture)
{
    Load("paint_lines.txt");
    core->SetSel(2, 3, 4, 2, 2, 1);
    base.Marks().SetLineMark(5, 1);
    base.Marks().ToggleBookMark(1);
    core->AddTabStop(12);
    const QSize size = core->size();
    QImage whole(size, QImage::Format_RGB32);
    {
        QPainter painter(&whole);
        core->PaintArea(painter, QRect(QPoint(0, 0), size));
    }
    // A band of two rows, a strip starting inside a cell, the ruler alone and the margin alone.
    const QRect areas[] = {QRect(0, cells.ruler + 3 * cells.pitch, size.width(), 2 * cells.pitch),
                           QRect(cells.Left(2) + 7 * cells.width + 3, 0, 5 * cells.width, size.height()),
                           QRect(0, 0, size.width(), cells.ruler), QRect(0, 0, cells.Left(2), size.height())};
    for (const QRect& area : areas) {
        QImage part(size, QImage::Format_RGB32);
        part.fill(Qt::red);
        {
            QPainter painter(&part);
            core->PaintArea(painter, area);
        }
        EXPECT_EQ(part.copy(area), whole.copy(area))
            << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
        const QPoint outside = area.right() + 1 < size.width() ? QPoint(area.right() + 1, area.top())
                                                               : QPoint(area.left(), area.bottom() + 1);
        EXPECT_EQ(part.pixel(outside), QColor(Qt::red).rgb()) << "painted outside its area";
    }
}

TEST_F(KxEditCorePaintTest, textLineRunsColourTheirCellsAndBlankWhatDoesNotFit)
{
    Load("paint_lines.txt");
    // "AB", a tab, a Greek capital omega (in the face, one cell wide), a CJK character (not in the face), "C".
    std::u16string line = u"AB\t\u03A9\u4E2DC";
    const std::vector<KxEditCore::ColorRun> runs = {{2, 0x0000FF}, {4, 0xFF0000}};
    const QRgb red = 0xFFFF0000, blue = 0xFF0000FF;
    const int halfCell = cells.width / 2;
    const int half = std::max(1, halfCell - std::max(1, static_cast<int>(std::lround(halfCell * 0.2))));
    QImage image(8 * cells.width, cells.pitch, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        core->DrawTextLine(line.data(), static_cast<int>(line.size()), painter, 0, 0, runs);
    }
    auto cell = [this](int column) { return QRect(column * cells.width, 0, cells.width, cells.pitch); };
    struct Probe
    {
        int column;
        QRgb colour;      // present in the cell
        int squarePixels; // pixels of the cell not white when the cell is a blank with its square (else -1)
    };
    const Probe probes[] = {
        {0, red, -1},  {1, red, -1}, {2, blue, 4 * half * half}, {3, blue, -1}, {4, blue, 4 * half * half},
        {5, blue, -1}, {6, 0, 0}};
    for (const Probe& p : probes) {
        if (p.colour) {
            EXPECT_TRUE(Holds(image, cell(p.column), p.colour)) << "column " << p.column;
        }
        if (p.squarePixels >= 0) {
            EXPECT_EQ(Differing(image, cell(p.column), kEpWhite), p.squarePixels) << "column " << p.column;
        }
    }
    EXPECT_EQ(line, std::u16string(u"AB \u03A9 C")) << "non-printable characters become blanks in place";
}

TEST_F(KxEditCorePaintTest, replayShowsTheFrozenPicture)
{
    Load("paint_lines.txt");
    core->HideCaret();
    core->CaptureScreen();
    const QImage frozen = core->m_ScreenCapture.toImage().convertToFormat(QImage::Format_RGB32);
    core->m_bReplaying = 1;
    core->m_TopLine = 3;
    base.Marks().SetLineMark(4, 1);
    EXPECT_EQ(Picture(), frozen);
    core->m_bReplaying = 0;
    EXPECT_NE(Picture(), frozen);
}

TEST_F(KxEditCorePaintTest, changedLinesShowTheirOwnColourAndTick)
{
    Load("paint_lines.txt");
    base.Marks().SetLineMark(2, 1);
    // The symbol box of row 2: x from 2 points to the mark bar's 14 points less 2, centred on the row.
    const int bar = (14 * 96 + 36) / 72;
    const int rowTop = cells.ruler + 2 * cells.pitch;
    const int rowBottom = rowTop + cells.pitch;
    const int left = 3, right = bar - 3;
    const int middle = (3 + (rowTop + rowBottom - bar) / 2 + (bar + rowTop + rowBottom) / 2 - 3) / 2;
    struct Case
    {
        int mode;
        QRgb symbol;  // present in the mark bar of the row
        QRgb pattern; // a blank cell of the row: white exclusive-or the pattern colour
        QPoint tip;   // a pixel of the tick (mode 1 points left, mode 2 right)
    };
    const QRgb changed = 0xFF00FFFF; // white exclusive-or red (0x0000FF)
    const Case cases[] = {{1, kEpBlack, changed, QPoint(left, middle)},
                          {2, kEpBlack, changed, QPoint(right, middle)},
                          {0, 0xFF00FF00, kEpPattern, QPoint()}};
    for (const Case& c : cases) {
        if (c.mode)
            core->SetLineMarkColor(0x0000FF, c.mode);
        else
            core->ResetLineMarkColor();
        const QImage picture = Picture();
        const QRect markBar(0, rowTop, cells.Left(2) - cells.LineNumbers(2), cells.pitch);
        EXPECT_TRUE(Holds(picture, markBar, c.symbol)) << "mode " << c.mode;
        EXPECT_EQ(Differing(picture, cells.Cell(2, 2, 40), c.pattern), 0) << "mode " << c.mode;
        if (c.mode) {
            EXPECT_EQ(picture.pixel(c.tip), kEpBlack) << "mode " << c.mode;
            const QPoint other = c.mode == 1 ? QPoint(right, middle) : QPoint(left, middle);
            EXPECT_EQ(picture.pixel(other), kEpMarkBar) << "mode " << c.mode;
        }
    }
}
