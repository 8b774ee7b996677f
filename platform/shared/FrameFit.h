#pragma once
// The largest whole multiple of the 640x480 frame that fits an area: how the browser's page sizes the
// frame, every game pixel a sharp square. At least 1, even where nothing fits: a smaller picture would need
// pixels that are not whole. The desktop reaches the same multiple through SDL's integer scaling
// (FramePresenter), which also centres the picture on black.
namespace platform {

int LargestWholeScale(int width, int height);

}  // namespace platform
