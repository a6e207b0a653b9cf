// One element of a document read by the XML reader: its name, its attributes
// by name, its text and its child elements grouped by name. A node owns
// everything under it; destroying the root frees the whole document.
#pragma once

#include <cstddef>

#include "datastructures/avlstring2.h"
#include "datastructures/avlxml.h"
#include "datastructures/listxml.h"

// The longest text an element keeps; longer text is cut.
constexpr size_t XMLNODE_MAX_DATA = 89999;

struct XmlNode {
    char* name;
    AvlString2* attributes;  // null when empty
    char* data;              // malloc'ed to its length; null until a text is set
    AvlXml* childNodes;      // null when empty
    bool inlineName;         // the name lives in the node's own allocation
    char noData[1];          // the node's own empty text while data is null
};

// The name passes to the node.
XmlNode* xmlnode_create(char* name);
// A new node named by a copy of the first length characters of name, kept in
// the node's own allocation.
XmlNode* xmlnode_create_copy(const char* name, size_t length);
// Frees the node and everything under it (without recursing on the nesting)
// and nulls the caller's pointer; a null node does nothing.
void xmlnode_destroy(XmlNode** node);

char* getName(const XmlNode* node);
// The element's own text; empty, never null.
char* getData(XmlNode* node);
// The value owned by the node, or null.
char* getAttribute(const XmlNode* node, const char* name);
// The first child of that name in file order, or null.
XmlNode* getChild(const XmlNode* node, const char* name);
// The node's own list of the children of that name, or null.
ListXml* getChildren(const XmlNode* node, const char* name);
// The first child of that name whose attribute equals value, or null.
XmlNode* getChildWithAttribute(const XmlNode* node, const char* childName, const char* attributeName,
                               const char* value);
// The text split at spaces (in place: the text then ends at its first space)
// and converted as strtof / strtol in base 10 do; new malloc'ed array, the
// count in *length.
float* getDataAsFloats(XmlNode* node, size_t* length);
int* getDataAsInts(XmlNode* node, size_t* length);

// Name and value pass to the node.
void addAttribute(XmlNode* node, char* name, char* value);
// Copies of the first nameLength and valueLength characters, kept in the
// attribute's own allocation.
void addAttributeCopy(XmlNode* node, const char* name, size_t nameLength, const char* value,
                      size_t valueLength);
// The child passes to the node, after the other children of its name.
void addChild(XmlNode* node, XmlNode* child);
// Copies the text, cut at XMLNODE_MAX_DATA characters.
void setData(XmlNode* node, const char* text);
