#pragma once
// KxSheetResources: what a drawing sheet refers to and shows of others - the references of its elements to layers,
// line types, patterns and symbols, back scenes, the shown profile plan (not owned) with the horizon and Elling
// lines asked about last, the viewports onto other sheets, and the frame parameters and the profile layout with
// its two chains (owned). A family layer of KxDrawSheet above KxSheetArea.

#include "sheet/KxSheetArea.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxLayer;
class KxParams;
class KxPatterns;
class KxPeephole;
class KxProfile;
class KxProfileSet;
class KxProfParam;
class KxSheetViewLink;
class KxSymbols;

class KxSheetResources : public KxSheetArea
{
public:
    // ---- Resources, scenes, profile plans, viewports and layouts -----------------------------------------
    // Layer and resource references, back scenes, the profile plan, viewports, frame and profile layouts.
    //
    // Rebinding references clears the undo history when it changes them: undo records hold element blocks
    // with the old references.

    /// Binds the layer of every element and viewport border by its name to the table; a name the table lacks
    /// is added there as a copy of the old layer (and appended to `added` when given). 1 with the undo
    /// history cleared when any layer changed, else 0.
    int UpdateLayerPointers(KxLayers* layers, QStringList* added);
    /// Binds the line type of every line, area and slope that has one and of every viewport border by name
    /// (a missing one is made, an empty name is "1") and takes the table. 1 with the undo history cleared
    /// when any reference was bound anew.
    int UpdateLineTypePointers(KxLineTypes* lineTypes);
    /// Binds the pattern of every area by name through the drawing resources (the pattern table itself is
    /// theirs). 0 without elements; else 1, with the undo history cleared, when the sheet has areas.
    int UpdatePatternPointers(KxPatterns* patterns);
    /// Binds the symbol of every symbol element that has one by name and takes the table; 1 with the undo
    /// history cleared when any was bound anew.
    int UpdateSymbolPointers(KxSymbols* symbols);
    /// Carries the layer display of every viewport from the sheet's layer table to the application's, then
    /// takes the application's table.
    void UpdateLayers();
    using KxDrawBase::GetUsedLayers;
    /// Adds 1 to counts[i] for every element on the layer of index i of the layer table (the array grows as
    /// needed); with a type only elements of that type, with type 2 and namedOnly only named symbols; with
    /// type 0 the viewport borders count as well.
    void GetUsedLayers(std::vector<std::int64_t>& counts, unsigned type, int namedOnly) const;
    /// Adds every distinct line-type reference of lines, areas and slopes (0 for none) to the array; its size.
    std::int64_t GetUsedStyles(KxIntArray* styles) const;
    /// The same for the patterns of areas.
    std::int64_t GetUsedPatterns(KxIntArray* patterns) const;
    /// Adds every distinct font number of the texts and ORs 1 << font kind of each text into *kinds; the
    /// array's size.
    std::int64_t GetUsedFonts(KxIntArray* fonts, int* kinds) const;
    /// Every element on the first hidden layer of the table (flag bit "UNSICHTBAR") takes the layer's colour.
    void SetInvisibleColor();

    /// 1 when an element lies on a scene layer of the drawing settings.
    int HasScene() const;
    /// Puts every element on the layer, in the layer's colour; nothing without a layer.
    void SetSceneLayer(KxLayer* layer);
    /// Deletes the elements of one scene layer (the only one, else the one the drawing settings' choice
    /// gives) in one undo group, the layer unlocked for the moment. 0 without scene elements, when the undo
    /// history cannot be cleared, the group is refused or the choice cancelled; else 1 when an element went.
    int RemoveScene(KxFeedback& feedback);
    /// Writes the name as a text (alignment 31, 1/100 of the box height high) at the lower left corner of the
    /// visible content's box, or of the project's box (world coordinates, may be null) when the content's
    /// diagonal is more than 10 times that box's. 0 without content.
    int AddSceneName(const QString& name, const KxRect* projectBox);

    /// Keeps the profile set (not owned) and takes its plan type as the sheet type.
    void SetProfileSet(KxProfileSet* set);
    /// Forgets the profile set (it is being deleted) and the cached lines. 1.
    int DisconnectProfile();
    /// Clears the selection and the cached lines and lets the profile set draw the sheet, which then takes
    /// the plan's size. 0 without profile set or when the drawing fails.
    int DrawProfile();
    /// The profile set's answer (0 without); a yes clears the cached lines first.
    int NeedRedraw();
    /// The profile of the single selected line as horizon (code: its horizon code), asked of the profile set
    /// once per line; without one, unless noPoints, the profile of a selected profile point of code 0 .. 99.
    KxProfile* IdentifyHorizon(int* code, int noPoints);
    /// The same for an Elling line (a single selected line or area; code and extra as the profile set gives
    /// them); without one, unless noPoints, a selected profile point of negative code (-99 .. -1 give code
    /// 1 .. 99 and the point's extra when both outputs are given).
    KxProfile* IdentifyElling(int* code, int* extra, int noPoints);
    /// The profile of the selected profile points: with all the points of the first profile found (their
    /// indices appended to `points` when given), else the first point. Code and extra of the last one taken.
    KxProfile* IdentifyProfPt(KxUIntArray* points, int* code, int* extra, int all);
    /// A horizon (code 0 or above) or an Elling line (code below 0: the Elling code negated, extra); code -100
    /// and extra -1 when neither is found.
    KxProfile* IdentifyProfileLine(int* code, int* extra, int noPoints);

