/*
 * Builds triangle meshes for the stadium game and writes them as minimal OBJ text. addQuad and
 * addQuadAuto append four corner vertices and two triangles that share one normal. worldToScene
 * and worldToSceneNormal turn y-up world coordinates into the scene models' z-up frame, and
 * callers pass them to writePlainObj as its transforms. writePlainObj formats each vertex that a
 * triangle uses once, and three Pools merge identical v, vt and vn lines. It drops triangles whose
 * rounded positions coincide and hands the joined text to writeText.
 */
#include "brisquel_obj.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace ag::brisquel {

Mesh newMesh() {
    Mesh m;
    Material mat;
    mat.name = "plain";
    m.useMaterial(m.addMaterial(mat));
    return m;
}

// Worked example: world (0, 0, 0) lands at (165, 120, 0.08), and world (10, 2, 5) at (175, 115,
// 2.08).
glm::vec3 worldToScene(glm::vec3 w) { return glm::vec3(w.x + 165.0f, 120.0f - w.z, w.y + 0.08f); }
// Normals take the same axis swap without the offset, so world up (0, 1, 0) becomes (0, 0, 1).
glm::vec3 worldToSceneNormal(glm::vec3 n) { return glm::vec3(n.x, -n.z, n.y); }

void addQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ta, glm::vec2 tb, glm::vec2 tc,
             glm::vec2 td, glm::vec3 n) {
    // Each corner gets its own vertex, so the flat normal is never shared with a neighbouring
    // quad; the quad splits along the a-c diagonal into two triangles with the same winding.
    uint32_t ia = m.addVertex(a, ta, n), ib = m.addVertex(b, tb, n), ic = m.addVertex(c, tc, n),
             id = m.addVertex(d, td, n);
    m.addTri(ia, ib, ic);
    m.addTri(ia, ic, id);
}

void addQuadAuto(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ta, glm::vec2 tb,
                 glm::vec2 tc, glm::vec2 td, glm::vec3 towards) {
    // Summing both triangles' cross products still gives a usable normal for a slightly non-planar
    // quad; for a planar quad its length is twice the area.
    glm::vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
    // A quad with near-zero area adds nothing, so normalize never sees a zero vector.
    if (glm::length(n) < 1e-12f) return;
    n = glm::normalize(n);
    // Only the normal flips; the corner order, and so the triangle winding, is kept as given.
    if (glm::length(towards) > 0.0f && glm::dot(n, towards) < 0.0f) n = -n;
    addQuad(m, a, b, c, d, ta, tb, tc, td, n);
}

namespace {

std::string num(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.5f", static_cast<double>(v));
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// Hands out 1-based ids in first-seen order, matching OBJ's 1-based indices; text holds each
// distinct line once, in that same order, so line k of a section has id k.
class Pool {
public:
    uint32_t add(const std::string& line) {
        auto it = index_.find(line);
        if (it != index_.end()) return it->second;
        text_ += line;
        uint32_t id = static_cast<uint32_t>(index_.size() + 1);
        index_.emplace(line, id);
        return id;
    }
    const std::string& text() const { return text_; }

private:
    std::unordered_map<std::string, uint32_t> index_;
    std::string text_;
};

} // namespace

bool writePlainObj(const Mesh& m, const std::string& path, std::string& err,
                   const std::function<glm::vec3(glm::vec3)>& pointToFile,
                   const std::function<glm::vec3(glm::vec3)>& normalToFile) {
    Pool vp, tp, np;
    struct Corner {
        uint32_t v = 0, t = 0, n = 0;
    };
    const auto& verts = m.vertices();
    // corner holds each mesh vertex's three pool ids. done marks vertices already formatted, so a
    // vertex that no triangle uses is never written.
    std::vector<Corner> corner(verts.size());
    std::vector<bool> done(verts.size(), false);
    std::string faces;
    char buf[160];
    for (const Triangle& tri : m.triangles()) {
        for (uint32_t i : {tri.a, tri.b, tri.c}) {
            if (done[i]) continue;
            const Vertex& v = verts[i];
            glm::vec3 p = pointToFile ? pointToFile(v.p) : v.p;
            glm::vec3 n = normalToFile ? normalToFile(v.n) : v.n;
            // A single isfinite check on the sum catches a NaN or infinity in any component.
            if (!std::isfinite(p.x + p.y + p.z + v.uv.x + v.uv.y + n.x + n.y + n.z) || glm::length(n) < 1e-6f) {
                err = path + ": vertex " + std::to_string(i) + " has a non-finite value or a zero normal";
                return false;
            }
            // Normalizing after the transform keeps the output at unit length even if normalToFile
            // scales.
            n = glm::normalize(n);
            corner[i].v = vp.add("v " + num(p.x) + " " + num(p.y) + " " + num(p.z) + "\n");
            corner[i].t = tp.add("vt " + num(v.uv.x) + " " + num(v.uv.y) + "\n");
            corner[i].n = np.add("vn " + num(n.x) + " " + num(n.y) + " " + num(n.z) + "\n");
            done[i] = true;
        }
        const Corner &a = corner[tri.a], &b = corner[tri.b], &c = corner[tri.c];
        // Rounding for the file can collapse a sliver; leave it out.
        if (a.v == b.v || b.v == c.v || a.v == c.v) continue;
        // buf's 160 chars hold nine 10-digit ids plus slashes, spaces and the newline.
        std::snprintf(buf, sizeof buf, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", a.v, a.t, a.n, b.v, b.t, b.n, c.v, c.t, c.n);
        faces += buf;
    }
    // Every v, vt and vn line comes before the faces, so each face index refers to a line already
    // read.
    return writeText(path, vp.text() + tp.text() + np.text() + faces, err);
}

bool writeText(const std::string& path, const std::string& text, std::string& err) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        err = "cannot open " + path + " for writing: " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose runs even after a short write, so the handle is always released; either failure gives
    // the same message.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) err = "write failed: " + path;
    return ok;
}

} // namespace ag::brisquel
