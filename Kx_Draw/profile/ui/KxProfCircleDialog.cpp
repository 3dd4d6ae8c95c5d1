// KxProfCircleDialog: the template, the modes and references, the construction handed to the plan, the previews of
// the arc, the clicks on the sheet and the rounding in the ticked stations.

#include "profile/ui/KxProfCircleDialog.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxLine.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/ui/KxProfAddLRDialog.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kxprofcircledialog
{
using D = KxProfCircleDialog;
// The first two numbers are handed on with the questions that OnOK asks. CatchCoords compares its
// flags for equality with kLeftPress, so a press that carries further flag bits is ignored.
constexpr unsigned kHelpId = 0;
constexpr unsigned kWarning = 1085;
constexpr int kLeftPress = 1;
constexpr int kLineCodeLength = 7;
// Code length limits what can be typed into kPartnerEdit. Line numbers from -98 to 98 name a line
// that GetConstruction has to look up; a number outside that range keeps the partner profile
// already remembered.
constexpr int kLastOwnLine = 98;
/// Below this a typed size takes its default.
constexpr double kLeastValue = 0.001;
/// A click must lie this far beyond the line end or below it.
constexpr double kLeastClick = 0.01;
/// The direction marker at the vertex.
constexpr int kMarkerSymbol = 19;
constexpr double kMarkerSize = 0.2;
constexpr double kDegreesPerRadian = 57.29577951308232;

/// The station of the point along the line through `line` in its order (0 at its first point), its first segment
/// running on before the start and its last beyond the end, as an alignment through those points gives it: the
/// foot point nearest to the point decides.
double StationAlong(const std::vector<KxPoint>& line, const KxPoint& point)
{
    // Each segment yields its own foot point, and the one closest to the point wins. For the line
    // (0,0), (10,0), (10,5) the point (-2,0) gives t = -0.2 on the first segment and so station
    // -2. The point (10,8) gives t = 1.6 on the second and so 10 + 8 = 18, beyond the length of
    // 15. ClipTangentsAtLineEnd reads such values as "before the start" and "past the end".
    double nearest = std::numeric_limits<double>::infinity();
    double station = 0.0;
    double start = 0.0;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const double dx = line[k + 1].x - line[k].x;
        const double dy = line[k + 1].y - line[k].y;
        const double length = std::hypot(dx, dy);
        // A doubled point makes a segment of length 0, which has no direction and would divide by
        // zero below. Skipping it leaves `start` unchanged, which is right, as it adds nothing to
        // the station.
        if (length <= 0.0) continue;
        double t = ((point.x - line[k].x) * dx + (point.y - line[k].y) * dy) / (length * length);
        // The two limits keep the foot point on inner segments. The first segment stays open
        // towards the start and the last one towards the end, so a line of one segment is open
        // both ways.
        if (k > 0) t = std::max(t, 0.0);
        if (k + 2 < line.size()) t = std::min(t, 1.0);
        const double distance = std::hypot(point.x - (line[k].x + t * dx), point.y - (line[k].y + t * dy));
        // The strict comparison lets the earlier segment win when two are equally near, for
        // example at a shared vertex, where both give the same station anyway.
        if (distance < nearest) {
            nearest = distance;
            station = start + t * length;
        }
        start += length;
    }
    return station;
}

/// The length of the line through the points.
double LengthOf(const std::vector<KxPoint>& line)
{
    // Has to measure in the same way as StationAlong, because the two results are compared. Fewer
    // than two points give 0; the test is written as k + 1 < size because size - 1 would wrap
    // round for an empty vector.
    double length = 0.0;
    for (std::size_t k = 0; k + 1 < line.size(); ++k)
        length += std::hypot(line[k + 1].x - line[k].x, line[k + 1].y - line[k].y);
    return length;
}

/// The absolute value of the text, the default below 0.001.
double SizeOf(const QString& text, double fallback)
{
    // The sign of the typed text is dropped first, so -20 counts as 20. A value of exactly 0.001
    // is still kept, while 0 and 0.0005 give the fallback.
    const double value = std::fabs(KxEditProfDialog::NumberOfText(text));
    return value < kLeastValue ? fallback : value;
}

QString Number(double value)
{
    return FormatDouble(value, 4, 0, 0);
}
} // namespace kxprofcircledialog

// The texts are lists parted by "|", from which StringPart takes one part by its index. The order
// of the parts is therefore part of the logic: a combo's selected index is used directly as the
// mode or the parameter kind, so moving a part changes what a selection does.
KXW_REGISTER_RESOURCES(KxProfCircleDialog)
{
    using kxprofcircledialog::D;
    using B = KxEditProfDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kModeTexts,
                QStringLiteral("Mit Profillinie|Mit Neigung (%, h : s usw.)|Graben/Mulde (Breite in m)|An Punkt"));
    // The first two parts are the choice between tangent length and radius (kinds 0 and 1). The
    // third is kind 2, which UpdateConstruction offers alone in ditch mode.
    r.AddString(module, D::kParam1Texts,
                QStringLiteral("Tangentenlänge (m)|Ausrundungsradius (m)|Graben-/Muldentiefe (m)"));
    r.AddString(module, D::kParam2Texts,
                QStringLiteral("Max. Pfeilhöhe (m)|Max. Punktabstand (m)|Anzahl der Teilabschnitte"));
    // Parts 0 to 9 are picked by References for the reference combo. Parts 10 and 11 fill the side
    // combo.
    r.AddString(module, D::kReferenceTexts,
                QStringLiteral("Vor Schnittpunkt|Nach Schnittpunkt|Vor Schnittpunkt rechts|Vor Schnittpunkt links|"
                               "Nach Schnittpunkt links|Nach Schnittpunkt rechts|Links am Horizont|Rechts am "
                               "Horizont|Am Linienanfang|Am Linienende|Links|Rechts"));
    // Several edits share one place on purpose, such as incline, partner and width at (128, 16).
    // ShowControls shows the one that fits the mode and the parameter kind. A new control at a
    // shared place needs its rule there too, or it will cover its neighbours.
    r.AddDialog(module, kxw::Dlg(D::kDialogId, u"Profil ausrunden")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(340, 200)
                            .group(int(D::kPositionGroup), u"Kreisposition")
                            .at(7, 4, 206, 70)
                            .dropList(int(D::kModeCombo))
                            .at(13, 16, 110, 100)
                            .edit(int(D::kPartnerEdit))
                            .at(128, 16, 36, 12)
                            .edit(int(D::kInclineEdit))
                            .at(128, 16, 36, 12)
                            .edit(int(D::kWidthEdit))
                            .at(128, 16, 36, 12)
                            .combo(int(D::kMaskCombo))
                            .at(168, 16, 38, 100)
                            .dropList(int(D::kOffsetKindCombo))
                            .at(13, 34, 110, 60)
                            .edit(int(D::kOffsetEdit))
                            .at(128, 34, 36, 12)
                            .dropList(int(D::kReferenceCombo))
                            .at(13, 52, 110, 100)
                            .dropList(int(D::kSideCombo))
                            .at(128, 52, 50, 60)
                            .combo(int(B::kLabelCombo))
                            .at(128, 52, 50, 100)
                            .end()
                            .group(int(D::kParamsGroup), u"Kreisparameter")
                            .at(7, 78, 206, 52)
                            .dropList(int(D::kParam1Combo))
                            .at(13, 90, 110, 60)
                            .edit(int(D::kTangentEdit))
                            .at(128, 90, 50, 12)
                            .edit(int(D::kRadiusEdit))
                            .at(128, 90, 50, 12)
                            .edit(int(D::kDepthEdit))
                            .at(128, 90, 50, 12)
                            .dropList(int(D::kParam2Combo))
                            .at(13, 108, 110, 60)
                            .edit(int(D::kSagittaEdit))
                            .at(128, 108, 50, 12)
                            .edit(int(D::kSpacingEdit))
                            .at(128, 108, 50, 12)
                            .edit(int(D::kCountEdit))
                            .at(128, 108, 50, 12)
                            .end()
                            .label(int(D::kHiddenLabel), u"P", kxw::tpl::Hidden)
                            .at(7, 140, 10, 8)
                            .button(int(B::kPointTypeButton), u"&Punktart...")
                            .at(13, 138, 50, 14)
                            .picture(int(B::kPointTypePreview))
                            .at(68, 138, 20, 14)
                            .label(int(B::kStationPlaceholder), u"")
                            .at(219, 8, 114, 150)
                            .label(int(B::kCheckedCountText), u"")
                            .at(219, 162, 114, 8)
                            .defButton(IDOK, u"OK")
                            .at(227, 180, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(283, 180, 50, 14));
}

