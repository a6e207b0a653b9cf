// A singly linked list of three-float vectors (data-library build). The list
// takes the vectors passed in and frees them when destroyed; the empty list
// is null.
#pragma once

#include <cstddef>

#include "datastructures/vector3f.h"

struct Vector3fList {
    datastructures::Vector3f* elem;
    Vector3fList* next;
};

Vector3fList* v3flist_empty();
bool v3flist_is_empty(const Vector3fList* list);
Vector3fList* v3flist_cons(Vector3fList* list, datastructures::Vector3f* elem);
void v3flist_addstart(Vector3fList** list, datastructures::Vector3f* elem);
void v3flist_add(Vector3fList** list, datastructures::Vector3f* elem);
datastructures::Vector3f* v3flist_head(const Vector3fList* list);
Vector3fList* v3flist_tail(const Vector3fList* list);
size_t v3flist_len(const Vector3fList* list);
// The element at index (from 0), or null past the end.
datastructures::Vector3f* v3flist_get(const Vector3fList* list, size_t index);
// A new array of the element pointers (not copies).
datastructures::Vector3f** v3flist_toarray(const Vector3fList* list);
void v3flist_destroy(Vector3fList** list);
