// assetgen_preview --check <assets_dir>
// assetgen_preview <assets_dir> <out_dir>
//
// Re-reads everything zorvexa_assetgen wrote with the game's rules and checks
// it; with an output folder it also renders the models, a game-like scene and
// the sky to PNG files for a look by eye.
#include "assets.h"
#include "image.h"
#include "noise.h"
#include "objcheck.h"
#include "raster.h"
#include "sky.h"

#include <FreeImage.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace ag;

namespace {

// Tallies kept by check(); main returns 1 when g_failed is nonzero.
int g_passed = 0, g_failed = 0;

// Every check is counted, but only failures are printed.
void check(bool ok, const std::string& what) {
    if (ok) {
        ++g_passed;
    } else {
        ++g_failed;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

// checkModel looks names up with at(), so a model in kModels without an entry here throws
// std::out_of_range.
const std::map<std::string, size_t> kTriBudget = {
    {"island3", 6000}, {"island2", 6000}, {"island", 6000}, {"tree", 2500}, {"cloud1", 2000}, {"cloud2", 2000},
    {"cloud3", 2000},  {"grass", 100},    {"cherry", 1200}, {"rock", 800},  {"head", 1500},   {"tail", 300},
};

// rfind with position 0 only matches at the start, so this is a prefix test that accepts "island",
// "island2" and "island3".
bool isIsland(const std::string& n) { return n.rfind("island", 0) == 0; }

// Highest surface hit by a vertical ray at (x, z), or -inf. Also returns the
// material of that triangle.
float topAt(const ObjModel& m, float x, float z, int& mat) {
    // -1e30 stands for "no surface". mat stays -1 when nothing is hit.
    float best = -1e30f;
    mat = -1;
    for (const ObjTri& t : m.tris) {
        glm::vec3 a = m.v[t.v[0]], b = m.v[t.v[1]], c = m.v[t.v[2]];
        // d is twice the signed area of the triangle projected onto xz. Walls that stand
        // vertically have d near 0 and are skipped, because a vertical ray cannot cross them at a
        // single height.
        float d = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::fabs(d) < 1e-12f) continue;
        // l1 and l2 are the barycentric weights of b and c, found by Cramer's rule. For a=(0,0,0),
        // b=(1,0,0), c=(0,0,1) and (x,z)=(0.25,0.5): d=1, l1=0.25, l2=0.5 and their sum is 0.75,
        // so the point is inside. The 1e-6 slack lets points on shared edges count.
        float l1 = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / d;
        float l2 = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / d;
        if (l1 < -1e-6f || l2 < -1e-6f || l1 + l2 > 1.0f + 1e-6f) continue;
        // The height is interpolated with the same weights, and the highest hit across all
        // triangles is kept.
        float y = a.y + l1 * (b.y - a.y) + l2 * (c.y - a.y);
        if (y > best) {
            best = y;
            mat = t.material;
        }
    }
    return best;
}

void checkModel(const std::string& root, const ModelInfo& info) {
    ObjModel m;
    std::vector<std::string> errs;
    // Parse errors are printed indented under the model before its check result.
    bool ok = loadObjStrict(root, info.name, m, errs);
    for (const std::string& e : errs) std::printf("  %s\n", e.c_str());
    check(ok, std::string(info.name) + ": strict OBJ/MTL parse");
    if (!ok) return;

    size_t budget = kTriBudget.at(info.name);
    check(m.tris.size() <= budget, std::string(info.name) + ": " + std::to_string(m.tris.size()) +
                                       " triangles within budget " + std::to_string(budget));
    float worst = 0.0f;
    // Normals are expected to be as long as the draw scale, not unit length. The tolerance grows
    // with scale: at drawScale 20 it is 2e-4*20 + 2e-5 = 0.00402.
    for (const glm::vec3& n : m.vn) worst = std::fmax(worst, std::fabs(glm::length(n) - info.drawScale));
    check(worst <= 2e-4f * info.drawScale + 2e-5f,
          std::string(info.name) + ": normal lengths equal draw scale " + std::to_string(info.drawScale));

    int degenerate = 0;
    for (const ObjTri& t : m.tris) {
        glm::vec3 a = m.v[t.v[0]], b = m.v[t.v[1]], c = m.v[t.v[2]];
        // The cross product's length is twice the triangle's area, so this catches zero-area
        // triangles in model units.
        if (glm::length(glm::cross(b - a, c - a)) < 1e-9f) ++degenerate;
    }
    check(degenerate == 0, std::string(info.name) + ": no degenerate triangles (" + std::to_string(degenerate) + ")");

    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& v : m.v) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    std::printf("  %-8s %5zu tris, bbox (%.3f %.3f %.3f) .. (%.3f %.3f %.3f) model units\n", info.name, m.tris.size(),
                lo.x, lo.y, lo.z, hi.x, hi.y, hi.z);

    if (isIsland(info.name)) {
        float maxY = -1e30f;
        // Only the horizontal distance from the y axis counts here. The comparison with 0 is
        // exact, so the generator must place the top at exactly 0.
        for (const glm::vec3& v : m.v)
            if (std::sqrt(v.x * v.x + v.z * v.z) < 1.6f) maxY = std::fmax(maxY, v.y);
        check(maxY == 0.0f, std::string(info.name) + ": max y inside radius 1.6 is exactly 0");
        int bad = 0, samples = 0;
        // There are 23 radii from 0 to 2.2 and 48 angles on each ring, giving 1104 samples; the
        // four corner probes below bring this to 1108. The r = 0 ring hits the centre 48 times.
        for (int ri = 0; ri <= 22; ++ri) {
            float r = 2.2f * ri / 22.0f;
            for (int ai = 0; ai < 48; ++ai) {
                float a = 6.2831853f * (ai + 0.37f) / 48.0f;
                int mat;
                float y = topAt(m, r * std::cos(a), r * std::sin(a), mat);
                ++samples;
                // A sample fails when it is not exactly at height 0, hits nothing, or lands on a
                // material other than "grass". Only the first five failures are printed.
                if (y != 0.0f || mat < 0 || m.materials[mat].name != "grass") {
                    if (bad < 5) std::printf("  off at r=%.3f a=%.3f: y=%g\n", r, a, y);
                    ++bad;
                }
            }
        }
        // Grass tufts go anywhere in |x|,|z| <= 1.5.
        for (float sx : {-1.5f, 1.5f})
            for (float sz : {-1.5f, 1.5f}) {
                int mat;
                ++samples;
                // The corner probes, at radius about 2.12, test height only, not material.
                if (topAt(m, sx, sz, mat) != 0.0f) ++bad;
            }
        check(bad == 0, std::string(info.name) + ": flat grassy top (y = 0) covers radius 2.2 (" +
                            std::to_string(bad) + "/" + std::to_string(samples) + " samples off)");
        // hi.y is the highest vertex anywhere in the model, not only on the top.
        check(hi.y < 0.05f, std::string(info.name) + ": nothing rises more than 0.05 above the top");
    }
    if (std::string(info.name) == "head") {
        check(lo.z > -0.2f && hi.z < 0.2f && hi.z > 0.14f, "head: spans about z -0.17..0.17, facing +z");
    }
    if (std::string(info.name) == "cherry") check(lo.y >= -0.01f && lo.y <= 0.1f, "cherry: stands on y = 0");
    if (std::string(info.name) == "rock") check(lo.y < 0.0f && hi.y > 2.3f && hi.y < 3.2f, "rock: size and footing");
    if (std::string(info.name) == "tree") check(hi.y > 13.0f && hi.y < 19.0f, "tree: 14-18 units tall");
}

// Every third texel of each face is turned into a direction and sent back through skyLookup.
// s*kSkySize - 0.5 turns a texel-centre coordinate back into a column. The row uses 1 - t because
// t runs upward while rows run downward.
void checkSkyMapping() {
    int bad = 0;
    for (int face = 0; face < 6; ++face)
        for (int r = 0; r < kSkySize; r += 3)
            for (int c = 0; c < kSkySize; c += 3) {
                glm::vec3 d = skyTableDir(face, c, r);
                int f2;
                float s, t;
                skyLookup(d, f2, s, t);
                float c2 = s * kSkySize - 0.5f, r2 = (1.0f - t) * kSkySize - 0.5f;
                if (f2 != face || std::fabs(c2 - c) > 1e-2f || std::fabs(r2 - r) > 1e-2f) ++bad;
            }
    check(bad == 0, "sky: texel directions invert through GL's cube lookup");
    // The file names must land on the right world directions: the zenith is
    // on the "bottom" image, straight down on "top".
    int f;
    // Only the face index f is used here; s and t are ignored.
    float s, t;
    skyLookup(skyWorldToTable(glm::vec3(0, 1, 0)), f, s, t);
    check(std::string(kSkyFaces[f]) == "top", "sky: zenith comes from cloudtop_top.jpg");
    skyLookup(skyWorldToTable(glm::vec3(0, -1, 0)), f, s, t);
    check(std::string(kSkyFaces[f]) == "bottom", "sky: nadir comes from cloudtop_bottom.jpg");
}

void checkSkySeams(const std::string& root) {
    std::vector<std::shared_ptr<Texture>> faces;
    for (const char* n : kSkyFaces) {
        // On the first face that fails to load, the function returns after recording the failure,
        // so no seam measurement is made.
        auto t = loadTexture(root + "/textures/cloudtop_" + n + ".jpg", true);
        check(t && t->w == kSkySize && t->h == kSkySize, std::string("sky: cloudtop_") + n + ".jpg loads at 512x512");
        if (!t) return;
        faces.push_back(t);
    }
    // r counts rows from the top, so it reads stored row kSkySize-1-r.
    auto texel = [&](int face, int c, int r) {
        return faces[face]->px[static_cast<size_t>(kSkySize - 1 - r) * kSkySize + c];
    };
    double across = 0, inside = 0;
    float worst = 0;
    int n = 0;
    // Edges 0 and 1 are the first and last columns, and edges 2 and 3 the first and last rows. k
    // walks along the edge. (oc, orow) is the texel one step outside the face, and (ic, ir) the
    // texel one step inside.
    for (int face = 0; face < 6; ++face) {
        for (int e = 0; e < 4; ++e) {
            for (int k = 0; k < kSkySize; ++k) {
                int c = e == 0 ? 0 : e == 1 ? kSkySize - 1 : k;
                int r = e == 2 ? 0 : e == 3 ? kSkySize - 1 : k;
                int oc = e == 0 ? -1 : e == 1 ? kSkySize : c;
                int orow = e == 2 ? -1 : e == 3 ? kSkySize : r;
                int ic = e == 0 ? 1 : e == 1 ? kSkySize - 2 : c;
                int ir = e == 2 ? 1 : e == 3 ? kSkySize - 2 : r;
                // The out-of-face texel is mapped to the neighbouring face's direction. Truncation
                // picks the texel that contains (s, t), and the clamp keeps it in range.
                glm::vec3 d = skyTableDir(face, oc, orow); // one texel past the edge
                int f2;
                float s, t;
                skyLookup(d, f2, s, t);
                int c2 = std::min(kSkySize - 1, std::max(0, static_cast<int>(s * kSkySize)));
                int r2 = std::min(kSkySize - 1, std::max(0, static_cast<int>((1.0f - t) * kSkySize)));
                glm::vec3 a = texel(face, c, r);
                float da = glm::length(a - texel(f2, c2, r2));
                float di = glm::length(a - texel(face, ic, ir));
                across += da;
                inside += di;
                worst = std::fmax(worst, da);
                ++n;
            }
        }
    }
    // n is 6 faces × 4 edges × kSkySize samples.
    across /= n;
    inside /= n;
    std::printf("  sky seams: mean colour step across face edges %.4f, next to them inside a face %.4f, worst %.4f\n",
                across, inside, worst);
    // The mean step across an edge may be up to about twice the step just inside a face. For
    // example, with an inside step of 0.01 the step across must be below 0.024, and no single step
    // may reach 0.08.
    check(across < 2.0 * inside + 0.004 && worst < 0.08f, "sky: faces meet without visible seams");
}

// Compares the wrap-around edge of a texture with its interior steps.
void checkTiling(const std::string& root, const char* file) {
    auto t = loadTexture(root + "/textures/" + file);
    if (!t) {
        check(false, std::string("texture loads: ") + file);
        return;
    }
    double wrapU = 0, inU = 0, wrapV = 0, inV = 0;
    auto at = [&](int x, int y) { return t->px[static_cast<size_t>(y) * t->w + x]; };
    for (int y = 0; y < t->h; ++y) {
        wrapU += glm::length(at(t->w - 1, y) - at(0, y));
        inU += glm::length(at(t->w / 2 - 1, y) - at(t->w / 2, y));
    }
    for (int x = 0; x < t->w; ++x) {
        wrapV += glm::length(at(x, t->h - 1) - at(x, 0));
        inV += glm::length(at(x, t->h / 2 - 1) - at(x, t->h / 2));
    }
    bool ok = wrapU < 1.6 * inU + 0.5 && wrapV < 1.6 * inV + 0.5;
    if (!ok) std::printf("  %s: wrap %.2f/%.2f vs inside %.2f/%.2f\n", file, wrapU, wrapV, inU, inV);
    check(ok, std::string(file) + " tiles seamlessly");
}

// Reads both files fully into memory. Returns false if either file cannot be opened.
bool sameFile(const std::string& a, const std::string& b) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb) return false;
    std::string sa((std::istreambuf_iterator<char>(fa)), {}), sb((std::istreambuf_iterator<char>(fb)), {});
    return sa == sb;
}

