// KxCircleElliDialog: the preview cycle, the factor and the angle step shared by the circle and ellipse tasks.

#include "elements/ui/KxCircleElliDialog.h"

#include "data/KxDrawData.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "elements/KxEllipseConstruction.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

KXW_MAP(KxCircleElliDialog, KxDrawDialog)
    .onControl(kxm::EN_CHANGE, KxCircleElliDialog::kFactorField, &KxCircleElliDialog::OnFactorChanged);

KxCircleElliDialog::KxCircleElliDialog(unsigned templateId, kxw::Wnd* parent) : KxDrawDialog(templateId, parent)
{
    m_nWanted = 2;
}

KxCircleElliDialog::~KxCircleElliDialog()
{
    // The dialog owns the working element until HandElementToSheet gives it away and clears the
    // pointer, so an element already in the sheet is not freed here.
    KxDrawBase::FreeElement(m_pWorking);
    m_pWorking = nullptr;
}

KxFeedback& KxCircleElliDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxCircleElliDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    // A new curve goes on the layer of the sheet's current item.
    if (!m_pLayer)
        if (KxDrawData* data = GetData()) m_pLayer = data->GetItemLayer(data->GetCurrentItem());
    Writing([this] {
        PrepareCorCtrls();
        SetDlgItemText(int(kZField), FormatDouble(m_dZ, 4));
    });
    // Set last: until then IsReady gives 0, and change messages from filling the fields do not
    // start a rebuild.
    m_bReady = 1;
    return true;
}

void KxCircleElliDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, int(kFactorField), m_strFactor);
}

void KxCircleElliDialog::ResolveLineType()
{
    m_pLineType = nullptr;
    if (m_strLineTypeName.isEmpty()) return;
    if (KxLineTypes* types = KxCoreServices::Get().GetLineTypes())
        m_pLineType = types->GetLineType(m_strLineTypeName, 0);
}

void KxCircleElliDialog::SetWorkingElement(tagDRAWDESC* element)
{
    // Setting the same element again must do nothing; otherwise it would be freed and then kept as
    // a dangling pointer.
    if (element == m_pWorking) return;
    KxDrawBase::FreeElement(m_pWorking);
    m_pWorking = element;
}

int KxCircleElliDialog::MakeElement(int /*final*/)
{
    // While the dialog is not ready the fields are not even read, and the result is 0.
    return IsReady() && UpdateData(true) ? 1 : 0;
}

void KxCircleElliDialog::Rebuild()
{
    // The old preview goes first, so that refused input leaves no outdated curve. The redraw is
    // requested whatever MakeElement returns, which clears the old picture too.
    SetWorkingElement(nullptr);
    MakeElement(0);
    NotifyChanged(0, nullptr);
}

void KxCircleElliDialog::OnValueChanged()
{
    if (IsReady()) Rebuild();
}

double KxCircleElliDialog::LineFactor() const
{
    // Reads the field itself rather than m_strFactor, which is only current after UpdateData.
    // Entries such as "0" or "-2" give 1.
    const double factor = GetDouble(GetTextOf(int(kFactorField)));
    return factor > 0.0 ? factor : 1.0;
}

void KxCircleElliDialog::OnFactorChanged()
{
    if (!IsReady()) return;
    if (m_pWorking) KxDrawBase::SetLineFactor(m_pWorking, LineFactor());
    Rebuild();
}

void KxCircleElliDialog::ProposeAngleStep(double radius)
{
    const double step = KxEllipseConstruction::ProposeAngleStep(radius);
    // A negative step means there is no proposal. With the focus in the field, writing would
    // overwrite what the user is typing.
    if (step < 0.0 || HasFocus(kStepField)) return;
    // Wrapped in Writing because the text change would otherwise count as user input and trigger
    // another rebuild.
    Writing([&] { SetDlgItemText(int(kStepField), FormatDouble(step, 3)); });
}

int KxCircleElliDialog::HandElementToSheet()
{
    if (!m_pSheet || !m_pWorking) return 0;
    m_pSheet->LockEdit(0);
    m_pSheet->ClearSelection();
    m_pSheet->EditReplace(m_pSheet->GetLastElement(), nullptr, m_pWorking, 1);
    // The sheet owns the element now; without clearing the pointer, the next Rebuild or the
    // destructor would free it under the sheet.
    m_pWorking = nullptr;
    return 1;
}
