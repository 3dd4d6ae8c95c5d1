// KxPlanVars: the field store, the profile observation dates and the field values. The placeholders are in
// KxPlanVarsResolve.cpp, the scale bar in KxPlanVarsScaleLine.cpp.

#include "plangen/KxPlanVars.h"

#include "app/KxDataFiles.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "plangen/KxPlanVarsTexts.h"
#include "sheet/KxSheetLayoutServices.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QFileInfo>
#include <QtGlobal>

namespace kxplanvars
{
/// The placeholder resolver of profile sheets, which the sheet reaches through its layout services; the other
/// services are those installed before it (the writers of the user interface).
class SheetServices : public KxSheetLayoutServices
{
public:
    int ResolvePlaceholder(tagDRAWDESC** text, KxDrawSheet* sheet, double x, double y, const QString& a,
                           const QString& b, KxProfile* profile, double* r1, double* r2, double* r3) override
    {
        return KxPlanVars::ResolvePlaceholder(text, sheet, x, y, a, b, profile, r1, r2, r3);
    }
    // Without an earlier service the answer is 0 here and for the profile layout, but -1 for the
    // band count.
    int SavePlanFrameParams(KxDrawSheet* sheet) override { return previous ? previous->SavePlanFrameParams(sheet) : 0; }
    int SaveProfileLayoutParams(KxDrawSheet* sheet, KxProfParam* layout, tagDRAWDESC* chain1, tagDRAWDESC* chain2,
                                unsigned kind) override
    {
        return previous ? previous->SaveProfileLayoutParams(sheet, layout, chain1, chain2, kind) : 0;
    }
    int CountLayoutBands(const QString& file) override { return previous ? previous->CountLayoutBands(file) : -1; }

    KxSheetLayoutServices* previous = nullptr;
};
} // namespace kxplanvars

KXW_REGISTER_RESOURCES(KxPlanVars)
{
    // Static, because Install gets its address and the object has to outlive this function.
    static kxplanvars::SheetServices services;
    // Installed once, in front of the services installed before (a second registration must not chain it twice).
    static bool installed = false;
    // A second Install would hand back this very object as the earlier one, and the forwarding
    // calls would then recurse without end.
    if (!installed) services.previous = KxSheetLayoutServices::Install(&services);
    installed = true;
    using namespace kxplanvarstexts;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kUsableArea, QString::fromUtf8("%.2f cm²"));
    r.AddString(module, kUsableLength, QStringLiteral("%.1f cm"));
    r.AddString(module, kNoValue, QStringLiteral("Kein Wert"));
    r.AddString(module, kFileHeader,
                QString::fromUtf8(
                    "!-----------------------------------------------------------------------\r\n"
                    "! Diese Datei enthält Feldfunktionen und Werte für die Rahmenerstellung\r\n"
                    "! und die Profilpläne.\r\n"
                    "!-----------------------------------------------------------------------\r\n"
                    "! 1. Eintrag: Bezeichner der Feldfunktion\r\n"
                    "!             Trennzeichen '='\r\n"
                    "! 2. Eintrag: Wert (auch Umgebungsvariablen z.B. $USERNAME)\r\n"
                    "!-----------------------------------------------------------------------"));
    r.AddString(module, kUnitNames, QStringLiteral("mm|cm|dm|m|km"));
}

namespace kxplanvars
{
constexpr unsigned kPlanVarsFileIndex = 28;
/// Global, regional and local (mask bits 2, 4 and 8).
constexpr int kScopes = 14;
constexpr char16_t kProfDateFile[] = u"PROFDATE.DAT";
/// Stands in for "$" while a path is made full, so that no other variable is filled in there.
constexpr char16_t kDollarMask = u'\uE000';

const QString* ValueOf(const void* data)
{
    return static_cast<const QString*>(data);
}

std::unique_ptr<KxPlanVars>& SharedObject()
{
    static std::unique_ptr<KxPlanVars> shared;
    return shared;
}

// Empty while no folder service is installed; LoadDates then looks for the bare file name.
QString ProjectFolder()
{
    KxFolders* folders = KxServices::Get().GetFolders();
    return folders ? folders->GetCurFolder(0, 1) : QString();
}

/// "\n" written as two characters becomes a line break.
QString WithLineBreaks(QString value)
{
    return value.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
}

/// The full form of a path without filling in any further variable.
QString AsFullPath(QString value)
{
    value.replace(u'$', QChar(kDollarMask));
    QString path = KxFileAPI::FolderByEnvironment(value);
    return path.replace(QChar(kDollarMask), u'$');
}
} // namespace kxplanvars

