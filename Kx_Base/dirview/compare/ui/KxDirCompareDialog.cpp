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
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxSizeBand.h"
#include "framework/ui/KxTextView.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxAccelTable.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "platform/KxMenuTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"
#include "utilities/KxTime.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTreeWidget>
#include <cmath>

using namespace kxw;
using namespace kxw::tpl;

namespace KxDirCompareDialogParts
{
const char* const kSection = "DirCompareDialog";
const char* const kModule = "DirComp";
const char* const kProcessQuestion = "Would you like to stop the current process?|&Yes|&No";
// The position of a text is the row of the view list. Row 0 stands for m_SubDirs, rows 1 to 6 for
// m_Show[1] to m_Show[6] and the stored keys SHOW1 to SHOW6, so reordering the texts would change
// the meaning of saved settings.
const char* const kViewOptions[] = {"Sub-directories", "Files without partner", "Files with partner", "New > Old", "Old < New",
                                    "Different", "Identical"};
// Child, visible; tooltips, no divider, not aligned to or resized with the parent; flat.
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u | 0x0800u;

/// The feedback of the dialog's long steps: the progress bar with its "Break"; questions as the program's.
class DialogFeedback : public KxFeedback
{
public:
    explicit DialogFeedback(KxDirCompareDialog& dialog) : m_dialog(dialog) {}
    // The dialog's ShowProcess returns 0 once the process is to stop and records this in m_bAbort.
    // The caller therefore gets false here, and Recompare can later tell a break from another
    // failure.
    bool Progress(double percent) override { return m_dialog.ShowProcess(percent) != 0; }
    bool Progress(const QString& text) override { return m_dialog.ShowProcess(text) != 0; }
    std::int64_t Ask(const KxQuestion& question) override { return KxFeedback::Default().Ask(question); }
    void Note(const QString& module, const QString& text) override { KxFeedback::Default().Note(module, text); }
    using KxFeedback::Ask;

private:
    // Held by reference. The feedback objects are locals of Recompare and OnSynchronize, so they
    // end before the dialog does.
    KxDirCompareDialog& m_dialog;
};

/// Images 0..11 of the comparison trees: folder, absent, newer, older, different, identical; then files.
QIcon CompareIcon(int image)
{
    if (image < 0)
        return QIcon();
    // Indexed by image modulo 6, so a folder image and the file image six higher share a colour.
    static const QColor colours[] = {QColor(0xd8, 0xb0, 0x40), QColor(0xd0, 0xd0, 0xd0), QColor(0x30, 0xa0, 0x30),
                                     QColor(0xe0, 0x80, 0x20), QColor(0xd0, 0x30, 0x30), QColor(0x40, 0x70, 0xd0)};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Image 8, for instance, is a file (8 >= 6) in colour 8 % 6 = 2, drawn as a tall rectangle.
    // Image 2 has the same colour but the wide folder shape.
    const bool file = image >= 6;
    const QColor colour = colours[image % 6];
    // Images 1 and 7 mark an absent partner and get a dashed outline without filling, so the gap
    // stays visible as a row.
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
    // One sign for each code from 0 to 25; the range test below must change together with the
    // length of this table. From 12 on, two neighbouring codes share a sign and differ in colour
    // alone.
    static const char* const signs[] = {"", "*", "=", "?", "=>", "<=", "->", "<-", "xL", "xR", "xx", "**",
                                        "D>", "D>", "<D", "<D", "D->", "D->", "<-D", "<-D", "xD", "xD", "Dx", "Dx", "xDx", "xDx"};
    if (code < 0 || code > 25)
        return QIcon();
    QPixmap pixmap(24, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Codes 8 to 10 are red and odd codes from 13 on are dark blue. Code 12 thus shows a black
    // "D>" and code 13 the same sign in blue.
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
    // The time part is trimmed so that exactly one blank separates it from the date, whatever
    // padding the time format adds.
    KxTime time;
    time.SetTime(day, 0);
    return time.FormatDate() + QLatin1Char(' ') + time.FormatTime().trimmed();
}

/// The file menu's item of a code 2 to 10 and back (31951 to 31959); 0 for any other.
unsigned FileItemOfCode(int code)
{
    // Code 2 gives 31951 and code 10 gives 31959. CodeOfFileItem is the exact inverse, so both
    // ranges have to be changed together.
    return code >= 2 && code <= 10 ? unsigned(31949 + code) : 0;
}

int CodeOfFileItem(int item)
{
    // The result 0 also covers a dismissed menu and the Cancel item, which OnTodoMenu takes as
    // "leave the operation alone".
    return item >= 31951 && item <= 31959 ? item - 31949 : 0;
}

/// The popup menus of the operations: the file codes (31950) and the directory structure codes (31970).
MenuTemplate FileMenu()
{
    MenuTemplate items;
    for (int code = 2; code <= 10; ++code)
        items.item(FileItemOfCode(code), KxDirCompOperations::MenuText(code));
    items.separator().item(KxDirCompareDialog::kCancelItem, QStringLiteral("Cancel"));
    return MenuTemplate(KxDirCompareDialog::kFileMenu).popup(QStringLiteral("Files"), items);
}

MenuTemplate FolderMenu()
{
    // The first item stands for code 0, the next seven for the even codes 12 to 24. With k = 3 the
    // item is 31974 and the code 12 + 2 * 3 = 18; OnTodoMenu reverses this calculation. Item 31951
    // also occurs in the file menu, so a returned id has a meaning only together with the menu it
    // came from.
    MenuTemplate items;
    items.item(31951, KxDirCompOperations::MenuText(0));
    for (int k = 0; k < 7; ++k)
        items.item(unsigned(31971 + k), KxDirCompOperations::MenuText(12 + 2 * k));
    items.separator().item(KxDirCompareDialog::kCancelItem, QStringLiteral("Cancel"));
    return MenuTemplate(KxDirCompareDialog::kFolderMenu).popup(QStringLiteral("Directories"), items);
}
} // namespace KxDirCompareDialogParts

KXW_REGISTER_RESOURCES(KxDirCompareDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // PreTranslateMessage offers key messages to this table before the base class sees them. The
    // same three commands sit on the tool bar, whose tips name these keys.
    AccelTable keys;
    keys.Add(FVIRTKEY, quint16(kxm::VK_F3), KxDirCompareDialog::kViewCommand)
        .Add(FVIRTKEY, quint16(kxm::VK_F4), KxDirCompareDialog::kEditCommand)
        .Add(FVIRTKEY | FCONTROL, quint16(kxm::VK_F4), KxDirCompareDialog::kCompareFilesCommand);
    r.Add(module, ResourceType::Accelerator, int(KxDirCompareDialog::kAccelerators), keys);
    r.Add(module, ResourceType::Menu, int(KxDirCompareDialog::kFileMenu), KxDirCompareDialogParts::FileMenu());
    r.Add(module, ResourceType::Menu, int(KxDirCompareDialog::kFolderMenu), KxDirCompareDialogParts::FolderMenu());
    KxCommandIcons::Register(r, module,
                             {{KxDirCompareDialog::kViewCommand, "document-open"},
                              {KxDirCompareDialog::kEditCommand, "accessories-text-editor"},
                              {KxDirCompareDialog::kCompareFilesCommand, "edit-find-replace"}});
    // Several texts and controls here are provisional. ShowSettings fills in the setting lines,
    // CreateTrees and CreateViewList supply the trees and the list, and the hidden labels 31919 to
    // 31924 serve AddBands as anchors for columns that have no control of their own.
    r.AddDialog(module, Dlg(KxDirCompareDialog::kTemplateId, u"Directory Comparison")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(360, 204)
                            .style(ws::ThickFrame)
                            .edit(KxDirCompareDialog::kLeftFolder, QString(), Style(ws::EsReadOnly)).at(7, 6, 135, 12)
                            .placeholder(KxDirCompareDialog::kLeftTree, Kind::Tree).at(7, 22, 135, 66)
                            .edit(KxDirCompareDialog::kRightFolder, QString(), Style(ws::EsReadOnly)).at(148, 6, 135, 12)
                            .placeholder(KxDirCompareDialog::kRightTree, Kind::Tree).at(148, 22, 135, 66)
                            .label(KxDirCompareDialog::kOperationsLabel, u"&Operations").at(290, 7, 55, 8)
                            .placeholder(KxDirCompareDialog::kTodoTree, Kind::Tree).at(289, 22, 56, 66)
                            .placeholder(KxDirCompareDialog::kViewList, Kind::ListView).at(7, 96, 135, 75)
                            .label(KxDirCompareDialog::kCorrectionLine, u"Time correction").at(150, 98, 132, 8)
                            .label(KxDirCompareDialog::kToleranceLine, u"Tolerance").at(150, 109, 132, 8)
                            .label(KxDirCompareDialog::kOldLine, u"Old").at(150, 120, 132, 8)
                            .label(KxDirCompareDialog::kToolBarPlace, u"", Hidden).at(148, 136, 134, 18)
                            .label(KxDirCompareDialog::kFilterLine, u"").at(152, 156, 130, 8)
                            .check(KxDirCompareDialog::kNewerCheck, u"&Only files (left) > %s %s").at(8, 174, 135, 10)
                            .progress(KxDirCompareDialog::kProgress).at(150, 170, 132, 14)
                            .check(KxDirCompareDialog::kPermanentCheck, u"Delete &permanently (no trash)").at(8, 186, 135, 10)
                            .button(KxDirCompareDialog::kCompareButton, u"&Compare...").at(288, 100, 57, 14)
                            .button(KxDirCompareDialog::kReportButton, u"&Report...").at(288, 120, 57, 14)
                            .button(KxDirCompareDialog::kSynchronizeButton, u"&Synchronize").at(288, 140, 57, 14)
                            .button(IDCANCEL, u"Close").at(288, 170, 57, 14)
                            .label(31919, u"", Hidden).at(7, 109, 4, 8)
                            .label(31920, u"", Hidden).at(7, 120, 4, 8)
                            .label(31921, u"", Hidden).at(7, 136, 4, 18)
                            .label(31922, u"", Hidden).at(7, 156, 4, 8)
                            .label(31923, u"B3", Hidden).at(288, 136, 10, 18)
                            .label(31924, u"B4", Hidden).at(288, 156, 10, 8));
}

// The notify ranges depend on the numeric order of the control ids: the left tree has to be the
// lowest, and the operations tree must lie beyond the right tree to be left out of the focus and
// double click handlers.
KXW_MAP(KxDirCompareDialog, KxDialog)
    .onCommand(KxDirCompareDialog::kCompareButton, &KxDirCompareDialog::OnCompare)
    .onCommand(KxDirCompareDialog::kReportButton, &KxDirCompareDialog::OnReport)
    .onCommand(KxDirCompareDialog::kSynchronizeButton, &KxDirCompareDialog::OnSynchronize)
    .onCommand(KxDirCompareDialog::kIdenticalCommand, &KxDirCompareDialog::OnIdentical)
    .onCommand(KxDirCompareDialog::kNewerCheck, &KxDirCompareDialog::OnNewerClicked)
    .onCommand(KxDirCompareDialog::kViewCommand, &KxDirCompareDialog::OnViewFile)
    .onCommand(KxDirCompareDialog::kEditCommand, &KxDirCompareDialog::OnEditFile)
    .onCommand(KxDirCompareDialog::kCompareFilesCommand, &KxDirCompareDialog::OnCompareFiles)
    .onNotifyRange(KxDirCompareDialog::kLeftTree, KxDirCompareDialog::kRightTree, kxm::NM_SETFOCUS, &KxDirCompareDialog::OnTreeFocus)
    .onNotifyRange(KxDirCompareDialog::kLeftTree, KxDirCompareDialog::kRightTree, kxm::NM_DBLCLK,
                   &KxDirCompareDialog::OnTreeDoubleClick)
    .onNotifyRange(KxDirCompareDialog::kLeftTree, KxDirCompareDialog::kTodoTree, kxw::TreeCtrl::kSelChanged,
                   &KxDirCompareDialog::OnTreeSelection)
    .onNotify(KxDirCompareDialog::kTodoTree, kxm::NM_RCLICK, &KxDirCompareDialog::OnTodoMenu)
    .on(kxm::ListCheck, &KxDirCompareDialog::OnViewCheck);

int KxDirCompareDialog::Run(QWidget* /*parent*/, const QString& left, const QString& right)
{
    // The dialog gets no owner window, as the parent argument is not used. The result is 1 when a
    // synchronization ran while the dialog was open, because OnCancel then ends it with IDOK; the
    // caller can use this to refresh its own views.
    KxDirCompareDialog dialog(left, right, nullptr);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

KxDirCompareDialog::KxDirCompareDialog(const QString& left, const QString& right, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent)
{
    // The folders are set before the window exists, since OnInitDialog shows them and compares
    // them at once.
    m_compare.SetFolders(left, right);
    m_pAccelTable = AccelTable::Load(kAccelerators);
}

KxDirCompareDialog::~KxDirCompareDialog() = default;

KxSyncTree* KxDirCompareDialog::GetTree(int role) const
{
    // Any role other than 1 and 2 yields the operations tree. The pointer is null until
    // CreateTrees has run.
    return role == 1 ? m_pLeftTree.get() : (role == 2 ? m_pRightTree.get() : m_pTodoTree.get());
}

void KxDirCompareDialog::AddBands()
{
    using Band = KxSizeBand;
    // Each row is one horizontal band with its left, middle and right control. The index of a band
    // matters outside this method too: CreateToolBar exchanges the control in band 5.
    const int rows[8][3] = {{kLeftFolder, kRightFolder, kOperationsLabel},
                            {kLeftTree, kRightTree, kTodoTree},
                            {kViewList, kCorrectionLine, kCompareButton},
                            {31919, kToleranceLine, kReportButton},
                            {31920, kOldLine, kSynchronizeButton},
                            {31921, kToolBarPlace, 31923},
                            {31922, kFilterLine, 31924},
                            {kNewerCheck, kProgress, IDCANCEL}};
    for (int b = 0; b < 8; ++b) {
        // Band 1 holds the three trees and is the sole stretching band, so additional height of
        // the dialog goes to the trees while the other rows keep theirs.
        const int band = AddResizingBand(b == 1 ? Band::Stretching : Band::Fixed);
        for (int c = 0; c < 3; ++c)
            AddResizingCtrl(band, unsigned(rows[b][c]), c == 0 ? Band::Stretching : Band::Proportional);
    }
    AddResizingCtrl(AddResizingBand(Band::Fixed), kPermanentCheck, Band::Stretching);
}

bool KxDirCompareDialog::OnInitDialog()
{
    // The size of the template is taken first as the starting value; LoadSettings then passes the
    // same two fields to the stored settings.
    m_Width = GetWidget()->width();
    m_Height = GetWidget()->height();
    LoadSettings();
    AddBands();
    KxDialog::OnInitDialog();
    CreateToolBar();
    GetWidget()->setMinimumSize(xPixel(360), yPixel(204));
    // A stored size below the template size is raised to it, so a small or damaged value cannot
    // produce an unusable window.
    GetWidget()->resize(std::max(m_Width, xPixel(360)), std::max(m_Height, yPixel(204)));
    SetDlgItemText(kLeftFolder, m_compare.GetFolder(1));
    SetDlgItemText(kRightFolder, m_compare.GetFolder(2));
    CreateTrees();
    CreateViewList();
    // The anchors take part in the resizing but must not be seen.
    for (int id = 31919; id <= 31924; ++id)
        if (Wnd* anchor = GetDlgItem(id))
            anchor->ShowWindow(kxm::SW_HIDE);
    if (auto* progress = GetDlgItemAs<ProgressCtrl>(kProgress))
        progress->SetRange(0, 100);
    ShowSettings();
    // The same folder on both sides leaves nothing to compare. The command is posted, not called,
    // so that the message and the closing of the dialog happen after the initialization has
    // returned.
    if (KxFileAPI::IsEqualDir(m_compare.GetFolder(1), m_compare.GetFolder(2)) == 1) {
        PostMessage(kxm::WM_COMMAND, kIdenticalCommand, 0);
        return true;
    }
    // The first comparison covers the top level, which keeps opening quick for large trees.
    // ShowSettings has already run, but Recompare ends with another call of it, so the check mark
    // agrees with this value.
    m_compare.m_SubDirs = 0;
    Recompare();
    return true;
}

void KxDirCompareDialog::CreateTrees()
{
    // The roles 1, 2 and 3 match those of GetTree. Coupling comes last because it needs all three
    // trees; afterwards they act as one table, which is why the left tree can stand for the
    // selection of all.
    m_pLeftTree = std::make_unique<KxSyncTree>(1);
    m_pRightTree = std::make_unique<KxSyncTree>(2);
    m_pTodoTree = std::make_unique<KxSyncTree>(3);
    ReplaceControl(kLeftTree, m_pLeftTree.get());
    ReplaceControl(kRightTree, m_pRightTree.get());
    ReplaceControl(kTodoTree, m_pTodoTree.get());
    KxSyncTree::Couple(m_pLeftTree.get(), m_pRightTree.get(), m_pTodoTree.get());
}

void KxDirCompareDialog::CreateViewList()
{
    m_pViewList = std::make_unique<KxListCtrl>();
    if (!m_pViewList->Create(kViewList, this, nullptr, 1)) {
        // Without a list the dialog goes on: the methods that read or set the check marks test
        // this pointer first.
        m_pViewList.reset();
        return;
    }
    m_pViewList->SetTitle(QStringLiteral("View options"), 1.0);
    m_pViewList->SetListMode(1, 1);
    for (int i = 0; i < 7; ++i)
        m_pViewList->InsertItem(i, QString::fromLatin1(KxDirCompareDialogParts::kViewOptions[i]), std::uint64_t(i));
}

void KxDirCompareDialog::CreateToolBar()
{
    Wnd* place = GetDlgItem(kToolBarPlace);
    if (!place || !m_ToolBar.CreateEx(this, KxDirCompareDialogParts::kBarCtrlStyle, KxDirCompareDialogParts::kBarStyle, kToolBarPlace))
        return;
    // The bar takes the place of the hidden label, at least 24 pixels high so that its buttons
    // fit.
    QRect rect = ScreenToClient(place->GetWindowRect());
    rect.setHeight(std::max(rect.height(), 24));
    m_ToolBar.MoveWindow(rect);
    const QList<uint> buttons = {kViewCommand, kEditCommand, kCompareFilesCommand};
    m_ToolBar.SetButtons(buttons);
    // The tips are assigned by position and must keep the order of the buttons above.
    const QStringList tips = QStringLiteral("View File (F3)|Edit File (F4)|Compare Files (Ctrl+F4)").split(QLatin1Char('|'));
    for (int i = 0; i < 3; ++i)
        if (QAction* button = m_ToolBar.FindButton(buttons[i]))
            button->setToolTip(tips[i]);
    m_ToolBar.AdaptSize();
    // Band 5 of AddBands still refers to the label, so the bar has to be registered in its stead
    // to move with the dialog. On an early return the label remains there.
    SetResizingCtrl(5, kToolBarPlace, &m_ToolBar);
}

void KxDirCompareDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // m_NewerOnly merely mirrors the check box. The comparison works with m_compare.m_NewerOnly,
    // which ApplyViewOptions sets and ShowSettings copies back here.
    kxw::DDX_Check(dx, kNewerCheck, m_NewerOnly);
}

void KxDirCompareDialog::LoadSettings()
{
    // The defaults are set before the stored keys are read, so they remain in force when there is
    // no persistence service.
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
    m_NewerOnly = m_compare.m_NewerOnly;
    m_compare.m_Correction = m_options.GetCorrection();
    m_compare.m_Tolerance = m_options.GetTolerance();
    m_compare.m_OldLimit = m_options.GetOldLimit();
    // The switch that GetNewerLimit hands back is dropped here, so the one from the stored
    // settings stays. OnCompare passes m_compare.m_NewerOnly instead, because there the choice
    // made in the options dialog counts.
    int ignored = 0;
    m_compare.m_NewerLimit = m_options.GetNewerLimit(ignored);
}

void KxDirCompareDialog::SaveSettings()
{
    KxPersistence* persist = KxServices::Get().GetPersist();
    if (!persist)
        return;
    // Options 3 to 6 are subdivisions of option 2, "Files with partner". If one of them is on
    // while 2 is off, 2 is stored as on: with 2 = 0 and 5 = 1 the next start finds both set.
    if (!m_compare.m_Show[2] && (m_compare.m_Show[3] || m_compare.m_Show[4] || m_compare.m_Show[5] || m_compare.m_Show[6]))
        m_compare.m_Show[2] = 1;
    // The size must be read while the window still exists, so OnCancel saves before it ends the
    // dialog.
    m_Width = GetWidget()->width();
    m_Height = GetWidget()->height();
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
    // Setting check marks can raise the same notification as a click. While m_bReady is false
    // OnViewCheck and OnNewerClicked ignore it; otherwise ApplyViewOptions would run, rebuild the
    // trees and come back here.
    m_bReady = false;
    if (m_pViewList) {
        m_pViewList->SetCheck(0, m_compare.m_SubDirs ? 1 : 0);
        for (int k = 1; k <= 6; ++k)
            m_pViewList->SetCheck(k, m_compare.m_Show[static_cast<size_t>(k)] ? 1 : 0);
    }
    KxTime correction;
    // The absolute value is formatted and the sign put in front separately, so a negative
    // correction reads as "- " and a time.
    correction.SetTime(std::fabs(m_compare.m_Correction), 0);
    SetDlgItemText(kCorrectionLine, QStringLiteral("Time correction (right): %1%2")
                                        .arg(m_compare.m_Correction < 0 ? QStringLiteral("- ") : QStringLiteral("+ "),
                                             correction.Format(QStringLiteral("%2H:%2M:%2S"))));
    // The tolerance is kept in days. Two seconds are 2 / 86400 days, and rounding after the
    // multiplication hides the small floating point error.
    SetDlgItemText(kToleranceLine, QStringLiteral("Time is identical within: %1 sec").arg(std::round(m_compare.m_Tolerance * 86400)));
    // A limit of half a day or less counts as not set and leaves the line empty.
    SetDlgItemText(kOldLine, m_compare.m_OldLimit > 0.5 ? QStringLiteral("'Old' < %1").arg(KxDirCompareDialogParts::DateTimeText(m_compare.m_OldLimit)) : QString());
    // During a process this line carries the progress text, which must not be overwritten.
    // EndProgress clears m_bRunning before it calls this method, and so the filter comes back.
    if (!m_bRunning)
        SetDlgItemText(kFilterLine, QStringLiteral("File filter: %1").arg(m_compare.m_Filter.GetFilter(-1)));
    SetDlgItemText(kNewerCheck, QStringLiteral("&Only files (left) > %1").arg(KxDirCompareDialogParts::DateTimeText(m_compare.m_NewerLimit)));
    m_NewerOnly = m_compare.m_NewerOnly;
    UpdateData(false);
    m_bReady = true;
}

int KxDirCompareDialog::ShowProcess(const QString& text)
{
    if (m_bRunning)
        SetDlgItemText(kFilterLine, text);
    // The base class decides whether to go on. A 0 is remembered in m_bAbort as well as returned,
    // because the code that started the process may see no more than a failed result.
    const int go = KxDialog::ShowProcess(text);
    if (!go)
        m_bAbort = true;
    return go;
}

int KxDirCompareDialog::ShowProcess(double percent)
{
    // The position is a whole number; adding 0.5 rounds, so 42.6 shows as 43.
    if (auto* progress = GetDlgItemAs<ProgressCtrl>(kProgress))
        progress->SetPos(static_cast<int>(percent + 0.5));
    const int go = KxDialog::ShowProcess(percent);
    if (!go)
        m_bAbort = true;
    return go;
}

void KxDirCompareDialog::StartProgress()
{
    // From here to EndProgress the dialog is in its running state: the close button reads "Break",
    // and the handlers of other commands either ask about stopping or do nothing. Each call needs
    // its EndProgress, since the wait cursor is pushed on a stack and would otherwise remain.
    m_bRunning = true;
    m_bAbort = false;
    SetDlgItemText(IDCANCEL, QStringLiteral("Break"));
    if (auto* progress = GetDlgItemAs<ProgressCtrl>(kProgress))
        progress->SetPos(0);
    SetDlgItemText(kFilterLine, QString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StartProcess(QString::fromLatin1(KxDirCompareDialogParts::kProcessQuestion), 0);
}

void KxDirCompareDialog::EndProgress()
{
    QApplication::restoreOverrideCursor();
    // The flag has to fall before ShowSettings, which restores the filter line only when nothing
    // is running. ShowSettings also resets check marks that were clicked during the process
    // without taking effect.
    m_bRunning = false;
    SetDlgItemText(IDCANCEL, QStringLiteral("Close"));
    if (auto* progress = GetDlgItemAs<ProgressCtrl>(kProgress))
        progress->SetPos(0);
    ShowSettings();
    EndProcess(0);
}

void KxDirCompareDialog::InsertLevel(int folder, void* leftParent, void* rightParent, void* todoParent)
{
    // The entries form one flat list in which a folder is followed directly by its contents, and
    // RangeEnd gives the index after them. A negative folder means the top level, so the range is
    // then the whole list.
    const int start = folder < 0 ? 0 : folder + 1;
    const int end = folder < 0 ? m_compare.GetCount() : m_compare.RangeEnd(folder);
    // The first pass inserts the folders and the second the files, so that within a level folders
    // come first regardless of the order in the list.
    for (int pass = 0; pass < 2; ++pass) {
        // Stepping with RangeEnd stays on one level. With folder 0 containing entry 1 and a file
        // as entry 2, the top level visits 0 and 2; entry 1 is reached by the recursion for folder
        // 0.
        for (int i = start; i < end; i = m_compare.RangeEnd(i)) {
            const DirCompEntry& entry = m_compare.Entry(i);
            // A folder without a row is not entered either, so its whole contents stay out of the
            // trees.
            if (!entry.m_bRow || entry.m_bFolder != (pass == 0))
                continue;
            // A missing partner still gets a row, with an empty name. The three trees must have
            // the same rows in the same order, or the lines would no longer face each other.
            auto* l = m_pLeftTree->InsertRow(i, entry.m_pLeft ? entry.m_pLeft->name : QString(), KxDirCompareDialogParts::CompareIcon(entry.m_nLeftImage),
                                             static_cast<KxSyncTree::Item>(leftParent));
            auto* r = m_pRightTree->InsertRow(i, entry.m_pRight ? entry.m_pRight->name : QString(), KxDirCompareDialogParts::CompareIcon(entry.m_nRightImage),
                                              static_cast<KxSyncTree::Item>(rightParent));
            if (l)
                l->setToolTip(0, RowTip(i, 1));
            if (r)
                r->setToolTip(0, RowTip(i, 2));
            // The operation row starts without an icon. RefreshOperationImages adds it once all
            // rows exist, and can thus be used again when just the codes change.
            auto* t = m_pTodoTree->InsertRow(i, QStringLiteral(" "), QIcon(), static_cast<KxSyncTree::Item>(todoParent));
            if (entry.m_bFolder)
                InsertLevel(i, l, r, t);
        }
    }
}

void KxDirCompareDialog::RefreshOperationImages()
{
    for (int i = 0; i < m_compare.GetCount(); ++i)
        if (KxSyncTree::Item row = m_pTodoTree->FindRow(i)) {
            const DirCompEntry& entry = m_compare.Entry(i);
            // A file shows its own code, while the image of a folder is worked out by FolderImage
            // from the comparison. The tip uses the stored code in both cases.
            const int image = entry.m_bFolder ? KxDirCompOperations::FolderImage(m_compare, i) : entry.m_nOperation;
            row->setIcon(0, KxDirCompareDialogParts::OperationIcon(image));
            row->setToolTip(0, KxDirCompOperations::CodeText(entry.m_nOperation));
        }
}

void KxDirCompareDialog::InsertItems()
{
    // There is nothing to fill before the trees have their windows.
    if (!m_pLeftTree || !m_pLeftTree->GetWidget())
        return;
    // The rows are built anew each time because they refer to entries by index, and a new
    // comparison renumbers them. The selection is lost in this; callers save its key beforehand
    // and restore it with SelectKey. Redrawing is off meanwhile to avoid flicker.
    for (KxSyncTree* tree : {m_pLeftTree.get(), m_pRightTree.get(), m_pTodoTree.get()}) {
        tree->SetRedraw(false);
        tree->ClearRows();
    }
    InsertLevel(-1, nullptr, nullptr, nullptr);
    RefreshOperationImages();
    for (KxSyncTree* tree : {m_pLeftTree.get(), m_pRightTree.get(), m_pTodoTree.get()})
        tree->SetRedraw(true);
    // An empty comparison cannot be reported; OnReport makes the same test for itself.
    if (Wnd* report = GetDlgItem(kReportButton))
        report->EnableWindow(m_pLeftTree->GetRootCount() > 0);
    // With the rows gone the former selection no longer applies, so the buttons are set again.
    UpdateFileButtons();
}

int KxDirCompareDialog::Recompare()
{
    // The key is fetched before the build, since an index is valid for the old list only.
    // Afterwards the order is fixed: build, default operations, aggregation to the folders, then
    // the rows that display the result.
    const QString key = GetSelectedKey();
    StartProgress();
    KxDirCompareDialogParts::DialogFeedback feedback(*this);
    int built = m_compare.BuildComparison(feedback);
    // After a break the dialog would be left without a usable list. The comparison is therefore
    // repeated without sub-directories and with the silent feedback, not the progress of this
    // dialog. A failure without a break is not retried.
    if (!built && m_bAbort) {
        m_compare.m_SubDirs = 0; // back to the top level as after opening
        built = m_compare.BuildComparison(KxFeedback::Silent());
    }
    if (built) {
        KxDirCompOperations::SetDefaultOperations(m_compare, m_options.GetDefaultOperations());
        KxDirCompOperations::AggregateOperations(m_compare, -1, true);
    }
    InsertItems();
    SelectKey(key);
    // This also runs after a failed build. It calls ShowSettings, which removes the
    // "Sub-directories" check mark if the fallback has switched the option off.
    EndProgress();
    return built;
}

QString KxDirCompareDialog::GetSelectedKey() const
{
    const int entry = m_pLeftTree ? m_pLeftTree->GetSelectedEntry() : -1;
    // The range test guards against a row that refers to an entry beyond the present list. An
    // empty key means that nothing is selected.
    return entry >= 0 && entry < m_compare.GetCount() ? m_compare.Entry(entry).m_Key : QString();
}

void KxDirCompareDialog::SelectKey(const QString& key)
{
    // If the entry has vanished or is hidden by the view options no row is found, and selection
    // and focus stay as they are.
    if (KxSyncTree::Item row = m_pLeftTree ? m_pLeftTree->FindRow(m_compare.FindKey(key)) : nullptr) {
        m_pLeftTree->SelectItem(row);
        GotoDlgCtrl(m_pLeftTree.get());
    }
}

LRESULT KxDirCompareDialog::OnViewCheck(WPARAM, LPARAM)
{
    if (m_bReady)
        ApplyViewOptions();
    return 0;
}

void KxDirCompareDialog::OnNewerClicked()
{
    if (m_bReady)
        ApplyViewOptions();
}

void KxDirCompareDialog::ApplyViewOptions()
{
    // A click during a process is taken as a wish to stop it. The changed check mark is not
    // applied; ShowSettings puts it back at the end of the process.
    if (m_bRunning) {
        ConfirmAbort(0);
        return;
    }
    if (!m_pViewList)
        return;
    // The new marks are collected in a copy, because the rule below needs to know the state before
    // the click.
    std::array<int, 7> show = m_compare.m_Show;
    for (int k = 1; k <= 6; ++k)
        show[static_cast<size_t>(k)] = m_pViewList->GetCheck(k) ? 1 : 0;
    // Option 2 leads options 3 to 6. Switching it off clears all four; switching on one of them
    // while it is off turns it on. From 2 = 1, 5 = 1 a click on 2 gives 2 = 0, 5 = 0; a click on 5
    // from there gives 2 = 1, 5 = 1.
    if (m_compare.m_Show[2] && !show[2])
        show[3] = show[4] = show[5] = show[6] = 0;
    else if (!m_compare.m_Show[2] && !show[2] && (show[3] || show[4] || show[5] || show[6]))
        show[2] = 1;
    m_compare.m_Show = show;
    m_compare.m_NewerOnly = IsDlgButtonChecked(kNewerCheck) ? 1 : 0;
    const int subDirs = m_pViewList->GetCheck(0) ? 1 : 0;
    // Switching sub-directories on needs entries that have not been read yet, hence a full
    // comparison. Switching them off, like the other options, works on the present list.
    if (subDirs && !m_compare.m_SubDirs) {
        m_compare.m_SubDirs = 1;
        Recompare();
        return;
    }
    m_compare.m_SubDirs = subDirs;
    const QString key = GetSelectedKey();
    // The entries themselves stay; the choice of rows is made again, and the folder operations are
    // aggregated anew for it before the trees are filled.
    m_compare.ApplyRows();
    KxDirCompOperations::AggregateOperations(m_compare, -1, true);
    InsertItems();
    SelectKey(key);
    // Marks that the rule above has changed are shown in the list by this call.
    ShowSettings();
}

void KxDirCompareDialog::OnCompare()
{
    if (m_bRunning) {
        ConfirmAbort(0);
        return;
    }
    // Brings the check box into m_NewerOnly, so that the options dialog starts from what the user
    // sees.
    UpdateData(true);
    KxCompOptionsDialog options(m_options, this);
    m_options.SetFilter(m_compare.m_Filter.GetFilter(-1));
    m_options.SetNewerOnly(m_NewerOnly);
    // Nothing in m_compare has been touched so far, so cancelling keeps the present comparison and
    // its settings.
    if (options.DoModal() != IDOK)
        return;
    m_compare.m_Correction = m_options.GetCorrection();
    m_compare.m_Tolerance = m_options.GetTolerance();
    m_compare.m_OldLimit = m_options.GetOldLimit();
    m_compare.m_NewerLimit = m_options.GetNewerLimit(m_compare.m_NewerOnly);
    m_compare.m_Filter.SetFilter(m_options.GetFilter());
    m_compare.m_SubDirs = m_pViewList && m_pViewList->GetCheck(0) ? 1 : 0;
    Recompare();
}

void KxDirCompareDialog::OnReport()
{
    if (m_bRunning) {
        ConfirmAbort(0);
        return;
    }
    // The button is disabled in this case, but the test does not depend on it.
    if (!m_pLeftTree || m_pLeftTree->GetRootCount() == 0)
        return;
    KxFileDialog files(0, QString(), QString(), KxFileDialog::kOverwritePrompt,
                       QStringLiteral("All files (*.*)|*.*|Text files (*.TXT)|*.TXT|Reports (*.LST)|*.LST||"), this);
    files.m_pTitle = QStringLiteral("Save Report As");
    files.m_pInitialDir = m_ReportFolder;
    // The index counts from 1, so the text files are preselected.
    files.m_nFilterIndex = 2;
    if (files.DoModal() != IDOK)
        return;
    const QString path = files.GetPathName();
    // The chosen folder is remembered for the next report and written to the settings when the
    // dialog closes.
    m_ReportFolder = QFileInfo(path).absolutePath();
    KxDirCompReport(m_compare, GetWindowText()).Write(path);
}

void KxDirCompareDialog::OnSynchronize()
{
    if (m_bRunning) {
        ConfirmAbort(0);
        return;
    }
    KxDirCompareDialogParts::DialogFeedback feedback(*this);
    KxDirCompSync sync(m_compare, feedback);
    // The folder for deleted files is handed in and fetched back after the run, even when nothing
    // ran, so that a change made on the way is kept and later saved. The permanent switch is read
    // afresh each time and not stored.
    sync.SetDelDir(m_DelDir);
    sync.SetPermanent(IsDlgButtonChecked(kPermanentCheck) != 0);
    StartProgress();
    const int ran = sync.Synchronize();
    // The progress must end before Recompare starts its own, as the two states do not nest.
    EndProgress();
    m_DelDir = sync.GetDelDir();
    if (!ran)
        return;
    // Stays set for the rest of the dialog and makes Run return 1.
    m_bChanged = true;
    m_compare.m_SubDirs = m_pViewList && m_pViewList->GetCheck(0) ? 1 : 0;
    // The folders may now differ from the list, so it is read again. This also replaces the
    // operations by the defaults.
    Recompare();
}

void KxDirCompareDialog::OnTodoMenu()
{
    const int i = m_pTodoTree ? m_pTodoTree->GetSelectedEntry() : -1;
    if (i < 0 || i >= m_compare.GetCount() || m_bRunning)
        return;
    const DirCompEntry& entry = m_compare.Entry(i);
    int present = 0;
    const int visible = entry.m_bFolder ? m_compare.CountVisibleFiles(i, 1, present) + m_compare.CountVisibleFiles(i, 2, present) : 0;
    // A folder gets the file menu too if its operation is not 0 and it has visible files on either
    // side; the chosen code then goes to ApplyFileCode with the folder's index. Other folders get
    // the directory menu.
    const bool fileMenu = !entry.m_bFolder || (entry.m_nOperation != 0 && visible > 0);
    if (fileMenu) {
        const int code = KxDirCompareDialogParts::CodeOfFileItem(TrackFileMenu(i));
        if (code)
            KxDirCompOperations::ApplyFileCode(m_compare, i, code);
    } else {
        const int chosen = TrackFolderMenu(i);
        // A negative value means that no menu could be shown, in contrast to 0, which the menu
        // itself can return.
        if (chosen < 0)
            return;
        // Item 31973 gives 12 + 2 * 2 = 16. Item 31951 lies outside the range and gives code 0.
        KxDirCompOperations::ApplyFolderCode(m_compare, i, chosen >= 31971 && chosen <= 31977 ? 12 + 2 * (chosen - 31971) : 0);
    }
    // All images are refreshed, because a code given to a folder can show on more rows than the
    // one clicked.
    RefreshOperationImages();
}

int KxDirCompareDialog::TrackFileMenu(int i)
{
    Menu menu;
    if (!menu.LoadMenu(kFileMenu))
        return 0;
    Menu* popup = menu.GetSubMenu(0);
    const DirCompEntry& entry = m_compare.Entry(i);
    const int kind = entry.m_bFolder ? 0 : entry.m_nKind;
    // For files of kind 1 or 2 the codes that AllowsCode rejects are taken out. Folders count as
    // kind 0 here and keep all nine, as do files of other kinds.
    for (int code = 2; code <= 10; ++code)
        if (!KxDirCompOperations::AllowsCode(kind, code) && kind >= 1 && kind <= 2)
            popup->RemoveMenu(KxDirCompareDialogParts::FileItemOfCode(code), MF_BYCOMMAND);
    // The default item shows the present operation. Code 1 has no item of its own and is shown by
    // Cancel.
    popup->SetDefaultItem(entry.m_nOperation == 1 ? kCancelItem : KxDirCompareDialogParts::FileItemOfCode(entry.m_nOperation));
    const QPoint at = QCursor::pos();
    // The chosen id is returned and not sent as a command, so these ids need no entry in the
    // message map.
    return popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x(), at.y(), this);
}

int KxDirCompareDialog::TrackFolderMenu(int i)
{
    std::array<bool, 7> flags{};
    // Flag k belongs to item 31971 + k, that is to code 12 + 2 * k.
    KxDirCompOperations::GetFolderOptions(m_compare, i, flags, true);
    if (std::none_of(flags.begin(), flags.end(), [](bool f) { return f; }))
        return -1;
    Menu menu;
    if (!menu.LoadMenu(kFolderMenu))
        return -1;
    Menu* popup = menu.GetSubMenu(0);
    for (int k = 0; k < 7; ++k)
        if (!flags[static_cast<size_t>(k)])
            popup->RemoveMenu(unsigned(31971 + k), MF_BYCOMMAND);
    const int code = m_compare.Entry(i).m_nOperation;
    // Code 16 makes 31971 + (16 - 12) / 2 = 31973 the default. Codes without an item in this menu,
    // such as the odd ones, fall back to Cancel.
    popup->SetDefaultItem(code == 0 ? 31951u : (code >= 12 && code <= 24 && code % 2 == 0 ? unsigned(31971 + (code - 12) / 2) : kCancelItem));
    const QPoint at = QCursor::pos();
    return popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x(), at.y(), this);
}

