#pragma once
// The largest whole multiple of the 640x480 frame that fits an area: how the frame is shown full screen on
// the desktop and in the browser's page, every game pixel a sharp square. At least 1, even where nothing
// fits: a smaller picture would need pixels that are not whole.
namespace platform {

int LargestWholeScale(int width, int height);

}  // namespace platform
