// KxDirCompareDialog: the directory comparison dialog.

#include "dirview/compare/ui/KxDirCompareDialog.h"

#include "dirview/compare/KxDirCompOperations.h"
#include "dirview/compare/KxDirCompReport.h"
#include "dirview/compare/KxDirCompSync.h"
#include "dirview/compare/ui/KxCompOptionsDialog.h"
#include "dirview/compare/ui/KxSyncTree.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxTextView.h"
#include "framework/ui/KxWinApp.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"
#include "utilities/KxTime.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace KxDirCompareDialogParts
{
const char* const kSection = "DirCompareDialog";
const char* const kModule = "DirComp";

/// The feedback of the dialog's long steps: the progress bar with its "Break"; questions as the program's.
class DialogFeedback : public KxFeedback
{
public:
    explicit DialogFeedback(KxDirCompareDialog& dialog) : m_dialog(dialog) {}
    bool Progress(double percent) override { return m_dialog.SetProgress(percent); }
    bool Progress(const QString& text) override { return m_dialog.SetProgressText(text); }
    std::int64_t Ask(const KxQuestion& question) override { return KxFeedback::Default().Ask(question); }
    void Note(const QString& module, const QString& text) override { KxFeedback::Default().Note(module, text); }
    using KxFeedback::Ask;

private:
    KxDirCompareDialog& m_dialog;
};

/// Images 0..11 of the comparison trees: folder, absent, newer, older, different, identical; then files.
QIcon CompareIcon(int image)
{
    if (image < 0)
        return QIcon();
    static const QColor colours[] = {QColor(0xd8, 0xb0, 0x40), QColor(0xd0, 0xd0, 0xd0), QColor(0x30, 0xa0, 0x30),
                                     QColor(0xe0, 0x80, 0x20), QColor(0xd0, 0x30, 0x30), QColor(0x40, 0x70, 0xd0)};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const bool file = image >= 6;
    const QColor colour = colours[image % 6];
    painter.setPen(image % 6 == 1 ? QPen(Qt::gray, 1, Qt::DashLine) : QPen(colour.darker(160)));
    painter.setBrush(image % 6 == 1 ? QBrush(Qt::NoBrush) : QBrush(colour));
    if (file)
        painter.drawRect(3, 1, 10, 13);
    else
        painter.drawRect(1, 4, 14, 10);
    return QIcon(pixmap);
}

/// The images of the operation codes: a short sign for each.
QIcon OperationIcon(int code)
{
    static const char* const signs[] = {"", "*", "=", "?", "=>", "<=", "->", "<-", "xL", "xR", "xx", "**",
                                        "D>", "D>", "<D", "<D", "D->", "D->", "<-D", "<-D", "xD", "xD", "Dx", "Dx", "xDx", "xDx"};
    if (code < 0 || code > 25)
        return QIcon();
    QPixmap pixmap(24, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(code >= 8 && code <= 10 ? Qt::red : (code % 2 && code > 11 ? Qt::darkBlue : Qt::black));
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromLatin1(signs[code]));
    return QIcon(pixmap);
}

QString DateTimeText(double day)
{
    KxTime time;
    time.SetTime(day, 0);
    return time.FormatDate() + QLatin1Char(' ') + time.FormatTime().trimmed();
}
} // namespace KxDirCompareDialogParts

