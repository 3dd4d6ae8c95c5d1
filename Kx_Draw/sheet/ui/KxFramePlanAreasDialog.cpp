// KxFramePlanAreasDialog: template, start, loading the sheet-cut table and choosing the cut shown.

#include "sheet/ui/KxFramePlanAreasDialog.h"

#include "app/KxDataFiles.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxPersistence.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxSizeBand.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxFrameTexts.h"
#include "sheet/KxParams.h"
#include "sheet/ui/KxFrameDialogTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QFileInfo>
#include <cmath>
#include <numbers>

namespace kxframeplanareasdialog
{
using D = KxFramePlanAreasDialog;
const QString kSection = QStringLiteral("PlanFrameDialog");
const QString kAreasSection = QStringLiteral("PlanAreas");
constexpr int kScope = 2;
/// The sheet-cut file is read through the whole chain and written into the user's settings.
constexpr int kAreasWriteScope = 1;
constexpr double kFactor = 1.25;
// Tolerance on the scale number N of 1 : N, not on the scale 1/N; it absorbs the rounding when N
// is worked out from the plan's scale.
constexpr double kSameScale = 0.001;
constexpr unsigned kStandardFrameFile = 13;
const QString kColumns = QStringLiteral("Name|FRM-Datei");
// As the file field of a table line this marks a cut without a frame file, which FillList does not
// offer. The comparison is by text, so "00" would not match.
const QString kNoFrameFile = QStringLiteral("0");
const QString kDefaultParams = QStringLiteral("1");
const QString kNoEntries =
    QStringLiteral("Die Datei %s enthält keine gültigen Einträge.\n\nWählen Sie eine andere Datei.");
const QString kFaultyLines =
    QStringLiteral("In der Datei wurden Fehler in folgenden Blattschnitten entdeckt:\n%s\n\nDie Datei wird ohne die "
                   "fehlerhaften Blattschnitte geladen.|&OK|andere &Datei");
const QString kNotOffered =
    QStringLiteral("Bitte beachten Sie, dass %Id Blattschnitt(e) nicht geladen werden konnten, weil dazu keine "
                   "FRM-Datei hinterlegt wurde oder der Maßstab nicht mit dem aktuellen Plan übereinstimmt.");
const QString kParamsNotLoaded =
    QStringLiteral("Die Rahmenparameter %s des Blattschnitts %s konnten nicht geladen werden.");
/// "andere &Datei" of the faulty-lines question.
constexpr std::int64_t kOtherFile = -2;

// Can be null, which is why both users of LASTFILE test the result before they read or write.
KxPersistence* Persist()
{
    return KxServices::Get().GetPersist();
}

// A line with too few fields is no index error: value() gives an empty string for the missing one,
// and that goes to GetDouble.
double Field(const QStringList& fields, int index)
{
    return GetDouble(fields.value(index).trimmed());
}
} // namespace kxframeplanareasdialog

KXW_REGISTER_RESOURCES(KxFramePlanAreasDialog)
{
    using D = KxFramePlanAreasDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Each at() places the control named just before it, so the two must stay together. The list
    // is just a placeholder here; CreateList puts the real control in its place. The edit is
    // read-only, as the path changes through the file button.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Rahmen von Blattschnitten")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(237, 200)
                            .style(kxw::ws::ThickFrame)
                            .button(D::kCutFileButton, u"&Datei...")
                            .at(7, 7, 44, 14)
                            .edit(D::kCutFileEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                            .at(55, 8, 175, 12)
                            .placeholder(D::kList, kxw::Kind::ListView)
                            .at(7, 26, 223, 130)
                            .label(D::kLayerLabel, u"Layer")
                            .at(7, 164, 40, 8)
                            .picture(D::kLayerPreview, kxw::ws::SsBlackFrame)
                            .at(50, 161, 124, 14)
                            .defButton(IDOK, u"OK")
                            .at(180, 161, 50, 14));
}

// A click and a change of a check mark share one handler. SelectSheetCut tells them apart by the
// number of checked rows.
KXW_MAP(KxFramePlanAreasDialog, KxFrameDialog)
    .on(kxm::ListClick, &KxFramePlanAreasDialog::OnRowSelected)
    .on(kxm::ListCheck, &KxFramePlanAreasDialog::OnRowSelected)
    .on(kxm::WM_LBUTTONDOWN, &KxFramePlanAreasDialog::OnLButtonDown)
    .onCommand(KxFramePlanAreasDialog::kCutFileButton, &KxFramePlanAreasDialog::OnFile);

