// KxCalcAreaDialog: template, settings, pattern and unit lists, preview and commit of the area labelling task.

#include "measure/ui/KxCalcAreaDialog.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawGeometry.h"
#include "drawing/KxDrawResources.h"
#include "elements/KxAreaElement.h"
#include "engine/KxImportedProperties.h"
#include "measure/KxAreaProof.h"
#include "measure/KxDimensionText.h"
#include "measure/KxDimensionWriter.h"
#include "measure/KxLabelStyle.h"
#include "files/KxNamedEntries.h"
#include "measure/KxFigureArea.h"
#include "measure/ui/KxListWatch.h"
#include "measure/ui/KxTaskStart.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace kxcalcareadialog
{
// Carries the area labelling task from stored settings to finished elements. The constructor
// registers, loads and clamps the fields, and OnInitDialog fills the controls from them. After
// that, control changes end in OnOptionsChanged, which reads the controls into the members and
// reports the change. Build makes elements from those members and the listed figures: Draw uses
// them for a passing preview, OnOK lets Write hand them to each sheet. m_bReady holds the handlers
// back while the code itself fills controls. A Built owns its new elements until Write passes them
// on or Free releases them.
const QString kSection = QStringLiteral("CalcAreasDialog");
const QString kModule = QStringLiteral("DrawCalc");
const QString kSolid = QStringLiteral("SOLID");
constexpr unsigned kPicture = 1050;
constexpr unsigned kFlags = 1;
/// The property take-over shows text and area properties.
constexpr int kImportKind = 103;
// Bounds both the clamp of the stored proof unit and the filling of its list, so valid indexes run
// from 0 to 7.
constexpr int kLengthUnitCount = 8;
// Upper limit for label and proof alike; it applies to loaded, typed and taken-over decimals and
// to the range of both spin controls.
constexpr int kMaxDecimals = 10;
// Smallest accepted pattern factor. The comparisons use "less than", so 0.001 itself still passes.
constexpr double kSmallestFactor = 0.001;
/// Take-over rows of a picked area (string 10525).
constexpr int kPatternKey = 19;
constexpr int kLineTypeKey = 20;
constexpr int kPatternFactorKey = 23;
constexpr int kPatternAngleKey = 24;
constexpr int kLongestSideKey = 25;
constexpr int kBoundaryKey = 26;

double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1, nullptr);
}

} // namespace kxcalcareadialog

KXW_REGISTER_RESOURCES(KxCalcAreaDialog)
{
    using namespace kxw::tpl;
    using D = KxCalcAreaDialog;
    using F = KxFigureDimensionDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(D::kFactorTooSmall),
                QStringLiteral("Der Vergrößerungsfaktor ist zu klein. Bitte geben Sie einen größeren Wert ein."));
    r.AddDialog(module, F::AddFrame(F::AddTextRows(F::AddTextRows(kxw::Dlg(D::kTemplateId, u"Flächen bemaßen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(330, 276)
                            .check(D::kHatchOn, u"&Flächen - muster")
                            .at(7, 9, 80, 10)
                            .dropList(D::kPatternBox)
                            .at(90, 7, 110, 120)
                            .label(-1, u"&Vergrößerungsfaktor")
                            .at(7, 25, 80, 8)
                            .edit(D::kFactor)
                            .at(90, 23, 40, 12)
                            .label(-1, u"&Drehung (Altgrad)")
                            .at(7, 41, 80, 8)
                            .edit(D::kRotation)
                            .at(90, 39, 40, 12)
                            .check(D::kLongestSide, u"&Auf längste Seite beziehen")
                            .at(7, 55, 120, 10)
                            .check(D::kBoundaryVisible, u"&Umgrenzung bleibt sichtbar")
                            .at(7, 67, 120, 10)
                            .label(-1, u"&Versatz (mm)")
                            .at(7, 83, 50, 8)
                            .label(-1, u"&Rechts")
                            .at(60, 83, 30, 8)
                            .edit(D::kOffsetRight)
                            .at(90, 81, 40, 12)
                            .label(-1, u"&Hoch")
                            .at(136, 83, 20, 8)
                            .edit(D::kOffsetUp)
                            .at(158, 81, 40, 12), {97, D::kTextHeight, D::kDecimals, D::kDecimalsSpin, D::kUnitBox, 60})
                            .check(D::kTransparent, u"Te&xthintergrund transparent")
                            .at(7, 129, 120, 10)
                            .check(D::kProof, u"Flächennachweis")
                            .at(7, 143, 80, 10),
                                     {155, D::kProofTextHeight, D::kProofDecimals, D::kProofDecimalsSpin,
                                      D::kProofUnitBox, 60})
                            .check(D::kProofTransparent, u"Te&xthintergrund transparent")
                            .at(7, 187, 120, 10), {201, 227, 243, 259, 276}, D::kLayerBar));
}

