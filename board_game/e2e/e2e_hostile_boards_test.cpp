// Hostile boards through the real program. A board that cannot serve ends
// the start with its line on standard error and status 1; one the format
// allows loads and plays. Never a signal, a hang or a large allocation; and a
// board that fails at a later level start leaves the running level as it is.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "ondrik_session.h"

namespace {

namespace fs = std::filesystem;

// Far more than the game ever takes (about 130 MB with both levels).
const double kMemoriaMaximaMb = 400.0;

void escribir(const std::string& ruta, const std::string& texto) { std::ofstream(ruta, std::ios::binary) << texto; }

// A board of 5 x 7: the snake on row 2, its head at column 4, and `mas`.
std::string tablero(const std::string& mas, const std::string& dimensiones = "height=\"5\" width=\"7\"") {
    return "<?xml version=\"1.0\"?>\n<board>\n  <dimensions " + dimensiones + "/>\n" + celda(2, 6, "TAIL") +
           celda(2, 5, "BODY", 0) + celda(2, 4, "HEAD") + mas + "</board>\n";
}

// A snake of `cuerpo` BODY cells winding over rows 1 to 6 of a 10 x 20 board.
std::string serpienteLarga(int cuerpo) {
    std::string celdas;
    const int largo = cuerpo + 2;
    for (int i = 0; i < largo; ++i) {
        const int fila = 1 + i / 18, col = fila % 2 ? 1 + i % 18 : 18 - i % 18;
        const char* valor = i == 0 ? "TAIL" : i == largo - 1 ? "HEAD" : "BODY";
        celdas += celda(fila, col, valor, i == 0 || i == largo - 1 ? -1 : i - 1);
    }
    return "x\n<board>\n<dimensions height=\"10\" width=\"20\"/>\n" + celdas + "</board>\n";
}

struct Caso {
    const char* nombre;
    std::function<void(const std::string& archivo)> preparar;
    // The start of the line on standard error; null when the board loads and plays.
    const char* error;
};

const char* const kLector = "loadNodeFromFile(\"res/level001.xml\") failed: ";
const char* const kCargador = "loadBoardFromFile(\"res/level001.xml\") rejected: ";

std::vector<Caso> casos() {
    std::string ruido;
    for (int i = 0; i < 64 * 1024; ++i) ruido += static_cast<char>((i * 7919) % 256);
    std::string abiertos = "x\n";
    for (int i = 0; i < 100000; ++i) abiertos += "<a>\n";
    std::string muchasCeldas;
    for (int i = 0; i < 20000; ++i) muchasCeldas += celda(0, 0, "OBSTACLE");
    return {
        {"no board file", [](const std::string& f) { fs::remove(f); }, "No such file or directory"},
        {"a folder in its place",
         [](const std::string& f) {
             fs::remove(f);
             fs::create_directory(f);
         },
         "no root element"},
        {"an empty file", [](const std::string& f) { escribir(f, ""); }, "no root element"},
        {"binary noise", [ruido](const std::string& f) { escribir(f, ruido); }, "no dimensions element"},
        {"one line of 3 MB", [](const std::string& f) { escribir(f, std::string(3 << 20, 'x')); },
         "no root element"},
        {"100,000 elements never closed", [abiertos](const std::string& f) { escribir(f, abiertos); },
         "no dimensions element"},
        {"a comment line swallowing the lines after it",
         [](const std::string& f) {
             escribir(f, "x\n<board>\n<!-- walls -->\n<dimensions height=\"5\" width=\"7\"/>\n</board>\n");
         },
         "no dimensions element"},
        {"dimensions without quotes",
         [](const std::string& f) { escribir(f, tablero("", "height=5 width=7")); }, "board size 0 x 0 is outside"},
        {"two billion columns",
         [](const std::string& f) { escribir(f, tablero("", "height=\"5\" width=\"2000000000\"")); },
         "board size 5 x 2000000000 is outside 1..500"},
        {"a size past every number",
         [](const std::string& f) { escribir(f, tablero("", "height=\"99999999999999999999999\" width=\"7\"")); },
         "board size 9223372036854775807 x 7 is outside"},
        {"a cell off the board", [](const std::string& f) { escribir(f, tablero(celda(5, 0, "FOOD"))); },
         "cell 4 at (5, 0) lies outside the 5 x 7 board"},
        {"a BODY index past 49", [](const std::string& f) { escribir(f, tablero(celda(3, 5, "BODY", 50))); },
         "BODY cell 4 at (3, 5) has index 50, outside 0..49"},
        {"no HEAD",
         [](const std::string& f) {
             escribir(f, "x\n<b>\n<dimensions height=\"5\" width=\"7\"/>\n" + celda(2, 6, "TAIL") + "</b>\n");
         },
         "no HEAD cell"},
        {"a second HEAD: the last one read leads the snake",
         [](const std::string& f) { escribir(f, tablero(celda(0, 0, "HEAD"))); }, nullptr},
        {"two snake cells in one place",
         [](const std::string& f) { escribir(f, tablero(celda(2, 4, "BODY", 1))); }, "two snake cells at (2, 4)"},
        {"51 BODY cells", [](const std::string& f) { escribir(f, serpienteLarga(51)); }, "more than 50 BODY cells"},
        {"CRLF line ends and leading tabs",
         [](const std::string& f) {
             std::string t = tablero(celda(2, 1, "FOOD")), crlf;
             for (char c : t) crlf += c == '\n' ? std::string("\r\n\t") : std::string(1, c);
             escribir(f, crlf);
         },
         nullptr},
        {"a first line of 150 characters",
         [](const std::string& f) { escribir(f, std::string(150, '#') + tablero("").substr(21)); }, nullptr},
        {"a value longer than the line buffer",
         [](const std::string& f) {
             escribir(f, tablero("<cell m=\"0\" n=\"0\" value=\"" + std::string(400000, 'F') + "\"/>\n"));
         },
         nullptr},
        {"lower-case and unknown values, other elements",
         [](const std::string& f) { escribir(f, tablero(celda(0, 0, "food") + celda(0, 1, "WALL") + "<tree/>\n")); },
         nullptr},
        {"no food: won at once", [](const std::string& f) { escribir(f, tablero("")); }, nullptr},
        {"20,000 walls on one cell", [muchasCeldas](const std::string& f) { escribir(f, tablero(muchasCeldas)); },
         nullptr},
        {"a wall on the head",
         [](const std::string& f) { escribir(f, tablero(celda(2, 4, "OBSTACLE") + celda(2, 1, "FOOD"))); },
         nullptr},
        {"head and tail apart, no body",
         [](const std::string& f) {
             escribir(f, "x\n<b>\n<dimensions height=\"9\" width=\"9\"/>\n" + celda(8, 8, "TAIL") +
                             celda(1, 1, "HEAD") + "</b>\n");
         },
         nullptr},
        {"the longest snake: 50 BODY cells", [](const std::string& f) { escribir(f, serpienteLarga(50)); }, nullptr},
        {"the largest board: 500 x 500",
         [](const std::string& f) { escribir(f, tablero(celda(499, 499, "FOOD"), "height=\"500\" width=\"500\"")); },
         nullptr},
    };
}

TEST(HostileBoards, EndWithTheirLineAndStatusOneOrLoadAndPlay) {
    CarpetaMedida medida;
    for (const Caso& caso : casos()) {
        SCOPED_TRACE(caso.nombre);
        GameSession game(medida.setup());
        caso.preparar(game.folder() + "/res/level001.xml");
        const bool ventana = game.start();
        if (caso.error) {
            EXPECT_EQ(game.waitExit(30000), 1) << game.howItEnded() << "; " << game.standardError();
            const std::string err = game.standardError();
            const std::string linea =
                std::string(std::strstr(caso.error, "No such") ? kLector : kCargador) + caso.error;
            EXPECT_NE(err.find(linea), std::string::npos) << err;
            EXPECT_EQ(veces(err, "\n"), 1) << "one line: " << err;
            EXPECT_EQ(game.standardOutput().find("LoadBoard"), std::string::npos);
        } else {
            ASSERT_TRUE(ventana) << game.failure();
            ASSERT_TRUE(game.waitForOutput("head:(", 60000));
            game.key("Up");
            EXPECT_TRUE(game.waitFor("the scene drawn", dibujado, 60000));
            game.pause(800);
            EXPECT_TRUE(game.running()) << game.howItEnded();
            EXPECT_EQ(game.closeWindow(), 0) << game.howItEnded();
            EXPECT_EQ(game.standardError().find("loadBoardFromFile"), std::string::npos) << game.standardError();
        }
        const double pico = CarpetaMedida::picoMb(game);
        EXPECT_GT(pico, 0.0);
        EXPECT_LT(pico, kMemoriaMaximaMb);
        std::printf("%-50s peak %.0f MB\n", caso.nombre, pico);
    }
}

// A level start reads the new board before it tears the running level down:
// a board that fails leaves the level (and its number) as they were, and the
// won level waits on its end text until a good board is there.
TEST(HostileBoards, ALaterBoardThatFailsLeavesTheRunningLevel) {
    GameSession game(ondrikSetup(true));
    const std::string nivel2 = game.folder() + "/res/level002.xml";
    const std::string bueno = [&] {
        std::ifstream in(nivel2);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    fs::remove(nivel2);
    ASSERT_TRUE(game.start()) << game.failure();
    ASSERT_TRUE(game.waitForOutput("head:(", 60000));
    const std::string primero = game.standardOutput();

    game.key("F2");  // a missing file
    ASSERT_TRUE(game.waitForOutput("loadNodeFromFile(\"res/level002.xml\") failed: No such file or directory"));
    escribir(nivel2, tablero(celda(7, 0, "FOOD")));
    game.key("F2");  // a broken one
    ASSERT_TRUE(game.waitForOutput("loadBoardFromFile(\"res/level002.xml\") rejected: cell 4 at (7, 0) lies outside"));
    EXPECT_TRUE(game.waitFor("the running level drawn", dibujado));
    // Keys acting on press are tapped: the game repeats a held key after 10 ms.
    game.key("F9");  // restarts the level still running: level 1
    EXPECT_TRUE(esperarTableros(game, 2));
    EXPECT_EQ(game.standardOutput(), primero + primero) << "F9 did not restart level 1";

    game.key("F4");  // won: after the countdown level 2 would start
    ASSERT_TRUE(game.waitFor("GANASTE", ganaste, 30000, 50));
    // Each countdown of three seconds ends in one try of the broken board.
    ASSERT_TRUE(game.waitForOutput("rejected", 30000, 2));
    const Deadline desdeElSegundo(0);
    EXPECT_TRUE(game.waitFor("the won level standing", ganaste));
    const int intentos = veces(game.standardError(), "rejected");
    EXPECT_LE(intentos, 3 + static_cast<int>(desdeElSegundo.elapsedSeconds() / 3.0))
        << "the level start does not wait for its countdown: " << game.standardError();
    escribir(nivel2, bueno);  // the next try finds a good board
    EXPECT_TRUE(esperarTableros(game, 3)) << game.output();
    EXPECT_EQ(veces(game.standardOutput(), "LoadBoard:{"), 3) << game.output();
    EXPECT_EQ(game.closeWindow(), 0) << game.howItEnded();
}

}  // namespace