void checkOther(const std::string& root) {
    const std::string tex = root + "/textures/";
    for (const char* f : {"buttonCommon.png", "buttonHover.png", "buttonText.png", "tx3ds001.bmp"})
        check(fs::exists(tex + f), std::string("exists: textures/") + f);
    auto skin = loadTexture(tex + "tx3ds001.bmp");
    // FreeImage_GetFileType identifies the format from the file's contents, so a PNG renamed to
    // .bmp fails this test.
    check(skin && skin->w == 256 && skin->h == 256 &&
              FreeImage_GetFileType((tex + "tx3ds001.bmp").c_str(), 0) == FIF_BMP,
          "tx3ds001.bmp is a 256x256 BMP");
    for (const char* f : {"tx3ds001.bmp", "island_grass.png", "island_grass_spring.png", "island_grass_dry.png",
                          "island_earth.png", "island_stone.png", "island_earth_red.png", "bark.png", "leaves.png",
                          "stone.png"})
        checkTiling(root, f);
    // Falls back to the regular weight when the bold face is not installed. The comparison is made
    // against whichever file exists.
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (!fs::exists(font)) font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    check(sameFile(root + "/fonts/default.ttf", font), "fonts/default.ttf is the DejaVu font byte for byte");
    check(sameFile(root + "/fonts/LICENSE-DejaVu.txt", "/usr/share/doc/fonts-dejavu-core/copyright"),
          "fonts/LICENSE-DejaVu.txt present");
}

