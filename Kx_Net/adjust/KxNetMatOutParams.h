#pragma once
// MATOUTPARAMS: what the first adjustment run writes to the matrix file - the list of unknowns, the design matrix A
// with the chosen columns of each observation row, the normal equations N with their right-hand side and the inverse
// Q with the solved unknowns - as 19 signed 64-bit values in the order of the settings keys "YES1" ... "EXCEL".
// Decimals run from 1 to 12; a right-hand (or unknowns) column of 0 or fewer decimals is not written.

#include <array>
#include <cstdint>

struct MATOUTPARAMS
{
    std::int64_t yes1 = 1;  ///< the list of unknowns
    std::int64_t yes2 = 0;  ///< A rows: current observation number
    std::int64_t yes3 = 1;  ///< A rows: from point, to point (or mark) and observation type
    std::int64_t yes4 = 0;  ///< A rows: observed value
    std::int64_t yes5 = 0;  ///< A rows: reduced value (observed minus computed)
    std::int64_t yes6 = 0;  ///< A rows: a-priori standard error
    std::int64_t yes7 = 0;  ///< A rows: weight
    std::int64_t yes8 = 1;  ///< the design matrix (header and rows)
    std::int64_t val = 0;   ///< design matrix as number table (1) or schema (0)
    std::int64_t deci = 4;  ///< decimals of the design-matrix numbers
    std::int64_t nyes = 0;  ///< the normal equations
    std::int64_t nval = 0;  ///< N as number table (1) or schema (0)
    std::int64_t ndec = 4;  ///< decimals of the N numbers
    std::int64_t nrdec = 6; ///< decimals of the right-hand side; 0 or negative: not written
    std::int64_t qyes = 0;  ///< the inverted normal equations
    std::int64_t qval = 0;  ///< Q as number table (1) or schema (0)
    std::int64_t qdec = 4;  ///< decimals of the Q numbers
    std::int64_t qrdec = 6; ///< decimals of the unknowns column; 0 or negative: not written
    std::int64_t excel = 0; ///< spreadsheet formatting of every line

    static constexpr int kFields = 19;
    /// The settings keys of the fields, in their order.
    static constexpr std::array<const char*, kFields> kKeys = {"YES1", "YES2", "YES3", "YES4",  "YES5", "YES6", "YES7",
                                                               "YES8", "VAL",  "DECI", "NYES",  "NVAL", "NDEC", "NRDEC",
                                                               "QYES", "QVAL", "QDEC", "QRDEC", "EXCEL"};
    /// The fields in key order (for the settings store).
    std::array<std::int64_t*, kFields> Fields()
    {
        return {&yes1, &yes2, &yes3, &yes4,  &yes5, &yes6, &yes7, &yes8,  &val,  &deci,
                &nyes, &nval, &ndec, &nrdec, &qyes, &qval, &qdec, &qrdec, &excel};
    }
    /// True when any of the design-matrix columns (YES2 to YES8) is chosen.
    bool AnyDesignColumn() const { return yes2 || yes3 || yes4 || yes5 || yes6 || yes7 || yes8; }
    bool operator==(const MATOUTPARAMS&) const = default;
};

static_assert(sizeof(MATOUTPARAMS) == MATOUTPARAMS::kFields * 8, "MATOUTPARAMS keeps its 19 values");
