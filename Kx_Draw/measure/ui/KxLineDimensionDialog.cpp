// KxLineDimensionDialog: template, settings, selection lists, preview and commit of the polyline dimensioning task.

#include "measure/ui/KxLineDimensionDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawGeometry.h"
#include "measure/KxDimensionText.h"
#include "measure/KxDimensionWriter.h"
#include "measure/KxLabelStyle.h"
#include "measure/ui/KxTaskStart.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>

namespace kxlinelengthdialog
{
// The section is not named after the class. Stored settings are found under this name, so renaming
// it would bring back the defaults.
const QString kSection = QStringLiteral("DrawEditDialog");
/// The property take-over shows text properties.
constexpr int kImportTexts = 100;
constexpr int kUnitCount = 8;
constexpr int kTickLineType = 1;

double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1, nullptr);
}
} // namespace kxlinelengthdialog

KXW_REGISTER_RESOURCES(KxLineDimensionDialog)
{
    using namespace kxw::tpl;
    using D = KxLineDimensionDialog;
    using F = KxFigureDimensionDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(D::kLinesText), QStringLiteral("%Id Polylinien"));
    r.AddString(module, int(D::kAreasText), QStringLiteral("%Id Flächen"));
    // AddTextRows and AddFrame come from the base class and wrap the controls listed here, so the
    // text rows and the frame are laid out there. The labels carry -1 as their id because no code
    // here addresses them.
    r.AddDialog(module, F::AddFrame(F::AddTextRows(kxw::Dlg(D::kTemplateId, u"Linien bemaßen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(330, 236), {7, D::kTextHeight, D::kDecimals, D::kDecimalsSpin, D::kUnitBox, 60})
                            .check(D::kHyphens, u"&Bindestriche")
                            .at(140, 25, 60, 10)
                            .check(D::kEachSide, u"&Jede Seite bemaßen")
                            .at(7, 41, 90, 10)
                            .label(-1, u"Längsversatz (mm)")
                            .at(100, 41, 60, 8)
                            .edit(D::kLengthwise)
                            .at(162, 39, 30, 12)
                            .label(-1, u"Querversatz (mm)")
                            .at(100, 55, 60, 8)
                            .edit(D::kLateral)
                            .at(162, 53, 30, 12)
                            .check(D::kStationing, u"&Stationieren ab (m)")
                            .at(7, 71, 90, 10)
                            .edit(D::kStartStation)
                            .at(100, 69, 50, 12)
                            .check(D::kTotal, u"&Gesamtlänge anschreiben")
                            .at(7, 85, 110, 10)
                            .check(D::kRadii, u"&Radien anschreiben")
                            .at(7, 97, 110, 10)
                            .check(D::kUpright, u"&Texte aufrichten")
                            .at(7, 109, 110, 10)
                            .check(D::kTicks, u"Teilungsstriche")
                            .at(7, 121, 110, 10)
                            .check(D::k3D, u"&3D")
                            .at(120, 85, 60, 10)
                            .check(D::kReverse, u"&Umkehren")
                            .at(120, 97, 60, 10)
                            .check(D::kTransparent, u"Te&xthintergrund transparent")
                            .at(120, 109, 110, 10), {135, 163, 181, 199, 236}, D::kLayerBar));
}

// One handler serves the option controls because OnOptionsChanged reads the whole window. A new
// option needs a control in the template, a line here, one in DoDataExchange and, to be
// remembered, a LoadINI name in the constructor.
KXW_MAP(KxLineDimensionDialog, KxFigureDimensionDialog)
    .onControl(kxm::EN_CHANGE, KxLineDimensionDialog::kTextHeight, &KxLineDimensionDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxLineDimensionDialog::kDecimals, &KxLineDimensionDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxLineDimensionDialog::kLengthwise, &KxLineDimensionDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxLineDimensionDialog::kLateral, &KxLineDimensionDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxLineDimensionDialog::kStartStation, &KxLineDimensionDialog::OnOptionsChanged)
    .onControl(kxm::CBN_SELCHANGE, KxLineDimensionDialog::kUnitBox, &KxLineDimensionDialog::OnOptionsChanged)
    .onCommand(KxLineDimensionDialog::kHyphens, &KxLineDimensionDialog::OnOptionsChanged)
    .onCommand(KxLineDimensionDialog::kEachSide, &KxLineDimensionDialog::OnOptionsChanged)
    .onCommand(KxLineDimensionDialog::kTotal, &KxLineDimensionDialog::OnOptionsChanged)
    .onCommand(KxLineDimensionDialog::k3D, &KxLineDimensionDialog::OnOptionsChanged)
    .onCommand(KxLineDimensionDialog::kStationing, &KxLineDimensionDialog::OnOptionsChanged)
    .onCommand(KxLineDimensionDialog::kUpright, &KxLineDimensionDialog::OnOptionsChanged)
    .onCommand(KxLineDimensionDialog::kTicks, &KxLineDimensionDialog::OnOptionsChanged)
    .onCommand(KxLineDimensionDialog::kRadii, &KxLineDimensionDialog::OnOptionsChanged)
    .onCommand(KxLineDimensionDialog::kReverse, &KxLineDimensionDialog::OnOptionsChanged)
    .onCommand(KxLineDimensionDialog::kTransparent, &KxLineDimensionDialog::OnOptionsChanged)
    .onCommand(KxDrawDialog::kReduceCheck, &KxLineDimensionDialog::OnOptionsChanged)
    .onCommand(KxDrawDialog::kDatumButton, &KxLineDimensionDialog::OnDefinition)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxLineDimensionDialog::OnLayerBoxChanged);

