/*
 * Lets the user pick an object type for a line from a list that a line type can filter, or create
 * a new one, and returns it through KxLineInfosDecision. List rows and box entries carry the
 * addresses of objects from the application's tables, so those objects must outlive the dialog.
 * TakeSelection turns the list's current row into m_pType and m_pLineType, and the sample is
 * painted from these two members on the next repaint. Choosing a line type refills the list before
 * a row is taken, while a newly created type skips the list and goes straight to OnOK.
 */
#include "objects/ui/KxLineInfosDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLineInfosDecision.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypeEditDecision.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <QPainter>

namespace kxlineinfos
{
constexpr unsigned kColumnsId = 7061;
constexpr unsigned kTipsId = 7062;
constexpr unsigned kAllId = 7063;
/// Sort kinds: text without regard to case, numbers.
constexpr unsigned kTextSort = 2;
constexpr unsigned kNumberSort = 3;
/// The colour column shows its number as a colour.
constexpr int kColourColumn = 5;

// Gives null while the core services are not installed, as LineTypes does; FillList, FillLineTypes
// and OnNew check for it and then do nothing more with the table.
KxObjectTypes* Table()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetObjectTypes() : nullptr;
}

KxLineTypes* LineTypes()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetLineTypes() : nullptr;
}
} // namespace kxlineinfos

KXW_REGISTER_RESOURCES(KxLineInfosDialog)
{
    using Dialog = KxLineInfosDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(Dialog::kTemplateId), QStringLiteral("Objektart für Linie %s"));
    r.AddString(module, int(kxlineinfos::kColumnsId),
                QStringLiteral("Code |Bedeutung     |LTyp|SP|Muster|Farbe|LSt |Layername     "));
    r.AddString(module, int(kxlineinfos::kTipsId),
                QStringLiteral("Objektart (Code)|Bedeutung (Text)|Linientyp|Spline|Füllmuster|Farbe|Linienstärke|"
                               "Layername"));
    r.AddString(module, int(kxlineinfos::kAllId), QStringLiteral("Alle"));
    r.AddDialog(module, kxw::Dlg(Dialog::kTemplateId, u"Objektart für Linie")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(200, 118)
                            .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                            .placeholder(Dialog::kList, kxw::Kind::ListView)
                            .at(7, 7, 186, 66)
                            .label(Dialog::kSampleLabel, u"&Muster")
                            .at(7, 82, 30, 8)
                            .dropList(Dialog::kLineTypes)
                            .at(40, 80, 70, 80)
                            .picture(Dialog::kSample, kxw::ws::SsBlackFrame, kxw::tpl::Hidden)
                            .at(115, 80, 78, 12)
                            .button(Dialog::kNew, u"&Neu...")
                            .at(7, 97, 50, 14)
                            .defButton(IDOK, u"OK")
                            .at(143, 97, 50, 14));
}

KXW_MAP(KxLineInfosDialog, KxDialog)
    .on(kxm::ListClick, &KxLineInfosDialog::OnListClick)
    .onControl(kxm::CBN_SELENDOK, KxLineInfosDialog::kLineTypes, &KxLineInfosDialog::OnLineTypeChosen)
    .onControl(kxm::BN_CLICKED, KxLineInfosDialog::kNew, &KxLineInfosDialog::OnNew);

// The sample starts with the line type of `current`; TakeSelection replaces it as soon as a row
// with a type is selected.
KxLineInfosDialog::KxLineInfosDialog(const QString& lineName, KxObjectType* current, kxw::Wnd* parent,
                                     kxw::Wnd* position)
    : KxDialog(kTemplateId, parent), m_strLineName(lineName.trimmed()), m_pPosition(position), m_pType(current),
      m_pLineType(current ? current->GetLineType(0) : nullptr)
{}

KxLineInfosDialog::~KxLineInfosDialog() = default;

