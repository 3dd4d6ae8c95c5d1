/*
 * Turns a folder of epoch files into a tick list and the ticks into a comparison report.
 * ReadFolder fills m_comparison and FillList shows its epochs, so the two are called in that
 * order, on opening and after another folder was chosen. Each row carries the epoch's index as its
 * key, by which OnOK turns the ticks back into a vector for Compare. Loading and comparing report
 * through m_pFeedback.
 */
#include "deformation/ui/KxCompareStructuresDialog.h"

#include "app/KxCoreServices.h"
#include "api/KxProject.h"
#include "api/KxProjectOf.h"
#include "app/KxReports.h"
#include "files/ui/KxFolderChoice.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxTime.h"

#include <QDateTime>
#include <QDir>

KXW_REGISTER_RESOURCES(KxCompareStructuresDialog)
{
    using Dialog = KxCompareStructuresDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(Dialog::kTemplate, u"Compare Structures");
    d.font(u"Microsoft Sans Serif", 8).size(270, 150).style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.button(Dialog::kBrowse, u"&Track / Structure...").at(7, 7, 80, 14);
    d.edit(Dialog::kFolder, QString(), kxw::Opt{kxw::ws::EsReadOnly}).at(92, 7, 171, 14);
    d.placeholder(Dialog::kList, kxw::Kind::ListView).at(7, 26, 256, 98);
    d.defButton(IDOK, u"OK").at(203, 129, 60, 14);
    r.AddDialog(module, d);
    r.AddString(module, Dialog::kHeader, QStringLiteral("Epoch  | File        "));
    r.AddString(module, Dialog::kBrowseTitle, QStringLiteral("Open folder of Structures"));
}

KXW_MAP(KxCompareStructuresDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxCompareStructuresDialog::kBrowse, &KxCompareStructuresDialog::OnBrowseFolder);

// m_pFeedback starts at the dialog's own member and SetFeedback puts it back there for null, so it
// can be used everywhere without a test.
KxCompareStructuresDialog::KxCompareStructuresDialog(kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_dialogFeedback(this), m_pFeedback(&m_dialogFeedback), m_choose(&KxChooseFolder)
{
}

KxCompareStructuresDialog::~KxCompareStructuresDialog()
{
    if (m_list) m_list->DestroyWindow();
}

void KxCompareStructuresDialog::SetFolderChoice(std::function<QString(const QString&, const QString&)> choose)
{
    m_choose = std::move(choose);
}

// The button and the folder in a row above, the list takes every change of size, OK moves with the lower edge.
void KxCompareStructuresDialog::AddBands()
{
    const int top = AddResizingBand(0);
    AddResizingCtrl(top, kBrowse, 0);
    AddResizingCtrl(top, kFolder, 2);
    const int middle = AddResizingBand(2);
    AddResizingCtrl(middle, kList, 2);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, IDOK, 0);
}

bool KxCompareStructuresDialog::OnInitDialog()
{
    // Three sources in rising order: the current directory, the kept folder, then the caller's
    // preset, which must come after the loading or the kept folder would replace it. A preset is
    // kept as the new folder when the dialog ends with OK.
    m_folder = QDir::currentPath();
    LoadINI(QStringLiteral("FOLDER"), &m_folder);
    LoadINI(QStringLiteral("COLWIDTHS"), &m_colWidths);
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, QStringLiteral("CompareStructuresDialog"));
    if (!m_presetFolder.isEmpty()) m_folder = m_presetFolder;
    AddBands();
    KxDialog::OnInitDialog();
    if (m_width > 0 && m_height > 0) SetSize(m_width, m_height);
    m_list = std::make_unique<KxListCtrl>();
    // Without its list the dialog opens but no folder is read; FillList and OnOK test m_list and
    // return at once.
    if (!m_list->Create(kList, this, nullptr)) {
        m_list.reset();
        return true;
    }
    m_list->SetTitle(kHeader, 1.0);
    m_list->SetColumnWidths(m_colWidths);
    m_list->SetListMode(3, 0);
    ReadFolder();
    FillList();
    return true;
}

