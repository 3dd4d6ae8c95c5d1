// KxLayerEditDialog: the properties of a layer - the fields, the name filter, the colour and line-type samples and
// the checks on OK.

#include "objects/ui/KxLayerEditDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/ui/KxLayerSamples.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QComboBox>
#include <QPainter>
#include <algorithm>

namespace kxlayereditdialog
{
const QString kModule = QStringLiteral("Layer");
const QString kEditCaption = QStringLiteral("Layer-Eigenschaften");
const QString kNewCaption = QStringLiteral("Neuer Zeichnungslayer");
const QString kNoName = QStringLiteral("Ein Layer muss einen eindeutigen Namen haben (weil er Schlüssel ist).");
const QString kNameExists = QStringLiteral("Einen Layer mit diesem Namen gibt es bereits.");
constexpr unsigned kPicture = 1085;
constexpr unsigned kBeepExclamation = 0x30;
// Used both for the spin control's range and for the check in DoDataExchange, so arrow keys and
// typed input share the limits 0 to 9.
constexpr int kMaxPriority = 9;
constexpr int kNameMax = 255;
/// The scope of temporary layers, the only one whose storage the dialog names.
constexpr int kTemporaryKind = 4;

// Packs the pointer into the integer a combo row can carry; LineTypeOfEntry casts it back. The row
// does not own the line type, so an entry is usable only as long as the line type exists.
std::int64_t DataOf(const KxLineType* lineType)
{
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(lineType));
}

/// 1 when both names are the same key of the layer table (case ignored).
bool SameKey(const QString& a, const QString& b)
{
    // Used by CheckValues to find duplicates, so "WAND" clashes with "Wand", and by OnNameChanged
    // to notice that typing changed nothing.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace kxlayereditdialog

KXW_REGISTER_RESOURCES(KxLayerEditDialog)
{
    using namespace kxw::tpl;
    using D = KxLayerEditDialog;
    // The two picture controls are created hidden and serve as placeholders: PaintSamples draws
    // into their rectangles on the dialog's own face, and OnLButtonDown tests clicks against the
    // colour field's rectangle.
    kxw::Dlg dialog(D::kTemplateId, u"Layer-Eigenschaften");
    dialog.font(u"Microsoft Sans Serif", 8)
        .size(200, 117)
        .label(-1, u"&Name")
        .at(7, 9, 45, 8)
        .edit(D::kNameEdit)
        .at(55, 7, 138, 12)
        .button(D::kColorButton, u"&Farbe...")
        .at(7, 25, 45, 14)
        .picture(D::kColorField, kxw::ws::SsBlackFrame, Hidden)
        .at(55, 25, 40, 14)
        .label(D::kStorageLabel, u"Speicherort: Temporär")
        .at(100, 28, 93, 8);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                D::AddStyleControls(dialog)
                    .label(-1, u"&Priorität")
                    .at(7, 99, 45, 8)
                    .edit(D::kPriorityEdit)
                    .at(55, 97, 30, 12)
                    .spin(D::kPrioritySpin, Style(kxw::ws::UdsSetBuddyInt | kxw::ws::UdsAlignRight | kxw::ws::UdsArrowKeys))
                    .at(85, 97, 10, 12)
                    .defButton(IDOK, u"OK")
                    .at(143, 96, 50, 14));
}

// Shared by both layer dialogs. The rows sit at fixed places between y 44 and 91, so each template
// has to lay its own controls around them, and moving a row here moves it in both dialogs.
kxw::Dlg& KxLayerEditDialog::AddStyleControls(kxw::Dlg& dialog)
{
    using namespace kxw::tpl;
    using D = KxLayerEditDialog;
    // The labels carry the ids 6912 and 6913 instead of -1 because KxLayerNewDialog::AddBands
    // addresses them one by one when it sets up resizing.
    return dialog
        .label(6912, u"&Strichstärke")
        .at(7, 46, 45, 8)
        .dropList(D::kWeightList)
        .at(55, 44, 90, 120)
        .label(6913, u"&Linienart")
        .at(7, 64, 45, 8)
        .dropList(D::kLineTypeList)
        .at(55, 62, 55, 120)
        .picture(D::kLineTypePreview, kxw::ws::SsBlackFrame, Hidden)
        .at(113, 62, 32, 12)
        .check(D::kVisible, u"&Sichtbar")
        .at(7, 81, 48, 10)
        .check(D::kPrint, u"&Drucken")
        .at(57, 81, 48, 10)
        .check(D::kLocked, u"Sperren")
        .at(107, 81, 45, 10);
}

