/*
 * Strips blanks and line marks from a code text and remembers per code, across calls, whether its
 * line is open. The two members run parallel: a code's index in the list is its index in the
 * flags.
 */
#include "rawconv/KxLssLines.h"

#include "objects/KxObjectTypes.h"

void KxLssLines::GetLineInfo(const QString& codeText, tag_LINEINFO& info, KxObjectTypes* types)
{
    KxObjectTypes::ResetLineInfo(&info);
    QString code;
    enum class Mark { None, Open, Close } mark = Mark::None;
    for (const QChar c : codeText) {
        if (c.unicode() <= 32)
            continue;
        // The code read so far decides: ".A1" opens and yields "-A1", "A1." closes and yields
        // "A1".
        if (c == u'.' || c == u'@')
            mark = code.isEmpty() ? Mark::Open : Mark::Close;
        else
            code += c;
    }
    if (code.isEmpty())
        return;
    qsizetype index = m_codes.indexOf(code);
    if (index < 0) {
        m_codes.append(code);
        m_open.push_back(0);
        index = m_codes.size() - 1;
    }
    info.pObjType = types ? types->GetObjectType(code, 1, 1) : nullptr;
    unsigned& open = m_open[static_cast<size_t>(index)];
    if (mark == Mark::Open)
        open = 1;
    else if (mark == Mark::Close)
        open = 0;
    info.lineCode = open == 1 && mark != Mark::Close ? u'-' + code : code;
}

void KxLssLines::ResetLines()
{
    std::fill(m_open.begin(), m_open.end(), 0u);
}
