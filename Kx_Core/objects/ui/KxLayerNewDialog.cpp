// KxLayerNewDialog: the new drawing layer - the list of layers, the properties of the chosen row, the checks on OK.

#include "objects/ui/KxLayerNewDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxNewLayerDecision.h"
#include "objects/ui/KxLayerSamples.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QPainter>

namespace kxlayernewdialog
{
const QString kModule = QStringLiteral("Layer");
const QString kSection = QStringLiteral("LayerNewDialog");
const QString kListTitle = QStringLiteral("Layersammlung");
const QString kNoName = QStringLiteral("Ein Layer muss einen eindeutigen Namen haben (weil er Schlüssel ist).");
const QString kNameExists = QStringLiteral("Einen Layer mit diesem Namen gibt es bereits.");
const QString kBadPriority = QStringLiteral("Bitte geben Sie eine Priorität zwischen 0 und 9 an.");
constexpr unsigned kPicture = 1085;
constexpr unsigned kBeepExclamation = 0x30;
constexpr int kMaxPriority = 9;
constexpr int kNameMax = 255;

std::uint64_t KeyOf(const KxLayer* layer)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(layer));
}

std::int64_t DataOf(const KxLineType* lineType)
{
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(lineType));
}

/// 1 when both names are the same key of the layer table (case ignored).
bool SameKey(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace kxlayernewdialog

KXW_REGISTER_RESOURCES(KxLayerNewDialog)
{
    using namespace kxw::tpl;
    using D = KxLayerNewDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Neuer Zeichnungslayer")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(265, 190)
                    .label(6910, u"&Name")
                    .at(7, 9, 45, 8)
                    .edit(D::kNameEdit)
                    .at(55, 7, 90, 12)
                    .label(6915, u"&Suche:")
                    .at(152, 9, 28, 8)
                    .edit(D::kSearchEdit)
                    .at(182, 7, 76, 12)
                    .label(6911, u"Farbe")
                    .at(7, 27, 45, 8)
                    .button(D::kColorButton, u"&Farbe...")
                    .at(55, 25, 50, 14)
                    .picture(D::kColorField, kxw::ws::SsBlackFrame, Hidden)
                    .at(110, 25, 35, 14)
                    .label(D::kStorageLabel, u"Speicherort: Temporär")
                    .at(152, 27, 106, 8)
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
                    .at(107, 81, 45, 10)
                    .label(6914, u"&Priorität")
                    .at(152, 82, 35, 8)
                    .edit(D::kPriorityEdit)
                    .at(190, 80, 30, 12)
                    .spin(D::kPrioritySpin, Style(kxw::ws::UdsSetBuddyInt | kxw::ws::UdsAlignRight | kxw::ws::UdsArrowKeys))
                    .placeholder(D::kList, kxw::Kind::ListView)
                    .at(7, 98, 251, 66)
                    .defButton(IDOK, u"OK")
                    .at(78, 170, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(137, 170, 50, 14));
}

KXW_MAP(KxLayerNewDialog, KxDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxLayerNewDialog::OnLButtonDown)
    .on(kxm::ListClick, &KxLayerNewDialog::OnListNotify)
    .onControl(kxm::EN_CHANGE, KxLayerNewDialog::kNameEdit, &KxLayerNewDialog::OnNameChanged)
    .onControl(kxm::EN_CHANGE, KxLayerNewDialog::kSearchEdit, &KxLayerNewDialog::OnSearchChanged)
    .onCommand(KxLayerNewDialog::kColorButton, &KxLayerNewDialog::OnColor)
    .onCommand(KxLayerNewDialog::kVisible, &KxLayerNewDialog::OnVisible)
    .onControl(kxm::CBN_SELENDOK, KxLayerNewDialog::kLineTypeList, &KxLayerNewDialog::OnLineTypeChanged);

KxLayerNewDialog::KxLayerNewDialog(KxLayers* table, const KxLayer* base, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pTable(table), m_pBase(base)
{
    if (KxCoreServices::IsInstalled()) m_pLineTypes = KxCoreServices::Get().GetLineTypes();
    if (m_pLineTypes) m_pLineType = m_pLineTypes->GetLineType(1, 0);
    if (m_pTable) m_crBack = m_pTable->GetBkColor();
}

KxLayerNewDialog::~KxLayerNewDialog()
{
    m_pEvents.reset();
    m_pList.reset();
}

QString KxLayerNewDialog::FilterTypedName(const QString& text, int* caret)
{
    QString kept;
    int caretKept = caret ? *caret : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool keep = c.isSpace() || !KxLayer::MakeDxfName(QString(c)).isEmpty();
        if (keep && kept.size() < kxlayernewdialog::kNameMax) {
            kept += c;
        } else if (caret && i < *caret) {
            --caretKept;
        }
    }
    if (caret) *caret = std::clamp(caretKept, 0, int(kept.size()));
    return kept;
}

bool KxLayerNewDialog::OnInitDialog()
{
    using namespace kxlayernewdialog;
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, kSection);
    m_bFilling = 1;
    KxDialog::OnInitDialog();
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(int(m_nWidth), int(m_nHeight));
    FillCombos();
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kPrioritySpin)) spin->SetRange(0, kMaxPriority);
    FillList();
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintSamples(painter); }, true);
    m_bFilling = 0;
    if (auto* name = GetDlgItemAs<kxw::Edit>(kNameEdit)) name->SetSel(0, -1);
    GotoDlgCtrl(kSearchEdit, 0);
    return false;
}

