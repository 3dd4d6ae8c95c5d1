// KxParallelDialog: template, settings, height section wiring, preview and commit of the parallel task.

#include "elements/ui/KxParallelDialog.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSymbolElement.h"
#include "elements/KxSymbolsAlongLines.h"
#include "engine/KxImportedProperties.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxparalleldialog
{
const QString kSection = QStringLiteral("ParallelDialog");
constexpr double kEqualScales = 1e-10;
// CatchCoords() accepts a click while the two scales differ by no more than this. The limit is
// wider than kEqualScales, which governs the click hint: scales that differ by 1e-9 hide the hint,
// yet a click is still taken.
constexpr double kClickScales = 1e-8;
constexpr unsigned kFailurePicture = 1085;
/// The property take-over shows the properties of polylines.
constexpr int kImportLines = 1;
} // namespace kxparalleldialog

KXW_REGISTER_RESOURCES(KxParallelDialog)
{
    using namespace kxw::tpl;
    using D = KxParallelDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(D::kTemplateId, u"Linienparallele")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(200, 220)
                                                     .group(-1, u"&Parallelen mit")
                                                     .dropList(D::kModeBox)
                                                     .label(D::kDistanceLabel, u"&Abstand (m)")
                                                     .edit(D::kDistanceEdit)
                                                     .label(D::kHeightLabel, u"&Delta-H (m)")
                                                     .edit(D::kHeightEdit)
                                                     .label(D::kSlopeLabel, u"&Neigung")
                                                     .edit(D::kSlopeEdit)
                                                     .radio(D::kRightRadio, u"&rechts", Group)
                                                     .radio(D::kLeftRadio, u"&links")
                                                     .label(D::kClickHint, u"(durch Punkt\n= anklicken)")
                                                     .end()
                                                     .check(KxDrawDialog::kReduceEditCheck, u"&Reduktion")
                                                     .button(KxDrawDialog::kDatumEditButton, u"&Definition...")
                                                     .dropList(KxDrawDialog::kLayerBox)
                                                     .label(D::kLayerBar, u"Bar", Hidden)
                                                     .button(KxDrawDialog::kStyleButton, u"&Stift...")
                                                     .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                                                     .label(D::kStatusText, u"Gefiltert")
                                                     .defButton(IDOK, u"OK"));
}

// Windows also sends EN_CHANGE when a program sets the text of an edit field, so the three edit
// handlers are called for ShowFields() as well and must test m_bActive first. Both radio buttons
// share one handler, which reads the side from the left button.
KXW_MAP(KxParallelDialog, KxDrawDialog)
    .onControl(kxm::EN_CHANGE, KxParallelDialog::kDistanceEdit, &KxParallelDialog::OnDistanceChanged)
    .onControl(kxm::EN_CHANGE, KxParallelDialog::kHeightEdit, &KxParallelDialog::OnHeightChanged)
    .onControl(kxm::EN_CHANGE, KxParallelDialog::kSlopeEdit, &KxParallelDialog::OnSlopeChanged)
    .onCommand(KxParallelDialog::kRightRadio, &KxParallelDialog::OnSideChanged)
    .onCommand(KxParallelDialog::kLeftRadio, &KxParallelDialog::OnSideChanged)
    .onControl(kxm::CBN_SELCHANGE, KxParallelDialog::kModeBox, &KxParallelDialog::OnModeChanged)
    .onCommand(KxDrawDialog::kReduceEditCheck, &KxParallelDialog::OnReduction)
    .onCommand(KxDrawDialog::kDatumEditButton, &KxParallelDialog::OnDefinition)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxParallelDialog::OnLayerBoxChanged);

// The sheet and m_bEqualScales are set before Create(), because OnInitDialog() reads the sheet
// and, through ApplyModeRule(), the scale flag. Without a sheet the scales count as unequal and
// the click hint stays hidden.
KxParallelDialog::KxParallelDialog(kxw::Wnd* view, KxDrawSheet* sheet) : KxDrawDialog(kTemplateId, view)
{
    SetSheet(sheet);
    m_bEqualScales = sheet && std::fabs(sheet->GetXScale() - sheet->GetYScale()) < kxparalleldialog::kEqualScales;
    m_nImportKind = kxparalleldialog::kImportLines;
    Create(kTemplateId, view);
}

KxParallelDialog::~KxParallelDialog() = default;

std::unique_ptr<KxParallelDialog> KxParallelDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    if (!sheet || sheet->GetSelectedCount(kDrawPolyline) == 0) return nullptr;
    auto dialog = std::make_unique<KxParallelDialog>(view, sheet);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

