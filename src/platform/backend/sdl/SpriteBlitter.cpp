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

// x / 255 rounded down, for x up to 255 * 255: SDL's integer division.
inline std::uint32_t Div255(std::uint32_t x) {
    return (x + 1u + (x >> 8)) >> 8;
}

// One pixel as SDL blends it. Modulated: its generic blitter with colour and alpha mods, the
// source tinted, multiplied by its alpha, over what is there. Otherwise its per-pixel alpha
// blitter (the MMX one), which shifts by 8 instead of dividing by 255, copies opaque pixels
// and skips clear ones.
template <bool Modulated>
inline void BlendPixel(std::uint32_t& dst, std::uint32_t s, Tint t) {
    if constexpr (Modulated) {
        const std::uint32_t a = Div255((s >> 24) * t.a);
        if (a == 0) return;
        const std::uint32_t d = dst;
        const std::uint32_t keep = 255u - a;
        const auto channel = [&](int shift, std::uint32_t mod) {
            const std::uint32_t c = Div255(Div255(((s >> shift) & 255u) * mod) * a);
            return (c + Div255(keep * ((d >> shift) & 255u))) << shift;
        };
        dst = (a + Div255(keep * (d >> 24))) << 24 | channel(16, t.r) | channel(8, t.g) |
              channel(0, t.b);
    } else {
        const std::uint32_t a = s >> 24;
        if (a == 0) return;
        if (a == 255) {
            dst = s;
            return;
        }
        const std::uint32_t d = dst;
        const std::uint32_t keep = 255u - a;
        const auto channel = [&](int shift, std::uint32_t weight) {
            return ((((s >> shift) & 255u) * weight >> 8) + (((d >> shift) & 255u) * keep >> 8))
                   << shift;
        };
        dst = channel(24, 255u) | channel(16, a) | channel(8, a) | channel(0, a);
    }
}

// A turned copy over a box of rows. Each pixel reads the picture at (u >> 16, v >> 16) where
// both are inside it (0 <= u < limitU, 0 <= v < limitV) and is left alone elsewhere; u and v
// step by (du, dv) a pixel and start each row as SDL works them out.
struct Turn {
    const std::uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int limitU = 0;
    int limitV = 0;
    int du = 0;  // SDL's cosine and sine in 16.16
    int dv = 0;
    double inverseDu = 0.0;  // 1 / du, 1 / dv where not 0
    double inverseDv = 0.0;
    double srcX = 0.0;  // the first column's centre, from the centre of the turn
    double srcY = 0.0;  // the first row's
    int cx = 0;         // the centre in 16.16
    int cy = 0;
    int skip = 0;  // pixels between the box's left edge and the first column drawn
};

// Where row y of the box starts reading.
inline void RowStart(const Turn& t, int y, int& u, int& v) {
    const double srcY = t.srcY + y;
    u = static_cast<int>((t.du * t.srcX - t.dv * srcY) + t.cx - (1 << 15)) + t.skip * t.du;
    v = static_cast<int>((t.dv * t.srcX + t.du * srcY) + t.cy - (1 << 15)) + t.skip * t.dv;
}

// The first i >= 0 with start + i * step >= bound, for step > 0: worked out in floating point
// and then made exact, cheaper than dividing on every row.
inline long long FirstAtLeast(long long start, long long step, long long bound, double inverse) {
    if (start >= bound) return 0;
    auto i = static_cast<long long>(static_cast<double>(bound - start) * inverse);
    while (start + i * step < bound) ++i;
    while (i > 0 && start + (i - 1) * step >= bound) --i;
    return i;
}

// Narrows [first, end) to the pixels i where 0 <= start + i * step < limit.
inline void KeepWithin(long long start, long long step, long long limit, double inverse,
                       long long& first, long long& end) {
    if (step == 0) {
        if (start < 0 || start >= limit) end = first;
    } else if (step > 0) {
        first = std::max(first, FirstAtLeast(start, step, 0, inverse));
        end = std::min(end, FirstAtLeast(start, step, limit, inverse));
    } else {
        first = std::max(first, FirstAtLeast(-start, -step, 1 - limit, -inverse));
        end = std::min(end, FirstAtLeast(-start, -step, 1, -inverse));
    }
}

