#include "KxRecordKeyEvent.h"

#include "KxRecordExecuteEvent.h"

#include <QFileInfo>
#include <QStringList>

namespace KxRecordKeyEventNs
{
/// The labels of the type codes 0 to 103, in code order.
const char* const kLabels =
    "End of entries|Ins / Ovr|Column selection|Line indentation|Column input assistance|Mark modified lin"
    "es|Copy+Append|Cut+Append|Goto matching bracket|Select until matching bracket|Goto file end|Line dow"
    "n|Goto line end|Goto line start|Goto left|Goto right|Goto file top|Line up|Goto start of previous wo"
    "rd|Goto start of next word|CHARACTER|Backspace|Char-delete|Tab to left|Tab|Set / Remove bookmark|Got"
    "o next bookmark|Goto previous bookmark|Remove all bookmarks|Insert date|Insert time|Insert new line|"
    "New line before|Delete line|Cut line tail|Copy|Cut|Paste|Select to start of previous word|Select to "
    "start of next word|Select to bottom|Select down|Select to line end|Select to line start|Select to le"
    "ft|Line mark on / off|||Select to right|Select up|Select to top of file|Select to next bookmark|Sele"
    "ct to previous bookmark|Select to next marked line|Select to previous marked line|Goto next marked l"
    "ine|Goto previous marked line|Page break|Clear selection|Delete marked lines|Remove line markings|In"
    "vert line markings|Cut marked lines|Copy marked lines|Move marked lines to the end of the Clipboard|"
    "Copy marked lines to the end of the Clipboard|Delete Clipboard contents|Goto end of previous word|Go"
    "to end of next word|Select to end of previous word|Select to end of next word|Insert file name witho"
    "ut path|Insert file name with path|Sub-macro|Upper / Lowercase|Unix line end|Overwrite blanks|Trunca"
    "te lines|Extend lines|Leading zeros|Tab to blanks|Search|Search and replace - Standard|Binary charac"
    "ter|Extended character|Align column|Search and replace - by table|Write column|Format numeric column"
    "|Sort lines|Restructure lines|Manipulate lines|Arrange in columns|Mark lines|Compare two consecutive"
    " lines|Calculate numeric column|Sum of column|Insert lines|Goto line|Select block or column|Goto mar"
    "ked line|Tab pos.|Pack columns|Convert column";
} // namespace KxRecordKeyEventNs

KxRecordKeyEvent::KxRecordKeyEvent(std::uint8_t type, std::uint16_t value) : m_Value(value)
{
    m_Type = type;
}

QString KxRecordKeyEvent::Format()
{
    QString line = QStringLiteral("%1+%2").arg(int(m_Type)).arg(int(m_Value));
    AddRemark(line);
    return line;
}

void KxRecordKeyEvent::CopyTo(KxRecordEvent& event) const
{
    event.m_Type = m_Type;
    if (auto* target = dynamic_cast<KxRecordKeyEvent*>(&event))
        target->m_Value = m_Value;
    KxRecordEvent::CopyTo(event);
}

QString KxRecordKeyEvent::DisplayText() const
{
    if (m_Value < 32)
        return QStringLiteral("<#%1>").arg(int(m_Value));
    return QString(QChar(m_Value));
}

QString KxRecordKeyEvent::Label(std::uint8_t code)
{
    static const QStringList labels = QString::fromLatin1(KxRecordKeyEventNs::kLabels).split(QLatin1Char('|'));
    return labels.value(code);
}

QString KxRecordKeyEvent::StepText(const KxRecordEvent& step)
{
    if (const auto* sub = dynamic_cast<const KxRecordExecuteEvent*>(&step))
        return QStringLiteral("-> ") + QFileInfo(sub->GetPath()).fileName();
    const auto* plain = dynamic_cast<const KxRecordKeyEvent*>(&step);
    if (!plain || step.m_Type != kCharacter)
        return Label(step.m_Type);
    return Label(kCharacter) + QStringLiteral(" (") + plain->DisplayText() + QLatin1Char(')');
}
