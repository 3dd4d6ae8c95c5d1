// KxDxfSaveSheet: the pages of a DXF point export, their settings, the OK check and the answer to the file's
// decision.

#include "stdfile/ui/KxDxfSaveSheet.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxDxfSaveDecision.h"
#include "utilities/KxFeedback.h"

namespace
{
const QString kDxfSaveSheetSection = QStringLiteral("DxfSaveDialog");
const QString kDxfSaveSheetModule = QStringLiteral("DxfFile");
constexpr unsigned kDxfSaveSheetCaptionText = 6023;
constexpr unsigned kDxfSaveSheetInvalidHeightText = 6030;
constexpr unsigned kDxfSaveSheetDigitsText = 6035;
constexpr unsigned kDxfSaveSheetHelp = 6001;

/// The key index of attribute row `row`: 0, -1, -2, then row - 2.
int DxfSaveSheetKey(int row)
{
    return row < 3 ? -row : row - 2;
}
} // namespace

// Page 1 gets a reference to a sheet that is still being built, which works because its
// constructor just stores it. The settings must be loaded before the pages are added, since the
// loaded export mode decides whether the attribute page belongs to the sheet from the start.
KxDxfSaveSheet::KxDxfSaveSheet(const QString& path, int attributeCount, kxw::Wnd* parent)
    : KxPropertySheet(parent), m_page1(*this), m_page2(attributeCount)
{
    m_page1.m_fileName = path;
    LoadSettings();
    AddPage(&m_page1);
    if (m_page1.m_exportMode == 1)
        AddPage(&m_page2);
}

KxDxfSaveSheet::~KxDxfSaveSheet() = default;

// The calls with a key and an address register where a value goes; the call with the section name
// then reads them. A new setting has to be registered before that call. TEXTH and ATTR_SIZE are
// separate heights, one for the name texts of page 1 and one for the block attributes of page 2.
void KxDxfSaveSheet::LoadSettings()
{
    KxDxfSavePage1& p1 = m_page1;
    KxDxfSavePage2& p2 = m_page2;
    LoadINI(QStringLiteral("TEXTH"), &p1.m_textHeight);
    LoadINI(QStringLiteral("LAYER"), &p1.m_splitLayers);
    LoadINI(QStringLiteral("EXPORT"), &p1.m_exportMode);
    LoadINI(QStringLiteral("LAYERDEF"), &p1.m_layerDefMode);
    LoadINI(QStringLiteral("SYMBOLDEF"), &p1.m_symbolDefMode);
    LoadINI(QStringLiteral("ZEROHEIGHT"), &p1.m_zeroZ);
    LoadINI(QStringLiteral("FORMAT"), &p1.m_format);
    LoadINI(QStringLiteral("ATTR_SIZE"), &p2.m_textHeight);
    LoadINI(QStringLiteral("FONT"), &p2.m_font);
    LoadINI(QStringLiteral("DISTMODE"), &p2.m_distanceMode);
    LoadINI(QStringLiteral("DIST"), &p2.m_distance);
    LoadINI(QStringLiteral("DIGITS"), &p2.m_digits);
    LoadINI(QStringLiteral("LMASK"), &p2.m_legacy);
    LoadINI(QStringLiteral("ROTMODE"), &p2.m_rotationMode);
    LoadINI(QStringLiteral("VISIBLE"), &p2.m_visible);
    // Addresses of single elements are registered here, so these containers must not be resized
    // while the registration is in use. Names and masks are indexed with the row of the flags and
    // need at least as many entries.
    for (std::size_t row = 0; row < p2.m_flags.size(); ++row) {
        const int key = DxfSaveSheetKey(static_cast<int>(row));
        const auto at = static_cast<qsizetype>(row);
        LoadINI(QStringLiteral("ATTRIB_%1").arg(key), &p2.m_flags[row]);
        LoadINI(QStringLiteral("ATTNAME_%1").arg(key), &p2.m_names[at]);
        LoadINI(QStringLiteral("MASK_%1").arg(key), &p2.m_masks[at]);
    }
    LoadINI(1, kDxfSaveSheetSection);
    // The flag is known only after the section has been read, so this test cannot move up. A set
    // flag means the old keys have been taken over already.
    if (p2.m_legacy || !m_pPersist)
        return;
    // The prefix and suffix keys of older settings are read once; they are never written again.
    for (std::size_t row = 0; row < p2.m_flags.size(); ++row) {
        const auto at = static_cast<qsizetype>(row);
        // The old keys count rows plainly, without DxfSaveSheetKey: row 3 is PREFIX_3 here but
        // ATTRIB_1 above.
        m_pPersist->LoadKey(1, kDxfSaveSheetSection, QStringLiteral("PREFIX_%1").arg(row), &p2.m_prefixes[at]);
        m_pPersist->LoadKey(1, kDxfSaveSheetSection, QStringLiteral("SUFFIX_%1").arg(row), &p2.m_suffixes[at]);
    }
    // The member is registered under LMASK, so SaveINI in OnOK writes the 1 and later sheets skip
    // the old keys.
    p2.m_legacy = 1;
}

