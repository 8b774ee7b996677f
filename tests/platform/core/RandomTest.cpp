/*
 * Checks the random generator against fixed outputs and the standard engine, then the scaling of a
 * 32-bit draw to a range that includes its upper end. RandomInt joins the two through a
 * process-wide source that can be replaced and seeded.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <vector>

namespace {

struct KnownOutputs {
  std::uint32_t seed;
  // Outputs 0, 1, 2, 623, 624, 1247, 1248 and 1299: both sides of the first two twists.
  std::array<std::uint32_t, 8> values;
};

// Made independently: Python's random.setstate() loaded with the half-word seeding of each seed.
constexpr std::array<KnownOutputs, 4> kKnown{{
    {0u, {477480905u, 3667282373u, 2229421029u, 899856095u, 1355199074u, 4217746537u, 451286093u, 2372695672u}},
    {4357u, {2867219139u, 1585203162u, 3113124129u, 589403970u, 1044672925u, 330565676u, 4125320456u, 1299634962u}},
    {0xffffffffu,
     {1255396560u, 1275255859u, 2016717621u, 2964406229u, 4183942541u, 714864897u, 4145657775u, 2671812976u}},
    {123456789u, {2363614702u, 2507124434u, 646205460u, 378076533u, 1189515199u, 4271361613u, 931989617u, 435411857u}},
}};

TEST(Mt19937, MatchesIndependentOutputsForFixedSeeds) {
  // Twists come before outputs 0, 624 and 1248, so 1300 draws cover three.
  constexpr std::array<int, 8> kIndices{0, 1, 2, 623, 624, 1247, 1248, 1299};
  for (const auto& known : kKnown) {
    platform::Mt19937 generator(known.seed);
    std::vector<std::uint32_t> outputs;
    for (int i = 0; i < 1300; ++i) outputs.push_back(generator.Next());
    for (std::size_t k = 0; k < kIndices.size(); ++k) {
      EXPECT_EQ(outputs[static_cast<std::size_t>(kIndices[k])], known.values[k])
          << "seed " << known.seed << " output " << kIndices[k];
    }
  }
}

TEST(Mt19937, HalfWordSeedingIsNotThePlainMultiplicationOne) {
  // The later sgenrand starts 3510405877 for 4357; ours must not.
  EXPECT_NE(platform::Mt19937(4357u).Next(), 3510405877u);
}

TEST(Mt19937, TwistAndTemperingAgreeWithTheStandardEngine) {
  platform::Mt19937 ours(20261215u);
  std::stringstream text;
  // The state has to be copied before the first draw changes it. The text is the form libstdc++
  // reads: 624 words, then the position.
  for (std::uint32_t word : ours.State()) text << word << ' ';
  text << 624;  // position: the next draw twists first
  std::mt19937 theirs;
  text >> theirs;
  ASSERT_FALSE(text.fail());
  // 3000 draws pass through five twists.
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(ours.Next(), theirs()) << "output " << i;
}

TEST(ScaleDraw, ScalesRatherThanTakingARemainder) {
  struct Case {
    std::uint32_t u;
    int upper;
    int expected;
  };
  // The rows fit floor(u * (upper + 1) / 2^32). For upper 2, 0x55555555 * 3 is 0xffffffff, just
  // short of 2^32, so 0; one more in u passes it and gives 1.
  const Case cases[] = {
      {0u, 100, 0},
      {0xffffffffu, 100, 100},
      {0xffffffffu, 1, 1},
      {0x7fffffffu, 1, 0},
      {0x80000000u, 1, 1},
      {0x80000000u, 2, 1},  // 1.5 floors to 1
      {42u, 9, 0},          // a remainder would give 2
      {0x55555555u, 2, 0},  // just below one third
      {0x55555556u, 2, 1},  // just above
      {0xffffffffu, 400, 400},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ScaleDraw(c.u, c.upper), c.expected) << c.u << " of " << c.upper;
}

TEST(RandomInt, ReplacementSourceAndRestore) {
  platform::SetRandomSource([] { return 0xffffffffu; });
  EXPECT_EQ(platform::RandomInt(9), 9);
  // The real generator must be back before seeding, or the draw would still come from the fake.
  // The expected value is the first known output for seed 4357.
  platform::SetRandomSource({});
  platform::SeedRandom(4357u);
  EXPECT_EQ(platform::RandomInt(1), platform::ScaleDraw(2867219139u, 1));
}

}  // namespace
