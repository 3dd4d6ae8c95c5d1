#pragma once
// KxPattern: a hatch pattern - one or more families of parallel, optionally dashed lines (KxPatternLine),
// or, without families, a uniform colour fill (solid style). Patterns live in the table KxPatterns under
// their name; "SOLID" and "STANDARD" (letter case ignored) are the built-in standard patterns.
//
// Drawing covers a plan rectangle (the caller clips to the area's outline): families in order, each with
// the device context's pen or, while one family is highlighted, the others in light grey and that one in
// the layers' selection colour. Colours are COLORREF values (0x00BBGGRR). UI thread only.
//
// Drawing (KxPatternDraw.cpp) sits beside the drawing store in drawing/, which hatches with the patterns.

#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxDXFWriter;
class KxPatternLine;
class KxPoint;
class KxRect;

namespace kxw
{
class DC;
}

class KxPattern
{
public:
    /// Background colour meaning "no background fill" (all bits set).
    static constexpr std::uint32_t kNoColour = 0xFFFFFFFFu;

    KxPattern();
    explicit KxPattern(const QString& name);
    virtual ~KxPattern();
    KxPattern(const KxPattern&) = delete;
    KxPattern& operator=(const KxPattern&) = delete;

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    const QString& GetComment() const { return m_comment; }
    void SetComment(const QString& comment) { m_comment = comment; }

    /// The name is "SOLID" or "STANDARD" (case ignored).
    int IsStandard() const;
    static int IsStandardName(const QString& name);
    /// No families: the pattern fills uniformly.
    int HasSolidStyle() const { return m_lines.empty() ? 1 : 0; }
    /// 0 when equal; else the names (case ignored), the comments, the family counts, then the first
    /// differing family (KxPatternLine::CompareTo).
    int CompareTo(const KxPattern& other) const;
    /// A new pattern (the caller's) with the name, the comment and copies of all families.
    static KxPattern* CopyPattern(const KxPattern* pattern);
    /// The largest |offset y| of the families (pattern units); 0 without families.
    double GetMaxDist() const;
    /// The DXF-safe form of a name ("HATCH" for an empty or blank one; empty when only dropped
    /// characters remain).
    static QString MakeDxfName(const QString& name);

    /// A line of PATTERN.DAT after the pattern's "[" line: blank lines are skipped, "!" sets the comment
    /// (rest without leading blanks), anything else is a family, appended when valid and dropped silently
    /// otherwise. Always 1.
    int AddLine(const QString& text);
    std::int64_t GetLineCount() const { return static_cast<std::int64_t>(m_lines.size()); }
    /// The family of the index; throws kx::InvalidArgument outside 0 to count - 1.
    const KxPatternLine& GetLine(std::int64_t index) const;
    /// The family's file text; throws kx::InvalidArgument outside the range.
    QString GetLineString(std::int64_t index) const;
    /// Parses the text into the family of the index: 1 when the result is valid; else 0 and the family
    /// keeps its previous values. Throws kx::InvalidArgument outside the range.
    int SetLineParams(std::int64_t index, const QString& text);
    void DeleteLines();

    /// Index of the family nearest to the device point as last drawn; -1 without families.
    std::int64_t GetClickedLine(const QPoint& point) const;

    /// Covers the plan rectangle `rect` (its smallest x and y are the hatch origin) on the device context.
    /// `view`: x origin, y origin, x scale, y scale, rotation (degrees) of the plan-to-device mapping.
    /// `timeLimit`: null, or start and budget (milliseconds of process time, KxTime::GetProcessTime).
    /// A solid pattern fills the device box of the rectangle with `fillColour`; otherwise `backColour`
    /// (kNoColour: none) fills it first. `factor` and `angle` (degrees) scale and turn the pattern about
    /// the hatch origin; `highlight` 0 or the number (index + 1) of the family to highlight. Families
    /// that break the invariant are skipped. 0 when the time budget stopped the drawing, else 1.
    int Draw(kxw::DC* dc, const KxRect& rect, const double view[5], const std::int64_t* timeLimit,
             std::uint32_t fillColour, double factor, double angle, std::uint32_t backColour, int highlight);
    /// Writes the pattern-definition groups of a HATCH (78 and each family's lines); 0 and nothing
    /// written for a solid pattern.
    int WriteToDxf(KxDXFWriter* writer, const KxPoint& origin, double angle, double factor) const;

private:
    KxPatternLine& LineAt(std::int64_t index) const;

    QString m_name;
    QString m_comment;
    std::vector<std::unique_ptr<KxPatternLine>> m_lines;
};