    /// A movable viewport of the child sheet whose border is the single selected element, a line: layer
    /// display from the list, the child's sheet centred in the border's box. The index; -1 when the selection
    /// is not a single line.
    int AddPeephole(KxSheetArea* child, const KxUIntArray& layers, int borderMode, int recordUndo);
    /// A fixed viewport with the border (taken), the default layer display and the placement. The index.
    int AddPeephole(KxSheetArea* child, tagDRAWDESC* border, int borderMode, double dx, double dy, double angle);

    /// Takes the border out of the element list (when it is in it) and gives it to the viewport, which goes to
    /// the list of viewports at index (appended below 0 or beyond the end). With an undo memory a record and an
    /// undo event. The index the viewport took.
    int InsertPeephole(KxPeephole* peephole, tagDRAWDESC* border, int index, KxDrawUndo* undo);
    /// Takes the viewport at index out of the list and puts its border into the element list behind previous
    /// (at the head for null), selected. With an undo memory a record that holds the viewport and an undo
    /// event. The viewport, which the caller deletes unless the record holds it; null for an index outside.
    KxPeephole* DeletePeephole(int index, tagDRAWDESC* previous, KxDrawUndo* undo);
    /// Deletes the viewport at index, when there is one, and removes it from the list.
    void RemovePeephole(int index);
    /// Takes the frame parameters (deleted with the sheet), then SetModified(modified).
    void SetFrameLayout(KxParams* params, int modified);
    /// Before a changed plan frame closes: asks (message 12468) whether to save its parameters in a template
    /// file, after the sheet list (may be null) checked only the row `item`. 1 without frame layout or
    /// change, for "Nein" and after saving; 0 for "Abbrechen" or a failed save.
    int SaveModifiedFrame(int item, KxSheetViewLink* view, KxFeedback& feedback);
    /// Writes the frame parameters with the plan-frame writer; 1 and unchanged when written, else 0.
    int SaveFrameParams();
    /// Takes the profile layout and the two chains (releasing the previous ones) and the kind, then
    /// SetModified(modified).
    void SetProfileLayout(KxProfParam* layout, tagDRAWDESC* chain1, tagDRAWDESC* chain2, unsigned kind, int modified);
    KxProfParam* GetProfileLayout() const { return m_pProfLayout.get(); }
    /// 1 for a profile layout template with a profile layout.
    int CanSaveAsLayout() const;
    /// SaveModifiedFrame for profile layout templates (message 12471).
    int SaveModifiedLayout(int item, KxSheetViewLink* view, KxFeedback& feedback);
    /// Writes the profile layout with the profile layout writer; 1 and unchanged when written, else 0.
    int SaveLayoutParams();
    /// Hands the arguments to the placeholder resolver of profile sheets and returns its result.
    static int ResolvePlaceholder(tagDRAWDESC** text, KxDrawSheet* sheet, double x, double y, const QString& a,
                                  const QString& b, KxProfile* profile, double* r1, double* r2, double* r3);

protected:
    KxSheetResources();
    ~KxSheetResources() override;

    bool IsInElementList(const tagDRAWDESC* e) const;
    void RemoveAllPeepholes();
    /// Clears the undo history after references were bound anew (no question).
    void DropUndoForRebinding();
    /// Forgets the horizon and Elling lines asked about last.
    void ClearProfileCache();
    /// The question of SaveModifiedFrame and SaveModifiedLayout; `save` writes the parameters.
    int AskSaveTemplate(unsigned textId, unsigned helpId, int item, KxSheetViewLink* view, KxFeedback& feedback,
                        int (KxSheetResources::*save)());

private:
    tagDRAWDESC* m_pHorizonLine = nullptr;
    KxProfile* m_pHorizonProfile = nullptr;
    unsigned m_nHorizonResult = 0;
    tagDRAWDESC* m_pEllingLine = nullptr;
    KxProfile* m_pEllingProfile = nullptr;
    unsigned m_nEllingResult = 0;
    int m_nEllingSide = 0;
    std::unique_ptr<KxProfParam> m_pProfLayout;
    tagDRAWDESC* m_pLayoutChain1 = nullptr; ///< owned
    tagDRAWDESC* m_pLayoutChain2 = nullptr; ///< owned
    unsigned m_nLayoutKind = 0;
};
