#include "pipecomp/ui/KxComparePipeDialog.h"

#include "api/KxPipeFace.h"
#include "api/KxProject.h"
#include "api/KxProjectOf.h"
#include "app/KxCoreServices.h"
#include "app/KxDataFiles.h"
#include "drawing/KxDrawBase.h"
#include "files/ui/KxFileDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "pipecomp/ui/KxPipeRangesDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"
#include "wizard/ui/KxDocumentSheets.h"

#include <QFileInfo>
#include <cmath>

KXW_REGISTER_RESOURCES(KxComparePipeDialog)
{
    using D = KxComparePipeDialog;
    kxw::Dlg d(D::kTemplate, u"Draw Pipe Displacements");
    d.font(u"Microsoft Sans Serif", 8).size(290, 266).style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kPipes, kxw::Kind::ListView).at(7, 7, 136, 80);
    d.placeholder(D::kProjects, kxw::Kind::ListView).at(147, 7, 136, 80);
    d.placeholder(D::kData, kxw::Kind::ListView).at(7, 92, 136, 70);
    d.placeholder(D::kPlans, kxw::Kind::ListView).at(147, 92, 136, 70);
    d.label(29091, u"Unit of displacement").at(7, 170, 90, 8);
    d.dropList(D::kUnit).at(100, 168, 70, 60);
    d.label(29093, u"Unit of displacement rate").at(7, 186, 90, 8);
    d.dropList(D::kRateUnit).at(100, 184, 70, 60);
    d.label(D::kRateSlash, u"/").at(173, 186, 6, 8);
    d.dropList(D::kRateTime).at(182, 184, 60, 60);
    d.label(29094, u"Moving average for").at(7, 202, 90, 8);
    d.dropList(D::kAverageFor).at(100, 200, 70, 60);
    d.label(29096, u"Order").at(175, 202, 25, 8);
    d.dropList(D::kOrder).at(202, 200, 40, 100);
    d.label(29098, u"Scale (Length/Displacement)").at(7, 218, 90, 8);
    d.dropList(D::kScaleType).at(100, 216, 70, 60);
    d.label(D::kScaleLabel, u"1:").at(175, 218, 8, 8);
    d.edit(D::kScale1).at(185, 216, 40, 12);
    d.label(D::kScaleSlash, u"/").at(228, 218, 6, 8);
    d.edit(D::kScale2).at(236, 216, 40, 12);
    d.button(D::kExtents, u"&Extents...").at(175, 215, 60, 14);
    d.label(29104, u"Plan layout").at(7, 234, 90, 8);
    d.radio(D::kAutomatic, u"&Automatic", kxw::tpl::Group).at(100, 234, 55, 10);
    d.radio(D::kFromFile, u"").at(158, 234, 70, 10);
    d.button(D::kLoad, u"&Load...").at(232, 232, 51, 14);
    d.progress(D::kProgress).at(7, 250, 210, 10);
    d.defButton(IDOK, u"OK").at(223, 248, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kListTitles, QStringLiteral("Pipes|Projects   |Date   |Time|Data|Plans"));
    r.AddString(module, D::kAverageItems, QStringLiteral("All data|Distortion"));
    r.AddString(module, D::kScaleTypes, QStringLiteral("Free|Fixed|From extent"));
    r.AddString(module, D::kLoadTitle, QStringLiteral("Load Frame Parameters"));
    r.AddString(module, D::kLoadFilter, QStringLiteral("Frame parameters (*.FRM)|*.FRM||"));
    r.AddString(module, 29092,
                QStringLiteral("Each single epoch|All epochs together|Displacement to previous epoch|Displacement rate "
                               "since prev. epoch|Distortion to previous epoch|Distortion rate since prev. epoch"));
    r.AddDialog(module, d);
}

KXW_MAP(KxComparePipeDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxComparePipeDialog::kScaleType, &KxComparePipeDialog::OnScaleTypeChange)
    .onControl(kxm::BN_CLICKED, KxComparePipeDialog::kExtents, &KxComparePipeDialog::OnExtents)
    .onControl(kxm::BN_CLICKED, KxComparePipeDialog::kAutomatic, &KxComparePipeDialog::OnAutomatic)
    .onControl(kxm::BN_CLICKED, KxComparePipeDialog::kFromFile, &KxComparePipeDialog::OnFromFile)
    .onControl(kxm::BN_CLICKED, KxComparePipeDialog::kLoad, &KxComparePipeDialog::OnLoadFrame)
    .on(kxm::ListClick, &KxComparePipeDialog::OnListQuery)
    .on(kxm::ListCheck, &KxComparePipeDialog::OnListCheck);

