#pragma once
// KxParamTable: the four static default tables of the plot layout parameter sets (KxParams), one per kind. A row
// holds the type code, the default text and the bounds of one parameter (of one band item for the bands); empty
// bounds read as 0. The tables are constant data, read only.

struct KxParamRow
{
    const char* type;
    const char* value;
    const char* min;
    const char* max;
};

class KxParamTable
{
public:
    /// The rows of `kind` (0 profile plot, 1 band items, 2 axis bands, 3 plan frame); null above 3.
    static const KxParamRow* Rows(unsigned kind);
    /// The number of rows a set of `kind` copies (61, 46, 99, 66); 0 above 3. The plan-frame table has a 67th row
    /// that no set copies.
    static int RowCount(unsigned kind);
};
