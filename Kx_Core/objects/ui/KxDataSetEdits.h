#pragma once
// KxDataSetEdits: the steps that the editors of a working copy of a store (line types, symbols, hatch patterns) take
// on its entries, whatever their payloads: adding a new entry, renaming one (possibly into another scope), showing
// the entry of the same name in another scope instead, keeping an entry that exists only for this session in a
// lasting scope, and the decision on OK. Every step that changes the store marks it modified. No widgets: the
// questions go to the editor's feedback.
//
// UI thread only (as the stores are).

#include "files/KxData.h"

#include <QString>
#include <memory>

class KxFeedback;

class KxDataSetEdits
{
public:
    /// Where an editor asks: its feedback, its string module and its help id (its template's id).
    struct Asking
    {
        KxFeedback& feedback;
        QString module;
        unsigned helpId = 0;
    };

    /// Adds the set, made visible, with the payload (the store owns it from then on). False, and the payload freed,
    /// when the store refuses the set.
    template <class T>
    static bool AddVisible(KxData& data, KxDataSet& set, std::unique_ptr<T> payload)
    {
        set.SetVisible(1);
        set.SetData(payload.get());
        if (!data.AddDataSet(&set)) return false;
        payload.release();
        data.SetModified(1);
        return true;
    }
    /// Renames the entry to the chosen set's name, then moves it to the chosen set's scope where that differs (a move
    /// the store refuses leaves it renamed). False when the store refuses the name: nothing changed.
    static bool Rename(KxData& data, const KxDataSet& entry, const KxDataSet& chosen);
    /// The entry of the same name in another scope; null for the entry's own scope or where the name does not exist.
    static KxDataSet* InOtherScope(KxData& data, const KxDataSet& entry, int scope);
    /// The chosen entry becomes the visible one of its name instead of the shown one.
    static void ShowInstead(KxData& data, KxDataSet& shown, KxDataSet& chosen);
    /// For an entry that exists in the temporary scope only: asks (question `questionId` with the entry's name and the
    /// name of the store's default scope, a part of string `scopeNamesId`) whether it is to be kept in that scope, and
    /// moves it there on "Ja". The moved entry; null when it stays where it is (also for any other entry).
    static KxDataSet* KeepTemporary(KxData& data, const KxDataSet* entry, const Asking& asking, unsigned questionId,
                                    unsigned scopeNamesId);
    /// OK in the editor of a working copy of `application` (null: none installed): choices of visibility made lasting
    /// (after asking), then with `warnUndo` the warning `warningId` that the plans' undo is lost, then the changed
    /// files saved. -1: the editor stays open (cancelled, warning declined, or a file could not be written); 0: the
    /// copy equals the application's store (the editor ends as Cancel); 1: the editor ends with OK.
    static int SaveOnOk(KxData& working, const KxData* application, int warnUndo, const Asking& asking,
                        unsigned warningId);
};
