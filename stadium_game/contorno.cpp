#include "contorno.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The whole file, read once so the vertex count and the values agree.
bool leer_texto(const char* archivo, std::string& texto) {
    std::error_code ec;
    if (!archivo || !std::filesystem::is_regular_file(archivo, ec)) return false;
    std::ifstream in(archivo, std::ios::binary);
    if (!in) return false;
    std::ostringstream todo;
    todo << in.rdbuf();
    texto = todo.str();
    return true;
}

// Lines as standard line reading delivers them: a final line feed does not
// start a further line; one carriage return before a line feed is dropped.
std::vector<std::string> lineas(const std::string& texto) {
    std::vector<std::string> salida;
    size_t inicio = 0;
    while (inicio < texto.size()) {
        size_t fin = texto.find('\n', inicio);
        const bool ultima = fin == std::string::npos;
        if (ultima) fin = texto.size();
        size_t largo = fin - inicio;
        if (!ultima && largo > 0 && texto[fin - 1] == '\r') --largo;
        salida.push_back(texto.substr(inicio, largo));
        inicio = fin + 1;
    }
    return salida;
}

bool dos_numeros(const std::string& linea, float& x, float& z) {
    std::istringstream in(linea);
    float a = 0.0f;
    float b = 0.0f;
    if (!(in >> a >> b) || !std::isfinite(a) || !std::isfinite(b)) return false;
    x = a;
    z = b;
    return true;
}

}  // namespace

contorno leer_contorno(const char* archivo) {
    contorno c;
    std::string texto;
    if (!leer_texto(archivo, texto)) return c;
    const std::vector<std::string> todas = lineas(texto);
    c.num_vertices = static_cast<int>(todas.size());
    c.xs.assign(todas.size(), 0.0f);
    c.zs.assign(todas.size(), 0.0f);
    std::vector<bool> buena(todas.size(), false);
    for (size_t i = 0; i < todas.size(); ++i) buena[i] = dos_numeros(todas[i], c.xs[i], c.zs[i]);

    // A line without two numbers still counts as a vertex. It repeats the
    // previous good vertex (the first good one for leading lines), which
    // leaves the polygon as the good lines draw it.
    size_t primera = 0;
    while (primera < todas.size() && !buena[primera]) ++primera;
    if (primera == todas.size()) return c;  // all at (0, 0): contains no point
    float x = c.xs[primera];
    float z = c.zs[primera];
    for (size_t i = 0; i < todas.size(); ++i) {
        if (buena[i]) {
            x = c.xs[i];
            z = c.zs[i];
        } else {
            c.xs[i] = x;
            c.zs[i] = z;
        }
    }
    return c;
}

int punto_en_poligono(int num_vertices, const float* xs, const float* zs, float x, float z) {
    if (num_vertices < 1) return 0;
    int dentro = 0;
    for (int i = 0, j = num_vertices - 1; i < num_vertices; j = i++) {
        if ((zs[i] > z) != (zs[j] > z)) {
            const double corte =
                (double(xs[j]) - xs[i]) * (double(z) - zs[i]) / (double(zs[j]) - zs[i]) + xs[i];
            if (corte > x) dentro = !dentro;
        }
    }
    return dentro;
}
