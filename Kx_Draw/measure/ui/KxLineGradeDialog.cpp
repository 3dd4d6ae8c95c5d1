// KxLineGradeDialog: template, settings, unit and symbol lists, preview and commit of the gradient labelling task.

#include "measure/ui/KxLineGradeDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawGeometry.h"
#include "drawing/KxDrawResources.h"
#include "engine/KxImportedProperties.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "measure/KxDimensionText.h"
#include "measure/KxDimensionWriter.h"
#include "measure/KxLabelStyle.h"
#include "files/KxNamedEntries.h"
#include "measure/ui/KxListWatch.h"
#include "measure/ui/KxSymbolPreview.h"
#include "measure/ui/KxTaskStart.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPainter>
#include <algorithm>

namespace kxlinegradedialog
{
// KxLineDimensionDialog documents the same section, so TEXTSIZE, DIVLINE and TRANSPAR are common
// to both tasks, while decimals, offsets and text rotation have keys of their own here.
const QString kSection = QStringLiteral("DrawEditDialog");
/// The property take-over shows text and symbol properties.
constexpr int kImportKind = 102;
// Interpretation codes are positions in the kInterpretations string: 0 for slopes in Z, 1 for dY /
// dX, 2 for height differences. This is also the upper bound for the clamp and the list loop, so a
// new entry needs all of these changed together.
constexpr int kHeightDifferences = 2;
// m_nGradeUnit counts through both groups in one run: 0 to 2 are grade forms, 3 to 7 angle forms.
// Index 4, for example, is the second angle form.
constexpr int kGradeForms = 3;
constexpr int kAngleForms = 5;
/// Length units offered for height differences: all but feet and inches.
constexpr int kHeightUnits = 7;
// One limit for the stored value, the spin control, typed input and imported properties.
constexpr int kMaxDecimals = 10;
constexpr int kTickLineType = 1;
/// The symbol preview while the slope symbol is off.
constexpr std::uint32_t kPreviewGrey = 0xBEBEBEu;
/// Take-over rows of a picked symbol (string 10522).
constexpr int kSymbolRotationKey = 5;
constexpr int kSymbolSizeKey = 6;
constexpr int kSymbolKey = 7;

// The two offsets stay in their members as typed text and become numbers here when the options are
// put together.
double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1, nullptr);
}

/// Profile and cross-section sheets: their y axis is the height.
bool IsProfile(const KxDrawSheet* sheet)
{
    // Without a sheet the kind is taken as 0 instead of dereferencing the null pointer.
    const unsigned kind = sheet ? sheet->GetType() : 0;
    return kind == kSheetProfilePlan || kind == kSheetCrossSection;
}

} // namespace kxlinegradedialog

