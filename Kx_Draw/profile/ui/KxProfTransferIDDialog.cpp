// KxProfTransferIDDialog: template, plan list and the id written into the ticked plans.

#include "profile/ui/KxProfTransferIDDialog.h"

#include "api/KxProfileSet.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawDocViews.h"
#include "engine/ui/KxSheetView.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QRect>
#include <QWidget>

namespace kxproftransferid
{
// Copies the plan id of one source sheet into the cross-section plans ticked in a list. The source
// is fixed in the constructor, and FillPlanList offers the other sheets that qualify, each row
// carrying its sheet's address as key. OnOK first lets TwiceTicked look for repeated names, and
// only when there are none does it turn the keys back into sheets and write the id. Because the
// task is modeless, the document is asked about each sheet again at that moment. The window size
// is kept in the settings on OK.
const QString kSection = QStringLiteral("ProfTransferIDDialogSize");
QString Module()
{
    return QStringLiteral("DrawProf");
}
/// The smallest size of the window (dialog units).
constexpr int kMinWidth = 130;
constexpr int kMinHeight = 150;
constexpr unsigned kNameColumnSort = 2;
constexpr unsigned kIdColumnSort = 3;
} // namespace kxproftransferid

KXW_REGISTER_RESOURCES(KxProfTransferIDDialog)
{
    using D = KxProfTransferIDDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kTitlesText, QStringLiteral("Planname  |ID"));
    // The %s takes the list built by TwiceTicked, one name per line, which is why it follows a
    // blank line.
    r.AddString(module, D::kTwiceText,
                QString::fromUtf8("Folgende Pläne wurden mehr als einmal selektiert. Bitte wählen Sie jeweils nur "
                                  "einen aus:\n\n%s"));
    r.AddDialog(module, kxw::Dlg(D::kDialogId, u"Plan-ID übertragen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(160, 192)
                            .label(-1, u"Quellplan:")
                            .at(7, 7, 40, 8)
                            .label(int(D::kSourceText), u"")
                            .at(50, 7, 103, 8)
                            .label(int(D::kListPlaceholder), u"Liste")
                            .at(7, 20, 146, 146)
                            .defButton(IDOK, u"OK")
                            .at(47, 172, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(103, 172, 50, 14));
}

KXW_MAP(KxProfTransferIDDialog, KxDrawDialog);

KxProfTransferIDDialog::KxProfTransferIDDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxDrawDoc* doc)
    : KxDrawDialog(kDialogId, parent), m_pDoc(doc)
{
    SetSheet(sheet);
    // Index -1 asks the document for its current sheet; the sheet passed in serves only without a
    // document. The source stays the same if another plan is shown later.
    m_pSource = doc ? doc->GetSheet(-1) : sheet;
    // Comes last, so that the document and the source are already set when the window is built and
    // the list is filled from them.
    Create(kDialogId, parent);
}

KxProfTransferIDDialog::~KxProfTransferIDDialog()
{
    // The list's window is taken down here, while the dialog that is its parent still exists; the
    // base destructor runs only afterwards.
    if (m_pList) m_pList->DestroyWindow();
    m_pList.reset();
}

std::unique_ptr<KxProfTransferIDDialog> KxProfTransferIDDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet,
                                                                     KxDrawDoc* doc, KxFeedback& feedback)
{
    if (!doc || !sheet) return nullptr;
    auto dialog = std::make_unique<KxProfTransferIDDialog>(view, sheet, doc);
    dialog->m_pFeedback = &feedback;
    dialog->SetTaskID(kTaskId);
    // A constructor cannot return a failure, so the window handle is what tells whether Create
    // worked. On null the unique_ptr deletes the half-made dialog.
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

KxFeedback& KxProfTransferIDDialog::Feedback() const
{
    // The feedback is set only after the constructor has returned, so messages before that go to
    // the default one.
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

void KxProfTransferIDDialog::CatchCoords(double, double, double, int, const QString*, double, tagDRAWDESC*) {}

// ---- Start --------------------------------------------------------------------------------------------------------

void KxProfTransferIDDialog::AddBands()
{
    const int top = AddResizingBand(0);
    AddResizingCtrl(top, static_cast<unsigned>(-1), 0);
    AddResizingCtrl(top, kSourceText, 2);
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kListPlaceholder, 2);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, IDOK, 0);
    AddResizingCtrl(bottom, IDCANCEL, 0);
}

