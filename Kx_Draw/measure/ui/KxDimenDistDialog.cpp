// KxDimenDistDialog: template, settings, clicks, preview and commit of the distance dimensioning task.

#include "measure/ui/KxDimenDistDialog.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "measure/KxDimensionWriter.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace kxdimendistdialog
{
const QString kSection = QStringLiteral("DistScaleDialog");
constexpr unsigned kStartPrompt = 12220;
constexpr unsigned kEndPrompt = 12221;
constexpr unsigned kRowNames = 12224;
constexpr int kMaxDecimals = 6;
/// Line types of the dimension lines: "1" for the distance, "3" for the other rows.
constexpr int kMarkLineType = 1;
const QString kArrowSymbol = QStringLiteral("19");

double Number(const QString& text, double fallback)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : fallback;
}

QString RowKey(const char* stem, int row)
{
    return QLatin1String(stem) + QString::number(row + 1);
}
} // namespace kxdimendistdialog

KXW_REGISTER_RESOURCES(KxDimenDistDialog)
{
    using namespace kxw::tpl;
    using D = KxDimenDistDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxdimendistdialog::kStartPrompt), QStringLiteral("Bitte klicken Sie auf den Anfangspunkt"));
    r.AddString(module, int(kxdimendistdialog::kEndPrompt),
                QStringLiteral("Bitte klicken Sie auf den Endpunkt für die Abstandberechnung"));
    r.AddString(module, int(kxdimendistdialog::kRowNames),
                QStringLiteral("Abstand|D-Rechts|D-Hoch|D-Höhe|Steig. dZ|Steig. dY"));
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Abstand bemaßen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(245, 220)
                            .label(D::kPrompt, u"")
                            .at(7, 7, 230, 8)
                            .check(D::kFirstRowCheck + 0, u"Abstand")
                            .at(7, 22, 70, 10)
                            .check(D::kFirstRowCheck + 1, u"D-Rechts")
                            .at(7, 34, 70, 10)
                            .check(D::kFirstRowCheck + 2, u"D-Hoch")
                            .at(7, 46, 70, 10)
                            .check(D::kFirstRowCheck + 3, u"D-Höhe")
                            .at(80, 22, 70, 10)
                            .check(D::kFirstRowCheck + 4, u"Steig. dZ")
                            .at(80, 34, 70, 10)
                            .check(D::kFirstRowCheck + 5, u"Steig. dY")
                            .at(80, 46, 70, 10)
                            .label(-1, u"&Texthöhe (mm)")
                            .at(7, 64, 60, 8)
                            .edit(D::kTextHeight)
                            .at(70, 62, 40, 12)
                            .label(-1, u"&Nachkomma")
                            .at(118, 64, 45, 8)
                            .edit(D::kDecimals)
                            .at(165, 62, 24, 12)
                            .spin(D::kDecimalsSpin)
                            .at(189, 62, 10, 12)
                            .label(-1, u"&Enden (mm)")
                            .at(7, 80, 60, 8)
                            .edit(D::kArrow)
                            .at(70, 78, 40, 12)
                            .check(D::kSigned, u"Mit &Vorzeichen")
                            .at(7, 96, 100, 10)
                            .check(D::kSpatial, u"&3D")
                            .at(118, 96, 60, 10)
                            .check(D::kUpright, u"Texte &aufrichten")
                            .at(7, 108, 100, 10)
                            .check(D::kHyphens, u"&Bindestriche")
                            .at(118, 108, 80, 10)
                            .check(D::kTransparent, u"Text&hintergrund transparent")
                            .at(7, 120, 150, 10)
                            .check(KxDrawDialog::kReduceCheck, u"&Korrektion")
                            .at(7, 132, 80, 10)
                            .label(-1, u"&Layer")
                            .at(7, 150, 40, 8)
                            .dropList(KxDrawDialog::kLayerBox)
                            .at(50, 148, 110, 100)
                            .defButton(IDOK, u"OK")
                            .at(120, 198, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(185, 198, 50, 14));
}