bool KxLineInfosDialog::OnInitDialog()
{
    // The present size is stored in the members first, so that SetSize below has a usable size
    // when no saved one replaces it.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, QStringLiteral("LineInfosDlg"));
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    const int sampleBand = AddResizingBand(0);
    AddResizingCtrl(sampleBand, kSampleLabel, 0);
    AddResizingCtrl(sampleBand, kLineTypes, 0);
    AddResizingCtrl(sampleBand, kSample, 2);
    const int buttonBand = AddResizingBand(0);
    AddResizingCtrl(buttonBand, kNew, 0);
    AddResizingCtrl(buttonBand, IDOK, 0);
    // The window opens exactly on the top left corner of the position window, which need not be
    // the parent.
    if (m_pPosition) {
        const QPoint corner = m_pPosition->GetWindowRect().topLeft();
        SetTopLeft(corner.x(), corner.y(), nullptr);
    }
    KxDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);
    SetWindowText(kxw::Format(kxw::StringTable::Load(kTemplateId), m_strLineName));
    m_pList = std::make_unique<KxListCtrl>();
    // Without the list there is nothing to choose, so the dialog ends as cancelled and the
    // decision handler returns false.
    if (!m_pList->Create(kList, this, nullptr)) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_pList->SetTitle(kxlineinfos::kColumnsId, m_dFactor);
    // Colour (5) and line weight (6) are compared as numbers, so that 9 comes before 10; the other
    // six columns are compared as text.
    for (int column = 0; column < 8; ++column)
        m_pList->SetSortModus(column, column == 5 || column == 6 ? kxlineinfos::kNumberSort : kxlineinfos::kTextSort,
                              1);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(0, 0);
    m_pList->SetColorMode(kxlineinfos::kColourColumn, 1);
    m_pList->ShowTooltips(kxlineinfos::kTipsId, 1);
    FillList(nullptr);
    FillLineTypes();
    // The row is sought after FillList has sorted the list. Without a current type -1 is passed.
    // From TakeSelection on, the list's current row decides m_pType, not the constructor's
    // argument.
    const int row = m_pType ? m_pList->SeekIndexOfKey(reinterpret_cast<std::uint64_t>(m_pType)) : -1;
    m_pList->SetCurSel(row);
    TakeSelection();
    // The callback uses this dialog, so the filter is kept in a member and shares the dialog's
    // lifetime.
    m_pPaint = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { PaintSample(painter); }, false);
    // Set last: until then OnListClick and OnLineTypeChosen ignore notifications raised while the
    // controls are being filled. That is why TakeSelection is called directly above.
    m_bInitialised = true;
    return true;
}

// A null filter lists the types of all line types. m_pType is not touched here, so the caller must
// take a new selection or clear it, or it would name a type that is no longer listed.
void KxLineInfosDialog::FillList(const KxLineType* filter)
{
    m_pList->DeleteAllItems();
    KxObjectTypes* table = kxlineinfos::Table();
    if (!table) return;
    int row = 0;
    for (KxObjectType* type : table->GetTypesOfLineType(filter))
        m_pList->InsertItem(row++, KxObjectTypes::GetLineInfosRow(*type), reinterpret_cast<std::uint64_t>(type));
    m_pList->Sort(0, 1);
}

void KxLineInfosDialog::FillLineTypes()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kLineTypes);
    if (!box) return;
    box->ResetContent();
    // "Alle" carries the value 0, which OnLineTypeChosen reads back as a null line type and passes
    // on as no filter.
    box->SetItemData(box->AddString(kxw::StringTable::Load(kxlineinfos::kAllId)), 0);
    KxLineTypes* lineTypes = kxlineinfos::LineTypes();
    // The first argument 1 starts the walk through the table and 0 continues it; without a table
    // the loop does not start.
    for (KxDataSet* set = lineTypes ? lineTypes->GetNextDataSet(1, -1) : nullptr; set;
         set = lineTypes->GetNextDataSet(0, -1)) {
        auto* lineType = static_cast<KxLineType*>(set->GetData());
        if (lineType) box->SetItemData(box->AddString(lineType->GetName()), reinterpret_cast<std::int64_t>(lineType));
    }
}

// Brings type, line type, box, OK button and sample into line with the list's current row. Without
// a row the type becomes null but the line type stays, so the sample can still be drawn.
void KxLineInfosDialog::TakeSelection()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    m_pType = row >= 0 ? reinterpret_cast<KxObjectType*>(m_pList->GetKey(row)) : nullptr;
    if (m_pType) {
        // This may give null. PaintSample then falls back on the style of the type's layer, and
        // OnNew does nothing.
        m_pLineType = m_pType->GetLineType(1);
        auto* box = GetDlgItemAs<kxw::ComboBox>(kLineTypes);
        // Without a line type of its own or of its layer the box keeps its choice.
        if (box && m_pLineType) box->SelectString(-1, m_pLineType->GetName());
    }
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_pType != nullptr);
    UpdateSample();
}