// Plain options go straight to OnOptionsChanged. The hatch and proof switches and the pattern list
// have their own handlers, because they must also enable or disable other controls or update the
// held pattern before the change is reported.
KXW_MAP(KxCalcAreaDialog, KxFigureDimensionDialog)
    .onControl(kxm::EN_CHANGE, KxCalcAreaDialog::kTextHeight, &KxCalcAreaDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxCalcAreaDialog::kDecimals, &KxCalcAreaDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxCalcAreaDialog::kOffsetUp, &KxCalcAreaDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxCalcAreaDialog::kOffsetRight, &KxCalcAreaDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxCalcAreaDialog::kFactor, &KxCalcAreaDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxCalcAreaDialog::kRotation, &KxCalcAreaDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxCalcAreaDialog::kProofTextHeight, &KxCalcAreaDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxCalcAreaDialog::kProofDecimals, &KxCalcAreaDialog::OnOptionsChanged)
    .onControl(kxm::CBN_SELCHANGE, KxCalcAreaDialog::kUnitBox, &KxCalcAreaDialog::OnOptionsChanged)
    .onControl(kxm::CBN_SELCHANGE, KxCalcAreaDialog::kProofUnitBox, &KxCalcAreaDialog::OnOptionsChanged)
    .onControl(kxm::CBN_SELCHANGE, KxCalcAreaDialog::kPatternBox, &KxCalcAreaDialog::OnPatternChanged)
    .onControl(kxm::CBN_DROPDOWN, KxCalcAreaDialog::kPatternBox, &KxCalcAreaDialog::OnPatternListOpened)
    .onControl(kxm::CBN_CLOSEUP, KxCalcAreaDialog::kPatternBox, &KxCalcAreaDialog::OnPatternListClosed)
    .onTimer(&KxCalcAreaDialog::OnTimer)
    .onCommand(KxCalcAreaDialog::kHatchOn, &KxCalcAreaDialog::OnHatchOn)
    .onCommand(KxCalcAreaDialog::kProof, &KxCalcAreaDialog::OnProofOn)
    .onCommand(KxCalcAreaDialog::kLongestSide, &KxCalcAreaDialog::OnOptionsChanged)
    .onCommand(KxCalcAreaDialog::kBoundaryVisible, &KxCalcAreaDialog::OnOptionsChanged)
    .onCommand(KxCalcAreaDialog::kTransparent, &KxCalcAreaDialog::OnOptionsChanged)
    .onCommand(KxCalcAreaDialog::kProofTransparent, &KxCalcAreaDialog::OnOptionsChanged)
    .onCommand(KxDrawDialog::kReduceCheck, &KxCalcAreaDialog::OnOptionsChanged)
    .onCommand(KxDrawDialog::kDatumButton, &KxCalcAreaDialog::OnDefinition)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxCalcAreaDialog::OnLayerBoxChanged);

// Counts what Write puts into the sheet, which is why the blanks are left out and a null hatch
// adds nothing. Two figures with hatch and label plus five proof elements give 9; with hatching
// off the same case gives 7. Indexing hatches and labels by the size of sources relies on the
// three lists having equal length.
std::size_t KxCalcAreaDialog::Built::Count() const
{
    std::size_t count = proof.size();
    for (std::size_t i = 0; i < sources.size(); ++i)
        count += (hatches[i] ? 1 : 0) + (labels[i] ? 1 : 0);
    return count;
}

// The sources list is cleared without freeing its elements: they are the sheet's own figures, not
// something Build made.
void KxCalcAreaDialog::Built::Free()
{
    for (std::vector<tagDRAWDESC*>* list : {&blanks, &hatches, &labels, &proof})
        KxDimensionWriter::Free(*list);
    sources.clear();
}

