// KxUniCorDialog: the sheet of the column format editor, its descriptor and its OK checks.

#include "stdfile/ui/KxUniCorDialog.h"

#include "files/KxData.h"
#include "files/KxFileFilter.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxUniCorFile.h"
#include "stdfile/KxUniFormatSample.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

namespace
{
const QString kUniCorModule = QStringLiteral("UserFmt");
constexpr unsigned kUniCorNewTitle = 7270, kUniCorEditTitle = 7271, kUniCorNoWriteTest = 7277, kUniCorNoAllFiles = 7279,
                   kUniCorLinesIncomplete = 7283, kUniCorNameExists = 7324;
constexpr unsigned kUniCorEditParam = 4;
} // namespace

KXW_REGISTER_RESOURCES(KxUniCorDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kUniCorNewTitle, QStringLiteral("Neues Koordinatenformat"));
    r.AddString(module, kUniCorEditTitle, QStringLiteral("Koordinatenformat bearbeiten"));
    r.AddString(module, kUniCorNoWriteTest, QStringLiteral("Bitte führen Sie noch einen Schreibtest durch."));
    r.AddString(module, kUniCorNoAllFiles,
                QStringLiteral("Der Datei-Filter *.* ist nicht erlaubt.\n\nSpezifizieren Sie bitte den Dateityp durch "
                               "Angabe einer Namenserweiterung, z.B '*.XYZ'."));
    r.AddString(module, kUniCorLinesIncomplete,
                QStringLiteral("Die Methode für die Liniengenerierung wurde noch nicht vollständig festgelegt."));
    r.AddString(module, kUniCorNameExists,
                QStringLiteral("Eine Formatdefinition mit Namen %s gibt es bereits!\n\nBitte ändern Sie die "
                               "Beschreibung des Formates."));
}

KxUniCorDialog::KxUniCorDialog(KxUniCorFile* file, const QString& samplePath, KxData* collection, int flags,
                               kxw::Wnd* parent)
    : KxPropertySheet(parent, kSessionId), m_page1(this), m_page2(this), m_page3(this), m_pFile(file),
      m_strSamplePath(samplePath), m_pCollection(collection), m_nFlags(flags)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    if (HasLinePage()) AddPage(&m_page3);
    m_nLineCount = KxUniFormatSample::CountLines(samplePath, &m_cLineEnd, kLineLimit);
    LoadFormat(KxUniCorFormat::DefaultDescriptor());
    GuessSeparator();
    m_page2.LoadSample();
    m_bDefinitionLoaded = 0;
    m_bWriteTestDone = 0;
    m_position.reset();
    if (KxWinApp* app = KxWinApp::GetApp()) {
        m_nSavedEditParam = app->GetEditParam(kUniCorEditParam);
        app->SetEditParam(kUniCorEditParam, 1);
    }
}

KxUniCorDialog::~KxUniCorDialog()
{
    if (KxWinApp* app = KxWinApp::GetApp()) app->SetEditParam(kUniCorEditParam, m_nSavedEditParam);
}

QString KxUniCorDialog::EditFormat(KxUniCorFile* file, const QString& samplePath, KxData* collection, int flags,
                                   const QString* descriptor, const QPoint* position)
{
    KxUniCorDialog sheet(file, samplePath, collection, flags, nullptr);
    if (descriptor) sheet.LoadFormat(*descriptor);
    sheet.SetPosition(position);
    return sheet.DoModal() == IDOK ? sheet.BuildFormat() : QString();
}

void KxUniCorDialog::LoadFormat(const QString& descriptor)
{
    m_format.Load(descriptor, HasLinePage());
    m_page1.ChooseSeparator(m_format.separator);
    m_page2.LoadModes();
    if (!IsWindow()) m_bDefinitionLoaded = 1;
}

QString KxUniCorDialog::BuildFormat() const
{
    return m_format.Build(HasLinePage(), GetLineCodeColumn());
}

void KxUniCorDialog::SetPosition(const QPoint* position)
{
    m_position = position ? std::optional<QPoint>(*position) : std::nullopt;
}

QString KxUniCorDialog::GetLineCodeColumn() const
{
    const int method = m_format.lineMethod;
    if (method >= 1 && method <= 3) return m_format.lineCodeColumn;
    if (method == 4 || method == 5) return m_page2.GetCodeColumn();
    return QString();
}

void KxUniCorDialog::GuessSeparator()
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

QString KxUniCorDialog::WriteTest()
{
    if (!m_pFile) return QString();
    const QString sample = m_page2.GetSampleLine();
    const int mode = m_page2.GetMode();
    if (!m_pFile->SetFormat(BuildFormat(), &sample, m_page2.GetLineNumber(), 1, mode)) return QString();
    m_bWriteTestDone = 1;
    return KxUniFormatSample::WriteBack(*m_pFile, sample, mode, false);
}

bool KxUniCorDialog::OnInitDialog()
{
    m_page1.m_bReadOnlyDescription = m_bDefinitionLoaded;
    const bool result = KxPropertySheet::OnInitDialog();
    if (m_position) GetWidget()->move(*m_position);
    SetWindowText(kxw::StringTable::Load(m_bDefinitionLoaded ? kUniCorEditTitle : kUniCorNewTitle));
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    if (m_nFlags == 2) SetActivePage(&m_page3);
    return result;
}

void KxUniCorDialog::Refuse(kxw::PropertyPage* page, unsigned picture, unsigned flags, unsigned textId,
                            const QString& argument)
{
    SetActivePage(page);
    if (argument.isEmpty())
        QueryBox(kUniCorModule, 0, picture, flags, textId);
    else
        QueryBox(kUniCorModule, 0, picture, flags, textId, argument);
}

bool KxUniCorDialog::NameInUserScope(const QString& name) const
{
    return KxUniFormatSample::NameInUserScope(m_pCollection, QStringLiteral("UserCorFile"), name,
                                              KxServices::Get().GetPersist());
}

void KxUniCorDialog::OnOK()
{
    kxw::PropertyPage* page = GetActivePage();
    if (page && !page->OnKillActive()) return;
    if (m_nFlags == 2)
        m_bWriteTestDone = 1;
    else if (!m_bWriteTestDone && m_page1.m_nForWriting)
        return Refuse(&m_page2, 1050, 0, kUniCorNoWriteTest);
    if (HasLinePage() && (m_format.lineMethod == 0 || GetLineCodeColumn().trimmed().isEmpty()))
        return Refuse(&m_page3, 1050, 0, kUniCorLinesIncomplete);
    const QString descriptor = BuildFormat();
    if (KxFileFilter(StrPart(descriptor, 4, KxUniCorFormat::kField)).IsAllFilter())
        return Refuse(&m_page1, 1085, 1, kUniCorNoAllFiles);
    const QString name = StrPart(descriptor, 0, KxUniCorFormat::kField);
    if (!m_bDefinitionLoaded && NameInUserScope(name)) return Refuse(&m_page1, 1085, 0, kUniCorNameExists, name);
    const QString sample = m_page2.GetSampleLine();
    if (!m_pFile || !m_pFile->SetFormat(descriptor, &sample, m_page2.GetLineNumber(), 1, m_page2.GetMode())) return;
    if (m_format.lineMethod == 3) m_pFile->SetLineCodes(m_page3.m_lineCodes);
    EndDialog(IDOK);
}
