/*
 * Thin wrappers giving Vector2f the list_family list operations; the list keeps the vector
 * pointers it is given, and destroy hands each one to vector2f_destroy.
 */
#include "datastructures/vector2flist.h"

#include "datastructures/list_family.h"

using datastructures::Vector2f;

Vector2fList* v2flist_empty() { return nullptr; }
bool v2flist_is_empty(const Vector2fList* list) { return list == nullptr; }
Vector2fList* v2flist_cons(Vector2fList* list, Vector2f* elem) { return list_family::cons(list, elem); }
void v2flist_addstart(Vector2fList** list, Vector2f* elem) { *list = v2flist_cons(*list, elem); }
void v2flist_add(Vector2fList** list, Vector2f* elem) { list_family::add(list, elem); }
// Head and tail need a non-empty list.
Vector2f* v2flist_head(const Vector2fList* list) { return list->elem; }
Vector2fList* v2flist_tail(const Vector2fList* list) { return list->next; }
size_t v2flist_len(const Vector2fList* list) { return list_family::len(list); }
Vector2f* v2flist_get(const Vector2fList* list, size_t index) { return list_family::get(list, index); }
Vector2f** v2flist_toarray(const Vector2fList* list) { return list_family::toarray(list); }

void v2flist_destroy(Vector2fList** list) {
    // Any array from toarray holds these same pointers, so it must not be used after this.
    list_family::destroy(list, [](Vector2f* elem) { datastructures::vector2f_destroy(&elem); });
}
