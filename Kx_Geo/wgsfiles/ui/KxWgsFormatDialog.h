#pragma once
// KxWgsFormatDialog: the base of the small modal dialogs that turn a receiver's WGS point file into a native WGS
// point file before it is loaded ("Import von Leica SKI", "... Trimble DC", "... GeoGenius / TTC", "... Ashtech",
// "... LandXML"). It answers a KxWgsImportDecision: the target file (named after the source with ".1" or ".0"),
// the coordinate kind "Kartesisch (XYZ)" or "Geographisch (LBh)" (key "OTYPE"), overwriting or appending (offered
// only for an existing, non-empty target), and the PKU conversion of names and object types (key "PKU"); settings
// in section "GpsFormatDialogs", saved only after a successful conversion. On OK the dialog refuses a target equal
// to the source (24354) and writes the native file through the decision's conversion; when that fails it stays
// open. There is no cancel button: closing the window cancels. The formats' dialogs (KxWgsFormatDialogs) add
// their format's name and, for Leica SKI, the info line that gives the object information. "&Speichern..." chooses
// the target among the native WGS point types and the user's own formats; the type chosen sets the kind
// (geographic for "Standard-LBh" and the "GEO" formats), the file is written as the native file of that kind.

#include "framework/ui/KxDialog.h"

#include <QString>

class KxWgsImportDecision;

class KxWgsFormatDialog : public KxDialog
{
public:
    static constexpr int kShowSource = 24361;
    static constexpr int kSource = 24362;
    static constexpr int kTargetButton = 24363;
    static constexpr int kTarget = 24364;
    static constexpr int kKind = 24365;
    static constexpr int kOverwrite = 24366;
    static constexpr int kAppend = 24367;
    static constexpr int kPointKind = 24368;
    static constexpr int kPku = 24369;
    static constexpr int kPkuButton = 24370;
    static constexpr int kPkuFile = 24371;
    /// The open modes of the target: create or overwrite, append.
    static constexpr int kModeOverwrite = 4;
    static constexpr int kModeAppend = 5;

    /// The decision is filled on OK (not owned); its dialog id is the template.
    KxWgsFormatDialog(KxWgsImportDecision& decision, kxw::Wnd* parent);

    /// After OK: the format's name, the target written (its open mode as result), the kind plus 1 (1 cartesian,
    /// 2 geographic).
    void GetFormatName(QString& name) const { name = m_formatName; }
    int GetTarget(QString& path) const;
    int GetKind() const { return m_kind + 1; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnShowSource();
    void OnTargetFile();
    void OnTargetChanged();
    void OnKindChanged();
    void OnPku();

    KXW_DECLARE_MAP();

protected:
    KxWgsImportDecision& Decision() { return m_decision; }
    /// The member's part of OK after the common values are taken (Leica: the point kind).
    virtual void TakeFormatValues() {}

private:
    /// False (message 24354, focus on the target) when the target names the source.
    bool CheckTarget();
    void UpdateMode();
    void EnableRadios(bool exists);

    KxWgsImportDecision& m_decision;
    QString m_formatName;
    QString m_source;
    QString m_target;
    int m_kind = 1;
    int m_appendChoice = 0;
    int m_mode = kModeOverwrite;
    int m_pku = 0;
    bool m_pkuAvailable = false;
    QString m_pkuFile;
};
