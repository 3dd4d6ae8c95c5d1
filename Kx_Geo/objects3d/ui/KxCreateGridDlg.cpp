// KxCreateGridDlg: the choice of the planarity grid's plan and its frame.

#include "objects3d/ui/KxCreateGridDlg.h"

#include "api/KxGridPlanSheets.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kxcreategriddlg
{
// Turns a grid's corners and the parameters confirmed earlier into the placement, scale and
// labelling of a plan. OnInitDialog loads the kept settings and fills the lists, ComputeFrame
// derives the frame from target and scale into the text members, and UpdateData(false) shows them.
// A new target repeats that path, while a typed scale refreshes only the size label. m_bReady
// silences the handlers while the dialog fills its own controls. OnOK reads the controls again and
// completes m_params, so the getters hold the user's choice only after it ended with IDOK.
constexpr unsigned kPicture = 1085;
// 200 / pi, used for display only: the frame keeps its angle in radians.
constexpr double kGonPerRadian = 63.66197723675813;

struct CreateGridString
{
    unsigned id;
    const char* text;
};

// Text 24862 carries the entries of the position list in one string, split at the bars. Their
// order is the stored value: Anfang is 0, Ende 1, Beidseitig 2, so reordering them changes the
// meaning of labelPosition.
const CreateGridString kCreateGridStrings[] = {
    {24860, "Raster"},
    {24861, "B x H = %.2f x %.2f cm"},
    {24862, "Anfang|Ende|Beidseitig"},
    {24863, "Rasterlinien"},
    {24864, "Rastertexte"},
    {24865, "Neuer Plan"},
    {24866, "Der Planausschnitt deckt sich nicht mit dem Projektgebiet. Bitte wählen Sie einen anderen Plan oder "
            "wählen Sie neuer Plan."},
};
} // namespace kxcreategriddlg

KXW_REGISTER_RESOURCES(KxCreateGridDlg)
{
    using D = KxCreateGridDlg;
    kxw::Dlg d(D::kTemplate, u"Raster als Plan zur Ebenheitskontrolle");
    d.font(u"Microsoft Sans Serif", 8).size(230, 176).style(kxw::ws::DsSetFont);
    d.label(-1, u"&Zielplan:").at(7, 9, 50, 8);
    d.dropList(D::kTarget).at(60, 7, 163, 80);
    d.label(-1, u"&Titel:").at(7, 25, 50, 8);
    d.edit(D::kTitle).at(60, 23, 163, 12);
    d.label(-1, u"&Maßstab  1 :").at(7, 41, 50, 8);
    d.edit(D::kScale).at(60, 39, 50, 12);
    d.label(D::kSizeLabel, QString()).at(116, 41, 107, 8);
    d.label(-1, u"Winkel").at(7, 57, 50, 8);
    d.edit(D::kAngle, u"", kxw::tpl::Style(kxw::ws::EsReadOnly)).at(60, 55, 50, 12);
    d.label(-1, u"Texthöhe(mm)").at(7, 73, 50, 8);
    d.edit(D::kTextHeight).at(60, 71, 50, 12);
    d.label(-1, u"(0 = keine Beschriftung)").at(116, 73, 107, 8);
    d.label(-1, u"Position:").at(7, 89, 50, 8);
    d.dropList(D::kLabelPosition).at(60, 87, 80, 60);
    d.check(D::kUpright, u"&Texte aufrichten").at(60, 104, 120, 10);
    d.button(D::kLines, u"Linien...").at(7, 120, 50, 14);
    d.picture(D::kLinePreview, kxw::ws::SsBlackFrame).at(60, 120, 163, 14);
    d.button(D::kTexts, u"Texte...").at(7, 138, 50, 14);
    d.picture(D::kTextPreview, kxw::ws::SsBlackFrame).at(60, 138, 163, 14);
    d.defButton(IDOK, u"OK").at(173, 157, 50, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    for (const auto& s : kxcreategriddlg::kCreateGridStrings) r.AddString(module, int(s.id), QString::fromUtf8(s.text));
}

KXW_MAP(KxCreateGridDlg, KxDialog)
    .onControl(kxm::CBN_SELCHANGE, KxCreateGridDlg::kTarget, &KxCreateGridDlg::OnTargetChanged)
    .onControl(kxm::EN_CHANGE, KxCreateGridDlg::kScale, &KxCreateGridDlg::OnScaleChanged)
    .onControl(kxm::BN_CLICKED, KxCreateGridDlg::kLines, &KxCreateGridDlg::OnLines)
    .onControl(kxm::BN_CLICKED, KxCreateGridDlg::kTexts, &KxCreateGridDlg::OnTexts);

KxCreateGridDlg::KxCreateGridDlg(kxw::Wnd* parent, KxGridPlanSheets* sheets, KxLayers* layers,
                                 const double corners[4][2], int target, int pending,
                                 const KxO3DGridPlanParams& current, KxFeedback& feedback)
    : KxDialog(kTemplate, parent), m_pSheets(sheets), m_pLayers(layers), m_feedback(feedback), m_nTarget(target)
{
    // The corners are copied because ComputeFrame needs them again at each change of target, after
    // the constructor has returned.
    for (int k = 0; k < 4; ++k) std::copy(corners[k], corners[k] + 2, m_corners[k]);
    m_params = current;
    // Without confirmed parameters the scale is set to -1, which NewPlanFrame receives in place of
    // a real scale, and the label choices start at the first position and unticked.
    if (pending) {
        m_params.scale = -1.0;
        m_params.labelPosition = 0;
        m_params.upright = 0;
    }
    m_nLabelPosition = m_params.labelPosition;
    m_nUpright = m_params.upright;
}

KxCreateGridDlg::~KxCreateGridDlg() = default;

void KxCreateGridDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kTitle, m_strTitle);
    kxw::DDX_Text(dx, kScale, m_strScale);
    kxw::DDX_Text(dx, kAngle, m_strAngle);
    kxw::DDX_Text(dx, kTextHeight, m_strTextHeight);
    kxw::DDX_CBIndex(dx, kLabelPosition, m_nLabelPosition);
    kxw::DDX_Check(dx, kUpright, m_nUpright);
}

