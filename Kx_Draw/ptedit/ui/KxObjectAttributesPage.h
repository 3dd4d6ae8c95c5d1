#pragma once
// KxObjectAttributesPage: page 11640 "Attribute" of the point edit sheet: the attribute values of the point's
// object information, one field per attribute slot (up to ten; the core setting MAXATT, default 8), labelled with
// the names that the object type gives its slots. It edits the object information it is bound to (SetObjInfo);
// values beyond the fields shown are kept.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

struct tag_OBJINFO;

class KxObjectAttributesPage : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 11640;
    static constexpr int kFirstLabelId = 11641;
    static constexpr int kFirstValueId = 11651;
    static constexpr int kMaxFields = 10;

    KxObjectAttributesPage();

    /// The object information the page edits (not owned).
    void SetObjInfo(tag_OBJINFO* info) { m_pInfo = info; }
    /// The labels anew from the object type (after the type was changed).
    void RefreshAttributeNames();
    /// The number of fields shown.
    int FieldCount() const;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    void ShowValues();
    void TakeValues();

    tag_OBJINFO* m_pInfo = nullptr;
};
