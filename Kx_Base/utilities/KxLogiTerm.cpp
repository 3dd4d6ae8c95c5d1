// KxLogiTerm, TextTerm and the shared logical-term steps.
//
// Deviations and choices:
// - Single-quoted relations on a field longer than the constant: when the constant does not occur in
//   the field, the order relations (< > <= >=) compare the field with the constant from its first
//   character (the design's edge case "[1-3]<'B' holds for AAA"); "=" and "#" keep the design's "not
//   found" outcome (false and true). The design's algorithm text says every order relation is false
//   then, which contradicts its own edge case; "=" and "#" give the same either way.
// - The trial evaluation of SetTerm shows messages only when SetTerm was asked to (the design's
//   Failure handling: 2172 "only when the show-errors flag is set").

#include "utilities/KxLogiTerm.h"

#include "platform/KxFormat.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cmath>
#include <limits>

// ==== KxLogiTermBase =============================================================================

int KxLogiTermBase::Message(unsigned help, unsigned picture, unsigned flags, unsigned id, bool show)
{
    if (show) {
        const QString argument = TypedForMessage();
        ShowMessage(help, picture, flags, id, &argument);
    }
    // Zero is the failure result of SetTerm and CheckFinal, so a caller can report and fail in one
    // return statement.
    return 0;
}

// Resets what an earlier term left and builds two buffers: m_work, which the next steps rewrite in
// place, and m_prepared, a copy that keeps the constants readable. Later steps put blanks where
// they shorten something, so a position found in m_work is valid in m_prepared until MakeRPN
// rearranges m_work. Returns 0 when the term is empty, its brackets fail the check or a text is
// left open.
int KxLogiTermBase::PrepareTerm(const QString& term)
{
    m_valid = 0;
    m_need.fill(0);
    m_refs.count = 0;
    m_constCount = 0;
    m_tokensMade = false;
    m_typed = term;
    m_work.clear();
    m_work.reserve(static_cast<size_t>(term.size()) + 1);

    // Copy: upper case outside texts, blanks dropped; texts unchanged with their "<#n>" escapes.
    char16_t quote = 0;
    const qsizetype n = term.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = term.at(i).unicode();
        if (quote) {
            if (c == quote) {
                quote = 0;
                m_work.push_back(c);
                continue;
            }
            if (c == u'<' && i + 1 < n && term.at(i + 1) == u'#') {
                qsizetype k = i + 2;
                while (k < n && term.at(k).unicode() <= u'9')
                    ++k;
                if (k < n && term.at(k) == u'>') {
                    const QString digits = term.mid(i + 2, k - i - 2);
                    const int64_t code = digits.isEmpty() ? 0 : GetInt(KxBuffer(digits), 0, digits.size(), nullptr);
                    // The whole escape shrinks to one character: "<#65>" gives code 65, the letter
                    // A. i then moves to the ">", so that the loop goes on behind it.
                    m_work.push_back(static_cast<char16_t>(code));
                    i = k;
                    continue;
                }
            }
            m_work.push_back(c);
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            m_work.push_back(c);
        } else if (c > 32) {
            m_work.push_back(ToUpper(c));
        }
    }
    m_length = static_cast<int64_t>(m_work.size());
    if (m_length == 0) {
        ShowMessage(2170, 1085, 0, 2160);
        return 0;
    }
    char16_t* t = m_work.data();
    // A leading "=" and a closing ";" become blanks instead of being erased, which keeps m_length
    // and the positions as they are.
    if (t[0] == u'=')
        t[0] = u' ';
    if (t[m_length - 1] == u';')
        t[m_length - 1] = u' ';
    if (!CheckBrackets(t, m_length, 1, 1))
        return 0;
    // The copy loop ended inside a text, so its closing quote is missing.
    if (quote) {
        Message(2170, 1090, 1, 2173, true);
        return 0;
    }
    // Copied before the folding: EqualizeIdiomatics and ParseConstants overwrite m_work, inside
    // texts too, while ConstantText and SlotText still need the characters of the constants.
    m_prepared = m_work;
    return 1;
}