// --- previews ---------------------------------------------------------------

// A stand-in for the snake's body: u along each segment, v 0..8 around.
DrawModel snakeBody(const std::string& root, const std::vector<glm::vec3>& path, float radius) {
    // Each ring has sides+1 vertices, so the seam vertex appears twice, once with v = 0 and once
    // with v = 8. u equals the ring number, so the texture repeats once per segment.
    DrawModel d;
    ObjMaterial mat;
    mat.name = "body";
    mat.ka = mat.kd = glm::vec3(0.9f);
    mat.texture = "assets/textures/tx3ds001.bmp";
    d.obj.materials.push_back(mat);
    d.textures.push_back(loadTexture(root + "/textures/tx3ds001.bmp"));
    const int sides = 16;
    for (size_t k = 0; k < path.size(); ++k) {
        // The direction is a central difference between the neighbouring points, or a one-sided
        // difference at the two ends.
        glm::vec3 dir = glm::normalize(path[std::min(k + 1, path.size() - 1)] - path[k > 0 ? k - 1 : 0]);
        glm::vec3 side = glm::normalize(glm::cross(dir, glm::vec3(0, 1, 0)));
        glm::vec3 up = glm::cross(side, dir);
        for (int i = 0; i <= sides; ++i) {
            float a = 6.2831853f * i / sides;
            glm::vec3 n = std::cos(a) * side + std::sin(a) * up;
            d.obj.v.push_back(path[k] + n * radius);
            d.obj.vn.push_back(n);
            d.obj.vt.push_back(glm::vec2(static_cast<float>(k), 8.0f * i / sides));
        }
    }
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        for (int i = 0; i < sides; ++i) {
            // For ring k, a is vertex i, b is the next vertex around, e is vertex i on the next
            // ring and c is the one after it. At k=0, i=0 this gives a=0, b=1, c=18, e=17. The v,
            // vt and vn arrays run in parallel, so one index serves all three.
            int a = static_cast<int>(k * (sides + 1) + i), b = a + 1, c = a + sides + 2, e = a + sides + 1;
            ObjTri t1{{a, b, c}, {a, b, c}, {a, b, c}, 0}, t2{{a, c, e}, {a, c, e}, {a, c, e}, 0};
            d.obj.tris.push_back(t1);
            d.obj.tris.push_back(t2);
        }
    }
    return d;
}

