// assetgen_check_brisquel <dir>
//
// Re-reads the stadium game's generated run folder and checks it against
// what the game relies on: every file in place; OBJ files in the small
// subset its reader takes; images of the right size and format; screens with
// their captions and marks where the game draws the arrow, the setting boxes
// and the digits; and the map's outlines against the boxes the game places
// food and cones in, with the models standing where the outlines are.
// Prints one line per failed rule and ends with "N passed, N failed".
//
// With --preview <folder> it also renders frames the way the game draws
// them (texture added to the lit colour, one light fixed to the eye) into
// PNG files there, to look at the art without the game.
#include <FreeImage.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Tallies kept by rule() and printed in the closing "N passed, N failed" line.
int passed = 0, failed = 0;

void rule(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

// Run folder given on the command line; every reader prefixes its relative path with it, so main
// sets it before any read.
std::string root;

// ------------------------------------------------------------------ OBJ

struct Obj {
    bool ok = false;
    std::string error;
    // Faces are expanded so that every three consecutive entries of pos, nrm and uv form one
    // triangle.
    std::vector<glm::vec3> pos, nrm; // one per triangle corner
    std::vector<glm::vec2> uv;
    // Bounds start inverted so the first corner sets both; they stay inverted only when no corner
    // was read, and then ok is false.
    glm::vec3 lo{1e30f}, hi{-1e30f};
};

// Each of the count tokens must parse completely as a finite number, and nothing may follow: "1 2
// 3 4" as a v fails, "1.5x" fails on the trailing letter, and "1e40" fails because strtof gives
// infinity.
bool parseNumbers(std::istringstream& in, int count, float* out) {
    for (int i = 0; i < count; ++i) {
        std::string w;
        if (!(in >> w)) return false;
        char* end = nullptr;
        out[i] = std::strtof(w.c_str(), &end);
        if (end == w.c_str() || *end != '\0' || !std::isfinite(out[i])) return false;
    }
    std::string extra;
    return !(in >> extra);
}

// Strict reading: only v, vt, vn and triangles of three pos/uv/normal
// corners with indices within the whole file's counts.
Obj readObj(const std::string& rel) {
    Obj o;
    std::ifstream f(root + "/" + rel, std::ios::binary);
    if (!f) {
        o.error = "missing";
        return o;
    }
    std::vector<glm::vec3> v, vn;
    std::vector<glm::vec2> vt;
    struct Corner {
        long p, t, n;
    };
    std::vector<Corner> corners;
    std::string line;
    int lineNo = 0;
    // Any carriage return, blank line or other statement (comments, o, usemtl, s) rejects the
    // whole file, so only the narrow subset survives.
    while (std::getline(f, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') {
            o.error = "carriage return on line " + std::to_string(lineNo);
            return o;
        }
        std::istringstream in(line);
        std::string key;
        if (!(in >> key)) {
            o.error = "empty line " + std::to_string(lineNo);
            return o;
        }
        float a[3];
        if (key == "v" || key == "vn") {
            if (!parseNumbers(in, 3, a)) {
                o.error = "bad " + key + " on line " + std::to_string(lineNo);
                return o;
            }
            (key == "v" ? v : vn).push_back({a[0], a[1], a[2]});
        } else if (key == "vt") {
            if (!parseNumbers(in, 2, a)) {
                o.error = "bad vt on line " + std::to_string(lineNo);
                return o;
            }
            vt.push_back({a[0], a[1]});
        } else if (key == "f") {
            std::string w;
            int count = 0;
            while (in >> w) {
                long p = 0, t = 0, n = 0;
                char s1 = 0, s2 = 0, rest = 0;
                // sscanf returns 5 only for exactly p/t/n; a trailing character makes it 6, and
                // "1//3" stops after 2 because %ld cannot read the second slash.
                if (std::sscanf(w.c_str(), "%ld%c%ld%c%ld%c", &p, &s1, &t, &s2, &n, &rest) != 5 || s1 != '/' ||
                    s2 != '/') {
                    o.error = "face corner '" + w + "' on line " + std::to_string(lineNo);
                    return o;
                }
                corners.push_back({p, t, n});
                ++count;
            }
            // Quads and larger polygons are refused; each face line must give exactly three
            // corners.
            if (count != 3) {
                o.error = "face without exactly three corners on line " + std::to_string(lineNo);
                return o;
            }
        } else {
            o.error = "statement '" + key + "' on line " + std::to_string(lineNo);
            return o;
        }
    }
    // Indices are checked only after the whole file is read, so a face may name vertices that
    // appear later; relative (negative) indices fail the lower bound.
    for (const Corner& c : corners) {
        if (c.p < 1 || c.t < 1 || c.n < 1 || c.p > static_cast<long>(v.size()) || c.t > static_cast<long>(vt.size()) ||
            c.n > static_cast<long>(vn.size())) {
            o.error = "face index out of range";
            return o;
        }
        const glm::vec3 n = vn[static_cast<size_t>(c.n - 1)];
        if (glm::length(n) < 1e-4f) {
            o.error = "zero normal";
            return o;
        }
        o.pos.push_back(v[static_cast<size_t>(c.p - 1)]);
        o.uv.push_back(vt[static_cast<size_t>(c.t - 1)]);
        o.nrm.push_back(n);
        o.lo = glm::min(o.lo, o.pos.back());
        o.hi = glm::max(o.hi, o.pos.back());
    }
    // A file of vertices alone is refused, which also ensures lo and hi were set.
    if (corners.empty()) {
        o.error = "no triangles";
        return o;
    }
    o.ok = true;
    return o;
}

// Scene models are z-up: (px, py, pz) is drawn at world (px - 165, pz - 0.08, 120 - py).
glm::vec3 sceneToWorld(glm::vec3 p) { return {p.x - 165.0f, p.z - 0.08f, 120.0f - p.y}; }

// ---------------------------------------------------------------- images

struct Img {
    int w = 0, h = 0;
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
    std::vector<glm::vec3> px; // row 0 = top
    // A zero size marks any failure in readImage: unknown type, failed load or failed conversion.
    bool ok() const { return w > 0 && h > 0; }
    glm::vec3 at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    // Pixel at a fraction of the width and height from the top-left.
    glm::vec3 frac(float fx, float fy) const {
        // Fractions are truncated and clamped, so 1.0 lands on the last pixel; at width 1056 a
        // fraction of 0.5 picks column 528.
        int x = std::clamp(static_cast<int>(fx * w), 0, w - 1), y = std::clamp(static_cast<int>(fy * h), 0, h - 1);
        return at(x, y);
    }
};

Img readImage(const std::string& rel) {
    Img img;
    const std::string path = root + "/" + rel;
    // The type comes from the file's contents, so a PNG saved under a .jpg name is reported as PNG
    // and fails its format rule.
    img.format = FreeImage_GetFileType(path.c_str(), 0);
    if (img.format == FIF_UNKNOWN) return img;
    FIBITMAP* b = FreeImage_Load(img.format, path.c_str(), 0);
    if (!b) return img;
    // Converting to 24 bits lets every source format be read with the same three-byte stride.
    FIBITMAP* c = FreeImage_ConvertTo24Bits(b);
    FreeImage_Unload(b);
    if (!c) return img;
    img.w = static_cast<int>(FreeImage_GetWidth(c));
    img.h = static_cast<int>(FreeImage_GetHeight(c));
    img.px.resize(static_cast<size_t>(img.w) * img.h);
    for (int y = 0; y < img.h; ++y) {
        const BYTE* line = FreeImage_GetScanLine(c, img.h - 1 - y);
        for (int x = 0; x < img.w; ++x)
            img.px[static_cast<size_t>(y) * img.w + x] =
                glm::vec3(line[x * 3 + FI_RGBA_RED], line[x * 3 + FI_RGBA_GREEN], line[x * 3 + FI_RGBA_BLUE]) / 255.0f;
    }
    FreeImage_Unload(c);
    return img;
}

// Relative luminance with the Rec. 709 weights, on the stored values without undoing gamma.
float luma(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Statistics of a region given in window fractions.
struct Stats {
    // minL starts above maxL, so a region covering no pixels comes back with minL 1, maxL 0 and
    // means of zero.
    float minL = 1, maxL = 0, meanL = 0;
    glm::vec3 mean{0};
};
Stats stats(const Img& img, float x0, float y0, float x1, float y1) {
    Stats s;
    int n = 0;
    for (int y = static_cast<int>(y0 * img.h); y < static_cast<int>(y1 * img.h); ++y)
        for (int x = static_cast<int>(x0 * img.w); x < static_cast<int>(x1 * img.w); ++x) {
            glm::vec3 c = img.at(std::clamp(x, 0, img.w - 1), std::clamp(y, 0, img.h - 1));
            float l = luma(c);
            s.minL = std::min(s.minL, l);
            s.maxL = std::max(s.maxL, l);
            s.meanL += l;
            s.mean += c;
            ++n;
        }
    if (n > 0) {
        s.meanL /= n;
        s.mean /= static_cast<float>(n);
    }
    return s;
}

// ---------------------------------------------------------------- outlines

using Poly = std::vector<glm::vec2>;

// One "x z" pair per line; any unreadable line, a blank one included, empties the whole outline
// and sets the error, while tokens after the second number are ignored. An empty file returns no
// points and no error, which main catches through its three-vertex rule.
Poly readOutline(const std::string& rel, std::string& error) {
    Poly p;
    std::ifstream f(root + "/" + rel, std::ios::binary);
    if (!f) {
        error = "missing";
        return p;
    }
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        float x, z;
        if (!(in >> x >> z) || !std::isfinite(x) || !std::isfinite(z)) {
            error = "line '" + line + "' is not two numbers";
            return {};
        }
        p.push_back({x, z});
    }
    return p;
}

// The game's point-in-outline test, comparisons as strict as the game's.
bool inside(const Poly& p, float x, float z) {
    // Even-odd crossing test along a ray toward +x; the second coordinate of each point is z. The
    // half-open comparison counts a vertex lying exactly at z once, and ensures the divisor is
    // never zero. An empty outline contains nothing.
    const int n = static_cast<int>(p.size());
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        if ((p[i].y > z) != (p[j].y > z)) {
            double c = (static_cast<double>(p[j].x) - p[i].x) * (z - p[i].y) / (static_cast<double>(p[j].y) - p[i].y) +
                       p[i].x;
            if (c > x) in = !in;
        }
    }
    return in;
}

