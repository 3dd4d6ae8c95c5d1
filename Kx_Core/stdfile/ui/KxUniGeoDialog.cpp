// KxUniGeoDialog: the sheet of the geographic format editor, its descriptor and its OK checks.

#include "stdfile/ui/KxUniGeoDialog.h"

#include "files/KxData.h"
#include "files/KxFileFilter.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxUniCorFormat.h"
#include "stdfile/KxUniFormatSample.h"
#include "stdfile/KxUniGeoFile.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

namespace
{
const QString kUniGeoModule = QStringLiteral("UserFmt");
constexpr unsigned kUniGeoNewTitle = 7287, kUniGeoEditTitle = 7288, kUniGeoBlankSeparator = 7289,
                   kUniGeoNoWriteTest = 7277, kUniGeoNoAllFiles = 7279, kUniGeoNameExists = 7324;
constexpr unsigned kUniGeoEditParam = 4;
} // namespace

KXW_REGISTER_RESOURCES(KxUniGeoDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kUniGeoNewTitle, QStringLiteral("Neues Format (XYZ / LBh)"));
    r.AddString(module, kUniGeoEditTitle, QStringLiteral("Format bearbeiten (XYZ / LBh)"));
    r.AddString(module, kUniGeoBlankSeparator,
                QStringLiteral("Das Leerzeichen als Trennzeichen kann nicht mit einigen Winkelformaten kombiniert "
                               "werden (leider)."));
}

KxUniGeoDialog::KxUniGeoDialog(KxUniGeoFile* file, const QString& samplePath, KxData* collection, kxw::Wnd* parent)
    : KxPropertySheet(parent, kSessionId), m_page1(this), m_page2(this), m_pFile(file), m_strSamplePath(samplePath),
      m_pCollection(collection)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    m_nLineCount = KxUniFormatSample::CountLines(samplePath, &m_cLineEnd, 0);
    LoadFormat(KxUniGeoFormat::DefaultDescriptor());
    GuessSeparator();
    m_page2.LoadSample();
    m_bDefinitionLoaded = 0;
    m_position.reset();
    if (KxWinApp* app = KxWinApp::GetApp()) {
        m_nSavedEditParam = app->GetEditParam(kUniGeoEditParam);
        app->SetEditParam(kUniGeoEditParam, 1);
    }
}

KxUniGeoDialog::~KxUniGeoDialog()
{
    if (KxWinApp* app = KxWinApp::GetApp()) app->SetEditParam(kUniGeoEditParam, m_nSavedEditParam);
}

QString KxUniGeoDialog::EditFormat(KxUniGeoFile* file, const QString& samplePath, KxData* collection,
                                   const QString* descriptor, const QPoint* position)
{
    KxUniGeoDialog sheet(file, samplePath, collection, nullptr);
    if (descriptor) sheet.LoadFormat(*descriptor);
    sheet.SetPosition(position);
    return sheet.DoModal() == IDOK ? sheet.BuildFormat() : QString();
}

void KxUniGeoDialog::LoadFormat(const QString& descriptor)
{
    m_format.Load(descriptor);
    m_page1.ChooseSeparator(m_format.separator);
    m_page2.LoadModes();
    if (!IsWindow()) m_bDefinitionLoaded = 1;
}

QString KxUniGeoDialog::BuildFormat() const
{
    return m_format.Build();
}

void KxUniGeoDialog::SetPosition(const QPoint* position)
{
    m_position = position ? std::optional<QPoint>(*position) : std::nullopt;
}

void KxUniGeoDialog::GuessSeparator()
{
    if (m_format.fixedColumns || m_nLineCount < 1) return;
    QString line;
    KxUniFormatSample::ReadLine(m_strSamplePath, m_nLineCount, 13, &line);
    const QString separator = KxUniFormatSample::GuessSeparator(line);
    if (separator.isEmpty()) return;
    m_format.separator = separator;
    m_format.eachSeparator = 1;
    m_page1.ChooseSeparator(separator);
}

QString KxUniGeoDialog::WriteTest()
{
    if (!m_pFile) return QString();
    const QString sample = m_page2.GetSampleLine();
    const int mode = m_page2.GetMode();
    if (!m_pFile->SetFormat(BuildFormat(), &sample, 1, mode)) return QString();
    m_bWriteTestDone = 1;
    return KxUniFormatSample::WriteBack(*m_pFile, sample, mode, m_format.type == KxUniGeoFormat::kGeographic);
}

bool KxUniGeoDialog::OnInitDialog()
{
    m_page1.m_bReadOnlyDescription = m_bDefinitionLoaded;
    const bool result = KxPropertySheet::OnInitDialog();
    if (m_position) GetWidget()->move(*m_position);
    SetWindowText(kxw::StringTable::Load(m_bDefinitionLoaded ? kUniGeoEditTitle : kUniGeoNewTitle));
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    return result;
}

void KxUniGeoDialog::Refuse(kxw::PropertyPage* page, unsigned picture, unsigned flags, unsigned textId,
                            const QString& argument)
{
    SetActivePage(page);
    if (argument.isEmpty())
        QueryBox(kUniGeoModule, 0, picture, flags, textId);
    else
        QueryBox(kUniGeoModule, 0, picture, flags, textId, argument);
}

bool KxUniGeoDialog::NameInUserScope(const QString& name) const
{
    return KxUniFormatSample::NameInUserScope(m_pCollection, QStringLiteral("UserGeoFile"), name,
                                              KxServices::Get().GetPersist());
}

void KxUniGeoDialog::OnOK()
{
    kxw::PropertyPage* page = GetActivePage();
    if (page && !page->OnKillActive()) return;
    const bool blankNotAllowed = m_format.angleFormat == 3 || m_format.angleFormat == 7;
    if (!m_format.fixedColumns && m_format.type == KxUniGeoFormat::kGeographic && blankNotAllowed &&
        m_format.separator.contains(u' '))
        return Refuse(&m_page1, 1085, 1, kUniGeoBlankSeparator);
    if (!m_bWriteTestDone) return Refuse(&m_page2, 1050, 0, kUniGeoNoWriteTest);
    const QString descriptor = BuildFormat();
    if (KxFileFilter(StrPart(descriptor, 4, KxUniCorFormat::kField)).IsAllFilter())
        return Refuse(&m_page1, 1085, 1, kUniGeoNoAllFiles);
    const QString name = StrPart(descriptor, 0, KxUniCorFormat::kField);
    if (!m_bDefinitionLoaded && NameInUserScope(name)) return Refuse(&m_page1, 1085, 0, kUniGeoNameExists, name);
    const QString sample = m_page2.GetSampleLine();
    if (!m_pFile || !m_pFile->SetFormat(descriptor, &sample, 1, m_page2.GetMode())) return;
    EndDialog(IDOK);
}
