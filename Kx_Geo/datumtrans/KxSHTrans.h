#pragma once
// KxSHTrans: the state transformation of Schleswig-Holstein (kind 3) between DHDN Gauss-Krüger and ETRS89 UTM,
// computed by an outside server with its own database named in "SHTrans.dat" of the data folder. The server
// cannot exist here: it is reached through the interface KxSHTransServer with exactly the two calls the
// transformation makes, made by a factory that the program (or a test) installs. Without a factory the
// transformation stays unusable at its first point (message 24941).

#include "datumtrans/KxDatumTrans.h"

#include <functional>
#include <memory>

class KxFolders;

/// The outside server's two calls.
class KxSHTransServer
{
public:
    virtual ~KxSHTransServer() = default;
    /// Opens the server's database (full path); false when it refuses.
    virtual bool OpenDatabase(const QString& path) = 0;
    /// Transforms one point between the systems of the two codes (metres); the result is not evaluated.
    virtual void Transform(int sourceCode, int targetCode, double east, double north, double* outEast,
                           double* outNorth) = 0;
};

class KxSHTrans : public KxDatumTrans
{
public:
    using ServerFactory = std::function<std::unique_ptr<KxSHTransServer>()>;
    /// Installs the maker of the server (empty: none); returns the previous one.
    static ServerFactory SetServerFactory(ServerFactory factory);

    KxSHTrans(const QString& definition, KxFolders* folders, KxFeedback* feedback = nullptr);
    ~KxSHTrans() override;

    /// 1 failed, 2 ready; tried once (messages 24941 to 24944).
    int Connect();
    /// The first line of "SHTrans.dat" in the data folder, trimmed; false when the file is missing.
    bool GetDatabaseName(QString& name) const;
    /// The server's code of a datum: ETRS89 0 (zone above 0) or 5, DHDN 2001 in zone 3 → 1, zone 4 → 2, else −1.
    static int GetCode(const KxTransDatum& datum);
    /// Sets both codes once, while not both are known.
    void SetCodes(const KxTransDatum& a, const KxTransDatum& b);
    bool HasCodes() const { return m_sourceCode >= 0 && m_targetCode >= 0; }

    int Transform(double* pointA, KxTransDatum& datumA, double* pointB, KxTransDatum& datumB, bool forward,
                  const TraceSink& trace) override;

private:

    std::unique_ptr<KxSHTransServer> m_server;
    int m_state = 0;
    int m_sourceCode = -1, m_targetCode = -1;
};