KxFramePlanAreasDialog::KxFramePlanAreasDialog(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* plan,
                                               KxFeedback& feedback)
    : KxFrameDialog(kTemplateId, view, document, plan)
{
    using namespace kxframeplanareasdialog;
    // Has to come before NoGridOnTwoScales, whose hint would otherwise go to the default feedback.
    // Create stays last, so that the window finds both the feedback and the grid flag set. The
    // feedback is held by pointer and must outlive the task.
    SetFeedback(&feedback);
    NoGridOnTwoScales(plan);
    Create(kTemplateId, view);
}

KxFramePlanAreasDialog::~KxFramePlanAreasDialog() = default;

std::unique_ptr<KxFramePlanAreasDialog> KxFramePlanAreasDialog::Start(kxw::Wnd* view, KxDrawDoc* document,
                                                                      KxDrawSheet* plan, KxFeedback& feedback)
{
    return StartTask<KxFramePlanAreasDialog>(view, document, plan, feedback);
}

bool KxFramePlanAreasDialog::OnInitDialog()
{
    using namespace kxframeplanareasdialog;
    // Starting values come first, since the settings are loaded over these members further down.
    m_dFactor = kFactor;
    m_nKey = -1;
    m_strToLoad = GetFileNameOf(kStandardFrameFile);
    m_strLayer = kxframetexts::Text(kxframetexts::kStampLayer);
    m_strName = kxframedlg::Text(kxframedlg::kDefaultName);
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    KxDialog::LoadINI(QStringLiteral("PANAME"), &m_strCutName);
    KxDialog::LoadINI(QStringLiteral("TOLOAD"), &m_strToLoad);
    KxDialog::LoadINI(QStringLiteral("LAYER"), &m_strLayer);
    KxDialog::LoadINI(QStringLiteral("NAME"), &m_strName);
    LoadINI(kScope, kSection);
    // Stays empty without a settings store; LoadSheetCuts then returns without a message and the
    // task opens with an empty list.
    QString lastFile;
    if (KxPersistence* persist = Persist())
        persist->LoadKey(kScope, kAreasSection, QStringLiteral("LASTFILE"), &lastFile);
    // Takes over the name as the layer itself has it. If the layer does not exist, the loaded name
    // stays and ShowLayerPreview writes it out as text.
    if (KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr)
        if (const KxLayer* layer = layers->GetLayer(m_strLayer, 1)) m_strLayer = layer->GetName();

    // Measured before any resizing, so it is the template's size and serves as the lower limit: a
    // stored width of 300 with a template of 400 gives 400.
    const QRect client = GetClientRect();
    AddBands();
    if (!KxFrameDialog::OnInitDialog()) return false;
    // Never smaller than the template.
    if (m_nWidth > 0 && m_nHeight > 0)
        SetSize(std::max(m_nWidth, client.width()), std::max(m_nHeight, client.height()));
    CreateList();
    // The parameters must exist before the table is loaded, because SelectSheetCut refuses to work
    // without them.
    m_pParams = std::make_unique<KxParams>(KxParams::kPlanFrame);
    m_pParams->InitParameters(0, 0);
    // Until here SelectSheetCut returns false, so a list message during the set-up cannot load a
    // cut into a half-made dialog.
    m_bReady = true;
    LoadSheetCuts(lastFile, 1);
    if (!m_sets.empty()) SelectSheetCut(0);
    // Needed when no cut was shown, because the table is empty or the parameter file of the first
    // cut did not load: the preview then shows the frame of the default parameters.
    Adapt();
    InitDraw(0);
    ShowLayerPreview();
    return true;
}

// The list's band alone is a stretching one, so additional height goes to the list while the rows
// above and below keep theirs.
void KxFramePlanAreasDialog::AddBands()
{
    const int top = AddResizingBand(KxSizeBand::Fixed);
    AddResizingCtrl(top, kCutFileButton, 0);
    AddResizingCtrl(top, kCutFileEdit, 1);
    const int list = AddResizingBand(KxSizeBand::Stretching);
    AddResizingCtrl(list, kList, 2);
    const int bottom = AddResizingBand(KxSizeBand::Fixed);
    AddResizingCtrl(bottom, kLayerLabel, 0);
    AddResizingCtrl(bottom, kLayerPreview, 1);
    AddResizingCtrl(bottom, unsigned(IDOK), 0);
}

void KxFramePlanAreasDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return;
    // The member is set only once the control exists. If Create fails it stays null, and the other
    // methods test for that; cuts are still stored in m_sets.
    m_pList = std::move(list);
    m_pList->SetListMode(1, 1);
    m_pList->SetSortModus(0, 2, 1);
    m_pList->SetTitle(kxframeplanareasdialog::kColumns, m_dFactor);
    m_pList->SetDisplayStyle(1);
}

// ---- Loading the table ------------------------------------------------------------------------------------------

int KxFramePlanAreasDialog::LoadSheetCuts(const QString& path, int report)
{
    using namespace kxframeplanareasdialog;
    const QFileInfo info(path);
    // An empty path, a missing or empty file and a task without a plan end here without a message,
    // even when a report is asked for.
    if (path.isEmpty() || !info.isFile() || info.size() == 0 || !m_pSheet) return 0;
    // A file with another suffix is not read at all. It counts as opened without records and so
    // ends in the "no valid entries" message below; the case of the suffix does not matter.
    const KxPlanAreasFile::Scan scan = info.suffix().toUpper() == QStringLiteral("PA")
                                           ? KxPlanAreasFile::ScanFile(path, QStringLiteral("Zeile"))
                                           : KxPlanAreasFile::Scan{true, {}, {}, 0};
    if (!scan.opened) return 0;
    if (scan.records.empty()) {
        if (report) Feedback().Ask(kxframedlg::Module(), 0, 0, 0, kNoEntries, path);
        NotifyChanged(0, nullptr);
        return 0;
    }
    // Asked before the list is touched: with the answer "andere Datei" the cuts loaded earlier
    // stay. With other answers, or without a report, the good lines are loaded and the faulty ones
    // left out.
    if (scan.skipped > 0 && report &&
        Feedback().Ask(kxframedlg::Module(), 0, 0, 0, kFaultyLines, scan.errors) == kOtherFile) {
        NotifyChanged(0, nullptr);
        return 0;
    }
    const int notOffered = FillList(scan.records);
    // The count goes in as long long, a 64-bit value for the %Id of the text.
    if (notOffered > 0) Feedback().Ask(kxframedlg::Module(), 0, 0, 0, kNotOffered, static_cast<long long>(notOffered));
    NotifyChanged(0, nullptr);
    // Set only for a table that was loaded. The name then goes into the plan's comment and is
    // where the next file dialog starts.
    m_strCutFile = path;
    if (KxPersistence* persist = Persist())
        persist->SaveKey(kAreasWriteScope, kAreasSection, QStringLiteral("LASTFILE"), &m_strCutFile, Feedback());
    SetDlgItemText(kCutFileEdit, path);
    if (m_pList && m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
    // Also returned when no line was offered, so a caller has to test m_sets as well before it
    // selects a cut.
    return 1;
}

int KxFramePlanAreasDialog::FillList(const std::vector<KxPlanAreasFile::Record>& records)
{
    using namespace kxframeplanareasdialog;
    // Turns the plan's scale into its number N: 0.002 gives 500. Without a valid scale it is 0,
    // and just the cuts that fit any scale are offered.
    const double planScale = m_pSheet->GetScale() > 0.0 ? 1.0 / m_pSheet->GetScale() : 0.0;
    m_sets.clear();
    // The keys are positions in m_sets, so the old key means nothing once the vector is cleared.
    m_nKey = -1;
    if (m_pList) m_pList->DeleteAllItems();
    int notOffered = 0;
    for (const KxPlanAreasFile::Record& record : records) {
        // Records not marked current are passed over and do not count as not offered.
        if (!record.current) continue;
        const QStringList fields = record.Fields();
        SheetCut cut;
        // Field 0 is the name, 1 the scale number, 2 to 10 the nine numbers and 11 the frame
        // parameter file.
        cut.name = fields.value(0).trimmed();
        cut.frameFile = fields.value(11).trimmed();
        cut.scaleNumber = Field(fields, 1);
        for (int i = 0; i < 9; ++i)
            cut.numbers[i] = Field(fields, 2 + i);
        // With a plan of 1 : 500 a cut with 500 or 0 is offered, one with 250 is counted as not
        // offered.
        const bool sameScale = cut.scaleNumber == 0.0 || std::fabs(cut.scaleNumber - planScale) <= kSameScale;
        if (cut.frameFile == kNoFrameFile || !sameScale) {
            ++notOffered;
            continue;
        }
        // Read before the push_back below, so it is the index the cut is about to get. The row
        // carries it as its key, so a sorted list still leads to the right cut; m_sets itself must
        // not be reordered.
        const auto key = std::uint64_t(m_sets.size());
        if (m_pList) m_pList->InsertItem(m_pList->GetItemCount(), cut.name + u'|' + cut.frameFile, key);
        m_sets.push_back(std::move(cut));
    }
    return notOffered;
}

void KxFramePlanAreasDialog::OnFile()
{
    KxFileDialog dialog(1, QString(), m_strCutFile, KxFileDialog::kFileMustExist,
                        kxframedlg::Text(kxframedlg::kCutFileFilter), this);
    dialog.m_pTitle = kxframedlg::Text(kxframedlg::kCutFileTitle);
    dialog.SetHelpID(kxframedlg::kCutFileHelp);
    // Cancelling leaves table, list and shown cut as they are.
    if (dialog.DoModal() != IDOK) return;
    if (!LoadSheetCuts(dialog.GetPathName(), 1) || m_sets.empty()) return;
    // With the key cleared, SelectSheetCut(0) cannot take cut 0 of the new table for the one
    // already shown and skip loading it.
    m_nKey = -1;
    SelectSheetCut(0);
}

// ---- Choosing the cut shown -------------------------------------------------------------------------------------

void KxFramePlanAreasDialog::OnRowSelected()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0) return;
    // Goes through the key, because the row number stops matching the position in m_sets when the
    // list is sorted.
    SelectSheetCut(int(m_pList->GetKey(row)));
}

