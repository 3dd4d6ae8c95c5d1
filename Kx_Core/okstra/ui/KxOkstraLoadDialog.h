#pragma once
// KxOkstraLoadDialog: "Lade OKSTRA-Daten" (dialog 8000), the answer to the load decision of an OKSTRA file read as
// a coordinate file. It shows what the file declares (name, OKSTRA version, feature meaning list, metadata), maps
// the file's feature meanings of points, lines and areas to the suite's codes on the embedded KxOkstraSheet, and
// asks where new object types are stored. OK writes the three mappings into the file and the scope into the
// decision; Cancel leaves the file as it was. Section "OkstraLoadDialog" of the user's settings keeps the scope and
// the dialog's size.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "okstra/KxOkstraFeatureTable.h"
#include "okstra/KxOkstraFile.h"
#include "platform/KxDialogTemplate.h"

#include <QString>
#include <memory>

class KxOkstraLoadDecision;
class KxOkstraSheet;

class KxOkstraLoadDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 8000;
    enum : int
    {
        kFileLabel = 8000,
        kFile = 8001,
        kVersionLabel = 8002,
        kVersion = 8003,
        kFblLabel = 8004,
        kFbl = 8005,
        kDescriptionLabel = 8006,
        kDescription = 8007,
        kAuthorLabel = 8008,
        kAuthor = 8009,
        kOrganisationLabel = 8010,
        kOrganisation = 8011,
        kAuthorisationLabel = 8012,
        kAuthorisation = 8013,
        kSheet = 8014,
        kScopeLabel = 8015,
        kScope = 8016,
    };

    explicit KxOkstraLoadDialog(KxOkstraLoadDecision& decision);
    ~KxOkstraLoadDialog() override;

    /// The label and field rows of the file's header in a template: read-only fields, or (`choices`) the version
    /// and feature meaning list as drop-down lists and the metadata editable, as the save dialog has them.
    static void AddHeaderRows(kxw::Dlg& d, bool choices);
    /// Shows the dialog; true when it was confirmed (the decision then accepted).
    static bool Decide(KxOkstraLoadDecision& decision);

    KxOkstraSheet& Sheet() { return *m_Sheet; }
    int GetScope() const { return m_Scope; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    KxOkstraLoadDecision& m_Decision;
    KxOkstraFile& m_File;
    QString m_FileName;
    QString m_Version;
    int m_FblMajor = 0;
    int m_FblMinor = 0;
    QString m_FblName;
    QString m_FblText;
    QString m_Description;
    QString m_Author;
    QString m_Organisation;
    QString m_Authorisation;
    KxOkstraFeatureTable m_Features;
    KxOkstraCodeMap m_CodePoints;
    KxOkstraCodeMap m_CodeLines;
    KxOkstraCodeMap m_CodeAreas;
    int m_Scope = 3;
    int m_Width = 0;
    int m_Height = 0;
    std::unique_ptr<KxOkstraSheet> m_Sheet;
};
