/*
 * Splits a "|"-separated button record into edit fields and joins them again when the user
 * confirms. The constructor fills the fields, UpdateStates keeps OK in step with path and title,
 * and accept checks the program before it builds m_Record. Until accept succeeds m_Record is
 * empty, so it should be read after an accepted dialog. The icon field shows a marker text in
 * place of an empty icon, and the constructor, OnIcon and accept have to agree on that text.
 */
#include "CMyAppDlg.h"

#include "NkTexts.h"
#include "files/KxFileAPI.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kxmyappdlg
{
// Shown in the icon field and compared with its content, so the same string is both label and
// marker.
const QString kFromExecutable = nk::Text(nk::kFromExecutable);
} // namespace kxmyappdlg

CMyAppDlg::CMyAppDlg(const QString& record, QWidget* parent)
    : QDialog(parent), m_Cell(StrPart(record, 4, u'|')), m_pPath(new QLineEdit(this)), m_pTitle(new QLineEdit(this)),
      m_pIcon(new QLineEdit(this)), m_pToolTip(new QLineEdit(this)), m_pParameters(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Application Button Attributes"));
    m_pPath->setText(StrPart(record, 0, u'|'));
    m_pTitle->setText(StrPart(record, 1, u'|'));
    const QString icon = StrPart(record, 2, u'|');
    m_pIcon->setText(icon.isEmpty() ? kxmyappdlg::kFromExecutable : icon);
    m_pToolTip->setText(StrPart(record, 3, u'|'));
    // The number of separators tells a missing parameters field from an empty one: "a|b|c|d|e" has
    // four and gets "%", while "a|b|c|d|e|" has five and keeps its empty parameters.
    m_pParameters->setText(record.count(u'|') < 5 ? QStringLiteral("%") : StrPart(record, 5, u'|'));

    auto* grid = new QGridLayout;
    auto* pathButton = new QPushButton(QStringLiteral("&Path..."), this);
    auto* iconButton = new QPushButton(QStringLiteral("&Icon..."), this);
    grid->addWidget(pathButton, 0, 0);
    grid->addWidget(m_pPath, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("&Title"), this), 1, 0);
    grid->addWidget(m_pTitle, 1, 1);
    grid->addWidget(iconButton, 2, 0);
    grid->addWidget(m_pIcon, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("T&ooltip"), this), 3, 0);
    grid->addWidget(m_pToolTip, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("P&arameters"), this), 4, 0);
    grid->addWidget(m_pParameters, 4, 1);
    // Visits rows 1, 3 and 4. Rows 0 and 2 have a push button in the first column, for which the
    // cast to QLabel would be wrong.
    for (int row = 1; row < 5; row += row == 1 ? 2 : 1)
        static_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget())->setBuddy(grid->itemAtPosition(row, 1)->widget());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("\"%\" in the parameters stands for the selected files."), this));
    layout->addWidget(buttons);
    resize(520, sizeHint().height());

    connect(pathButton, &QPushButton::clicked, this, [this] { OnPath(); });
    connect(iconButton, &QPushButton::clicked, this, [this] { OnIcon(); });
    // accept is virtual, so the connection to QDialog::accept still runs the override below with
    // its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pPath, &QLineEdit::textChanged, this, [this] { UpdateStates(); });
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { UpdateStates(); });
    UpdateStates();
}

void CMyAppDlg::UpdateStates()
{
    m_pOk->setEnabled(!m_pPath->text().isEmpty() && !m_pTitle->text().isEmpty());
}

void CMyAppDlg::OnPath()
{
    const QString chosen = QFileDialog::getOpenFileName(this, nk::Text(nk::kSearchApplication), m_pPath->text(),
                                                        QStringLiteral("All files (*)"));
    if (!chosen.isEmpty())
        m_pPath->setText(chosen);
}

void CMyAppDlg::OnIcon()
{
    // The marker is no path; with it showing, the search for an icon starts at the program
    // instead.
    const QString start = m_pIcon->text() == kxmyappdlg::kFromExecutable ? m_pPath->text() : m_pIcon->text();
    const QString chosen = QFileDialog::getOpenFileName(this, nk::Text(nk::kSearchImage), start,
                                                        QStringLiteral("All files (*);;Bitmaps (*.bmp *.BMP *.png)"));
    if (!chosen.isEmpty())
        m_pIcon->setText(chosen);
}

void CMyAppDlg::accept()
{
    // The path is trimmed before the test, so one made of blanks ends here although it enables OK.
    const QString path = m_pPath->text().trimmed();
    if (path.isEmpty() || m_pTitle->text().isEmpty())
        return;
    KxFeedback& feedback = KxFeedback::Default();
    // Both checks run before m_Record is written, and a refusal leaves the dialog open with the
    // fields as typed.
    if (!KxFileAPI::IsExistingExe(path, 1, feedback))
        return;
    if (KxFileAPI::GetExecutableType(path) == 0) {
        feedback.Ask(QStringLiteral("MyAppDlg"), 31740, 1090, 0, nk::Text(nk::kNoExecutable));
        return;
    }
    QString icon = m_pIcon->text();
    if (icon == kxmyappdlg::kFromExecutable)
        icon.clear();
    // The separator of the record cannot stand in a field.
    auto field = [](const QString& text) { return QString(text).remove(u'|') + u'|'; };
    // A title "A|B" is stored as "AB|", which keeps the positions of the later fields. The result
    // has six separators, so parameters the user emptied stay empty when the record is edited
    // again.
    m_Record = field(path) + field(m_pTitle->text()) + field(icon) + field(m_pToolTip->text()) + field(m_Cell)
               + field(m_pParameters->text());
    QDialog::accept();
}