KxCalcAreaDialog::KxCalcAreaDialog(kxw::Wnd* view, KxDrawSheet* sheet)
    : KxFigureDimensionDialog(view, sheet, kTemplateId, 3, 0)
{
    using namespace kxcalcareadialog;
    m_bMarkColumn = 1;
    m_nImportKind = kImportKind;
    m_bOfferOrig = 1;
    KxDialog::LoadINI(QStringLiteral("HATCHON"), &m_bHatchOn);
    KxDialog::LoadINI(QStringLiteral("HATCH"), &m_strPattern);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_strFactor);
    KxDialog::LoadINI(QStringLiteral("ANGLE"), &m_strRotation);
    KxDialog::LoadINI(QStringLiteral("MAX"), &m_bLongestSide);
    KxDialog::LoadINI(QStringLiteral("SHOW"), &m_bShowBoundary);
    KxDialog::LoadINI(QStringLiteral("DEAST"), &m_dOffsetRight);
    KxDialog::LoadINI(QStringLiteral("DNORTH"), &m_dOffsetUp);
    KxDialog::LoadINI(QStringLiteral("TEXTSIZE"), &m_dTextHeight);
    KxDialog::LoadINI(QStringLiteral("DECIMAL"), &m_nDecimals);
    KxDialog::LoadINI(QStringLiteral("UNIT"), &m_nUnit);
    KxDialog::LoadINI(QStringLiteral("TRANSPAR"), &m_bTransparent);
    KxDialog::LoadINI(QStringLiteral("PROOF"), &m_bProof);
    KxDialog::LoadINI(QStringLiteral("TEXTSIZE2"), &m_dProofTextHeight);
    KxDialog::LoadINI(QStringLiteral("DECIMAL2"), &m_nProofDecimals);
    KxDialog::LoadINI(QStringLiteral("UNIT2"), &m_nProofUnit);
    KxDialog::LoadINI(QStringLiteral("TRANSPAR2"), &m_bProofTransparent);
    RegisterAttributeSettings();
    // The section is read after the last registration, including those of
    // RegisterAttributeSettings; a key registered later would miss this load.
    LoadINI(1, kSection);
    // Loaded numbers can lie outside the lists, so they are brought into range before they select
    // a unit or format a text. A stored DECIMAL of 15 becomes 10, a stored UNIT of -1 becomes 0
    // and a stored UNIT2 of 8 becomes 7.
    m_nDecimals = std::clamp(m_nDecimals, 0, kMaxDecimals);
    m_nProofDecimals = std::clamp(m_nProofDecimals, 0, kMaxDecimals);
    m_nUnit = std::clamp(m_nUnit, 0, KxFigureArea::kUnitCount - 1);
    m_nProofUnit = std::clamp(m_nProofUnit, 0, kLengthUnitCount - 1);
    // Needs the line type name that the load has just filled in.
    TakeStoredLineType();
    ListSelection(sheet);
    // Comes last because OnInitDialog works with the loaded pattern name, the clamped unit indexes
    // and the listed selection.
    Create(kTemplateId, view);
}

KxCalcAreaDialog::~KxCalcAreaDialog() = default;

// Without a sheet no dialog is constructed and the result is null, so the caller has to test it.
std::unique_ptr<KxCalcAreaDialog> KxCalcAreaDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    return KxTaskStart::Make<KxCalcAreaDialog>(feedback, view, sheet);
}

bool KxCalcAreaDialog::OnInitDialog()
{
    if (!KxDrawMultiDialog::OnInitDialog()) return false;
    // The settings keep the pattern by name. The pointer is looked up before FillPatternBox, which
    // compares each entry with it to find the one to select.
    m_pPattern = KxDrawResources::GetPattern(m_strPattern, -1);
    FillPatternBox();
    FillUnitBoxes();
    for (int spinId : {kDecimalsSpin, kProofDecimalsSpin})
        if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(spinId)))
            spin->SetRange(0, kxcalcareadialog::kMaxDecimals);
    SubSelect(kDrawPolyline);
    SubSelect(kDrawArea);
    InitLayersAndCorrection(kLayerBar);
    UpdateData(false);
    UpdateCorrection();
    ShowSelection();
    // Raised once the controls show the members. Until then, change messages caused by the filling
    // return early from the handlers and cannot read half-filled controls back into the members.
    m_bReady = true;
    EnableHatch();
    EnableProof();
    InitDraw(0);
    return true;
}

