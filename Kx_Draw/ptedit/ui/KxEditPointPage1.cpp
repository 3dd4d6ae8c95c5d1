// KxEditPointPage1: the properties page of the point edit sheet.

#include "ptedit/ui/KxEditPointPage1.h"

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptedit/ui/KxEditPointDialog.h"
#include "ptedit/ui/KxEditPointSheet.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxeditpointpage1
{
// Edits a point's name, position, height and object type, keeping the entries as texts with a
// validity word beside them. The member strings are the working state, and Exchange moves them to
// and from the controls; while it writes, m_nInitialised is 0 so that the change handlers ignore
// the page's own writing. Typed coordinates and view clicks end in NotifyOwner, which colours the
// fields that differ from the SetStored values and redraws the preview. Positions computed by
// other pages arrive through TakeCoords without that notice.
constexpr double kTakeOver = 0.001;
constexpr double kProvisionalTolerance = 0.05;

// IsMoved asks with 0 for positions and 1 for heights. The value is fetched on each call, so a
// changed setting takes effect at the next colouring.
double Tolerance(unsigned quantity)
{
    return KxCoreServices::Get().GetTolerance(quantity, 0);
}
} // namespace kxeditpointpage1

KXW_REGISTER_RESOURCES(KxEditPointPage1)
{
    using P = KxEditPointPage1;
    using namespace kxw;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(P::kTemplateId, u"Eigenschaften")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(200, 118)
                    .label(-1, u"&Name").at(7, 9, 60, 8)
                    .edit(P::kNameId).at(70, 7, 120, 12)
                    .label(-1, u"&Rechtswert").at(7, 25, 60, 8)
                    .edit(P::kEastId).at(70, 23, 120, 12)
                    .label(-1, u"&Hochwert").at(7, 41, 60, 8)
                    .edit(P::kNorthId).at(70, 39, 120, 12)
                    .check(P::kValidId, u"Lage &gültig").at(70, 55, 120, 10)
                    .label(-1, u"H&öhe").at(7, 71, 60, 8)
                    .edit(P::kHeightId).at(70, 69, 120, 12)
                    .button(P::kTypeButtonId, u"&Objektart...").at(7, 88, 60, 14)
                    .label(P::kTypeTextId, u"").at(70, 91, 120, 20));
}

// Typing a name triggers nothing here; the name reaches m_strName with the next Exchange(true).
KXW_MAP(KxEditPointPage1, KxPropertyPage)
    .onCommand(KxEditPointPage1::kValidId, &KxEditPointPage1::OnValidToggled)
    .onCommand(KxEditPointPage1::kTypeButtonId, &KxEditPointPage1::OnObjectType)
    .onControl(kxm::EN_CHANGE, KxEditPointPage1::kEastId, &KxEditPointPage1::NotifyOwner)
    .onControl(kxm::EN_CHANGE, KxEditPointPage1::kNorthId, &KxEditPointPage1::NotifyOwner)
    .onControl(kxm::EN_CHANGE, KxEditPointPage1::kHeightId, &KxEditPointPage1::OnHeightEdited);

KxEditPointPage1::KxEditPointPage1() : KxPropertyPage(kTemplateId) {}

double KxEditPointPage1::NumberOf(QString text)
{
    // Brackets only mark a value and do not change it: "(3512345.123)" gives 3512345.123. The text
    // is a copy, so the caller's field keeps its brackets.
    text.remove(u'(').remove(u')').remove(u'[').remove(u']');
    return GetDouble(text.trimmed(), 0, 0, 1, nullptr);
}

void KxEditPointPage1::SetValues(const QString& name, const QString& east, const QString& north,
                                 const QString& height, std::uint32_t validity)
{
    m_strName = name;
    m_strEast = east;
    m_strNorth = north;
    m_strHeight = height;
    m_nValidity = validity;
    // The box is ticked only when all bits of kPosition are set. Before the window exists the
    // values simply wait in the members.
    m_bValid = (validity & KxPointArray::kPosition) == KxPointArray::kPosition ? 1 : 0;
    if (IsWindow()) Exchange(false);
}

void KxEditPointPage1::SetStored(double x, double y, double z, std::uint32_t validity)
{
    // Does not recolour by itself; the fields show the new comparison at the next UpdateColours,
    // for instance through SetValues.
    m_dStoredX = x;
    m_dStoredY = y;
    m_dStoredZ = z;
    m_nStoredValidity = validity;
}