KxPlanVars::KxPlanVars(int load)
{
    SetIgnoreCase(0);
    SetScopes(kxplanvars::kScopes);
    SetWrite(kxplanvars::kScopes);
    if (KxServices::IsInstalled())
        SetFileNames(QFileInfo(GetFileNameOf(kxplanvars::kPlanVarsFileIndex)).fileName(), 1, 1);
    // Comes last, since loading needs the scopes and file names set above.
    if (load) LoadData(0);
}

KxPlanVars::~KxPlanVars()
{
    CleanUp(1);
}

// Creates and loads the object on the first call with create set; with create 0 the result is null
// until then, and again after ReleaseShared, which also invalidates pointers handed out earlier.
KxPlanVars* KxPlanVars::Shared(int create)
{
    std::unique_ptr<KxPlanVars>& shared = kxplanvars::SharedObject();
    if (!shared && create) shared = std::make_unique<KxPlanVars>(1);
    return shared.get();
}

void KxPlanVars::ReleaseShared()
{
    kxplanvars::SharedObject().reset();
}

// The pointer leads into the store and becomes invalid when SetValue replaces the value or the
// object is destroyed; it is null when the name is not found.
const QString* KxPlanVars::GetValue(const QString& name)
{
    return kxplanvars::ValueOf(GetData(name, -1));
}

void KxPlanVars::SetValue(const QString& name, const QString& value, int scope)
{
    if (KxDataSet* set = GetDataSet(name, scope)) {
        DeleteData(set->GetData());
        set->SetData(new QString(value));
        SetModified(1);
        return;
    }
    AddDataSet(name, scope, new QString(value), 1);
}

// Loads the dates on first use. The station is looked up as an exact double, so it has to equal
// the number parsed from the file; a merely close station gives the no-value text.
QString KxPlanVars::GetPrfObsDate(double station)
{
    if (!m_bDatesLoaded) LoadDates();
    const auto found = m_dates.find(station);
    if (found == m_dates.end()) return kxw::LoadString(kxplanvarstexts::kNoValue);
    return found->second.trimmed();
}

void KxPlanVars::LoadDates()
{
    // Set before the file is opened, so a missing file is tried once and not at each query.
    m_bDatesLoaded = true;
    KxFile file;
    file.SetFeedback(nullptr);
    if (!file.Open(kxplanvars::ProjectFolder() + QString::fromUtf16(kxplanvars::kProfDateFile), 0)) return;
    QString text;
    for (uint64_t line = 1; file.Read(text, line, 0) >= 0; ++line) {
        // The first empty line ends the list; records after it are not loaded.
        if (text.isEmpty()) break;
        if (text.front() == u'!') continue;
        const QString station = text.section(u'|', 0, 0);
        const QString date = text.section(u'|', 1, 1);
        if (station.isEmpty() || date.isEmpty()) continue;
        m_dates.emplace(GetDouble(station), date);
    }
    file.Close(1);
}

// Names outside this list and the KX_ prefix stay in the text as written. The comparison is
// case-sensitive, and KX_ alone does not count.
bool KxPlanVars::IsExpandedVariable(const QString& name)
{
    static const QStringList kNames = {QStringLiteral("USERNAME"), QStringLiteral("USER"),
                                       QStringLiteral("USERDOMAIN"), QStringLiteral("COMPUTERNAME"),
                                       QStringLiteral("HOSTNAME")};
    return kNames.contains(name) || (name.startsWith(QStringLiteral("KX_")) && name.size() > 3);
}

