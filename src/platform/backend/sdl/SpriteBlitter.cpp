#include "platform/backend/sdl/SpriteBlitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KICKVALE_BLIT_AVX2 1
#endif

namespace kickvale {
namespace {

using Tint = SpriteBlitter::Tint;
using Clip = SpriteBlitter::Clip;

// x / 255 rounded down, for x up to 255 * 255: SDL's integer division.
inline std::uint32_t Div255(std::uint32_t x) {
    return (x + 1u + (x >> 8)) >> 8;
}

// SDL's generic blitter with colour and alpha mods: the source tinted, multiplied by its alpha,
// over what is there.
void ModulatedScalar(std::uint32_t* dst, const std::uint32_t* src, int count, Tint t) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = src[i];
        const std::uint32_t a = Div255((s >> 24) * t.a);
        if (a == 0) continue;
        const std::uint32_t d = dst[i];
        const std::uint32_t keep = 255u - a;
        const auto channel = [&](int shift, std::uint32_t mod) {
            const std::uint32_t c = Div255(Div255(((s >> shift) & 255u) * mod) * a);
            return (c + Div255(keep * ((d >> shift) & 255u))) << shift;
        };
        dst[i] = (a + Div255(keep * (d >> 24))) << 24 | channel(16, t.r) | channel(8, t.g) |
                 channel(0, t.b);
    }
}

// SDL's per-pixel alpha blitter (its MMX one): shifts by 8 instead of dividing by 255, copies
// opaque pixels and skips clear ones.
void PixelAlphaScalar(std::uint32_t* dst, const std::uint32_t* src, int count, Tint) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = src[i];
        const std::uint32_t a = s >> 24;
        if (a == 0) continue;
        if (a == 255) {
            dst[i] = s;
            continue;
        }
        const std::uint32_t d = dst[i];
        const std::uint32_t keep = 255u - a;
        const auto channel = [&](int shift, std::uint32_t weight) {
            return ((((s >> shift) & 255u) * weight >> 8) + (((d >> shift) & 255u) * keep >> 8))
                   << shift;
        };
        dst[i] = channel(24, 255u) | channel(16, a) | channel(8, a) | channel(0, a);
    }
}

#ifdef KICKVALE_BLIT_AVX2
// The same, eight pixels at a time, each channel a 16-bit lane.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    // x / 255 = x * 0x8081 >> 23 for every 16-bit x.
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))),
                             7);
}

// Each pixel's alpha lane copied into its four lanes.
__attribute__((target("avx2"))) inline __m256i SpreadAlpha(__m256i x) {
    const __m256i spread = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15,
                                            6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    return _mm256_shuffle_epi8(x, spread);
}

__attribute__((target("avx2"))) inline __m256i Modulated16(__m256i s, __m256i d, __m256i mod) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i tinted = Div255x16(_mm256_mullo_epi16(s, mod));
    const __m256i a = SpreadAlpha(tinted);
    // Colours times alpha; alpha itself times 255 (unchanged).
    const __m256i premultiplied =
        Div255x16(_mm256_mullo_epi16(tinted, _mm256_blend_epi16(a, full, 0x88)));
    const __m256i kept = Div255x16(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, a)));
    return _mm256_add_epi16(premultiplied, kept);
}

__attribute__((target("avx2"))) void ModulatedAvx2(std::uint32_t* dst, const std::uint32_t* src,
                                                   int count, Tint t) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i mod = _mm256_set1_epi64x(static_cast<long long>(
        std::uint64_t{t.a} << 48 | std::uint64_t{t.r} << 32 | std::uint64_t{t.g} << 16 | t.b));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(s, alphaBits)) continue;
        auto* at = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(at);
        const __m256i lo =
            Modulated16(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), mod);
        const __m256i hi =
            Modulated16(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), mod);
        _mm256_storeu_si256(at, _mm256_packus_epi16(lo, hi));
    }
    ModulatedScalar(dst + i, src + i, count - i, t);
}

__attribute__((target("avx2"))) inline __m256i PixelAlpha16(__m256i s, __m256i d) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i a = SpreadAlpha(s);
    const __m256i weighted =
        _mm256_srli_epi16(_mm256_mullo_epi16(s, _mm256_blend_epi16(a, full, 0x88)), 8);
    const __m256i kept = _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, a)), 8);
    return _mm256_add_epi16(weighted, kept);
}

