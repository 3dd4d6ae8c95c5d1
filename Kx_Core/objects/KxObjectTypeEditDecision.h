#pragma once
// KxObjectTypeEditDecision: the completion of one object type in the single object-type dialog (template 6950
// "Objektart"): the user confirms the code and sets meaning, short text, layer, scope and presentation. Confirmed,
// the dialog has written its values into `type` and `scope` holds the chosen scope (1 to 4); nobody deciding changes
// nothing and counts as cancelled (KxObjectType::Edit, KxObjectTypes::GetObjTypeOfLayer).

#include "utilities/KxDecision.h"

#include <QString>

class KxLineType;
class KxObjectType;

class KxObjectTypeEditDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6950;

    /// `type` (not owned) is edited; its code is the dialog's code. `scope` -1 leaves the scope to the dialog.
    KxObjectTypeEditDecision(KxObjectType* edited, int codeEditable, int scope)
        : KxDecision(kDialogId, QStringLiteral("Objektart")), type(edited), editable(codeEditable), scope(scope)
    {}

    KxObjectType* type;
    int editable;
    /// In: the scope proposed (-1 none); out: the scope chosen.
    int scope;
    /// A meaning handed over (null: none); the layer then follows it and counts as chosen.
    QString meaning;
    /// Bits: 1 layer box, 2 symbol box, 4 line-type box disabled.
    int disabled = 0;
    /// A fixed line type (not owned; null: none).
    KxLineType* lineType = nullptr;
};