KxFeedback& KxParallelDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxParallelDialog::OnInitDialog()
{
    m_bOfferOrig = 1;
    m_bColorFromOrig = m_bWeightFromOrig = m_bLineTypeFromOrig = 1;
    m_strLineType = m_pLineType ? m_pLineType->GetName() : QString();
    KxDialog::LoadINI(QStringLiteral("ZMODE"), &m_heights.mode);
    KxDialog::LoadINI(QStringLiteral("DIST"), &m_heights.distance);
    KxDialog::LoadINI(QStringLiteral("SLOPE"), &m_heights.slope);
    KxDialog::LoadINI(QStringLiteral("ELEV"), &m_heights.fixedHeight);
    KxDialog::LoadINI(QStringLiteral("ZSHIFT"), &m_heights.difference);
    KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
    KxDialog::LoadINI(QStringLiteral("STYLE"), &m_strLineType);
    KxDialog::LoadINI(QStringLiteral("COLORBYPARENT"), &m_bColorFromOrig);
    KxDialog::LoadINI(QStringLiteral("WEIGHTBYPARENT"), &m_bWeightFromOrig);
    KxDialog::LoadINI(QStringLiteral("STYLEBYPARENT"), &m_bLineTypeFromOrig);
    LoadINI(1, kxparalleldialog::kSection);
    // The mode doubles as the index in the combo box and is compared by size in ApplyModeRule(),
    // so a stored value outside the range is replaced before it is used.
    if (m_heights.mode < KxHeightSection::kOriginalHeight || m_heights.mode > KxHeightSection::kSlopeAndDifference)
        m_heights.mode = KxHeightSection::kDistanceAndDifference;
    // The settings keep the line type by name, so the pointer has to be looked up again. With an
    // empty name or no line type table m_pLineType stays as it was.
    if (!m_strLineType.isEmpty())
        if (KxLineTypes* types = KxCoreServices::Get().GetLineTypes())
            m_pLineType = types->GetLineType(m_strLineType, 0);
    if (!KxDrawDialog::OnInitDialog()) return false;
    m_nSelected = m_pSheet ? m_pSheet->GetSelectedCount(nullptr, 0, 0) : 0;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kModeBox)) {
        for (const QString& name : KxHeightSection::ModeNames())
            box->AddString(name);
        box->SetCurSel(m_heights.mode);
    }
    m_heights.height = m_heights.HeightText();
    m_heights.left = m_heights.IsLeft();
    SubSelect(kDrawPolyline);
    SetLayerFromSelected();
    FillLayerBox(kLayerBox, 1);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    InitEditReduction();
    CheckDlgButton(int(kReduceEditCheck), m_bReduce);
    // From here on the handlers react; whatever the filling of the controls above triggered was
    // ignored. ApplyModeRule() then fills the edit fields for the first time and does the first
    // Compute(), before InitDraw().
    m_bActive = true;
    ApplyModeRule();
    InitDraw(0);
    return true;
}

std::vector<tagDRAWDESC*> KxParallelDialog::SelectedPolylines()
{
    std::vector<tagDRAWDESC*> selected;
    if (!m_pSheet) return selected;
    for (std::int64_t i = 0; i < m_pSheet->GetSelectedCount(nullptr, 0, 0); ++i)
        selected.push_back(m_pSheet->GetSelectedElement(i));
    return KxParallelLines::Polylines(selected);
}

void KxParallelDialog::ReadFields()
{
    m_heights.distance = GetDlgItemText(kDistanceEdit);
    m_heights.height = GetDlgItemText(kHeightEdit);
    m_heights.slope = GetDlgItemText(kSlopeEdit);
    m_heights.left = IsDlgButtonChecked(kLeftRadio) != 0;
}

void KxParallelDialog::ShowFields()
{
    // The handlers are silenced while the fields are filled. Otherwise setting the distance would
    // start OnDistanceChanged(), whose ReadFields() would fetch the old slope and height from the
    // fields still to be filled and overwrite the new values in m_heights.
    const bool active = m_bActive;
    m_bActive = false;
    SetDlgItemText(kDistanceEdit, m_heights.distance);
    SetDlgItemText(kSlopeEdit, m_heights.slope);
    SetDlgItemText(kHeightEdit, m_heights.height);
    const bool left = m_heights.IsLeft();
    CheckDlgButton(kLeftRadio, left ? 1 : 0);
    CheckDlgButton(kRightRadio, left ? 0 : 1);
    m_bActive = active;
}

