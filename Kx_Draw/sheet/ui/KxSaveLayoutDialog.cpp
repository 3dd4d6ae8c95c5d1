#include "sheet/ui/KxSaveLayoutDialog.h"

#include "api/KxProfParam.h"
#include "app/KxDataFiles.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxSizeBand.h"
#include "platform/KxCtrl.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxParamTexts.h"
#include "sheet/KxProfLayoutFile.h"
#include "sheet/KxSheetLayoutServices.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QFontMetrics>
#include <QWidget>

#include <vector>

namespace kxsavelayoutdialog
{
const QString kSection = QStringLiteral("ProfileLayoutDialog");
const QString kToLoad = QStringLiteral("TOLOAD");
constexpr int kScope = 2;
constexpr unsigned kStandardLayoutFile = 14;
/// Height the window grows by for the line (dialog units); it takes the row of the file dialog's encoding box.
constexpr int kExtraDlu = 19;
constexpr unsigned kEncodingBox = 1161;
constexpr unsigned kEncodingLabel = 1162;
/// Height limit of the text measure (pixels).
constexpr int kUnbounded = 10000;
constexpr int kEncodingBand = 6;

/// The profile layout writer and band counter behind the sheets' layout services; the other services are those
/// installed before it.
class LayoutFileServices : public KxSheetLayoutServices
{
public:
    int SavePlanFrameParams(KxDrawSheet* sheet) override { return previous ? previous->SavePlanFrameParams(sheet) : 0; }
    int SaveProfileLayoutParams(KxDrawSheet* sheet, KxProfParam* layout, tagDRAWDESC* chain1, tagDRAWDESC* chain2,
                                unsigned kind) override
    {
        if (!sheet || !layout) return 0;
        return KxSaveLayoutDialog::SaveLayoutFile(*sheet, *layout, chain1, chain2, kind, KxFeedback::Default());
    }
    int CountLayoutBands(const QString& file) override
    {
        const int bands = KxProfLayoutFile::CountBands(file);
        return bands > 0 ? bands : -1;
    }
    int ResolvePlaceholder(tagDRAWDESC** text, KxDrawSheet* sheet, double x, double y, const QString& a,
                           const QString& b, KxProfile* profile, double* r1, double* r2, double* r3) override
    {
        return previous ? previous->ResolvePlaceholder(text, sheet, x, y, a, b, profile, r1, r2, r3) : 0;
    }

    KxSheetLayoutServices* previous = nullptr;
};
} // namespace kxsavelayoutdialog

KXW_REGISTER_RESOURCES(KxSaveLayoutDialog)
{
    using namespace kxsavelayoutdialog;
    static LayoutFileServices services;
    // Installed once, in front of the services installed before (a second registration must not chain it twice).
    static bool installed = false;
    if (!installed) services.previous = KxSheetLayoutServices::Install(&services);
    installed = true;
    (void)r;
}

KxSaveLayoutDialog::KxSaveLayoutDialog(const QString& name, kxw::Wnd* parent)
    : KxFileDialog(0, QStringLiteral("PRM"), name, kOverwritePrompt, kxparamtexts::Text(kFilter), parent)
{
    m_bAllFiles = 0;
    m_pTitle = kxparamtexts::Text(kTitle);
    SetHelpID(kHelpId);
}

KxSaveLayoutDialog::~KxSaveLayoutDialog() = default;

QString KxSaveLayoutDialog::InfoText()
{
    return kxw::Format(kxparamtexts::Text(kVisibleElements), kxparamtexts::Text(11820));
}

bool KxSaveLayoutDialog::OnInitDialog()
{
    const bool result = KxFileDialog::OnInitDialog();
    CreateInfoText();
    return result;
}

void KxSaveLayoutDialog::CreateInfoText()
{
    using namespace kxsavelayoutdialog;
    // Layout files are always UTF-8: the line takes the encoding row of the file dialog with the room of its hidden
    // label, moves with the bottom edge and stretches with the right edge; the row grows until the text fits.
    kxw::Ctrl* row = GetDlgItem(kEncodingBox);
    if (!row) return;
    QRect box = ScreenToClient(row->GetWindowRect());
    kxw::Ctrl* label = GetDlgItem(kEncodingLabel);
    if (label && m_Encoding < 0) box.setLeft(ScreenToClient(label->GetWindowRect()).left());
    box.setHeight(yPixel(kExtraDlu - 2));
    m_pInfo = std::make_unique<kxw::Static>();
    if (!m_pInfo->CreateCtrl(kxw::ws::Child | kxw::ws::Visible, box, this, kInfoId, InfoText())) return;
    m_pInfo->SetFont(GetFont());
    const int needed = QFontMetrics(m_pInfo->GetWidget()->font())
                           .boundingRect(QRect(0, 0, box.width(), kUnbounded), Qt::TextWordWrap, InfoText())
                           .height();
    int rowDlu = kExtraDlu;
    while (yPixel(rowDlu - 2) < needed) ++rowDlu;
    box.setHeight(yPixel(rowDlu - 2));
    m_pInfo->MoveWindow(box, false);
    AddControl(m_pInfo.get());
    SetResizingCtrl(kEncodingBand, kEncodingBox, m_pInfo.get());
    // The band read the encoding box's rectangle when the dialog was initialised: the line keeps its own.
    KxSizeBand* band = m_sizeBands.GetBand(kEncodingBand);
    const std::vector<KxSizeBand::Entry>& entries = band->GetEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (band->FindWindow(entries[i]) == m_pInfo.get()) band->SetEntryRect(static_cast<int>(i), box);
    GrowForRow(rowDlu);
}

int KxSaveLayoutDialog::SaveLayoutFile(KxDrawSheet& sheet, KxProfParam& layout, const tagDRAWDESC* listA,
                                       const tagDRAWDESC* listB, unsigned layoutType, KxFeedback& feedback,
                                       kxw::Wnd* parent)
{
    using namespace kxsavelayoutdialog;
    KxPersistence* persist = KxServices::Get().GetPersist();
    QString path = GetFileNameOf(kStandardLayoutFile);
    if (persist) persist->LoadKey(kScope, kSection, kToLoad, &path);
    KxSaveLayoutDialog dialog(path, parent);
    if (dialog.DoModal() != IDOK) return 0;
    path = dialog.GetPathName();
    if (path.isEmpty()) return 0;
    if (persist) persist->SaveKey(kScope, kSection, kToLoad, &path, feedback);
    return KxProfLayoutFile::Write(path, sheet, layout, listA, listB, layoutType, KxStdFile::GetCommentLine(),
                                   feedback);
}
