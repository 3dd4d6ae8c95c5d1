// KxMeasureDialog: template, settings, point list, preview and commit of the orthogonal dimensioning task.

#include "measure/ui/KxMeasureDialog.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/KxImportedProperties.h"
#include "list/ui/KxListCtrl.h"
#include "measure/KxDimensionText.h"
#include "measure/KxDimensionWriter.h"
#include "measure/KxLabelStyle.h"
#include "measure/ui/KxAttributeSettings.h"
#include "measure/ui/KxTaskStart.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace kxmeasuredialog
{
// LoadINI reads the keys named in the constructor from this section, which keeps the task's
// remembered values together.
const QString kSection = QStringLiteral("DrawMeasureDialog");
/// The take-over offers line and text properties.
constexpr int kImportKind = 101;
/// The view hands over the point symbol under the cursor.
constexpr unsigned kWantSymbols = 2;
// Counts of the entries in the unit and mark boxes. They also bound the indices read from the
// settings, so an entry added to a box needs its count raised here, or the clamp in the
// constructor cuts it off.
constexpr int kUnits = 8;
constexpr int kMarks = 5;
// Upper limit for the decimals from every source: the settings, the spin control, the typed field
// and the take-over.
constexpr int kMaxDecimals = 6;
/// Line types of the extension lines and of the right-angle marks.
constexpr int kExtensionLineType = 3;
// Dress looks both numbers up in the line type table; if a type is not found there, the element
// keeps the line type that SetAttributesTo gave it.
constexpr int kMarkLineType = 1;
/// Rows within this many metres of a click are the clicked point.
constexpr double kSameRow = 1e-4;
/// A symbol standing on a listed point lies within this many plan units of it.
constexpr double kSymbolReach = 0.001;
// Stands for a coordinate that does not read. It is far beyond any real position, so such a row
// never matches a click in FindRow, and ListedPoints tests against it before it converts to plan
// coordinates.
constexpr double kNotSet = 1e100;
// The arrow measures are screen pixels. DrawAxis divides them by the view's scale, so the arrow
// keeps its size at every zoom: at 2 pixels per plan unit the tip lies 3.75 units ahead.
constexpr double kArrowTip = 7.5;
constexpr double kArrowHalfWidth = 4.5;
constexpr double kArrowRoom = 20.0;
/// The static texts get ids of their own, so that they move with their fields when the dialog is sized.
constexpr int kFirstLabel = 12240;
// The labels use the ids 12240 to 12249 without a gap, because AddBands walks that range by
// number. A label added to the template needs the next id and a higher count, or it stays put
// while its field moves.
constexpr int kLabels = 10;
// Take-over keys: the text rows and the line type.
using enum KxLabelStyle::TextKey;
// Must differ from the text keys named above, since both kinds meet in the one switch of
// TakeImportedValue.
constexpr int kLineTypeKey = 15;

// Reads the edit fields that are kept as text. The dialog keeps the typed string, and the number
// is made only when CurrentOptions needs it.
double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1, nullptr);
}

/// The cell's number; `fallback` when it does not read.
double Cell(const QString& text, double fallback)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : fallback;
}

} // namespace kxmeasuredialog

