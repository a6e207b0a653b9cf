/*
 * Builds and tears down the element tree the XML reader fills: each node keeps its attributes in a
 * string map and its children in a map from name to a list of the children of that name.
 * Destruction walks the tree with an explicit stack, freeing childless children at once and
 * queueing the rest, so the call depth never grows with the document's nesting.
 */
#include "xmlparser/xmlnode.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "datastructures/floatlist.h"
#include "datastructures/intlist.h"

namespace {

// Frees what a node holds of its own, leaving its children alone.
void freeNode(XmlNode* node) {
    // A name copied by xmlnode_create_copy sits in the node's own block and goes with it.
    avlstring2_destroy(&node->attributes);
    if (!node->inlineName) std::free(node->name);
    std::free(node->data);
    std::free(node);
}

// Frees the tree nodes and cells of a children map. Children without children
// of their own are freed at once; the others wait on pending.
void releaseChildren(AvlXml* tree, std::vector<XmlNode*>& pending) {
    // This recursion follows only the shape of one node's name map, never the nesting of elements.
    if (!tree) return;
    releaseChildren(tree->left, pending);
    releaseChildren(tree->right, pending);
    for (ListXml* cell = tree->list; cell;) {
        ListXml* next = cell->next;
        if (cell->node->childNodes) {
            pending.push_back(cell->node);
        } else {
            freeNode(cell->node);
        }
        std::free(cell);
        cell = next;
    }
    std::free(tree);
}

}  // namespace

XmlNode* xmlnode_create(char* name) {
    XmlNode* node = static_cast<XmlNode*>(std::malloc(sizeof(XmlNode)));
    *node = {name, avlstring2_empty(), nullptr, avlxml_empty(), false, ""};
    return node;
}

XmlNode* xmlnode_create_copy(const char* name, size_t length) {
    // One block holds the node followed by its name and terminator, so one free releases both.
    XmlNode* node = static_cast<XmlNode*>(std::malloc(sizeof(XmlNode) + length + 1));
    char* own = reinterpret_cast<char*>(node + 1);
    std::memcpy(own, name, length);
    own[length] = '\0';
    *node = {own, avlstring2_empty(), nullptr, avlxml_empty(), true, ""};
    return node;
}

void xmlnode_destroy(XmlNode** node) {
    if (!node || !*node) return;
    // A work list instead of recursion: documents may nest arbitrarily deep.
    std::vector<XmlNode*> pending{*node};
    while (!pending.empty()) {
        XmlNode* current = pending.back();
        pending.pop_back();
        releaseChildren(current->childNodes, pending);
        freeNode(current);
    }
    *node = nullptr;
}

char* getName(const XmlNode* node) { return node->name; }

// noData is the node's own one-character array, so even the empty text can be written in place.
char* getData(XmlNode* node) { return node->data ? node->data : node->noData; }

char* getAttribute(const XmlNode* node, const char* name) {
    if (avlstring2_is_empty(node->attributes)) return nullptr;
    bool found = false;
    return avlstring2_lookup(node->attributes, name, &found);
}

ListXml* getChildren(const XmlNode* node, const char* name) {
    bool found = false;
    return avlxml_lookup(node->childNodes, name, &found);
}

XmlNode* getChild(const XmlNode* node, const char* name) {
    ListXml* list = getChildren(node, name);
    // New children go after the others of their name, so the head is the first one added.
    return list ? listxml_head(list) : nullptr;
}

XmlNode* getChildWithAttribute(const XmlNode* node, const char* childName, const char* attributeName,
                               const char* value) {
    for (ListXml* cell = getChildren(node, childName); cell; cell = cell->next) {
        const char* attribute = getAttribute(cell->node, attributeName);
        if (attribute && std::strcmp(attribute, value) == 0) return cell->node;
    }
    return nullptr;
}

float* getDataAsFloats(XmlNode* node, size_t* length) {
    FloatList* list = floatlist_create_from_data(getData(node), length, " ");
    float* values = floatlist_toarray(list);
    floatlist_destroy(&list);
    return values;
}

int* getDataAsInts(XmlNode* node, size_t* length) {
    IntList* list = intlist_create_from_data(getData(node), length, " ");
    int* values = intlist_toarray(list);
    intlist_destroy(&list);
    return values;
}

void addAttribute(XmlNode* node, char* name, char* value) {
    bool grew = false;
    avlstring2_insert(name, value, &grew, &node->attributes);
}

void addAttributeCopy(XmlNode* node, const char* name, size_t nameLength, const char* value,
                      size_t valueLength) {
    bool grew = false;
    avlstring2_insert_copy(name, nameLength, value, valueLength, &grew, &node->attributes);
}

void addChild(XmlNode* node, XmlNode* child) {
    // A name already present takes the child onto its list; otherwise a new one-cell list goes in
    // under the child's name.
    if (avlxml_insert_to_list(&node->childNodes, child)) return;
    bool grew = false;
    avlxml_insert(getName(child), listxml_cons(listxml_empty(), child), &grew, &node->childNodes);
}

void setData(XmlNode* node, const char* text) {
    // strnlen stops at the cap, so a 100000-character text keeps 89999 plus the terminator;
    // realloc resizes the buffer, and with data still null it acts as malloc.
    const size_t length = strnlen(text, XMLNODE_MAX_DATA);
    char* data = static_cast<char*>(std::realloc(node->data, length + 1));
    std::memcpy(data, text, length);
    data[length] = '\0';
    node->data = data;
}
