// KxAreaToLineDialog: template, settings and the commit of the area outline task.

#include "elements/ui/KxAreaToLineDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxAreaOutlines.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <vector>

namespace kxareatolinedialog
{
const QString kSection = QStringLiteral("AreaToLineDialog");
constexpr unsigned kAreaKind = 4;
constexpr int kImportMode = 1;
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
} // namespace kxareatolinedialog

KXW_REGISTER_RESOURCES(KxAreaToLineDialog)
{
    using namespace kxw::tpl;
    using D = KxAreaToLineDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The "%Id" is plain text here, not a printf format: OnInitDialog replaces exactly these
    // characters with the count, so a changed text must keep them.
    r.AddString(module, int(D::kCountString), QString::fromUtf8("%Id Flächenelemente"));
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Flächenumringe extrahieren")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(200, 122)
                            .label(D::kCountText, u"")
                            .at(7, 7, 186, 8)
                            .group(-1, u"Polylinien")
                            .at(7, 20, 186, 38)
                            .radio(D::kReplaceRadio, u"&Ersetzen die Flächen", Group)
                            .at(14, 31, 170, 10)
                            .radio(D::kAddRadio, u"&Werden zusätzlich erstellt")
                            .at(14, 44, 170, 10)
                            .end()
                            .label(11961, u"&Layer")
                            .at(7, 66, 40, 8)
                            .dropList(KxDrawDialog::kLayerBox)
                            .at(50, 64, 100, 100)
                            .label(D::kLayerBar, u"Bar", Hidden)
                            .at(154, 64, 40, 12)
                            .button(KxDrawDialog::kStyleButton, u"&Stift...")
                            .at(7, 82, 40, 14)
                            .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                            .at(50, 82, 100, 14)
                            .defButton(IDOK, u"OK")
                            .at(90, 102, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(144, 102, 50, 14));
}

KXW_MAP(KxAreaToLineDialog, KxDrawDialog)
    .onCommand(KxDrawDialog::kStyleButton, &KxAreaToLineDialog::OnStyleButton)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxAreaToLineDialog::OnLayerChanged);

KxAreaToLineDialog::KxAreaToLineDialog(kxw::Wnd* view, KxDrawSheet* sheet) : KxDrawDialog(kTemplateId, view)
{
    using namespace kxareatolinedialog;
    SetSheet(sheet);
    m_bOfferOrig = 1;
    m_nImportKind = kImportMode;
    KxDialog::LoadINI(QStringLiteral("COLORBYPARENT"), &m_bColorFromOrig);
    KxDialog::LoadINI(QStringLiteral("WEIGHTBYPARENT"), &m_bWeightFromOrig);
    KxDialog::LoadINI(QStringLiteral("STYLEBYPARENT"), &m_bLineTypeFromOrig);
    KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
    // The name starts as that of the current line type, or empty without one, before the setting
    // is read into the same string.
    m_strLineType = m_pLineType ? m_pLineType->GetName() : QString();
    KxDialog::LoadINI(QStringLiteral("STYLE"), &m_strLineType);
    LoadINI(1, kSection);
    // The filters are cleared and then narrowed to areas before FirstFit runs; the count shown in
    // OnInitDialog and the loop in OnOK walk the same filtered selection.
    ResetFilters();
    SubSelect(kAreaKind);
    if (tagDRAWDESC* first = FirstFit()) {
        const std::uint32_t pen = m_nPen;
        // If colour or weight is to come from the areas, the first fitting area supplies the
        // attributes the dialog starts with; with both switched off the pen read from the settings
        // stays.
        if (m_bColorFromOrig || m_bWeightFromOrig)
            GetAttributesOf(first);
        else
            m_nPen = pen;
    }
    // Looked up after the attributes of the first area were taken, so a line type named in
    // m_strLineType has the last word. An empty name leaves m_pLineType as it is.
    if (!m_strLineType.isEmpty())
        if (KxLineTypes* types = KxCoreServices::Get().GetLineTypes())
            m_pLineType = types->GetLineType(m_strLineType, 0);
    SetLayerFromSelected();
    // The window comes last because OnInitDialog relies on the sheet, the filters and m_pLayer
    // prepared above.
    Create(kTemplateId, view);
}

