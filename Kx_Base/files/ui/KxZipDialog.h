#pragma once
// KxZipDialog ("Packe Datei(en)", dialog 1268): packs the items selected in a directory view, files and
// folders, into a new 7z or zip archive. It proposes the archive path (KxArchiveName), lets the user
// choose format and strength (settings "FORMAT", default 0 = 7z, and "STRENGTH", default 1 =
// "Schnellste", of section "ZipDialog"), shows the progress and lets the user stop packing.
//
// Mended faults: an existing archive is no longer deleted before packing; KxZip::Pack writes a
// temporary file beside it and renames it over the archive only after a complete write, so a failed
// or stopped packing leaves the old archive as it was, and KxZip reports the failure. A bare archive
// name lies in the source folder (the design put the archive into the parent folder under the source
// folder's name).
//
// Not built: the picture of the archive library's name beside the lists (bitmap 1268).

#include "files/KxArchiveName.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxProgressBar.h"

#include <QString>

class KxZipDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1268;
    static constexpr int kArchiveButton = 1171;
    static constexpr int kPathEdit = 1233;
    static constexpr int kFormatList = 1268;
    static constexpr int kStrengthList = 1269;
    static constexpr int kProgress = 1234;

    /// sourceFolder: the folder of the selected items (names in the archive are relative to it);
    /// centreOn: the view's list window (may be null); targetFolder: the other pane's folder or empty.
    KxZipDialog(const QString& sourceFolder, kxw::Wnd* centreOn, const KxArchiveName::Selection& selection,
                const QString& targetFolder, kxw::Wnd* parent = nullptr);

    /// The folder of the archive path (with "/").
    QString GetArchiveFolder() const;
    const QString& GetArchivePath() const { return m_strArchive; }
    int GetCompressionLevel() const { return KxArchiveName::CompressionLevel(m_nStrength); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    int ShowProcess(double percent) override;
    using KxDialog::ShowProcess;

    void OnArchive();
    void OnFormatChanged();

    KXW_DECLARE_MAP();

private:
    /// The selected paths in key order, each folder followed by everything in it.
    std::vector<QString> FileList() const;

    QString m_strSource;
    QString m_strTarget;
    QString m_strArchive;
    kxw::Wnd* m_pCentreOn;
    KxArchiveName::Selection m_selection;
    int m_nFormat = 0;
    int m_nStrength = 1;
    KxProgressBar m_progress;
};
