/*
 * Builds indexed triangle meshes and writes them as OBJ/MTL pairs. Callers register materials,
 * select one with useMaterial, then add vertices and triangles singly or through addGrid. Each
 * vertex takes the current smoothing group when added and each triangle takes the current
 * material, so both must be set first. computeSmoothNormals fills in only normals still at zero.
 * write formats every used vertex and sends the lines through LinePool, so identical rounded lines
 * share one OBJ index.
 */
#include "mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

namespace ag {

// Names must be unique because the MTL file identifies materials by name. The returned index is
// what useMaterial expects.
int Mesh::addMaterial(const Material& m) {
    for (size_t i = 0; i < mats_.size(); ++i)
        if (mats_[i].name == m.name) throw std::logic_error("duplicate material " + m.name);
    mats_.push_back(m);
    return static_cast<int>(mats_.size()) - 1;
}

uint32_t Mesh::addVertex(glm::vec3 p, glm::vec2 uv, glm::vec3 n) {
    Vertex v;
    v.p = p;
    v.uv = uv;
    v.n = n;
    v.smoothGroup = group_;
    verts_.push_back(v);
    return static_cast<uint32_t>(verts_.size() - 1);
}

void Mesh::addTri(uint32_t a, uint32_t b, uint32_t c) {
    // current_ starts at -1, so useMaterial must be called before any triangle. The area test uses
    // unrounded positions and drops the triangle silently; its vertices stay in verts_.
    if (current_ < 0) throw std::logic_error("triangle without material");
    glm::vec3 e1 = verts_[b].p - verts_[a].p, e2 = verts_[c].p - verts_[a].p;
    if (glm::length(glm::cross(e1, e2)) < 1e-10f) return;
    tris_.push_back({a, b, c, current_});
}

uint32_t Mesh::addGrid(int cols, int rows, const std::function<Vertex(int, int)>& gen, bool flip) {
    uint32_t first = static_cast<uint32_t>(verts_.size());
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            Vertex v = gen(i, j);
            v.smoothGroup = group_;
            verts_.push_back(v);
        }
    }
    // Vertex (i,j) sits at first + j*(cols+1) + i. For example, with cols=2, vertex (1,1) is
    // first+4.
    auto idx = [&](int i, int j) { return first + static_cast<uint32_t>(j * (cols + 1) + i); };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            uint32_t a = idx(i, j), b = idx(i + 1, j), c = idx(i + 1, j + 1), d = idx(i, j + 1);
            float dac = glm::length(verts_[a].p - verts_[c].p);
            float dbd = glm::length(verts_[b].p - verts_[d].p);
            // Both diagonals are measured before the swap. Swapping b and d reverses the winding
            // while keeping the same split, and a tie picks the a-c diagonal.
            if (flip) std::swap(b, d);
            if (dac <= dbd) {
                addTri(a, b, c);
                addTri(a, c, d);
            } else {
                addTri(a, b, d);
                addTri(b, c, d);
            }
        }
    }
    return first;
}

namespace {
struct PosKey {
    float x, y, z;
    int g;
    bool operator<(const PosKey& o) const { return std::tie(x, y, z, g) < std::tie(o.x, o.y, o.z, o.g); }
};
} // namespace

void Mesh::computeSmoothNormals() {
    std::map<PosKey, glm::vec3> acc;
    auto key = [&](const Vertex& v) { return PosKey{v.p.x + 0.0f, v.p.y + 0.0f, v.p.z + 0.0f, v.smoothGroup}; };
    for (const Triangle& t : tris_) {
        const Vertex &a = verts_[t.a], &b = verts_[t.b], &c = verts_[t.c];
        // The face normal is left unnormalised, so larger triangles weigh more in the average.
        glm::vec3 fn = glm::cross(b.p - a.p, c.p - a.p); // length = 2 * area
        for (const Vertex* v : {&a, &b, &c}) {
            // Vertices with an explicit normal neither add to nor take from the sums.
            if (v->n != glm::vec3(0.0f)) continue;
            // Keys compare floats exactly, so only corners at identical positions in the same
            // smoothing group share a sum.
            acc[key(*v)] += fn;
        }
    }
    for (Vertex& v : verts_) {
        if (v.n != glm::vec3(0.0f)) continue;
        auto it = acc.find(key(v));
        // Falls back to +Y when no triangle uses the vertex or when the summed normals cancel out.
        if (it == acc.end() || glm::length(it->second) < 1e-20f) {
            v.n = glm::vec3(0.0f, 1.0f, 0.0f);
        } else {
            v.n = glm::normalize(it->second);
        }
    }
}

void Mesh::translate(glm::vec3 d) {
    for (Vertex& v : verts_) v.p += d;
}