void renderModel(const std::string& root, const std::string& out, const ModelInfo& info, float azDeg, float elDeg,
                 const std::string& suffix) {
    DrawModel m;
    std::vector<std::string> errs;
    // A model that fails to load is skipped without a message; checkModel has already reported it.
    if (!loadDrawModel(root, info.name, m, errs)) return;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& v : m.obj.v) {
        lo = glm::min(lo, v * info.drawScale);
        hi = glm::max(hi, v * info.drawScale);
    }
    // The camera sits at distance r/sin(fov/2)*1.02 from the box centre, so the bounding sphere
    // fills the 30° view with a 2% margin. For r = 1 the distance is 1/sin 15° × 1.02 ≈ 3.94. At
    // az = el = 0 the camera is on +z.
    glm::vec3 c = 0.5f * (lo + hi);
    float r = 0.5f * glm::length(hi - lo);
    float az = glm::radians(azDeg), el = glm::radians(elDeg);
    glm::vec3 dir(std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el));
    float fov = 30.0f;
    Renderer rr(1024, 1024);
    rr.setCamera(c + dir * (r / std::sin(glm::radians(fov * 0.5f)) * 1.02f), c, fov);
    rr.clearGradient(glm::vec3(0.55f, 0.62f, 0.72f), glm::vec3(0.3f, 0.33f, 0.38f));
    // Keep the light where the game has it relative to the model.
    rr.lightPos = glm::vec3(100.0f, 100.0f, 100.0f);
    rr.draw(m, glm::vec3(0.0f), info.drawScale);
    rr.save(out + "/model_" + info.name + suffix + ".png", 2);
}

