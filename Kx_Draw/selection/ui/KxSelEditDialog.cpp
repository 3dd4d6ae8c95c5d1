// KxSelEditDialog: template, settings, gathering over the ticked plans, the plan-check reset and the OK of the
// selection property editor.

#include "selection/ui/KxSelEditDialog.h"

#include "elements/KxSymbolElement.h"
#include "framework/ui/KxPropertySheet.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "selection/KxSelEditApply.h"
#include "selection/ui/KxSelEditSheet.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

namespace kxseleditdialog
{
const QString kSection = QStringLiteral("SelEditDialog");
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
} // namespace kxseleditdialog

KXW_REGISTER_RESOURCES(KxSelEditDialog)
{
    using D = KxSelEditDialog;
    using namespace kxw;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(D::kDiffersText), QStringLiteral("Verschieden"));
    // The order is fixed by KindName: seven plural names for kinds 1 to 7, then the seven singular
    // ones in the same order. A new kind needs an entry in both halves and new limits there.
    r.AddString(module, int(D::kKindNames),
                QStringLiteral("Polylinien|Symbole (Punkte)|Textelemente|Gefüllte Flächen|Bilder|WMS|Böschungen|"
                               "Polylinie|Symbol (Punkt)|Textelement|Gefüllte Fläche|Bild|WMS|Böschung"));
    r.AddString(module, int(D::kCountText), QStringLiteral("%Id Zeichenelemente"));
    r.AddString(module, int(D::kTypeText), QStringLiteral("Typ '%s'"));
    r.AddString(module, int(D::kPlansChangedText),
                QStringLiteral("Durch Änderung der Planauswahl haben sich die Eigenschaften aller ausgewählten "
                               "Elemente geändert. Ihre Einstellungen, die Sie bisher gemacht haben, gehen somit "
                               "verloren."));
    r.AddDialog(module, Dlg(D::kTemplateId, u"Eigenschaften ändern")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(305, 195)
                            .label(D::kHeader, u"")
                            .at(5, 5, 105, 18)
                            .label(KxDrawMultiDialog::kPlanList, u"Plans")
                            .at(5, 28, 105, 140)
                            .label(KxDrawMultiDialog::kPlanCount, u"")
                            .at(5, 173, 100, 8)
                            .group(D::kSheetFrame, u"")
                            .at(115, 5, 190, 171)
                            .end()
                            .progress(D::kProgress)
                            .at(115, 176, 123, 14)
                            .defButton(IDOK, u"OK")
                            .at(248, 176, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(185, 176, 50, 14));
}

KXW_MAP(KxSelEditDialog, KxDrawMultiDialog).on(kxm::ListCheck, &KxSelEditDialog::OnPlanCheckChanged);

QString KxSelEditDialog::DiffersText()
{
    return kxw::LoadString(kDiffersText);
}

QString KxSelEditDialog::KindName(int kind, bool singular)
{
    // The mixed value is handled before the range check, which would otherwise be free to turn it
    // into an empty name.
    if (kind == KxSelEditProperties::kMixed) return DiffersText();
    if (kind < 1 || kind > 7) return QString();
    // Kind 2 reads part 1, "Symbole (Punkte)", and in the singular part 8, "Symbol (Punkt)".
    const int part = singular ? kind + 6 : kind - 1;
    return kxw::LoadString(kKindNames).section(u'|', part, part);
}

// The page sheet and the settings must exist before Create, because OnInitDialog fills the sheet
// and opens the page stored in m_nPage.
KxSelEditDialog::KxSelEditDialog(kxw::Wnd* view, KxDrawSheet* sheet)
    : KxDrawMultiDialog(view, sheet, kTemplateId), m_pPropSheet(std::make_unique<KxSelEditSheet>())
{
    m_pDrawData = GetData();
    LoadSettings();
    Create(kTemplateId, view);
}

// Defined here and not inline, since destroying the owned page sheet needs its complete type.
KxSelEditDialog::~KxSelEditDialog() = default;

// Returns null without a sheet or when the window could not be made; in the second case the
// unique_ptr destroys the half-made dialog. On success the caller owns it.
std::unique_ptr<KxSelEditDialog> KxSelEditDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    auto dialog = std::make_unique<KxSelEditDialog>(view, sheet);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

void KxSelEditDialog::LoadSettings()
{
    KxDialog::LoadINI(QStringLiteral("PAGE"), &m_nPage);
    KxDialog::LoadINI(QStringLiteral("LAYER"), &m_bTakeLayer);
    KxDialog::LoadINI(QStringLiteral("COLOR"), &m_bTakeColor);
    KxDialog::LoadINI(QStringLiteral("WEIGHT"), &m_bTakeWeight);
    LoadINI(1, kxseleditdialog::kSection);
    // Whatever number was stored, only the two known pages can result: anything but the source
    // page becomes the manual page.
    if (m_nPage != KxSelEditSheet::kSource) m_nPage = KxSelEditSheet::kManual;
}

