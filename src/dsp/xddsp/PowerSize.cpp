#include "dsp/xddsp/PowerSize.h"

#include <array>
#include <cstdint>

namespace XDDSP
{
void PowerSize::setToNextPowerTwo (unsigned n) noexcept
{
    // Base-2 logarithm of a value one below a power of two, by multiply and lookup.
    static constexpr std::array<int, 32> multiplyDeBruijnBitPosition {
        0, 9, 1, 10, 13, 21, 2, 29, 11, 14, 16, 18, 22, 25, 3, 30,
        8, 12, 20, 28, 15, 17, 24, 7, 19, 27, 23, 6, 26, 5, 4, 31
    };

    std::uint32_t m = n - 1u;
    m |= m >> 1;
    m |= m >> 2;
    m |= m >> 4;
    m |= m >> 8;
    m |= m >> 16;

    mask = (int) m;
    size = (int) (m + 1u);
    highBit = multiplyDeBruijnBitPosition[(std::uint32_t) (m * 0x07C4ACDDu) >> 27];
}
} // namespace XDDSP
