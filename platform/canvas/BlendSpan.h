#pragma once
// A run of source pixels over the canvas by their alphas, exactly as Blend does each pixel. Where the page
// runs with wasm SIMD, four, two or one pixels at a time in 16-bit lanes: the runs are short (the picture's
// edges, four pixels on average), and one pixel at a time the blend was a fifth of the page's frame.
#include <cstddef>
#include <cstdint>
#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include "platform/canvas/Blend.h"

namespace platform {

#ifdef __wasm_simd128__
// The low two pixels of source and destination, 0x00RRGGBB each, by alphas already spread one to each of a
// pixel's four 16-bit lanes: per channel t = s * a + d * (255 - a) + 128, at most 65153, then
// (t + (t >> 8)) >> 8, as Blend computes it. The pixels' zero top bytes stay zero.
inline v128_t BlendTwo(v128_t source, v128_t destination, v128_t alphas) {
  const v128_t s = wasm_u16x8_extend_low_u8x16(source);
  const v128_t d = wasm_u16x8_extend_low_u8x16(destination);
  const v128_t inverse = wasm_i16x8_sub(wasm_i16x8_splat(255), alphas);
  v128_t t =
      wasm_i16x8_add(wasm_i16x8_add(wasm_i16x8_mul(s, alphas), wasm_i16x8_mul(d, inverse)), wasm_i16x8_splat(128));
  t = wasm_u16x8_shr(wasm_i16x8_add(t, wasm_u16x8_shr(t, 8)), 8);
  return wasm_u8x16_narrow_i16x8(t, t);
}

// Alpha bytes first and first + 1 of a vector, each spread over four 16-bit lanes.
template <int first>
v128_t SpreadAlphas(v128_t alphas) {
  return wasm_i8x16_shuffle(alphas, wasm_i32x4_splat(0), first, 16, first, 16, first, 16, first, 16, first + 1, 16,
                            first + 1, 16, first + 1, 16, first + 1, 16);
}
#endif

// out overlaps neither source nor alpha.
inline void BlendSpan(std::uint32_t* __restrict out, const std::uint32_t* __restrict source,
                      const std::uint8_t* __restrict alpha, std::size_t count) {
  std::size_t i = 0;
#ifdef __wasm_simd128__
  for (; i + 4 <= count; i += 4) {
    const v128_t alphas = wasm_v128_load32_splat(alpha + i);
    const v128_t s = wasm_v128_load(source + i);
    const v128_t d = wasm_v128_load(out + i);
    const v128_t low = BlendTwo(s, d, SpreadAlphas<0>(alphas));
    const v128_t high =
        BlendTwo(wasm_i64x2_shuffle(s, s, 1, 1), wasm_i64x2_shuffle(d, d, 1, 1), SpreadAlphas<2>(alphas));
    wasm_v128_store(out + i, wasm_i64x2_shuffle(low, high, 0, 2));
  }
  if (i + 2 <= count) {
    const v128_t alphas = SpreadAlphas<0>(wasm_v128_load16_splat(alpha + i));
    wasm_v128_store64_lane(out + i, BlendTwo(wasm_v128_load64_zero(source + i), wasm_v128_load64_zero(out + i), alphas),
                           0);
    i += 2;
  }
  if (i < count) {
    const v128_t blended =
        BlendTwo(wasm_v128_load32_zero(source + i), wasm_v128_load32_zero(out + i), wasm_i16x8_splat(alpha[i]));
    wasm_v128_store32_lane(out + i, blended, 0);
  }
#else
  for (; i < count; ++i) out[i] = Blend(source[i], out[i], alpha[i]);
#endif
}

}  // namespace platform