// ---- The selection's properties -----------------------------------------------------------------------------------

int KxSelEditDialog::DetectElType()
{
    return KxSelEditProperties::DetectElType(CheckedSheets());
}

// Besides filling `props` this refreshes m_nElements, which OnOK later passes to the run.
// OnInitDialog calls it before the base class has initialised, hence the test for the plan list.
void KxSelEditDialog::CollectProperties(SELPROPS& props)
{
    props = KxSelEditProperties::CollectProperties(CheckedSheets(), m_bPlanCor != 0, &m_nElements);
    if (m_pPlanList) m_pPlanList->Invalidate();
}

int KxSelEditDialog::SameProperties(const SELPROPS& a, const SELPROPS& b)
{
    return KxSelEditProperties::SameProperties(a, b);
}

void KxSelEditDialog::SetProperties(const SELPROPS& props)
{
    // The kind is kept in the dialog as well, for the header text and for the comparison in
    // OnPlanCheckChanged.
    m_nKind = props.kind;
    m_pPropSheet->Manual().SetValues(props);
}

// Sums over the ticked plans only. Five selected elements of kind 1 give "5 Zeichenelemente" and
// below it "Typ 'Polylinien'"; the plural is used even for a single element.
void KxSelEditDialog::ShowSelectionInfo()
{
    std::int64_t count = 0;
    for (KxDrawSheet* sheet : CheckedSheets())
        count += sheet->GetSelectedCount(nullptr, 1, kDrawWMS);
    const QString kind = m_nKind == KxSelEditProperties::kNoKind ? QString() : KindName(m_nKind, false);
    SetDlgItemText(kHeader, kxw::Format(kxw::LoadString(kCountText), count) + QStringLiteral("\n") +
                                kxw::Format(kxw::LoadString(kTypeText), kind));
}

double KxSelEditDialog::CurrentPlanAngle() const
{
    return m_pSheet ? KxSelEditProperties::PlanAngle(*m_pSheet, m_bPlanCor != 0) : 0.0;
}

// A plan qualifies with at least one selected element, counted as in the header text. `mark` may
// be null and is left untouched when the plan is refused.
int KxSelEditDialog::CanProcessSheet(KxDrawSheet* sheet, int* mark)
{
    if (!sheet || sheet->GetSelectedCount(nullptr, 1, kDrawWMS) < 1) return 0;
    if (mark) *mark = 1;
    return 1;
}

// ---- Window ---------------------------------------------------------------------------------------------------------

bool KxSelEditDialog::OnInitDialog()
{
    SELPROPS props;
    // Gathered before the base class and the pages are set up, so the manual page already holds
    // the selection's values when its window is made.
    CollectProperties(props);
    SetProperties(props);
    m_pPropSheet->SetOwner(this);
    if (!KxDrawMultiDialog::OnInitDialog()) return false;
    if (KxPropertySheet::CreateEmbeddedSheet(this, m_pPropSheet.get(), kxw::ws::Child | kxw::ws::Visible, 0)) {
        KxPropertySheet::PositionEmbeddedSheet(this, m_pPropSheet.get(), unsigned(kSheetFrame));
        // The frame only marks the place of the embedded sheet and is hidden once the sheet has
        // been positioned on it.
        if (kxw::Wnd* frame = GetDlgItem(kSheetFrame)) frame->ShowWindow(kxm::SW_HIDE);
    }
    m_pPropSheet->SetActivePageNo(m_nPage);
    ShowSelectionInfo();
    // Both controls overlap in the template; OnOK shows the progress bar when a run starts.
    for (int id : {int(IDCANCEL), kProgress})
        if (kxw::Wnd* w = GetDlgItem(id)) w->ShowWindow(kxm::SW_HIDE);
    // Runs the check handler once as if a tick had changed. The 1 matters: a wParam divisible by
    // 10 would return before the gathering.
    if (m_pPlanList) OnPlanCheckChanged(1, m_pPlanList->GetSafeHwnd().toLParam());
    // Cleared last, so nothing done while the pages were filled counts as a user's change; OnOK
    // treats an unmodified dialog as cancelled.
    m_bModified = 0;
    return true;
}

void KxSelEditDialog::OnPlanCheckChanged(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_nInitialised) return;
    // Taken before the base class handles the new ticks. It holds what the manual page shows now,
    // including the user's edits, with the kind added from the dialog.
    SELPROPS snapshot = m_pPropSheet->Manual().Values();
    snapshot.kind = m_nKind;
    KxDrawMultiDialog::OnPlanCheckChanged(wParam, lParam);
    // For 0, 10 or 20 only the base class handling is wanted; 1 or 11 goes on to gather the
    // properties again.
    if (wParam % 10 == 0) return;
    SELPROPS gathered;
    CollectProperties(gathered);
    if (!SameProperties(snapshot, gathered)) {
        // The answer is not used: the message only tells the user that the edits are lost, and it
        // is skipped when there are none.
        if (m_bModified) Feedback().Ask(Module(), 0, kQuestionPicture, 0, kPlansChangedText);
        m_bModified = 0;
        SetProperties(gathered);
        m_pPropSheet->Source().Reset();
    }
    ShowSelectionInfo();
}

