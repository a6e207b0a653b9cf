// The children map of an XML element: a balanced tree from child name to the
// list of the children of that name, in file order. The key is the name
// string of the list's first child, borrowed; the tree owns the lists.
#pragma once

#include "datastructures/listxml.h"

struct AvlXml {
    char* name;
    ListXml* list;
    int factor;  // left height minus right height: -1, 0 or +1
    AvlXml* left;
    AvlXml* right;
    ListXml* last;  // the list's last cell, so appending does not walk the list
};

AvlXml* avlxml_empty();
bool avlxml_is_empty(const AvlXml* tree);
// The list passes to the tree; the root may change. grew is the recursion's
// flag: callers pass a local and ignore it.
void avlxml_insert(char* key, ListXml* list, bool* grew, AvlXml** root);
// The list of the first entry met under name, or null with *found false.
ListXml* avlxml_lookup(const AvlXml* tree, const char* name, bool* found);
// Appends node to the list of its name and returns true; false, changing
// nothing, when no list has that name.
bool avlxml_insert_to_list(AvlXml** root, XmlNode* node);
// Frees the tree and its lists with every element in them (and so the key
// strings); nulls the caller's pointer.
void avlxml_destroy(AvlXml** tree);

AvlXml* avlxml_rotLL(AvlXml** at);
AvlXml* avlxml_rotRR(AvlXml** at);
AvlXml* avlxml_rotLR(AvlXml** at);
AvlXml* avlxml_rotRL(AvlXml** at);