// Replaces $NAME$, or $NAME at the very end of the text, by the variable's value. With USER set to
// abc, "A$USER$B" has at = 1 and end = 6: six characters are replaced, giving "AabcB", and the
// search resumes at index 4, behind the value, so a $ inside a value is not expanded and the loop
// comes to an end.
QString KxPlanVars::GetEnvironmentValue(const QString& text)
{
    QString result = text;
    qsizetype at = result.indexOf(u'$');
    while (at >= 0) {
        const qsizetype end = result.indexOf(u'$', at + 1);
        const QString name = end < 0 ? result.mid(at + 1) : result.mid(at + 1, end - at - 1);
        QString value;
        bool known = IsExpandedVariable(name) && qEnvironmentVariableIsSet(name.toLocal8Bit().constData());
        if (known) value = qEnvironmentVariable(name.toLocal8Bit().constData());
        // Where USERNAME is not set, as is usual on Unix-like systems, USER stands in for it.
        if (!known && name == QStringLiteral("USERNAME") && qEnvironmentVariableIsSet("USER")) {
            known = true;
            value = qEnvironmentVariable("USER");
        }
        if (!known) {
            // Moves to the next $ without skipping a closing one, since that may open another
            // name: in "$X$USER$" the X part stays and USER is replaced.
            at = result.indexOf(u'$', at + 1);
            continue;
        }
        result.replace(at, (end < 0 ? result.size() : end + 1) - at, value);
        at = result.indexOf(u'$', at + value.size());
    }
    return result;
}

QString KxPlanVars::GetUserValue(const QString& keyword)
{
    // Drops two leading characters and one trailing one, so a keyword of 7 characters yields a
    // name of 4.
    const QString name = keyword.mid(2, keyword.size() - 3);
    KxPlanVars* vars = Shared(1);
    const QString* stored = vars ? vars->GetValue(name) : nullptr;
    if (!stored) return kxw::LoadString(kxplanvarstexts::kNoValue);
    // Line breaks are converted first, so that a backslash left afterwards is taken as the sign of
    // a path and a plain multi-line text does not go through AsFullPath.
    QString value = GetEnvironmentValue(kxplanvars::WithLineBreaks(*stored));
    if (value.contains(u'\\')) value = kxplanvars::AsFullPath(value);
    return value;
}

QString KxPlanVars::GetProfileObsDate(double station)
{
    KxPlanVars* vars = Shared(1);
    return vars ? vars->GetPrfObsDate(station) : kxw::LoadString(kxplanvarstexts::kNoValue);
}

void KxPlanVars::DeleteData(void* data)
{
    delete static_cast<QString*>(data);
}

// A deep copy, so that both owners can delete their own string.
void* KxPlanVars::CopyData(const void* data) const
{
    return data ? new QString(*kxplanvars::ValueOf(data)) : nullptr;
}

// Both pointers have to be non-null. Values that differ just in case compare equal.
int KxPlanVars::CompareData(const void* a, const void* b) const
{
    return QString::compare(*kxplanvars::ValueOf(a), *kxplanvars::ValueOf(b), Qt::CaseInsensitive);
}

int KxPlanVars::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    QString text;
    if (!ReadRecordLine(file, line, text)) return 0;
    set->SetName(text.section(u'=', 0, 0));
    // A line without "=" gets an empty string, not a null pointer, as its value.
    set->SetData(new QString(text.section(u'=', 1, 1)));
    return 1;
}

void KxPlanVars::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    const QString* value = kxplanvars::ValueOf(set->GetData());
    file.Write(set->GetName() + u'=' + (value ? *value : QString()), 2);
}

// A carriage return would break the record in two, and a name starting with "!" would look like a
// comment line. A line break kept as the two characters \n passes, and GetUserValue converts it on
// reading.
bool KxPlanVars::ReadsBackAsSaved(const KxDataSet& set) const
{
    const QString* value = kxplanvars::ValueOf(set.GetData());
    return !set.GetName().contains(u'\r') && !set.GetName().startsWith(u'!') && !(value && value->contains(u'\r'));
}

void KxPlanVars::SaveComment(KxFile& file, int)
{
    file.Write(kxw::LoadString(kxplanvarstexts::kFileHeader), 2);
}