// Each entry carries its KxPattern pointer as item data, so later lookups compare pointers instead
// of names. If the current pattern is not in the table, entry 0 is shown while m_pPattern stays
// unchanged.
void KxCalcAreaDialog::FillPatternBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox);
    if (!box) return;
    int selected = 0;
    for (KxPattern* pattern : KxNamedEntries::Of<KxPattern>(KxCoreServices::Get().GetPatterns())) {
        const int entry = box->AddString(pattern->GetName());
        box->SetItemData(entry, reinterpret_cast<std::int64_t>(pattern));
        if (pattern == m_pPattern) selected = entry;
    }
    box->SetCurSel(selected);
}

// Brings the list in line with m_pPattern after the pattern was set from elsewhere, as in a
// take-over. A pattern without an entry falls back to entry 0, as in FillPatternBox.
void KxCalcAreaDialog::SelectPatternEntry()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox);
    if (!box) return;
    int entry = 0;
    for (int i = 0; i < box->GetCount(); ++i)
        if (reinterpret_cast<KxPattern*>(box->GetItemData(i)) == m_pPattern) entry = i;
    box->SetCurSel(entry);
}

// Units are added in ascending order, so that the position in the list is the unit number.
// SetCurSel here and DDX_CBIndex in DoDataExchange both depend on this; a reordered list would
// label areas in the wrong unit.
void KxCalcAreaDialog::FillUnitBoxes()
{
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kUnitBox)) {
        for (int unit = 0; unit < KxFigureArea::kUnitCount; ++unit)
            box->AddString(DimensionTextPart(KxFigureArea::kAreaUnits, unit));
        box->SetCurSel(m_nUnit);
    }
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kProofUnitBox)) {
        for (int unit = 0; unit < kxcalcareadialog::kLengthUnitCount; ++unit)
            box->AddString(DimensionTextPart(KxDimensionTextIds::kLengthUnits, unit));
        box->SetCurSel(m_nProofUnit);
    }
}

void KxCalcAreaDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawMultiDialog::DoDataExchange(dx);
    const bool ready = m_bReady;
    // Writing to an edit control raises its change message, whose handler would call UpdateData
    // again in the middle of this exchange. The flag keeps the handlers out, and its previous
    // value is restored instead of true, because OnInitDialog runs an exchange before the dialog
    // is ready.
    m_bReady = false;
    kxw::DDX_Check(dx, kHatchOn, m_bHatchOn);
    kxw::DDX_Text(dx, kFactor, m_strFactor);
    kxw::DDX_Text(dx, kRotation, m_strRotation);
    kxw::DDX_Check(dx, kLongestSide, m_bLongestSide);
    kxw::DDX_Check(dx, kBoundaryVisible, m_bShowBoundary);
    kxw::DDX_Text(dx, kOffsetRight, m_dOffsetRight);
    kxw::DDX_Text(dx, kOffsetUp, m_dOffsetUp);
    kxw::DDX_Text(dx, kTextHeight, m_dTextHeight);
    kxw::DDX_Text(dx, kDecimals, m_nDecimals);
    kxw::DDX_CBIndex(dx, kUnitBox, m_nUnit);
    kxw::DDX_Check(dx, kTransparent, m_bTransparent);
    kxw::DDX_Check(dx, kProof, m_bProof);
    kxw::DDX_Text(dx, kProofTextHeight, m_dProofTextHeight);
    kxw::DDX_Text(dx, kProofDecimals, m_nProofDecimals);
    kxw::DDX_CBIndex(dx, kProofUnitBox, m_nProofUnit);
    kxw::DDX_Check(dx, kProofTransparent, m_bProofTransparent);
    kxw::DDX_Check(dx, kReduceCheck, m_bReduce);
    m_bReady = ready;
    if (dx.m_bSaveAndValidate) {
        // Typed decimals bypass the spin range, so they are limited here as well. An entry of 15
        // counts as 10 in the member, while the edit keeps showing 15 until the members are next
        // written to the controls.
        m_nDecimals = std::clamp(m_nDecimals, 0, kxcalcareadialog::kMaxDecimals);
        m_nProofDecimals = std::clamp(m_nProofDecimals, 0, kxcalcareadialog::kMaxDecimals);
    }
}

