/*
 * Builds the settings sheet from its page members and moves their values between the settings
 * files and the controls. LoadParameters binds each key to a page member before it reads the
 * section, so the pages must be loaded before the sheet is initialised. OnOK lets the active page
 * hand over its values, applies a changed angle unit and precision level, and only then saves and
 * closes. Pages are addressed by fixed numbers, not by tab index, because the optional precision
 * page shifts the tabs behind it. The static helpers at the end work on plain text and use no
 * sheet state.
 */
#include "settings/ui/KxSettingsDialog.h"

#include "app/KxCoreSettings.h"
#include "app/ui/KxCoreApp.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxStrings.h"

#include <algorithm>

using namespace kxw;

namespace
{
constexpr unsigned kPictureInfoSettingsDialog = 1055;
constexpr int kLineLengthSettingsDialog = 74;

const QString& ModuleSettingsDialog()
{
    static const QString module = QStringLiteral("SetDlg");
    return module;
}

void RegisterStringsSettingsDialog(ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, int(KxSettingsDialog::kTitleId), QStringLiteral("Allgemeine Einstellungen"));
    registry.AddString(module, 5124, QString::fromUtf8(
        "Die Listenvorlage wird auf 'Laborgenauigkeit' umgestellt.\n\nSoll die Datei ORTELA.PRC aus dem "
        "BIN-Verzeichnis in das Projektverzeichnis kopiert werden als ORTELA.GER?\n\nIndividuelle Änderungen im "
        "Projektverzeichnis werden dadurch überschrieben.|&Ja|&Nein"));
    registry.AddString(module, 5125, QString::fromUtf8(
        "Die Listenvorlage wird auf 'Standardgenauigkeit' zurückgestellt.\n\nFalls im Projektverzeichnis eine "
        "spezielle Vorlage ORTELA.GER für 'Laborgenauigkeit' angelegt wurde, soll diese Vorlage gelöscht "
        "werden?\n\nIndividuelle Änderungen im Projektverzeichnis werden dadurch entfernt.|&Ja|&Nein"));
}

// Null when there is no core application; the pages built from it in the constructor then get a
// null registry.
KxStdType* StdTypeOfApp()
{
    KxCoreApp* app = KxCoreApp::GetCoreApp();
    return app ? app->GetStdType() : nullptr;
}

/// The columns [start, end) of a key line field.
struct FieldSettingsDialog
{
    int start;
    int end;
};

// The end is exclusive: field 1 has 9 characters, field 2 has 16 (11 to 26) in width mode 2 and 63
// otherwise, and any other field number has 46. In width mode 2 the second field stops short of
// the one that starts at 28.
FieldSettingsDialog FieldOf(int field, int widthMode)
{
    if (field == 1)
        return {1, 10};
    if (field == 2)
        return {11, widthMode == 2 ? 27 : kLineLengthSettingsDialog};
    return {28, kLineLengthSettingsDialog};
}
} // namespace

KXW_REGISTER_RESOURCES(KxSettingsDialog)
{
    RegisterStringsSettingsDialog(r);
}

KxSettingsDialog::KxSettingsDialog(int firstPage, int withPrecision, Wnd* parent)
    : KxPropertySheet(parent), m_page9(StdTypeOfApp()), m_page3(StdTypeOfApp()), m_page4(StdTypeOfApp()),
      m_page12(KxCoreApp::GetCoreApp()), m_nFirstPage(firstPage), m_nWithPrecision(withPrecision)
{
    m_pCoreApp = KxCoreApp::GetCoreApp();
    m_pStdType = StdTypeOfApp();
    // The level at opening; OnOK compares the page with it to detect a change, and ChangePrecision
    // returns to it after a refusal.
    m_nPrecision = m_pCoreApp ? m_pCoreApp->GetPrecision() : 0;
    // The order of the AddPage calls fixes the tab indexes, so index 0, the fallback in
    // OnInitDialog, is m_page9.
    for (PropertyPage* page : std::initializer_list<PropertyPage*>{&m_page9, &m_page3, &m_page4, &m_page10, &m_page8, &m_page7})
        AddPage(page);
    if (withPrecision)
        AddPage(&m_page12);
    for (PropertyPage* page : std::initializer_list<PropertyPage*>{&m_page1, &m_page2, &m_page11, &m_page5})
        AddPage(page);
}