// Edits that change just the size of the arc go straight to OnParamsChanged, whereas the partner
// line and its offset go through OnPartnerLineEdited, which forgets the partner first. The
// controls that CatchCoords asks about with HasFocus all have a focus entry here, because the
// meaning of a click on the sheet depends on the control used last.
KXW_MAP(KxProfCircleDialog, KxEditProfDialog)
    .onControl(kxm::CBN_SELCHANGE, KxProfCircleDialog::kModeCombo, &KxProfCircleDialog::OnPositionChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfCircleDialog::kReferenceCombo, &KxProfCircleDialog::UpdateConstruction)
    .onControl(kxm::CBN_SELCHANGE, KxProfCircleDialog::kSideCombo, &KxProfCircleDialog::OnConstructionChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfCircleDialog::kOffsetKindCombo, &KxProfCircleDialog::OnLineChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfCircleDialog::kParam1Combo, &KxProfCircleDialog::OnParamsChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfCircleDialog::kParam2Combo, &KxProfCircleDialog::OnParamsChanged)
    .onControl(kxm::EN_CHANGE, KxProfCircleDialog::kInclineEdit, &KxProfCircleDialog::OnParamsChanged)
    .onControl(kxm::EN_CHANGE, KxProfCircleDialog::kWidthEdit, &KxProfCircleDialog::OnParamsChanged)
    .onControl(kxm::EN_CHANGE, KxProfCircleDialog::kTangentEdit, &KxProfCircleDialog::OnParamsChanged)
    .onControl(kxm::EN_CHANGE, KxProfCircleDialog::kRadiusEdit, &KxProfCircleDialog::OnParamsChanged)
    .onControl(kxm::EN_CHANGE, KxProfCircleDialog::kDepthEdit, &KxProfCircleDialog::OnParamsChanged)
    .onControl(kxm::EN_CHANGE, KxProfCircleDialog::kSagittaEdit, &KxProfCircleDialog::OnParamsChanged)
    .onControl(kxm::EN_CHANGE, KxProfCircleDialog::kSpacingEdit, &KxProfCircleDialog::OnParamsChanged)
    .onControl(kxm::EN_CHANGE, KxProfCircleDialog::kCountEdit, &KxProfCircleDialog::OnParamsChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxProfCircleDialog::kMaskCombo, &KxProfCircleDialog::OnMaskChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfCircleDialog::kMaskCombo, &KxProfCircleDialog::OnMaskChanged)
    .onControl(kxm::EN_CHANGE, KxProfCircleDialog::kPartnerEdit, &KxProfCircleDialog::OnPartnerLineEdited)
    .onControl(kxm::EN_CHANGE, KxProfCircleDialog::kOffsetEdit, &KxProfCircleDialog::OnPartnerLineEdited)
    .onControl(kxm::CBN_EDITCHANGE, KxEditProfDialog::kLabelCombo, &KxProfCircleDialog::OnIntersectionEdited)
    .onControl(kxm::CBN_SELCHANGE, KxEditProfDialog::kLabelCombo, &KxProfCircleDialog::OnIntersectionSelected)
    .onCommand(KxEditProfDialog::kPointTypeButton, &KxProfCircleDialog::OnPointType)
    .onControl(kxm::CBN_SETFOCUS, KxProfCircleDialog::kMaskCombo, &KxProfCircleDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxProfCircleDialog::kReferenceCombo, &KxProfCircleDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxProfCircleDialog::kSideCombo, &KxProfCircleDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxProfCircleDialog::kModeCombo, &KxProfCircleDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxEditProfDialog::kLabelCombo, &KxProfCircleDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfCircleDialog::kPartnerEdit, &KxProfCircleDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfCircleDialog::kWidthEdit, &KxProfCircleDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfCircleDialog::kDepthEdit, &KxProfCircleDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfCircleDialog::kCountEdit, &KxProfCircleDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfCircleDialog::kInclineEdit, &KxProfCircleDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfCircleDialog::kTangentEdit, &KxProfCircleDialog::OnFocus);

// ---- Tables -------------------------------------------------------------------------------------------------------

std::vector<KxProfCircleDialog::Reference> KxProfCircleDialog::References(int mode, int elling)
{
        // An entry holds the text, the value for m_iSide1 and the value for m_iSide2, where 0
        // means that the entry leaves m_iSide2 alone. The position in the list is what m_iRef
        // stores, so entries must not be reordered.
        auto text = [](int index) { return StringPart(kReferenceTexts, index); };
    switch (mode) {
    case kWithLine:
        if (!elling) return {{text(0), 1, 0}, {text(1), -1, 0}};
        return {{text(2), 1, 1}, {text(3), 1, -1}, {text(4), -1, -1}, {text(5), -1, 1}};
    case kWithInclination:
        if (!elling) return {{text(6), -1, 0}, {text(7), 1, 0}};
        return {{text(8), -1, 0}, {text(9), 1, 0}};
    case kDitch:
        // In both ditch lists an even index means side -1 and an odd one side +1. OnInitDialog and
        // UpdateMaskCombo derive the side from that parity without looking at the table. Elling
        // lines have just indexes 0 and 1, so the "reference above 1" cases do not arise for them
        // once the selection has been limited.
        if (elling)
            return {{StringPart(kDitchReferenceTexts, 4), -1, 0}, {StringPart(kDitchReferenceTexts, 5), 1, 0}};
        return {{StringPart(kDitchReferenceTexts, 0), -1, 0},
                {StringPart(kDitchReferenceTexts, 1), 1, 0},
                {StringPart(kDitchReferenceTexts, 2), -1, 0},
                {StringPart(kDitchReferenceTexts, 3), 1, 0}};
    default:
        return {};
    }
}

