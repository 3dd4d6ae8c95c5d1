/*
 * Collects the name of a new folder, and optionally a set of configuration files to copy, and
 * turns them into the text fields of a job for KxNKCommand. The three inputs are the typed name,
 * m_Choice (0 plain, 1 with files) and m_CopyFrom; whatever changes one of them ends in
 * UpdateStates, which derives the enabled and visible widgets from them. A new copy-from folder
 * also has to pass through FillList, because JobFields reads the files from the rows of the list.
 * accept relies on the state of the OK button, sends the job and then stores the choice and the
 * folder for the next dialog.
 */
#include "CMkDirDialog.h"

#include "NkTexts.h"
#include "files/KxPersistence.h"
#include "framework/KxNKCommand.h"
#include "framework/ui/KxTextView.h"
#include "framework/ui/KxWinApp.h"
#include "utilities/KxFeedback.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace kxmkdirdialog
{
// The one chooser is shared by all dialogs and is created on first use. It starts empty, which
// OnCopyFrom takes as the sign to open the normal folder dialog.
CMkDirDialog::FolderChooser& Chooser()
{
    static CMkDirDialog::FolderChooser chooser;
    return chooser;
}

// Gives null while there is no application object, so callers test the result and then work with
// the defaults of the members.
KxPersistence* Persist()
{
    return KxWinApp::Current() ? KxWinApp::Current()->GetPersist() : nullptr;
}
} // namespace kxmkdirdialog

const QStringList& CMkDirDialog::ConfigFileNames()
{
    static const QStringList names = {
        QStringLiteral("CONFIG.INI"),  QStringLiteral("SYMBOL.DAT"),  QStringLiteral("LINIEN.DAT"),
        QStringLiteral("PATTERN.DAT"), QStringLiteral("LAYER.GER"),   QStringLiteral("LAYER.ENG"),
        QStringLiteral("OBJTYPE.GER"), QStringLiteral("OBJTYPE.ENG"), QStringLiteral("ORTELA.GER"),
        QStringLiteral("ORTELA.ENG"),  QStringLiteral("PARAM.DAT"),   QStringLiteral("REFSYS.DAT"),
        QStringLiteral("GERAET.DAT"),  QStringLiteral("PRISMA.DAT"),  QStringLiteral("STAVES.DAT"),
        QStringLiteral("_Config.DIR")};
    return names;
}

QStringList CMkDirDialog::ConfigFiles(const QString& folder)
{
    QStringList found;
    // An empty path would make QDir stand for the current directory, and files found there by
    // chance would be listed.
    if (folder.isEmpty())
        return found;
    for (const QString& name : ConfigFileNames()) {
        const QFileInfo info(QDir(folder).filePath(name));
        if (info.isFile() && info.size() > 0)
            found.append(name);
    }
    return found;
}

int CMkDirDialog::IsValidName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u':') && !name.contains(u'/') && !name.contains(u'\\') ? 1 : 0;
}

void CMkDirDialog::SetFolderChooser(FolderChooser chooser)
{
    kxmkdirdialog::Chooser() = std::move(chooser);
}