// Folds the spellings of an operator into one character, so that MakeRPN, RelationBalance and Walk
// meet a single form. The length stays the same: "!=" becomes "#" and a blank. Texts are not
// skipped, which leaves the constants unchanged because they are read from m_prepared.
void KxLogiTermBase::EqualizeIdiomatics(bool foldContains, bool spareBracketedStems)
{
    char16_t* t = m_work.data();
    const int64_t n = m_length;
    int64_t i = 0;
    while (i < n) {
        char16_t& c = t[i];
        // With the comma turned into a point, ParseConstants can see "1,5" as one number; ":"
        // becomes a second way to write a division.
        if (c == u',')
            c = u'.';
        else if (c == u':')
            c = u'/';
        if (i + 1 < n) {
            const char16_t d = t[i + 1];
            char16_t folded = 0;
            if (c == u'*' && d == u'*')
                folded = u'^';
            else if (c == u'!' && d == u'=')
                folded = u'#';
            else if (c == u'=' && d == u'=')
                folded = u'=';
            else if ((c == u'=' && d == u'<') || (c == u'<' && d == u'='))
                folded = KxTerm::kLessEqual;
            else if ((c == u'=' && d == u'>') || (c == u'>' && d == u'='))
                folded = KxTerm::kGreaterEqual;
            else if (foldContains && c == u'$' && d == u'=')
                folded = KxTerm::kContains;
            else if (foldContains && c == u'$' && d == u'#')
                folded = KxTerm::kNotContains;
            else if (c == u'&' && d == u'&')
                folded = u'&';
            else if (c == u'|' && d == u'|')
                folded = u'|';
            if (folded) {
                c = folded;
                t[i + 1] = u' ';
            }
        }
        if (c >= u'A' && c <= u'Z' && i + 1 < n) {
            const char16_t d = t[i + 1];
            char16_t word = 0;
            if (c == u'U' && d == u'N')
                word = u'&';
            else if (c == u'O' && d == u'D')
                word = u'|';
            else if (c == u'N' && d == u'I')
                word = u'!';
            // Keeps a two-letter name that fills its brackets, such as "[UN]", from being read as
            // an operator. KxLogiTerm does not ask for this.
            if (word && spareBracketedStems && i > 0 && t[i - 1] == u'[' && i + 2 < n && t[i + 2] == u']')
                word = 0;
            if (word) {
                // Two letters decide, but the whole run of letters goes: "UND" becomes "&" and two
                // blanks. Letters left over would reach ParseConstants and be looked up as a
                // function.
                const int64_t end = LetterRunEnd(t, i, n);
                for (int64_t k = i; k < end; ++k)
                    t[k] = u' ';
                t[i] = word;
                i = end;
                continue;
            }
        }
        ++i;
    }
}

// Ends the parse for a run of letters that FunctionCode does not know. The message appears even
// when SetTerm was asked to show none; the range of the word is not used here.
int KxLogiTermBase::UnknownWord(int64_t, int64_t)
{
    Message(2170, 1085, 0, 2168, true);
    return -1;
}

// Replaces the operands in m_work by single characters and blanks the rest of each: constants
// become a, b, c in order of appearance, functions become their code, references go to
// ParseBracket. In "[1]>10" the number starts at i = 4 and ends before 6, so it is stored as
// positions 5 to 6, and m_work gets "a" and a blank there. Returns the number of references, for
// which 0 is valid, or -1 on failure, so callers must test for a negative value.
int64_t KxLogiTermBase::ParseConstants(int showErrors)
{
    char16_t* t = m_work.data();
    const int64_t n = m_length;
    int64_t i = 0;
    while (i < n) {
        // Set when a branch below has moved i, which then already stands on the next unread
        // character; the ++i at the end would skip it. The branches follow one another within a
        // pass, so the later ones test i < n again.
        bool advanced = false;
        if ((t[i] >= u'0' && t[i] <= u'9') || t[i] == u'.') {
            const int64_t end = NumberEnd(t, i, n);
            if (m_constCount >= kMaxItems) {
                Message(2170, 1105, 1, 2166, true);
                return -1;
            }
            m_constKind[m_constCount] = 1;
            // Positions count from 1 and include the last character, so the exclusive end of the
            // scan can be stored unchanged. Both must be set before ConstantNumber, which finds
            // the text through them.
            m_constStart[m_constCount] = i + 1;
            m_constEnd[m_constCount] = end;
            m_constNumber[m_constCount] = ConstantNumber(static_cast<int>(m_constCount));
            for (int64_t k = i; k < end; ++k)
                t[k] = u' ';
            t[i] = static_cast<char16_t>(u'a' + m_constCount);
            ++m_constCount;
            i = end;
            advanced = true;
        }
        if (i < n && (t[i] == u'\'' || t[i] == u'"')) {
            const char16_t quote = t[i];
            int64_t close = i + 1;
            while (close < n && t[close] != quote)
                ++close;
            if (m_constCount >= kMaxItems) {
                Message(2170, 1105, 1, 2166, true);
                return -1;
            }
            // EvaluateRelation compares kind 2 exactly and sends kind 3 through a different
            // search. The quotes stay outside the stored range: 'AB' at i = 0 gives start 2 and
            // end 3, while '' gives start 2 and end 1, which ConstantText reads as empty.
            m_constKind[m_constCount] = quote == u'\'' ? 2 : 3;
            m_constStart[m_constCount] = i + 2;
            m_constEnd[m_constCount] = close < n ? close : i + 1; // none: the text is empty
            const int64_t end = std::min(close + 1, n);
            for (int64_t k = i; k < end; ++k)
                t[k] = u' ';
            t[i] = static_cast<char16_t>(u'a' + m_constCount);
            ++m_constCount;
            i = end;
            advanced = true;
        }
        if (i < n && t[i] >= u'A' && t[i] <= u'Z') {
            const int64_t end = LetterRunEnd(t, i, n);
            // The words for "&", "|" and "!" were folded by EqualizeIdiomatics, so the letters
            // left here have to name a function.
            const int code = FunctionCode(t + i, end - i);
            if (!code)
                return UnknownWord(i, end);
            for (int64_t k = i; k < end; ++k)
                t[k] = u' ';
            // Walk recognises functions by these codes, 1 to 13.
            t[i] = static_cast<char16_t>(code);
            i = end;
            advanced = true;
        }
        if (i < n && t[i] == u'[') {
            int64_t close = i + 1;
            while (close < n && t[close] != u']')
                ++close;
            // Without a "]" close is n, and the reference takes in everything up to the end of the
            // term.
            if (ParseBracket(i, close, showErrors) < 0)
                return -1;
            i = std::min(close + 1, n);
            advanced = true;
        }
        if (i < n && t[i] == u'{') {
            int64_t close = i + 1;
            while (close < n && t[close] != u'}')
                ++close;
            // A negative result ends the parse and a positive one means the braces were consumed.
            // Zero leaves the brace in place, and the scan goes on with the character after it.
            const int taken = ParseBrace(i, close, showErrors);
            if (taken < 0)
                return -1;
            if (taken > 0) {
                i = std::min(close + 1, n);
                advanced = true;
            }
        }
        if (!advanced)
            ++i;
    }
    return m_refs.count;
}

