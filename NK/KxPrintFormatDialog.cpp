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
QString HelpText(int type)
{
    const QString last = QStringLiteral("\n\nThe last line serves as a format definition and will not be printed.");
    switch (type) {
    case 4:
        return QStringLiteral("The profile headings will appear on each printed page, directly after the header lines.")
               + last;
    case 5:
        return QStringLiteral("The station headings will appear on each printed page, directly after the header lines.")
               + last;
    case 6:
        return QStringLiteral(
                   "The reference point headings will appear on each printed page, directly after the header lines.")
               + last;
    default:
        return QStringLiteral(
                   "The coordinate table headings will appear on each printed page, directly after the header lines.")
               + last;
    }
}
} // namespace KxPrintFormatDialogNs

KxPrintFormatDialog::KxPrintFormatDialog(int type, const QString& typeName, KxFeedback& feedback, QWidget* parent)
    : QDialog(parent), m_Format(type), m_Feedback(feedback)
{
    setWindowTitle(QStringLiteral("Page Header and Output Format"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(typeName, this));
    auto* help = new QLabel(KxPrintFormatDialogNs::HelpText(type), this);
    help->setWordWrap(true);
    layout->addWidget(help);
    m_pEditor = new QPlainTextEdit(this);
    m_pEditor->setFont(QFont(QStringLiteral("Courier New"), 9));
    m_pEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pEditor->setTabChangesFocus(true);
    QString text;
    for (int i = 0; i < m_Format.GetTitleLineCount(); ++i)
        text += m_Format.GetTitleLine(i) + u'\n';
    text += m_Format.GetFormatLine() + u'\n';
    m_pEditor->setPlainText(text);
    layout->addWidget(m_pEditor, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 360);
}

void KxPrintFormatDialog::accept()
{
    QStringList lines = m_pEditor->toPlainText().split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        m_Feedback.Ask(QStringLiteral("PrntDlgs"), 31870, 1085, 1, nk::Text(nk::kNoFormatLine));
        return;
    }
    m_Format.SetFormatLine(lines.takeLast());
    m_Format.SetTitleLines(lines);
    m_Format.SaveSettings();
    QDialog::accept();
}
