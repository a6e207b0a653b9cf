// Deterministic hashing, PRNG and noise. Everything here is a pure function of
// its inputs so the generated assets come out byte-identical on every run.
#pragma once

#include <cmath>
#include <cstdint>

namespace ag {

inline uint32_t hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

inline uint32_t hash3i(int x, int y, int z, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343U ^ static_cast<uint32_t>(y) * 0xd8163841U ^
                 static_cast<uint32_t>(z) * 0xcb1ab31fU ^ seed * 0x9e3779b9U;
    return hash32(hash32(h) + seed);
}

// Uniform in [0,1).
inline float hashUnit(uint32_t h) { return static_cast<float>(h >> 8) * (1.0f / 16777216.0f); }
inline float hashUnit3(int x, int y, int z, uint32_t seed) { return hashUnit(hash3i(x, y, z, seed)); }

// Small fixed-seed generator for placing things (splitmix64).
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next() {
        uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    float unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }
    float range(float a, float b) { return a + (b - a) * unit(); }

private:
    uint64_t s_;
};

inline int wrapIndex(int i, int period) {
    if (period <= 0) return i;
    int r = i % period;
    return r < 0 ? r + period : r;
}

inline float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }
inline float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }
inline float smoothstepf(float a, float b, float x) {
    float t = clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

inline float gradDot(uint32_t h, float x, float y, float z) {
    switch (h % 12u) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x + z;
    case 5: return -x + z;
    case 6: return x - z;
    case 7: return -x - z;
    case 8: return y + z;
    case 9: return -y + z;
    case 10: return y - z;
    default: return -y - z;
    }
}

// Gradient noise, roughly in [-1,1]. A non-zero period makes it tile on that
// axis with the given lattice period (used for seamless textures).
inline float gnoise3(float x, float y, float z, uint32_t seed, int px = 0, int py = 0, int pz = 0) {
    float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    float dx = x - fx, dy = y - fy, dz = z - fz;
    int x0 = wrapIndex(ix, px), x1 = wrapIndex(ix + 1, px);
    int y0 = wrapIndex(iy, py), y1 = wrapIndex(iy + 1, py);
    int z0 = wrapIndex(iz, pz), z1 = wrapIndex(iz + 1, pz);
    float n000 = gradDot(hash3i(x0, y0, z0, seed), dx, dy, dz);
    float n100 = gradDot(hash3i(x1, y0, z0, seed), dx - 1, dy, dz);
    float n010 = gradDot(hash3i(x0, y1, z0, seed), dx, dy - 1, dz);
    float n110 = gradDot(hash3i(x1, y1, z0, seed), dx - 1, dy - 1, dz);
    float n001 = gradDot(hash3i(x0, y0, z1, seed), dx, dy, dz - 1);
    float n101 = gradDot(hash3i(x1, y0, z1, seed), dx - 1, dy, dz - 1);
    float n011 = gradDot(hash3i(x0, y1, z1, seed), dx, dy - 1, dz - 1);
    float n111 = gradDot(hash3i(x1, y1, z1, seed), dx - 1, dy - 1, dz - 1);
    float u = fade(dx), v = fade(dy), w = fade(dz);
    float nx00 = lerpf(n000, n100, u), nx10 = lerpf(n010, n110, u);
    float nx01 = lerpf(n001, n101, u), nx11 = lerpf(n011, n111, u);
    return lerpf(lerpf(nx00, nx10, v), lerpf(nx01, nx11, v), w);
}

inline float gradDot2(uint32_t h, float x, float y) {
    switch (h & 7u) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return 1.4142f * x;
    case 5: return -1.4142f * x;
    case 6: return 1.4142f * y;
    default: return -1.4142f * y;
    }
}

