/*
 * Adds the option boxes to the point-file open dialog and keeps their states as plain integers.
 * The constructor derives the two line options from the polyline, OnInitDialog loads the list
 * option and then builds the boxes from these values, and OnOK reads the boxes back before the
 * base class takes over. The caller then picks up the results through the getters.
 */
#include "coorfiles/ui/KxLoadKfileDialog.h"

#include "coorbase/KxCoorLine.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxStdType.h"

namespace
{
constexpr unsigned kLoadKTitle = 10550;
constexpr unsigned kLoadKList = 10553;
constexpr unsigned kLoadKInside = 10554;
constexpr unsigned kLoadKHeight = 10555;
/// Growth of the window per check box and the place of the lowest box (dialog units above the bottom edge).
constexpr int kLoadKRowDlu = 13;
constexpr int kLoadKTopDlu = 17;
constexpr int kLoadKBottomDlu = 7;
} // namespace

KXW_REGISTER_RESOURCES(KxLoadKfileDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kLoadKTitle, QStringLiteral("Punkte laden"));
    r.AddString(module, kLoadKList, QStringLiteral("Protokoll erstellen"));
    r.AddString(module, kLoadKInside, QStringLiteral("Nur Punkte innerhalb der aktiven Linie %s"));
    r.AddString(module, kLoadKHeight, QString::fromUtf8("Nur Punkte im Höhenbereich der aktiven Linie %s"));
}

// m_bHeightRange copies m_bLine3D, so m_bLine3D must stay declared before it in the class. With a
// flat polyline the inside box starts ticked and the height range clear.
KxLoadKfileDialog::KxLoadKfileDialog(const QString& fileName, unsigned type, int offerList, KxCoorLine* line,
                                     kxw::Wnd* parent)
    : KxCoorFileDialog(1, KxStdType::kPoints, kHelpId, kLoadKTitle, fileName, type, parent), m_pLine(line),
      m_bOfferList(offerList), m_bLine3D(line && line->IsFull3D() ? 1 : 0), m_bInside(line ? 1 : 0),
      m_bHeightRange(m_bLine3D)
{}

KxLoadKfileDialog::~KxLoadKfileDialog() = default;

unsigned KxLoadKfileDialog::GetChosenType(KxFeedback& feedback) const
{
    KxStdType* registry = GetRegistry();
    if (!registry) return 0;
    if (GetChosenEntry() >= 0) return KxCoorFileDialog::GetChosenType();
    return registry->GuessCoorType(GetPathName(), feedback);
}

bool KxLoadKfileDialog::OnInitDialog()
{
    const bool result = KxFileDialog::OnInitDialog();
    // Must run before AddBoxes, which hands m_bList over as the box's first state.
    LoadINI(QStringLiteral("LIST"), &m_bList);
    LoadINI(2, QStringLiteral("LoadKFile"));
    AddBoxes();
    return result;
}

void KxLoadKfileDialog::AddBoxes()
{
    const int rows = m_bOfferList ? 3 : 2;
    GrowForRow(kLoadKRowDlu * rows);
    const QString name = m_pLine ? m_pLine->GetName(0) : QString();
    int row = rows - 1;
    // Rows count from the bottom. Three boxes grow the window by 39 units and sit at 43/33, 30/20
    // and 17/7 (top/bottom); without the list box the last two places remain.
    const auto place = [&row](int base) { return base + kLoadKRowDlu * row; };
    if (m_bOfferList) {
        AddBox(kListBox, kxw::StringTable::Load(kLoadKList), m_bList, true, place(kLoadKTopDlu),
               place(kLoadKBottomDlu));
        --row;
    }
    AddBox(kInsideLineBox, kxw::Format(kxw::StringTable::Load(kLoadKInside), name), m_bInside, m_pLine != nullptr,
           place(kLoadKTopDlu), place(kLoadKBottomDlu));
    --row;
    const QString heightName = m_bLine3D ? name : QString();
    AddBox(kHeightRangeBox, kxw::Format(kxw::StringTable::Load(kLoadKHeight), heightName), m_bHeightRange,
           m_bLine3D != 0, place(kLoadKTopDlu), place(kLoadKBottomDlu));
}

void KxLoadKfileDialog::ExchangeBoxes()
{
    // A box that was not added or is disabled is not read, so its member keeps the earlier value.
    if (m_bOfferList) m_bList = Boxes().GetCheck(kListBox);
    if (m_pLine) m_bInside = Boxes().GetCheck(kInsideLineBox);
    if (m_bLine3D) m_bHeightRange = Boxes().GetCheck(kHeightRangeBox);
}

void KxLoadKfileDialog::OnOK()
{
    ExchangeBoxes();
    KxFileDialog::OnOK();
}