// The cherry spins in the game; show a few turns as the game camera sees it.
void renderCherrySpin(const std::string& root, const std::string& out) {
    DrawModel m;
    std::vector<std::string> errs;
    if (!loadDrawModel(root, "cherry", m, errs)) return;
    Image sheet(4 * 256, 256);
    // The four frames show yaw 15°, 105°, 195° and 285°. Each 512-pixel render is saved through a
    // temporary file and reloaded as a 256 × 256 image. Rows are flipped into the sheet: sheet row
    // y takes stored row 255-y.
    for (int k = 0; k < 4; ++k) {
        Renderer rr(512, 512);
        glm::vec3 target(0, 1.4f, 0);
        rr.setCamera(target + glm::normalize(glm::vec3(0, 40, 100)) * 9.0f, target, 30.0f);
        rr.clearGradient(glm::vec3(0.55f, 0.62f, 0.72f), glm::vec3(0.3f, 0.33f, 0.38f));
        rr.draw(m, glm::vec3(0), 2.0f, 90.0f * k + 15.0f);
        std::string tmp = out + "/.cherry_tmp.png";
        rr.save(tmp, 2);
        auto t = loadTexture(tmp);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) sheet.at(k * 256 + x, y) = t->px[static_cast<size_t>(255 - y) * 256 + x];
        fs::remove(tmp);
    }
    std::string err;
    saveImage(sheet, out + "/cherry_spin.png", err);
}

