// KxAxesFacade: the alignments following a transformation or a change of the reference system of the project -
// the questions whether they go along and whether the height change reaches their gradients, the transformed copy
// in place of each and the height shift of a gradient.

#include "axis/KxAxesFacade.h"

#include "api/KxProfiles.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisChanges.h"
#include "axis/KxAxisCopies.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxaxesfacadetransform
{
constexpr unsigned kHelp = 18400;
constexpr unsigned kPicture = 1080;
/// The scale components that the question about the scale looks at (plane and height).
constexpr unsigned kAllComponents = 7;

QString AlongText()
{
    return QString::fromUtf8(
        "Das Projekt enthält %Id Achsen.\n\nWollen Sie diese Achsen ebenfalls transformieren?|&Ja|&Nein|&Abbrechen");
}

QString ScaleOneText()
{
    return QString::fromUtf8("Das Projekt enthält %Id Achsen.\n\nWollen Sie diese Achsen automatisch mit Maßstab = 1 "
                             "transformieren?|&Ja|&Nein|&Abbrechen");
}

QString LevelShiftText()
{
    return QString::fromUtf8(
        "Soll die Höhentransformation auch auf Achsgradienten (und Profile) angewendet werden?|&Ja|&Nein|&Abbrechen");
}

/// The answer of a three-button question: first button 1, second 0, anything else -1.
int YesNoCancel(std::int64_t button)
{
    if (button == 1) return 1;
    if (button == 2) return 0;
    return -1;
}
} // namespace kxaxesfacadetransform

int KxAxesFacade::AskTransformation(const KxTransformation* transformation, KxFeedback& feedback)
{
    using namespace kxaxesfacadetransform;
    bool changesScale = transformation == nullptr;
    if (transformation) {
        KxTransformation probe(*transformation);
        changesScale = probe.HasScaleEffect(kAllComponents) != 0;
    }
    const QString text = changesScale ? ScaleOneText() : AlongText();
    return YesNoCancel(feedback.Ask(Module(), kHelp, kPicture, 0, text, GetCount()));
}

int KxAxesFacade::AskLevelShift(int /*heightMode*/, KxFeedback& feedback)
{
    using namespace kxaxesfacadetransform;
    const KxProfiles* profiles = GetProfiles();
    const bool hasProfiles = profiles && profiles->GetCount() > 0;
    if (!HasGradient() && !hasProfiles) return 0;
    return YesNoCancel(feedback.Ask(Module(), kHelp, kPicture, 0, LevelShiftText()));
}

int KxAxesFacade::TransformAxis(std::int64_t index, const KxTransformation& transformation, int undo)
{
    const KxAxis* axis = GetAxis(index);
    if (!axis) return 0;
    std::unique_ptr<KxAxis> image = KxAxisChanges::Transformed(*axis, transformation, false);
    if (!image) return 0;
    return ReplaceAxis(index, std::move(image), undo);
}

int KxAxesFacade::ShiftLevel(std::int64_t index, double shift, int undo)
{
    const KxAxis* axis = GetAxis(index);
    if (!axis || axis->GetVtElementCount() <= 0) return 0;
    std::unique_ptr<KxAxis> shifted = KxAxisChanges::Copy(*axis, true);
    if (!shifted) return 0;
    KxAxisCopies(*shifted).ShiftLevel(std::llround(shift * 1e6));
    return ReplaceAxis(index, std::move(shifted), undo);
}
