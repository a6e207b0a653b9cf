// The attribute map of an XML element: a balanced tree from attribute name to
// attribute value. The tree owns both strings. Equal names go to the right,
// so a name given twice is kept twice; the empty tree is null.
#pragma once

struct AvlString2 {
    char* name;
    char* value;
    int factor;  // left height minus right height: -1, 0 or +1
    AvlString2* left;
    AvlString2* right;
};

AvlString2* avlstring2_empty();
bool avlstring2_is_empty(const AvlString2* tree);
// Key and value pass to the tree; the root may change. grew is the
// recursion's flag: callers pass a local and ignore it.
void avlstring2_insert(char* key, char* value, bool* grew, AvlString2** root);
// The value of the first entry met under name, or null with *found false.
char* avlstring2_lookup(const AvlString2* tree, const char* name, bool* found);
// Frees every entry with its strings and nulls the caller's pointer.
void avlstring2_destroy(AvlString2** tree);

AvlString2* avlstring2_rotLL(AvlString2** at);
AvlString2* avlstring2_rotRR(AvlString2** at);
AvlString2* avlstring2_rotLR(AvlString2** at);
AvlString2* avlstring2_rotRL(AvlString2** at);
