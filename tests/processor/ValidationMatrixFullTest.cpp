/*
 * Runs every case of fullValidationMatrix() through runValidationCase with 0.25 as its second
 * argument, naming each generated test by caseName of its case.
 */
#include <gtest/gtest.h>

#include "support/ValidationMatrix.h"

using namespace subrava::test;

namespace
{
class ValidationMatrixFull : public ::testing::TestWithParam<ValidationCase>
{
};
} // namespace

TEST_P (ValidationMatrixFull, CleanOutputNoAllocationStableState)
{
    runValidationCase (GetParam(), 0.25);
}

INSTANTIATE_TEST_SUITE_P (Full, ValidationMatrixFull, ::testing::ValuesIn (fullValidationMatrix()),
                          [] (const auto& info) { return caseName (info.param); });
