/*
 * Both ways of making a control, the default constructor and XmlInitCharTable, go through one
 * routine, so the special bytes and the delimiter flags are set together.
 */
#include "stdfile/KxXMLCtrl.h"

namespace
{
void SetXmlCtrlFlags(KxXMLCtrl& ctrl, const std::string& white, char open, char close, char quote, char bang,
                     char escape, char newline)
{
    // Has to come first: m_table has no initial values, so bytes not named below would otherwise
    // hold undefined flags.
    ctrl.clear();
    ctrl.open = open;
    ctrl.close = close;
    ctrl.quote = quote;
    ctrl.bang = bang;
    ctrl.escape = escape;
    ctrl.newline = newline;
    // `escape` is missing here, so a backslash does not end a word of text.
    for (char c : {open, close, quote, bang, newline})
        ctrl.setDelimiter(c, true);
    for (char c : white)
        ctrl.setDelimiter(c, true);
}
} // namespace

KxXMLCtrl::KxXMLCtrl()
{
    SetXmlCtrlFlags(*this, " \t\r", '<', '>', '"', '!', '\\', '\n');
}

std::string KxXMLCtrl::flaggedBytes() const
{
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        if (m_table[value])
            bytes += static_cast<char>(value);
    return bytes;
}

void KxXMLCtrl::clear()
{
    for (bool& flag : m_table)
        flag = false;
}

KxXMLCtrl XmlInitCharTable(const std::string& white, char open, char close, char quote, char bang, char escape,
                           char newline)
{
    KxXMLCtrl ctrl;
    SetXmlCtrlFlags(ctrl, white, open, close, quote, bang, escape, newline);
    return ctrl;
}
