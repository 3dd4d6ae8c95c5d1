#pragma once
// KxDeformation: the statistical deformation analysis of two epochs of one control network. Two projects each hold a
// network of the same kind (vertical, plan or spatial) measured at two times. The analysis pairs the points of the
// epochs (homologous points), adjusts both epochs as free networks linearised at the same approximate coordinates
// (epoch 1's), reduces each epoch's normal equations to the unknowns of the homologous points, tests whether both
// epochs were measured with equal accuracy, tests the global congruence of the homologous points, removes one point
// after another in the order of its contribution to the discrepancy (which tells the displaced points), and computes
// the displacements of the displaced points in the datum of the stable ones with their relative confidence ellipses.
//
// Every list goes to a temporary list of the report writer: 2 adjustment of epoch 1, 3 adjustment of epoch 2, 4
// equal-accuracy test, 5 point list, 6 congruence test, 7 contributions and displacements. Questions and messages
// go through the feedback handed in (module "Deforma", help 28770).
//
// The second project's coordinates change (the alignment to epoch 1, later the displacements) only as counted
// temporary changes of its network: ReleaseNetworks(true) and the destructor (unless the displacements are retained)
// take them back, and each project keeps the edit lock it had.
//
// Packed storage: a symmetric n x n matrix as its upper triangle row by row (KxTransformation::IndexOfMatrix).
// Units: metres, quadratic forms in m² (lists in mm² unless too large), bearings in gon.
//
// UI thread only.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxNetwork;
class KxProject;
class KxReports;

class KxDeformation
{
public:
    /// The analysis in the own project (the wizard's; not owned), writing through reports and asking through
    /// feedback (both must outlive the analysis).
    KxDeformation(KxProject* project, KxReports& reports, KxFeedback& feedback);
    /// ReleaseNetworks with undo unless the displacements are retained; the temporary lists are discarded.
    ~KxDeformation();
    KxDeformation(const KxDeformation&) = delete;
    KxDeformation& operator=(const KxDeformation&) = delete;

    /// The comparison tolerances (m) above which the alignment notes a deviation: plan (sum of the easting and
    /// northing deviations) and height; the decimals of the noted values.
    void SetAlignmentTolerances(double plan, double height, int decimals);

    // ---- Epochs ----------------------------------------------------------------------------------------------

    /// Every network leaves the temporary mode (undo: its counted coordinate changes taken back first, its
    /// project's edit lock kept), the results are freed and the list is emptied.
    void ReleaseNetworks(bool undo);
    /// Appends the network as the next epoch in time order (it runs in temporary mode as that epoch); its index.
    std::int64_t AddNetwork(KxNetwork* network);
    std::int64_t GetNetworkCount() const { return static_cast<std::int64_t>(m_networks.size()); }
    /// std::invalid_argument outside the list.
    KxNetwork* GetNetwork(std::int64_t index) const;
    /// The first epoch whose project is the own project, or null.
    KxNetwork* GetOwnNetwork() const;
    KxProject* GetProject() const { return m_project; }
    void SetRetainDisplacements(bool retain) { m_retain = retain; }
    /// Frees the epochs' equations and the networks' results.
    void ReleaseResults();

    // ---- Pairs and reference points --------------------------------------------------------------------------

    /// Pairs the points of both epochs by name (and, with byPosition, the rest by the nearest network point) within
    /// the tolerances of the comparison mask (4 vertical, 3 plan, other spatial) and sets the dimension. 1 go on, 0
    /// stop (too few pairs, or position pairs refused).
    int FindHomologousPoints(int mask, bool byPosition);
    /// Sorts the pairs by their names (selection sort: equal names keep their order of finding).
    void SortPairsByName();
    int GetDimension() const { return m_dimension; }
    std::int64_t GetPairCount() const { return static_cast<std::int64_t>(m_names.size()); }
    /// std::invalid_argument outside the pairs.
    QString GetPairName(std::int64_t i) const;
    /// The first pair whose name compares equal, or -1.
    std::int64_t FindPair(const QString& name) const;
    /// The network index in the network (an epoch) of the named pair's point, or -1.
    std::int64_t GetNetIndexOfName(const QString& name, const KxNetwork* network) const;
    /// The network index of pair i's point in the network (an epoch); std::invalid_argument outside the pairs.
    std::int64_t GetNetIndexOfPair(std::int64_t i, const KxNetwork* network) const;
    /// The reference points (network indices in the own network: homologous points with a control record), built
    /// once and edited in place by the caller; ownEpoch receives 0 (none) or the own network's epoch, names (may be
    /// null) the pair names.
    std::vector<std::int64_t>& GetReferencePoints(int* ownEpoch, QStringList* names);
    bool HasReferencePoints();
    /// Mode 2 (reference and object points) only when object points exist, else the mode given (below 2) or 1.
    int GetEffectiveMode(int mode);
    /// The point list (temporary list 5): the pairs, then the points of either epoch in no pair. 1 or 0.
    int BuildPointList(int mode);