KXW_REGISTER_RESOURCES(KxLineGradeDialog)
{
    using namespace kxw::tpl;
    using D = KxLineGradeDialog;
    using F = KxFigureDimensionDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The order of the parts is fixed: FillInterpretationBox fetches them by index, and that index
    // is stored and compared as the interpretation code.
    r.AddString(module, int(D::kInterpretations),
                QStringLiteral("Steigungen in Z-Richtung|Steigungen dY / dX|Höhenunterschiede dH"));
    // The builder calls nest: the interpretation row goes into AddTextRows, the options and symbol
    // rows are chained onto its result, and AddFrame takes the whole.
    r.AddDialog(module, F::AddFrame(F::AddTextRows(kxw::Dlg(D::kTemplateId, u"Steigungen/dH bemaßen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(330, 256)
                            .label(-1, u"&Interpretation")
                            .at(7, 9, 60, 8)
                            .dropList(D::kInterpretationBox)
                            .at(70, 7, 130, 80), {23, D::kTextHeight, D::kDecimals, D::kDecimalsSpin, D::kUnitBox, 90})
                            .check(D::kEachSegment, u"&Jede Seite bemaßen")
                            .at(7, 57, 90, 10)
                            .label(-1, u"Längsversatz (mm)")
                            .at(100, 57, 60, 8)
                            .edit(D::kLengthwise)
                            .at(162, 55, 30, 12)
                            .label(-1, u"Querversatz (mm)")
                            .at(100, 71, 60, 8)
                            .edit(D::kLateral)
                            .at(162, 69, 30, 12)
                            .check(D::kTotal, u"&Gesamtwert bemaßen")
                            .at(7, 85, 110, 10)
                            .check(D::kUpright, u"&Texte aufrichten")
                            .at(7, 97, 110, 10)
                            .check(D::kTicks, u"Teilungsstriche")
                            .at(7, 109, 110, 10)
                            .check(D::kReverse, u"&Umkehren")
                            .at(120, 85, 60, 10)
                            .check(D::kTransparent, u"Te&xthintergrund transparent")
                            .at(120, 97, 110, 10)
                            .check(D::kSymbolOn, u"Neigungssymbol")
                            .at(7, 125, 70, 10)
                            .dropList(D::kSymbolBox)
                            .at(80, 123, 80, 120)
                            .picture(D::kSymbolPreview, kxw::ws::SsBlackFrame)
                            .at(166, 121, 24, 24)
                            .label(-1, u"Größe (mm)")
                            .at(7, 141, 60, 8)
                            .edit(D::kSymbolSize)
                            .at(70, 139, 40, 12)
                            .label(-1, u"&Drehung (°)")
                            .at(7, 157, 60, 8)
                            .edit(D::kSymbolRotation)
                            .at(70, 155, 40, 12), {173, 201, 219, 237, 256}, D::kLayerBar));
}

// Most controls go straight to OnOptionsChanged. The interpretation box has its own handler
// because the unit list must be rebuilt before any value is read back, and opening or closing the
// symbol list also starts or stops the timer watch.
KXW_MAP(KxLineGradeDialog, KxFigureDimensionDialog)
    .onControl(kxm::EN_CHANGE, KxLineGradeDialog::kTextHeight, &KxLineGradeDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxLineGradeDialog::kDecimals, &KxLineGradeDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxLineGradeDialog::kLengthwise, &KxLineGradeDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxLineGradeDialog::kLateral, &KxLineGradeDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxLineGradeDialog::kSymbolSize, &KxLineGradeDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxLineGradeDialog::kSymbolRotation, &KxLineGradeDialog::OnOptionsChanged)
    .onControl(kxm::CBN_SELCHANGE, KxLineGradeDialog::kUnitBox, &KxLineGradeDialog::OnOptionsChanged)
    .onControl(kxm::CBN_SELCHANGE, KxLineGradeDialog::kSymbolBox, &KxLineGradeDialog::OnOptionsChanged)
    .onControl(kxm::CBN_DROPDOWN, KxLineGradeDialog::kSymbolBox, &KxLineGradeDialog::OnSymbolListOpened)
    .onControl(kxm::CBN_CLOSEUP, KxLineGradeDialog::kSymbolBox, &KxLineGradeDialog::OnSymbolListClosed)
    .onTimer(&KxLineGradeDialog::OnTimer)
    .onControl(kxm::CBN_SELCHANGE, KxLineGradeDialog::kInterpretationBox, &KxLineGradeDialog::OnInterpretationChanged)
    .onCommand(KxLineGradeDialog::kEachSegment, &KxLineGradeDialog::OnOptionsChanged)
    .onCommand(KxLineGradeDialog::kTotal, &KxLineGradeDialog::OnOptionsChanged)
    .onCommand(KxLineGradeDialog::kUpright, &KxLineGradeDialog::OnOptionsChanged)
    .onCommand(KxLineGradeDialog::kTicks, &KxLineGradeDialog::OnOptionsChanged)
    .onCommand(KxLineGradeDialog::kReverse, &KxLineGradeDialog::OnOptionsChanged)
    .onCommand(KxLineGradeDialog::kTransparent, &KxLineGradeDialog::OnOptionsChanged)
    .onCommand(KxLineGradeDialog::kSymbolOn, &KxLineGradeDialog::OnOptionsChanged)
    .onCommand(KxDrawDialog::kReduceCheck, &KxLineGradeDialog::OnOptionsChanged)
    .onCommand(KxDrawDialog::kDatumButton, &KxLineGradeDialog::OnDefinition)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxLineGradeDialog::OnLayerBoxChanged);