// Runs after ParseConstants, when only function codes, operand letters, operators, parentheses,
// braces and blanks may remain. A square bracket, a quote or a character such as "?" fails the
// term before MakeRPN sees it.
int KxLogiTermBase::CheckBadChars(bool allowContains, int showErrors)
{
    for (int64_t k = 0; k < m_length; ++k) {
        const char16_t c = m_work[k];
        bool ok = c <= 13 || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')
                  || QStringView(u" !&|^%*/+-{}()=#<>").contains(QChar(c)) || c == KxTerm::kGreaterEqual
                  || c == KxTerm::kLessEqual;
        if (allowContains && (c == KxTerm::kContains || c == KxTerm::kNotContains))
            ok = true;
        if (!ok) {
            Message(2170, 1085, 0, 2168, showErrors);
            return 0;
        }
    }
    return 1;
}

// Counts relations minus connectives, starting at -1, so a term with one relation more than it has
// connectives gives 0: "[1]>1&[2]<5" runs through 0, -1 and 0. The order of the characters does
// not affect the sum, so it can be taken after the conversion by MakeRPN. "!" is not counted, as
// it joins nothing.
int64_t KxLogiTermBase::RelationBalance(bool withContains) const
{
    int64_t count = -1;
    for (int64_t k = 0; k < m_length; ++k) {
        const char16_t c = m_work[k];
        if (c == u'=' || c == u'#' || c == u'<' || c == u'>' || c == KxTerm::kGreaterEqual || c == KxTerm::kLessEqual
            || (withContains && (c == KxTerm::kContains || c == KxTerm::kNotContains)))
            ++count;
        else if (c == u'&' || c == u'|')
            --count;
    }
    return count;
}

// Reads m_prepared, because m_work holds only a letter for the constant by now. Both ends are
// included, hence the + 1; an end before the start marks an empty text.
QString KxLogiTermBase::ConstantText(int j) const
{
    const int64_t start = m_constStart.at(j);
    const int64_t end = m_constEnd.at(j);
    if (end < start || start < 1)
        return QString();
    return QString::fromUtf16(m_prepared.data() + start - 1, end - start + 1);
}

// For slots of constants only: in a reference slot p0 is an index into m_refs, not a position in
// the term.
QString KxLogiTermBase::SlotText(const Slot& slot) const
{
    if (slot.p0 < 1 || slot.p1 < slot.p0)
        return QString();
    return QString::fromUtf16(m_prepared.data() + slot.p0 - 1, slot.p1 - slot.p0 + 1);
}

double KxLogiTermBase::ConstantNumber(int j) const
{
    const QString text = ConstantText(j);
    return GetDoubleExp(KxBuffer(text), 0, text.size(), 1, nullptr);
}

void KxLogiTermBase::ConstantSlot(int j, size_t, Slot& slot)
{
    // The number was converted once during parsing and is only copied here. Texts carry 0.0 and
    // are compared through their positions p0 and p1.
    slot.kind = static_cast<int>(m_constKind[j]);
    slot.value = slot.kind == 1 ? m_constNumber[j] : 0.0;
    slot.p0 = m_constStart[j];
    slot.p1 = m_constEnd[j];
}

