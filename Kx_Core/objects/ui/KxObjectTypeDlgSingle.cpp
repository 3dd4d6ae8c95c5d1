// KxObjectTypeDlgSingle: one object type - settings, scope buttons, caption, the new layer and the checks on OK.

#include "objects/ui/KxObjectTypeDlgSingle.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypeEditDecision.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

namespace kxobjecttypedlgsingle
{
constexpr unsigned kCaptionId = 6951;
constexpr unsigned kCaptionLineTypeId = 6952;
constexpr unsigned kTypeOfCodeId = 6954;
constexpr unsigned kNewLayerTitleId = 6987;
constexpr unsigned kCodeExistsId = 6988;
constexpr unsigned kTemporaryQuestionId = 6960;
constexpr unsigned kLocalQuestionId = 6961;
constexpr unsigned kPictureWarn = 1085;
constexpr unsigned kPictureQuestion = 1090;
const QString kModule = QStringLiteral("ObjType");

KxObjectTypes* Table()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetObjectTypes() : nullptr;
}

KxCoreServices* Core()
{
    return KxCoreServices::IsInstalled() ? &KxCoreServices::Get() : nullptr;
}

KxLayers* Layers()
{
    return Core() ? Core()->GetLayers() : nullptr;
}
} // namespace kxobjecttypedlgsingle

KXW_REGISTER_RESOURCES(KxObjectTypeDlgSingle)
{
    using namespace kxobjecttypedlgsingle;
    using namespace kxw::tpl;
    using D = KxObjectTypeDlgSingle;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kCaptionId), QStringLiteral("Objektart %s ?"));
    r.AddString(module, int(kCaptionLineTypeId), QStringLiteral("Objektart %s für Linientyp %s"));
    r.AddString(module, int(kNewLayerTitleId), QStringLiteral("Neuer Layer"));
    r.AddString(module, int(kCodeExistsId),
                QStringLiteral("Den Code %s gibt es bereits.\n\nBitte geben Sie einen anderen Code ein."));
    r.AddString(module, int(kTemporaryQuestionId),
                QStringLiteral("Die neue Objektart wird nicht gespeichert und geht nach Beendigung des Programms "
                               "verloren.\n\nIst das wirklich Ihre Absicht?|Nein|Ja|Ja Alle"));
    r.AddString(module, int(kLocalQuestionId),
                QStringLiteral("Die neue Objektart ist nur im aktuellen Projektverzeichnis verfügbar.\n\nIst das Ihre "
                               "Absicht?|Ja|Ja Alle|Nein"));
    kxw::Dlg dialog(D::kTemplateId, u"Objektart");
    dialog.font(u"Microsoft Sans Serif", 8)
        .size(211, 317)
        .label(-1, u"&Code")
        .at(7, 9, 50, 8)
        .edit(D::kCode)
        .at(59, 7, 145, 12)
        .label(-1, u"&Bedeutung")
        .at(7, 25, 50, 8)
        .edit(D::kMeaning)
        .at(59, 23, 145, 12)
        .label(-1, u"&Layer")
        .at(7, 41, 50, 8)
        .combo(D::kLayer, Style(kxw::ws::CbsSort | kxw::ws::CbsAutoHScroll) | TabStop)
        .at(59, 39, 85, 100)
        .button(D::kNewLayer, u"Neuer &Layer...")
        .at(147, 38, 57, 14)
        .label(-1, u"&Kurztext")
        .at(7, 57, 50, 8)
        .edit(D::kShortText)
        .at(59, 55, 145, 12)
        .group(D::kScopeGroup, u"Speicherort")
        .at(7, 72, 197, 38)
        .radio(6982, u"&Temporär", Group | TabStop)
        .at(14, 83, 85, 10)
        .radio(6983, u"&Lokal")
        .at(104, 83, 95, 10)
        .radio(6984, u"&Regional")
        .at(14, 95, 85, 10)
        .radio(6985, u"&Global")
        .at(104, 95, 95, 10)
        .end();
    KxObjectTypeDlg::AddPresentationControls(dialog, 7, 116)
        .defButton(IDOK, u"OK")
        .at(100, 296, 50, 14)
        .button(IDCANCEL, u"Abbrechen")
        .at(154, 296, 50, 14);
    r.AddDialog(module, dialog);
}

KXW_MAP(KxObjectTypeDlgSingle, KxObjectTypeDlg)
    .onControl(kxm::EN_CHANGE, KxObjectTypeDlg::kCode, &KxObjectTypeDlgSingle::OnChangeCodeCaption)
    .onControl(kxm::BN_CLICKED, KxObjectTypeDlg::kNewLayer, &KxObjectTypeDlgSingle::OnNewLayer);

KxObjectTypeDlgSingle::KxObjectTypeDlgSingle(const QString& code, const QString* meaning, int codeEditable, int scope,
                                             kxw::Wnd* parent)
    : KxObjectTypeDlg(kTemplateId, parent), m_bCodeEditable(codeEditable), m_nScope(scope)
{
    m_fields.code = code;
    m_fields.shortText = code;
    if (meaning) m_fields.HandOverMeaning(*meaning);
    SetHelpID(kTemplateId);
}