// Turns the texts into the two parallel arrays that the plan's circle methods take: slot 0 is the
// inclination or ditch width, slot 1 the tangent, radius or depth, slot 2 the division of the arc,
// slot 3 the partner line's offset. Ditch texts 2.500 and 0.400 with a sagitta of 0.050 give kinds
// {0, 2, 0, 0} and values {2.5, 0.4, 0.05, 0}. It uses no member state, so its result depends on
// its arguments alone.
void KxProfCircleDialog::Construction(int mode, int param1, int param2, int offsetKind, const Texts& texts,
                                      std::array<int, 4>& kinds, std::array<double, 4>& values)
{
    using namespace kxprofcircledialog;
    kinds = {0, param1, param2, 0};
    values = {0.0, 0.0, 0.0, 0.0};
    if (mode == kWithLine) {
        kinds[3] = offsetKind == 1 ? 1 : 0;
        values[3] = NumberOfText(texts.offset);
    }
    if (mode == kWithInclination) values[0] = GetInclination(texts.incline);
    if (mode == kDitch) {
        // The width keeps its sign, unlike the other sizes: for Elling lines CatchDitch writes a
        // negative width for a click to the left. `param1` plays no part in a ditch, whose second
        // slot is kind 2, and a depth of 0 gets no default.
        values[0] = NumberOfText(texts.width);
        kinds[1] = 2;
        values[1] = std::fabs(NumberOfText(texts.depth));
    } else if (param1 == 0) {
        values[1] = SizeOf(texts.tangent, 1.0);
    } else {
        // Whatever `param1` holds other than 0 is treated as a radius, and the kind is set to 1 so
        // that kind and value agree.
        kinds[1] = 1;
        values[1] = SizeOf(texts.radius, 5.0);
    }
    // A kind outside 0 to 2 would leave slot 2 at 0. UpdateConstruction prevents that by resetting
    // such a value to 0 before it fills the combo. The number of sections travels as a double like
    // the other values.
    if (param2 == 0) values[2] = SizeOf(texts.sagitta, 0.01);
    if (param2 == 1) values[2] = SizeOf(texts.spacing, 0.5);
    if (param2 == 2) values[2] = SizeOf(texts.count, 5.0);
}

// ---- Start --------------------------------------------------------------------------------------------------------

KxProfCircleDialog::KxProfCircleDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int lineNo,
                                       int lineSub, KxDrawDoc* doc)
    : KxEditProfDialog(parent, sheet, kDialogId, doc)
{
    SetEditedLine(profile, lineNo, lineSub);
    m_nWanted = 0;
}

// The tangent polygon and the marker are owned by this class and are released here. The snap mode
// goes back to m_nSnapMode because UpdateConstruction sets it to 0 in ditch mode, and the drawing
// outlives the dialog.
KxProfCircleDialog::~KxProfCircleDialog()
{
    DeleteOwnPreviews();
    if (KxDrawData* data = GetData()) data->SetSnapMode(m_nSnapMode);
}

std::unique_ptr<KxProfCircleDialog> KxProfCircleDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxProfile* profile,
                                                              int lineNo, int lineSub, KxDrawDoc* doc,
                                                              KxFeedback& feedback)
{
    // Sheet, profile and document are required, so a caller must be ready for a null result when
    // one of them is missing.
    if (!sheet || !profile || !doc) return nullptr;
    return StartTask<KxProfCircleDialog>(view, feedback, sheet, profile, lineNo, lineSub, doc);
}

// Works in a fixed order: built-in values, stored settings, range checks, the base dialog, then
// the combos and the first preview. The built-in values have to come first, since the stored ones
// are read over them.
bool KxProfCircleDialog::OnInitDialog()
{
    using namespace kxprofcircledialog;
    m_strLabel = QStringLiteral("1SP");
    m_strIncline = QStringLiteral("- (2 : 3)");
    m_strWidth = QStringLiteral("2.500");
    m_strTangent = QStringLiteral("2.500");
    m_strRadius = QStringLiteral("20.000");
    m_strDepth = QStringLiteral("0.400");
    m_strSagitta = QStringLiteral("0.050");
    m_strSpacing = QStringLiteral("1.000");
    m_strCount = QStringLiteral("5");
    m_iParType = 0;
    m_strParallel = QStringLiteral("0.000");
    m_strRefLine = LineLabel(0, 0, -1);
    m_strMask = KxProfile::FormatMask(-1, m_iElling, 0);
    KxDialog::LoadINI(QStringLiteral("CSIDE1"), &m_iSide1);
    KxDialog::LoadINI(QStringLiteral("CSIDE2"), &m_iSide2);
    KxDialog::LoadINI(QStringLiteral("CREF"), &m_iRef);
    KxDialog::LoadINI(QStringLiteral("CMODE"), &m_iMode);
    KxDialog::LoadINI(QStringLiteral("CCSSP"), &m_strLabel);
    KxDialog::LoadINI(QStringLiteral("CGRAD"), &m_strIncline);
    KxDialog::LoadINI(QStringLiteral("CWIDTH"), &m_strWidth);
    KxDialog::LoadINI(QStringLiteral("CPAR1"), &m_iParam1);
    KxDialog::LoadINI(QStringLiteral("CPAR2"), &m_iParam2);
    KxDialog::LoadINI(QStringLiteral("CTLEN"), &m_strTangent);
    KxDialog::LoadINI(QStringLiteral("CRADI"), &m_strRadius);
    KxDialog::LoadINI(QStringLiteral("CDEPTH"), &m_strDepth);
    KxDialog::LoadINI(QStringLiteral("CRISE"), &m_strSagitta);
    KxDialog::LoadINI(QStringLiteral("CDIST"), &m_strSpacing);
    KxDialog::LoadINI(QStringLiteral("CCOUNT"), &m_strCount);
    KxDialog::LoadINI(QStringLiteral("PARTYPE"), &m_iParType);
    KxDialog::LoadINI(QStringLiteral("PARALL"), &m_strParallel);
    KxDialog::LoadINI(QStringLiteral("PROFLINO"), &m_strRefLine);
    // Elling lines and the others keep their point masks under separate keys, so a mask stored for
    // one kind does not turn up for the other.
    KxDialog::LoadINI(m_iElling ? QStringLiteral("CMASKSE") : QStringLiteral("CMASKLR"), &m_strMask);
    LoadINI(1, Section());
    // Stored numbers may lie outside the lists, so the mode and the offset kind are checked before
    // they are used as indexes. The others are checked later: the reference in
    // FillReferenceCombos, the two parameter kinds in UpdateConstruction.
    if (m_iMode < kWithLine || m_iMode > kAtPoint) m_iMode = kWithLine;
    if (m_iParType < 0 || m_iParType > 1) m_iParType = 0;
    if (!KxEditProfDialog::OnInitDialog()) return false;
    // Handlers return at once while this is 0. Without it, filling the combos below would set off
    // calculations from half-filled controls.
    m_bReady = 0;
    // In ditch mode the reference index decides the side, whatever side was stored: index 3 gives
    // +1, index 2 gives -1.
    if (m_iMode == kDitch) m_iSide1 = m_iRef % 2 == 1 ? 1 : -1;
    if (kxw::Wnd* button = GetDlgItem(kPointTypeButton)) button->EnableWindow(m_iLineNo == 0);
    if (auto* code = GetDlgItemAs<kxw::Edit>(kPartnerEdit)) code->SetLimitText(kLineCodeLength);
    m_CutPoint = KxPoint();
    if (auto* modes = GetDlgItemAs<kxw::ComboBox>(kModeCombo)) {
        for (int mode = kWithLine; mode <= kAtPoint; ++mode)
            modes->AddString(StringPart(kModeTexts, mode));
        modes->SetCurSel(m_iMode);
    }
    if (auto* kinds = GetDlgItemAs<kxw::ComboBox>(kOffsetKindCombo)) {
        kinds->AddString(StringPart(kOffsetTexts, 0));
        kinds->AddString(StringPart(kOffsetTexts, 1));
        kinds->SetCurSel(m_iParType);
    }
    if (kxw::Wnd* hidden = GetDlgItem(kHiddenLabel)) hidden->ShowWindow(kxm::SW_HIDE);
    // Both places are noted in client coordinates before the first mode is shown, because
    // UpdateMaskCombo moves the mask combo to the label combo's place in ditch mode and needs the
    // original to bring it back.
    if (kxw::Wnd* mask = GetDlgItem(kMaskCombo)) m_maskPlace = ScreenToClient(mask->GetWindowRect());
    if (kxw::Wnd* label = GetDlgItem(kLabelCombo)) m_labelPlace = ScreenToClient(label->GetWindowRect());
    // The controls must show the loaded texts before the handlers start. UpdateConstruction begins
    // by reading the controls into the members and would otherwise replace the settings with empty
    // texts.
    ShowValues();
    m_bReady = 1;
    // No mode has the number -1, so OnPositionChanged sees a change and builds the controls even
    // for the first mode in the list.
    m_iShownMode = -1;
    OnPositionChanged();
    OnParamsChanged();
    return true;
}

