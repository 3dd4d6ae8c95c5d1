#pragma once
// KxOldInfoDialog: "Migration der Liniencodierung", how the line coding of point information in the old
// fixed-column layout is taken over: the link method and the information field that holds the line code
// ("Objektart" or an old field of a width above 0). Without a link method the field cannot be chosen; the methods
// of negative point codes always take the object type.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <utility>
#include <vector>

class KxOldInfoDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 7070;
    static constexpr int kMethodList = 7071;
    static constexpr int kFieldList = 7041;

    /// `fields`: the offered information fields by label and number, "Objektart" (0) first.
    KxOldInfoDialog(int linkMethod, std::vector<std::pair<QString, int>> fields, kxw::Wnd* parent);

    int GetInfoField() const { return m_nInfoField; }
    int GetLinkMethod() const { return m_nLinkMethod; }

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    /// The link method becomes the selected one; the field list is enabled for the methods 1 to 3 only, and the
    /// methods 4 and 5 set it back to "Objektart".
    void UpdateEnabling();

    int m_nInfoField = 0;
    int m_nLinkMethod;
    std::vector<std::pair<QString, int>> m_fields;
};
