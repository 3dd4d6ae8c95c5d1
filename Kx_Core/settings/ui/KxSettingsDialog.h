#pragma once
// KxSettingsDialog: the property sheet "Allgemeine Einstellungen" in which the user sets the core
// settings of the suite: list and error files, preset file types, quick info, units, point names and
// attributes, the offered point formats, autosave, navigation and, with a project window active, the
// precision level.
//
// It reads the keys of section "BaseProjectSettings" through the settings chain (scope 2) and those of
// "BaseSettings" from the user file (scope 1), once per object (LoadParameters), and PERIOD of section
// "AutoSaveDialog". Accepting writes them back (SaveParameters) and hands the autosave period to the
// main frame's timer (KxWinApp::SetNewBackupPeriod); a refused precision change keeps the old level. Three static helpers serve the fixed-column key lines and terms of other subsystems.
//
// Page numbers (the first-page argument and FIRSTPAGE): 1 "LST-Datei", 2 "ERR-Datei", 3 "Laden",
// 4 "Speichern", 5 "Quickinfo", 7 "Einheiten", 8 "Namen / Attribute", 9 "Punktdatei", 10 "Sicherung",
// 11 "Navigation"; the precision page has none.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "settings/ui/KxSetDlg1.h"
#include "settings/ui/KxSetDlg10.h"
#include "settings/ui/KxSetDlg11.h"
#include "settings/ui/KxSetDlg12.h"
#include "settings/ui/KxSetDlg2.h"
#include "settings/ui/KxSetDlg3.h"
#include "settings/ui/KxSetDlg4.h"
#include "settings/ui/KxSetDlg5.h"
#include "settings/ui/KxSetDlg7.h"
#include "settings/ui/KxSetDlg8.h"
#include "settings/ui/KxSetDlg9.h"

#include <QString>

class KxCoreApp;
class KxStdType;

class KxSettingsDialog : public KxPropertySheet
{
public:
    static constexpr unsigned kTitleId = 5090;
    static constexpr unsigned kHelpPrecision = 5120;

    /// firstPage: the page number to open on (0: FIRSTPAGE of the settings); withPrecision: the
    /// precision page is shown.
    KxSettingsDialog(int firstPage, int withPrecision, kxw::Wnd* parent);
    ~KxSettingsDialog() override;

    /// Reads every key once per object (defaults where no file holds a key).
    void LoadParameters();
    /// Writes PERIOD, then every registered section (released afterwards); the result of the sections.
    int SaveParameters();
    /// The open modes of LSTINIT and ERRINIT: 0 -> 4, 1 -> 10, 2 -> 6, else 5.
    int GetLstOpenModus() const;
    int GetErrOpenModus() const;
    /// The page number opened first, or remembered as the last active page after OK.
    int GetFirstPage() const { return m_nFirstPage; }
    int HasPrecisionPage() const { return m_nWithPrecision; }

    bool OnInitDialog() override;
    void OnOK() override;
    /// KxCoreApp::CopyTpl(unit, 1, 1).
    int CopyTpl(unsigned unit);

    // ---- key lines and terms ----------------------------------------------------------------------
    /// Field 1: positions 1 to 9; field 2: from 11 to before 27 (width mode 2) or before 74; any other
    /// field: 28 to 73. The characters as far as the line reaches, blanks trimmed.
    static QString GetKeyEntry(const QString& line, int field, int widthMode);
    /// Writes the value (leading blanks skipped) left-aligned into the field, padded and cut to its
    /// width, into the line's first 74 characters (zero-filled); 1.
    static int SetKeyEntry(QString& line, const QString& value, int field, int widthMode);
    /// "name = value" split at the first "=": "[name] = 'value'" (brackets and quotes only where they
    /// are missing); empty when either part is empty.
    static QString ConvertToTerm(QString text);

    KxSetDlg9 m_page9;
    KxSetDlg3 m_page3;
    KxSetDlg4 m_page4;
    KxSetDlg10 m_page10;
    KxSetDlg8 m_page8;
    KxSetDlg7 m_page7;
    KxSetDlg12 m_page12;
    KxSetDlg1 m_page1;
    KxSetDlg2 m_page2;
    KxSetDlg11 m_page11;
    KxSetDlg5 m_page5;

    unsigned m_nErrorLevel = 0; ///< ERRORLEVEL (not shown)
    int m_nReduction = 0;       ///< REDUCTION (not shown)

private:
    void RegisterProjectKeys();
    void RegisterUserKeys();
    void ChangePrecision();
    int NumberOfPage(const kxw::PropertyPage* page) const;
    kxw::PropertyPage* PageOfNumber(int number);

    int m_nFirstPage;
    int m_nWithPrecision;
    int m_nLoaded = 0;
    KxCoreApp* m_pCoreApp = nullptr;
    KxStdType* m_pStdType = nullptr;
    int m_nPrecision = 0;
};