    // ---- Adjustment and equal accuracy -----------------------------------------------------------------------

    /// Adjusts epoch 1 as a free network (temporary list 2) with the a-priori standard error of unit weight
    /// sigma0 (m) and lists at the probability (fraction), and reduces its normal equations to the homologous
    /// points in pair order; sigmaRatio receives a posteriori / a priori. progress may be null. 1 or 0.
    int AdjustFirstEpoch(double sigma0, double probability, double* sigmaRatio, KxFeedback* progress);
    /// AlignSecondEpoch, then as AdjustFirstEpoch for epoch 2 (temporary list 3).
    int AdjustSecondEpoch(double sigma0, double probability, double* sigmaRatio, KxFeedback* progress);
    /// Gives epoch 2's homologous points epoch 1's coordinates (counted temporary changes; deviations above the
    /// tolerances noted in the error file). 1 or 0.
    int AlignSecondEpoch();
    /// The F test of the two a-posteriori variances at the error probability alpha; text receives the verdict. A
    /// difference asks whether to go on. Sets the pooled standard error. 1 or 0.
    int TestEqualAccuracy(double alpha, QString& text);

    // ---- Congruence and localisation -------------------------------------------------------------------------

    /// The global congruence test: total receives the quadratic form Omega (m²) of the discrepancies, deformed
    /// whether the null hypothesis is refused (always with object points). 1 or 0.
    int TestCongruence(double* total, int mode, QString& text, int* deformed, KxFeedback* progress, double start,
                       double span);
    /// The localisation of the displaced points, their displacements, the application to the second project,
    /// the vectors and ellipses (and with checkScale the scale check). 1 or 0.
    int AnalyseDisplacements(double total, int mode, bool checkScale, KxFeedback* progress);
    /// The title list of the analysis (temporary list 1): the title, the networks' titles, the epochs' dates and
    /// the probability. 1, 0 without the template.
    int ListTitle(const QString& title);
    /// Whether the point (point-store index in the own project) was found displaced.
    bool IsDisplaced(std::int64_t pointIndex) const;
    /// The reduced normal equations of the epoch (0 or 1) in pair order while they last (packed, then P_dd or the
    /// cofactors after the congruence test), and their right-hand side.
    const std::vector<double>& GetNormals(int epoch) const { return m_epochs[epoch & 1].normal; }
    const std::vector<double>& GetRightHandSide(int epoch) const { return m_epochs[epoch & 1].rhs; }
    /// The a-posteriori standard error of unit weight (m) and the redundancy of the epoch's adjustment.
    double GetEpochSigma(int epoch) const { return m_epochs[epoch & 1].sigma; }
    std::int64_t GetEpochRedundancy(int epoch) const { return m_epochs[epoch & 1].redundancy; }
    double GetSigma() const { return m_sigma; }
    double GetListScale() const { return m_listScale; }
    /// The displacement names of the last analysis in name order, their displacements (dimension values each)
    /// and the packed cofactor matrix of these.
    const QStringList& GetDisplacedNames() const { return m_displacedNames; }
    const std::vector<double>& GetDisplacements() const { return m_shifts; }
    const std::vector<double>& GetDisplacementCofactors() const { return m_shiftCofactors; }

    // ---- Operations on packed systems ------------------------------------------------------------------------

