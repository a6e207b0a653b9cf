/*
 * Children map operations over avl_family. Each node keeps its list and that list's last cell, so
 * an append costs no walk. Insert finds the last cell once. avlxml_insert_to_list adds later
 * children of a known name, and destroy hands each list to listxml_destroy.
 */
#include "datastructures/avlxml.h"

#include <cstdlib>

#include "datastructures/avl_family.h"
#include "xmlparser/xmlnode.h"

AvlXml* avlxml_empty() { return nullptr; }

bool avlxml_is_empty(const AvlXml* tree) { return tree == nullptr; }

void avlxml_insert(char* key, ListXml* list, bool* grew, AvlXml** root) {
    // A null list leaves last null, which avlxml_insert_to_list reads as an empty entry.
    ListXml* last = list;
    while (last && last->next) last = last->next;
    AvlXml* fresh = static_cast<AvlXml*>(std::malloc(sizeof(AvlXml)));
    *fresh = {key, list, 0, nullptr, nullptr, last};
    avl_family::insert(root, fresh, grew);
}

ListXml* avlxml_lookup(const AvlXml* tree, const char* name, bool* found) {
    const AvlXml* hit = avl_family::find(tree, name);
    *found = hit != nullptr;
    return hit ? hit->list : nullptr;
}

bool avlxml_insert_to_list(AvlXml** root, XmlNode* node) {
    // Found by the node's own name, so the node lands in the first entry of that name.
    AvlXml* entry = avl_family::find(*root, getName(node));
    if (!entry) return false;
    ListXml* cell = listxml_cons(nullptr, node);
    // The new cell becomes the whole list, because no last cell was ever recorded.
    if (!entry->last) {
        entry->list = cell;
    } else {
        // The remembered last cell only moves forward, even if someone
        // appended to the list by hand.
        while (entry->last->next) entry->last = entry->last->next;
        entry->last->next = cell;
    }
    entry->last = cell;
    return true;
}

void avlxml_destroy(AvlXml** tree) {
    AvlXml* node = *tree;
    if (!node) return;
    avlxml_destroy(&node->left);
    avlxml_destroy(&node->right);
    // Only the list is freed; the key belongs to the list's first child and goes with it.
    listxml_destroy(&node->list);
    std::free(node);
    *tree = nullptr;
}

AvlXml* avlxml_rotLL(AvlXml** at) { return avl_family::rotLL(at); }
AvlXml* avlxml_rotRR(AvlXml** at) { return avl_family::rotRR(at); }
AvlXml* avlxml_rotLR(AvlXml** at) { return avl_family::rotLR(at); }
AvlXml* avlxml_rotRL(AvlXml** at) { return avl_family::rotRL(at); }