namespace kxcomparepipedialog
{
constexpr unsigned kListIds[4] = {KxComparePipeDialog::kPipes, KxComparePipeDialog::kProjects,
                                  KxComparePipeDialog::kData, KxComparePipeDialog::kPlans};

QStringList PipeDialogParts(unsigned id)
{
    return kxw::LoadString(id).split(u'|');
}

/// The value when it lies in 0 .. last, else 0.
int PipeDialogChoice(int value, int last)
{
    return value >= 0 && value <= last ? value : 0;
}

/// The dialog's progress bar in front of the feedback that decides whether to go on.
class PipeDialogProgress final : public KxFeedback
{
public:
    PipeDialogProgress(KxComparePipeDialog& dialog, KxFeedback& inner) : m_dialog(dialog), m_inner(inner) {}
    bool Progress(double percent) override { return m_dialog.ShowProcess(percent) != 0 && m_inner.Progress(percent); }
    bool Progress(const QString& text) override { return m_inner.Progress(text); }
    std::int64_t Ask(const KxQuestion& question) override { return m_inner.Ask(question); }
    void Note(const QString& module, const QString& text) override { m_inner.Note(module, text); }
    using KxFeedback::Ask;

private:
    KxComparePipeDialog& m_dialog;
    KxFeedback& m_inner;
};
} // namespace kxcomparepipedialog

KxComparePipeDialog* KxComparePipeDialog::Create(kxw::Wnd* parent, KxCoorBase* base,
                                                 const std::vector<KxProject*>& projects, KxFeedback* feedback,
                                                 KxNetSheetTarget* sheets, KxLayers* layers)
{
    return new KxComparePipeDialog(parent, base, projects, feedback, sheets, layers);
}

KxComparePipeDialog::KxComparePipeDialog(kxw::Wnd* parent, KxCoorBase* base, const std::vector<KxProject*>& projects,
                                         KxFeedback* feedback, KxNetSheetTarget* sheets, KxLayers* layers)
    : KxTaskDialog(kTemplate, parent), m_open(projects), m_feedback(feedback ? feedback : &KxFeedback::Default()),
      m_head(std::make_unique<KxDrawBase>())
{
    m_pBase = base;
    if (!sheets) m_ownSheets = std::make_unique<KxDocumentSheets>();
    m_sheets = sheets ? sheets : m_ownSheets.get();
    m_layers = layers ? layers : KxCoreServices::Get().GetLayers();
    KxTaskDialog::Create(kTemplate, parent);
}

KxComparePipeDialog::~KxComparePipeDialog()
{
    for (auto& list : m_lists)
        if (list) list->DestroyWindow();
    DestroyWindow();
}

KxListCtrl* KxComparePipeDialog::List(unsigned id) const
{
    for (int k = 0; k < 4; ++k)
        if (kxcomparepipedialog::kListIds[k] == id) return m_lists[k].get();
    return nullptr;
}

void KxComparePipeDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kScale1, m_settings.lengthScale);
    kxw::DDX_Text(dx, kScale2, m_settings.shiftScale);
    kxw::DDX_Radio(dx, kAutomatic, m_settings.frameFromFile);
}

void KxComparePipeDialog::RegisterSettings()
{
    KxPipeDiagramSettings& s = m_settings;
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("UNIT"), &s.unit);
    LoadINI(QStringLiteral("UNIT1"), &s.rateUnit);
    LoadINI(QStringLiteral("UNIT2"), &s.rateTimeUnit);
    LoadINI(QStringLiteral("AVGAPPLY"), &s.averageApply);
    LoadINI(QStringLiteral("AVGORDER"), &s.averageOrder);
    LoadINI(QStringLiteral("SCALETYPE"), &s.scaleType);
    LoadINI(QStringLiteral("SCALE1"), &s.lengthScale);
    LoadINI(QStringLiteral("SCALE2"), &s.shiftScale);
    const char* extentKeys[10] = {"LENMIN",   "LENMAX",      "SHIFTMIN",    "SHIFTMAX",    "SPEEDMIN",
                                  "SPEEDMAX", "DISSHIFTMIN", "DISSHIFTMAX", "DISSPEEDMIN", "DISSPEEDMAX"};
    for (int k = 0; k < 10; ++k)
        LoadINI(QString::fromLatin1(extentKeys[k]), &s.extents[static_cast<std::size_t>(k)]);
    LoadINI(QStringLiteral("PARMAM"), &s.frameFromFile);
    s.frameName = KxPipeDiagramSettings::DefaultFrameName(GetFileNameOf(13));
    LoadINI(QStringLiteral("FRMNAME"), &s.frameName);
    LoadINI(1, QStringLiteral("ComparePipeDialog"));
}