// Works from the members, so a caller reacting to a click must run UpdateData(true) first. Factor
// and rotation stay disabled for a pattern with solid style even when hatching is on.
void KxCalcAreaDialog::EnableHatch()
{
    const bool solid = KxDrawResources::HasSolidStyle(m_pPattern);
    const auto enable = [this](int id, bool on) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
    };
    enable(kPatternBox, m_bHatchOn != 0);
    enable(kFactor, m_bHatchOn && !solid);
    enable(kRotation, m_bHatchOn && !solid);
    enable(kLongestSide, m_bHatchOn != 0);
    enable(kBoundaryVisible, m_bHatchOn != 0);
}

void KxCalcAreaDialog::EnableProof()
{
    for (int id : {kProofTextHeight, kProofDecimals, kProofDecimalsSpin, kProofUnitBox, kProofTransparent})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(m_bProof != 0);
}

// Stores one picked property in the members, then brings controls and preview up to date. A key
// that neither the cases nor TakeFont accept returns before that refresh, as does a pick without a
// pattern.
void KxCalcAreaDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxcalcareadialog;
    // Factor and rotation are held as text, so taken-over numbers are written with three decimals:
    // 0.25 becomes "0.250".
    const auto text = [](double value) { return QString::asprintf("%.3f", value); };
    switch (key) {
    case KxLabelStyle::kTextHeightKey:
        m_dTextHeight = m_dProofTextHeight = source.m_dSrcTextHeight;
        break;
    case KxLabelStyle::kTransparentKey:
        m_bTransparent = m_bProofTransparent = source.m_bSrcTransparent ? 1 : 0;
        break;
    case KxLabelStyle::kDecimalsKey:
        m_nDecimals = m_nProofDecimals = std::clamp(source.m_nSrcDecimals, 0, kMaxDecimals);
        break;
    case kLineTypeKey:
        // A source without a line type leaves the current one in place.
        if (source.m_pSrcAreaLineType) m_pLineType = source.m_pSrcAreaLineType;
        break;
    case kPatternKey:
        if (!source.m_pSrcPattern) return;
        m_pPattern = source.m_pSrcPattern;
        // The name follows the pointer, because the name is what is registered under HATCH.
        m_strPattern = KxDrawResources::PatternName(m_pPattern);
        break;
    case kPatternFactorKey:
        m_strFactor = text(source.m_dSrcPatternFactor);
        break;
    case kPatternAngleKey:
        m_strRotation = text(source.m_dSrcPatternAngle);
        break;
    case kLongestSideKey:
        m_bLongestSide = source.m_bSrcLongestSide ? 1 : 0;
        break;
    case kBoundaryKey:
        m_bShowBoundary = source.m_bSrcBorder ? 1 : 0;
        break;
    default:
        if (!KxLabelStyle::TakeFont(key, source, m_nFont, m_dSlant, m_dWidthFactor)) return;
    }
    // Before the controls are filled, the new value just stays in the member.
    if (!m_bReady) return;
    // The members go to the controls before OnOptionsChanged runs, since that call reads the
    // controls back. In the other order the old control contents would overwrite the value just
    // taken. The flag is down meanwhile so that the edits' change messages do not trigger the same
    // read too early.
    m_bReady = false;
    UpdateData(false);
    SelectPatternEntry();
    m_bReady = true;
    EnableHatch();
    OnOptionsChanged();
}

double KxCalcAreaDialog::Factor() const
{
    return kxcalcareadialog::Number(m_strFactor);
}

void KxCalcAreaDialog::OnOptionsChanged()
{
    if (!m_bReady || !UpdateData(true)) return;
    // While a factor is being typed it passes through values that cannot be used: on the way to
    // 0.2 the edit holds 0, which is below 0.001. Such a state is not reported and raises no
    // message box; that is left to OnOK.
    if (m_bHatchOn && Factor() < kxcalcareadialog::kSmallestFactor) return;
    NotifyChanged(0, nullptr);
}

void KxCalcAreaDialog::OnHatchOn()
{
    if (!m_bReady || !UpdateData(true)) return;
    // Follows UpdateData, because EnableHatch looks at m_bHatchOn and not at the check box.
    EnableHatch();
    OnOptionsChanged();
}

void KxCalcAreaDialog::OnProofOn()
{
    if (!m_bReady || !UpdateData(true)) return;
    EnableProof();
    OnOptionsChanged();
}