void KxLayerNewDialog::FillCombos()
{
    if (auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeightList)) {
        QString labels;
        const int count = KxLayer::GetWeights(labels, false, false);
        for (int i = 0; i < count; ++i)
            weights->AddString(labels.section(u'|', i, i));
    }
    if (!SubclassDlgItem(kLineTypeList, &m_boxLineTypes) || !m_pLineTypes) return;
    for (KxDataSet* set = m_pLineTypes->GetNextDataSet(1, -1); set; set = m_pLineTypes->GetNextDataSet(0, -1)) {
        const auto* lineType = static_cast<const KxLineType*>(set->GetData());
        if (lineType)
            m_boxLineTypes.SetItemData(m_boxLineTypes.AddString(lineType->GetName()),
                                       kxlayernewdialog::DataOf(lineType));
    }
}

void KxLayerNewDialog::FillList()
{
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(unsigned(kList), this, nullptr)) {
        m_pList.reset();
        ShowValues();
        return;
    }
    m_pList->SetTitle(kxlayernewdialog::kListTitle, 1.0);
    m_pList->SetListMode(2, 1);
    m_pList->SetResizingOfHeader(1);
    const int count = m_pTable ? m_pTable->GetLayerCount(1) : 0;
    for (int i = 0; i < count; ++i) {
        const KxLayer* layer = m_pTable->GetLayer(i, 1);
        if (layer) m_pList->InsertItem(m_pList->GetItemCount(), layer->GetName() + u'|', kxlayernewdialog::KeyOf(layer));
    }
    const int row = m_pBase ? std::max(m_pList->SeekIndexOfKey(kxlayernewdialog::KeyOf(m_pBase)), 0) : 0;
    m_pList->SetCurSel(row);
    TakeRow(row);
}

void KxLayerNewDialog::TakeRow(int row)
{
    const KxLayer* layer = m_pList && row >= 0 && row < m_pList->GetItemCount()
                               ? reinterpret_cast<const KxLayer*>(static_cast<std::uintptr_t>(m_pList->GetKey(row)))
                               : nullptr;
    if (layer) {
        if (!m_bNameTyped) m_strName = layer->GetName();
        m_crColor = layer->GetColor();
        m_nWeight = layer->GetWeight();
        if (m_pLineTypes) {
            if (KxLineType* lineType = m_pLineTypes->GetLineType(layer->GetStyleName(), 0)) m_pLineType = lineType;
        }
        m_bVisible = layer->GetVisible();
        m_bPrint = m_bVisible ? layer->IsForPrint() : 0;
        m_bLocked = layer->IsLocked();
        m_nPriority = layer->GetPriority();
    }
    ShowValues();
}

void KxLayerNewDialog::ShowValues()
{
    const int filling = m_bFilling;
    m_bFilling = 1;
    m_strAccepted = m_strName;
    UpdateData(false);
    if (auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeightList)) weights->SetCurSel(m_nWeight);
    if (m_boxLineTypes.IsWindow()) m_boxLineTypes.SetCurSel(m_boxLineTypes.FindItemDataPtr(m_pLineType));
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kPrioritySpin)) spin->SetPos(m_nPriority);
    if (kxw::Wnd* print = GetDlgItem(kPrint)) print->EnableWindow(m_bVisible != 0);
    m_bFilling = filling;
    Invalidate();
}

void KxLayerNewDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kNameEdit, m_strName);
    kxw::DDX_Check(dx, kVisible, m_bVisible);
    kxw::DDX_Check(dx, kPrint, m_bPrint);
    kxw::DDX_Check(dx, kLocked, m_bLocked);
    kxw::DDX_Text(dx, kPriorityEdit, m_nPriority);
    kxw::DDV_MinMaxInt(dx, m_nPriority, 0, kxlayernewdialog::kMaxPriority);
}

// ---- Events -----------------------------------------------------------------------------------------------------

