#pragma once
// The logical terms and the shared preparation steps that the point
// selection term and the extended logical term use too.
//
// KxLogiTerm decides whether a text line (or a set of column texts) fulfils a condition such as
//   [1-3]='ABC' & [10-20]>5      ([LN]<10 | [30-35]=0) & [7]#1      [1-3]=1 UND [4-6]=2
// Relations: = # < > <= >= (also ==, !=, =<, =>), $= (contains), $# (does not contain); connectives
// & | ! (also &&, ||, UND, ODER, NICHT). Texts in single quotes compare exactly and case-sensitively,
// texts in double quotes are patterns ("*", "?") compared without case.
//
// TextTerm gives the text operand of the editor's two-term line tool: a fixed text or a column range.
//
// KxLogiTermBase is our own intermediate class (the design derives each term from KxTerm directly); it
// holds what the three logical terms share and is not used on its own.

#include "utilities/KxTerm.h"

#include <QStringList>
#include <array>
#include <string>
#include <utility>
#include <vector>

class KxLogiTermBase : public KxTerm
{
public:
    int NeedLineNo() const { return m_need[0]; }
    int NeedLineLen() const { return m_need[1]; }
    int NeedMarkLin() const { return m_need[2]; }
    bool IsValid() const { return m_valid != 0; }
    /// The working text in token coding (for tests and traces).
    QString WorkingText() const { return QString::fromStdU16String(m_work); }
    /// Number of references of the term.
    int64_t ReferenceCount() const { return m_refs.count; }
    /// First and last column of reference i as the term holds them now.
    int64_t From(int i) const { return m_refs.from.at(i); }
    int64_t To(int i) const { return m_refs.to.at(i); }

    /// Relation codes of the evaluation.
    enum Relation { kRelEqual = 1, kRelNotEqual, kRelLess, kRelGreater, kRelLessEqual, kRelGreaterEqual, kRelContains, kRelNotContains };

protected:
    /// A value on the number stack: the number, its kind (0 reference, 1 number constant,
    /// 2 single-quoted text, 3 double-quoted text) and two positions (reference: its index and
    /// anything the class needs; constant: start and end in the prepared copy, counted from 1).
    /// A reference may leave its number to be read when it is used (`pending`, see PendingNumber).
    struct Slot
    {
        double value = 0.0;
        int kind = 0;
        bool pending = false;
        bool field = false; ///< a field {n} found in the line: p0..p1 are its own columns
        int64_t p0 = 0;
        int64_t p1 = 0;
    };

    KxLogiTermBase() = default;

    /// Copies and checks the typed term (PrepareTerm); 1 on success.
    int PrepareTerm(const QString& term);
    /// Folds the alternative operator forms in place (EqualizeIdiomatics).
    void EqualizeIdiomatics(bool foldContains, bool spareBracketedStems);
    /// Numbers, texts, function names and references (ParseConstants); the number of
    /// references, or -1 after a message.
    int64_t ParseConstants(int showErrors);
    /// 1 when only allowed characters are left; else message 2168 with `showErrors` and 0.
    int CheckBadChars(bool allowContains, int showErrors);
    /// Relations minus connectives minus 1 (0 for a well-formed condition).
    int64_t RelationBalance(bool withContains) const;

    /// Reads the reference at text[pos] == '[' up to `close` (the "]" or the end); returns -1 to stop.
    virtual int ParseBracket(int64_t pos, int64_t close, int showErrors) = 0;
    /// Reads a brace reference "{...}"; returns 0 when the class takes none (the brace stays),
    /// 1 when it was read, -1 to stop.
    virtual int ParseBrace(int64_t, int64_t, int) { return 0; }
    /// A run of upper-case letters that is no function name: message and -1.
    virtual int UnknownWord(int64_t pos, int64_t end);

    /// The text of constant j from the prepared copy; its number (GetDoubleExp, comma allowed).
    QString ConstantText(int j) const;
    QString SlotText(const Slot& slot) const;
    double ConstantNumber(int j) const;

    /// Walks the working text with the number and truth stacks; returns the top truth value.
    /// `check2172`: after each relation with `showErrors`, a number constant against a text constant
    /// shows message 2172 and ends with 0.
    int Walk(int showErrors, bool check2172);
    /// Fills the value slot of reference r (a fresh slot, in place on the number stack).
    virtual void ReferenceSlot(int r, Slot& slot) = 0;
    /// The number of a slot that ReferenceSlot left pending.
    virtual double PendingNumber(const Slot& slot) { return slot.value; }
    /// The slot's number, read into it first when it is pending.
    double& ValueOf(Slot& slot)
    {
        if (slot.pending) {
            slot.value = PendingNumber(slot);
            slot.pending = false;
        }
        return slot.value;
    }
    /// The slot's number, read when it is pending.
    double NumberOf(const Slot& slot) { return slot.pending ? PendingNumber(slot) : slot.value; }
    /// Fills the slot of constant j (a fresh slot; the point selection checks numbers here).
    virtual void ConstantSlot(int j, size_t stackDepth, Slot& slot);
    /// Relation r between the two slots (those on the number stack).
    virtual int EvaluateRelation(int r, const Slot& s0, const Slot& s1) = 0;
    /// Arithmetic and functions that keep the unset value 1e100 (point selection).
    virtual bool KeepsUnset() const { return false; }