bool KxEditPointPage1::OnInitDialog()
{
    KxPropertyPage::OnInitDialog();
    if (auto* name = dynamic_cast<kxw::Edit*>(GetDlgItem(kNameId)))
        name->SetLimitText(KxPointArray::GetNameMaxLen());
    ShowObjectType();
    UpdateColours();
    return true;
}

// One list serves both directions. The validity word has no control of its own; ComputeValidity
// rebuilds it from the texts and the tick.
void KxEditPointPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kNameId, m_strName);
    kxw::DDX_Text(dx, kEastId, m_strEast);
    kxw::DDX_Text(dx, kNorthId, m_strNorth);
    kxw::DDX_Check(dx, kValidId, m_bValid);
    kxw::DDX_Text(dx, kHeightId, m_strHeight);
}

void KxEditPointPage1::Exchange(bool read)
{
    if (!IsWindow()) return;
    if (read) {
        UpdateData(true);
        return;
    }
    // Writing the fields raises change messages one by one. Unmuted, a handler would read the
    // half-filled page back and overwrite members not yet shown. The old value is restored rather
    // than set to 1, so that a nested call or an uninitialised page stays muted.
    const int initialised = m_nInitialised;
    m_nInitialised = 0;
    UpdateData(false);
    m_nInitialised = initialised;
    UpdateColours();
}

bool KxEditPointPage1::OnSetActive()
{
    // The base class may fill the fields on activation, so the change handlers are muted here just
    // as in Exchange.
    const int initialised = m_nInitialised;
    m_nInitialised = 0;
    const bool result = KxPropertyPage::OnSetActive();
    m_nInitialised = initialised;
    // From now on the clicks in the view go to this page.
    if (auto* sheet = dynamic_cast<KxEditPointSheet*>(GetSheet())) sheet->SetCurrentCoordPage(this);
    if (kxw::Wnd* name = GetDlgItem(kNameId)) name->SetFocus();
    UpdateColours();
    return result;
}

void KxEditPointPage1::OnValidToggled()
{
    const int checked = IsDlgButtonChecked(kValidId) ? 1 : 0;
    // m_bValid still holds the state before the click, so this test must come before
    // Exchange(true), which overwrites it.
    if (checked == m_bValid) return;
    Exchange(true);
    // Removes repeated outer brackets too: "((5.0))" becomes "5.0".
    const auto strip = [](QString text) {
        text = text.trimmed();
        while (text.startsWith(u'(')) text.remove(0, 1);
        while (text.endsWith(u')')) text.chop(1);
        return text;
    };
    if (checked) {
        m_strEast = strip(m_strEast);
        m_strNorth = strip(m_strNorth);
        m_nValidity = (m_nValidity & ~KxPointArray::kPosition) | KxPointArray::kPosition;
    } else {
        // Brackets show a position that is not valid: "3512345.123" becomes "(3512345.123)".
        // NumberOf skips them, so preview and comparison keep the same number; the validity bits
        // outside kPosition stay as they are.
        m_strEast = u'(' + m_strEast + u')';
        m_strNorth = u'(' + m_strNorth + u')';
        m_nValidity &= ~KxPointArray::kPosition;
    }
    m_bValid = checked;
    Exchange(false);
}

void KxEditPointPage1::OnObjectType()
{
    // Fetches the typed name first, because the query below is given m_strName.
    Exchange(true);
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!types || !m_pOwner) return;
    if (!types->QueryPointInfos(m_strName, &m_info, m_pOwner->Feedback())) return;
    ShowObjectType();
    // Another object type can bring other attributes, so their names on the sheet are renewed.
    if (auto* sheet = dynamic_cast<KxEditPointSheet*>(GetSheet())) sheet->RefreshAttributeNames();
}

void KxEditPointPage1::ShowObjectType()
{
    const KxObjectType* type = m_info.pObjType;
    SetTextOf(kTypeTextId, type ? type->GetDescription() : QString());
}

void KxEditPointPage1::NotifyOwner()
{
    if (!m_nInitialised) return;
    // The members must be current before the redraw, since GetCoords reads them and not the
    // controls.
    Exchange(true);
    UpdateColours();
    if (m_pOwner) m_pOwner->RedrawPreview();
}

void KxEditPointPage1::OnHeightEdited()
{
    // A typed height is only coloured; the preview shows positions.
    if (!m_nInitialised) return;
    Exchange(true);
    UpdateColours();
}

