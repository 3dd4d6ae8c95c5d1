#pragma once
// KxNetSupernodalInverse: the inverse Z of the normal equations on the pattern of their supernodal factor, by the
// recurrences of Takahashi, Fagan and Chin (1973) taken a supernode at a time from the last to the first (the
// block form of Amestoy, Duff, L'Excellent and Rouet's selected inversion). For a supernode with its own columns J
// and the rows B below them, with U = L(B, J) L(J, J)^-1:
//     Z(B, J) = -Z(B, B) U,        Z(J, J) = L(J, J)^-T D(J)^-1 L(J, J)^-1 - U' Z(B, J),
// where Z(B, B) is gathered from the supernodes above, which hold every pair of B (B is a clique of the filled
// graph). The blocks of Z have the places of the factor's blocks; the products run through KxNetDenseBlock.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class KxNetSupernodalFactor;

class KxNetSupernodalInverse
{
public:
    /// Inverts the factor (which it keeps for the places of the entries).
    void Compute(std::shared_ptr<const KxNetSupernodalFactor> factor);
    void Clear();
    bool IsComputed() const { return static_cast<bool>(m_factor); }
    /// Z between the positions a and b (from 0, in the factor's elimination order); empty off the pattern.
    std::optional<double> At(std::size_t a, std::size_t b) const;
    /// The entries of the lower triangle on the pattern (diagonals included).
    std::int64_t Entries() const;

private:
    /// Z(B, B) of supernode s into m_zbb (by columns, the lower triangle).
    void GatherBelow(std::size_t s);
    void InvertSupernode(std::size_t s);

    std::shared_ptr<const KxNetSupernodalFactor> m_factor;
    std::unique_ptr<double[]> m_z; // by the factor's blocks
    // Scratch of one supernode.
    std::vector<double> m_inverseByRows, m_scaled, m_u, m_uByRows, m_zbb, m_zbjByRows;
    std::vector<std::size_t> m_place;
};
