#include <gtest/gtest.h>

#include "support/ValidationMatrix.h"

using namespace subrava::test;

namespace
{
// A spread of the full matrix that touches every rate, block size, oversampling factor and channel
// count at least once, including the extremes: one-sample blocks, the highest rate, 8x at a low rate.
const ValidationCase fastCases[] = {
    { 22050.0, 17, 3, 1 },
    { 44100.0, 333, 1, 2 },
    { 48000.0, 1, 0, 2 },
    { 88200.0, 4096, 2, 1 },
    { 96000.0, 64, 3, 2 },
    { 192000.0, 512, 1, 2 },
};

class ValidationMatrix : public ::testing::TestWithParam<ValidationCase>
{
};
} // namespace

TEST_P (ValidationMatrix, CleanOutputNoAllocationStableState)
{
    runValidationCase (GetParam(), 0.1);
}

INSTANTIATE_TEST_SUITE_P (Subset, ValidationMatrix, ::testing::ValuesIn (fastCases),
                          [] (const auto& info) { return caseName (info.param); });
