/*
 * Attribute map operations as thin wrappers over avl_family. Insert puts key and value into a new
 * node without copying them. Lookup returns the value of the first equal name on the search path.
 * Destroy frees the nodes children first.
 */
#include "datastructures/avlstring2.h"

#include <cstdlib>

#include "datastructures/avl_family.h"

AvlString2* avlstring2_empty() { return nullptr; }

bool avlstring2_is_empty(const AvlString2* tree) { return tree == nullptr; }

void avlstring2_insert(char* key, char* value, bool* grew, AvlString2** root) {
    AvlString2* fresh = static_cast<AvlString2*>(std::malloc(sizeof(AvlString2)));
    *fresh = {key, value, 0, nullptr, nullptr};
    avl_family::insert(root, fresh, grew);
}

char* avlstring2_lookup(const AvlString2* tree, const char* name, bool* found) {
    const AvlString2* hit = avl_family::find(tree, name);
    *found = hit != nullptr;
    return hit ? hit->value : nullptr;
}

void avlstring2_destroy(AvlString2** tree) {
    AvlString2* node = *tree;
    if (!node) return;
    avlstring2_destroy(&node->left);
    avlstring2_destroy(&node->right);
    // Both strings go to free, so callers must pass malloc'ed strings to insert.
    std::free(node->name);
    std::free(node->value);
    std::free(node);
    *tree = nullptr;
}

AvlString2* avlstring2_rotLL(AvlString2** at) { return avl_family::rotLL(at); }
AvlString2* avlstring2_rotRR(AvlString2** at) { return avl_family::rotRR(at); }
AvlString2* avlstring2_rotLR(AvlString2** at) { return avl_family::rotLR(at); }
AvlString2* avlstring2_rotRL(AvlString2** at) { return avl_family::rotRL(at); }