void KxSelEditDialog::ChangeSheet(KxDrawSheet* sheet)
{
    KxDrawMultiDialog::ChangeSheet(sheet);
}

void KxSelEditDialog::CatchCoords(double x, double y, double, int flags, const QString*, double, tagDRAWDESC* element)
{
    // Clicks in the plan matter only to the source page, where they choose the element to copy
    // from.
    if (m_pPropSheet->GetActivePageNo() != KxSelEditSheet::kSource) return;
    m_pPropSheet->Source().CatchCoords(x, y, flags, element);
}

void KxSelEditDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                           const QRegion* clip)
{
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    const tagDRAWDESC* source = m_pPropSheet->Source().Source().element;
    // The chosen source element is drawn over the plan whichever page is open. The cast is needed
    // because DrawElement takes a non-const pointer.
    if (source && dc) DrawElement(const_cast<tagDRAWDESC*>(source), dc, view, origin, colour, clip);
}

void KxSelEditDialog::OnCancel()
{
    KxDrawMultiDialog::OnCancel();
}

// ---- OK
// ---------------------------------------------------------------------------------------------------------------

KxSelEditRequest KxSelEditDialog::BuildRequest() const
{
    KxSelEditRequest request;
    request.page = m_pPropSheet->GetActivePageNo();
    request.planCoordinates = m_bPlanCor != 0;
    KxSelEditPage1& manual = m_pPropSheet->Manual();
    KxSelEditPage2& source = m_pPropSheet->Source();
    request.manual = manual.Values();
    request.gradient1 = manual.Gradient1();
    request.gradient2 = manual.Gradient2();
    request.source = source.Source();
    request.takeLayer = m_bTakeLayer != 0;
    request.takeColor = m_bTakeColor != 0;
    request.takeWeight = m_bTakeWeight != 0;
    // Both pages' values are copied, but the rows come from the active page alone and so decide
    // which properties are applied.
    request.rows = request.page == KxSelEditSheet::kSource ? source.CheckedRows() : manual.AppliedRows();
    return request;
}

void KxSelEditDialog::ShowProgress(int percent)
{
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(percent);
}

bool KxSelEditDialog::CheckLayerOn(KxDrawSheet& sheet)
{
    // CheckLayerIsOn has no parameters and works on the members, so sheet and layer are put there
    // first. This moves m_pSheet through the plans during a run, and OnOK sets it back.
    m_pSheet = &sheet;
    m_pLayer = m_pPropSheet->Manual().Values().layer;
    return CheckLayerIsOn() != 0;
}

void KxSelEditDialog::OnOK()
{
    const int page = m_pPropSheet->GetActivePageNo();
    // Input the source page cannot take over keeps the dialog open, before anything is changed.
    if (page == KxSelEditSheet::kSource && !m_pPropSheet->Source().UpdateData(true)) return;
    if (!m_bModified) {
        OnCancel();
        return;
    }
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) {
        bar->SetRange(0, 100);
        bar->SetPos(0);
        bar->ShowWindow(kxm::SW_SHOW);
    }
    // Built once before the run, so every plan gets the same values.
    const KxSelEditRequest request = BuildRequest();
    // One id for all ticked plans ties their undo records together, which lets a single undo cover
    // the whole change.
    const std::uint64_t undoId = GetUndoGroupID();
    const std::vector<KxDrawSheet*> sheets = CheckedSheets();
    if (sheets.empty()) {
        Feedback().Ask(Module(), 0, kxseleditdialog::kNothingDonePicture, 0, kxseleditdialog::kNothingDoneText);
        return;
    }
    // Saved because the layer check passed to Run redirects m_pSheet to the plan in work.
    KxDrawSheet* current = m_pSheet;
    const KxSelEditOutcome outcome = KxSelEditApply(request).Run(
        sheets, undoId, m_nElements, Feedback(), [this](KxDrawSheet& sheet) { return CheckLayerOn(sheet); },
        [this](int percent) { ShowProgress(percent); });
    m_pSheet = current;
    // One changed element is enough for success, even if others were locked. The page is
    // remembered only in this case; all the exits below leave the dialog open for another try.
    if (outcome.changed > 0) {
        m_nPage = page;
        FinishDone();
        return;
    }
    // A refused run ends without a further message here.
    if (outcome.refused) return;
    if (outcome.locked > 0)
        Feedback().Ask(Module(), 0, kWarningPicture, 0, QStringLiteral("%s"), KxSymbolElement::LockedText());
    else
        Feedback().Ask(Module(), 0, kxseleditdialog::kNothingDonePicture, 0, kxseleditdialog::kNothingDoneText);
}
