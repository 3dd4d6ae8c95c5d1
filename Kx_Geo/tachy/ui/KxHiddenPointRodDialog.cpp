#include "tachy/ui/KxHiddenPointRodDialog.h"

#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxNumberField.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/KxTachyTexts.h"
#include "tachy/ui/KxPrismSketches.h"
#include "tachy/ui/KxSketchCtrl.h"

#include <algorithm>

using namespace kxw;

KXW_REGISTER_RESOURCES(KxHiddenPointRodDialog)
{
    using D = KxHiddenPointRodDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(21830, u"Kanalstab").font(u"Microsoft Sans Serif", 8).size(200, 130)
                    .label(-1, u"N&ummer (1-99)").at(7, 9, 80, 8)
                    .edit(D::kNumberId).at(90, 7, 40, 12)
                    .label(-1, u"&Name").at(7, 27, 80, 8)
                    .edit(D::kNameId).at(90, 25, 50, 12)
                    .label(-1, u"&Anzahl der Prismen").at(7, 45, 80, 8)
                    .edit(D::kCountId).at(90, 43, 30, 12)
                    .spin(D::kSpinId).at(120, 43, 10, 12)
                    .label(-1, u"A&dditionskorrektur (mm)").at(7, 63, 80, 8)
                    .edit(D::kAddId).at(90, 61, 40, 12)
                    .picture(D::kSketchId).at(145, 7, 48, 100)
                    .defButton(IDOK, u"OK").at(143, 110, 50, 14));
}

KxHiddenPointRodDialog::KxHiddenPointRodDialog(int number, int prismCount, double addition, const QString& name,
                                               bool numberEditable, Wnd* parent)
    : KxDialog(kTemplateId, parent)
    , m_number(number)
    , m_prismCount(prismCount)
    , m_addition(kxw::Format(QStringLiteral("%.1f"), addition))
    , m_name(name)
    , m_numberEditable(numberEditable)
{
}

KxHiddenPointRodDialog::~KxHiddenPointRodDialog() = default;

bool KxHiddenPointRodDialog::OnInitDialog()
{
    if (m_position)
        SetTopLeft(m_position->x(), m_position->y(), nullptr);
    m_pSketch = std::make_unique<KxSketchCtrl>([this](QPainter& painter, double scale) {
        const int typed = IsWindow() && GetDlgItem(kCountId) ? int(GetIntOf(kCountId)) : m_prismCount;
        KxPrismSketches::DrawRod(painter, scale, std::clamp(typed, 2, 9), m_highlight);
    });
    ReplaceControl(kSketchId, m_pSketch.get());
    const bool result = KxDialog::OnInitDialog();
    if (auto* spin = dynamic_cast<SpinCtrl*>(GetDlgItem(kSpinId))) {
        spin->SetBuddy(GetDlgItem(kCountId));
        spin->SetRange(2, 9);
        spin->SetPos(m_prismCount);
    }
    if (auto* number = dynamic_cast<Edit*>(GetDlgItem(kNumberId)))
        number->SetReadOnly(!m_numberEditable);
    return result;
}

void KxHiddenPointRodDialog::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, kNumberId, m_number);
    DDV_MinMaxInt(dx, m_number, 1, 99);
    DDX_Text(dx, kNameId, m_name);
    DDX_Text(dx, kCountId, m_prismCount);
    DDV_MinMaxInt(dx, m_prismCount, 2, 9);
    DDX_Number(dx, kAddId, m_addition, 1);
}

void KxHiddenPointRodDialog::OnCountChange()
{
    if (Wnd* sketch = GetDlgItem(kSketchId))
        sketch->Invalidate();
}

void KxHiddenPointRodDialog::SetHighlight(int highlight)
{
    m_highlight = highlight;
    if (Wnd* sketch = GetDlgItem(kSketchId))
        sketch->Invalidate();
}

void KxHiddenPointRodDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    if (m_number < 1 || m_number > 99) {
        QueryBox(QStringLiteral("Prism"), kTemplateId, 1085, 0, kxtachy::Text(21849), 1, 99);
        return;
    }
    EndDialog(IDOK);
}

KXW_MAP(KxHiddenPointRodDialog, KxDialog)
    .onControl(kxm::EN_SETFOCUS, KxHiddenPointRodDialog::kAddId, &KxHiddenPointRodDialog::OnAddFocus)
    .onControl(kxm::EN_SETFOCUS, KxHiddenPointRodDialog::kCountId, &KxHiddenPointRodDialog::OnCountFocus)
    .onControl(kxm::EN_KILLFOCUS, KxHiddenPointRodDialog::kAddId, &KxHiddenPointRodDialog::OnLoseFocus)
    .onControl(kxm::EN_KILLFOCUS, KxHiddenPointRodDialog::kCountId, &KxHiddenPointRodDialog::OnLoseFocus)
    .onControl(kxm::EN_CHANGE, KxHiddenPointRodDialog::kCountId, &KxHiddenPointRodDialog::OnCountChange);
