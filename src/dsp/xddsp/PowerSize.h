#pragma once

namespace XDDSP
{
// A power-of-two length with its index mask and the mask's highest set bit.
struct PowerSize
{
    // Rounds n (at least 1) up to the next power of two.
    void setToNextPowerTwo (unsigned n) noexcept;

    int highBit = 0;
    int size = 1;
    int mask = 0;
};
} // namespace XDDSP
