// KxPlanFrameDialog: the outer paper formats of "PLANFORM.DAT" and the sheet cuts of a sheet-cut file as the
// frame's place and size.

#include "sheet/ui/KxPlanFrameDialog.h"

#include "app/KxDataFiles.h"
#include "files/KxPersistence.h"
#include "files/ui/KxFileDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxParams.h"
#include "sheet/KxPlanAreasFile.h"
#include "sheet/ui/KxFrameDialogTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QFileInfo>
#include <cmath>

namespace kxplanframeformats
{
// Number under which GetFileNameOf finds the paper format file when LoadFormats gets no path.
constexpr unsigned kPaperFormatFile = 27;
// Scale numbers are compared with this margin because 1 / scale is a floating-point result: 1 /
// 0.002 need not be exactly 500.
constexpr double kSameScale = 0.001;
/// The sheet-cut file is read through the whole chain and written into the user's settings.
constexpr int kAreasWriteScope = 1;

/// The cut's corners on the plan (plan cm).
std::vector<KxPoint> PlanCorners(const KxSheetCutList::Cut& cut, const KxDrawSheet& plan)
{
    std::vector<KxPoint> corners;
    for (const KxPoint& world : cut.corners)
        corners.push_back(plan.UtmToPlan(world.x, world.y));
    return corners;
}

/// The frame's border begins at the placement point: the cut trapezoid's first corner, the inset LU (plan cm) along
/// the bottom edge from the rectangle's first corner.
void PlaceAtFirstCorner(KxFramePlacement& placement, const std::vector<KxPoint>& corners, double inset)
{
    const double dx = corners[1].x - corners[0].x, dy = corners[1].y - corners[0].y;
    const double length = std::hypot(dx, dy);
    placement.place[KxFramePlacement::kX] = corners[0].x + inset * dx / length;
    placement.place[KxFramePlacement::kY] = corners[0].y + inset * dy / length;
}

/// Whether the cut's rectangle overlaps the plan sheet.
bool IsInPlan(const KxSheetCutList::Cut& cut, KxDrawSheet& plan)
{
    // Corners that give no rectangle count as outside. The test uses the box parallel to the
    // sheet's axes around the four corners, so a turned cut may count as inside when just its box
    // touches the sheet.
    KxFramePlacement placement;
    if (!placement.SetFromCorners(PlanCorners(cut, plan))) return false;
    KxRect box;
    const std::array<KxPoint, 4> corners = placement.Corners();
    // The flag 1 on the first point starts the box there; the other points extend it.
    for (std::size_t i = 0; i < corners.size(); ++i)
        box.AddPoint(corners[i], i == 0 ? 1 : 0);
    double width = 0.0, height = 0.0;
    plan.GetSize(&width, &height);
    return box.IsOverlappedBy(KxRect(0.0, 0.0, width, height)) != 0;
}
} // namespace kxplanframeformats

// ---- Outer formats ----------------------------------------------------------------------------------------------

int KxPlanFrameDialog::IndexOfFormat(const QString& name) const
{
    for (std::size_t i = 0; i < m_formats.size(); ++i)
        if (m_formats[i].name == name) return int(i);
    return -1;
}

// Fills the format list from the given file, or from the standard one if the path is empty.
// Returns 0 if no format was read; the combo box is then empty and the old name is kept.
int KxPlanFrameDialog::LoadFormats(int messages, const QString& path)
{
    const QString file = path.isEmpty() ? GetFileNameOf(kxplanframeformats::kPaperFormatFile) : path;
    m_formats = KxOuterFormats::Load(file);
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kFormatCombo));
    if (combo) combo->ResetContent();
    // With no format marked as taken, the next choice in OnFormatChanged goes through even if it
    // has the same index as before.
    m_nFormat = -1;
    if (m_formats.empty()) {
        if (messages)
            Feedback().Ask(kxframedlg::Module(), 0, 1105, 0, kxframedlg::Text(kxframedlg::kFormatFileBad), file);
        return 0;
    }
    if (combo) {
        for (const KxOuterFormats::Format& format : m_formats)
            combo->AddString(format.name);
        combo->EnableWindow(true);
    }
    // A remembered name that the new file lacks gives way to the file's first format.
    if (IndexOfFormat(m_strFormat) < 0) m_strFormat = m_formats.front().name;
    SelectFormat();
    return 1;
}

void KxPlanFrameDialog::SelectFormat()
{
    // An unknown name gives -1 and so selects entry 0.
    const int index = std::max(0, IndexOfFormat(m_strFormat));
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kFormatCombo))) combo->SetCurSel(index);
}