// Makes the strings and the template known under the module's name. The list and the layer bar
// appear only as hidden labels; CreateList and InitLayerBarCtrl are called with their ids once the
// dialog exists. The prompt lies within the list's area, so only one of the two may be visible.
KXW_REGISTER_RESOURCES(KxMeasureDialog)
{
    using namespace kxw::tpl;
    using D = KxMeasureDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The column order is fixed by the readers: FindRow and ListedPoints take column 1 as east, 2
    // as north and 3 as height.
    r.AddString(module, int(D::kColumnTitles), QStringLiteral("Punktname  |Rechtswert  |Hochwert  |Höhe    "));
    // The position is the stored value: index 1, "Ende", is what CurrentOptions and DrawAxis test
    // for when they measure from the end of the line.
    r.AddString(module, int(D::kReferenceNames), QStringLiteral("Anfang|Ende"));
    // The position in this string is the mark number passed on in the options. The closing bar
    // makes split return a sixth, empty name, which FillCombos leaves out by stopping at kMarks.
    r.AddString(module, int(D::kMarkNames), QStringLiteral("Keines|1 Bogen|2 Bögen|1 Linie|2 Linien|"));
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Orthogonale Bemaßung")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(190, 296)
                            .style(kxw::ws::ThickFrame)
                            .label(D::kList, u"", Hidden)
                            .at(7, 7, 176, 80)
                            .label(D::kPrompt, u"Bitte, klicken Sie auf einen zu bemaßenden Punkt.")
                            .at(7, 40, 176, 16)
                            .label(kxmeasuredialog::kFirstLabel + 0, u"Größe")
                            .at(60, 92, 40, 8)
                            .label(kxmeasuredialog::kFirstLabel + 1, u"Abstand (mm)")
                            .at(105, 92, 60, 8)
                            .label(kxmeasuredialog::kFirstLabel + 2, u"Abszisse")
                            .at(7, 106, 50, 8)
                            .edit(D::kAbscissaHeight)
                            .at(60, 104, 40, 12)
                            .edit(D::kAbscissaDistance)
                            .at(105, 104, 40, 12)
                            .label(kxmeasuredialog::kFirstLabel + 3, u"Ordinate")
                            .at(7, 122, 50, 8)
                            .edit(D::kOrdinateHeight)
                            .at(60, 120, 40, 12)
                            .edit(D::kOrdinateDistance)
                            .at(105, 120, 40, 12)
                            .label(kxmeasuredialog::kFirstLabel + 4, u"Stellen")
                            .at(7, 140, 30, 8)
                            .edit(D::kDecimals)
                            .at(40, 138, 20, 12)
                            .spin(D::kDecimalsSpin)
                            .at(60, 138, 10, 12)
                            .label(kxmeasuredialog::kFirstLabel + 5, u"&Einheit")
                            .at(80, 140, 30, 8)
                            .dropList(D::kUnitBox)
                            .at(112, 138, 71, 120)
                            .check(D::kHyphens, u"&Bindestriche")
                            .at(7, 154, 80, 10)
                            .check(D::kReverse, u"&Umkehren")
                            .at(100, 154, 80, 10)
                            .label(kxmeasuredialog::kFirstLabel + 6, u"Rechtwinkel- zeichen")
                            .at(7, 168, 50, 16)
                            .dropList(D::kMarkBox)
                            .at(60, 168, 55, 100)
                            .label(D::kRadiusText, u"Radius (mm)")
                            .at(118, 170, 40, 8)
                            .edit(D::kRadius)
                            .at(158, 168, 25, 12)
                            .check(D::kOneSide, u"&Seite")
                            .at(7, 188, 40, 10)
                            .edit(D::kSide)
                            .at(50, 186, 20, 12)
                            .spin(D::kSideSpin)
                            .at(70, 186, 10, 12)
                            .check(D::kSymbolsFree, u"Symbole &freistellen")
                            .at(90, 188, 93, 10)
                            .label(kxmeasuredialog::kFirstLabel + 7, u"&Anlegemaß (m)")
                            .at(7, 204, 55, 8)
                            .edit(D::kStartValue)
                            .at(62, 202, 40, 12)
                            .label(kxmeasuredialog::kFirstLabel + 8, u"&Bezugspunkt")
                            .at(106, 204, 40, 8)
                            .dropList(D::kReference)
                            .at(146, 202, 37, 60)
                            .check(D::kTransparent, u"Te&xthintergrund transparent")
                            .at(7, 218, 150, 10)
                            .check(KxDrawDialog::kReduceCheck, u"&Korrektion")
                            .at(7, 234, 55, 10)
                            .button(KxDrawDialog::kDatumButton, u"&Definition...")
                            .at(65, 232, 55, 14)
                            .label(kxmeasuredialog::kFirstLabel + 9, u"&Layer")
                            .at(7, 252, 25, 8)
                            .dropList(KxDrawDialog::kLayerBox)
                            .at(35, 250, 110, 100)
                            .label(D::kLayerBar, u"Bar", Hidden)
                            .at(148, 250, 35, 12)
                            .button(KxDrawDialog::kStyleButton, u"Stift...")
                            .at(7, 266, 40, 14)
                            .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                            .at(50, 266, 133, 14)
                            .button(KxDrawDialog::kFontButton, u"&Schrift...")
                            .at(7, 282, 40, 14)
                            .label(KxDrawDialog::kFontText, u"")
                            .at(50, 285, 80, 8)
                            .defButton(IDOK, u"OK")
                            .at(133, 282, 50, 14));
}

// Nearly every control leads to OnOptionsChanged, which reads the whole dialog again, so a new
// option needs an entry here and a line in DoDataExchange. Edit fields report EN_CHANGE for text
// set by the program too, which is why the handler checks m_bReady.
KXW_MAP(KxMeasureDialog, KxDrawDialog)
    .onControl(kxm::EN_CHANGE, KxMeasureDialog::kAbscissaHeight, &KxMeasureDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxMeasureDialog::kOrdinateHeight, &KxMeasureDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxMeasureDialog::kAbscissaDistance, &KxMeasureDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxMeasureDialog::kOrdinateDistance, &KxMeasureDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxMeasureDialog::kDecimals, &KxMeasureDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxMeasureDialog::kRadius, &KxMeasureDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxMeasureDialog::kStartValue, &KxMeasureDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxMeasureDialog::kSide, &KxMeasureDialog::OnOptionsChanged)
    .onControl(kxm::CBN_SELCHANGE, KxMeasureDialog::kUnitBox, &KxMeasureDialog::OnOptionsChanged)
    .onControl(kxm::CBN_SELCHANGE, KxMeasureDialog::kReference, &KxMeasureDialog::OnOptionsChanged)
    .onControl(kxm::CBN_SELCHANGE, KxMeasureDialog::kMarkBox, &KxMeasureDialog::OnMarkChanged)
    .onCommand(KxMeasureDialog::kHyphens, &KxMeasureDialog::OnOptionsChanged)
    .onCommand(KxMeasureDialog::kReverse, &KxMeasureDialog::OnOptionsChanged)
    .onCommand(KxMeasureDialog::kTransparent, &KxMeasureDialog::OnOptionsChanged)
    .onCommand(KxMeasureDialog::kSymbolsFree, &KxMeasureDialog::OnOptionsChanged)
    .onCommand(KxDrawDialog::kReduceCheck, &KxMeasureDialog::OnOptionsChanged)
    .onCommand(KxMeasureDialog::kOneSide, &KxMeasureDialog::OnOptionsChanged)
    .onCommand(KxDrawDialog::kDatumButton, &KxMeasureDialog::OnDefinition)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxMeasureDialog::OnLayerBoxChanged)
    .on(kxm::ListClick, &KxMeasureDialog::OnListClick)
    .on(kxm::ListChanged, &KxMeasureDialog::OnListClick);