    /// Keeps the first h of the u unknowns of N x = n and eliminates the rest (the Schur complement; the vector only
    /// withVector); the reduced h x h matrix is stored packed at the start of N, n keeps its first h entries.
    /// progress may be null. 1, 0 when the eliminated block cannot be inverted or the user stopped.
    static int EliminateUnknowns(double* N, double* n, std::int64_t u, std::int64_t h, bool withVector,
                                 KxFeedback* progress, double start, double span);
    /// Exchanges unknowns a and b (rows and columns of N, entries of n; n may be null).
    static void ExchangeUnknowns(double* N, double* n, std::int64_t u, std::int64_t a, std::int64_t b);
    /// out = N v.
    static void MultiplyPacked(const double* N, const double* v, double* out, std::int64_t u);
    /// Renumbers the unknowns cyclically k times: unknown 0 becomes u - 1, unknown j becomes j - 1.
    static void RotatePacked(double* N, std::int64_t u, std::int64_t k);
    /// Rotates v left by one place k times.
    static void RotateVector(double* v, std::int64_t u, std::int64_t k);
    /// The position (among i points of dimension components) whose removal decreases the quadratic form d'P d the
    /// most, and that decrease; an object point (position in objects) is preferred. A point whose block cannot be
    /// inverted counts 0.
    static std::int64_t FindLargestContribution(const double* P, const double* d, double* contribution,
                                                std::int64_t i, int dimension,
                                                const std::vector<std::int64_t>& objects, bool* singular = nullptr);

private:
    struct Epoch
    {
        std::vector<double> normal; ///< packed reduced normal matrix, later P_dd or Q
        std::vector<double> rhs;    ///< reduced right-hand side, later d
        std::vector<double> work;   ///< solution x
        double sigma = 0;           ///< a-posteriori standard error of unit weight (m)
        std::int64_t redundancy = 0;
        std::int64_t defect = 0;
    };

    int AdjustEpoch(int epoch, double sigma0, double probability, double* sigmaRatio, KxFeedback* progress);
    bool ReorderToPairs(int epoch, std::vector<double>& block, std::int64_t u) const;
    int ContributionOfPoints(QStringList& names, std::vector<std::int64_t>& objectIndices,
                             const QStringList& objectNames, KxFeedback* progress, double start, double span);
    int MoveDisplacedPointsLast(QStringList& names, KxFeedback* progress, double start, double span);
    int ComputeShifts(std::int64_t pairs);
    int ListDisplacements(int mode, const QStringList& objectNames, KxFeedback* progress, double start,
                          double span);
    int ApplyDisplacements(KxFeedback* progress, double start, double span);
    int AddDisplacementVectors(KxFeedback* progress, double start, double span);
    void CheckScale(const QStringList& objectNames);
    std::int64_t PointIndexOfName(const QString& name) const;
    const std::vector<std::int64_t>& OwnPairs() const;
    int OwnEpoch() const;
    bool IsOwnNetworkEpoch1() const;
    QString Text(unsigned id) const;
    std::int64_t ShowStop(unsigned id);
    static bool Progress(KxFeedback* progress, double percent);
    static bool Progress(KxFeedback* progress, const QString& text);
    void ApplyCorrections(KxNetwork& network, std::vector<double>* corrections);

    KxProject* m_project = nullptr;
    KxReports& m_reports;
    KxFeedback& m_feedback;
    std::vector<KxNetwork*> m_networks;
    int m_dimension = 0;
    bool m_retain = false;
    std::vector<std::int64_t> m_pairs1;
    std::vector<std::int64_t> m_pairs2;
    QStringList m_names;
    std::vector<std::int64_t> m_referencePoints;
    bool m_hasReferenceSet = false;
    Epoch m_epochs[2];
    double m_sigma = 0;
    double m_listScale = 1e6;
    double m_alpha = 0.05;
    std::vector<std::int64_t> m_displaced; ///< point-store indices in the own project
    QStringList m_displacedNames;
    std::vector<double> m_shifts;
    std::vector<double> m_shiftCofactors;
    double m_planTolerance = 0.001;
    double m_heightTolerance = 0.001;
    int m_decimals = 3;
};