// Names the settings, loads them together, brings them into range and lists the selected figures
// before the window is created, since OnInitDialog shows both. RegisterAttributeSettings has to
// stand before LoadINI(1, kSection), which reads what has been registered by then.
KxLineDimensionDialog::KxLineDimensionDialog(kxw::Wnd* view, KxDrawSheet* sheet)
    : KxFigureDimensionDialog(view, sheet, kTemplateId, 2, 2)
{
    using namespace kxlinelengthdialog;
    m_bMarkColumn = 1;
    m_nImportKind = kImportTexts;
    m_bOfferOrig = 1;
    KxDialog::LoadINI(QStringLiteral("TEXTSIZE"), &m_dTextHeight);
    KxDialog::LoadINI(QStringLiteral("DECIMAL"), &m_nDecimals);
    KxDialog::LoadINI(QStringLiteral("HYPHEN"), &m_bHyphens);
    KxDialog::LoadINI(QStringLiteral("METER"), &m_nUnit);
    KxDialog::LoadINI(QStringLiteral("EACH"), &m_bEachSide);
    KxDialog::LoadINI(QStringLiteral("OFFSETL"), &m_strLengthwise);
    KxDialog::LoadINI(QStringLiteral("OFFSETLAT"), &m_strLateral);
    KxDialog::LoadINI(QStringLiteral("STATION"), &m_bStationing);
    KxDialog::LoadINI(QStringLiteral("START"), &m_strStart);
    KxDialog::LoadINI(QStringLiteral("TOTAL"), &m_bTotal);
    KxDialog::LoadINI(QStringLiteral("RADIUS"), &m_bRadii);
    KxDialog::LoadINI(QStringLiteral("ROTTEXT"), &m_bUpright);
    KxDialog::LoadINI(QStringLiteral("DIVLINE"), &m_bTicks);
    KxDialog::LoadINI(QStringLiteral("DIM3D"), &m_b3D);
    KxDialog::LoadINI(QStringLiteral("TRANSPAR"), &m_bTransparent);
    RegisterAttributeSettings();
    LoadINI(1, kSection);
    // A stored 9 becomes 6 decimals, and a unit of 8 becomes 7, the last entry that FillUnitBox
    // adds.
    m_nDecimals = std::clamp(m_nDecimals, 0, 6);
    m_nUnit = std::clamp(m_nUnit, 0, kUnitCount - 1);
    TakeStoredLineType();
    ListSelection(sheet);
    Create(kTemplateId, view);
}

KxLineDimensionDialog::~KxLineDimensionDialog() = default;

std::unique_ptr<KxLineDimensionDialog> KxLineDimensionDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    return KxTaskStart::Make<KxLineDimensionDialog>(feedback, view, sheet);
}