KxObjectTypeDlgSingle::~KxObjectTypeDlgSingle() = default;

void KxObjectTypeDlgSingle::SetObjectType(const KxObjectType* type)
{
    if (!type) return;
    m_fields.TakeFrom(*type);
    m_bHandedOver = 1;
    m_pOriginal.reset(KxObjectType::Copy(type));
}

void KxObjectTypeDlgSingle::SetLineType(const KxLineType* lineType)
{
    if (!lineType) return;
    m_fields.lineTypeName = lineType->GetName();
    m_bLineTypeFixed = 1;
}

void KxObjectTypeDlgSingle::GetObjectType(KxObjectType* type) const
{
    if (type) m_fields.WriteInto(*type, m_bCodeEditable, m_nScope, kxobjecttypedlgsingle::Layers(),
                                 kxobjecttypedlgsingle::Core());
}

void KxObjectTypeDlgSingle::DoDataExchange(kxw::DataExchange& dx)
{
    KxObjectTypeDlg::DoDataExchange(dx);
    kxw::DDX_Text(dx, kCode, m_fields.code);
    kxw::DDX_Radio(dx, kScopeTemporary, m_nScopeIndex);
}

void KxObjectTypeDlgSingle::LoadSettings()
{
    KxObjectTypes* table = kxobjecttypedlgsingle::Table();
    if (m_bHandedOver) {
        const int given = m_nScope;
        if (m_nScope == -1 && table) m_nScope = table->GetDefaultScope(1);
        LoadINI(QStringLiteral("SCOPE"), &m_nScope);
        LoadINI(1, QStringLiteral("ObjTypeDlgSingle2"));
        if (given >= 0) m_nScope = given;
        return;
    }
    m_nColour = int(m_fields.colour);
    LoadINI(QStringLiteral("SHORTDESC"), &m_fields.shortText);
    LoadINI(QStringLiteral("DESCRIPTION"), &m_fields.meaning);
    LoadINI(QStringLiteral("LAYER"), &m_fields.layerName);
    LoadINI(QStringLiteral("COLOR"), &m_nColour);
    LoadINI(QStringLiteral("WEIGHT"), &m_fields.weight);
    LoadINI(QStringLiteral("LTYPE"), &m_fields.lineTypeName);
    LoadINI(QStringLiteral("SPLINE"), &m_fields.spline);
    LoadINI(QStringLiteral("SYMBOL"), &m_fields.symbolName);
    LoadINI(QStringLiteral("SYMBOLSIZE"), &m_fields.symbolSize);
    LoadINI(QStringLiteral("SYMBOLROT"), &m_fields.symbolRotation);
    LoadINI(QStringLiteral("PATTERN"), &m_fields.patternName);
    LoadINI(QStringLiteral("PATTERNFACT"), &m_fields.patternFactor);
    LoadINI(QStringLiteral("PATTERNROT"), &m_fields.patternRotation);
    LoadINI(QStringLiteral("SCOPE"), &m_nScope);
    LoadINI(1, QStringLiteral("ObjTypeDlgSingle"));
    m_fields.colour = std::uint32_t(m_nColour);
    m_fields.spline = 0;
}

bool KxObjectTypeDlgSingle::OnInitDialog()
{
    using namespace kxobjecttypedlgsingle;
    KxObjectTypes* table = Table();
    LoadSettings();
    m_fields.CompleteTexts();
    if (table && (m_nScope < 1 || m_nScope > 4 || !table->CanWriteToScope(m_nScope)))
        m_nScope = table->GetDefaultScope(1);
    KxObjectTypeDlg::OnInitDialog();
    if (auto* code = GetDlgItemAs<kxw::Edit>(kCode)) code->SetReadOnly(!m_bCodeEditable);
    MarkScopeButtons();
    UpdateAttributeButton();
    FillBoxes();
    SelectBoxes();
    if (kxw::Wnd* layer = GetDlgItem(kLayer)) layer->EnableWindow(!(m_nDisabled & 1));
    if (kxw::Wnd* layerButton = GetDlgItem(kNewLayer)) layerButton->EnableWindow(!(m_nDisabled & 1));
    if (kxw::Wnd* symbol = GetDlgItem(kSymbol)) symbol->EnableWindow(!(m_nDisabled & 2));
    if (kxw::Wnd* lineType = GetDlgItem(kLineType)) lineType->EnableWindow(!(m_nDisabled & 4) && !m_bLineTypeFixed);
    Updating([this] { UpdateData(false); });
    m_bUpdating = 0;
    SetCaption();
    Invalidate();
    GotoDlgCtrl(m_bCodeEditable ? kCode : kShortText, 0);
    return false;
}