KxSettingsDialog::~KxSettingsDialog() = default;

// ---- reading and writing ---------------------------------------------------------------------------------

void KxSettingsDialog::RegisterProjectKeys()
{
    // Binds key names to the page members that hold their values; the section itself is read by
    // the scoped LoadINI call in LoadParameters. A new key needs an entry here or in
    // RegisterUserKeys, depending on its section.
    const std::pair<const char*, int*> keys[] = {
        {"LSTINIT", &m_page1.m_nLstInit}, {"LSTVERS", &m_page1.m_nLstVers}, {"LSTTIME", &m_page1.m_nLstTime},
        {"LSTUSER", &m_page1.m_nLstUser}, {"LSTPAGE", &m_page1.m_nLstPage}, {"ROUND", &m_page1.m_nRound},
        {"ERRINIT", &m_page2.m_nErrInit}, {"ERRVERS", &m_page2.m_nErrVers}, {"ERRTIME", &m_page2.m_nErrTime},
        {"ERRUSER", &m_page2.m_nErrUser}, {"ERRPAGE", &m_page2.m_nErrPage}, {"ERRLONG", &m_page2.m_nErrLong},
        {"ANGLE", &m_page7.m_nAngle},     {"AFACE", &m_page7.m_nAFace},     {"DUNIT", &m_page7.m_nDUnit},
        {"WESTPOS", &m_page7.m_nWestPos}, {"UNIQUE", &m_page8.m_nUnique},   {"NOCASE", &m_page8.m_nNoCase},
        {"MAX8", &m_page8.m_nMax8},       {"EQUAL", &m_page8.m_nEqual},     {"COMPLEFT", &m_page8.m_nCompLeft},
        {"COMPALPHA", &m_page8.m_nCompAlpha}, {"MAXATT", &m_page8.m_nMaxAtt}, {"LSTHYP", &m_page8.m_nLstHyp},
        {"PATHREL", &m_page8.m_nPathRel},
    };
    for (const auto& [key, value] : keys)
        LoadINI(QString::fromLatin1(key), value);
    LoadINI(QStringLiteral("ERRORLEVEL"), &m_nErrorLevel);
    LoadINI(QStringLiteral("REDUCTION"), &m_nReduction);
}

void KxSettingsDialog::RegisterUserKeys()
{
    const std::pair<const char*, int*> keys[] = {
        {"LSTAUTO", &m_page1.m_nLstAuto}, {"BELL", &m_page2.m_nBell},         {"ERRAUTO", &m_page2.m_nErrAuto},
        {"MAXMRU", &m_page3.m_nMaxMru},   {"LADVTX", &m_page3.m_nLadVtx},     {"LADLIN", &m_page3.m_nLadLin},
        {"LADDTM", &m_page3.m_nLadDtm},   {"LADAXI", &m_page3.m_nLadAxi},     {"LADAXV", &m_page3.m_nLadAxv},
        {"LADPRO", &m_page3.m_nLadPro},   {"LADRAW", &m_page3.m_nLadRaw},     {"LADNIV", &m_page3.m_nLadNiv},
        {"LADGPS", &m_page3.m_nLadGps},   {"SESSIONS", &m_page3.m_nSessions}, {"COMMENT", &m_page4.m_nComment},
        {"SAVVTX", &m_page4.m_nSavVtx},   {"SAVLIN", &m_page4.m_nSavLin},     {"SAVDTM", &m_page4.m_nSavDtm},
        {"SAVAXI", &m_page4.m_nSavAxi},   {"SAVPRO", &m_page4.m_nSavPro},     {"SAVPOL", &m_page4.m_nSavPol},
        {"SAVEMF", &m_page4.m_nSaveMF},   {"ENCODING", &m_page4.m_nEncoding}, {"INFO1", &m_page5.m_nInfo1},
        {"INFO2", &m_page5.m_nInfo2},     {"INFO3", &m_page5.m_nInfo3},       {"INFO4", &m_page5.m_nInfo4},
        {"INFO5", &m_page5.m_nInfo5},     {"LADCOR", &m_page9.m_nLadCor},     {"SAVCOR", &m_page9.m_nSavCor},
        {"SAVEVIEW", &m_page10.m_nSaveView}, {"NAVHELP", &m_page11.m_nNavHelp},
    };
    for (const auto& [key, value] : keys)
        LoadINI(QString::fromLatin1(key), value);
    LoadINI(QStringLiteral("CCHECK"), &m_page9.m_strCheck);
    // FIRSTPAGE is bound only when the caller asked for no particular page; otherwise the stored
    // number would replace the requested one.
    if (m_nFirstPage == 0)
        LoadINI(QStringLiteral("FIRSTPAGE"), &m_nFirstPage);
}