// The unit box gets its entries before UpdateData(false) selects one, and EnableOptions follows
// once the members have reached the controls. m_bReady goes up late so that change messages from
// the filling do not count as input. The base call goes straight to KxDrawMultiDialog, so an
// override added in KxFigureDimensionDialog would be passed over.
bool KxLineDimensionDialog::OnInitDialog()
{
    if (!KxDrawMultiDialog::OnInitDialog()) return false;
    FillUnitBox();
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kDecimalsSpin))) spin->SetRange(0, 6);
    InitLayersAndCorrection(kLayerBar);
    UpdateData(false);
    UpdateCorrection();
    ShowSelection();
    m_bReady = true;
    EnableOptions();
    InitDraw(0);
    return true;
}

void KxLineDimensionDialog::FillUnitBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kUnitBox);
    if (!box) return;
    for (int unit = 0; unit < kxlinelengthdialog::kUnitCount; ++unit)
        box->AddString(DimensionTextPart(KxDimensionTextIds::kLengthUnits, unit));
    box->SetCurSel(m_nUnit);
}

// Runs in both directions. Writing the members to the controls raises change messages, and
// OnOptionsChanged would then read the window back halfway through. When OnOK sets m_bEachSide to
// 1, the text height is written first, and reading back would fetch the still empty check box and
// undo the 1. So m_bReady is lowered and then put back to its former value, which is still false
// during OnInitDialog.
void KxLineDimensionDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawMultiDialog::DoDataExchange(dx);
    const bool ready = m_bReady;
    m_bReady = false;
    kxw::DDX_Text(dx, kTextHeight, m_dTextHeight);
    kxw::DDX_Text(dx, kDecimals, m_nDecimals);
    kxw::DDX_CBIndex(dx, kUnitBox, m_nUnit);
    kxw::DDX_Check(dx, kHyphens, m_bHyphens);
    kxw::DDX_Check(dx, kEachSide, m_bEachSide);
    kxw::DDX_Text(dx, kLengthwise, m_strLengthwise);
    kxw::DDX_Text(dx, kLateral, m_strLateral);
    kxw::DDX_Check(dx, kStationing, m_bStationing);
    kxw::DDX_Text(dx, kStartStation, m_strStart);
    kxw::DDX_Check(dx, kTotal, m_bTotal);
    kxw::DDX_Check(dx, kRadii, m_bRadii);
    kxw::DDX_Check(dx, kUpright, m_bUpright);
    kxw::DDX_Check(dx, kTicks, m_bTicks);
    kxw::DDX_Check(dx, k3D, m_b3D);
    kxw::DDX_Check(dx, kReverse, m_bReverse);
    kxw::DDX_Check(dx, kTransparent, m_bTransparent);
    kxw::DDX_Check(dx, kReduceCheck, m_bReduce);
    m_bReady = ready;
}

// Greys out what has no part in the present choice. Stationing alone opens the ticks and the start
// station; the total length alone opens none of the four. The values stay untouched, and
// CurrentOptions passes them on as they are.
void KxLineDimensionDialog::EnableOptions()
{
    const auto enable = [this](int id, bool on) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
    };
    enable(kLengthwise, m_bEachSide || m_bRadii);
    enable(kLateral, m_bEachSide || m_bRadii);
    enable(kTicks, m_bEachSide || m_bStationing || m_bRadii);
    enable(kStartStation, m_bStationing != 0);
}

void KxLineDimensionDialog::OnOptionsChanged()
{
    // If the controls cannot be read, the last preview stays. EnableOptions needs the members that
    // UpdateData has just filled, so it follows.
    if (!m_bReady || !UpdateData(true)) return;
    EnableOptions();
    NotifyChanged(0, nullptr);
}