KXW_MAP(KxLayerEditDialog, KxDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxLayerEditDialog::OnLButtonDown)
    .onControl(kxm::EN_CHANGE, KxLayerEditDialog::kNameEdit, &KxLayerEditDialog::OnNameChanged)
    .onCommand(KxLayerEditDialog::kColorButton, &KxLayerEditDialog::OnColor)
    .onCommand(KxLayerEditDialog::kVisible, &KxLayerEditDialog::OnVisible)
    .onControl(kxm::CBN_SELENDOK, KxLayerEditDialog::kLineTypeList, &KxLayerEditDialog::OnLineTypeChanged);

KxLayerEditDialog::KxLayerEditDialog(KxLayers* table, KxLayer* layer, int kind, kxw::Wnd* parent)
    : KxLayerEditDialog(kTemplateId, table, layer, parent)
{
    // Assigned in the body because a delegating constructor cannot initialise members itself.
    // Through the protected constructor alone the kind stays 0.
    m_nKind = kind;
}

KxLayerEditDialog::KxLayerEditDialog(unsigned templateId, KxLayers* table, KxLayer* layer, kxw::Wnd* parent)
    : KxDialog(templateId, parent), m_pTable(table), m_pLayer(layer)
{
    // Without installed services there is no line-type table: the list stays empty, m_pLineType
    // stays null, and the code that uses either of them tests for that.
    if (KxCoreServices::IsInstalled()) m_pLineTypes = KxCoreServices::Get().GetLineTypes();
    // The starting choice; it lasts until TakeLayer finds the style of a layer or the user picks
    // an entry.
    if (m_pLineTypes) m_pLineType = m_pLineTypes->GetLineType(1, 0);
    if (m_pTable) m_crBack = m_pTable->GetBkColor();
}

// Defined here rather than in the header because the unique_ptr member needs the complete
// KxPaintClickFilter to delete it, and the header only declares that class.
KxLayerEditDialog::~KxLayerEditDialog() = default;

// Tests one character at a time: it stays if it is a blank or if MakeDxfName leaves something of
// it. Every dropped character in front of the caret pulls the caret back by one. If '?' had no
// valid form, "ab?c" with the caret at 3 would become "abc" with the caret at 2. `caret` may be
// null.
QString KxLayerEditDialog::FilterTypedName(const QString& text, int* caret)
{
    QString kept;
    int caretKept = caret ? *caret : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool keep = c.isSpace() || !KxLayer::MakeDxfName(QString(c)).isEmpty();
        // The length limit drops characters at the end, not where the user types: with 255
        // characters present and one inserted at position 10, the last one goes and the caret
        // stays at 11.
        if (keep && kept.size() < kxlayereditdialog::kNameMax) {
            kept += c;
        } else if (caret && i < *caret) {
            --caretKept;
        }
    }
    if (caret) *caret = std::clamp(caretKept, 0, int(kept.size()));
    return kept;
}

bool KxLayerEditDialog::OnInitDialog()
{
    using namespace kxlayereditdialog;
    // Setting control texts can raise EN_CHANGE; the flag keeps OnNameChanged from taking that for
    // typing.
    m_bFilling = 1;
    KxDialog::OnInitDialog();
    // The lists have to be filled before ShowValues can select the layer's weight and line type in
    // them.
    InitControls();
    TakeLayer(m_pLayer);
    SetWindowText(m_pLayer ? kEditCaption : kNewCaption);
    if (auto* name = GetDlgItemAs<kxw::Edit>(kNameEdit); name && m_pLayer) name->SetReadOnly(true);
    if (kxw::Wnd* storage = GetDlgItem(kStorageLabel); storage && m_nKind != kTemporaryKind)
        storage->ShowWindow(kxm::SW_HIDE);
    ShowValues();
    m_bFilling = 0;
    if (!m_pLayer) return true;
    // The name is read-only for an existing layer, so the focus goes to OK. Returning false tells
    // the dialog framework that the focus has been set here; for a new layer, true leaves it to
    // the default.
    GotoDlgCtrl(IDOK, 0);
    return false;
}

void KxLayerEditDialog::InitControls()
{
    if (auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeightList)) {
        QString labels;
        // GetWeights returns the labels in one string separated by '|'; from "a|b|c", section 1
        // gives "b". The weight itself is the row index, as ShowValues and CheckValues use it, so
        // the rows must stay in this order.
        const int count = KxLayer::GetWeights(labels, false, false);
        for (int i = 0; i < count; ++i)
            weights->AddString(labels.section(u'|', i, i));
    }
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kPrioritySpin)) spin->SetRange(0, kxlayereditdialog::kMaxPriority);
    // The callback captures this dialog, so the filter is kept in m_pEvents and must not outlive
    // the dialog.
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintSamples(painter); }, true);
    if (!SubclassDlgItem(kLineTypeList, &m_boxLineTypes) || !m_pLineTypes) return;
    // The first call passes 1 to start the walk, the later ones pass 0 to go on; a null set ends
    // it.
    for (KxDataSet* set = m_pLineTypes->GetNextDataSet(1, -1); set; set = m_pLineTypes->GetNextDataSet(0, -1)) {
        const auto* lineType = static_cast<const KxLineType*>(set->GetData());
        // The pointer goes on the row that AddString returns, so a row leads to its line type
        // wherever the list placed it.
        if (lineType)
            m_boxLineTypes.SetItemData(m_boxLineTypes.AddString(lineType->GetName()),
                                       kxlayereditdialog::DataOf(lineType));
    }
    // The preview follows the highlighted entry of the open list, before a choice is confirmed.
    if (auto* box = qobject_cast<QComboBox*>(m_boxLineTypes.GetWidget()))
        QObject::connect(box, &QComboBox::highlighted, box, [this](int index) { OnLineTypeHighlighted(index); });
}