// Works in a fixed order: bind the settings to members, read them, bring them into range, adapt
// them to the sheet, and then make the window that shows them.
KxLineGradeDialog::KxLineGradeDialog(kxw::Wnd* view, KxDrawSheet* sheet)
    : KxFigureDimensionDialog(view, sheet, kTemplateId, 2, 2)
{
    using namespace kxlinegradedialog;
    m_bMarkColumn = 1;
    m_nImportKind = kImportKind;
    m_bOfferOrig = 1;
    KxDialog::LoadINI(QStringLiteral("TEXTSIZE"), &m_dTextHeight);
    KxDialog::LoadINI(QStringLiteral("GRADEC"), &m_nDecimals);
    KxDialog::LoadINI(QStringLiteral("TASK"), &m_nInterpretation);
    KxDialog::LoadINI(QStringLiteral("GRADE"), &m_nGradeUnit);
    KxDialog::LoadINI(QStringLiteral("DHEIGHT"), &m_nHeightUnit);
    KxDialog::LoadINI(QStringLiteral("GRADEEACH"), &m_bEachSegment);
    KxDialog::LoadINI(QStringLiteral("OFFSETGR"), &m_strLengthwise);
    KxDialog::LoadINI(QStringLiteral("OFFSETGRLAT"), &m_strLateral);
    KxDialog::LoadINI(QStringLiteral("GRADETOTAL"), &m_bTotal);
    KxDialog::LoadINI(QStringLiteral("GRADEROTTEXT"), &m_bUpright);
    KxDialog::LoadINI(QStringLiteral("DIVLINE"), &m_bTicks);
    KxDialog::LoadINI(QStringLiteral("TRANSPAR"), &m_bTransparent);
    KxDialog::LoadINI(QStringLiteral("SYMBCHECKED"), &m_bSymbolOn);
    KxDialog::LoadINI(QStringLiteral("SYMBOLNO"), &m_strSymbol);
    KxDialog::LoadINI(QStringLiteral("SYMBSIZE"), &m_dSymbolSize);
    KxDialog::LoadINI(QStringLiteral("SYMBANGLE"), &m_dSymbolRotation);
    RegisterAttributeSettings();
    // The section is named here for the first time, after the keys above have been bound to their
    // members; a new setting has to be bound before this call.
    LoadINI(1, kSection);
    // The stored numbers serve as list positions later, so they are limited first. The grade unit
    // may run from 0 to 3 + 5 - 1 = 7, so a stored 9 becomes 7; the height unit ends at 6.
    m_nDecimals = std::clamp(m_nDecimals, 0, kMaxDecimals);
    m_nInterpretation = std::clamp(m_nInterpretation, 0, kHeightDifferences);
    m_nGradeUnit = std::clamp(m_nGradeUnit, 0, kGradeForms + kAngleForms - 1);
    m_nHeightUnit = std::clamp(m_nHeightUnit, 0, kHeightUnits - 1);
    // On a profile or cross-section the height is the y axis, so the task starts with dY / dX
    // whatever was stored. The user can still pick another interpretation in the list.
    if (IsProfile(sheet)) m_nInterpretation = 1;
    TakeStoredLineType();
    ListSelection(sheet);
    // Comes last because OnInitDialog fills lists and controls from the members prepared above.
    Create(kTemplateId, view);
}

KxLineGradeDialog::~KxLineGradeDialog() = default;

// A null sheet ends the start before a dialog is constructed; otherwise the result of the task
// start is passed on.
std::unique_ptr<KxLineGradeDialog> KxLineGradeDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    return KxTaskStart::Make<KxLineGradeDialog>(feedback, view, sheet);
}