// The lists share the extra room; the option rows keep their size, the progress bar takes the extra width.
void KxComparePipeDialog::AddBands()
{
    for (const auto& pair : {std::pair{kPipes, kProjects}, {kData, kPlans}}) {
        const int band = AddResizingBand(2);
        AddResizingCtrl(band, pair.first, 2);
        AddResizingCtrl(band, pair.second, 2);
    }
    const std::vector<std::vector<unsigned>> rows = {
        {29091, kUnit},
        {29093, kRateUnit, kRateSlash, kRateTime},
        {29094, kAverageFor, 29096, kOrder},
        {29098, kScaleType, kScaleLabel, kScale1, kScaleSlash, kScale2, kExtents},
        {29104, kAutomatic, kFromFile, kLoad}};
    for (const auto& row : rows) {
        const int band = AddResizingBand(0);
        for (const unsigned id : row)
            AddResizingCtrl(band, id, 0);
    }
    const int last = AddResizingBand(0);
    AddResizingCtrl(last, kProgress, 2);
    AddResizingCtrl(last, IDOK, 0);
}

bool KxComparePipeDialog::OnInitDialog()
{
    RegisterSettings();
    AddBands();
    const bool focus = KxTaskDialog::OnInitDialog();
    if (m_width > 0 && m_height > 0) SetSize(m_width, m_height);
    kxw::TraceLine(QStringLiteral("ComparePipeDialog.OnInitDialog"));
    if (!CreateLists()) return false;
    m_epochs = KxPipeTable::ProjectsWithPipes(m_open);
    m_table.Build(m_epochs);
    FillPipeAndProjectLists();
    FillCombos();
    OnScaleTypeChange();
    SetAutomaticHead();
    if (m_settings.frameFromFile == 1) LoadFrameFile(m_settings.frameName);
    UpdateData(false);
    return focus;
}

bool KxComparePipeDialog::CreateLists()
{
    const QStringList titles = kxcomparepipedialog::PipeDialogParts(kListTitles);
    const QString listTitles[4] = {titles.value(0), QStringList(titles.mid(1, 3)).join(u'|'), titles.value(4),
                                   titles.value(5)};
    for (int k = 0; k < 4; ++k) {
        auto list = std::make_unique<KxListCtrl>();
        if (!list->Create(kxcomparepipedialog::kListIds[k], this, nullptr)) return false;
        list->SetTitle(listTitles[k], 1.0);
        list->SetListMode(1, 0);
        list->AllowSelMenu(1, nullptr);
        m_lists[k] = std::move(list);
    }
    return true;
}

void KxComparePipeDialog::FillPipeAndProjectLists()
{
    KxListCtrl& pipes = *m_lists[0];
    pipes.DeleteAllItems();
    KxProject* own = KxProjectOf(m_pBase);
    for (int row = 0; row < m_table.GetPipeCount(); ++row) {
        const QString name = m_table.GetPipeName(row);
        const bool ownPipe = own && KxPipeFace::GetPipe(*own, name) != nullptr;
        pipes.InsertItem(row, name + u'|', static_cast<std::uint64_t>(row), ownPipe ? 1 : 0);
    }
    KxListCtrl& projects = *m_lists[1];
    projects.DeleteAllItems();
    for (std::size_t p = 0; p < m_epochs.size(); ++p) {
        QString date, time;
        if (m_epochs[p]->GetTime() >= 0.5) {
            KxTime t;
            t.SetTime(m_epochs[p]->GetTime(), 0);
            date = t.FormatDate();
            time = t.FormatTime();
        }
        projects.InsertItem(static_cast<int>(p), m_epochs[p]->GetName(0) + u'|' + date + u'|' + time + u'|',
                            static_cast<std::uint64_t>(p), 1);
    }
    FillDataAndPlanLists();
}

void KxComparePipeDialog::FillDataAndPlanLists()
{
    int checked = 0;
    for (int row = 0; row < m_lists[1]->GetItemCount(); ++row)
        checked += m_lists[1]->GetCheck(row) == 1 ? 1 : 0;
    const QStringList types = kxcomparepipedialog::PipeDialogParts(29091);
    const QStringList kinds = kxcomparepipedialog::PipeDialogParts(29092);
    const int typeCount = checked <= 2 ? 9 : 5;
    const int kindCount = checked >= 2 ? 6 : 1;
    const std::pair<KxListCtrl*, std::pair<const QStringList*, int>> fills[] = {
        {m_lists[2].get(), {&types, typeCount}}, {m_lists[3].get(), {&kinds, kindCount}}};
    for (const auto& [list, items] : fills) {
        list->DeleteAllItems();
        for (int k = 0; k < items.second; ++k)
            list->InsertItem(k, items.first->value(k) + u'|', static_cast<std::uint64_t>(k), 1);
    }
}

