// KxMathTerm.

#include "utilities/KxMathTerm.h"

#include "platform/KxFormat.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <cmath>
#include <vector>

KxMathTerm::KxMathTerm() = default;

KxMathTerm::~KxMathTerm()
{
    if (TraceOn())
        TraceLine(QStringLiteral("MathTerm-Destructor:"));
}

int KxMathTerm::Fail(unsigned help, unsigned picture, unsigned flags, unsigned message, int showErrors)
{
    if (showErrors) {
        const QString argument = TermForMessage(m_typed);
        ShowMessage(help, picture, flags, message, &argument);
    }
    return 0;
}

int KxMathTerm::SetTerm(const QString& term, int keepBraces, int showErrors)
{
    m_valid = 0;
    m_need.fill(0);
    m_refs.count = 0;
    m_minLineLength = 0;
    m_maxWidth = 0;
    m_typed = term;

    // 1. Characters above the blank, upper case.
    m_work.clear();
    m_work.reserve(static_cast<size_t>(term.size()) + 1);
    for (const QChar c : term)
        if (c.unicode() > 32)
            m_work.push_back(ToUpper(c.unicode()));
    m_length = static_cast<int64_t>(m_work.size());
    char16_t* t = m_work.data();
    const int64_t n = m_length;

    // 2. Nothing typed.
    if (n == 0) {
        if (showErrors)
            ShowMessage(2160, 1085, 0, 2160);
        return 0;
    }
    // 3. A leading "=" and a trailing ";" are ignored.
    if (t[0] == u'=')
        t[0] = u' ';
    if (t[n - 1] == u';')
        t[n - 1] = u' ';
    // 4. Brackets.
    if (!CheckBrackets(t, n, 0, showErrors))
        return 0;
    // 5. Folding.
    for (int64_t i = 0; i < n; ++i) {
        char16_t& c = t[i];
        if (c == u',')
            c = u'.';
        else if (c == u':')
            c = u'/';
        else if (c == u'*' && i + 1 < n && t[i + 1] == u'*') {
            c = u'^';
            t[i + 1] = u' ';
        } else if (!keepBraces && c == u'{')
            c = u'(';
        else if (!keepBraces && c == u'}')
            c = u')';
    }
    // 6. Tokens: numbers, function names, references.
    int64_t constants = 0;
    int64_t i = 0;
    while (i < n) {
        bool advanced = false;
        if ((t[i] >= u'0' && t[i] <= u'9') || t[i] == u'.') {
            const int64_t end = NumberEnd(t, i, n);
            if (constants >= kMaxItems)
                return Fail(2160, 1105, 1, 2166, showErrors);
            m_constants[constants] = GetDoubleExp(t, i, end - i, 1, nullptr);
            for (int64_t k = i; k < end; ++k)
                t[k] = u' ';
            t[i] = static_cast<char16_t>(u'a' + constants);
            ++constants;
            i = end;
            advanced = true;
        }
        if (i < n && t[i] >= u'A' && t[i] <= u'Z') {
            const int64_t end = LetterRunEnd(t, i, n);
            const int code = FunctionCode(t + i, end - i);
            if (!code)
                return Fail(2160, 1085, 0, 2168, showErrors);
            for (int64_t k = i; k < end; ++k)
                t[k] = u' ';
            t[i] = static_cast<char16_t>(code);
            i = end;
            advanced = true;
        }
        if (i < n && t[i] == u'[') {
            int64_t close = i + 1;
            while (close < n && t[close] != u']')
                ++close;
            if (m_refs.Full())
                return Fail(2160, 1105, 1, 2167, showErrors);
            const QString inner = QString::fromUtf16(t + i + 1, close - i - 1);
            const ColumnRef ref = ReadColumnRef(inner, true, 5);
            if (ref.error)
                return Fail(2160, 1105, 1, ref.error, showErrors);
            if (ref.needIndex >= 0)
                m_need[ref.needIndex] = 1;
            const int64_t end = std::min(close + 1, n);
            m_refs.Add(ref, t, i, end);
            i = end;
            advanced = true;
        }
        if (!advanced)
            ++i;
    }
    // 7. Character check.
    for (int64_t k = 0; k < n; ++k) {
        const char16_t c = t[k];
        const bool ok = c <= 13 || c == u' ' || c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'^'
                        || c == u'%' || c == u'(' || c == u')' || (c >= u'A' && c <= u'Z')
                        || (c >= u'a' && c <= u'z');
        if (!ok)
            return Fail(2160, 1085, 0, 2168, showErrors);
    }
    // 8. Reverse Polish order.
    if (MakeRPN(t, 0, n - 1))
        return Fail(2160, 1085, 1, 2171, showErrors);
    // 9. Operand count.
    int64_t count = -1;
    for (int64_t k = 0; k < n; ++k) {
        const char16_t c = t[k];
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            ++count;
        else if (c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'^' || c == u'%')
            --count;
    }
    if (count != 0) {
        if (TraceOn())
            TraceLine(kxw::Format(QStringLiteral("KxMathTerm.SetTerm: Term=%s (Stack-Order failed)"), m_typed));
        return Fail(2160, 1085, 1, 2169, showErrors);
    }
    // 10. Ranges.
    for (int64_t r = 0; r < m_refs.count; ++r) {
        const int64_t from = m_refs.from[r];
        const int64_t to = m_refs.to[r];
        if (from < -4 || to < 0 || (to > 0 && (from <= 0 || from > to))) {
            if (TraceOn())
                TraceLine(kxw::Format(QStringLiteral("MathTerm.SetTerm: Term=%s (From=%Id-To=%Id failed)"),
                                      m_typed, from, to));
            return Fail(2160, 1085, 0, 2170, showErrors);
        }
    }
    // 11. Widths.
    for (int64_t r = 0; r < m_refs.count; ++r) {
        m_minLineLength = std::max(m_minLineLength, m_refs.to[r]);
        if (m_refs.from[r] > 0)
            m_maxWidth = std::max(m_maxWidth, m_refs.to[r] - m_refs.from[r] + 1);
    }
    m_valid = 1;
    return 1;
}