// Relations that include equality allow for rounding: a difference below 1e-12 counts as equal.
// "<" and ">" have no such margin, so with a - b = 5e-13 both "=" and ">" hold.
bool KxLogiTermBase::NumericRelation(int r, double a, double b)
{
    const double d = a - b;
    switch (r) {
    case kRelEqual: return std::fabs(d) < 1e-12;
    case kRelNotEqual: return std::fabs(d) >= 1e-12;
    case kRelLess: return d < 0;
    case kRelGreater: return d > 0;
    case kRelLessEqual: return d < 1e-12;
    case kRelGreaterEqual: return d > -1e-12;
    default: return false;
    }
}

// Mirrors the order relations for exchanged operands: 5 < x says the same as x > 5. The other
// relations are symmetric and stay as they are.
int KxLogiTermBase::SwappedRelation(int r)
{
    switch (r) {
    case kRelLess: return kRelGreater;
    case kRelGreater: return kRelLess;
    case kRelLessEqual: return kRelGreaterEqual;
    case kRelGreaterEqual: return kRelLessEqual;
    default: return r;
    }
}

// Zero means that the character is no relation; Walk uses the result directly as its test, so no
// relation may have the code 0.
int KxLogiTermBase::RelationCode(char16_t c)
{
    switch (c) {
    case u'=': return kRelEqual;
    case u'#': return kRelNotEqual;
    case u'<': return kRelLess;
    case u'>': return kRelGreater;
    case KxTerm::kLessEqual: return kRelLessEqual;
    case KxTerm::kGreaterEqual: return kRelGreaterEqual;
    case KxTerm::kContains: return kRelContains;
    case KxTerm::kNotContains: return kRelNotContains;
    default: return 0;
    }
}

// Evaluates the converted term with two stacks: operands gather in numbers, a relation turns them
// into a 1 or 0 in truth, and "&", "|" and "!" work on truth alone. For "[1]>1&[2]<5" with the
// fields 3 and 7 the relations push 1 and 0, and "&" leaves 0. Operators that find too few
// operands are skipped, and an empty truth stack gives 0. Both stacks are members, so their memory
// is reused from record to record.
int KxLogiTermBase::Walk(int showErrors, bool check2172)
{
    const double factor = AngleFactor(m_angleUnit);
    const bool keepUnset = KeepsUnset();
    std::vector<Slot>& numbers = m_numbers;
    std::vector<int>& truth = m_truth;
    numbers.clear();
    truth.clear();
    // The tokens are made once and serve the later walks too. PrepareTerm clears the flag, so any
    // change to m_work has to happen before the first walk.
    if (!m_tokensMade) {
        // The term is complete when it is first evaluated; blanks are only fillers.
        m_tokens.clear();
        for (int64_t k = 0; k < m_length; ++k)
            if (m_work[k] != u' ')
                m_tokens.push_back(m_work[k]);
        m_tokensMade = true;
    }
    for (const char16_t c : m_tokens) {
        if (c >= u'a' && c <= u'z') {
            // Taken beforehand because emplace_back changes the size, and the order in which
            // arguments of a call are evaluated is not fixed.
            const size_t depth = numbers.size();
            ConstantSlot(c - u'a', depth, numbers.emplace_back());
        } else if (c >= u'A' && c <= u'Z') {
            ReferenceSlot(c - u'A', numbers.emplace_back());
        } else if (c >= 1 && c <= 13) {
            if (numbers.empty())
                continue;
            double& x = ValueOf(numbers.back());
            // With keepUnset the value 1e100 has to come out unchanged, and code 13, the absolute
            // value, is the only function carried out.
            if (!keepUnset)
                x = ApplyFunction(c, x, factor);
            else if (c == 13 && x != 1e100)
                x = std::fabs(x);
        } else if (c == u'~') {
            if (numbers.empty())
                continue;
            double& x = ValueOf(numbers.back());
            if (!keepUnset || x != 1e100)
                x = -x;
        } else if (c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'^' || c == u'%') {
            if (numbers.size() < 2)
                continue;
            // Copied, since pop_back destroys the element. The result goes into the slot of the
            // left operand, which keeps its kind and positions.
            Slot right = numbers.back();
            numbers.pop_back();
            const double rightValue = ValueOf(right);
            double& left = ValueOf(numbers.back());
            if (!keepUnset || left != 1e100)
                left = ApplyOperator(c, left, rightValue);
        } else if (const int r = RelationCode(c)) {
            // A relation short of operands gets default slots, so that numbers[0] and numbers[1]
            // exist.
            while (numbers.size() < 2)
                numbers.push_back(Slot{});
            const Slot& s0 = numbers[0];
            const Slot& s1 = numbers[1];
            truth.push_back(EvaluateRelation(r, s0, s1) ? 1 : 0);
            // Worked out before the clear, because s0 and s1 refer to elements of numbers.
            const bool mixed = (s0.kind == 1 && s1.kind >= 2) || (s1.kind == 1 && s0.kind >= 2);
            numbers.clear();
            if (check2172 && showErrors && mixed) {
                ShowMessage(2170, 1085, 1, 2172);
                return 0;
            }
        } else if (c == u'&' || c == u'|') {
            if (truth.size() < 2)
                continue;
            const int b = truth.back();
            truth.pop_back();
            int& a = truth.back();
            a = (c == u'&') ? (a == 1 && b == 1) : (a == 1 || b == 1);
        } else if (c == u'!') {
            if (!truth.empty())
                truth.back() = truth.back() != 1 ? 1 : 0;
        }
        // brackets and braces left by the conversion are not tokens
    }
    return truth.empty() ? 0 : truth.back();
}