// The base folder is kept with a trailing slash, so that a name can simply be appended: "/data"
// becomes "/data/", and "/data/" stays as it is.
CMkDirDialog::CMkDirDialog(const QString& folder, int paneNumber, QWidget* parent)
    : QDialog(parent), m_BaseFolder(folder.endsWith(u'/') ? folder : folder + u'/'), m_PaneNumber(paneNumber),
      m_pName(new QLineEdit(this)), m_pFullName(new QLineEdit(this)), m_pChoice(new QButtonGroup(this)),
      m_pCopyButton(new QPushButton(QStringLiteral("&Copy from"), this)), m_pCopyEdit(new QLineEdit(this)),
      m_pFiles(new QListWidget(this)), m_pView(new QPushButton(this)), m_pOk(nullptr)
{
    if (KxPersistence* persist = kxmkdirdialog::Persist()) {
        persist->LoadKey(1, QStringLiteral("MkProjectDialog"), QStringLiteral("INIFROM"), &m_Choice);
        persist->LoadKey(1, QStringLiteral("MkProjectDialog"), QStringLiteral("INIDIR"), &m_CopyFrom);
    }
    // A remembered folder may have been removed since the last dialog. With the path emptied, the
    // list stays empty and OK waits for a new folder if files are to be copied.
    if (!m_CopyFrom.isEmpty() && !QFileInfo(m_CopyFrom).isDir())
        m_CopyFrom.clear();
    // The stored number may be anything, but the button group knows just the ids 0 and 1; button()
    // gives null for another id and setChecked below would fail.
    m_Choice = m_Choice == 1 ? 1 : 0;

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Directory"), m_pName);
    m_pFullName->setReadOnly(true);
    m_pFullName->setText(m_BaseFolder);
    form->addRow(QStringLiteral("Full name"), m_pFullName);
    layout->addLayout(form);
    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    auto* plain = new QRadioButton(QStringLiteral("De&fault (no configuration files)"), group);
    auto* copy = new QRadioButton(QStringLiteral("C&onfiguration files"), group);
    // The ids of the radio buttons are the values of m_Choice, so a clicked id can be passed
    // straight to SetChoice.
    m_pChoice->addButton(plain, 0);
    m_pChoice->addButton(copy, 1);
    groupLayout->addWidget(plain);
    groupLayout->addWidget(copy);
    auto* copyRow = new QHBoxLayout;
    copyRow->addWidget(m_pCopyButton);
    m_pCopyEdit->setReadOnly(true);
    copyRow->addWidget(m_pCopyEdit);
    groupLayout->addLayout(copyRow);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_pFiles);
    m_pView->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_pView->setToolTip(QStringLiteral("View file (F3)"));
    listRow->addWidget(m_pView, 0, Qt::AlignTop);
    groupLayout->addLayout(listRow);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CMkDirDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMkDirDialog::reject);
    connect(m_pName, &QLineEdit::textChanged, this, [this] { OnNameChanged(); });
    // idClicked comes from a click and not from setChecked, so SetChoice can check the button
    // itself without being called again.
    connect(m_pChoice, &QButtonGroup::idClicked, this, [this](int id) { SetChoice(id); });
    connect(m_pCopyButton, &QPushButton::clicked, this, [this] { OnCopyFrom(); });
    connect(m_pView, &QPushButton::clicked, this, [this] { OnView(); });
    connect(m_pFiles, &QListWidget::itemDoubleClicked, this, [this] { OnView(); });
    auto* viewKey = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(viewKey, &QShortcut::activated, this, [this] { OnView(); });

    // Setting the widgets from code does not start the handlers that would update the rest, so the
    // list and the states are brought up to date by hand.
    m_pChoice->button(m_Choice)->setChecked(true);
    m_pCopyEdit->setText(m_CopyFrom);
    FillList();
    UpdateStates();
}

QString CMkDirDialog::GetFullName() const
{
    return m_pFullName->text();
}

void CMkDirDialog::SetChoice(int choice)
{
    m_Choice = choice == 1 ? 1 : 0;
    m_pChoice->button(m_Choice)->setChecked(true);
    UpdateStates();
}

void CMkDirDialog::SetCopyFrom(const QString& folder)
{
    m_CopyFrom = folder;
    m_pCopyEdit->setText(folder);
    FillList();
    UpdateStates();
}