// The game's random numbers: the C standard's sample generator from 1.
struct GameRand {
    // Seeded with 1; next() keeps bits 16 to 30 of the state, giving 0 to 32767.
    unsigned long state = 1;
    int next() {
        state = state * 1103515245UL + 12345UL;
        return static_cast<int>((state / 65536UL) % 32768UL);
    }
    // Maps 0 to lo and 32767 to hi; callers pass lo above hi, so between(44, -44) runs from 44
    // down to -44.
    float between(double lo, double hi) { return static_cast<float>(lo + (hi - lo) * next() / 32767.0); }
};

struct Map {
    Poly exterior, stadium, a, b, c, field;
    // The second coordinate of each outline point is z, as in inside().
    bool city(float x, float z) const {
        return inside(exterior, x, z) && !inside(stadium, x, z) && !inside(a, x, z) && !inside(b, x, z) &&
               !inside(c, x, z);
    }
    bool pitch(float x, float z) const { return inside(field, x, z); }
};

// Thinnest cross-section of an outline: from points along every edge, the
// distance inward to the next boundary crossing.
float thickness(const Poly& p) {
    // Nine samples per edge at tenths of its length; each probes both normals and marches only the
    // one that starts inside, in steps of 0.05 up to 1000. The result stays 1e30 when no probe
    // starts inside.
    float best = 1e30f;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 a = p[i], b = p[(i + 1) % n];
        glm::vec2 d = b - a;
        float len = glm::length(d);
        if (len < 1e-6f) continue;
        d /= len;
        for (int k = 1; k < 10; ++k) {
            glm::vec2 s = a + d * (len * k / 10.0f);
            for (glm::vec2 nrm : {glm::vec2(d.y, -d.x), glm::vec2(-d.y, d.x)}) {
                if (!inside(p, s.x + nrm.x * 0.05f, s.y + nrm.y * 0.05f)) continue;
                float t = 0.05f;
                while (t < 1000.0f && inside(p, s.x + nrm.x * t, s.y + nrm.y * t)) t += 0.05f;
                best = std::min(best, t);
            }
        }
    }
    return best;
}

struct Setup {
    glm::vec2 food1, food2;
    std::vector<glm::vec2> cityCones, pitchCones;
    bool ended = true;
};

// One game's set-up, the draws in the game's order.
Setup simulateSetup(const Map& m, GameRand& r) {
    // Each call draws further from r, so calling it again continues the sequence; main relies on
    // this for the nine following games.
    Setup s;
    const long limit = 1000000;
    // One retry counter shared by every placement, so outlines that accept nothing end the whole
    // set-up after a million draws.
    long draws = 0;
    // The city food is drawn before the pitch food, but its acceptance loop runs after the pitch
    // food is settled.
    s.food2 = {r.between(140, -415), r.between(242, -500)};
    s.food1 = {r.between(44, -44), r.between(61, -58)};
    while (!m.pitch(s.food1.x, s.food1.y) && ++draws < limit) s.food1 = {r.between(44, -44), r.between(61, -58)};
    while (!m.city(s.food2.x, s.food2.y) && ++draws < limit) s.food2 = {r.between(140, -415), r.between(242, -500)};
    // The first draw of each city cone spans z 242 to -500, while its retries span only 242 to
    // -148.
    for (int k = 0; k < 25; ++k) {
        glm::vec2 c{r.between(140, -415), r.between(242, -500)};
        while (!m.city(c.x, c.y) && ++draws < limit) c = {r.between(140, -415), r.between(242, -148)};
        s.cityCones.push_back(c);
    }
    for (int k = 0; k < 25; ++k) {
        glm::vec2 c{r.between(44, -44), r.between(61, -58)};
        while (!m.pitch(c.x, c.y) && ++draws < limit) c = {r.between(44, -44), r.between(61, -58)};
        s.pitchCones.push_back(c);
    }
    // ended is false once the limit was hit, and the last placements may then lie outside their
    // areas.
    s.ended = draws < limit;
    return s;
}