// Shared by the selection message, the closing of the list and the timer. With no entry selected
// it changes nothing. Pointer and name are set together, and EnableHatch follows because a change
// between a solid and another pattern switches the factor and rotation fields.
void KxCalcAreaDialog::OnPatternChanged()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox);
    if (!box || box->GetCurSel() < 0) return;
    if (auto* pattern = reinterpret_cast<KxPattern*>(box->GetItemData(box->GetCurSel()))) {
        m_pPattern = pattern;
        m_strPattern = pattern->GetName();
    }
    EnableHatch();
    OnOptionsChanged();
}

void KxCalcAreaDialog::OnPatternListOpened()
{
    KxListWatch::Start(*this);
}

void KxCalcAreaDialog::OnPatternListClosed()
{
    // The timer is stopped first; the selection is then applied once more, since the last tick may
    // have come before the final choice.
    KxListWatch::Stop(*this);
    OnPatternChanged();
}

void KxCalcAreaDialog::OnTimer(unsigned id)
{
    if (id != kPatternListTimer) return;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox);
    if (!box || box->GetCurSel() < 0) return;
    // Ends the tick when the highlighted pattern is already the current one. Otherwise an open
    // list would cause a full refresh on every tick.
    if (reinterpret_cast<KxPattern*>(box->GetItemData(box->GetCurSel())) == m_pPattern) return;
    OnPatternChanged();
}

// A null result means "without correction" to the callers. The datum is returned when the
// reduction is ticked and the sheet's CanReduce gives 2; any other state counts as uncorrected.
KxDatum* KxCalcAreaDialog::DatumOf(KxDrawSheet* sheet) const
{
    return m_bReduce && sheet->CanReduce() == 2 ? sheet->GetDatum(0, 0) : nullptr;
}

// Builds a new element and leaves the figure itself untouched; the caller owns the result and must
// expect null.
tagDRAWDESC* KxCalcAreaDialog::MakeHatch(KxDrawSheet* sheet, const tagDRAWDESC* e, KxPattern* pattern, double factor,
                                         double rotation, int visible) const
{
    std::vector<tagPOLYVERTEX> outline, chords;
    KxDrawBase::GetVerticesOfPolyline(e, outline, 1);
    if (outline.size() < 2) return nullptr;
    // An open line is closed by repeating its first vertex, so A, B, C becomes A, B, C, A. The
    // repeated vertex must not bring along the bulge of A, which describes the arc from A to B.
    if (!KxDrawGeometry::IsClosedLine(e)) {
        outline.push_back(outline.front());
        outline.back().bulge = 0.0;
    }
    KxDrawBase::ApproxPolyline(outline, chords, sheet->GetScale());
    // After the approximation each side is a straight chord, so leftover arc data is cleared;
    // otherwise the new area could still treat a chord as an arc.
    for (tagPOLYVERTEX& v : chords)
        v.bulge = 0.0, v.arcPoint = 0;
    tagDRAWDESC* area = KxDrawBase::CreateItemFromVertices(chords, kDrawArea, 0);
    if (!area) return nullptr;
    KxAreaRecord record = KxAreaElement::Read(area);
    record.visible = visible;
    record.pattern = pattern;
    record.patternFactor = factor;
    // A rotation from the longest side is stored marked, so that the area's own dialog reads it back as typed.
    record.patternAngle =
        m_bLongestSide ? KxAreaElement::MarkedAngle(rotation, KxAreaElement::LongestSideAngle(area)) : rotation;
    KxAreaElement::Write(area, record);
    // With the "various" layer setting each hatch goes to the layer of its own figure, otherwise
    // to the one chosen in the dialog.
    area->pLayer = IsVariousLayer() ? e->pLayer : m_pLayer;
    area->dwPen = GetPen(e->dwPen);
    return area;
}

tagDRAWDESC* KxCalcAreaDialog::MakeLabel(KxDrawSheet* sheet, const tagDRAWDESC* source)
{
    const KxFigureArea::Result area = KxFigureArea::Of(*sheet, source, DatumOf(sheet));
    const QString text = KxFigureArea::Label(area.area, m_nDecimals, m_nUnit, area.corrected);
    const KxDimensionLabel::Point anchor{area.labelPoint.x, area.labelPoint.y, 0.0};
    // The offsets are entered in millimetres and taken times 0.1, so 5 to the right moves the text
    // by 0.5 in sheet coordinates. The anchor stays at the area's label point and does not move
    // with the text.
    const KxDimensionLabel::Point position{anchor.x + m_dOffsetRight * 0.1, anchor.y + m_dOffsetUp * 0.1, 0.0};
    constexpr int kMiddleCentre = 22;
    return KxDimensionLabel::Make(StyleFor(source, m_dTextHeight, m_bTransparent), text, position, anchor, 0.0,
                                  kMiddleCentre);
}

