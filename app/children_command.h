// hijaiyah --children [--store PATH]: each child of the store as CSV on standard output, the
// header `child,name,answers` and one row per child by number, read without changing the store.
#pragma once

#include <ostream>
#include <string>

#include "engine/children.h"

// `text` as a CSV field: quoted, its quotes doubled, when it holds a comma, a quote, a line
// break or a space at either end; as it is otherwise.
std::string csvField(const std::string& text);

// Whether `children` has child `number`; when not, one line on `errors` saying so (--child).
bool storeHasChild(engine::Children& children, int number, std::ostream& errors);

// 0 after printing the CSV; 1 after one line on `errors` when the store cannot be read or
// `storePath` is empty (there is no store).
int childrenCommand(const std::string& storePath, std::ostream& out, std::ostream& errors);