void renderScene(const std::string& root, const std::string& out) {
    std::vector<std::shared_ptr<Texture>> sky;
    for (const char* n : kSkyFaces) sky.push_back(loadTexture(root + "/textures/cloudtop_" + n + ".jpg", true));
    // operator[] creates an empty entry when a load fails, so the draw calls below still find
    // every name.
    std::map<std::string, DrawModel> models;
    for (const ModelInfo& info : kModels) {
        std::vector<std::string> errs;
        loadDrawModel(root, info.name, models[info.name], errs);
    }
    std::vector<glm::vec3> body;
    // This gives 24 points with z from -12 to 6.4 in steps of 0.8, swaying in x.
    for (int k = 0; k < 24; ++k) body.push_back(glm::vec3(6.0f * std::sin(k * 0.25f), 0.0f, -12.0f + k * 0.8f));
    // The head sits 0.8 past the last point along the final direction. The yaw is atan2(x, z), so
    // a yaw of 0 faces +z.
    glm::vec3 headPos = body.back() + glm::normalize(body.back() - body[body.size() - 2]) * 0.8f;
    glm::vec3 hd = glm::normalize(body.back() - body[body.size() - 2]);
    float headYaw = glm::degrees(std::atan2(hd.x, hd.z));
    DrawModel snake = snakeBody(root, body, 0.4f);

    struct View {
        const char* file;
        const char* island;
        glm::vec3 eye, target;
    };
    const View views[] = {
        {"scene_game.png", "island3", {0, 50, 100}, {0, 10, 0}},
        {"scene_menu.png", "island3", {0, 45, 185}, {0, -5, 0}},
        {"scene_menu_island2.png", "island2", {120, 40, 140}, {0, -5, 0}},
        {"scene_menu_island.png", "island", {-150, 30, 110}, {0, -5, 0}},
        {"scene_close.png", "island3", {8, 9, 30}, {2, 1, 8}},
        {"scene_snake.png", "island3", {4.5f, 2.2f, 13.5f}, {1.0f, 0.0f, 7.5f}},
    };
    for (const View& v : views) {
        Renderer rr(1600, 1200);
        rr.setCamera(v.eye, v.target, 45.0f);
        rr.clearSky(sky);
        rr.draw(models[v.island], glm::vec3(0), 20.0f);
        rr.draw(models["tree"], glm::vec3(1.3f, 0, 1.5f) * 20.0f, 1.0f, 20.0f);
        rr.draw(models["tree"], glm::vec3(-1.7f, 0, 0.8f) * 20.0f, 1.0f, 140.0f);
        // The generator is reseeded for every view, so the 50 grass tufts stand in the same places
        // in each image.
        Rng rng(77);
        for (int i = 0; i < 50; ++i) {
            glm::vec3 p(rng.range(-30, 30), 0, rng.range(-30, 30));
            rr.draw(models["grass"], p, 1.5f, rng.range(0, 360));
        }
        rr.draw(models["cherry"], glm::vec3(10, 0, 12), 2.0f, 30.0f);
        rr.draw(models["rock"], glm::vec3(-14, 0, -8), 1.0f);
        rr.draw(models["rock"], glm::vec3(18, 0, -16), 1.0f, 120.0f);
        rr.draw(snake, glm::vec3(0), 1.0f);
        rr.draw(models["head"], headPos, 5.0f, headYaw);
        rr.draw(models["cloud1"], glm::vec3(-70, 35, -90), 5.0f);
        rr.draw(models["cloud2"], glm::vec3(60, 45, -120), 5.0f, 40.0f);
        rr.draw(models["cloud3"], glm::vec3(-20, 60, -160), 5.0f, 10.0f);
        rr.draw(models["cloud1"], glm::vec3(90, 25, 20), 5.0f, 100.0f);
        rr.save(out + "/" + v.file, 2);
        // Only the game view gets this extra render. It contains fewer objects and is saved with
        // factor 1.
        if (std::string(v.file) == "scene_game.png") {
            // Without supersampling, to show the shimmer the game gets from
            // unmipmapped textures.
            Renderer raw(800, 600);
            raw.setCamera(v.eye, v.target, 45.0f);
            raw.clearSky(sky);
            raw.draw(models[v.island], glm::vec3(0), 20.0f);
            raw.draw(models["tree"], glm::vec3(1.3f, 0, 1.5f) * 20.0f, 1.0f, 20.0f);
            raw.draw(models["tree"], glm::vec3(-1.7f, 0, 0.8f) * 20.0f, 1.0f, 140.0f);
            raw.draw(models["rock"], glm::vec3(-14, 0, -8), 1.0f);
            raw.save(out + "/scene_game_raw.png", 1);
        }
    }
}