void KxObjectTypeDlgSingle::MarkScopeButtons()
{
    KxObjectTypes* table = kxobjecttypedlgsingle::Table();
    m_nScopeIndex = 4 - std::clamp(m_nScope, 1, 4);
    if (!table) return;
    for (int scope = 1; scope <= 4; ++scope) {
        kxw::Wnd* button = GetDlgItem(6986 - scope);
        if (!button) continue;
        if (table->IsDesiredScope(scope)) {
            const int readable = table->CanReadFromScope(scope);
            button->SetWindowText(ScopeText(button->GetWindowText(), readable, table->CanWriteToScope(scope)));
            if (!readable) button->ShowWindow(kxm::SW_HIDE);
        }
        button->EnableWindow(table->CanWriteToScope(scope) != 0);
    }
}

void KxObjectTypeDlgSingle::SetCaption()
{
    using namespace kxobjecttypedlgsingle;
    const QString code = GetDlgItemText(kCode);
    SetWindowText(m_bLineTypeFixed
                      ? kxw::Format(kxw::StringTable::Load(kCaptionLineTypeId), code, m_fields.lineTypeName)
                      : kxw::Format(kxw::StringTable::Load(kCaptionId), code));
}

void KxObjectTypeDlgSingle::OnChangeCodeCaption()
{
    if (m_bUpdating) return;
    SetCaption();
    OnChangeCode();
}

void KxObjectTypeDlgSingle::OnNewLayer()
{
    using namespace kxobjecttypedlgsingle;
    KxLayers* layers = Layers();
    if (!layers) return;
    const QString proposal = kxw::Format(kxw::StringTable::Load(kTypeOfCodeId), GetDlgItemText(kCode));
    std::unique_ptr<KxDataSet> set =
        layers->QueryNewDataSet(kxw::StringTable::Load(kNewLayerTitleId), proposal, -1, nullptr, nullptr, this);
    if (!set) return;
    auto layer = std::make_unique<KxLayer>(set->GetName(), KxLayer::kPlain);
    if (!layers->EditLayer(layer.get(), set->GetScope(), KxFeedback::Default())) return;
    const QString name = layer->GetName();
    layers->AddLayer(std::move(layer), set->GetScope());
    FillLayerBox();
    Updating([&] {
        if (m_boxLayer.SelectString(-1, name) < 0) m_boxLayer.SetText(name);
    });
    m_fields.layerName = name;
    m_fields.layerChosen = 1;
    Invalidate();
}

bool KxObjectTypeDlgSingle::ConfirmScope()
{
    using namespace kxobjecttypedlgsingle;
    KxObjectTypes* table = Table();
    if (!table || table->GetEditScope() >= 0) return true;
    if (m_pOriginal) {
        std::unique_ptr<KxObjectType> temporary(KxObjectType::Copy(m_pOriginal.get()));
        m_fields.WriteForComparison(*temporary, m_bCodeEditable, Layers(), Core());
        if (temporary->IsEqual(*m_pOriginal)) return true;
    }
    if (m_nScope == KxObjectTypes::kTemporary) {
        const std::int64_t answer = QueryBox(kModule, GetHelpID(), kPictureQuestion, 0, kTemporaryQuestionId);
        if (answer == 1) return false;
        if (answer == -3) table->SetEditScope(KxObjectTypes::kTemporary);
    } else if (m_nScope == KxObjectTypes::kLocal && table->CanWriteToScope(KxObjectTypes::kGlobal)) {
        const std::int64_t answer = QueryBox(kModule, GetHelpID(), kPictureQuestion, 0, kLocalQuestionId);
        if (answer == -3) return false;
        if (answer == -2) table->SetEditScope(KxObjectTypes::kLocal);
    }
    return true;
}

void KxObjectTypeDlgSingle::OnOK()
{
    using namespace kxobjecttypedlgsingle;
    if (!UpdateData(true)) return;
    ReadBoxes();
    m_nScope = 4 - m_nScopeIndex;
    KxObjectTypes* table = Table();
    if (m_bCodeEditable && table && table->GetDataSet(KxObjectType::ConvertCode(m_fields.code.trimmed()), -1)) {
        QueryBox(kModule, GetHelpID(), kPictureWarn, 0, kCodeExistsId, m_fields.code);
        return;
    }
    if (!ConfirmScope()) return;
    m_nColour = int(m_fields.colour);
    SaveINI(1);
    EndDialog(IDOK);
}

/// Shows the dialog for every KxObjectTypeEditDecision of a dialog feedback.
void KxCoreInstallObjectTypeEditDialog()
{
    KxDecisionDialogs::Install<KxObjectTypeEditDecision>([](KxObjectTypeEditDecision& decision) {
        if (!decision.type) return false;
        KxObjectTypeDlgSingle dialog(decision.type->GetCode(), decision.meaning.isNull() ? nullptr : &decision.meaning,
                                     decision.editable, decision.scope, nullptr);
        dialog.SetObjectType(decision.type);
        // The meaning handed over takes the place of the type's own, as the layer does.
        if (!decision.meaning.isNull()) dialog.SetHandedMeaning(decision.meaning);
        dialog.SetLineType(decision.lineType);
        dialog.SetDisabledControls(decision.disabled);
        if (dialog.DoModal() != IDOK) return false;
        dialog.GetObjectType(decision.type);
        decision.scope = dialog.GetScope();
        return true;
    });
}