__attribute__((target("avx2"))) void PixelAlphaAvx2(std::uint32_t* dst, const std::uint32_t* src,
                                                    int count, Tint t) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(s, alphaBits)) continue;
        auto* at = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(at);
        const __m256i lo =
            PixelAlpha16(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i hi =
            PixelAlpha16(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        const __m256i alpha = _mm256_and_si256(s, alphaBits);
        __m256i out = _mm256_packus_epi16(lo, hi);
        out = _mm256_blendv_epi8(out, s, _mm256_cmpeq_epi32(alpha, alphaBits));
        out = _mm256_blendv_epi8(out, d, _mm256_cmpeq_epi32(alpha, zero));
        _mm256_storeu_si256(at, out);
    }
    PixelAlphaScalar(dst + i, src + i, count - i, t);
}
#endif

using RowBlend = void (*)(std::uint32_t*, const std::uint32_t*, int, Tint);

struct Blends {
    RowBlend modulated = ModulatedScalar;
    RowBlend pixelAlpha = PixelAlphaScalar;
};

Blends BestBlends() {
#ifdef KICKVALE_BLIT_AVX2
    if (__builtin_cpu_supports("avx2")) return {ModulatedAvx2, PixelAlphaAvx2};
#endif
    return {};
}

Blends& CurrentBlends() {
    static Blends blends = BestBlends();
    return blends;
}

Clip Intersect(const Clip& a, const Clip& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::uint32_t* RowOf(const SpriteBlitter::Target& t, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(t.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * t.pitch);
}

const std::uint32_t* RowOf(const SpriteBlitter::Image& image, int y) {
    return reinterpret_cast<const std::uint32_t*>(
        reinterpret_cast<const std::uint8_t*>(image.pixels) +
        static_cast<std::ptrdiff_t>(y) * image.pitch);
}

// The pixels x in [0, count) for which 0 <= start + x * step < limit, as [first, end).
void Within(std::int64_t start, std::int64_t step, std::int64_t limit, int count, int& first,
            int& end) {
    if (step == 0) {
        if (start < 0 || start >= limit) end = first;
        return;
    }
    // Estimated in floating point, then settled exactly at both ends.
    const auto inside = [&](std::int64_t x) {
        const std::int64_t v = start + x * step;
        return v >= 0 && v < limit;
    };
    const double a = static_cast<double>(-start) / static_cast<double>(step);
    const double b = static_cast<double>(limit - start) / static_cast<double>(step);
    const double lo = std::clamp(std::min(a, b), -1.0, static_cast<double>(count) + 1.0);
    const double hi = std::clamp(std::max(a, b), -1.0, static_cast<double>(count) + 1.0);
    auto from = static_cast<std::int64_t>(std::floor(lo));
    auto to = static_cast<std::int64_t>(std::ceil(hi));
    while (from <= to && !inside(from)) ++from;
    while (to >= from && !inside(to)) --to;
    if (from > to) {
        end = first;
        return;
    }
    while (inside(from - 1)) --from;
    while (inside(to + 1)) ++to;
    first = std::max(first, static_cast<int>(std::max<std::int64_t>(from, 0)));
    end = std::min(end, static_cast<int>(std::min<std::int64_t>(to + 1, count)));
    if (end < first) end = first;
}

}  // namespace

void SpriteBlitter::SetVectorised(bool on) {
    CurrentBlends() = on ? BestBlends() : Blends{};
}

void SpriteBlitter::BlendRow(std::uint32_t* dst, const std::uint32_t* src, int count, Tint tint,
                             bool generic) {
    (generic ? CurrentBlends().modulated : CurrentBlends().pixelAlpha)(dst, src, count, tint);
}

bool SpriteBlitter::Handles(const Copy& copy) {
    const double quarters = copy.degrees / 90.0;
    return copy.degrees == 0.0 || static_cast<double>(static_cast<int>(quarters)) != quarters;
}

void SpriteBlitter::Stretch(std::vector<int>& picks, int from, int to) {
    picks.resize(static_cast<std::size_t>(to));
    const std::uint32_t step =
        (static_cast<std::uint32_t>(from) << 16) / static_cast<std::uint32_t>(to);
    std::uint32_t at = step / 2;
    for (int& pick : picks) {
        pick = static_cast<int>(at >> 16);
        at += step;
    }
}

