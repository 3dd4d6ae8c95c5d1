// KxDrawApp: the object-type table command - the table dialog on a copy of the application's table, which takes the
// place of the old one when the user accepts it.

#include "project/ui/KxDrawApp.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "framework/KxUndoMemory.h"
#include "objects/KxObjectTypes.h"
#include "project/ui/KxCoorDoc.h"
#include "utilities/KxFeedback.h"

int KxDrawApp::EditObjectTable()
{
    KxCoreServices& core = KxCoreServices::Get();
    KxObjectTypes* current = core.GetObjectTypes();
    if (!current) return 0;
    std::unique_ptr<KxObjectTypes> copy = current->CopyObjectTypes();
    if (!KxObjectTypes::EditTable(copy.get(), GetCoorModifiedCount() > 0 ? 1 : 0, KxFeedback::Default())) return 0;
    // Renewing the holders' pointers makes no new types to edit: a code the edited table lacks comes back as a
    // temporary type without a dialog.
    const int editNewTypes = copy->EditNewObjectTypes(0);
    std::unique_ptr<KxObjectTypes> old = core.SetObjectTypes(std::move(copy));
    UpdateObjectTypePointers();
    core.GetObjectTypes()->EditNewObjectTypes(editNewTypes);
    if (old) old->Reset();
    UpdateAllDocuments();
    return 1;
}

void KxDrawApp::UpdateObjectTypePointers()
{
    for (int i = 0; i < GetCoorDocCount(); ++i) {
        KxCoorBase* base = GetCoorDoc(i) ? GetCoorDoc(i)->GetBase() : nullptr;
        if (!base) continue;
        base->UpdateObjTypePointers();
        if (KxUndoMemory* undo = base->GetUndoMemory()) undo->Clear(0);
    }
    if (KxDrawDoc* doc = GetDrawDoc(0)) doc->UpdateObjTypePointers();
}

void KxDrawApp::OnEditObjectTable()
{
    StartTask(kObjectTableCommand);
    EditObjectTable();
    EndTask(kObjectTableCommand);
}