// ==== KxLogiTerm =================================================================================

KxLogiTerm::KxLogiTerm() = default;
KxLogiTerm::~KxLogiTerm() = default;

// Turns the text between the brackets into a reference and notes in m_need which line value it
// depends on, if any; CalculateResult gives 0 when that value is missing. pos is the place of the
// "[".
int KxLogiTerm::ParseBracket(int64_t pos, int64_t close, int showErrors)
{
    char16_t* t = m_work.data();
    if (m_refs.Full()) {
        Message(2170, 1105, 1, 2167, true);
        return -1;
    }
    const QString inner = QString::fromUtf16(t + pos + 1, close - pos - 1);
    const ColumnRef ref = ReadColumnRef(inner, true, 5);
    if (ref.error) {
        Message(2170, 1105, 1, ref.error, showErrors);
        return -1;
    }
    if (ref.needIndex >= 0)
        m_need[ref.needIndex] = 1;
    m_refs.Add(ref, t, pos, std::min(close + 1, m_length));
    return 1;
}

// The order of the steps matters. Folding comes first, or ParseConstants would look up "UND" as a
// function; CheckBadChars waits until the operands have shrunk to letters; CheckFinal evaluates
// the term and so needs it converted. After a failure m_valid is still 0, so later calculations
// give 0 too.
int KxLogiTerm::SetTerm(const QString& term, int showErrors)
{
    // A result remembered for the previous term must not answer for this one.
    m_lineResult = -1;
    if (!PrepareTerm(term))
        return 0;
    EqualizeIdiomatics(true, false);
    if (ParseConstants(showErrors) < 0)
        return 0;
    if (!CheckBadChars(true, showErrors))
        return 0;
    // Unlike the steps before it, MakeRPN reports failure by a nonzero result.
    if (MakeRPN(m_work.data(), 0, m_length - 1))
        return Message(2170, 1085, 1, 2171, showErrors);
    // Allows EvaluateRelation to widen references during the trial, so the widening happens only
    // when showErrors is set.
    m_trial = showErrors ? 1 : 0;
    const int result = CheckFinal(showErrors);
    m_trial = 0;
    return result;
}

// Checks the counts and ranges, then evaluates the term once on made-up fields. The result of that
// walk is ignored: it serves message 2172 and the widening in EvaluateRelation, and the term stays
// valid even when the message was shown.
int KxLogiTerm::CheckFinal(int showErrors)
{
    if (RelationBalance(true) != 0)
        return Message(2170, 1085, 1, 2169, showErrors);
    for (int64_t r = 0; r < m_refs.count; ++r) {
        const int64_t from = m_refs.from[r];
        const int64_t to = m_refs.to[r];
        // A negative start, down to -4, is accepted only with an end of 0. With an end above 0 the
        // start must not lie behind it: from 5 and to 3 fail.
        if (from < -4 || to < 0 || (to > 0 && (from < 0 || from > to)))
            return Message(2170, 1085, 0, 2170, showErrors);
    }
    // Has to precede the trial, since CalculateResult returns 0 at once for a term that is not
    // valid.
    m_valid = 1;
    // The trial fields need not be wider than the term: none of its constants is longer, so the widening
    // sees the same, and a reference to columns 1 to 10^12 does not ask for terabytes.
    const int64_t widest = static_cast<int64_t>(std::max<size_t>(m_typed.size(), m_work.size())) + 1;
    QStringList fields;
    // Columns 1 to 3 give the field "111", and an end one before the start gives an empty field.
    for (int64_t r = 0; r < m_refs.count; ++r)
        fields.append(QString(std::clamp<int64_t>(m_refs.to[r] - m_refs.from[r], -1, widest - 1) + 1, u'1'));
    // Ones pass all the tests on needed line values, so the trial reaches the walk.
    const int64_t ones[5] = {1, 1, 1, 1, 1};
    CalculateResult(fields, ones, showErrors);
    return 1;
}