// The members hold the texts as typed, not numbers. That keeps forms such as "- (2 : 3)" intact in
// the field; the conversion happens in Construction.
void KxProfCircleDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditProfDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kInclineEdit, m_strIncline);
    kxw::DDX_Text(dx, kWidthEdit, m_strWidth);
    kxw::DDX_Text(dx, kTangentEdit, m_strTangent);
    kxw::DDX_Text(dx, kRadiusEdit, m_strRadius);
    kxw::DDX_Text(dx, kDepthEdit, m_strDepth);
    kxw::DDX_Text(dx, kSagittaEdit, m_strSagitta);
    kxw::DDX_Text(dx, kSpacingEdit, m_strSpacing);
    kxw::DDX_Text(dx, kCountEdit, m_strCount);
    kxw::DDX_Text(dx, kPartnerEdit, m_strRefLine);
    kxw::DDX_Text(dx, kOffsetEdit, m_strParallel);
    kxw::DDX_CBString(dx, kMaskCombo, m_strMask);
    kxw::DDX_CBString(dx, kLabelCombo, m_strLabel);
}

void KxProfCircleDialog::EnableControls(int enable)
{
    for (unsigned id : {kPositionGroup, kReferenceCombo, kSideCombo, kModeCombo, kInclineEdit, kPartnerEdit,
                        kMaskCombo, kWidthEdit, kParam1Combo, kTangentEdit, kRadiusEdit, kDepthEdit, kParam2Combo,
                        kSagittaEdit, kSpacingEdit, kCountEdit, kOffsetKindCombo, kOffsetEdit, kPointTypeButton,
                        kPointTypePreview})
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(enable != 0);
}

// ---- Modes and references -----------------------------------------------------------------------------------------

void KxProfCircleDialog::ReadModeCombos()
{
    // An empty selection is reported as -1 and counts as the first entry here.
    if (auto* modes = GetDlgItemAs<kxw::ComboBox>(kModeCombo)) m_iMode = std::max(modes->GetCurSel(), 0);
    // Ditch and "at point" are the two modes that start from a point found by a mask. This flag
    // decides whether m_pRefPoint is looked up and whether it is passed to the plan's calculation.
    m_bUseMask = m_iMode == kDitch || m_iMode == kAtPoint ? 1 : 0;
    // In ditch mode the first combo holds nothing but the depth entry. Its index 0 is no choice of
    // the tangent length, so it is not taken over.
    if (auto* first = GetDlgItemAs<kxw::ComboBox>(kParam1Combo); first && m_iMode != kDitch && first->GetCurSel() >= 0)
        m_iParam1 = first->GetCurSel();
    if (auto* second = GetDlgItemAs<kxw::ComboBox>(kParam2Combo); second && second->GetCurSel() >= 0)
        m_iParam2 = second->GetCurSel();
    if (auto* kinds = GetDlgItemAs<kxw::ComboBox>(kOffsetKindCombo)) m_iParType = std::max(kinds->GetCurSel(), 0);
}

// Acts on a real change of mode only. Selecting the mode already shown returns early and leaves
// the reference as it is; a new mode first gets its list of references and then the dependent
// controls.
void KxProfCircleDialog::OnPositionChanged()
{
    if (!m_bReady || m_bWriting) return;
    auto* modes = GetDlgItemAs<kxw::ComboBox>(kModeCombo);
    const int selected = modes ? std::max(modes->GetCurSel(), 0) : m_iMode;
    if (selected == m_iShownMode) return;
    m_iMode = selected;
    m_iShownMode = selected;
    FillReferenceCombos();
    UpdateConstruction();
}

// Fills the list for the mode and selects the entry that matches the current sides, so the choice
// survives a refill. With m_iSide1 = -1 and m_iSide2 = 1 on an Elling line, the line mode selects
// index 3, "Nach Schnittpunkt rechts".
void KxProfCircleDialog::FillReferenceCombos()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(kReferenceCombo);
    if (!combo) return;
    const std::vector<Reference> entries = References(m_iMode, m_iElling);
    combo->ResetContent();
    for (const Reference& entry : entries)
        combo->AddString(entry.text);
    int selected = 0;
    // The ditch list has the same side twice (indexes 0 and 2 are both -1), so the sides cannot
    // identify the entry and the stored index is used. An index past the end of the shorter Elling
    // list falls back to 0.
    if (m_iMode == kDitch) {
        selected = std::max(m_iRef, 0);
        if (selected >= static_cast<int>(entries.size())) selected = 0;
    } else {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].side1 == m_iSide1 && (entries[i].side2 == 0 || entries[i].side2 == m_iSide2))
                selected = static_cast<int>(i);
    }
    combo->SetCurSel(entries.empty() ? -1 : selected);
    if (auto* sides = GetDlgItemAs<kxw::ComboBox>(kSideCombo)) {
        sides->ResetContent();
        sides->AddString(StringPart(kReferenceTexts, 10));
        sides->AddString(StringPart(kReferenceTexts, 11));
        sides->SetCurSel(m_iSide2 == 1 ? 1 : 0);
    }
}

// Brings the controls into line with the mode and the reference. The reference and the sides must
// be settled before UpdateMaskCombo, which reads both, and the parameter combos must be refilled
// before the closing calls, which read their selections.
void KxProfCircleDialog::UpdateConstruction()
{
    if (!m_bReady || m_bWriting) return;
    UpdateData(true);
    ReadModeCombos();
    auto* combo = GetDlgItemAs<kxw::ComboBox>(kReferenceCombo);
    m_iRef = combo ? std::max(combo->GetCurSel(), 0) : 0;
    // The side combo is read first and the reference entry may then override it. An Elling
    // reference such as "Vor Schnittpunkt links" names both sides itself, while an entry with
    // side2 = 0 leaves the combo's choice standing.
    if (auto* sides = GetDlgItemAs<kxw::ComboBox>(kSideCombo); sides && sides->GetCurSel() >= 0)
        m_iSide2 = sides->GetCurSel() == 0 ? -1 : 1;
    const std::vector<Reference> entries = References(m_iMode, m_iElling);
    if ((m_iMode == kWithLine || m_iMode == kWithInclination) && m_iRef < static_cast<int>(entries.size())) {
        m_iSide1 = entries[static_cast<std::size_t>(m_iRef)].side1;
        if (entries[static_cast<std::size_t>(m_iRef)].side2 != 0) m_iSide2 = entries[static_cast<std::size_t>(m_iRef)].side2;
        if (m_iMode == kWithLine) m_CutPoint = KxPoint();
        m_strMask.clear();
    }
    UpdateMaskCombo(m_iMode == kAtPoint ? 1 : 0);
    if (auto* first = GetDlgItemAs<kxw::ComboBox>(kParam1Combo)) {
        first->ResetContent();
        if (m_iMode == kDitch) {
            first->AddString(StringPart(kParam1Texts, 2));
            first->SetCurSel(0);
            // Ditch mode sets the snap mode to 0; the destructor puts the former one back.
            if (KxDrawData* data = GetData()) data->SetSnapMode(0);
        } else {
            first->AddString(StringPart(kParam1Texts, 0));
            first->AddString(StringPart(kParam1Texts, 1));
            // The selection index and m_iParam1 are the same number, so a value outside the two
            // entries, for example from the settings, becomes 0.
            if (m_iParam1 < 0 || m_iParam1 > 1) m_iParam1 = 0;
            first->SetCurSel(m_iParam1);
        }
    }
    if (auto* second = GetDlgItemAs<kxw::ComboBox>(kParam2Combo)) {
        second->ResetContent();
        for (int kind = 0; kind < 3; ++kind)
            second->AddString(StringPart(kParam2Texts, kind));
        if (m_iParam2 < 0 || m_iParam2 > 2) m_iParam2 = 0;
        second->SetCurSel(m_iParam2);
    }
    OnIntersectionEdited();
    OnParamsChanged();
}

