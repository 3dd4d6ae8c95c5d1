// KxPrintFormatDialog: editing the title lines and the format line of a data-file type.

#include "KxPrintFormatDialog.h"

#include "NkTexts.h"
#include "utilities/KxFeedback.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace KxPrintFormatDialogNs
{
// Types without a case of their own, for example 1 or 7, get the coordinate headings text through
// the default branch.
unsigned HelpTextNumber(int type)
{
    switch (type) {
    case 4:
        return nk::kHelpProfileHeadings;
    case 5:
        return nk::kHelpStationHeadings;
    case 6:
        return nk::kHelpReferencePointHeadings;
    default:
        return nk::kHelpCoordinateHeadings;
    }
}
} // namespace KxPrintFormatDialogNs

// The dialog holds its own KxPrintFormat for the type, so edits live only in the editor until
// accept() passes them on.
KxPrintFormatDialog::KxPrintFormatDialog(int type, const QString& typeName, KxFeedback& feedback, QWidget* parent)
    : QDialog(parent), m_Format(type), m_Feedback(feedback)
{
    setWindowTitle(nk::Text(nk::kFormatDialogTitle));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(typeName, this));
    auto* help = new QLabel(nk::Text(KxPrintFormatDialogNs::HelpTextNumber(type)), this);
    help->setWordWrap(true);
    layout->addWidget(help);
    m_pEditor = new QPlainTextEdit(this);
    m_pEditor->setFont(QFont(QStringLiteral("Courier New"), 9));
    m_pEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pEditor->setTabChangesFocus(true);
    // Two title lines and a format line give three editor lines plus a final line break; accept()
    // drops the empty line this leaves.
    QString text;
    for (int i = 0; i < m_Format.GetTitleLineCount(); ++i)
        text += m_Format.GetTitleLine(i) + u'\n';
    text += m_Format.GetFormatLine() + u'\n';
    m_pEditor->setPlainText(text);
    layout->addWidget(m_pEditor, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // QDialog::accept is virtual, so the OK button reaches the override below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 360);
}

void KxPrintFormatDialog::accept()
{
    QStringList lines = m_pEditor->toPlainText().split(u'\n');
    // Empty lines at the end must not count as the format line: "A", "", "B", "" becomes "A", "",
    // "B", with B as the format. Empty lines between titles stay.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        m_Feedback.Ask(QStringLiteral("PrntDlgs"), 31870, 1085, 1, nk::Text(nk::kNoFormatLine));
        return;
    }
    // takeLast() also removes the format line from the list, so it has to run before the rest is
    // passed on as titles.
    m_Format.SetFormatLine(lines.takeLast());
    m_Format.SetTitleLines(lines);
    m_Format.SaveSettings();
    QDialog::accept();
}