int KxDirCompareDialog::Run(QWidget* parent, const QString& left, const QString& right)
{
    KxDirCompareDialog dialog(left, right, parent);
    if (QFileInfo(left).canonicalFilePath() == QFileInfo(right).canonicalFilePath()) {
        KxFeedback::Default().Ask(QString::fromLatin1(KxDirCompareDialogParts::kModule), 0, 1105, 0,
                                  QStringLiteral("The two directories to be compared are identical and do not therefore need to be compared."));
        return 0;
    }
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

KxDirCompareDialog::KxDirCompareDialog(const QString& left, const QString& right, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Directory Comparison"));
    m_compare.SetFolders(left, right);
    BuildLayout();
    LoadSettings();
    ShowSettings();
    QTimer::singleShot(0, this, [this] {
        m_compare.m_SubDirs = 0;
        Recompare();
    });
}

void KxDirCompareDialog::BuildLayout()
{
    auto* grid = new QGridLayout(this);
    auto* leftEdit = new QLineEdit(m_compare.GetFolder(1), this);
    auto* rightEdit = new QLineEdit(m_compare.GetFolder(2), this);
    leftEdit->setReadOnly(true);
    rightEdit->setReadOnly(true);
    grid->addWidget(leftEdit, 0, 0);
    grid->addWidget(rightEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Operations"), this), 0, 2);
    m_pLeftTree = new KxSyncTree(1, this);
    m_pRightTree = new KxSyncTree(2, this);
    m_pTodoTree = new KxSyncTree(3, this);
    KxSyncTree::Couple(m_pLeftTree, m_pRightTree, m_pTodoTree);
    m_pTodoTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pTodoTree, &QWidget::customContextMenuRequested, this, &KxDirCompareDialog::OnTodoMenu);
    m_pTodoTree->setMaximumWidth(90);
    for (KxSyncTree* tree : {m_pLeftTree, m_pRightTree}) {
        tree->installEventFilter(this);
        connect(tree, &QTreeWidget::itemSelectionChanged, this, &KxDirCompareDialog::UpdateFileButtons);
        connect(tree, &QTreeWidget::itemDoubleClicked, this, [this, tree](QTreeWidgetItem* item) {
            m_nActiveSide = tree->GetRole();
            if (item->childCount() == 0)
                OnEditFile();
        });
    }
    grid->addWidget(m_pLeftTree, 1, 0);
    grid->addWidget(m_pRightTree, 1, 1);
    grid->addWidget(m_pTodoTree, 1, 2);
    grid->setRowStretch(1, 1);

    m_pViewList = new QListWidget(this);
    m_pViewList->setToolTip(QStringLiteral("View options"));
    for (const char* text : {"Sub-directories", "Files without partner", "Files with partner", "New > Old", "Old < New",
                             "Different", "Identical"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(text), m_pViewList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_pViewList->setMaximumHeight(130);
    connect(m_pViewList, &QListWidget::itemChanged, this, [this] {
        if (m_bReady)
            ApplyViewOptions();
    });
    grid->addWidget(m_pViewList, 2, 0, 3, 1);

    auto* lines = new QVBoxLayout;
    m_pCorrectionLine = new QLabel(this);
    m_pToleranceLine = new QLabel(this);
    m_pOldLine = new QLabel(this);
    m_pFilterLine = new QLabel(this);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setRange(0, 100);
    m_pPermanentCheck = new QCheckBox(QStringLiteral("Delete &permanently (no trash)"), this);
    auto* fileButtons = new QHBoxLayout;
    m_pViewButton = new QPushButton(QStringLiteral("View"), this);
    m_pEditButton = new QPushButton(QStringLiteral("Edit"), this);
    m_pCompareFilesButton = new QPushButton(QStringLiteral("Compare files"), this);
    const std::pair<QPushButton*, const char*> tips[] = {
        {m_pViewButton, "View File (F3)"}, {m_pEditButton, "Edit File (F4)"}, {m_pCompareFilesButton, "Compare Files (Ctrl+F4)"}};
    for (const auto& [button, tip] : tips) {
        button->setToolTip(QString::fromLatin1(tip));
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        fileButtons->addWidget(button);
    }
    fileButtons->addStretch();
    connect(m_pViewButton, &QPushButton::clicked, this, &KxDirCompareDialog::OnViewFile);
    connect(m_pEditButton, &QPushButton::clicked, this, &KxDirCompareDialog::OnEditFile);
    connect(m_pCompareFilesButton, &QPushButton::clicked, this, &KxDirCompareDialog::OnCompareFiles);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, &KxDirCompareDialog::OnViewFile);
    connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, this, &KxDirCompareDialog::OnEditFile);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this), &QShortcut::activated, this,
            &KxDirCompareDialog::OnCompareFiles);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pCorrectionLine, m_pToleranceLine, m_pOldLine, m_pPermanentCheck})
        lines->addWidget(widget);
    lines->addLayout(fileButtons);
    lines->addWidget(m_pFilterLine);
    lines->addWidget(m_pProgress);
    grid->addLayout(lines, 2, 1, 3, 1);

    auto* buttons = new QVBoxLayout;
    auto* compare = new QPushButton(QStringLiteral("&Compare..."), this);
    auto* report = new QPushButton(QStringLiteral("&Report..."), this);
    m_pReportButton = report;
    auto* synchronize = new QPushButton(QStringLiteral("&Synchronize"), this);
    m_pCloseButton = new QPushButton(QStringLiteral("Close"), this);
    connect(compare, &QPushButton::clicked, this, &KxDirCompareDialog::OnCompare);
    connect(report, &QPushButton::clicked, this, &KxDirCompareDialog::OnReport);
    connect(synchronize, &QPushButton::clicked, this, &KxDirCompareDialog::OnSynchronize);
    connect(m_pCloseButton, &QPushButton::clicked, this, &KxDirCompareDialog::reject);
    for (QPushButton* button : {compare, report, synchronize, m_pCloseButton})
        buttons->addWidget(button);
    grid->addLayout(buttons, 2, 2, 3, 1);

    m_pNewerCheck = new QCheckBox(this);
    connect(m_pNewerCheck, &QCheckBox::toggled, this, [this] {
        if (m_bReady)
            ApplyViewOptions();
    });
    grid->addWidget(m_pNewerCheck, 5, 0, 1, 2);
    setMinimumSize(720, 420);
}