// m_bReady stays false until lists and controls hold their values, so change notices raised while
// filling them are ignored by the handlers.
bool KxLineGradeDialog::OnInitDialog()
{
    if (!KxDrawMultiDialog::OnInitDialog()) return false;
    FillInterpretationBox();
    FillUnitBox();
    FillSymbolBox();
    SubSelect(kDrawPolyline);
    SubSelect(kDrawArea);
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kDecimalsSpin)))
        spin->SetRange(0, kxlinegradedialog::kMaxDecimals);
    InitLayersAndCorrection(kLayerBar);
    // The lists must be filled by now: the exchange selects the interpretation by its index, which
    // needs existing entries.
    UpdateData(false);
    UpdateCorrection();
    ShowSelection();
    // From here on a change in a control is read back and shown in the drawing.
    m_bReady = true;
    EnableOptions();
    // The symbol picture is painted through this filter on the dialog itself; the callback
    // captures this, and the result is kept in m_pPainter.
    m_pPainter = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { PaintSymbolPreview(painter); }, false);
    InitDraw(0);
    return true;
}

// While the list is open, a timer compares the shown entry with m_strSymbol, so the preview can
// follow before the list closes.
void KxLineGradeDialog::OnSymbolListOpened()
{
    KxListWatch::Start(*this);
}

// The watch is stopped first, then the final choice is taken over once more.
void KxLineGradeDialog::OnSymbolListClosed()
{
    KxListWatch::Stop(*this);
    OnOptionsChanged();
}

void KxLineGradeDialog::OnTimer(unsigned id)
{
    // OnOptionsChanged stores the selected name in m_strSymbol, so once the two agree the
    // following ticks do nothing until another entry is shown.
    if (id == kSymbolListTimer && KxListWatch::TextDiffers(GetDlgItemAs<kxw::ComboBox>(kSymbolBox), m_strSymbol))
        OnOptionsChanged();
}

std::uint32_t KxLineGradeDialog::SymbolPreviewColour() const
{
    if (!m_bSymbolOn) return kxlinegradedialog::kPreviewGrey;
    // With the symbol switched on, the picture has the colour that the current pen gives on the
    // current layer.
    return KxLayer::GetRgbColor(m_nPen, GetLayerColor());
}

void KxLineGradeDialog::PaintSymbolPreview(QPainter& painter)
{
    const kxw::Wnd* box = GetDlgItem(kSymbolPreview);
    if (!box || !box->IsWindowVisible()) return;
    KxSymbols* symbols = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    // The symbol is looked up directly and not through CurrentSymbol, which returns null while the
    // symbol is off; this way the grey picture still shows the chosen one. The angle is turned
    // back by 90 degrees, so a rotation of 90 is painted at 0.
    KxSymbolPreview::Paint(painter, ScreenToClient(box->GetWindowRect()), m_pSheet,
                           symbols ? symbols->GetSymbol(m_strSymbol, 0) : nullptr, m_dSymbolRotation - 90.0,
                           SymbolPreviewColour());
}

void KxLineGradeDialog::RedrawSymbolPreview()
{
    // Invalidates the dialog, not the picture control, because the painting is done by the filter
    // installed on the dialog.
    if (GetDlgItem(kSymbolPreview)) Invalidate(false);
}

void KxLineGradeDialog::FillInterpretationBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kInterpretationBox);
    if (!box) return;
    for (int code = 0; code <= kxlinegradedialog::kHeightDifferences; ++code)
        box->AddString(DimensionTextPart(kInterpretations, code));
    box->SetCurSel(m_nInterpretation);
}

