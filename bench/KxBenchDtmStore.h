#pragma once
// The point store of a terrain-model benchmark: the positions as terrain-model points (names "1", "2", ...,
// height 0), loaded fast and rounded by the store to 0.1 mm as a project's points are.

#include "points/KxPointArray.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

inline std::unique_ptr<KxPointArray> KxBenchDtmStore(const std::vector<std::pair<double, double>>& points)
{
    auto store = std::make_unique<KxPointArray>(1000, 0);
    store->DtmSubset().SetRound(1);
    store->InitFastLoad();
    std::int64_t number = 0;
    for (const auto& [x, y] : points) {
        const std::string digits = std::to_string(++number);
        const std::u16string name(digits.begin(), digits.end());
        store->AddPoint(name.c_str(), x, y, 0.0, 0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
    }
    store->FinishFastLoad(KxFeedback::Silent());
    return store;
}