void KxDirCompareDialog::LoadSettings()
{
    m_Width = 900;
    m_Height = 560;
    m_ReportFolder = QDir::homePath();
    m_compare.m_NewerOnly = 0;
    if (KxPersistence* persist = KxServices::Get().GetPersist()) {
        const QString section = QString::fromLatin1(KxDirCompareDialogParts::kSection);
        for (int k = 1; k <= 6; ++k)
            persist->LoadKey(1, section, QStringLiteral("SHOW%1").arg(k), &m_compare.m_Show[static_cast<size_t>(k)]);
        persist->LoadKey(1, section, QStringLiteral("SHOWX"), &m_ShowX);
        persist->LoadKey(1, section, QStringLiteral("NEWER"), &m_compare.m_NewerOnly);
        persist->LoadKey(1, section, QStringLiteral("WIDTH"), &m_Width);
        persist->LoadKey(1, section, QStringLiteral("HEIGHT"), &m_Height);
        persist->LoadKey(1, section, QStringLiteral("REPORT"), &m_ReportFolder);
        persist->LoadKey(1, section, QStringLiteral("DELDIR"), &m_DelDir);
    }
    resize(std::max(m_Width, 720), std::max(m_Height, 420));
    m_compare.m_Correction = m_options.GetCorrection();
    m_compare.m_Tolerance = m_options.GetTolerance();
    m_compare.m_OldLimit = m_options.GetOldLimit();
    int ignored = 0;
    m_compare.m_NewerLimit = m_options.GetNewerLimit(ignored);
}

void KxDirCompareDialog::SaveSettings()
{
    KxPersistence* persist = KxServices::Get().GetPersist();
    if (!persist)
        return;
    if (!m_compare.m_Show[2] && (m_compare.m_Show[3] || m_compare.m_Show[4] || m_compare.m_Show[5] || m_compare.m_Show[6]))
        m_compare.m_Show[2] = 1;
    m_Width = width();
    m_Height = height();
    const QString section = QString::fromLatin1(KxDirCompareDialogParts::kSection);
    for (int k = 1; k <= 6; ++k)
        persist->SaveKey(1, section, QStringLiteral("SHOW%1").arg(k), &m_compare.m_Show[static_cast<size_t>(k)]);
    persist->SaveKey(1, section, QStringLiteral("SHOWX"), &m_ShowX);
    persist->SaveKey(1, section, QStringLiteral("NEWER"), &m_compare.m_NewerOnly);
    persist->SaveKey(1, section, QStringLiteral("WIDTH"), &m_Width);
    persist->SaveKey(1, section, QStringLiteral("HEIGHT"), &m_Height);
    persist->SaveKey(1, section, QStringLiteral("REPORT"), &m_ReportFolder);
    persist->SaveKey(1, section, QStringLiteral("DELDIR"), &m_DelDir);
}