// Only requests a repaint; PaintSample runs later through the filter, so the members must be set
// before this call.
void KxLineInfosDialog::UpdateSample()
{
    Invalidate();
}

kxw::LRESULT KxLineInfosDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    if (m_bInitialised) TakeSelection();
    return 0;
}

void KxLineInfosDialog::OnLineTypeChosen()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kLineTypes);
    const int entry = box ? box->GetCurSel() : -1;
    // Box notifications during setup, a missing box and a box without a choice are ignored.
    if (!m_bInitialised || entry < 0) return;
    m_pLineType = reinterpret_cast<KxLineType*>(box->GetItemData(entry));
    FillList(m_pLineType);
    // With rows present TakeSelection also updates the OK button and the sample, so nothing is
    // left to do afterwards.
    if (m_pList->GetItemCount() > 0) {
        m_pList->SetCurSel(0);
        TakeSelection();
        return;
    }
    // No object type uses this line type. m_pLineType keeps the choice, so the sample shows it and
    // OnNew can create a type for it.
    m_pType = nullptr;
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(false);
    UpdateSample();
}

void KxLineInfosDialog::PaintSample(QPainter& painter) const
{
    const kxw::Wnd* frame = GetDlgItem(kSample);
    KxLineType* lineType = m_pLineType;
    if (!lineType && m_pType && m_pType->GetLayer()) lineType = m_pType->GetLayer()->GetStyle();
    if (!frame || !lineType) return;
    // The sample control is created hidden and just reserves the place. Its screen rectangle is
    // converted because the painting is done in the dialog's client area.
    const QRect box = ScreenToClient(frame->GetWindowRect());
    kxw::DC dc(&painter);
    KxObjectTypes::DrawLineSample(lineType, dc, box, KxObjectTypes::GetPreviewColor(m_pType),
                                  kxw::ScreenInfo::Current().PixelsPerCmX(), kxlineinfos::LineTypes());
}

// Until the table accepts the new type, `type` owns it, so each early return discards it and
// leaves m_pType as it was.
void KxLineInfosDialog::OnNew()
{
    KxObjectTypes* table = kxlineinfos::Table();
    if (!m_pLineType || !table || !UpdateData(true)) return;
    std::unique_ptr<KxObjectType> type = table->CreateNewObjectType(m_pLineType->GetName());
    if (!type) return;
    type->SetLineType(m_pLineType->GetName(), m_pLineType);
    // The user completes the type in the single object-type dialog, its line type fixed.
    KxObjectTypeEditDecision decision(type.get(), 1, table->GetDefaultScope(0));
    decision.lineType = m_pLineType;
    if (!KxFeedback::Default().Decide(decision)) return;
    // The address is taken before the move, because `type` is empty afterwards.
    KxObjectType* added = type.get();
    if (!table->AddObjectType(std::move(type), decision.scope)) return;
    // OnOK works with m_pType and does not read the list's row, so the new type can be returned
    // without being listed.
    m_pType = added;
    OnOK();
}

// Also reached by the default button, so a missing type is refused here and does not depend on the
// button being disabled.
void KxLineInfosDialog::OnOK()
{
    if (!UpdateData(true) || !m_pType) return;
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    m_dFactor = m_pList->GetFactor();
    SaveINI(1);
    EndDialog(IDOK);
}

void KxCoreInstallLineInfosDialog()
{
    KxDecisionDialogs::Install<KxLineInfosDecision>([](KxLineInfosDecision& decision) {
        // The dialog gives back a type that belongs to the table, so the pointer stays valid after
        // the dialog is gone. On cancel decision.type is unchanged.
        KxLineInfosDialog dialog(decision.GetText(), decision.type, nullptr, nullptr);
        if (dialog.DoModal() != IDOK) return false;
        decision.type = dialog.GetObjectType();
        return true;
    });
}