void KxParallelDialog::ApplyModeRule()
{
    // The tests with >= rely on the order of the mode constants. The value that a mode derives
    // from the others is shown but locked: kDistanceAndDifference locks the slope,
    // kDistanceAndSlope locks the height, and kSlopeAndDifference locks the distance and adds the
    // two side buttons.
    const int mode = m_heights.mode;
    const auto show = [this](int id, bool visible) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(visible ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    const auto enable = [this](int id, bool enabled) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enabled);
    };
    show(kHeightLabel, mode >= KxHeightSection::kFixedHeight);
    show(kHeightEdit, mode >= KxHeightSection::kFixedHeight);
    show(kSlopeLabel, mode >= KxHeightSection::kDistanceAndDifference);
    show(kSlopeEdit, mode >= KxHeightSection::kDistanceAndDifference);
    enable(kSlopeLabel, mode != KxHeightSection::kDistanceAndDifference);
    enable(kSlopeEdit, mode != KxHeightSection::kDistanceAndDifference);
    enable(kHeightLabel, mode != KxHeightSection::kDistanceAndSlope);
    enable(kHeightEdit, mode != KxHeightSection::kDistanceAndSlope);
    enable(kDistanceLabel, mode != KxHeightSection::kSlopeAndDifference);
    enable(kDistanceEdit, mode != KxHeightSection::kSlopeAndDifference);
    SetDlgItemText(kHeightLabel, KxHeightSection::HeightLabel(mode));
    m_heights.height = m_heights.HeightText();
    show(kRightRadio, mode == KxHeightSection::kSlopeAndDifference);
    show(kLeftRadio, mode == KxHeightSection::kSlopeAndDifference);
    // The hint needs a mode in which the distance field is open, a single selected element and
    // equal scales; with two lines it would not be clear from which one the click should measure.
    const bool hint = mode < KxHeightSection::kSlopeAndDifference && m_nSelected == 1 && m_bEqualScales;
    show(kClickHint, hint);
    enable(kClickHint, hint);
    m_heights.Update();
    ShowFields();
    Compute();
}

void KxParallelDialog::OnModeChanged()
{
    if (!m_bActive) return;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kModeBox); box && box->GetCurSel() >= 0) {
        ReadFields();
        m_heights.mode = box->GetCurSel();
    }
    ApplyModeRule();
    NotifyChanged(0, nullptr);
}

void KxParallelDialog::OnDistanceChanged()
{
    if (!m_bActive) return;
    ReadFields();
    m_heights.Update();
    ShowFields();
    Compute();
    NotifyChanged(0, nullptr);
}

void KxParallelDialog::OnHeightChanged()
{
    if (!m_bActive) return;
    ReadFields();
    // Height and slope determine the distance in kSlopeAndDifference, and just then the parallels
    // move in plan and the view has to be told. In the other modes the edit changes heights alone,
    // so no notification is sent.
    const bool derived = m_heights.mode == KxHeightSection::kSlopeAndDifference;
    m_heights.UpdateSign(false);
    ShowFields();
    Compute();
    if (derived) NotifyChanged(0, nullptr);
}

void KxParallelDialog::OnSlopeChanged()
{
    if (!m_bActive) return;
    ReadFields();
    const bool derived = m_heights.mode == KxHeightSection::kSlopeAndDifference;
    m_heights.UpdateSign(true);
    ShowFields();
    Compute();
    if (derived) NotifyChanged(0, nullptr);
}

void KxParallelDialog::OnSideChanged()
{
    if (!m_bActive) return;
    ReadFields();
    const bool derived = m_heights.Update();
    ShowFields();
    Compute();
    if (derived) NotifyChanged(0, nullptr);
}

void KxParallelDialog::OnReduction()
{
    // The check mark is stored before the guard, so the choice is kept even when the distance is
    // invalid at the moment and nothing can be computed.
    m_bReduce = IsDlgButtonChecked(int(kReduceEditCheck)) ? 1 : 0;
    if (!m_bActive || !m_heights.IsDistanceValid()) return;
    Compute();
    NotifyChanged(0, nullptr);
}

void KxParallelDialog::OnDefinition()
{
    OnDatumEdit(Feedback());
    OnReduction();
}

double KxParallelDialog::ReduceForLine(const tagDRAWDESC* line, double value, int direction) const
{
    // Only the answer 2 of CanReduce() leads to a datum. In every other case, and without a line,
    // the value comes back unchanged, so callers need no test of their own.
    KxDatum* datum = m_pSheet && m_pSheet->CanReduce() == 2 ? m_pSheet->GetDatum(0, 0) : nullptr;
    if (!datum || !line) return value;
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(line, vertices, 1);
    return KxSymbolsAlongLines::ReduceLength(*m_pSheet, *datum, vertices, value, direction);
}

void KxParallelDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    if (key != KxImportedProperties::kLineTypeKey || source.m_pSrcLineType == m_pLineType) return;
    TakeLineType(source.m_pSrcLineType);
    Compute();
}

void KxParallelDialog::OnLayerBoxChanged()
{
    OnLayerChanged();
    NotifyChanged(0, nullptr);
}

void KxParallelDialog::Compute()
{
    if (!m_pSheet) return;
    const bool various = IsVariousLayer();
    // The callback dresses each stretch after its source line. The source layer is set after
    // SetAttributesTo(), so that it wins over a layer which that call may have put in.
    const auto attributes = [this, various](tagDRAWDESC* stretch, const tagDRAWDESC* source) {
        SetAttributesTo(stretch, source);
        if (various) stretch->pLayer = source->pLayer;
    };
    // An empty function means no reduction. With reduction on, every line gets a distance of its
    // own, because the reduction depends on where the line lies and on its heights; one typed
    // distance can thus give slightly different offsets.
    KxParallelLines::DistanceFor reduced;
    if (m_bReduce)
        reduced = [this](const tagDRAWDESC* line, double distance) { return ReduceForLine(line, distance, 1); };
    m_result = KxParallelLines::Compute(*m_pSheet, SelectedPolylines(), m_heights.DistanceValue(), m_heights,
                                        attributes, reduced, Feedback());
    SetDlgItemText(kStatusText, m_result.StatusText());
    // OK needs at least one line that succeeded and a valid distance: 3 lines with 2 failures
    // leave 1 and enable it, 2 lines with 2 failures leave 0 and disable it.
    const bool usable = m_result.lines - m_result.failures >= 1 && m_heights.IsDistanceValid();
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(usable);
}

void KxParallelDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                   tagDRAWDESC* element)
{
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (flags != 1 || !m_pSheet) return;
    // The click is measured against one line, so exactly one selected polyline is required. The
    // scales must agree because PlanToUtmLength() below gets a bare length and cannot know in
    // which direction it runs.
    const std::vector<tagDRAWDESC*> lines = SelectedPolylines();
    if (lines.size() != 1 || std::fabs(m_pSheet->GetXScale() - m_pSheet->GetYScale()) > kxparalleldialog::kClickScales)
        return;
    double offset = 0.0;
    if (!KxDrawBase::GetLineOffset(x, y, lines.front(), &offset, nullptr, 1)) return;
    ReadFields();
    // The offset on the plan becomes a grid length. With reduction on it is converted back with
    // direction 0, because the field holds the unreduced distance and Compute() applies direction
    // 1 to it; without this step the distance would be reduced twice and the parallel would miss
    // the click.
    const double grid = m_pSheet->PlanToUtmLength(offset);
    m_heights.SetDistance(m_bReduce ? ReduceForLine(lines.front(), grid, 0) : grid);
    ShowFields();
    Compute();
    NotifyChanged(0, nullptr);
}

void KxParallelDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    // Computing at each paint keeps the preview in step with the selection, the layer and the pen.
    // It also refreshes the status text and the OK button.
    Compute();
    for (tagDRAWDESC* stretch : m_result.stretches)
        DrawElement(stretch, dc, view, origin, colour, clip);
    for (const KxPoint& point : m_result.troublePoints)
        DrawAnchorPoint(dc, point.x, point.y, view, colour);
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

void KxParallelDialog::OnOK()
{
    if (!m_pSheet) return;
    // The result is computed afresh from the fields, so what is committed matches what they show
    // and not an earlier preview. Each early return leaves the dialog open with its values.
    ReadFields();
    m_heights.Update();
    if (!m_heights.IsDistanceValid()) return;
    Compute();
    if (!CheckLayerIsOn()) return;
    // Answer 1 means going on without the failed lines; any other answer returns to the dialog
    // before the sheet is changed.
    if (m_result.failures > 0 &&
        Feedback().Ask(KxSymbolElement::Module(), kTemplateId, kxparalleldialog::kFailurePicture, 0,
                       QStringLiteral("%s"), KxParallelLines::FailureQuestion(m_result)) != 1)
        return;
    // A commit that returns 0 keeps the task open and the settings unsaved. With no stretches the
    // commit is skipped and the dialog still closes.
    if (!m_result.stretches.empty() && KxParallelLines::Commit(*m_pSheet, m_result, Feedback()) == 0) return;
    EndTask();
    SaveINI(1);
    KxDrawDialog::OnOK();
}

void KxParallelDialog::OnCancel()
{
    KxDrawDialog::OnCancel();
}