void KxDirCompareDialog::ShowSettings()
{
    m_bReady = false;
    m_pViewList->item(0)->setCheckState(m_compare.m_SubDirs ? Qt::Checked : Qt::Unchecked);
    for (int k = 1; k <= 6; ++k)
        m_pViewList->item(k)->setCheckState(m_compare.m_Show[static_cast<size_t>(k)] ? Qt::Checked : Qt::Unchecked);
    KxTime correction;
    correction.SetTime(std::fabs(m_compare.m_Correction), 0);
    m_pCorrectionLine->setText(QStringLiteral("Time correction (right): %1%2")
                                   .arg(m_compare.m_Correction < 0 ? QStringLiteral("- ") : QStringLiteral("+ "),
                                        correction.Format(QStringLiteral("%2H:%2M:%2S"))));
    m_pToleranceLine->setText(QStringLiteral("Time is identical within: %1 sec").arg(std::round(m_compare.m_Tolerance * 86400)));
    m_pOldLine->setText(m_compare.m_OldLimit > 0.5 ? QStringLiteral("'Old' < %1").arg(KxDirCompareDialogParts::DateTimeText(m_compare.m_OldLimit))
                                                   : QString());
    m_pFilterLine->setText(QStringLiteral("File filter: %1").arg(m_compare.m_Filter.GetFilter(-1)));
    m_pNewerCheck->setText(QStringLiteral("&Only files (left) > %1").arg(KxDirCompareDialogParts::DateTimeText(m_compare.m_NewerLimit)));
    m_pNewerCheck->setChecked(m_compare.m_NewerOnly != 0);
    m_bReady = true;
}

bool KxDirCompareDialog::SetProgress(double percent)
{
    m_pProgress->setValue(static_cast<int>(percent + 0.5));
    QApplication::processEvents();
    return !m_bAbort;
}

bool KxDirCompareDialog::SetProgressText(const QString& text)
{
    if (m_bRunning)
        m_pFilterLine->setText(text);
    QApplication::processEvents();
    return !m_bAbort;
}

void KxDirCompareDialog::StartProgress()
{
    m_bRunning = true;
    m_bAbort = false;
    m_pCloseButton->setText(QStringLiteral("Break"));
    m_pProgress->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void KxDirCompareDialog::EndProgress()
{
    QApplication::restoreOverrideCursor();
    m_bRunning = false;
    m_pCloseButton->setText(QStringLiteral("Close"));
    m_pProgress->setValue(0);
    ShowSettings();
}

void KxDirCompareDialog::InsertLevel(int folder, QTreeWidgetItem* left, QTreeWidgetItem* right, QTreeWidgetItem* todo)
{
    const int start = folder < 0 ? 0 : folder + 1;
    const int end = folder < 0 ? m_compare.GetCount() : m_compare.RangeEnd(folder);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = start; i < end; i = m_compare.RangeEnd(i)) {
            const DirCompEntry& entry = m_compare.Entry(i);
            if (!entry.m_bRow || entry.m_bFolder != (pass == 0))
                continue;
            auto make = [i](KxSyncTree* tree, QTreeWidgetItem* parent, const QString& text, const QIcon& icon) {
                auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
                item->setText(0, text);
                item->setIcon(0, icon);
                tree->MapRow(i, item);
                return item;
            };
            auto* l = make(m_pLeftTree, left, entry.m_pLeft ? entry.m_pLeft->name : QString(),
                           KxDirCompareDialogParts::CompareIcon(entry.m_nLeftImage));
            auto* r = make(m_pRightTree, right, entry.m_pRight ? entry.m_pRight->name : QString(),
                           KxDirCompareDialogParts::CompareIcon(entry.m_nRightImage));
            l->setToolTip(0, RowTip(i, 1));
            r->setToolTip(0, RowTip(i, 2));
            auto* t = make(m_pTodoTree, todo, QStringLiteral(" "), QIcon());
            if (entry.m_bFolder)
                InsertLevel(i, l, r, t);
        }
    }
}