// Cells of the level-2 area reachable from the pitch's centre by a snake of
// the given clearance, on a one-unit grid; `blocked` adds obstacles.
struct Reach {
    // allowed counts cells that pass the clearance test, reached those connected to the start;
    // leftStadium marks a reached cell beyond |x| 120 or |z| 130.
    int allowed = 0, reached = 0;
    bool leftStadium = false;
};
Reach flood(const Map& m, float clearance, const std::function<bool(float, float)>& blocked) {
    // A 590 by 780 grid of one-unit cells, the value at each cell's centre.
    const int x0 = -430, x1 = 160, z0 = -520, z1 = 260;
    const int W = x1 - x0, H = z1 - z0;
    std::vector<char> ok(static_cast<size_t>(W) * H, 0), seen(ok.size(), 0);
    auto freeAt = [&](float x, float z) {
        // Only the city test decides; pitch points count because main requires every pitch point
        // to be a city point.
        bool pitchOrCity = m.city(x, z);
        return pitchOrCity && !(blocked && blocked(x, z));
    };
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i) {
            float x = x0 + i + 0.5f, z = z0 + j + 0.5f;
            bool f = freeAt(x, z);
            // Eight further probes at the clearance radius, 45 degrees (0.785398 radians) apart;
            // with clearance 0 they repeat the centre.
            for (int k = 0; k < 8 && f; ++k) {
                float a = k * 0.785398f;
                f = freeAt(x + clearance * std::cos(a), z + clearance * std::sin(a));
            }
            ok[static_cast<size_t>(j) * W + i] = f;
        }
    Reach r;
    for (char c : ok) r.allowed += c;
    // Cell of the origin: column 430, row 520, whose centre is (0.5, 0.5).
    std::vector<int> stack{(0 - z0) * W + (0 - x0)};
    // A blocked start leaves reached at 0 and leftStadium false.
    if (!ok[static_cast<size_t>(stack[0])]) return r;
    // Cells are marked when pushed, so each is counted once in reached.
    seen[static_cast<size_t>(stack[0])] = 1;
    while (!stack.empty()) {
        int k = stack.back();
        stack.pop_back();
        ++r.reached;
        int i = k % W, j = k / W;
        float x = x0 + i + 0.5f, z = z0 + j + 0.5f;
        if (std::fabs(x) > 120 || std::fabs(z) > 130) r.leftStadium = true;
        const int di[4] = {1, -1, 0, 0}, dj[4] = {0, 0, 1, -1};
        for (int q = 0; q < 4; ++q) {
            int ni = i + di[q], nj = j + dj[q];
            if (ni < 0 || nj < 0 || ni >= W || nj >= H) continue;
            size_t nk = static_cast<size_t>(nj) * W + ni;
            if (!ok[nk] || seen[nk]) continue;
            seen[nk] = 1;
            stack.push_back(static_cast<int>(nk));
        }
    }
    return r;
}

// Does some vertex of the model stand at (x, z) (world units)?
bool hasVertexAt(const Obj& o, bool scene, float x, float z, float minHeight) {
    for (const glm::vec3& p0 : o.pos) {
        // Scene models go through the same mapping as the scene matrix in render; game-unit models
        // are compared as stored.
        glm::vec3 p = scene ? sceneToWorld(p0) : p0;
        // Matches within 0.02 in x and z; minHeight keeps only vertices raised at least that far,
        // so wall tops count and floor corners do not.
        if (std::fabs(p.x - x) < 0.02f && std::fabs(p.z - z) < 0.02f && p.y >= minHeight) return true;
    }
    return false;
}


// ---------------------------------------------------------------- preview

