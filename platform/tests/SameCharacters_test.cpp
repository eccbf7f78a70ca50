// The equal-length comparison: empty texts without storage (null views)
// compare equal without touching memory; otherwise the characters decide.

#include "platform/SameCharacters.h"

#include <QString>

#include <gtest/gtest.h>

namespace SameCharacters_test {

namespace {

// One pair of texts and the expected answer. Both texts of a pair have the same length, and the
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct TPara {
  const char* name;
  QString a;
  QString b;
  bool same;
};

class SameCharactersTest : public ::testing::TestWithParam<TPara> {};

TEST_P(SameCharactersTest, ComparesTheCharacters) {
  const TPara& p = GetParam();
  EXPECT_EQ(SameCharacters(p.a, p.b), p.same);
  // Swapping the arguments must not change the answer, which matters most where only one side is a
  // null text.
  EXPECT_EQ(SameCharacters(p.b, p.a), p.same);
}

INSTANTIATE_TEST_SUITE_P(
    Pary, SameCharactersTest,
    ::testing::Values(TPara{"NullAndNull", QString(), QString(), true},
                      TPara{"NullAndEmpty", QString(), QStringLiteral(""), true},
                      TPara{"Equal", QStringLiteral("{9469CAA6}"), QStringLiteral("{9469CAA6}"), true},
                      TPara{"LastDiffers", QStringLiteral("abc"), QStringLiteral("abd"), false},
                      TPara{"PolishLetter", QStringLiteral("ż"), QStringLiteral("z"), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace SameCharacters_test