// Applies the chosen format: its net size replaces the size, and fixed sizes and insets are
// dropped.
void KxPlanFrameDialog::OnFormatChanged()
{
    if (!m_bReady || !m_pParams) return;
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kFormatCombo));
    const int index = combo ? combo->GetCurSel() : -1;
    if (index < 0 || index >= int(m_formats.size()) || index == m_nFormat) return;
    const KxOuterFormats::Format& format = m_formats[std::size_t(index)];
    double width = 0.0, height = 0.0;
    // The net size is worked out before anything is changed. If the parameters leave no room in
    // the format, the combo box goes back to the format in use.
    if (!KxOuterFormats::NetSize(format, *m_pParams, &width, &height)) {
        Feedback().Ask(kxframedlg::Module(), 0, 1105, 0, kxframedlg::Text(kxframedlg::kFormatTooSmall));
        SelectFormat();
        return;
    }
    m_nFormat = index;
    m_strFormat = format.name;
    // The fixed sizes are cleared first, as they would compete with the size of the format.
    m_pParams->SetValue(20, 0.0);
    m_pParams->SetValue(21, 0.0);
    m_placement.place[KxFramePlacement::kWidth] = width;
    m_placement.place[KxFramePlacement::kHeight] = height;
    m_placement.ClearInsets();
    UpdateFrameRect(false);
    ShowFields();
    m_placement.InsetsToParams(*m_pParams);
    ParamsToList();
    Adapt();
    // With the focus in this field, the next click in the drawing moves the frame.
    GotoCtrl(kEastEdit);
}

// ---- Sheet cuts -------------------------------------------------------------------------------------------------

int KxPlanFrameDialog::LoadSheetCuts(const QString& fileName, int messages)
{
    using namespace kxplanframeformats;
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isFile() || info.size() == 0 || !m_pSheet) return 0;
    std::vector<KxSheetCutList::Cut> read;
    KxFeedback& feedback = messages ? Feedback() : KxFeedback::Silent();
    if (KxSheetCutList::Load(fileName, KxSheetCutList::Plan{}, read, feedback) != KxSheetCutList::Outcome::kLoaded)
        return 0;
    // A scale of 0.002 gives the scale number 500. Cuts without a scale number of their own are
    // kept at every scale.
    const double scaleNumber = m_pSheet->GetScale() > 0.0 ? 1.0 / m_pSheet->GetScale() : 0.0;
    std::vector<KxSheetCutList::Cut> kept;
    for (KxSheetCutList::Cut& cut : read)
        if (cut.scaleNumber <= 0.0 || std::fabs(cut.scaleNumber - scaleNumber) <= kSameScale)
            kept.push_back(std::move(cut));
    m_cuts = std::move(kept);
    // The frames are stored by the index of the cut, so m_cuts must have its final content here.
    ReadCutFrames(fileName, scaleNumber);
    // Makes TakeSheetCut accept the next choice, since the old index refers to the previous list.
    m_nCut = -1;
    m_strCutFile = fileName;
    SetDlgItemText(kCutFileEdit, fileName);
    if (KxPersistence* persist = KxServices::Get().GetPersist())
        persist->SaveKey(kAreasWriteScope, QStringLiteral("PlanAreas"), QStringLiteral("LASTFILE"), &m_strCutFile,
                         Feedback());
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kCutCombo));
    if (combo) combo->ResetContent();
    if (m_cuts.empty()) {
        if (messages)
            Feedback().Ask(kxframedlg::Module(), 0, 1105, 1, kxframedlg::Text(kxframedlg::kNoCutsForScale), fileName,
                           QString::asprintf("1 : %d", int(std::lround(scaleNumber))));
        // Without cuts the sheet-cut task has nothing to place, so a dialog that is already open
        // changes to the free rectangle.
        if (m_bReady) SwitchToTask(kFreeRectangle);
        return 0;
    }
    int chosen = 0;
    for (std::size_t i = 0; i < m_cuts.size(); ++i) {
        if (combo) combo->AddString(m_cuts[i].name);
        // The remembered name counts if its cut lies on this sheet; with several such cuts the
        // last one wins. If none fits, entry 0 is chosen.
        if (m_cuts[i].name == m_strCutName && IsInPlan(m_cuts[i], *m_pSheet)) chosen = int(i);
    }
    if (combo) {
        combo->EnableWindow(true);
        combo->SetCurSel(chosen);
    }
    m_strCutName = m_cuts[std::size_t(chosen)].name;
    NotifyChanged(0, nullptr);
    return 1;
}