bool KxCreateGridDlg::OnInitDialog()
{
    m_bReady = false;
    // The default texts must be assigned before the settings are loaded; afterwards they would
    // overwrite the kept values.
    m_strTitle = kxo3d::Text(kDefaultTitle);
    m_strLineLayer = kxo3d::Text(kDefaultLineLayer);
    m_strTextLayer = kxo3d::Text(kDefaultTextLayer);
    LoadINI(QStringLiteral("TITLE"), &m_strTitle);
    LoadINI(QStringLiteral("LAYERLINE"), &m_strLineLayer);
    LoadINI(QStringLiteral("LAYERTEXT"), &m_strTextLayer);
    LoadINI(QStringLiteral("TEXTSIZE"), &m_strTextHeight);
    LoadINI(1, QStringLiteral("PlanCheckPlanarity"));
    // A name that GetLayer finds is replaced by the layer's own spelling; a name it does not find
    // stays as loaded.
    for (QString* name : {&m_strLineLayer, &m_strTextLayer})
        if (KxLayer* layer = m_pLayers ? m_pLayers->GetLayer(*name, 0) : nullptr) *name = layer->GetName();
    KxDialog::OnInitDialog();
    if (auto* positions = GetDlgItemAs<kxw::ComboBox>(kLabelPosition))
        for (const QString& item : kxo3d::Text(kPositions).split(u'|')) positions->AddString(item);
    if (auto* targets = GetDlgItemAs<kxw::ComboBox>(kTarget)) {
        // "Neuer Plan" takes entry 0, so sheet n sits at entry n + 1 and target -1 maps to entry
        // 0.
        targets->AddString(kxo3d::Text(kNewPlan));
        for (const QString& name : m_pSheets ? m_pSheets->GetPlanSheetNames() : QStringList()) targets->AddString(name);
        // A target beyond the list falls back to a new plan: with two sheets the list has 3
        // entries, so target 1 (entry 2) stands and target 2 becomes -1.
        if (m_nTarget + 1 >= targets->GetCount()) m_nTarget = -1;
        targets->SetCurSel(m_nTarget + 1);
    }
    // The order matters: ComputeFrame fills the text members, UpdateData puts them into the
    // controls, and the size label then reads the scale back from its control.
    ComputeFrame();
    UpdateData(false);
    UpdateSizeLabel();
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintPreviews(painter); }, false);
    m_bReady = true;
    return true;
}

// Reads the control rather than m_strScale, which is stale while the user types. An empty field
// gives 0, which callers treat as no usable scale.
double KxCreateGridDlg::ScaleTyped() const
{
    const QString text = GetDlgItemText(int(kScale)).trimmed();
    return text.isEmpty() ? 0.0 : GetDouble(text, 0, 0, 1);
}

void KxCreateGridDlg::ComputeFrame()
{
    double sheet[8];
    // The array is filled only when every condition holds, and onSheet guards its later use.
    // Otherwise the target becomes -1, so OnOK also treats the plan as a new one.
    const bool onSheet = m_nTarget >= 0 && m_pSheets && m_pSheets->GetPlanSheetFrame(m_nTarget, sheet);
    if (!onSheet) m_nTarget = -1;
    m_frame = onSheet ? KxO3DGridPlan::SheetFrame(sheet, m_corners)
                      : KxO3DGridPlan::NewPlanFrame(m_corners, m_params.scale);
    if (onSheet) {
        if (auto* targets = GetDlgItemAs<kxw::ComboBox>(kTarget)) m_strTitle = targets->GetLBText(m_nTarget + 1);
    }
    m_strScale = FormatDouble(m_frame.scale, 0);
    // A plan angle of pi / 2 shows as 100.0000 gon.
    m_strAngle = kxw::Format(QStringLiteral("%.4f"), m_frame.planAngle * kxcreategriddlg::kGonPerRadian);
    // An existing sheet brings its own title and scale, so both fields are locked while one is
    // chosen.
    for (const unsigned id : {unsigned(kTitle), unsigned(kScale)})
        if (kxw::Wnd* item = GetDlgItem(int(id))) item->EnableWindow(!onSheet);
}

