// The balanced-tree algorithm shared by the attribute map (AvlString2) and the
// children map (AvlXml). A node type has `name`, `factor` (left height minus
// right height), `left` and `right`. Keys are ordered by strcmp; an equal key
// goes to the right, so duplicates are kept.
#pragma once

#include <cstring>

namespace avl_family {

// Single rotation to the right; B = A.left becomes the subtree root.
template <class Node>
Node* rotLL(Node** at) {
    Node* a = *at;
    Node* b = a->left;
    a->left = b->right;
    b->right = a;
    a->factor = 0;
    b->factor = 0;
    return *at = b;
}

// Single rotation to the left; B = A.right becomes the subtree root.
template <class Node>
Node* rotRR(Node** at) {
    Node* a = *at;
    Node* b = a->right;
    a->right = b->left;
    b->left = a;
    a->factor = 0;
    b->factor = 0;
    return *at = b;
}

// Double rotation; C = A.left.right becomes the subtree root.
template <class Node>
Node* rotLR(Node** at) {
    Node* a = *at;
    Node* b = a->left;
    Node* c = b->right;
    a->left = c->right;
    b->right = c->left;
    c->left = b;
    c->right = a;
    a->factor = c->factor == 1 ? -1 : 0;
    b->factor = c->factor == -1 ? 1 : 0;
    c->factor = 0;
    return *at = c;
}

// Double rotation; C = A.right.left becomes the subtree root.
template <class Node>
Node* rotRL(Node** at) {
    Node* a = *at;
    Node* b = a->right;
    Node* c = b->left;
    a->right = c->left;
    b->left = c->right;
    c->left = a;
    c->right = b;
    a->factor = c->factor == -1 ? 1 : 0;
    b->factor = c->factor == 1 ? -1 : 0;
    c->factor = 0;
    return *at = c;
}

// Links a new leaf (factor 0, no children) into the subtree and rebalances;
// *grew tells the caller whether the subtree became taller.
template <class Node>
void insert(Node** at, Node* fresh, bool* grew) {
    Node* a = *at;
    if (!a) {
        *at = fresh;
        *grew = true;
        return;
    }
    if (std::strcmp(fresh->name, a->name) < 0) {
        insert(&a->left, fresh, grew);
        if (!*grew) return;
        if (a->factor == 0) {
            a->factor = 1;
            return;
        }
        if (a->factor == -1) {
            a->factor = 0;
        } else if (a->left->factor == 1) {
            rotLL(at);
        } else {
            rotLR(at);
        }
    } else {
        insert(&a->right, fresh, grew);
        if (!*grew) return;
        if (a->factor == 0) {
            a->factor = -1;
            return;
        }
        if (a->factor == 1) {
            a->factor = 0;
        } else if (a->right->factor == -1) {
            rotRR(at);
        } else {
            rotRL(at);
        }
    }
    *grew = false;
}

// The first node met on the search path whose key equals name, or null.
template <class Node>
Node* find(Node* tree, const char* name) {
    while (tree) {
        const int order = std::strcmp(name, tree->name);
        if (order == 0) return tree;
        tree = order < 0 ? tree->left : tree->right;
    }
    return nullptr;
}

}  // namespace avl_family
