#include "obj.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "plataforma.h"

namespace {

const char* const MENSAJE_SIN_ARCHIVO = "Impossible to open the file !";
const char* const MENSAJE_CARA = "File can't be read by our simple parser : ( Try exporting with other options";

// Longest statement word the format needs; longer words are skipped whole.
constexpr size_t LARGO_MAXIMO_PALABRA = 127;

bool es_blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Reads the text the way the C library's formatted input does: a blank in a
// format skips any white space, %f and %d skip it first too.
class Lector {
public:
    explicit Lector(const std::string& texto) : p(texto.c_str()), fin(texto.c_str() + texto.size()) {}

    void saltar_blancos() {
        while (p < fin && es_blanco(*p)) ++p;
    }

    // The next word and its length; false at the end of the text.
    bool palabra(const char*& inicio, size_t& largo) {
        saltar_blancos();
        if (p >= fin) return false;
        inicio = p;
        while (p < fin && !es_blanco(*p)) ++p;
        largo = static_cast<size_t>(p - inicio);
        return true;
    }

    // %f: false (nothing but blanks consumed) when no number stands here.
    bool flotante(float& valor) {
        saltar_blancos();
        char* despues = nullptr;
        const float leido = std::strtof(p, &despues);
        if (despues == p) return false;
        p = despues;
        valor = leido;
        return true;
    }

    // %d, with a value that must fit an int.
    enum class Entero { Bien, Falta, Desborda };
    Entero entero(int& valor) {
        saltar_blancos();
        if (p >= fin) return Entero::Falta;
        const char* q = p;
        if (*q == '+' || *q == '-') ++q;
        if (q >= fin || *q < '0' || *q > '9') return Entero::Falta;
        errno = 0;
        char* despues = nullptr;
        const long leido = std::strtol(p, &despues, 10);
        p = despues;
        if (errno == ERANGE || leido > INT_MAX || leido < INT_MIN) return Entero::Desborda;
        valor = static_cast<int>(leido);
        return Entero::Bien;
    }

    bool caracter(char c) {
        if (p < fin && *p == c) {
            ++p;
            return true;
        }
        return false;
    }

private:
    const char* p;
    const char* fin;
};

// "%f %f ... \n": values the text does not hold stay 0.
template <size_t N>
void leer_numeros(Lector& lector, float (&valores)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (!lector.flotante(valores[i])) return;
    }
    lector.saltar_blancos();
}

struct Indices {
    std::vector<uint32_t> posicion, textura, normal;
};

// "%d/%d/%d %d/%d/%d %d/%d/%d\n". Indices below 1 and values beyond an int
// are refused here, as a face the reader cannot use.
bool leer_cara(Lector& lector, Indices& indices) {
    int valores[9];
    for (int i = 0; i < 9; ++i) {
        if (i % 3 != 0 && !lector.caracter('/')) return false;
        if (lector.entero(valores[i]) != Lector::Entero::Bien) return false;
        if (valores[i] < 1) return false;
    }
    lector.saltar_blancos();
    for (int esquina = 0; esquina < 3; ++esquina) {
        indices.posicion.push_back(static_cast<uint32_t>(valores[esquina * 3]));
        indices.textura.push_back(static_cast<uint32_t>(valores[esquina * 3 + 1]));
        indices.normal.push_back(static_cast<uint32_t>(valores[esquina * 3 + 2]));
    }
    return true;
}

template <typename T>
bool dentro(const std::vector<uint32_t>& indices, const std::vector<T>& lista) {
    for (uint32_t i : indices) {
        if (i > lista.size()) return false;
    }
    return true;
}

template <typename T>
void resolver(const std::vector<uint32_t>& indices, const std::vector<T>& lista, std::vector<T>& salida) {
    salida.reserve(salida.size() + indices.size());
    for (uint32_t i : indices) salida.push_back(lista[i - 1]);
}

}  // namespace

bool cargar_obj(const char* ruta, std::vector<vec3f>& posiciones, std::vector<vec2f>& uvs,
                std::vector<vec3f>& normales) {
    std::string texto;
    if (!leer_entero(ruta, texto)) {
        std::cout << MENSAJE_SIN_ARCHIVO << std::endl;
        return false;
    }

    std::vector<vec3f> leidas_pos;
    std::vector<vec2f> leidas_uv;
    std::vector<vec3f> leidas_normal;
    Indices indices;
    Lector lector(texto);
    const char* palabra = nullptr;
    size_t largo = 0;
    while (lector.palabra(palabra, largo)) {
        if (largo > LARGO_MAXIMO_PALABRA) continue;
        if (largo == 1 && palabra[0] == 'v') {
            float v[3] = {0.0f, 0.0f, 0.0f};
            leer_numeros(lector, v);
            leidas_pos.push_back(vec3f{v[0], v[1], v[2]});
        } else if (largo == 2 && palabra[0] == 'v' && palabra[1] == 't') {
            float v[2] = {0.0f, 0.0f};
            leer_numeros(lector, v);
            leidas_uv.push_back(vec2f{v[0], v[1]});
        } else if (largo == 2 && palabra[0] == 'v' && palabra[1] == 'n') {
            float v[3] = {0.0f, 0.0f, 0.0f};
            leer_numeros(lector, v);
            leidas_normal.push_back(vec3f{v[0], v[1], v[2]});
        } else if (largo == 1 && palabra[0] == 'f') {
            if (!leer_cara(lector, indices)) {
                std::cout << MENSAJE_CARA << std::endl;
                return false;
            }
        }
    }
    // Faces may name entries that stand later in the file: the bounds are
    // known only now.
    if (!dentro(indices.posicion, leidas_pos) || !dentro(indices.textura, leidas_uv) ||
        !dentro(indices.normal, leidas_normal)) {
        std::cout << MENSAJE_CARA << std::endl;
        return false;
    }
    resolver(indices.posicion, leidas_pos, posiciones);
    resolver(indices.textura, leidas_uv, uvs);
    resolver(indices.normal, leidas_normal, normales);
    return true;
}