// Changes only the preview's line type, not the list's selection. CheckValues reads the selection
// again on OK, so a merely highlighted entry does not displace a selected one.
void KxLayerEditDialog::OnLineTypeHighlighted(int index)
{
    KxLineType* highlighted = LineTypeOfEntry(index);
    if (!highlighted || highlighted == m_pLineType) return;
    m_pLineType = highlighted;
    Invalidate();
}

void KxLayerEditDialog::TakeLayer(const KxLayer* layer)
{
    // A null layer leaves the fields as they are: the defaults at first, later whatever was shown
    // last.
    if (!layer) return;
    m_strName = layer->GetName();
    m_crColor = layer->GetColor();
    m_nWeight = layer->GetWeight();
    if (m_pLineTypes) {
        // An unknown style name keeps the previous line type, so the preview still has something
        // to draw.
        if (KxLineType* lineType = m_pLineTypes->GetLineType(layer->GetStyleName(), 0)) m_pLineType = lineType;
    }
    m_bVisible = layer->GetVisible();
    // Printing depends on visibility: a hidden layer is shown as not printed, whatever it stores.
    // OnVisible and CheckValues keep the same rule.
    m_bPrint = m_bVisible ? layer->IsForPrint() : 0;
    m_bLocked = layer->IsLocked();
    m_nPriority = layer->GetPriority();
}

void KxLayerEditDialog::ShowValues()
{
    // The previous state is put back at the end instead of 0, because this also runs inside
    // OnInitDialog, where filling has to remain on until that method is done.
    const int filling = m_bFilling;
    m_bFilling = 1;
    // Makes the shown name the one that the next typed text is compared with.
    m_strAccepted = m_strName;
    UpdateData(false);
    if (auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeightList)) weights->SetCurSel(m_nWeight);
    if (m_boxLineTypes.IsWindow()) m_boxLineTypes.SetCurSel(m_boxLineTypes.FindItemDataPtr(m_pLineType));
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kPrioritySpin)) spin->SetPos(m_nPriority);
    if (kxw::Wnd* print = GetDlgItem(kPrint)) print->EnableWindow(m_bVisible != 0);
    m_bFilling = filling;
    Invalidate();
}

void KxLayerEditDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kNameEdit, m_strName);
    kxw::DDX_Check(dx, kVisible, m_bVisible);
    kxw::DDX_Check(dx, kPrint, m_bPrint);
    kxw::DDX_Check(dx, kLocked, m_bLocked);
    kxw::DDX_Text(dx, kPriorityEdit, m_nPriority);
    // The check belongs directly behind the exchange of the priority, as it refers to the control
    // handled last. A typed 12 lies outside 0 to 9 and is refused.
    kxw::DDV_MinMaxInt(dx, m_nPriority, 0, kxlayereditdialog::kMaxPriority);
}

// ---- Events -----------------------------------------------------------------------------------------------------

void KxLayerEditDialog::OnNameChanged()
{
    // Only typing in a new layer's name gets past this point, not the dialog's own filling and not
    // an existing layer.
    if (m_bFilling || m_pLayer) return;
    auto* edit = GetDlgItemAs<kxw::Edit>(kNameEdit);
    if (!edit) return;
    const QString text = edit->GetWindowText();
    if (text.isEmpty()) return;
    int start = 0;
    int caret = 0;
    edit->GetSel(start, caret);
    const QString result = FilterTypedName(text, &caret);
    // If the filter dropped just what was typed, the result equals the name accepted before, and
    // the beep tells the user that the key was refused.
    if (kxlayereditdialog::SameKey(result, m_strAccepted))
        kxw::Beep::Current().MessageBeep(kxlayereditdialog::kBeepExclamation);
    m_strAccepted = result;
    m_strName = result;
    // KxLayerNewDialog notes here that the name is the user's own, so that choosing a row no
    // longer replaces it.
    OnNameTyped();
    if (result == text) return;
    // Writing the filtered text back raises the same notification again; the flag stops that
    // second round. The selection is set afterwards because replacing the text does not keep the
    // caret.
    m_bFilling = 1;
    edit->SetWindowText(result);
    edit->SetSel(caret, caret);
    m_bFilling = 0;
}