// Without a list the loop ends at once and the count is 0.
int KxFramePlanAreasDialog::CheckedCount() const
{
    int count = 0;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        count += m_pList->GetCheck(row) ? 1 : 0;
    return count;
}

bool KxFramePlanAreasDialog::SelectSheetCut(int key)
{
    if (!m_bReady || key < 0 || key >= int(m_sets.size()) || !m_pParams) return false;
    const int checked = CheckedCount();
    // The same cut with the same number of check marks needs no work. A changed number goes on
    // although the cut is the same, so that the preview is built and reported again: cut 2 shown
    // with 3 marks and then 4 is processed, a second click on its row is not.
    if (key == m_nKey && checked == m_nChecked) return true;
    const SheetCut& cut = m_sets[std::size_t(key)];
    // Loading comes first and can fail; key, name and placement then still belong to the cut shown
    // before.
    if (!LoadCutParams(cut)) return false;
    m_nKey = key;
    m_nChecked = checked;
    m_strCutName = cut.name;
    // Has to follow the loading, because it writes the cut's insets into the parameters and a load
    // afterwards could overwrite them. The result is not needed: a cut without extent is shown
    // with size zero.
    PlaceSheetCut(cut);
    Adapt();
    return true;
}

bool KxFramePlanAreasDialog::LoadCutParams(const SheetCut& cut)
{
    using namespace kxframeplanareasdialog;
    if (cut.frameFile == kDefaultParams) {
        // Draw items and cells of a file loaded before would otherwise be handed on with the
        // default parameters by FrameRequest.
        DeleteFrameElements();
        m_pParams->InitParameters(0, 0);
        m_nFromFile = 0;
        return true;
    }
    // A file that is not there leaves the parameters of the cut shown before.
    const QFileInfo file(cut.frameFile);
    // The two file tests spare the loader a missing or unreadable file; all three failures give
    // the same message with file and cut name.
    if (!file.isFile() || !file.isReadable() || !LoadFrameFile(cut.frameFile)) {
        Feedback().Ask(kxframedlg::Module(), 0, 1090, 0, kParamsNotLoaded, cut.frameFile, cut.name);
        return false;
    }
    m_nFromFile = 1;
    m_strToLoad = cut.frameFile;
    return true;
}