// Decides where the mask combo stands, whether it shows and which mask it starts with. In ditch
// mode it is visible for references 2 and 3 alone, as 0 and 1 mean the end of the line and need no
// typed point.
void KxProfCircleDialog::UpdateMaskCombo(int modeChosen)
{
    if (m_iRef < 0) return;
    kxw::Wnd* combo = GetDlgItem(kMaskCombo);
    if (!combo) return;
    if (!m_maskPlace.isEmpty()) combo->MoveWindow(m_iMode == kDitch ? m_labelPlace : m_maskPlace);
    combo->ShowWindow(m_iMode == kAtPoint || (m_iMode == kDitch && m_iRef > 1) ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (m_iMode != kDitch && m_iMode != kAtPoint) return;
    // For "at point" the reference list is empty, so m_iRef is 0 and the side becomes -1.
    m_iSide1 = m_iRef % 2 == 1 ? 1 : -1;
    // The starting mask is chosen in order: the combo's own text, replaced by the mask for the
    // line end in ditch references 0 and 1 or by the mask for a newly chosen "at point" mode, and
    // m_strMask when that leaves nothing.
    QString start = combo->GetWindowText();
    if (m_iMode == kDitch && m_iRef <= 1) start = KxProfile::FormatMask(m_iSide1, m_iElling, 0);
    if (m_iMode == kAtPoint && modeChosen) start = KxProfile::FormatMask(-2, m_iElling, 0);
    if (start.isEmpty()) start = m_strMask;
    // `start` is a separate string, so clearing the member before the call does not lose the
    // starting mask.
    m_strMask.clear();
    FillPointCombo(kMaskCombo, &m_strMask, &start, nullptr, nullptr, nullptr);
}

// ---- Construction -------------------------------------------------------------------------------------------------

bool KxProfCircleDialog::GetLineEnd()
{
    // Clearing first ensures that a failed lookup does not leave the end of an earlier line
    // behind. Side -1 takes the first gradient and the other side the last one.
    m_LineEnd = KxPoint();
    if (!m_pProfile || !SelectProfileLine(nullptr, nullptr, nullptr)) return false;
    QString name;
    double direction = 1.0;
    std::int64_t count = 0;
    // In ditch mode the lookup refers to the reference point, so SetReferencePoint has to run
    // before this method. OnParamsChanged and OnProfileChanged both keep to that order.
    const KxPoint* vertex = m_iMode == kDitch ? m_pRefPoint.get() : nullptr;
    if (m_iSide1 < 0)
        m_pProfile->GetFirstGradient(m_iLineNo, m_iLineSub, m_LineEnd, name, &direction, &count, vertex);
    else
        m_pProfile->GetLastGradient(m_iLineNo, m_iLineSub, m_LineEnd, name, &direction, &count, vertex);
    return count > 0 && m_LineEnd.Valid();
}

KxProfCircleDialog::Texts KxProfCircleDialog::CurrentTexts() const
{
    // The texts are assigned by position, and as they all have the same type the compiler would
    // not notice two of them swapped. A new field must be added at the same place in Texts.
    return {m_strIncline, m_strWidth,   m_strTangent, m_strRadius,  m_strDepth,
            m_strSagitta, m_strSpacing, m_strCount,   m_strParallel};
}

// Reads the controls into m_kinds and m_values and returns the partner line's profile, or null in
// modes without a partner. Those modes return before `count` is written, so callers set it to 0
// beforehand. The partner is not stored in m_pRefProfile here; OnParamsChanged does that.
KxProfile* KxProfCircleDialog::GetConstruction(int* count)
{
    using kxprofcircledialog::kLastOwnLine;
    ReadModeCombos();
    Construction(m_iMode, m_iParam1, m_iParam2, m_iParType, CurrentTexts(), m_kinds, m_values);
    if (m_iMode != kWithLine) return nullptr;
    int lineNo = kNoLine;
    int lineSub = -1;
    ParseLineCode(&lineNo, &lineSub);
    const bool remembered = m_pRefProfile && (lineNo < -kLastOwnLine || lineNo > kLastOwnLine || lineNo == m_iRefLineNo);
    KxProfile* partner = remembered ? m_pRefProfile : FindProfileWithLine(lineNo, lineSub, nullptr);
    if (!remembered) {
        m_iRefLineNo = lineNo;
        m_iRefLineSub = lineSub;
    }
    // A line has no intersection with itself, so a partner that turns out to be the edited line
    // counts as none.
    if (KxProfileSet::IsEqualProfileLine(partner, m_iRefLineNo, m_iRefLineSub, m_pProfile, m_iLineNo, m_iLineSub))
        partner = nullptr;
    // The label has to be parsed before the intersections are calculated, because the call below
    // receives the index and the direction by address.
    ParseIntersectionLabel(m_strLabel, &m_iCutIndex, &m_iCutDir);
    if (count && partner && m_pProfileSet)
        *count = m_pProfileSet->CalcIntersection(m_pProfile, m_iLineNo, m_iLineSub, 0.0, 0, partner, m_iRefLineNo,
                                                 m_iRefLineSub, m_values[3], QString(), 0, 0, m_kinds[3], 0.0,
                                                 nullptr, &m_iCutDir, &m_iCutIndex, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr);
    else if (count)
        *count = 0;
    return partner;
}

// ---- Previews -----------------------------------------------------------------------------------------------------

void KxProfCircleDialog::Show(unsigned id, bool show)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxProfCircleDialog::ShowControls()
{
    // The mask combo is missing here because its visibility depends on the reference as well;
    // UpdateMaskCombo looks after it.
    const bool ditch = m_iMode == kDitch;
    Show(kInclineEdit, m_iMode == kWithInclination);
    Show(kWidthEdit, ditch);
    Show(kDepthEdit, ditch);
    Show(kTangentEdit, !ditch && m_iParam1 == 0);
    Show(kRadiusEdit, !ditch && m_iParam1 == 1);
    Show(kSagittaEdit, m_iParam2 == 0);
    Show(kSpacingEdit, m_iParam2 == 1);
    Show(kCountEdit, m_iParam2 == 2);
    for (unsigned id : {kPartnerEdit, kOffsetKindCombo, kOffsetEdit, kLabelCombo})
        Show(id, m_iMode == kWithLine);
    Show(kReferenceCombo, m_iMode != kAtPoint);
    Show(kSideCombo, m_iMode == kWithInclination && m_iElling);
}

void KxProfCircleDialog::ShowValues()
{
    // The edits tell their changes while they are written; the handlers wait until all of them show the values.
    m_bWriting = 1;
    UpdateData(false);
    m_bWriting = 0;
}

void KxProfCircleDialog::Redraw()
{
    // Without a window there is nothing to notify, which can be the case while the dialog is being
    // set up or taken down.
    if (GetSafeHwnd()) NotifyChanged(0, nullptr);
}

// The central recalculation: controls to members, members to construction, construction to arc,
// arc to previews. The other handlers end up here, so a new input needs no drawing code of its own
// as long as its value reaches m_kinds, m_values or one of the side and cut members.
void KxProfCircleDialog::OnParamsChanged()
{
    if (!m_bReady || m_bWriting || !m_pProfileSet) return;
    UpdateData(true);
    ReadModeCombos();
    ShowControls();
    int count = 0;
    KxProfile* partner = GetConstruction(&count);
    m_pRefProfile = partner;
    // The point comes first and the line end second, since GetLineEnd uses the point in ditch
    // mode.
    if (m_bUseMask) SetReferencePoint(&m_strMask, nullptr, nullptr, nullptr);
    if (m_iMode == kDitch) GetLineEnd();
    KxDoubleArray xs;
    KxDoubleArray ys;
    m_Vertex = KxPoint();
    const int points =
        m_pProfileSet->CalcCircle(m_pProfile, m_iLineNo, m_iLineSub, partner, m_iRefLineNo, m_iRefLineSub, m_iSide1,
                                  m_iSide2, m_iMode, m_kinds.data(), m_values.data(), &xs, &ys, m_Vertex,
                                  m_iCutIndex, m_iCutDir, m_bUseMask ? m_pRefPoint.get() : nullptr);
    m_arc.clear();
    // The loop is bounded by both arrays as well as by the returned count, so a count larger than
    // the arrays cannot read past them.
    for (int k = 0; k < points && k < xs.GetSize() && k < ys.GetSize(); ++k)
        m_arc.emplace_back(xs[k], ys[k]);
    if (m_iMode == kWithLine) {
        m_iCutCount = count;
        FillIntersectionCombo(&m_iCutIndex, &m_iCutDir, &count);
    }
    BuildPreview();
    // BuildPreview deletes the previous elements before it builds new ones, so the partner's
    // preview may be added only after it.
    if (m_iMode == kWithLine && partner)
        m_pPreview[5] = BuildLinePreview(m_pSheet, partner, m_iRefLineNo, m_iRefLineSub, 0, m_iParType, m_values[3],
                                         0.0, 0.0, QString(), nullptr, 0, m_pProfileSet, nullptr, 2);
    KxDoubleArray rounded;
    // This second call delivers the rounded line in `rounded` for the cut preview, while
    // CalcCircle above gave just the arc and its vertex. OnOK does not use this result; it goes
    // through the document.
    m_pProfileSet->AddCircle(m_pProfile, m_iLineNo, m_iLineSub, partner, m_iRefLineNo, m_iRefLineSub, m_iSide1,
                             m_iSide2, m_iMode, m_kinds.data(), m_values.data(), &m_ObjInfo, m_iCutIndex, m_iCutDir,
                             m_bUseMask ? m_pRefPoint.get() : nullptr, 0, nullptr, 0, &rounded);
    std::vector<double> chain;
    for (std::int64_t k = 0; k < rounded.GetSize(); ++k)
        chain.push_back(rounded[k]);
    if (!m_arc.empty()) BuildCutPreview(chain);
    Redraw();
}

void KxProfCircleDialog::DeleteOwnPreviews()
{
    // Setting the pointers to null matters because several handlers call this in turn. Draw also
    // takes null as "nothing to draw".
    for (tagDRAWDESC** own : {&m_pTangents, &m_pMarker}) {
        KxDrawBase::DeleteDrawItems(*own, 0);
        *own = nullptr;
    }
}

// Draws the tangents and the marker first and the base's previews after them, so the arc lies on
// top. The tangents take their layer's colour if they have a layer and the given colour otherwise.
void KxProfCircleDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                              const QRegion* clip)
{
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    if (m_pTangents) {
        const KxLayer* layer = m_pTangents->pLayer;
        DrawElement(m_pTangents, dc, view, origin, layer ? layer->GetColor() : colour, clip);
    }
    if (m_pMarker && layers) {
        SetDcColor(dc, layers->GetSelColor());
        DrawElement(m_pMarker, dc, view, origin, layers->GetSelColor(), clip);
        RestoreDcColor(dc);
    }
    KxEditProfDialog::Draw(dc, view, origin, colour, clip);
}