KXW_MAP(KxDimenDistDialog, KxDrawDialog)
    .onControl(kxm::EN_CHANGE, KxDimenDistDialog::kTextHeight, &KxDimenDistDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxDimenDistDialog::kDecimals, &KxDimenDistDialog::OnOptionsChanged)
    .onControl(kxm::EN_CHANGE, KxDimenDistDialog::kArrow, &KxDimenDistDialog::OnOptionsChanged)
    .onCommand(KxDimenDistDialog::kSigned, &KxDimenDistDialog::OnOptionsChanged)
    .onCommand(KxDimenDistDialog::kSpatial, &KxDimenDistDialog::OnOptionsChanged)
    .onCommand(KxDimenDistDialog::kUpright, &KxDimenDistDialog::OnOptionsChanged)
    .onCommand(KxDimenDistDialog::kHyphens, &KxDimenDistDialog::OnOptionsChanged)
    .onCommand(KxDimenDistDialog::kTransparent, &KxDimenDistDialog::OnOptionsChanged)
    .onCommand(KxDrawDialog::kReduceCheck, &KxDimenDistDialog::OnOptionsChanged)
    .onCommand(KxDimenDistDialog::kFirstRowCheck + 0, &KxDimenDistDialog::OnRowChecked)
    .onCommand(KxDimenDistDialog::kFirstRowCheck + 1, &KxDimenDistDialog::OnRowChecked)
    .onCommand(KxDimenDistDialog::kFirstRowCheck + 2, &KxDimenDistDialog::OnRowChecked)
    .onCommand(KxDimenDistDialog::kFirstRowCheck + 3, &KxDimenDistDialog::OnRowChecked)
    .onCommand(KxDimenDistDialog::kFirstRowCheck + 4, &KxDimenDistDialog::OnRowChecked)
    .onCommand(KxDimenDistDialog::kFirstRowCheck + 5, &KxDimenDistDialog::OnRowChecked);

// ---- Start ------------------------------------------------------------------------------------------------------

std::unique_ptr<KxDrawDialog> KxDimenDistDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    auto task = std::make_unique<KxDimenDistDialog>(view, sheet, &feedback);
    if (!task->GetSafeHwnd()) return nullptr;
    return task;
}

KxDimenDistDialog::KxDimenDistDialog(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback* feedback)
    : KxDrawDialog(kTemplateId, view), m_pFeedback(feedback)
{
    using kxdimendistdialog::RowKey;
    SetSheet(sheet);
    SetTaskID(kTaskId);
    KxDialog::LoadINI(QStringLiteral("TEXTSIZE"), &m_dTextHeight);
    KxDialog::LoadINI(QStringLiteral("DECIMAL"), &m_nDecimals);
    KxDialog::LoadINI(QStringLiteral("GRDECIM"), &m_nGradeDecimals);
    KxDialog::LoadINI(QStringLiteral("ARROW"), &m_dArrow);
    for (int row = 0; row < KxDistanceDimensions::kRows; ++row)
        KxDialog::LoadINI(RowKey("CHECK", row), &m_checked[std::size_t(row)]);
    KxDialog::LoadINI(QStringLiteral("SIGNED"), &m_bSigned);
    KxDialog::LoadINI(QStringLiteral("DIM3D"), &m_bSpatial);
    KxDialog::LoadINI(QStringLiteral("ROTTEXT"), &m_bUpright);
    KxDialog::LoadINI(QStringLiteral("TRANSPAR"), &m_bTransparent);
    KxDialog::LoadINI(QStringLiteral("HYPHEN"), &m_bHyphens);
    KxDialog::LoadINI(QStringLiteral("HPOS"), &m_nHorizontal);
    KxDialog::LoadINI(QStringLiteral("VPOS"), &m_nVertical);
    KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
    LoadINI(1, kxdimendistdialog::kSection);
    m_nDecimals = std::clamp(m_nDecimals, 0, kxdimendistdialog::kMaxDecimals);
    m_nGradeDecimals = std::clamp(m_nGradeDecimals, 0, kxdimendistdialog::kMaxDecimals);
    m_nHorizontal = std::clamp(m_nHorizontal, 0, 4);
    m_nVertical = std::clamp(m_nVertical, 0, 2);
    Create(kTemplateId, view);
}

KxDimenDistDialog::~KxDimenDistDialog() = default;