void KxDirCompareDialog::OnIdentical()
{
    QueryBox(QString::fromLatin1(KxDirCompareDialogParts::kModule), GetHelpID(), 1105, 0,
             QStringLiteral("The two directories to be compared are identical and do not therefore need to be compared."));
    // Closing through OnCancel saves the settings as with any other way of closing.
    OnCancel();
}

void KxDirCompareDialog::OnCancel()
{
    // The same button serves as "Break" during a process. The base class then deals with it, and
    // the dialog stays open with its settings unsaved.
    if (m_bRunning || IsProcessRunning()) {
        KxDialog::OnCancel();
        return;
    }
    UpdateData(true);
    SaveSettings();
    if (m_pLeftTree)
        for (KxSyncTree* tree : {m_pLeftTree.get(), m_pRightTree.get(), m_pTodoTree.get()})
            tree->ClearRows();
    // IDOK reports a synchronization to Run; the button pressed makes no difference.
    EndDialog(m_bChanged ? IDOK : IDCANCEL);
}

QString KxDirCompareDialog::RowTip(int entry, int side) const
{
    const KxDirCompSide* data = m_compare.Entry(entry).Side(side);
    // No data on this side means the partner is missing, and its empty row gets no tip.
    if (!data)
        return QString();
    if (!data->folder)
        return KxFileAPI::GetTipText(data->name, data->size, data->fileTime, 1, 1);
    int present = 0;
    // One call delivers both numbers: the visible files as its result and all files present
    // through the last argument. With 5 files of which 3 pass the view options, the tip reads "3
    // visible (out of 5)".
    const int visible = m_compare.CountVisibleFiles(entry, side, present);
    if (present == 0)
        return QStringLiteral("No file in the directory");
    return QStringLiteral("%1 visible (out of %2) files in the directory").arg(visible).arg(present);
}