void KxProfCircleDialog::ClipTangentsAtLineEnd()
{
    using namespace kxprofcircledialog;
    // The arc meets the edited line at its first point on side +1 and at its last on side -1; where that point
    // lies beyond an end of the line, the polygon stops at that end.
    const KxPoint& onLine = m_iSide1 == 1 ? m_arc.front() : m_arc.back();
    // Both names are references into the member vectors, so assigning to polygonEnd moves the
    // polygon's end itself. The vectors must not be empty; BuildPreview calls this only with an
    // arc of at least two points.
    KxPoint& polygonEnd = m_iSide1 == 1 ? m_tangentPoints.front() : m_tangentPoints.back();
    if (m_iLineNo >= 0) {
        KxPoint first;
        KxPoint last;
        QString name;
        double direction = 1.0;
        std::int64_t points = 0;
        m_pProfile->GetFirstGradient(m_iLineNo, m_iLineSub, first, name, &direction, &points, nullptr);
        m_pProfile->GetLastGradient(m_iLineNo, m_iLineSub, last, name, &direction, &points, nullptr);
        // With a line from x = -5 to x = 8 and an arc that meets it at x = 9.2, the polygon ends
        // at the line's last point. The arc itself is not changed.
        if (onLine.x < first.x) polygonEnd = first;
        else if (onLine.x > last.x) polygonEnd = last;
        return;
    }
    // An Elling line may turn back: the stations along its own course decide.
    std::vector<PTPROF> records;
    m_pProfile->GetEllingLine(-m_iLineNo, m_iLineSub, records, 0);
    std::vector<KxPoint> line;
    // Offset and elevation become x and y, which makes the records comparable with the arc points.
    for (const PTPROF& record : records) line.emplace_back(record.offset, record.elevation);
    if (line.size() < 2) return;
    // A station below 0 lies before the first point and one above the length lies past the last.
    // With a length of 15, station 18 moves the polygon's end to the last point.
    const double station = StationAlong(line, onLine);
    if (station < 0.0) polygonEnd = line.front();
    else if (station > LengthOf(line)) polygonEnd = line.back();
}