void KxComparePipeDialog::FillCombos()
{
    using kxcomparepipedialog::PipeDialogChoice;
    KxPipeDiagramSettings& s = m_settings;
    s.unit = PipeDialogChoice(s.unit, 4);
    s.rateUnit = PipeDialogChoice(s.rateUnit, 4);
    s.rateTimeUnit = PipeDialogChoice(s.rateTimeUnit, 6);
    s.averageApply = PipeDialogChoice(s.averageApply, 1);
    s.averageOrder = PipeDialogChoice(s.averageOrder, 9);
    s.scaleType = PipeDialogChoice(s.scaleType, 2);
    QStringList orders;
    for (int order = 1; order < 20; order += 2)
        orders << QString::number(order);
    const std::tuple<unsigned, QStringList, int> combos[] = {
        {kUnit, kxcomparepipedialog::PipeDialogParts(29011), s.unit},
        {kRateUnit, kxcomparepipedialog::PipeDialogParts(29011), s.rateUnit},
        {kRateTime, kxcomparepipedialog::PipeDialogParts(29013), s.rateTimeUnit},
        {kAverageFor, kxcomparepipedialog::PipeDialogParts(kAverageItems), s.averageApply},
        {kOrder, orders, s.averageOrder},
        {kScaleType, kxcomparepipedialog::PipeDialogParts(kScaleTypes), s.scaleType}};
    for (const auto& [id, items, chosen] : combos)
        if (auto* combo = GetDlgItemAs<kxw::ComboBox>(id)) {
            combo->ResetContent();
            for (const QString& item : items)
                combo->AddString(item);
            combo->SetCurSel(chosen);
        }
}

void KxComparePipeDialog::ReadCombos()
{
    KxPipeDiagramSettings& s = m_settings;
    const std::pair<unsigned, int*> combos[] = {{kUnit, &s.unit},           {kRateUnit, &s.rateUnit},
                                                {kRateTime, &s.rateTimeUnit}, {kAverageFor, &s.averageApply},
                                                {kOrder, &s.averageOrder},  {kScaleType, &s.scaleType}};
    for (const auto& [id, value] : combos)
        if (const auto* combo = GetDlgItemAs<kxw::ComboBox>(id); combo && combo->GetCurSel() >= 0)
            *value = combo->GetCurSel();
}

