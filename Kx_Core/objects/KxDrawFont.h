#pragma once
// KxDrawFont: the ten drawing font slots of the suite and the vector fonts that draw texts with them.
//
// Every text element names a slot 0 to 9 (the units digit of its font code). A slot holds either a device
// font (a TrueType face by name, type 0) or one of the nine vector fonts SCRIP1.DAT to SCRIP9.DAT (type n,
// the data file of index n + 2, app/KxDataFiles.h). The slot assignments are the settings of
// KxDrawFontAssignments, read by AttachFonts.
//
// Vector font files: text lines, at most 40 characters read of each; "!" in column 1 marks a comment. A
// data line holds six numbers in columns 1-6, 7-12, 13-18, 19-24, 25-30, 31-36 (blank padded, sign, "." or
// ",") and in column 38 the character it belongs to. The first line of a character is its glyph: field 1
// the advance width; each following line of the same character one token: x, y, pen (0 move, else draw),
// radius, start and end angle (degrees counter-clockwise). A radius below 0.01 makes a straight token to
// (x, y), any other an arc around (x, y). Glyph coordinates are in text heights, x along the text, y up.
// A font holds at most 140 glyphs and 600 tokens; glyph 0 is the blank and stands for every character the
// font lacks (it gives its width and draws nothing).
//
// Drawing goes to a device context (kxw::DC over a QPainter; not owned): SetDC, then per text PrepareDC
// and DrawTextW, DrawMini or the context's own text output (a device font is selected into it), and
// ResetDCW when the context goes. Device coordinates are pixels, y down; angles are degrees counter-
// clockwise; colours are COLORREF values 0x00BBGGRR.
//
// The core services own the application's instance (KxCoreServices::GetDrawFonts, file number 1); font
// previews make their own. UI thread only.
//
// Drawing a text element (KxDrawFontDevice.cpp) sits beside the drawing store in drawing/.

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class KxDXFWriter;
class KxFeedback;
class QPoint;
struct tagDRAWDESC;
namespace kxw
{
class DC;
}

class KxDrawFont
{
public:
    static constexpr int kSlots = 10;
    static constexpr int kMaxGlyphs = 140;
    static constexpr int kMaxTokens = 600;

    /// One glyph of the loaded vector font.
    struct Glyph
    {
        char16_t code = 0;  ///< the character
        double advance = 0; ///< advance width (text heights)
        int tokens = 0;     ///< its tokens, following those of the glyphs before it
    };
    /// One stroke step of a glyph (text heights; angles in degrees).
    struct Token
    {
        double x = 0, y = 0; ///< end point of a straight token, centre of an arc
        int pen = 0;         ///< 0 moves, any other value draws
        double radius = 0;   ///< below 0.01: straight
        double start = 0, end = 0;
    };

    /// The vector font of file number n is current; the slots are read from the settings (AttachFonts).
    /// `feedback` (not owned; null: the silent one) takes the messages of the font loads.
    explicit KxDrawFont(int n = 1, KxFeedback* feedback = nullptr);
    ~KxDrawFont();
    KxDrawFont(const KxDrawFont&) = delete;
    KxDrawFont& operator=(const KxDrawFont&) = delete;

    // ---- Slots ------------------------------------------------------------------------------------

    /// Reads the ten slot assignments: "1" to "9" (a leading digit) a vector font, else a device font of
    /// that face. The face of a vector slot keeps its earlier value.
    void AttachFonts();
    /// Writes one STYLE record per slot, named "0" to "9", through the writer (dxf/KxDrawFontDxf.cpp): font file
    /// "txt" for the vector fonts and, in 2004 and 2012, the TrueType file and family of a device font.
    void WriteToDxf(KxDXFWriter* writer) const;
    /// 1 when slot (0 to 9) is a device font; 0 for a vector slot or a slot outside 0 to 9.
    int IsDeviceFont(int slot) const;
    /// The face name of the slot (empty outside 0 to 9).
    QString GetName(int slot) const;
    /// The type of the slot: 0 device font, 1 to 9 the vector font file; 0 outside 0 to 9.
    unsigned GetFontType(int slot) const;
    /// Sets a slot as AttachFonts would from the assignment text (font dialogs and tests).
    void SetSlot(int slot, const QString& assignment);
    /// Lets the user assign the slots (KxDrawFontAssignDecision, `slot` selected first) and takes the stored
    /// assignments: 1 when a slot's type or device face changed (the caller redraws), else 0.
    int ShowFonts(int slot, KxFeedback& feedback);
    /// Lets the user choose a slot with slant and width factor (KxDrawFontChoiceDecision; `values`: slant and
    /// width factor in and out; `position` may be null): the chosen slot, or -1 when cancelled.
    static int SelectFont(int slot, double values[2], const QPoint* position, KxFeedback& feedback);

    // ---- Vector fonts -----------------------------------------------------------------------------