// The content depends on the interpretation: length units for height differences, otherwise grade
// forms followed by angle forms. Both selections have their own member, so switching back and
// forth keeps each of them.
void KxLineGradeDialog::FillUnitBox()
{
    using namespace kxlinegradedialog;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kUnitBox);
    if (!box) return;
    box->ResetContent();
    if (m_nInterpretation == kHeightDifferences) {
        for (int unit = 0; unit < kHeightUnits; ++unit)
            box->AddString(DimensionTextPart(KxDimensionTextIds::kLengthUnits, unit));
        box->SetCurSel(m_nHeightUnit);
        return;
    }
    for (int form = 0; form < kGradeForms; ++form)
        box->AddString(DimensionTextPart(KxDimensionTextIds::kGradeForms, form));
    for (int form = 0; form < kAngleForms; ++form)
        box->AddString(DimensionTextPart(KxDimensionTextIds::kAngleUnits, form));
    // Works as a direct index because the angle forms were appended after the three grade forms: 4
    // selects the second angle form.
    box->SetCurSel(m_nGradeUnit);
}

void KxLineGradeDialog::FillSymbolBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbolBox);
    if (!box) return;
    // If no name matches the stored one, regardless of case, the first entry is selected, and the
    // next read of the controls puts its name into m_strSymbol.
    int selected = 0;
    for (KxSymbol* symbol : KxNamedEntries::Of<KxSymbol>(m_pSheet ? m_pSheet->GetSymbols() : nullptr)) {
        const int entry = box->AddString(symbol->GetName());
        if (symbol->GetName().compare(m_strSymbol, Qt::CaseInsensitive) == 0) selected = entry;
    }
    box->SetCurSel(selected);
}

// The unit box must already match m_nInterpretation, since that decides which member receives the
// index. A box without a selection leaves its member unchanged.
void KxLineGradeDialog::TakeCombos()
{
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kUnitBox); box && box->GetCurSel() >= 0)
        (m_nInterpretation == kxlinegradedialog::kHeightDifferences ? m_nHeightUnit : m_nGradeUnit) = box->GetCurSel();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbolBox); box && box->GetCurSel() >= 0)
        m_strSymbol = box->GetLBText(box->GetCurSel());
}

bool KxLineGradeDialog::CorrectionApplies() const
{
    // FrameOf tests the same condition before it sets a datum; change both together.
    return m_nInterpretation == 0;
}

void KxLineGradeDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawMultiDialog::DoDataExchange(dx);
    // Writing to the controls can raise change notices, which would start another exchange from
    // within this one. The old state is restored afterwards, not simply true, because OnInitDialog
    // and TakeImportedValue call this with the flag down.
    const bool ready = m_bReady;
    m_bReady = false;
    kxw::DDX_Text(dx, kTextHeight, m_dTextHeight);
    kxw::DDX_Text(dx, kDecimals, m_nDecimals);
    kxw::DDX_CBIndex(dx, kInterpretationBox, m_nInterpretation);
    kxw::DDX_Check(dx, kEachSegment, m_bEachSegment);
    kxw::DDX_Text(dx, kLengthwise, m_strLengthwise);
    kxw::DDX_Text(dx, kLateral, m_strLateral);
    kxw::DDX_Check(dx, kTotal, m_bTotal);
    kxw::DDX_Check(dx, kUpright, m_bUpright);
    kxw::DDX_Check(dx, kTicks, m_bTicks);
    kxw::DDX_Check(dx, kReverse, m_bReverse);
    kxw::DDX_Check(dx, kTransparent, m_bTransparent);
    kxw::DDX_Check(dx, kSymbolOn, m_bSymbolOn);
    kxw::DDX_Text(dx, kSymbolSize, m_dSymbolSize);
    kxw::DDX_Text(dx, kSymbolRotation, m_dSymbolRotation);
    kxw::DDX_Check(dx, kReduceCheck, m_bReduce);
    m_bReady = ready;
    // When reading, typed decimals are limited, so 12 counts as 10, and the unit and symbol lists,
    // which have no exchange line above, are read separately.
    if (dx.m_bSaveAndValidate) {
        m_nDecimals = std::clamp(m_nDecimals, 0, kxlinegradedialog::kMaxDecimals);
        TakeCombos();
    }
}

