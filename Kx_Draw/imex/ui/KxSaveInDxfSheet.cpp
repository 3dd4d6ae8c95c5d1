// KxSaveInDxfSheet: the pages of the drawing's DXF export, their settings and the checks of OK.

#include "imex/ui/KxSaveInDxfSheet.h"

#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

namespace
{
// Runs the DXF export dialog from stored settings to the finished choices. The constructor hands
// the file, version and scale to the pages, and OnInitDialog loads the settings into the page
// members before the controls are made. OnOK first lets the active page take over its controls,
// then checks the attribute page, saves and closes. GetChoices afterwards gathers the values of
// the three pages into one structure for the caller. The pages are members of the sheet, so the
// pointers given to AddPage stay valid as long as it lives.
const QString kSaveInDxfSheetSection = QStringLiteral("DrawImEx-SaveOnDxf");
const QString kSaveInDxfSheetModule = QStringLiteral("DrawImEx");
constexpr unsigned kSaveInDxfSheetHelp = 10200;
constexpr unsigned kSaveInDxfSheetPicture = 1090;
constexpr double kSaveInDxfSheetMinHeight = 0.005;
constexpr int kSaveInDxfSheetMaxDigits = 6;

/// The key index of attribute row `row`: 0, -1, -2, then row - 2 (the height row is 1).
int SaveInDxfSheetKey(int row)
{
    // The keys name stored settings, so a changed mapping would lose them or assign them to other
    // rows. Row 2 gives -2, row 3 gives 1 and row 7, the first object type attribute, gives 5; no
    // two rows share a key.
    return row < 3 ? -row : row - 2;
}

QString SaveInDxfSheetVersion(int version)
{
    switch (version) {
    case 0:
        return QStringLiteral(" (R12)");
    case 1:
        return QStringLiteral(" (2004)");
    default:
        return QStringLiteral(" (2012)");
    }
}
} // namespace

KXW_REGISTER_RESOURCES(KxSaveInDxfSheet)
{
    using S = KxSaveInDxfSheet;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, S::kCaptionId, QStringLiteral("Speichern auf DXF-Datei"));
    r.AddString(module, S::kBadHeightId,
                QString::fromUtf8("Bitte geben Sie für die Texthöhe einen Wert größer als 0.005 ein."));
    r.AddString(module, S::kBadDigitsId,
                QString::fromUtf8("Die Anzahl der Dezimalstellen muss zwischen 0 und 6 liegen."));
}

KxSaveInDxfSheet::KxSaveInDxfSheet(double scaleFactor, const std::vector<KxDrawSheet*>& sheets, int version,
                                   const QString& path, int splitOffered, int attributeCount, kxw::Wnd* parent)
    : KxPropertySheet(parent), m_page3(attributeCount), m_sheets(sheets)
{
    m_page1.m_version = version;
    m_page1.m_fileName = path;
    m_page1.m_splitOffered = splitOffered;
    // A factor of 0 or less leaves the page's preset of 0.001 (M 1:1000), since HeightText divides
    // by it.
    if (scaleFactor > 0.0) m_page3.m_scaleFactor = scaleFactor;
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
}

KxSaveInDxfSheet::~KxSaveInDxfSheet() = default;

void KxSaveInDxfSheet::LoadSettings()
{
    KxSaveInDxfPage1& p1 = m_page1;
    KxSaveInDxfPage2& p2 = m_page2;
    KxSaveInDxfPage3& p3 = m_page3;
    // These calls name a key and its member; the section follows in the closing call. SaveINI(1)
    // in OnOK lists no keys of its own, so a new setting needs its line here.
    LoadINI(QStringLiteral("VISONLY"), &p1.m_visibleOnly);
    LoadINI(QStringLiteral("LAYERDEF"), &p1.m_layerDefMode);
    LoadINI(QStringLiteral("SYMBOLDEF"), &p1.m_symbolDefMode);
    LoadINI(QStringLiteral("ZEROZ"), &p1.m_zeroZ);
    LoadINI(QStringLiteral("SPLITELEV"), &p1.m_splitElevations);
    LoadINI(QStringLiteral("LTFACTOR"), &p1.m_lineTypeFactor);
    LoadINI(QStringLiteral("PSPACEUNIT"), &p1.m_frameUnit);
    LoadINI(QStringLiteral("GAPS"), &p2.m_symbolGaps);
    LoadINI(QStringLiteral("ASPOLY"), &p2.m_polylineMode);
    LoadINI(QStringLiteral("ATTR_SIZE"), &p3.m_textHeight);
    LoadINI(QStringLiteral("FONT"), &p3.m_font);
    LoadINI(QStringLiteral("DISTMODE"), &p3.m_distanceMode);
    LoadINI(QStringLiteral("DIST"), &p3.m_distance);
    LoadINI(QStringLiteral("DIGITS"), &p3.m_digits);
    LoadINI(QStringLiteral("LMASK"), &p3.m_legacy);
    LoadINI(QStringLiteral("ROTMODE"), &p3.m_rotationMode);
    LoadINI(QStringLiteral("ATTRVISIBLE"), &p3.m_visible);
    // Tick, name and mask of a row share one key: row 7 uses ATTRIB_5, ATTNAME_5 and MASK_5.
    for (std::size_t row = 0; row < p3.m_flags.size(); ++row) {
        const int key = SaveInDxfSheetKey(static_cast<int>(row));
        const auto at = static_cast<qsizetype>(row);
        LoadINI(QStringLiteral("ATTRIB_%1").arg(key), &p3.m_flags[row]);
        LoadINI(QStringLiteral("ATTNAME_%1").arg(key), &p3.m_names[at]);
        LoadINI(QStringLiteral("MASK_%1").arg(key), &p3.m_masks[at]);
    }
    LoadINI(1, kSaveInDxfSheetSection);
    // Must come after the settings are read, because LMASK decides whether the old keys are still
    // needed.
    LoadLegacyMasks();
}