// The pixels of a row of count whose readings fall inside the picture: [first, end), the same
// ones a test of every pixel keeps.
inline bool InsideOfRow(const Turn& t, int u, int v, int count, int& first, int& end) {
    long long from = 0;
    long long to = count;
    KeepWithin(u, t.du, t.limitU, t.inverseDu, from, to);
    KeepWithin(v, t.dv, t.limitV, t.inverseDv, from, to);
    if (to <= from) return false;
    first = static_cast<int>(from);
    end = static_cast<int>(to);
    return true;
}

// out[x] = from[picks[x]]: the pixels of a row a nearest stretch picks.
void PickScalar(std::uint32_t* out, const std::uint32_t* from, const int* picks, int count) {
    for (int x = 0; x < count; ++x) out[x] = from[picks[x]];
}

template <bool Modulated>
void RowScalar(std::uint32_t* dst, const std::uint32_t* src, int count, Tint t) {
    for (int i = 0; i < count; ++i) BlendPixel<Modulated>(dst[i], src[i], t);
}

template <bool Modulated>
void TurnedScalar(const SpriteBlitter::Target& target, const Clip& at, const Turn& turn, Tint t) {
    for (int y = 0; y < at.h; ++y) {
        std::uint32_t* dst = RowOf(target, at.y + y) + at.x;
        int u = 0;
        int v = 0;
        RowStart(turn, y, u, v);
        int first = 0;
        int end = 0;
        if (!InsideOfRow(turn, u, v, at.w, first, end)) continue;
        u += first * turn.du;
        v += first * turn.dv;
        for (int i = first; i < end; ++i, u += turn.du, v += turn.dv) {
            BlendPixel<Modulated>(dst[i], turn.pixels[(v >> 16) * turn.pitch + (u >> 16)], t);
        }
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

// The first left (up to 8) of eight 32-bit lanes.
__attribute__((target("avx2"))) inline __m256i TailMask(int left) {
    const __m256i index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(std::min(left, 8)), index);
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

__attribute__((target("avx2"))) inline __m256i PixelAlpha16(__m256i s, __m256i d) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i a = SpreadAlpha(s);
    const __m256i weighted =
        _mm256_srli_epi16(_mm256_mullo_epi16(s, _mm256_blend_epi16(a, full, 0x88)), 8);
    const __m256i kept = _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, a)), 8);
    return _mm256_add_epi16(weighted, kept);
}

template <bool Modulated>
__attribute__((target("avx2"))) inline __m256i Blend8(__m256i s, __m256i d, __m256i mod) {
    const __m256i zero = _mm256_setzero_si256();
    if constexpr (Modulated) {
        return _mm256_packus_epi16(
            Modulated16(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), mod),
            Modulated16(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), mod));
    } else {
        const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xff000000u));
        __m256i out = _mm256_packus_epi16(
            PixelAlpha16(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
            PixelAlpha16(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
        const __m256i alpha = _mm256_and_si256(s, alphaBits);
        out = _mm256_blendv_epi8(out, s, _mm256_cmpeq_epi32(alpha, alphaBits));
        return _mm256_blendv_epi8(out, d, _mm256_cmpeq_epi32(alpha, zero));
    }
}

__attribute__((target("avx2"))) inline __m256i Mods(Tint t) {
    return _mm256_set1_epi64x(static_cast<long long>(
        std::uint64_t{t.a} << 48 | std::uint64_t{t.r} << 32 | std::uint64_t{t.g} << 16 | t.b));
}

__attribute__((target("avx2"))) void PickAvx2(std::uint32_t* out, const std::uint32_t* from,
                                              const int* picks, int count) {
    const auto* pixels = reinterpret_cast<const int*>(from);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(picks + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_i32gather_epi32(pixels, at, 4));
    }
    for (; x < count; ++x) out[x] = from[picks[x]];
}