bool KxProfTransferIDDialog::OnInitDialog()
{
    using namespace kxproftransferid;
    const QRect window = GetClientRect();
    m_nWidth = window.width();
    m_nHeight = window.height();
    // The template's own size stands in the members first, as the default. The two calls with an
    // address tie the members to their keys; SaveINI in OnOK names no values and relies on this.
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, kSection);
    AddBands();
    KxDrawDialog::OnInitDialog();
    // The limits are in dialog units and depend on the font, so they are converted to pixels
    // before Qt gets them.
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size());
    SetSize(m_nWidth, m_nHeight);
    KxProfileSet* source = m_pSource ? m_pSource->GetProfileSet() : nullptr;
    // A source without a profile set is shown with ID 0.
    if (m_pSource)
        SetDlgItemText(kSourceText, m_pSource->GetName() +
                                        QString::asprintf("  ( ID: %d )", source ? source->GetID() : 0));
    auto list = std::make_unique<KxListCtrl>();
    // The list is moved into m_pList only after it has been created, so the other methods see
    // either a working list or null.
    if (!list->Create(kListPlaceholder, this, nullptr)) return false;
    m_pList = std::move(list);
    m_pList->SetTitle(kTitlesText, 1.0);
    m_pList->SetSortModus(0, kNameColumnSort, 1);
    m_pList->SetSortModus(1, kIdColumnSort, 1);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(1, 0);
    FillPlanList();
    return true;
}

void KxProfTransferIDDialog::FillPlanList()
{
    if (!m_pList || !m_pSource || !m_pDoc) return;
    const int count = m_pDoc->GetSheetCount(-1);
    for (int i = 0; i < count; ++i) {
        KxDrawSheet* sheet = m_pDoc->GetSheet(i);
        // Only sheets with a profile and of the cross-section type qualify, and never the source
        // itself.
        if (!sheet || sheet == m_pSource || !sheet->HasProfile() || sheet->GetType() != kSheetCrossSection) continue;
        // Another sheet with the source's name is left out too, so no row can carry the name shown
        // as the source.
        if (sheet->GetName() == m_pSource->GetName()) continue;
        KxProfileSet* set = sheet->GetProfileSet();
        if (!set || set->GetType() != KxProfileSet::kCrossSections) continue;
        // The bar parts the columns: "Plan A|12" shows the name and the id. The sheet's address is
        // stored as the row's key, so sorting the list does not break the link to the sheet.
        m_pList->InsertItem(m_pList->GetItemCount(), QStringLiteral("%1|%2").arg(sheet->GetName()).arg(set->GetID()),
                            reinterpret_cast<std::uint64_t>(sheet), 1);
    }
}

// ---- OK -----------------------------------------------------------------------------------------------------------

QString KxProfTransferIDDialog::TwiceTicked()
{
    QString text;
    if (!m_pList) return text;
    const int rows = m_pList->GetItemCount();
    for (int i = 0; i < rows; ++i) {
        if (!m_pList->GetCheck(i)) continue;
        const QString name = m_pList->GetItemText(i, 0);
        // Each pair of ticked rows is compared once, by the text of the name column. Two ticked
        // rows "A" give one line, three give three, because the second row also meets the third.
        for (int j = i + 1; j < rows; ++j)
            if (m_pList->GetCheck(j) && m_pList->GetItemText(j, 0) == name) text += name + u'\n';
    }
    return text;
}

void KxProfTransferIDDialog::OnOK()
{
    using namespace kxproftransferid;
    const QString twice = TwiceTicked();
    // The check comes before any id is written, so a refusal changes no plan and the ticks can be
    // corrected in the open dialog.
    if (!twice.isEmpty()) {
        Feedback().Ask(Module(), 0, kTwicePicture, 0, kTwiceText, twice);
        return;
    }
    KxProfileSet* source = m_pSource ? m_pSource->GetProfileSet() : nullptr;
    const int id = source ? source->GetID() : 0;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        auto* sheet = reinterpret_cast<KxDrawSheet*>(m_pList->GetKey(row));
        // A sheet may have left the document since the list was filled. The address is used as a
        // sheet only if the document still has an index for it; otherwise the row is passed over.
        if (KxProfileSet* set = sheet && m_pDoc && m_pDoc->GetSheetIndex(sheet) >= 0 ? sheet->GetProfileSet() : nullptr)
            set->SetID(id);
    }
    if (KxSheetView* view = m_pDoc ? KxDrawDocViews::SheetView(*m_pDoc) : nullptr) view->Refresh();
    // The size has to be read while the window still exists, so it is taken and saved before the
    // base class closes the dialog.
    const QRect window = GetClientRect();
    m_nWidth = window.width();
    m_nHeight = window.height();
    SaveINI(1);
    KxDrawDialog::OnOK();
}