KxFeedback& KxDimenDistDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxDimenDistDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    SetDlgItemText(kTextHeight, QString::asprintf("%.3f", m_dTextHeight));
    SetDlgItemText(kDecimals, QString::number(m_nDecimals));
    SetDlgItemText(kArrow, QString::asprintf("%.1f", m_dArrow));
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kDecimalsSpin)))
        spin->SetRange(0, kxdimendistdialog::kMaxDecimals);
    if (std::none_of(m_checked.begin(), m_checked.end(), [](int on) { return on != 0; })) m_checked[0] = 1;
    for (int row = 0; row < KxDistanceDimensions::kRows; ++row)
        CheckDlgButton(kFirstRowCheck + row, m_checked[std::size_t(row)] ? 1 : 0);
    CheckDlgButton(kSigned, m_bSigned);
    CheckDlgButton(kSpatial, m_bSpatial);
    CheckDlgButton(kUpright, m_bUpright);
    CheckDlgButton(kHyphens, m_bHyphens);
    CheckDlgButton(kTransparent, m_bTransparent);
    const int reduce = m_pSheet ? m_pSheet->CanReduce() : 0;
    CheckDlgButton(kReduceCheck, reduce == 2 && KxDatum::PresetReduction() ? 1 : 0);
    if (kxw::Wnd* check = GetDlgItem(kReduceCheck)) check->EnableWindow(reduce == 2);
    FillLayerBox(kLayerBox, 1);
    SelectLayer(m_pLayer);
    m_bReady = true;
    ShowPrompt();
    InitDraw(0);
    return true;
}

// ---- Controls ---------------------------------------------------------------------------------------------------

void KxDimenDistDialog::ReadControls()
{
    using kxdimendistdialog::Number;
    m_dTextHeight = Number(GetDlgItemText(kTextHeight), m_dTextHeight);
    m_nDecimals = std::clamp(int(Number(GetDlgItemText(kDecimals), m_nDecimals)), 0, kxdimendistdialog::kMaxDecimals);
    m_dArrow = Number(GetDlgItemText(kArrow), m_dArrow);
    for (int row = 0; row < KxDistanceDimensions::kRows; ++row)
        m_checked[std::size_t(row)] = IsDlgButtonChecked(kFirstRowCheck + row) ? 1 : 0;
    m_bSigned = IsDlgButtonChecked(kSigned) ? 1 : 0;
    m_bSpatial = IsDlgButtonChecked(kSpatial) ? 1 : 0;
    m_bUpright = IsDlgButtonChecked(kUpright) ? 1 : 0;
    m_bHyphens = IsDlgButtonChecked(kHyphens) ? 1 : 0;
    m_bTransparent = IsDlgButtonChecked(kTransparent) ? 1 : 0;
    m_bReduce = IsDlgButtonChecked(kReduceCheck) ? 1 : 0;
}

void KxDimenDistDialog::OnOptionsChanged()
{
    if (!m_bReady) return;
    ReadControls();
    InitDraw(0);
}

void KxDimenDistDialog::OnRowChecked()
{
    if (!m_bReady) return;
    bool any = false;
    for (int row = 0; row < KxDistanceDimensions::kRows; ++row)
        any = any || IsDlgButtonChecked(kFirstRowCheck + row);
    if (!any) CheckDlgButton(kFirstRowCheck, 1);
    OnOptionsChanged();
}

void KxDimenDistDialog::ShowPrompt()
{
    using namespace kxdimendistdialog;
    SetDlgItemText(kPrompt, m_nState == 2 ? QString() : kxw::LoadString(m_nState == 0 ? kStartPrompt : kEndPrompt));
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_nState == 2);
}

// ---- Clicks -----------------------------------------------------------------------------------------------------

void KxDimenDistDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                    tagDRAWDESC* element)
{
    KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
    if (flags != 1 || !m_pSheet) return;
    const KxDimensionLabel::Point point{x, y, z};
    if (m_nState == 0) m_points.p1 = point;
    m_points.p2 = point;
    m_nState = m_nState == 0 ? 1 : 2;
    ShowPrompt();
    InitDraw(0);
}

int KxDimenDistDialog::GetOrthoSnapPt(KxPoint* point)
{
    if (!point || m_nState == 0) return 0;
    *point = KxPoint(m_points.p1.x, m_points.p1.y);
    return 1;
}

// ---- Dimensions -------------------------------------------------------------------------------------------------