double KxMathTerm::CalculateResult(const QStringList& fields, const int64_t* lineValues, int* error, int showErrors,
                                   int forceGon)
{
    if (!m_valid)
        return 0.0;
    static const int64_t kMissing[5] = {-1, -1, -1, -1, -1};
    const int64_t* lv = lineValues ? lineValues : kMissing;
    if ((m_need[0] && lv[0] <= 0) || (m_need[1] && lv[1] < 0) || (m_need[2] && lv[2] < 0)
        || (m_need[3] && lv[3] < 0) || (m_need[4] && lv[4] < 0))
        return 0.0;
    const double factor = forceGon ? kFactorGon : AngleFactor(m_angleUnit);

    std::vector<double> stack;
    stack.reserve(16);
    const auto pop = [&stack]() {
        if (stack.empty())
            return std::nan("");
        const double v = stack.back();
        stack.pop_back();
        return v;
    };
    for (int64_t k = 0; k < m_length; ++k) {
        const char16_t c = m_work[k];
        if (c == u' ')
            continue;
        if (c >= u'a' && c <= u'z') {
            stack.push_back(m_constants[c - u'a']);
        } else if (c >= u'A' && c <= u'Z') {
            stack.push_back(m_refs.Value(c - u'A', &fields, lv, "KxMathTerm::CalculateResult"));
        } else if (c >= 1 && c <= 13) {
            stack.push_back(ApplyFunction(c, pop(), factor));
        } else if (c == u'~') {
            stack.push_back(-pop());
        } else {
            const double b = pop();
            const double a = pop();
            stack.push_back(ApplyOperator(c, a, b));
        }
    }
    const double result = stack.empty() ? std::nan("") : stack.back();
    if (!std::isfinite(result)) {
        if (showErrors)
            ShowMessage(2160, 1090, 1, 2174);
        if (error)
            *error = 1;
        return 0.0;
    }
    if (error)
        *error = 0;
    return result;
}

double KxMathTerm::CalculateResult(const char16_t* line, const int64_t* lineValues, int* error, int showErrors,
                                   int forceGon)
{
    if (!line)
        return CalculateLine(QString(), false, lineValues, error, showErrors, forceGon);
    return CalculateLine(QString::fromUtf16(line), true, lineValues, error, showErrors, forceGon);
}

double KxMathTerm::CalculateResult(const QString& line, const int64_t* lineValues, int* error, int showErrors,
                                   int forceGon)
{
    return CalculateLine(line, true, lineValues, error, showErrors, forceGon);
}

double KxMathTerm::CalculateLine(const QString& line, bool hasLine, const int64_t* lineValues, int* error,
                                 int showErrors, int forceGon)
{
    if ((m_minLineLength > 0 && !hasLine) || HasDifferentRow())
        return 0.0;
    QStringList fields;
    fields.reserve(m_refs.count);
    for (int64_t r = 0; r < m_refs.count; ++r) {
        if (m_refs.from[r] > 0) {
            const int64_t width = m_refs.to[r] - m_refs.from[r] + 1;
            fields.append(width > 0 ? line.mid(m_refs.from[r] - 1, width) : QString());
        } else {
            fields.append(QString());
        }
    }
    return CalculateResult(fields, lineValues, error, showErrors, forceGon);
}

