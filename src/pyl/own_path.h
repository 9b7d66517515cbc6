// The path of the shared object the calling code is in: each extension
// module links its own copy of the layer, so it names that module's file.
#pragma once
#include "python.h"

#include "object.h"

namespace pyl {

// The path as the system's loader opened the file (a str), or NULL with no
// error set when it cannot be known; NULL with MemoryError when the str
// cannot be made.
Object own_path();

}  // namespace pyl
