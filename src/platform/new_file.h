// Writing a file that must not exist yet: the bytes go to a temporary file
// beside it, and only a complete, closed temporary is linked in under the
// name, which fails rather than replaces when the name has been taken in
// the meantime. Used where the program must never overwrite a user's file
// (the emergency copy of an unsaved puzzle).
#pragma once

#include <string_view>

#include "platform/dos_files.h"

namespace quiblox::platform {

// Creates `dosName` holding exactly `bytes`. Returns 0, ioerr::kFileExists when
// the name is taken (nothing is written then), or another I/O result; on
// any failure no file of that name has been made and no temporary is left.
int writeNewFile(std::string_view dosName, std::string_view bytes);

// Whether a file of this name could be written through a temporary beside
// it: the I/O result of making and removing such a temporary. A directory
// of that name is refused. Nothing is left behind.
int testCreate(std::string_view dosName);

// Removes the file of that name; I/O result.
int removeFile(std::string_view dosName);

// True when something (a file, a directory, a dangling link) has this name.
bool nameTaken(std::string_view dosName);

}  // namespace quiblox::platform
