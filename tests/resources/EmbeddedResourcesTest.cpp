/*
 * Checks the embedded resources: the font reports the expected family and style, every image in
 * the table decodes at a 16:10 shape, and lookups outside the table come back empty.
 */
#include "resources/EmbeddedResources.h"
#include "support/GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace subrava;

TEST (EmbeddedResources, FontIsTheRegularDmSansFace)
{
    test::ensureGuiTestEnvironment();

    auto typeface = resources::dmSansTypeface();
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "DM Sans");
    EXPECT_EQ (typeface->getStyle(), "Regular");
}

TEST (EmbeddedResources, EveryImageDecodesAtTheWindowsAspectRatio)
{
    test::ensureGuiTestEnvironment();

    for (int number = 1; number < resources::numResources; ++number)
    {
        SCOPED_TRACE (number);
        const auto image = resources::image (number);
        ASSERT_TRUE (image.isValid());
        // Integer cross-multiplication tests the 16:10 ratio exactly, with no rounding; for
        // example, 1600 by 1000 passes.
        EXPECT_EQ (image.getWidth() * 10, image.getHeight() * 16);
    }
}

TEST (EmbeddedResources, NumbersOutsideTheTableAreEmpty)
{
    // The loop above treats numResources as one past the last valid number, so -1 and numResources
    // are the first numbers on either side of the table.
    for (int number : { -1, resources::numResources })
    {
        EXPECT_EQ (resources::get (number).data, nullptr);
        EXPECT_FALSE (resources::image (number).isValid());
    }

    EXPECT_FALSE (resources::image (resources::fontResource).isValid());
}
