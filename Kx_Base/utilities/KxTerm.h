#pragma once
// KxTerm: the base of the suite's formula evaluators: the persisted angle
// unit, the bracket check, the in-place conversion of a token text to reverse Polish order, the
// token coding of the working text, the arithmetic evaluation step and the "Terms" messages.
//
// Derived classes: KxMathTerm (arithmetic column terms), KxLogiTerm and
// TextTerm (logical column terms), KxLogiTermPointSel (point selection), KxLogiTermEx (logical
// terms of the user-defined file formats). A term is set once (SetTerm) and evaluated many times
// (CalculateResult); it owns its buffers and is neither copied nor moved.
//
// Working-text token coding (one UTF-16 unit per token, blanks are fillers):
//   1..13      functions SIN COS TAN LOG EXP SQR ASI ACO ATA GMS GDD INT ABS
//   'a'..'z'   constants, in order of appearance (at most 26)
//   'A'..'Z'   references (column ranges, line values, point properties), at most 26
//   + - * / ^ %  arithmetic, '~' unary minus, '!' not, '&' and, '|' or
//   = # < >    relations; 240 contains ($=), 241 does not contain ($#), 242 >=, 243 <=

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>

class KxFeedback;
class KxTermSettings;

class KxTerm
{
public:
    /// Token codes of the working text above 127.
    static constexpr char16_t kContains = 240;    ///< "$="
    static constexpr char16_t kNotContains = 241; ///< "$#"
    static constexpr char16_t kGreaterEqual = 242; ///< ">=" or "=>"
    static constexpr char16_t kLessEqual = 243;    ///< "<=" or "=<"
    static constexpr int kMaxItems = 26;           ///< constants and references per term

    /// Angle units per radian as the design writes them.
    static constexpr double kFactorDegree = 57.2957795;
    static constexpr double kFactorGon = 63.66197723;

    /// Registers the angle unit as "ANGLEUNIT" of section "Terms" with the settings that the program's
    /// services make for terms and loads it from the user scope (0 without an application or settings);
    /// traces "Term.Constructor".
    KxTerm();
    /// Writes the section "Terms" back to the user settings, so the unit in force is stored; traces
    /// "Term.Destructor".
    virtual ~KxTerm();
    KxTerm(const KxTerm&) = delete;
    KxTerm& operator=(const KxTerm&) = delete;

    /// The feedback that shows the "Terms" messages; null (the start) drops the messages
    /// (KxFeedback::Silent()). The feedback must outlive the term or be reset.
    void SetFeedback(KxFeedback* feedback) { m_feedback = feedback; }

    /// 0 radians, 1 degrees (360), 2 gon (400).
    int GetAngleUnit() const { return m_angleUnit; }
    /// 1 and the unit set for 0, 1 or 2; any other value is refused with 0, the unit unchanged.
    int SetAngleUnit(int unit);

    // ---- Shared arithmetic (public for the evaluators and for tests) ---------------------------

    /// Angle units per radian of a unit: 57.2957795 (1), 63.66197723 (2), 1 otherwise.
    static double AngleFactor(int unit);
    /// Function `code` (1..13) applied to x with the angle factor.
    static double ApplyFunction(int code, double x, double angleFactor);
    /// The binary operator (+ - * / ^ %) applied to a (left) and b (right).
    static double ApplyOperator(char16_t op, double a, double b);
    /// The modulo with tolerance: the result lies in [-1e-12, |b| - 1e-12]; |b| <= 1e-12 keeps a.
    static double Modulo(double a, double b);
    /// Function code (1..13) of the three upper-case letters at `text`, or 0.
    static int FunctionCode(const char16_t* text, int64_t available);

    /// The typed term as message argument: every "|" replaced by U+00A6 "¦".
    static QString TermForMessage(const QString& term);

protected:
    /// 1 when the brackets of the first `count` characters balance; else 0 and, with `showErrors`,
    /// message 2161..2165 (module "Terms", help 2160, picture 1085, flags 0).
    int CheckBrackets(const char16_t* text, int64_t count, int quoteAware, int showErrors);
    /// Rewrites text[first..last] in place into reverse Polish order; 0 on success, 1 on failure.
    int MakeRPN(char16_t* text, int64_t first, int64_t last);

    /// Asks the feedback ("Terms", help, picture, flags, stringId) with the message argument, if any.
    int64_t ShowMessage(unsigned help, unsigned picture, unsigned flags, unsigned stringId,
                        const QString* argument = nullptr) const;
    /// True while tracing is on.
    bool TraceOn() const;
    /// Writes one trace line (only when TraceOn).
    void TraceLine(const QString& line) const;

    /// End of a number that starts at `pos` (digits, ".", D/E/F each with one optional sign).
    static int64_t NumberEnd(const char16_t* text, int64_t pos, int64_t length);
    /// End of the run of upper-case letters A..Z that starts at `pos`.
    static int64_t LetterRunEnd(const char16_t* text, int64_t pos, int64_t length);

    /// One column reference "[...]" read as the design step 6 says.
    struct ColumnRef
    {
        int64_t from = 0;
        int64_t to = 0;
        int64_t rowOffset = 0;
        int64_t absoluteRow = 0;
        int needIndex = -1;  ///< line value named (0 LN .. 4 ML), -1 none
        unsigned error = 0;  ///< 0, 2178 ("." after the bound separator) or 2179 ("." without one)
    };
    /// Reads the text between "[" and "]" (already upper case). With `rows` the row forms d.n-m and
    /// Ad.n-m are known; `lineNames` is the number of line-value name pairs known (5: LN LL LM LS ML,
    /// 2: LN LL).
    static ColumnRef ReadColumnRef(const QString& inner, bool rows, int lineNames);

    /// The references of a term in order of appearance; reference r has the token 'A' + r.
    struct References
    {
        std::array<int64_t, kMaxItems> from{};
        std::array<int64_t, kMaxItems> to{};
        std::array<int64_t, kMaxItems> rowOffset{};
        std::array<int64_t, kMaxItems> absoluteRow{};
        int64_t count = 0;

        bool Full() const { return count >= kMaxItems; }
        /// Stores `ref` as the next reference and replaces text[pos, end) by its token, blank-filled.
        void Add(const ColumnRef& ref, char16_t* text, int64_t pos, int64_t end);
        /// 1 when a reference has a row offset or an absolute row.
        int HasDifferentRow() const;
        /// Copies the four values of every reference into the arrays given (null ones are skipped);
        /// returns the count.
        int64_t CopyTo(int64_t* fromOut, int64_t* toOut, int64_t* rowOffsetOut, int64_t* absoluteRowOut) const;
        /// The number of reference r: its field read as a number (from > 0; throws
        /// kx::InvalidArgument when `fields` lacks it), or the line value the reference names.
        double Value(int r, const QStringList* fields, const int64_t* lineValues, const char* caller) const;
    };

    int m_angleUnit = 0;

private:
    /// Where the angle unit is kept (KxServices::MakeTermSettings), released with the term; null without
    /// settings.
    std::unique_ptr<KxTermSettings> m_settings;
    KxFeedback* m_feedback = nullptr;
};