// 2D gradient noise, roughly in [-1,1], optionally periodic like gnoise3.
inline float gnoise2(float x, float y, uint32_t seed, int px = 0, int py = 0) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float dx = x - fx, dy = y - fy;
    int x0 = wrapIndex(ix, px), x1 = wrapIndex(ix + 1, px);
    int y0 = wrapIndex(iy, py), y1 = wrapIndex(iy + 1, py);
    float n00 = gradDot2(hash3i(x0, y0, 0, seed), dx, dy);
    float n10 = gradDot2(hash3i(x1, y0, 0, seed), dx - 1, dy);
    float n01 = gradDot2(hash3i(x0, y1, 0, seed), dx, dy - 1);
    float n11 = gradDot2(hash3i(x1, y1, 0, seed), dx - 1, dy - 1);
    float u = fade(dx), v = fade(dy);
    return lerpf(lerpf(n00, n10, u), lerpf(n01, n11, u), v);
}

inline float fbm2(float x, float y, uint32_t seed, int octaves, float gain = 0.5f) {
    float sum = 0.0f, amp = 1.0f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * gnoise2(x, y, seed + static_cast<uint32_t>(o) * 1013u);
        norm += amp;
        amp *= gain;
        x *= 2.0f;
        y *= 2.0f;
    }
    return sum / norm;
}

// Fractal sum of gradient noise, normalised to roughly [-1,1].
inline float fbm3(float x, float y, float z, uint32_t seed, int octaves, float gain = 0.5f) {
    float sum = 0.0f, amp = 1.0f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * gnoise3(x, y, z, seed + static_cast<uint32_t>(o) * 1013u);
        norm += amp;
        amp *= gain;
        x *= 2.0f;
        y *= 2.0f;
        z *= 2.0f;
    }
    return sum / norm;
}

// Tileable 2D fractal noise over the unit square: u,v in [0,1), base lattice
// period `period`; each octave doubles the period so the tiling survives.
inline float tileFbm(float u, float v, int period, uint32_t seed, int octaves, float gain = 0.5f) {
    float sum = 0.0f, amp = 1.0f, norm = 0.0f;
    int p = period;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * gnoise2(u * p, v * p, seed + static_cast<uint32_t>(o) * 7919u, p, p);
        norm += amp;
        amp *= gain;
        p *= 2;
    }
    return sum / norm;
}

// Same with separate periods per axis (for non-square repeat patterns).
inline float tileFbm2(float u, float v, int periodU, int periodV, uint32_t seed, int octaves, float gain = 0.5f) {
    float sum = 0.0f, amp = 1.0f, norm = 0.0f;
    int pu = periodU, pv = periodV;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * gnoise2(u * pu, v * pv, seed + static_cast<uint32_t>(o) * 7919u, pu, pv);
        norm += amp;
        amp *= gain;
        pu *= 2;
        pv *= 2;
    }
    return sum / norm;
}

struct CellResult {
    float f1;    // distance to nearest feature point
    float f2;    // distance to second nearest
    uint32_t id; // hash of the nearest cell, for per-cell colour
    float cx, cy; // nearest feature point (in lattice units, unwrapped)
};

// Tileable Worley noise over the unit square with `period` cells per side.
inline CellResult cells2(float u, float v, int period, uint32_t seed, float jitter = 0.9f) {
    float x = u * period, y = v * period;
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    CellResult r{1e9f, 1e9f, 0u, 0.0f, 0.0f};
    // 3x3 neighbourhood: exact for F1 with jitter <= 1, close enough for F2.
    for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
            int cx = ix + ox, cy = iy + oy;
            uint32_t h = hash3i(wrapIndex(cx, period), wrapIndex(cy, period), 0, seed);
            float jx = 0.5f + jitter * (hashUnit(h) - 0.5f);
            float jy = 0.5f + jitter * (hashUnit(hash32(h)) - 0.5f);
            float fx = cx + jx, fy = cy + jy;
            float d = std::sqrt((fx - x) * (fx - x) + (fy - y) * (fy - y));
            if (d < r.f1) {
                r.f2 = r.f1;
                r.f1 = d;
                r.id = h;
                r.cx = fx;
                r.cy = fy;
            } else if (d < r.f2) {
                r.f2 = d;
            }
        }
    }
    return r;
}

} // namespace ag