// ---- Start ------------------------------------------------------------------------------------------------------

std::unique_ptr<KxMeasureDialog> KxMeasureDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    // The task needs a polyline in focus with at least two vertices, since a single point has no
    // direction to measure along. Otherwise the result is null and no dialog is made.
    if (!sheet) return nullptr;
    tagDRAWDESC* line = sheet->GetFocusElement(0);
    if (!line || line->nType != kDrawPolyline || KxDrawDesc::VertexCount(line) < 2) return nullptr;
    return KxTaskStart::Make<KxMeasureDialog>(feedback, view, sheet, line);
}

// The dialog keeps the pointer to the line and reads its vertices again for each preview and for
// the commit, so the element has to outlive the task.
KxMeasureDialog::KxMeasureDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line)
    : KxDrawDialog(kTemplateId, view), m_pLine(line)
{
    using namespace kxmeasuredialog;
    SetSheet(sheet);
    m_nImportKind = kImportKind;
    m_nWanted = kWantSymbols;
    m_bOfferOrig = 1;
    // Each call ties a key to a member; the values arrive with LoadINI(1, kSection) below. The
    // keys ending in A belong to the abscissa, while the plain TEXTSIZE is the height of the
    // ordinate labels.
    KxDialog::LoadINI(QStringLiteral("TEXTSIZEA"), &m_strAbscissaHeight);
    KxDialog::LoadINI(QStringLiteral("TEXTSIZE"), &m_strOrdinateHeight);
    KxDialog::LoadINI(QStringLiteral("OFFSETA"), &m_strAbscissaDistance);
    KxDialog::LoadINI(QStringLiteral("OFFSETO"), &m_strOrdinateDistance);
    KxDialog::LoadINI(QStringLiteral("DECIMAL"), &m_nDecimals);
    KxDialog::LoadINI(QStringLiteral("HYPHEN"), &m_bHyphens);
    KxDialog::LoadINI(QStringLiteral("METER"), &m_nUnit);
    KxDialog::LoadINI(QStringLiteral("RMARK"), &m_nMark);
    KxDialog::LoadINI(QStringLiteral("RSIZE"), &m_strRadius);
    KxDialog::LoadINI(QStringLiteral("TRANSPAR"), &m_bTransparent);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    const KxAttributeSettings::Fields attributes{m_bColorFromOrig, m_bWeightFromOrig, m_bLineTypeFromOrig,
                                                 m_nPen, m_strLineType, m_pLineType};
    // The attribute keys have to be registered before the section is read, and TakeLineType may
    // run only afterwards, when the line type's name has been loaded.
    KxAttributeSettings::Register(*this, attributes);
    KxDialog::LoadINI(QStringLiteral("SYMBFREE"), &m_bSymbolsFree);
    KxDialog::LoadINI(QStringLiteral("LINELEG"), &m_bOneSide);
    LoadINI(1, kSection);
    // Stored values may lie outside the present ranges. DECIMAL=9 becomes 6 and METER=-1 becomes
    // 0, so the combo boxes get an index that exists.
    m_nDecimals = std::clamp(m_nDecimals, 0, kMaxDecimals);
    m_nUnit = std::clamp(m_nUnit, 0, kUnits - 1);
    m_nMark = std::clamp(m_nMark, 0, kMarks - 1);
    KxAttributeSettings::TakeLineType(attributes);
    // The window is made last because setting up its controls uses the sheet, the line and the
    // loaded settings.
    Create(kTemplateId, view);
}

KxMeasureDialog::~KxMeasureDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
    // The point snap goes back to what it was before the task.
    if (KxDrawData* data = GetData()) {
        data->SetSnapMode(m_nSnapMode);
        data->LockSnap(0);
    }
}

