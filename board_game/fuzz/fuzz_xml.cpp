// Feeds arbitrary bytes to the XML reader: it must read or give up on every
// file without crashing, hanging or reading past a buffer, and the tree it
// builds must be walkable and free cleanly.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "xmlparser/xmlparser.h"

namespace {

std::string& inputPath() {
    static std::string path;
    return path;
}

void removeInput() {
    if (!inputPath().empty()) unlink(inputPath().c_str());
}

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
    char pattern[] = "/tmp/ondrik-fuzz-xml-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    close(fd);
    inputPath() = pattern;
    std::atexit(removeInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(inputPath().c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    XmlNode* root = loadNodeFromFile(inputPath().c_str());
    if (root) walk(root);
    xmlnode_destroy(&root);
    return 0;
}