KxAreaToLineDialog::~KxAreaToLineDialog() = default;

std::unique_ptr<KxDrawDialogLink> KxAreaToLineDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    // Checked before the dialog is constructed, so without a selected area no window is created
    // and no settings are read.
    if (!sheet || !sheet->HasSelType(kDrawArea)) return nullptr;
    auto task = std::make_unique<KxAreaToLineDialog>(view, sheet);
    // The constructor cannot report that the window failed, so its handle is tested here; on
    // failure the unique_ptr destroys the task.
    if (!task->GetSafeHwnd()) return nullptr;
    // Only the address is kept, so the feedback object must outlive the task. During construction
    // Feedback() still answers with the default one.
    task->SetFeedback(&feedback);
    task->SetTaskID(kTaskId);
    return task;
}

KxFeedback& KxAreaToLineDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxAreaToLineDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    SetDlgItemText(int(kCountText),
                   kxw::StringTable::Load(kCountString).replace(QStringLiteral("%Id"), QString::number(GetFitCount())));
    FillLayerBox(kLayerBox, 1);
    // The layer was set from the selection in the constructor; the box must be filled first, or
    // there would be no entry to select.
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    UpdateData(false);
    return true;
}

void KxAreaToLineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    // The value is the position of the button within its group: 0 for the replace radio, 1 for the
    // add radio. Reordering the two in the template would swap the meaning of m_nAdd.
    kxw::DDX_Radio(dx, int(kReplaceRadio), m_nAdd);
}

void KxAreaToLineDialog::OnStyleButton()
{
    OnStyle();
}

void KxAreaToLineDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                     tagDRAWDESC* element)
{
    KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
}

void KxAreaToLineDialog::OnOK()
{
    using namespace kxareatolinedialog;
    // The fields are read before the layer check, so that the check sees the current input. A
    // failure of either leaves the dialog open with nothing changed.
    if (!UpdateData(true) || !CheckLayerIsOn()) return;
    // The lock matters here only for replacing, where the areas themselves are edited; with m_nAdd
    // 1 this check is skipped.
    if (!m_nAdd && !CheckLayerLock()) return;
    // The areas are collected before anything is edited, because replacing them would change the
    // selection that FirstFit and NextFit are walking through.
    std::vector<tagDRAWDESC*> areas;
    StartFiltering();
    for (tagDRAWDESC* e = FirstFit(); e; e = NextFit())
        areas.push_back(e);
    // The selection may have changed since the task was started, so it can be empty now; the
    // message is shown and the dialog stays open for another try.
    if (areas.empty()) {
        Feedback().Ask(QStringLiteral("DrawEdit"), 0, kNothingDonePicture, 0, kNothingDoneText);
        return;
    }
    // Determined once before the run and captured by value, so it stays the same for all lines
    // while the sheet is being changed.
    const bool various = IsVariousLayer() != 0;
    const auto attributes = [this, various](tagDRAWDESC* line, const tagDRAWDESC* area) {
        SetAttributesTo(line, area);
        // Must follow SetAttributesTo, so that the layer of the line's own area prevails: with
        // areas on layers A and B, their outlines stay on A and B.
        if (various) line->pLayer = area->pLayer;
    };
    // A negative result ends the commit here: the settings are not saved and the dialog stays
    // open. Zero counts as done.
    if (KxAreaOutlines::Run(*m_pSheet, areas, m_nAdd == 0, attributes, Feedback()) < 0) return;
    // The pen dialog may have changed the line type pointer; the name is brought up to date before
    // the settings are saved, since STYLE is kept as a name.
    m_strLineType = m_pLineType ? m_pLineType->GetName() : QString();
    EndTask();
    SaveINI(1);
    KxDrawDialog::OnOK();
}