void SpriteBlitter::Draw(const Target& target, const Clip& clip, const Image& image,
                         const Copy& copy, Tint tint) {
    if (copy.degrees == 0.0) {
        DrawUnturned(target, clip, image, copy, tint);
    } else {
        DrawTurned(target, clip, image, copy, tint);
    }
}

void SpriteBlitter::DrawUnturned(const Target& target, const Clip& clip, const Image& image,
                                 const Copy& copy, Tint tint) {
    // SDL keeps whole pixels of the rectangle, cut towards zero.
    const int rx = static_cast<int>(copy.x);
    const int ry = static_cast<int>(copy.y);
    const int rw = static_cast<int>(copy.w);
    const int rh = static_cast<int>(copy.h);
    if (rw <= 0 || rh <= 0 || image.width <= 0 || image.height <= 0) return;
    const Clip view = Intersect(clip, {0, 0, target.width, target.height});
    const bool modulated = !tint.IsWhite();
    if (rw == image.width && rh == image.height) {
        const Clip at = Intersect(view, {rx, ry, rw, rh});
        for (int y = at.y; y < at.y + at.h; ++y) {
            BlendRow(RowOf(target, y) + at.x, RowOf(image, y - ry) + (at.x - rx), at.w, tint,
                     modulated);
        }
        return;
    }
    if (rx < 0 || ry < 0 || rx + rw > target.width || ry + rh > target.height) {
        // Over the edge of the target SDL stretches the picture to the rectangle's size first,
        // then copies that.
        Stretch(columns_, image.width, rw);
        Stretch(rows_, image.height, rh);
        const Clip at = Intersect(view, {rx, ry, rw, rh});
        row_.resize(static_cast<std::size_t>(at.w));
        for (int y = at.y; y < at.y + at.h; ++y) {
            const std::uint32_t* from = RowOf(image, rows_[static_cast<std::size_t>(y - ry)]);
            const int* picks = columns_.data() + (at.x - rx);
            for (int x = 0; x < at.w; ++x) row_[static_cast<std::size_t>(x)] = from[picks[x]];
            BlendRow(RowOf(target, y) + at.x, row_.data(), at.w, tint, modulated);
        }
        return;
    }
    // Inside it SDL cuts the stretch down to the clip rectangle in floating point, and its
    // generic blitter picks the pixels of what is left.
    const double scaleW = static_cast<double>(rw) / image.width;
    const double scaleH = static_cast<double>(rh) / image.height;
    double sx0 = 0.0;
    double sy0 = 0.0;
    double sx1 = image.width;
    double sy1 = image.height;
    double dx0 = rx - view.x;
    double dy0 = ry - view.y;
    double dx1 = dx0 + rw;
    double dy1 = dy0 + rh;
    if (dx0 < 0) {
        sx0 -= dx0 / scaleW;
        dx0 = 0;
    }
    if (dx1 > view.w) {
        sx1 -= (dx1 - view.w) / scaleW;
        dx1 = view.w;
    }
    if (dy0 < 0) {
        sy0 -= dy0 / scaleH;
        dy0 = 0;
    }
    if (dy1 > view.h) {
        sy1 -= (dy1 - view.h) / scaleH;
        dy1 = view.h;
    }
    const auto whole = [](double v) { return static_cast<int>(std::round(v)); };
    const Clip src = Intersect({whole(sx0), whole(sy0), whole(sx1 - sx0), whole(sy1 - sy0)},
                               {0, 0, image.width, image.height});
    const Clip dst = Intersect(
        {whole(dx0 + view.x), whole(dy0 + view.y), whole(dx1 - dx0), whole(dy1 - dy0)}, view);
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
    Stretch(columns_, src.w, dst.w);
    Stretch(rows_, src.h, dst.h);
    row_.resize(static_cast<std::size_t>(dst.w));
    for (int y = 0; y < dst.h; ++y) {
        const std::uint32_t* from =
            RowOf(image, src.y + rows_[static_cast<std::size_t>(y)]) + src.x;
        for (int x = 0; x < dst.w; ++x) {
            row_[static_cast<std::size_t>(x)] = from[columns_[static_cast<std::size_t>(x)]];
        }
        BlendRow(RowOf(target, dst.y + y) + dst.x, row_.data(), dst.w, tint, true);
    }
}