KxFeedback& KxMeasureDialog::Feedback() const
{
    // Without a feedback object of its own the task reports through the default one, so callers
    // need no null check.
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// The order matters. The boxes are filled before UpdateData(false), which selects their entries by
// index; the list exists before the bands refer to it; and m_bReady stays false until the end, so
// that change messages sent while the controls are being filled are ignored.
bool KxMeasureDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    if (KxDrawData* data = GetData()) data->SetSnapMode(1);
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kDecimalsSpin)))
        spin->SetRange(0, kxmeasuredialog::kMaxDecimals);
    FillCombos();
    CreateList();
    AddBands();
    InitialiseBands();
    // Comes after the bands are set up, so that the controls follow the restored size. Unless both
    // stored measures are above zero, the template's size stays.
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    FillLayerBox(kLayerBox, 0);
    if (m_bColorFromOrig || m_bWeightFromOrig) GetAttributesOf(m_pLine);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    // With 2 the correction can be ticked and defined; with 1 only the definition button is
    // enabled; otherwise both are off. The tick starts set only with 2 and when KxDatum presets
    // the reduction.
    const int reduce = m_pSheet ? m_pSheet->CanReduce() : 0;
    m_bReduce = reduce == 2 && KxDatum::PresetReduction() ? 1 : 0;
    if (kxw::Wnd* check = GetDlgItem(kReduceCheck)) check->EnableWindow(reduce == 2);
    if (kxw::Wnd* button = GetDlgItem(kDatumButton)) button->EnableWindow(reduce == 1 || reduce == 2);
    UpdateData(false);
    EnableParts();
    ShowListOrPrompt();
    // Set before InitDraw, because Draw shows no dimensions while the dialog is not ready.
    m_bReady = true;
    InitDraw(0);
    return true;
}

// If the list cannot be created, m_pList is null again and the task runs without points:
// GetRowCount gives 0, CatchCoords ignores clicks and OnOK returns at once.
void KxMeasureDialog::CreateList()
{
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kList, this, nullptr)) {
        m_pList.reset();
        return;
    }
    // m_dFactor comes from the settings, and SaveState reads it back from the list, so the column
    // layout carries over to the next run.
    m_pList->SetTitle(kColumnTitles, m_dFactor);
    m_pList->SetDisplayStyle(1);
    m_pList->EnableEdit(kColumnTitles, nullptr, 2, 1, 1);
    m_pList->AllowSelMenu(1, nullptr);
    m_pList->ShowTooltips(nullptr, 1);
    // A new list has no rows, so it stays hidden behind the prompt until ShowListOrPrompt finds
    // one.
    m_pList->ShowWindow(kxm::SW_HIDE);
}

void KxMeasureDialog::AddBands()
{
    using namespace kxmeasuredialog;
    // The point list takes what the dialog grows by (the prompt in its place stays); everything below moves down.
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, unsigned(kList), 2);
    const int below = AddResizingBand(0);
    for (int id = kFirstLabel; id < kFirstLabel + kLabels; ++id)
        AddResizingCtrl(below, unsigned(id), 0);
    // Controls that the dialog adds itself. IDOK is cast because a braced list in a range-based
    // for needs one element type for all its entries.
    for (int id : {kAbscissaHeight, kAbscissaDistance,
                   kOrdinateHeight, kOrdinateDistance,
                   kDecimals,       kDecimalsSpin,
                   kUnitBox,        kHyphens,
                   kReverse,        kMarkBox,
                   kRadiusText,     kRadius,
                   kOneSide,        kSide,
                   kSideSpin,       kSymbolsFree,
                   kStartValue,     kReference,
                   kTransparent,    kLayerBar,
                   int(IDOK)})
        AddResizingCtrl(below, unsigned(id), 0);
    for (unsigned id : {kReduceCheck, kDatumButton, kLayerBox, kStyleButton, kAttributeDisplay, kFontButton, kFontText})
        AddResizingCtrl(below, id, 0);
}

void KxMeasureDialog::FillCombos()
{
    // Entries are added in index order, since DDX_CBIndex and the options work with the position
    // in the box and not with the text.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kUnitBox)) {
        for (int unit = 0; unit < kxmeasuredialog::kUnits; ++unit)
            box->AddString(DimensionTextPart(KxDimensionTextIds::kLengthUnits, unit));
    }
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kReference)) {
        for (const QString& name : kxw::LoadString(kReferenceNames).split(u'|'))
            box->AddString(name);
    }
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kMarkBox)) {
        const QStringList names = kxw::LoadString(kMarkNames).split(u'|');
        // Stops at the shorter of the two counts, so a shorter string in the resources cannot lead
        // to an index past its names.
        for (int mark = 0; mark < kxmeasuredialog::kMarks && mark < names.size(); ++mark)
            box->AddString(names[mark]);
    }
    // The side number runs over the elements of the line.
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(m_pLine, vertices, 1);
    // At least 1, so that the spin range is never turned round: an axis without elements gives the
    // range 1 to 1 instead of 1 to 0. With a single element there is nothing to choose and the
    // side field becomes read-only.
    m_nElements = std::max(1, KxSheetAxis(vertices).ElementCount());
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kSideSpin))) spin->SetRange(1, m_nElements);
    if (auto* edit = GetDlgItemAs<kxw::Edit>(kSide)) edit->SetReadOnly(m_nElements == 1);
}

void KxMeasureDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    // Writing a field sends EN_CHANGE, and OnOptionsChanged would then read back controls that are
    // only half filled. The old state is restored instead of setting true, because OnInitDialog
    // calls this while the dialog is not yet ready.
    const bool ready = m_bReady;
    m_bReady = false;
    kxw::DDX_Text(dx, kAbscissaHeight, m_strAbscissaHeight);
    kxw::DDX_Text(dx, kOrdinateHeight, m_strOrdinateHeight);
    kxw::DDX_Text(dx, kAbscissaDistance, m_strAbscissaDistance);
    kxw::DDX_Text(dx, kOrdinateDistance, m_strOrdinateDistance);
    kxw::DDX_Text(dx, kDecimals, m_nDecimals);
    kxw::DDX_CBIndex(dx, kUnitBox, m_nUnit);
    kxw::DDX_Check(dx, kHyphens, m_bHyphens);
    kxw::DDX_Check(dx, kReverse, m_bReverse);
    kxw::DDX_CBIndex(dx, kMarkBox, m_nMark);
    kxw::DDX_Text(dx, kRadius, m_strRadius);
    kxw::DDX_Check(dx, kOneSide, m_bOneSide);
    kxw::DDX_Text(dx, kSide, m_nSide);
    kxw::DDX_Check(dx, kSymbolsFree, m_bSymbolsFree);
    kxw::DDX_Text(dx, kStartValue, m_strStartValue);
    kxw::DDX_CBIndex(dx, kReference, m_nReference);
    kxw::DDX_Check(dx, kTransparent, m_bTransparent);
    kxw::DDX_Check(dx, kReduceCheck, m_bReduce);
    // Applies only when reading from the controls: a typed 9 is held as 6 in m_nDecimals.
    if (dx.m_bSaveAndValidate) m_nDecimals = std::clamp(m_nDecimals, 0, kxmeasuredialog::kMaxDecimals);
    m_bReady = ready;
}

void KxMeasureDialog::EnableParts()
{
    // The radius has a meaning only with a right-angle mark, so its label and field are hidden
    // together when "Keines" is chosen.
    const bool mark = m_nMark != KxOrthogonalDimensions::kNoMark;
    for (int id : {kRadiusText, kRadius})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(mark ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (kxw::Wnd* side = GetDlgItem(kSide)) side->EnableWindow(m_bOneSide != 0);
    // The spin control needs both the tick and more than one element; with one element its range
    // has a single value.
    if (kxw::Wnd* spin = GetDlgItem(kSideSpin)) spin->EnableWindow(m_bOneSide && m_nElements > 1);
}

// ---- Changes ----------------------------------------------------------------------------------------------------

void KxMeasureDialog::OnOptionsChanged()
{
    // Leaves the preview as it is while the dialog is being filled or when the fields cannot be
    // read. NotifyChanged comes last, so that whatever it triggers works with the new values.
    if (!m_bReady || !UpdateData(true)) return;
    EnableParts();
    NotifyChanged(0, nullptr);
}

void KxMeasureDialog::OnMarkChanged()
{
    // GetCurSel gives -1 without a selection, which becomes 0 here. The member is set even when
    // OnOptionsChanged returns early because the dialog is not ready.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kMarkBox)) m_nMark = std::max(0, box->GetCurSel());
    OnOptionsChanged();
}

void KxMeasureDialog::OnDefinition()
{
    OnDatum(Feedback());
    NotifyChanged(0, nullptr);
}

void KxMeasureDialog::OnLayerBoxChanged()
{
    // The base class takes over the new layer first; only then is the change announced, so that
    // the labels are built with that layer.
    OnLayerChanged();
    NotifyChanged(0, nullptr);
}

void KxMeasureDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    // Serves the click and the change of the list alike. A change can remove the last row, and
    // then the prompt has to come back.
    ShowListOrPrompt();
    NotifyChanged(0, nullptr);
}