// Can be called repeatedly with the same value: the page is added only when the sheet has one page
// and removed only when it has two, so it is never in the sheet twice.
void KxDxfSaveSheet::ShowAttributePage(bool show)
{
    if (!m_initialised)
        return;
    if (show && GetPageCount() == 1)
        AddPage(&m_page2);
    else if (!show && GetPageCount() == 2)
        RemovePage(&m_page2);
}

bool KxDxfSaveSheet::OnInitDialog()
{
    const bool focus = KxPropertySheet::OnInitDialog();
    ShowButtons(1, 1, 0, 0, 1);
    SetWindowText(kxw::StringTable::Load(kDxfSaveSheetCaptionText));
    // Set after the base class has finished, so that page 1 cannot change the page list through
    // ShowAttributePage while the sheet is being set up.
    m_initialised = 1;
    return focus;
}

void KxDxfSaveSheet::OnOK()
{
    // The active page may hold input that is not yet in its members. It is taken over first,
    // because the checks below and SaveINI work on the members; a page that refuses keeps the
    // sheet open.
    kxw::PropertyPage* active = GetActivePage();
    if (active && active->IsWindow() && !active->OnKillActive())
        return;
    if (m_page1.m_exportMode == 1 && GetPageCount() == 2) {
        // The attribute page is brought to the front before its values are checked, so a refusal
        // leaves the user on the page with the wrong value. Without a ticked row the height and
        // digits are not checked at all.
        SetActivePage(&m_page2);
        if (m_page2.AnyTicked()) {
            KxFeedback& feedback = KxFeedback::Default();
            const int digits = m_page2.GetDigits();
            if (m_page2.GetTextHeight() < 0.005) {
                feedback.Ask(kDxfSaveSheetModule, kDxfSaveSheetHelp, 1090, 1, kDxfSaveSheetInvalidHeightText);
                return;
            }
            // 0 and 6 decimals are accepted, -1 and 7 are refused. A refusal returns before
            // SaveINI, so nothing is stored.
            if (digits < 0 || digits > 6) {
                feedback.Ask(kDxfSaveSheetModule, kDxfSaveSheetHelp, 1090, 1, kDxfSaveSheetDigitsText);
                return;
            }
        }
    }
    SaveINI(1);
    EndDialog(IDOK);
}

// Copies the page 2 values in points mode too, so a reader of the decision has to look at
// exportMode before using them. GetDistance delivers two results: its return value goes to
// fixedDistance and the distance itself is written through the pointer.
void KxDxfSaveSheet::TakeAnswer(KxDxfSaveDecision& decision) const
{
    const KxDxfSavePage1& p1 = m_page1;
    const KxDxfSavePage2& p2 = m_page2;
    decision.format = p1.GetFormat();
    decision.exportMode = p1.GetExportMode();
    decision.textHeight = p1.GetTextHeight();
    decision.splitLayers = p1.GetSplitLayers();
    decision.layerDefMode = p1.GetLayerDefMode();
    decision.symbolDefMode = p1.GetSymbolDefMode();
    decision.zeroZ = p1.GetZeroZ();
    decision.attributeFlags = p2.GetAttributeFlags();
    decision.attributeNames = p2.GetAttributeNames();
    decision.layerMasks = p2.GetLayerMasks();
    decision.attributeTextHeight = p2.GetTextHeight();
    decision.font = p2.GetFont();
    decision.fixedDistance = p2.GetDistance(&decision.distance);
    decision.digits = p2.GetDigits();
    decision.rotationMode = p2.GetRotationMode();
    decision.visible = p2.GetVisible();
}

bool KxDxfSaveSheet::Decide(KxDxfSaveDecision& decision)
{
    // The constructor has loaded the settings by the time DoModal would run, which is why the
    // batch path can skip the dialog and still fill the decision. After a cancel the decision is
    // left as it was.
    KxDxfSaveSheet sheet(decision.GetPath(), decision.GetAttributeCount());
    if (decision.IsInteractive() && sheet.DoModal() != IDOK)
        return false;
    sheet.TakeAnswer(decision);
    return true;
}

void KxCoreInstallDxfSaveSheet()
{
    KxDecisionDialogs::Install<KxDxfSaveDecision>(&KxDxfSaveSheet::Decide);
}