// Rebuilds the rows with every file ticked; ticks the user removed before are lost. The first row
// becomes current so that F3 has a file to show at once.
void CMkDirDialog::FillList()
{
    m_pFiles->clear();
    for (const QString& name : ConfigFiles(m_CopyFrom)) {
        auto* item = new QListWidgetItem(name, m_pFiles);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    if (m_pFiles->count() > 0)
        m_pFiles->setCurrentRow(0);
}

void CMkDirDialog::OnNameChanged()
{
    const QString name = m_pName->text();
    // While the name is not valid, the full name keeps its last valid value: after "abc" and then
    // "abc:", it still ends in "abc". UpdateStates disables OK meanwhile.
    if (IsValidName(name)) {
        m_Name = name;
        m_pFullName->setText(m_BaseFolder + name);
    }
    UpdateStates();
}

void CMkDirDialog::OnCopyFrom()
{
    // The variable serves both ways: it goes in as the folder to start from and comes back as the
    // chosen one. A cancelled choice leaves m_CopyFrom and the ticks alone.
    QString folder = m_CopyFrom.isEmpty() ? m_BaseFolder : m_CopyFrom;
    bool chosen = false;
    if (kxmkdirdialog::Chooser()) {
        chosen = kxmkdirdialog::Chooser()(folder);
    } else {
        folder = QFileDialog::getExistingDirectory(this, nk::Text(nk::kConfigFolderTitle), folder);
        chosen = !folder.isEmpty();
    }
    if (chosen)
        SetCopyFrom(folder);
}

void CMkDirDialog::OnView()
{
    // The F3 shortcut belongs to the dialog and still fires while the list is hidden, hence the
    // test of the choice here.
    if (m_Choice != 1 || !m_pFiles->currentItem())
        return;
    const QString name = m_pFiles->currentItem()->text();
    if (!ConfigFileNames().contains(name))
        return;
    KxTextView view(QString(), 1, nullptr, 0x2FE62A, 0, 0);
    view.LoadFile(QDir(m_CopyFrom).filePath(name));
    view.DoModal(0);
}

void CMkDirDialog::UpdateStates()
{
    const bool copy = m_Choice == 1;
    m_pCopyButton->setEnabled(copy);
    m_pCopyEdit->setEnabled(copy);
    m_pFiles->setEnabled(copy);
    m_pFiles->setVisible(copy);
    m_pView->setEnabled(copy);
    m_pView->setVisible(copy);
    // OK needs a valid name and, when files are to be copied, a source folder. It does not need a
    // ticked row.
    m_pOk->setEnabled(IsValidName(m_pName->text()) && (!copy || !m_CopyFrom.isEmpty()));
    // m_LaidOutChoice starts at -1, so the first call sets title and size. Later calls do so after
    // a change of choice; otherwise each typed letter would undo a size the user has given the
    // window.
    if (m_LaidOutChoice != m_Choice) {
        m_LaidOutChoice = m_Choice;
        setWindowTitle(copy ? nk::Text(nk::kNewProjectFolderTitle) : nk::Text(nk::kNewFolderTitle));
        adjustSize();
    }
}

// The order of the fields is fixed. Pane 1, base "/p/", name "new", source "/c" and one ticked
// file give: 2, 1, 0x00000000, 0, /p/, new, /c, CONFIG.INI. With choice 0 the list ends after the
// name.
QStringList CMkDirDialog::JobFields() const
{
    QStringList fields = {QStringLiteral("2"), QString::number(m_PaneNumber), QStringLiteral("0x00000000"),
                          QStringLiteral("0"), m_BaseFolder, m_pName->text()};
    if (m_Choice != 1)
        return fields;
    fields.append(m_CopyFrom);
    for (int row = 0; row < m_pFiles->count(); ++row)
        if (m_pFiles->item(row)->checkState() == Qt::Checked)
            fields.append(m_pFiles->item(row)->text());
    return fields;
}

void CMkDirDialog::accept()
{
    // accept is public and can be called without the button, so the conditions of UpdateStates are
    // enforced here through the button's state.
    if (!m_pOk->isEnabled())
        return;
    const QString name = m_pName->text();
    // The dialog stays open after the message, so the user can type another name; neither the job
    // nor the settings have been touched yet.
    if (QFileInfo(m_BaseFolder + name).isDir()) {
        KxFeedback::Default().Ask(QStringLiteral("MkDirDlg"), 31700, 1075, 0, nk::Text(nk::kSubFolderExists), name);
        return;
    }
    KxNKCommand::FromFields(JobFields()).Send(KxFeedback::Default());
    // The settings are written after the job was sent; a cancelled dialog leaves the stored ones
    // as they were.
    if (KxPersistence* persist = kxmkdirdialog::Persist()) {
        persist->SaveKey(1, QStringLiteral("MkProjectDialog"), QStringLiteral("INIFROM"), &m_Choice);
        persist->SaveKey(1, QStringLiteral("MkProjectDialog"), QStringLiteral("INIDIR"), &m_CopyFrom);
    }
    QDialog::accept();
}