void KxMeasureDialog::ShowListOrPrompt()
{
    const bool rows = GetRowCount() > 0;
    if (m_pList) m_pList->ShowWindow(rows ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (kxw::Wnd* prompt = GetDlgItem(kPrompt)) prompt->ShowWindow(rows ? kxm::SW_HIDE : kxm::SW_SHOW);
}

void KxMeasureDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxmeasuredialog;
    // Called with one key at a time. A key that is not handled returns before the controls are
    // rewritten.
    switch (key) {
    case kTextHeightKey: {
        // One taken height serves both rows of labels.
        const QString height = QString::asprintf("%.3f", source.m_dSrcTextHeight);
        if (height != m_strAbscissaHeight || height != m_strOrdinateHeight)
            m_strAbscissaHeight = m_strOrdinateHeight = height;
        break;
    }
    case kFontKey:
        m_nFont = source.m_nSrcFont;
        break;
    case kSlantKey:
        // Values from the picked text are held to 60 to 120 for the slant and 0.2 to 5 for the
        // stretch; a slant of 45 becomes 60.
        m_dSlant = std::clamp(source.m_dSrcSlant, 60.0, 120.0);
        break;
    case kStretchKey:
        m_dWidthFactor = std::clamp(source.m_dSrcStretch, 0.2, 5.0);
        break;
    case kTransparentKey:
        m_bTransparent = source.m_bSrcTransparent ? 1 : 0;
        break;
    case kDecimalsKey:
        m_nDecimals = std::clamp(source.m_nSrcDecimals, 0, kMaxDecimals);
        break;
    case kLineTypeKey:
        // Without a line type in the source the current choice stays. A type that is taken over
        // switches off the setting that uses the measured line's own type.
        if (!source.m_pSrcLineType) return;
        m_pLineType = source.m_pSrcLineType;
        m_bLineTypeFromOrig = 0;
        break;
    default:
        return;
    }
    // Before the dialog is ready the members alone are enough, as OnInitDialog writes them to the
    // controls. Later the flag is off during the write, so that the fields' change messages do not
    // read the dialog back.
    if (!m_bReady) return;
    m_bReady = false;
    UpdateData(false);
    m_bReady = true;
}

// ---- Points -----------------------------------------------------------------------------------------------------

int KxMeasureDialog::GetRowCount() const
{
    return m_pList ? m_pList->GetItemCount() : 0;
}

int KxMeasureDialog::FindRow(double east, double north) const
{
    using namespace kxmeasuredialog;
    // The tolerance covers the rounding to four decimals in AddRow. An east of 100.12345678 is
    // listed as 100.1235, about 0.00004 away and within 0.0001, so a second click finds the row.
    // Both axes must match, and the first such row counts.
    for (int row = 0; row < GetRowCount(); ++row) {
        const double e = Cell(m_pList->GetItemText(row, 1), kNotSet);
        const double n = Cell(m_pList->GetItemText(row, 2), kNotSet);
        if (std::fabs(e - east) <= kSameRow && std::fabs(n - north) <= kSameRow) return row;
    }
    return -1;
}

void KxMeasureDialog::AddRow(const QString& name, double east, double north, double height)
{
    if (!m_pList) return;
    // A height of 0 counts as not given and leaves the cell empty; ListedPoints reads the empty
    // cell as 0 again.
    const QStringList cells{name, QString::asprintf("%.4f", east), QString::asprintf("%.4f", north),
                            height != 0.0 ? QString::asprintf("%.4f", height) : QString()};
    // The new row becomes the selected one, so the preview shows its dimensions in the selection
    // colour.
    m_pList->SetCurSel(m_pList->InsertItem(m_pList->GetItemCount(), cells.join(m_pList->GetSeparator())));
}

void KxMeasureDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                  tagDRAWDESC* element)
{
    // While the take-over dialog is open a click picks its source element and must not add a point
    // to the list.
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (flags != 1 || !m_pSheet || !m_pList) return;
    // The click arrives in plan coordinates, but the list holds world coordinates; ListedPoints
    // converts back where it needs the plan position.
    const KxPoint world = m_pSheet->PlanToUtm(x, y);
    // A point clicked again is selected instead of listed twice, which would produce its
    // dimensions twice.
    if (const int row = FindRow(world.x, world.y); row >= 0)
        m_pList->SetCurSel(row);
    else
        AddRow(name ? *name : QString(), world.x, world.y, z);
    ShowListOrPrompt();
    NotifyChanged(0, nullptr);
    // Moves on to the OK button, so that the points can be confirmed from the keyboard right after
    // the click.
    GotoCtrl(IDOK);
}

std::vector<KxOrthogonalDimensions::Point> KxMeasureDialog::ListedPoints() const
{
    using namespace kxmeasuredialog;
    std::vector<KxOrthogonalDimensions::Point> points;
    for (int row = 0; row < GetRowCount(); ++row) {
        KxOrthogonalDimensions::Point p;
        // A row whose coordinates do not read lies out of every search window and yields nothing.
        p.east = Cell(m_pList->GetItemText(row, 1), kNotSet);
        p.north = Cell(m_pList->GetItemText(row, 2), kNotSet);
        p.z = Cell(m_pList->GetItemText(row, 3), 0.0);
        // Rows that do not read are left out of the symbol search, as 1e100 cannot be converted
        // usefully. m_pSheet is used without a check here; BuildItems tests it before calling.
        if (m_bSymbolsFree && p.east < kNotSet && p.north < kNotSet) {
            const KxPoint plan = m_pSheet->UtmToPlan(p.east, p.north);
            if (const tagDRAWDESC* symbol = m_pSheet->GetNearestPoint(plan.x, plan.y, kSymbolReach, nullptr))
                p.clearance = KxDrawDesc::Slots(symbol)[3];
        }
        // Every row yields one point, even an unreadable one, so a point's index equals its row.
        // Draw relies on this when it compares item.point with the selected row.
        points.push_back(p);
    }
    return points;
}