    /// The message argument: the typed term with "|" as "¦".
    QString TypedForMessage() const { return TermForMessage(m_typed); }
    int Message(unsigned help, unsigned picture, unsigned flags, unsigned id, bool show);
    static bool NumericRelation(int r, double a, double b);
    static int SwappedRelation(int r);
    static int RelationCode(char16_t c);

    std::u16string m_work;
    int64_t m_length = 0;
    std::array<int64_t, kMaxItems> m_constStart{};
    std::array<int64_t, kMaxItems> m_constEnd{};
    std::array<int64_t, kMaxItems> m_constKind{};
    /// The numbers of the number constants (ConstantNumber), read once when the term is parsed.
    std::array<double, kMaxItems> m_constNumber{};
    int64_t m_constCount = 0;
    References m_refs;
    std::array<int, 5> m_need{};
    std::u16string m_prepared;
    /// The number and truth stacks of Walk, kept between evaluations for their memory.
    std::vector<Slot> m_numbers;
    std::vector<int> m_truth;
    /// The working text without its blanks (the fillers), made by the first Walk after PrepareTerm.
    std::u16string m_tokens;
    bool m_tokensMade = false;
    int m_valid = 0;
    int m_trial = 0;
    QString m_typed;
};

class KxLogiTerm : public KxLogiTermBase
{
public:
    KxLogiTerm();
    ~KxLogiTerm() override;

    /// Parses the condition; 1 when valid. With `showErrors` a trial evaluation runs, which may widen
    /// a one-column reference compared with a longer text ([5]='ABC' becomes [5-7]).
    int SetTerm(const QString& term, int showErrors = 1);
    /// 1 when the condition holds for the fields (one per reference; a missing field throws
    /// kx::InvalidArgument). `lineValues`: the five line values of the design, or null (all -1).
    int CalculateResult(const QStringList& fields, const int64_t* lineValues = nullptr, int showErrors = 0);
    /// Cuts the fields out of the line (cut at its last non-blank character) and evaluates; 0 when
    /// the term refers to other rows.
    int CalculateResult(const char16_t* line, const int64_t* lineValues = nullptr, int showErrors = 0);
    int CalculateResult(const QString& line, const int64_t* lineValues = nullptr, int showErrors = 0);

    int NeedSelLin() const { return m_need[3]; }
    int NeedMarkCount() const { return m_need[4]; }
    int HasDifferentRow() const { return m_refs.HasDifferentRow(); }
    int64_t GetTextNumberAreas(int64_t* from, int64_t* to, int64_t* rowOffset, int64_t* absoluteRow) const
    {
        return m_refs.CopyTo(from, to, rowOffset, absoluteRow);
    }

protected:
    int ParseBracket(int64_t pos, int64_t close, int showErrors) override;
    void ReferenceSlot(int r, Slot& slot) override;
    int EvaluateRelation(int r, const Slot& first, const Slot& second) override;

private:
    int CheckFinal(int showErrors);
    const QStringList* m_fields = nullptr;
    const int64_t* m_lineValues = nullptr;
    /// The fields cut from the line last evaluated, whose buffers the next line reuses.
    QStringList m_lineFields;
    /// The result for those fields without line values and messages, -1 when there is none to reuse.
    int m_lineResult = -1;
    /// Where the field of reference r stands in a line of `significant` characters: first index and count.
    std::pair<qsizetype, qsizetype> LineFieldSpan(int64_t r, int64_t significant) const;
    /// True when the line's referenced columns hold the fields of the line last evaluated.
    bool HoldsLineFields(const QString& line, int64_t significant) const;
};

class TextTerm : public KxTerm
{
public:
    TextTerm();
    ~TextTerm() override;

    /// A column reference [n], [n-m] or [n,m] (the rest ignored), else a fixed text: the part between
    /// the first and the last occurrence of the term's last quote character, or the whole term.
    int SetTerm(const QString& term, int showErrors = 1);
    /// The last column (0 for a fixed text).
    int64_t GetMinLineLen() const { return m_lastColumn; }
    /// The fixed text, or the columns of the line (null: none; the current text is returned).
    QString GetTextString(const char16_t* line);
    QString GetTextString(const QString& line) { return GetTextString(KxBufferOf(line)); }
    bool IsValid() const { return m_valid != 0; }

private:
    static const char16_t* KxBufferOf(const QString& s) { return reinterpret_cast<const char16_t*>(s.utf16()); }
    std::u16string m_buffer;
    QString m_text;
    int m_valid = 0;
    int64_t m_lastColumn = 0;
    int64_t m_firstIndex = 0;
};
