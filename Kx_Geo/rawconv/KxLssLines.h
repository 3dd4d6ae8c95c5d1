#pragma once
// KxLssLines: the line codes of one LSS conversion. A point's code text may carry a line mark, a full stop or an
// at sign: before the code it opens a line of that code, after the code it closes it. While a line of a code is
// open, its points carry the code with a leading "-" (joined to the next point of the code); the point that
// closes the line and every point outside an open line carry the plain code.

#include <QString>
#include <QStringList>
#include <vector>

class KxObjectTypes;
struct tag_LINEINFO;

class KxLssLines
{
public:
    /// The object type (made when missing) and the line code of a measured point's code text.
    void GetLineInfo(const QString& codeText, tag_LINEINFO& info, KxObjectTypes* types);
    /// Closes every open line (at a new station); the codes are kept.
    void ResetLines();

private:
    QStringList m_codes;
    std::vector<unsigned> m_open;
};