template <bool Modulated>
__attribute__((target("avx2"))) void RowAvx2(std::uint32_t* dst, const std::uint32_t* src,
                                             int count, Tint t) {
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i mod = Mods(t);
    for (int i = 0; i < count; i += 8) {
        if (i + 8 <= count) {
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
            if (_mm256_testz_si256(s, alphaBits)) continue;
            auto* at = reinterpret_cast<__m256i*>(dst + i);
            _mm256_storeu_si256(at, Blend8<Modulated>(s, _mm256_loadu_si256(at), mod));
            continue;
        }
        // The last few pixels of a row through a mask.
        const __m256i lanes = TailMask(count - i);
        const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), lanes);
        if (_mm256_testz_si256(s, alphaBits)) continue;
        auto* at = reinterpret_cast<int*>(dst + i);
        _mm256_maskstore_epi32(at, lanes,
                               Blend8<Modulated>(s, _mm256_maskload_epi32(at, lanes), mod));
    }
}

template <bool Modulated>
__attribute__((target("avx2"))) void TurnedAvx2(const SpriteBlitter::Target& target, const Clip& at,
                                                const Turn& turn, Tint t) {
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i mod = Mods(t);
    const __m256i pitch = _mm256_set1_epi32(turn.pitch);
    const __m256i du = _mm256_set1_epi32(turn.du * 8);
    const __m256i dv = _mm256_set1_epi32(turn.dv * 8);
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i laneU = _mm256_mullo_epi32(steps, _mm256_set1_epi32(turn.du));
    const __m256i laneV = _mm256_mullo_epi32(steps, _mm256_set1_epi32(turn.dv));
    const auto* pixels = reinterpret_cast<const int*>(turn.pixels);
    for (int y = 0; y < at.h; ++y) {
        auto* dst = reinterpret_cast<int*>(RowOf(target, at.y + y) + at.x);
        int u0 = 0;
        int v0 = 0;
        RowStart(turn, y, u0, v0);
        // Only the stretch of the row that reads inside the picture: most of a turned sprite's
        // box reads outside it.
        int first = 0;
        int end = 0;
        if (!InsideOfRow(turn, u0, v0, at.w, first, end)) continue;
        __m256i u = _mm256_add_epi32(_mm256_set1_epi32(u0 + first * turn.du), laneU);
        __m256i v = _mm256_add_epi32(_mm256_set1_epi32(v0 + first * turn.dv), laneV);
        for (int i = first; i < end;
             i += 8, u = _mm256_add_epi32(u, du), v = _mm256_add_epi32(v, dv)) {
            const __m256i index = _mm256_add_epi32(
                _mm256_mullo_epi32(_mm256_srai_epi32(v, 16), pitch), _mm256_srai_epi32(u, 16));
            if (i + 8 <= end) {
                const __m256i s = _mm256_i32gather_epi32(pixels, index, 4);
                if (_mm256_testz_si256(s, alphaBits)) continue;
                auto* whole = reinterpret_cast<__m256i*>(dst + i);
                _mm256_storeu_si256(whole, Blend8<Modulated>(s, _mm256_loadu_si256(whole), mod));
                continue;
            }
            const __m256i inside = TailMask(end - i);
            const __m256i s =
                _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), pixels, index, inside, 4);
            if (_mm256_testz_si256(s, alphaBits)) continue;
            if (i + 8 <= at.w) {
                // Whole chunks are read and written back with the pixels outside unchanged:
                // AMD's masked stores are slow.
                auto* whole = reinterpret_cast<__m256i*>(dst + i);
                const __m256i d = _mm256_loadu_si256(whole);
                _mm256_storeu_si256(whole,
                                    _mm256_blendv_epi8(d, Blend8<Modulated>(s, d, mod), inside));
            } else {
                _mm256_maskstore_epi32(
                    dst + i, inside,
                    Blend8<Modulated>(s, _mm256_maskload_epi32(dst + i, inside), mod));
            }
        }
    }
}
#endif