namespace preview {

// Frame size equals the full-screen images' 1056 by 594, the 16:9 aspect render passes to the
// projection.
constexpr int kW = 1056, kH = 594;

glm::vec3 sample(const Img& t, glm::vec2 uv) {
    // GL_LINEAR with GL_REPEAT; v = 0 is the image's bottom row.
    const float x = uv.x * t.w - 0.5f, y = (1.0f - uv.y) * t.h - 0.5f;
    const float fx = std::floor(x), fy = std::floor(y), tx = x - fx, ty = y - fy;
    // Takes the remainder into 0..n-1 for negative indices too: fmod(-1, 100) is -1, giving 99.
    auto wrap = [](double i, int n) {
        long r = static_cast<long>(std::fmod(i, static_cast<double>(n)));
        return static_cast<int>(r < 0 ? r + n : r);
    };
    const int x0 = wrap(fx, t.w), x1 = wrap(fx + 1.0, t.w), y0 = wrap(fy, t.h), y1 = wrap(fy + 1.0, t.h);
    // Bilinear blend of the four texels around the sample point.
    return glm::mix(glm::mix(t.at(x0, y0), t.at(x1, y0), tx), glm::mix(t.at(x0, y1), t.at(x1, y1), tx), ty);
}

struct Frame {
    std::vector<glm::vec3> colour = std::vector<glm::vec3>(static_cast<size_t>(kW) * kH, glm::vec3(0.0f));
    // Depth starts at 1, the far end of the 0..1 range triangle() writes.
    std::vector<float> depth = std::vector<float>(static_cast<size_t>(kW) * kH, 1.0f);
    glm::mat4 proj{1.0f}, view{1.0f};
    // The same colour as the first entry of the settings palette checked in main.
    glm::vec3 light{0.6235f, 0.3765f, 0.0f};
};

struct Corner {
    glm::vec4 clip;
    glm::vec2 uv;
    glm::vec3 lit;
};

void triangle(Frame& f, const Corner* in, const Img* tex) {
    // Clip against the near plane, then fill with perspective-correct
    // texture coordinates.
    std::vector<Corner> poly;
    for (int i = 0; i < 3; ++i) {
        const Corner &a = in[i], &b = in[(i + 1) % 3];
        // A corner is in front of the near plane when clip z + w is not negative.
        const float da = a.clip.z + a.clip.w, db = b.clip.z + b.clip.w;
        if (da >= 0) poly.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // Fraction along the edge where z + w reaches zero; the new corner interpolates
            // position, texture coordinates and lit colour together.
            const float t = da / (da - db);
            poly.push_back({glm::mix(a.clip, b.clip, t), glm::mix(a.uv, b.uv, t), glm::mix(a.lit, b.lit, t)});
        }
    }
    // One triangle can become a quad, when one corner is behind the plane, or vanish, when all
    // three are.
    if (poly.size() < 3) return;
    struct Screen {
        float x, y, z, iw;
        glm::vec2 uv;
        glm::vec3 lit;
    };
    std::vector<Screen> sv;
    for (const Corner& c : poly) {
        const float iw = 1.0f / c.clip.w;
        // Clip to pixels with y turned downward and depth into 0..1; texture coordinates and lit
        // colour are divided by w here and restored by the interpolated 1/w at each pixel, which
        // makes them perspective-correct.
        sv.push_back({(c.clip.x * iw * 0.5f + 0.5f) * kW, (0.5f - c.clip.y * iw * 0.5f) * kH, c.clip.z * iw * 0.5f + 0.5f,
                      iw, c.uv * iw, c.lit * iw});
    }
    // The clipped polygon is filled as a fan from its first corner.
    for (size_t k = 1; k + 1 < sv.size(); ++k) {
        const Screen &a = sv[0], &b = sv[k], &c = sv[k + 1];
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-9f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(kW - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(kH - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // Dividing by the signed area makes all three weights non-negative inside for
                // either winding, so no face is culled.
                const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                const float w2 = 1.0f - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = w0 * a.z + w1 * b.z + w2 * c.z;
                const size_t i = static_cast<size_t>(y) * kW + x;
                // A pixel replaces the stored one only when strictly nearer, so at equal depth the
                // earlier triangle stays.
                if (z >= f.depth[i]) continue;
                const float iw = w0 * a.iw + w1 * b.iw + w2 * c.iw;
                glm::vec3 col = (w0 * a.lit + w1 * b.lit + w2 * c.lit) / iw;
                // Texture is added to the lit colour, then each channel is capped at 1.
                if (tex) col += sample(*tex, (w0 * a.uv + w1 * b.uv + w2 * c.uv) / iw);
                f.depth[i] = z;
                f.colour[i] = glm::min(col, glm::vec3(1.0f));
            }
    }
}

// Lit colour as the game's one light gives it: diffuse 0.5 times the light
// colour, the light along (0, 1, 1) in eye space, nothing ambient.
void draw(Frame& f, const Obj& o, const glm::mat4& model, const Img* tex, float shiftZ = 0.0f) {
    const glm::mat4 mv = f.view * model;
    // Normals use the upper 3 by 3 of the model-view and are normalised at each corner, so the 0.3
    // scale of placed models does not dim them.
    const glm::mat3 nm(mv);
    const glm::vec3 l = glm::normalize(glm::vec3(0, 1, 1));
    for (size_t i = 0; i + 2 < o.pos.size(); i += 3) {
        Corner c[3];
        for (int k = 0; k < 3; ++k) {
            glm::vec3 p = o.pos[i + k];
            // Moves the corner along the model's own z before any transform; render uses it to
            // pull the tail piece forward.
            p.z += shiftZ;
            c[k].clip = f.proj * mv * glm::vec4(p, 1.0f);
            // No ambient term: faces turned away from the light take their colour from the texture
            // alone.
            c[k].lit = 0.5f * f.light * std::max(0.0f, glm::dot(glm::normalize(nm * o.nrm[i + k]), l));
            c[k].uv = o.uv[i + k];
        }
        triangle(f, c, tex);
    }
}

// The game's sky: the lower half of a sphere of radius 300, built band by
// band with its own texture coordinates.
Obj skyDome() {
    Obj o;
    const int lats = 100, longs = 100, m = lats / 2;
    const double r = 300.0;
    for (int i = 0; i <= m; ++i) {
        // Band i runs from latitude (i-1)/100 to i/100 of pi above -pi/2, so the last band, i =
        // 50, ends at the equator.
        const double lat0 = M_PI * (static_cast<double>(i - 1) / lats - 0.5), lat1 = M_PI * (static_cast<double>(i) / lats - 0.5);
        std::vector<glm::vec3> p, n;
        std::vector<glm::vec2> t;
        for (int j = 0; j <= longs; ++j) {
            const double lng = 2.0 * M_PI * (j - 1) / longs, x = std::cos(lng), y = std::sin(lng);
            for (int e = 0; e < 2; ++e) {
                const double lat = e ? lat1 : lat0;
                const glm::vec3 d(static_cast<float>(x * std::cos(lat)), static_cast<float>(y * std::cos(lat)),
                                  static_cast<float>(std::sin(lat)));
                n.push_back(d);
                p.push_back(d * static_cast<float>(r));
                // u steps with the band and v with the longitude, across 51 bands and 101
                // longitudes.
                t.push_back({static_cast<float>(i + e) / m, static_cast<float>(j) / longs});
            }
        }
        for (size_t k = 0; k + 3 < p.size(); k += 2)
            for (int e : {0, 1, 3, 0, 3, 2}) {
                o.pos.push_back(p[k + e]);
                o.nrm.push_back(n[k + e]);
                o.uv.push_back(t[k + e]);
            }
    }
    return o;
}

struct Shot {
    const char* name;
    int level;
    glm::vec2 snake; // game units
    float heading;   // degrees
    int camera;      // 0 orbit, 1 overhead, 2 behind, 3 free
    glm::vec3 eye{0.0f}, at{0.0f};
    // With the defaults, an orbit eye sits sin(-10 degrees) times -10, about 1.74, above the
    // ground and about 9.85 behind the snake toward -z.
    float azimuth = 0.0f, elevation = -10.0f, radius = -10.0f;
    // Distance in game units between successive body pieces.
    float speed = 0.25f;
    int pieces = 90;
};

bool render(const std::map<std::string, Obj>& obj, const std::map<std::string, Img>& img, const Setup& setup,
            const Shot& s, const std::string& path) {
    Frame f;
    // 45-degree vertical field, aspect 1056/594, near plane 0.1.
    f.proj = glm::perspective(glm::radians(45.0f), 1.7777778f, 0.1f, 1e5f);
    const float h = glm::radians(s.heading), sn = std::sin(h), cs = std::cos(h);
    // Game units are scaled by 0.3 into world units, the same factor placed() applies.
    const glm::vec2 p = s.snake * 0.3f;
    glm::vec3 eye = s.eye, at = s.at, up(0, 1, 0);
    if (s.camera == 0) {
        const float e = glm::radians(s.elevation), a = glm::radians(s.azimuth);
        eye = {std::sin(a) * std::cos(e) * s.radius + p.x, std::sin(e) * s.radius, std::cos(a) * std::cos(e) * s.radius + p.y};
        // Orbit cameras look at the point one unit ahead of the snake, at height 0.9.
        at = {p.x + sn, 0.9f, p.y + cs};
    } else if (s.camera == 1) {
        // Overhead: height 1 - 3 * radius, 31 with the default radius; up is +x because the
        // default up would lie along the view direction.
        eye = {p.x, 1.0f - 3.0f * s.radius, p.y};
        at = {p.x, 0.0f, p.y};
        up = {1, 0, 0};
    } else if (s.camera == 2) {
        // Behind: one unit back along the heading, at the same 0.9 height as the point looked at.
        eye = {p.x - sn, 0.9f, p.y - cs};
        at = {p.x, 0.9f, p.y};
    }
    f.view = glm::lookAt(eye, at, up);
    const glm::mat4 I(1.0f);
    const glm::mat4 turn = glm::rotate(I, glm::radians(90.0f), glm::vec3(1, 0, 0));
    // Translation followed by 180 and 90 degree turns about x, 270 in all, sends (px, py, pz) to
    // (px - 165, pz - 0.08, 120 - py), the same as sceneToWorld.
    const glm::mat4 scene = turn * glm::rotate(I, glm::radians(180.0f), glm::vec3(1, 0, 0)) *
                            glm::translate(I, glm::vec3(-165.0f, -120.0f, -0.08f));
    // Models and textures pair by index; a pair absent from the maps makes at() throw
    // std::out_of_range.
    const char* models[8] = {"edif_pasto", "edif_calle", "edif_corti", "edif_pared", "edif_pasto_depo", "edif_tribuna",
                             "edif_vereda", "edif_barrera"};
    const char* textures[8] = {"_Grass_.jpg", "_123.jpg", "Color_001.jpg", "Quorral_outside.jpg",
                               "Vegetation_Grass_Pattern.jpg", "Quorral_Bleachers.jpg", "Brick_Pavers_Herringbone.jpg",
                               "Brick_Pavers_Herringbone.jpg"};
    for (int k = 0; k < 8; ++k) {
        if (k == 7 && s.level == 2) continue; // the barrier has sunk
        draw(f, obj.at(std::string("modelos/") + models[k] + ".obj"), scene,
             &img.at(std::string("modelos/") + models[k] + "/" + textures[k]));
    }
    // Shifting by 20 along the dome's z before the turn puts its rim 20 below the ground and its
    // lowest point 280 above it after the turn.
    draw(f, skyDome(), turn * glm::translate(I, glm::vec3(0, 0, 20)), &img.at("texturas/cielo.jpg"));
    // The model is turned about y, moved in game units, and the whole is then scaled by 0.3 into
    // world units.
    auto placed = [&](glm::vec3 pos, float degrees) {
        return glm::scale(I, glm::vec3(0.3f)) * glm::translate(I, pos) * glm::rotate(I, glm::radians(degrees), glm::vec3(0, 1, 0));
    };
    const Img& canon = img.at("texturas/canon.png");
    for (glm::vec2 c : s.level == 1 ? setup.pitchCones : setup.cityCones)
        draw(f, obj.at("modelos/cono.obj"), placed({c.x, 0, c.y}, 0), &canon);
    const glm::vec2 food = s.level == 1 ? setup.food1 : setup.food2;
    // Food floats at sin(1)/5 - 0.3, about -0.13 below its own origin.
    draw(f, obj.at("modelos/ELTUMBO.obj"), placed({food.x, std::sin(1.0f) / 5.0f - 0.3f, food.y}, 0),
         &img.at("texturas/tumbo.png"));
    // Drawn 0.4 below the origin so that pieces whose lowest point is at y 0.4 touch the ground.
    draw(f, obj.at("modelos/snake_frente.obj"), placed({s.snake.x, -0.4f, s.snake.y}, s.heading), &canon);
    // Pieces one step apart along a curving track, the newest 0.125 behind
    // the head, the tail shifted forward by the step.
    glm::vec2 q = s.snake - glm::vec2(sn, cs) * 0.125f;
    float hd = s.heading;
    for (int k = 0; k < s.pieces; ++k) {
        const bool last = k + 1 == s.pieces;
        draw(f, obj.at(last ? "modelos/snake_cola.obj" : "modelos/snake_medio.obj"), placed({q.x, -0.4f, q.y}, hd), &canon,
             last ? s.speed : 0.0f);
        // The first 22 pieces run straight; every piece after them turns a further 0.8 degrees,
        // bending the track.
        if (k > 20) hd += 0.8f;
        q -= glm::vec2(std::sin(glm::radians(hd)), std::cos(glm::radians(hd))) * s.speed;
    }
    // HUD: the first of two overlapping quads stays in front.
    std::vector<bool> hud(f.colour.size(), false);
    // Fills rows 5 to 15 percent of the height; the mask lets the first quad to reach a pixel keep
    // it.
    auto quad = [&](const Img& t, float x0, float x1) {
        for (int y = static_cast<int>(0.05f * kH); y < static_cast<int>(0.15f * kH); ++y)
            for (int x = static_cast<int>(x0 * kW); x < static_cast<int>(x1 * kW); ++x) {
                const size_t i = static_cast<size_t>(y) * kW + x;
                if (hud[i]) continue;
                const glm::vec2 uv((x + 0.5f - x0 * kW) / ((x1 - x0) * kW), 1.0f - (y + 0.5f - 0.05f * kH) / (0.1f * kH));
                f.colour[i] = sample(t, uv);
                hud[i] = true;
            }
    };
    quad(img.at("imagenes/score.png"), 0.05f, 0.20f);
    quad(img.at("imagenes/0.png"), 0.20f, 0.30f);
    // Overlaps the previous digit by 0.02, one fifth of a digit's 0.10 width; the digit rules in
    // main require that fifth to be plain.
    quad(img.at("imagenes/1.png"), 0.28f, 0.38f);
    quad(img.at("imagenes/7.png"), 0.36f, 0.46f);
    quad(img.at("imagenes/nivel.png"), 0.65f, 0.80f);
    quad(img.at(s.level == 1 ? "imagenes/1.png" : "imagenes/2.png"), 0.80f, 0.90f);
    FIBITMAP* bmp = FreeImage_Allocate(kW, kH, 24);
    if (!bmp) return false;
    for (int y = 0; y < kH; ++y) {
        BYTE* line = FreeImage_GetScanLine(bmp, kH - 1 - y);
        for (int x = 0; x < kW; ++x) {
            // Clamped to 0..1 and rounded to the nearest byte.
            const glm::vec3 c = glm::clamp(f.colour[static_cast<size_t>(y) * kW + x], 0.0f, 1.0f) * 255.0f + 0.5f;
            line[x * 3 + FI_RGBA_RED] = static_cast<BYTE>(c.r);
            line[x * 3 + FI_RGBA_GREEN] = static_cast<BYTE>(c.g);
            line[x * 3 + FI_RGBA_BLUE] = static_cast<BYTE>(c.b);
        }
    }
    const bool ok = FreeImage_Save(FIF_PNG, bmp, path.c_str(), 0) != 0;
    FreeImage_Unload(bmp);
    return ok;
}

} // namespace preview

} // namespace

