/*
 * Feeds WindowSizeKeeper::Changed series of reported window sizes and checks, report by report,
 * which size it asks for in return. Each table row is one window's history, played in order into a
 * keeper of its own, so an answer can depend on earlier reports of its row but not on another row.
 */
#include "platform/desktop/WindowSizeKeeper.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using platform::WindowSize;
using platform::WindowSizeKeeper;

struct Step {
  WindowSize now;
  bool fullScreen;
  // Empty where the reported size must be let stand.
  std::optional<WindowSize> askedFor;
};

struct KeeperCase {
  const char* what;
  std::vector<Step> steps;
};

constexpr WindowSize kKept{640, 480};

TEST(WindowSizeKeeper, AsksForTheWholeMultipleBackOnce) {
  const KeeperCase cases[] = {
      {"the kept size asks for nothing", {{kKept, false, std::nullopt}}},
      {"fluxbox adds its title bar to the inside: asked back",
       {{{640, 499}, false, kKept}, {kKept, false, std::nullopt}}},
      {"full screen is the manager's to size", {{{1366, 768}, true, std::nullopt}}},
      {"leaving full screen a few pixels larger, every round: asked back every round",
       {{{1366, 768}, true, std::nullopt},
        {{643, 502}, false, kKept},
        {kKept, false, std::nullopt},
        {{1366, 768}, true, std::nullopt},
        {{643, 502}, false, kKept},
        {kKept, false, std::nullopt}}},
      {"the full screen's size reported after leaving it, then another: both asked back",
       {{{1366, 768}, false, kKept}, {{643, 502}, false, kKept}, {kKept, false, std::nullopt}}},
      {"a manager that answers the same wrong size again has the last word",
       {{{700, 500}, false, kKept}, {{700, 500}, false, std::nullopt}, {{700, 500}, false, std::nullopt}}},
      {"once back at the kept size, the same wrong size is asked back again",
       {{{700, 500}, false, kKept}, {kKept, false, std::nullopt}, {{700, 500}, false, kKept}}},
  };
  for (const KeeperCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Made once per case, not per step, because the answer depends on what came before: 700x500 is
    // asked back at first, let stand when it is repeated, and asked back again after 640x480 was
    // reported in between.
    WindowSizeKeeper keeper(kKept);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << i);
      EXPECT_EQ(keeper.Changed(c.steps[i].now, c.steps[i].fullScreen), c.steps[i].askedFor);
    }
  }
}

}  // namespace