void KxLayerEditDialog::OnColor()
{
    KxWinApp* app = KxWinApp::Current();
    // The colour is chosen in a copy, so any result other than 1 leaves the current colour alone.
    std::uint32_t colour = m_crColor;
    if (!app || app->QueryColor(&colour, 0, nullptr, this) != 1) return;
    m_crColor = colour;
    Invalidate();
}

void KxLayerEditDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // The position is packed as x in the low word and y in the next: 0x0010000A gives x 10, y 16.
    // The casts to short keep negative coordinates negative.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    if (GetRectOf(kColorField).contains(at)) OnColor();
}

void KxLayerEditDialog::OnVisible()
{
    m_bVisible = GetCheckOf(kVisible);
    // Ticking visible again enables the print box but does not bring its tick back.
    if (!m_bVisible) SetCheckOf(kPrint, 0);
    if (kxw::Wnd* print = GetDlgItem(kPrint)) print->EnableWindow(m_bVisible != 0);
}

KxLineType* KxLayerEditDialog::LineTypeOfEntry(int index) const
{
    // A combo box without a selection reports a negative index.
    if (index < 0) return nullptr;
    return reinterpret_cast<KxLineType*>(static_cast<std::intptr_t>(m_boxLineTypes.GetItemData(index)));
}

void KxLayerEditDialog::OnLineTypeChanged()
{
    if (KxLineType* lineType = LineTypeOfEntry(m_boxLineTypes.GetCurSel())) m_pLineType = lineType;
    Invalidate();
}

// ---- OK ---------------------------------------------------------------------------------------------------------

void KxLayerEditDialog::Refuse(int focusId, const QString& text)
{
    GotoDlgCtrl(focusId, 0);
    QueryBox(kxlayereditdialog::kModule, GetHelpID(), kxlayereditdialog::kPicture, 0, text);
}

bool KxLayerEditDialog::CheckValues()
{
    using namespace kxlayereditdialog;
    // Reads the controls into the fields and stops here if the exchange refuses a value, such as
    // the priority.
    if (!UpdateData(true)) return false;
    // Blanks pass the typing filter, so they are cut here, before the test for empty: " Wand "
    // becomes "Wand", and a name of blanks only counts as empty.
    m_strName = m_strName.trimmed();
    if (m_strName.isEmpty()) {
        Refuse(kNameEdit, kNoName);
        return false;
    }
    const int drawingLayers = m_pTable ? m_pTable->GetLayerCount(0) : 0;
    for (int i = 0; i < drawingLayers; ++i) {
        // The edited layer may keep its own name. For a new layer m_pLayer is null, so no existing
        // layer is exempt.
        if (m_pTable->GetLayer(i, 0) == m_pLayer || !SameKey(m_pTable->GetLayerName(i), m_strName)) continue;
        Refuse(kNameEdit, kNameExists);
        return false;
    }
    // Without a selected row the weight taken from the layer remains.
    if (auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeightList); weights && weights->GetCurSel() >= 0)
        m_nWeight = weights->GetCurSel();
    OnLineTypeChanged();
    if (!m_bVisible) m_bPrint = 0;
    return true;
}

void KxLayerEditDialog::OnOK()
{
    // Nothing reaches the layer before all checks have passed. Without a layer the values stay in
    // the fields, where the caller gets them through the getters.
    if (!CheckValues()) return;
    if (m_pLayer) {
        m_pLayer->SetName(m_strName);
        m_pLayer->SetColor(m_crColor);
        m_pLayer->SetWeight(m_nWeight);
        // The layer refers to its line type by name; without a line type its style is left
        // untouched.
        if (m_pLineType) m_pLayer->SetStyleName(m_pLineType->GetName());
        m_pLayer->SetLock(m_bLocked);
        m_pLayer->SetForPrint(m_bPrint);
        m_pLayer->SetVisible(m_bVisible);
        m_pLayer->SetPriority(m_nPriority);
    }
    EndDialog(IDOK);
}

// ---- Painting ---------------------------------------------------------------------------------------------------

void KxLayerEditDialog::PaintSamples(QPainter& painter)
{
    const QRect field = GetRectOf(kColorField);
    if (field.isEmpty()) return;
    // The contrast colour found for the colour field also draws the line sample, so both stay
    // visible on the same background.
    const QColor contrast = KxLayerSamples::PaintColorField(painter, field, m_crColor, m_crBack);
    KxLayerSamples::PaintLineType(painter, GetRectOf(kLineTypePreview), m_pLineTypes, m_pLineType, contrast, m_crBack, 5);
}