// ---- Dimensions -------------------------------------------------------------------------------------------------

KxOrthogonalDimensions::Options KxMeasureDialog::CurrentOptions() const
{
    using kxmeasuredialog::Number;
    KxOrthogonalDimensions::Options o;
    o.abscissaHeightMm = Number(m_strAbscissaHeight);
    o.ordinateHeightMm = Number(m_strOrdinateHeight);
    o.abscissaDistanceMm = Number(m_strAbscissaDistance);
    o.ordinateDistanceMm = Number(m_strOrdinateDistance);
    o.decimals = m_nDecimals;
    o.hyphens = m_bHyphens;
    o.unit = m_nUnit;
    o.mark = m_nMark;
    o.markRadiusMm = Number(m_strRadius);
    o.oneSide = m_bOneSide;
    o.side = m_nSide;
    o.reverse = m_bReverse;
    o.startValue = Number(m_strStartValue);
    o.fromEnd = m_nReference == 1 ? 1 : 0;
    // The tick alone is not enough: the sheet must still be able to reduce at this moment,
    // otherwise the dimensions are built uncorrected.
    o.corrected = m_bReduce && m_pSheet && m_pSheet->CanReduce() == 2 ? 1 : 0;
    return o;
}

// The pen is resolved from the measured line, or from the dialog's own pen when there is no line.
// The height passed on is just the style's default.
KxDimensionLabel::Style KxMeasureDialog::LabelStyle() const
{
    // The rows of labels take their heights from the options.
    return KxLabelStyle::Make(m_pSheet, {m_nFont, m_dSlant, m_dWidthFactor}, KxDimensionLabel::Style().heightMm,
                              m_bTransparent, m_pLayer, GetPen(m_pLine ? m_pLine->dwPen : m_nPen));
}

void KxMeasureDialog::Dress(std::vector<KxOrthogonalDimensions::Item>& items)
{
    using namespace kxmeasuredialog;
    KxLineTypes* types = KxCoreServices::Get().GetLineTypes();
    KxLineType* extension = types ? types->GetLineType(kExtensionLineType, 0) : nullptr;
    KxLineType* mark = types ? types->GetLineType(kMarkLineType, 0) : nullptr;
    for (KxOrthogonalDimensions::Item& item : items) {
        // Only the drawn lines take the measured line's attributes; other elements keep what
        // LabelStyle gave them.
        if (item.element->nType != kDrawPolyline) continue;
        // Runs before the two assignments below, so that the fixed line types of extension lines
        // and right-angle marks stand whatever type is set here.
        SetAttributesTo(item.element, m_pLine);
        if (item.role == KxOrthogonalDimensions::kExtension && extension) item.element->pResource = extension;
        if (item.role == KxOrthogonalDimensions::kRightAngle && mark) item.element->pResource = mark;
    }
}

// The caller has to deal with the returned elements: Draw frees each one after drawing it, and
// OnOK passes them to the writer. Without a sheet, a line or any row the result is empty.
std::vector<KxOrthogonalDimensions::Item> KxMeasureDialog::BuildItems()
{
    std::vector<KxOrthogonalDimensions::Item> items;
    if (!m_pSheet || !m_pLine || GetRowCount() == 0) return items;
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(m_pLine, vertices, 1);
    const KxOrthogonalDimensions::Options options = CurrentOptions();
    // The reference system is fetched only for a corrected run; a null datum means plain plan
    // geometry.
    KxDatum* datum = options.corrected ? m_pSheet->GetDatum(0, 0) : nullptr;
    const KxOrthogonalDimensions dimensions(*m_pSheet, datum, vertices, options);
    dimensions.Build(ListedPoints(), LabelStyle(), items);
    Dress(items);
    return items;
}

// ---- Preview ----------------------------------------------------------------------------------------------------

