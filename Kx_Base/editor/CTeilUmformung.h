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
class KxFeedback;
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
    /// Without a line the source start; with one for an element copy the 1-based column where the element
    /// starts (1 when there is no such element or no separator).
    int64 GetSourceStart(const QString* line = nullptr) const;
    /// Without a line the source end (the separator's code for an element copy); with one the last column of
    /// the element (0 when there is none), or of the line for a copy range open to the line's end.
    int64 GetSourceEnd(const QString* line = nullptr) const;
    /// The setting text (constant text, line access or term), or with output the output text (the text ready
    /// for output, or the number mask).
    QString GetText(bool output = false) const { return output ? m_output : m_setting; }
    int GetStyle() const { return m_style; }
    int GetInterpret() const { return m_interpret; }
    int GetAngleUnit() const { return m_angleUnit; }

    // Setters of the dialog: each answers 0 and changes nothing for a value out of range (columns 1 .. 999,
    // target end not below the target start, source end 0 or from the source start, separator 1 .. 255).
    int SetTargetStart(int64 column);
    int SetTargetEnd(int64 column);
    int SetSourceStart(int64 column);
    /// The source end, or for an element copy the separator's code.
    int SetSourceEnd(int64 value);
    /// Justification (0 left, 1 unchanged, 2 right) or rounding of a term (0 EDV, 1 DIN, 2 geodetic).
    int SetStyle(int style);
    /// The line access text of a copy.
    void SetLineAccess(const QString& text) { m_setting = text; }
    /// The constant text as entered and whether its "<#Nr>" codes are converted.
    void SetText(const QString& text, int interpret);
    /// The term (1 when KxMathTerm parsed it, its messages through feedback when given; else the old term stays).
    int SetTerm(const QString& term, KxFeedback* feedback = nullptr);
    void SetAngleUnit(int unit);
    /// The number mask, fitted to the target width.
    void SetFormat(const QString& mask);
    /// Takes the other's name, columns, style, texts and the settings of its kind; a term parses anew.
    void CopyFrom(const CTeilUmformung& other);
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    /// Re-parses the term of a term partial with its own text.
    int PrepareTerm();

    static QString DefaultName(int kind);
    /// The kind a column-form type character introduces, -1 for none.
    static int OldKind(char16_t type);

private:
    /// The 0-based range [start, end) of the element of an element copy in the line; false without one.
    bool ElementRange(const QString& line, int64 range[2]) const;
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