QString KxDirCompareDialog::GetSelectedPath(int side) const
{
    const int entry = m_pLeftTree ? m_pLeftTree->GetSelectedEntry() : -1;
    // An empty path stands for no selection, a folder, or a file missing on the asked side. The
    // view, edit and compare commands all rely on this one test.
    if (entry < 0 || entry >= m_compare.GetCount() || m_compare.Entry(entry).m_bFolder || !m_compare.Entry(entry).Side(side))
        return QString();
    return m_compare.GetEntryPath(side, entry);
}

void KxDirCompareDialog::UpdateFileButtons()
{
    const bool left = !GetSelectedPath(1).isEmpty();
    const bool right = !GetSelectedPath(2).isEmpty();
    // For a file that exists on the left alone, viewing and editing are enabled and comparing is
    // not, as it needs both partners.
    const std::pair<unsigned, bool> states[] = {{kViewCommand, left || right}, {kEditCommand, left || right},
                                                {kCompareFilesCommand, left && right}};
    for (const auto& [command, on] : states)
        if (QAction* button = m_ToolBar.FindButton(command))
            button->setEnabled(on);
}

void KxDirCompareDialog::OnTreeFocus(unsigned id, kxw::NMHDR*, kxw::LRESULT*)
{
    // Viewing and editing act on the side last used. The side is kept here because a click on the
    // tool bar or another control gives no hint of it.
    m_nActiveSide = id == kLeftTree ? 1 : 2;
}

