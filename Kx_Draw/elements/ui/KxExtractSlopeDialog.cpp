// KxExtractSlopeDialog: template, settings, preview and commit of the slope line extraction.

#include "elements/ui/KxExtractSlopeDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSlopeExtraction.h"
#include "engine/KxImportedProperties.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

namespace kxextractslopedialog
{
// The LoadINI calls in OnInitDialog first receive the addresses of the single settings and then
// this section name. The three check boxes are not among the keys, so they start cleared each
// time.
const QString kSection = QStringLiteral("DrawEditDialog");
/// The property take-over shows the properties of polylines.
constexpr int kImportLines = 1;
} // namespace kxextractslopedialog

KXW_REGISTER_RESOURCES(KxExtractSlopeDialog)
{
    using namespace kxw::tpl;
    using D = KxExtractSlopeDialog;
    // The count label is empty here because CollectSlopes writes its text, and it also replaces
    // the caption of the delete box. The hidden label "Bar" is a placeholder whose id goes to
    // InitLayerBarCtrl.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(D::kTemplateId, u"Böschungslinien extrahieren")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(180, 150)
                                                     .label(11959, u"Ausgewählt:")
                                                     .label(D::kCountText, u"")
                                                     .check(D::kEdgesCheck, u"&Ober-/Unterkante extrahieren")
                                                     .check(D::kStrokesCheck, u"&Schraffen extrahieren")
                                                     .label(12015, u"&Layer")
                                                     .dropList(KxDrawDialog::kLayerBox)
                                                     .label(D::kLayerBar, u"Bar", Hidden)
                                                     .button(KxDrawDialog::kStyleButton, u"&Stift...")
                                                     .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                                                     .check(D::kDeleteCheck, u"&Böschungselement löschen")
                                                     .defButton(IDOK, u"OK"));
}

// All three boxes share one handler because each of them changes what has to be read back from the
// dialog. The delete box on its own has no influence on whether OK is available.
KXW_MAP(KxExtractSlopeDialog, KxDrawDialog)
    .onCommand(KxExtractSlopeDialog::kEdgesCheck, &KxExtractSlopeDialog::OnChecksChanged)
    .onCommand(KxExtractSlopeDialog::kStrokesCheck, &KxExtractSlopeDialog::OnChecksChanged)
    .onCommand(KxExtractSlopeDialog::kDeleteCheck, &KxExtractSlopeDialog::OnChecksChanged)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxExtractSlopeDialog::OnLayerBoxChanged);

KxExtractSlopeDialog::KxExtractSlopeDialog(kxw::Wnd* view, KxDrawSheet* sheet) : KxDrawDialog(kTemplateId, view)
{
    // The sheet and the take-over kind must be set before Create, because setting up the window
    // runs CollectSlopes, SubSelect and the layer functions, which work on the sheet.
    SetSheet(sheet);
    m_nImportKind = kxextractslopedialog::kImportLines;
    Create(kTemplateId, view);
}

KxExtractSlopeDialog::~KxExtractSlopeDialog() = default;

// Returns null for a missing sheet, for a selection without slopes and for a window that could not
// be made. In the last case the half-built dialog is destroyed by its unique_ptr. Otherwise the
// caller owns the running task.
std::unique_ptr<KxExtractSlopeDialog> KxExtractSlopeDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet,
                                                                  KxFeedback& feedback)
{
    if (!sheet || KxSlopeExtraction::SelectedSlopes(*sheet).empty()) return nullptr;
    auto dialog = std::make_unique<KxExtractSlopeDialog>(view, sheet);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

// Falls back to the default feedback while no pointer has been set. This covers the time inside
// the constructor, since Start can call SetFeedback only afterwards.
KxFeedback& KxExtractSlopeDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxExtractSlopeDialog::OnInitDialog()
{
    // Defaults come before the LoadINI calls, which are given the addresses of the same variables.
    // "Von Original" is thus preset for colour, weight and line type.
    m_bOfferOrig = 1;
    m_bColorFromOrig = m_bWeightFromOrig = m_bLineTypeFromOrig = 1;
    m_strLineType = m_pLineType ? m_pLineType->GetName() : QString();
    KxDialog::LoadINI(QStringLiteral("COLORBYPARENT"), &m_bColorFromOrig);
    KxDialog::LoadINI(QStringLiteral("WEIGHTBYPARENT"), &m_bWeightFromOrig);
    KxDialog::LoadINI(QStringLiteral("STYLEBYPARENT"), &m_bLineTypeFromOrig);
    KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
    KxDialog::LoadINI(QStringLiteral("STYLE"), &m_strLineType);
    LoadINI(1, kxextractslopedialog::kSection);
    // The settings hold the line type by name, so the object is looked up only after the section
    // has been read. With an empty name or without a line type list, m_pLineType keeps its former
    // value.
    if (!m_strLineType.isEmpty())
        if (KxLineTypes* types = KxCoreServices::Get().GetLineTypes())
            m_pLineType = types->GetLineType(m_strLineType, 0);
    m_bEdges = m_bStrokes = m_bDelete = 0;
    // A failure of the base class ends the start before any control of this dialog is touched.
    if (!KxDrawDialog::OnInitDialog()) return false;
    CollectSlopes();
    SubSelect(kDrawSlope);
    SetLayerFromSelected();
    FillLayerBox(kLayerBox, 1);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    UpdateData(false);
    // Until this point OnChecksChanged returns at once, so filling the controls cannot trigger a
    // read of a half-built dialog. The flag must be set before the call below, which gives OK its
    // first state: disabled, because no box is ticked yet.
    m_bActive = true;
    OnChecksChanged();
    InitDraw(0);
    return true;
}

// Refreshes m_slopes and both texts that depend on their number. The pointers refer to elements of
// the sheet and are not owned here. Without a sheet the list is empty and the texts are made for
// 0.
void KxExtractSlopeDialog::CollectSlopes()
{
    m_slopes = m_pSheet ? KxSlopeExtraction::SelectedSlopes(*m_pSheet) : std::vector<tagDRAWDESC*>();
    const auto count = static_cast<std::int64_t>(m_slopes.size());
    SetDlgItemText(kCountText, KxSlopeExtraction::CountText(count));
    SetDlgItemText(kDeleteCheck, KxSlopeExtraction::DeleteText(count));
}

void KxExtractSlopeDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kEdgesCheck, m_bEdges);
    kxw::DDX_Check(dx, kStrokesCheck, m_bStrokes);
    kxw::DDX_Check(dx, kDeleteCheck, m_bDelete);
}

