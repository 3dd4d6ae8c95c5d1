/*
 * Holds what two height dialogs share: it carries shift, extension, list switch and attribute
 * assignment between the controls, the settings and the derived dialog's computation. A derived
 * dialog calls RegisterSettings before it loads its section, StartShared once the base has
 * started, and StoreAssignment before it saves, because the assignment is edited as a vector but
 * persisted as text. Until StartShared sets m_bReady the control handlers do nothing, so
 * notifications sent during set-up have no effect.
 */
#include "surface/ui/KxSurfHeightsDialog.h"

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "surface/KxSurface.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxSurfHeightsDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(KxSurfHeightsDialog::kResultItems),
                QString::fromUtf8("1|Achsname|2|Station|3|Seitl. Abstand|4|Spur|5|Querneigung|6|Höhendifferenz|7|Höhe "
                                  "im Deckenbuch|8|Abstand von vorheriger Spur"));
}

KXW_MAP(KxSurfHeightsDialog, KxSurfTaskDialog)
    .onControl(kxm::EN_CHANGE, KxSurfHeightsDialog::kExtension, &KxSurfHeightsDialog::OnExtensionChanged)
    .onControl(kxm::BN_CLICKED, KxSurfHeightsDialog::kWriteAttributes, &KxSurfHeightsDialog::OnWriteAttributes)
    .onControl(kxm::BN_CLICKED, KxSurfHeightsDialog::kAttributes, &KxSurfHeightsDialog::OnEditAttributes);

KxSurfHeightsDialog::KxSurfHeightsDialog(unsigned templateId, KxCoorBase* base, const KxAxis* start,
                                         kxw::Wnd* parent)
    : KxSurfTaskDialog(templateId, base, start, parent)
{
    // The items must exist before StartShared runs, which only sets indices on entries that are
    // already in the vector.
    KxObjectTypes::BuildAttributeVector(kxw::LoadString(kResultItems), m_attributes);
}

KxSurfHeightsDialog::~KxSurfHeightsDialog() = default;

void KxSurfHeightsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxSurfTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kShift, m_shift);
    kxw::DDX_Text(dx, kExtension, m_extension);
    kxw::DDX_Check(dx, kList, m_bList);
    kxw::DDX_Check(dx, kWriteAttributes, m_bWriteAttributes);
}

void KxSurfHeightsDialog::RegisterSettings()
{
    LoadINI(QStringLiteral("EXTEND"), &m_extension);
    LoadINI(QStringLiteral("LIST"), &m_bList);
    LoadINI(QStringLiteral("WRITEATT"), &m_bWriteAttributes);
    LoadINI(QStringLiteral("ATTRIBS"), &m_attributeText);
}

void KxSurfHeightsDialog::StartShared()
{
    // Needs the loaded text, so it follows the loading of the section; UpdateData(false) then puts
    // the loaded values into the controls.
    KxObjectTypes::SetAttributeIndices(m_attributeText, m_attributes);
    UpdateData(false);
    InitAxes();
    if (kxw::Wnd* button = GetDlgItem(kAttributes)) button->EnableWindow(m_bWriteAttributes != 0);
    m_bReady = true;
}

void KxSurfHeightsDialog::StoreAssignment()
{
    KxObjectTypes::GetAttributeIndices(m_attributes, m_attributeText);
}

double KxSurfHeightsDialog::Extension() const
{
    return std::max(0.0, Number(m_extension));
}

KxReports* KxSurfHeightsDialog::ListReports() const
{
    return m_bList ? KxCoreServices::Get().GetReports(1) : nullptr;
}

void KxSurfHeightsDialog::OnExtensionChanged()
{
    // The typed text is not taken into m_extension here; Draw reads the control itself, so the
    // member may lag behind until the next UpdateData(true).
    if (m_bReady) NotifyChanged(0, nullptr);
}

void KxSurfHeightsDialog::OnWriteAttributes()
{
    if (!m_bReady) return;
    // Without this exchange m_bWriteAttributes would still hold the state before the click and the
    // button would be enabled the wrong way round.
    UpdateData(true);
    if (kxw::Wnd* button = GetDlgItem(kAttributes)) button->EnableWindow(m_bWriteAttributes != 0);
}

void KxSurfHeightsDialog::OnEditAttributes()
{
    if (m_bReady) KxObjectTypes::EditAttributeAssignment(m_attributes, Feedback());
}

void KxSurfHeightsDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t,
                               double)
{
    // The extension as typed, also a negative one: the preview shows what the user wrote.
    const KxSurface* book = SelectedBook();
    if (dc && book) DrawBoundaries(*dc, *book, Number(GetDlgItemText(kExtension)), pixelX, orgX, pixelY, orgY);
}