std::vector<KxPoint> KxFramePlanAreasDialog::PlanCorners(const SheetCut& cut) const
{
    // Width and height are cm on paper; PlanPoint applies scale and rotation, so a rotated cut
    // needs nothing special here.
    const double w = cut.numbers[3], h = cut.numbers[4];
    return {PlanPoint(cut, 0.0, 0.0), PlanPoint(cut, w, 0.0), PlanPoint(cut, w, h), PlanPoint(cut, 0.0, h)};
}

std::vector<KxPoint> KxFramePlanAreasDialog::PlanTrapezoid(const SheetCut& cut) const
{
    // The numbers: x, y, rotation, width, height, LO, LU, RO, RU.
    const double* n = cut.numbers;
    // LU and RU shorten the bottom edge, LO and RO the top one. With width 80, height 50, LO 5, LU
    // 10, RO 0 and RU 4 the corners before rotation are (10, 0), (76, 0), (80, 50) and (5, 50).
    return {PlanPoint(cut, n[6], 0.0), PlanPoint(cut, n[3] - n[8], 0.0), PlanPoint(cut, n[3] - n[7], n[4]),
            PlanPoint(cut, n[5], n[4])};
}

KxPoint KxFramePlanAreasDialog::PlanPoint(const SheetCut& cut, double along, double across) const
{
    // m_pSheet is used without a test; that holds because m_sets is filled by LoadSheetCuts, which
    // refuses to run without a sheet.
    const double planScale = m_pSheet->GetScale() > 0.0 ? 1.0 / m_pSheet->GetScale() : 0.0;
    // Metres in the world for one cm on paper: 1 : 500 gives 5. A cut without a scale number takes
    // the plan's. If that is missing too the factor is 0, and all corners fall on one point.
    const double metres = (cut.scaleNumber > 0.0 ? cut.scaleNumber : planScale) / 100.0;
    // 200 gon are half a turn, so 100 gon become pi / 2.
    const double r = cut.numbers[2] * std::numbers::pi / 200.0;
    const double ux = std::cos(r), uy = std::sin(r);
    const double a = along * metres, b = across * metres;
    // Rotates about the cut's corner and moves to it. With 1 : 500 and 100 gon, 10 cm along gives
    // (x, y + 50) and 10 cm across gives (x - 50, y), in world metres before the conversion to the
    // plan.
    return m_pSheet->UtmToPlan(cut.numbers[0] + a * ux - b * uy, cut.numbers[1] + a * uy + b * ux);
}

bool KxFramePlanAreasDialog::PlaceSheetCut(const SheetCut& cut)
{
    if (!m_placement.SetFromCorners(PlanCorners(cut))) {
        // A cut without width or height frames nothing: the size check refuses it.
        m_placement.place[KxFramePlacement::kWidth] = 0.0;
        m_placement.place[KxFramePlacement::kHeight] = 0.0;
        m_placement.ClearInsets();
        m_placement.UpdateRect();
        // The insets are written even for a refused cut, so that the parameters do not keep those
        // of another one.
        m_placement.InsetsToParams(*m_pParams);
        return false;
    }
    // SetFromCorners is given the full rectangle and knows no insets, so they are filled in from
    // the table's numbers afterwards.
    m_placement.place[KxFramePlacement::kLO] = cut.numbers[5];
    m_placement.place[KxFramePlacement::kLU] = cut.numbers[6];
    m_placement.place[KxFramePlacement::kRO] = cut.numbers[7];
    m_placement.place[KxFramePlacement::kRU] = cut.numbers[8];
    // The frame's border begins at the placement point: the trapezoid's first corner, LU along the bottom edge.
    const KxPoint first = PlanPoint(cut, cut.numbers[6], 0.0);
    // Replaces the position that came from the rectangle's corners; with LU = 0 the point is the
    // rectangle's own first corner.
    m_placement.place[KxFramePlacement::kX] = first.x;
    m_placement.place[KxFramePlacement::kY] = first.y;
    // Runs after the last change to the place values, so that the rectangle handed to the frame
    // builder matches them.
    m_placement.UpdateRect();
    m_placement.InsetsToParams(*m_pParams);
    return true;
}