namespace kxcomparestructuresdialog
{
/// A project file of the folder as an epoch: loaded into a project of its own (the open projects are left alone),
/// its time, observer, temperatures and every point with a height as a mark.
bool ReadProjectEpoch(const QString& path, KxStructureEpoch& epoch, KxFeedback& feedback)
{
    // The project belongs to this function and goes with it, so everything the epoch needs is
    // copied out below. If loading fails, the epoch is left as it came.
    const std::unique_ptr<KxProject> project = KxLoadDetachedProject(path, feedback);
    if (!project) return false;
    epoch.time = project->GetTime();
    epoch.observer = project->GetUsername();
    epoch.airTemperature = project->GetAirTemperature();
    epoch.concTemperature = project->GetConcTemperature();
    // The bit 4 of the validity marks a height: a point with validity 7 or 4 becomes a mark, one
    // with 3 does not, since 3 & 4 is 0.
    for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
        if (project->GetPointValidity(i) & 4)
            epoch.marks.push_back({project->GetPointName(i, 0).trimmed(), project->GetPoint3D(i).z, QString()});
    return true;
}
} // namespace kxcomparestructuresdialog

void KxCompareStructuresDialog::ReadFolder()
{
    // The reader of project files is handed in as a callback, so that its messages go to the
    // feedback set for this dialog.
    m_comparison.ReadFolder(m_folder, [this](const QString& path, KxStructureEpoch& epoch) {
        return kxcomparestructuresdialog::ReadProjectEpoch(path, epoch, *m_pFeedback);
    });
    if (kxw::Wnd* box = GetDlgItem(kFolder)) box->SetWindowText(QDir::toNativeSeparators(m_folder));
}

void KxCompareStructuresDialog::FillList()
{
    if (!m_list) return;
    m_list->DeleteAllItems();
    const std::vector<KxStructureEpoch>& epochs = m_comparison.GetEpochs();
    // The ticks run parallel to the epochs: ticks[i] belongs to epochs[i].
    const std::vector<bool> ticks = m_comparison.DefaultTicks();
    for (std::size_t i = 0; i < epochs.size(); ++i) {
        KxTime time;
        time.SetTime(epochs[i].time, 0);
        m_list->InsertItem(static_cast<int>(i), time.FormatDate() + m_list->GetSeparator() + epochs[i].fileName,
                           static_cast<std::uint64_t>(i), ticks[i] ? 1 : 0);
    }
}

void KxCompareStructuresDialog::OnBrowseFolder()
{
    QString caption;
    kxw::StringTable::Load(kBrowseTitle, caption);
    // An empty answer, or no choice function at all, leaves folder, epochs and ticks as they are.
    const QString chosen = m_choose ? m_choose(caption, m_folder) : QString();
    if (chosen.isEmpty()) return;
    m_folder = chosen.endsWith(u'/') && chosen.size() > 1 ? chosen.chopped(1) : chosen;
    ReadFolder();
    FillList();
}

void KxCompareStructuresDialog::OnOK()
{
    if (!m_list) return;
    // Starts with nothing ticked and is filled by key, not by row, so the order of the rows does
    // not matter; the test of the key keeps the access inside the vector.
    std::vector<bool> ticked(m_comparison.GetEpochs().size(), false);
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const std::uint64_t key = m_list->GetKey(row);
        if (key < ticked.size()) ticked[key] = m_list->GetCheck(row) == 1;
    }
    // A writer given by SetReports goes before the application's. Below, the report is shown just
    // for the application's writer; with one of its own the caller decides what happens to the
    // list.
    KxReports* reports = m_reports ? m_reports : KxCoreServices::Get().GetReports(1);
    if (!reports) return;
    KxTime today;
    today.SetTime(static_cast<int64_t>(QDateTime::currentSecsSinceEpoch()));
    // When Compare returns false the dialog stays open with its ticks, and no setting is saved.
    if (!m_comparison.Compare(ticked, today.GetTime(0), *reports, *m_pFeedback)) return;
    if (!m_reports) reports->ShowListReport();
    // Size and column widths are taken while the window is still there, before SaveINI writes them
    // and EndDialog closes it.
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    m_colWidths = m_list->GetColumnWidths();
    SaveINI(1);
    EndDialog(IDOK);
}