// Lengthwise offset, lateral offset and ticks depend on labelling each side. Disabling a control
// doesn't clear its value: CurrentOptions still passes it on.
void KxLineGradeDialog::EnableOptions()
{
    const auto enable = [this](int id, bool on) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
    };
    for (int id : {kLengthwise, kLateral, kTicks})
        enable(id, m_bEachSegment != 0);
    for (int id : {kSymbolBox, kSymbolSize, kSymbolRotation, kSymbolPreview})
        enable(id, m_bSymbolOn != 0);
}

void KxLineGradeDialog::OnOptionsChanged()
{
    // If the input can't be read, nothing is refreshed and the drawing keeps its last labels. The
    // steps below use the members, so the exchange has to come first.
    if (!m_bReady || !UpdateData(true)) return;
    EnableOptions();
    RedrawSymbolPreview();
    NotifyChanged(0, nullptr);
}

void KxLineGradeDialog::OnInterpretationChanged()
{
    if (!m_bReady) return;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kInterpretationBox);
    if (!box || box->GetCurSel() < 0) return;
    // The member is set and the unit list rebuilt before OnOptionsChanged reads the controls.
    // Otherwise the index of a grade form could be stored as a height unit, or the reverse.
    m_nInterpretation = box->GetCurSel();
    FillUnitBox();
    UpdateCorrection();
    OnOptionsChanged();
}

// Puts one picked property into its member, then shows it in the dialog and refreshes the labels
// as if the user had typed it.
void KxLineGradeDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxlinegradedialog;
    switch (key) {
    case KxLabelStyle::kTextHeightKey:
        m_dTextHeight = source.m_dSrcTextHeight;
        break;
    case KxLabelStyle::kTransparentKey:
        m_bTransparent = source.m_bSrcTransparent ? 1 : 0;
        break;
    case KxLabelStyle::kDecimalsKey:
        m_nDecimals = std::clamp(source.m_nSrcDecimals, 0, kMaxDecimals);
        break;
    case kSymbolRotationKey:
        m_dSymbolRotation = source.m_dSrcSymbolAngle;
        break;
    case kSymbolSizeKey:
        m_dSymbolSize = source.m_dSrcSymbolSize;
        break;
    case kSymbolKey:
        // Without a symbol in the source the current choice stays.
        if (!source.m_pSrcSymbol) return;
        m_strSymbol = KxDrawResources::SymbolName(source.m_pSrcSymbol);
        break;
    default:
        // Any other key is offered to the font take-over; if that doesn't use it either, nothing
        // changed and no refresh is needed.
        if (!KxLabelStyle::TakeFont(key, source, m_nFont, m_dSlant, m_dWidthFactor)) return;
    }
    // Before the dialog is ready the member alone is set; OnInitDialog shows it later.
    if (!m_bReady) return;
    m_bReady = false;
    UpdateData(false);
    // Must happen before OnOptionsChanged, which would otherwise read the old entry back over the
    // imported name. A name missing from the list gives -1, which becomes 0, so the first entry is
    // chosen.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbolBox))
        box->SetCurSel(std::max(0, box->FindStringExact(-1, m_strSymbol)));
    m_bReady = true;
    OnOptionsChanged();
}

// Null stands for labels without a symbol: the option is off, there is no sheet, or it has no
// symbol table.
KxSymbol* KxLineGradeDialog::CurrentSymbol(const KxDrawSheet* sheet) const
{
    KxSymbols* symbols = sheet ? sheet->GetSymbols() : nullptr;
    return m_bSymbolOn && symbols ? symbols->GetSymbol(m_strSymbol, 0) : nullptr;
}

KxLineGradeLabels::Options KxLineGradeDialog::CurrentOptions() const
{
    using kxlinegradedialog::Number;
    KxLineGradeLabels::Options options;
    options.decimals = m_nDecimals;
    options.interpretation = m_nInterpretation;
    options.gradeUnit = m_nGradeUnit;
    options.heightUnit = m_nHeightUnit;
    options.eachSegment = m_bEachSegment;
    options.lengthwiseMm = Number(m_strLengthwise);
    options.lateralMm = Number(m_strLateral);
    options.total = m_bTotal;
    options.upright = m_bUpright;
    options.ticks = m_bTicks;
    // This symbol comes from the dialog's own sheet; BuildLabels replaces it for the sheet it
    // works on.
    options.symbol = CurrentSymbol(m_pSheet);
    options.symbolSizeMm = m_dSymbolSize;
    options.symbolRotation = m_dSymbolRotation;
    return options;
}