void KxSettingsDialog::LoadParameters()
{
    // A caller may load before the sheet opens, and OnInitDialog loads again; without this guard
    // the second pass would overwrite values changed in between.
    if (m_nLoaded)
        return;
    // Keys must be bound before their section is read, and the project keys are read before the
    // user keys are bound, so each read meets its own group.
    RegisterProjectKeys();
    LoadINI(2, QStringLiteral("BaseProjectSettings"));
    RegisterUserKeys();
    LoadINI(1, QStringLiteral("BaseSettings"));
    // Stays 30 when there is no persistence object; a negative stored period becomes 0.
    int period = 30;
    if (m_pPersist)
        m_pPersist->LoadKey(1, QStringLiteral("AutoSaveDialog"), QStringLiteral("PERIOD"), &period);
    m_page10.m_nPeriod = std::max(0, period);
    // Needs CCHECK, which the user section has just supplied; earlier the mask would still reflect
    // the constructor's default.
    m_page9.MaskFromCheck();
    m_nLoaded = 1;
}

int KxSettingsDialog::SaveParameters()
{
    // PERIOD belongs to a section that is not bound through LoadINI, so it is written separately;
    // the return value covers only the bound sections.
    if (m_pPersist)
        m_pPersist->SaveKey(1, QStringLiteral("AutoSaveDialog"), QStringLiteral("PERIOD"), &m_page10.m_nPeriod);
    return SaveINI(1);
}

int KxSettingsDialog::GetLstOpenModus() const
{
    // Uses the page member as it stands, so LoadParameters must have run for the stored value to
    // count.
    return KxCoreSettings::OpenModeOfKey(m_page1.m_nLstInit);
}

int KxSettingsDialog::GetErrOpenModus() const
{
    return KxCoreSettings::OpenModeOfKey(m_page2.m_nErrInit);
}

// ---- the sheet -----------------------------------------------------------------------------------------

int KxSettingsDialog::NumberOfPage(const PropertyPage* page) const
{
    const std::pair<const PropertyPage*, int> numbers[] = {
        {&m_page1, 1}, {&m_page2, 2}, {&m_page3, 3}, {&m_page4, 4},   {&m_page5, 5},
        {&m_page7, 7}, {&m_page8, 8}, {&m_page9, 9}, {&m_page10, 10}, {&m_page11, 11},
    };
    for (const auto& [candidate, number] : numbers)
        if (candidate == page)
            return number;
    // Reached for the precision page, which has no number, and for a null page.
    return 0;
}

PropertyPage* KxSettingsDialog::PageOfNumber(int number)
{
    // Searches only the pages actually added and gives null when none of them carries the number.
    for (int i = 0; i < GetPageCount(); ++i)
        if (NumberOfPage(GetPage(i)) == number)
            return GetPage(i);
    return nullptr;
}

bool KxSettingsDialog::OnInitDialog()
{
    // The values must be in the page members before the base class initialises the sheet with
    // them.
    LoadParameters();
    KxPropertySheet::OnInitDialog();
    SetWindowText(StringTable::Load(kTitleId));
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    // A number that no page has, such as 6, selects the first tab instead.
    if (PropertyPage* first = PageOfNumber(m_nFirstPage))
        SetActivePage(first);
    else
        SetActivePage(0);
    return true;
}