void KxDirCompareDialog::RefreshOperationImages()
{
    for (int i = 0; i < m_compare.GetCount(); ++i)
        if (QTreeWidgetItem* row = m_pTodoTree->FindRow(i)) {
            const DirCompEntry& entry = m_compare.Entry(i);
            const int image = entry.m_bFolder ? KxDirCompOperations::FolderImage(m_compare, i) : entry.m_nOperation;
            row->setIcon(0, KxDirCompareDialogParts::OperationIcon(image));
            row->setToolTip(0, KxDirCompOperations::CodeText(entry.m_nOperation));
        }
}

void KxDirCompareDialog::InsertItems()
{
    for (KxSyncTree* tree : {m_pLeftTree, m_pRightTree, m_pTodoTree}) {
        tree->setUpdatesEnabled(false);
        tree->ClearRows();
    }
    InsertLevel(-1, nullptr, nullptr, nullptr);
    RefreshOperationImages();
    for (KxSyncTree* tree : {m_pLeftTree, m_pRightTree, m_pTodoTree})
        tree->setUpdatesEnabled(true);
    m_pReportButton->setEnabled(m_pLeftTree->topLevelItemCount() > 0);
    UpdateFileButtons();
}

int KxDirCompareDialog::Recompare()
{
    const QString key = GetSelectedKey();
    StartProgress();
    KxDirCompareDialogParts::DialogFeedback feedback(*this);
    int built = m_compare.BuildComparison(feedback);
    if (built) {
        KxDirCompOperations::SetDefaultOperations(m_compare, m_options.GetDefaultOperations());
        KxDirCompOperations::AggregateOperations(m_compare, -1, true);
    } else if (m_bAbort) {
        m_compare.m_SubDirs = 0; // back to the top level as after opening
        m_bAbort = false;
        built = m_compare.BuildComparison(KxFeedback::Silent());
        if (built) {
            KxDirCompOperations::SetDefaultOperations(m_compare, m_options.GetDefaultOperations());
            KxDirCompOperations::AggregateOperations(m_compare, -1, true);
        }
    }
    InsertItems();
    SelectKey(key);
    EndProgress();
    return built;
}

QString KxDirCompareDialog::GetSelectedKey() const
{
    const QList<QTreeWidgetItem*> selected = m_pLeftTree->selectedItems();
    const int entry = selected.isEmpty() ? -1 : KxSyncTree::EntryOf(selected.first());
    return entry >= 0 && entry < m_compare.GetCount() ? m_compare.Entry(entry).m_Key : QString();
}

void KxDirCompareDialog::SelectKey(const QString& key)
{
    if (QTreeWidgetItem* row = m_pLeftTree->FindRow(m_compare.FindKey(key))) {
        m_pLeftTree->setCurrentItem(row);
        m_pLeftTree->setFocus();
    }
}

void KxDirCompareDialog::ApplyViewOptions()
{
    if (m_bRunning)
        return;
    std::array<int, 7> show = m_compare.m_Show;
    for (int k = 1; k <= 6; ++k)
        show[static_cast<size_t>(k)] = m_pViewList->item(k)->checkState() == Qt::Checked;
    if (m_compare.m_Show[2] && !show[2])
        show[3] = show[4] = show[5] = show[6] = 0;
    else if (!m_compare.m_Show[2] && !show[2] && (show[3] || show[4] || show[5] || show[6]))
        show[2] = 1;
    m_compare.m_Show = show;
    m_compare.m_NewerOnly = m_pNewerCheck->isChecked() ? 1 : 0;
    const int subDirs = m_pViewList->item(0)->checkState() == Qt::Checked ? 1 : 0;
    if (subDirs && !m_compare.m_SubDirs) {
        m_compare.m_SubDirs = 1;
        Recompare();
        return;
    }
    m_compare.m_SubDirs = subDirs;
    const QString key = GetSelectedKey();
    m_compare.ApplyRows();
    KxDirCompOperations::AggregateOperations(m_compare, -1, true);
    InsertItems();
    SelectKey(key);
    ShowSettings();
}

