// KxUniFormatSheet: the sample file, the place and title, the refusals and the name look-up of the user format
// editors.

#include "stdfile/ui/KxUniFormatSheet.h"

#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxUniFormatSample.h"
#include "utilities/KxServices.h"

#include <QWidget>

namespace
{
/// The application's edit parameter that the editors set while they exist.
constexpr unsigned kUniSheetEditParam = 4;
} // namespace

// Holds the state common to both format editors and brackets the sheet's life: construction counts
// the sample lines, saves the application's edit parameter and sets it to 1, and destruction puts
// the saved value back. In between, a derived sheet asks for a proposed separator, opens through
// InitSheet and uses Refuse and NameInUserScope for its checks on OK.
KxUniFormatSheet::KxUniFormatSheet(kxw::Wnd* parent, unsigned sessionId, const QString& samplePath, KxData* collection,
                                   std::int64_t lineLimit)
    : KxPropertySheet(parent, sessionId), m_strSamplePath(samplePath), m_pCollection(collection)
{
    m_nLineCount = KxUniFormatSample::CountLines(samplePath, &m_cLineEnd, lineLimit);
    if (KxWinApp* app = KxWinApp::GetApp()) {
        m_nSavedEditParam = app->GetEditParam(kUniSheetEditParam);
        app->SetEditParam(kUniSheetEditParam, 1);
    }
}

KxUniFormatSheet::~KxUniFormatSheet()
{
    // Restores the value found at construction and not 0, so a sheet opened inside another leaves
    // the outer one's 1 in place.
    if (KxWinApp* app = KxWinApp::GetApp()) app->SetEditParam(kUniSheetEditParam, m_nSavedEditParam);
}

void KxUniFormatSheet::SetPosition(const QPoint* position)
{
    // The point is copied, so the caller's object need not outlive the call.
    m_position = position ? std::optional<QPoint>(*position) : std::nullopt;
}

QString KxUniFormatSheet::ProposedSeparator(int fixedColumns) const
{
    if (fixedColumns || m_nLineCount < 1) return QString();
    QString line;
    KxUniFormatSample::ReadLine(m_strSamplePath, m_nLineCount, 13, &line);
    return KxUniFormatSample::GuessSeparator(line);
}

bool KxUniFormatSheet::InitSheet(unsigned newTitle, unsigned editTitle)
{
    const bool result = KxPropertySheet::OnInitDialog();
    if (m_position) GetWidget()->move(*m_position);
    // The flag picks the title here, so definitions must be loaded before the sheet opens.
    SetWindowText(kxw::StringTable::Load(m_bDefinitionLoaded ? editTitle : newTitle));
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    return result;
}

void KxUniFormatSheet::Refuse(kxw::PropertyPage* page, unsigned picture, unsigned flags, unsigned textId,
                              const QString& argument)
{
    const QString module = QStringLiteral("UserFmt");
    SetActivePage(page);
    if (argument.isEmpty())
        QueryBox(module, 0, picture, flags, textId);
    else
        QueryBox(module, 0, picture, flags, textId, argument);
}

bool KxUniFormatSheet::NameInUserScope(const QString& section, const QString& name) const
{
    return KxUniFormatSample::NameInUserScope(m_pCollection, section, name, KxServices::Get().GetPersist());
}