void KxProfCircleDialog::BuildPreview()
{
    using namespace kxprofcircledialog;
    // The old previews go first, and m_tangentPoints with them, so that each early return below
    // leaves a consistent state without outdated parts.
    DeletePreviews();
    DeleteLabels();
    DeleteOwnPreviews();
    m_tangentPoints.clear();
    if (m_bUseMask) m_pPreview[0] = CreateMarker(m_pSheet, m_pRefPoint.get());
    if (m_iMode == kWithLine && m_pRefProfile && m_pProfileSet) {
        // GetConstruction asks for the number of intersections and passes null for the
        // coordinates. Here the two arrays are wanted, to place a label at the intersections.
        KxDoubleArray xs;
        KxDoubleArray ys;
        const int count = m_pProfileSet->CalcIntersection(
            m_pProfile, m_iLineNo, m_iLineSub, 0.0, 0, m_pRefProfile, m_iRefLineNo, m_iRefLineSub, m_values[3],
            QString(), 0, 0, m_kinds[3], 0.0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            &xs, &ys, nullptr);
        std::vector<double> x(xs.GetData(), xs.GetData() + xs.GetSize());
        std::vector<double> y(ys.GetData(), ys.GetData() + ys.GetSize());
        BuildIntersectionLabels(m_iCutIndex, m_iCutDir, count, x, y);
    }
    if (m_arc.size() < 2) return;
    m_pPreview[1] = BuildPolylinePreview(m_pSheet, m_arc, 1);
    // A ditch is drawn without tangents, and without a valid vertex the polygon would have no
    // corner.
    if (m_iMode == kDitch || !m_Vertex.Valid()) return;
    // The order of arc start, vertex and arc end is relied on by ClipTangentsAtLineEnd, which
    // replaces the first or the last of the three.
    m_tangentPoints = {m_arc.front(), m_Vertex, m_arc.back()};
    if (m_iMode == kWithLine && m_pProfile) ClipTangentsAtLineEnd();
    m_pTangents = BuildPolylinePreview(m_pSheet, m_tangentPoints, 2);
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    if (m_pTangents && layers && layers->GetLayerCount(0) > 0) m_pTangents->pLayer = layers->GetLayer(0, 0);
    if (m_iMode != kWithLine || !m_pSheet) return;
    tagDRAWDESC* marker = KxDrawBase::AllocElement(kDrawSymbol, 0);
    if (!marker) return;
    // Takes the arc's end on the edited line. With the vertex at (0,0), side +1 and that end at
    // (-3,0), the angle is 180 + 180 = 360 degrees; side -1 with the end at (3,0) gives 0. The
    // half turn thus makes the marker point the same way along the line on both sides.
    const KxPoint towards = m_iSide1 == -1 ? m_arc.back() : m_arc.front();
    double angle = std::atan2(towards.y - m_Vertex.y, towards.x - m_Vertex.x) * kDegreesPerRadian;
    if (m_iSide1 == 1) angle += 180.0;
    // The marker's slots hold plan coordinates, so the vertex is converted here, after the angle
    // has been taken from the unconverted points.
    const KxPoint plan = m_pSheet->UtmToPlan(m_Vertex.x, m_Vertex.y);
    double* d = KxDrawDesc::Slots(marker);
    d[0] = plan.x;
    d[1] = plan.y;
    d[2] = angle;
    d[3] = kMarkerSize;
    d[4] = 0.0;
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    marker->pResource = symbols ? symbols->GetSymbol(kMarkerSymbol) : nullptr;
    marker->dwPen = KxLayer::GetPenOfLayer();
    m_pMarker = marker;
}

// ---- Handlers -----------------------------------------------------------------------------------------------------

void KxProfCircleDialog::OnMaskChanged()
{
    if (!m_bReady || m_bWriting) return;
    FillPointCombo(kMaskCombo, &m_strMask, nullptr, nullptr, nullptr, nullptr);
    ReadModeCombos();
    OnProfileChanged();
    OnParamsChanged();
}

void KxProfCircleDialog::OnIntersectionEdited()
{
    if (!m_bReady || m_bWriting) return;
    UpdateData(true);
    int count = 0;
    GetConstruction(&count);
    // The label takes effect through GetConstruction, which parses it into the index and the
    // direction. The combo is then refilled for the number of intersections just found.
    FillIntersectionCombo(&m_iCutIndex, &m_iCutDir, &count);
    OnProfileChanged();
    OnParamsChanged();
}

void KxProfCircleDialog::OnIntersectionSelected()
{
    // When the selection message arrives, the combo's edit field still holds the previous text, so
    // the label is taken from the list entry.
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kLabelCombo); combo && combo->GetCurSel() >= 0)
        m_strLabel = combo->GetLBText(combo->GetCurSel());
}

void KxProfCircleDialog::OnPartnerLineEdited()
{
    if (!m_bReady || m_bWriting) return;
    // Forgetting the partner forces GetConstruction to search again even when the line number
    // stays the same, for instance when another part of the code was edited.
    m_pRefProfile = nullptr;
    OnIntersectionEdited();
}

void KxProfCircleDialog::OnProfileChanged()
{
    if (!m_bReady || m_bWriting) return;
    GetLineEnd();
    DeletePreviews();
    DeleteLabels();
    DeleteOwnPreviews();
    if (!HoldsProfile(m_pProfileSet, m_pProfile)) {
        Redraw();
        return;
    }
    // The old point is dropped before the search. If the mask finds nothing, the previews stay
    // deleted instead of showing an arc at a point that no longer applies.
    m_pRefPoint.reset();
    if (m_bUseMask) {
        SetReferencePoint(&m_strMask, nullptr, nullptr, nullptr);
        if (!m_pRefPoint) {
            Redraw();
            return;
        }
        if (m_iMode == kDitch) GetLineEnd();
    }
    if (++m_iChanges > 1) OnParamsChanged();
}

// ---- Clicks -------------------------------------------------------------------------------------------------------

void KxProfCircleDialog::CatchInclination(const KxPoint& click)
{
    using namespace kxprofcircledialog;
    // A click is measured from the line end, so the caller has to run GetLineEnd first. On Elling
    // lines the click also chooses the side. On other lines it must lie outside the line on the
    // chosen side: with side -1 and the end at x = -6, a click at x = -8 gives 2 and counts, one
    // at x = -5 gives -1 and is ignored.
    const double dx = click.x - m_LineEnd.x;
    const double dy = click.y - m_LineEnd.y;
    int sign = m_iSide1;
    if (m_iElling) {
        if (std::fabs(dx) <= kLeastClick) return;
        m_iSide2 = dx < 0.0 ? -1 : 1;
        if (auto* sides = GetDlgItemAs<kxw::ComboBox>(kSideCombo)) sides->SetCurSel(m_iSide2 == 1 ? 1 : 0);
        sign = m_iSide2;
    } else if (m_iSide1 * dx <= kLeastClick) {
        return;
    }
    // Multiplying by the sign makes the horizontal run positive on both sides, so the slope text
    // rises or falls with dy alone.
    m_strIncline = KxProfAddLRDialog::ClickSlopeText(dx * sign, dy);
    if (m_iParam1 == 0) m_strTangent = Number(m_LineEnd.DistTo(click));
}

bool KxProfCircleDialog::CatchDitch(const KxPoint& click)
{
    using namespace kxprofcircledialog;
    // Depth counts downwards from the line end and width sideways. From an end at (3, 100) a click
    // at (5.5, 99.6) gives depth 0.4 and width 2.5. A click at (3.5, 99.6) is refused, as 0.5 is
    // less than twice the depth; at exactly twice the depth the arc is a semicircle.
    const double d = m_LineEnd.y - click.y;
    const double w = click.x - m_LineEnd.x;
    if (d <= kLeastClick || std::fabs(w) < 2.0 * d) return false;
    // At a point the ditch can lie on either side, so a click on the other side turns it over.
    // With reference 2 (side -1) and w = 1.5 the reference becomes 3 and the side +1, which keeps
    // the parity rule of the reference table.
    if (!m_iElling && m_iRef > 1 && (m_iRef % 2 == 1) != (w > 0.0)) {
        m_iSide1 = -m_iSide1;
        m_iRef = m_iRef == 2 ? 3 : 2;
        if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kReferenceCombo)) combo->SetCurSel(m_iRef);
    }
    // For Elling lines the sign of the width carries the direction. For the others m_iSide1 does,
    // and the width is stored without a sign.
    m_strWidth = Number(m_iElling ? w : std::fabs(w));
    m_strDepth = Number(d);
    return true;
}

