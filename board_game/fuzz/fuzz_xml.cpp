// Feeds arbitrary bytes to the XML reader: it must read or give up on every
// file without crashing, hanging or reading past a buffer, and the tree it
// builds must be walkable and free cleanly.
#include <cstdint>
#include <cstdlib>

#include "fuzz_entrada.h"
#include "xmlparser/xmlparser.h"

namespace {

// Touches every node the way the board loader and the accessors do.
void walk(XmlNode* node) {
    getAttribute(node, "m");
    getChildWithAttribute(node, "cell", "value", "FOOD");
    size_t length = 0;
    std::free(getDataAsInts(node, &length));
    for (const char* name : {"cell", "dimensions", "a", "!--"}) {
        for (ListXml* cell = getChildren(node, name); cell; cell = listxml_tail(cell)) walk(listxml_head(cell));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_entrada::crear("xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* archivo = fuzz_entrada::escribir(data, size);
    XmlNode* root = loadNodeFromFile(archivo);
    if (root) walk(root);
    xmlnode_destroy(&root);
    return 0;
}