void KxLayerNewDialog::OnNameChanged()
{
    if (m_bFilling) return;
    auto* edit = GetDlgItemAs<kxw::Edit>(kNameEdit);
    if (!edit) return;
    const QString text = edit->GetWindowText();
    if (text.isEmpty()) return;
    int start = 0;
    int caret = 0;
    edit->GetSel(start, caret);
    const QString result = FilterTypedName(text, &caret);
    if (kxlayernewdialog::SameKey(result, m_strAccepted)) kxw::Beep::Current().MessageBeep(kxlayernewdialog::kBeepExclamation);
    m_strAccepted = result;
    m_strName = result;
    m_bNameTyped = 1;
    if (result == text) return;
    m_bFilling = 1;
    edit->SetWindowText(result);
    edit->SetSel(caret, caret);
    m_bFilling = 0;
}

void KxLayerNewDialog::OnSearchChanged()
{
    if (m_bFilling || !m_pList) return;
    const QString text = GetDlgItemText(kSearchEdit);
    if (text.isEmpty()) return;
    const int row = m_pList->SeekIndexOfText(text);
    if (row < 0) return;
    m_pList->SetCurSel(row);
    TakeRow(row);
}

void KxLayerNewDialog::OnListNotify(kxw::WPARAM click, kxw::LPARAM)
{
    if (!m_pList || m_bFilling) return;
    const kxw::ListClick what = kxw::ListClick::decode(click);
    if (what.kind == kxw::ListClick::Right) return;
    UpdateData(true);
    TakeRow(m_pList->GetCurSel());
}

void KxLayerNewDialog::OnColor()
{
    KxWinApp* app = KxWinApp::Current();
    std::uint32_t colour = m_crColor;
    if (!app || app->QueryColor(&colour, 0, nullptr, this) != 1) return;
    m_crColor = colour;
    Invalidate();
}

void KxLayerNewDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    if (GetRectOf(kColorField).contains(at)) OnColor();
}

void KxLayerNewDialog::OnVisible()
{
    m_bVisible = GetCheckOf(kVisible);
    if (!m_bVisible) SetCheckOf(kPrint, 0);
    if (kxw::Wnd* print = GetDlgItem(kPrint)) print->EnableWindow(m_bVisible != 0);
}

KxLineType* KxLayerNewDialog::LineTypeOfEntry(int index) const
{
    if (index < 0) return nullptr;
    return reinterpret_cast<KxLineType*>(static_cast<std::intptr_t>(m_boxLineTypes.GetItemData(index)));
}

void KxLayerNewDialog::OnLineTypeChanged()
{
    if (KxLineType* lineType = LineTypeOfEntry(m_boxLineTypes.GetCurSel())) m_pLineType = lineType;
    Invalidate();
}

// ---- OK ---------------------------------------------------------------------------------------------------------

void KxLayerNewDialog::Refuse(int focusId, const QString& text)
{
    GotoDlgCtrl(focusId, 0);
    QueryBox(kxlayernewdialog::kModule, kTemplateId, kxlayernewdialog::kPicture, 0, text);
}

void KxLayerNewDialog::OnOK()
{
    using namespace kxlayernewdialog;
    if (!UpdateData(true)) return;
    m_strName = m_strName.trimmed();
    if (m_strName.isEmpty()) return Refuse(kNameEdit, kNoName);
    const int drawingLayers = m_pTable ? m_pTable->GetLayerCount(0) : 0;
    for (int i = 0; i < drawingLayers; ++i)
        if (SameKey(m_pTable->GetLayerName(i), m_strName)) return Refuse(kNameEdit, kNameExists);
    if (auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeightList); weights && weights->GetCurSel() >= 0)
        m_nWeight = weights->GetCurSel();
    OnLineTypeChanged();
    if (m_nPriority > kMaxPriority) return Refuse(kPriorityEdit, kBadPriority);
    const QRect client = GetClientRect();
    m_nWidth = client.width();
    m_nHeight = client.height();
    SaveINI(1);
    EndDialog(IDOK);
}

// ---- Painting ---------------------------------------------------------------------------------------------------

void KxLayerNewDialog::PaintSamples(QPainter& painter)
{
    const QRect field = GetRectOf(kColorField);
    if (field.isEmpty()) return;
    const QColor contrast = KxLayerSamples::PaintColorField(painter, field, m_crColor, m_crBack);
    KxLayerSamples::PaintLineType(painter, GetRectOf(kLineTypePreview), m_pLineTypes, m_pLineType, contrast, m_crBack, 5);
}

void KxCoreInstallLayerDecisionDialogs()
{
    KxDecisionDialogs::Install<KxNewLayerDecision>([](KxNewLayerDecision& decision) {
        KxLayerNewDialog dialog(decision.table, decision.base, nullptr);
        if (dialog.DoModal() != IDOK) return false;
        decision.name = dialog.GetName();
        decision.color = dialog.GetColor();
        decision.weight = dialog.GetWeight();
        decision.lineType = dialog.GetLineType() ? dialog.GetLineType()->GetName() : QString();
        decision.locked = dialog.GetLocked();
        decision.print = dialog.GetVisible() ? dialog.GetPrint() : 0;
        decision.visible = dialog.GetVisible();
        decision.priority = dialog.GetPriority();
        return true;
    });
}