int KxLogiTerm::CalculateResult(const QStringList& fields, const int64_t* lineValues, int showErrors)
{
    if (!m_valid)
        return 0;
    static const int64_t kMissing[5] = {-1, -1, -1, -1, -1};
    const int64_t* lv = lineValues ? lineValues : kMissing;
    // Without line values all five count as -1, so a term that needs one of them gives 0. The
    // first must be above 0, while 0 is enough for the others.
    if ((m_need[0] && lv[0] <= 0) || (m_need[1] && lv[1] < 0) || (m_need[2] && lv[2] < 0)
        || (m_need[3] && lv[3] < 0) || (m_need[4] && lv[4] < 0))
        return 0;
    // ReferenceSlot and EvaluateRelation reach the caller's data through these pointers during the
    // walk; nothing is copied, so they are reset before the result is returned.
    m_fields = &fields;
    m_lineValues = lv;
    const int result = Walk(showErrors, true);
    m_fields = nullptr;
    m_lineValues = nullptr;
    return result;
}

int KxLogiTerm::CalculateResult(const char16_t* line, const int64_t* lineValues, int showErrors)
{
    // A null line is evaluated like an empty one.
    return CalculateResult(line ? QString::fromUtf16(line) : QString(), lineValues, showErrors);
}

int KxLogiTerm::CalculateResult(const QString& line, const int64_t* lineValues, int showErrors)
{
    if (HasDifferentRow())
        return 0;
    // StrLen of the line: up to its last character above the blank before the first zero character, found from
    // the end, since a record's fields are mostly shorter than its blank-padded width.
    const qsizetype zero = line.indexOf(QChar(0));
    int64_t significant = zero < 0 ? line.size() : zero;
    // "AB" followed by blanks gives 2, so references to columns behind it get empty fields.
    while (significant > 0 && line.at(significant - 1).unicode() <= u' ')
        --significant;
    // A reader evaluates its condition for every record, whose referenced columns mostly hold what they held in
    // the record before: the result depends on the fields alone, so the same fields give it again.
    const bool reusable = !lineValues && !showErrors;
    if (reusable && m_lineResult >= 0 && HoldsLineFields(line, significant))
        return m_lineResult;
    // The fields keep their buffers from line to line.
    m_lineResult = -1;
    m_lineFields.resize(m_refs.count);
    for (int64_t r = 0; r < m_refs.count; ++r) {
        const auto [first, count] = LineFieldSpan(r, significant);
        QString& field = m_lineFields[r];
        // A buffer shared with another string would be copied by the resize only to be
        // overwritten; an empty string avoids that copy.
        if (!field.isDetached())
            field = QString();
        field.resize(count);
        std::copy_n(line.constData() + first, count, field.data());
    }
    const int result = CalculateResult(m_lineFields, lineValues, showErrors);
    // With line values or messages the result depends on more than the fields, so -1 is stored and
    // the next line is evaluated in full.
    m_lineResult = reusable ? result : -1;
    return result;
}

// Gives the start, counted from 0, and the length of a reference's text within the line. Columns 3
// to 8 of a line with 5 significant characters give start 2 and length 3. A reference without
// columns (from not above 0), or one that begins behind the text, gives 0 and 0, so the start
// never points outside the line.
std::pair<qsizetype, qsizetype> KxLogiTerm::LineFieldSpan(int64_t r, int64_t significant) const
{
    const int64_t from = m_refs.from[r];
    const int64_t last = from > 0 ? std::min(m_refs.to[r], significant) : 0;
    const qsizetype count = from > 0 && last >= from ? static_cast<qsizetype>(last - from + 1) : 0;
    return {count > 0 ? static_cast<qsizetype>(from - 1) : 0, count};
}

// Compares the columns with the fields kept from the last evaluated line, using the same spans
// that filled them. The number of fields is checked first, since m_lineFields is empty before the
// first line and may stem from another term.
bool KxLogiTerm::HoldsLineFields(const QString& line, int64_t significant) const
{
    if (m_lineFields.size() != m_refs.count)
        return false;
    for (int64_t r = 0; r < m_refs.count; ++r) {
        const auto [first, count] = LineFieldSpan(r, significant);
        const QString& field = m_lineFields[r];
        if (field.size() != count ||
            !std::equal(field.constData(), field.constData() + count, line.constData() + first))
            return false;
    }
    return true;
}

void KxLogiTerm::ReferenceSlot(int r, Slot& slot)
{
    // Kind 0 marks a reference, and p0 holds its index in m_refs. The value is there for numeric
    // use; the text is fetched by EvaluateRelation only when a text comparison needs it.
    slot.kind = 0;
    slot.p0 = r;
    slot.value = m_refs.Value(r, m_fields, m_lineValues, "KxLogiTerm::CalculateResult");
}

