#pragma once
// KxNewUmformDialog: a new line reformatting recipe (dialog 2580, "Neue Umformung"): its name, a recipe whose
// partials it copies ("Keine" for none) and the storage location (local, regional, global; a location that can
// be read but not written is disabled). OK refuses an empty name (2582) and a name that exists at the location
// (2580); else the recipe is added to the definitions and shown.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxToolTipCtrl.h"

#include <QString>
#include <QStringList>

class KxUmformData;

class KxNewUmformDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 2580;
    static constexpr int kTemplateListId = 2521;
    static constexpr int kNameId = 2581;
    /// The radio button of scope 1 (global), 2 (regional) and 3 (local): 2527, 2528, 2529.
    static constexpr int RadioOfScope(int scope) { return 2526 + scope; }

    /// names: the recipes offered as templates; codePage: the encoding of the text.
    KxNewUmformDialog(KxUmformData& data, const QStringList& names, kxw::Wnd* parent, int codePage);

    QString GetName() const { return m_strName; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    int ChosenScope() const;

    KxUmformData& m_Data;
    QStringList m_Names;
    int m_nCodePage;
    QString m_strName;
    KxToolTipCtrl m_Tips;
};
