#pragma once
// KxBkColorMethod: the background colouring of an editor: coloured stripes behind the text over a range of
// columns or of lines. A stripe covers its range once or repeats (a coloured run followed by a free run);
// stripes of the rules chosen for the file are permanent, those the user adds in the editor and the stripe
// that marks the current line are temporary and never saved. Later stripes paint over earlier ones.
//
// Columns and lines of stripes and areas are 1-based. Colours are RGB words (0x00BBGGRR).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

/// One stripe: end 0 or less is open (up to the end of the range asked for); free -1 not periodic, above 0 the
/// free run of a periodic stripe, 0 temporary; coloured -1 not periodic, above 0 the coloured run, -2 the
/// temporary current-line stripe.
struct KxBkHighlight
{
    std::int64_t start = 0;
    std::int64_t end = 0;
    int free = -1;
    std::int64_t coloured = -1;
    unsigned colour = 0;

    bool operator==(const KxBkHighlight&) const = default;
};

class KxBkColorMethod
{
public:
    /// The kinds of GetTempColorAreas: 10 times the kind (0 columns, 1 lines) plus the mode.
    enum : int
    {
        kColumns = 0,
        kLines = 10,
        kTemporary = 1,
        kPermanent = 2,
        kBoth = 3
    };

    /// Replaces name, patterns and both lists, given in the file's value syntax (one entry per stripe,
    /// "start TAB end TAB free TAB coloured TAB colour" followed by character 127, one more 127 at the end).
    int SetValues(const QString& name, const QString& patterns, const QString& columns, const QString& lines);
    void GetValues(QString& name, QString& patterns, QString& columns, QString& lines) const;
    const QString& GetName() const { return m_Name; }
    /// Names equal ignoring case, patterns and both lists exactly.
    bool IsEqual(const KxBkColorMethod& other) const;
    /// Whether the patterns (";"-separated; none: every name) match the file's name.
    bool MatchFile(const QString& fileName) const;
    /// The patterns as the file filter takes them (an entry without a dot stands for "*." and the entry).
    QStringList GetPatterns() const;

    /// A new method with the name, patterns and all stripes of this one.
    std::unique_ptr<KxBkColorMethod> Clone() const;
    /// Appends the old method's temporary stripes of both lists; 0 with no old method or nothing to take.
    int TakeTempStripes(const KxBkColorMethod* old);
    /// The areas over the range from .. to of the stripes of the kind: sorted, not overlapping, each a copy of the
    /// stripe that shows there last (free and coloured -1) cut to its run.
    std::vector<KxBkHighlight> GetTempColorAreas(int kindAndMode, std::int64_t from, std::int64_t to) const;
    /// Neither list holds a stripe.
    bool IsEmpty() const { return m_Columns.empty() && m_Lines.empty(); }

    /// Column stripes: a temporary stripe over start .. end; whether one covers the column (0: any exists);
    /// removing the first that covers the column, all of them, or the last stripe when it is temporary.
    int AddTempColor(std::int64_t start, std::int64_t end, unsigned colour);
    bool HasTempColor(std::int64_t column) const;
    int RemoveTempColor(std::int64_t column);
    int RemoveTempColors();
    int RemoveLastTempColor();
    /// Takes the first temporary stripe that covers the column out of the list (the stripe dialog edits it).
    std::optional<KxBkHighlight> TakeTempColor(std::int64_t column);

    /// Line stripes, the same; the current-line stripe counts for neither HasTempLayer nor RemoveTempLayer, but
    /// RemoveTempLayers takes it too.
    int AddTempLayer(std::int64_t start, std::int64_t end, unsigned colour);
    bool HasTempLayer(std::int64_t line) const;
    int RemoveTempLayer(std::int64_t line);
    int RemoveTempLayers();
    int RemoveLastTempLayer();
    /// Takes the first of the user's temporary stripes that covers the line out of the list.
    std::optional<KxBkHighlight> TakeTempLayer(std::int64_t line);

    /// Moves the current-line stripe (made when there is none) to the 0-based line, in the colour.
    void SetTempLine(std::int64_t line, unsigned colour);
    /// Removes the current-line stripe; the number of stripes left in both lists.
    std::int64_t RemoveTempLine();

    const std::vector<KxBkHighlight>& ColumnStripes() const { return m_Columns; }
    const std::vector<KxBkHighlight>& LineStripes() const { return m_Lines; }
    /// The method editor's access: the stripes of the type (0 columns, 1 lines), name and patterns.
    const std::vector<KxBkHighlight>& Stripes(int type) const { return type == 0 ? m_Columns : m_Lines; }
    void SetStripes(int type, std::vector<KxBkHighlight> stripes) { (type == 0 ? m_Columns : m_Lines) = std::move(stripes); }
    const QString& GetExtensions() const { return m_Patterns; }
    void SetName(const QString& name) { m_Name = name; }
    void SetExtensions(const QString& patterns) { m_Patterns = patterns; }

private:
    QString m_Name;
    QString m_Patterns;
    std::vector<KxBkHighlight> m_Columns;
    std::vector<KxBkHighlight> m_Lines;
};
