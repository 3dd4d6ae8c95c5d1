#pragma once
// KxDrawAppPlanDrawing: the profile plan wizards' way into the application's drawing document (KxProfilePlanDrawing):
// the plan window and document of KxDrawApp, plans through the document's profile pool (InitProfile, DrawProfile),
// the sheet list's selection and the current sheet. The application installs one while it lives.

#include "api/KxProfilePlanDrawing.h"

class KxDrawDoc;
class KxProfParam;
struct KxProfileSetRequest;

class KxDrawAppPlanDrawing : public KxProfilePlanDrawing
{
public:
    int HasDrawing(int open) override;
    KxProfileSet* InitPlan(const KxProfilePlanRequest& request) override;
    void DeletePlan(KxProfileSet* plan) override;
    double GetRefHeight(KxProfileSet* plan, double* lowest, double* highest) override;
    unsigned GetPlanType(const KxProfileSet* plan) override;
    void GetLayoutMinMaxSt(const KxProfileSet* plan, double* first, double* last) override;
    int GetLayoutBands(const QString& file) override;
    int HasWaterLine(const QString& file) override;
    void GetAxisOptions(const QString& file, int switches[6]) override;
    long NewSeriesId() override;
    void ClearSheetSelection() override;
    void ReloadLayouts() override;
    KxProfileSet* DrawPlan(const KxProfilePlanRequest& request, KxFeedback& feedback) override;
    int SelectSheetOf(const KxProfileSet* plan) override;
    void DetachPlan(KxProfileSet* plan) override;
    void ShowSheet(int index) override;
    KxDrawSheet* GetProfileSheet(const KxProfileSet* plan) override;
    int GetSheetCount() override;
    void DeleteAllSheets() override;
    int SaveDrawing() override;
    void SetSheetSelection(int first, int end) override;
    KxDrawBase* StartSheet(double width, double height, unsigned type, const QString& name) override;
    void EndSheet() override;
    int FillProfileSet(KxProfileSet* plan) override;

private:
    static KxDrawDoc* Document();
    static KxProfileSetRequest PoolRequest(const KxProfilePlanRequest& request);
    /// Gives the layout its file and answers its highest band number; the layout reads no file yet, so a file
    /// gives 0 bands and the standard tables.
    static int ReadLayoutFile(KxProfParam& layout, const QString& file);
};