namespace
{
/// Compares the field with the constant over the constant's length n by character codes, the
/// field's missing characters counting as 0 (wcsncmp): -1, 0 or 1.
int CompareOver(const QString& field, const QString& constant)
{
    const qsizetype n = constant.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = i < field.size() ? field.at(i).unicode() : 0;
        const char16_t b = constant.at(i).unicode();
        if (a != b)
            return a < b ? -1 : 1;
        // Both texts have a zero character here, which ends the comparison as equal.
        if (a == 0)
            break;
    }
    return 0;
}

// Turns a search or comparison into the outcome of relation r. When nothing was found, only the
// two negated relations hold, whatever cmp is.
bool FromComparison(int r, bool found, int cmp)
{
    if (!found)
        return r == KxLogiTermBase::kRelNotEqual || r == KxLogiTermBase::kRelNotContains;
    switch (r) {
    case KxLogiTermBase::kRelEqual:
    case KxLogiTermBase::kRelContains: return cmp == 0;
    case KxLogiTermBase::kRelNotEqual:
    case KxLogiTermBase::kRelNotContains: return cmp != 0;
    case KxLogiTermBase::kRelLess: return cmp < 0;
    case KxLogiTermBase::kRelGreater: return cmp > 0;
    case KxLogiTermBase::kRelLessEqual: return cmp <= 0;
    case KxLogiTermBase::kRelGreaterEqual: return cmp >= 0;
    default: return false;
    }
}
} // namespace

// Numbers are settled first, by value. For texts the operands are arranged so that a constant
// stands on the right, and then the kind of the constant chooses the comparison: two references
// against each other, a search for kind 3 or for a number after "$=" and "$#", and an exact
// comparison for kind 2.
int KxLogiTerm::EvaluateRelation(int r, const Slot& first, const Slot& second)
{
    Slot s0 = first;
    Slot s1 = second;
    const auto isNumber = [](const Slot& s) { return s.kind == 0 || s.kind == 1; };
    // The contains relations must have codes above kRelGreaterEqual: they go on to the text
    // comparison even between two numbers.
    if (isNumber(s0) && isNumber(s1) && r <= kRelGreaterEqual)
        return NumericRelation(r, s0.value, s1.value);
    // A number constant against a text constant has no outcome.
    if ((s0.kind == 1 && s1.kind >= 2) || (s0.kind >= 2 && s1.kind == 1))
        return 0;
    // The constant goes to the right.
    if (s0.kind >= 2 || (s0.kind == 1 && s1.kind == 0)) {
        std::swap(s0, s1);
        // Exchanging the operands alone would reverse the meaning: 'B' < [1] has to become [1] >
        // 'B'.
        r = SwappedRelation(r);
    }
    const auto fieldOf = [this](const Slot& s) -> QString {
        if (s.kind != 0)
            return SlotText(s);
        // A reference without columns stands for a line value and has no text.
        if (m_refs.from[s.p0] <= 0)
            return QString();
        // The caller passed fewer fields than the term has references; stopping here avoids
        // reading past the list.
        if (!m_fields || s.p0 >= m_fields->size())
            throw kx::InvalidArgument("KxLogiTerm::CalculateResult: no field for a reference");
        return m_fields->at(s.p0);
    };
    const QString left = fieldOf(s0);

    if (s0.kind == 0 && s1.kind == 0) { // two references: only $= and $# come here
        const QString right = fieldOf(s1);
        bool holds;
        // The shorter field is sought in the longer one, on whichever side it stands: "AB" and
        // "XABY" satisfy "$=" both ways round. Fields of equal length must be the same.
        if (left.size() == right.size())
            holds = left == right;
        else if (left.size() < right.size())
            holds = StrFind(right, left, 1, 0, 0, nullptr) >= 0;
        else
            holds = StrFind(left, right, 1, 0, 0, nullptr) >= 0;
        if (r == kRelContains)
            return holds;
        if (r == kRelNotContains)
            return !holds;
        return 0;
    }

    const QString constant = SlotText(s1);
    // A reference narrower than its constant could never hold the whole text, so the trial widens
    // it for good: column 3 against 'ABC' becomes columns 3 to 5.
    if (m_trial && s0.kind == 0) {
        const int64_t i = s0.p0;
        if (m_refs.from[i] > 0 && m_refs.from[i] <= m_refs.to[i] && left.size() < constant.size()) {
            // The widened end stays within the numbers a column can have, however far the field starts.
            const int64_t room = std::numeric_limits<int64_t>::max() - m_refs.from[i];
            // A "*" in a double-quoted text may stand for more characters than it takes up, so ten
            // further columns are added: column 3 against "A*C" becomes 3 to 15.
            const int64_t wider = constant.size() - 1 + (s1.kind == 3 && constant.contains(u'*') ? 10 : 0);
            m_refs.to[i] = m_refs.from[i] + std::min(wider, room);
        }
    }

    if (s1.kind == 3 || (s1.kind == 1 && (r == kRelContains || r == kRelNotContains))) {
        // An empty field counts as not found without a search, so "#" and "$#" hold for it. Order
        // relations have no meaning for a search and give 0.
        const bool found = !left.isEmpty() && StrFind(left, constant, 0, 1, 0, nullptr) >= 0;
        if (r == kRelEqual || r == kRelContains)
            return found;
        if (r == kRelNotEqual || r == kRelNotContains)
            return !found;
        return 0;
    }

    // Single-quoted text, exact and case-sensitive over the constant's length.
    if (left.isEmpty())
        return FromComparison(r, false, 0);
    if (left.size() > constant.size()) {
        // The constant is sought in the wider field; where it stands the field equals it, and a field
        // without it is only unequal (no order).
        const bool found = StrFind(left, constant, 1, 0, 0, nullptr) >= 0;
        return FromComparison(r, found, 0);
    }
    // Here the field is no longer than the constant: "A" against 'AB' differs at the second
    // character, 0 against B, so "<" holds.
    return FromComparison(r, true, CompareOver(left, constant));
}

