#include "ekspedonlib/engine/UMRVXSDXML3.h"

#include <gtest/gtest.h>

TEST(XSDType, Placeholder) { EXPECT_EQ(XSDTypeFromName("xsd:decimal"), txsdDecimal); }