void KxComparePipeDialog::OnScaleTypeChange()
{
    if (const auto* combo = GetDlgItemAs<kxw::ComboBox>(kScaleType); combo && combo->GetCurSel() >= 0)
        m_settings.scaleType = combo->GetCurSel();
    const bool fixed = m_settings.scaleType == 1;
    for (const unsigned id : {kScaleLabel, kScale1, kScaleSlash, kScale2})
        if (kxw::Wnd* ctrl = GetDlgItem(id)) ctrl->ShowWindow(fixed ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (kxw::Wnd* extents = GetDlgItem(kExtents))
        extents->ShowWindow(m_settings.scaleType == 2 ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxComparePipeDialog::OnExtents()
{
    KxPipeRangesDialog dialog(m_settings.extents, this);
    if (dialog.DoModal() == IDOK) m_settings.extents = dialog.Extents();
}

void KxComparePipeDialog::SetAutomaticHead()
{
    m_frame = KxPipeFrameParams::Defaults();
    KxPipePlans::BuildAutomaticHead(*m_head, m_frame);
}

bool KxComparePipeDialog::LoadFrameFile(const QString& path)
{
    auto head = std::make_unique<KxDrawBase>();
    const auto values = KxPipeFrameParams::Load(path, *m_feedback, head.get());
    if (!values) return false;
    m_frame = *values;
    m_head = std::move(head);
    m_settings.frameName = path;
    return true;
}

void KxComparePipeDialog::OnAutomatic()
{
    UpdateData(true);
    SetAutomaticHead();
}

void KxComparePipeDialog::OnFromFile()
{
    UpdateData(true);
    LoadFrameFile(m_settings.frameName);
}

void KxComparePipeDialog::OnLoadFrame()
{
    const QString filter = kxw::LoadString(kLoadFilter);
    KxFileDialog dialog(1, QString(), m_settings.frameName, KxFileDialog::kFileMustExist, filter, this);
    dialog.m_pTitle = kxw::LoadString(kLoadTitle);
    dialog.m_bAllFiles = 0;
    if (QFileInfo(m_settings.frameName).suffix().compare(QStringLiteral("FRM"), Qt::CaseInsensitive) == 0)
        dialog.m_nFilterIndex = 1;
    dialog.SetHelpID(kTemplate);
    if (dialog.DoModal() != IDOK || !LoadFrameFile(dialog.GetPathName())) return;
    UpdateData(true);
    m_settings.frameFromFile = 1;
    UpdateData(false);
}

kxw::LRESULT KxComparePipeDialog::OnListQuery(kxw::WPARAM, kxw::LPARAM)
{
    return 0;
}

kxw::LRESULT KxComparePipeDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (kxw::Wnd::FromLParam(lParam) == m_lists[1].get()) FillDataAndPlanLists();
    return 0;
}

bool KxComparePipeDialog::HasTimeOfDayChecked()
{
    if (m_timeOfDay < 0) {
        std::vector<KxProject*> checked;
        for (const int epoch : CheckedKeys().epochs)
            checked.push_back(m_epochs[static_cast<std::size_t>(epoch)]);
        m_timeOfDay = KxPipeTable::HasTimeOfDay(checked) ? 1 : 0;
    }
    return m_timeOfDay == 1;
}

KxPipePlans::Selection KxComparePipeDialog::CheckedKeys() const
{
    KxPipePlans::Selection selection;
    std::vector<int>* keys[4] = {&selection.pipes, &selection.epochs, &selection.types, &selection.kinds};
    for (int k = 0; k < 4; ++k) {
        if (!m_lists[k]) continue;
        for (int row = 0; row < m_lists[k]->GetItemCount(); ++row)
            if (m_lists[k]->GetCheck(row) == 1) keys[k]->push_back(static_cast<int>(m_lists[k]->GetKey(row)));
    }
    return selection;
}

int KxComparePipeDialog::CountUndated() const
{
    int undated = 0;
    for (int row = 0; row < m_lists[1]->GetItemCount(); ++row)
        undated += m_lists[1]->GetCheck(row) == 1 && m_lists[1]->GetItemText(row, 1).isEmpty() ? 1 : 0;
    return undated;
}

int KxComparePipeDialog::ShowProcess(double percent)
{
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(static_cast<int>(std::lround(percent)));
    return KxTaskDialog::ShowProcess(percent);
}

void KxComparePipeDialog::OnOK()
{
    if (m_running) {
        ConfirmAbort(0);
        return;
    }
    if (!m_lists[0] || !UpdateData(true)) return;
    ReadCombos();
    const KxPipePlans::Selection selection = CheckedKeys();
    if (!KxPipePlans::CheckRun(selection, CountUndated(), m_frame, *m_feedback)) return;
    m_running = true;
    StartProcess(0u, 0);
    KxPipePlans plans(m_table, m_epochs, *m_sheets, m_settings, m_frame, selection);
    plans.SetWithTimes(HasTimeOfDayChecked());
    plans.SetHead(m_head.get(), [](tagDRAWDESC** text, KxDrawBase& sheet, KxProject& project, const QString& pipe,
                                   const QStringList& texts, const std::vector<double>& numbers) {
        KxPipeFace::ResolveHeadText(text, sheet, project, pipe, texts, numbers);
    });
    const int firstSheet = m_sheets->SheetCount();
    kxcomparepipedialog::PipeDialogProgress progress(*this, *m_feedback);
    const double n = static_cast<double>(selection.pipes.size()), d = static_cast<double>(selection.types.size());
    bool stopped = false;
    for (std::size_t j = 0; j < selection.pipes.size() && !stopped; ++j)
        for (std::size_t i = 0; i < selection.types.size() && !stopped; ++i)
            stopped = plans.DrawPipePlans(selection.pipes[j], selection.types[i],
                                          100.0 * static_cast<double>(j) / n + 100.0 * static_cast<double>(i) / (n * d),
                                          100.0 / (n * d), progress) == 0;
    EndProcess(0);
    m_running = false;
    ColourLayers(plans.GetLayerNames());
    if (const int count = m_sheets->SheetCount(); count > firstSheet) m_sheets->SelectSheet(count - 1);
    EndRun();
}

void KxComparePipeDialog::ColourLayers(const QStringList& names)
{
    if (m_layers) KxPipePlans::ColourLayers(*m_layers, names);
}

void KxComparePipeDialog::EndRun()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
    EndTask();
    PostNcDestroy();
}
