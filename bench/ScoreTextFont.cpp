// The score line in the game's own score font.
#include "bench/ScoreText.h"

#include "bench/ScoreTextStandIn.h"
#include "platform/text/Font.h"

namespace bench {

struct ScoreText::Impl {
  std::unique_ptr<platform::Font> font = platform::Font::Create(30, 3);  // the play screen's score font
};

ScoreText::ScoreText() : impl_(std::make_unique<Impl>()) {}
ScoreText::~ScoreText() = default;

void ScoreText::Draw(platform::Canvas& canvas, int x, int y) {
  if (impl_->font == nullptr) {
    DrawStandInGlyphs(canvas, x, y);
    return;
  }
  impl_->font->Draw(canvas, x, y, "成績:12点", platform::MakeColour(0, 0, 0));
}

bool ScoreText::RealFont() const { return impl_->font != nullptr; }

}  // namespace bench