void renderSkyViews(const std::string& root, const std::string& out) {
    std::vector<std::shared_ptr<Texture>> sky;
    for (const char* n : kSkyFaces) sky.push_back(loadTexture(root + "/textures/cloudtop_" + n + ".jpg", true));
    // Equirectangular: x = azimuth, y = elevation (+90 at the top).
    const int W = 1024, H = 512;
    Image eq(W, H);
    for (int y = 0; y < H; ++y) {
        // Pixel row 0 is near elevation +90° and the last row near -90°.
        float el = 3.14159265f * (0.5f - (y + 0.5f) / H);
        for (int x = 0; x < W; ++x) {
            float az = 2.0f * 3.14159265f * (x + 0.5f) / W;
            // At az = 0 the direction is -z; at x = W/4, az is about π/2, so w = (cos el, sin el,
            // ~0) points to +x.
            glm::vec3 w(std::cos(el) * std::sin(az), std::sin(el), -std::cos(el) * std::cos(az));
            int f;
            float s, t;
            skyLookup(skyWorldToTable(w), f, s, t);
            eq.at(x, y) = sky[f]->sample(glm::vec2(s, t), true);
        }
    }
    std::string err;
    saveImage(eq, out + "/sky_equirect.png", err);
    // A wide look at the horizon, then straight up and down at cube corners.
    Renderer rr(2048, 512);
    // The target is -z with a slight rise, the same direction the equirect image shows at az = 0.
    rr.setCamera(glm::vec3(0), glm::vec3(0, 0.15f, -1), 90.0f);
    rr.clearSky(sky);
    rr.save(out + "/sky_view_north.png", 2);
    Renderer up(1024, 1024);
    up.setCamera(glm::vec3(0), glm::vec3(0.001f, 1, 0), 120.0f);
    up.clearSky(sky);
    up.save(out + "/sky_view_up.png", 2);
    Renderer down(1024, 1024);
    down.setCamera(glm::vec3(0), glm::vec3(0.3f, -1, 0.3f), 100.0f);
    down.clearSky(sky);
    down.save(out + "/sky_view_down.png", 2);
}

} // namespace

// Either "--check dir" or "dir out" is accepted, and both forms take exactly two arguments. The
// checks run in both cases; previews only with an output folder. The exit code is 2 for bad usage,
// 1 if any check failed and 0 otherwise.
int main(int argc, char** argv) {
    bool checkOnly = argc == 3 && std::string(argv[1]) == "--check";
    if (!checkOnly && argc != 3) {
        std::fprintf(stderr, "usage: %s --check <assets_dir>\n       %s <assets_dir> <out_dir>\n", argv[0], argv[0]);
        return 2;
    }
    std::string root = checkOnly ? argv[2] : argv[1];
    // FreeImage is initialised before any texture is loaded in the checks and released only after
    // the previews.
    FreeImage_Initialise(FALSE);
    for (const ModelInfo& info : kModels) checkModel(root, info);
    checkSkyMapping();
    checkSkySeams(root);
    checkOther(root);
    if (!checkOnly) {
        std::string out = argv[2];
        // create_directories succeeds if the folder already exists; existing preview files are
        // overwritten.
        fs::create_directories(out);
        for (const ModelInfo& info : kModels) {
            renderModel(root, out, info, 35.0f, 25.0f, "");
            if (isIsland(info.name)) renderModel(root, out, info, 200.0f, -20.0f, "_below");
        }
        renderScene(root, out);
        renderCherrySpin(root, out);
        renderSkyViews(root, out);
    }
    FreeImage_DeInitialise();
    // The totals cover every check() call, including those made while the previews were being
    // rendered.
    std::printf("assetgen checks: %d passed, %d failed\n", g_passed, g_failed);
    return g_failed == 0 ? 0 : 1;
}
