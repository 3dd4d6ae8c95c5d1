#pragma once
// KxLandXMLLoadDlg: "LandXML laden" (dialog 7410): what of a LandXML document is read. Beside the choices of
// its base it shows the pre-scan's counts and, in an embedded sheet, the document's header entries
// ("Information"), the feature attributes to transfer into point attributes and, for a file with lines, how
// lines are built from the points and which feature attribute carries the line information. The line page
// starts from the object types' link method and gives its choice back to them on OK. The dialog keeps its
// size. It answers the file's load decision (KxLandXMLLoadDecision); in batch use only its stored settings
// are taken.
//
// UI thread only.

#include "stdfile/ui/KxLandXMLDialog.h"
#include "stdfile/ui/KxLandXMLLoadDlgPage1.h"
#include "stdfile/ui/KxTachyPage3AttList.h"
#include "stdfile/ui/KxTachyPageL.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <set>

class KxLandXMLLoadDecision;
class KxObjectTypes;
class KxPropertySheet;

class KxLandXMLLoadDlg : public KxLandXMLDialog
{
public:
    static constexpr unsigned kTemplateId = 7410;
    static constexpr int kSheetId = 7419;

    /// The dialog for the decision's document; `types` (may be null) hold the link method.
    KxLandXMLLoadDlg(const KxLandXMLLoadDecision& decision, KxObjectTypes* types);
    ~KxLandXMLLoadDlg() override;

    /// The defaults and the stored settings.
    void LoadSettings();
    /// The choices into the decision's answer.
    void TakeAnswer(KxLandXMLLoadDecision& decision) const;
    /// Shows the dialog (batch use: takes the stored settings unshown); false when it was not confirmed.
    static bool Decide(KxLandXMLLoadDecision& decision);

    bool OnInitDialog() override;
    void OnOK() override;

    KxLandXMLLoadDlgPage1 m_page1;
    KxTachyPage3AttList m_attributes;
    KxTachyPageL m_linePage;

private:
    void AddBands();
    void CreateSheet();
    void PrepareLinePage();

    KxObjectTypes* m_types;
    QStringList m_headerNames;
    QStringList m_headerValues;
    std::set<QString> m_keys;
    std::set<QString> m_assignments;
    QString m_attributeText;
    QString m_lineInfo;
    int m_method = 0;
    int m_equal = 0;
    int m_divide = 0;
    std::unique_ptr<KxPropertySheet> m_sheet;
    int m_sheetBand = -1;
};