void SpriteBlitter::DrawTurned(const Target& target, const Clip& clip, const Image& image,
                               const Copy& copy, Tint tint) {
    const int rx = static_cast<int>(copy.x);
    const int ry = static_cast<int>(copy.y);
    const int rw = static_cast<int>(copy.w);
    const int rh = static_cast<int>(copy.h);
    if (rw <= 0 || rh <= 0 || image.width <= 0 || image.height <= 0) return;
    // SDL turns about the centre of the rectangle as given, before it was cut to whole pixels.
    const double centerX = copy.w / 2.0f;
    const double centerY = copy.h / 2.0f;
    const double radians = copy.degrees * (std::numbers::pi / 180.0);
    const double sine = std::sin(radians);
    const double cosine = std::cos(radians);
    // The box it fills: the corner pixels' centres turned about the centre.
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
    bool firstCorner = true;
    for (const double px : {0.5 - centerX, rw - 0.5 - centerX}) {
        for (const double py : {0.5 - centerY, rh - 0.5 - centerY}) {
            const double tx = px * cosine - py * sine;
            const double ty = px * sine + py * cosine;
            minX = firstCorner ? tx : std::min(minX, tx);
            maxX = firstCorner ? tx : std::max(maxX, tx);
            minY = firstCorner ? ty : std::min(minY, ty);
            maxY = firstCorner ? ty : std::max(maxY, ty);
            firstCorner = false;
        }
    }
    const int boxX = static_cast<int>(std::floor(minX + centerX));
    const int boxY = static_cast<int>(std::floor(minY + centerY));
    const int boxW = static_cast<int>(std::ceil(maxX + centerX)) - boxX;
    const int boxH = static_cast<int>(std::ceil(maxY + centerY)) - boxY;
    const Clip view = Intersect(clip, {0, 0, target.width, target.height});
    const Clip at = Intersect(view, {rx + boxX, ry + boxY, boxW, boxH});
    if (at.w <= 0 || at.h <= 0) return;

    // SDL turns clockwise, so it reads the picture turned back, in 16.16 fixed point from
    // each pixel's centre; a stretched picture is stretched to the rectangle before turning.
    const int icos = static_cast<int>(cosine * 65536.0);
    const int isin = static_cast<int>(-sine * 65536.0);
    const int cx = static_cast<int>(centerX * 65536.0);
    const int cy = static_cast<int>(centerY * 65536.0);
    const bool stretched = rw != image.width || rh != image.height;
    if (stretched) {
        Stretch(columns_, image.width, rw);
        Stretch(rows_, image.height, rh);
    }
    row_.resize(static_cast<std::size_t>(at.w));
    const bool modulated = !tint.IsWhite();
    const double srcX = boxX + 0.5 - centerX;
    const int skip = at.x - rx - boxX;
    for (int y = at.y; y < at.y + at.h; ++y) {
        const double srcY = boxY + (y - ry - boxY) + 0.5 - centerY;
        const int sdx =
            static_cast<int>((icos * srcX - isin * srcY) + cx - (1 << 15)) + skip * icos;
        const int sdy =
            static_cast<int>((isin * srcX + icos * srcY) + cy - (1 << 15)) + skip * isin;
        // Only the pixels that read inside the picture; the others are clear and change nothing.
        int first = 0;
        int end = at.w;
        Within(sdx, icos, std::int64_t{rw} << 16, at.w, first, end);
        Within(sdy, isin, std::int64_t{rh} << 16, at.w, first, end);
        if (first >= end) continue;
        std::uint32_t* out = row_.data();
        int u = sdx + first * icos;
        int v = sdy + first * isin;
        if (stretched) {
            for (int x = first; x < end; ++x, u += icos, v += isin) {
                *out++ = RowOf(image, rows_[static_cast<std::size_t>(
                                          v >> 16)])[columns_[static_cast<std::size_t>(u >> 16)]];
            }
        } else {
            for (int x = first; x < end; ++x, u += icos, v += isin) {
                *out++ = RowOf(image, v >> 16)[u >> 16];
            }
        }
        BlendRow(RowOf(target, y) + at.x + first, row_.data(), end - first, tint, modulated);
    }
}

}  // namespace kickvale