    /// The slot's vector font becomes current (its type; 0 for a device slot) and is loaded.
    int SetFontType(int slot);
    /// Loads the current vector font unless it is loaded: 1 loaded, 0 when its file is not found. A font file
    /// beyond the limits is told through the table's feedback (SetFeedback).
    int LoadFont();
    /// Where the table's messages go (not owned; null: the silent feedback).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    /// Width factor (|f| < 1e-6 gives 1.0) and slant in degrees (|s| < 1e-6 gives 90, upright).
    void SetStyle(double widthFactor, double slant);
    double GetWidthFactor() const { return m_dWidthFactor; }
    double GetSlant() const { return m_dSlant; }
    /// 1 when the data file of vector font n (1 to 9) is found.
    static int ExistScripDat(int n);
    /// The current file number and the loaded one (-1 none).
    int GetFileNumber() const { return m_nFileNumber; }
    int GetLoadedNumber() const { return m_nLoaded; }
    /// The loaded glyphs and tokens, in file order.
    int GetDefsCount() const { return m_DefsCount; }
    const Glyph& GetGlyph(int index) const { return m_glyphs[static_cast<std::size_t>(index)]; }
    int GetTokenCount() const { return static_cast<int>(m_tokens.size()); }
    const Token& GetToken(int index) const { return m_tokens[static_cast<std::size_t>(index)]; }

    /// The advance of the text with the current vector font, in text heights; 0 when the font cannot
    /// be loaded or the text is empty.
    double GetTextLen(const QString& text);

    /// Strokes count characters of text with the current vector font and the device context's pen.
    /// pt is the reference point, size the text height in device units along x (cx) and y (cy), angle
    /// the direction in degrees, align the alignment code (tens 1 base line, 2 middle, 3 top; units
    /// 1 left, 2 centre, 3 right; 10 the middle of the first "."). With the context's background mode
    /// OPAQUE the box behind the text is filled with its background colour first.
    void DrawTextW(const QPoint& pt, const QSize& size, const char16_t* text, int count, double angle, int align);
    void DrawTextW(const QPoint& pt, const QSize& size, const QString& text, double angle, int align);
    /// The filled box that stands for a text too small to read: count characters of 0.6·cx each, at the
    /// alignment; the colour mixed half with white on a non-black background, halved on black.
    void DrawMini(const QPoint& pt, const QSize& size, const char16_t* text, int count, double angle, int align,
                  std::uint32_t color);

    // ---- Device context and device fonts -----------------------------------------------------------

    /// How the text element (type 3) is drawn at scale (device units per plan unit) and the view angle
    /// (degrees): 0 too small (DrawMini; also a device slot without device context), 1 its device font
    /// is selected into the device context, 2 its vector font is current with the element's style.
    int PrepareDC(const tagDRAWDESC* e, double scale, double angle);
    /// ResetDCW, then draws on dc (null: none).
    void SetDC(kxw::DC* dc);
    kxw::DC* GetDC() const { return m_pDC; }
    /// Takes a selected device font out of the device context (the system font is selected again) and
    /// forgets the height and angle it was made for.
    void ResetDCW();
    /// The colour (COLORREF) of the surface the text goes on; DrawMini mixes with it.
    void SetBkgndColor(std::uint32_t color) { m_bkgndColor = color; }
    std::uint32_t GetBkgndColor() const { return m_bkgndColor; }
    /// The device font selected by PrepareDC, with the height (pixels) and angle (degrees) it was made
    /// for; false when none is selected.
    bool GetSelectedFont(QFont* font, double* height, double* angle) const;

    /// The file of the TrueType face: its full name is looked up among the installed fonts (fontconfig,
    /// the face or a metric alias of it) and its file path goes to *file; the full name when no file is
    /// known. 0 when no TrueType font of the face is installed.
    static int GetTTFFile(const QString& face, QString* file);

    /// Pen weight index 1 to 9 for a width x: int(((5.896x - 17.813)x + 19.38)x - 0.4), limited.
    static int GetPenWeight(double x);

private:
    struct Slot
    {
        unsigned type = 0;
        QString face;
    };

    void ReadFontFile(const QString& fileName);
    void IndexGlyphs();
    int FindGlyph(char16_t code) const;
    int FirstToken(int glyph) const;
    double AdvanceOf(const char16_t* text, int first, int last) const;
    double DecimalShift(const char16_t* text, int count) const;
    void DrawFontPrecise(char16_t code);
    void DrawTokenDash(const Token& token, bool first, bool endsStroke);
    void DrawTokenArc(const Token& token);
    QPoint ToDevice(double u, double v) const;
    void PlotTo(QPoint point, int pen);

    std::array<Slot, kSlots> m_slots;
    int m_nFileNumber = 1;
    KxFeedback* m_pFeedback = nullptr;
    int m_nLoaded = -1;
    std::vector<Glyph> m_glyphs;
    std::vector<Token> m_tokens;
    int m_DefsCount = 0;
    // lookup aids built at loading: the first token of each glyph, the first glyph of each code below 256
    std::vector<int> m_firstToken;
    std::array<std::int16_t, 256> m_latinGlyph{};
    double m_dWidthFactor = 1.0;
    double m_dSlant = 90.0;
    // the call being drawn
    double m_dHeight = 1.0;
    double m_x0 = 0, m_y0 = 0;
    double m_ax = 0, m_ay = 0, m_bx = 0, m_by = 0;
    QPoint m_last{-1, -1};
    // the device context and its device font
    kxw::DC* m_pDC = nullptr;
    bool m_bFontSelected = false;
    QFont m_font;
    double m_dFontHeight = 0;
    double m_dFontAngle = 0;
    QString m_fontFace;
    std::uint32_t m_bkgndColor = 0xFFFFFF;
};