void KxMeasureDialog::DrawAxis(kxw::DC* dc, const KxSheetAxis& axis, const double view[5], const QPoint& origin,
                               std::uint32_t colour)
{
    using namespace kxmeasuredialog;
    // Strings the places together as one line: the first only moves the pen, the others draw to
    // it. Origin is subtracted from every point to get the position in the device context.
    const auto polyline = [&](const std::vector<KxSheetAxis::Place>& places) {
        for (std::size_t i = 0; i < places.size(); ++i) {
            const QPoint p = GetDrawPoint(places[i].x, places[i].y, view) - origin;
            if (i == 0)
                dc->MoveTo(p);
            else
                dc->LineTo(p);
        }
    };
    const double first = axis.FirstStation(), last = axis.LastStation(), length = axis.Length();
    const bool fromEnd = m_nReference == 1;
    SetDcColor(dc, colour);
    polyline(axis.Trace(first, last, 0.05));
    // When measuring from the end, the axis is drawn on by a fifth of its length. A line with
    // stations 0 to 50 gets an extension up to 60.
    if (fromEnd) polyline(axis.Trace(last, last + length / 5.0, 0.05));
    // The scale may be negative, so its absolute value counts; zero is replaced by 1 to keep the
    // divisions below defined.
    const double pixels = std::fabs(view[2]) > 0.0 ? std::fabs(view[2]) : 1.0;
    // Room is the length in pixels of the part that carries the arrow. With a length of 50 at 2
    // pixels per unit, the full line has 100 and gets an arrow; the extension of 10 units has
    // exactly 20, which is not more than kArrowRoom, and gets none.
    const double room = (fromEnd ? length / 5.0 : length) * pixels;
    if (room > kArrowRoom) {
        // The arrow sits in the middle of its part: for stations 0 to 50 at 25, or at 55 on the
        // extension.
        const KxSheetAxis::Place at = axis.At(fromEnd ? last + length / 10.0 : first + length / 2.0);
        const double a = at.direction * M_PI / 180.0;
        const double tip = kArrowTip / pixels, half = kArrowHalfWidth / pixels;
        QPolygon arrow;
        // The first corner lies ahead along the axis direction, the other two lie to either side
        // of the place at right angles to it.
        arrow << GetDrawPoint(at.x + tip * std::cos(a), at.y + tip * std::sin(a), view) - origin
              << GetDrawPoint(at.x - half * std::sin(a), at.y + half * std::cos(a), view) - origin
              << GetDrawPoint(at.x + half * std::sin(a), at.y - half * std::cos(a), view) - origin;
        dc->Polygon(arrow);
    }
    RestoreDcColor(dc);
}

void KxMeasureDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                           const QRegion* clip)
{
    if (dc && m_bReady && m_pSheet && m_pLine) {
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(m_pLine, vertices, 1);
        // Built without a datum because only the plan axis is taken from it; BuildItems makes its
        // own object with the correction.
        const KxOrthogonalDimensions dimensions(*m_pSheet, nullptr, vertices, CurrentOptions());
        if (dimensions.IsUsable()) DrawAxis(dc, dimensions.PlanAxis(), view, origin, colour);
        std::vector<KxOrthogonalDimensions::Item> items = BuildItems();
        KxLayers* layers = m_pSheet->GetLayers();
        const std::uint32_t selection = layers ? layers->GetSelColor() : colour;
        const int selected = m_pList ? m_pList->GetCurSel() : -1;
        for (const KxOrthogonalDimensions::Item& item : items) {
            // The selected row's elements stand out in the selection colour.
            const bool highlight = item.point == selected;
            if (highlight) SetDcColor(dc, selection);
            DrawElement(item.element, dc, view, origin, highlight ? selection : colour, clip);
            if (highlight) RestoreDcColor(dc);
            // The preview keeps nothing between calls: each drawing builds the elements anew and
            // frees them here, after their last use.
            KxDrawBase::FreeElement(item.element);
        }
    }
    // Runs even when the dialog is not ready or has no line, so the base class's own drawing does
    // not depend on the dimensions.
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

// ---- Commit -----------------------------------------------------------------------------------------------------

void KxMeasureDialog::SaveState()
{
    const QRect client = GetClientRect();
    m_nWidth = client.width();
    m_nHeight = client.height();
    if (m_pList) {
        // The factor is taken from the list into its member so that SaveINI below stores the
        // current column layout.
        m_dFactor = m_pList->GetFactor();
        m_pList->DeleteAllItems();
    }
    m_nPen = GetPen(m_nPen);
    // The settings hold the line type by name, since a pointer means nothing in the next session.
    // No line type is stored as an empty name.
    m_strLineType = m_pLineType ? m_pLineType->GetName() : QString();
    // Writes the members registered in the constructor, so everything to be remembered has to be
    // in them by now.
    SaveINI(1);
}

void KxMeasureDialog::OnOK()
{
    if (!m_pList || !UpdateData(true)) return;
    // Checked before anything is built, so a refusal leaves the task open with no elements to
    // clean up.
    if (!CheckLayerIsOn()) return;
    std::vector<KxOrthogonalDimensions::Item> items = BuildItems();
    std::vector<tagDRAWDESC*> elements;
    for (const KxOrthogonalDimensions::Item& item : items)
        elements.push_back(item.element);
    // The dimensions go in as one undo group; a refused group leaves the task open with its points.
    if (!elements.empty() && KxDimensionWriter::Write(*m_pSheet, elements, 0, Feedback()) == 0) return;
    // Also reached when no elements were built; the task then ends without writing anything.
    // SaveState comes before the base class's OnOK because it still needs the window's size and
    // the list.
    EndTask();
    SaveState();
    KxDrawDialog::OnOK();
}

void KxMeasureDialog::OnCancel()
{
    // Cancelling also keeps the settings and the size. The fields are not read again here, so the
    // values are those of the last change that was taken over.
    EndTask();
    SaveState();
    KxDrawDialog::OnCancel();
}