// Appends the proof of one figure to a list that may already hold those of earlier figures. The
// correction is set before Build, which needs it for its figures.
void KxCalcAreaDialog::AddProof(KxDrawSheet* sheet, const tagDRAWDESC* source, std::vector<tagDRAWDESC*>& out)
{
    KxAreaProof::Options options;
    options.decimals = m_nProofDecimals;
    options.unit = m_nProofUnit;
    KxAreaProof proof(sheet, options, StyleFor(source, m_dProofTextHeight, m_bProofTransparent));
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(source, vertices, 1);
    if (KxDatum* datum = DatumOf(sheet)) {
        // Just the label point is wanted here as the reference position, so the area is evaluated
        // without a datum.
        const KxPoint centroid = KxFigureArea::Of(*sheet, source, nullptr).labelPoint;
        const KxPoint centre = sheet->PlanToUtm(centroid.x, centroid.y);
        double sum = 0.0;
        int counted = 0;
        for (const tagPOLYVERTEX& v : vertices)
            if (v.z != 0.0) sum += v.z, ++counted;
        const double mean[3] = {centre.x, centre.y, counted ? sum / counted : datum->GetSiteLevel()};
        proof.SetCorrection(datum, mean);
    }
    // Remembers where this figure's elements begin, so that the loop below does not give the
    // polylines of earlier figures the attributes of this source.
    const std::size_t from = out.size();
    proof.Build(vertices, KxDrawGeometry::IsClosedLine(source), out, Feedback());
    for (std::size_t i = from; i < out.size(); ++i)
        if (out[i]->nType == kDrawPolyline) SetAttributesTo(out[i], source);
}

// Reads the members and the selection lists, so both must be current for this sheet before the
// call. A missing sheet or a scale that is not positive gives an empty result, which OnOK
// recognises by a count of 0.
KxCalcAreaDialog::Built KxCalcAreaDialog::Build(KxDrawSheet* sheet, bool preview)
{
    Built built;
    if (!sheet || sheet->GetHzScale() <= 0.0 || sheet->GetVtScale() <= 0.0) return built;
    KxPattern* solid = KxDrawResources::GetPattern(kxcalcareadialog::kSolid, -1);
    const std::uint32_t background = KxLabelStyle::Background(sheet);
    const double rotation = kxcalcareadialog::Number(m_strRotation);
    const std::vector<tagDRAWDESC*> sources = Figures();
    for (tagDRAWDESC* source : sources) {
        // Solid copies are made for the preview alone: there the original figure is still drawn
        // and has to be covered, whereas Write replaces it by the hatch.
        if (preview && m_bHatchOn)
            if (tagDRAWDESC* blank = MakeHatch(sheet, source, solid, 1.0, 0.0, 0)) {
                blank->dwPen = KxLayer::ComposeWeightColor(background, 0, 0, 1, 1);
                built.blanks.push_back(blank);
            }
        // The label is made before anything is added to sources, hatches and labels. A failed
        // label therefore leaves the three lists equally long, and index i means the same figure
        // in each.
        tagDRAWDESC* label = MakeLabel(sheet, source);
        if (!label) break;
        built.sources.push_back(source);
        // With hatching off, or when no outline can be made, a null keeps the place so that the
        // indexes still match.
        built.hatches.push_back(m_bHatchOn ? MakeHatch(sheet, source, m_pPattern, Factor(), rotation, m_bShowBoundary)
                                           : nullptr);
        built.labels.push_back(label);
    }
    // Proofs are collected in a second pass and follow all hatches and labels in drawing and
    // writing.
    if (m_bProof)
        for (tagDRAWDESC* source : sources)
            AddProof(sheet, source, built.proof);
    return built;
}

void KxCalcAreaDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    // The members follow the controls through the option refresh; a paint does not read them.
    if (m_pSheet && GetPlanIndex(m_pSheet) >= 0 && Factor() >= kxcalcareadialog::kSmallestFactor) {
        const std::uint32_t background = KxLabelStyle::Background(m_pSheet);
        // The preview is built anew for each paint and freed at the end of this block, so nothing
        // has to be kept in step with later edits of the sheet.
        Built built = Build(m_pSheet, true);
        // The blanking copies first, in the background colour.
        for (tagDRAWDESC* e : built.blanks)
            DrawElement(e, dc, view, origin, background, clip);
        for (std::size_t i = 0; i < built.sources.size(); ++i) {
            // The hatch comes before its label, so that the text ends up on top of the pattern.
            if (built.hatches[i]) DrawElement(built.hatches[i], dc, view, origin, colour, clip);
            DrawElement(built.labels[i], dc, view, origin, colour, clip);
        }
        for (tagDRAWDESC* e : built.proof)
            DrawElement(e, dc, view, origin, colour, clip);
        built.Free();
    }
    // Runs even when there is no preview to show, so the base class's own drawing does not depend
    // on a valid factor.
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

// Takes over the built elements in either case: on success they pass to the sheet, on refusal they
// are freed. The caller must not free them again.
bool KxCalcAreaDialog::Write(KxDrawSheet* sheet, Built& built, std::uint64_t group)
{
    // The announced number has to match the EditReplace calls below, one for each hatch, label and
    // proof element; Count leaves out blanks and null hatches for this reason.
    KxDrawUndo* undo =
        KxDimensionWriter::OpenGroup(*sheet, static_cast<std::int64_t>(built.Count()), group, Feedback());
    if (!undo) {
        built.Free();
        return false;
    }
    for (std::size_t i = 0; i < built.sources.size(); ++i) {
        tagDRAWDESC* behind = built.sources[i];
        if (built.hatches[i]) {
            // The hatch takes the place of its figure in the element order. From here on the
            // figure no longer marks a position, so "behind" moves on to the hatch and the label
            // is inserted after that.
            sheet->EditReplace(sheet->GetPrevOfElement(behind), behind, built.hatches[i], 1);
            behind = built.hatches[i];
        }
        // No element is named for replacement, so this call just inserts. Without a hatch, the
        // label directly follows the figure, which then remains in the plan.
        sheet->EditReplace(behind, nullptr, built.labels[i], 1);
    }
    for (tagDRAWDESC* e : built.proof)
        sheet->EditReplace(nullptr, nullptr, e, 1);
    undo->CloseGroup();
    // The blanks never enter the sheet and are freed. The other lists are merely cleared, because
    // the sheet now holds their elements and freeing them would leave it with dangling pointers.
    KxDimensionWriter::Free(built.blanks);
    built.sources.clear();
    built.hatches.clear();
    built.labels.clear();
    built.proof.clear();
    return true;
}

void KxCalcAreaDialog::OnOK()
{
    using namespace kxcalcareadialog;
    if (!UpdateData(true)) return;
    // Checked before any sheet is touched, so a rejected factor leaves all plans unchanged and the
    // dialog open with the focus in the field to correct.
    if (Factor() < kSmallestFactor) {
        if (kxw::Wnd* factor = GetDlgItem(kFactor)) factor->SetFocus();
        Feedback().Ask(kModule, kTemplateId, kPicture, kFlags, kFactorTooSmall);
        return;
    }
    // A solid fill is written without a visible boundary whatever the check box says. It has to be
    // set before the sheets are processed, because Build passes the member on to MakeHatch.
    if (KxDrawResources::HasSolidStyle(m_pPattern)) m_bShowBoundary = 0;
    if (!CheckLayerIsOn()) return;
    const bool done = ForEachCheckedSheet([this](KxDrawSheet* sheet, std::uint64_t group) {
        // Build takes its figures from the selection lists, so these must be refilled for each
        // plan; otherwise the second plan would get elements made from the figures of the first.
        ListSelection(sheet);
        Built built = Build(sheet, false);
        // A plan without usable figures is left before an undo group is opened, so it gets no
        // empty undo step.
        if (built.Count() == 0) return false;
        // Matters with hatching alone, since labels and proof create no area elements. On refusal
        // the elements are freed here, because Write has not taken them over yet.
        if (m_bHatchOn && !sheet->EnsureVisibleAreas(Feedback())) {
            built.Free();
            return false;
        }
        return Write(sheet, built, group);
    });
    // If the run does not succeed, the closing steps are skipped.
    if (!done) return;
    m_nPen = GetPen(m_nPen);
    FinishDone();
}