KxDistanceDimensions::Options KxDimenDistDialog::CurrentOptions() const
{
    KxDistanceDimensions::Options options;
    KxLineTypes* types = KxCoreServices::Get().GetLineTypes();
    for (int row = 0; row < KxDistanceDimensions::kRows; ++row) {
        KxDistanceDimensions::RowOptions& r = options.rows[std::size_t(row)];
        r.enabled = m_checked[std::size_t(row)];
        r.unitName = row == 0 ? 1 : 0;
        r.lineType = types ? types->GetLineType(row == 0 ? QStringLiteral("1") : QStringLiteral("3"), 0) : nullptr;
    }
    options.textSizeMm = m_dTextHeight;
    options.arrowMm = m_dArrow;
    options.decimals = m_nDecimals;
    options.gradeDecimals = m_nGradeDecimals;
    options.hyphens = m_bHyphens;
    options.signedValues = m_bSigned;
    options.spatial = m_bSpatial;
    options.upright = m_bUpright;
    options.horizontal = m_nHorizontal;
    options.vertical = m_nVertical;
    options.corrected = m_bReduce && m_pSheet && m_pSheet->CanReduce() == 2 ? 1 : 0;
    options.markLineType = types ? types->GetLineType(kxdimendistdialog::kMarkLineType, 0) : nullptr;
    KxSymbols* symbols = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    options.arrow = symbols ? symbols->GetSymbol(kxdimendistdialog::kArrowSymbol, 0) : nullptr;
    return options;
}

KxDimensionLabel::Style KxDimenDistDialog::CurrentStyle() const
{
    KxDimensionLabel::Style style;
    style.heightMm = m_dTextHeight;
    style.stretch = std::clamp(m_dWidthFactor, 0.2, 5.0);
    style.slant = std::clamp(m_dSlant, 60.0, 120.0);
    style.transparent = m_bTransparent;
    style.font = m_nFont;
    style.layer = m_pLayer;
    style.pen = GetPen(m_nPen);
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    style.layersBackground = layers ? layers->GetBkColor() : 0xFFFFFFu;
    return style;
}

std::vector<tagDRAWDESC*> KxDimenDistDialog::BuildDimensions()
{
    std::vector<tagDRAWDESC*> elements;
    if (!m_pSheet || m_nState != 2) return elements;
    const KxDistanceDimensions::Options options = CurrentOptions();
    KxDatum* datum = options.corrected ? m_pSheet->GetDatum(0, 0) : nullptr;
    const KxDistanceDimensions dimensions(*m_pSheet, datum, options);
    dimensions.Build(m_points, CurrentStyle(), elements);
    // Lines and arrows take the dialog's attributes; their line type or symbol stays the construction's.
    for (tagDRAWDESC* e : elements) {
        if (e->nType != kDrawPolyline && e->nType != kDrawSymbol) continue;
        void* resource = e->pResource;
        SetAttributesTo(e, nullptr);
        e->pResource = resource;
    }
    return elements;
}

void KxDimenDistDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                             const QRegion* clip)
{
    if (dc && m_nState == 1) {
        const QPoint p = GetDrawPoint(m_points.p1.x, m_points.p1.y, view) - origin;
        dc->Ellipse(QRect(QPoint(p.x() - 3, p.y() - 3), QPoint(p.x() + 4, p.y() + 4)));
    }
    if (dc && m_nState == 2) {
        std::vector<tagDRAWDESC*> elements = BuildDimensions();
        for (tagDRAWDESC* e : elements)
            DrawElement(e, dc, view, origin, colour, clip);
        KxDimensionWriter::Free(elements);
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

// ---- Commit -----------------------------------------------------------------------------------------------------

void KxDimenDistDialog::OnOK()
{
    ReadControls();
    if (!CheckLayerIsOn()) return;
    std::vector<tagDRAWDESC*> elements = BuildDimensions();
    if (!elements.empty() && KxDimensionWriter::Write(*m_pSheet, elements, 0, Feedback()) == 0) return;
    EndTask();
    SaveSettings();
    KxDrawDialog::OnOK();
}

void KxDimenDistDialog::OnCancel()
{
    EndTask();
    SaveSettings();
    KxDrawDialog::OnCancel();
}

void KxDimenDistDialog::SaveSettings()
{
    m_nPen = GetPen(m_nPen);
    SaveINI(1);
}
