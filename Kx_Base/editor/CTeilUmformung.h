#pragma once
// CTeilUmformung: one partial reformatting of a line reformatting recipe. It writes one range of target
// columns of an output line: a constant text (kind 0), a copy of a column range of the source line (1), a copy
// of the n-th separated element of the source line (2), or an arithmetic term over the source line laid into a
// number mask (3). Target and source columns are 1-based; a target end of 0 means as wide as the source.
// Terms are only parsed and evaluated by KxMathTerm; nothing of a recipe is ever executed.
//
// The field-form record of a partial is a run of fields, each ended by character 127 (see Format and Parse).
//
// UI thread only.

#include <QString>
#include <cstdint>
#include <memory>

class KxEditBase;
class KxMathTerm;

class CTeilUmformung
{
public:
    using int64 = std::int64_t;

    /// The line context: line length, ordinal of the marked line or 0, position in the selection or 0,
    /// number of marked lines.
    struct Context
    {
        int64 values[4] = {};
    };

    explicit CTeilUmformung(int kind, int codePage = 1);
    ~CTeilUmformung();

    int Kind() const { return m_kind; }
    /// Reads the fields after the head from rest and removes them; 1.
    int Parse(QString& rest);
    /// Reads the column-form fields after the type character (its code in type) from rest and removes them; 1.
    int ReadOld(QString& rest, char16_t type);
    /// The field-form record (head included).
    QString Format() const;
    /// Writes the partial into the output line of the given width.
    void Apply(KxEditBase* base, int64 lineIndex, const QString& line, const Context& context, char16_t* output,
               int64 width);

    QString GetName() const;
    /// 0 for an empty name (refused); a name equal to the kind's default name clears the own name.
    int SetName(const QString& name);
    bool HasOwnName() const { return !m_name.isEmpty(); }
    int64 GetTargetStart() const { return m_targetStart; }
    /// The target end; with a target end of 0 the target start plus width minus one (width 0: the source width).
    int64 GetTargetEnd(int64 width = 0) const;
    /// Line access: off for an empty text, "a<n>" absolute line n, else a relative offset.
    bool GetLineAccess(int64* offset, int64* absolute) const;
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    /// Re-parses the term of a term partial with its own text.
    int PrepareTerm();

    static QString DefaultName(int kind);
    /// The kind a column-form type character introduces, -1 for none.
    static int OldKind(char16_t type);

private:
    void SetText(const QString& text, int interpret);
    void FitOutput();
    /// Holds columns read from a file within 0 .. 999 (the separator of an element copy within 16 bits).
    void KeepColumnsInBounds();
    void ReadOldTerm(QString& rest, char16_t type);
    void ApplyCopy(KxEditBase* base, int64 lineIndex, const QString& line, char16_t* output, int64 width) const;
    void ApplyElement(KxEditBase* base, int64 lineIndex, const QString& line, char16_t* output, int64 width) const;
    void ApplyTerm(KxEditBase* base, int64 lineIndex, const QString& line, const Context& context, char16_t* output,
                   int64 width);
    QString OtherLine(KxEditBase* base, int64 lineIndex, int64 first, int64 last) const;
    /// Enters text with the justification into n columns from the target start.
    void Enter(const QString& text, int64 n, char16_t* output, int64 width) const;

    int m_kind;
    int m_codePage;
    int64 m_targetStart = 1;
    int64 m_targetEnd = 10;
    int64 m_sourceStart = 1;
    int64 m_sourceEnd = 10;
    int m_style = 0;
    int m_interpret = 0;
    int m_angleUnit = 0;
    bool m_parsed = false;
    bool m_active = true;
    QString m_setting;
    QString m_output;
    QString m_name;
    std::unique_ptr<KxMathTerm> m_term;
};
