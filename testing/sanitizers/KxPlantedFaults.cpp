// Faults planted for the sanitizer build to find, one per argument: "overflow" writes one byte behind a heap
// block, "leak" drops the only pointer to one, "undefined" overflows a signed integer. ctest expects each
// sanitizer's report (testing/CMakeLists.txt), so a build whose instrumentation went missing fails.
#include <climits>
#include <cstring>

namespace
{
char* volatile g_block = nullptr;
volatile int g_large = INT_MAX;

int WriteBehindTheBlock()
{
    g_block = new char[8];
    g_block[8] = 1;
    delete[] g_block;
    return 0;
}

int LoseTheBlock()
{
    g_block = new char[64];
    g_block = nullptr;
    return 0;
}

int OverflowASignedInteger()
{
    const int large = g_large;
    g_large = large + 1;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    if (std::strcmp(argv[1], "overflow") == 0)
        return WriteBehindTheBlock();
    if (std::strcmp(argv[1], "leak") == 0)
        return LoseTheBlock();
    if (std::strcmp(argv[1], "undefined") == 0)
        return OverflowASignedInteger();
    return 2;
}
