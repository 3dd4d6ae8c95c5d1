#pragma once
// KxDtmSaveOkstraDialog (dialog 18320), "Speichere OKSTRA-DGM": schema version, model type and metadata of an
// OKSTRA terrain-model file to write. It shows the file's name, offers the schema versions and the terrain-model
// types the class library knows (KxOkstra) and takes the model's description and the file's metadata; on OK it
// puts the version, the model record (named after the file) and the metadata into the open file itself. Settings
// in section "OkstraSaveDTMDialog". It answers KxDtmOkstraSaveDecision (KxDtmAnswerOkstraSave). UI thread only.

#include "framework/ui/KxDialog.h"

class KxDtmOkstraSaveDecision;
class KxOkstraFile;

class KxDtmSaveOkstraDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18320;
    static constexpr int kFile = 18312;
    static constexpr int kVersion = 18314;
    static constexpr int kType = 18325;
    static constexpr int kDtmDescription = 18327;
    static constexpr int kDescription = 18316;
    static constexpr int kAuthor = 18318;
    static constexpr int kCompany = 18320;
    static constexpr int kAuthority = 18322;

    /// `file` is open for writing; not owned.
    KxDtmSaveOkstraDialog(KxOkstraFile& file, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    void FillVersions();
    void FillTypes();
    /// The chosen version and type key; the stored ones while a list has no selection.
    void TakeLists();

    KxOkstraFile& m_file;
    QString m_version = QStringLiteral("1.015");
    QString m_type = QStringLiteral("1");
    QString m_dtmDescription;
    QString m_description;
    QString m_author;
    QString m_company;
    QString m_authority;
};

/// Shows the dialog for the decision: true when confirmed (the file then holds the values).
bool KxDtmAnswerOkstraSave(KxDtmOkstraSaveDecision& decision);