// Fills m_cutFrames with one entry per cut, in the same order. For files other than PA, and for
// cuts without a matching row, the entries keep their default values.
void KxPlanFrameDialog::ReadCutFrames(const QString& fileName, double scaleNumber)
{
    using namespace kxplanframeformats;
    m_cutFrames.assign(m_cuts.size(), CutFrame{});
    if (QFileInfo(fileName).suffix().compare(QStringLiteral("PA"), Qt::CaseInsensitive) != 0) return;
    const KxPlanAreasFile::Scan scan = KxPlanAreasFile::ScanFile(fileName, QStringLiteral("Zeile"));
    // Names may occur more than once. Each row goes to the first cut of its name that is still
    // free, so the second row of a name belongs to the second cut.
    std::vector<bool> taken(m_cuts.size(), false);
    for (const KxPlanAreasFile::Record& record : scan.records) {
        const QStringList fields = record.Fields();
        const QString name = fields.value(0).trimmed();
        CutFrame frame;
        // Current rows: N, x, y, rotation, width, height, LO, LU, RO, RU (cm at 1 : N), frame file; old rows:
        // x, y, rotation, width, height, LO, LU, RO, RU in metres and no frame file.
        const int firstInset = record.current ? 7 : 6;
        if (record.current) {
            const double rowScale = fields.value(1).trimmed().toDouble();
            // Rows for another scale are skipped, just as LoadSheetCuts drops such cuts. A row
            // scale of 0 or one that is no number passes.
            if (rowScale > 0.0 && std::fabs(rowScale - scaleNumber) > kSameScale) continue;
            frame.frameFile = fields.value(11).trimmed();
        }
        for (int i = 0; i < 4; ++i) {
            // A field that is absent reads as an empty text and gives an inset of 0.
            const double inset = fields.value(firstInset + i).trimmed().toDouble();
            frame.insets[i] = record.current ? inset : m_pSheet->UtmToPlanLength(inset);
        }
        for (std::size_t c = 0; c < m_cuts.size(); ++c) {
            if (taken[c] || m_cuts[c].name != name) continue;
            m_cutFrames[c] = frame;
            taken[c] = true;
            break;
        }
    }
}

void KxPlanFrameDialog::OnSheetCutFile()
{
    // A half-finished click entry is dropped before the file dialog opens.
    m_entry.state = KxRectEntry::kIdle;
    KxFileDialog dialog(1, QString(), m_strCutFile, KxFileDialog::kFileMustExist,
                        kxframedlg::Text(kxframedlg::kCutFileFilter), this);
    dialog.m_pTitle = kxframedlg::Text(kxframedlg::kCutFileTitle);
    dialog.SetHelpID(kxframedlg::kCutFileHelp);
    if (dialog.DoModal() != IDOK) return;
    // If nothing could be taken from the file, the task is not started again; LoadSheetCuts has
    // dealt with the outcome.
    if (!LoadSheetCuts(dialog.GetPathName(), 1)) return;
    OnTaskChanged();
}

void KxPlanFrameDialog::OnSheetCutChanged()
{
    TakeSheetCut(false);
}

// Makes the chosen cut the frame's place, size, name and parameters. Without force, a cut that is
// already in use is left alone, so changes made since are kept.
void KxPlanFrameDialog::TakeSheetCut(bool force)
{
    if (!m_bReady || !m_pSheet || !m_pParams) return;
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kCutCombo));
    const int index = combo ? combo->GetCurSel() : -1;
    if (index < 0 || index >= int(m_cuts.size()) || (!force && index == m_nCut)) return;
    const KxSheetCutList::Cut& cut = m_cuts[std::size_t(index)];
    const std::vector<KxPoint> corners = kxplanframeformats::PlanCorners(cut, *m_pSheet);
    // The corners are tested before any member is changed, so an unusable cut leaves the present
    // choice standing.
    if (!m_placement.SetFromCorners(corners)) return;
    m_nCut = index;
    m_strCutName = cut.name;
    m_strName = cut.name;
    const bool ready = m_bReady;
    // Setting the text raises the field's change notice. With m_bReady off, handlers that test it
    // do not take this for typing.
    m_bReady = false;
    SetDlgItemText(kNameEdit, m_strName);
    m_bReady = ready;
    const CutFrame frame = std::size_t(index) < m_cutFrames.size() ? m_cutFrames[std::size_t(index)] : CutFrame{};
    // An entry of "0", "1" or nothing names no frame file; the cut then gets automatic parameters.
    const bool fromFile =
        frame.frameFile != QStringLiteral("0") && frame.frameFile != QStringLiteral("1") && !frame.frameFile.isEmpty();
    if (!fromFile || !TakeFrameFile(frame.frameFile)) {
        m_nFromFile = 0;
        CheckRadioButton(kAutomaticRadio, kFromFileRadio, kAutomaticRadio);
        m_pParams->InitParameters(0, 0);
        DeleteFrameElements();
    }
    // The cut's insets go in after the file is loaded or the parameters are reset, so that they
    // have the last word.
    m_placement.place[KxFramePlacement::kLO] = frame.insets[0];
    m_placement.place[KxFramePlacement::kLU] = frame.insets[1];
    m_placement.place[KxFramePlacement::kRO] = frame.insets[2];
    m_placement.place[KxFramePlacement::kRU] = frame.insets[3];
    // Needs the untouched corners of the cut and its LU inset, and has to come before
    // UpdateFrameRect, which builds the rectangle from the placement point.
    kxplanframeformats::PlaceAtFirstCorner(m_placement, corners, frame.insets[1]);
    m_entry.state = KxRectEntry::kIdle;
    UpdateFrameRect(false);
    // InitParameters or the frame file has replaced the parameter values, so the insets are
    // written into them here, before the list shows them.
    m_placement.InsetsToParams(*m_pParams);
    ParamsToList();
    ShowFields();
    Adapt();
}
