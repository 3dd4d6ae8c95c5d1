#pragma once
// KxGpsFormatDialog: the option dialog shown before receiver and office GNSS baseline files are converted into
// the native baseline file (the 8-file): the chosen source files, the target 8-file with overwriting or appending
// (appending only offered for an existing, non-empty file), the point-name conversion (PKU) and the conversion
// report. Derived dialogs add the options of one format (KxGpsMethodTo8Dialog). Settings: section
// "GpsFormatDialogs", keys "LIST" and "PKU". Options() hands the choice to KxGPSfile::Convert.

#include "framework/ui/KxDialog.h"
#include "gps/KxGPSfile.h"

#include <QStringList>

namespace kxw
{
class Dlg;
}

class KxGpsFormatDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 21320;
    static constexpr int kSources = 21321;
    static constexpr int kPku = 21322;
    static constexpr int kPkuButton = 21323;
    static constexpr int kPkuFile = 21324;
    static constexpr int kTargetButton = 21325;
    static constexpr int kTarget = 21326;
    static constexpr int kOverwrite = 21327;
    static constexpr int kAppend = 21328;
    static constexpr int kReport = 21329;
    /// The open modes of the target: create or overwrite, append.
    static constexpr int kModeOverwrite = 4;
    static constexpr int kModeAppend = 5;

    /// sources: at least one path; kind: the GNSS file type (its caption and help), 0 the template's own.
    KxGpsFormatDialog(const QStringList& sources, unsigned kind, kxw::Wnd* parent = nullptr);

    /// The target path; the open mode (4 or 5).
    int GetTarget(QString& path) const;
    int GetReport() const { return m_report; }
    /// The PKU file and the switch; 0 when the file is missing or empty.
    int GetPku(QString& file) const;
    /// Target, mode, report and PKU as the conversion takes them; derived dialogs add their options.
    virtual KxGpsFormatOptions Options() const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnTargetFile();
    void OnPku();
    void OnTargetChanged();

    /// The source text: the first path, then ", " and the file name of every further one.
    static QString SourceText(const QStringList& sources);
    /// The proposed target: the first path with the extension "8".
    static QString ProposedTarget(const QString& source);

    /// The controls every option dialog shares, from `top` (dialog units) down.
    static void AddCommonControls(kxw::Dlg& d, int top);

    KXW_DECLARE_MAP();

protected:
    /// A dialog of a format on its own template (kind 0).
    KxGpsFormatDialog(const QStringList& sources, unsigned templateId, int, kxw::Wnd* parent);
    /// False (message 21331, focus on the target) when the target names one of the source files.
    bool CheckTarget();
    /// The open mode from the radios.
    void TakeMode();
    void UpdateMode();
    const QStringList& Sources() const { return m_sources; }

private:
    void InitCommon();
    void ApplyKind();

    QStringList m_sources;
    unsigned m_kind = 0;
    QString m_sourceText;
    QString m_target;
    int m_appendChoice = 0;
    int m_mode = kModeOverwrite;
    int m_report = 0;
    int m_pku = 0;
    bool m_pkuAvailable = false;
    QString m_pkuFile;
};
