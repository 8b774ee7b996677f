// Used while the build has no text library: the stand-in glyphs only.
#include "bench/ScoreText.h"
#include "bench/ScoreTextStandIn.h"

namespace bench {

struct ScoreText::Impl {};

ScoreText::ScoreText() : impl_(std::make_unique<Impl>()) {}
ScoreText::~ScoreText() = default;

void ScoreText::Draw(platform::Canvas& canvas, int x, int y) { DrawStandInGlyphs(canvas, x, y); }

bool ScoreText::RealFont() const { return false; }

}  // namespace bench