// With 5 decimals, 1.5 gives "1.50000", trimmed to "1.5". A tiny negative value gives "-0.00000",
// which becomes "-0" and then "0". With 0 decimals there is no dot, so "10" keeps its zero.
std::string fmtFloat(float v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    std::string s(buf);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

namespace {
// Hands out 1-based indices for distinct formatted lines, in first-use order.
class LinePool {
public:
    // Ids start at 1, matching OBJ indexing. A repeated line returns its first id.
    uint32_t add(const std::string& line) {
        auto it = index_.find(line);
        if (it != index_.end()) return it->second;
        lines_.push_back(line);
        uint32_t id = static_cast<uint32_t>(lines_.size());
        index_.emplace(line, id);
        return id;
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::unordered_map<std::string, uint32_t> index_;
    std::vector<std::string> lines_;
};

std::string vecLine(const char* key, std::initializer_list<float> vals) {
    std::string s(key);
    for (float f : vals) {
        s += ' ';
        s += fmtFloat(f);
    }
    return s;
}

bool writeFile(const std::string& path, const std::string& text, std::string& err) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        err = "cannot open " + path + " for writing: " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose runs even after a short write, and its failure also counts.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) err = "write failed: " + path;
    return ok;
}
} // namespace

bool Mesh::write(const std::string& dir, const std::string& name, float normalScale, std::string& err) const {
    LinePool vp, tp, np;
    struct Corner { uint32_t v, t, n; };
    std::vector<Corner> corners(verts_.size());
    std::vector<bool> used(verts_.size(), false);
    // Only corners of kept triangles are checked and written. Unused vertices get no lines, and
    // their corners entries stay unset.
    for (const Triangle& t : tris_) used[t.a] = used[t.b] = used[t.c] = true;
    for (size_t i = 0; i < verts_.size(); ++i) {
        if (!used[i]) continue;
        const Vertex& v = verts_[i];
        // Summing the components lets one isfinite test catch a NaN or infinity in any of them. A
        // normal still at zero, for example when computeSmoothNormals was never called, also fails
        // here.
        if (!std::isfinite(v.p.x + v.p.y + v.p.z + v.uv.x + v.uv.y) || glm::length(v.n) < 1e-12f ||
            !std::isfinite(v.n.x + v.n.y + v.n.z)) {
            err = name + ": vertex " + std::to_string(i) + " has a non-finite position, uv or normal";
            return false;
        }
        // For example, with normalScale 0.5 a stored normal of (0,2,0) is written as "vn 0 0.5 0".
        glm::vec3 n = glm::normalize(v.n) * normalScale;
        corners[i].v = vp.add(vecLine("v", {v.p.x, v.p.y, v.p.z}));
        corners[i].t = tp.add(vecLine("vt", {v.uv.x, v.uv.y}));
        corners[i].n = np.add(vecLine("vn", {n.x, n.y, n.z}));
    }

    // No comments or blank lines: the game's reader is happiest with keys only.
    std::string obj = "mtllib " + name + ".mtl\n";
    for (const auto& l : vp.lines()) obj += l + "\n";
    for (const auto& l : tp.lines()) obj += l + "\n";
    for (const auto& l : np.lines()) obj += l + "\n";

    // One contiguous block per material, in name order (the game draws them in
    // that order anyway).
    std::vector<int> order(mats_.size());
    // Only the indices are sorted, so the material indices stored in the triangles stay valid.
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return mats_[a].name < mats_[b].name; });
    std::string mtl;
    char buf[128];
    for (int m : order) {
        bool any = false;
        for (const Triangle& t : tris_) {
            if (t.material != m) continue;
            // Slivers can collapse once positions are rounded for output.
            const Corner &ca = corners[t.a], &cb = corners[t.b], &cc = corners[t.c];
            // Comparing pooled position ids catches corners whose positions rounded to the same
            // "v" line.
            if (ca.v == cb.v || cb.v == cc.v || ca.v == cc.v) continue;
            if (!any) {
                obj += "usemtl " + mats_[m].name + "\n";
                any = true;
            }
            const Corner &a = corners[t.a], &b = corners[t.b], &c = corners[t.c];
            std::snprintf(buf, sizeof buf, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", a.v, a.t, a.n, b.v, b.t, b.n, c.v, c.t,
                          c.n);
            obj += buf;
        }
        // A material with no surviving triangles gets neither a usemtl block nor an MTL entry, and
        // its shininess is not checked.
        if (!any) continue;
        const Material& mat = mats_[m];
        if (mat.ns < 0.0f || mat.ns > 128.0f) {
            err = "shininess out of range in " + name + "/" + mat.name;
            return false;
        }
        mtl += "newmtl " + mat.name + "\n";
        mtl += vecLine("Ka", {mat.ka.r, mat.ka.g, mat.ka.b}) + "\n";
        mtl += vecLine("Kd", {mat.kd.r, mat.kd.g, mat.kd.b}) + "\n";
        mtl += vecLine("Ks", {mat.ks.r, mat.ks.g, mat.ks.b}) + "\n";
        mtl += vecLine("Ns", {mat.ns}) + "\n";
        if (!mat.texture.empty()) mtl += "map_Kd assets/textures/" + mat.texture + "\n";
    }
    // The OBJ is written first, so a failed MTL write leaves the OBJ on disk.
    return writeFile(dir + "/" + name + ".obj", obj, err) && writeFile(dir + "/" + name + ".mtl", mtl, err);
}

} // namespace ag