void KxSaveInDxfSheet::LoadLegacyMasks()
{
    // Older settings kept a layer prefix and suffix per row; they are read once and never written again.
    KxSaveInDxfPage3& p3 = m_page3;
    // Without a settings store the flag stays unset as well, so the takeover is not marked as
    // done.
    if (p3.m_legacy || !m_pPersist) return;
    for (std::size_t row = 0; row < p3.m_flags.size(); ++row) {
        const auto at = static_cast<qsizetype>(row);
        // The old keys count plain rows and do not use SaveInDxfSheetKey: row 3 reads PREFIX_3,
        // although its tick is under ATTRIB_1.
        m_pPersist->LoadKey(1, kSaveInDxfSheetSection, QStringLiteral("PREFIX_%1").arg(row), &p3.m_prefixes[at]);
        m_pPersist->LoadKey(1, kSaveInDxfSheetSection, QStringLiteral("SUFFIX_%1").arg(row), &p3.m_suffixes[at]);
    }
    // The flag belongs to LMASK and is stored with the other settings on OK.
    p3.m_legacy = 1;
}

bool KxSaveInDxfSheet::OnInitDialog()
{
    // The settings have to be in the members before the pages are created, since KxSaveInDxfPage1
    // fills its combo boxes from them once, in its OnInitDialog.
    LoadSettings();
    const bool focus = KxPropertySheet::OnInitDialog();
    ShowButtons(1, 1, 0, 0, 1);
    // Every page once made, so that the attribute rows are known whichever page OK is pressed on.
    SetActivePage(&m_page3);
    // Going back lets the dialog open on the general page.
    SetActivePage(&m_page1);
    SetWindowText(kxw::StringTable::Load(kCaptionId) + SaveInDxfSheetVersion(m_page1.m_version));
    return focus;
}

bool KxSaveInDxfSheet::CheckAttributes()
{
    // Without a ticked row, height and decimals are not checked, so an odd value there does not
    // block the export.
    if (!m_page3.AnyTicked()) return true;
    unsigned message = 0;
    // The first failing check decides the message, the height before the decimals. For the
    // decimals 0 and 6 still pass, while -1 and 7 are refused.
    if (m_page3.GetTextHeight() < kSaveInDxfSheetMinHeight)
        message = kBadHeightId;
    else if (m_page3.GetDigits() < 0 || m_page3.GetDigits() > kSaveInDxfSheetMaxDigits)
        message = kBadDigitsId;
    if (!message) return true;
    // The page comes to the front before the message, so that the user sees the field concerned.
    SetActivePage(&m_page3);
    KxFeedback::Default().Ask(kSaveInDxfSheetModule, kSaveInDxfSheetHelp, kSaveInDxfSheetPicture, 0, message);
    return false;
}

void KxSaveInDxfSheet::OnOK()
{
    kxw::PropertyPage* active = GetActivePage();
    // The call moves the choices of the visible page into its members; without it, combo entries
    // just changed on the general page would be missing from the saved settings. A refusal keeps
    // the dialog open.
    if (active && active->IsWindow() && !active->OnKillActive()) return;
    if (!CheckAttributes()) return;
    // Saving comes after both checks, so refused values do not reach the stored settings.
    SaveINI(1);
    EndDialog(IDOK);
}

KxDrawDxfChoices KxSaveInDxfSheet::GetChoices() const
{
    KxDrawDxfChoices c;
    c.layerDefMode = m_page1.GetLayerDefMode();
    c.symbolDefMode = m_page1.GetSymbolDefMode();
    c.visibleOnly = m_page1.GetVisibleOnly();
    c.zeroZ = m_page1.GetZeroZ();
    c.splitElevations = m_page1.GetSplitElevations();
    c.lineTypeFactor = m_page1.GetLineTypeFactor();
    c.frameUnit = m_page1.GetFrameUnit();
    c.polylineMode = m_page2.GetPolylineMode();
    c.symbolGaps = m_page2.GetSymbolGaps();
    c.attributeFlags = m_page3.GetAttributeFlags();
    c.attributeNames = m_page3.GetAttributeNames();
    c.layerMasks = m_page3.GetLayerMasks();
    c.textHeight = m_page3.GetTextHeight();
    c.font = m_page3.GetFont();
    c.digits = m_page3.GetDigits();
    // One call yields two results: the return value goes to fixedDistance and the distance itself
    // is written through the pointer.
    c.fixedDistance = m_page3.GetDistance(&c.distance);
    c.rotationMode = m_page3.GetRotationMode();
    c.attributesVisible = m_page3.GetVisible();
    return c;
}