int main(int argc, char** argv) {
    // Accepts only the folder alone, or the folder followed by --preview and an output folder.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
        std::fprintf(stderr, "usage: %s <brisquel run folder> [--preview <folder for pictures>]\n", argv[0]);
        return 2;
    }
    const std::string previewDir = argc == 4 ? argv[3] : "";
    root = argv[1];
    // FreeImage is initialised before any image is read or written and shut down just before the
    // summary line.
    FreeImage_Initialise(FALSE);

    // ---- models
    const char* sceneFiles[8] = {"modelos/edif_pasto.obj",      "modelos/edif_calle.obj",
                                 "modelos/edif_corti.obj",      "modelos/edif_pared.obj",
                                 "modelos/edif_pasto_depo.obj", "modelos/edif_tribuna.obj",
                                 "modelos/edif_vereda.obj",     "modelos/edif_barrera.obj"};
    std::map<std::string, Obj> obj;
    // Triangle corners of all scene models together, for the per-frame cost below.
    size_t sceneCorners = 0;
    for (const char* f : {"modelos/ELTUMBO.obj", "modelos/cono.obj", "modelos/sraVACA.obj", "modelos/snake_frente.obj",
                          "modelos/snake_medio.obj", "modelos/snake_cola.obj"}) {
        obj[f] = readObj(f);
        rule(obj[f].ok, std::string(f) + ": " + obj[f].error);
    }
    for (const char* f : sceneFiles) {
        obj[f] = readObj(f);
        rule(obj[f].ok, std::string(f) + ": " + obj[f].error);
        sceneCorners += obj[f].pos.size();
    }
    // Every later check reads these models, so a single unreadable file ends the run with the
    // summary and status 1.
    for (auto& [name, o] : obj) {
        if (!o.ok) return std::printf("%d passed, %d failed\n", passed, failed), 1;
        (void)name;
    }
    // Drawing cost: the whole scene, 25 cones, the food, the head and a
    // long snake of 400 pieces, in immediate mode every frame.
    const size_t frameTris = sceneCorners / 3 + 25 * obj["modelos/cono.obj"].pos.size() / 3 +
                             obj["modelos/ELTUMBO.obj"].pos.size() / 3 + obj["modelos/snake_frente.obj"].pos.size() / 3 +
                             400 * obj["modelos/snake_medio.obj"].pos.size() / 3;
    std::printf("triangles per frame (400 pieces): %zu\n", frameTris);
    rule(frameTris < 40000, "too many triangles per frame: " + std::to_string(frameTris));

    // Game-unit models: the cone stands on the ground (drawn at height 0),
    // the snake's pieces rest on it (drawn 0.4 below their origin), the
    // food floats above it (drawn 0.1 to 0.5 below).
    const Obj &cone = obj["modelos/cono.obj"], &head = obj["modelos/snake_frente.obj"],
              &body = obj["modelos/snake_medio.obj"], &tail = obj["modelos/snake_cola.obj"],
              &food = obj["modelos/ELTUMBO.obj"];
    // The cone's base must sit within 0.02 of y 0, its top between 1 and 4.
    rule(std::fabs(cone.lo.y) < 0.02f && cone.hi.y > 1.0f && cone.hi.y < 4.0f, "cone stands on the ground, 1-4 tall");
    for (const Obj* o : {&head, &body, &tail})
        rule(std::fabs(o->lo.y - 0.4f) < 0.03f, "snake piece rests on the ground (lowest point at y 0.4)");
    // The lowest point between 0.5 and 0.8; drawn about 0.13 lower, it still stays above the
    // ground.
    rule(food.lo.y >= 0.5f && food.lo.y < 0.8f, "food character floats just above the ground");
    rule(food.hi.y - food.lo.y > 1.5f && food.hi.x - food.lo.x < 4.0f, "food character about 2 units tall");
    // Pieces: the newest piece lies 0.125 behind the head, the others 0.25
    // or 0.5 apart, the tail shifted forward by the step.
    rule(head.lo.z < -0.2f && head.hi.z > 0.8f, "head reaches back over the first piece and forward");
    rule(body.hi.z - body.lo.z >= 0.5f, "a body piece covers the 0.5 step between pieces");
    rule(std::fabs(body.lo.x + body.hi.x) < 0.01f, "body piece centred on its axis");
    rule(tail.hi.z >= 0.2f && tail.lo.z < -1.0f, "tail joins the piece before it and tapers backward");
    rule(head.hi.x - head.lo.x >= body.hi.x - body.lo.x, "head at least as wide as the body");

    // Scene models in their frame: the pitch lies flat on the ground.
    const Obj& pitchObj = obj["modelos/edif_pasto_depo.obj"];
    {
        bool flat = true;
        // Every corner of the pitch model must land within 0.001 of world height 0.
        for (const glm::vec3& p : pitchObj.pos) flat = flat && std::fabs(sceneToWorld(p).y) < 1e-3f;
        rule(flat, "pitch model lies at ground height (model z 0.08)");
    }

    // ---- outlines
    Map m;
    const struct {
        const char* file;
        Poly* poly;
    } outlines[] = {{"shape_exterior.txt", &m.exterior}, {"shape_estadio.txt", &m.stadium},
                    {"shape_edif_a.txt", &m.a},          {"shape_edif_b.txt", &m.b},
                    {"shape_edif2.txt", &m.c},           {"shape_interno_estadio.txt", &m.field}};
    for (const auto& o : outlines) {
        std::string error;
        *o.poly = readOutline(o.file, error);
        // Passes only when the file was read without error and gives at least three corners.
        rule(error.empty() && o.poly->size() >= 3, std::string(o.file) + ": " + (error.empty() ? "too few vertices" : error));
    }
    rule(m.pitch(0, 0), "pitch contains the snake's start (0, 0)");
    {
        bool inBox = true;
        // The box of the pitch draws in simulateSetup, between(44, -44) for x and between(61, -58)
        // for z.
        for (glm::vec2 v : m.field) inBox = inBox && v.x >= -44 && v.x <= 44 && v.y >= -58 && v.y <= 61;
        rule(inBox, "pitch lies inside the box food and cones are drawn from (x -44..44, z -58..61)");
    }
    {
        // Pitch points: inside the exterior, outside the stadium and buildings.
        bool ok = true;
        // Checked at every half unit of the pitch's box.
        for (float x = -44; x <= 44; x += 0.5f)
            for (float z = -58; z <= 61; z += 0.5f)
                if (m.pitch(x, z)) ok = ok && m.city(x, z);
        rule(ok, "every pitch point is also a city point (outside the stadium outline, inside the exterior)");
    }
    {
        // The city's placement box and the band where cones are redrawn.
        int inBand = 0, band = 0, inBox = 0, box = 0;
        // Samples the city box every 2.5 units; the band z >= -148 is the range city cones are
        // redrawn from.
        for (float x = -415; x <= 140; x += 2.5f) {
            for (float z = -500; z <= 242; z += 2.5f) {
                ++box;
                inBox += m.city(x, z);
                if (z >= -148) {
                    ++band;
                    inBand += m.city(x, z);
                }
            }
        }
        std::printf("city placement: %.0f%% of the box, %.0f%% of the redraw band acceptable\n", 100.0 * inBox / box,
                    100.0 * inBand / band);
        // Integer thirds: more than a third of the sampled points must be acceptable.
        rule(inBox > box / 3, "much of the city's placement box is acceptable");
        rule(inBand > band / 3, "much of the cones' redraw band (z -148..242) is acceptable");
    }
    for (const Poly* b : {&m.a, &m.b, &m.c}) {
        float t = thickness(*b);
        // Thickness is measured in outline units, the game units of the map.
        rule(t >= 10.0f, "building at least 10 units thick, found " + std::to_string(t));
    }
    {
        // Level 2: the snake leaves the pitch through the corridor and reaches
        // the whole city; on level 1 the barrier closes the corridor.
        const Obj& barrier = obj["modelos/edif_barrera.obj"];
        // Barrier bounds are taken to world and then divided by 0.3 into game units; min and max
        // reorder them because the mapping reverses z.
        glm::vec3 lo = sceneToWorld(barrier.lo), hi = sceneToWorld(barrier.hi);
        const float bx0 = std::min(lo.x, hi.x) / 0.3f, bx1 = std::max(lo.x, hi.x) / 0.3f;
        const float bz0 = std::min(lo.z, hi.z) / 0.3f, bz1 = std::max(lo.z, hi.z) / 0.3f;
        // Level 2 has no barrier and tests a clearance of 2 units around every cell.
        Reach open = flood(m, 2.0f, nullptr);
        std::printf("level 2: %d of %d free cells reachable from the pitch\n", open.reached, open.allowed);
        rule(open.leftStadium, "on level 2 the snake can leave the stadium");
        // Integer arithmetic: with 10000 allowed cells, more than 9500 must be reached.
        rule(open.reached > open.allowed * 95 / 100, "nearly the whole city is reachable from the pitch");
        // Level 1 blocks the barrier's box and tests only cell centres.
        Reach closed = flood(m, 0.0f, [&](float x, float z) { return x >= bx0 && x <= bx1 && z >= bz0 && z <= bz1; });
        rule(!closed.leftStadium, "the barrier closes the only way out of the stadium");
        bool barrierOffPitch = !m.pitch(0.5f * (bx0 + bx1), 0.5f * (bz0 + bz1));
        rule(barrierOffPitch, "the barrier stands outside the pitch, in the corridor");
        bool corridorOpen = true;
        // Samples the barrier's box every half unit in x and every unit in z.
        for (float z = bz0 + 0.5f; z < bz1; z += 1.0f)
            for (float x = bx0 + 0.25f; x < bx1; x += 0.5f) corridorOpen = corridorOpen && m.city(x, z);
        rule(corridorOpen, "the corridor under the barrier is inside the exterior and outside the stadium outline");
        // At least 5 game units along x.
        rule(bx1 - bx0 >= 5.0f, "the barrier is thick enough not to be crossed between two wall tests");
    }
    Setup firstGame;
    {
        // The first game's set-up with the game's own random numbers.
        GameRand r;
        // Kept for the previews, which draw the first game's cones and food.
        Setup s = simulateSetup(m, r);
        firstGame = s;
        rule(s.ended, "first game's placements end");
        float nearest = 1e30f;
        for (glm::vec2 c : s.pitchCones) nearest = std::min(nearest, glm::length(c));
        std::printf("first game: nearest stadium cone %.2f from the start, food (%.1f, %.1f) and (%.1f, %.1f)\n",
                    nearest, s.food1.x, s.food1.y, s.food2.x, s.food2.y);
        rule(nearest >= 2.0f, "no stadium cone of the first game within 2 units of the start");
        float foodCone = 1e30f;
        for (glm::vec2 c : s.pitchCones) foodCone = std::min(foodCone, glm::length(c - s.food1));
        // Pitch cones are measured from the pitch food, city cones from the city food.
        for (glm::vec2 c : s.cityCones) foodCone = std::min(foodCone, glm::length(c - s.food2));
        rule(foodCone >= 4.0f, "the first game's food spots can be caught without touching a cone");
        int later = 0;
        // The same generator continues into the nine following set-ups; their near cones are only
        // printed, with no rule.
        for (int g = 0; g < 9; ++g) {
            Setup n = simulateSetup(m, r);
            for (glm::vec2 c : n.pitchCones) later += glm::length(c) < 2.0f;
        }
        std::printf("next nine games: %d cones within 2 units of the start\n", later);
    }
    {
        // What is drawn is what collides: the models have corners on the
        // outlines' corners.
        const Obj &walls = obj["modelos/edif_pared.obj"], &stands = obj["modelos/edif_tribuna.obj"],
                  &blds = obj["modelos/edif_corti.obj"];
        bool ok = true;
        // Outline corners in game units times 0.3 give world positions; -1 lets a vertex at any
        // height match.
        for (glm::vec2 v : m.field) ok = ok && hasVertexAt(pitchObj, true, v.x * 0.3f, v.y * 0.3f, -1.0f);
        rule(ok, "the pitch model's edge is the pitch outline");
        ok = true;
        for (glm::vec2 v : m.stadium)
            ok = ok && (hasVertexAt(walls, true, v.x * 0.3f, v.y * 0.3f, 0.3f) ||
                        hasVertexAt(stands, true, v.x * 0.3f, v.y * 0.3f, 0.3f));
        rule(ok, "walls or stands stand on every corner of the stadium outline");
        ok = true;
        for (const Poly* b : {&m.a, &m.b, &m.c})
            for (glm::vec2 v : *b) ok = ok && hasVertexAt(blds, true, v.x * 0.3f, v.y * 0.3f, 3.0f);
        rule(ok, "a building stands on every corner of the building outlines");
        ok = true;
        for (glm::vec2 v : m.exterior) ok = ok && hasVertexAt(walls, true, v.x * 0.3f, v.y * 0.3f, 0.5f);
        rule(ok, "the city's wall stands on every corner of the exterior outline");
    }

    // ---- images
    struct ImageRule {
        const char* file;
        int w, h;
        FREE_IMAGE_FORMAT format;
    };
    // A size of 0 accepts any size up to 2048 in each direction.
    std::vector<ImageRule> images = {
        {"texturas/grass.jpg", 0, 0, FIF_JPEG},
        {"texturas/canon.png", 0, 0, FIF_PNG},
        {"texturas/cielo.jpg", 0, 0, FIF_JPEG},
        {"imagenes/menu.png", 1056, 594, FIF_PNG},
        {"texturas/tumbo.png", 0, 0, FIF_PNG},
        {"modelos/edif_pasto/_Grass_.jpg", 0, 0, FIF_JPEG},
        {"modelos/edif_calle/_123.jpg", 0, 0, FIF_JPEG},
        {"modelos/edif_corti/Color_001.jpg", 0, 0, FIF_JPEG},
        {"modelos/edif_pared/Quorral_outside.jpg", 0, 0, FIF_JPEG},
        {"modelos/edif_pasto_depo/Vegetation_Grass_Pattern.jpg", 0, 0, FIF_JPEG},
        {"modelos/edif_tribuna/Quorral_Bleachers.jpg", 0, 0, FIF_JPEG},
        {"modelos/edif_vereda/Brick_Pavers_Herringbone.jpg", 0, 0, FIF_JPEG},
        {"modelos/edif_barrera/Brick_Pavers_Herringbone.jpg", 0, 0, FIF_JPEG},
    };
    for (int d = 0; d < 10; ++d) {
        // Static so the strings outlive the loop, since each ImageRule keeps only a pointer to its
        // file name.
        static std::string names[10];
        names[d] = "imagenes/" + std::to_string(d) + ".png";
        images.push_back({names[d].c_str(), 0, 0, FIF_PNG});
    }
    for (const char* f : {"imagenes/game_over.png", "imagenes/settings.png", "imagenes/controles.png"})
        images.push_back({f, 1056, 594, FIF_PNG});
    images.push_back({"imagenes/nivel.png", 0, 0, FIF_PNG});
    images.push_back({"imagenes/score.png", 0, 0, FIF_PNG});
    images.push_back({"imagenes/negro.png", 0, 0, FIF_PNG});
    // 13 listed, 10 digits, 3 screens and 3 more.
    rule(images.size() == 29, "29 images in the texture table");
    std::map<std::string, Img> img;
    for (const ImageRule& r : images) {
        Img i = readImage(r.file);
        bool ok = i.ok() && i.format == r.format && i.w <= 2048 && i.h <= 2048;
        if (r.w) ok = ok && i.w == r.w && i.h == r.h;
        rule(ok, std::string(r.file) + ": missing, wrong format or size");
        img[r.file] = std::move(i);
    }
    // The pixel checks below read these images, so any failed image stops the run first.
    if (failed) return std::printf("%d passed, %d failed\n", passed, failed), 1;

    // Model textures stay mid-to-dark: the lit colour is added to them.
    for (const char* f : {"modelos/edif_pasto/_Grass_.jpg", "modelos/edif_calle/_123.jpg", "modelos/edif_corti/Color_001.jpg",
                          "modelos/edif_pared/Quorral_outside.jpg", "modelos/edif_pasto_depo/Vegetation_Grass_Pattern.jpg",
                          "modelos/edif_tribuna/Quorral_Bleachers.jpg", "modelos/edif_vereda/Brick_Pavers_Herringbone.jpg",
                          "modelos/edif_barrera/Brick_Pavers_Herringbone.jpg", "texturas/cielo.jpg", "texturas/canon.png",
                          "texturas/tumbo.png"}) {
        Stats s = stats(img[f], 0, 0, 1, 1);
        // Mean luma must be below 0.55 so the added light does not wash the texture out.
        rule(s.meanL < 0.55f, std::string(f) + " too bright for the added light: mean " + std::to_string(s.meanL));
    }
    {
        // The barrier stands on the corridor's pavers: seen from above it
        // must not look like them, or its sinking goes unseen.
        Stats barrier = stats(img["modelos/edif_barrera/Brick_Pavers_Herringbone.jpg"], 0, 0, 1, 1);
        Stats pavers = stats(img["modelos/edif_vereda/Brick_Pavers_Herringbone.jpg"], 0, 0, 1, 1);
        // Distance between the mean colours of the two images, over 0.15.
        rule(glm::length(barrier.mean - pavers.mean) > 0.15f, "the barrier's image stands out from the pavers round it");
    }

    // Menu: marker-coloured corners, light where the black arrow moves,
    // dark captions right of the arrow's tip at each entry.
    const Img &menu = img["imagenes/menu.png"], &settings = img["imagenes/settings.png"];
    // k 0 to 3 pick top-left, top-right, bottom-left and bottom-right.
    auto corner = [](const Img& i, int k) { return i.at(k % 2 ? i.w - 1 : 0, k / 2 ? i.h - 1 : 0); };
    const glm::vec3 marker = corner(menu, 0);
    bool sameCorners = true;
    for (int k = 0; k < 4; ++k)
        sameCorners = sameCorners && glm::length(corner(menu, k) - marker) < 0.02f &&
                      glm::length(corner(settings, k) - marker) < 0.02f;
    rule(sameCorners, "menu and settings images have one colour in all four corners");
    // Spread between the strongest and weakest channel, over 0.6.
    float sat = std::max({marker.r, marker.g, marker.b}) - std::min({marker.r, marker.g, marker.b});
    rule(sat > 0.6f, "the corner marker colour is vivid");
    for (int s = 0; s < 4; ++s) {
        // Entries are 9 percent of the height apart: entry 0 spans rows 0.64 to 0.69, entry 3
        // spans 0.91 to 0.96.
        Stats arrow = stats(menu, 0.33f, 0.64f + 0.09f * s, 0.37f, 0.69f + 0.09f * s);
        rule(arrow.minL > 0.6f, "menu light under the arrow at entry " + std::to_string(s));
        Stats caption = stats(menu, 0.375f, 0.645f + 0.09f * s, 0.7f, 0.685f + 0.09f * s);
        // A caption must hold both dark and light pixels.
        rule(caption.minL < 0.2f && caption.maxL > 0.7f, "menu caption right of the arrow at entry " + std::to_string(s));
    }
    // Settings: a choice under each box position and the seven light
    // colours under the colour box; the marker stands out from what the
    // boxes frame.
    const float rows[3][2] = {{0.50f, 0.60f}, {0.60f, 0.68f}, {0.69f, 0.77f}};
    for (const auto& r : rows)
        for (int col = 0; col < 2; ++col) {
            // The boxes are 25 percent of the width apart and each region is inset a little:
            // column 0 spans 0.47 to 0.58, column 1 spans 0.72 to 0.83.
            Stats s = stats(settings, 0.45f + 0.25f * col + 0.02f, r[0] + 0.015f, 0.60f + 0.25f * col - 0.02f,
                            r[1] - 0.015f);
            rule(s.maxL - s.minL > 0.5f, "settings caption inside each box position");
            rule(glm::length(s.mean - marker) > 0.4f, "setting boxes stand out from what they frame");
        }
    const glm::vec3 palette[7] = {{0.6235f, 0.3765f, 0.0f}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 0}, {0, 1, 1}};
    for (int c = 0; c < 7; ++c) {
        // One pixel per colour on row 0.80, steps of 0.0625: colour 1 at 0.462, colour 7 at 0.837.
        glm::vec3 px = settings.frac(0.45f + 0.0625f * c + 0.012f, 0.80f);
        rule(glm::length(px - palette[c]) < 0.15f, "light colour " + std::to_string(c + 1) + " under its box");
    }
    // Game over: the digits' area is left plain.
    {
        Stats s = stats(img["imagenes/game_over.png"], 0.35f, 0.45f, 0.65f, 0.55f);
        rule(s.maxL - s.minL < 0.05f, "game-over image leaves the score digits' area plain");
    }
    // Digits: glyph in the right four fifths, plain left fifth; all alike.
    for (int d = 0; d < 10; ++d) {
        const Img& i = img["imagenes/" + std::to_string(d) + ".png"];
        // Only the top 80 percent of each digit is tested.
        Stats left = stats(i, 0.0f, 0.0f, 0.2f, 0.8f);
        Stats right = stats(i, 0.2f, 0.0f, 1.0f, 0.8f);
        rule(left.maxL - left.minL < 0.05f, "digit " + std::to_string(d) + ": left fifth plain");
        rule(right.maxL - right.minL > 0.6f, "digit " + std::to_string(d) + ": glyph in the right four fifths");
        // Every digit must match the size of 0.png.
        rule(i.w == img["imagenes/0.png"].w && i.h == img["imagenes/0.png"].h, "digits share one size");
    }
    for (const char* f : {"imagenes/score.png", "imagenes/nivel.png"}) {
        Stats s = stats(img[f], 0, 0, 1, 0.8f);
        rule(s.maxL - s.minL > 0.5f, std::string(f) + ": a readable word");
    }
    rule(stats(img["imagenes/negro.png"], 0, 0, 1, 1).maxL < 0.05f, "selection arrow image is black");

    if (!previewDir.empty()) {
        using preview::Shot;
        // Fields in order: name, level, snake position, heading, camera, then eye, target,
        // azimuth, elevation and radius where needed; level2_exit orbits at azimuth 120, elevation
        // -25, radius -14.
        const Shot shots[] = {
            {"level1_orbit", 1, {0, -10}, 0, 0},
            {"level1_overhead", 1, {0, -10}, 0, 1},
            {"level1_behind", 1, {0, -10}, 0, 2},
            {"level1_close", 1, {0, 0}, 0, 3, {1.8f, 1.2f, -1.0f}, {0.0f, 0.3f, 0.6f}},
            {"level1_gate", 1, {0, -10}, 0, 3, {-5, 3, 4}, {-14, 0, 0}},
            {"level2_orbit", 2, {-140, 0}, -90, 0, {0, 0, 0}, {0, 0, 0}, -90},
            {"level2_overhead", 2, {-140, 0}, -90, 1},
            {"level2_exit", 2, {-60, 0}, -90, 0, {0, 0, 0}, {0, 0, 0}, 120, -25, -14},
            {"map", 1, {0, -10}, 0, 3, {-60, 70, -90}, {-25, 0, -15}},
        };
        for (const Shot& s : shots) {
            const std::string path = previewDir + "/" + s.name + ".png";
            // Failed writes are reported on stderr but do not count as failed rules.
            if (!preview::render(obj, img, firstGame, s, path)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
            else std::printf("preview: %s\n", path.c_str());
        }
    }
    FreeImage_DeInitialise();
    std::printf("%d passed, %d failed\n", passed, failed);
    // The exit status is 1 when any rule failed.
    return failed ? 1 : 0;
}
