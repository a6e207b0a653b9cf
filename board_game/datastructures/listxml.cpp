/*
 * Keeps XML element pointers in malloc'ed cells with null as the empty list; cons makes every
 * cell, and destroy frees each cell and its element, so elements passed in belong to the list.
 */
#include "datastructures/listxml.h"

#include <cstdlib>
#include <cstring>

#include "xmlparser/xmlnode.h"

ListXml* listxml_empty() { return nullptr; }

bool listxml_is_empty(const ListXml* list) { return list == nullptr; }

ListXml* listxml_cons(ListXml* list, XmlNode* node) {
    ListXml* cell = static_cast<ListXml*>(std::malloc(sizeof(ListXml)));
    cell->node = node;
    cell->next = list;
    return cell;
}

void listxml_addstart(ListXml** list, XmlNode* node) { *list = listxml_cons(*list, node); }

void listxml_add(ListXml** list, XmlNode* node) {
    // Walking a pointer to the next field means an empty list gets its new cell in *list itself.
    ListXml** end = list;
    while (*end) end = &(*end)->next;
    *end = listxml_cons(nullptr, node);
}

// Needs a non-empty list.
XmlNode* listxml_head(const ListXml* list) { return list->node; }

ListXml* listxml_tail(const ListXml* list) { return list->next; }

XmlNode* listxml_lookup(const ListXml* list, const char* name) {
    for (; list; list = list->next) {
        if (std::strcmp(getName(list->node), name) == 0) return list->node;
    }
    return nullptr;
}

unsigned listxml_len(const ListXml* list) {
    unsigned length = 0;
    for (; list; list = list->next) ++length;
    return length;
}

void listxml_destroy(ListXml** list) {
    ListXml* cell = *list;
    while (cell) {
        // Read before the cell is freed.
        ListXml* next = cell->next;
        xmlnode_destroy(&cell->node);
        std::free(cell);
        cell = next;
    }
    *list = nullptr;
}
