#pragma once
// KxDtmLineTypeField: the object type of the line that a small dialog of the terrain model makes, with its button
// "&Objektart..." (the choice among the project's line types) and two controls that show the type's description
// and its line sample. The type is kept as its code text between uses (the dialog's CODE setting). The dialog
// makes the field in OnInitDialog and keeps it while its window lives.

#include "objects/KxObjectType.h"

#include <QString>

#include <memory>

class KxDialog;
class KxObjectTypePreview;
class KxProject;

class KxDtmLineTypeField
{
public:
    KxDtmLineTypeField(KxDialog& dialog, int descriptionId, int sampleId);
    ~KxDtmLineTypeField();
    KxDtmLineTypeField(const KxDtmLineTypeField&) = delete;
    KxDtmLineTypeField& operator=(const KxDtmLineTypeField&) = delete;

    /// The type of the code text (empty: none) into info.
    static void FromCode(const QString& code, tag_OBJINFO& info);
    /// Shows the type's description and line sample.
    void Show(const tag_OBJINFO& info);
    /// The choice of the type of the line of that name; when confirmed info takes it and it is shown. False when
    /// cancelled or without project.
    bool Choose(KxProject* project, const QString& name, tag_OBJINFO& info);

private:
    KxDialog& m_dialog;
    int m_descriptionId;
    int m_sampleId;
    std::unique_ptr<KxObjectTypePreview> m_preview;
};
