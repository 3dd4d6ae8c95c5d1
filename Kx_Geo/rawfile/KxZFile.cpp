#include "rawfile/KxZFile.h"

#include "rawfile/KxRawTexts.h"
#include "rawfile/KxZFileColumns.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringView>
#include <cmath>

KxZFile::KxZFile(KxFeedback& feedback, const QString& module, unsigned severalFilesText, unsigned damagedText)
    : m_feedback(feedback), m_services(KxCoreServices::Get()), m_module(module),
      m_severalFilesText(severalFilesText), m_damagedText(damagedText)
{
    SetFeedback(&feedback);
    m_reports = m_services.GetReports(1);
    m_objectTypes = m_services.GetObjectTypes();
}

int KxZFile::WriteCommentHeader(unsigned madeText, unsigned sourceText, unsigned headingText, const KxFile* source)
{
    constexpr unsigned commentSetting = 27;
    if (!m_services.GetSetting(commentSetting))
        return 1;
    // The program as the report writer names it (the core application's title), else the name Qt knows.
    QString program = m_reports ? m_reports->GetAppName() : QString();
    if (program.isEmpty()) program = QCoreApplication::applicationName();
    return KxZFileColumns::WriteHeader(*this, program, madeText, sourceText, headingText, source);
}

KxZFile::~KxZFile() = default;

int KxZFile::Prepare(const KxZFileChoice& choice)
{
    if (choice.paths.isEmpty())
        return 0;
    if (choice.typePosition != 1) {
        m_feedback.Ask(m_module, 0, 1065, 0, 1003u);
        return 0;
    }
    const int pku = choice.pkuMethod != 0 && !choice.pkuFile.isEmpty() && QFileInfo::exists(choice.pkuFile)
                        ? choice.pkuMethod
                        : 0;
    if (choice.paths.size() > 1 && AskText(m_severalFilesText, choice.paths.first()) != 1)
        return 0;
    m_fileName = choice.paths.first();
    if (!Open(m_fileName, 1))
        return 0;
    SetPkuMethod(choice.pkuFile, pku);
    Close(0);
    m_objectTypes->ResetOldLineInfo();
    return 1;
}

void KxZFile::SetPkuMethod(const QString& file, int method)
{
    m_pkuFile = file;
    m_pkuMethod = method;
    // An empty name keeps the table the object types use.
    if (!file.isEmpty())
        m_objectTypes->SetPkuFileName(file);
    if (method != 0)
        m_objectTypes->InitPkuConvert();
}

void KxZFile::PreparePointName(char16_t name[16], tag_OBJINFO* info) const
{
    KxZFileColumns::PrepareName(name, m_newFormat == 0);
    if (m_pkuMethod != 0)
        m_objectTypes->ConvertPointAndInfo(name, info, 1);
}

void KxZFile::Report(const KxFile& source)
{
    if (m_report == 0 || !m_reports)
        return;
    if (!m_reports->GotListValues(0)) {
        m_reports->SetListValue(QStringLiteral("$TYPE"), TypeDescription(m_typeIndex));
        m_reports->SetListValue(QStringLiteral("$ZFILE"), m_zFile);
    }
    m_reports->SetListValue(QStringLiteral("NO"), static_cast<int64_t>(m_report));
    m_reports->SetListValue(QStringLiteral("$FILE"), source.GetName());
    ++m_report;
}

double KxZFile::GetDoubleOfBlock(const QString& text, int start, int length, int commaAllowed, int* error)
{
    // Most blocks are digits only (prism numbers, heights in millimetres): their number is the integer they spell,
    // exactly as the general reading gives it (up to 15 digits), without its pass over signs, blanks and separators.
    if (start >= 0 && length > 0 && length <= 15 && start + length <= text.size()) {
        const char16_t* digits = reinterpret_cast<const char16_t*>(text.constData()) + start;
        std::int64_t number = 0;
        int k = 0;
        for (; k < length && digits[k] >= u'0' && digits[k] <= u'9'; ++k)
            number = number * 10 + (digits[k] - u'0');
        if (k == length) {
            if (error)
                *error = 0;
            return static_cast<double>(number);
        }
    }
    const double value = std::fabs(GetDouble(text, start, length, commaAllowed, error));
    // A view of the block: the readers ask for a block of every line, and a copy of it would take memory each time.
    return QStringView(text).mid(start, length).contains(u'-') ? -value : value;
}

int KxZFile::OpenFile(const QString& name, int mode)
{
    if (!KxFile::Open(name, mode, 13, 26))
        return 0;
    m_openMode = mode;
    m_damagedLines.clear();
    return 1;
}

int KxZFile::Close(int flag)
{
    // An overwrite that wrote nothing leaves an empty file, never the old content as if it were new.
    if (m_openMode == 4 && IsOpen() && WrittenChars() == 0)
        SetEOF();
    m_openMode = 0;
    return KxFile::Close(flag);
}

void KxZFile::Warn(unsigned id, std::initializer_list<kxw::FormatArg> args)
{
    ++m_warningCount;
    if (m_reports)
        m_reports->WriteError(2, m_module,
                              kxw::FormatV(kxraw::Text(id), args.begin(), static_cast<qsizetype>(args.size())));
}

void KxZFile::ReportDamaged(uint64_t line, const KxZFileField& field)
{
    if (!m_damagedLines.insert(line).second)
        return;
    Warn(m_damagedText, {GetName(), static_cast<int64_t>(line), KxZFileColumns::FieldName(field), field.first + 1,
                         field.last + 1});
}

int64_t KxZFile::AskText(unsigned id, const QString& argument)
{
    return m_feedback.Ask(m_module, 0, 1090, 0, kxraw::Text(id), argument);
}