void KxProfCircleDialog::CatchIntersection(const KxPoint& click)
{
    m_CutPoint = click;
    KxProfile* partner = m_pRefProfile;
    if (!partner || !m_pProfileSet) return;
    int side = 0;
    int index = -1;
    KxLine line1;
    KxLine line2;
    KxPoint at;
    const int count = m_pProfileSet->CalcIntersection(
        m_pProfile, m_iLineNo, m_iLineSub, 0.0, 0, partner, m_iRefLineNo, m_iRefLineSub, m_values[3], QString(), 0, 0,
        m_kinds[3], 0.0, &click, &side, &index, &at, nullptr, nullptr, &line1, &line2, nullptr, nullptr, nullptr);
    // A click without a matching intersection leaves the sides and the cut as they were.
    if (count < 1 || index < 0) return;
    // Side 1: the click and the start of the edited line's segment on the same side of the partner's segment.
    const double clickSide = line2.OffsetPoint(click, 1).x;
    const double startSide = line2.OffsetPoint(line1.Start(), 1).x;
    m_iSide1 = (clickSide > 0.0) == (startSide > 0.0) ? 1 : -1;
    // With offsets of -0.5 for the click and -2 for the segment's start, the line above gives side
    // +1, "before the intersection". A click exactly on a segment has offset 0 and counts with the
    // negative side in both tests.
    m_iSide2 = line1.OffsetPoint(click, 1).x > 0.0 ? 1 : -1;
    m_iCutIndex = index;
    m_iCutDir = side;
    m_iCutCount = count;
    // The sides must be set by now, since the refill finds the entry to select by comparing them.
    FillReferenceCombos();
    FillIntersectionCombo(&m_iCutIndex, &m_iCutDir, &m_iCutCount);
    GotoCtrl(kReferenceCombo);
}

// What a click means depends on the mode and, within it, on the control that has the focus:
// picking the partner line, choosing an intersection, giving a slope, picking a point or sizing a
// ditch. Clicks that cannot be used in most branches return before anything is redrawn.
void KxProfCircleDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString*, double,
                                     tagDRAWDESC* element)
{
    using namespace kxprofcircledialog;
    if (flags != kLeftPress || !m_bReady || !m_pSheet || !m_pProfile) return;
    UpdateData(true);
    ReadModeCombos();
    // Called for its effect on the members: CatchIntersection needs the current offset in m_values
    // and m_kinds as well as the partner's line number.
    GetConstruction(nullptr);
    const KxPoint click = m_pSheet->PlanToUtm(x, y);
    if (m_iMode == kWithLine) {
        if (HasFocus(kModeCombo) || HasFocus(kPartnerEdit)) {
            int lineNo = kNoLine;
            int lineSub = -1;
            KxProfile* found =
                CatchProfilePoint(x, y, tolerance, flags, element, &lineNo, &lineSub, nullptr, nullptr, nullptr,
                                  nullptr, 0);
            if (!found) return;
            m_pRefProfile = found;
            m_iRefLineNo = lineNo;
            m_iRefLineSub = lineSub;
            m_strRefLine = GetLineLabel(0, lineNo, lineSub);
            // Moving the focus to the reference combo makes the next click choose the
            // intersection, so partner and intersection can be given by two clicks in a row.
            GotoCtrl(kReferenceCombo);
        } else if (HasFocus(kReferenceCombo) || HasFocus(kLabelCombo)) {
            CatchIntersection(click);
        } else if (!m_pRefProfile) {
            return;
        }
    } else if (m_iMode == kWithInclination) {
        GetLineEnd();
        CatchInclination(click);
        GotoCtrl(kInclineEdit);
    } else if (m_iMode == kAtPoint || (m_iRef > 1 && !HasFocus(kWidthEdit) && !HasFocus(kDepthEdit))) {
        if (!CatchProfilePoint(x, y, tolerance, flags, element, nullptr, nullptr, m_pProfile, &m_iLineNo, &m_iLineSub,
                               &m_strMask, kMaskCombo))
            return;
    } else {
        GetLineEnd();
        if (!CatchDitch(click)) return;
    }
    // The caught values must reach the controls first, because OnParamsChanged reads the controls
    // back and would otherwise restore the old texts.
    ShowValues();
    OnProfileChanged();
    OnParamsChanged();
}

// ---- OK -----------------------------------------------------------------------------------------------------------

void KxProfCircleDialog::OnOK()
{
    using namespace kxprofcircledialog;
    if (!m_bReady || !m_pDoc || !m_pProfileSet) return;
    if (!TakeNumberFields({kWidthEdit, kTangentEdit, kRadiusEdit, kDepthEdit, kSagittaEdit, kSpacingEdit, kCountEdit,
                           kOffsetEdit},
                          0) ||
        !TakeInclinationField(kInclineEdit) || !UpdateData(true))
        return;
    ReadModeCombos();
    const QString sheetName = m_pSheet ? m_pSheet->GetName() : QString();
    bool missingMask = false;
    if (m_bUseMask) {
        // A comma or a hyphen marks a mask that may select several points, such as a list or a
        // range. Any answer other than 1 stops here.
        if ((m_strMask.contains(u',') || m_strMask.contains(u'-')) &&
            Feedback().Ask(Module(), kHelpId, kWarning, 0, kManyPointsText, m_strMask) != 1)
            return;
        SetReferencePoint(&m_strMask, nullptr, nullptr, nullptr);
        // A point missing on the current sheet is a question and not an error, because the
        // rounding is made in the collected stations and not just in the one shown.
        missingMask = !m_pRefPoint;
        if (missingMask &&
            Feedback().Ask(Module(), kHelpId, kWarning, 0, kNoMaskPointText, m_strMask, sheetName) != 1)
            return;
    }
    KxProfile* partner = GetConstruction(nullptr);
    KxDoubleArray xs;
    KxDoubleArray ys;
    KxPoint vertex;
    const int points =
        m_pProfileSet->CalcCircle(m_pProfile, m_iLineNo, m_iLineSub, partner, m_iRefLineNo, m_iRefLineSub, m_iSide1,
                                  m_iSide2, m_iMode, m_kinds.data(), m_values.data(), &xs, &ys, vertex, m_iCutIndex,
                                  m_iCutDir, m_bUseMask ? m_pRefPoint.get() : nullptr);
    // An arc needs at least two points. When the missing point has already been confirmed above,
    // the failed calculation follows from it and a second question is left out.
    if (points <= 1 && !missingMask &&
        Feedback().Ask(Module(), kHelpId, kWarning, 0, kNoPointText, sheetName) != 1)
        return;
    if (CollectStations(-1, nullptr, nullptr, nullptr) == 0) {
        // With no station collected, the focus goes to the station list and the dialog stays open.
        if (m_pStationList) m_pStationList->kxw::Wnd::SetFocus();
        return;
    }
    // The copy holds plain pointers to the range points and does not own them, so
    // DeleteRangePoints may follow only after AddProfCircle has finished.
    std::vector<void*> maskPoints(m_arrRangePoints.begin(), m_arrRangePoints.end());
    m_pDoc->AddProfCircle(m_pProfile, m_iLineNo, m_iLineSub, partner, m_iRefLineNo, m_iRefLineSub, m_iSide1, m_iSide2,
                          m_iMode, m_kinds.data(), m_values.data(), &m_ObjInfo, m_iCutIndex, m_iCutDir, m_arrSheets,
                          m_bUseMask ? &maskPoints : nullptr);
    DeleteRangePoints();
    // The plans hold new profiles now.
    m_pProfile = nullptr;
    m_pRefProfile = nullptr;
    EndTask();
    // The settings are stored here after the rounding has been handed over, so an attempt stopped
    // by one of the questions does not change them.
    SaveINI(1);
    KxEditProfDialog::OnOK();
}
