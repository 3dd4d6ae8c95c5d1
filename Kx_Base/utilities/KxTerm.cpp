// KxTerm: angle unit, bracket check, conversion to reverse Polish order,
// arithmetic step and the messages 2160..2182 of the terms.
//
// Deviations:
// - The modulo stops its correction loops on a value that is not finite (the design's loops would not
//   end for an infinite quotient) and falls back to fmod for very large quotients.

#include "utilities/KxTerm.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTermSettings.h"

#include <cmath>
#include <string>

namespace
{
// Supplies the steps that turn a typed formula into a number. Bracketed references are read by
// ReadColumnRef and stored by References::Add, which overwrites them with one-unit tokens;
// function names map to codes 1..13. MakeRPN then reorders this working text in place, so
// tokenizing has to come first. ApplyFunction and ApplyOperator compute single steps of the
// evaluation, and References::Value delivers the operands that come from fields or line values.
// The angle unit is the state that lasts between terms: loaded at construction, written back at
// destruction.
const char16_t kFunctionNames[] = u"SINCOSTANLOGEXPSQRASIACOATAGMSGDDINTABS";

/// Strength of a two-operand operator for the conversion (weakest 1), 0 for anything else.
int Strength(char16_t c)
{
    // Function codes, '~' and '!' yield 0 here, so MakeRPN never splits at them and handles them
    // as prefixes that bind tighter than every two-operand operator.
    switch (c) {
    case u'|': return 1;
    case u'&': return 2;
    case u'=':
    case u'#': return 3;
    case u'<':
    case u'>':
    case KxTerm::kContains:
    case KxTerm::kNotContains:
    case KxTerm::kGreaterEqual:
    case KxTerm::kLessEqual: return 4;
    case u'+':
    case u'-': return 5;
    case u'*':
    case u'/':
    case u'%': return 6;
    case u'^': return 7;
    default: return 0;
    }
}

bool IsOperand(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

int64_t ReadIntTerm(const QString& text)
{
    // A missing bound counts as 0: the reference text "-5" has nothing before its separator and
    // reads as 0 to 5.
    if (text.isEmpty())
        return 0;
    return GetInt(KxBuffer(text), 0, text.size(), nullptr);
}
} // namespace

// CheckBrackets picks 2161..2165 and ReadColumnRef 2178 and 2179 as plain numbers, so renumbering
// here means changing them there too. The %s marks the place of a message argument and has to
// survive rewording.
KXW_REGISTER_RESOURCES(KxTerm)
{
    const QString m = QStringLiteral("Kx_Base");
    r.AddString(m, 2160, QStringLiteral("Bitte geben Sie eine Formel ein"));
    r.AddString(m, 2161, QStringLiteral("Zu viele öffnende Klammern (( )."));
    r.AddString(m, 2162, QStringLiteral("Zu viele schließende Klammern ( ))"));
    r.AddString(m, 2163, QStringLiteral("Zu viele öffnende Klammern [[ ]."));
    r.AddString(m, 2164, QStringLiteral("Zu viele schließende Klammern [ ]]"));
    r.AddString(m, 2165, QStringLiteral("Zeichenkette nicht abgeschlossen"));
    r.AddString(m, 2166, QStringLiteral("Formel %s: Zu viele konstante Zahlen"));
    r.AddString(m, 2167, QStringLiteral("Formel %s: Zu viele textbezogene Zahlen [..]"));
    r.AddString(m, 2168,
                QStringLiteral("Formel %s: Falschzeichen gefunden. Bitte bereinigen Sie Ihren Ausdruck."));
    r.AddString(m, 2169, QStringLiteral("Formel %s: Interner Fehler bei der Auswertung."));
    r.AddString(m, 2170, QStringLiteral("Formel %s: Falsche Bereichsangabe [von-bis] (von <= bis)"));
    r.AddString(m, 2171, QStringLiteral("Formel %s: Unbekannter Fehler bei der Auswertung."));
    r.AddString(m, 2172,
                QStringLiteral("Relation zwischen mathematischem Ausdruck und Zeichenkette nicht möglich"));
    r.AddString(m, 2173, QStringLiteral("Formel %s: Bitte überprüfen Sie Ihre Zeichenketten-Begrenzungen '...'"));
    r.AddString(m, 2174,
                QStringLiteral("Das Zahlenergebnis ist ungültig (z.B. wegen Division durch 0). Das Ergebnis "
                               "wird auf 0.0 gesetzt."));
    r.AddString(m, 2175, QStringLiteral("UNODNI"));
    r.AddString(m, 2176, QStringLiteral("Formel %s: Zu viele {}-Textteile"));
    r.AddString(m, 2177, QStringLiteral("Formel %s: {}-Textteil muss eine Nummer 1... enthalten"));
    r.AddString(m, 2178,
                QStringLiteral("Formel %s: Zeilenbezogene Zahl muss in der Form [dZ.Von-Bis] definiert sein."));
    r.AddString(m, 2179,
                QStringLiteral("Formel %s: Zeilenbezug [dZ...] nur erlaubt mit Zahl in der Form [dZ.Von-Bis]."));
    r.AddString(m, 2180,
                QStringLiteral("Die Punkteigenschaft %s ist nicht definiert.\nBitte ändern Sie die Eingabe."));
    r.AddString(m, 2181, QStringLiteral("Die Eingabe '%s' muss eine Zahl sein."));
    r.AddString(m, 2182,
                QStringLiteral("Fehler in der Eingabe.\n\nFolgender Teil des Terms konnte ausgewerted werden:\n%s\n"
                               "Das darauf folgende Zeichen ist falsch und muss korrigiert werden.\n"
                               "(Mögliche Fehlerursache: Keine Anführungszeichen bei einer Zeichenkette)"));
}

KxTerm::KxTerm() : m_settings(KxServices::Get().MakeTermSettings())
{
    // Load keeps the address of m_angleUnit, so the member must stay in place while m_settings
    // exists. The services may return no settings; the unit then stays 0.
    if (m_settings)
        m_settings->Load(&m_angleUnit);
    if (TraceOn())
        TraceLine(QStringLiteral("Term.Constructor"));
}

KxTerm::~KxTerm()
{
    // Save comes before the release because the settings object holds the link to m_angleUnit.
    // Releasing it here ends that link while the member is still alive.
    if (m_settings)
        m_settings->Save();
    m_settings.reset();
    if (TraceOn())
        TraceLine(QStringLiteral("Term.Destructor"));
}

int KxTerm::SetAngleUnit(int unit)
{
    if (unit < 0 || unit > 2)
        return 0;
    m_angleUnit = unit;
    return 1;
}

double KxTerm::AngleFactor(int unit)
{
    return unit == 1 ? kFactorDegree : unit == 2 ? kFactorGon : 1.0;
}

double KxTerm::ApplyFunction(int code, double x, double angleFactor)
{
    // The factor is units per radian, so angles are divided on the way in and results multiplied
    // on the way out: in degrees, SIN of 90 computes sin(90 / 57.2957795), and ASI of 1 gives
    // about 90. Pass the result of AngleFactor, not the unit number. Arguments outside a
    // function's domain are not caught here; sqrt(-1) returns NaN.
    switch (code) {
    case 1: return std::sin(x / angleFactor);
    case 2: return std::cos(x / angleFactor);
    case 3: return std::tan(x / angleFactor);
    case 4: return std::log(x);
    case 5: return std::exp(x);
    case 6: return std::sqrt(x);
    case 7: return std::asin(x) * angleFactor;
    case 8: return std::acos(x) * angleFactor;
    case 9: return std::atan(x) * angleFactor;
    case 10: return DecToHex(x, 2, 9, 360.0);
    case 11: return HexToDec(x, 2, nullptr);
    case 12: return std::trunc(x);
    case 13: return std::fabs(x);
    default: return x;
    }
}

double KxTerm::ApplyOperator(char16_t op, double a, double b)
{
    // Covers arithmetic only; a relation or logical token falls to the default and returns the
    // left operand. Division by zero raises nothing and passes on an infinity or NaN.
    switch (op) {
    case u'+': return a + b;
    case u'-': return a - b;
    case u'*': return a * b;
    case u'/': return a / b;
    case u'^': return std::pow(a, b);
    case u'%': return Modulo(a, b);
    default: return a;
    }
}

double KxTerm::Modulo(double a, double b)
{
    const double m = std::fabs(b);
    // Written as a negated comparison so that a NaN divisor also returns a, instead of reaching
    // the division.
    if (!(m > 1e-12))
        return a;
    // Negative values are lifted by one extra modulus: for -7 % 3 the quotient truncates to -2,
    // and -7 + (1 + 2) * 3 gives 2. For -6 % 3 the same step gives 3, which the last loop brings
    // down to 0. The sign of b has no influence.
    double r = (a >= 0) ? a - std::trunc(a / m) * m : a + (1.0 - std::trunc(a / m)) * m;
    if (!std::isfinite(r))
        return r;
    // Without this step the loops below could need a huge number of passes. fmod keeps the sign of
    // r, so a negative rest still relies on the first loop.
    if (std::fabs(r) > 1000.0 * m) // far outside after a lossy quotient: reduce at once
        r = std::fmod(r, m);
    while (r < -1e-12)
        r += m;
    // The tolerance folds a value just under the modulus down to about 0, so rounding noise in an
    // exact multiple does not show up as nearly |b|. The result can therefore be slightly
    // negative.
    while (r > m - 1e-12)
        r -= m;
    return r;
}

int KxTerm::FunctionCode(const char16_t* text, int64_t available)
{
    if (available < 3)
        return 0;
    // The position in kFunctionNames is the code: ATA is the ninth triple and returns 9. The table
    // order must match the cases of ApplyFunction. Only three letters are compared, so a longer
    // word starting with SIN also returns 1.
    for (int k = 0; k < 13; ++k)
        if (text[0] == kFunctionNames[3 * k] && text[1] == kFunctionNames[3 * k + 1]
            && text[2] == kFunctionNames[3 * k + 2])
            return k + 1;
    return 0;
}

QString KxTerm::TermForMessage(const QString& term)
{
    QString text = term;
    text.replace(u'|', QChar(0x00A6));
    return text;
}

int64_t KxTerm::ShowMessage(unsigned help, unsigned picture, unsigned flags, unsigned stringId,
                            const QString* argument) const
{
    KxFeedback& feedback = m_feedback ? *m_feedback : KxFeedback::Silent();
    if (argument)
        return feedback.Ask(QStringLiteral("Terms"), help, picture, flags, stringId, *argument);
    return feedback.Ask(QStringLiteral("Terms"), help, picture, flags, stringId);
}

bool KxTerm::TraceOn() const
{
    return kxw::IsTraceOn();
}

void KxTerm::TraceLine(const QString& line) const
{
    // The line goes in as an argument, not as the format, so a percent sign in it is not read as a
    // directive.
    kxw::Trace(QStringLiteral("%s"), line);
}

int KxTerm::CheckBrackets(const char16_t* text, int64_t count, int quoteAware, int showErrors)
{
    int64_t round = 0;
    int64_t square = 0;
    bool inSingle = false;
    bool inDouble = false;
    for (int64_t i = 0; i < count; ++i) {
        const char16_t c = text[i];
        // Inside one kind of quote the other kind is ordinary text, and brackets there are not
        // counted. With quoteAware 0 both flags stay false, so 2165 cannot arise.
        if (quoteAware) {
            if (c == u'\'' && !inDouble) {
                inSingle = !inSingle;
                continue;
            }
            if (c == u'"' && !inSingle) {
                inDouble = !inDouble;
                continue;
            }
            if (inSingle || inDouble)
                continue;
        }
        if (c == u'(')
            ++round;
        else if (c == u')')
            --round;
        else if (c == u'[')
            ++square;
        else if (c == u']')
            --square;
    }
    // Only one message is reported, round brackets before square ones and quotes last: "([" gives
    // 2161.
    unsigned message = 0;
    if (round > 0)
        message = 2161;
    else if (round < 0)
        message = 2162;
    else if (square > 0)
        message = 2163;
    else if (square < 0)
        message = 2164;
    else if (inSingle || inDouble)
        message = 2165;
    if (!message)
        return 1;
    if (showErrors)
        ShowMessage(2160, 1085, 0, message);
    return 0;
}

int KxTerm::MakeRPN(char16_t* text, int64_t first, int64_t last)
{
    // An operator at the edge of the text leaves an empty range on one side, as in "a+", and that
    // missing operand is reported as failure here.
    if (last < first)
        return 1;
    // Each pass strips one enclosing pair of brackets and looks again, so "((a+b))" takes two
    // passes before the operator is found.
    for (;;) {
        int64_t begin = -1;
        int64_t end = -1;
        for (int64_t i = first; i <= last; ++i) {
            if (text[i] != u' ') {
                if (begin < 0)
                    begin = i;
                end = i;
            }
        }
        if (begin < 0)
            return 1; // only fillers: an empty operand

        if (text[begin] == u'(') {
            // The bracket opened first: does it close at the last non-blank character?
            int64_t depth = 0;
            int64_t close = -1;
            for (int64_t i = begin; i <= last; ++i) {
                if (text[i] == u'(')
                    ++depth;
                else if (text[i] == u')' && --depth == 0) {
                    close = i;
                    break;
                }
            }
            // Strips the pair only if it encloses everything. In "(a)+(b)" the first bracket
            // closes at index 2 while the text ends at 6, so both pairs stay for the operator
            // search to step over.
            if (close == end) {
                text[begin] = u' ';
                text[end] = u' ';
                continue;
            }
        }

        if (begin == end)
            return IsOperand(text[begin]) ? 0 : 1;

        // The weakest two-operand operator outside brackets; the rightmost of equal strength.
        int64_t op = -1;
        int weakest = 99;
        int64_t depth = 0;
        // A minus in first place is a sign and is skipped. Anywhere else outside brackets it
        // counts as subtraction, so a sign on a later operand needs brackets, as in "a*(-b)".
        for (int64_t i = (text[begin] == u'-') ? begin + 1 : begin; i <= end; ++i) {
            const char16_t c = text[i];
            if (c == u'(') {
                ++depth;
                continue;
            }
            if (c == u')') {
                --depth;
                continue;
            }
            if (depth != 0)
                continue;
            const int s = Strength(c);
            // Accepting equal strength moves the split to the right, which groups from the left:
            // "a-b-c" splits at the second minus and becomes "ab-c-". Powers group the same way,
            // a^b^c as (a^b)^c.
            if (s > 0 && s <= weakest) {
                weakest = s;
                op = i;
            }
        }

        if (op >= 0) {
            const char16_t code = text[op];
            // Both sides are converted within their own ranges before the operator moves. For
            // "a+b*c" the right side becomes "bc*", then shifting it left and putting "+" last
            // gives "abc*+". The right side is converted even if the left fails, so the text is
            // altered on failure too.
            const int left = MakeRPN(text, first, op - 1);
            const int right = MakeRPN(text, op + 1, last);
            for (int64_t i = op; i < last; ++i)
                text[i] = text[i + 1];
            text[last] = code;
            return left ? left : right;
        }

        const char16_t head = text[begin];
        char16_t code = 0;
        // A prefix goes behind its operand: "-a" becomes "a~", where '~' keeps the sign distinct
        // from subtraction. Nested functions unwind through the recursion, the innermost code
        // coming first.
        if (head >= 1 && head <= 13)
            code = head;
        else if (head == u'-')
            code = u'~';
        else if (head == u'!')
            code = u'!';
        if (!code)
            return 0; // accepted unchanged; the derived classes count the operands
        const int rest = MakeRPN(text, begin + 1, last);
        for (int64_t i = begin; i < last; ++i)
            text[i] = text[i + 1];
        text[last] = code;
        return rest;
    }
}

int64_t KxTerm::NumberEnd(const char16_t* text, int64_t pos, int64_t length)
{
    int64_t i = pos;
    while (i < length) {
        const char16_t c = text[i];
        if ((c >= u'0' && c <= u'9') || c == u'.') {
            ++i;
        } else if (c == u'D' || c == u'E' || c == u'F') {
            // The sign after an exponent letter is consumed here, otherwise it would be left over
            // as an operator: "1.5E-3+B" ends at index 6, the plus. Lower-case letters end the
            // number. Only the characters are checked, not whether they form a valid number.
            ++i;
            if (i < length && (text[i] == u'+' || text[i] == u'-'))
                ++i;
        } else {
            break;
        }
    }
    return i;
}

int64_t KxTerm::LetterRunEnd(const char16_t* text, int64_t pos, int64_t length)
{
    int64_t i = pos;
    while (i < length && text[i] >= u'A' && text[i] <= u'Z')
        ++i;
    return i;
}

KxTerm::ColumnRef KxTerm::ReadColumnRef(const QString& inner, bool rows, int lineNames)
{
    ColumnRef ref;
    qsizetype dash = -1;
    // Searching from the right finds the separator between the bounds even when the row offset has
    // a minus itself: "-1.2-5" is row offset -1, columns 2 to 5. The order of the bounds is not
    // checked here.
    for (qsizetype i = inner.size() - 1; i >= 0; --i)
        if (inner.at(i) == u'-' || inner.at(i) == u',') {
            dash = i;
            break;
        }
    const qsizetype dot = rows ? inner.lastIndexOf(u'.') : -1;

    if (dot >= 0) {
        if (dash < 0) {
            ref.error = 2179;
            return ref;
        }
        if (dot > dash) {
            ref.error = 2178;
            return ref;
        }
        const QString row = inner.left(dot);
        // "A3.2-5" means absolute row 3, while "3.2-5" is an offset of 3. An absolute row of 0
        // equals the default, so HasDifferentRow does not count it.
        if (row.startsWith(u'A'))
            ref.absoluteRow = std::max<int64_t>(ReadIntTerm(row.mid(1)), 0);
        else
            ref.rowOffset = ReadIntTerm(row);
        ref.from = ReadIntTerm(inner.mid(dot + 1, dash - dot - 1));
        ref.to = ReadIntTerm(inner.mid(dash + 1));
        return ref;
    }
    if (dash >= 0) {
        ref.from = ReadIntTerm(inner.left(dash));
        ref.to = ReadIntTerm(inner.mid(dash + 1));
        return ref;
    }
    const int64_t n = ReadIntTerm(inner);
    ref.from = ref.to = n;
    if (n > 0)
        return ref;
    static const char16_t* const names[5][2] = {
        {u"LN", u"ZN"}, {u"LL", u"ZL"}, {u"LM", u"ZM"}, {u"LS", u"ZS"}, {u"ML", u"MZ"}};
    for (int k = 0; k < lineNames && k < 5; ++k) {
        if (inner == QStringView(names[k][0]) || inner == QStringView(names[k][1])) {
            // The negated index in `from` is what References::Add keeps, since needIndex is not
            // stored: LM gives from -2, and Value later reads lineValues[2].
            ref.needIndex = k;
            ref.from = -k;
            ref.to = 0;
            return ref;
        }
    }
    // Text that matches no name ends here with error 0. As LN also has from 0, needIndex being -1
    // is what tells the two apart.
    return ref;
}

void KxTerm::References::Add(const ColumnRef& ref, char16_t* text, int64_t pos, int64_t end)
{
    // Requires Full() to be false and end > pos; neither is checked here. The text keeps its
    // length, so positions after the reference stay valid: the second reference "[2-5]" turns into
    // "B" and four blanks, which MakeRPN skips.
    from[count] = ref.from;
    to[count] = ref.to;
    rowOffset[count] = ref.rowOffset;
    absoluteRow[count] = ref.absoluteRow;
    for (int64_t k = pos; k < end; ++k)
        text[k] = u' ';
    text[pos] = static_cast<char16_t>(u'A' + count);
    ++count;
}

int KxTerm::References::HasDifferentRow() const
{
    for (int64_t r = 0; r < count; ++r)
        if (rowOffset[r] != 0 || absoluteRow[r] != 0)
            return 1;
    return 0;
}

int64_t KxTerm::References::CopyTo(int64_t* fromOut, int64_t* toOut, int64_t* rowOffsetOut,
                                   int64_t* absoluteRowOut) const
{
    // Arrays passed in need room for `count` entries, which can reach kMaxItems.
    for (int64_t r = 0; r < count; ++r) {
        if (fromOut)
            fromOut[r] = from[r];
        if (toOut)
            toOut[r] = to[r];
        if (rowOffsetOut)
            rowOffsetOut[r] = rowOffset[r];
        if (absoluteRowOut)
            absoluteRowOut[r] = absoluteRow[r];
    }
    return count;
}

double KxTerm::References::Value(int r, const QStringList* fields, const int64_t* lineValues,
                                 const char* caller) const
{
    const int64_t first = from[r];
    // Fields are indexed by the reference's place in the term, not by column number: if "[7]" is
    // the first reference, its value is fields[0]. `to` plays no part here.
    if (first > 0) {
        if (!fields || r >= fields->size())
            throw kx::InvalidArgument(std::string(caller) + ": no field for a reference");
        const QString& field = fields->at(r);
        return GetDouble(KxBuffer(field), 0, field.size(), 1, nullptr);
    }
    // With `from` in 0..-4 the sign is turned into an index, so lineValues must reach as far as
    // the highest line value the term names.
    if (first >= -4)
        return static_cast<double>(lineValues[-first]);
    return static_cast<double>(lineValues[0]);
}
