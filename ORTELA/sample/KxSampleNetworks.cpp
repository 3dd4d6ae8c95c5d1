/*
 * Builds two networks one after the other in the project's single network facade. Each set-up
 * hands the facade a flat list of 64-bit words: the point indices, the number of controls, the
 * control indices and then a fixed tail of options. The height network is written to its file
 * before the plan network is set up, because both use the same facade and the plan network is the
 * one that remains. The named points must already be in the project, since the list holds their
 * indices.
 */
#include "KxSampleNetworks.h"

#include "coorbase/KxCoorBase.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"

#include <QDir>
#include <bit>
#include <cstdio>

namespace
{
/// A floating-point word of the set-up block.
std::int64_t NetworksBlockDouble(double value)
{
    // Keeps the bit pattern instead of converting the number: -1.0 becomes 0xBFF0000000000000,
    // whereas a cast would give the integer -1.
    return std::bit_cast<std::int64_t>(value);
}
} // namespace

int KxSampleNetworks::Write(const QString& folder, KxFeedback& feedback)
{
    // SetupHeight and SetupPlan fetch the same facade again and rely on this check.
    auto* net = dynamic_cast<KxNetFacade*>(m_project.GetNet(1));
    if (!net || !SetupHeight(feedback))
        return 0;
    const QString heights = QDir(folder).filePath(QStringLiteral("Musterhausen-Hoehe.N"));
    if (net->SaveFile(heights, feedback) != 1) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(heights));
        return 0;
    }
    std::printf("%s: %lld observations\n", qPrintable(heights), static_cast<long long>(net->GetNetwork()->GetObsCount()));
    // If this fails, the height file already written stays in the folder.
    if (!SetupPlan(feedback))
        return 0;
    std::printf("plan network: %lld observations\n", static_cast<long long>(net->GetNetwork()->GetObsCount()));
    return 1;
}

// The number of points is not part of the block; the 4 and the 6 passed to Setup must match the
// point lists.
std::vector<std::int64_t> KxSampleNetworks::Block(std::initializer_list<const char16_t*> points,
                                                  std::initializer_list<const char16_t*> controls) const
{
    std::vector<std::int64_t> block;
    for (const char16_t* name : points)
        block.push_back(m_project.GetPointIndex(QString::fromUtf16(name)));
    block.push_back(std::int64_t(controls.size()));
    for (const char16_t* name : controls)
        block.push_back(m_project.GetPointIndex(QString::fromUtf16(name)));
    return block;
}

bool KxSampleNetworks::SetupHeight(KxFeedback& feedback)
{
    std::vector<std::int64_t> block = Block({u"100", u"401", u"402", u"102"}, {u"100", u"102"});
    // Fixed control heights; the levelled height differences with their standard errors; no other height
    // differences; no height reduction.
    const std::int64_t tail[] = {0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 NetworksBlockDouble(-1.0), 0, 0, 0, 0, 0};
    block.insert(block.end(), std::begin(tail), std::end(tail));
    auto* net = dynamic_cast<KxNetFacade*>(m_project.GetNet(1));
    return net->Setup(KxNetwork::kVertical, block, 4, 0, feedback, 0, 0, 0) == 1;
}

bool KxSampleNetworks::SetupPlan(KxFeedback& feedback)
{
    std::vector<std::int64_t> block =
        Block({u"100", u"102", u"301", u"302", u"303", u"304"}, {u"100", u"102"});
    // Fixed control positions; the distances, measured on the ground, reduced into the grid; distances and
    // directions with their standard errors.
    const std::int64_t tail[] = {0, 0, 1, -1, 0, 0, 0, 0, -1, 0, 0, 0};
    // The words are read by position, so the tail must follow the controls directly: 6 points + 1
    // count + 2 controls + 12 options = 21 words.
    block.insert(block.end(), std::begin(tail), std::end(tail));
    auto* net = dynamic_cast<KxNetFacade*>(m_project.GetNet(1));
    return net->Setup(KxNetwork::kPlan, block, 6, 0, feedback, 0, 0, 0) == 1;
}