using RowKernel = void (*)(std::uint32_t*, const std::uint32_t*, int, Tint);
using TurnedKernel = void (*)(const SpriteBlitter::Target&, const Clip&, const Turn&, Tint);
using PickKernel = void (*)(std::uint32_t*, const std::uint32_t*, const int*, int);

// Indexed by whether the copy is modulated.
struct Kernels {
    RowKernel row[2] = {RowScalar<false>, RowScalar<true>};
    TurnedKernel turned[2] = {TurnedScalar<false>, TurnedScalar<true>};
    PickKernel pick = PickScalar;
};

Kernels BestKernels() {
#ifdef KICKVALE_BLIT_AVX2
    if (__builtin_cpu_supports("avx2")) {
        return {{RowAvx2<false>, RowAvx2<true>}, {TurnedAvx2<false>, TurnedAvx2<true>}, PickAvx2};
    }
#endif
    return {};
}

Kernels& CurrentKernels() {
    static Kernels kernels = BestKernels();
    return kernels;
}

}  // namespace

void SpriteBlitter::SetVectorised(bool on) {
    CurrentKernels() = on ? BestKernels() : Kernels{};
}

void SpriteBlitter::BlendRow(std::uint32_t* dst, const std::uint32_t* src, int count, Tint tint,
                             bool generic) {
    CurrentKernels().row[generic ? 1 : 0](dst, src, count, tint);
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
        const PickKernel pick = CurrentKernels().pick;
        for (int y = at.y; y < at.y + at.h; ++y) {
            const std::uint32_t* from = RowOf(image, rows_[static_cast<std::size_t>(y - ry)]);
            pick(row_.data(), from, columns_.data() + (at.x - rx), at.w);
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
    const PickKernel pick = CurrentKernels().pick;
    for (int y = 0; y < dst.h; ++y) {
        const std::uint32_t* from =
            RowOf(image, src.y + rows_[static_cast<std::size_t>(y)]) + src.x;
        pick(row_.data(), from, columns_.data(), dst.w);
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
    // each pixel's centre. A stretched picture is stretched to the rectangle before turning.
    Turn turn;
    turn.pixels = image.pixels;
    turn.pitch = image.pitch / 4;
    turn.limitU = rw << 16;
    turn.limitV = rh << 16;
    turn.du = static_cast<int>(cosine * 65536.0);
    turn.dv = static_cast<int>(-sine * 65536.0);
    turn.inverseDu = turn.du != 0 ? 1.0 / turn.du : 0.0;
    turn.inverseDv = turn.dv != 0 ? 1.0 / turn.dv : 0.0;
    turn.srcX = boxX + 0.5 - centerX;
    turn.srcY = (at.y - ry) + 0.5 - centerY;
    turn.cx = static_cast<int>(centerX * 65536.0);
    turn.cy = static_cast<int>(centerY * 65536.0);
    turn.skip = at.x - rx - boxX;
    if (rw != image.width || rh != image.height) {
        Stretch(columns_, image.width, rw);
        Stretch(rows_, image.height, rh);
        stretched_.resize(static_cast<std::size_t>(rw) * static_cast<std::size_t>(rh));
        const PickKernel pick = CurrentKernels().pick;
        std::uint32_t* out = stretched_.data();
        for (const int row : rows_) {
            pick(out, RowOf(image, row), columns_.data(), rw);
            out += rw;
        }
        turn.pixels = stretched_.data();
        turn.pitch = rw;
    }
    CurrentKernels().turned[tint.IsWhite() ? 0 : 1](target, at, turn, tint);
}

}  // namespace kickvale
