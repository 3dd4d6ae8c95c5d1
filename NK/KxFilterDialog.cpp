/*
 * Shows and keeps the list of file patterns that decides which files open in the editor. The
 * dialog and MatchesFile share no object: the edit is filled from the program's persistence when
 * the dialog is made, OK writes it back, and each match reads the stored list anew. A change
 * therefore counts from the next match after OK, and Cancel leaves the stored list as it was.
 */
#include "KxFilterDialog.h"

#include "files/KxFileFilter.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kxfilterdialog
{
KxPersistence* Persist()
{
    return KxWinApp::Current() ? KxWinApp::Current()->GetPersist() : nullptr;
}
} // namespace kxfilterdialog

KxFilterDialog::KxFilterDialog(QWidget* parent) : QDialog(parent), m_pEdit(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Launch File with"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Double-clicking a filename opens the file using the program associated "
                                           "with the file extension.\n\nAlways open the following file types with "
                                           "TAVERO:"),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addWidget(m_pEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &KxFilterDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &KxFilterDialog::reject);
    layout->addWidget(buttons);
    m_pEdit->setText(LoadList());
    resize(420, sizeHint().height());
}

QString KxFilterDialog::LoadList()
{
    // The default goes in before the load, so without a store the caller still gets a usable list.
    QString list = QString::fromLatin1(kDefaultList);
    if (KxPersistence* persist = kxfilterdialog::Persist())
        persist->LoadKey(1, QStringLiteral("FilterDialog"), QStringLiteral("FILTER"), &list);
    return list;
}

void KxFilterDialog::accept()
{
    QString list = m_pEdit->text().trimmed();
    // The text is trimmed first, so blanks alone count as empty. Returning before QDialog::accept
    // stores nothing; a second OK would store the "*.*" put here.
    if (list.isEmpty()) {
        QApplication::beep();
        m_pEdit->setText(QStringLiteral("*.*"));
        return;
    }
    if (KxPersistence* persist = kxfilterdialog::Persist())
        persist->SaveKey(1, QStringLiteral("FilterDialog"), QStringLiteral("FILTER"), &list);
    QDialog::accept();
}

int KxFilterDialog::MatchesFile(const QString& fileName)
{
    // This default filter only lends its delimiters to AddWildcard; the match itself uses the
    // second filter.
    const KxFileFilter delimiters;
    const QString wildcards = KxFileFilter::AddWildcard(LoadList(), delimiters.GetDelimiters(), 0);
    const KxFileFilter filter(wildcards.isEmpty() ? QStringLiteral("*.*") : wildcards);
    return filter.MatchFile(fileName);
}
