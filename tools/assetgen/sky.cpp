#include "sky.h"

#include "assets.h"
#include "image.h"
#include "noise.h"
#include "parallel.h"

#include <cmath>
#include <string>
#include <vector>

namespace ag {

glm::vec3 skyTableDir(int face, int col, int row, int size) {
    float s = (col + 0.5f) / size;
    float t = 1.0f - (row + 0.5f) / size; // bottom image row is t = 0
    float sc = 2.0f * s - 1.0f, tc = 2.0f * t - 1.0f;
    switch (face) {
    case 0: return glm::vec3(1.0f, -tc, -sc);
    case 1: return glm::vec3(-1.0f, -tc, sc);
    case 2: return glm::vec3(sc, 1.0f, tc);
    case 3: return glm::vec3(sc, -1.0f, -tc);
    case 4: return glm::vec3(sc, -tc, 1.0f);
    default: return glm::vec3(-sc, -tc, -1.0f);
    }
}

void skyLookup(glm::vec3 d, int& face, float& s, float& t) {
    float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    float sc, tc, ma;
    if (ax >= ay && ax >= az) {
        ma = ax;
        if (d.x > 0) { face = 0; sc = -d.z; tc = -d.y; }
        else { face = 1; sc = d.z; tc = -d.y; }
    } else if (ay >= az) {
        ma = ay;
        if (d.y > 0) { face = 2; sc = d.x; tc = d.z; }
        else { face = 3; sc = d.x; tc = -d.z; }
    } else {
        ma = az;
        if (d.z > 0) { face = 4; sc = d.x; tc = -d.y; }
        else { face = 5; sc = -d.x; tc = -d.y; }
    }
    s = 0.5f * (sc / ma + 1.0f);
    t = 0.5f * (tc / ma + 1.0f);
}

namespace {

const glm::vec3 kSunDir = glm::normalize(glm::vec3(1.0f, 1.0f, 1.0f));

// Fractal noise on a horizontal cloud layer; returns coverage 0..1.
float cloudDensity(glm::vec2 p, uint32_t seed) {
    // Domain warp gives the billows a softer, less gridded look.
    float wx = fbm2(p.x * 0.5f, p.y * 0.5f, seed + 1, 3);
    float wy = fbm2(p.x * 0.5f + 5.2f, p.y * 0.5f, seed + 2, 3);
    glm::vec2 q = p + 0.6f * glm::vec2(wx, wy);
    return fbm2(q.x, q.y, seed, 6, 0.52f);
}

} // namespace

glm::vec3 skyColour(glm::vec3 w) {
    const glm::vec3 zenith = rgb255(68, 128, 218);
    const glm::vec3 horizon = rgb255(186, 214, 244);
    const glm::vec3 haze = rgb255(176, 196, 220);
    const glm::vec3 deep = rgb255(132, 160, 200);
    const float y = w.y;

    glm::vec3 c;
    if (y >= 0.0f) {
        c = mix3(horizon, zenith, std::pow(y, 0.5f));
    } else {
        c = mix3(horizon, haze, smoothstepf(0.0f, 0.12f, -y));
        c = mix3(c, deep, smoothstepf(0.1f, 1.0f, -y));
    }

    float sunCos = glm::dot(w, kSunDir);
    float sunAmt = std::fmax(sunCos, 0.0f);
    glm::vec3 warm = rgb255(255, 236, 200);
    c = mix3(c, warm, 0.35f * std::pow(sunAmt, 10.0f) + 0.25f * std::pow(sunAmt, 60.0f));

    // Fair-weather clouds on a layer above: projecting onto a plane makes
    // them shrink and bunch up towards the horizon as real ones do.
    if (y > -0.02f) {
        float k = 1.0f / (std::fmax(y, 0.0f) + 0.14f);
        glm::vec2 p = glm::vec2(w.x, w.z) * k * 0.65f;
        float dens = cloudDensity(p, 1201u);
        // More cloud low down, clearer overhead.
        float bias = -0.03f - 0.25f * smoothstepf(0.2f, 0.85f, y);
        float cov = smoothstepf(0.0f, 0.34f, dens + bias);
        // Sun-facing side brighter: compare with the density a step towards
        // the sun on the layer.
        glm::vec2 toSun = glm::normalize(glm::vec2(kSunDir.x, kSunDir.z)) * 0.12f;
        float densSun = cloudDensity(p + toSun, 1201u);
        float lit = clamp01(0.62f + 2.2f * (dens - densSun) + 0.25f * sunAmt);
        glm::vec3 shadow = rgb255(190, 198, 214), bright = rgb255(255, 255, 255);
        glm::vec3 cloud = mix3(shadow, bright, lit);
        // Thick cores a little greyer.
        cloud *= 1.0f - 0.12f * smoothstepf(0.25f, 0.6f, dens + bias);
        // Fade into the haze right at the horizon.
        float fade = smoothstepf(-0.02f, 0.06f, y);
        cloud = mix3(mix3(horizon, haze, 0.5f), cloud, fade);
        c = mix3(c, cloud, cov * (0.25f + 0.75f * fade) * 0.95f);
    }

    // Below: the tops of a cloud sea far beneath the island, veiled by haze.
    if (y < 0.02f) {
        float dn = std::fmax(-y, 0.0f);
        float k = 1.0f / (dn + 0.1f);
        glm::vec2 p = glm::vec2(w.x, w.z) * k * 0.7f + glm::vec2(11.0f, -4.0f);
        float dens = cloudDensity(p, 1301u);
        float cov = smoothstepf(-0.12f, 0.22f, dens);
        glm::vec2 toSun = glm::normalize(glm::vec2(kSunDir.x, kSunDir.z)) * 0.1f;
        float lit = clamp01(0.6f + 2.5f * (dens - cloudDensity(p + toSun, 1301u)));
        glm::vec3 cloud = mix3(rgb255(200, 212, 230), rgb255(250, 252, 255), lit);
        float veil = smoothstepf(0.0f, 0.35f, dn); // thin haze near the horizon hides them
        c = mix3(c, cloud, cov * veil * 0.85f);
    }
    return glm::clamp(c, glm::vec3(0.0f), glm::vec3(1.0f));
}

bool writeSky(const std::string& dir, std::string& err) {
    std::vector<Image> faces(6, Image(kSkySize, kSkySize));
    // One job per row band of each face.
    const int bands = 16, rowsPerBand = kSkySize / bands;
    parallelFor(6 * bands, [&](int job) {
        int face = job / bands;
        Image& img = faces[face];
        for (int r = (job % bands) * rowsPerBand; r < (job % bands + 1) * rowsPerBand; ++r) {
            for (int col = 0; col < kSkySize; ++col) {
                glm::vec3 w = glm::normalize(skyTableToWorld(skyTableDir(face, col, r)));
                glm::vec3 c = skyColour(w);
                // GL reads FreeImage's B,G,R bytes as R,G,B: store swapped.
                img.at(col, r) = glm::vec3(c.b, c.g, c.r);
            }
        }
    });
    for (int face = 0; face < 6; ++face) {
        std::string path = dir + "/cloudtop_" + kSkyFaces[face] + ".jpg";
        if (!saveImage(faces[face], path, err)) return false;
    }
    return true;
}

} // namespace ag