// Reads the boxes into the members and then sets OK from them. Strokes alone enable it, while
// ticking only the delete box leaves it disabled. A failed UpdateData leaves both OK and the
// preview as they were.
void KxExtractSlopeDialog::OnChecksChanged()
{
    if (!m_bActive || !UpdateData(true)) return;
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_bEdges || m_bStrokes);
    NotifyChanged(0, nullptr);
}

void KxExtractSlopeDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    if (key == KxImportedProperties::kLineTypeKey) TakeLineType(source.m_pSrcLineType);
}

// The base class takes over the chosen layer first, so that the lines built after the notification
// already use it.
void KxExtractSlopeDialog::OnLayerBoxChanged()
{
    OnLayerChanged();
    NotifyChanged(0, nullptr);
}

// Makes new line elements from m_slopes on every call. The caller becomes responsible for them:
// Draw frees each one after drawing, OnOK hands them to Commit.
std::vector<tagDRAWDESC*> KxExtractSlopeDialog::BuildLines()
{
    const bool various = IsVariousLayer();
    return KxSlopeExtraction::BuildLines(m_slopes, m_bEdges != 0, m_bStrokes != 0,
                                         [this, various](tagDRAWDESC* line, const tagDRAWDESC* slope) {
                                             // The slope is passed as the source of the attributes
                                             // that are set to come from the original. The layer
                                             // is assigned afterwards, so that for various layers
                                             // the slope's own layer has the last word.
                                             SetAttributesTo(line, slope);
                                             if (various) line->pLayer = slope->pLayer;
                                         });
}

void KxExtractSlopeDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                       tagDRAWDESC* element)
{
    // Clicks serve only the take-over child.
    if (GetImportDialog()) KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
}

void KxExtractSlopeDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                                const QRegion* clip)
{
    // The preview keeps no lines between two paints. They are built anew from the current settings
    // each time, so a changed box or layer needs only a repaint.
    for (tagDRAWDESC* line : BuildLines()) {
        DrawElement(line, dc, view, origin, colour, clip);
        KxDrawBase::FreeElement(line);
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

void KxExtractSlopeDialog::OnOK()
{
    // UpdateData comes before BuildLines because the latter reads the check boxes from the
    // members. If any of these conditions fails, the dialog stays open and the sheet is unchanged.
    if (!m_pSheet || !CheckLayerIsOn() || !UpdateData(true)) return;
    // The slopes are collected again so that the commit works on the selection as it stands now,
    // not as it was when the dialog opened.
    CollectSlopes();
    // A result of 0 leaves the task running and skips the saving of the settings, so the user can
    // change the choice and press OK again.
    if (KxSlopeExtraction::Commit(*m_pSheet, m_slopes, BuildLines(), m_bDelete != 0, Feedback()) == 0) return;
    EndTask();
    SaveINI(1);
    KxDrawDialog::OnOK();
}

void KxExtractSlopeDialog::OnCancel()
{
    // Cancelling stores the settings just as OK does, so a pen chosen here is offered again next
    // time.
    SaveINI(1);
    KxDrawDialog::OnCancel();
}