void KxSettingsDialog::OnOK()
{
    // The page still showing has not been left yet, so its values are collected here; if it
    // refuses, the sheet stays open and nothing is saved.
    PropertyPage* active = GetActivePage();
    if (active && !active->OnKillActive())
        return;
    // Page value and application setting count in opposite directions: 0 on the page gives 2, and
    // 1 gives 1. The template is copied only when the unit really differs.
    const int unit = 2 - m_page7.m_nAngle;
    if (m_pCoreApp && unit != m_pCoreApp->GetSetting(KxCoreApp::kAngle))
        CopyTpl(unsigned(unit));
    if (m_nWithPrecision && m_page12.m_nPrecision != m_nPrecision)
        ChangePrecision();
    // The precision page yields 0 here, so after OK on it the earlier first page number is kept.
    if (const int number = NumberOfPage(active))
        m_nFirstPage = number;
    // A failed save keeps the sheet open, so the user's input is not lost.
    if (!SaveParameters())
        return;
    // The main frame's autosave timer takes the period at once, not only at the next start.
    if (KxWinApp* app = KxWinApp::Current())
        app->SetNewBackupPeriod(m_page10.m_nPeriod);
    EndDialog(IDOK);
}

void KxSettingsDialog::ChangePrecision()
{
    if (!m_pCoreApp)
        return;
    const int level = m_page12.m_nPrecision;
    QString message;
    if (!m_pCoreApp->CheckPrecision(level, &message)) {
        // The application refuses the change: it is reported and the level stays as it was.
        QueryBoxFormatted(ModuleSettingsDialog(), kHelpPrecision, kPictureInfoSettingsDialog, 0, message);
        // Putting the old level back makes a further OK see no change, so the refused question is
        // not raised again.
        m_page12.m_nPrecision = m_nPrecision;
        return;
    }
    // Level 1 asks about copying the special template, any other level about removing it.
    // CopyTplPrecise gets the same distinction, and an answer other than 1 skips the call.
    const unsigned question = level == 1 ? 5124 : 5125;
    if (QueryBox(ModuleSettingsDialog(), kHelpPrecision, kPictureInfoSettingsDialog, 0, question) == 1)
        m_pCoreApp->CopyTplPrecise(level == 1, true, true);
}

int KxSettingsDialog::CopyTpl(unsigned unit)
{
    return m_pCoreApp ? m_pCoreApp->CopyTpl(unit, 1, 1) : 0;
}

// ---- key lines and terms -------------------------------------------------------------------------------

QString KxSettingsDialog::GetKeyEntry(const QString& line, int field, int widthMode)
{
    const FieldSettingsDialog f = FieldOf(field, widthMode);
    // A field starting beyond the text is empty. A line that ends inside the field gives its
    // remainder: with 15 characters, field 2 returns the 4 from position 11.
    if (f.start >= line.size())
        return QString();
    return line.mid(f.start, std::min<qsizetype>(f.end, line.size()) - f.start).trimmed();
}

int KxSettingsDialog::SetKeyEntry(QString& line, const QString& value, int field, int widthMode)
{
    const FieldSettingsDialog f = FieldOf(field, widthMode);
    // Anything past 74 characters is dropped from the caller's line, even when the field written
    // lies far before that.
    QString buffer = line.left(kLineLengthSettingsDialog);
    // A line that ends before the field is continued with blanks, so that the value stays part of it.
    if (buffer.size() < f.end)
        buffer = buffer.leftJustified(f.end, u' ');
    // Writes through a raw pointer, so the buffer must already reach f.end; the padding above
    // guarantees that even for an empty line.
    StrEntry(reinterpret_cast<char16_t*>(buffer.data()) + f.start, f.end - f.start,
             reinterpret_cast<const char16_t*>(value.utf16()), value.size(), 1, 1);
    line = buffer;
    return 1;
}

QString KxSettingsDialog::ConvertToTerm(QString text)
{
    // Only the first "=" separates, so "a = b=c" becomes "[a] = 'b=c'".
    const qsizetype equal = text.indexOf(u'=');
    if (equal < 0)
        return QString();
    QString name = text.left(equal).trimmed();
    QString value = text.mid(equal + 1).trimmed();
    if (name.isEmpty() || value.isEmpty())
        return QString();
    // Only the first character is tested; a name or value that already opens with its bracket or
    // quote is taken over unchanged.
    if (!name.startsWith(u'['))
        name = u'[' + name + u']';
    if (!value.startsWith(u'\''))
        value = u'\'' + value + u'\'';
    return name + QStringLiteral(" = ") + value;
}