void KxDirCompareDialog::OnCompare()
{
    if (m_bRunning)
        return;
    KxCompOptionsDialog options(m_options, this);
    m_options.SetFilter(m_compare.m_Filter.GetFilter(-1));
    m_options.SetNewerOnly(m_pNewerCheck->isChecked() ? 1 : 0);
    if (options.exec() != QDialog::Accepted)
        return;
    m_compare.m_Correction = m_options.GetCorrection();
    m_compare.m_Tolerance = m_options.GetTolerance();
    m_compare.m_OldLimit = m_options.GetOldLimit();
    m_compare.m_NewerLimit = m_options.GetNewerLimit(m_compare.m_NewerOnly);
    m_compare.m_Filter.SetFilter(m_options.GetFilter());
    m_compare.m_SubDirs = m_pViewList->item(0)->checkState() == Qt::Checked ? 1 : 0;
    Recompare();
}

void KxDirCompareDialog::OnReport()
{
    if (m_bRunning || m_pLeftTree->topLevelItemCount() == 0)
        return;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Report As"), m_ReportFolder,
                                                      QStringLiteral("All files (*.*);;Text files (*.TXT);;Reports (*.LST)"));
    if (path.isEmpty())
        return;
    m_ReportFolder = QFileInfo(path).absolutePath();
    KxDirCompReport(m_compare, windowTitle()).Write(path);
}

void KxDirCompareDialog::OnSynchronize()
{
    if (m_bRunning)
        return;
    KxDirCompareDialogParts::DialogFeedback feedback(*this);
    KxDirCompSync sync(m_compare, feedback);
    sync.SetDelDir(m_DelDir);
    sync.SetPermanent(m_pPermanentCheck->isChecked());
    StartProgress();
    const int ran = sync.Synchronize();
    EndProgress();
    m_DelDir = sync.GetDelDir();
    if (!ran)
        return;
    m_bChanged = true;
    m_compare.m_SubDirs = m_pViewList->item(0)->checkState() == Qt::Checked ? 1 : 0;
    Recompare();
}

void KxDirCompareDialog::OnTodoMenu(const QPoint& at)
{
    QTreeWidgetItem* row = m_pTodoTree->itemAt(at);
    if (!row || m_bRunning)
        return;
    m_pTodoTree->setCurrentItem(row);
    const int i = KxSyncTree::EntryOf(row);
    const DirCompEntry& entry = m_compare.Entry(i);
    int visible = 0;
    int present = 0;
    if (entry.m_bFolder) {
        visible = m_compare.CountVisibleFiles(i, 1, present) + m_compare.CountVisibleFiles(i, 2, present);
    }
    QMenu menu(this);
    const bool fileMenu = !entry.m_bFolder || (entry.m_nOperation != 0 && visible > 0);
    if (fileMenu) {
        for (int code : KxDirCompOperations::FileMenuCodes(entry.m_bFolder ? 0 : entry.m_nKind)) {
            QAction* action = menu.addAction(KxDirCompOperations::MenuText(code));
            action->setData(code);
            action->setCheckable(true);
            action->setChecked(code == entry.m_nOperation);
        }
    } else {
        std::array<bool, 7> flags{};
        KxDirCompOperations::GetFolderOptions(m_compare, i, flags, true);
        if (std::none_of(flags.begin(), flags.end(), [](bool f) { return f; }))
            return;
        QAction* none = menu.addAction(KxDirCompOperations::MenuText(0));
        none->setData(0);
        for (int k = 0; k < 7; ++k)
            if (flags[static_cast<size_t>(k)]) {
                QAction* action = menu.addAction(KxDirCompOperations::MenuText(12 + 2 * k));
                action->setData(12 + 2 * k);
                action->setCheckable(true);
                action->setChecked(12 + 2 * k == entry.m_nOperation);
            }
    }
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cancel"));
    QAction* chosen = menu.exec(m_pTodoTree->viewport()->mapToGlobal(at));
    if (fileMenu && (!chosen || !chosen->data().isValid()))
        return;
    const int code = chosen && chosen->data().isValid() ? chosen->data().toInt() : 0;
    if (fileMenu)
        KxDirCompOperations::ApplyFileCode(m_compare, i, code);
    else
        KxDirCompOperations::ApplyFolderCode(m_compare, i, code);
    RefreshOperationImages();
}