// The sheet must not be null; BuildLabels checks that before calling.
KxLineGradeLabels::Frame KxLineGradeDialog::FrameOf(KxDrawSheet* sheet) const
{
    KxLineGradeLabels::Frame frame;
    frame.base = sheet;
    frame.scale = sheet->GetScale();
    frame.profile = kxlinegradedialog::IsProfile(sheet);
    // The datum is set when the correction is ticked, slopes in Z are labelled and the sheet
    // reports 2 from CanReduce. In other cases the frame keeps its default.
    if (m_bReduce && m_nInterpretation == 0 && sheet->CanReduce() == 2) frame.datum = sheet->GetDatum(0, 0);
    return frame;
}

// Gives ticks and symbols the attributes of the measured element. Work starts at index from, so
// labels of earlier figures are left alone, and texts keep the style they were built with.
void KxLineGradeDialog::Dress(std::vector<tagDRAWDESC*>& elements, std::size_t from, const tagDRAWDESC* measured)
{
    KxLineTypes* types = KxCoreServices::Get().GetLineTypes();
    KxLineType* tickType = types ? types->GetLineType(kxlinegradedialog::kTickLineType, 0) : nullptr;
    for (std::size_t i = from; i < elements.size(); ++i) {
        if (elements[i]->nType != kDrawPolyline && elements[i]->nType != kDrawSymbol) continue;
        // The symbol is the element's resource: keep it while the attributes are taken over.
        void* resource = elements[i]->pResource;
        SetAttributesTo(elements[i], measured);
        // Polylines get the tick line type if it was found; symbols, and polylines without it, get
        // back the resource they had before.
        elements[i]->pResource = elements[i]->nType == kDrawPolyline && tickType ? tickType : resource;
    }
}

// Serves both the drawing preview and OnOK, so what is shown and what is written come from the
// same code. A missing sheet or a scale of 0 or less gives an empty list.
std::vector<tagDRAWDESC*> KxLineGradeDialog::BuildLabels(KxDrawSheet* sheet)
{
    std::vector<tagDRAWDESC*> elements;
    if (!sheet || sheet->GetScale() <= 0.0) return elements;
    KxLineGradeLabels::Options options = CurrentOptions();
    // Looked up again by name, because the sheet passed in may be another plan with a symbol table
    // of its own.
    options.symbol = CurrentSymbol(sheet);
    const KxLineGradeLabels labels(FrameOf(sheet), options);
    for (const tagDRAWDESC* e : Figures()) {
        std::vector<tagPOLYVERTEX> vertices;
        // Figures that yield no vertices are skipped; m_bReverse is handed over here, so the
        // direction is settled before the labels are computed.
        if (!KxFigureSelection::VerticesOf(e, m_bReverse, vertices)) continue;
        // Remembers where the labels of this figure begin, so that Dress touches just these.
        const std::size_t from = elements.size();
        labels.Build(vertices, KxDrawGeometry::IsClosedLine(e), StyleFor(e, m_dTextHeight, m_bTransparent), elements);
        Dress(elements, from, e);
    }
    return elements;
}

void KxLineGradeDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                             const QRegion* clip)
{
    DrawLabels([this](KxDrawSheet* sheet) { return BuildLabels(sheet); }, dc, view, origin, colour, clip);
}

void KxLineGradeDialog::OnOK()
{
    // Unreadable input or a failed layer check leaves the task open with nothing written.
    if (!UpdateData(true) || !CheckLayerIsOn()) return;
    const bool done = WriteLabels([this](KxDrawSheet* sheet) { return BuildLabels(sheet); });
    // When writing reports failure, the closing steps are skipped and the task isn't finished.
    if (!done) return;
    m_nPen = GetPen(m_nPen);
    FinishDone();
}
