/*
 * Edits a copy of the folder list that lives in the list widget itself; GetFolders reads it back
 * row by row, so the caller's list stays untouched. The three buttons act on the current row, and
 * UpdateButtons enables them to suit it.
 */
#include "KxFavouritesDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

KxFavouritesDialog::KxFavouritesDialog(const QStringList& folders, QWidget* parent)
    : QDialog(parent), m_pList(new QListWidget(this)), m_pRemove(new QPushButton(QStringLiteral("&Remove"), this)),
      m_pUp(new QPushButton(QStringLiteral("Move &Up"), this)), m_pDown(new QPushButton(QStringLiteral("Move &Down"), this))
{
    setWindowTitle(QStringLiteral("Manage the list of favorites"));
    m_pList->addItems(folders);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_pRemove, m_pUp, m_pDown})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(m_pList, 1);
    row->addLayout(buttons);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pRemove, &QPushButton::clicked, this, [this] { RemoveCurrent(); });
    connect(m_pUp, &QPushButton::clicked, this, [this] { MoveCurrent(-1); });
    connect(m_pDown, &QPushButton::clicked, this, [this] { MoveCurrent(1); });
    connect(m_pList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    if (m_pList->count() > 0)
        m_pList->setCurrentRow(0);
    // An empty list never gets a current row and so sends no signal; this call disables the
    // buttons then.
    UpdateButtons();
    resize(480, 300);
}

QStringList KxFavouritesDialog::GetFolders() const
{
    QStringList folders;
    for (int i = 0; i < m_pList->count(); ++i)
        folders.append(m_pList->item(i)->text());
    return folders;
}

void KxFavouritesDialog::RemoveCurrent()
{
    const int row = m_pList->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete m_pList->takeItem(row);
    // Removing the last of three rows selects row 1; removing the only one gives -1, no current
    // row.
    m_pList->setCurrentRow(std::min(row, m_pList->count() - 1));
    UpdateButtons();
}

void KxFavouritesDialog::MoveCurrent(int step)
{
    const int row = m_pList->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= m_pList->count())
        return;
    // The item is taken out before it is inserted, so the target counts in the shortened list: A B
    // C with A moved down becomes B C, then B A C.
    m_pList->insertItem(to, m_pList->takeItem(row));
    m_pList->setCurrentRow(to);
}

void KxFavouritesDialog::UpdateButtons()
{
    const int row = m_pList->currentRow();
    m_pRemove->setEnabled(row >= 0);
    m_pUp->setEnabled(row > 0);
    m_pDown->setEnabled(row >= 0 && row + 1 < m_pList->count());
}