void KxDirCompareDialog::reject()
{
    if (m_bRunning) {
        if (KxFeedback::Default().Ask(QString::fromLatin1(KxDirCompareDialogParts::kModule), 0, 1075, 0,
                                      QStringLiteral("Would you like to stop the current process?|&Yes|&No")) == 1)
            m_bAbort = true;
        return;
    }
    SaveSettings();
    if (m_bChanged)
        accept();
    else
        QDialog::reject();
}

QString KxDirCompareDialog::RowTip(int entry, int side) const
{
    const KxDirCompSide* data = m_compare.Entry(entry).Side(side);
    if (!data)
        return QString();
    if (!data->folder)
        return KxFileAPI::GetTipText(data->name, data->size, data->fileTime, 1, 1);
    int present = 0;
    const int visible = m_compare.CountVisibleFiles(entry, side, present);
    if (present == 0)
        return QStringLiteral("No file in the directory");
    return QStringLiteral("%1 visible (out of %2) files in the directory").arg(visible).arg(present);
}

QString KxDirCompareDialog::GetSelectedPath(int side) const
{
    const QList<QTreeWidgetItem*> selected = m_pLeftTree->selectedItems();
    const int entry = selected.isEmpty() ? -1 : KxSyncTree::EntryOf(selected.first());
    if (entry < 0 || entry >= m_compare.GetCount() || m_compare.Entry(entry).m_bFolder || !m_compare.Entry(entry).Side(side))
        return QString();
    return m_compare.GetEntryPath(side, entry);
}

void KxDirCompareDialog::UpdateFileButtons()
{
    const bool left = !GetSelectedPath(1).isEmpty();
    const bool right = !GetSelectedPath(2).isEmpty();
    m_pViewButton->setEnabled(left || right);
    m_pEditButton->setEnabled(left || right);
    m_pCompareFilesButton->setEnabled(left && right);
}

void KxDirCompareDialog::OnViewFile()
{
    const QString path = GetSelectedPath(m_nActiveSide);
    if (path.isEmpty() || m_bRunning)
        return;
    QWidget* focus = QApplication::focusWidget();
    {
        KxTextView view(path, 1, nullptr, 3139114, 0, 0);
        view.LoadFile(path);
        view.DoModal(0);
    }
    if (focus)
        focus->setFocus();
}

void KxDirCompareDialog::StartEditor(const QStringList& arguments)
{
    KxFolders* folders = KxServices::Get().GetFolders();
    const QString folder = folders ? folders->GetExeFolder(1) : QCoreApplication::applicationDirPath() + QLatin1Char('/');
    KxWinApp::StartProgram(folder + QStringLiteral("TAVERO"), arguments);
}

void KxDirCompareDialog::OnEditFile()
{
    const QString path = GetSelectedPath(m_nActiveSide);
    if (!path.isEmpty() && !m_bRunning)
        StartEditor({path});
}

void KxDirCompareDialog::OnCompareFiles()
{
    const QString left = GetSelectedPath(1);
    const QString right = GetSelectedPath(2);
    if (!left.isEmpty() && !right.isEmpty() && !m_bRunning)
        StartEditor({QStringLiteral("-c"), left, right});
}

bool KxDirCompareDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* tree = dynamic_cast<KxSyncTree*>(watched);
    if (!tree)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn)
        m_nActiveSide = tree->GetRole();
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    m_nActiveSide = tree->GetRole();
    QTreeWidgetItem* row = tree->currentItem();
    if (row && row->childCount() > 0)
        row->setExpanded(true); // the partners follow
    else
        OnEditFile();
    return true; // Return never closes the dialog
}