void KxDirCompareDialog::OnTreeDoubleClick(unsigned id, kxw::NMHDR*, kxw::LRESULT*)
{
    m_nActiveSide = id == kLeftTree ? 1 : 2;
    KxSyncTree* tree = GetTree(m_nActiveSide);
    KxSyncTree::Item row = tree->GetSelectedItem();
    // A row with children is left to the tree, which can expand it. An empty folder does reach
    // OnEditFile, but has no path there and so starts nothing.
    if (row && row->childCount() == 0)
        OnEditFile();
}

void KxDirCompareDialog::OnTreeSelection(unsigned, kxw::NMHDR*, kxw::LRESULT*)
{
    UpdateFileButtons();
}

void KxDirCompareDialog::OnViewFile()
{
    // The accelerator can arrive when the button is disabled, so path and running state are tested
    // again. A file missing on the active side gives an empty path, and nothing opens.
    const QString path = GetSelectedPath(m_nActiveSide);
    if (path.isEmpty() || m_bRunning)
        return;
    // The inner block destroys the view before the focus goes back to the control that had it, so
    // the keyboard stays in the tree.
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
    // The program name is appended directly to the folder, so the fallback has to add the slash.
    // The arguments travel as a list, which keeps paths with blanks in one piece.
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
    // Both sides are used here whichever tree is active, left before right.
    const QString left = GetSelectedPath(1);
    const QString right = GetSelectedPath(2);
    if (!left.isEmpty() && !right.isEmpty() && !m_bRunning)
        StartEditor({QStringLiteral("-c"), left, right});
}