// Offsets and start station are kept as typed text and turn into numbers here. Text height and
// transparency are not among the options because BuildLabels passes them through StyleFor; the
// reversal goes to VerticesOf.
KxLineLengthLabels::Options KxLineDimensionDialog::CurrentOptions() const
{
    using kxlinelengthdialog::Number;
    KxLineLengthLabels::Options options;
    options.decimals = m_nDecimals;
    options.hyphens = m_bHyphens;
    options.unit = m_nUnit;
    options.eachSide = m_bEachSide;
    options.lengthwiseMm = Number(m_strLengthwise);
    options.lateralMm = Number(m_strLateral);
    options.stationing = m_bStationing;
    options.startStation = Number(m_strStart);
    options.total = m_bTotal;
    options.radii = m_bRadii;
    options.upright = m_bUpright;
    options.ticks = m_bTicks;
    options.in3D = m_b3D;
    return options;
}

// Needs a sheet, which BuildLabels has checked. The datum is set when the reduction is ticked and
// CanReduce gives 2; otherwise the frame keeps its own initial datum.
KxLineLengthLabels::Frame KxLineDimensionDialog::FrameOf(KxDrawSheet* sheet) const
{
    KxLineLengthLabels::Frame frame;
    frame.base = sheet;
    frame.hzScale = sheet->GetHzScale();
    frame.vtScale = sheet->GetVtScale();
    if (m_bReduce && sheet->CanReduce() == 2) frame.datum = sheet->GetDatum(0, 0);
    return frame;
}

// Gives the polylines among the new elements the attributes for the measured figure and leaves
// other elements as they were built. The start index protects the labels of earlier figures: if
// the first figure made 5 elements, the second starts at 5 and does not touch 0 to 4.
void KxLineDimensionDialog::DressTicks(std::vector<tagDRAWDESC*>& elements, std::size_t from, const tagDRAWDESC* measured)
{
    KxLineTypes* types = KxCoreServices::Get().GetLineTypes();
    KxLineType* tickType = types ? types->GetLineType(kxlinelengthdialog::kTickLineType, 0) : nullptr;
    for (std::size_t i = from; i < elements.size(); ++i) {
        if (elements[i]->nType != kDrawPolyline) continue;
        SetAttributesTo(elements[i], measured);
        // Comes after SetAttributesTo so that the tick type has the last word; if it is not found,
        // the line type set there stays.
        if (tickType) elements[i]->pResource = tickType;
    }
}

// Collects the labels of the figures in one vector for the caller. Draw and OnOK both come here,
// so the preview and the written labels follow the same rules. A missing sheet or a scale of 0 or
// less gives an empty result.
std::vector<tagDRAWDESC*> KxLineDimensionDialog::BuildLabels(KxDrawSheet* sheet)
{
    std::vector<tagDRAWDESC*> elements;
    if (!sheet || sheet->GetHzScale() <= 0.0) return elements;
    const KxLineLengthLabels labels(FrameOf(sheet), CurrentOptions());
    for (const tagDRAWDESC* e : Figures()) {
        std::vector<tagPOLYVERTEX> vertices;
        if (!KxFigureSelection::VerticesOf(e, m_bReverse, vertices)) continue;
        const std::size_t from = elements.size();
        labels.Build(vertices, KxDrawGeometry::IsClosedLine(e), StyleFor(e, m_dTextHeight, m_bTransparent), elements);
        DressTicks(elements, from, e);
    }
    return elements;
}

// Hands over the builder, not finished elements, and does not read the controls: the preview shows
// the members as they were last filled.
void KxLineDimensionDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                                 const QRegion* clip)
{
    DrawLabels([this](KxDrawSheet* sheet) { return BuildLabels(sheet); }, dc, view, origin, colour, clip);
}

// These four produce labels by themselves; hyphens, upright texts or 3D merely shape them and do
// not count.
bool KxLineDimensionDialog::AnyLabelling() const
{
    return m_bEachSide || m_bTotal || m_bStationing || m_bRadii;
}

void KxLineDimensionDialog::OnOK()
{
    if (!UpdateData(true) || !CheckLayerIsOn()) return;
    // With no labelling chosen, OK switches on the labelling of each side, shows that in the
    // window and stays open; a second OK then writes it.
    if (!AnyLabelling()) {
        m_bEachSide = 1;
        UpdateData(false);
        EnableOptions();
        return;
    }
    const bool done = WriteLabels([this](KxDrawSheet* sheet) { return BuildLabels(sheet); });
    // If WriteLabels reports no success, the task stays open with its settings.
    if (done) FinishDone();
}
