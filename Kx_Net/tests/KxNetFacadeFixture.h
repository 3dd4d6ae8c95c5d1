#pragma once
// A facade over a small test project for the facade's tests: the project keeps the modified state of record kinds
// in its undo memory (as the project database does) and hands the undo records back to the facade; networks are
// built from rows of records over named points.

#include "KxNetTestProject.h"

#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

/// The test project with the modified state of its undo memory and the network display item.
class KxNetFacadeTestProject : public KxNetTestProject
{
public:
    int GetModified(const int* kinds, int n) const override { return undo.GetModified(kinds, n); }
    void SetModified(int modified, const int* kinds, int n) override { undo.SetModified(modified, kinds, n); }
    int GetShowOfItem(unsigned kind) const override { return kind == 17 ? shown : 0; }
    void SetShowOfItem(unsigned kind, int show) override
    {
        if (kind == 17) shown = show;
    }
    /// The point of the name in the store (the project's lookup by name).
    std::int64_t GetPointIndex(const QString& name, std::int64_t* range) const override
    {
        char16_t given[17] = {};
        for (int k = 0; k < 16 && k < name.size(); ++k)
            given[k] = name.at(k).unicode();
        return const_cast<KxNetFacadeTestProject*>(this)->GetPointArray()->GetIndex(given, range);
    }
    /// The user's answer when asked to define the reference system (1 defined), and how often it was asked.
    int QueryReductions(const QPoint*, KxFeedback&) override
    {
        ++reductionQueries;
        return reductionAnswer;
    }
    int shown = 0;
    int reductionAnswer = 0;
    int reductionQueries = 0;
};

class KxNetFacadeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.undo.replay = [this](tagUNDORECORD& record, bool undo) { return facade.ReplayUndo(record, undo) == 1; };
    }

    /// Adds the points (x east, y north, z height in m; validity 7) and returns their store indices.
    struct Point
    {
        const char* name;
        double x, y, z;
        std::uint32_t validity = 7;
    };
    std::vector<std::int64_t> AddPoints(std::initializer_list<Point> points)
    {
        std::vector<std::int64_t> indices;
        for (const Point& p : points)
            indices.push_back(project.Add(QString::fromLatin1(p.name), p.x, p.y, p.z, p.validity));
        return indices;
    }

    /// Gives the facade a network of the kind over the points with the records (directions: a new set opens at
    /// each change of station; newSet forces one) in state 1; measured as given.
    void MakeNetwork(unsigned kind, const std::vector<std::int64_t>& points, std::initializer_list<KxNetObs> rows,
                     int measured = 1, std::initializer_list<std::size_t> newSets = {})
    {
        std::unique_ptr<KxNetwork> network = KxNetFacade::CreateNetwork(project, kind);
        network->SetNetPoints(points.data(), static_cast<std::int64_t>(points.size()));
        std::int64_t set = 0;
        std::size_t row = 0;
        for (const KxNetObs& obs : rows) {
            std::int64_t setArg = 0;
            if (obs.type == kxNetDirection) {
                bool opens = network->GetSetCount() == 0 || network->GetObs(network->GetObsCount() - 1).type != 4 ||
                             network->GetObs(network->GetObsCount() - 1).from != obs.from;
                for (const std::size_t s : newSets)
                    opens = opens || s == row;
                setArg = opens ? ++set : -set;
            }
            ASSERT_TRUE(network->InsertObs(network->GetObsCount(), obs, setArg, nullptr));
            ++row;
        }
        network->SetState(KxNetwork::kReady);
        network->SetMeasured(measured);
        facade.SetNetwork(std::move(network));
    }

    KxNetFacadeTestProject project;
    KxNetFacade facade{project};
    KxRecordingFeedback feedback;
};