bool KxEditPointPage1::IsMoved(int value) const
{
    using namespace kxeditpointpage1;
    const bool stored = (m_nStoredValidity & KxPointArray::kPosition) == KxPointArray::kPosition;
    // Without a valid stored position the fixed wider tolerance applies: with 100.00 stored,
    // 100.04 counts as unmoved and 100.06 as moved.
    const double positionTolerance = stored ? Tolerance(0) : kProvisionalTolerance;
    const QString& text = value == kEast ? m_strEast : value == kNorth ? m_strNorth : m_strHeight;
    const double was = value == kEast ? m_dStoredX : value == kNorth ? m_dStoredY : m_dStoredZ;
    // A magnitude of 1e99 or more stands for no stored value, so there is nothing to compare with.
    if (std::fabs(was) >= 1e99) return false;
    const double tolerance = value == kHeight ? Tolerance(1) : positionTolerance;
    return std::fabs(was - NumberOf(text)) > tolerance;
}

void KxEditPointPage1::UpdateColours()
{
    KxEditPointSheet::ShowMoved(GetDlgItem(kEastId), IsMoved(kEast));
    KxEditPointSheet::ShowMoved(GetDlgItem(kNorthId), IsMoved(kNorth));
    KxEditPointSheet::ShowMoved(GetDlgItem(kHeightId), IsMoved(kHeight));
}

int KxEditPointPage1::Catch(double x, double y, int kind)
{
    if (!m_nInitialised) return 0;
    // A click that TakesClick turns down leaves the fields alone but still returns 1; 0 means that
    // the page is not ready.
    if (!KxEditPointSheet::TakesClick(m_bTracking, kind)) return 1;
    // Exchange(false) below rewrites every field, so the typed name and height must be read first
    // or they would be lost.
    Exchange(true);
    const unsigned validity = m_bValid ? KxPointArray::kPosition : 0u;
    m_strEast = KxPointArray::FormatX(x, validity, 0, u'.', 0);
    m_strNorth = KxPointArray::FormatY(y, validity, 0, u'.', 0);
    Exchange(false);
    // Needed explicitly, because Exchange(false) mutes the change messages that would otherwise
    // lead here.
    NotifyOwner();
    return 1;
}

void KxEditPointPage1::TakeCoords(double x, double y, double z)
{
    KxPropertySheet* sheet = GetSheet();
    // While this page is active its own texts are the source, and what the user types must not be
    // reformatted under the cursor.
    if (sheet && sheet->GetActivePage() == this) return;
    Exchange(true);
    bool rewritten = false;
    const double east = NumberOf(m_strEast);
    const double north = NumberOf(m_strNorth);
    using kxeditpointpage1::kTakeOver;
    // Differences up to 1 mm keep the text: against 3512345.123 a computed 3512345.1234 changes
    // nothing, so rounding on another page does not alter the entry. A position that is not valid
    // is never replaced, while the height is compared in either case.
    if (m_bValid && (std::fabs(east - x) > kTakeOver || std::fabs(north - y) > kTakeOver)) {
        m_strEast = KxPointArray::FormatX(x, m_nValidity, 0, u'.', 1);
        m_strNorth = KxPointArray::FormatY(y, m_nValidity, 0, u'.', 1);
        rewritten = true;
    }
    if (std::fabs(NumberOf(m_strHeight) - z) > kTakeOver) {
        m_strHeight = KxPointArray::FormatZ(z, m_nValidity, 0, u'.', 2);
        rewritten = true;
    }
    if (rewritten) Exchange(false);
}

// Reads the members, which the change handlers keep in step with the typed coordinates, so it
// works without touching the controls.
void KxEditPointPage1::GetCoords(double* x, double* y, double* z) const
{
    *x = NumberOf(m_strEast);
    *y = NumberOf(m_strNorth);
    *z = NumberOf(m_strHeight);
}

std::uint32_t KxEditPointPage1::ComputeValidity()
{
    Exchange(true);
    // The copies must live until GetValidity is done, as it gets pointers into them.
    const std::u16string east = m_strEast.toStdU16String();
    const std::u16string north = m_strNorth.toStdU16String();
    const std::u16string height = m_strHeight.toStdU16String();
    std::uint32_t word = KxPointArray::GetValidity(east.c_str(), north.c_str()) |
                         KxPointArray::GetValidity(height.c_str());
    // A ticked box sets the position bits whatever the texts yield.
    if (m_bValid) word |= KxPointArray::kPosition;
    m_nValidity = word;
    return word;
}

void KxEditPointPage1::SetValidity(std::uint32_t validity)
{
    // An unchanged word returns early, so the fields are not rewritten for nothing.
    if (validity == m_nValidity) return;
    m_nValidity = validity;
    m_bValid = (validity & KxPointArray::kPosition) == KxPointArray::kPosition ? 1 : 0;
    Exchange(false);
}
