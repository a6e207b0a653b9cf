/*
 * Thin wrappers giving Vector3f the list_family list operations; the list keeps the vector
 * pointers passed in, and destroy gives each to vector3f_destroy.
 */
#include "datastructures/vector3flist.h"

#include "datastructures/list_family.h"

using datastructures::Vector3f;

Vector3fList* v3flist_empty() { return nullptr; }
bool v3flist_is_empty(const Vector3fList* list) { return list == nullptr; }
Vector3fList* v3flist_cons(Vector3fList* list, Vector3f* elem) { return list_family::cons(list, elem); }
void v3flist_addstart(Vector3fList** list, Vector3f* elem) { *list = v3flist_cons(*list, elem); }
void v3flist_add(Vector3fList** list, Vector3f* elem) { list_family::add(list, elem); }
// Head and tail need a non-empty list.
Vector3f* v3flist_head(const Vector3fList* list) { return list->elem; }
Vector3fList* v3flist_tail(const Vector3fList* list) { return list->next; }
size_t v3flist_len(const Vector3fList* list) { return list_family::len(list); }
Vector3f* v3flist_get(const Vector3fList* list, size_t index) { return list_family::get(list, index); }
Vector3f** v3flist_toarray(const Vector3fList* list) { return list_family::toarray(list); }

void v3flist_destroy(Vector3fList** list) {
    // Arrays from toarray hold these same pointers, so they must not be used after this.
    list_family::destroy(list, [](Vector3f* elem) { datastructures::vector3f_destroy(&elem); });
}