// ==== TextTerm ===================================================================================

TextTerm::TextTerm() = default;

TextTerm::~TextTerm()
{
    if (TraceOn())
        TraceLine(QStringLiteral("~TextTerm-Destructor:"));
}

// Accepts either a column range in brackets, which GetTextString cuts from each line, or a fixed
// text, which is stored in m_text at once. m_lastColumn tells the two apart later: it stays 0 for
// a fixed text.
int TextTerm::SetTerm(const QString& term, int showErrors)
{
    m_valid = 0;
    m_firstIndex = 0;
    m_lastColumn = 0;
    m_buffer = term.toStdU16String();
    bool any = false;
    for (const QChar c : term)
        if (c.unicode() > 32)
            any = true;
    if (!any) {
        if (showErrors)
            ShowMessage(2170, 1085, 0, 2160);
        return 0;
    }
    if (!CheckBrackets(m_buffer.data(), static_cast<int64_t>(m_buffer.size()), 1, showErrors))
        return 0;
    const qsizetype open = term.indexOf(u'[');
    if (open >= 0) {
        qsizetype close = term.indexOf(u']', open + 1);
        if (close < 0)
            close = term.size();
        const QString inner = term.mid(open + 1, close - open - 1);
        qsizetype sep = -1;
        for (qsizetype i = 0; i < inner.size(); ++i)
            if (inner.at(i) == u'-' || inner.at(i) == u',') {
                sep = i;
                break;
            }
        const auto readInt = [](const QString& s) -> int64_t {
            return s.isEmpty() ? 0 : GetInt(KxBuffer(s), 0, s.size(), nullptr);
        };
        if (sep < 0) {
            const int64_t n = readInt(inner);
            // The start is kept counted from 0 and the end counted from 1, which together form a
            // half-open range: "[4]" gives 3 and 4, "[3-5]" gives 2 and 5.
            m_firstIndex = n - 1;
            m_lastColumn = n;
        } else {
            m_firstIndex = readInt(inner.left(sep)) - 1;
            m_lastColumn = readInt(inner.mid(sep + 1));
        }
    } else {
        qsizetype last = -1;
        // The last quote in the term decides which quote character encloses the text; the other
        // kind may then occur inside it.
        for (qsizetype i = term.size() - 1; i >= 0; --i)
            if (term.at(i) == u'\'' || term.at(i) == u'"') {
                last = i;
                break;
            }
        if (last >= 0) {
            const qsizetype first = term.indexOf(term.at(last));
            // A single quote character without a partner makes first equal to last and gives an
            // empty text.
            m_text = first < last ? term.mid(first + 1, last - first - 1) : QString();
        } else {
            m_text = term;
        }
    }
    m_valid = 1;
    return 1;
}

// Returns the fixed text, or the columns cut from the line. The cut text is stored in m_text, so a
// later call with a null line returns the text of the line before.
QString TextTerm::GetTextString(const char16_t* line)
{
    if (!m_valid) {
        if (TraceOn())
            TraceLine(QStringLiteral("TextTerm::GetTextString: WARNING! Called without beeing verified"));
        return m_text;
    }
    if (m_lastColumn <= 0)
        return m_text;
    if (!line) {
        if (TraceOn())
            TraceLine(QStringLiteral("TextTerm::GetTextString: WARNING! Called without any LineText which is needed"));
        return m_text;
    }
    const QString text = QString::fromUtf16(line);
    // A range without a start, such as "[-5]", has a first index of -1 and begins at the first
    // column.
    const int64_t first = std::max<int64_t>(m_firstIndex, 0);
    const int64_t last = std::min<int64_t>(m_lastColumn, text.size());
    // A line that ends within the range gives the part it has, and one that ends before the range
    // gives an empty text.
    m_text = last > first ? text.mid(first, last - first) : QString();
    return m_text;
}