void KxCreateGridDlg::UpdateSizeLabel()
{
    const double scale = ScaleTyped();
    // Metres times 100 are centimetres, divided by the scale: 25 m at 1:100 gives 25 cm. Without a
    // positive scale both sizes show as 0.
    const double width = scale > 0.0 ? m_frame.worldWidth * 100.0 / scale : 0.0;
    const double height = scale > 0.0 ? m_frame.worldHeight * 100.0 / scale : 0.0;
    SetDlgItemText(int(kSizeLabel), kxw::Format(kxo3d::Text(kSizeFormat), width, height));
}

void KxCreateGridDlg::OnTargetChanged()
{
    auto* targets = GetDlgItemAs<kxw::ComboBox>(kTarget);
    // Choosing the same entry again must stop here, or the scale just typed would be discarded
    // below.
    if (!m_bReady || !targets || targets->GetCurSel() - 1 == m_nTarget) return;
    // Saves what was typed in the other fields, because UpdateData(false) below rewrites all
    // exchanged controls from the members.
    UpdateData(true);
    m_nTarget = targets->GetCurSel() - 1;
    m_params.scale = -1.0;
    // Writing the scale field raises EN_CHANGE; with the flag off that is ignored, and the label
    // is refreshed once at the end.
    m_bReady = false;
    ComputeFrame();
    UpdateData(false);
    m_bReady = true;
    UpdateSizeLabel();
}

void KxCreateGridDlg::OnScaleChanged()
{
    if (m_bReady) UpdateSizeLabel();
}

void KxCreateGridDlg::OnLines()
{
    // The name is passed by address, so the call can replace it; the repaint then shows the
    // current layer through PaintPreviews.
    if (m_pLayers) m_pLayers->UpdateLayer(&m_strLineLayer, 1, m_feedback);
    Invalidate();
}

void KxCreateGridDlg::OnTexts()
{
    if (m_pLayers) m_pLayers->UpdateLayer(&m_strTextLayer, 1, m_feedback);
    Invalidate();
}

void KxCreateGridDlg::PaintPreviews(QPainter& painter)
{
    if (!m_pLayers) return;
    const std::uint32_t background = m_pLayers->GetBkColor();
    m_pLayers->UpdatePreview(&painter, GetRectOf(int(kLinePreview)), background, m_strLineLayer);
    m_pLayers->UpdatePreview(&painter, GetRectOf(int(kTextPreview)), background, m_strTextLayer);
}

void KxCreateGridDlg::OnOK()
{
    if (!UpdateData(true)) return;
    // Checked before anything is written to m_params; the dialog stays open for another target.
    if (!m_frame.covered) {
        m_feedback.Ask(KxO3Ddialog::Module(), kTemplate, kxcreategriddlg::kPicture, 0, kNotCovered);
        return;
    }
    // An existing sheet keeps its frame's scale, whatever its field shows; only a new plan uses
    // the typed one.
    const double scale = m_nTarget >= 0 ? m_frame.scale : ScaleTyped();
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(scale > 0.0)) {
        GotoDlgCtrl(int(kScale), 0);
        return;
    }
    // The plan's size follows the scale typed: the frame's world size at that scale.
    m_params.originEast = m_frame.originEast;
    m_params.originNorth = m_frame.originNorth;
    // The frame is not recomputed while a scale is typed, so the size is derived here: 50 m at
    // 1:250 gives 20 cm.
    m_params.width = m_frame.worldWidth * 100.0 / scale;
    m_params.height = m_frame.worldHeight * 100.0 / scale;
    m_params.planAngle = m_frame.planAngle;
    m_params.scale = scale;
    m_params.gridAngle = KxO3DGridPlan::EdgeAngle(m_corners);
    const QString height = m_strTextHeight.trimmed();
    // An empty height counts as 0, which the dialog offers as "no labels".
    m_params.textHeight = height.isEmpty() ? 0.0 : GetDouble(height, 0, 0, 1);
    m_params.labelPosition = m_nLabelPosition;
    m_params.upright = m_nUpright;
    // Reached only after all checks, so a refused or cancelled dialog leaves the kept settings
    // alone.
    SaveINI(1);
    EndDialog(IDOK);
}