bool KxDirCompareDialog::PreTranslateMessage(kxw::Msg& msg)
{
    // A right click on the operations tree is offered to the tree first and goes no further if it
    // handles it.
    if (msg.message == kxm::WM_RBUTTONDOWN && m_pTodoTree && m_pTodoTree->RightClickAt(msg.pt))
        return true;
    if (msg.message == kxm::WM_KEYDOWN && int(msg.wParam) == kxm::VK_RETURN) {
        const Ctrl* focus = GetFocusCtrl();
        // Return has a meaning in the left and right tree alone. Elsewhere, including the
        // operations tree, it is swallowed.
        const int side = focus == m_pLeftTree.get() ? 1 : (focus && focus == m_pRightTree.get() ? 2 : 0);
        if (!side)
            return true; // Return never closes the dialog
        m_nActiveSide = side;
        KxSyncTree::Item row = GetTree(side)->GetSelectedItem();
        // A folder with rows expands; for other rows Return acts like a double click and opens the
        // editor.
        if (row && row->childCount() > 0)
            KxSyncTree::Expand(row); // the partners follow
        else
            OnEditFile();
        return true;
    }
    // System keys are included so that accelerators also work for key messages of that type. Tab
    // is kept out and left to the base class for moving between the controls.
    const bool key = msg.message == kxm::WM_KEYDOWN || msg.message == kxm::WM_SYSKEYDOWN;
    if (key && int(msg.wParam) != kxm::VK_TAB && m_pAccelTable && m_pAccelTable->TranslateAccelerator(this, msg))
        return true;
    return KxDialog::PreTranslateMessage(msg);
}
