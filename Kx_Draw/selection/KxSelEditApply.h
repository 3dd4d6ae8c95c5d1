#pragma once
// KxSelEditApply: writes the chosen display properties into the selected elements of several plans - the values of
// the editor's manual page (a SELPROPS with the rows that do not read "Verschieden") or the checked parts of a picked
// source element (KxSelEditSource). An element is changed only in the properties whose values differ, on a copy
// that replaces it with undo (in place when the plan's undo memory runs without undo); it counts as changed only
// when something was written. Locked elements (locked layer, cross-section plan) are counted and left alone,
// map-service images are skipped.
//
// Undo: every plan gets one undo group, all of them opened before anything is written and all under the one undo id
// the caller gives (0 for a single plan). When one plan refuses its group nothing is written on any plan. The
// selected slope hatchings of a plan that changed are computed again inside its group.
//
// Comparing: the manual page compares in its integer form (the element value x 10000, sizes x 100000, angles
// brought into [0, 360] and referred to the plan angle) and writes integer / 10000; the source page compares
// element units and writes when they differ by more than 1e-6. Units and codes as in KxSelEditProperties.
//
// No window; UI thread.

#include "selection/KxSelEditProperties.h"

#include <cstdint>
#include <functional>
#include <vector>

class KxDrawSheet;
class KxFeedback;
struct tagDRAWDESC;

/// What one OK applies.
struct KxSelEditRequest
{
    /// 1 the manual page, 2 the source element page.
    int page = 1;
    /// Property codes of the rows to apply, in list order.
    std::vector<int> rows;
    bool planCoordinates = false;

    /// Manual page: its values (layer none: "Verschiedene Layer"; colour mode 0 and weight index 0 keep the
    /// element's) and the two gradient colours of image colour mode 1.
    SELPROPS manual;
    std::uint32_t gradient1 = 0;
    std::uint32_t gradient2 = 0xFFFFFF;

    /// Source page: the picked element's values (kind -1: none picked) and which common parts to take over.
    KxSelEditSource source;
    bool takeLayer = true;
    bool takeColor = false;
    bool takeWeight = false;
};

/// The counters of one OK over all plans.
struct KxSelEditOutcome
{
    std::int64_t changed = 0;
    std::int64_t locked = 0;
    std::int64_t visited = 0;
    /// An undo group or the layer check refused: nothing more was done.
    bool refused = false;
};

class KxSelEditApply
{
public:
    /// Asked once per plan before its elements when the manual page sets a layer: false stops the whole OK (the
    /// plans done before keep their changes).
    using LayerCheck = std::function<bool(KxDrawSheet& sheet)>;
    /// The share of visited elements in percent, each time it grows by a whole percent.
    using Progress = std::function<void(int percent)>;

    explicit KxSelEditApply(const KxSelEditRequest& request) : m_request(request) {}

    /// Applies the request to the selections of the sheets under the undo id; `total` is the number of selected
    /// elements over the sheets (the progress base). The group-size question goes to `feedback`.
    KxSelEditOutcome Run(const std::vector<KxDrawSheet*>& sheets, std::uint64_t undoId, std::int64_t total,
                         KxFeedback& feedback, const LayerCheck& layerCheck, const Progress& progress) const;

    /// Writes the request into the element (in place) as an element of `sheet` with its plan angle (degrees); true
    /// when anything was written.
    bool ApplyToElement(tagDRAWDESC* e, KxDrawSheet& sheet, double planAngle) const;

private:
    /// The wanted value of a numeric code: the manual page's integer or the source's value.
    struct Wanted
    {
        bool manual;
        std::int32_t held;
        double value;
    };

    bool IsManual() const { return m_request.page != 2; }
    Wanted Want(int code) const;
    /// The wanted whole number of an integer code.
    std::int32_t WantedInt(int code) const;
    /// Whether the element's value (element units) differs from the wanted one; `scale` 10000 or 100000.
    static bool Differs(const Wanted& w, double current, double scale);
    static double Target(const Wanted& w, double scale);
    KxSymbol* WantedSymbol() const;
    KxPattern* WantedPattern() const;
    KxLineType* WantedLineType(int code) const;

    /// One plan: its elements into the group opened by Run.
    /// One element of a batch: its copy (none for a locked element or when written in place).
    struct Step
    {
        tagDRAWDESC* element = nullptr;
        tagDRAWDESC* copy = nullptr;
        bool locked = false;
    };
    /// The elements from `first` to before `last` with their copies; false when a copy finds no memory (the
    /// elements before it are kept).
    static bool TakeBatch(KxDrawSheet& sheet, std::int64_t first, std::int64_t last, bool copyMode,
                          std::vector<Step>& steps);
    void WriteStep(KxDrawSheet& sheet, const Step& step, double planAngle, KxSelEditOutcome& outcome) const;
    void ApplyToSheet(KxDrawSheet& sheet, std::int64_t total, KxSelEditOutcome& outcome,
                      const Progress& progress) const;
    bool ApplyCommon(tagDRAWDESC* e) const;
    bool ApplyManualCommon(tagDRAWDESC* e) const;
    bool ApplySourceCommon(tagDRAWDESC* e) const;
    bool ApplyCode(tagDRAWDESC* e, int code, KxDrawSheet& sheet, double planAngle) const;
    bool ApplyAngle(double& stored, int code, double planAngle) const;
    bool ApplyNumber(double& stored, int code, double scale) const;
    bool ApplyInt(double& stored, int code) const;
    bool ApplyGaps(tagDRAWDESC* e, int code, KxDrawSheet& sheet) const;
    bool ApplyPatternRotation(tagDRAWDESC* e) const;
    bool ApplyRelativeRotation(tagDRAWDESC* e) const;
    bool ApplyImageColor(tagDRAWDESC* e) const;

    KxSelEditRequest m_request;
};
